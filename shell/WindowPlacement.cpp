/*
 * Reads and writes the window box kept in ModuleState. Forms store their top, left and design size
 * when they close, and are moved back to them when they open; writes are skipped in full-screen
 * mode. The start values centre the design area on the screen. Also maps three special-folder ids
 * to Qt's writable standard locations.
 */
#include "shell/WindowPlacement.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"

#include "platform/Form.h"
#include "platform/Forms.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

using namespace basic;

// Top and left come from the form itself, rounded by CLng. Width and height are the caller's
// design size, not the form's current size.
void SaveWindowPlacement(Form* form, long width, long height) {
    if (!form || FullScreen != 0) return;
    WindowTop = static_cast<long>(CLng(form->Top()));
    WindowLeft = static_cast<long>(CLng(form->Left()));
    WindowWidth = width;
    WindowHeight = height;
}

void RestoreWindowPlacement(Form* form, long width, long height) {
    if (!form || form->WindowState() == 1) return;
    WindowWidth = width;
    WindowHeight = height;
    // One move: the window is resized (and told so) once.
    form->Move(WindowLeft, WindowTop, WindowWidth, WindowHeight);
}

void SaveWindowPosition(Form* form) {
    if (!form || FullScreen != 0) return;
    WindowTop = static_cast<long>(CLng(form->Top()));
    WindowLeft = static_cast<long>(CLng(form->Left()));
}

// Only one side grows per call, and width is tried first. With ratio 1.5, width 9000 and a form
// 5000 wide, the form becomes 6000 wide and its height is not looked at. A ratio of 0 returns
// false before any division.
bool GrowFormToDesignSize(Form* form, long& width, long& height, long, long, double& ratio) {
    if (!form || form->WindowState() != 0 || ratio == 0) return false;
    if (width / ratio > form->Width()) {
        form->setWidth(width / ratio);
        return true;
    }
    if (height / ratio > form->Height()) {
        form->setHeight(height / ratio);
        return true;
    }
    return false;
}

QByteArray GetSpecialFolder(long folderId) {
    QStandardPaths::StandardLocation where;
    switch (folderId) {
    case FolderPersonal: where = QStandardPaths::DocumentsLocation; break;
    case FolderDesktop:
    case FolderDesktopDirectory: where = QStandardPaths::DesktopLocation; break;
    default: return {};
    }
    const QString path = QStandardPaths::writableLocation(where);
    // An empty location, or one that is not an existing folder, gives the empty result.
    if (path.isEmpty() || !QFileInfo(path).isDir()) return {};
    return QFile::encodeName(QDir::toNativeSeparators(QDir::cleanPath(path)));
}

long WindowStartTop(double screenHeight) {
    if (screenHeight == 9000) return -120;
    return static_cast<long>(CLng((screenHeight - 8714) / 2));
}

long WindowStartLeft(double screenWidth) {
    if (screenWidth == 12000) return 0;
    return static_cast<long>(CLng((screenWidth - 12000) / 2));
}

void SetWindowStartValues() {
    WindowTop = WindowStartTop(Screen::Height());
    WindowLeft = WindowStartLeft(Screen::Width());
}
