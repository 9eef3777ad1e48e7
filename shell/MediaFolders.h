#pragma once
// The temporary media folders into which the media of binary files are
// unpacked, one branch per read mode:
//   <media root>/play/{audio,images}    mode "open"
//   <media root>/view/{audio,images}    mode "view"
//   <media root>/import/{audio,images}  mode "import"
// The media root is this player's own folder while one is open
// (InstanceFolder.h), else TempFolder itself; a player that asked for a
// folder of its own and got none unpacks nothing. The emptying of the
// "play" branch waits while another player on the same temporary root shows
// an activity or a worksheet.
//
// Paths in the module state are in the file system's encoding (as
// QFile::encodeName gives them); media names read from activity files are
// texts in the code page and are turned into file names by MediaNameOnDisk.
#include <QByteArray>
#include <QList>
#include <QString>
#include <map>

extern QByteArray MediaFolderPath;   // folder of the last extraction, no trailing separator
extern QByteArray MediaFilePath;     // file of the last extraction
extern int OtherPlayerBusy;          // -1 when the last emptying found another player at work

// A media name from a file may only be a plain file name: not empty, no
// path separator, not "." or "..", no drive or stream colon, no control
// characters. Anything else could reach outside its media folder.
bool IsSafeMediaName(const QByteArray& name);

// The file-system form of a text of the code page (a media name, a stem).
QByteArray MediaNameOnDisk(const QByteArray& name);
// Joins a folder and a name with one separator.
QByteArray JoinPath(const QByteArray& folder, const QByteArray& name);

// The path of the entry `name` (code page text) in folder. When no entry of
// exactly that name exists, the name's own code page bytes are tried (an old
// archive unpacked as it was leaves them so), then an entry whose name
// differs only in letter case (files copied from systems that ignore case),
// in the file system's encoding before the code page's; when there is none
// either, the path of the converted name is returned.
QByteArray FindMediaFile(const QByteArray& folder, const QByteArray& name);

// The same lookup for many names in one folder: the folder is listed at
// most once, at the first name not found exactly, and later names are
// matched against that list.
class MediaFolderIndex {
public:
    explicit MediaFolderIndex(const QByteArray& folder);
    QByteArray find(const QByteArray& name);             // a code page text
    QByteArray findOnDisk(const QByteArray& diskName);   // a name as the file system holds it

private:
    // The entry whose name differs from `wanted` only in case, or "".
    QByteArray findFolded(const QString& wanted);
    QByteArray folder_;
    bool listed_ = false;
    std::map<QString, QByteArray> byFolded_;          // case-folded name -> name on disk
    std::map<QString, QByteArray> byCodePageFolded_;  // the same for names in code page bytes
};

// The branch of a read mode: "play" for "open", "view", "import"; empty for
// any other mode.
QByteArray MediaBranchOf(const QByteArray& mode);

// Writes one embedded medium as <media root>/<branch>/<subfolder>/<name> and
// sets MediaFolderPath and MediaFilePath. A file of that name that already
// holds the same bytes is left alone; one with other content is replaced,
// so that a file always shows its own media. An empty name writes nothing
// and leaves MediaFilePath empty. Returns 0 or a failure number: an unsafe
// name, an unknown mode, no TempFolder, no media folder of the player's own
// (readerr::NoOwnMediaFolder), or a folder or file that cannot be written.
int ExtractMediaFile(const char* data, qsizetype size, const QByteArray& name, const QByteArray& subfolder,
                     const QByteArray& mode);
// The first step of ExtractMediaFile, for media written piece by piece: makes
// the folders, checks the name, sets MediaFolderPath and MediaFilePath (empty
// for an empty name) and removes a link that stands at that path.
int PrepareMediaFile(const QByteArray& name, const QByteArray& subfolder, const QByteArray& mode);
inline int ExtractMediaFile(const QByteArray& bytes, const QByteArray& name, const QByteArray& subfolder,
                            const QByteArray& mode) {
    return ExtractMediaFile(bytes.constData(), bytes.size(), name, subfolder, mode);
}

// Empties <media root>/play/audio and <media root>/play/images (files only,
// ignoring failures), and those directly below TempFolder that earlier
// versions used, unless another live player on this temporary root shows
// an activity or a worksheet; then OtherPlayerBusy is -1 and nothing is
// deleted.
void ClearPlayMediaFolders();
void ClearViewMediaFolders();
void ClearImportMediaFolders();

// The part of a file name before (part 1) or from (part 2) its last dot.
QByteArray SplitFileExtension(const QByteArray& name, int part);

// --- What running players show ----------------------------------------------
// Every player keeps the titles of its shown windows in a small state file
// under TempFolder/running, with its process id; the emptying reads the
// files of the other players.

// Writes this player's shown window titles (code page texts).
void PublishPlayerWindows(const QList<QByteArray>& titles);
// Removes this player's state file.
void WithdrawPlayerWindows();
// The titles that the other live players have published. State files of
// players that have ended are removed on the way.
QList<QByteArray> OtherPlayersWindowTitles();
// True when a window of this title means that its player is at work: a
// player window that is not a front page, or a worksheet window.
bool IsBusyPlayerTitle(const QByteArray& title);
