#pragma once
// A fixture's bytes, with one text replaced, written under a name of the
// test's choosing (a direct-launch code in front, say). Returns the path, or
// an empty one when the text was missing or the file could not be written.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

inline QByteArray WriteLaunchCopy(QByteArray content, const QByteArray& from, const QByteArray& to,
                                  const QTemporaryDir& dir, const QByteArray& name) {
    if (content.isEmpty()) return {};
    if (!from.isEmpty()) {
        if (!content.contains(from)) return {};
        content.replace(from, to);
    }
    const QByteArray path = QFile::encodeName(dir.path()) + '/' + name;
    QFile f(QFile::decodeName(path));
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return {};
    return path;
}
