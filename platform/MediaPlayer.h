#pragma once
// The sound player control. Forms hand it a sound file by setting FileName;
// it plays at once (AutoStart), replacing whatever was playing, and reports
// the end of play through EndOfStream. When visible it shows a small
// transport bar of its own (play/pause, stop, position) so the pupil can hear
// the sound again; hidden, it still plays.
//
// Nothing here ever raises an error to the form: a missing or unreadable file,
// or a machine without a sound card, simply plays nothing. A play that was
// asked for but cannot happen still ends with EndOfStream, so that a game
// waiting for the end of a sound goes on.
#include <QUrl>
#include "platform/Control.h"
#include <QMap>
#include <QVariant>
#include <functional>

class QAudioOutput;
class QFile;
class QLabel;
class QMediaPlayer;
class QSlider;
class QTimer;
class QToolButton;
class WavVoice;

class MediaPlayer : public Control {
    Q_OBJECT
public:
    // Play states as the forms read them: only 0 (stopped) against the rest matters to them.
    enum PlayStateValue { mpStopped = 0, mpPaused = 1, mpPlaying = 2, mpWaiting = 3,
                          mpScanForward = 4, mpScanReverse = 5, mpClosed = 6 };

    MediaPlayer(Form* form, const QString& name, int index = -1);
    ~MediaPlayer() override;

    // The sound file: a full path (single-byte text in the code page of
    // FontCharset, or Unicode). Setting it stops what was playing, loads the
    // file and, with AutoStart on, plays it. An empty name unloads.
    QByteArray FileName() const { return fileName_; }
    void setFileName(const QByteArray& path);
    void setFileName(const QString& path);
    void setFileName(const char* path) { setFileName(QByteArray(path)); }

    // Plays the loaded sound: from where it was paused, else from the start.
    void Play();
    // Ends play and (with AutoRewind) goes back to the start. No EndOfStream.
    void Stop();
    void Pause();

    int PlayState() const { return playState_; }
    // Seconds.
    double CurrentPosition() const;
    void setCurrentPosition(double seconds);
    double Duration() const;

    bool AutoStart() const { return autoStart_; }
    void setAutoStart(bool on) { autoStart_ = on; }
    bool AutoRewind() const { return autoRewind_; }
    void setAutoRewind(bool on) { autoRewind_ = on; }

    // Volume in hundredths of a decibel: 0 is full, -10000 silent.
    long Volume() const { return volume_; }
    void setVolume(long hundredthsDb);
    bool Mute() const { return mute_; }
    void setMute(bool on);

    // The look of the bar. ShowControls shows the bar at all; ShowTracker and
    // ShowPositionControls its position slider and time. The other options
    // of the original control change nothing here but are kept as set.
    bool ShowControls() const { return showControls_; }
    void setShowControls(bool on);
    bool ShowTracker() const { return showTracker_; }
    void setShowTracker(bool on);
    bool ShowPositionControls() const { return showPositionControls_; }
    void setShowPositionControls(bool on);
    bool ShowDisplay() const { return showDisplay_; }
    void setShowDisplay(bool on) { showDisplay_ = on; }
    bool ShowStatusBar() const { return showStatusBar_; }
    void setShowStatusBar(bool on) { showStatusBar_ = on; }
    bool ShowAudioControls() const { return showAudioControls_; }
    void setShowAudioControls(bool on) { showAudioControls_ = on; }
    bool EnableContextMenu() const { return enableContextMenu_; }
    void setEnableContextMenu(bool on) { enableContextMenu_ = on; }
    bool SendPlayStateChangeEvents() const { return sendPlayStateChangeEvents_; }
    void setSendPlayStateChangeEvents(bool on) { sendPlayStateChangeEvents_ = on; }

    // Properties reached by their number on the original control's own
    // interface: 1017 is AutoStart; any other number is kept and read back
    // but changes nothing (the forms set such numbers only for the look and
    // focus behaviour of the original control).
    static constexpr int DispidAutoStart = 1017;
    void setDispatchProperty(int dispid, const QVariant& value);
    QVariant dispatchProperty(int dispid) const;

    // The end of play: once when a sound has played to its end, or at once
    // (queued) when a play was asked for a file that cannot be played.
    std::function<void()> EndOfStream;
    // Every change of PlayState, while SendPlayStateChangeEvents is on.
    std::function<void(int oldState, int newState)> PlayStateChange;

    void copyFrom(const Control& other) override;

    // --- toolkit side ---
    // The sound engine, made when a sound other than a plain WAV file is
    // first played (or here). Plain (PCM) WAV files play without it.
    QMediaPlayer* engine() const { return const_cast<MediaPlayer*>(this)->ensureEngine(); }
    bool hasEngine() const { return player_ != nullptr; }
    // Whether the loaded sound plays the light way (a plain WAV file).
    bool playsLight() const { return voice_ != nullptr; }
    // How long a sound may overrun its known length before its end is
    // reported anyway (a stalled or silent audio output).
    static constexpr int EndGraceMs = 1500;

    // Whether the transport bar's buttons and slider exist yet: they are
    // made when the bar is first shown.
    bool hasBar() const { return playButton_ != nullptr; }

protected:
    void sizeChanged() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMediaPlayer* ensureEngine();
    void giveEngineSource();
    bool ensureVoice();
    qint64 positionMs() const;
    qint64 durationMs() const;
    void seekMs(qint64 ms);
    void ensureBar();
    void startLoaded();
    void setPlayState(int state);
    void reportEnd(bool queued);
    void armWatchdog();
    void syncFromEngine();
    void updateBar();
    void layoutBar();

    QMediaPlayer* player_ = nullptr;
    WavVoice* voice_ = nullptr;
    bool voiceTried_ = false;      // the loaded file was looked at for the light way
    QUrl source_;
    QFile* sourceFile_ = nullptr;   // the engine's source when it is read from here
    QAudioOutput* output_ = nullptr;
    QTimer* watchdog_ = nullptr;
    QTimer* barTick_ = nullptr;     // moves the bar's position while a WAV plays the light way
    QWidget* bar_ = nullptr;
    QToolButton* playButton_ = nullptr;
    QToolButton* stopButton_ = nullptr;
    QSlider* slider_ = nullptr;
    QLabel* timeLabel_ = nullptr;

    QByteArray fileName_;
    bool named_ = false;           // a file name was set, even an empty one
    bool playable_ = false;        // the loaded file exists and the engine has not refused it
    int playState_ = mpClosed;
    quint64 playId_ = 0;           // one number per play; a late report of an older play is dropped
    quint64 endedId_ = 0;          // the play whose end was last reported
    bool autoStart_ = true;
    bool autoRewind_ = true;
    long volume_ = 0;
    bool mute_ = false;
    bool showControls_ = true;
    bool showTracker_ = true;
    bool showPositionControls_ = true;
    bool showDisplay_ = false;
    bool showStatusBar_ = false;
    bool showAudioControls_ = true;
    bool enableContextMenu_ = true;
    bool sendPlayStateChangeEvents_ = true;
    bool sliderHeld_ = false;
    QMap<int, QVariant> otherProperties_;
};
