#pragma once
// Browser-cache copies of activity files. A browser keeps a file opened from
// a web page as 'lesson[1].QDL', without the media folder that lies beside
// the original. The reader then asks for the address of the page that shows
// it ('.../units/lesson.htm'), and downloads the file and each medium it
// names from that address's folder into WebDownloadFolder(). The media
// paths of the kind then point at the downloads.
//
// No browser's address bar can be read here: the address comes from a
// provider, which by default finds none, so that the file opens without
// its recording or, for the kinds that need their media, the program says
// so and ends.
#include "shell/Dispatch.h"
#include <QByteArray>
#include <memory>

class BrowserAddressProvider {
public:
    virtual ~BrowserAddressProvider() = default;
    // The address of the first browser window whose title contains
    // pageName (case counts), or "" when there is none.
    virtual QByteArray findAddress(const QByteArray& pageName) = 0;
};
void SetBrowserAddressProvider(std::shared_ptr<BrowserAddressProvider> provider);

extern QByteArray BrowserPageBase;     // the stem less its "[n]" counter
extern QByteArray BrowserPageName;     // BrowserPageBase + ".htm"
extern QByteArray BrowserAddress;      // the address found, "" for none
extern QByteArray MediaUrl;            // the address of the file being fetched
extern QByteArray DownloadTargetPath;  // where it goes

// Downloads larger than this fail (bytes).
extern qint64 MaxDownloadBytes;
// A download that receives nothing for this long fails (milliseconds).
extern int DownloadTimeoutMs;
// A download that has not finished after this long fails, however slowly
// bytes keep coming (milliseconds).
extern int DownloadDeadlineMs;

// Asks the running download (and those after it in the same fetch) to
// stop; the progress window's Cancel button calls it. The fetch then
// fails as a failed download does.
void CancelDownloads();
// Whether the user has cancelled since the last fetch began.
bool DownloadsCancelled();

// The stem of a cached copy less its counter: 'lesson[1]' gives 'lesson'
// (exactly three characters are cut when the stem ends in "]").
QByteArray PageBaseOfStem(const QByteArray& stem);

// Whether the text-form file just read (OpenedFileStem, ActivityFolder and
// the kind's media names are set) is a browser-cache copy whose media must
// come from the web. A file with its media folder beside it never is.
bool IsWebCopy(ActivityKind kind, bool oneLine);

// Finds the page's address and fetches the file and its media. Returns 0
// (also when the file opens without its recording), a failure number, or
// readerr::ProgramEnds after the messages have been shown.
int FetchWebCopy(ActivityKind kind);

// The folder that takes web downloads: the player's private temporary
// root + "/Quillomat/".
QByteArray WebDownloadFolder();

// Fetches an http or https address into a local file. The file appears
// only when the whole download succeeded within MaxDownloadBytes and
// DownloadDeadlineMs with a body (a 204 or an empty answer is no file);
// nothing is left behind otherwise. Returns 0 or a failure number (detail in
// ReadFailureDetail).
int DownloadUrlToFile(const QByteArray& url, const QByteArray& localPath);

// The progress window: sixteen marks revealed as files arrive, and a
// Cancel button.
void OpenDownloadProgress();
void ShowDownloadProgress();
void RevealDownloadMark(int mark);
void CloseDownloadProgress();
// Presses the progress window's Cancel (tests); false when it is not shown.
bool PressDownloadCancel();
