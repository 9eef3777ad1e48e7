// Fuzz targets that open a fuzzed activity file the way the pupil does, on
// the whole player, offscreen (QL_FUZZ_TARGET):
//   forms      the front page's reader (text or binary form), the front page,
//              then one form: the front itself or the activity of one tile,
//              ticked and laid out again at a fuzzed window box
//   unit-page  the unit page's reader (binary form) with a fuzzed unit index
//              position, then the same one form
//   web-copy   a browser-cache copy ('lesson[1].QDL' and the like): the page
//              address comes from the input, and every download is answered
//              by a local proxy, so that nothing leaves the machine
// Input: a header of seven bytes (kind and names; the form to open; window
// box; random seed), then the file. One application serves every input;
// each input closes the forms it opened (the unit page is only hidden). A
// form that hangs is caught by libFuzzer's -timeout; a file written outside
// the player's temporary root aborts.
#include "platform/Basic.h"
#include "platform/Forms.h"
#include "platform/Image.h"
#include "platform/Timer.h"
#include "resources/Resources.h"
#include "shell/BinaryFormat.h"
#include "shell/DialogueState.h"
#include "shell/MatchState.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/ReaderMessages.h"
#include "shell/StartupTexts.h"
#include "shell/UnitPageReaders.h"
#include "shell/WebCopy.h"
#include "match/FrontPage.h"
#include "match/MatchForms.h"
#include "mixgap/MixGapForms.h"
#include "mixgap/frmExampPupStart.h"
#include "dialogue/DialogueForms.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/WorksheetForms.h"
#include "worksheets/frmMultiOutput.h"
#include "trainer/TrainerForms.h"
#include "wordgames/WordGameForms.h"
#include "boardgames/BoardGameForms.h"
#include "actiongames/ActionGameForms.h"
#include "quizgames/QuizGameForms.h"
#include "spellgames/SpellGameForms.h"
#include "jump/JumpForms.h"
#include "tests/common/ReaderState.h"
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <deque>
#include <memory>
#include <string_view>

namespace {
constexpr std::string_view formsTarget = QL_FUZZ_TARGET;
QApplication* app = nullptr;
QTemporaryDir* fuzzRoot = nullptr;
QTcpServer* proxy = nullptr;

constexpr ActivityKind kinds[] = {ActivityKind::TextMatch, ActivityKind::PictureMatch, ActivityKind::SoundMatch,
                                  ActivityKind::PicSound,  ActivityKind::GridMatch,    ActivityKind::Dialogue,
                                  ActivityKind::MultiChoice, ActivityKind::MixAndGap};

class UnitPageStand : public Form {
public:
    UnitPageStand() : Form("frmSpecialFront") {}
};

// A short, plain PCM WAV (8 kHz, 8-bit mono, a tenth of a second): what a
// web copy's sounds are, so that they play the program's own light way.
QByteArray shortWav() {
    constexpr quint32 samples = 800;
    QByteArray w;
    const auto u32 = [&w](quint32 v) {
        for (int i = 0; i < 4; ++i) w.append(char((v >> (8 * i)) & 0xff));
    };
    const auto u16 = [&w](quint16 v) {
        w.append(char(v & 0xff));
        w.append(char(v >> 8));
    };
    w.append("RIFF");
    u32(36 + samples);
    w.append("WAVEfmt ");
    u32(16);
    u16(1);       // PCM
    u16(1);       // mono
    u32(8000);    // samples a second
    u32(8000);    // bytes a second
    u16(1);       // bytes a frame
    u16(8);       // bits a sample
    w.append("data");
    u32(samples);
    for (quint32 i = 0; i < samples; ++i) w.append(char(128 + ((i / 8) % 2 ? 40 : -40)));
    return w;
}

// Answers every request it is sent as a proxy, so that a web copy fetches
// its file and media from "anywhere" without a network: with a playable
// WAV (what a web copy's sounds are, and a picture that will not draw), or,
// when the input asks for it, with "404 Not Found" for everything after the
// activity file, as a server answers for a media folder that was never put
// up. (A medium that is no sound is not answered: the media engine takes a
// second to refuse such bytes, and a stop meanwhile waits for that, which
// would leave the fuzzer idle. Its refusal is tested without a fuzzer.)
// The connection is kept for the next request, as a web server keeps it
// for a browser.
bool mediaMissing = false;
int requestsOfThisInput = 0;
void answerProxyRequests() {
    QObject::connect(proxy, &QTcpServer::newConnection, [] {
        while (QTcpSocket* s = proxy->nextPendingConnection()) {
            s->setSocketOption(QAbstractSocket::LowDelayOption, 1);
            auto request = std::make_shared<QByteArray>();
            QObject::connect(s, &QTcpSocket::readyRead, s, [s, request] {
                request->append(s->readAll());
                static const QByteArray wav = shortWav();
                static const QByteArray notFound =
                    "<html><head><title>Not Found</title></head><body>Not Found</body></html>\n";
                for (qsizetype end; (end = request->indexOf("\r\n\r\n")) >= 0;) {
                    request->remove(0, end + 4);
                    const bool missing = mediaMissing && requestsOfThisInput++ > 0;
                    const QByteArray& body = missing ? notFound : wav;
                    s->write(QByteArray(missing ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK") +
                             "\r\nContent-Type: " + (missing ? "text/html" : "audio/wav") +
                             "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                }
            });
            QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        }
    });
}

QString folder(const char* name) { return fuzzRoot->path() + '/' + QLatin1String(name); }

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void removeContents(const QString& path) {
    QDir d(path);
    for (const QFileInfo& fi : d.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (fi.isDir() && !fi.isSymLink()) QDir(fi.filePath()).removeRecursively();
        else QFile::remove(fi.filePath());
    }
}

// Every input starts from the same state. The dialogue and mix-and-gap
// states hold tables of ten thousand texts, whose reset costs more than a
// form: each is reset only after an input that read it and before one that
// does (their readers and forms are the only ones that touch them). The
// small states, which several kinds' forms share, are reset every time.
enum class BigState { None, Dialogue, MixGap };
BigState bigStateOf(ActivityKind kind) {
    return kind == ActivityKind::Dialogue ? BigState::Dialogue
           : kind == ActivityKind::MixAndGap ? BigState::MixGap
                                             : BigState::None;
}

void resetState(ActivityKind kind) {
    static bool first = true;
    static BigState last = BigState::None;
    const BigState now = bigStateOf(kind);
    if (first) {
        resetReaderState();
        first = false;
    } else {
        ResetMatchState();
        ResetMultiChoiceState();
        if (last == BigState::Dialogue || now == BigState::Dialogue) ResetDialogueState();
        if (last == BigState::MixGap || now == BigState::MixGap) ResetMixGapState();
    }
    last = now;
    resetOpenedFileState();
    FullScreen = 0;
    LayoutScale = 1;
    LayoutOffsetX = 0;
    OwnBoxReplies::clear();
}

// The unit page stays loaded, as the special edition's does for the whole
// session: it is only hidden.
bool keptOpen(const Form* f) { return f->Name() == QLatin1String("frmSpecialFront"); }

void closeEverything() {
    const auto others = [] {
        std::vector<Form*> forms;
        for (Form* f : Forms::loaded())
            if (!keptOpen(f)) forms.push_back(f);
        return forms;
    };
    for (int round = 0; round < 3 && !others().empty(); ++round) {
        for (Form* f : others()) f->Unload(1);
        QCoreApplication::processEvents();
    }
    for (Form* f : Forms::loaded())
        if (keptOpen(f)) f->Hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The pictures the forms of the last inputs showed, held so that the cache
// keeps them (and their parsed drawings) for the inputs after: they are the
// program's own drawings, the same for every input (a front's tiles take a
// size of their own for each number of tiles offered), and drawing them
// again at the same size would only cost time. The oldest go once the held
// ones pass a few dozen megabytes.
void holdShownPictures() {
    constexpr qint64 heldBytesAtMost = 64LL << 20;
    static std::deque<std::pair<std::vector<QPixmap>, qint64>> held;
    static qint64 heldBytes = 0;
    std::vector<QPixmap> shown;
    qint64 bytes = 0;
    for (Form* f : Forms::loaded())
        for (Control* c : f->Controls()) {
            auto* picture = qobject_cast<PictureControl*>(c);
            if (!picture) continue;
            // Only what is drawn already: reading a pending one would draw it.
            if (auto* img = qobject_cast<Image*>(c); img && img->pendingPictureSize().isValid()) continue;
            if (QPixmap p = picture->Picture(); !p.isNull()) {
                bytes += qint64(p.width()) * p.height() * 4;
                shown.push_back(std::move(p));
            }
        }
    if (shown.empty()) return;
    held.emplace_front(std::move(shown), bytes);
    heldBytes += bytes;
    while (heldBytes > heldBytesAtMost && held.size() > 1) {
        heldBytes -= held.back().second;
        held.pop_back();
    }
}

// QL_FUZZ_PHASES=1: the CPU time (all threads) and the wall time of each
// part of an input, written at exit, to see where the time goes.
struct PhaseClock {
    static constexpr int count = 6;
    static constexpr const char* names[count] = {"files and state", "reader and front page", "front's pictures",
                                                 "activity's load", "exercise", "closing"};
    double seconds[count] = {};
    double wallSeconds[count] = {};
    long inputs = 0;
    double totalAtLastReport = 0;
    bool on = qEnvironmentVariableIsSet("QL_FUZZ_PHASES");
    double last = now(CLOCK_PROCESS_CPUTIME_ID);
    double lastWall = now(CLOCK_MONOTONIC);
    static double now(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    void mark(int phase) {
        if (!on) return;
        const double t = now(CLOCK_PROCESS_CPUTIME_ID), w = now(CLOCK_MONOTONIC);
        seconds[phase] += t - last;
        wallSeconds[phase] += w - lastWall;
        last = t;
        lastWall = w;
    }
    void start() {
        ++inputs;
        if (!on) return;
        // Every thousand inputs, those inputs' CPU time: a rise shows what
        // builds up over a long run.
        if (inputs % 1000 == 1 && inputs > 1) {
            double total = 0;
            for (double s : seconds) total += s;
            std::fprintf(stderr, "phases: %ld inputs, %.1f ms CPU per input of the last thousand\n", inputs - 1,
                         1000 * (total - totalAtLastReport) / 1000);
            totalAtLastReport = total;
        }
        last = now(CLOCK_PROCESS_CPUTIME_ID);
        lastWall = now(CLOCK_MONOTONIC);
    }
    ~PhaseClock() {
        if (!on || inputs == 0) return;
        for (int i = 0; i < count; ++i)
            std::fprintf(stderr, "phase %-22s %8.1f ms CPU %8.1f ms wall per input\n", names[i],
                         1000 * seconds[i] / double(inputs), 1000 * wallSeconds[i] / double(inputs));
    }
};
PhaseClock phases;

// A window box from four header bytes: sizes from tiny to wider than any
// screen, places also off screen.
void applyWindowBox(const uint8_t* b) {
    WindowWidth = 600 + long(b[0]) * 120;
    WindowHeight = 450 + long(b[1]) * 90;
    WindowLeft = (long(b[2]) - 128) * 150;
    WindowTop = (long(b[3]) - 128) * 110;
    FullScreen = (b[0] & 1) && (b[1] & 1) ? 1 : 0;
}

// Gives a shown form a new size, then a few ticks of each running timer,
// each painted: the form is laid out again and drawn at the fuzzed size,
// and plays on in that layout. (Drawn first at its own size as well, it
// cost a second backing store and whole paint, a tenth of an input.)
void exercise(Form* f, const uint8_t* box) {
    if (!f || !f->isLoaded()) return;
    QPointer<Form> alive(f);
    if (alive->WindowState() == 0)
        alive->Move(alive->Left(), alive->Top(), 1500 + box[2] * 80.0, 1200 + box[3] * 60.0);
    for (int tick = 0; tick < 3 && alive && alive->isLoaded(); ++tick) {
        std::vector<Timer*> timers;
        for (Control* c : alive->Controls())
            if (auto* t = dynamic_cast<Timer*>(c); t && t->Enabled() && t->Interval() > 0 && t->TimerEvent)
                timers.push_back(t);
        for (Timer* t : timers) {
            if (!alive || !alive->isLoaded()) break;
            if (t->Enabled() && t->TimerEvent) t->TimerEvent();
        }
        QCoreApplication::processEvents();
    }
}

// The shown front of the kind, if any.
Form* shownFront(ActivityKind kind) {
    Form* f = Forms::find(QString::fromLatin1(KindFrontForm(kind)));
    return f && f->isLoaded() ? f : nullptr;
}

// The one form the input asks for (formByte): 0 the front page itself,
// else the activity of tile formByte - 1 (modulo the tiles), launched as the
// pupil's click does; the multiple-choice front, which is its own exercise,
// is walked question by question.
void openOneForm(ActivityKind kind, uint8_t formByte, const uint8_t* box) {
    Form* front = shownFront(kind);
    if (!front) return;
    // The pupil clicks a front that has been painted: its pictures are drawn.
    if (front->Visible()) front->prepareShownPictures();
    phases.mark(2);
    if (auto* mc = dynamic_cast<frmMultiOutput*>(front)) {
        exercise(mc, box);
        for (int q = 0; q < 12 && mc->isLoaded(); ++q) {
            mc->AnswerClick((q + formByte) % 4);
            mc->NextQuestion();
        }
        if (mc->isLoaded()) mc->Restart();
        return;
    }
    auto* tiles = dynamic_cast<TileFront*>(front);
    if (formByte == 0 || !tiles || tiles->tileCount() == 0) {
        exercise(front, box);
        return;
    }
    const int tile = (formByte - 1) % tiles->tileCount();
    if (!tiles->tileOffered(tile)) return;
    const QString frontName = front->Name();
    const bool launched = tiles->LaunchActivity(tile);
    phases.mark(3);
    if (!launched) return;
    for (Form* g : Forms::loaded())
        if (g->Visible() && g->Name() != frontName) exercise(g, box);
}

// No file may appear outside the private temporary root but the input itself.
void checkNothingOutside(const QString& allowed) {
    QDirIterator it(folder("outside"), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (p == allowed || QFileInfo(p).isDir()) continue;
        std::fprintf(stderr, "a file was written outside the temporary root: %s\n", qPrintable(p));
        std::abort();
    }
}

const char* const extensions[] = {".QDL", ".QDP", ".QDS", ".QSS", ".QGR", ".QDD", ".QDM", ".QTX"};
} // namespace

// Memory freed by one input is taken again by the next: handing it back to
// the system every few seconds only costs page faults (a third of the CPU
// time of these targets went to the kernel). Finds nothing less.
// The quarantine of freed memory is held to 64 MB rather than 256: with
// the larger one the process passed half of -rss_limit_mb within minutes,
// and from then on libFuzzer purged the allocator and the quarantine every
// second, and an input cost up to four times the CPU. ASAN_OPTIONS
// overrides both.
extern "C" const char* __asan_default_options() {
    return "allocator_release_to_os_interval_ms=-1:quarantine_size_mb=64";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The forms' warnings (a box answered by itself, a missing picture) would
    // drown libFuzzer's own lines.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    app = new QApplication(*argc, *argv);
    fuzzRoot = new QTemporaryDir;
    std::atexit([] {
        delete fuzzRoot;
        fuzzRoot = nullptr;
    });
    QDir().mkpath(folder("private"));
    QDir().mkpath(folder("outside"));
    TempFolder = QFile::encodeName(folder("private"));
    ProgramFolder = TempFolder;
    MyDocumentsFolder = QFile::encodeName(folder("outside"));
    qlInitResources();
    LanguageBase = 10000;
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    EditionCode = formsTarget == "unit-page" ? "vazovodid" : "qlplayer";
    RegisterMatchForms();
    RegisterTrainerForms();
    RegisterWordGameForms();
    RegisterMixGapForms();
    RegisterDialogueForms();
    RegisterWorksheetForms();
    RegisterMultiChoiceForms();
    RegisterBoardGameForms();
    RegisterActionGameForms();
    RegisterQuizGameForms();
    RegisterSpellGameForms();
    RegisterJumpForms();
    Forms::registerType("frmSpecialFront", [] { return new UnitPageStand; });
    ReaderMessageHook = [](const QByteArray&) {};
    EndProgramHook = [] {};
    basic::Random::seed(7);
    basic::Random::clockSeedHeld = true;
    if constexpr (formsTarget == "web-copy") {
        proxy = new QTcpServer;
        proxy->listen(QHostAddress::LocalHost);
        answerProxyRequests();
        QNetworkProxy::setApplicationProxy(
            QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), proxy->serverPort()));
        DownloadTimeoutMs = 2000;
        DownloadDeadlineMs = 4000;
        MaxDownloadBytes = 1 << 16;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    constexpr size_t header = 7;
    if (size < header) return 0;
    const ActivityKind kind = kinds[data[0] % 8];
    const uint8_t form = data[1];
    const uint8_t* box = data + 2;
    const uint8_t seed = data[6];
    const QByteArray file(reinterpret_cast<const char*>(data + header), qsizetype(size - header));
    phases.start();
    resetState(kind);
    applyWindowBox(box);
    basic::Random::seed(seed);
    removeContents(folder("outside"));
    removeContents(folder("private"));
    const QString ext = QLatin1String(extensions[data[0] % 8]);
    QString path;
    if constexpr (formsTarget == "forms") {
        // Bit 3 of the first byte: the binary form.
        const bool binary = data[0] & 8;
        path = folder("outside/lesson") + (binary ? ext.toLower() + '3' : ext);
        writeFile(path, file);
        phases.mark(0);
        (void)OpenActivityFile(kind, QFile::encodeName(path));
        phases.mark(1);
        openOneForm(kind, form, box);
    } else if constexpr (formsTarget == "unit-page") {
        // The unit index position: unit, activity and the kind of unit set.
        SelectedUnit = 1 + seed % 40;
        const int activity = 1 + (data[0] >> 3) % 20;
        UnitCount = seed & 0x80 ? 36 : 1 + (seed >> 4) % 4;
        UnitSetTitle = data[0] & 0x80 ? "Draftel essays" : "Units";
        UnitActivityTitles.assign(size_t(std::max(UnitCount, SelectedUnit) + 1), std::vector<QByteArray>(51));
        UnitActivityTitles[size_t(SelectedUnit)][size_t(activity)] = "Gap fill";
        path = folder("outside/lesson") + ext.toLower() + '3';
        writeFile(path, file);
        Form* page = Forms::get(QStringLiteral("frmSpecialFront"));
        phases.mark(0);
        (void)OpenUnitActivityFile(kind, QFile::encodeName(path), activity, page);
        phases.mark(1);
        openOneForm(kind, form, box);
    } else {
        // The cached copy's name: a counter, and maybe an activity code; the
        // page address is the first line of the rest.
        // Bit 5: the server has no media.
        static const char* const stems[] = {"lesson[1]", "lesson[12]", "_mat_lesson[1]", "les son[2]"};
        mediaMissing = data[0] & 0x20;
        requestsOfThisInput = 0;
        const qsizetype eol = file.indexOf('\n');
        const QByteArray address = eol < 0 ? QByteArray() : file.left(std::min<qsizetype>(eol, 300));
        const QByteArray body = eol < 0 ? file : file.mid(eol + 1);
        struct Address : BrowserAddressProvider {
            QByteArray address;
            QByteArray findAddress(const QByteArray&) override { return address; }
        };
        auto provider = std::make_shared<Address>();
        provider->address = address;
        SetBrowserAddressProvider(provider);
        path = folder("outside/") + QLatin1String(stems[(data[0] >> 3) % 4]) + ext;
        writeFile(path, body);
        phases.mark(0);
        (void)OpenActivityFile(kind, QFile::encodeName(path));
        phases.mark(1);
        openOneForm(kind, form, box);
    }
    phases.mark(4);
    holdShownPictures();
    closeEverything();
    checkNothingOutside(path);
    phases.mark(5);
    return 0;
}
