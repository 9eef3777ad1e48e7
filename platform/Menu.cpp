/*
 * Builds the Qt menu objects behind Menu controls: a top-level entry adds its own QMenu to the
 * form's menu bar, while a child entry adds a QAction to its parent's drop-down, which subMenu
 * makes on demand. Every setter stores its value and calls refresh, which pushes caption,
 * separator, check, enabled and visible state onto the action. Click runs when a drop-down is
 * about to show or when a leaf action is triggered, and changes to the bar's top-level entries are
 * announced through form->menusChanged.
 */
#include "platform/Menu.h"
#include "platform/CodePage.h"
#include "platform/Form.h"
#include <QAction>
#include <QMenu>
#include <QMenuBar>

Menu::Menu(Form* form, const QString& name, int index)
    : Control(form, ControlKind::Menu, name, index) {
    if (!form) return;
    menu_ = new QMenu(form);
    action_ = form->menuBar()->addMenu(menu_);
    connect(menu_, &QMenu::aboutToShow, this, [this] { if (Click) Click(); });
    form->menusChanged();
}

// A child with a null parent gets no action, so refresh does nothing for it.
Menu::Menu(Menu* parent, const QString& name, int index)
    : Control(parent ? parent->form() : nullptr, ControlKind::Menu, name, index), parent_(parent) {
    if (!parent) return;
    action_ = parent->subMenu()->addAction(QString());
    connect(action_, &QAction::triggered, this, [this] { if (Click) Click(); });
}

QMenu* Menu::subMenu() {
    if (menu_) return menu_;
    // an entry that gets entries of its own becomes a drop-down
    menu_ = new QMenu(form());
    if (action_) {
        action_->setMenu(menu_);
        connect(menu_, &QMenu::aboutToShow, this, [this] { if (Click) Click(); });
    }
    return menu_;
}

void Menu::refresh() {
    if (!action_) return;
    const QString text = codepage::toShownUnicode(caption_, FontCharset());
    // The text is still set on a separator, so turning "-" back into a caption needs no other
    // step.
    action_->setSeparator(caption_ == "-");
    action_->setText(text);
    if (menu_) menu_->setTitle(text);
    // An unchecked entry is made not checkable at all, so it shows no empty check box.
    action_->setCheckable(checked_);
    action_->setChecked(checked_);
    action_->setEnabled(enabled_);
    action_->setVisible(visible_);
}

void Menu::setCaption(const QByteArray& c) { caption_ = c; refresh(); }

void Menu::setVisible(bool v) {
    visible_ = v;
    refresh();
    if (!parent_ && form()) form()->menusChanged();
}

void Menu::setEnabled(bool e) { enabled_ = e; refresh(); }
void Menu::setChecked(bool c) { checked_ = c; refresh(); }

void Menu::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const Menu*>(&other)) {
        caption_ = o->caption_;
        checked_ = o->checked_;
        if (o->parent_ && !parent_ && form()) {
            // a new member of an array of entries goes where its model is
            if (action_) form()->menuBar()->removeAction(action_);
            delete menu_;
            menu_ = nullptr;
            parent_ = o->parent_;
            action_ = parent_->subMenu()->addAction(QString());
            connect(action_, &QAction::triggered, this, [this] { if (Click) Click(); });
            form()->menusChanged();
        }
    }
    // Runs after the move so refresh, called last, puts the copied caption and check on whichever
    // action the entry now has.
    Control::copyFrom(other);
    refresh();
}
