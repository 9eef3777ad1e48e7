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

// From now on SIGTERM, SIGINT and SIGHUP end the program (exit code 128 +
// the signal): through EndProgram in the event loop, so that
// LeaveTemporaryRoot runs as at any other end, or, when the loop is busy
// for longer than a moment, from a watcher thread that removes what the
// run leaves (RemoveEndLeftovers) and ends the process at once.
void EndOnSignals();
// What a run leaves in the temporary root goes: this player's state file,
// its lock and its media folder. Once only: after a signal's watcher has
// started the end, it waits for the process to end.
void LeaveTemporaryRoot();
