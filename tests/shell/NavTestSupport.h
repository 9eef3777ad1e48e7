#pragma once
// What the tests of the start page, the unit index, the unit page and the
// activity frame share: a unit index in the module state, stand-in front
// pages that record how they were opened, and a clean slate of forms.
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/OwnBoxes.h"
#include <QByteArray>
#include <QStringList>

void RegisterShellForms();

namespace navtest {

// Every form unloaded; a program with several units, so that no unload
// asks or ends the program.
inline void unloadAllForms() {
    UnitCount = 2;
    for (int round = 0; round < 3; ++round)
        for (Form* f : Forms::loaded()) f->Unload(1);
    OwnBoxReplies::clear();
    DoEvents();
}

// A unit index: units 1..units, unit u having counts[u-1] activities whose
// paths end in the given ending ("._tx3", ".qdl3", ...).
inline void makeUnits(const QByteArray& setTitle, const QList<int>& counts,
                      const QByteArray& ending = ".qdl3") {
    UnitSetTitle = setTitle;
    UnitCount = int(counts.size());
    ResizeUnitArrays(UnitCount);
    for (int u = 1; u <= UnitCount; ++u) {
        UnitTitles[size_t(u)] = "Unit title " + QByteArray::number(u);
        UnitActivityCounts[size_t(u)] = counts[u - 1];
        UnitExtraLines[size_t(u)] = "Information on unit " + QByteArray::number(u);
        for (int a = 1; a <= counts[u - 1]; ++a) {
            UnitActivityTitles[size_t(u)][size_t(a)] = "Activity " + QByteArray::number(a);
            UnitActivityDescriptions[size_t(u)][size_t(a)] = "Description " + QByteArray::number(a);
            UnitActivityPaths[size_t(u)][size_t(a)] =
                "filesetc\\set\\file" + QByteArray::number(u) + "_" + QByteArray::number(a) + ending;
        }
    }
}

// A front page that shows itself at the end of its load and notes what it
// found, as the real fronts do.
class StubFront : public Form {
public:
    explicit StubFront(const QString& name) : Form(name) {}
    static QStringList& log() {
        static QStringList l;
        return l;
    }
    void Form_Load() override {
        log() << Name() + ":load:" + QString::fromLatin1(OpenedFileName) + ":" +
                     QString::fromLatin1(DirectActivityCode);
        Show();
    }
    void Form_Unload(int&) override { log() << Name() + ":unload"; }
};

inline void registerStubFront(const QString& name) {
    Forms::registerType(name, [name] { return new StubFront(name); });
}

} // namespace navtest
