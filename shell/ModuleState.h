#pragma once
// The state shared between forms. Forms exchange no data otherwise: readers
// fill the variables of their file kind, front pages and activities read
// them. The variables of each file kind live in their own header beside this
// one (MatchState.h, DialogueState.h, MixGapState.h, MultiChoiceState.h).
#include "shell/PackedTexts.h"
#include <QByteArray>
#include <QList>
#include <vector>

// --- Edition and titles -----------------------------------------------------
extern QByteArray EditionCode;   // "vazovodid", "qldraf" or an ordinary player's code
extern QByteArray ProductTitle;  // "Quillomat"
extern QByteArray ProgramTitle;
bool IsSpecialEdition();         // "vazovodid" or "qldraf"

// --- Interface texts --------------------------------------------------------
constexpr int UiTextMax = 21000;
extern std::vector<QByteArray> UiText; // indexes 0..UiTextMax, filled once at start-up
extern long LanguageBase;   // 10000 en, 12000 de, 14000 es, 20000 pl
extern long FileLabelBase;  // 0 en, 300 cy, 600 pl, 900 de, 1200 es
extern int FontCharset;     // 238 when the interface is Polish, else 0: the interface's own texts
// UI text n of the interface language (negative n reach help texts and kind names).
QByteArray UI(long n);
// Activity label n (101..365) in the file's label language.
QByteArray LabelText(long n);
// A text at an absolute id; empty outside the table.
QByteArray UiTextAt(long id);
// The code page of the opened file's own texts and of its activity labels,
// decided by the file's label language alone: Polish labels (FileLabelBase
// 600) mean code page 1250 (charset 238), any other 1252 (0), whatever the
// interface language. Everything a game shows, compares, takes typed and
// builds its letter tables from follows it; the interface's own texts keep
// FontCharset.
int FileCharset();
// UI text n where it stands inside a file's text (a trainer's feedback line
// or report, printed or shown in the file's code page): the same text when
// the two code pages agree; otherwise turned into the file's code page, a
// letter that page lacks written without its accent (ł as l), so that the
// line reads whole rather than in the wrong letters.
QByteArray UIWithinFileText(long n);

// A UI text named by its number and read from the table when it is used, so
// that a constant follows the interface language set at start-up. It stands
// where a QByteArray is expected.
struct UiTextRef {
    long number;
    QByteArray text() const { return UI(number); }
    operator QByteArray() const { return text(); }
};
inline bool operator==(const UiTextRef& a, const QByteArray& b) { return a.text() == b; }
inline bool operator==(const QByteArray& a, const UiTextRef& b) { return a == b.text(); }
inline bool operator!=(const UiTextRef& a, const QByteArray& b) { return a.text() != b; }
inline bool operator!=(const QByteArray& a, const UiTextRef& b) { return a != b.text(); }
inline QByteArray operator+(const UiTextRef& a, const QByteArray& b) { return a.text() + b; }
inline QByteArray operator+(const QByteArray& a, const UiTextRef& b) { return a + b.text(); }
inline QByteArray operator+(const UiTextRef& a, const char* b) { return a.text() + b; }
inline QByteArray operator+(const char* a, const UiTextRef& b) { return QByteArray(a) + b.text(); }

// --- Folders and user ---------------------------------------------------------
extern QByteArray MyDocumentsFolder;
extern QByteArray DesktopDirectoryFolder;
extern QByteArray DesktopFolder;
extern QByteArray UserName;
extern QByteArray TempFolder;         // the player's temporary root
extern QByteArray ProgramFolder;      // folder of the running program (App.Path)

// --- The saved window box and layout ----------------------------------------
extern long WindowTop, WindowLeft, WindowWidth, WindowHeight;
extern double LayoutScale;
extern long LayoutOffsetX;
extern double LayoutScaleSnapped;
extern int FullScreen;

// --- Unit index (special edition) -------------------------------------------
extern QByteArray UnitSetTitle;
extern int UnitCount;
extern int SelectedUnit;
extern std::vector<QByteArray> UnitTitles;           // 0..UnitCount
extern std::vector<int> UnitActivityCounts;          // 0..UnitCount
extern std::vector<QByteArray> UnitExtraLines;       // 0..UnitCount
// (activity 0..50, unit 0..UnitCount): index as [unit][activity]
extern std::vector<std::vector<QByteArray>> UnitActivityTitles;
extern std::vector<std::vector<QByteArray>> UnitActivityDescriptions;
extern std::vector<std::vector<QByteArray>> UnitActivityPaths;
constexpr int MaxUnitActivities = 50;
void ResizeUnitArrays(int unitCount);

// --- The opened file -----------------------------------------------------------
extern QByteArray ActivityFolder;
extern QByteArray OpenedFileName;
extern QByteArray OpenedFilePath;
extern QByteArray OpenedFileStem;
extern QByteArray DirectActivityCode;
extern QByteArray EnabledActivityCodes;
extern QByteArray ActivityCode;

// --- Launch settings a front page sets before it loads an activity ------------
extern int KindCode;             // 1001 text, 1002 picture, 1003 sound, 1004 pic-sound, 99 grid, ...
extern int ItemsInPlay;
extern int ChosenActivityIndex;
extern QByteArray ThreeInARowSide;  // "left" or "right"
extern int PelmanismPlayers;
extern int PictureRevealCount;
extern QByteArray GridGameMode;     // "3inrow", "5counters" or "0X"
extern int TrainerMode;
// The trainer's test settings and round (see trainer/). The option tables
// hold at least items 0..10000 and grow with the file, never indexed past;
// an option is on or off, a bit an item.
extern int TrainerTestItemCount;
extern int TrainerRoundItemCount;
extern SlotTexts TrainerPrompts;   // 1..n in round order, read through the file's lists
extern SlotTexts TrainerAnswers;   // 1..n (row 1 of the answers)
extern std::vector<bool> TrainerCaseSensitive;
extern std::vector<bool> TrainerWholeWordsOnly;
extern std::vector<bool> TrainerWholeAnswerOnly;
constexpr int TrainerOptionSlots = 10001;
// Sizes the option tables for items 0..max(10000, n) (cleared entries stay 0).
void EnsureTrainerOptionSlots(int n);
extern QByteArray WorksheetAudience;
extern QByteArray HangmanStyle;     // "hang" or "flow"
extern QList<QByteArray> TileCodeList;
