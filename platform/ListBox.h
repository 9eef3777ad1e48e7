/*
 * Declares a list box control whose items are kept as bytes plus data, with a QListWidget as their
 * view; the protected constructor and members let another control kind reuse the same list.
 */
#pragma once
// A list of single-byte items. Setting ListIndex (or a click) raises Click.
// Sorted lists keep their items in case-insensitive order.
#include "platform/Control.h"
#include "platform/ListItems.h"
#include <QList>

class QListWidget;

class ListBox : public Control {
    Q_OBJECT
public:
    ListBox(Form* form, const QString& name, int index = -1);

    void AddItem(const QByteArray& text, int index = -1);
    void RemoveItem(int index);
    void Clear();
    QByteArray List(int i) const;          // "" outside the list
    void setList(int i, const QByteArray& t);
    int ListCount() const { return int(items_.size()); }
    int ListIndex() const;                 // -1 none
    void setListIndex(int i);
    bool Selected(int i) const;
    void setSelected(int i, bool s);
    int SelCount() const;
    long ItemData(int i) const;
    void setItemData(int i, long v);
    int NewIndex() const { return newIndex_; }
    int TopIndex() const;
    void setTopIndex(int i);
    bool Sorted() const { return sorted_; }
    void setSorted(bool s);
    int MultiSelect() const { return multiSelect_; }   // 0 none, 1 simple, 2 extended
    void setMultiSelect(int m);
    QByteArray Text() const { return List(ListIndex()); }

    QListWidget* listWidget() const;
    void copyFrom(const Control& other) override;

protected:
    ListBox(Form* form, ControlKind kind, const QString& name, int index);
    void applyColors() override;
    void fontChanged() override;
    void rebuild();

    using Item = ListItem;
    // The items in shown order; the widget holds one row per item at the same index.
    QList<Item> items_;
    // Where AddItem last put an item; -1 after a removal or clearing.
    int newIndex_ = -1;
    bool sorted_ = false;
    int multiSelect_ = 0;
    // Set while code changes the widget, so the selection signal raises no Click.
    bool updating_ = false;

private:
    void build();
};
