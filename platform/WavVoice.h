#pragma once
// Plays an uncompressed (PCM) WAV file straight through the system's audio
// output, read from the file as it plays: the light way for the sounds most
// activity files carry, without loading the media engine and its decoders.
// Without an audio output it plays silently on a clock, so its position and
// its end come as they would with one.
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class QAudioSink;
class QTimer;

namespace wav {
// Where the samples of a WAV file lie and what they are; valid only for the
// PCM layouts an audio output takes as they are (8-bit unsigned, 16- and
// 32-bit signed, 32-bit float).
struct Layout {
    QAudioFormat format;
    qint64 dataOffset = 0;
    qint64 dataLength = 0;
    bool valid() const { return format.isValid() && dataLength > 0; }
};
Layout ReadLayout(const QString& path);
} // namespace wav

class WavVoice : public QObject {
public:
    // Null when the file is no plain PCM WAV (the caller plays it otherwise).
    static std::unique_ptr<WavVoice> open(const QString& path, QObject* parent = nullptr);
    ~WavVoice() override;

    qint64 durationMs() const;
    qint64 positionMs() const;
    // Moves the play position; a running play goes on from there.
    void setPositionMs(qint64 ms);
    void play();    // from the position (a paused play goes on)
    void pause();
    void stop();    // ends a play and goes back to the start
    bool playing() const { return running_ && !paused_; }
    void setVolume(float linear);
    void setMuted(bool on);
    // Whether the sound goes to an audio output (false: silent clock).
    bool audible() const { return sink_ != nullptr; }

    // The play reached the end of the sound.
    std::function<void()> ended;

private:
    class Samples;
    WavVoice(const QString& path, const wav::Layout& layout, QObject* parent);
    void startRun();
    void halt();
    void finish();
    qint64 runMs() const;

    QString path_;
    wav::Layout layout_;
    std::unique_ptr<Samples> samples_;
    QAudioSink* sink_ = nullptr;
    QTimer* clockEnd_ = nullptr;
    QElapsedTimer clock_;      // the silent clock of a run without output
    qint64 clockBaseMs_ = 0;
    qint64 pausedRunMs_ = 0;
    qint64 fromMs_ = 0;       // where the current run started
    bool running_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    bool muted_ = false;
};
