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
