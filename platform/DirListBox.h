#pragma once
// The folders of a path: the path's ancestors then its subfolders.
// Change is raised when Path changes.
#include "platform/ListBox.h"

class DirListBox : public ListBox {
    Q_OBJECT
public:
    DirListBox(Form* form, const QString& name, int index = -1);

    QString Path() const { return path_; }
    void setPath(const QString& p);
    void Refresh() override;
    void copyFrom(const Control& other) override;

private:
    QString path_;
    int ancestors_ = 0;
};
