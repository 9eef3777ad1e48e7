#pragma once
// Opening an activity file from a path: the frame that the eight readers of
// the player's front page share. A reader splits the path, recognises the
// binary form by the file's first 16 bytes, takes the direct activity code
// from the front of the name, reads the file (text form: line or one-line;
// binary form: with its media unpacked) into the module variables of the
// kind, finds the media (the companion folder beside a text file, or the
// web for a browser-cache copy), and loads the front page of the kind.
//
// A reader returns 0 when the file is open and its front page loaded, or the
// number of the failure that stopped it (ReaderErrors.h); nothing of the
// module state changes then. readerr::ProgramEnds means that a web copy
// could not be fetched: the message is shown and the program ends.
#include "shell/Dispatch.h"
#include <QByteArray>

int OpenTextMatchFile(const QByteArray& path);
int OpenPictureMatchFile(const QByteArray& path);
int OpenSoundMatchFile(const QByteArray& path);
int OpenPicSoundFile(const QByteArray& path);
int OpenGridMatchFile(const QByteArray& path);
int OpenDialogueFile(const QByteArray& path);
int OpenMultiChoiceFile(const QByteArray& path);
int OpenMixAndGapFile(const QByteArray& path);
// The reader of a kind.
int OpenActivityFile(ActivityKind kind, const QByteArray& path);

struct ReadActivityOptions {
    bool webFetch = true;   // tools read a browser-cache copy with local media paths instead
};
// Everything a reader does but loading the front page (tools, tests).
int ReadActivityFile(ActivityKind kind, const QByteArray& path, const ReadActivityOptions& options = {});

// --- The rules, for the readers, the web copy and tests ---------------------

// Splits a path into its folder (with a trailing "/") and its file name.
// Backslashes from files and indexes written on other systems become "/";
// a path without a folder is taken in the current folder.
struct SplitPath {
    QByteArray folder;     // file-system encoding
    QByteArray name;       // code page text, as captions show it
    QByteArray diskPath;   // the whole path in the file-system encoding
};
SplitPath SplitActivityPath(const QByteArray& path);

// The activity code at the front of a name ("_mat_" of "_mat_lesson.qdl3"),
// or "" when its first and fifth characters are not both "_".
QByteArray ActivityCodeOfName(const QByteArray& name);
// A text-form direct-launch copy ('_mat_lesson._DL'): its display name
// ('lesson.QDL') and code; false for any other name.
bool DirectLaunchDisplayName(const QByteArray& name, QByteArray& displayName, QByteArray& code);
// The stem of a text-form file's name: the name less its extension
// ('lesson' for 'lesson.QDL' and for 'lesson.qdl3').
QByteArray ActivityFileStem(const QByteArray& name);
// The stem of the opened file's name as the file system holds it, in text
// and binary form, from the front page or the unit page alike ('lesson'
// for '.../lesson.qdl3'): the name offered for what is saved from it (a
// worksheet's PDF). Empty before any file was opened.
QByteArray OpenedFileNameStem();

// "_sounds", "_pics", "_files", "_dialsound", or "" for a grid file.
QByteArray CompanionFolderSuffix(ActivityKind kind);
// The folder of a text-form file's media: ActivityFolder + OpenedFileStem +
// the suffix (a folder differing only in letter case is found too).
QByteArray CompanionMediaFolder(ActivityKind kind);
