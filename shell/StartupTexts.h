#pragma once
// Loading the built-in text tables and the unit index into the module state.
#include <QByteArray>
#include <functional>

// Receives each run-time error of start-up (number, description). Start-up
// skips the failed statement and goes on.
using StartupErrorSink = std::function<void(int number, const QByteArray& description)>;

// Splits resource text into lines (CR LF, CR or LF ends a line).
QList<QByteArray> SplitResourceLines(const QByteArray& data);

// One text table: every line "id TAB text TAB" stores the text at UiText(id).
// Returns the number of texts stored.
int LoadUiTextTable(const QByteArray& data, const StartupErrorSink& onError);

// The unit index resource; fills the unit variables and may change EditionCode.
void LoadUnitIndex(const QByteArray& data, const StartupErrorSink& onError);

// Turns unit 1 into the template (index 0) and builds the essay units from it.
void EssayUnitExpansion();

// The raw bytes of a built-in resource by its number (400..410 text tables,
// 999 unit index, 500 placeholder sound, 501 placeholder picture). Empty and
// false when there is none.
bool ReadBuiltInResource(int id, QByteArray& out);

// Writes resource `id` to `fileName` unless a file of ours with those bytes
// is there; written under a temporary name and renamed, following no link.
void LoadDataIntoFile(int id, const QByteArray& fileName);
// Where a placeholder medium (name "temppic.ico", "tempsound.wav") lives:
// inside the private temporary root; "" when there is no such root.
QByteArray PlaceholderFilePath(const QByteArray& name);
