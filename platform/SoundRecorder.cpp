/*
 * Keeps one recording in memory behind a single program-wide recorder, which command() parses from
 * text and hands to one method per verb; each method checks the alias and the state before acting.
 * The states run Closed → Idle on open, Idle → Recording or Playing on record or play, back to
 * Idle on stop or when play ends, and to Closed on close. Capture and playback go through a
 * SoundBackend; the Qt one wraps a QAudioSource or QAudioSink on the default devices. Each start
 * bumps session_, and its callback keeps the number it began with, so chunks or end notices from a
 * run already ended are dropped.
 */
#include "platform/SoundRecorder.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QCoreApplication>
#include <QList>
#include <QMediaDevices>

namespace {

// A fresh waveaudio device starts in the plainest PCM format; the recorder's
// users set the one they want before recording.
QAudioFormat defaultFormat() {
    QAudioFormat f;
    f.setSampleRate(11025);
    f.setChannelCount(1);
    f.setSampleFormat(QAudioFormat::UInt8);
    return f;
}

// toLongLong fails on trailing or non-digit characters, so "play capture from 5s" ends as
// UnknownCommand.
bool toNumber(const QByteArray& text, qint64& value) {
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

} // namespace

SoundRecorder& SoundRecorder::instance() {
    static SoundRecorder recorder;
    return recorder;
}

SoundRecorder::SoundRecorder() : backend_(makeQtSoundBackend()), format_(defaultFormat()) {
    // Recording or playing must end while the application still exists.
    if (QCoreApplication::instance())
        qAddPostRoutine([] { SoundRecorder::instance().closeAll(); });
}

// closeAll runs first so the old backend stops its hardware before the move assignment destroys
// it.
void SoundRecorder::setBackend(std::unique_ptr<SoundBackend> backend) {
    closeAll();
    backend_ = std::move(backend);
}

bool SoundRecorder::matches(const QByteArray& alias) const {
    return state_ != State::Closed && alias.compare(alias_, Qt::CaseInsensitive) == 0;
}

// Example with the default format (11025 Hz, mono, UInt8, one byte a frame): 11025 * 20000 / 1000
// * 1 = 220500 bytes. A format with no frame size gives 0, so appendCaptured keeps nothing.
qint64 SoundRecorder::maxBytes() const {
    const qint64 perFrame = format_.bytesPerFrame();
    if (perFrame <= 0) return 0;
    return qint64(format_.sampleRate()) * MaxRecordingMs / 1000 * perFrame;
}

// Counts whole frames only and rounds down: 220500 bytes in the default format give 20000 ms.
qint64 SoundRecorder::recordedMs() const {
    const qint64 perFrame = format_.bytesPerFrame();
    if (perFrame <= 0 || format_.sampleRate() <= 0) return 0;
    return data_.size() / perFrame * 1000 / format_.sampleRate();
}

// Leaves state_ as it is; every caller sets the new state itself.
void SoundRecorder::haltHardware() {
    // A new session first, so that whatever the backend still delivers while
    // it stops is dropped.
    const State was = state_;
    ++session_;
    if (!backend_) return;
    if (was == State::Recording) backend_->stopCapture();
    if (was == State::Playing) backend_->stopPlayback();
}

// A chunk that overflows is cut to whole frames: with 16-bit stereo (4 bytes a frame) and 10 bytes
// of room, 8 bytes are kept; the 2 left can hold no frame, so later chunks add nothing.
void SoundRecorder::appendCaptured(const QByteArray& chunk) {
    const qint64 room = maxBytes() - data_.size();
    if (room <= 0) return;
    if (chunk.size() <= room) {
        data_.append(chunk);
        return;
    }
    const qint64 perFrame = qMax(1, format_.bytesPerFrame());
    data_.append(chunk.left(room / perFrame * perFrame));
}

int SoundRecorder::command(const QByteArray& text) {
    // simplified() collapses runs of blanks and toLower() makes verbs and aliases
    // case-insensitive; an empty string splits into one empty word and ends as UnknownCommand.
    const QList<QByteArray> w = text.simplified().toLower().split(' ');
    const auto word = [&](int i) { return i < w.size() ? w.at(i) : QByteArray(); };
    const QByteArray verb = word(0);
    qint64 n = 0;
    // "close all" is tested before "close <alias>", so an alias named "all" is closed through
    // closeAll as well.
    if (verb == "close" && w.size() == 2 && word(1) == "all") return closeAll();
    if (verb == "close" && w.size() == 2) return matches(word(1)) ? closeAll() : int(NotOpen);
    if (verb == "open" && w.size() == 6 && word(1) == "new" && word(2) == "type"
        && word(3) == "waveaudio" && word(4) == "alias")
        return openNew(word(5));
    // The value is parsed before the property is looked at: a known number with an unknown
    // property gives UnknownCommand here, and a non-number falls through to the last line.
    if (verb == "set" && w.size() == 4 && toNumber(word(3), n)) {
        if (word(2) == "channels") return setChannels(word(1), int(n));
        if (word(2) == "samplespersec") return setSamplesPerSec(word(1), int(n));
        if (word(2) == "bitspersample") return setBitsPerSample(word(1), int(n));
        return UnknownCommand;
    }
    if (verb == "seek" && w.size() == 4 && word(2) == "to" && word(3) == "start")
        return seekToStart(word(1));
    if (verb == "record" && w.size() == 2) return record(word(1));
    if (verb == "stop" && w.size() == 2) return stop(word(1));
    if (verb == "play" && w.size() == 2) return playFrom(word(1), 0);
    if (verb == "play" && w.size() == 4 && word(2) == "from" && toNumber(word(3), n))
        return playFrom(word(1), n);
    return UnknownCommand;
}

// Works in any state and returns Ok even when nothing was open; squeeze() gives back the
// recording's memory.
int SoundRecorder::closeAll() {
    haltHardware();
    state_ = State::Closed;
    alias_.clear();
    data_.clear();
    data_.squeeze();
    position_ = 0;
    format_ = defaultFormat();
    owner_ = nullptr;
    return Ok;
}

// Only one device can be open at a time; a second open, under any alias, gets AliasInUse.
int SoundRecorder::openNew(const QByteArray& alias) {
    if (alias.isEmpty()) return BadValue;
    if (state_ != State::Closed) return AliasInUse;
    state_ = State::Idle;
    alias_ = alias.toLower();
    format_ = defaultFormat();
    data_.clear();
    position_ = 0;
    return Ok;
}

// Settings change only while Idle. A real change clears the recording, whose bytes belong to the
// old format; setting the same value keeps it.
int SoundRecorder::setChannels(const QByteArray& alias, int channels) {
    if (!matches(alias)) return NotOpen;
    if (state_ != State::Idle) return DeviceBusy;
    if (channels != 1 && channels != 2) return BadValue;
    if (channels != format_.channelCount()) {
        format_.setChannelCount(channels);
        data_.clear();
        position_ = 0;
    }
    return Ok;
}

int SoundRecorder::setSamplesPerSec(const QByteArray& alias, int rate) {
    if (!matches(alias)) return NotOpen;
    if (state_ != State::Idle) return DeviceBusy;
    // Both limits are inclusive: 8000 and 192000 are accepted.
    if (rate < 8000 || rate > 192000) return BadValue;
    if (rate != format_.sampleRate()) {
        format_.setSampleRate(rate);
        data_.clear();
        position_ = 0;
    }
    return Ok;
}

int SoundRecorder::setBitsPerSample(const QByteArray& alias, int bits) {
    if (!matches(alias)) return NotOpen;
    if (state_ != State::Idle) return DeviceBusy;
    // Only 8, 16 and 32 bits are accepted, as unsigned 8-bit and signed 16- and 32-bit samples;
    // any other width is BadValue.
    QAudioFormat::SampleFormat sf;
    switch (bits) {
    case 8: sf = QAudioFormat::UInt8; break;
    case 16: sf = QAudioFormat::Int16; break;
    case 32: sf = QAudioFormat::Int32; break;
    default: return BadValue;
    }
    if (sf != format_.sampleFormat()) {
        format_.setSampleFormat(sf);
        data_.clear();
        position_ = 0;
    }
    return Ok;
}

int SoundRecorder::seekToStart(const QByteArray& alias) {
    if (!matches(alias)) return NotOpen;
    // Seeking ends whatever the device was doing.
    if (state_ == State::Recording) stop(alias);
    if (state_ == State::Playing) stop(alias);
    // With the position at 0, the next record truncates the whole recording and starts it again.
    position_ = 0;
    return Ok;
}

int SoundRecorder::record(const QByteArray& alias) {
    if (!matches(alias)) return NotOpen;
    // A second record while recording is accepted without restarting the capture.
    if (state_ == State::Recording) return Ok;
    if (state_ == State::Playing) stop(alias);
    // Recording overwrites from the current position to the end.
    data_.truncate(int(qMin<qint64>(position_, data_.size())));
    if (!backend_) return NoDevice;
    // The session is bumped before the start so the callback's copy matches; should the start
    // fail, the state stays as it was.
    const quint64 session = ++session_;
    const bool started = backend_->startCapture(format_, [this, session](const QByteArray& chunk) {
        if (session == session_ && state_ == State::Recording) appendCaptured(chunk);
    });
    if (!started) return NoDevice;
    // Set only after startCapture returns: a chunk delivered inside it finds the state not yet
    // Recording and is dropped.
    state_ = State::Recording;
    return Ok;
}

int SoundRecorder::stop(const QByteArray& alias) {
    if (!matches(alias)) return NotOpen;
    if (state_ == State::Recording) {
        // Collect what the hardware still holds before the session changes.
        if (backend_) backend_->stopCapture();
        ++session_;
        // Puts the position at the end, so a following record appends instead of overwriting.
        position_ = data_.size();
    } else if (state_ == State::Playing) {
        haltHardware();
    }
    state_ = State::Idle;
    return Ok;
}

// Any recording or playing is stopped first; stopping a recording leaves the position at its end.
int SoundRecorder::playFrom(const QByteArray& alias, qint64 ms) {
    if (!matches(alias)) return NotOpen;
    if (ms < 0) return BadValue;
    if (state_ != State::Idle) stop(alias);
    const qint64 perFrame = format_.bytesPerFrame();
    // Milliseconds become a byte offset on a frame boundary: 500 ms in the default format is 11025
    // * 500 / 1000 * 1 = 5512 bytes. An offset past the end is clamped to it and ends as
    // NothingToPlay.
    const qint64 start = qMin<qint64>(qint64(format_.sampleRate()) * ms / 1000 * perFrame, data_.size());
    if (data_.size() - start <= 0) return NothingToPlay;
    if (!backend_) return NoDevice;
    const quint64 session = ++session_;
    const bool started = backend_->startPlayback(data_.mid(int(start)), format_, [this, session] {
        // Only the playback of the current session sets Idle; one already stopped or replaced
        // changes nothing.
        if (session == session_ && state_ == State::Playing) state_ = State::Idle;
    });
    if (!started) return NoDevice;
    state_ = State::Playing;
    return Ok;
}

namespace {

class QtSoundBackend : public SoundBackend {
public:
    ~QtSoundBackend() override {
        stopCapture();
        stopPlayback();
    }

    bool startCapture(const QAudioFormat& format,
                      std::function<void(const QByteArray&)> onData) override {
        // At most one source at a time. The readyRead connection uses the source as its context,
        // so it goes with that source.
        stopCapture();
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) return false;
        source_ = new QAudioSource(device, format);
        onData_ = std::move(onData);
        input_ = source_->start();
        if (!input_ || source_->error() != QAudio::NoError) {
            stopCapture();
            return false;
        }
        QObject::connect(input_, &QIODevice::readyRead, source_, [this] { drain(); });
        return true;
    }

    void stopCapture() override {
        if (!source_) return;
        // Drained before the members are cleared so the last buffered bytes still reach onData_.
        drain();
        input_ = nullptr;
        QAudioSource* source = source_;
        source_ = nullptr;
        onData_ = nullptr;
        source->stop();
        source->deleteLater();
    }

    bool startPlayback(const QByteArray& pcm, const QAudioFormat& format,
                       std::function<void()> onFinished) override {
        stopPlayback();
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull() || pcm.isEmpty()) return false;
        sink_ = new QAudioSink(device, format);
        // The buffer is the sink's child, so it is deleted together with the sink.
        output_ = new QBuffer(sink_);
        output_->setData(pcm);
        output_->open(QIODevice::ReadOnly);
        onFinished_ = std::move(onFinished);
        QObject::connect(sink_, &QAudioSink::stateChanged, sink_, [this](QAudio::State s) {
            if (!sink_) return;
            // Idle: the buffer has played out. Stopped with an error: the
            // device went away; either way the play is over.
            const bool ended = (s == QAudio::IdleState && output_->atEnd())
                               || (s == QAudio::StoppedState && sink_->error() != QAudio::NoError);
            if (!ended) return;
            // Moved out before stopPlayback, which clears onFinished_, and run after it, so the
            // backend is already idle when the callback runs.
            auto finished = std::move(onFinished_);
            stopPlayback();
            if (finished) finished();
        });
        sink_->start(output_);
        if (sink_->error() != QAudio::NoError) {
            stopPlayback();
            return false;
        }
        return true;
    }

    void stopPlayback() override {
        if (!sink_) return;
        QAudioSink* sink = sink_;
        sink_ = nullptr;
        output_ = nullptr;
        onFinished_ = nullptr;
        // Not deleted at once: this may run inside the sink's own signal.
        QObject::disconnect(sink, nullptr, nullptr, nullptr);
        sink->stop();
        sink->deleteLater();
    }

private:
    void drain() {
        if (!input_) return;
        // Reads all that is available; an empty read reaches no callback.
        const QByteArray chunk = input_->readAll();
        if (!chunk.isEmpty() && onData_) onData_(chunk);
    }

    QAudioSource* source_ = nullptr;
    QIODevice* input_ = nullptr;
    std::function<void(const QByteArray&)> onData_;
    QAudioSink* sink_ = nullptr;
    QBuffer* output_ = nullptr;
    std::function<void()> onFinished_;
};

} // namespace

std::unique_ptr<SoundBackend> makeQtSoundBackend() {
    return std::make_unique<QtSoundBackend>();
}
