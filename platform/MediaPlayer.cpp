#include "platform/MediaPlayer.h"
#include "platform/CodePage.h"
#include "platform/NativeFiles.h"
#include "platform/WavVoice.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <sys/stat.h>

static void initPlayerIcons() { Q_INIT_RESOURCE(PlayerIcons); }

namespace {

// Where the engine finds a path; empty when there is no such file.
QUrl sourceUrl(QString path) {
    if (path.startsWith(QLatin1String("qrc:")))
        path = path.mid(3);
    if (path.startsWith(QLatin1String(":/")))
        return QFileInfo::exists(path) ? QUrl(QLatin1String("qrc") + path) : QUrl();
    if (path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return QUrl(path);
    if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        path = QUrl(path).toLocalFile();
    if (HasLostBytes(path)) {
        // Found by its bytes; the engine is then handed the open file.
        QFile probe;
        if (!OpenFileForReading(probe, path)) return QUrl();
        return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    }
    QFileInfo info(path);
    if (!info.isFile() && path.contains(QLatin1Char('\\')))
        info = QFileInfo(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!info.isFile() || !info.isReadable()) return QUrl();
    return QUrl::fromLocalFile(info.absoluteFilePath());
}

enum class BarIcon { Play, Pause, Stop };

// The bar's pictures come with the program: no icon theme is asked.
QIcon barIcon(BarIcon which) {
    static QIcon icons[3];
    QIcon& icon = icons[int(which)];
    if (icon.isNull()) {
        initPlayerIcons();
        static const char* const names[3] = {"play", "pause", "stop"};
        for (int size : {16, 24})
            icon.addFile(QStringLiteral(":/player/%1%2.png").arg(QLatin1String(names[int(which)])).arg(size),
                         QSize(size, size));
    }
    return icon;
}

QString clockText(qint64 ms) {
    const qint64 s = qMax<qint64>(0, ms) / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

MediaPlayer::MediaPlayer(Form* form, const QString& name, int index)
    : Control(form, ControlKind::MediaPlayer, name, index) {
    watchdog_ = new QTimer(this);
    watchdog_->setSingleShot(true);
    connect(watchdog_, &QTimer::timeout, this, [this] {
        // The sound should have ended by now; the output is stalled or silent.
        if (playState_ != mpPlaying || (!player_ && !voice_)) return;
        if (voice_) {
            voice_->stop();
            if (!autoRewind_) voice_->setPositionMs(voice_->durationMs());
        } else {
            player_->stop();
            if (!autoRewind_) player_->setPosition(player_->duration());
        }
        reportEnd(false);
    });

    // The bar's frame only: its buttons, slider and time are made when it is
    // first shown, so a form whose player stays hidden pays for none of them.
    auto* frame = new QFrame(parentWidget());
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    bar_ = frame;
    bar_->setAutoFillBackground(true);
    // Presses on the bar's empty parts are the player's, not the form's.
    bar_->setAttribute(Qt::WA_NoMousePropagation);

    setBackColor(syscolor::ButtonFace());
    attachWidget(bar_);
    playState_ = mpStopped;
    Move(0, 0, 2295, 690);
}

bool MediaPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bar_ && event->type() == QEvent::Show) ensureBar();
    return Control::eventFilter(watched, event);
}

void MediaPlayer::ensureBar() {
    if (playButton_ || !bar_) return;
    auto* row = new QHBoxLayout(bar_);
    row->setContentsMargins(3, 0, 3, 0);
    row->setSpacing(2);
    playButton_ = new QToolButton(bar_);
    playButton_->setObjectName(QStringLiteral("play"));
    playButton_->setAutoRaise(true);
    playButton_->setFocusPolicy(Qt::NoFocus);
    stopButton_ = new QToolButton(bar_);
    stopButton_->setObjectName(QStringLiteral("stop"));
    stopButton_->setAutoRaise(true);
    stopButton_->setFocusPolicy(Qt::NoFocus);
    stopButton_->setIcon(barIcon(BarIcon::Stop));
    slider_ = new QSlider(Qt::Horizontal, bar_);
    slider_->setObjectName(QStringLiteral("position"));
    slider_->setFocusPolicy(Qt::NoFocus);
    slider_->setRange(0, 0);
    timeLabel_ = new QLabel(bar_);
    timeLabel_->setObjectName(QStringLiteral("time"));
    row->addWidget(playButton_, 0, Qt::AlignVCenter);
    row->addWidget(stopButton_, 0, Qt::AlignVCenter);
    row->addWidget(slider_, 1, Qt::AlignVCenter);
    row->addWidget(timeLabel_, 0, Qt::AlignVCenter);

    connect(playButton_, &QToolButton::clicked, this, [this] {
        if (playState_ == mpPlaying) Pause();
        else Play();
    });
    connect(stopButton_, &QToolButton::clicked, this, [this] { Stop(); });
    connect(slider_, &QSlider::sliderPressed, this, [this] { sliderHeld_ = true; });
    connect(slider_, &QSlider::sliderReleased, this, [this] {
        sliderHeld_ = false;
        seekMs(slider_->value());
    });
    connect(slider_, &QSlider::actionTriggered, this, [this](int action) {
        // Page clicks on the groove move at once.
        if (action != QAbstractSlider::SliderMove && !sliderHeld_)
            QTimer::singleShot(0, this, [this] { seekMs(slider_->sliderPosition()); });
    });
    layoutBar();
    updateBar();
}

QMediaPlayer* MediaPlayer::ensureEngine() {
    if (player_) return player_;
    // Made at the first sound rather than with the form: loading the sound
    // engine is a good part of the time a page takes to open.
    player_ = new QMediaPlayer(this);
    output_ = new QAudioOutput(this);
    output_->setVolume(volume_ <= -10000 ? 0.0f : float(std::pow(10.0, volume_ / 2000.0)));
    output_->setMuted(mute_);
    player_->setAudioOutput(output_);
    // Follow the system's default output when devices come and go.
    auto* devices = new QMediaDevices(this);
    connect(devices, &QMediaDevices::audioOutputsChanged, this,
            [this] { output_->setDevice(QMediaDevices::defaultAudioOutput()); });

    connect(player_, &QMediaPlayer::playbackStateChanged, this, [this] { syncFromEngine(); });
    connect(player_, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus s) {
        if (voice_) return;
        if (s == QMediaPlayer::EndOfMedia) {
            if (playState_ == mpPlaying) reportEnd(false);
        } else if (s == QMediaPlayer::InvalidMedia) {
            playable_ = false;
            if (playState_ == mpPlaying) reportEnd(true);
        }
    });
    connect(player_, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error e) {
        if (e == QMediaPlayer::NoError || voice_) return;
        // A file the engine cannot read; a missing audio output alone is no
        // reason to give up, the engine then plays silently on its clock.
        if (e == QMediaPlayer::FormatError || e == QMediaPlayer::ResourceError) playable_ = false;
        if (!playable_ && playState_ == mpPlaying) {
            player_->stop();
            reportEnd(true);
        }
    });
    connect(player_, &QMediaPlayer::positionChanged, this, [this] {
        armWatchdog();
        updateBar();
    });
    connect(player_, &QMediaPlayer::durationChanged, this, [this] {
        armWatchdog();
        updateBar();
    });
    giveEngineSource();
    return player_;
}

void MediaPlayer::giveEngineSource() {
    QFile* const old = sourceFile_;
    sourceFile_ = nullptr;
    const QString local = source_.isLocalFile() ? source_.toLocalFile() : QString();
    if (HasLostBytes(local)) {
        // The engine opens files by a name it decodes, which would miss
        // this one: it reads the file opened here instead.
        auto* file = new QFile(this);
        if (OpenFileForReading(*file, local)) {
            sourceFile_ = file;
            player_->setSourceDevice(file, source_);
        } else {
            delete file;
            player_->setSource(source_);
        }
    } else {
        player_->setSource(source_);
    }
    delete old;
}

bool MediaPlayer::ensureVoice() {
    if (voice_) return true;
    if (voiceTried_ || source_.isEmpty()) return false;
    voiceTried_ = true;
    QString path;
    if (source_.isLocalFile()) path = source_.toLocalFile();
    else if (source_.scheme() == QLatin1String("qrc")) path = QLatin1Char(':') + source_.path();
    if (path.isEmpty()) return false;
    std::unique_ptr<WavVoice> v = WavVoice::open(path, this);
    if (!v) return false;
    voice_ = v.release();
    voice_->setVolume(volume_ <= -10000 ? 0.0f : float(std::pow(10.0, volume_ / 2000.0)));
    voice_->setMuted(mute_);
    voice_->ended = [this] {
        if (playState_ == mpPlaying) reportEnd(false);
        updateBar();
    };
    return true;
}

qint64 MediaPlayer::positionMs() const {
    if (voice_) return voice_->positionMs();
    return player_ ? player_->position() : 0;
}

qint64 MediaPlayer::durationMs() const {
    if (voice_) return voice_->durationMs();
    return player_ ? player_->duration() : 0;
}

void MediaPlayer::seekMs(qint64 ms) {
    if (voice_ || ensureVoice()) voice_->setPositionMs(ms);
    else ensureEngine()->setPosition(ms);
}

MediaPlayer::~MediaPlayer() {
    ++playId_;
    if (voice_) voice_->stop();
    if (player_) player_->stop();
}

void MediaPlayer::setFileName(const QByteArray& path) {
    // A path the file system holds is taken by its bytes; anything else is
    // a text of the code page.
    struct stat st {};
    const bool onDisk = !path.isEmpty() && ::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode);
    const QString unicode = onDisk ? QFile::decodeName(path) : codepage::toUnicode(path, FontCharset());
    setFileName(unicode);
    fileName_ = path;
}

void MediaPlayer::setFileName(const QString& path) {
    fileName_ = codepage::fromUnicode(path, FontCharset());
    // Whatever played before ends without a report.
    ++playId_;
    watchdog_->stop();
    const QUrl url = path.isEmpty() ? QUrl() : sourceUrl(path);
    playable_ = !url.isEmpty();
    source_ = url;
    // The new sound decides afresh whether it plays the light way.
    // (Later: this may run from the old sound's own end report.)
    if (voice_) {
        voice_->stop();
        voice_->deleteLater();
        voice_ = nullptr;
    }
    voiceTried_ = false;
    if (player_) {
        player_->stop();
        giveEngineSource();
    }
    setPlayState(mpStopped);
    named_ = true;
    // An empty name asked to play is a play that cannot happen: its end is
    // reported like that of a missing file.
    if (autoStart_) startLoaded();
    updateBar();
}

void MediaPlayer::startLoaded() {
    setPlayState(mpPlaying);
    if (!playable_) {
        reportEnd(true);
        return;
    }
    if (ensureVoice()) {
        voice_->play();
    } else {
        ensureEngine();
        if (player_->mediaStatus() == QMediaPlayer::EndOfMedia) player_->setPosition(0);
        player_->play();
    }
    armWatchdog();
}

void MediaPlayer::Play() {
    if (!named_ || playState_ == mpPlaying) return;
    if (playState_ != mpPaused) ++playId_;   // a new play, with an end of its own
    startLoaded();
    updateBar();
}

void MediaPlayer::Stop() {
    ++playId_;
    watchdog_->stop();
    if (voice_) {
        if (autoRewind_) voice_->stop();
        else voice_->pause();
    } else if (!player_) {
        // Nothing has played yet.
    } else if (autoRewind_) {
        player_->stop();
    } else {
        const qint64 at = player_->position();
        player_->pause();
        player_->setPosition(at);
    }
    setPlayState(mpStopped);
    updateBar();
}

void MediaPlayer::Pause() {
    if (playState_ != mpPlaying) return;
    watchdog_->stop();
    if (voice_) voice_->pause();
    if (player_) player_->pause();
    setPlayState(mpPaused);
    updateBar();
}

double MediaPlayer::CurrentPosition() const {
    return positionMs() / 1000.0;
}

void MediaPlayer::setCurrentPosition(double seconds) {
    seekMs(qint64(std::llround(qMax(0.0, seconds) * 1000.0)));
    armWatchdog();
    updateBar();
}

double MediaPlayer::Duration() const {
    return durationMs() / 1000.0;
}

void MediaPlayer::setVolume(long hundredthsDb) {
    volume_ = qBound(-10000L, hundredthsDb, 0L);
    const float linear = volume_ <= -10000 ? 0.0f : float(std::pow(10.0, volume_ / 2000.0));
    if (output_) output_->setVolume(linear);
    if (voice_) voice_->setVolume(linear);
}

void MediaPlayer::setMute(bool on) {
    mute_ = on;
    if (output_) output_->setMuted(on);
    if (voice_) voice_->setMuted(on);
}

void MediaPlayer::setShowControls(bool on) {
    showControls_ = on;
    layoutBar();
}

void MediaPlayer::setShowTracker(bool on) {
    showTracker_ = on;
    layoutBar();
}

void MediaPlayer::setShowPositionControls(bool on) {
    showPositionControls_ = on;
    layoutBar();
}

void MediaPlayer::setDispatchProperty(int dispid, const QVariant& value) {
    if (dispid == DispidAutoStart) {
        setAutoStart(value.toBool());
        return;
    }
    otherProperties_.insert(dispid, value);
}

QVariant MediaPlayer::dispatchProperty(int dispid) const {
    if (dispid == DispidAutoStart) return autoStart_;
    return otherProperties_.value(dispid);
}

void MediaPlayer::copyFrom(const Control& other) {
    Control::copyFrom(other);
    const auto* o = qobject_cast<const MediaPlayer*>(&other);
    if (!o) return;
    autoStart_ = o->autoStart_;
    autoRewind_ = o->autoRewind_;
    setVolume(o->volume_);
    setMute(o->mute_);
    showControls_ = o->showControls_;
    showTracker_ = o->showTracker_;
    showPositionControls_ = o->showPositionControls_;
    showDisplay_ = o->showDisplay_;
    showStatusBar_ = o->showStatusBar_;
    showAudioControls_ = o->showAudioControls_;
    enableContextMenu_ = o->enableContextMenu_;
    sendPlayStateChangeEvents_ = o->sendPlayStateChangeEvents_;
    otherProperties_ = o->otherProperties_;
    layoutBar();
}

void MediaPlayer::sizeChanged() {
    layoutBar();
}

void MediaPlayer::setPlayState(int state) {
    if (state == playState_) return;
    const int old = playState_;
    playState_ = state;
    updateBar();
    if (sendPlayStateChangeEvents_ && PlayStateChange) PlayStateChange(old, state);
}

void MediaPlayer::reportEnd(bool queued) {
    watchdog_->stop();
    const quint64 id = playId_;
    auto deliver = [this, id] {
        if (id != playId_ || endedId_ == id) return;
        endedId_ = id;
        if (autoRewind_ && playable_ && voice_) voice_->setPositionMs(0);
        else if (autoRewind_ && playable_ && player_) player_->setPosition(0);
        setPlayState(mpStopped);
        if (EndOfStream) EndOfStream();
    };
    if (queued)
        QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
    else
        deliver();
}

void MediaPlayer::armWatchdog() {
    const qint64 length = durationMs();
    if (playState_ != mpPlaying || !playable_ || length <= 0) {
        watchdog_->stop();
        return;
    }
    const double rate = !voice_ && player_->playbackRate() > 0 ? player_->playbackRate() : 1.0;
    const qint64 left = qMax<qint64>(0, length - positionMs());
    watchdog_->start(int(qMin<qint64>(left / rate, 24LL * 3600 * 1000)) + EndGraceMs);
}

void MediaPlayer::syncFromEngine() {
    if (voice_) return;   // the engine holds the sound but does not play it
    // Read the engine's state now rather than the signal's: a stale report
    // of the sound that was replaced must not stop the new one.
    switch (player_->playbackState()) {
    case QMediaPlayer::StoppedState:
        // While a play is under way its end (or its failure) is reported by
        // the media status or the error, which decide the state then.
        if (playState_ != mpPlaying) setPlayState(mpStopped);
        break;
    case QMediaPlayer::PausedState:
        if (playState_ == mpPlaying) setPlayState(mpPaused);
        break;
    case QMediaPlayer::PlayingState:
        setPlayState(mpPlaying);
        break;
    }
}

void MediaPlayer::updateBar() {
    if (!playButton_) return;
    playButton_->setIcon(barIcon(playState_ == mpPlaying ? BarIcon::Pause : BarIcon::Play));
    const bool loaded = playable_;
    playButton_->setEnabled(loaded);
    stopButton_->setEnabled(loaded);
    slider_->setEnabled(loaded);
    const qint64 length = qMax<qint64>(0, durationMs());
    const qint64 at = qBound<qint64>(0, positionMs(), length);
    if (slider_->maximum() != int(length)) slider_->setRange(0, int(length));
    if (!sliderHeld_) slider_->setValue(int(at));
    timeLabel_->setText(clockText(at) + QStringLiteral(" / ") + clockText(length));
    // The light way reports no positions of its own: the bar looks while it plays.
    const bool tick = voice_ && playState_ == mpPlaying && bar_->isVisible();
    if (tick && !barTick_) {
        barTick_ = new QTimer(this);
        barTick_->setInterval(250);
        connect(barTick_, &QTimer::timeout, this, [this] { updateBar(); });
    }
    if (barTick_ && tick != barTick_->isActive()) {
        if (tick) barTick_->start();
        else barTick_->stop();
    }
}

void MediaPlayer::layoutBar() {
    if (!playButton_) return;
    const int w = bar_->width();
    playButton_->setVisible(showControls_);
    stopButton_->setVisible(showControls_);
    slider_->setVisible(showControls_ && showTracker_);
    // The time only where there is room for it beside a usable slider.
    timeLabel_->setVisible(showControls_ && showPositionControls_ && w >= 170);
    const int side = qBound(12, bar_->height() - 4, 26);
    playButton_->setFixedSize(side, side);
    stopButton_->setFixedSize(side, side);
    playButton_->setIconSize(QSize(side - 6, side - 6));
    stopButton_->setIconSize(QSize(side - 6, side - 6));
}
