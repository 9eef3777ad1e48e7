#pragma once
// What the unit index and the unit page work out without a window: the
// file kind of a unit activity and its colours, the completed
// descriptions, the display numbers of opened files, the rewriting of a
// unit path into the file to open and its direct activity code, and the
// row layout of the index.
#include <QByteArray>
#include <QColor>
#include <array>

namespace unitpage {

// Kinds 1..8 by the last four characters of the path, exactly as written:
// "qdl3", "qdp3", "qds3", "qss3", "qgr3", "qtx3", "qdd3", "qdm3"; 0 for any
// other path (a direct-launch name such as "._tx3" included).
int KindOfUnitPath(const QByteArray& path);
// The UI text number of the kind's name (-100 "Text Match" ... ).
int KindNameText(int kind);

struct Theme {
    std::array<QColor, 9> base;    // index 1..8; 0 unused
    std::array<QColor, 9> hover;
    QColor titleFill{128, 128, 128};
    QColor titleBorder{224, 224, 224};
    bool squareBadges = false;
    QColor selectedFrame{128, 128, 128};
};
// The kind colours and the colour theme chosen by words in the title.
Theme ThemeForTitle(const QByteArray& programTitle);
// The colour pair of an activity: its kind's, kind 8's for an unknown one.
QColor BaseColour(const Theme& t, int kind);
QColor HoverColour(const Theme& t, int kind);

// The description shown for an activity of a known kind: the kind name
// alone, unchanged when it already begins with it, else "name - text".
QByteArray CompleteDescription(const QByteArray& description, const QByteArray& kindName);

// The unit activity number of an opened file's display name: "3", "4.7" or
// for the essay set topic.essay.activity ("2.2.2" for unit 5).
QByteArray UnitActivityNumber(int selectedUnit, int selectedActivity, int unitCount,
                              const QByteArray& unitSetTitle);
QByteArray UnitDisplayName(const QByteArray& number, const QByteArray& activityTitle);

// ProgramTitle while a unit page shows unit selectedUnit.
QByteArray UnitProgramTitle(int unitCount, const QByteArray& unitSetTitle, int selectedUnit,
                            const QByteArray& unitTitle);
// Window caption of the unit index and the unit page.
QByteArray UnitSetCaption(const QByteArray& unitSetTitle);
// Publisher's address shown after a "Practorium" unit set's title.
extern const char* const PractoriumAddress;

struct UnitFileTarget {
    QByteArray path;        // still with backslashes as the index writes them
    QByteArray directCode;  // "" or the five-character activity code
};
// The file that a unit path opens: every "._" becomes ".q", and the five
// characters after the last backslash are taken as the activity code and
// cut out of the name ('_gap_essay1._tx3' opens 'essay1.qtx3' on "_gap_").
UnitFileTarget RewriteUnitPath(const QByteArray& programFolder, const QByteArray& unitPath);
// The path with the folder parts of the fallback table removed whose title
// condition holds, so that the file is looked for in the program folder.
QByteArray RemoveFallbackFolders(const QByteArray& path, const QByteArray& programTitle);
// A path of the index (backslashes) as this platform writes it.
QByteArray NativeUnitPath(const QByteArray& path);

// Row i (0..6) of the unit page shows activity scrollValue - 6 + i.
inline int UnitPageRowActivity(int scrollValue, int row) { return scrollValue - 6 + row; }
// Row k (0..4) of the unit index shows unit scrollValue - 4 + k.
inline int IndexRowUnit(int scrollValue, int row) { return scrollValue - 4 + row; }

// Row number of the unit index for the essay set: "t.e" for a 0-based
// position p (1.1, 1.2, 1.3, 2.1, ...).
QByteArray EssayRowNumber(int position);

// Row layout of a unit index with fewer than five units.
struct IndexRowBox {
    int top, height;       // cover label and frame
    int keyLeft, keyTop, keySide;
    int fontGrowth;        // points added to the number and title fonts
};
IndexRowBox IndexRowLayout(int unitCount, int row);

} // namespace unitpage
