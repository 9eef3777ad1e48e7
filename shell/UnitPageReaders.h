#pragma once
// The unit page's own readers: they read the binary form of an activity
// file only, fill the module variables of its kind, give the opened file a
// display name made from the unit index ("(2.2.2) Gap fill") and open the
// front page of the kind.
#include "shell/Dispatch.h"
#include "shell/ReaderErrors.h"
#include <QByteArray>

#include "platform/ControlsFwd.h"

// A front page that is not part of this player: the click stays on the
// unit page with a message.
constexpr int ErrFrontPageMissing = readerr::FrontPageMissing;

// Opens the file at path (this platform's separators) as an activity of the
// unit page's SelectedActivity in SelectedUnit. Returns 0 when the file is
// read and its front page loaded (the unit page then hides), else the
// failure number; the unit page stays as it is then. A file that is not in
// the binary form is refused (BadFormat) and nothing of it is read.
int OpenUnitActivityFile(ActivityKind kind, const QByteArray& path, int selectedActivity, Form* unitPage);

// The eight readers by name, as the unit page's dispatch calls them.
int OpenUnitTextMatchFile(const QByteArray& path, int selectedActivity, Form* unitPage);
int OpenUnitPictureMatchFile(const QByteArray& path, int selectedActivity, Form* unitPage);
int OpenUnitSoundMatchFile(const QByteArray& path, int selectedActivity, Form* unitPage);
int OpenUnitPicSoundFile(const QByteArray& path, int selectedActivity, Form* unitPage);
int OpenUnitGridMatchFile(const QByteArray& path, int selectedActivity, Form* unitPage);
int OpenUnitDialogueFile(const QByteArray& path, int selectedActivity, Form* unitPage);
int OpenUnitMultiChoiceFile(const QByteArray& path, int selectedActivity, Form* unitPage);
int OpenUnitMixAndGapFile(const QByteArray& path, int selectedActivity, Form* unitPage);

// The run-time error text of a failure number, as the unit page and the
// front page report it.
QByteArray RunTimeErrorText(int number);
