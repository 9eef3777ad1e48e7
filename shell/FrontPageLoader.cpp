#include "shell/FrontPageLoader.h"
#include "platform/Forms.h"
#include "shell/ModuleState.h"
#include "shell/PlayerConfig.h"
#include "shell/ReaderErrors.h"
#include <exception>

std::function<int(const QByteArray&)> FrontPageLoaderHook;

namespace {
class StandInFrontPage : public Form {
public:
    explicit StandInFrontPage(const QString& name) : Form(name) {}
    void Form_Load() override {
        setCaption(OpenedFileName + " - " + ProgramTitle);
        Move(0, 0, 6000, 2000);
        Show();
    }
};
} // namespace

int LoadFrontPageForm(const QByteArray& formName) {
    if (FrontPageLoaderHook) return FrontPageLoaderHook(formName);
    const QString name = QString::fromLatin1(formName);
    if (!Forms::hasType(name)) Forms::registerType(name, [name] { return new StandInFrontPage(name); });
    try {
        if (!Forms::get(name)) return ReadFailure(readerr::BadArgument, "no form " + formName);
    } catch (const PlayerError& e) {
        return ReadFailure(e.number, e.description);
    } catch (const std::exception& e) {
        return ReadFailure(readerr::BadArgument, QByteArray(e.what()));
    }
    return 0;
}

void HideFormByName(const QByteArray& formName) {
    if (Form* f = Forms::find(QString::fromLatin1(formName))) f->Hide();
}
