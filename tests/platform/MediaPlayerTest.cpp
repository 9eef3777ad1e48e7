#include "common/TestRegistry.h"
#include "platform/Form.h"
#include "platform/MediaPlayer.h"
#include <QAudioOutput>
#include <QFile>
#include <QMediaPlayer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QtEndian>
#include <cmath>
#include <memory>

namespace {

// A mono 16-bit tone of `ms` milliseconds.
bool writeWav(const QString& path, int ms, int rate = 22050) {
    const int frames = rate * ms / 1000;
    QByteArray data(frames * 2, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i)
        qToLittleEndian<qint16>(qint16(6000 * std::sin(2 * M_PI * 440.0 * i / rate)), data.data() + 2 * i);
    QByteArray h;
    auto u32 = [&h](quint32 v) { char b[4]; qToLittleEndian(v, b); h.append(b, 4); };
    auto u16 = [&h](quint16 v) { char b[2]; qToLittleEndian(v, b); h.append(b, 2); };
    h.append("RIFF"); u32(quint32(36 + data.size())); h.append("WAVE");
    h.append("fmt "); u32(16); u16(1); u16(1); u32(quint32(rate)); u32(quint32(rate * 2)); u16(2); u16(16);
    h.append("data"); u32(quint32(data.size()));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(h + data) == h.size() + data.size();
}

// Long enough for a headless engine to start, play and report.
constexpr int EndTimeoutMs = 15000;

} // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString shortWav, midWav, longWav;
    std::unique_ptr<Form> form;
    MediaPlayer* mp = nullptr;
    int ends = 0;
    QList<QPair<int, int>> changes;

    QToolButton* barButton(const char* name) const {
        return mp->widget()->findChild<QToolButton*>(QLatin1String(name));
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        shortWav = dir.filePath(QStringLiteral("short.wav"));
        midWav = dir.filePath(QStringLiteral("mid.wav"));
        longWav = dir.filePath(QStringLiteral("long.wav"));
        QVERIFY(writeWav(shortWav, 400));
        QVERIFY(writeWav(midWav, 1500));
        QVERIFY(writeWav(longWav, 6000));
    }
    void init() {
        form = std::make_unique<Form>(QStringLiteral("frmSoundTest"));
        mp = new MediaPlayer(form.get(), QStringLiteral("MediaPlayer1"));
        ends = 0;
        changes.clear();
        mp->EndOfStream = [this] { ++ends; };
        mp->PlayStateChange = [this](int o, int n) { changes << qMakePair(o, n); };
    }
    void cleanup() {
        form.reset();
        mp = nullptr;
    }

    void wavPlaysToItsEnd_data() {
        QTest::addColumn<bool>("visible");
        QTest::newRow("shown") << true;
        QTest::newRow("hidden") << false;
    }
    void wavPlaysToItsEnd() {
        QFETCH(bool, visible);
        mp->setVisible(visible);
        if (visible) form->show();
        mp->setFileName(shortWav.toLocal8Bit());
        QCOMPARE(mp->FileName(), shortWav.toLocal8Bit());
        // playing from the moment the name is set
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpPlaying));
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpStopped));
        QVERIFY2(std::abs(mp->Duration() - 0.4) < 0.05, qPrintable(QString::number(mp->Duration())));
        QCOMPARE(changes.first(), qMakePair(int(MediaPlayer::mpStopped), int(MediaPlayer::mpPlaying)));
        QCOMPARE(changes.last(), qMakePair(int(MediaPlayer::mpPlaying), int(MediaPlayer::mpStopped)));
        // one report per play
        QTest::qWait(300);
        QCOMPARE(ends, 1);
    }

    void playAgainAfterTheEnd() {
        mp->setFileName(shortWav);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        QCOMPARE(mp->CurrentPosition(), 0.0);   // rewound
        mp->Play();
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpPlaying));
        QTRY_COMPARE_WITH_TIMEOUT(ends, 2, EndTimeoutMs);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpStopped));
    }

    void sameNameAgainPlaysAgain() {
        // the usual way a form replays a sound: it sets the name again
        mp->setFileName(shortWav);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        mp->setFileName(shortWav);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpPlaying));
        QTRY_COMPARE_WITH_TIMEOUT(ends, 2, EndTimeoutMs);
        // set again while playing: starts over, and only that play ends
        // (the long sound leaves a slow, loaded machine time to start it)
        mp->setFileName(longWav);
        QTRY_VERIFY_WITH_TIMEOUT(mp->CurrentPosition() > 0.1, EndTimeoutMs);
        const double reached = mp->CurrentPosition();
        mp->setFileName(longWav);
        QVERIFY(mp->CurrentPosition() < reached);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 3, EndTimeoutMs);
        QTest::qWait(300);
        QCOMPARE(ends, 3);
    }

    void mp3Plays() {
        const QString mp3 = QStringLiteral(QL_TEST_DATA_DIR "/tone.mp3");
        QVERIFY(QFile::exists(mp3));
        qint64 furthest = 0;
        connect(mp->engine(), &QMediaPlayer::positionChanged, this,
                [&furthest](qint64 p) { furthest = qMax(furthest, p); });
        mp->setFileName(mp3);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        // decoded and played, not refused: it ran for its length (about 0.56 s)
        QVERIFY2(furthest > 300, qPrintable(QString::number(furthest)));
        QVERIFY(mp->engine()->mediaStatus() != QMediaPlayer::InvalidMedia);
    }

    void unplayableFilesEndAtOnce_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("missing") << QStringLiteral("/no/such/folder/sound.wav");
        QTest::newRow("empty name") << QString();
        QTest::newRow("not a sound") << QStringLiteral("notsound");
    }
    void unplayableFilesEndAtOnce() {
        QFETCH(QString, path);
        if (path == QLatin1String("notsound")) {
            path = dir.filePath(QStringLiteral("notsound.wav"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(3000, 'z'));
        }
        // A game waiting for the end of the sound goes on.
        mp->setFileName(path);
        QCOMPARE(ends, 0);   // never inside the setter
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpStopped));
        QTest::qWait(200);
        QCOMPARE(ends, 1);
    }

    void stopEndsWithoutReport() {
        mp->setFileName(shortWav);
        mp->Stop();
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpStopped));
        QTest::qWait(900);   // beyond the sound's length
        QCOMPARE(ends, 0);
        // an unplayable file stopped before its queued end reports nothing either
        mp->setFileName(QStringLiteral("/no/such/sound.wav"));
        mp->Stop();
        QTest::qWait(50);
        QCOMPARE(ends, 0);
    }

    void newNameReplacesThePlayingSound() {
        mp->setFileName(longWav);
        QTRY_VERIFY_WITH_TIMEOUT(mp->CurrentPosition() > 0.1, EndTimeoutMs);
        mp->setFileName(shortWav);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        // the end was the short sound's: the long one would still be playing
        QVERIFY(mp->Duration() < 1.0);
        QTest::qWait(300);
        QCOMPARE(ends, 1);
    }

    void autoStartOffWaitsForPlay() {
        mp->setDispatchProperty(MediaPlayer::DispidAutoStart, false);
        QVERIFY(!mp->AutoStart());
        QCOMPARE(mp->dispatchProperty(MediaPlayer::DispidAutoStart).toBool(), false);
        mp->setFileName(shortWav);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpStopped));
        QTest::qWait(700);
        QCOMPARE(ends, 0);
        mp->Play();
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpPlaying));
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
    }

    void pauseAndGoOn() {
        mp->setFileName(longWav);
        QTRY_VERIFY_WITH_TIMEOUT(mp->CurrentPosition() > 0.2, EndTimeoutMs);
        mp->Pause();
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpPaused));
        const double at = mp->CurrentPosition();
        mp->setCurrentPosition(5.7);
        mp->Play();
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpPlaying));
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        QVERIFY(at > 0.1);
    }

    void endArrivesWhenTheEngineFallsSilent() {
        // An output that stalls never reports the end; the player still does,
        // shortly after the sound's known length.
        mp->setFileName(midWav);
        QTRY_VERIFY_WITH_TIMEOUT(mp->Duration() > 0 && mp->CurrentPosition() > 0, EndTimeoutMs);
        QVERIFY(mp->CurrentPosition() < 1.0);
        mp->engine()->blockSignals(true);
        QCOMPARE(ends, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, 1500 + MediaPlayer::EndGraceMs + 5000);
        mp->engine()->blockSignals(false);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpStopped));
        QTest::qWait(300);
        QCOMPARE(ends, 1);
    }

    void transportBar() {
        mp->setAutoStart(false);
        form->show();
        mp->setFileName(shortWav);
        QToolButton* play = barButton("play");
        QToolButton* stop = barButton("stop");
        QVERIFY(play && stop);
        QVERIFY(play->isVisible() && play->isEnabled());
        QTest::mouseClick(play, Qt::LeftButton);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpPlaying));
        QTest::mouseClick(stop, Qt::LeftButton);
        QCOMPARE(mp->PlayState(), int(MediaPlayer::mpStopped));
        QTest::mouseClick(play, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);

        mp->setShowControls(false);
        QVERIFY(!play->isVisible());
        mp->setShowControls(true);
        QVERIFY(play->isVisible());
        // a player without a sound offers nothing to press
        mp->setFileName(QStringLiteral("/no/such/sound.wav"));
        QVERIFY(!play->isEnabled());
    }

    void volumeAndMute_data() {
        QTest::addColumn<int>("hundredthsDb");
        QTest::addColumn<double>("linear");
        QTest::newRow("full") << 0 << 1.0;
        QTest::newRow("minus 20 dB") << -2000 << 0.1;
        QTest::newRow("minus 6 dB") << -600 << 0.501;
        QTest::newRow("silent") << -10000 << 0.0;
        QTest::newRow("below range") << -20000 << 0.0;
        QTest::newRow("above range") << 500 << 1.0;
    }
    void volumeAndMute() {
        QFETCH(int, hundredthsDb);
        QFETCH(double, linear);
        mp->setVolume(hundredthsDb);
        QVERIFY(mp->Volume() <= 0 && mp->Volume() >= -10000);
        QVERIFY(std::abs(mp->engine()->audioOutput()->volume() - linear) < 0.002);
        mp->setMute(true);
        QVERIFY(mp->engine()->audioOutput()->isMuted());
    }

    // Loading a form with a player and naming its sound loads no sound
    // engine; the first play does, with the volume and mute set before.
    void engineMadeAtFirstSound() {
        mp->setAutoStart(false);
        mp->setVolume(-2000);
        mp->setMute(true);
        mp->setFileName(shortWav);
        mp->Stop();
        mp->Pause();
        QCOMPARE(mp->Duration(), 0.0);
        QVERIFY(!mp->hasEngine());
        mp->Play();
        QVERIFY(mp->hasEngine());
        QVERIFY(std::abs(mp->engine()->audioOutput()->volume() - 0.1) < 0.002);
        QVERIFY(mp->engine()->audioOutput()->isMuted());
        QCOMPARE(mp->engine()->source(), QUrl::fromLocalFile(shortWav));
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
    }

    void otherPropertiesAreKept() {
        mp->setDispatchProperty(1089, false);
        mp->setDispatchProperty(19, 0);
        QCOMPARE(mp->dispatchProperty(1089), QVariant(false));
        QCOMPARE(mp->dispatchProperty(19), QVariant(0));
        QVERIFY(!mp->dispatchProperty(1234).isValid());
        // and they change nothing about playing
        mp->setFileName(shortWav);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
    }
};
QL_REGISTER_TEST(MediaPlayerTest)
#include "MediaPlayerTest.moc"
