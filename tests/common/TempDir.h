#pragma once
// A test class's temporary folder, made when a test first asks for it.
// QtTest makes every class to list its functions or rows and then ends the
// program by exit(), where no destructor runs: a folder made with the
// class would be left behind.
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qltest {

class TempDir {
public:
    bool isValid() const { return dir().isValid(); }
    QString path() const { return dir().path(); }
    QString filePath(const QString& name) const { return dir().filePath(name); }
    operator const QTemporaryDir&() const { return dir(); }

private:
    QTemporaryDir& dir() const {
        if (!dir_) dir_ = std::make_unique<QTemporaryDir>();
        return *dir_;
    }
    mutable std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace qltest
