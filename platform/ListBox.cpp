/*
 * Keeps a list box's items as bytes with their data in items_, and mirrors them row for row in a
 * QListWidget that shows them in the font's charset. The selection and the current row live only
 * in the widget, so queries about them give -1, false or 0 when there is no widget. Changes made
 * from code set updating_ around the widget calls so the widget's selection signal raises no
 * Click; setListIndex raises Click itself, only when the choice changed.
 */
#include "platform/ListBox.h"
#include "platform/CodePage.h"
#include <QListWidget>
#include <QScrollBar>

ListBox::ListBox(Form* form, const QString& name, int index)
    : ListBox(form, ControlKind::ListBox, name, index) {}

ListBox::ListBox(Form* form, ControlKind kind, const QString& name, int index)
    : Control(form, kind, name, index) {
    width_ = 1215;
    height_ = 1035;
    build();
}

void ListBox::build() {
    auto* w = new QListWidget(parentWidget());
    w->setSelectionMode(QAbstractItemView::SingleSelection);
    w->setUniformItemSizes(true);
    w->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(w, &QListWidget::itemSelectionChanged, this, [this] {
        // Fires for user clicks and for any selection change the code makes outside updating_.
        if (!updating_ && Click) Click();
    });
    attachWidget(w);
    watchWidget(w->viewport());
}

QListWidget* ListBox::listWidget() const { return static_cast<QListWidget*>(widget()); }

void ListBox::AddItem(const QByteArray& text, int index) {
    // In a sorted list the item may land anywhere, and NewIndex reports where.
    const int pos = listitems::insertPosition(items_, text, index, sorted_, FontCharset());
    items_.insert(pos, Item{text, 0});
    newIndex_ = pos;
    if (auto* w = listWidget()) {
        updating_ = true;
        w->insertItem(pos, codepage::toShownUnicode(text, FontCharset()));
        updating_ = false;
    }
}

void ListBox::RemoveItem(int index) {
    if (index < 0 || index >= items_.size()) return;
    items_.removeAt(index);
    if (auto* w = listWidget()) {
        updating_ = true;
        delete w->takeItem(index);
        updating_ = false;
    }
    newIndex_ = -1;
}

void ListBox::Clear() {
    items_.clear();
    newIndex_ = -1;
    if (auto* w = listWidget()) {
        updating_ = true;
        w->clear();
        updating_ = false;
    }
}

QByteArray ListBox::List(int i) const { return listitems::text(items_, i); }

void ListBox::setList(int i, const QByteArray& t) {
    if (i < 0) return;
    // An index past the end adds the text as a new item, placed as AddItem places it.
    if (i >= items_.size()) { AddItem(t); return; }
    items_[i].text = t;
    if (auto* w = listWidget())
        if (QListWidgetItem* it = w->item(i)) it->setText(codepage::toShownUnicode(t, FontCharset()));
}

int ListBox::ListIndex() const {
    auto* w = listWidget();
    if (!w) return -1;
    const int r = w->currentRow();
    if (r < 0) return -1;
    // In single selection the current row can outlive its selection (setSelected with false); it
    // then counts as no choice. In the multi-select modes the current row is returned even when
    // unselected.
    if (multiSelect_ == 0 && !w->item(r)->isSelected()) return -1;
    return r;
}

void ListBox::setListIndex(int i) {
    auto* w = listWidget();
    if (!w) return;
    if (i < 0 || i >= items_.size()) {
        // Out of range deselects all; Click comes only if something was chosen before.
        const bool had = ListIndex() >= 0;
        updating_ = true;
        w->clearSelection();
        w->setCurrentRow(-1);
        updating_ = false;
        if (had && Click) Click();
        return;
    }
    const bool changed = ListIndex() != i;
    if (multiSelect_ == 0) {
        updating_ = true;
        w->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
        updating_ = false;
    } else {
        updating_ = true;
        // With several selectable rows only the focus row moves; the selected rows stay as they
        // were.
        w->setCurrentRow(i, QItemSelectionModel::NoUpdate);
        updating_ = false;
    }
    if (changed && Click) Click();
}

bool ListBox::Selected(int i) const {
    auto* w = listWidget();
    if (!w || i < 0 || i >= items_.size()) return false;
    return w->item(i)->isSelected();
}

void ListBox::setSelected(int i, bool s) {
    auto* w = listWidget();
    if (!w || i < 0 || i >= items_.size()) return;
    // Deselecting clears only when i is the chosen row, and raises no Click. In the multi-select
    // modes the change is made outside updating_, so the widget's signal raises Click.
    if (multiSelect_ == 0) {
        if (s) setListIndex(i);
        else if (ListIndex() == i) { updating_ = true; w->clearSelection(); updating_ = false; }
        return;
    }
    w->item(i)->setSelected(s);
}

int ListBox::SelCount() const {
    auto* w = listWidget();
    return w ? int(w->selectedItems().size()) : 0;
}

long ListBox::ItemData(int i) const { return listitems::data(items_, i); }
void ListBox::setItemData(int i, long v) { listitems::setData(items_, i, v); }

int ListBox::TopIndex() const {
    auto* w = listWidget();
    if (!w || items_.isEmpty()) return 0;
    // The item just inside the viewport's top-left corner is the first visible row; no hit gives
    // 0.
    QListWidgetItem* it = w->itemAt(2, 2);
    return it ? w->row(it) : 0;
}

void ListBox::setTopIndex(int i) {
    auto* w = listWidget();
    if (!w || i < 0 || i >= items_.size()) return;
    w->scrollToItem(w->item(i), QAbstractItemView::PositionAtTop);
}

void ListBox::setSorted(bool s) {
    sorted_ = s;
    // Turning sorting off keeps the current order.
    if (s) {
        listitems::sort(items_, FontCharset());
        rebuild();
    }
}

void ListBox::setMultiSelect(int m) {
    multiSelect_ = m;
    if (auto* w = listWidget())
        w->setSelectionMode(m == 1 ? QAbstractItemView::MultiSelection
                            : m == 2 ? QAbstractItemView::ExtendedSelection
                                     : QAbstractItemView::SingleSelection);
}

void ListBox::rebuild() {
    auto* w = listWidget();
    if (!w) return;
    // Clearing the widget drops its selection and current row along with the rows.
    updating_ = true;
    w->clear();
    for (const Item& it : items_) w->addItem(codepage::toShownUnicode(it.text, FontCharset()));
    updating_ = false;
}

// The shown text depends on the font's charset, so the rows are converted again.
void ListBox::fontChanged() { rebuild(); }

void ListBox::applyColors() {
    Control::applyColors();
}

void ListBox::copyFrom(const Control& other) {
    // Only the sorting flag and the selection mode are copied; the items are not.
    if (auto* o = qobject_cast<const ListBox*>(&other)) {
        sorted_ = o->sorted_;
        setMultiSelect(o->multiSelect_);
    }
    Control::copyFrom(other);
}
