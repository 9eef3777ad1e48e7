#pragma once
// The ordinary player registers its activity-file extensions with the
// desktop for the current user: one shared-MIME-info package naming the
// 32 extensions, a desktop entry whose open command quotes the program's
// path, and the default-application lines that point the types at it.
#include <QByteArray>
#include <QList>
#include <QString>

// The 32 extensions in their registration order (".QDL" ... "._gr3").
QList<QByteArray> AssociatedExtensions();
// The MIME type of the kind whose extensions end in the two letters.
QByteArray MimeTypeForLetters(const QByteArray& letters);

// The Exec value of the desktop entry: the program path in double quotes
// and the file placeholder, so that a path with blanks opens as one.
QString DesktopOpenCommand(const QString& programPath);

struct AssociationFiles {
    QString mimePackage;   // <data>/mime/packages/quillomat-play.xml
    QString desktopEntry;  // <data>/applications/quillomat-play.desktop
    QString defaultsList;  // <data>/applications/mimeapps.list
};
AssociationFiles AssociationFilePaths(const QString& dataRoot);

// Writes (or refreshes) the three files under dataRoot, the user's data
// folder by default. A file that cannot be written whole stays as it was
// (the failure is logged and the start goes on, like the registry calls').
// When something changed and refreshDatabases is set, the desktop's caches are
// rebuilt in the background.
void RegisterFileAssociations(const QString& dataRoot = QString(), const QString& programPath = QString(),
                              bool refreshDatabases = true);
