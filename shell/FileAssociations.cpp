/*
 * Registers the activity types with a freedesktop desktop for the current user. From one table of
 * kinds it builds a shared-MIME-info package, with four globs per kind taken from
 * AssociatedExtensions. It also builds a desktop entry whose Exec line comes from
 * DesktopOpenCommand, and merges default-application lines into the user's mimeapps.list. Each
 * file is written only when its content changes, under an EndWriteHold. The refresh tools run only
 * for the package or entry that changed.
 */
#include "shell/FileAssociations.h"
#include "shell/EndCleanup.h"
#include "shell/PrivateFolders.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {
struct KindType {
    const char* letters;
    const char* mime;
    const char* comment;
};
// Row order sets the order of the package's types, the entry's MimeType list and the default
// lines.
constexpr KindType kTypes[] = {
    {"dl", "application/x-quillomat-text-match", "Quillomat text match activity"},
    {"dp", "application/x-quillomat-picture-match", "Quillomat picture match activity"},
    {"ds", "application/x-quillomat-sound-match", "Quillomat sound match activity"},
    {"ss", "application/x-quillomat-pic-sound", "Quillomat picture and sound activity"},
    {"tx", "application/x-quillomat-mix-gap", "Quillomat mix and gap activity"},
    {"dd", "application/x-quillomat-dialogue", "Quillomat dialogue activity"},
    {"dm", "application/x-quillomat-multi-choice", "Quillomat multiple choice activity"},
    {"gr", "application/x-quillomat-grid-match", "Quillomat grid match activity"},
};
const char* const kDesktopName = "quillomat-play.desktop";

// Writes the file only when its content differs; true when it did. The
// defaults list belongs to every program of the user: it is replaced whole
// or not at all, never cut short.
bool writeIfChanged(const QString& path, const QByteArray& content) {
    QFile old(path);
    // A file that cannot be opened falls through to a write.
    if (old.open(QIODevice::ReadOnly) && old.readAll() == content) return false;
    old.close();
    // A signal's end waits for the folders and the write.
    const EndWriteHold hold;
    if (!hold) return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The result is ReplaceUserFile's, so a failed replace reports no change.
    return ReplaceUserFile(path, content);
}

// The default-application lines for our types, keeping every other line.
QByteArray mergedDefaults(const QByteArray& existing) {
    QList<QByteArray> lines = existing.split('\n');
    // A trailing newline leaves an empty last piece; it is dropped so the join below does not add
    // a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    QList<QByteArray> ours;
    // Each line reads like "application/x-quillomat-text-match=quillomat-play.desktop;".
    for (const auto& t : kTypes) ours << QByteArray(t.mime) + '=' + kDesktopName + ';';

    QList<QByteArray> out;
    bool inDefaults = false, seenDefaults = false;
    auto isOurKey = [](const QByteArray& line) {
        for (const auto& t : kTypes)
            if (line.startsWith(QByteArray(t.mime) + '=')) return true;
        return false;
    };
    for (const QByteArray& line : lines) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith('[')) {
            // Our lines are appended just before the header that closes the defaults group, so
            // they end that group.
            if (inDefaults) out << ours;  // end of our group
            inDefaults = trimmed == "[Default Applications]";
            if (inDefaults) seenDefaults = true;
            out << line;
            continue;
        }
        // Lines for our types are dropped only inside a defaults group; the same keys under other
        // groups are kept. For example, "[Default Applications]", "text/plain=x.desktop;", "[Added
        // Associations]" becomes the header, the text/plain line, our eight lines and then "[Added
        // Associations]".
        if (inDefaults && isOurKey(trimmed)) continue;
        out << line;
    }
    // Covers a defaults group that runs to the end of the file.
    if (inDefaults) out << ours;
    if (!seenDefaults) {
        // An empty or missing list yields only the new group, with no leading blank line.
        if (!out.isEmpty() && !out.last().trimmed().isEmpty()) out << QByteArray();
        out << "[Default Applications]" << ours;
    }
    // The result always ends in exactly one newline.
    return out.join('\n') + '\n';
}
} // namespace

QList<QByteArray> AssociatedExtensions() {
    return {".QDL",  ".QDP",  ".QDS",  ".QSS",  ".QTX",  ".QDD",  ".QDM",  ".QGR",
            "._DL",  "._DP",  "._DS",  "._SS",  "._DM",  "._DD",  "._TX",  "._GR",
            ".qdl3", ".qdp3", ".qds3", ".qss3", ".qtx3", ".qdd3", ".qdm3", ".qgr3",
            "._dl3", "._dp3", "._ds3", "._ss3", "._dm3", "._dd3", "._tx3", "._gr3"};
}

QByteArray MimeTypeForLetters(const QByteArray& letters) {
    // Case-insensitive; letters of no kind give an empty type.
    const QByteArray l = letters.toLower();
    for (const auto& t : kTypes)
        if (l == t.letters) return t.mime;
    return {};
}

QString DesktopOpenCommand(const QString& programPath) {
    // Quoting rules of desktop entries: inside double quotes a backslash
    // escapes '"', '`', '$' and '\'; the value itself then doubles every
    // backslash, and a literal '%' is written '%%'.
    QString quoted;
    for (const QChar c : programPath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    // A single backslash becomes four: two from the escape above, then each doubled. A '"' comes
    // out as \\".
    quoted.replace('\\', QStringLiteral("\\\\"));
    // "50%" becomes "50%%", so it is not taken as a field code.
    quoted.replace('%', QStringLiteral("%%"));
    // %f hands the file over as one argument, blanks and all.
    return '"' + quoted + QStringLiteral("\" %f");
}

AssociationFiles AssociationFilePaths(const QString& dataRoot) {
    return {dataRoot + QStringLiteral("/mime/packages/quillomat-play.xml"),
            dataRoot + QStringLiteral("/applications/") + kDesktopName,
            dataRoot + QStringLiteral("/applications/mimeapps.list")};
}

void RegisterFileAssociations(const QString& dataRootIn, const QString& programPathIn, bool refreshDatabases) {
    const QString dataRoot = dataRootIn.isEmpty()
                                 ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                 : dataRootIn;
    const QString programPath =
        programPathIn.isEmpty() ? QCoreApplication::applicationFilePath() : programPathIn;
    // Without a data location, nothing is written.
    if (dataRoot.isEmpty()) return;
    const AssociationFiles files = AssociationFilePaths(dataRoot);

    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n";
    const QList<QByteArray> exts = AssociatedExtensions();
    for (const auto& t : kTypes) {
        xml += "  <mime-type type=\"" + QByteArray(t.mime) + "\">\n";
        xml += "    <comment>" + QByteArray(t.comment) + "</comment>\n";
        for (const QByteArray& e : exts)
            if (e.right(e.endsWith('3') ? 3 : 2).left(2).toLower() == t.letters)
                xml += "    <glob pattern=\"*" + e + "\"/>\n";
        xml += "  </mime-type>\n";
    }
    xml += "</mime-info>\n";

    QByteArray mimeList;
    for (const auto& t : kTypes) mimeList += QByteArray(t.mime) + ';';
    QByteArray desktop = "[Desktop Entry]\n"
                         "Type=Application\n"
                         "Name=Quillomat Play\n"
                         "Comment=QuillomatPlay\n"
                         "Exec=" + DesktopOpenCommand(programPath).toUtf8() + "\n"
                         "Terminal=false\n"
                         "NoDisplay=true\n"
                         "Categories=Education;\n"
                         "MimeType=" + mimeList + "\n";

    QByteArray existingDefaults;
    {
        QFile f(files.defaultsList);
        // A missing list reads as empty, which makes mergedDefaults build a fresh group.
        if (f.open(QIODevice::ReadOnly)) existingDefaults = f.readAll();
    }

    const bool mimeChanged = writeIfChanged(files.mimePackage, xml);
    const bool desktopChanged = writeIfChanged(files.desktopEntry, desktop);
    // A change to the defaults list starts no refresh tool.
    writeIfChanged(files.defaultsList, mergedDefaults(existingDefaults));

    if (!refreshDatabases) return;
    if (mimeChanged) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        // The tool is started detached and not waited for; if it is not installed, no refresh
        // runs.
        if (!tool.isEmpty()) QProcess::startDetached(tool, {dataRoot + QStringLiteral("/mime")});
    }
    if (desktopChanged) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-desktop-database"));
        if (!tool.isEmpty()) QProcess::startDetached(tool, {dataRoot + QStringLiteral("/applications")});
    }
}
