/*
 * Tests the voice recorder built into a form: the press and release handlers on the record and
 * play pictures, the record-limit timer, the status label, and how they drive the shared
 * SoundRecorder. Each test gets a fresh FakeSoundBackend and a shown form holding one
 * VoiceRecorder. The fake lets a test feed milliseconds of capture and count capture and play
 * starts without sound hardware. Mouse events go straight to a control's widget, or through the
 * top window when whatever lies on top should take them.
 */
#include "common/TestRegistry.h"
#include "../platform/FakeSoundBackend.h"
#include "match/VoiceRecorder.h"
#include "platform/Form.h"
#include "platform/SoundRecorder.h"
#include "shell/ModuleState.h"
#include <QTest>
#include <QWidget>
#include <memory>

namespace {
void press(Control* c) { QTest::mousePress(c->widget(), Qt::LeftButton, {}, QPoint(5, 5)); }
// Released where the mouse happens to be: outside the picture too.
void release(Control* c, QPoint at = QPoint(5, 5)) { QTest::mouseRelease(c->widget(), Qt::LeftButton, {}, at); }
// A click where the user would make it: whatever lies on top there takes it.
void clickOnScreen(Control* c) {
    // The press goes to the window handle at the control's point mapped into the window, so a
    // covering control such as the greyed play button receives it instead.
    QWidget* top = c->widget()->window();
    // QVERIFY in a void helper only returns from the helper; the form must be shown (init does
    // this) for a handle to exist.
    QVERIFY(top->windowHandle());
    const QPoint at = c->widget()->mapTo(top, QPoint(5, 5));
    QTest::mousePress(top->windowHandle(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(top->windowHandle(), Qt::LeftButton, {}, at);
}
}

class VoiceRecorderTest : public QObject {
    Q_OBJECT
    FakeSoundBackend* fake = nullptr;
    // A process-wide singleton: init swaps in a fresh fake backend for each test, and
    // cleanupTestCase restores the Qt backend so later test classes get real sound.
    SoundRecorder& device = SoundRecorder::instance();
    std::unique_ptr<Form> form;
    // Not deleted here; cleanup only drops the pointer after the form goes, so tests use it only
    // while `form` lives.
    VoiceRecorder* vr = nullptr;
    // FileLabelBase is global and changed for this class, so it is restored in cleanupTestCase.
    long savedLabelBase = 0;

    // Recorded and released: `ms` of sound kept.
    void recordFor(int ms) {
        press(vr->recbuttonimage(0));
        // Capture time comes only from the fake, so the kept length is exactly `ms`, independent
        // of wall-clock time.
        fake->feedMs(ms);
        release(vr->recbuttonimage(0));
    }

private slots:
    void initTestCase() {
        savedLabelBase = FileLabelBase;
        // The file's label language (Welsh here) names the texts, not the interface's.
        FileLabelBase = 300;
        UiText[333] = "Hold mouse down to record your voice.";
        // LoadTexts reads FileLabelBase + 333, + 334 and + 335, so with a base of 300 these keys
        // are read; atLoad checks that the plain 333 entry is not.
        UiText[300 + 333] = "cy 333";
        UiText[300 + 334] = "cy 334 recording";
        UiText[300 + 335] = "cy 335";
    }
    void cleanupTestCase() {
        FileLabelBase = savedLabelBase;
        device.setBackend(makeQtSoundBackend());
    }
    void init() {
        auto b = std::make_unique<FakeSoundBackend>();
        fake = b.get();
        device.setBackend(std::move(b));
        form = std::make_unique<Form>(QStringLiteral("frmSoundFront"));
        // The numbers are the record button's left, the play button's left and their shared top,
        // as controlsBelongToTheForm checks.
        vr = new VoiceRecorder(form.get(), 8400, 8880, 7620);
        vr->LoadTexts();
        // Shown so that clickOnScreen has a window handle and qWaitForWindowExposed can return.
        form->show();
    }
    void cleanup() {
        form.reset();
        vr = nullptr;
    }

    void controlsBelongToTheForm() {
        QCOMPARE(form->control(QStringLiteral("recbuttonimage"), 0), vr->recbuttonimage(0));
        QCOMPARE(form->control(QStringLiteral("recbuttonimage"), 1), vr->recbuttonimage(1));
        QCOMPARE(form->control(QStringLiteral("playbuttonimage"), 0), vr->playbuttonimage(0));
        QCOMPARE(form->control(QStringLiteral("playbuttonimage"), 1), vr->playbuttonimage(1));
        QCOMPARE(form->control(QStringLiteral("playbuttoninactive")), vr->playbuttoninactive);
        QCOMPARE(form->control(QStringLiteral("statuslabel")), vr->statuslabel);
        QCOMPARE(form->control(QStringLiteral("recbuttontimer")), vr->recbuttontimer);
        for (Control* c : {static_cast<Control*>(vr->recbuttonimage(0)), static_cast<Control*>(vr->recbuttonimage(1))}) {
            QCOMPARE(c->Left(), 8400.0);
            QCOMPARE(c->Top(), 7620.0);
            // Both record pictures, normal and pressed, share one place and size, so swapping
            // their visibility shows the pressed look in the same spot.
            QCOMPARE(c->Width(), VoiceRecorder::ButtonSize);
            QCOMPARE(c->Height(), VoiceRecorder::ButtonSize);
        }
        QCOMPARE(vr->playbuttoninactive->Left(), 8880.0);
        QCOMPARE(vr->recbuttontimer->Interval(), VoiceRecorder::RecordLimitMs);
    }

    void atLoad() {
        QCOMPARE(vr->recbuttonimage(0)->ToolTipText(), QByteArray("cy 333"));
        QCOMPARE(vr->playbuttonimage(0)->ToolTipText(), QByteArray("cy 335"));
        QCOMPARE(vr->statuslabel->Caption(), QByteArray("cy 334 recording"));
        QVERIFY(!vr->statuslabel->Visible());
        QCOMPARE(vr->statuslabel->ForeColor(), RGB(255, 0, 0));
        // the greyed play button covers the play button until the first recording
        QVERIFY(vr->playbuttoninactive->Visible());
        // canPlay stays false until a recording ends.
        QVERIFY(!vr->canPlay());
        QVERIFY(!vr->recbuttonimage(1)->Visible());
        QVERIFY(!vr->playbuttonimage(1)->Visible());
        QVERIFY(!vr->recbuttontimer->Enabled());
    }

    void statusLineSitsAboveTheRecordButton_data() {
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("size");
        QTest::newRow("sound front") << 8400.0 << 7620.0 << 375.0;
        QTest::newRow("picture-and-sound front") << 8040.0 << 7620.0 << 375.0;
        QTest::newRow("scaled up") << 12600.0 << 11430.0 << 562.5;
    }
    void statusLineSitsAboveTheRecordButton() {
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(double, size);
        // The button is moved before the press, so the label is placed from the button's current
        // geometry, not from the constructor's values.
        vr->recbuttonimage(0)->Move(left, top, size, size);
        Label* placed = nullptr;
        // StatusPlaced is called with the label once it is placed, which proves the press itself
        // placed it.
        vr->StatusPlaced = [&placed](Label* s) { placed = s; };
        press(vr->recbuttonimage(0));
        Label* s = vr->statuslabel;
        QCOMPARE(placed, s);
        QVERIFY(s->Visible());
        QVERIFY(s->Width() > 0 && s->Height() > 0);
        // Right edges line up: for the sound front row, 8400 + 375 = 8775 for both.
        QCOMPARE(s->Left() + s->Width(), left + size);
        // The label's foot sits StatusGap above the button's top, e.g. 7620 - StatusGap in the
        // first two rows.
        QCOMPARE(s->Top() + s->Height(), top - VoiceRecorder::StatusGap);
    }

    void holdToRecord() {
        press(vr->recbuttonimage(0));
        QVERIFY(vr->isRecording());
        QVERIFY(vr->recbuttontimer->Enabled());
        QVERIFY(vr->recbuttonimage(1)->Visible());
        QVERIFY(vr->playbuttoninactive->Visible());
        QVERIFY(vr->statuslabel->Visible());
        QCOMPARE(device.state(), SoundRecorder::State::Recording);
        // Capture is asked for 44100 Hz, two channels of 16-bit samples, four bytes a frame.
        QCOMPARE(fake->captureFormat.sampleRate(), 44100);
        QCOMPARE(fake->captureFormat.channelCount(), 2);
        QCOMPARE(fake->captureFormat.sampleFormat(), QAudioFormat::Int16);
        fake->feedMs(1500);
        // released away from the picture: the picture that took the press still stops it
        release(vr->recbuttonimage(0), QPoint(-300, -200));
        QVERIFY(!vr->isRecording());
        QVERIFY(!vr->recbuttontimer->Enabled());
        QVERIFY(!vr->recbuttonimage(1)->Visible());
        QVERIFY(!vr->statuslabel->Visible());
        QVERIFY(vr->canPlay());
        QCOMPARE(device.state(), SoundRecorder::State::Idle);
        QCOMPARE(device.recordedMs(), 1500);
    }

    void twentySecondLimit() {
        press(vr->recbuttonimage(0));
        // 25 s fed while held; the fake keeps capturing until told to stop.
        for (int s = 0; s < 25; ++s) fake->feedMs(1000);
        // the limit fires while the button is still held
        QVERIFY(vr->recbuttontimer->TimerEvent);
        // Fired by hand rather than waiting for RecordLimitMs of real time.
        vr->recbuttontimer->TimerEvent();
        QVERIFY(!vr->isRecording());
        QVERIFY(!vr->statuslabel->Visible());
        QVERIFY(!vr->recbuttonimage(1)->Visible());
        QVERIFY(vr->canPlay());
        // Only RecordLimitMs of the 25 s fed is kept.
        QCOMPARE(device.recordedMs(), qint64(VoiceRecorder::RecordLimitMs));
        const QByteArray kept = device.recording();
        // the late release changes nothing
        release(vr->recbuttonimage(0));
        QCOMPARE(device.recording(), kept);
        // One start: the late release neither captures again nor touches the kept bytes.
        QCOMPARE(fake->captureStarts, 1);
        QVERIFY(vr->canPlay());
        QVERIFY(!vr->statuslabel->Visible());
    }

    void everyPressRestartsTheLimit() {
        recordFor(300);
        QVERIFY(!vr->recbuttontimer->Enabled());
        // Pressing the pressed picture also starts recording, because both pictures share the
        // handlers.
        press(vr->recbuttonimage(1));   // the pressed look shares the handlers
        QVERIFY(vr->recbuttontimer->Enabled());
        QVERIFY(vr->recbuttontimer->isRunning());
        release(vr->recbuttonimage(1));
        // The release stops the timer, so every new press starts the limit from zero.
        QVERIFY(!vr->recbuttontimer->isRunning());
    }

    void playReplaysTheRecording() {
        recordFor(800);
        // once usable, a click on the screen reaches the play button
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // After a recording the greyed button is hidden, so the on-screen click reaches the play
        // picture and counts as the first play start.
        clickOnScreen(vr->playbuttonimage(0));
        QCOMPARE(fake->playStarts, 1);
        press(vr->playbuttonimage(0));
        QVERIFY(vr->playbuttonimage(1)->Visible());
        QVERIFY(fake->playing);
        QCOMPARE(fake->played, device.recording());
        // 800 ms at 44100 frames a second of 4 bytes is 176400 × 0.8 = 141120 bytes.
        QCOMPARE(fake->played.size(), qsizetype(44100 * 4 * 8 / 10));
        release(vr->playbuttonimage(0));
        QVERIFY(!vr->playbuttonimage(1)->Visible());
        // the sound goes on after the release
        QVERIFY(fake->playing);
        // pressing again starts over
        press(vr->playbuttonimage(0));
        release(vr->playbuttonimage(0));
        // Three starts: the on-screen click, the first press and the second press; playback starts
        // on press, not on release.
        QCOMPARE(fake->playStarts, 3);
        QCOMPARE(fake->played, device.recording());
    }

    void greyedPlayButtonDoesNothing() {
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Before any recording the greyed button lies on top and takes the click, so no play
        // starts.
        clickOnScreen(vr->playbuttonimage(0));
        QCOMPARE(fake->playStarts, 0);
        press(vr->playbuttonimage(0));
        release(vr->playbuttonimage(0));
        QCOMPARE(fake->playStarts, 0);
        QVERIFY(!vr->playbuttonimage(1)->Visible());
        // nor while recording
        press(vr->recbuttonimage(0));
        fake->feedMs(200);
        // Called directly to show that the play call itself does nothing while recording, not only
        // the covered button.
        vr->StartPlaying();
        QCOMPARE(fake->playStarts, 0);
        QVERIFY(vr->isRecording());
    }

    void recordingDuringPlaybackStopsIt() {
        recordFor(400);
        press(vr->playbuttonimage(0));
        release(vr->playbuttonimage(0));
        QVERIFY(fake->playing);
        press(vr->recbuttonimage(0));
        // A record press stops playback and drops the old recording before new capture begins.
        QVERIFY(!fake->playing);
        QVERIFY(!vr->canPlay());
        QVERIFY(device.recording().isEmpty());   // the old recording is gone
        fake->feedMs(100);
        release(vr->recbuttonimage(0));
        QCOMPARE(device.recordedMs(), 100);
    }

    void closingTheFormDiscardsItsRecording() {
        recordFor(500);
        press(vr->playbuttonimage(0));
        form.reset();
        vr = nullptr;
        // Destroying the form that owns the current recording closes the device and stops
        // playback.
        QVERIFY(!device.isOpen());
        QVERIFY(device.recording().isEmpty());
        QVERIFY(!fake->playing);
    }

    void closingAnotherFormKeepsTheNewerRecording() {
        recordFor(500);
        auto cards = std::make_unique<Form>(QStringLiteral("frmTextPres"));
        auto* other = new VoiceRecorder(cards.get(), 100, 600, 100);
        other->LoadTexts();
        press(other->recbuttonimage(0));
        fake->feedMs(300);
        release(other->recbuttonimage(0));
        // The shared device holds only the newest recording, made by the other form's recorder, so
        // closing the first form leaves the device open.
        form.reset();   // the first form's recording was already replaced
        vr = nullptr;
        QVERIFY(device.isOpen());
        QCOMPARE(device.recordedMs(), 300);
        cards.reset();
        // Closing the form whose recording is current closes the device.
        QVERIFY(!device.isOpen());
    }

    void withoutSoundHardware() {
        fake->hasInput = false;
        fake->hasOutput = false;
        press(vr->recbuttonimage(0));
        // Without input or output the controls still go through their pressed and status states.
        QVERIFY(vr->statuslabel->Visible());
        QVERIFY(vr->recbuttonimage(1)->Visible());
        release(vr->recbuttonimage(0));
        QVERIFY(!vr->statuslabel->Visible());
        // canPlay turns true although nothing was captured; playing then starts nothing and the
        // recording stays empty.
        QVERIFY(vr->canPlay());
        press(vr->playbuttonimage(0));
        QVERIFY(vr->playbuttonimage(1)->Visible());
        release(vr->playbuttonimage(0));
        QCOMPARE(fake->playStarts, 0);
        QVERIFY(device.recording().isEmpty());
    }
};
QL_REGISTER_TEST(VoiceRecorderTest)
#include "VoiceRecorderTest.moc"
