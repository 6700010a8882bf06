// The program itself, started as a user starts it: the real executable as a child process in a
// working directory of its own, on this test's X server, with an emulated device among the offered
// ports and a language already chosen. It must come up with its main window, write both logs in
// their formats (emptying what an earlier run left), and end without a crash when it is told to
// terminate or when its window is closed, and a termination signal during a recording must end it
// at once with every frame the device had sent in the file. The connect path is covered in
// process by the main window's other suites; for the recording a driver loaded into the program
// (program_driver.cpp) connects and starts it through the program's own widgets.

#include "device_emulator.h"
#include "imu_parser.h"
#include "test_main.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>

#ifdef TAVIK_HAVE_XCB
#include <xcb/xcb.h>
#endif

#ifndef TAVIK_PROGRAM_PATH
#error "TAVIK_PROGRAM_PATH must name the program under test"
#endif
#ifndef TAVIK_PROGRAM_DRIVER_PATH
#error "TAVIK_PROGRAM_DRIVER_PATH must name the driver library loaded into the program"
#endif

namespace {

// Generous: the program loads its QML engine, fonts and translations at start, and CI machines
// run suites in parallel.
constexpr int kStartTimeoutMs = 30000;
// A clean end takes well under a second; a hung shutdown shows long before this.
constexpr int kEndTimeoutMs = 10000;
// What a session manager grants a program between SIGTERM and SIGKILL is a few seconds; the
// program's end after the signal must fit well inside it.
constexpr int kSignalEndTimeoutMs = 2000;
// The stream recorded before the signal: more than one flush step of the writer's rows.
constexpr int kRecordedRowsBeforeSignal = 600;
// A frame every millisecond, so frames are always on their way through the port and the queues
// when the signal comes; the highest rate whose millisecond time stamps still tell frames apart.
constexpr int kRecordingRateHz = 1000;

const QString kWindowTitle = QStringLiteral("TAVIK-IMU V1.3.6");

// "[LVL] hh:mm:ss.zzz: message (file:line)"; a release build gives no file and line 0. A message
// may span lines, so the file is cut into messages where the next one begins.
const QRegularExpression kQtLogMessage(QStringLiteral(R"(^\[(DBG|INF|WRN|CRT|FTL)\] \d\d:\d\d:\d\d\.\d{3}: .*\(.*:\d+\)$)"),
                                       QRegularExpression::DotMatchesEverythingOption);
const QRegularExpression kQtLogMessageStart(QStringLiteral(R"(\n(?=\[[A-Z]{0,3}\] \d\d:\d\d:\d\d\.\d{3}: ))"));
// "(yyyy-MM-dd hh:mm:ss) [X]: message", lines ending in CR LF.
const QRegularExpression kAppLogLine(QStringLiteral(R"(^\(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\) \[[DWCFIT]\]: .*$)"));

QString xdotool()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdotool"));
}

// Runs xdotool and returns its output lines (none when it fails or finds nothing).
QStringList runXdotool(const QStringList& arguments)
{
    QProcess process;
    process.start(xdotool(), arguments);
    if (!process.waitForFinished(kEndTimeoutMs) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

#ifdef TAVIK_HAVE_XCB
// Asks a window to close the way a window manager does when the user clicks its close button:
// a WM_DELETE_WINDOW message of the WM_PROTOCOLS protocol.
bool requestWindowClose(quint32 window)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    const auto atom = [connection](const char* name) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return value;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    const bool ok = event.type != XCB_ATOM_NONE && event.data.data32[0] != XCB_ATOM_NONE;
    if (ok) {
        xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        // A round trip before the disconnect: a server that sees the connection close may drop
        // requests it has not read yet, and a loaded one often has not.
        std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    }
    xcb_disconnect(connection);
    return ok;
}
#endif

// One run of the program in a fresh working directory, with an emulated device offered as a port;
// with a user, the driver connects to the device and starts a recording.
class ProgramRun
{
public:
    enum class User { None, Records, OpensEveryView };

    explicit ProgramRun(User user = User::None, DeviceEmulator::Model model = DeviceEmulator::Model::Legacy)
        : dir(QDir::current().filePath(QStringLiteral("run-XXXXXX")))
    {
        device.setModel(model);
        if (model == DeviceEmulator::Model::Gateway) {
            device.setFrameKind(frame_encoder::FrameKind::Gateway62);
            device.setNodeCount(25);
        }
        if (user == User::Records)
            device.setRateHz(kRecordingRateHz);
        if (!device.start(dir.filePath(QStringLiteral("tty-device"))))
            qWarning("emulator did not start");
        // A language is stored, so the first-run picker does not wait for a user; the logs of an
        // earlier run are there, to be emptied.
        writeFile(QStringLiteral("param.ini"), "[Main]\nLANGUAGE=EN\n");
        writeFile(QStringLiteral("debug.log"), "stale line of an earlier run\r\n");
        writeFile(QStringLiteral("qt6_debug.log"), "stale line of an earlier run\n");

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TAVIK_EXTRA_PORTS"), device.portName());
        if (user != User::None)
            environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(TAVIK_PROGRAM_DRIVER_PATH));
        if (user == User::OpensEveryView)
            environment.insert(QStringLiteral("TAVIK_DRIVER_SCENARIO"), QStringLiteral("views"));
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(TAVIK_PROGRAM_PATH), QStringList());
    }
    ~ProgramRun()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kEndTimeoutMs);
        }
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // The lines of "debug.log", each without its CR LF.
    QStringList appLog() const
    {
        QFile file(path(QStringLiteral("debug.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // The messages of "qt6_debug.log", each without its final line feed.
    QStringList qtLog() const
    {
        QFile file(path(QStringLiteral("qt6_debug.log")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QString text = QString::fromUtf8(file.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);
        return text.isEmpty() ? QStringList() : text.split(kQtLogMessageStart);
    }
    bool logged(const QString& text) const
    {
        for (const QString& line : appLog())
            if (line.contains(text))
                return true;
        return false;
    }
    // The program's visible main window, found by its title and owned by this process.
    quint32 mainWindow() const
    {
        const QStringList ids = runXdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                            QStringLiteral("--name"), QStringLiteral("^TAVIK-IMU V1\\.3\\.6$")});
        for (const QString& id : ids) {
            const QStringList pid = runXdotool({QStringLiteral("getwindowpid"), id});
            if (!pid.isEmpty() && pid.first().toLongLong() == process.processId())
                return id.toUInt();
        }
        return 0;
    }
    QString output()
    {
        captured += QString::fromLocal8Bit(process.readAll());
        return captured;
    }
    // The recordings in the working directory, oldest name first.
    QStringList recordings() const
    {
        QStringList files = QDir(dir.path()).entryList({QStringLiteral("data_*.csv")}, QDir::Files, QDir::Name);
        for (QString& file : files)
            file = path(file);
        return files;
    }

    QTemporaryDir dir;
    DeviceEmulator device;
    QProcess process;

private:
    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    QString captured;
};

} // namespace

class TestProgramSmoke : public QObject
{
    Q_OBJECT

private slots:
    void startsWithItsWindowAndBothLogs();
    void endsCleanly_data();
    void endsCleanly();
    void terminationDuringARecordingKeepsEveryFrame();
    void everyViewOpensWithoutAWarning_data();
    void everyViewOpensWithoutAWarning();
};

void TestProgramSmoke::startsWithItsWindowAndBothLogs()
{
    ProgramRun run;
    QVERIFY2(run.process.waitForStarted(kStartTimeoutMs), qPrintable(run.process.errorString()));
    // The last of the start lines; the main window writes it at the end of its construction.
    QTRY_VERIFY2_WITH_TIMEOUT(run.logged(QStringLiteral(" started")), qPrintable(run.output()), kStartTimeoutMs);

    const QStringList app = run.appLog();
    QCOMPARE(app.first().mid(22), QStringLiteral("[I]: Old log file was removed."));
    QVERIFY(!app.join('\n').contains(QStringLiteral("stale line")));
    for (const QString& line : app)
        QVERIFY2(kAppLogLine.match(line).hasMatch(), qPrintable(line));
    const QStringList startLines = app.filter(QRegularExpression(QStringLiteral(R"(\[I\]: (Ver|Build Time|ui-thread))")));
    QCOMPARE(startLines.size(), 3);
    QCOMPARE(startLines.at(0).mid(22), QStringLiteral("[I]: Ver: 1.3.6"));
    QVERIFY2(startLines.at(1).mid(22).startsWith(QStringLiteral("[I]: Build Time: ")), qPrintable(startLines.at(1)));
    QVERIFY2(QRegularExpression(QStringLiteral(R"(\[I\]: ui-thread=\d+ started$)")).match(startLines.at(2)).hasMatch(),
             qPrintable(startLines.at(2)));

    // Every Qt message of the run, the two built-in fonts among them, in the log's own format.
    const QStringList qt = run.qtLog();
    QVERIFY(!qt.isEmpty());
    QVERIFY(!qt.join('\n').contains(QStringLiteral("stale line")));
    for (const QString& message : qt) {
        QVERIFY2(kQtLogMessage.match(message).hasMatch(), qPrintable(message));
        QVERIFY2(!message.startsWith(QStringLiteral("[FTL]")), qPrintable(message));
    }
    QCOMPARE(qt.filter(QRegularExpression(QStringLiteral("^\\[INF\\] .*Loaded application font: \":/fonts/"))).size(), 2);

    if (xdotool().isEmpty())
        QSKIP("xdotool is not installed: the main window on the screen is not checked");
    QTRY_VERIFY2_WITH_TIMEOUT(run.mainWindow() != 0, qPrintable(run.output()), kStartTimeoutMs);
    QCOMPARE(runXdotool({QStringLiteral("getwindowname"), QString::number(run.mainWindow())}),
             QStringList{kWindowTitle});
    // The stored language was taken as it was: no picker asked, nothing rewritten.
    QCOMPARE(QSettings(run.path(QStringLiteral("param.ini")), QSettings::IniFormat).value("Main/LANGUAGE").toString(),
             QStringLiteral("EN"));
}

void TestProgramSmoke::endsCleanly_data()
{
    QTest::addColumn<bool>("closeWindow");
    QTest::newRow("SIGTERM") << false;
    QTest::newRow("window closed") << true;
}

void TestProgramSmoke::endsCleanly()
{
    QFETCH(bool, closeWindow);
    if (closeWindow) {
#ifndef TAVIK_HAVE_XCB
        QSKIP("built without the X client library: a window cannot be asked to close");
#endif
        if (xdotool().isEmpty())
            QSKIP("xdotool is not installed: the main window cannot be found to close it");
    }

    ProgramRun run;
    QVERIFY2(run.process.waitForStarted(kStartTimeoutMs), qPrintable(run.process.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(run.logged(QStringLiteral(" started")), qPrintable(run.output()), kStartTimeoutMs);
    quint32 window = 0;
    if (!xdotool().isEmpty()) {
        QTRY_VERIFY2_WITH_TIMEOUT((window = run.mainWindow()) != 0, qPrintable(run.output()), kStartTimeoutMs);
    }

    if (closeWindow) {
#ifdef TAVIK_HAVE_XCB
        QVERIFY(requestWindowClose(window));
#endif
    } else {
        run.process.terminate();
    }
    QVERIFY2(run.process.waitForFinished(kEndTimeoutMs), qPrintable(run.output()));

    const QString output = run.output();
    // Both the user's close and SIGTERM (a session ending) run the program's own shutdown, which
    // closes every window with its close handling, and return 0.
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 0);
    QVERIFY2(!output.contains(QStringLiteral("QThread: Destroyed while thread is still running")), qPrintable(output));
    for (const QString& message : run.qtLog())
        QVERIFY2(!message.startsWith(QStringLiteral("[FTL]")), qPrintable(message));
}

namespace {

QByteArray fileContents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int lineCount(const QString& path)
{
    return int(fileContents(path).count('\n'));
}

} // namespace

// A session that ends while the program records: SIGTERM must stop the recording with no question
// asked, write what the device had sent, close file and port and end the program with 0.
void TestProgramSmoke::terminationDuringARecordingKeepsEveryFrame()
{
    ProgramRun run(ProgramRun::User::Records);
    QVERIFY2(run.process.waitForStarted(kStartTimeoutMs), qPrintable(run.process.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(run.output().contains(QStringLiteral("program driver: recording")),
                              qPrintable(run.output()), kStartTimeoutMs);
    QTRY_VERIFY2_WITH_TIMEOUT(run.recordings().size() == 1 && lineCount(run.recordings().first()) > kRecordedRowsBeforeSignal,
                              qPrintable(run.output()), kStartTimeoutMs);

    // The frames the device had written whole when the signal goes: the last one it began may
    // still be on its way.
    QList<QByteArray> sent = run.device.sentPayloads();
    QVERIFY(!sent.isEmpty());
    sent.removeLast();
    run.process.terminate();
    QElapsedTimer ending;
    ending.start();
    QVERIFY2(run.process.waitForFinished(kSignalEndTimeoutMs), qPrintable(run.output()));
    qInfo("the program ended %lld ms after SIGTERM", ending.elapsed());
    QCOMPARE(run.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.process.exitCode(), 0);

    // One file of whole rows; from its first row on, every frame sent, in order and without a gap.
    const QStringList files = run.recordings();
    QCOMPARE(files.size(), 1);
    const QByteArray contents = fileContents(files.first());
    QVERIFY(contents.endsWith('\n'));
    QList<QByteArray> rows = contents.split('\n');
    rows.removeLast();
    QVERIFY(rows.takeFirst().startsWith("UnixTimeStamp(sec),Time(ms),"));
    QList<uint32_t> recorded;
    for (const QByteArray& row : rows) {
        const QList<QByteArray> fields = row.split(',');
        QCOMPARE(fields.size(), 20);
        recorded.append(fields[1].toUInt());
    }
    ImuParser parser;
    QList<uint32_t> sentTimes;
    for (const QByteArray& payload : sent) {
        const DecodedFrame frame = parser.parseFrame(payload);
        QCOMPARE(frame.nodes.size(), 1);
        sentTimes.append(frame.nodes.first().timestampMs);
    }
    const qsizetype first = sentTimes.indexOf(recorded.value(0));
    QVERIFY2(first >= 0, "the first row is no frame the device sent");
    const QList<uint32_t> due = sentTimes.mid(first);
    QVERIFY2(recorded.size() >= due.size(),
             qPrintable(QStringLiteral("%1 rows, %2 frames sent since the first").arg(recorded.size()).arg(due.size())));
    QCOMPARE(recorded.mid(0, due.size()), due);

    const QString output = run.output();
    QVERIFY2(!output.contains(QStringLiteral("QThread: Destroyed while thread is still running")), qPrintable(output));
}

void TestProgramSmoke::everyViewOpensWithoutAWarning_data()
{
    QTest::addColumn<DeviceEmulator::Model>("model");
    QTest::newRow("single module") << DeviceEmulator::Model::Legacy;
    QTest::newRow("wireless gateway") << DeviceEmulator::Model::Gateway;
}

// Every window the menus open, the QML views among them, opened while the device streams: none
// writes a warning (a binding loop, a missing property, a failed import) into "qt6_debug.log".
void TestProgramSmoke::everyViewOpensWithoutAWarning()
{
    QFETCH(DeviceEmulator::Model, model);
    ProgramRun run(ProgramRun::User::OpensEveryView, model);
    QVERIFY2(run.process.waitForStarted(kStartTimeoutMs), qPrintable(run.process.errorString()));
    QTRY_VERIFY2_WITH_TIMEOUT(run.output().contains(QStringLiteral("program driver: views open")),
                              qPrintable(run.output()), kStartTimeoutMs);
    // The views draw and the charts take the stream for a while.
    QTest::qWait(2000);
    run.process.terminate();
    QVERIFY2(run.process.waitForFinished(kEndTimeoutMs), qPrintable(run.output()));
    QCOMPARE(run.process.exitCode(), 0);

    const QStringList log = run.qtLog();
    QVERIFY(!log.isEmpty());
    // The gateway's windows were there to be opened when the device is one.
    if (model == DeviceEmulator::Model::Gateway)
        QVERIFY(run.appLog().join('\n').contains(QStringLiteral("transport=WirelessGateway")));
    QStringList warnings;
    for (const QString& message : log) {
        if (message.startsWith(QLatin1String("[WRN]")) || message.startsWith(QLatin1String("[CRT]")))
            warnings.append(message);
    }
    QVERIFY2(warnings.filter(QRegularExpression(QStringLiteral("qrc:/|QML|qml|Binding loop"))).isEmpty(),
             qPrintable(warnings.join('\n')));
}

TAVIK_TEST_MAIN_CORE(TestProgramSmoke)
#include "tst_program_smoke.moc"
