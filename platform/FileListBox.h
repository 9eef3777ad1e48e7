#pragma once
// The files of a folder that match a pattern ("*.qdl;*.qdp", case-insensitive),
// sorted by name.
#include "platform/ListBox.h"

class FileListBox : public ListBox {
    Q_OBJECT
public:
    FileListBox(Form* form, const QString& name, int index = -1);

    QString Path() const { return path_; }
    void setPath(const QString& p);
    QString Pattern() const { return pattern_; }
    void setPattern(const QString& p);
    // The chosen file's name (no folder); setting a name with wildcards sets
    // Pattern, a name with a folder sets Path too.
    QString FileName() const;
    void setFileName(const QString& n);
    void Refresh() override;
    bool Hidden = false;
    bool System = false;
    std::function<void()> PathChange, PatternChange;

    void copyFrom(const Control& other) override;

private:
    QString path_;
    QString pattern_ = QStringLiteral("*.*");
};
