/*
 * Drives the SoundRecorder singleton through its text commands against a fake backend, then checks
 * the return codes, state, format, captured bytes and played bytes. init installs a new
 * FakeSoundBackend before each test and keeps a raw pointer to it. Through that pointer a test
 * feeds capture chunks, holds bytes back in the device, or fires late playback finishers. Most
 * tests first send the open sequence and then record, stop, play or close. realDevices repeats one
 * round on the Qt backend with whatever hardware the machine has.
 */
#include "common/TestRegistry.h"
#include "platform/FakeSoundBackend.h"
#include "platform/SoundRecorder.h"
#include <QTest>

namespace {
// The sequence starts with "close all", so each openForVoice also discards any earlier recording
// and playback; nextRecordingReplacesTheLast relies on this.
const QList<QByteArray> openSequence = {
    "close all",
    "open new type waveaudio alias capture",
    "set capture channels 2",
    "seek capture to start",
    "set capture samplespersec 44100",
    "set capture bitspersample 16",
};
// 44100 frames per second × 2 channels × 2 bytes = 176400 bytes per second, so a tenth of it
// (17640 bytes) is 100 ms.
constexpr qint64 bytesPerSecond = 44100 * 2 * 2;
}

class SoundRecorderTest : public QObject {
    Q_OBJECT
    FakeSoundBackend* fake = nullptr;
    // Every test talks to the same process-wide instance; between tests only its backend is
    // replaced.
    SoundRecorder& rec = SoundRecorder::instance();

    void openForVoice() {
        // A failing QCOMPARE returns from this helper only, so the calling test goes on and may
        // report further failures.
        for (const QByteArray& c : openSequence) QCOMPARE(rec.command(c), int(SoundRecorder::Ok));
    }

private slots:
    void init() {
        // The recorder takes ownership of the backend; fake is a non-owning pointer used to drive
        // the fake from the test.
        auto b = std::make_unique<FakeSoundBackend>();
        fake = b.get();
        rec.setBackend(std::move(b));
    }
    // Puts the Qt backend back so the singleton does not keep the last fake once the tests end.
    void cleanupTestCase() { rec.setBackend(makeQtSoundBackend()); }

    void commandsSetTheVoiceFormat() {
        openForVoice();
        QVERIFY(rec.isOpen());
        QCOMPARE(rec.alias(), QByteArray("capture"));
        QCOMPARE(rec.format().sampleRate(), 44100);
        QCOMPARE(rec.format().channelCount(), 2);
        QCOMPARE(rec.format().sampleFormat(), QAudioFormat::Int16);
        QCOMPARE(rec.command("record capture"), int(SoundRecorder::Ok));
        QCOMPARE(rec.state(), SoundRecorder::State::Recording);
        // The fake stores the format it was asked to capture in, so this checks that the format
        // set by command reached the device.
        QCOMPARE(fake->captureFormat, rec.format());
    }

    void recordStopAndPlayBack() {
        openForVoice();
        rec.command("record capture");
        fake->feedMs(700, 0x21);
        // 700 ms delivered plus 100 ms still buffered: stop must collect the buffered bytes, which
        // is why recordedMs reads 800.
        fake->heldBack = QByteArray(int(bytesPerSecond / 10), 0x22);   // 100 ms still in the device
        QCOMPARE(rec.command("stop capture"), int(SoundRecorder::Ok));
        QVERIFY(!fake->capturing);
        QCOMPARE(rec.state(), SoundRecorder::State::Idle);
        QCOMPARE(rec.recordedMs(), 800);
        // A chunk arriving after the stop belongs to no recording.
        fake->feed(QByteArray(1000, 0x33));
        // 176400 × 8 / 10 = 141120 bytes: the 1000 bytes fed after the stop are not added.
        QCOMPARE(rec.recording().size(), qsizetype(bytesPerSecond * 8 / 10));

        QCOMPARE(rec.command("play capture from 0"), int(SoundRecorder::Ok));
        QCOMPARE(rec.state(), SoundRecorder::State::Playing);
        QCOMPARE(fake->played, rec.recording());
        QCOMPARE(fake->playFormat, rec.format());
        // Pressing play again starts over from the beginning; the end of the
        // first play, reported late, does not end the second.
        QCOMPARE(rec.command("play capture from 0"), int(SoundRecorder::Ok));
        // The second play restarts the fake rather than being refused, so playStarts counts both.
        QCOMPARE(fake->playStarts, 2);
        QCOMPARE(fake->played, rec.recording());
        // finishers.front() is the completion callback of the first play; it fires after the
        // second play has started and must leave it Playing.
        fake->finishers.front()();
        QCOMPARE(rec.state(), SoundRecorder::State::Playing);
        fake->finishPlayback();
        QCOMPARE(rec.state(), SoundRecorder::State::Idle);
        // The recording stays for more plays.
        QCOMPARE(rec.command("play capture from 0"), int(SoundRecorder::Ok));
        QCOMPARE(fake->playStarts, 3);
    }

    void playFromAnOffset() {
        openForVoice();
        rec.command("record capture");
        // One second of 'a' then one second of 'b': playing from 1000 ms must yield exactly the
        // 'b' half.
        fake->feed(QByteArray(int(bytesPerSecond), 'a') + QByteArray(int(bytesPerSecond), 'b'));
        rec.command("stop capture");
        QCOMPARE(rec.command("play capture from 1000"), int(SoundRecorder::Ok));
        QCOMPARE(fake->played, QByteArray(int(bytesPerSecond), 'b'));
        // 5000 ms lies past the 2000 ms recorded, so there is nothing to play and the state stays
        // Idle.
        QCOMPARE(rec.command("play capture from 5000"), int(SoundRecorder::NothingToPlay));
        QCOMPARE(rec.state(), SoundRecorder::State::Idle);
    }

    void recordingIsCappedAtTwentySeconds() {
        openForVoice();
        rec.command("record capture");
        // 25 seconds fed, but only MaxRecordingMs is kept: 176400 × 20 = 3528000 bytes.
        for (int s = 0; s < 25; ++s) fake->feedMs(1000);
        // 3 bytes is less than one 4-byte frame.
        fake->feed(QByteArray(3, 0x01));   // not a whole frame: never half a sample
        QCOMPARE(rec.recordedMs(), qint64(SoundRecorder::MaxRecordingMs));
        QCOMPARE(rec.recording().size(), qsizetype(bytesPerSecond * 20));
        rec.command("stop capture");
        QCOMPARE(rec.recording().size(), qsizetype(bytesPerSecond * 20));
    }

    // Without the open sequence the format after "channels 2" has 2-byte frames at 11025 Hz.
    void capIsWholeFrames() {
        // 11025 Hz 8-bit mono (the fresh device's format) and odd chunks
        QCOMPARE(rec.command("open new type waveaudio alias capture"), int(SoundRecorder::Ok));
        rec.command("set capture channels 2");
        rec.command("record capture");
        // 500 × 1001 = 500500 bytes fed against a cap of 11025 × 2 × 20 = 441000; the odd chunk
        // size means chunk ends fall inside frames.
        for (int i = 0; i < 500; ++i) fake->feed(QByteArray(1001, 0x7f));
        QCOMPARE(rec.recording().size(), qsizetype(11025 * 2 * 20));
        QCOMPARE(rec.recording().size() % rec.format().bytesPerFrame(), qsizetype(0));
    }

    void nextRecordingReplacesTheLast() {
        openForVoice();
        rec.command("record capture");
        fake->feed(QByteArray(4000, 'x'));
        rec.command("stop capture");
        rec.command("play capture from 0");
        QVERIFY(fake->playing);
        // pressing record during playback: "close all" first
        openForVoice();
        QVERIFY(!fake->playing);
        QVERIFY(rec.recording().isEmpty());
        rec.command("record capture");
        fake->feed(QByteArray(400, 'y'));
        rec.command("stop capture");
        QCOMPARE(rec.recording(), QByteArray(400, 'y'));
        rec.command("record capture");
        // the end of the discarded playback, reported late, leaves the new recording alone
        fake->finishers.front()();
        QCOMPARE(rec.state(), SoundRecorder::State::Recording);
    }

    void closeAllDiscards() {
        openForVoice();
        rec.command("record capture");
        fake->feedMs(200);
        QCOMPARE(rec.command("close all"), int(SoundRecorder::Ok));
        QVERIFY(!fake->capturing);
        QVERIFY(!rec.isOpen());
        QVERIFY(rec.recording().isEmpty());
        fake->feedMs(200);
        QVERIFY(rec.recording().isEmpty());
        // After "close all" the alias is gone, so play gives NotOpen rather than NothingToPlay and
        // never reaches the fake.
        QCOMPARE(rec.command("play capture from 0"), int(SoundRecorder::NotOpen));
        QCOMPARE(fake->playStarts, 0);
        // A second "close all" with nothing open still succeeds.
        QCOMPARE(rec.command("close all"), int(SoundRecorder::Ok));
    }

    void stopTwiceIsHarmless() {
        openForVoice();
        rec.command("record capture");
        fake->feedMs(300);
        QCOMPARE(rec.command("stop capture"), int(SoundRecorder::Ok));
        const QByteArray kept = rec.recording();
        // A second stop is accepted and leaves the kept recording untouched.
        QCOMPARE(rec.command("stop capture"), int(SoundRecorder::Ok));
        QCOMPARE(rec.recording(), kept);
        QCOMPARE(rec.state(), SoundRecorder::State::Idle);
    }

    // Each row runs after the open sequence, so "opened twice" meets an alias already open and
    // "nothing recorded" plays with no recording.
    void refusedCommands_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("result");
        QTest::newRow("unknown verb") << QByteArray("eject capture") << int(SoundRecorder::UnknownCommand);
        QTest::newRow("other alias") << QByteArray("record mic") << int(SoundRecorder::NotOpen);
        QTest::newRow("opened twice") << QByteArray("open new type waveaudio alias capture") << int(SoundRecorder::AliasInUse);
        QTest::newRow("odd channels") << QByteArray("set capture channels 3") << int(SoundRecorder::BadValue);
        QTest::newRow("odd bits") << QByteArray("set capture bitspersample 12") << int(SoundRecorder::BadValue);
        // A non-numeric value is treated as an unknown command, while a numeric value that is not
        // allowed gives BadValue.
        QTest::newRow("no number") << QByteArray("set capture samplespersec fast") << int(SoundRecorder::UnknownCommand);
        QTest::newRow("empty") << QByteArray("") << int(SoundRecorder::UnknownCommand);
        QTest::newRow("nothing recorded") << QByteArray("play capture from 0") << int(SoundRecorder::NothingToPlay);
    }
    void refusedCommands() {
        QFETCH(QByteArray, text);
        QFETCH(int, result);
        openForVoice();
        QCOMPARE(rec.command(text), result);
        // a refused command changes nothing
        QVERIFY(rec.isOpen());
        QCOMPARE(rec.state(), SoundRecorder::State::Idle);
        QCOMPARE(rec.format().sampleRate(), 44100);
        QCOMPARE(rec.format().channelCount(), 2);
    }

    void formatIsFixedWhileRecording() {
        openForVoice();
        rec.command("record capture");
        // Format changes are refused with DeviceBusy while recording, and the old rate stays.
        QCOMPARE(rec.command("set capture samplespersec 8000"), int(SoundRecorder::DeviceBusy));
        QCOMPARE(rec.format().sampleRate(), 44100);
    }

    void commandsIgnoreCaseAndSpacing() {
        // Leading, trailing and doubled spaces and mixed case are accepted; the alias "Capture"
        // matches "capture".
        QCOMPARE(rec.command("  OPEN new  type WaveAudio alias Capture "), int(SoundRecorder::Ok));
        QCOMPARE(rec.command("Set CAPTURE channels 2"), int(SoundRecorder::Ok));
        QCOMPARE(rec.format().channelCount(), 2);
    }

    void withoutSoundHardware() {
        fake->hasInput = false;
        fake->hasOutput = false;
        openForVoice();
        // With no input device, record fails with NoDevice and stays Idle; stop is still Ok, and
        // play finds nothing recorded before it looks for an output.
        QCOMPARE(rec.command("record capture"), int(SoundRecorder::NoDevice));
        QCOMPARE(rec.state(), SoundRecorder::State::Idle);
        QCOMPARE(rec.command("stop capture"), int(SoundRecorder::Ok));
        QCOMPARE(rec.command("play capture from 0"), int(SoundRecorder::NothingToPlay));
        QCOMPARE(rec.command("close all"), int(SoundRecorder::Ok));
    }

    void recordedButNoOutput() {
        fake->hasOutput = false;
        openForVoice();
        rec.command("record capture");
        fake->feedMs(100);
        rec.command("stop capture");
        // Here a recording exists, so the missing output shows as NoDevice, unlike the
        // NothingToPlay case above.
        QCOMPARE(rec.command("play capture from 0"), int(SoundRecorder::NoDevice));
        QCOMPARE(rec.state(), SoundRecorder::State::Idle);
    }

    void realDevices() {
        // Whatever hardware this machine has (often none): the whole round
        // goes through and ends in a consistent state. With a microphone and
        // a sound card it really records and plays back.
        rec.setBackend(makeQtSoundBackend());
        openForVoice();
        const int r = rec.command("record capture");
        QVERIFY(r == SoundRecorder::Ok || r == SoundRecorder::NoDevice);
        QCOMPARE(rec.state(), r == SoundRecorder::Ok ? SoundRecorder::State::Recording
                                                     : SoundRecorder::State::Idle);
        // Waits up to 10 s for at least 300 ms of real capture before stopping.
        if (r == SoundRecorder::Ok) QTRY_VERIFY_WITH_TIMEOUT(rec.recordedMs() >= 300, 10000);
        QCOMPARE(rec.command("stop capture"), int(SoundRecorder::Ok));
        const int p = rec.command("play capture from 0");
        // Playback is only checked when both recording and playing succeeded; otherwise play must
        // fail with one of the two expected codes.
        if (r == SoundRecorder::Ok && p == SoundRecorder::Ok) {
            QCOMPARE(rec.state(), SoundRecorder::State::Playing);
            // plays out to its end
            QTRY_COMPARE_WITH_TIMEOUT(rec.state(), SoundRecorder::State::Idle, 15000);
        } else {
            QVERIFY(p == SoundRecorder::NothingToPlay || p == SoundRecorder::NoDevice);
        }
        QCOMPARE(rec.command("close all"), int(SoundRecorder::Ok));
        QVERIFY(!rec.isOpen());
    }
};
// Registers the class so the shared test program runs it.
QL_REGISTER_TEST(SoundRecorderTest)
#include "SoundRecorderTest.moc"
