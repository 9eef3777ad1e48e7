#pragma once
// Every running player unpacks its media into a folder of its own,
//   <root>/instances/<name>/{play,view,import}/{audio,images}
// so that two players never share a medium of the same name. <root> is
// TempFolder, or another private root when TempFolder cannot hold one.
//
// While it runs, a player holds an exclusive lock (flock) on
// <root>/instances/<name>.lock. The system drops that lock however the
// process ends, so a folder whose lock can be taken belongs to a player that
// has ended, even when its process id has since gone to another process.
// Locks are only ever unlinked by whoever holds them, so holding a lock that
// is still the file at its name makes the folder of that name one's own.
#include <QByteArray>
#include <QString>
#include <QStringList>

// This player's folder, as the file system names it; empty while no folder
// is open (the tools and most tests): the media then lie under TempFolder
// itself.
extern QByteArray InstanceFolder;

// The folder that holds every player's own folder, below a private root.
inline constexpr char InstancesFolderName[] = "instances";

// Takes a folder of this player's own (its name is the process id, another
// name when a player of another process namespace holds that one), after
// removing the folders of players that have ended. It lies below the
// current TempFolder or, when that root cannot hold one (its instances
// folder is a link, no folder, or cannot be written), below the next of
// InstanceFallbackRoots that can. When none can, the player refuses to
// unpack media for this TempFolder (see CurrentMediaRoot) and false is
// returned: a shared folder would let another player's media replace its own.
bool OpenInstanceFolder();

// The private roots that may hold this player's folder when TempFolder
// cannot, in the order tried: the default temporary root and the user's
// private base (runtime or cache folder), each with "Quillomat3Temp".
QStringList InstanceFallbackRoots();

// Removes this player's folder and lock, then the folders of players that
// have ended; forgets a refusal.
void CloseInstanceFolder();

// Where this player's media go. root is a private folder checked from there
// down; below is the path of the own folder under it ("instances/<n>"), or ""
// when the media lie under TempFolder itself: no folder was asked for, or
// TempFolder has changed since (a folder belongs to the TempFolder it was
// taken for). refusal, when not empty, says why no medium may be unpacked:
// the player asked for a folder of its own and none could be had.
struct MediaRoot {
    QString root;
    QString below;
    QString refusal;
};
MediaRoot CurrentMediaRoot();

// What the player says when it refuses to unpack a file's media for want of
// a folder of its own, with the reason (a code page text).
QByteArray NoOwnMediaFolderMessage();

// Removes the folder and lock of every player under root (TempFolder when
// empty) whose lock nobody holds; a live player's folder and anything that
// is no player's folder stay. Never follows a link. Returns how many
// folders went.
int RemoveEndedInstanceFolders(const QString& root = QString());
