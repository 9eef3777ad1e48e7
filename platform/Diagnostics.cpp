#include "platform/Diagnostics.h"
#include "platform/CodePage.h"
#include <QFile>

// Off by default: only warnings would pass, and the log writes none.
Q_LOGGING_CATEGORY(lcQuillomatForm, "quillomat.form", QtWarningMsg)
Q_LOGGING_CATEGORY(lcQuillomatActivity, "quillomat.activity", QtWarningMsg)
Q_LOGGING_CATEGORY(lcQuillomatFile, "quillomat.file", QtWarningMsg)
Q_LOGGING_CATEGORY(lcQuillomatPrint, "quillomat.print", QtWarningMsg)

namespace {
// Reasons are single-byte texts of the interface; a line stays one line.
QString oneLine(const QByteArray& text) {
    QString s = codepage::toUnicode(text, 0);
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return s.simplified();
}
} // namespace

namespace diag {
namespace {
QStringList& captured() {
    static QStringList lines;
    return lines;
}
void captureHandler(QtMsgType, const QMessageLogContext& context, const QString& message) {
    const QByteArray category(context.category ? context.category : "");
    if (category.startsWith("quillomat.")) captured() << QString::fromLatin1(category) + QLatin1String(": ") + message;
}
} // namespace

LogCapture::LogCapture() {
    captured().clear();
    QLoggingCategory::setFilterRules(QStringLiteral("quillomat.*=true"));
    previous_ = qInstallMessageHandler(captureHandler);
}

LogCapture::~LogCapture() {
    qInstallMessageHandler(previous_);
    QLoggingCategory::setFilterRules(QString());
}

QStringList LogCapture::lines() const { return captured(); }
void LogCapture::clear() { captured().clear(); }

void FormShown(const QString& formName) { qCInfo(lcQuillomatForm).noquote() << "shown" << formName; }

void FormHidden(const QString& formName) { qCInfo(lcQuillomatForm).noquote() << "hidden" << formName; }

void ActivityLaunched(const QString& formName, const QString& from) {
    if (from.isEmpty()) qCInfo(lcQuillomatActivity).noquote() << "launched" << formName;
    else qCInfo(lcQuillomatActivity).noquote() << "launched" << formName << "from" << from;
}

void ActivityDeclined(const QString& formName, const QByteArray& reason) {
    qCInfo(lcQuillomatActivity).noquote() << QStringLiteral("declined %1: %2").arg(formName, oneLine(reason));
}

void FileRead(const QByteArray& kind, const QByteArray& path, int result, const QByteArray& reason) {
    const QString head = QStringLiteral("read %1 \"%2\": ").arg(QString::fromLatin1(kind), QFile::decodeName(path));
    if (result == 0) qCInfo(lcQuillomatFile).noquote() << head + QLatin1String("ok");
    else qCInfo(lcQuillomatFile).noquote() << head + QStringLiteral("failed %1: %2").arg(result).arg(oneLine(reason));
}

void PrintJob(const QByteArray& document, const QString& printer, int pages, const QByteArray& outcome) {
    qCInfo(lcQuillomatPrint).noquote()
        << QStringLiteral("job \"%1\" on \"%2\", %3 pages: %4").arg(oneLine(document), printer).arg(pages).arg(oneLine(outcome));
}
} // namespace diag
