/*
 * Tests the fetching of web copies. DownloadUrlToFile is tested for its limits, failures,
 * connection reuse and cancelling. IsWebCopy is tested on which opened files count as
 * browser-cache copies. The readers are tested on how they fetch the original file and its media
 * from the address a BrowserAddressProvider gives. A loopback TestHttpServer answers from a table
 * and records each request. WebEnv points the temporary folders at the test's "web" folder, stubs
 * the front-page loader and sets UI texts to "UI<n>", so messages compare as strings. Its
 * destructor undoes these changes. Tests that change download globals restore them before their
 * first assertion, because a failing QCOMPARE returns at once.
 */
#include "ReaderTestSupport.h"
#include "common/TestRegistry.h"
#include "shell/FrontPageLoader.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderErrors.h"
#include "shell/StateDump.h"
#include "shell/WebCopy.h"
#include <QFileInfo>
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

// Lets ActivityKind serve as a QTest column type in `detection_data`.
Q_DECLARE_METATYPE(ActivityKind)

namespace {
// A small HTTP server on 127.0.0.1 that answers GET requests from a table.
class TestHttpServer : public QObject {
public:
    // With `withLength` false, no Content-Length is sent and the body ends only when the server
    // closes the connection.
    struct Reply {
        int status = 200;
        QByteArray body;
        bool withLength = true;
        int dripMs = 0;   // sends the body one byte per this many ms
    };
    // Keyed by the request path exactly as it appears in the request line. A path with no entry
    // gets 404 "not here".
    QHash<QByteArray, Reply> replies;   // by request path
    QList<QByteArray> requests;
    QList<QByteArray> requestHeads;     // whole request heads, in order
    // A count of 1 across several downloads shows that they reused one kept-alive connection.
    int connections = 0;                // connections accepted
    bool keepAlive = false;             // answers leave the connection open
    QByteArray extraHeader;             // added to every answer

    // Listens on loopback on a port the system picks; base() reads the port back for every URL.
    TestHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                ++connections;
                // Each readyRead goes to answer(). A socket deletes itself once the client
                // disconnects.
                connect(s, &QTcpSocket::readyRead, this, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QByteArray base() const { return "http://127.0.0.1:" + QByteArray::number(server_.serverPort()); }

private:
    // Collects bytes per socket until the blank line that ends a request head. The path is the
    // second space-separated word of the request line, so "GET /a.wav HTTP/1.1" gives "/a.wav".
    // Any status other than 200 is labelled " Not Found", 204 included.
    void answer(QTcpSocket* s) {
        QByteArray& pending = buffers_[s];
        pending += s->readAll();
        if (!pending.contains("\r\n\r\n")) return;
        const QByteArray path = pending.split(' ').value(1);
        requestHeads << pending;
        pending.clear();
        requests << path;
        const auto it = replies.constFind(path);
        const Reply r = it == replies.constEnd() ? Reply{404, "not here"} : *it;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + (r.status == 200 ? " OK" : " Not Found") + "\r\n";
        if (r.withLength) head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
        head += extraHeader;
        head += keepAlive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
        // When dripping, the head goes out at once and the body follows one byte per tick, so 1000
        // bytes at 100 ms take about 100 s. The timer is a child of the socket and dies with it.
        // The shared_ptr keeps the remaining bytes alive between ticks. The connection is not
        // closed afterwards, so the client must end on Content-Length.
        if (r.dripMs > 0) {
            s->write(head);
            auto* drip = new QTimer(s);
            auto left = std::make_shared<QByteArray>(r.body);
            connect(drip, &QTimer::timeout, s, [s, drip, left] {
                if (left->isEmpty() || s->state() != QAbstractSocket::ConnectedState) {
                    drip->stop();
                    return;
                }
                s->write(left->left(1));
                left->remove(0, 1);
            });
            drip->start(r.dripMs);
            return;
        }
        s->write(head + r.body);
        // Without keep-alive, closing right after the write is what ends a body sent without a
        // length.
        if (!keepAlive) s->disconnectFromHost();
    }
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// Gives the same address for every page name and records each name asked. Tests use it to check
// the page name the reader derived, such as "lesson.htm" for "lesson[1]".
class FixedAddress : public BrowserAddressProvider {
public:
    explicit FixedAddress(QByteArray address) : address_(std::move(address)) {}
    QByteArray findAddress(const QByteArray& pageName) override {
        asked << pageName;
        return address_;
    }
    QList<QByteArray> asked;

private:
    QByteArray address_;
};

struct WebEnv : ReaderTestEnv {
    TestHttpServer http;
    QByteArray oldTemp;
    WebEnv() {
        oldTemp = qgetenv("Temp");
        qputenv("Temp", QFile::encodeName(path("web")));
        // Downloads go to the private temporary root.
        TempFolder = QFile::encodeName(path("web"));
        FrontPageLoaderHook = [](const QByteArray&) { return 0; };
        // Each message text becomes "UI" plus its number, so a message built from several texts
        // reads like "UI736pear.pngUI737<url>". The destructor clears the same entries.
        for (int n : {735, 736, 737, 738, 739, 740, 746})
            UiText[size_t(10000 + n)] = "UI" + QByteArray::number(n);
    }
    ~WebEnv() {
        qputenv("Temp", oldTemp);
        FrontPageLoaderHook = nullptr;
        SetBrowserAddressProvider(nullptr);
        for (int n : {735, 736, 737, 738, 739, 740, 746}) UiText[size_t(10000 + n)].clear();
    }
    std::shared_ptr<FixedAddress> address(const QByteArray& pagePath) {
        // An empty page path gives a provider that returns an empty address; otherwise it returns
        // the full URL on the test server. The provider is registered globally until WebEnv ends.
        auto p = std::make_shared<FixedAddress>(pagePath.isEmpty() ? QByteArray() : http.base() + pagePath);
        SetBrowserAddressProvider(p);
        return p;
    }
    // Lists the names directly in a folder, hidden ones and subfolders included. A leftover
    // partial or temporary file therefore shows up.
    QStringList filesUnder(const QString& relative) const {
        QStringList out;
        QDir d(path(relative));
        for (const QFileInfo& fi : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot))
            out << fi.fileName();
        return out;
    }
};

QByteArray lessonText() { return ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/lesson.QDL")); }
QByteArray helloSound() { return ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/lesson_sounds/hello.wav")); }
} // namespace

class WebCopyTest : public QObject {
    Q_OBJECT
private slots:
    // The test lowers MaxDownloadBytes to 1000, so 5000 bytes fail with or without a length
    // header. A 204 and an empty 200 body also fail. The 404 row comes from having no reply entry.
    void downloads_data() {
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("withLength");
        QTest::addColumn<bool>("ok");
        QTest::newRow("success") << QByteArray("/a.wav") << 200 << 500 << true << true;
        QTest::newRow("not found") << QByteArray("/missing.wav") << 404 << 10 << true << false;
        QTest::newRow("larger than allowed") << QByteArray("/big.wav") << 200 << 5000 << true << false;
        QTest::newRow("larger than allowed, no length given") << QByteArray("/stream.wav") << 200 << 5000 << false << false;
        QTest::newRow("no content") << QByteArray("/none.wav") << 204 << 0 << true << false;
        QTest::newRow("empty body") << QByteArray("/empty.wav") << 200 << 0 << true << false;
    }
    void downloads() {
        QFETCH(QByteArray, path);
        QFETCH(int, status);
        QFETCH(int, size);
        QFETCH(bool, withLength);
        QFETCH(bool, ok);
        WebEnv env;
        const qint64 cap = MaxDownloadBytes;
        // Restored before any check, so a failed comparison cannot leave the lower cap for later
        // tests.
        MaxDownloadBytes = 1000;
        const QByteArray body(size, 'x');
        if (status == 200 || status == 204) env.http.replies.insert(path, {status, body, withLength});
        QDir().mkpath(env.path("dl"));
        const int e = DownloadUrlToFile(env.http.base() + path, env.bytePath("dl/file.wav"));
        MaxDownloadBytes = cap;
        QCOMPARE(e == 0, ok);
        // Exactly one request, whether it succeeds or fails: a failure is not retried.
        QCOMPARE(env.http.requests, QList<QByteArray>{path});
        if (ok) {
            QCOMPARE(ReadAll(env.path("dl/file.wav")), body);
            QCOMPARE(env.filesUnder("dl"), QStringList{QStringLiteral("file.wav")});
        } else {
            QVERIFY(!ReadFailureDetail.isEmpty());
            // A failed download leaves no file, not even a partial one.
            QVERIFY2(env.filesUnder("dl").isEmpty(), qPrintable(env.filesUnder("dl").join(',')));
        }
    }

    // The media of one fetch come from one server: later downloads go over
    // the connection the first opened, yet no cookie an answer set is sent
    // with the next request.
    void downloadsShareTheirConnection() {
        WebEnv env;
        env.http.keepAlive = true;
        // This cookie comes with every answer. If it were kept and sent back, it would show in a
        // later request head.
        env.http.extraHeader = "Set-Cookie: visit=1; Path=/\r\n";
        const QList<QByteArray> paths = {"/a.wav", "/b.wav", "/c.wav"};
        for (const QByteArray& p : paths) env.http.replies.insert(p, {200, "sound " + p});
        QDir().mkpath(env.path("dl"));
        for (const QByteArray& p : paths) {
            const QByteArray local = env.bytePath("dl/" + QString::fromLatin1(p.mid(1)));
            QCOMPARE(DownloadUrlToFile(env.http.base() + p, local), 0);
            QCOMPARE(ReadAll(QFile::decodeName(local)), "sound " + p);
        }
        QCOMPARE(env.http.requests, paths);
        QCOMPARE(env.http.connections, 1);
        for (const QByteArray& head : env.http.requestHeads)
            QVERIFY2(!head.toLower().contains("\r\ncookie:"), head.constData());
    }

    // A server that sends a byte now and then never trips the stall
    // timeout; the overall deadline ends it, and the user's Cancel does
    // too, with no file left behind.
    void slowDownloadIsStopped_data() {
        QTest::addColumn<bool>("byCancel");
        QTest::newRow("deadline") << false;
        QTest::newRow("cancel") << true;
    }
    // Bytes arrive every 100 ms, under the 400 ms stall timeout, so only the overall limit can
    // stop the download. The deadline row allows 600 ms. The cancel row allows 60 s, so only the
    // CancelDownloads at 500 ms ends it.
    void slowDownloadIsStopped() {
        QFETCH(bool, byCancel);
        WebEnv env;
        const int keptDeadline = DownloadDeadlineMs, keptStall = DownloadTimeoutMs;
        DownloadDeadlineMs = byCancel ? 60000 : 600;
        DownloadTimeoutMs = 400;
        env.http.replies.insert("/drip.wav", {200, QByteArray(1000, 'x'), true, 100});
        QDir().mkpath(env.path("dl"));
        // The timer can fire only if DownloadUrlToFile lets the event loop run while it waits.
        if (byCancel) QTimer::singleShot(500, [] { CancelDownloads(); });
        QElapsedTimer clock;
        clock.start();
        const int e = DownloadUrlToFile(env.http.base() + "/drip.wav", env.bytePath("dl/file.wav"));
        const qint64 took = clock.elapsed();
        DownloadDeadlineMs = keptDeadline;
        DownloadTimeoutMs = keptStall;
        QVERIFY(e != 0);
        // The 3 s bound is far below the roughly 100 s the drip would need, so the download was
        // cut short.
        QVERIFY2(took < 3000, QByteArray::number(took));
        QVERIFY(ReadFailureDetail.contains(byCancel ? "cancelled" : "not finished"));
        QVERIFY(env.filesUnder("dl").isEmpty());
        if (byCancel) {
            // Every later download of the same fetch stops at once.
            QVERIFY(DownloadsCancelled());
            QVERIFY(DownloadUrlToFile(env.http.base() + "/drip.wav", env.bytePath("dl/file.wav")) != 0);
        }
    }

    // The progress window's Cancel ends the fetch of a web copy.
    void cancelInProgressWindow() {
        // The reply drips at 5 ms a byte, so fetching the lesson is still running at 300 ms. The
        // test requires PressDownloadCancel to return true then. After the cancel, the read fails
        // and no copy is left in the download folder.
        WebEnv env;
        env.write("cache/lesson[1].QDL", lessonText());
        env.http.replies.insert("/units/lesson.QDL", {200, lessonText(), true, 5});
        env.address("/units/lesson.htm");
        bool pressed = false;
        QTimer::singleShot(300, [&] { pressed = PressDownloadCancel(); });
        QElapsedTimer clock;
        clock.start();
        const int e = ReadActivityFile(ActivityKind::TextMatch, env.bytePath("cache/lesson[1].QDL"));
        QVERIFY(pressed);
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(e != 0);
        QVERIFY(!QFileInfo::exists(env.path("web/Quillomat/lesson[1].QDL")));
    }

    // Only web addresses are accepted. Other schemes, bare paths and a non-URL are refused with
    // BadArgument before any file or request is made.
    void onlyWebAddresses_data() {
        QTest::addColumn<QByteArray>("url");
        QTest::newRow("file") << QByteArray("file:///etc/passwd");
        QTest::newRow("ftp") << QByteArray("ftp://127.0.0.1/a.wav");
        QTest::newRow("no scheme") << QByteArray("/etc/passwd");
        QTest::newRow("not an Edit window") << QByteArray("<not an Edit window>.QDL");
    }
    void onlyWebAddresses() {
        QFETCH(QByteArray, url);
        WebEnv env;
        QCOMPARE(DownloadUrlToFile(url, env.bytePath("x.wav")), int(readerr::BadArgument));
        QVERIFY(!QFileInfo::exists(env.path("x.wav")));
        QVERIFY(env.http.requests.isEmpty());
    }

    // The last three characters are cut when the stem ends in a bracket, so "lesson[12]" leaves
    // "lesson[". A stem without a bracket stays.
    void pageBase() {
        QCOMPARE(PageBaseOfStem("lesson[1]"), QByteArray("lesson"));
        QCOMPARE(PageBaseOfStem("lesson[12]"), QByteArray("lesson["));
        QCOMPARE(PageBaseOfStem("lesson"), QByteArray("lesson"));
    }

    // Which text files are browser-cache copies.
    void detection_data() {
        QTest::addColumn<ActivityKind>("kind");
        QTest::addColumn<QByteArray>("stem");
        QTest::addColumn<bool>("oneLine");
        QTest::addColumn<bool>("named");
        QTest::addColumn<bool>("mediaFolder");
        QTest::addColumn<bool>("webCopy");
        using K = ActivityKind;
        QTest::newRow("cached text match with sound") << K::TextMatch << QByteArray("lesson[1]") << false << true << false << true;
        QTest::newRow("cached text match without sound") << K::TextMatch << QByteArray("lesson[1]") << false << false << false << false;
        QTest::newRow("cached copy with its media folder") << K::TextMatch << QByteArray("lesson[1]") << false << true << true << false;
        QTest::newRow("plain name") << K::TextMatch << QByteArray("lesson") << false << true << false << false;
        QTest::newRow("one-line text match with sound") << K::TextMatch << QByteArray("lesson") << true << true << false << true;
        QTest::newRow("one-line picture file") << K::PictureMatch << QByteArray("lesson") << true << false << false << true;
        QTest::newRow("one-line picture file with media folder") << K::PictureMatch << QByteArray("lesson") << true << false << true << false;
        QTest::newRow("cached picture file") << K::PictureMatch << QByteArray("pics[2]") << false << false << false << true;
        QTest::newRow("grid, never") << K::GridMatch << QByteArray("g[1]") << true << true << false << false;
        QTest::newRow("quiz without media") << K::MultiChoice << QByteArray("q[1]") << false << false << false << false;
        QTest::newRow("quiz with a question picture") << K::MultiChoice << QByteArray("q[1]") << false << true << false << true;
    }
    void detection() {
        QFETCH(ActivityKind, kind);
        QFETCH(QByteArray, stem);
        QFETCH(bool, oneLine);
        QFETCH(bool, named);
        QFETCH(bool, mediaFolder);
        QFETCH(bool, webCopy);
        WebEnv env;
        // These reader globals are what IsWebCopy reads. The question picture goes on question 2
        // of 2.
        ActivityFolder = env.bytePath(QString());
        OpenedFileStem = stem;
        if (named) {
            WholeFileSoundName = "s.wav";
            MultiChoiceQuestionCount = 2;
            MultiChoiceQuestionPictures[2] = "p.png";
        }
        if (mediaFolder) QDir().mkpath(QFile::decodeName(CompanionMediaFolder(kind)));
        QCOMPARE(IsWebCopy(kind, oneLine), webCopy);
    }

    // The provider is asked for the bracket-free page name. The file and its sound come from
    // beside that page, under "lesson_sounds", but are stored under the cached stem "lesson[1]".
    // The reader then works from the downloaded copy.
    void cachedCopyIsFetched() {
        WebEnv env;
        env.http.replies.insert("/units/lesson.QDL", {200, lessonText()});
        env.http.replies.insert("/units/lesson_sounds/hello.wav", {200, helloSound()});
        auto provider = env.address("/units/lesson.htm");
        const QByteArray cached = env.write("cache/lesson[1].QDL", lessonText());
        QCOMPARE(OpenTextMatchFile(cached), 0);
        QCOMPARE(provider->asked, QList<QByteArray>{"lesson.htm"});
        QCOMPARE(env.http.requests, (QList<QByteArray>{"/units/lesson.QDL", "/units/lesson_sounds/hello.wav"}));
        QCOMPARE(OpenedFilePath, env.bytePath("web/Quillomat/lesson[1].QDL"));
        QCOMPARE(WholeFileSoundPath, env.bytePath("web/Quillomat/lesson[1]_sounds/hello.wav"));
        QCOMPARE(ReadAll(QFile::decodeName(WholeFileSoundPath)), helloSound());
        QCOMPARE(PromptItems[0], QByteArray("dog"));   // the data come from the file read
        QVERIFY(env.messages.isEmpty());
        // A second opening finds everything there and fetches nothing.
        QCOMPARE(OpenTextMatchFile(cached), 0);
        QCOMPARE(env.http.requests.size(), 2);
        QCOMPARE(WholeFileSoundPath, env.bytePath("web/Quillomat/lesson[1]_sounds/hello.wav"));
    }

    // The code and the bracket are stripped before the provider is asked, so it sees "lesson.htm".
    // The code is kept in DirectActivityCode, and the original file is fetched without it.
    void cachedDirectLaunchCopy() {
        WebEnv env;
        env.http.replies.insert("/units/lesson.QDL", {200, lessonText()});
        env.http.replies.insert("/units/lesson_sounds/hello.wav", {200, helloSound()});
        auto provider = env.address("/units/_mat_lesson.htm");
        QCOMPARE(OpenTextMatchFile(env.write("cache/_mat_lesson[1]._DL", lessonText())), 0);
        QCOMPARE(provider->asked, QList<QByteArray>{"lesson.htm"});
        QCOMPARE(DirectActivityCode, QByteArray("_mat_"));
        QCOMPARE(env.http.requests.first(), QByteArray("/units/lesson.QDL"));
        QVERIFY(QFileInfo::exists(env.path("web/Quillomat/lesson[1]_sounds/hello.wav")));
    }

    // The cached file carries `_mat_` but the address does not. Opening fails with BadArgument
    // before any request, and the kind's state is left exactly as before.
    void codeMissingFromAddressFails() {
        WebEnv env;
        env.address("/units/lesson.htm");
        const QByteArray before = DumpKindState(ActivityKind::TextMatch);
        QCOMPARE(OpenTextMatchFile(env.write("cache/_mat_lesson[1]._DL", lessonText())), int(readerr::BadArgument));
        QCOMPARE(DumpKindState(ActivityKind::TextMatch), before);
        QVERIFY(env.http.requests.isEmpty());
    }

    // No provider is registered, so no address is found. A text-match file still opens, without
    // its sound, after message UI735. A picture file instead shows UI739 and asks once for the
    // program to end.
    void noBrowserWindow() {
        WebEnv env;
        // A text-match file opens without its sound.
        QCOMPARE(OpenTextMatchFile(env.write("cache/lesson[1].QDL", lessonText())), 0);
        QCOMPARE(env.messages, QList<QByteArray>{"UI735"});
        QVERIFY(WholeFileSoundName.isEmpty());
        QVERIFY(WholeFileSoundPath.isEmpty());
        QCOMPARE(env.endRequests, 0);
        // A picture file cannot open over the web: the program ends.
        env.messages.clear();
        QByteArray pictures = ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/pictures.QDP"));
        QCOMPARE(OpenPictureMatchFile(env.write("cache/pictures[1].QDP", pictures)), int(readerr::ProgramEnds));
        QCOMPARE(env.messages, QList<QByteArray>{"UI739"});
        QCOMPARE(env.endRequests, 1);
    }

    // pear.png has no reply, so its download fails. The message names the file and its URL, then
    // UI740 follows and the program ends. apple.png, fetched earlier, stays, and nothing from the
    // failed download remains beside it.
    void failedDownloadEndsTheProgram() {
        WebEnv env;
        env.http.replies.insert("/u/pictures.QDP", {200, ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/pictures.QDP"))});
        env.http.replies.insert("/u/pictures_pics/apple.png", {200, "apple"});
        env.address("/u/pictures.htm");
        const QByteArray cached =
            env.write("cache/pictures[1].QDP", ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/pictures.QDP")));
        QCOMPARE(OpenPictureMatchFile(cached), int(readerr::ProgramEnds));
        QCOMPARE(env.messages.size(), 2);
        QCOMPARE(env.messages[0], "UI736pear.pngUI737" + env.http.base() + "/u/pictures_pics/pear.png");
        QCOMPARE(env.messages[1], QByteArray("UI740"));
        QCOMPARE(env.endRequests, 1);
        QVERIFY(QFileInfo::exists(env.path("web/Quillomat/pictures[1]_pics/apple.png")));
        QCOMPARE(env.filesUnder("web/Quillomat/pictures[1]_pics"), QStringList{QStringLiteral("apple.png")});
    }

    // Three requests in all: the file, apple.png and pear.png. The item without a picture gets an
    // empty path and no request.
    void pictureCopyFetchesEveryItem() {
        WebEnv env;
        const QByteArray file = ReadAll(QStringLiteral(QL_TEST_DATA_DIR "/pictures.QDP"));
        env.http.replies.insert("/u/pictures.QDP", {200, file});
        env.http.replies.insert("/u/pictures_pics/apple.png", {200, "apple"});
        env.http.replies.insert("/u/pictures_pics/pear.png", {200, "pear"});
        env.address("/u/pictures.htm");
        QCOMPARE(OpenPictureMatchFile(env.write("cache/pictures[1].QDP", file)), 0);
        QCOMPARE(PicturePaths[1], env.bytePath("web/Quillomat/pictures[1]_pics/pear.png"));
        QVERIFY(PicturePaths[2].isEmpty());   // the item without a picture fetches nothing
        QCOMPARE(env.http.requests.size(), 3);
    }

    // A media name that climbs out of its folder is refused with UI738 and the program ends. Only
    // the file itself was requested, and nothing was written above the download folder.
    void unsafeNameFromTheWebIsRefused() {
        WebEnv env;
        QByteArray text = lessonText();
        text.replace("hello.wav", "../../escape.wav");
        env.http.replies.insert("/u/lesson.QDL", {200, text});
        env.address("/u/lesson.htm");
        QCOMPARE(OpenTextMatchFile(env.write("cache/lesson[1].QDL", text)), int(readerr::ProgramEnds));
        QCOMPARE(env.messages.last(), QByteArray("UI738"));
        QVERIFY(!QFileInfo::exists(env.path("escape.wav")));
        QVERIFY(!QFileInfo::exists(env.path("web/escape.wav")));
        QCOMPARE(env.http.requests, QList<QByteArray>{"/u/lesson.QDL"});
    }
};
// Registers the class with the test runner; the `.moc` include serves the Q_OBJECT class in this
// `.cpp`.
QL_REGISTER_TEST(WebCopyTest)
#include "WebCopyTest.moc"
