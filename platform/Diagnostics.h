#pragma once
// Session log for users and testers: one line per event on standard error,
// off unless switched on, e.g. QT_LOGGING_RULES="quillomat.*=true".
// The wording is kept stable so that scripts can follow a session:
//   quillomat.form: shown frmTextFront
//   quillomat.form: hidden frmTextFront
//   quillomat.activity: launched frmDragMatch from frmTextFront
//   quillomat.activity: declined frmVerbGridOut: <reason>
//   quillomat.file: read text-match "<path>": ok
//   quillomat.file: read text-match "<path>": failed 53: <reason>
//   quillomat.print: job "<document>" on "<printer>", 2 pages: printed
#include <QByteArray>
#include <QLoggingCategory>
#include <QStringList>

Q_DECLARE_LOGGING_CATEGORY(lcQuillomatForm)
Q_DECLARE_LOGGING_CATEGORY(lcQuillomatActivity)
Q_DECLARE_LOGGING_CATEGORY(lcQuillomatFile)
Q_DECLARE_LOGGING_CATEGORY(lcQuillomatPrint)

namespace diag {
// A form became visible or was hidden (the forms layer calls these).
void FormShown(const QString& formName);
void FormHidden(const QString& formName);
// An activity form was opened from a front page or a unit page.
void ActivityLaunched(const QString& formName, const QString& from);
// An activity (or a front page) could not be opened, and why.
void ActivityDeclined(const QString& formName, const QByteArray& reason);
// A file was read: its kind ("text-match", "unit-index", ...), its path, and
// 0 or the failure number with its reason.
void FileRead(const QByteArray& kind, const QByteArray& path, int result, const QByteArray& reason = {});
// A print job: what was printed, on which printer, how many pages, and the
// outcome ("printed", "cancelled", "failed: ...").
void PrintJob(const QByteArray& document, const QString& printer, int pages, const QByteArray& outcome);

// Tests: switches the log on and collects its lines ("quillomat.form: shown
// frmTextFront") while it lives; the log is off again afterwards.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    QStringList lines() const;
    void clear();

private:
    QtMessageHandler previous_;
};
} // namespace diag
