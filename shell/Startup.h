#pragma once
#include <QByteArray>
class QApplication;

struct StartupOptions {
    QByteArray editionCode;   // fixed by the build
    long languageBase = 10000;
    QByteArray commandLine;   // the ordinary player's file path, quotes allowed
};

// Registers the forms, starts the splash and runs the event loop.
int RunPlayer(QApplication& app, const StartupOptions& options);

// The command line the program was started with (the ordinary player's path).
extern QByteArray CommandLine;

// Ends the program at once: no form is asked, every window goes.
void EndProgram(int exitCode = 0);
bool EndRequested();
// Tests: forget an earlier EndProgram.
void ClearEndRequest();

// From now on SIGTERM, SIGINT and SIGHUP end the program through EndProgram
// (exit code 128 + the signal), in the event loop, so that LeaveTemporaryRoot
// runs as at any other end.
void EndOnSignals();
// What a run leaves in the temporary root goes: this player's state file,
// its lock and its media folder.
void LeaveTemporaryRoot();
