#pragma once
// How the file readers speak to the user and end the program. By default a
// message goes to the own message box over frmQLPlayStart (title
// "Quillomat", the one button "Okay"), and the end of the program is asked
// for once the event loop runs. Tools and tests set the hooks instead.
#include <QByteArray>
#include <functional>

void ShowReaderMessage(const QByteArray& prompt);
void EndProgramAfterReader();

extern std::function<void(const QByteArray& prompt)> ReaderMessageHook;
extern std::function<void()> EndProgramHook;
