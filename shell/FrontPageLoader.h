#pragma once
// Loading the front page of a file's kind, by its form name. A kind whose
// front page is not part of this build is refused (FrontPageMissing): the
// caller says so and stays where it was, no window is made for it.
#include <QByteArray>
#include <functional>

#include "platform/ControlsFwd.h"

// Whether the front page can be loaded (the form is part of this build).
bool FrontPageAvailable(const QByteArray& formName);
// 0, or the failure number: FrontPageMissing, or an error raised while the
// form loaded.
int LoadFrontPageForm(const QByteArray& formName);
// Hides a loaded form of that name; nothing when it is not loaded.
void HideFormByName(const QByteArray& formName);

// Tests: when set, called instead of loading a form.
extern std::function<int(const QByteArray& formName)> FrontPageLoaderHook;

// Note shown when a front closes for an activity whose tile table gives no
// reason of its own.
constexpr int DeclinedFrontFallbackNote = 942;

// A front that cannot show what it was opened for (the activity named by
// DirectActivityCode is not offered for this file, or the file has too
// little in it) closes; the user is told why first, so that no start ends
// in silence or on a lingering splash. Shows UI text `note` (the fallback
// when 0) in the own message box, unless the declining activity has already
// said why in its own (alreadyTold), unloads the front (a special edition
// goes back to its unit page there), and ends the ordinary player when no
// other window of it is left on screen.
void CloseDeclinedFront(Form* front, int note, bool alreadyTold = false);

// Takes the start-up splash off the screen before a front that opens an
// activity at once shows anything: no note may stand over the splash
// picture. The splash still unloads itself once a window takes over.
void HideSplash();

// Whether a window of the program other than `except` is on screen; the
// splash does not count (it only waits for the first real window).
bool OtherWindowShown(const Form* except);
