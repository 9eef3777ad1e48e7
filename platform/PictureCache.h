#pragma once
// Pictures drawn at the pixel size they are shown, shared by every control
// that shows the same file at the same size. A drawing (SVG) is made at that
// size rather than at its own and scaled on every paint; other pictures are
// scaled once, smoothly. An entry stays only while some control holds its
// picture: DropUnusedPictures forgets the others, and a control that lets go
// of a shared picture calls it.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

QPixmap ShownSizePicture(const QString& path, QSize pixels);
void DropUnusedPictures();
// Draws, several at once, the drawings of the given files at the given sizes
// that are not cached yet, and caches them. The caller holds the returned
// pictures until the controls have taken theirs (or they may be dropped).
std::vector<QPixmap> PrepareShownPictures(const std::vector<std::pair<QString, QSize>>& wanted);
// The same in two halves: the drawing starts on worker threads (and the
// caller may go on), the finish waits for it and caches the pictures.
struct ShownPicturesJob;
std::shared_ptr<ShownPicturesJob> StartShownPictures(const std::vector<std::pair<QString, QSize>>& wanted,
                                                     bool callerHelps = false);
std::vector<QPixmap> FinishShownPictures(const std::shared_ptr<ShownPicturesJob>& job);
// The worker threads that draw keep their own fonts and memory: this has
// each of them draw a text once, in the background, so that the first page's
// drawings do not wait for its fonts to load. The threads then stay.
void PrepareDrawingThreads();
// Drops the drawing tasks that have not started and waits for the others
// at most waitMs (-1: however long they take); their threads then end.
// Called before the application object goes: a task still drawing a text
// then would find the fonts gone. False when a task still runs after the
// wait: the application object must then not go (the caller ends the
// process instead).
bool EndDrawingThreads(int waitMs = -1);
// Tests: runs on the worker thread at the start of every drawing task (a
// slow machine holds them there).
extern std::function<void()> DrawingTaskHook;
// How many pictures the cache holds (for tests and benchmarks), and their size.
int CachedPictureCount();
QSize CachedPictureSize(const QString& path);
