#pragma once
// What a form test puts around the form it tests: front pages that are only
// windows (shown again when the form closes), placeholder texts where the
// built-in table has none for a label or interface text the form shows, and
// texts of very many lines.
#include "platform/Form.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QCoreApplication>
#include <QEvent>
#include <initializer_list>
#include <vector>

namespace qltest {

// n lines of five letters, a lone line feed between them (a field's own
// line breaks).
inline QByteArray ManyLines(int n) {
    QByteArray t;
    t.reserve(qsizetype(n) * 6);
    for (int i = 0; i < n; ++i) t += i ? QByteArrayView("\nwwwww") : QByteArrayView("wwwww");
    return t;
}

class FrontStub : public Form {
public:
    explicit FrontStub(const QString& n) : Form(n) {}
};

inline void registerFrontStubs(std::initializer_list<const char*> fronts) {
    for (const char* n : fronts) {
        const QString name = QString::fromLatin1(n);
        Forms::registerType(name, [name] { return new FrontStub(name); });
    }
}

// The same for the fronts no other test class registered first.
inline void addFrontStubs(std::initializer_list<const char*> fronts) {
    for (const char* n : fronts)
        if (!Forms::hasType(QString::fromLatin1(n)))
            Forms::registerType(QString::fromLatin1(n), [n] { return new FrontStub(QString::fromLatin1(n)); });
}

// The window at design size, its top-left corner here and no size kept
// from an earlier test.
inline void placeWindow(long top, long left) {
    FullScreen = 0;
    WindowTop = top;
    WindowLeft = left;
    WindowWidth = 0;
    WindowHeight = 0;
}

// Before each form test: design size, no direct activity, no replies queued
// for the own boxes, and the file name the captions show.
inline void freshForm(const QByteArray& openedName = {}) {
    FullScreen = 0;
    LayoutScale = 1;
    LayoutOffsetX = 0;
    DirectActivityCode.clear();
    OpenedFileName = openedName;
    OwnBoxReplies::clear();
}

// After a test: every form unloaded but the hidden measuring one, and the
// replies left over dropped.
inline void unloadForms() {
    for (Form* f : Forms::loaded())
        if (f->Name() != "frmFonts") f->Unload(1);
    QCoreApplication::processEvents();
    OwnBoxReplies::clear();
}

// Label n reads "label<n>", interface text n "ui<n>", where empty.
inline void placeholderTexts(std::initializer_list<int> labels, std::initializer_list<int> ui) {
    if (UiText.size() <= size_t(UiTextMax)) UiText.resize(size_t(UiTextMax) + 1);
    for (int n : labels)
        if (LabelText(n).isEmpty()) UiText[size_t(FileLabelBase + n)] = "label" + QByteArray::number(n);
    for (int n : ui)
        if (UI(n).isEmpty()) UiText[size_t(LanguageBase + n)] = "ui" + QByteArray::number(n);
}

// Puts a player in an interface language and a file in a label language
// for one test, and gives the texts and languages back when it ends.
class LanguageScope {
public:
    LanguageScope(long languageBase, long labelBase)
        : texts_(UiText), language_(LanguageBase), labels_(FileLabelBase), charset_(FontCharset) {
        LanguageBase = languageBase;
        FontCharset = languageBase == 20000 ? 238 : 0;
        FileLabelBase = labelBase;
    }
    ~LanguageScope() {
        UiText = texts_;
        LanguageBase = language_;
        FileLabelBase = labels_;
        FontCharset = charset_;
    }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    std::vector<QByteArray> texts_;
    long language_, labels_;
    int charset_;
};

// Counts the times a form of this name comes on screen.
struct FormShowCounter : QObject {
    explicit FormShowCounter(const char* formName) : name(QString::fromLatin1(formName)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~FormShowCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show)
            if (auto* f = qobject_cast<Form*>(o); f && f->Name() == name) ++count;
        return false;
    }
    QString name;
    int count = 0;
};

} // namespace qltest
