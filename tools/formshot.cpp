// ql-formshot: pictures of the worksheet forms, off screen, for checking
// that a change of their code leaves them looking the same.
//
//   ql-formshot grab DIR             every worksheet form at design size and
//                                    in full screen, with no kind and with a
//                                    kind chosen, as DIR/<form>-<case>.png
//   ql-formshot compare DIR1 DIR2    pixel by pixel; exit status 1 and the
//                                    differing pictures listed when any differ
//
// The forms are filled from the test fixtures of the source tree.
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/OptionButton.h"
#include "resources/Resources.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/StartupTexts.h"
#include "worksheets/MultiChoiceForms.h"
#include "worksheets/WorksheetForms.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <cstdio>

namespace {

struct Shot {
    const char* form;
    const char* caseName;
    ActivityKind kind;
    const char* fixture;   // under the source tree; "" for none
    bool grid;
};

const Shot Shots[] = {
    {"frmTextWS", "text", ActivityKind::TextMatch, "tests/worksheets/data/words20.QDL", false},
    {"frmTextWS", "twoitems", ActivityKind::TextMatch, "tests/worksheets/data/words2.QDL", false},
    {"frmTextWS", "grid", ActivityKind::GridMatch, "tests/worksheets/data/grid3x2.QGR", true},
    {"frmPicWS", "pictures", ActivityKind::PictureMatch, "tests/worksheets/data/picsheets6.QDP", false},
    {"frmDialWS", "dialogue", ActivityKind::Dialogue, "tests/worksheets/data/dialws/dialws14.QDD", false},
    {"frmDialWS", "nopair", ActivityKind::Dialogue, "tests/worksheets/data/dialws/dialwsnopair.QDD", false},
    {"frmMagWS", "town", ActivityKind::MixAndGap, "tests/mixgap/data/town.qtx3", false},
    {"frmMagWS", "hill", ActivityKind::MixAndGap, "tests/mixgap/data/hill.QTX", false},
    {"frmMChWS", "quiz", ActivityKind::None, "", false},
};

void loadTexts() {
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    if (ProductTitle.isEmpty()) ProductTitle = "Quillomat";
    ProgramTitle = "Quillomat Play";
    EditionCode = "qlplayer";
}

bool fill(const Shot& s) {
    if (s.kind == ActivityKind::None) return true;
    const QByteArray path = QFile::encodeName(QStringLiteral(QL_SOURCE_DIR "/") + QLatin1String(s.fixture));
    if (ReadActivityFile(s.kind, path, {false}) != 0) {
        std::fprintf(stderr, "ql-formshot: cannot read %s\n", path.constData());
        return false;
    }
    KindCode = 0;
    if (s.grid) {
        ItemCount = GridRows * GridColumns;
        KindCode = 99;
    }
    return true;
}

QImage grabForm(const QString& name, int fullScreen, int chosenKind) {
    FullScreen = fullScreen;
    Forms::unload(name);
    Form* f = Forms::get(name);
    if (!f) return {};
    f->Show();
    if (chosenKind >= 0) {
        for (Control* c : f->Controls())
            if (c->Name == QLatin1String("Option1") && c->Index == chosenKind)
                if (auto* o = dynamic_cast<OptionButton*>(c)) o->setValue(true);
    }
    QApplication::processEvents();
    const QImage image = f->clientWidget()->grab().toImage();
    f->Unload(1);
    FullScreen = 0;
    return image;
}

int grab(const QString& dir) {
    QDir().mkpath(dir);
    int failures = 0;
    for (const Shot& s : Shots) {
        for (int full : {0, 1}) {
            for (int kind : {-1, 0, 2}) {
                if (!fill(s)) return 2;
                const QImage image = grabForm(QString::fromLatin1(s.form), full, kind);
                const QString file = QStringLiteral("%1/%2-%3-%4-%5.png")
                                         .arg(dir, QLatin1String(s.form), QLatin1String(s.caseName),
                                              full ? QStringLiteral("full") : QStringLiteral("design"),
                                              kind < 0 ? QStringLiteral("none") : QStringLiteral("kind%1").arg(kind));
                if (image.isNull() || !image.save(file)) {
                    std::fprintf(stderr, "ql-formshot: no picture of %s\n", qPrintable(file));
                    ++failures;
                }
            }
        }
    }
    return failures ? 2 : 0;
}

int compare(const QString& a, const QString& b) {
    const QStringList names = QDir(a).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    if (names.isEmpty()) {
        std::fprintf(stderr, "ql-formshot: no pictures in %s\n", qPrintable(a));
        return 2;
    }
    int differing = 0;
    for (const QString& n : names) {
        const QImage x(a + "/" + n), y(b + "/" + n);
        if (y.isNull() || x.size() != y.size()) {
            std::printf("%s: missing or of another size\n", qPrintable(n));
            ++differing;
            continue;
        }
        const QImage xc = x.convertToFormat(QImage::Format_ARGB32), yc = y.convertToFormat(QImage::Format_ARGB32);
        int pixels = 0;
        for (int row = 0; row < xc.height(); ++row)
            for (int col = 0; col < xc.width(); ++col) pixels += xc.pixel(col, row) != yc.pixel(col, row);
        if (pixels) {
            std::printf("%s: %d pixels differ\n", qPrintable(n), pixels);
            ++differing;
        }
    }
    std::printf("%d of %d pictures differ\n", differing, int(names.size()));
    return differing ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == QLatin1String("grab")) {
        loadTexts();
        RegisterWorksheetForms();
        RegisterMultiChoiceForms();
        return grab(args[2]);
    }
    if (args.size() == 4 && args[1] == QLatin1String("compare")) return compare(args[2], args[3]);
    std::fprintf(stderr, "usage: ql-formshot grab DIR | ql-formshot compare DIR1 DIR2\n");
    return 2;
}
