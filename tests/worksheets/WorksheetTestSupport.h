#pragma once
// What the worksheet tests share: the interface texts, match items in the
// module state, and a stand-in front page.
#include "platform/Basic.h"
#include "platform/Form.h"
#include "platform/Forms.h"
#include "resources/Resources.h"
#include "shell/MatchState.h"
#include "shell/ModuleState.h"
#include "shell/StartupTexts.h"
#include <QByteArray>

namespace wstest {

inline void loadTexts() {
    static bool done = false;
    if (done) return;
    done = true;
    qlInitResources();
    for (int id = 400; id <= 410; ++id) {
        QByteArray data;
        if (ReadBuiltInResource(id, data)) LoadUiTextTable(data, {});
    }
    if (ProductTitle.isEmpty()) ProductTitle = "Quillomat";
}

// n items "prompt i" / "answer i" (or the given answers).
inline void fillItems(int n, const QList<QByteArray>& answers = {}) {
    ResetMatchState();
    ItemCount = n;
    EnsureEntries(PromptItems, size_t(n));
    EnsureEntries(AnswerItems, size_t(n));
    for (int i = 0; i < n; ++i) {
        PromptItems[size_t(i)] = "prompt " + QByteArray::number(i + 1);
        AnswerItems[size_t(i)] = i < answers.size() ? answers[i] : "answer " + QByteArray::number(i + 1);
    }
    JoinedTextFlag = 1;
    KindCode = 0;
}

// Front pages stood in for: shown again when the worksheet form closes.
class FrontStub : public Form {
public:
    explicit FrontStub(const QString& name) : Form(name) {}
};
inline void registerFrontStubs() {
    for (const char* n : {"frmTextFront", "frmVGFront"})
        if (!Forms::hasType(QString::fromLatin1(n)))
            Forms::registerType(QString::fromLatin1(n), [n] { return new FrontStub(QString::fromLatin1(n)); });
}

} // namespace wstest
