#pragma once
// The walk of the every-form checks: a file opened to its front page, then
// every tile the front offers and the forms its buttons open, each left
// again before the next; whatever shows at each step is handed to a check.
#include "app/RegisterForms.h"
#include "common/BuiltInTexts.h"
#include "common/ReaderState.h"
#include "platform/Basic.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "platform/Timer.h"
#include "shell/Dispatch.h"
#include "shell/FrontPageLoader.h"
#include "shell/ModuleState.h"
#include "shell/OpenActivityFile.h"
#include "shell/ReaderMessages.h"
#include "shell/TileFront.h"
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <functional>
#include <vector>

void RegisterShellForms();

namespace qltest {

// The player the every-form checks open their files in: the built-in
// texts, the ordinary player with its folders in `folder`, every form
// registered, no reader message and no end of the program, a held seed.
inline void setUpEveryFormPlayer(const QString& folder) {
    loadBuiltInTexts();
    TempFolder = QFile::encodeName(folder);
    MyDocumentsFolder = TempFolder;
    EditionCode = "qlplayer";
    ProgramTitle = "Quillomat Play";
    if (ProductTitle.isEmpty()) ProductTitle = "Quillomat";
    RegisterShellForms();
    RegisterBuiltForms();
    ReaderMessageHook = [](const QByteArray&) {};
    EndProgramHook = [] {};
    basic::Random::clockSeedHeld = true;
}

// Unloads every form but `keep` (and the measuring form), in rounds, for
// the forms an unload shows again.
inline void unloadFormsBut(const QString& keep) {
    for (int round = 0; round < 3; ++round) {
        bool any = false;
        for (Form* f : Forms::loaded()) {
            if (f->Name() == keep || f->Name() == QLatin1String("frmFonts")) continue;
            f->Unload(1);
            any = true;
        }
        QCoreApplication::processEvents();
        if (!any) break;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct KindFile {
    const char* name;
    ActivityKind kind;
    const char* fixture;   // under tests/
    // Forms of this kind that a button opens rather than a tile.
    std::vector<const char*> byButton;
};

// A file of every kind, from the fixtures; every form of the player shows
// on one of them.
inline const KindFile EveryKindFile[] = {
    {"text", ActivityKind::TextMatch, "boardgames/data/words20.QDL",
     {"frmTextWS", "frmSortOutTestType", "frmVocabTest", "frmOLDHangman", "frmLevel2Jumping", "frmLevel3Jumping",
      "frmLevel4Jumping", "frmLevel5Jumping"}},
    {"text of sentences", ActivityKind::TextMatch, "actiongames/data/jumble.QDL", {}},
    {"picture", ActivityKind::PictureMatch, "boardgames/data/colours16.QDP", {"frmPicWS"}},
    {"sound", ActivityKind::SoundMatch, "boardgames/data/numbers16.QDS", {}},
    {"picture and sound", ActivityKind::PicSound, "boardgames/data/colours16ps.QSS", {}},
    {"grid", ActivityKind::GridMatch, "boardgames/data/verbs4x4.QGR", {}},
    {"dialogue", ActivityKind::Dialogue, "dialogue/data/full.QDD", {"frmDialWS"}},
    {"mix and gap", ActivityKind::MixAndGap, "mixgap/data/hill.QTX", {"frmMagWS"}},
    {"mix and gap with sections", ActivityKind::MixAndGap, "mixgap/data/town.qtx3", {}},
    {"multiple choice", ActivityKind::MultiChoice, "worksheets/data/quiz.QDM", {"frmMChWS"}},
};

struct FormWalk {
    ActivityKind kind;
    QByteArray path;
    std::vector<const char*> byButton;   // forms a button of the front opens
    std::function<void()> afterRead;      // once the file is read
    std::function<void(Form*)> see;       // every shown form, at each step
    // Two walks compared step by step: each launch deals from the same
    // seed, and the games' timers are held while the walk runs, so that a
    // slow walk (an instrumented build, a busy machine) sees every game
    // where a fast one saw it.
    bool alike = false;
    // The check may leave a form a tile opened at full screen (when it
    // looks at nothing back at design size): the tile's forms are unloaded
    // there, and the next tile opens at design size.
    bool leftAtFullScreen = false;
};

// Holds every timer's ticks for as long as it lives (when asked to).
class TicksHeld {
public:
    explicit TicksHeld(bool hold) : was_(Timer::TicksHeld()) { Timer::setTicksHeld(was_ || hold); }
    ~TicksHeld() { Timer::setTicksHeld(was_); }
    TicksHeld(const TicksHeld&) = delete;
    TicksHeld& operator=(const TicksHeld&) = delete;

private:
    bool was_;
};

// 0, or what failed: 1 the file did not read, 2 its front page did not load.
inline int walkEveryForm(const FormWalk& w) {
    auto seeShown = [&] {
        QCoreApplication::processEvents();
        for (Form* f : Forms::loaded())
            if (f->Visible()) w.see(f);
    };
    auto seed = [&] {
        if (w.alike) basic::Random::seed(7);
    };
    const TicksHeld held(w.alike);
    resetReaderState();
    FullScreen = 0;
    LayoutScale = 1;
    LayoutOffsetX = 0;
    seed();
    if (ReadActivityFile(w.kind, w.path, {false}) != 0) return 1;
    if (w.afterRead) w.afterRead();
    const QString frontName = QString::fromLatin1(KindFrontForm(w.kind));
    if (LoadFrontPageForm(KindFrontForm(w.kind)) != 0) return 2;
    seeShown();
    if (auto* front = qobject_cast<TileFront*>(Forms::find(frontName))) {
        for (int tile = 0; tile < front->tileCount(); ++tile) {
            QPointer<TileFront> fp = qobject_cast<TileFront*>(Forms::find(frontName));
            if (!fp || !fp->isLoaded()) break;
            if (!fp->tileOffered(tile)) continue;
            if (!fp->Visible()) fp->Show();
            seed();
            fp->LaunchActivity(tile);
            seeShown();
            unloadFormsBut(frontName);
            if (w.leftAtFullScreen) FullScreen = 0;
        }
    }
    for (const char* name : w.byButton) {
        const QString n = QString::fromLatin1(name);
        if (!Forms::hasType(n)) continue;
        seed();
        if (Form* f = Forms::get(n)) {
            if (f->isLoaded()) f->Show();
            seeShown();
        }
        Forms::unload(n);
    }
    unloadFormsBut(QString());
    return 0;
}

} // namespace qltest
