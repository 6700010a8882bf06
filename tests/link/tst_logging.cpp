// The two log files, written for real in the test's working directory and read back line by line.

#include "debugger.h"
#include "test_main.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <memory>
#include <vector>

namespace {

// Set by fatalMessageIsWrittenThenAborts() for the process it starts and tested by
// runFatalChildIfAsked(). Only its presence counts, so the value "1" has no meaning of its own.
constexpr const char* kFatalChildVariable = "TAVIK_TST_LOGGING_FATAL_CHILD";

// Gives an empty array both for a file that cannot be opened and for an empty one, so a caller has
// to check for content or a line count. The file is opened without QIODevice::Text, which leaves
// CR LF intact for appLogLines().
QByteArray readAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Lines of "qt6_debug.log": each ends in a single LF.
QList<QByteArray> qtLogLines()
{
    // Only the last LF is dropped, since split() would otherwise add an empty line after it:
    // "a\nb\n" gives "a" and "b". An empty line inside the file stays in the list and then fails
    // to match kQtLine.
    QByteArray all = readAll(QStringLiteral("qt6_debug.log"));
    if (all.endsWith('\n'))
        all.chop(1);
    // Splitting an empty array gives one empty element, so a missing or empty log needs its own
    // case to count as zero lines.
    return all.isEmpty() ? QList<QByteArray>() : all.split('\n');
}

// Lines of "debug.log" without their CR LF; fails the test on a line with another ending.
QList<QString> appLogLines()
{
    const QByteArray all = readAll(QStringLiteral("debug.log"));
    QList<QString> lines;
    qsizetype from = 0;
    while (from < all.size()) {
        const qsizetype end = all.indexOf("\r\n", from);
        if (end < 0) {
            // The marker makes the leftover text fail kAppLine, which wants "(" at the start.
            // "a\r\nb" gives "a" and "<unterminated>b".
            lines.append(QStringLiteral("<unterminated>") + QString::fromUtf8(all.mid(from)));
            break;
        }
        lines.append(QString::fromUtf8(all.mid(from, end - from)));
        // Steps over both bytes of the CR LF. After the last line this equals the size and the
        // loop ends, so no empty line is added.
        from = end + 2;
    }
    return lines;
}

// Captures level, time, message, file and line. "[DBG] 12:34:56.789: located
// (src/link/somewhere.cpp:42)" gives "DBG", the time, "located", the path and "42". The level may
// be empty, as for an unknown message type. The greedy message group leaves only the last
// parenthesis to the location, so a message may contain parentheses itself. A file name with a
// colon in it does not match.
const QRegularExpression kQtLine(QStringLiteral(R"(^\[(\w*)\] (\d\d:\d\d:\d\d\.\d\d\d): (.*) \(([^:]*):(\d+)\)$)"));
// Captures the level, exactly one character here, and the message. The date and time are checked
// for their digits and separators only, not for their value.
const QRegularExpression kAppLine(QStringLiteral(R"(^\(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\) \[(\w)\]: (.*)$)"));

// A fatal message in a child process: written, then the process aborts.
void runFatalChildIfAsked()
{
    // An ordinary test run leaves here, as the constructor of fatalChild makes this call in each
    // start of the executable.
    if (!qEnvironmentVariableIsSet(kFatalChildVariable))
        return;
    // The child has to open the log itself: it shares the file with its parent, but not the
    // parent's open state.
    qt_message_log::open();
    // Qt aborts the process once the message is handled, so the child never reaches main() and
    // cannot start a child of its own.
    qFatal("fatal for the log");
}

// The constructor of this static object runs before main(), which lets the test executable act as
// its own crashing child without a second program. Work added to the constructor would run ahead
// of the test runner in normal runs too.
struct FatalChild
{
    FatalChild() { runFatalChildIfAsked(); }
} fatalChild;

} // namespace

// The tests share two files with fixed relative names and the global state of the log, so they
// depend on init() for a clean start and cannot run side by side in one directory.
class TestLogging : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls a slot of this name before each test function; it is not a test itself.
    void init();
    void qtLogLinesFollowTheFormat();
    void qtLogIsTruncatedAtOpen();
    void qtLogClosingWhileThreadsWrite();
    void fatalMessageIsWrittenThenAborts();
    void appLogLinesFollowTheFormat();
    void appLogInitOnlyWhenFileExisted();
    void appLogLinesFromThreadsNeverInterleave();
};

void TestLogging::init()
{
    // A failed check returns from its test at once and can leave the log open. Closing comes
    // before removing, because Windows does not normally delete a file that is still open.
    qt_message_log::close();
    QFile::remove(QStringLiteral("qt6_debug.log"));
    QFile::remove(QStringLiteral("debug.log"));
}

void TestLogging::qtLogLinesFollowTheFormat()
{
    QVERIFY(qt_message_log::open());
    qDebug("plain debug");
    qInfo("an info");
    qWarning("a warning with %s", "arguments");
    qCritical("a critical");
    // A context built by hand carries its location in release builds too, so this row can check
    // file and line exactly.
    const QMessageLogContext located("src/link/somewhere.cpp", 42, "void f()", "default");
    qt6MessageHandler(QtDebugMsg, located, QStringLiteral("located"));
    qt6MessageHandler(static_cast<QtMsgType>(7), QMessageLogContext(), QStringLiteral("unknown level"));
    qt6MessageHandler(QtInfoMsg, QMessageLogContext(), QStringLiteral("température °C, 温度"));
    // The message after this call is the eighth, yet seven lines are expected below: the count
    // also proves that close() stops the writing.
    qt_message_log::close();
    qDebug("after close: Qt's default output, not the file");

    const QList<QByteArray> lines = qtLogLines();
    QCOMPARE(lines.size(), 7);
    // One entry for each line, in the order of the calls above. The file and line fields are
    // compared only where fromQt is false.
    struct Expected
    {
        const char* level;
        QString message;
        bool fromQt;  // a Qt macro, whose location exists only in debug builds
        QString file;
        QString line;
    };
    const Expected expected[] = {
        {"DBG", QStringLiteral("plain debug"), true, QString(), QString()},
        {"INF", QStringLiteral("an info"), true, QString(), QString()},
        {"WRN", QStringLiteral("a warning with arguments"), true, QString(), QString()},
        {"CRT", QStringLiteral("a critical"), true, QString(), QString()},
        {"DBG", QStringLiteral("located"), false, QStringLiteral("src/link/somewhere.cpp"), QStringLiteral("42")},
        {"", QStringLiteral("unknown level"), false, QString(), QStringLiteral("0")},
        {"INF", QStringLiteral("température °C, 温度"), false, QString(), QStringLiteral("0")},
    };
#ifdef QT_NO_DEBUG
    // With QT_NO_DEBUG the Qt macros leave out the location by default. A release build that
    // defines QT_MESSAGELOGCONTEXT would bring it back and fail the first four rows.
    const bool qtMessagesCarryLocation = false;
#else
    const bool qtMessagesCarryLocation = true;
#endif
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = kQtLine.match(QString::fromUtf8(lines[i]));
        QVERIFY2(m.hasMatch(), lines[i].constData());
        QCOMPARE(m.captured(1), QString::fromLatin1(expected[i].level));
        QCOMPARE(m.captured(3), expected[i].message);
        if (expected[i].fromQt && qtMessagesCarryLocation) {
            // Only the end of the path is compared, as the directory part depends on how the
            // compiler was called.
            QVERIFY(m.captured(4).endsWith(QStringLiteral("tst_logging.cpp")));
        } else if (expected[i].fromQt) {
            // No location: an empty file name and line 0.
            QCOMPARE(m.captured(4), QString());
            QCOMPARE(m.captured(5), QStringLiteral("0"));
        } else {
            QCOMPARE(m.captured(4), expected[i].file);
            QCOMPARE(m.captured(5), expected[i].line);
        }
    }
}

void TestLogging::qtLogIsTruncatedAtOpen()
{
    {
        // The inner scope closes this file, and so flushes it, before open() is called. Otherwise
        // the old text might reach the disk after the truncation.
        QFile old(QStringLiteral("qt6_debug.log"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("a previous run\n");
    }
    QVERIFY(qt_message_log::open());
    qInfo("this run");
    qt_message_log::close();
    const QList<QByteArray> lines = qtLogLines();
    // Appending to the old file would give two lines here.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines[0].contains("this run"));
}

// Closing while other threads still log: each line is whole, and none is written after the
// close. Several rounds, since a close racing a write shows only now and then.
void TestLogging::qtLogClosingWhileThreadsWrite()
{
    for (int round = 0; round < 30; ++round) {
        QVERIFY(qt_message_log::open());
        std::atomic<bool> stop{false};
        std::atomic<int> written{0};
        std::vector<std::unique_ptr<QThread>> writers;
        for (int t = 0; t < 4; ++t) {
            // The flags are captured by reference and belong to this round, so the threads have to
            // end before the round does. The thread number t is copied, since the loop goes on
            // changing it.
            writers.emplace_back(QThread::create([&stop, &written, t] {
                for (int n = 0; !stop.load(); ++n) {
                    qt6MessageHandler(QtDebugMsg, QMessageLogContext(), QStringLiteral("writer %1 line %2").arg(t).arg(n));
                    ++written;
                }
            }));
            writers.back()->start();
        }
        // Waits for more than 200 finished calls, so that close() falls among running writers and
        // not before they have started.
        QTRY_VERIFY_WITH_TIMEOUT(written.load() > 200, 10000);
        qt_message_log::close();
        // Measured while the writers are still calling the handler; a line written after the close
        // would make the file larger than this.
        const qint64 sizeAtClose = QFile(QStringLiteral("qt6_debug.log")).size();
        QVERIFY(!qt_message_log::isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(written.load() > 400, 10000);
        stop.store(true);
        for (auto& writer : writers)
            QVERIFY(writer->wait(10000));

        // Compared only after the threads have ended, so no late write can slip in after the
        // check.
        QCOMPARE(QFile(QStringLiteral("qt6_debug.log")).size(), sizeAtClose);
        QVERIFY(readAll(QStringLiteral("qt6_debug.log")).endsWith('\n'));
        for (const QByteArray& line : qtLogLines())
            QVERIFY2(kQtLine.match(QString::fromUtf8(line)).hasMatch(), line.constData());
    }
}

void TestLogging::fatalMessageIsWrittenThenAborts()
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the parent's environment, so the child still finds its libraries through
    // the same variables.
    env.insert(QString::fromLatin1(kFatalChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    // The log name is relative: the child has to run in this directory for qtLogLines() to read
    // the file it wrote.
    child.setWorkingDirectory(QDir::currentPath());
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(30000));
    // An abort is reported as a crash. A child that missed the variable and ran the tests would
    // end with a normal exit instead.
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    const QList<QByteArray> lines = qtLogLines();
    QVERIFY(!lines.isEmpty());
    const QRegularExpressionMatch m = kQtLine.match(QString::fromUtf8(lines.last()));
    QVERIFY2(m.hasMatch(), lines.last().constData());
    QCOMPARE(m.captured(1), QStringLiteral("FTL"));
    QCOMPARE(m.captured(3), QStringLiteral("fatal for the log"));
}

void TestLogging::appLogLinesFollowTheFormat()
{
    AppLog::logfile(QtDebugMsg, QStringLiteral("d"));
    AppLog::logfile(QtWarningMsg, QStringLiteral("w"));
    AppLog::logfile(QtCriticalMsg, QStringLiteral("c"));
    // Here the type only selects the letter. Unlike qFatal(), the call returns, and the lines
    // after it still have to be written.
    AppLog::logfile(QtFatalMsg, QStringLiteral("f, not fatal here"));
    AppLog::logfile(QtInfoMsg, QStringLiteral("i: température 温度"));
    // 9 is not a QtMsgType value; such a type gets the letter T.
    AppLog::logfile(static_cast<QtMsgType>(9), QStringLiteral("t"));

    const QList<QString> lines = appLogLines();
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("D"), QStringLiteral("d")},
        {QStringLiteral("W"), QStringLiteral("w")},
        {QStringLiteral("C"), QStringLiteral("c")},
        {QStringLiteral("F"), QStringLiteral("f, not fatal here")},
        {QStringLiteral("I"), QStringLiteral("i: température 温度")},
        {QStringLiteral("T"), QStringLiteral("t")},
    };
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = kAppLine.match(lines[i]);
        QVERIFY2(m.hasMatch(), qPrintable(lines[i]));
        QCOMPARE(m.captured(1), expected[i].first);
        QCOMPARE(m.captured(2), expected[i].second);
    }
}

void TestLogging::appLogInitOnlyWhenFileExisted()
{
    // No file: nothing is written, so the first line is the next event.
    AppLog::init();
    // init() of the test class has removed the file, so this shows that AppLog::init() does not
    // create one.
    QVERIFY(!QFile::exists(QStringLiteral("debug.log")));
    AppLog::logfile(QtInfoMsg, QStringLiteral("first event"));
    QCOMPARE(appLogLines().size(), 1);
    QVERIFY(appLogLines().first().endsWith(QStringLiteral("[I]: first event")));

    // An existing file is emptied and the removal noted as its first line.
    AppLog::logfile(QtInfoMsg, QStringLiteral("second event"));
    AppLog::init();
    const QList<QString> lines = appLogLines();
    // One line in place of three shows that both earlier events are gone and that the note was not
    // just appended.
    QCOMPARE(lines.size(), 1);
    const QRegularExpressionMatch m = kAppLine.match(lines.first());
    QVERIFY(m.hasMatch());
    QCOMPARE(m.captured(1), QStringLiteral("I"));
    QCOMPARE(m.captured(2), QStringLiteral("Old log file was removed."));
}

void TestLogging::appLogLinesFromThreadsNeverInterleave()
{
    constexpr int kThreads = 4;
    constexpr int kLines = 150;
    std::vector<std::unique_ptr<QThread>> writers;
    for (int t = 0; t < kThreads; ++t) {
        // The 40 trailing characters lengthen each line, which gives overlapping writes more room
        // to show.
        writers.emplace_back(QThread::create([t] {
            for (int n = 0; n < kLines; ++n)
                AppLog::logfile(QtInfoMsg, QStringLiteral("thread %1 line %2 ").arg(t).arg(n) + QString(40, QLatin1Char('x')));
        }));
        writers.back()->start();
    }
    for (auto& writer : writers)
        QVERIFY(writer->wait(30000));

    const QList<QString> lines = appLogLines();
    // 4 * 150 = 600 lines. The count finds lost or split lines and the pattern below finds mixed
    // ones; the order between threads is left open.
    QCOMPARE(lines.size(), kThreads * kLines);
    // A single digit stands for the thread, so kThreads can't go above 10 without changing this
    // pattern.
    const QRegularExpression body(QStringLiteral(R"(^thread \d line \d+ x{40}$)"));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = kAppLine.match(line);
        QVERIFY2(m.hasMatch(), qPrintable(line));
        QVERIFY2(body.match(m.captured(2)).hasMatch(), qPrintable(line));
    }
}

TAVIK_TEST_MAIN_CORE(TestLogging)
#include "tst_logging.moc"
