#pragma once
// The voice recorder's sound device: one recording kept in memory, never
// written to a file. The forms drive it with short command strings in the
// style of a multimedia command interface ("open new type waveaudio alias
// capture", "record capture", "play capture from 0", ...), so that every form
// carrying a recorder sends the same sequence. Return codes are there for
// tests; the forms ignore them.
//
// Without a microphone or a sound card every command still succeeds or fails
// quietly: nothing is recorded, and playing plays nothing.
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <functional>
#include <memory>

// The sound hardware behind the recorder. The real one uses Qt Multimedia;
// tests put a fake in its place.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Starts capturing from the default input in `format`; every captured
    // chunk is handed to `onData`. False when there is no input to capture from.
    virtual bool startCapture(const QAudioFormat& format,
                              std::function<void(const QByteArray&)> onData) = 0;
    // Stops capturing; chunks still buffered are delivered before it returns.
    virtual void stopCapture() = 0;
    // Plays `pcm` on the default output; `onFinished` runs once when the
    // sound has played to its end (not after stopPlayback). False when there
    // is no output to play on.
    virtual bool startPlayback(const QByteArray& pcm, const QAudioFormat& format,
                               std::function<void()> onFinished) = 0;
    virtual void stopPlayback() = 0;
};

// QAudioSource / QAudioSink on the system's default devices.
std::unique_ptr<SoundBackend> makeQtSoundBackend();

class SoundRecorder {
public:
    // Return codes of command(); 0 is success.
    enum Result {
        Ok = 0,
        UnknownCommand = 1,
        NotOpen = 2,          // the alias names no open device
        AliasInUse = 3,
        BadValue = 4,
        DeviceBusy = 5,       // a setting changed while recording or playing
        NoDevice = 6,         // no sound hardware to record from or play on
        NothingToPlay = 7,
    };
    enum class State { Closed, Idle, Recording, Playing };

    // A recording never grows beyond this, whatever the caller's own limit.
    static constexpr int MaxRecordingMs = 20000;

    // The one recorder of the program: "close all" on any form discards the
    // recording made on another.
    static SoundRecorder& instance();
    // Replaces the hardware (tests); the current recording is discarded.
    void setBackend(std::unique_ptr<SoundBackend> backend);
    SoundBackend* backend() const { return backend_.get(); }

    // One command string, for example "set capture channels 2".
    int command(const QByteArray& text);

    // The operations behind the command strings.
    int closeAll();
    int openNew(const QByteArray& alias);
    int setChannels(const QByteArray& alias, int channels);
    int setSamplesPerSec(const QByteArray& alias, int rate);
    int setBitsPerSample(const QByteArray& alias, int bits);
    int seekToStart(const QByteArray& alias);
    int record(const QByteArray& alias);
    int stop(const QByteArray& alias);
    int playFrom(const QByteArray& alias, qint64 ms);

    State state() const { return state_; }
    bool isOpen() const { return state_ != State::Closed; }
    QByteArray alias() const { return alias_; }
    QAudioFormat format() const { return format_; }
    const QByteArray& recording() const { return data_; }
    qint64 recordedMs() const;
    // Who opened the current device; lets a form discard only its own recording.
    const void* owner() const { return owner_; }
    void setOwner(const void* owner) { owner_ = owner; }

private:
    SoundRecorder();
    bool matches(const QByteArray& alias) const;
    qint64 maxBytes() const;
    void appendCaptured(const QByteArray& chunk);
    void haltHardware();

    std::unique_ptr<SoundBackend> backend_;
    State state_ = State::Closed;
    QByteArray alias_;
    QAudioFormat format_;
    QByteArray data_;
    qint64 position_ = 0;   // bytes; where the next recording starts
    const void* owner_ = nullptr;
    // Guards against late callbacks of a capture or playback that was ended.
    quint64 session_ = 0;
};
