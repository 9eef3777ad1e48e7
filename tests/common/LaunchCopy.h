#pragma once
// A fixture's bytes, with one text replaced, written under a name of the
// test's choosing (a direct-launch code in front, say). Returns the path, or
// an empty one when the text was missing or the file could not be written.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// A fixture's file written again with other bytes, under its own name in
// `dir` (made if missing), beside links to its media folders ("<name>_*")
// so that it reads as the fixture does. Returns the path, or an empty one.
inline QString WriteCopyBesideMedia(const QString& fixture, const QString& dir, const QByteArray& bytes) {
    const QFileInfo from(fixture);
    QDir().mkpath(dir);
    for (const QFileInfo& media : from.dir().entryInfoList({from.completeBaseName() + QStringLiteral("_*")}))
        QFile::link(media.absoluteFilePath(), dir + QLatin1Char('/') + media.fileName());
    const QString to = dir + QLatin1Char('/') + from.fileName();
    QFile out(to);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) return {};
    return to;
}
