/*
 * Defines the shared module variables and the helpers that read the interface text table. UI and
 * LabelText add the language or label base to a number and go through UiTextAt, which checks the
 * bounds. UIWithinFileText turns a UI text from the interface's code page into the file's code
 * page one byte at a time. ResizeUnitArrays and EnsureTrainerOptionSlots size the per-unit and
 * per-item tables.
 */
#include "shell/ModuleState.h"
#include "platform/CodePage.h"
#include <QString>
#include <algorithm>

QByteArray EditionCode;
QByteArray ProductTitle = "Quillomat";
QByteArray ProgramTitle;
bool IsSpecialEdition() { return EditionCode == "vazovodid" || EditionCode == "qldraf"; }

std::vector<QByteArray> UiText(UiTextMax + 1);
long LanguageBase = 10000;
long FileLabelBase = 0;
int FontCharset = 0;

QByteArray UiTextAt(long id) {
    // An id outside the table gives an empty text instead of an out-of-range read: LanguageBase
    // 10000 with n 11001 gives id 21001, which is empty.
    if (id < 0 || id > UiTextMax) return {};
    return UiText[static_cast<size_t>(id)];
}
QByteArray UI(long n) { return UiTextAt(LanguageBase + n); }
QByteArray LabelText(long n) { return UiTextAt(FileLabelBase + n); }
// Only label base 600 picks charset 238; the bases 0, 300, 900 and 1200 all give 0.
int FileCharset() { return FileLabelBase == 600 ? 238 : 0; }

QByteArray UIWithinFileText(long n) {
    const QByteArray text = UI(n);
    const int from = FontCharset, to = FileCharset();
    if (from == to) return text;
    QByteArray out;
    out.reserve(text.size());
    for (char ch : text) {
        // Each byte is decoded under the interface charset and encoded again under the file's
        // charset.
        const char16_t u = codepage::toUnicodeChar(static_cast<unsigned char>(ch), from);
        unsigned char b = codepage::fromUnicodeChar(u, to);
        // A result of 0 for a non-NUL letter means the target page lacks it; a NUL byte passes
        // through as 0.
        if (b == 0 && u != 0) {
            // The letter without its accent: the first of its decomposition.
            char16_t plain = u == u'\u0142' ? u'l' : u == u'\u0141' ? u'L' : 0;
            // ł and Ł have no form-D decomposition, so they are mapped by hand. Other letters take
            // the first code point of their decomposition: é gives e.
            if (!plain) {
                const QString d = QString(QChar(u)).normalized(QString::NormalizationForm_D);
                plain = d.isEmpty() ? 0 : d.at(0).unicode();
            }
            b = plain ? codepage::fromUnicodeChar(plain, to) : 0;
            // A letter with no plain form in the target page becomes '?', so each input byte still
            // yields one output byte.
            if (b == 0) b = '?';
        }
        out += char(b);
    }
    return out;
}

QByteArray MyDocumentsFolder;
QByteArray DesktopDirectoryFolder;
QByteArray DesktopFolder;
QByteArray UserName;
QByteArray TempFolder;
QByteArray ProgramFolder;

long WindowTop = 0, WindowLeft = 0, WindowWidth = 0, WindowHeight = 0;
double LayoutScale = 1.0;
long LayoutOffsetX = 0;
double LayoutScaleSnapped = 1.0;
int FullScreen = 0;

QByteArray UnitSetTitle;
int UnitCount = 0;
int SelectedUnit = 0;
std::vector<QByteArray> UnitTitles;
std::vector<int> UnitActivityCounts;
std::vector<QByteArray> UnitExtraLines;
std::vector<std::vector<QByteArray>> UnitActivityTitles;
std::vector<std::vector<QByteArray>> UnitActivityDescriptions;
std::vector<std::vector<QByteArray>> UnitActivityPaths;

void ResizeUnitArrays(int unitCount) {
    // Each table holds units 0..unitCount, one entry more than the count; a negative count leaves
    // a single entry. assign drops the old contents.
    const size_t n = static_cast<size_t>(unitCount < 0 ? 0 : unitCount) + 1;
    UnitTitles.assign(n, {});
    UnitActivityCounts.assign(n, 0);
    UnitExtraLines.assign(n, {});
    // Each unit row holds activities 0..MaxUnitActivities, which is 51 entries.
    UnitActivityTitles.assign(n, std::vector<QByteArray>(MaxUnitActivities + 1));
    UnitActivityDescriptions.assign(n, std::vector<QByteArray>(MaxUnitActivities + 1));
    UnitActivityPaths.assign(n, std::vector<QByteArray>(MaxUnitActivities + 1));
}

QByteArray ActivityFolder;
QByteArray OpenedFileName;
QByteArray OpenedFilePath;
QByteArray OpenedFileStem;
QByteArray DirectActivityCode;
QByteArray EnabledActivityCodes;
QByteArray ActivityCode;

int KindCode = 0;
int ItemsInPlay = 0;
int ChosenActivityIndex = 0;
QByteArray ThreeInARowSide = "left";
int PelmanismPlayers = 1;
int PictureRevealCount = 0;
QByteArray GridGameMode = "3inrow";
int TrainerMode = 3;
int TrainerTestItemCount = 0;
int TrainerRoundItemCount = 0;
SlotTexts TrainerPrompts;
SlotTexts TrainerAnswers;
// These start with entries for items 0..10000, all off.
std::vector<bool> TrainerCaseSensitive(TrainerOptionSlots, false);
std::vector<bool> TrainerWholeWordsOnly(TrainerOptionSlots, false);
std::vector<bool> TrainerWholeAnswerOnly(TrainerOptionSlots, false);
void EnsureTrainerOptionSlots(int n) {
    // The tables only grow: n 12000 gives 12001 entries, while n 500 leaves 10001.
    const size_t want = size_t(std::max(TrainerOptionSlots, n + 1));
    for (auto* t : {&TrainerCaseSensitive, &TrainerWholeWordsOnly, &TrainerWholeAnswerOnly})
        if (t->size() < want) t->resize(want, false);
}
QByteArray WorksheetAudience = "pupil";
QByteArray HangmanStyle = "flow";
QList<QByteArray> TileCodeList;
