#pragma once
// The registry of form types and loaded forms, the screen, and DoEvents.
#include "platform/Form.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class Forms {
public:
    static void registerType(const QString& name, std::function<Form*()> factory);
    static bool hasType(const QString& name);
    // The registered types, by the names they were registered with.
    static QStringList typeNames();
    // A new instance of a registered type, not loaded (nullptr when unknown).
    static Form* create(const QString& name);
    // The loaded instance, loading it (running Form_Load) if needed; unknown
    // type -> nullptr. A form that unloaded itself during Form_Load is
    // returned not loaded (isLoaded() false) and is deleted later.
    static Form* get(const QString& name);
    // Loaded instance or nullptr.
    static Form* find(const QString& name);
    static std::vector<Form*> loaded();
    // False when the form's QueryUnload/Unload cancelled; true when it is
    // gone or was not loaded.
    static bool unload(const QString& name);
    // Unloads every form (program end, unload mode 2). False when one cancelled.
    static bool unloadAll();

    // --- toolkit side ---
    static void formLoaded(Form* f);
    static void formUnloaded(Form* f);
};

class Screen {
public:
    // Primary screen, twips.
    static double Width();
    static double Height();
    // From the screen's logical resolution: 1440 / dots per inch (15 at 96).
    static double TwipsPerPixelX();
    static double TwipsPerPixelY();
    // Tests: a logical resolution to report in place of the screen's (0: the screen's).
    static void overrideLogicalDpi(double dpiX, double dpiY);
    // 0 default, 11 hourglass (over every form), 99 custom.
    static int MousePointer();
    static void setMousePointer(int p);
    static Form* ActiveForm();
    // --- toolkit side ---
    static void setActiveForm(Form* f);
    static void formGone(Form* f);
};

// Processes pending events (timers, paints, input) and returns.
void DoEvents();

// The cursor shape of a MousePointer value (nullopt-like: Qt::ArrowCursor for 0).
#include <QCursor>
QCursor cursorForMousePointer(int pointer, const QPixmap& icon = QPixmap());
