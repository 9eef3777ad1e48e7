#pragma once
// Opening files by the name the file system holds. A name whose bytes are
// not valid in the locale's encoding (a name written under a Windows code
// page) turns into replacement characters when it becomes a QString, and
// that string names no file. Such a path is found again here by listing
// each folder whose name was lost and taking the one entry that reads the
// same; any other path (and a resource path, ":/...") is used as it is.
#include <QByteArray>
#include <QString>

class QFile;

// Whether a path holds characters that stand for bytes lost in decoding.
bool HasLostBytes(const QString& path);
// The bytes of the path as the file system holds them; for a path without
// lost bytes (or one that cannot be found) simply QFile::encodeName.
QByteArray NativeFilePath(const QString& path);
// Whether anything stands at the path given by its bytes.
bool NativePathExists(const QByteArray& nativePath);
// Opens a regular file for reading by its bytes.
bool OpenNativeFile(QFile& file, const QByteArray& nativePath);
// Opens a regular file (or a resource) for reading by any of the above.
bool OpenFileForReading(QFile& file, const QString& path);
// Whether the path names a regular file.
bool IsFileOnDisk(const QString& path);
// The whole file; empty when it cannot be read.
QByteArray ReadWholeFile(const QString& path);
