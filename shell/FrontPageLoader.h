#pragma once
// Loading the front page of a file's kind, by its form name. A front page
// whose form is not part of this build is stood in for by a bare form of
// that name that shows the opened file's name, so that every kind opens.
#include <QByteArray>
#include <functional>

// 0, or the failure number of an error raised while the form loaded.
int LoadFrontPageForm(const QByteArray& formName);
// Hides a loaded form of that name; nothing when it is not loaded.
void HideFormByName(const QByteArray& formName);

// Tests: when set, called instead of loading a form.
extern std::function<int(const QByteArray& formName)> FrontPageLoaderHook;
