/*
 * Keeps the program-wide registry of form types, the list of loaded forms and the active form, and
 * answers screen queries in twips. Types are keyed by their lower-cased name, so hasType, create
 * and get ignore case, while typeNames gives back the spelling used at registration. get returns a
 * loaded form or makes one from its factory and loads it, and formLoaded and formUnloaded keep the
 * loaded list free of duplicates. Screen holds the mouse pointer value, set through an override
 * cursor, and the active form, firing Form_Deactivate and Form_Activate as that changes.
 */
#include "platform/Forms.h"
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace {
// Each registry is a function-local static, built on first use, so it exists before anything reads
// it whatever the order of static initialisation.
QHash<QString, std::function<Form*()>>& factories() {
    static QHash<QString, std::function<Form*()>> f;
    return f;
}
std::vector<Form*>& loadedForms() {
    static std::vector<Form*> v;
    return v;
}
QPointer<Form>& activeForm() {
    static QPointer<Form> a;
    return a;
}
int& screenPointer() {
    static int p = 0;
    return p;
}
// Maps the lower-cased key to the name as registered; registering the same name again in another
// case replaces both entries and keeps the latest spelling.
QHash<QString, QString>& registeredNames() {
    static QHash<QString, QString> n;
    return n;
}
QString key(const QString& name) { return name.toLower(); }
}

void Forms::registerType(const QString& name, std::function<Form*()> factory) {
    factories().insert(key(name), std::move(factory));
    registeredNames().insert(key(name), name);
}

bool Forms::hasType(const QString& name) { return factories().contains(key(name)); }

QStringList Forms::typeNames() {
    QStringList out = registeredNames().values();
    // QStringList sorts case-sensitively by default, so names starting with a capital come before
    // those starting in lower case.
    out.sort();
    return out;
}

Form* Forms::create(const QString& name) {
    auto it = factories().find(key(name));
    // Each call runs the factory again, giving a new instance that is not loaded.
    return it == factories().end() ? nullptr : it.value()();
}

Form* Forms::find(const QString& name) {
    // Compares the forms' own names ignoring case and returns the first match in load order.
    for (Form* f : loadedForms())
        if (f->Name().compare(name, Qt::CaseInsensitive) == 0) return f;
    return nullptr;
}

Form* Forms::get(const QString& name) {
    if (Form* f = find(name)) return f;
    Form* f = create(name);
    if (!f) return nullptr;
    f->Load();
    return f;
}

std::vector<Form*> Forms::loaded() { return loadedForms(); }

bool Forms::unload(const QString& name) {
    Form* f = find(name);
    // A form that is not loaded counts as already gone, so the call succeeds.
    if (!f) return true;
    return f->Unload(1);
}

bool Forms::unloadAll() {
    // Walks a copy from the most recently loaded back, since each Unload can change the live list;
    // a form an earlier unload already removed is skipped, and the first cancel stops the walk,
    // leaving the forms not yet reached loaded.
    std::vector<Form*> all = loadedForms();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        auto& v = loadedForms();
        if (std::find(v.begin(), v.end(), *it) == v.end()) continue;
        if (!(*it)->Unload(2)) return false;
    }
    return true;
}

void Forms::formLoaded(Form* f) {
    auto& v = loadedForms();
    // Loading the same form twice leaves one entry.
    if (std::find(v.begin(), v.end(), f) == v.end()) v.push_back(f);
}

void Forms::formUnloaded(Form* f) {
    auto& v = loadedForms();
    v.erase(std::remove(v.begin(), v.end(), f), v.end());
}

// -------------------------------------------------------------------- Screen

double Screen::Width() {
    QScreen* s = QGuiApplication::primaryScreen();
    // Uses a fixed 15 twips per pixel rather than TwipsPerPixelX: a 1920-pixel-wide screen reports
    // 28800; with no screen the sizes fall back to 12000 x 9000.
    return s ? s->geometry().width() * 15.0 : 12000.0;
}

double Screen::Height() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry().height() * 15.0 : 9000.0;
}

namespace {
double g_dpiX = 0, g_dpiY = 0;
// An override above 0 wins, then the primary screen's logical DPI, then 96. At 120 DPI a pixel is
// 1440 / 120 = 12 twips; a DPI still at or below 0 gives 15.
double twipsPerPixel(double overridden, bool horizontal) {
    double dpi = overridden;
    if (dpi <= 0) {
        QScreen* s = QGuiApplication::primaryScreen();
        dpi = s ? (horizontal ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    }
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}
} // namespace

double Screen::TwipsPerPixelX() { return twipsPerPixel(g_dpiX, true); }
double Screen::TwipsPerPixelY() { return twipsPerPixel(g_dpiY, false); }

void Screen::overrideLogicalDpi(double dpiX, double dpiY) {
    g_dpiX = dpiX;
    g_dpiY = dpiY;
}

int Screen::MousePointer() { return screenPointer(); }

void Screen::setMousePointer(int p) {
    const int old = screenPointer();
    screenPointer() = p;
    // The value is kept even without a QApplication, where there are no cursors to set.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    if (p == 0) {
        if (old != 0)
            while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        return;
    }
    // Called without an icon, so 99 gives the arrow here.
    const QCursor c = cursorForMousePointer(p);
    // With a pointer already set, the top cursor is replaced instead of pushing another, so the
    // stack holds one entry for this value.
    if (old != 0 && QApplication::overrideCursor()) QApplication::changeOverrideCursor(c);
    else QApplication::setOverrideCursor(c);
}

Form* Screen::ActiveForm() { return activeForm(); }

void Screen::setActiveForm(Form* f) {
    QPointer<Form>& a = activeForm();
    if (a.data() == f) return;
    // A QPointer, so prev reads as null if that form has been deleted.
    QPointer<Form> prev = a;
    // The new form is stored before the handlers run; Form_Deactivate may change the active form
    // again, and f is activated only if it is still the active one afterwards.
    a = f;
    if (prev && prev->isLoaded()) prev->Form_Deactivate();
    if (f && a.data() == f && f->isLoaded()) f->Form_Activate();
}

void Screen::formGone(Form* f) {
    // Clears the active form without firing Form_Deactivate.
    if (activeForm().data() == f) activeForm() = nullptr;
}

void DoEvents() {
    // Handles what is already queued and returns without waiting for more.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// 0 and any value not listed give the arrow, as do 1 and 4; 5 and 15 both give the size-all
// cursor.
QCursor cursorForMousePointer(int pointer, const QPixmap& icon) {
    switch (pointer) {
    case 1: return QCursor(Qt::ArrowCursor);
    case 2: return QCursor(Qt::CrossCursor);
    case 3: return QCursor(Qt::IBeamCursor);
    case 4: return QCursor(Qt::ArrowCursor);
    case 5: case 15: return QCursor(Qt::SizeAllCursor);
    case 6: return QCursor(Qt::SizeBDiagCursor);
    case 7: return QCursor(Qt::SizeVerCursor);
    case 8: return QCursor(Qt::SizeFDiagCursor);
    case 9: return QCursor(Qt::SizeHorCursor);
    case 10: return QCursor(Qt::UpArrowCursor);
    case 11: return QCursor(Qt::WaitCursor);
    case 12: return QCursor(Qt::ForbiddenCursor);
    case 13: return QCursor(Qt::BusyCursor);
    case 14: return QCursor(Qt::WhatsThisCursor);
    case 99: return icon.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(icon);
    default: return QCursor(Qt::ArrowCursor);
    }
}
