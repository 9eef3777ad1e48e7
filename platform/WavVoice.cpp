/*
 * Plays a PCM WAV file by streaming its sample bytes to the system audio output. ReadLayout walks
 * the RIFF chunks to find the format and the data range, and open refuses a file it cannot
 * describe. Samples is a QIODevice window over that data range, and a QAudioSink pulls from it. A
 * run starts at fromMs_, and runMs measures how far it has got, from the sink or from a silent
 * clock. positionMs adds the two; halt folds the run back into fromMs_, and every stop, seek,
 * finish and the destructor go through it.
 */
#include "platform/WavVoice.h"
#include "platform/NativeFiles.h"
#include <QAudioDevice>
#include <QAudioSink>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTimer>
#include <QtEndian>
#include <algorithm>

namespace wav {

// Every failure returns the default, invalid Layout. Only a data chunk that comes after a fmt
// chunk fills one in, and reading stops at that data chunk.
Layout ReadLayout(const QString& path) {
    Layout out;
    QFile f;
    if (!OpenFileForReading(f, path)) return out;
    // The RIFF header is 12 bytes: "RIFF", a 4-byte size that is not used, and "WAVE".
    const QByteArray head = f.read(12);
    if (head.size() < 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return out;
    const qint64 fileSize = f.size();
    int code = 0, channels = 0, bits = 0, blockAlign = 0;
    qint64 rate = 0;
    bool haveFormat = false;
    // Chunks until the samples; a chunk of odd size is padded by one byte.
    for (int guard = 0; guard < 64 && f.pos() + 8 <= fileSize; ++guard) {
        const QByteArray chunk = f.read(8);
        if (chunk.size() < 8) return out;
        // Each chunk header is a 4-byte id followed by a little-endian 32-bit body size.
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        // The next chunk is found from the declared size, counted from here, and not from how much
        // of the fmt body was read.
        const qint64 body = f.pos();
        if (chunk.startsWith("fmt ")) {
            // At most 40 bytes are read. The basic fields take 16: code at 0, channels at 2, rate
            // at 4, block align at 12 and bits at 14 (the byte rate at 8 is skipped). The
            // extensible sub-format code sits at 24.
            const QByteArray fmt = f.read(std::min<qint64>(size, 40));
            if (fmt.size() < 16) return out;
            code = qFromLittleEndian<quint16>(fmt.constData());
            channels = qFromLittleEndian<quint16>(fmt.constData() + 2);
            rate = qFromLittleEndian<quint32>(fmt.constData() + 4);
            blockAlign = qFromLittleEndian<quint16>(fmt.constData() + 12);
            bits = qFromLittleEndian<quint16>(fmt.constData() + 14);
            // The extensible layout names its sample code in its sub-format.
            if (code == 0xFFFE && fmt.size() >= 26) code = qFromLittleEndian<quint16>(fmt.constData() + 24);
            haveFormat = true;
        } else if (chunk.startsWith("data")) {
            if (!haveFormat) return out;
            QAudioFormat::SampleFormat sample = QAudioFormat::Unknown;
            // Code 1 is integer PCM and code 3 is float. Any other code or bit depth stays Unknown
            // and is rejected.
            if (code == 1 && bits == 8) sample = QAudioFormat::UInt8;
            else if (code == 1 && bits == 16) sample = QAudioFormat::Int16;
            else if (code == 1 && bits == 32) sample = QAudioFormat::Int32;
            else if (code == 3 && bits == 32) sample = QAudioFormat::Float;
            // The block align must equal one frame. For example, stereo 16-bit gives 2 * 16 / 8 =
            // 4 bytes. This keeps the frame trimming below consistent with bytesPerFrame.
            if (sample == QAudioFormat::Unknown || channels < 1 || channels > 8 || rate < 1000 || rate > 384000 ||
                blockAlign != channels * bits / 8)
                return out;
            out.format.setSampleFormat(sample);
            out.format.setChannelCount(channels);
            out.format.setSampleRate(int(rate));
            out.dataOffset = body;
            // A length beyond the file (a file cut short, or written while
            // recording) plays what is there, in whole frames.
            const qint64 length = std::min<qint64>(size, fileSize - body);
            // For example, a size of 1003 with a block align of 4 plays 1000 bytes.
            out.dataLength = length - length % blockAlign;
            return out;
        }
        // An odd size is rounded up: a 5-byte body at 100 puts the next chunk at 106.
        if (!f.seek(body + qint64(size) + (size & 1))) return out;
    }
    return out;
}

} // namespace wav

// The samples of the file, read from it as the output asks for them.
class WavVoice::Samples : public QIODevice {
public:
    // Exposes the file bytes [offset, offset + length) as positions 0 .. length.
    Samples(const QString& path, qint64 offset, qint64 length) : path_(path), offset_(offset), length_(length) {}
    // Opens the file and the device on first use only. Each call rewinds to 0, so one Samples
    // serves every run.
    bool openSamples() {
        if (!file_.isOpen() && !OpenFileForReading(file_, path_)) return false;
        if (!isOpen()) QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        return seek(0);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return length_; }
    // Positions are clamped to the window. The device position and the file position move
    // together, and readData relies on that.
    bool seek(qint64 pos) override {
        pos = std::clamp<qint64>(pos, 0, length_);
        return QIODevice::seek(pos) && file_.seek(offset_ + pos);
    }
    bool atEnd() const override { return pos() >= length_; }
    qint64 bytesAvailable() const override { return std::max<qint64>(0, length_ - pos()); }

protected:
    // Reads are capped so the sink never sees bytes past the data range. Returning 0 at the end,
    // together with atEnd, lets the sink go idle.
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 want = std::min(maxSize, length_ - pos());
        if (want <= 0) return 0;
        return file_.read(data, want);
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QString path_;
    QFile file_;
    qint64 offset_;
    qint64 length_;
};

std::unique_ptr<WavVoice> WavVoice::open(const QString& path, QObject* parent) {
    const wav::Layout layout = wav::ReadLayout(path);
    if (!layout.valid()) return nullptr;
    return std::unique_ptr<WavVoice>(new WavVoice(path, layout, parent));
}

WavVoice::WavVoice(const QString& path, const wav::Layout& layout, QObject* parent)
    : QObject(parent), path_(path), layout_(layout) {
    // The single-shot timer ends a silent run at its computed end.
    clockEnd_ = new QTimer(this);
    clockEnd_->setSingleShot(true);
    connect(clockEnd_, &QTimer::timeout, this, [this] { finish(); });
}

WavVoice::~WavVoice() { halt(); }

// The result is truncated to whole ms. For example, 16-bit stereo at 44100 Hz is 176400 B/s, so
// 1764000 bytes give 10000 ms.
qint64 WavVoice::durationMs() const {
    const qint64 bytesPerSecond = qint64(layout_.format.bytesPerFrame()) * layout_.format.sampleRate();
    return bytesPerSecond > 0 ? layout_.dataLength * 1000 / bytesPerSecond : 0;
}

// Gives the time into the current run only, not counting fromMs_. A new sink is made for each run,
// so processedUSecs counts from that run's start. On the clock, clockBaseMs_ carries the time
// before a pause.
qint64 WavVoice::runMs() const {
    if (!running_) return 0;
    if (paused_) return pausedRunMs_;
    if (sink_) return sink_->processedUSecs() / 1000;
    return clockBaseMs_ + clock_.elapsed();
}

// Clamped because the clock or the sink can run a little past the end.
qint64 WavVoice::positionMs() const { return std::min(durationMs(), fromMs_ + runMs()); }

// A paused play does not resume here: halt leaves it not running, and the next play starts a fresh
// run from ms.
void WavVoice::setPositionMs(qint64 ms) {
    const bool wasPlaying = playing();
    const bool wasPaused = running_ && paused_;
    halt();
    fromMs_ = std::clamp<qint64>(ms, 0, durationMs());
    if (wasPlaying) startRun();
    else if (wasPaused) paused_ = false;
}

// A paused run resumes, a running one is left alone, and otherwise a new run starts from fromMs_.
void WavVoice::play() {
    if (running_ && paused_) {
        paused_ = false;
        if (sink_) {
            sink_->resume();
        } else {
            // The clock resumes from the frozen run time, and the timer gets what remains. For
            // example, a duration of 10000, fromMs_ of 2000 and a pause at 3000 leave 5000 ms.
            clockBaseMs_ = pausedRunMs_;
            clock_.start();
            clockEnd_->start(int(std::max<qint64>(0, durationMs() - fromMs_ - pausedRunMs_)));
        }
        return;
    }
    if (running_) return;
    // After finish has set the position to the end, play starts over.
    if (fromMs_ >= durationMs()) fromMs_ = 0;
    startRun();
}

// Tries the default output first. Any failure on the way falls back to the silent clock, so a run
// always starts.
void WavVoice::startRun() {
    running_ = true;
    paused_ = false;
    pausedRunMs_ = 0;
    if (!samples_) samples_ = std::make_unique<Samples>(path_, layout_.dataOffset, layout_.dataLength);
    const qint64 frame = layout_.format.bytesPerFrame();
    // The start byte is rounded down to a whole frame, so the sink never starts in the middle of a
    // frame.
    const qint64 at = frame > 0 ? layout_.format.bytesForDuration(fromMs_ * 1000) / frame * frame : 0;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull() && device.isFormatSupported(layout_.format) && samples_->openSamples() &&
        samples_->seek(at)) {
        sink_ = new QAudioSink(device, layout_.format, this);
        sink_->setVolume(muted_ ? 0.0 : volume_);
        connect(sink_, &QAudioSink::stateChanged, this, [this](QAudio::State s) {
            // Idle can also mean the sink is starved of data. Only idle with every sample read
            // counts as the end.
            if (s == QAudio::IdleState && samples_ && samples_->atEnd()) finish();
        });
        sink_->start(samples_.get());
        // Returns only when the sink really is playing.
        if (sink_->error() == QAudio::NoError && sink_->state() != QAudio::StoppedState) return;
        // The output refused the sound: it plays on the clock instead.
        sink_->disconnect(this);
        // It is disconnected first so its later state changes cannot reach finish.
        sink_->deleteLater();
        sink_ = nullptr;
    }
    // For the silent run, the timer is set to the remaining duration.
    clockBaseMs_ = 0;
    clock_.start();
    clockEnd_->start(int(std::max<qint64>(0, durationMs() - fromMs_)));
}

void WavVoice::pause() {
    if (!running_ || paused_) return;
    // The run time is frozen before suspending, so runMs reports it while paused.
    pausedRunMs_ = runMs();
    paused_ = true;
    if (sink_) sink_->suspend();
    else clockEnd_->stop();
}

void WavVoice::stop() {
    halt();
    fromMs_ = 0;
}

void WavVoice::halt() {
    // Folds the run into fromMs_ before clearing it: a playing run gives the live position, a
    // paused run gives its frozen offset. When nothing is running, only the state is cleared.
    if (running_ && !paused_) fromMs_ = positionMs();
    else if (running_) fromMs_ = std::min(durationMs(), fromMs_ + pausedRunMs_);
    running_ = false;
    paused_ = false;
    pausedRunMs_ = 0;
    clockEnd_->stop();
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_->deleteLater();
        sink_ = nullptr;
    }
}

void WavVoice::finish() {
    // Does nothing without a run, so ended fires at most once per run.
    if (!running_) return;
    halt();
    fromMs_ = durationMs();
    if (ended) ended();
}

void WavVoice::setVolume(float linear) {
    // The volume is kept for the next sink, and muting takes precedence over it.
    volume_ = linear;
    if (sink_) sink_->setVolume(muted_ ? 0.0 : volume_);
}

void WavVoice::setMuted(bool on) {
    muted_ = on;
    if (sink_) sink_->setVolume(muted_ ? 0.0 : volume_);
}
