/*
 * items_ holds the whole byte texts and their data, and the QComboBox shows each one's shownPart
 * in Unicode, kept in the same order. The updating_ flag silences Click and Change while code
 * edits the widget; setListIndex raises Click itself afterwards. Style 2 is a fixed drop-down and
 * every other style is editable. Text and ListIndex compare the edit text with the chosen item.
 */
#include "platform/ComboBox.h"
#include "platform/CodePage.h"
#include <QComboBox>
#include <QLineEdit>

ComboBox::ComboBox(Form* form, const QString& name, int index)
    : ComboBox(form, ControlKind::ComboBox, name, index) {}

ComboBox::ComboBox(Form* form, ControlKind kind, const QString& name, int index)
    : Control(form, kind, name, index) {
    width_ = 1215;
    height_ = 315;
    build();
}

void ComboBox::build() {
    auto* w = new QComboBox(parentWidget());
    w->setEditable(style_ != 2);
    // Enter in the edit field adds nothing to the widget, so the widget stays in step with items_.
    w->setInsertPolicy(QComboBox::NoInsert);
    connect(w, &QComboBox::currentIndexChanged, this, [this](int) {
        if (!updating_ && Click) Click();
    });
    if (w->lineEdit()) {
        // textEdited fires only for typing, so Change comes from the user here.
        connect(w->lineEdit(), &QLineEdit::textEdited, this, [this] { if (!updating_ && Change) Change(); });
        watchWidget(w->lineEdit());
    }
    attachWidget(w);
    rebuild();
}

QComboBox* ComboBox::comboWidget() const { return static_cast<QComboBox*>(widget()); }

void ComboBox::AddItem(const QByteArray& text, int index) {
    const int pos = listitems::insertPosition(items_, text, index, sorted_, FontCharset());
    items_.insert(pos, Item{text, 0});
    // Records where the last added item went.
    newIndex_ = pos;
    if (auto* w = comboWidget()) {
        updating_ = true;
        const QString keep = w->isEditable() ? w->currentText() : QString();
        const int cur = w->currentIndex();
        w->insertItem(pos, codepage::toShownUnicode(text, FontCharset()));
        // adding never chooses an item
        w->setCurrentIndex(cur < 0 ? -1 : (cur >= pos ? cur + 1 : cur));
        // When nothing was chosen, the typed text is put back in case the insert replaced it.
        if (w->isEditable() && cur < 0) w->setEditText(keep);
        updating_ = false;
    }
}

void ComboBox::RemoveItem(int index) {
    if (index < 0 || index >= items_.size()) return;
    items_.removeAt(index);
    if (auto* w = comboWidget()) {
        updating_ = true;
        w->removeItem(index);
        updating_ = false;
    }
}

void ComboBox::Clear() {
    items_.clear();
    if (auto* w = comboWidget()) {
        updating_ = true;
        w->clear();
        updating_ = false;
    }
}

QByteArray ComboBox::List(int i) const { return listitems::text(items_, i); }

void ComboBox::setList(int i, const QByteArray& t) {
    if (i < 0) return;
    // An index past the end appends through AddItem, which places the item in sorted order when
    // the list is sorted.
    if (i >= items_.size()) { AddItem(t); return; }
    items_[i].text = t;
    if (auto* w = comboWidget()) w->setItemText(i, codepage::toShownUnicode(t, FontCharset()));
}

int ComboBox::ListIndex() const {
    auto* w = comboWidget();
    if (!w) return -1;
    // An editable box whose text was edited away from the chosen item reports -1.
    if (w->isEditable() && w->currentIndex() >= 0 && w->currentText() != w->itemText(w->currentIndex())) return -1;
    return w->currentIndex();
}

void ComboBox::setListIndex(int i) {
    auto* w = comboWidget();
    if (!w) return;
    if (i < -1 || i >= items_.size()) return;
    // Whether the index changes is decided before the signal-free change, and Click is raised once
    // afterwards only if it did.
    const bool changed = ListIndex() != i;
    updating_ = true;
    w->setCurrentIndex(i);
    if (i < 0 && w->isEditable()) w->setEditText(QString());
    updating_ = false;
    if (changed && Click) Click();
}

long ComboBox::ItemData(int i) const { return listitems::data(items_, i); }
void ComboBox::setItemData(int i, long v) { listitems::setData(items_, i, v); }

void ComboBox::setSorted(bool s) {
    sorted_ = s;
    // Turning sorting off keeps the current order.
    if (s) {
        listitems::sort(items_, FontCharset());
        rebuild();
    }
}

void ComboBox::setStyle(int s) {
    if (s == style_) return;
    style_ = s;
    if (auto* w = comboWidget()) {
        updating_ = true;
        w->setEditable(s != 2);
        if (w->lineEdit()) {
            connect(w->lineEdit(), &QLineEdit::textEdited, this, [this] { if (!updating_ && Change) Change(); });
            watchWidget(w->lineEdit());
        }
        updating_ = false;
    }
}

QByteArray ComboBox::Text() const {
    auto* w = comboWidget();
    if (!w) return QByteArray();
    // A chosen item gives its whole text, not what shows of it.
    const int i = w->currentIndex();
    // The widget holds the shown part, so matching texts mean the item is chosen, and the full
    // bytes are returned.
    if (i >= 0 && i < items_.size() && w->currentText() == w->itemText(i)) return items_[i].text;
    // Typed text is converted back, with '?' for characters outside the code page.
    return codepage::fromUnicode(w->currentText(), FontCharset());
}

void ComboBox::setText(const QByteArray& t) {
    auto* w = comboWidget();
    if (!w) return;
    const QString u = codepage::toShownUnicode(t, FontCharset());
    if (w->isEditable()) {
        updating_ = true;
        const int i = w->findText(u);
        if (i >= 0) w->setCurrentIndex(i);
        // In an editable box a matching item is chosen and the edit text set, and Change is raised
        // even when the text is unchanged. In a fixed box, text matching no item changes nothing.
        w->setEditText(u);
        updating_ = false;
        if (Change) Change();
    } else {
        const int i = w->findText(u);
        if (i >= 0) setListIndex(i);
    }
}

void ComboBox::rebuild() {
    auto* w = comboWidget();
    if (!w) return;
    updating_ = true;
    const int cur = w->currentIndex();
    w->clear();
    for (const Item& it : items_) w->addItem(codepage::toShownUnicode(it.text, FontCharset()));
    // The old index is kept if still in range, so after a sort it names whatever item now sits
    // there.
    w->setCurrentIndex(cur < int(items_.size()) ? cur : -1);
    updating_ = false;
}

void ComboBox::applyColors() {
    Control::applyColors();
}

void ComboBox::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const ComboBox*>(&other)) {
        // sorted_ is copied without re-sorting the items.
        sorted_ = o->sorted_;
        setStyle(o->style_);
    }
    Control::copyFrom(other);
}
