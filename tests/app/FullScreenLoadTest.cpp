// Every form that offers full screen, reached the way the pupil reaches it
// (a file opened to its front page, then each tile the front offers): opened
// while full-screen mode is on, it must look as it does when opened at
// design size and switched to full screen afterwards; and whatever spans
// the form at design size (bands, grounds) spans the whole window there,
// and a band's paint reaches the window's last column and row with its box.
#include "app/RegisterForms.h"
#include "common/LayoutCheck.h"
#include "common/ReaderState.h"
#include "common/TestRegistry.h"
#include "common/TempDir.h"
#include "platform/Basic.h"
#include "platform/Control.h"
#include "platform/Forms.h"
#include "platform/Shape.h"
#include "resources/Resources.h"
#include "shell/ActivityFrame.h"
#include "shell/Dispatch.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/OwnBoxes.h"
#include "shell/ReaderMessages.h"
#include "shell/StartupTexts.h"
#include "shell/TileFront.h"
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <map>

void RegisterShellForms();

namespace {

struct Shot {
    QList<qltest::ControlSeen> controls;
    QList<bool> onClient;    // the control's window part lies on the form's client itself
    QSize client;
    // The client's last two columns and last two rows as drawn, where a band
    // reaches them.
    QImage rightEdge, bottomEdge;
};

// The colour a filled rectangle paints all over its box (without a border,
// or with a solid one of the fill's colour); invalid for any other shape or
// control.
QColor bandColour(const Control* c) {
    const auto* s = qobject_cast<const Shape*>(c);
    if (!s || s->ShapeStyle() != 0) return {};
    const QColor fill = s->FillStyle() == 0 ? s->FillColor() : s->BackStyle() == 1 ? s->BackColor() : QColor();
    const bool solidBorder = s->BorderStyle() == 1 || s->BorderStyle() == 6;
    if (s->BorderStyle() != 0 && !(solidBorder && s->BorderColor() == fill)) return {};
    return fill;
}

Shot shotOf(const Form* f) {
    Shot s;
    s.controls = qltest::SeenControls(f);
    for (const Control* c : f->Controls())
        s.onClient << (c->widget() && c->widget()->parentWidget() == f->clientWidget());
    s.client = f->clientWidget()->size();
    const int w = s.client.width(), h = s.client.height();
    bool right = false, bottom = false;
    for (qsizetype i = 0; i < s.controls.size(); ++i) {
        if (!s.onClient[i] || !s.controls[i].onScreen || !bandColour(f->Controls()[size_t(i)]).isValid()) continue;
        const QRect g = s.controls[i].geometry;
        right = right || g.right() >= w - 1;
        bottom = bottom || g.bottom() >= h - 1;
    }
    if (w >= 2 && h >= 2) {
        if (right) s.rightEdge = f->clientWidget()->grab(QRect(w - 2, 0, 2, h)).toImage();
        if (bottom) s.bottomEdge = f->clientWidget()->grab(QRect(0, h - 2, w, 2)).toImage();
    }
    return s;
}

QByteArray nameOf(const Form* f, qsizetype i) {
    const Control* c = f->Controls()[size_t(i)];
    return c->Name.toLatin1() + '(' + QByteArray::number(c->Index) + ')';
}

bool near(const QRect& a, const QRect& b) {
    return std::abs(a.left() - b.left()) <= 1 && std::abs(a.top() - b.top()) <= 1 &&
           std::abs(a.right() - b.right()) <= 1 && std::abs(a.bottom() - b.bottom()) <= 1;
}

QByteArray rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toLatin1();
}

// What differs between the form switched to full screen and the form
// opened in it; empty when they agree.
QList<QByteArray> differences(const Form* f, const Shot& switched, const Shot& opened) {
    QList<QByteArray> out;
    if (switched.client != opened.client) out << "client size differs";
    if (switched.controls.size() != opened.controls.size()) {
        out << "the controls differ in number";
        return out;
    }
    for (qsizetype i = 0; i < switched.controls.size(); ++i) {
        const qltest::ControlSeen& a = switched.controls[i];
        const qltest::ControlSeen& b = opened.controls[i];
        if (a.onScreen != b.onScreen) {
            out << nameOf(f, i) + (b.onScreen ? " shown" : " hidden") + " only when opened in full screen";
            continue;
        }
        if (a.onScreen && !near(a.geometry, b.geometry))
            out << nameOf(f, i) + " switched " + rectText(a.geometry) + ", opened " + rectText(b.geometry);
    }
    return out;
}

// Controls that span the form at design size but that the forms scale with
// everything else instead of stretching them to the window's width.
bool scaledWithTheForm(const Form* f, const Control* c) {
    const QString form = f->Name(), name = c->Name;
    return (form == QLatin1String("frmSoccer") && name == QLatin1String("PitchCover")) ||
           (form.endsWith(QLatin1String("Invaders")) && name == QLatin1String("Line1")) ||
           (form.startsWith(QLatin1String("frmLetters")) && name == QLatin1String("Shape4")) ||
           (form == QLatin1String("frmVerbGridOut") && name == QLatin1String("Shape1"));
}

// Whatever spans the client at design size reaches its right edge in full
// screen.
QList<QByteArray> shortBands(const Form* f, const Shot& design, const Shot& full, const char* how) {
    QList<QByteArray> out;
    if (design.controls.size() != full.controls.size()) return out;
    for (qsizetype i = 0; i < design.controls.size(); ++i) {
        if (!design.onClient[i] || !full.onClient[i] || !full.controls[i].onScreen) continue;
        if (scaledWithTheForm(f, f->Controls()[size_t(i)])) continue;
        const QRect d = design.controls[i].geometry, g = full.controls[i].geometry;
        if (d.left() > 0 || d.left() + d.width() < design.client.width()) continue;
        if (g.left() + g.width() < full.client.width())
            out << nameOf(f, i) + ' ' + how + " ends at x " + QByteArray::number(g.left() + g.width()) + " of " +
                       QByteArray::number(full.client.width());
    }
    return out;
}

int& bandEdgesLookedAt() {
    static int n = 0;
    return n;
}

// A band whose box reaches the client's last column (row) paints it: no
// pixel there differs from the band's colour where the one beside it, still
// in the band, shows that colour.
QList<QByteArray> unpaintedBandEdges(const Form* f, const Shot& shot, const char* how) {
    QList<QByteArray> out;
    const int w = shot.client.width(), h = shot.client.height();
    for (qsizetype i = 0; i < shot.controls.size(); ++i) {
        if (!shot.onClient[i] || !shot.controls[i].onScreen) continue;
        const QColor colour = bandColour(f->Controls()[size_t(i)]);
        if (!colour.isValid()) continue;
        const QRect box = shot.controls[i].geometry.intersected(QRect(0, 0, w, h));
        const QRgb band = colour.rgb();
        // Along the strip's long side, the last pixel and the one beside it.
        auto edge = [&](const QImage& strip, bool right) {
            const int from = right ? box.top() : box.left(), to = right ? box.bottom() : box.right();
            int seen = 0, missed = 0;
            for (int k = from; k <= to; ++k) {
                const QRgb last = right ? strip.pixel(1, k) : strip.pixel(k, 1);
                const QRgb beside = right ? strip.pixel(0, k) : strip.pixel(k, 0);
                if (beside != band) continue;
                ++seen;
                if (last != band) ++missed;
            }
            if (seen) ++bandEdgesLookedAt();
            if (missed)
                out << nameOf(f, i) + ' ' + how + ": the last " + (right ? "column" : "row") + " is unpainted in " +
                           QByteArray::number(missed) + " of " + QByteArray::number(seen) + " pixels";
        };
        if (!shot.rightEdge.isNull() && box.right() == w - 1 && box.left() < w - 1) edge(shot.rightEdge, true);
        if (!shot.bottomEdge.isNull() && box.bottom() == h - 1 && box.top() < h - 1) edge(shot.bottomEdge, false);
    }
    return out;
}

void switchTo(ActivityForm* f, bool full) {
    // The toggle goes the other way from the mode it finds.
    FullScreen = full ? 0 : 1;
    f->FullScreenToggle();
}

void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void closeEverything() {
    for (int round = 0; round < 3 && !Forms::loaded().empty(); ++round) {
        for (Form* f : Forms::loaded()) f->Unload(1);
        settle();
    }
}

// The activity forms a launch loaded and showed.
std::vector<ActivityForm*> shownSince(const QSet<Form*>& before) {
    std::vector<ActivityForm*> out;
    for (Form* f : Forms::loaded()) {
        auto* a = dynamic_cast<ActivityForm*>(f);
        if (a && !before.contains(f) && a->isLoaded() && a->Visible() && a->OffersFullScreen()) out.push_back(a);
    }
    return out;
}

QSet<Form*> loadedNow() {
    QSet<Form*> s;
    for (Form* f : Forms::loaded()) s.insert(f);
    return s;
}

struct Fixture {
    const char* name;
    ActivityKind kind;
    const char* path;
};

const Fixture Fixtures[] = {
    {"text", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL"},
    {"pictures", ActivityKind::PictureMatch, "tests/boardgames/data/colours16.QDP"},
    {"sounds", ActivityKind::SoundMatch, "tests/boardgames/data/numbers16.QDS"},
    {"pictures and sounds", ActivityKind::PicSound, "tests/boardgames/data/colours16ps.QSS"},
    {"grid", ActivityKind::GridMatch, "tests/boardgames/data/verbs4x4.QGR"},
    {"dialogue", ActivityKind::Dialogue, "tests/dialogue/data/full.QDD"},
    {"mix and gap", ActivityKind::MixAndGap, "tests/mixgap/data/town.QTX"},
    {"multiple choice", ActivityKind::MultiChoice, "tests/worksheets/data/quiz.QDM"},
};

// Forms that no tile of those files opens: a button of the front page, a
// file of their own or the level before opens them. Each is opened straight
// after the front page of its file, with the module state its opener sets.
struct Direct {
    const char* form;
    ActivityKind kind;
    const char* path;
    int kindCode;
    int trainerMode = 0;
    const char* hangmanStyle = nullptr;
};

const Direct Directs[] = {
    {"frmTextWS", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 1001},
    {"frmPicWS", ActivityKind::PictureMatch, "tests/boardgames/data/colours16.QDP", 1002},
    {"frmDialWS", ActivityKind::Dialogue, "tests/dialogue/data/full.QDD", 0},
    {"frmMagWS", ActivityKind::MixAndGap, "tests/mixgap/data/town.QTX", 0},
    {"frmAltGapOutput", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmLongGapOutput", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmMultiGapOutput", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmPromptGapOutput", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmRCompOutput", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", 0},
    {"frmMixSingle", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", 0},
    {"frmTMatchMix", ActivityKind::TextMatch, "tests/actiongames/data/jumble.QDL", 0},
    {"frmOLDHangman", ActivityKind::TextMatch, "tests/spellgames/data/hang7.QDL", 1001, 0, "hang"},
    {"frmVocabTest", ActivityKind::TextMatch, "tests/trainer/data/french.QDL", 1001, 3},
    {"frmLevel2Jumping", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 1001},
    {"frmLevel3Jumping", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 1001},
    {"frmLevel4Jumping", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 1001},
    {"frmLevel5Jumping", ActivityKind::TextMatch, "tests/boardgames/data/words20.QDL", 1001},
};

QSet<QString>& checkedForms() {
    static QSet<QString> s;
    return s;
}

} // namespace

class FullScreenLoadTest : public QObject {
    Q_OBJECT
    qltest::TempDir root;

    QByteArray fixturePath(const char* path) const {
        return QFile::encodeName(QStringLiteral(QL_SOURCE_DIR "/") + QLatin1String(path));
    }

    // Opens the file to its front page; nullptr when no front shows.
    ActivityForm* openFront(ActivityKind kind, const char* path) {
        resetReaderState();
        basic::Random::seed(7);
        (void)OpenActivityFile(kind, fixturePath(path));
        auto* a = dynamic_cast<ActivityForm*>(Forms::find(QString::fromLatin1(KindFrontForm(kind))));
        return a && a->isLoaded() && a->Visible() ? a : nullptr;
    }

    ActivityForm* frontNamed(const QString& name) {
        auto* f = dynamic_cast<ActivityForm*>(Forms::find(name));
        if (f && f->isLoaded() && !f->Visible()) f->Show();
        return f && f->isLoaded() ? f : nullptr;
    }

    void closeAllBut(const QString& frontName) {
        for (Form* g : Forms::loaded())
            if (g->Name() != frontName) g->Unload(1);
        settle();
    }

    // Opens what `launch` opens twice: with the front page at design size,
    // then switched to full screen; and with the front page in full screen.
    // Returns what differs, or an empty list.
    QList<QByteArray> checkLaunch(const QString& frontName, const std::function<bool()>& launch,
                                  const QByteArray& what) {
        QList<QByteArray> faults;
        ActivityForm* front = frontNamed(frontName);
        if (!front) return {what + ": the front page went away"};
        switchTo(front, false);
        QSet<Form*> before = loadedNow();
        basic::Random::seed(7);
        if (!launch()) return {};
        std::map<QString, std::pair<Shot, Shot>> switched;
        for (ActivityForm* a : shownSince(before)) {
            const Shot design = shotOf(a);
            switchTo(a, true);
            switched[a->Name()] = {design, shotOf(a)};
        }
        closeAllBut(frontName);

        front = frontNamed(frontName);
        if (!front) return {what + ": the front page went away"};
        switchTo(front, true);
        before = loadedNow();
        basic::Random::seed(7);
        if (!launch()) return {what + " opens only at design size"};
        for (ActivityForm* a : shownSince(before)) {
            checkedForms().insert(a->Name());
            const QByteArray where = a->Name().toLatin1() + ": ";
            auto it = switched.find(a->Name());
            if (it == switched.end()) {
                faults << where + "opens only in full screen";
                continue;
            }
            const Shot opened = shotOf(a);
            for (const QByteArray& d : differences(a, it->second.second, opened)) faults << where + d;
            for (const QByteArray& d : shortBands(a, it->second.first, it->second.second, "switched"))
                faults << where + d;
            for (const QByteArray& d : shortBands(a, it->second.first, opened, "opened")) faults << where + d;
            for (const QByteArray& d : unpaintedBandEdges(a, it->second.first, "at design size")) faults << where + d;
            for (const QByteArray& d : unpaintedBandEdges(a, it->second.second, "switched")) faults << where + d;
            for (const QByteArray& d : unpaintedBandEdges(a, opened, "opened")) faults << where + d;
        }
        closeAllBut(frontName);
        return faults;
    }

    static void report(const QList<QByteArray>& faults) {
        for (const QByteArray& f : faults) qWarning("%s", f.constData());
    }

private slots:
    void initTestCase() {
        QScreen* s = QGuiApplication::primaryScreen();
        QVERIFY2(s && s->geometry().width() >= 1600,
                 "needs a screen wider than the forms' design: QT_QPA_PLATFORM=offscreen:configfile=" QL_SOURCE_DIR
                 "/tests/app/data/screen1920.json");
        QVERIFY(root.isValid());
        TempFolder = QFile::encodeName(root.path());
        ProgramFolder = TempFolder;
        MyDocumentsFolder = TempFolder;
        qlInitResources();
        LanguageBase = 10000;
        for (int id = 400; id <= 410; ++id) {
            QByteArray data;
            if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
        }
        EditionCode = "qlplayer";
        RegisterBuiltForms();
        RegisterShellForms();
        ReaderMessageHook = [](const QByteArray&) {};
        EndProgramHook = [] {};
        basic::Random::clockSeedHeld = true;
        WindowLeft = 600;
        WindowTop = 450;
    }
    void init() {
        FullScreen = 0;
        LayoutScale = 1;
        LayoutOffsetX = 0;
    }
    void cleanup() {
        closeEverything();
        FullScreen = 0;
        LayoutScale = 1;
        LayoutOffsetX = 0;
        OwnBoxReplies::clear();
        TrainerMode = 0;
    }

    // A file's front page and every tile it offers.
    void openedInFullScreenAsSwitched_data() {
        QTest::addColumn<int>("fixture");
        for (int i = 0; i < int(std::size(Fixtures)); ++i) QTest::newRow(Fixtures[i].name) << i;
    }
    void openedInFullScreenAsSwitched() {
        QFETCH(int, fixture);
        const Fixture& fx = Fixtures[fixture];
        QList<QByteArray> faults;

        // The front page itself: opened at design size, then switched.
        ActivityForm* front = openFront(fx.kind, fx.path);
        QVERIFY2(front, fx.path);
        const QString frontName = front->Name();
        const Shot frontDesign = shotOf(front);
        switchTo(front, true);
        const Shot frontSwitched = shotOf(front);
        faults << shortBands(front, frontDesign, frontSwitched, "switched");
        faults << unpaintedBandEdges(front, frontDesign, "at design size");
        faults << unpaintedBandEdges(front, frontSwitched, "switched");
        checkedForms().insert(frontName);

        auto* tiles = dynamic_cast<TileFront*>(front);
        const int tileCount = tiles ? tiles->tileCount() : 0;
        for (int tile = 0; tile < tileCount; ++tile) {
            if (!tiles->tileOffered(tile)) continue;
            faults << checkLaunch(
                frontName,
                [&] {
                    auto* t = dynamic_cast<TileFront*>(frontNamed(frontName));
                    return t && t->LaunchActivity(tile);
                },
                "tile " + QByteArray::number(tile));
            tiles = dynamic_cast<TileFront*>(frontNamed(frontName));
            QVERIFY2(tiles, "the front page went away");
        }

        // The front page opened while full-screen mode is on, with the
        // layout factor and offset the last form in full screen left.
        closeEverything();
        FullScreen = 1;
        front = openFront(fx.kind, fx.path);
        QVERIFY2(front, fx.path);
        const Shot frontOpened = shotOf(front);
        for (const QByteArray& d : differences(front, frontSwitched, frontOpened))
            faults << frontName.toLatin1() + ": " + d;
        faults << shortBands(front, frontDesign, frontOpened, "opened");
        faults << unpaintedBandEdges(front, frontOpened, "opened");

        report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
    }

    // The forms no tile of those files opens.
    void openedStraightInFullScreenAsSwitched_data() {
        QTest::addColumn<int>("direct");
        for (int i = 0; i < int(std::size(Directs)); ++i) QTest::newRow(Directs[i].form) << i;
    }
    void openedStraightInFullScreenAsSwitched() {
        QFETCH(int, direct);
        const Direct& d = Directs[direct];
        QVERIFY(Forms::hasType(QLatin1String(d.form)));
        const QByteArray style = HangmanStyle;
        if (d.hangmanStyle) HangmanStyle = d.hangmanStyle;
        ActivityForm* front = openFront(d.kind, d.path);
        QVERIFY2(front, d.path);
        const QString frontName = front->Name();
        const QString name = QLatin1String(d.form);
        const QList<QByteArray> faults = checkLaunch(
            frontName,
            [&name, kindCode = d.kindCode, trainerMode = d.trainerMode] {
                KindCode = kindCode;
                TrainerMode = trainerMode;
                ItemsInPlay = std::min(ItemCount, 16);
                Form* f = Forms::get(name);
                if (f && f->isLoaded() && !f->Visible()) f->Show();
                return f && f->isLoaded();
            },
            d.form);
        HangmanStyle = style;
        report(faults);
        QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, listed above").arg(faults.size())));
        QVERIFY2(checkedForms().contains(name), "does not open");
    }

    // Run last: every registered form that offers full screen was checked.
    void everyFullScreenFormIsChecked() {
        QStringList missed;
        for (const QString& name : Forms::typeNames()) {
            std::unique_ptr<Form> f(Forms::create(name));
            auto* a = dynamic_cast<ActivityForm*>(f.get());
            if (a && a->OffersFullScreen() && !checkedForms().contains(name)) missed << name;
        }
        QVERIFY2(missed.isEmpty(), qPrintable(QStringLiteral("not checked: ") + missed.join(QLatin1Char(' '))));
        QVERIFY2(bandEdgesLookedAt() > 0, "no band's painted edge was looked at");
    }
};
QL_REGISTER_TEST(FullScreenLoadTest)
#include "FullScreenLoadTest.moc"
