#include "platform/DriveListBox.h"
#include <QComboBox>
#include <QDir>

DriveListBox::DriveListBox(Form* form, const QString& name, int index)
    : ComboBox(form, ControlKind::DriveListBox, name, index) {
    setStyle(2);
    Refresh();
}

void DriveListBox::Refresh() {
    updating_ = true;
    items_.clear();
    for (const QFileInfo& fi : QDir::drives()) items_.append(Item{fi.absoluteFilePath().toLocal8Bit(), 0});
    rebuild();
    if (auto* w = comboWidget()) w->setCurrentIndex(items_.isEmpty() ? -1 : 0);
    updating_ = false;
}

QString DriveListBox::Drive() const { return QString::fromLocal8Bit(Text()); }

void DriveListBox::setDrive(const QString& d) {
    for (int i = 0; i < ListCount(); ++i)
        if (QString::fromLocal8Bit(List(i)).compare(d.left(List(i).size()), Qt::CaseInsensitive) == 0) {
            setListIndex(i);
            if (Change) Change();
            return;
        }
}
