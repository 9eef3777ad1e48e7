/*
 * Drives the X pointer through the XTest extension: Open connects to the display once and keeps
 * the connection only if XTest is present, and MoveTo and Click then use that connection.
 */
#include "bench/XClick.h"
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace {
Display* display = nullptr;
}

namespace xclick {

bool Open() {
    if (display) return true;
    display = XOpenDisplay(nullptr);
    if (!display) return false;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        XCloseDisplay(display);
        display = nullptr;
        return false;
    }
    return true;
}

void MoveTo(int x, int y) {
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    // Waits until the server has handled the event.
    XSync(display, False);
}

void Click() {
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
}

} // namespace xclick
