#pragma once

#include <QString>
#include <QtGlobal>

class QMessageLogContext;

// The application's own event log, "debug.log" in the working directory. Every line opens the
// file for appending and closes it again, so a crash never loses written lines; writers on any
// thread are serialised by one mutex.
class AppLog
{
public:
    AppLog() = delete;

    // Empties an existing "debug.log" and notes that; called once when the main window is built.
    static void init();
    static void logfile(QtMsgType type, const QString& text);
    static void print(const QString& text);

    // Bytes of a device's reply that reach the log. Noise on the line can be taken for a reply of
    // up to the broker's MiB, read again every few seconds; the beginning is what tells.
    static constexpr qsizetype kReplyExcerptBytes = 256;
    // A device's text (read as Latin-1, one character per byte) as the log shows it: unchanged up
    // to kReplyExcerptBytes, else its first kReplyExcerptBytes followed by its whole length.
    static QString replyExcerpt(const QString& reply);
};

// Qt's message log, "qt6_debug.log" in the working directory: every Qt message of every thread,
// one flushed line each.
namespace qt_message_log {

inline constexpr const char* kFileName = "qt6_debug.log";

// Opens the file truncated and installs qt6MessageHandler. On failure nothing is installed and a
// warning goes to Qt's default output.
bool open(const QString& fileName = QString::fromLatin1(kFileName));

// Restores the handler that was there before (Qt's default output), then closes the file under the handler's lock, so a thread that
// is still logging never writes to a closing file.
void close();

bool isOpen();

} // namespace qt_message_log

void qt6MessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// While one of these lives, the current thread cannot be cancelled by QThread::terminate; the
// cancellation is deferred to the next cancellation point after it ends. Locks shared with other
// threads are held only inside one, so a forcibly stopped thread never dies holding them.
class ThreadCancelGuard
{
public:
    ThreadCancelGuard();
    ~ThreadCancelGuard();
    ThreadCancelGuard(const ThreadCancelGuard&) = delete;
    ThreadCancelGuard& operator=(const ThreadCancelGuard&) = delete;

private:
    int previousState_ = 0;
};
