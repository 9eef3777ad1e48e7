#pragma once
// A sound backend without hardware: tests feed "captured" sound by hand and
// end a playback when they choose.
#include "platform/SoundRecorder.h"
#include <vector>

class FakeSoundBackend : public SoundBackend {
public:
    bool hasInput = true;
    bool hasOutput = true;
    bool capturing = false;
    bool playing = false;
    int captureStarts = 0;
    int playStarts = 0;
    QAudioFormat captureFormat;
    QAudioFormat playFormat;
    QByteArray played;        // what the last playback was given
    QByteArray heldBack;      // delivered when the capture stops, as real hardware does
    std::vector<std::function<void()>> finishers;   // of every playback, for late reports

    bool startCapture(const QAudioFormat& format,
                      std::function<void(const QByteArray&)> onData) override {
        if (!hasInput) return false;
        capturing = true;
        ++captureStarts;
        captureFormat = format;
        onData_ = std::move(onData);
        return true;
    }
    void stopCapture() override {
        if (capturing && !heldBack.isEmpty() && onData_) onData_(heldBack);
        heldBack.clear();
        capturing = false;
    }
    bool startPlayback(const QByteArray& pcm, const QAudioFormat& format,
                       std::function<void()> onFinished) override {
        if (!hasOutput) return false;
        playing = true;
        ++playStarts;
        played = pcm;
        playFormat = format;
        finishers.push_back(onFinished);
        onFinished_ = std::move(onFinished);
        return true;
    }
    void stopPlayback() override { playing = false; }

    // Sound arriving from the microphone; delivered even after the capture
    // stopped, as a late callback would be.
    void feed(const QByteArray& chunk) { if (onData_) onData_(chunk); }
    // `ms` of sound in the format being captured.
    void feedMs(int ms, char fill = 0x11) {
        feed(QByteArray(int(captureFormat.bytesForDuration(qint64(ms) * 1000)), fill));
    }
    void finishPlayback() {
        if (!playing) return;
        playing = false;
        if (onFinished_) onFinished_();
    }

private:
    std::function<void(const QByteArray&)> onData_;
    std::function<void()> onFinished_;
};
