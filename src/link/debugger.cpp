#include "debugger.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <pthread.h>

#include <cstdlib>
#include <utility>

namespace {

constexpr const char* kAppLogFileName = "debug.log";

// Allocated once and never destroyed: a message emitted by a static destructor at process exit
// must not find a destroyed file object behind the handler.
QFile& qtLogFile()
{
    static QFile* const file = new QFile;
    return *file;
}

// Serialises every write to the Qt message log and its closing.
QBasicMutex qtLogMutex;

// What was installed before the log's handler (Qt's default output in the program). Installing
// and removing happen on the thread that starts and ends the program.
QtMessageHandler previousHandler = nullptr;
bool handlerInstalled = false;

// The one lock of "debug.log": covers opening, writing and closing the file.
QBasicMutex& appLogMutex()
{
    static QBasicMutex mutex;
    return mutex;
}

QLatin1String qtLevelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QLatin1String("DBG");
    case QtWarningMsg:
        return QLatin1String("WRN");
    case QtCriticalMsg:
        return QLatin1String("CRT");
    case QtFatalMsg:
        return QLatin1String("FTL");
    case QtInfoMsg:
        return QLatin1String("INF");
    }
    return QLatin1String("");
}

QLatin1String appLogTag(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return QLatin1String("[D]: ");
    case QtWarningMsg:
        return QLatin1String("[W]: ");
    case QtCriticalMsg:
        return QLatin1String("[C]: ");
    case QtFatalMsg:
        return QLatin1String("[F]: ");
    case QtInfoMsg:
        return QLatin1String("[I]: ");
    }
    return QLatin1String("[T]: ");
}

} // namespace

ThreadCancelGuard::ThreadCancelGuard()
{
    pthread_setcancelstate(PTHREAD_CANCEL_DISABLE, &previousState_);
}

ThreadCancelGuard::~ThreadCancelGuard()
{
    pthread_setcancelstate(previousState_, nullptr);
}

void AppLog::init()
{
    {
        ThreadCancelGuard noCancel;
        QMutexLocker lock(&appLogMutex());
        QFile file(QString::fromLatin1(kAppLogFileName));
        if (!file.exists())
            return;
        file.resize(0);
    }
    logfile(QtInfoMsg, QStringLiteral("Old log file was removed."));
}

void AppLog::logfile(QtMsgType type, const QString& text)
{
    // Stamped before the lock: two threads logging at once may land out of stamp order.
    const QString prefix = QDateTime::currentDateTime().toString(QStringLiteral("(yyyy-MM-dd hh:mm:ss) "));
    const QLatin1String tag = appLogTag(type);

    ThreadCancelGuard noCancel;
    QMutexLocker lock(&appLogMutex());
    QFile file(QString::fromLatin1(kAppLogFileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QTextStream out(&file);
    out << prefix << tag << text << "\r\n";
    out.flush();
    file.close();
}

QString AppLog::replyExcerpt(const QString& reply)
{
    if (reply.size() <= kReplyExcerptBytes)
        return reply;
    return reply.left(kReplyExcerptBytes) + QStringLiteral(" [... %1 bytes in all]").arg(reply.size());
}

void AppLog::print(const QString& text)
{
    qDebug().noquote() << text;
}

namespace qt_message_log {

bool open(const QString& fileName)
{
    QFile& file = qtLogFile();
    {
        QMutexLocker lock(&qtLogMutex);
        if (file.isOpen())
            file.close();
        file.setFileName(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            lock.unlock();
            qWarning() << "Failed to open Qt6 log file:" << file.fileName() << file.errorString();
            return false;
        }
    }
    if (!handlerInstalled) {
        previousHandler = qInstallMessageHandler(qt6MessageHandler);
        handlerInstalled = true;
    }
    return true;
}

void close()
{
    if (handlerInstalled) {
        qInstallMessageHandler(std::exchange(previousHandler, nullptr));
        handlerInstalled = false;
    }
    ThreadCancelGuard noCancel;
    QMutexLocker lock(&qtLogMutex);
    qtLogFile().close();
}

bool isOpen()
{
    QMutexLocker lock(&qtLogMutex);
    return qtLogFile().isOpen();
}

} // namespace qt_message_log

void qt6MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        ThreadCancelGuard noCancel;
        QMutexLocker lock(&qtLogMutex);
        QFile& file = qtLogFile();
        if (file.isOpen()) {
            const QString line = QStringLiteral("[%1] %2: %3 (%4:%5)\n")
                                     .arg(qtLevelName(type),
                                          QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")),
                                          message,
                                          QString::fromUtf8(context.file ? context.file : ""),
                                          QString::number(context.line));
            file.write(line.toUtf8());
            file.flush();
        }
    }
    if (type == QtFatalMsg)
        std::abort();
}
