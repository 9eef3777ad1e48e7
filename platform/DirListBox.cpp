#include "platform/DirListBox.h"
#include "platform/CodePage.h"
#include <QDir>
#include <QListWidget>

DirListBox::DirListBox(Form* form, const QString& name, int index)
    : ListBox(form, ControlKind::DirListBox, name, index) {
    path_ = QDir::currentPath();
    Refresh();
    // a double click opens the folder
    connect(listWidget(), &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        const int row = listWidget()->row(it);
        QStringList chain;
        for (QDir up(path_);; ) {
            chain.prepend(up.absolutePath());
            if (!up.cdUp()) break;
        }
        if (row < chain.size()) setPath(chain[row]);
        else setPath(QDir(path_).absoluteFilePath(codepage::toUnicode(List(row), FontCharset())));
    });
}

void DirListBox::setPath(const QString& p) {
    const QString clean = QDir::cleanPath(QDir(p).absolutePath());
    const bool changed = clean != path_;
    path_ = clean;
    Refresh();
    if (changed && Change) Change();
}

void DirListBox::Refresh() {
    QStringList chain;
    for (QDir up(path_);; ) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp()) break;
    }
    items_.clear();
    for (const QString& c : chain) {
        const QString shown = c == QStringLiteral("/") ? c : QDir(c).dirName();
        items_.append(Item{codepage::fromUnicode(shown, FontCharset()), 0});
    }
    ancestors_ = int(chain.size());
    for (const QString& n : QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        items_.append(Item{codepage::fromUnicode(n, FontCharset()), 0});
    rebuild();
    updating_ = true;
    if (auto* w = listWidget()) w->setCurrentRow(ancestors_ - 1);
    updating_ = false;
}

void DirListBox::copyFrom(const Control& other) {
    if (auto* o = qobject_cast<const DirListBox*>(&other)) path_ = o->path_;
    ListBox::copyFrom(other);
    Refresh();
}
