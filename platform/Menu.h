#pragma once
// A menu entry. Top-level menus (made with the form) show in the form's menu
// bar; entries made with a parent menu go into its drop-down. A caption "-"
// is a separator.
#include "platform/Control.h"

class QAction;
class QMenu;

class Menu : public Control {
    Q_OBJECT
public:
    Menu(Form* form, const QString& name, int index = -1);
    Menu(Menu* parent, const QString& name, int index = -1);

    QByteArray Caption() const { return caption_; }
    void setCaption(const QByteArray& c);
    void setVisible(bool v) override;
    void setEnabled(bool e) override;
    bool Checked() const { return checked_; }
    void setChecked(bool c);
    Menu* parentMenu() const { return parent_; }
    QAction* action() const { return action_; }
    QMenu* subMenu();

    void copyFrom(const Control& other) override;

private:
    void refresh();
    Menu* parent_ = nullptr;
    QByteArray caption_;
    bool checked_ = false;
    QAction* action_ = nullptr;
    QMenu* menu_ = nullptr;
};
