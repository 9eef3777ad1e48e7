/*
 * Turns the built-in resources into module state: ReadBuiltInResource supplies the bytes,
 * SplitResourceLines cuts them into lines, and LoadUiTextTable and LoadUnitIndex fill UiText and
 * the unit arrays from them. For the Draftel set, LoadUnitIndex reads only the first unit and
 * EssayUnitExpansion builds the others from it. Each failed statement goes to the caller's sink as
 * a number and a message and is then skipped, so loading carries on. LoadDataIntoFile and
 * PlaceholderFilePath put resources on disk inside the private temporary root.
 */
#include "shell/StartupTexts.h"
#include "platform/Basic.h"
#include "shell/ModuleState.h"
#include "shell/PrivateFolders.h"
#include <QFile>
#include <QFileInfo>

using namespace basic;

namespace {
// These numbers go to the sink with "Subscript out of range" and "Input past end of file"
// respectively.
constexpr int ErrSubscript = 9;
constexpr int ErrPastEnd = 62;

// Reads resource lines the way line input does: reading past the end is an
// error and leaves the target alone.
class LineReader {
public:
    // Only a reference to the sink is kept, so the sink must outlive the reader.
    LineReader(const QByteArray& data, const StartupErrorSink& onError)
        : lines_(SplitResourceLines(data)), onError_(onError) {}
    bool atEnd() const { return pos_ >= lines_.size(); }
    int remaining() const { return int(lines_.size()) - pos_; }
    // At the end it reports the error once for each call and returns false, leaving out as it was.
    bool next(QByteArray& out) {
        if (atEnd()) {
            if (onError_) onError_(ErrPastEnd, "Input past end of file");
            return false;
        }
        out = lines_[pos_++];
        return true;
    }
private:
    QList<QByteArray> lines_;
    int pos_ = 0;
    const StartupErrorSink& onError_;
};
}

// Example: "a\r\n\nb\rc\n" gives "a", "", "b", "c". An empty line between two ends is kept, and a
// final line end adds no empty line.
QList<QByteArray> SplitResourceLines(const QByteArray& data) {
    QList<QByteArray> lines;
    int start = 0;
    const int n = data.size();
    for (int i = 0; i < n; ++i) {
        if (data[i] == '\r' || data[i] == '\n') {
            lines << data.mid(start, i - start);
            if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines << data.mid(start);
    return lines;
}

int LoadUiTextTable(const QByteArray& data, const StartupErrorSink& onError) {
    int stored = 0;
    // The line is taken by value because the loop chops its trailing tabs.
    for (QByteArray line : SplitResourceLines(data)) {
        if (Trim(line).isEmpty()) continue;
        while (line.endsWith('\t')) line.chop(1);
        // Trailing tabs are gone, so the last tab separates the id from the text: "12\tHello\t"
        // stores "Hello" at UiText[12].
        const int tab = line.lastIndexOf('\t');
        if (tab < 0) continue;
        const double id = Val(line.left(tab));
        // An id like 3.5, a negative one or one above UiTextMax is reported and the line skipped.
        if (id < 0 || id > UiTextMax || id != Int(id)) {
            if (onError) onError(ErrSubscript, "Subscript out of range");
            continue;
        }
        UiText[static_cast<size_t>(id)] = line.mid(tab + 1);
        ++stored;
    }
    return stored;
}

void LoadUnitIndex(const QByteArray& data, const StartupErrorSink& onError) {
    LineReader in(data, onError);
    QByteArray line;
    UnitSetTitle.clear();
    in.next(UnitSetTitle);
    UnitCount = 0;
    if (in.next(line)) UnitCount = CInt(Val(Trim(line)));
    const bool draftel = UnitSetTitle.contains("Draftel");
    const bool demo = UnitSetTitle.contains("DEMO");
    // The full Draftel set always has 36 units, whatever its count line says.
    if (draftel && !demo) UnitCount = 36;
    if (UnitCount < 0) UnitCount = 0;
    // Every unit takes at least its title line: a count beyond the lines
    // there are would only make empty units (and a huge one, arrays that
    // do not fit in memory). Only the full set's own count stands.
    if (!(draftel && !demo) && UnitCount > in.remaining()) {
        if (onError) onError(ErrPastEnd, "Input past end of file");
        UnitCount = in.remaining();
    }
    ResizeUnitArrays(UnitCount);
    for (int u = 1; u <= UnitCount; ++u) {
        // Reading the unit's title comes before its activity count. A missing count line leaves
        // the previous value in UnitActivityCounts[u].
        in.next(UnitTitles[u]);
        if (in.next(line)) UnitActivityCounts[u] = CInt(Val(Trim(line)));
        for (int a = 1; a <= UnitActivityCounts[u]; ++a) {
            // Past the last line there is nothing more to read, however
            // large the count.
            if (in.atEnd() && a > MaxUnitActivities) break;
            QByteArray title, description, path;
            in.next(title);
            in.next(description);
            in.next(path);
            // An activity beyond MaxUnitActivities still uses up its three lines, so the next unit
            // starts at the right line, but it is not stored.
            if (a > MaxUnitActivities) {
                if (onError) onError(ErrSubscript, "Subscript out of range");
                continue;
            }
            UnitActivityTitles[u][a] = title;
            UnitActivityDescriptions[u][a] = description;
            UnitActivityPaths[u][a] = path;
        }
        // An optional extra line follows each unit's activities.
        if (!in.atEnd()) in.next(UnitExtraLines[u]);
        // Only unit 1 is read for Draftel; EssayUnitExpansion fills in the rest.
        if (draftel) break;
    }
    if (UnitSetTitle.contains("Practorium") && !demo) EditionCode = "lexhaus";
    if (draftel) {
        EditionCode = "qldraftel";
        EssayUnitExpansion();
    }
}

void EssayUnitExpansion() {
    struct Topic { const char* title; const char* stem; };
    static const Topic topics[12] = {
        {"Les vacances, les voyages, le tourisme", "vvt_essay"},
        {"Les jeunes, la jeunesse", "jeunes_essay"},
        {"L'\xE9" "ducation", "ed_essay"},
        {"Le genre - les hommes et les femmes", "genre_essay"},
        {"La sant\xE9", "sante_essay"},
        {"Les traditions", "traditions_essay"},
        {"Les loisirs", "loisirs_essay"},
        {"Les rapports entre les gens", "rapports_essay"},
        {"Le monde du travail", "travail_essay"},
        {"L'environnement", "environ_essay"},
        {"Le sport", "sport_essay"},
        {"La publicit\xE9", "pub_essay"},
    };
    // Without a unit 1 there is no template to copy.
    if (UnitCount < 1) return;
    // unit 1 becomes the template at index 0
    UnitTitles[0] = UnitTitles[1];
    UnitActivityCounts[0] = UnitActivityCounts[1];
    UnitExtraLines[0] = UnitExtraLines[1];
    for (int a = 0; a <= MaxUnitActivities; ++a) {
        UnitActivityTitles[0][a] = UnitActivityTitles[1][a];
        UnitActivityDescriptions[0][a] = UnitActivityDescriptions[1][a];
        UnitActivityPaths[0][a] = UnitActivityPaths[1][a];
    }
    const bool demo = UnitSetTitle.contains("DEMO");
    // Clamped so that copying never indexes past the activity arrays.
    const int count = std::min(UnitActivityCounts[0], MaxUnitActivities);
    auto copyUnit = [&](int to, const QByteArray& title, auto pathOf) {
        // Targets beyond UnitCount are skipped, so a smaller set is filled only as far as it goes.
        if (to > UnitCount) return;
        UnitTitles[to] = title;
        UnitActivityCounts[to] = UnitActivityCounts[0];
        UnitExtraLines[to] = UnitExtraLines[0];
        for (int a = 1; a <= count; ++a) {
            UnitActivityTitles[to][a] = UnitActivityTitles[0][a];
            UnitActivityDescriptions[to][a] = UnitActivityDescriptions[0][a];
            UnitActivityPaths[to][a] = pathOf(a);
        }
    };
    for (int pass = 0; pass < 12; ++pass) {
        // i is 1, 4, 7 … 34. Units i+1 and i+2 follow each, so 12 topics make 36 units.
        const int i = 1 + pass * 3;
        // The demo builds only unit 1, with the education topic, and stops after the first pass.
        if (demo) {
            EditionCode = "vazovodid";
            copyUnit(i, Replace(UnitTitles[0], "Title", "L'\xE9" "ducation"),
                     [](int a) { return Replace(UnitActivityPaths[0][a], "kvfunittitleql", "ed_essay"); });
            return;
        }
        const Topic& t = topics[pass];
        copyUnit(i, Replace(UnitTitles[0], "Title", t.title),
                 [&](int a) { return Replace(UnitActivityPaths[0][a], "kvfunittitleql", t.stem); });
        if (i > UnitCount) continue;
        for (int k = 2; k <= 3; ++k) {
            const QByteArray digit = QByteArray::number(k);
            // Variants 2 and 3 take the topic unit's title with "1" replaced by the digit, and
            // their paths take essay2/essay3 in place of essay1.
            const QByteArray title = Replace(UnitTitles[i], "1", digit);
            copyUnit(i + k - 1, title, [&](int a) {
                QByteArray p = Replace(UnitActivityPaths[i][a], "essay1.", "essay" + digit + ".");
                return Replace(p, "essay1_vocab.", "essay" + digit + "_vocab.");
            });
        }
    }
}

bool ReadBuiltInResource(int id, QByteArray& out) {
    out.clear();
    // The texts folder is tried first, so a custom resource with the same number is used only when
    // no text resource opens.
    static const char* const candidates[] = {":/texts/%1", ":/custom/%1"};
    for (const char* pattern : candidates) {
        QFile f(QString::fromLatin1(pattern).arg(id));
        if (f.exists() && f.open(QIODevice::ReadOnly)) {
            out = f.readAll();
            return true;
        }
    }
    return false;
}

void LoadDataIntoFile(int id, const QByteArray& fileName) {
    const QString path = QFile::decodeName(fileName);
    QByteArray data;
    // Without a resource for the id, nothing is written and the file is left alone.
    if (!ReadBuiltInResource(id, data)) return;
    // A file of ours with these bytes stays; anything else at the name (a
    // link, another file) is replaced through a temporary name, never
    // written through.
    if (IsOwnRegularFile(path)) {
        QFile f(path);
        // The size is compared first, so a file of a different size is never read.
        if (f.size() == data.size() && f.open(QIODevice::ReadOnly) && f.readAll() == data) return;
    }
    WriteFileReplacing(path, data);
}

QByteArray PlaceholderFilePath(const QByteArray& name) {
    QByteArray root = TempFolder;
    while (root.size() > 1 && root.endsWith('/')) root.chop(1);
    if (root.isEmpty()) root = QFile::encodeName(DefaultTempRoot());
    // A non-empty result from MakePrivateFolder means the root could not be made private, and ""
    // is returned.
    if (!MakePrivateFolder(QFile::decodeName(root)).isEmpty()) return {};
    return root + '/' + name;
}
