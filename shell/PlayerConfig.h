#pragma once
// The ordinary player's configuration outside the program: "ql.config"
// beside the program, the working-folder setting in the per-user settings
// store, and the temporary root that the media folders live under. Also
// the test whether another player was already running when this one
// started (a lock file per running player under the temporary root).
#include <QByteArray>
#include <QString>
#include <stdexcept>

// A failure that the front page reports as a run-time error and ends on.
struct PlayerError : std::runtime_error {
    PlayerError(int number, const QByteArray& description)
        : std::runtime_error(description.toStdString()), number(number), description(description) {}
    int number;
    QByteArray description;
};

constexpr int ErrFileNotFound = 53;
constexpr int ErrDeviceUnavailable = 68;
constexpr int ErrPathFileAccess = 75;
constexpr int ErrPathNotFound = 76;

// What "ql.config" says for this run (both trimmed; empty in a special
// edition or when the file was created just now).
struct PlayerConfigValues {
    QByteArray workingFolderMode;
    QByteArray hangmanLine;
};

extern QByteArray WorkingFolder;      // the working-folder setting during the run
extern QByteArray TempVariableName;   // environment variable whose folder takes web downloads

// Path of "ql.config" in the program folder.
QString PlayerConfigPath();
// Reads "ql.config", creating it with the defaults of the interface
// language when there is none.
PlayerConfigValues ReadPlayerConfig();
// "hang" or "flow" from the hangman line, the language and the title.
QByteArray ChooseHangmanStyle(const QByteArray& hangmanLine);
// Sets WorkingFolder; may create the default folder, may store the
// setting, may mark the documents folder unusable ("/////").
void InitWorkingFolder(const QByteArray& workingFolderMode);
// Chooses and creates TempFolder.
void ChooseTempFolder();

// The working-folder setting (application "Quillomat", section "Run",
// key "Third") in the per-user settings store.
QByteArray LoadWorkingFolderSetting();
void SaveWorkingFolderSetting(const QByteArray& folder);

// True when the documents folder is a usable absolute folder name (not
// the "/////" mark of an unusable one, nor empty).
bool IsUsableFolderName(const QByteArray& folder);
// The system's temporary folder (the "Temp" variable of the player).
QString SystemTempFolder();

// Registers this player as running, takes its own media folder (removing
// those of players that have ended), and tells whether another player was
// already running with the same temporary root. The answer is fixed at the
// first call of a run; the registration lasts until it is reset.
bool PreviousInstanceRunning();
// Ends the registration: this player's lock and its media folder go, and the
// next call starts afresh. The program's end calls it; so do tests.
void ResetInstanceRegistration();
