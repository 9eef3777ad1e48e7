#pragma once
// The text form of the eight activity kinds, in its line form and its
// one-line form: fills the module variables of the kind and FileLabelBase
// from a file's bytes. Media names are read here; their local paths are set
// afterwards (SetCompanionMediaPaths, or the web copy's download), because
// where the media live depends on where the file came from.
#include "shell/Dispatch.h"
#include <QByteArray>

struct TextReadInfo {
    bool oneLine = false;   // the file was in the one-line form
};

// Returns 0, or a failure number (ReaderErrors.h) with the module state
// left exactly as it was before the call. The texts read share the bytes'
// block: a caller done with the bytes passes them with std::move, so that
// they are not copied.
int ReadActivityText(ActivityKind kind, QByteArray bytes, TextReadInfo* info = nullptr);

// Sets every media path of the kind from its name: empty for an empty name
// (so that the front page's placeholder applies), otherwise the file of that
// name in mediaFolder. A name that differs from the file on disk only in
// letter case finds that file. Picture-and-sound files then count their
// complete leading slots into ItemCount. Fails (BadFileName) on a media
// name that is not a plain file name; nothing is changed then.
int SetCompanionMediaPaths(ActivityKind kind, const QByteArray& mediaFolder);

// Counts the leading slots of a picture-and-sound file whose sound and
// picture paths are both set.
int CountCompletePicSoundSlots();
