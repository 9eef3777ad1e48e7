/*
 * Brings a web copy of an opened activity file and its media into a private temporary folder when
 * the file's media folder is not on disk. FetchWebCopy asks the browser address provider for the
 * page's address and derives a URL base from it. fetchAll then drives a Fetch through its checks,
 * the activity file and each named medium, writing local paths into the kind's module variables
 * and revealing progress marks. Any Fetch failure shows two messages and ends the program.
 * DownloadUrlToFile performs each transfer synchronously through one shared manager under size,
 * stall and deadline limits, and CancelDownloads aborts the transfer that is running.
 */
#include "shell/WebCopy.h"
#include "platform/Basic.h"
#include "platform/CodePage.h"
#include "shell/DialogueState.h"
#include "shell/MatchState.h"
#include "shell/MediaFolders.h"
#include "shell/MixGapState.h"
#include "shell/ModuleState.h"
#include "shell/MultiChoiceState.h"
#include "shell/OpenActivityFile.h"
#include "shell/PlayerConfig.h"
#include "shell/PrivateFolders.h"
#include "shell/ReaderErrors.h"
#include "shell/ReaderMessages.h"
#include "shell/TextReaders.h"
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

using namespace basic;

QByteArray BrowserPageBase;
QByteArray BrowserPageName;
QByteArray BrowserAddress;
// Set by Fetch::medium before each medium's download, so after a failure it holds the address that
// failed.
QByteArray MediaUrl;
// Set before each download to the local target, and after success the opened path or the medium
// path takes its value.
QByteArray DownloadTargetPath;
// The cap is checked against both the announced Content-Length and the bytes received so far.
qint64 MaxDownloadBytes = 64LL * 1024 * 1024;
// Per-request transfer timeout: the reply aborts after this long with no data.
int DownloadTimeoutMs = 30000;
// Whole-download limit, enforced by a single-shot timer in DownloadUrlToFile.
int DownloadDeadlineMs = 5 * 60 * 1000;

namespace {
// Set by CancelDownloads and cleared only when FetchWebCopy starts, so after a cancel every later
// download of that fetch fails at once.
bool webCopyCancelled = false;
// The QPointer becomes null when the reply is deleted. DownloadUrlToFile sets it only while its
// event loop runs.
QPointer<QNetworkReply> webCopyRunningReply;
} // namespace

// The abort finishes the reply, which quits DownloadUrlToFile's event loop, and that call then
// reports "cancelled".
void CancelDownloads() {
    webCopyCancelled = true;
    if (webCopyRunningReply) webCopyRunningReply->abort();
}

bool DownloadsCancelled() { return webCopyCancelled; }

namespace {
// The default provider returns an empty address, which makes FetchWebCopy take its no-window
// branch.
class NoBrowserAddress : public BrowserAddressProvider {
public:
    QByteArray findAddress(const QByteArray&) override { return {}; }
};
// A function-local static exists before its first use, and returning a reference lets
// SetBrowserAddressProvider replace it.
std::shared_ptr<BrowserAddressProvider>& provider() {
    static std::shared_ptr<BrowserAddressProvider> p = std::make_shared<NoBrowserAddress>();
    return p;
}

struct WebKind {
    const char* extension;
    int noWindowText;   // UI text when no browser window shows the page
    int failedText;     // UI text after a failed download
    bool opensWithoutMedia;   // no window: the file opens without its recording
};

// GridMatch and None get an empty extension and no texts, and IsWebCopy refuses those kinds before
// any fetch.
WebKind webKindOf(ActivityKind kind) {
    switch (kind) {
    case ActivityKind::TextMatch: return {".QDL", 735, 738, true};
    case ActivityKind::PictureMatch: return {".QDP", 739, 740, false};
    case ActivityKind::SoundMatch: return {".QDS", 741, 742, false};
    case ActivityKind::PicSound: return {".QSS", 743, 744, false};
    case ActivityKind::Dialogue: return {".QDD", 749, 750, true};
    case ActivityKind::MultiChoice: return {".QDM", 745, 746, false};
    case ActivityKind::MixAndGap: return {".QTX", 747, 748, true};
    default: return {"", 0, 0, true};
    }
}

// Returns true at the first question with a sound or picture. Question slots are 1-based, so slot
// 0 is never looked at.
bool multiChoiceHasMedia() {
    if (!MultiChoiceSoundName.isEmpty()) return true;
    for (int q = 1; q <= MultiChoiceQuestionCount && q < int(MultiChoiceQuestionSounds.size()); ++q)
        if (!MultiChoiceQuestionSounds[size_t(q)].isEmpty() || !MultiChoiceQuestionPictures[size_t(q)].isEmpty())
            return true;
    return false;
}

// Picture, sound and picture-sound matches always count as naming media, and grid matches never
// do.
bool namesMedia(ActivityKind kind) {
    switch (kind) {
    case ActivityKind::TextMatch: return !WholeFileSoundName.isEmpty();
    case ActivityKind::Dialogue: return !DialogueSoundName.isEmpty();
    case ActivityKind::MixAndGap: return !MixGapSoundName.isEmpty();
    case ActivityKind::MultiChoice: return multiChoiceHasMedia();
    case ActivityKind::PictureMatch:
    case ActivityKind::SoundMatch:
    case ActivityKind::PicSound: return true;
    case ActivityKind::GridMatch:
    case ActivityKind::None: break;
    }
    return false;
}

// The fetch of one web copy: the URL base, the target folders, and the
// two-message failure that ends the program.
class Fetch {
public:
    // mediaFolder_ lies under the download folder and is named from the opened stem plus the
    // kind's companion suffix.
    Fetch(ActivityKind kind, const QByteArray& base) : kind_(kind), web_(webKindOf(kind)), base_(base) {
        folder_ = WebDownloadFolder();
        mediaFolder_ = JoinPath(folder_, MediaNameOnDisk(OpenedFileStem + CompanionFolderSuffix(kind)));
    }
    int prepare() {
        // Both folders lie in the private root and are reached through no
        // link: the names come from the file and the web.
        const QString root = QFile::decodeName(TempFolder);
        const QString media = QStringLiteral("Quillomat/") + QFile::decodeName(MediaNameOnDisk(OpenedFileStem + CompanionFolderSuffix(kind_)));
        // Any of three conditions fails the fetch before a byte is downloaded: an empty
        // TempFolder, a non-empty result from MakePrivateFolder, or a chain that IsLinkFreeChain
        // rejects.
        if (TempFolder.isEmpty() || !MakePrivateFolder(root).isEmpty() || !IsLinkFreeChain(root, media, true))
            return failed(OpenedFileStem + web_.extension, base_ + web_.extension);
        return 0;
    }
    // The activity file itself: its downloaded copy becomes its path.
    int file() {
        const QByteArray url = base_ + web_.extension;
        DownloadTargetPath = JoinPath(folder_, MediaNameOnDisk(OpenedFileStem + web_.extension));
        // An existing file at the target is used as it is. DownloadUrlToFile returns nonzero only
        // on failure.
        if (!exists(DownloadTargetPath) && DownloadUrlToFile(url, DownloadTargetPath))
            return failed(OpenedFileStem + web_.extension, url);
        OpenedFilePath = DownloadTargetPath;
        return 0;
    }
    // One medium; its path stays empty when it has no name.
    int medium(const QByteArray& name, QByteArray& path) {
        if (name.isEmpty()) {
            path.clear();
            return 0;
        }
        // The URL is set before the name check, so a refused name's message still shows the
        // address it would have come from.
        MediaUrl = base_ + CompanionFolderSuffix(kind_) + "/" + name;
        // A name that is not a plain file name is refused before it becomes part of a local path.
        if (!IsSafeMediaName(name)) {
            ReadFailure(readerr::BadFileName, "a media name that is not a plain file name: " + name.left(60));
            return failed(name, MediaUrl);
        }
        DownloadTargetPath = JoinPath(mediaFolder_, MediaNameOnDisk(name));
        if (!exists(DownloadTargetPath) && DownloadUrlToFile(MediaUrl, DownloadTargetPath)) return failed(name, MediaUrl);
        path = DownloadTargetPath;
        return 0;
    }

private:
    static bool exists(const QByteArray& path) { return QFileInfo(QFile::decodeName(path)).isFile(); }
    // This always ends the program and returns ProgramEnds, which QL_TRY passes up through
    // fetchAll to FetchWebCopy's caller.
    int failed(const QByteArray& name, const QByteArray& url) {
        ShowReaderMessage(UI(736) + name + UI(737) + url);
        ShowReaderMessage(UI(web_.failedText));
        EndProgramAfterReader();
        return readerr::ProgramEnds;
    }
    ActivityKind kind_;
    WebKind web_;
    QByteArray base_, folder_, mediaFolder_;
};

// Returns the first nonzero result from the enclosing function. The do-while(0) wrapper makes the
// macro one statement, which its use after an unbraced if below needs.
#define QL_TRY(expr)                          \
    do {                                      \
        if (const int e_ = (expr)) return e_; \
    } while (0)

// The order matters: prepare must succeed before any download, and the activity file comes before
// its media. Progress marks are numbered 0..15.
int fetchAll(ActivityKind kind, Fetch& f) {
    QL_TRY(f.prepare());
    QL_TRY(f.file());
    // For kinds with one recording, all sixteen marks show once that recording is present.
    auto allMarks = [] {
        for (int m = 0; m < 16; ++m) RevealDownloadMark(m);
    };
    switch (kind) {
    case ActivityKind::TextMatch:
        QL_TRY(f.medium(WholeFileSoundName, WholeFileSoundPath));
        if (!WholeFileSoundPath.isEmpty()) allMarks();
        break;
    case ActivityKind::Dialogue:
        QL_TRY(f.medium(DialogueSoundName, DialogueSoundPath));
        if (!DialogueSoundPath.isEmpty()) allMarks();
        break;
    case ActivityKind::MixAndGap:
        QL_TRY(f.medium(MixGapSoundName, MixGapSoundPath));
        if (!MixGapSoundPath.isEmpty()) allMarks();
        break;
    case ActivityKind::PictureMatch:
    case ActivityKind::SoundMatch: {
        const bool pictures = kind == ActivityKind::PictureMatch;
        TextList& names = pictures ? PictureNames : SoundNames;
        TextList& paths = pictures ? PicturePaths : SoundPaths;
        // paths grows to at least max(ItemCount, MatchMediaSlots) entries before paths[i] is
        // written.
        EnsureEntries(paths, std::max<size_t>(size_t(ItemCount), MatchMediaSlots));
        for (int i = 0; i < ItemCount; ++i) {
            QL_TRY(f.medium(names[size_t(i)], paths[size_t(i)]));
            if (i < 16) RevealDownloadMark(i);
        }
        break;
    }
    case ActivityKind::PicSound:
        // Every slot is fetched regardless of ItemCount, which is then recounted from the slots
        // that are complete after the downloads.
        for (int i = 0; i < MatchMediaSlots; ++i) {
            QL_TRY(f.medium(PicSoundSoundNames[size_t(i)], PicSoundSoundPaths[size_t(i)]));
            QL_TRY(f.medium(PicSoundPictureNames[size_t(i)], PicSoundPicturePaths[size_t(i)]));
            if (!PicSoundPictureNames[size_t(i)].isEmpty()) RevealDownloadMark(i);
        }
        ItemCount = CountCompletePicSoundSlots();
        break;
    case ActivityKind::MultiChoice:
        // Cleared first so that with no questions the whole-file sound path stays empty. With
        // questions, that sound is fetched once, along with question 1.
        MultiChoiceSoundPath.clear();
        for (int q = 1; q <= MultiChoiceQuestionCount; ++q) {
            if (q == 1) QL_TRY(f.medium(MultiChoiceSoundName, MultiChoiceSoundPath));
            QL_TRY(f.medium(MultiChoiceQuestionSounds[size_t(q)], MultiChoiceQuestionSoundPaths[size_t(q)]));
            QL_TRY(f.medium(MultiChoiceQuestionPictures[size_t(q)], MultiChoiceQuestionPicturePaths[size_t(q)]));
            // Questions 1..16 reveal marks 0..15.
            if (q <= 16) RevealDownloadMark(q - 1);
        }
        break;
    case ActivityKind::GridMatch:
    case ActivityKind::None: break;
    }
    return 0;
}
} // namespace

// A null provider restores the default, which finds no address.
void SetBrowserAddressProvider(std::shared_ptr<BrowserAddressProvider> p) {
    provider() = p ? std::move(p) : std::make_shared<NoBrowserAddress>();
}

// A stem ending in "]" loses its last three characters, so "verbs[2]" gives "verbs". Other stems
// are returned unchanged.
QByteArray PageBaseOfStem(const QByteArray& stem) {
    return stem.endsWith(']') ? Left(stem, Len(stem) - 3) : stem;
}

// A web copy needs all of these: a kind other than grid match or none, no companion media folder
// on disk, media named by the file, and either oneLine or a stem ending in "]".
bool IsWebCopy(ActivityKind kind, bool oneLine) {
    if (kind == ActivityKind::GridMatch || kind == ActivityKind::None) return false;
    const QFileInfo folder(QFile::decodeName(CompanionMediaFolder(kind)));
    if (folder.isDir()) return false;
    if (!namesMedia(kind)) return false;
    return oneLine || OpenedFileStem.endsWith(']');
}

// Trailing slashes are trimmed but a lone "/" is kept, so "/tmp//" gives "/tmp/Quillomat/".
QByteArray WebDownloadFolder() {
    // Not the shared system folder: other users could plant links there.
    QByteArray temp = TempFolder;
    if (temp.isEmpty()) temp = QFile::encodeName(DefaultTempRoot());
    while (temp.size() > 1 && temp.endsWith('/')) temp.chop(1);
    return temp + "/Quillomat/";
}

int FetchWebCopy(ActivityKind kind) {
    const WebKind web = webKindOf(kind);
    BrowserPageBase = PageBaseOfStem(OpenedFileStem);
    // The cancel flag is reset here so that a new fetch can download again after an earlier
    // cancel.
    webCopyCancelled = false;
    OpenDownloadProgress();
    BrowserPageName = BrowserPageBase + ".htm";
    BrowserAddress = provider()->findAddress(BrowserPageName);
    // With no address, kinds whose file cannot open without media end the program. Text match,
    // dialogue and mix-and-gap instead forget their recording's name and path and open without it.
    if (BrowserAddress.isEmpty()) {
        ShowReaderMessage(UI(web.noWindowText));
        if (!web.opensWithoutMedia) {
            EndProgramAfterReader();
            return readerr::ProgramEnds;
        }
        switch (kind) {
        case ActivityKind::TextMatch: WholeFileSoundName.clear(); WholeFileSoundPath.clear(); break;
        case ActivityKind::Dialogue: DialogueSoundName.clear(); DialogueSoundPath.clear(); break;
        case ActivityKind::MixAndGap: MixGapSoundName.clear(); MixGapSoundPath.clear(); break;
        default: break;
        }
        return 0;
    }
    ShowDownloadProgress();

    QByteArray base;
    if (DirectActivityCode.isEmpty()) {
        base = Left(BrowserAddress, Len(BrowserAddress) - 4);
    } else {
        const long long at = InStr(BrowserAddress, DirectActivityCode);
        if (at == 0)
            return ReadFailure(readerr::BadArgument, "the page address does not hold the activity code " +
                                                         DirectActivityCode);
        base = Left(BrowserAddress, at - 1) + BrowserPageBase;
    }
    Fetch f(kind, base);
    return fetchAll(kind, f);
}

// --- Downloading ------------------------------------------------------------------

namespace {
// One manager serves every download of the session, as a browser's does: a
// manager of its own for each medium cost a network thread and a new
// connection every time. Each download still starts with an empty cookie
// jar, so that nothing one answer set goes with the next request.
QNetworkAccessManager& downloadManager() {
    // The manager is parented to the application object, and the QPointer notices if it is deleted
    // so that a new one is made.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) manager = new QNetworkAccessManager(QCoreApplication::instance());
    manager->setCookieJar(new QNetworkCookieJar);
    return *manager;
}
} // namespace

int DownloadUrlToFile(const QByteArray& urlText, const QByteArray& localPath) {
    // The URL text is decoded from the program's code page before parsing. The scheme is checked
    // here and again after any redirects.
    const QUrl url(codepage::toUnicode(urlText, FontCharset), QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return ReadFailure(readerr::BadArgument, "only http and https addresses are fetched: " + urlText.left(100));

    // Checked before the target is opened, so a cancelled fetch does not touch localPath.
    if (webCopyCancelled) return ReadFailure(readerr::PathFileAccess, "download of " + urlText.left(100) + " cancelled");
    QNetworkAccessManager& manager = downloadManager();
    QNetworkRequest request(url);
    // Redirects from https to http are refused, and at most five redirects are followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setTransferTimeout(DownloadTimeoutMs);

    // QSaveFile writes to a temporary file and replaces localPath only on commit, so a failed
    // download never leaves a partial file at localPath.
    QSaveFile out(QFile::decodeName(localPath));
    if (!out.open(QIODevice::WriteOnly)) return ReadFailure(readerr::PathFileAccess, "cannot write " + localPath);

    QNetworkReply* reply = manager.get(request);
    QByteArray problem;
    qint64 received = 0;
    // Records the problem only once, then aborts. With the default cap, a Content-Length of
    // 70,000,000 exceeds 67,108,864 and stops the reply before its body arrives.
    auto tooLarge = [&](qint64 size) {
        if (size <= MaxDownloadBytes || !problem.isEmpty()) return false;
        problem = "larger than " + QByteArray::number(MaxDownloadBytes) + " bytes";
        reply->abort();
        return true;
    };
    // A missing or unparsable Content-Length skips this check, leaving it to the running count.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, [&] {
        bool ok = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok) tooLarge(length);
    });
    // Each chunk is counted before it is written, so a chunk that crosses the cap is never
    // written, and only one chunk is held in memory at a time.
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        if (!problem.isEmpty()) return;
        const QByteArray chunk = reply->readAll();
        received += chunk.size();
        if (tooLarge(received)) return;
        if (out.write(chunk) != chunk.size()) {
            problem = "cannot write " + localPath;
            reply->abort();
        }
    });
    // The stall timeout does not end a slow drip of bytes: the deadline does.
    QTimer deadline;
    deadline.setSingleShot(true);
    // The deadline keeps any earlier problem as the one reported.
    QObject::connect(&deadline, &QTimer::timeout, [&] {
        if (problem.isEmpty()) problem = "not finished after " + QByteArray::number(DownloadDeadlineMs / 1000) + " s";
        reply->abort();
    });
    deadline.start(DownloadDeadlineMs);
    // Published so that CancelDownloads can abort this reply while the loop runs.
    webCopyRunningReply = reply;
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // User input reaches only the progress window (modal), for its Cancel.
    if (!reply->isFinished()) loop.exec();
    webCopyRunningReply = nullptr;
    deadline.stop();
    // An abort from a cancel is reported as "cancelled" instead of the abort's error string,
    // because the error check below runs only while problem is still empty.
    if (problem.isEmpty() && webCopyCancelled) problem = "cancelled";

    // Bytes left after the last readyRead are read and written here, and only for a reply that
    // succeeded.
    if (problem.isEmpty() && reply->error() == QNetworkReply::NoError) {
        const QByteArray rest = reply->readAll();
        received += rest.size();
        if (!tooLarge(received) && out.write(rest) != rest.size()) problem = "cannot write " + localPath;
    }
    // A reply without an HTTP status gives 0, which fails the 200..299 check below.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString finalScheme = reply->url().scheme().toLower();
    if (problem.isEmpty() && reply->error() != QNetworkReply::NoError)
        problem = reply->errorString().toUtf8();
    if (problem.isEmpty() && (status < 200 || status > 299)) problem = "HTTP status " + QByteArray::number(status);
    // No activity file or medium is empty: a 204 or an empty body is an
    // answer without the file.
    if (problem.isEmpty() && (status == 204 || received == 0)) problem = "no content";
    if (problem.isEmpty() && finalScheme != QLatin1String("http") && finalScheme != QLatin1String("https"))
        problem = "redirected away from the web";
    // No signal may reach the lambdas once this function has returned.
    reply->disconnect();
    delete reply;
    if (!problem.isEmpty()) {
        out.cancelWriting();
        out.commit();   // discards the partial file
        return ReadFailure(readerr::PathFileAccess, "download of " + urlText.left(100) + " failed: " + problem);
    }
    // The rename into localPath can still fail, and that is reported like any other write failure.
    if (!out.commit()) return ReadFailure(readerr::PathFileAccess, "cannot write " + localPath);
    return 0;
}
