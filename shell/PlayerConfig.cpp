#include "shell/PlayerConfig.h"
#include "shell/InstanceFolder.h"
#include "shell/EndCleanup.h"
#include "shell/Diagnostics.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/ModuleState.h"
#include "shell/PrivateFolders.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>
#include <memory>

using namespace basic;

QByteArray WorkingFolder;
QByteArray TempVariableName = "Temp";

namespace {
QString programFolder() {
    if (!ProgramFolder.isEmpty()) return QFile::decodeName(ProgramFolder);
    return QCoreApplication::applicationDirPath();
}

QString pathOf(const QByteArray& p) { return QFile::decodeName(p); }

// The documents subfolder's name is an interface text in the code page.
QString quillomatFilesName() {
    QByteArray name = UI(880);
    if (name.isEmpty()) name = "My Quillomat Files";
    return codepage::toUnicode(name, FontCharset);
}

bool folderExists(const QString& path) {
    QFileInfo fi(path);
    return fi.exists() && fi.isDir();
}

// Lines end at CR LF, CR or LF: a hand-edited file may use any of them.
QList<QByteArray> splitLines(const QByteArray& data) {
    QList<QByteArray> lines;
    QByteArray cur;
    for (int i = 0; i < data.size(); ++i) {
        const char c = data[i];
        if (c == '\r' || c == '\n') {
            lines << cur;
            cur.clear();
            if (c == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.isEmpty()) lines << cur;
    return lines;
}
} // namespace

QString PlayerConfigPath() { return programFolder() + QStringLiteral("/ql.config"); }

PlayerConfigValues ReadPlayerConfig() {
    PlayerConfigValues v;
    if (IsSpecialEdition()) return v;
    QFile f(PlayerConfigPath());
    if (!QFileInfo(f.fileName()).isFile()) {
        QByteArray content = "USERPROFILE\r\n";
        content += (LanguageBase == 10000 || LanguageBase == 14000) ? "HANGMAN\r\n" : "FLOWER\r\n";
        content += "ATJLXAQGKM\r\n";
        // A program folder that cannot be written to (a system-wide
        // install) must not stop the player: it runs on the defaults. The
        // file is made whole or not at all, so that a full disk does not
        // leave a cut one for the next start to read.
        ReplaceUserFile(f.fileName(), content);
        v.workingFolderMode = "USERPROFILE";
        return v;
    }
    if (!f.open(QIODevice::ReadOnly))
        throw PlayerError(ErrPathFileAccess, "Path/File access error");
    const QList<QByteArray> lines = splitLines(f.readAll());
    f.close();
    if (lines.isEmpty())
        throw PlayerError(62, "Input past end of file");
    v.workingFolderMode = Trim(lines.value(0));
    v.hangmanLine = Trim(lines.value(1));
    return v;
}

QByteArray ChooseHangmanStyle(const QByteArray& hangmanLine) {
    const QByteArray line = LCase(Trim(hangmanLine));
    if (line == "hangman") return "hang";
    if (line == "flower") return "flow";
    if (LanguageBase == 10000 || LanguageBase == 14000) {
        if (InStr(ProgramTitle, "Tarvelo!") > 0 || InStr(ProgramTitle, "Practorium") > 0) return "flow";
        return "hang";
    }
    return "flow";
}

bool IsUsableFolderName(const QByteArray& folder) {
    if (folder.isEmpty() || folder == "/////") return false;
    const char c = UCase(Left(folder, 1))[0];
    if (c >= 'A' && c <= 'Z') return folder.size() >= 2 && folder[1] == ':';  // a drive letter
    // An absolute path of this platform; the "/////" family stays unusable.
    return folder.startsWith('/') && !folder.startsWith("//");
}

void InitWorkingFolder(const QByteArray& workingFolderMode) {
    QByteArray mode = workingFolderMode;
    if (Len(MyDocumentsFolder) < 6) {
        mode = "App.Path";
        MyDocumentsFolder = "/////";
    }
    if (LCase(mode) == "userprofile" &&
        (!IsUsableFolderName(MyDocumentsFolder) || !folderExists(pathOf(MyDocumentsFolder))))
        mode = "App.Path";

    QString defaultFolder;
    if (LCase(mode) == "userprofile") {
        defaultFolder = pathOf(MyDocumentsFolder) + '/' + quillomatFilesName();
        if (!folderExists(defaultFolder) && !QDir().mkdir(defaultFolder))
            throw PlayerError(ErrPathFileAccess, "Path/File access error");
    } else if (LCase(mode) == "app.path") {
        defaultFolder = programFolder();
    } else {
        defaultFolder = pathOf(mode);
        if (!folderExists(defaultFolder) && !QDir().mkdir(defaultFolder))
            throw PlayerError(ErrPathNotFound, "Path not found");
    }

    WorkingFolder = LoadWorkingFolderSetting();
    if (WorkingFolder.isEmpty()) {
        WorkingFolder = QFile::encodeName(defaultFolder);
        SaveWorkingFolderSetting(WorkingFolder);
    }
}

QString SystemTempFolder() {
    QString t = qEnvironmentVariable("TEMP");
    if (t.isEmpty()) t = QDir::tempPath();
    while (t.size() > 1 && t.endsWith('/')) t.chop(1);
    return t;
}

void ChooseTempFolder() {
    QString temp;
    if (IsUsableFolderName(MyDocumentsFolder) && folderExists(pathOf(MyDocumentsFolder)))
        temp = pathOf(MyDocumentsFolder) + '/' + quillomatFilesName() + QStringLiteral("/Temp");
    else
        temp = DefaultTempRoot();
    // The documents subfolder may not exist yet (the program folder is the
    // working folder): the whole path is made rather than fail at start.
    // Media are written under this root with names that files choose, so
    // it must be this user's alone.
    const QString why = MakePrivateFolder(temp);
    if (!why.isEmpty()) throw PlayerError(ErrPathFileAccess, "Path/File access error\r\r" + codepage::fromUnicode(why, FontCharset));
    TempFolder = QFile::encodeName(temp);
}

QByteArray LoadWorkingFolderSetting() {
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillomat"),
                QStringLiteral("Quillomat"));
    return QFile::encodeName(s.value(QStringLiteral("Run/Third")).toString());
}

void SaveWorkingFolderSetting(const QByteArray& folder) {
    // Written (through a temporary file and a lock of the toolkit's) while
    // a signal's end waits, so that neither is left behind. The toolkit
    // renames the whole new file over the old one, so a failed write (a
    // full disk) keeps the old settings; it is logged.
    const EndWriteHold hold;
    if (!hold) return;
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillomat"),
                QStringLiteral("Quillomat"));
    s.setValue(QStringLiteral("Run/Third"), QFile::decodeName(folder));
    s.sync();
    if (s.status() != QSettings::NoError)
        qCWarning(lcQuillomatFile).noquote() << QStringLiteral("kept \"%1\" as it was: the settings cannot be written")
                                                    .arg(s.fileName());
}

// --- Running players -------------------------------------------------------

namespace {
struct InstanceRegistration {
    std::unique_ptr<QLockFile> own;
    bool decided = false;
    bool previous = false;
};
InstanceRegistration& registration() {
    static InstanceRegistration r;
    return r;
}
} // namespace

bool PreviousInstanceRunning() {
    InstanceRegistration& r = registration();
    if (r.decided) return r.previous;
    r.decided = true;
    // The own media folder comes first and whatever happens to the list of
    // running players: without it this player's media would lie where
    // another player's do.
    OpenInstanceFolder();
    QString root = pathOf(TempFolder);
    if (root.isEmpty()) root = DefaultTempRoot();
    const QString dir = root + QStringLiteral("/running");
    // Lock files are only kept in a private root, never through a link.
    if (!MakePrivateFolder(root).isEmpty() || !IsLinkFreeChain(root, QStringLiteral("running"), true))
        return r.previous;
    // Every live player holds the lock file named after its process; a
    // lock whose owner has gone is stale and taken over (then dropped).
    const QStringList others = QDir(dir).entryList({QStringLiteral("player-*.lock")}, QDir::Files);
    const QString ownName = QStringLiteral("player-%1.lock").arg(QCoreApplication::applicationPid());
    for (const QString& name : others) {
        if (name == ownName) continue;
        QLockFile probe(dir + '/' + name);
        if (probe.tryLock(0)) {
            probe.unlock();
        } else if (probe.error() == QLockFile::LockFailedError) {
            r.previous = true;
        }
    }
    r.own = std::make_unique<QLockFile>(dir + '/' + ownName);
    r.own->setStaleLockTime(0);
    // Taken and noted for a signal's end in one step.
    const EndWriteHold hold;
    if (hold && r.own->tryLock(0)) NoteEndLeftover(EndLeftover::RunningLock, QFile::encodeName(dir + '/' + ownName));
    return r.previous;
}

void ResetInstanceRegistration() {
    InstanceRegistration& r = registration();
    CloseInstanceFolder();
    NoteEndLeftover(EndLeftover::RunningLock, {});
    r.own.reset();
    r.decided = false;
    r.previous = false;
}
