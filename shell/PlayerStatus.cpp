/*
 * Publishes the titles of this player's visible top-level windows, converted to the font's code
 * page, through PublishPlayerWindows, and keeps them current. An application-wide event filter
 * watches each window being shown, hidden, closed or retitled, and turns each burst of changes
 * into one publication on the next pass of the event loop. StartPlayerStatusPublishing installs
 * the filter once, publishes at once, and withdraws the titles when the application is about to
 * quit.
 */
#include "shell/PlayerStatus.h"
#include "platform/CodePage.h"
#include "shell/MediaFolders.h"
#include "shell/ModuleState.h"
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

void PublishShownWindows() {
    QList<QByteArray> titles;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) titles << codepage::fromUnicode(w->windowTitle(), FontCharset);
    PublishPlayerWindows(titles);
}

namespace {
class StatusWatcher : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        switch (e->type()) {
        case QEvent::WindowTitleChange:
            // Hidden windows are not published: their titles (text measuring
            // retitles one often) cost nothing to keep.
            if (o->isWidgetType() && !static_cast<QWidget*>(o)->isVisible()) break;
            [[fallthrough]];
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Close:
            // pending_ lets the filter schedule at most one zero-delay publication at a time;
            // later changes are covered by that one, since it reads every window afresh.
            if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow() && !pending_) {
                // Many windows change at once when a form opens another: publish once afterwards.
                pending_ = true;
                QTimer::singleShot(0, this, [this] {
                    pending_ = false;
                    PublishShownWindows();
                });
            }
            break;
        default: break;
        }
        // Returning false lets every event reach its object unchanged.
        return false;
    }

private:
    bool pending_ = false;
};
} // namespace

void StartPlayerStatusPublishing() {
    static StatusWatcher* watcher = nullptr;
    // A second call, or a call before the application object exists, does nothing; the static
    // pointer keeps the filter from being installed twice.
    if (watcher || !qApp) return;
    watcher = new StatusWatcher(qApp);
    qApp->installEventFilter(watcher);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { WithdrawPlayerWindows(); });
    PublishShownWindows();
}
