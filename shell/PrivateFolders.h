#pragma once
// Folders and files the player writes on a machine that other users share.
// The temporary root belongs to this user alone (owned, no link, no access
// for group or others); every folder below it is checked not to be a link
// before anything is written into it or emptied; files are written under
// a temporary name and renamed into place, so that no link planted at the
// final name is ever followed.
#include <QByteArray>
#include <QFile>
#include <QString>
#include "platform/UserFiles.h"
#include <cstdio>
#include <unistd.h>

// Makes sure path is a folder of this user that nobody else can reach:
// creates it (mode 0700) when missing and create is set, takes group and
// other access away from a folder of this user, and refuses a link, a
// non-folder or a folder of another user. Returns "" when the folder is
// fit, else why it is not (a sentence for the user).
QString MakePrivateFolder(const QString& path, bool create = true);

// True when others may create entries in folder: it is not this user's,
// or group or others may write into it (the shared system temp folder).
bool IsSharedFolder(const QString& folder);

// A folder only this user can reach, for a temporary root when the
// system's temp folder is shared: the user's runtime folder, else the
// user's cache folder. "" when neither is usable.
QString UserPrivateBase();

// The temporary root the player uses when the documents folder is not
// usable: <temp>/Quillomat3Temp, where <temp> is the system's temp folder
// unless that is shared, then the user's private base.
QString DefaultTempRoot();

// A folder directly inside a checked folder: true when it is a real folder
// (no link) of this user, created (0700) when missing.
bool EnsureOwnSubfolder(const QString& path);

// True when every level of `relative` (folders separated by '/') below
// root is a real folder and no link; the root itself is checked too.
// A missing level is created when create is set, else makes it false.
bool IsLinkFreeChain(const QString& root, const QString& relative, bool create);

// Writes a whole file under a temporary name beside path and renames it
// into place: a link at path is replaced, never followed, and no reader
// sees half a file.
bool WriteFileReplacing(const QString& path, const char* data, qsizetype size);
inline bool WriteFileReplacing(const QString& path, const QByteArray& bytes) {
    return WriteFileReplacing(path, bytes.constData(), bytes.size());
}

// Writes a whole file of the user's kept outside the private folders (the
// settings, the desktop's association files, the configuration file) the
// same way, but as the user's other programs expect of it: a link at path
// stays a link and the file it leads to is replaced, the old file's mode
// stays, and the new content is on the disk before it takes the old one's
// place. A failed write leaves the old file as it was and logs why. The
// path is taken as the file system names it.
bool ReplaceUserFile(const QByteArray& path, const char* data, qsizetype size);
inline bool ReplaceUserFile(const QString& path, const QByteArray& bytes) {
    return ReplaceUserFile(QFile::encodeName(path), bytes.constData(), bytes.size());
}

// Opens path (its bytes as the file system holds them, a link followed)
// for reading when it is a regular file; false for anything else (a FIFO
// is not waited on), with errno telling why.
bool OpenRegularFileForReading(QFile& file, const QByteArray& path,
                               QIODevice::OpenMode mode = QIODevice::ReadOnly);

// True when path (not followed if a link) is a regular file owned by this
// user.
bool IsOwnRegularFile(const QString& path);
