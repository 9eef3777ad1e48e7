#pragma once
// Loading the front page of a file's kind, by its form name. A kind whose
// front page is not part of this build is refused (FrontPageMissing): the
// caller says so and stays where it was, no window is made for it.
#include <QByteArray>
#include <functional>

// Whether the front page can be loaded (the form is part of this build).
bool FrontPageAvailable(const QByteArray& formName);
// 0, or the failure number: FrontPageMissing, or an error raised while the
// form loaded.
int LoadFrontPageForm(const QByteArray& formName);
// Hides a loaded form of that name; nothing when it is not loaded.
void HideFormByName(const QByteArray& formName);

// Tests: when set, called instead of loading a form.
extern std::function<int(const QByteArray& formName)> FrontPageLoaderHook;
