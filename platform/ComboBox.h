/*
 * Declares a combo box control. Its entries live in its own item list, items_, next to a Qt combo
 * widget, and accessors over that list give the text, item data, selected index, sorting and
 * style. TopIndex and MultiSelect always read 0, and setTopIndex ignores its argument.
 */
#pragma once
// A drop-down list. Style 0 drop-down combo (editable), 1 simple combo,
// 2 drop-down list (choose only). Click on a choice, Change on typing.
#include "platform/Control.h"
#include "platform/ListItems.h"
#include <QList>

class QComboBox;

class ComboBox : public Control {
    Q_OBJECT
public:
    ComboBox(Form* form, const QString& name, int index = -1);

    void AddItem(const QByteArray& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QByteArray List(int i) const;
    void setList(int i, const QByteArray& t);
    // Counts the entries kept in items_, not the rows of the widget.
    int ListCount() const { return int(items_.size()); }
    int ListIndex() const;
    void setListIndex(int i);
    // A negative index is never selected, so when ListIndex reports -1 for no choice, no entry
    // matches.
    bool Selected(int i) const { return i >= 0 && i == ListIndex(); }
    long ItemData(int i) const;
    void setItemData(int i, long v);
    int NewIndex() const { return newIndex_; }
    int TopIndex() const { return 0; }
    void setTopIndex(int) {}
    bool Sorted() const { return sorted_; }
    void setSorted(bool s);
    int MultiSelect() const { return 0; }
    int Style() const { return style_; }
    void setStyle(int s);
    QByteArray Text() const;
    void setText(const QByteArray& t);
    bool Locked = false;

    QComboBox* comboWidget() const;
    void copyFrom(const Control& other) override;

protected:
    ComboBox(Form* form, ControlKind kind, const QString& name, int index);
    void applyColors() override;
    void rebuild();

    using Item = ListItem;
    QList<Item> items_;
    // Starts at -1, before any item has been added.
    int newIndex_ = -1;
    bool sorted_ = false;
    int style_ = 0;
    bool updating_ = false;

private:
    void build();
};
