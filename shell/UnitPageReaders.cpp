#include "shell/UnitPageReaders.h"
#include "platform/Forms.h"
#include "platform/NativeFiles.h"
#include "shell/BinaryFormat.h"
#include "shell/Diagnostics.h"
#include "shell/InstanceFolder.h"
#include "shell/ModuleState.h"
#include "shell/ReaderErrors.h"
#include "shell/UnitPageRules.h"
#include <QFile>
#include <QFileInfo>

QByteArray RunTimeErrorText(int number) {
    if (number == ErrFrontPageMissing) return UI(941);
    if (number == readerr::NoOwnMediaFolder) return NoOwnMediaFolderMessage();
    return ReaderErrorDescription(number);
}

namespace {
bool anyFormShown() {
    for (Form* f : Forms::loaded())
        if (f->Visible()) return true;
    return false;
}
} // namespace

int OpenUnitActivityFile(ActivityKind kind, const QByteArray& path, int selectedActivity, Form* unitPage) {
    if (kind == ActivityKind::None) return readerr::BadArgument;
    // Split as bytes: a folder or name the locale cannot decode is still
    // the one the file system holds.
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray("./") : path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);

    bool binary = false;
    ReadFailureDetail.clear();
    int sniffed = SniffActivityFile(path, binary);
    // Unit indexes list binary files only; anything else would open a front
    // page on whatever the previous file left behind.
    if (!sniffed && !binary) sniffed = ReadFailure(readerr::BadFormat, "not a binary activity file: " + path);
    if (sniffed) {
        LogReadResult(KindLogName(kind), path, sniffed);
        return sniffed;
    }

    const QString front = QString::fromLatin1(KindFrontForm(kind));
    if (!Forms::hasType(front)) {
        diag::ActivityDeclined(front, RunTimeErrorText(ErrFrontPageMissing));
        return ErrFrontPageMissing;
    }

    QByteArray readPath = folder + name;
    if (KindAppendsThree(kind) && !readPath.endsWith('3')) {
        // The binary name ends in "3"; a file recognised under its own name
        // is still read when there is no such twin.
        const QByteArray withThree = readPath + '3';
        if (NativePathExists(withThree)) readPath = withThree;
    }
    const int readResult = ReadBinaryIntoState(readPath, KindFileKey(kind), "open");
    LogReadResult(KindLogName(kind), readPath, readResult);
    if (readResult) return readResult;
    ActivityFolder = folder;
    OpenedFilePath = readPath;

    const size_t unit = size_t(SelectedUnit);
    const size_t activity = size_t(selectedActivity);
    QByteArray title;
    if (unit < UnitActivityTitles.size() && activity < UnitActivityTitles[unit].size())
        title = UnitActivityTitles[unit][activity];
    OpenedFileName = unitpage::UnitDisplayName(
        unitpage::UnitActivityNumber(SelectedUnit, selectedActivity, UnitCount, UnitSetTitle), title);

    if (kind == ActivityKind::Dialogue) {
        Forms::get(front);
        if (unitPage) unitPage->Hide();
    } else {
        if (unitPage) unitPage->Hide();
        Forms::get(front);
    }
    // A front that gave up during its load must not leave the pupil
    // without a window.
    if (unitPage && !anyFormShown()) unitPage->Show();
    return 0;
}

int OpenUnitTextMatchFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::TextMatch, p, a, u); }
int OpenUnitPictureMatchFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::PictureMatch, p, a, u); }
int OpenUnitSoundMatchFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::SoundMatch, p, a, u); }
int OpenUnitPicSoundFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::PicSound, p, a, u); }
int OpenUnitGridMatchFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::GridMatch, p, a, u); }
int OpenUnitDialogueFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::Dialogue, p, a, u); }
int OpenUnitMultiChoiceFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::MultiChoice, p, a, u); }
int OpenUnitMixAndGapFile(const QByteArray& p, int a, Form* u) { return OpenUnitActivityFile(ActivityKind::MixAndGap, p, a, u); }
