#include "common/TestRegistry.h"
#include "common/WavFiles.h"
#include "common/TempDir.h"
#include "platform/Form.h"
#include "platform/MediaPlayer.h"
#include "platform/WavVoice.h"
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

using qltest::writeWav;

// A WAV file of the given layout around `data`; `before` goes between the
// format and the samples (other chunks some writers put there).
QByteArray wavBytes(quint16 code, quint16 channels, quint32 rate, quint16 bits, const QByteArray& data,
                    const QByteArray& before = QByteArray(), bool extensible = false) {
    QByteArray fmt;
    auto u32 = [](QByteArray& b, quint32 v) { char c[4]; qToLittleEndian(v, c); b.append(c, 4); };
    auto u16 = [](QByteArray& b, quint16 v) { char c[2]; qToLittleEndian(v, c); b.append(c, 2); };
    const quint16 align = quint16(channels * bits / 8);
    u16(fmt, extensible ? 0xFFFE : code); u16(fmt, channels); u32(fmt, rate); u32(fmt, rate * align); u16(fmt, align); u16(fmt, bits);
    if (extensible) {
        u16(fmt, 22); u16(fmt, bits); u32(fmt, 0); u16(fmt, code);
        fmt.append("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
    }
    QByteArray body = "WAVE";
    body += "fmt ";
    u32(body, quint32(fmt.size()));
    body += fmt;
    body += before;
    body += "data";
    u32(body, quint32(data.size()));
    body += data;
    QByteArray out = "RIFF";
    u32(out, quint32(body.size()));
    return out + body;
}

// Long enough for a headless engine to start, play and report.
constexpr int EndTimeoutMs = 15000;

} // namespace

class MediaPlayerTest : public QObject {
    Q_OBJECT
    qltest::TempDir dir;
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
        // (24-bit samples: a WAV file that the engine plays)
        QByteArray samples;
        for (int i = 0; i < 22050 * 3 / 2; ++i) {
            const qint32 v = qint32(1500000 * std::sin(2 * M_PI * 440.0 * i / 22050));
            samples.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)).append(char((v >> 16) & 0xFF));
        }
        const QString mid24 = dir.filePath(QStringLiteral("mid24.wav"));
        QFile f(mid24);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(wavBytes(1, 1, 22050, 24, samples));
        f.close();
        mp->setFileName(mid24);
        QVERIFY(!mp->playsLight());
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

    // A player kept hidden on a shown form (a page whose file has no
    // sound) makes no bar; shown, it makes it, with the program's own icons.
    void barMadeWhenFirstShown() {
        mp->setVisible(false);
        form->show();
        mp->setFileName(shortWav);
        QVERIFY(!mp->hasBar());
        QVERIFY(!barButton("play"));
        mp->setVisible(true);
        QVERIFY(mp->hasBar());
        QToolButton* play = barButton("play");
        QVERIFY(play && play->isVisible());
        auto shows = [&](const char* file) {
            // (through a pixmap, as the icon keeps it)
            const QImage want = QPixmap(QLatin1String(file)).toImage().convertToFormat(QImage::Format_ARGB32);
            return !want.isNull() && play->icon().pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32) == want;
        };
        QVERIFY(shows(":/player/pause24.png"));
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        QVERIFY(shows(":/player/play24.png"));
    }

    // Plain PCM WAV files are read for the light way; what an audio output
    // cannot take as it is goes to the engine.
    void wavLayouts_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("light");
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<int>("channels");
        QTest::addColumn<qint64>("dataLength");
        const QByteArray second16(22050 * 2, '\x01');
        QTest::newRow("16-bit mono") << wavBytes(1, 1, 22050, 16, second16) << true << int(QAudioFormat::Int16) << 1
                                     << qint64(second16.size());
        QTest::newRow("8-bit stereo") << wavBytes(1, 2, 8000, 8, QByteArray(1600, '\x80')) << true
                                      << int(QAudioFormat::UInt8) << 2 << qint64(1600);
        QTest::newRow("float") << wavBytes(3, 1, 44100, 32, QByteArray(400, 0)) << true << int(QAudioFormat::Float) << 1
                               << qint64(400);
        QTest::newRow("32-bit, extensible") << wavBytes(1, 2, 48000, 32, QByteArray(800, 0), {}, true) << true
                                            << int(QAudioFormat::Int32) << 2 << qint64(800);
        // An odd-sized chunk is padded by one byte before the next.
        QTest::newRow("list chunk of odd size") << wavBytes(1, 1, 8000, 16, QByteArray(100, 0), QByteArray("LIST\x03\x00\x00\x00" "abc" "\x00", 12))
                                                << true << int(QAudioFormat::Int16) << 1 << qint64(100);
        // The samples' length is cut to the file and to whole frames.
        QByteArray cut = wavBytes(1, 2, 8000, 16, QByteArray(1000, 0));
        cut.chop(501);
        QTest::newRow("cut short") << cut << true << int(QAudioFormat::Int16) << 2 << qint64(496);
        QTest::newRow("24-bit") << wavBytes(1, 1, 44100, 24, QByteArray(300, 0)) << false << 0 << 1 << qint64(0);
        QTest::newRow("ADPCM") << wavBytes(2, 1, 22050, 4, QByteArray(300, 0)) << false << 0 << 1 << qint64(0);
        QTest::newRow("no samples") << wavBytes(1, 1, 22050, 16, QByteArray()) << false << 0 << 1 << qint64(0);
        QTest::newRow("not RIFF") << QByteArray(200, 'z') << false << 0 << 1 << qint64(0);
        const QByteArray noFormat("RIFF\x10\x00\x00\x00" "WAVEdata\x04\x00\x00\x00" "abcd", 24);
        QTest::newRow("samples before the format") << noFormat << false << 0 << 1 << qint64(0);
    }
    void wavLayouts() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, light);
        QFETCH(int, sampleFormat);
        QFETCH(int, channels);
        QFETCH(qint64, dataLength);
        const QString path = dir.filePath(QStringLiteral("layout.wav"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        f.close();
        const wav::Layout layout = wav::ReadLayout(path);
        QCOMPARE(layout.valid(), light);
        if (light) {
            QCOMPARE(int(layout.format.sampleFormat()), sampleFormat);
            QCOMPARE(layout.format.channelCount(), channels);
            QCOMPARE(layout.dataLength, dataLength);
            QCOMPARE(QByteArray(bytes.constData() + layout.dataOffset - 8, 4), QByteArray("data"));
        }
        // The player: the light way, or the engine, and an end either way.
        mp->setFileName(path);
        QCOMPARE(mp->playsLight(), light);
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        QCOMPARE(mp->hasEngine(), !light);
    }

    // A plain WAV file plays, pauses, goes on and ends without the engine;
    // its length, position and end are as the engine gave them.
    void wavPlaysWithoutTheEngine() {
        mp->setFileName(midWav);
        QVERIFY(mp->playsLight());
        QCOMPARE(mp->Duration(), 1.5);
        QTRY_VERIFY_WITH_TIMEOUT(mp->CurrentPosition() > 0.3, EndTimeoutMs);
        mp->Pause();
        const double at = mp->CurrentPosition();
        QTest::qWait(300);
        QCOMPARE(mp->CurrentPosition(), at);
        mp->setCurrentPosition(1.2);
        QCOMPARE(mp->CurrentPosition(), 1.2);
        mp->Play();
        QTRY_COMPARE_WITH_TIMEOUT(ends, 1, EndTimeoutMs);
        QCOMPARE(mp->CurrentPosition(), 0.0);   // rewound
        QVERIFY(!mp->hasEngine());
        // Without AutoRewind a stop keeps the place.
        mp->setAutoRewind(false);
        mp->Play();
        QTRY_VERIFY_WITH_TIMEOUT(mp->CurrentPosition() > 0.2, EndTimeoutMs);
        mp->Stop();
        QVERIFY(mp->CurrentPosition() > 0.2);
        QCOMPARE(ends, 1);
        QVERIFY(!mp->hasEngine());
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
    // engine; the first play of a sound that is no plain WAV file does, with
    // the volume and mute set before.
    void engineMadeAtFirstSound() {
        const QString mp3 = QStringLiteral(QL_TEST_DATA_DIR "/tone.mp3");
        mp->setAutoStart(false);
        mp->setVolume(-2000);
        mp->setMute(true);
        mp->setFileName(mp3);
        mp->Stop();
        mp->Pause();
        QCOMPARE(mp->Duration(), 0.0);
        QVERIFY(!mp->hasEngine());
        mp->Play();
        QVERIFY(mp->hasEngine());
        QVERIFY(std::abs(mp->engine()->audioOutput()->volume() - 0.1) < 0.002);
        QVERIFY(mp->engine()->audioOutput()->isMuted());
        QCOMPARE(mp->engine()->source(), QUrl::fromLocalFile(mp3));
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
