#pragma once
// Every running player unpacks its media into a folder of its own,
//   TempFolder/instances/<name>/{play,view,import}/{audio,images}
// so that two players never share a medium of the same name.
//
// While it runs, a player holds an exclusive lock (flock) on
// TempFolder/instances/<name>.lock. The system drops that lock however the
// process ends, so a folder whose lock can be taken belongs to a player that
// has ended, even when its process id has since gone to another process.
// Locks are only ever unlinked by whoever holds them, so holding a lock that
// is still the file at its name makes the folder of that name one's own.
#include <QByteArray>
#include <QString>

// This player's folder, as the file system names it; empty while no folder
// is open (the tools and most tests): the media then lie under TempFolder
// itself.
extern QByteArray InstanceFolder;

// The folder that holds every player's own folder, below TempFolder.
inline constexpr char InstancesFolderName[] = "instances";

// Takes a folder of this player's own under the current TempFolder (its
// name is the process id, another name when a player of another process
// namespace holds that one), after removing the folders of players that
// have ended. False when TempFolder is unusable or no folder can be made;
// the media then go under TempFolder as before.
bool OpenInstanceFolder();

// Removes this player's folder and lock, then the folders of players that
// have ended. Nothing when no folder is open.
void CloseInstanceFolder();

// The path of this player's folder relative to TempFolder ("instances/<n>"),
// or "" when no folder is open or TempFolder has changed since it was
// opened: the folder belongs to the root it was taken in.
QString InstanceFolderBelowTemp();

// Removes the folder and lock of every player under TempFolder whose lock
// nobody holds; a live player's folder and anything that is no player's
// folder stay. Never follows a link. Returns how many folders went.
int RemoveEndedInstanceFolders();
