// The command broker twice over: against a stand-in port object on this thread, where chunks
// arrive exactly when the test says (caps, log lines, nesting), and end to end against the
// device emulator on a pseudo-terminal through the real port object on its own thread, where
// chunks cross threads queued as they do in the program.

#include "command_broker.h"
#include "device_emulator.h"
#include "qx_uart_port.h"
#include "settings_command_adapter.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <memory>

namespace sca = settings_command_adapter;

namespace {

// Generous: CI machines are slow and run tests in parallel.
constexpr int kArrivalTimeoutMs = 30000;
// The quiet wait checks its time-out before each probe, so it ends within one probe window of
// it; the rest of this bound is slack for a loaded machine, far below what a wait that kept
// probing while data flows would take.
constexpr qint64 kQuietGiveUpBoundMs = 800 + 40 + 600;
constexpr unsigned kBaud = 115200;

// A port object in the test's thread: the broker's signal and slot reach it directly, and it
// answers each send with the chunks planned for it, each after its own delay.
class FakePort : public QObject
{
    Q_OBJECT

public:
    struct Chunk
    {
        int delayMs;
        QByteArray bytes;
    };

    QList<QByteArray> sent;
    QList<Chunk> answer;

    FakePort()
    {
        connect(&streamTimer, &QTimer::timeout, this, [this] { emit serialRecv(streamed); });
    }

    // Data on the line all the time, as a device that does not stop its output.
    void stream(int everyMs, const QByteArray& bytes)
    {
        streamed = bytes;
        streamTimer.start(everyMs);
    }

signals:
    void serialRecv(QByteArray bytes);

public slots:
    void serialSend(QByteArray bytes)
    {
        sent.append(bytes);
        for (const Chunk& chunk : answer)
            QTimer::singleShot(chunk.delayMs, this, [this, b = chunk.bytes] { emit serialRecv(b); });
    }

private:
    QTimer streamTimer;
    QByteArray streamed;
};

// A port object on a thread of its own, as the real one is while open: what it emits reaches
// the broker queued. emitNow returns once the chunk is posted to the broker.
class ThreadedPort : public QObject
{
    Q_OBJECT

public:
    Q_INVOKABLE void emitNow(const QByteArray& bytes) { emit serialRecv(bytes); }

signals:
    void serialRecv(QByteArray bytes);

public slots:
    void serialSend(QByteArray bytes) { emit serialRecv("reply to " + bytes); }
};

QStringList appLogLines()
{
    QFile file(QStringLiteral("debug.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

int appLogCount(const QString& text)
{
    int n = 0;
    for (const QString& line : appLogLines())
        n += line.contains(text) ? 1 : 0;
    return n;
}

// The emulated device and the real port object, opened on the device's pseudo-terminal and
// attached to a broker. Counts every byte that reaches this thread, so a test can wait for
// bytes that no window is open for.
struct Bench
{
    DeviceEmulator device;
    std::unique_ptr<QxUartPort> port = std::make_unique<QxUartPort>();
    CommandBroker broker;
    QObject receiver;
    qsizetype bytesSeen = 0;

    bool start(DeviceEmulator::Model model)
    {
        device.setModel(model);
        device.setRateHz(200);
        if (!device.start())
            return false;
        broker.attachPort(port.get());
        // Connected after the broker: a chunk counted here has already been offered to it.
        QObject::connect(port.get(), &QxUartPort::serialRecv, &receiver,
                         [this](const QByteArray& bytes) { bytesSeen += bytes.size(); });
        return port->openUART(device.portName(), int(kBaud));
    }

    // Streaming from power-up proves the port is open; then the output is switched off and the
    // line left to drain, so that every later byte answers a command.
    bool waitForStreamThenStop()
    {
        QElapsedTimer t;
        t.start();
        while (bytesSeen == 0 && t.elapsed() < kArrivalTimeoutMs)
            QTest::qWait(10);
        if (bytesSeen == 0)
            return false;
        device.setOutputEnabled(false);
        return drained();
    }

    bool drained()
    {
        QElapsedTimer t;
        t.start();
        qsizetype before = -1;
        while (before != bytesSeen && t.elapsed() < kArrivalTimeoutMs) {
            before = bytesSeen;
            QTest::qWait(150);
        }
        return before == bytesSeen;
    }

    ~Bench() { port->closeUART(); }
};

} // namespace

class TestCommandBroker : public QObject
{
    Q_OBJECT

private slots:
    void init() { QFile::remove(QStringLiteral("debug.log")); }

    // Stand-in port on this thread.
    void attachingConnectsBothDirections();
    void windowIsWaitedInFullAndCollectsEveryChunk();
    void bytesAfterTheWindowAreDropped();
    void bytesQueuedBeforeTheWindowAreNotPartOfIt();
    void commandsAndProbesDuringAWindowAreRefused();
    void zeroWindowReturnsAtOnce();
    void replyIsCappedAtOneMebibyte();
    void sequenceSkipsEmptyTextAndKeepsLastReply();
    void logPreviewShowsEightyBytesWithLineEndsSpelledOut();
    void quietWait();
    void readWithQuietGoesAheadOnABusyLine();

    // The emulator on a pseudo-terminal, the real port on its own thread.
    void identificationReadGetsTheCleanInfoReply();
    void windowIsWaitedInFullOverThePty();
    void secondCommandMeanwhileGetsAnEmptyReply();
    void lateBytesDoNotLeakIntoTheNextCommand();
    void quietWaitEndsWhileTheDeviceStreams();
    void silentDeviceGivesAnEmptyReply();
};

void TestCommandBroker::attachingConnectsBothDirections()
{
    FakePort first;
    FakePort second;
    first.answer = {{5, "one"}};
    second.answer = {{5, "two"}};
    CommandBroker broker;

    broker.attachPort(&first);
    broker.attachPort(&first);  // the same port again changes nothing
    QCOMPARE(appLogCount("command-broker attached to uart-port"), 1);
    QCOMPARE(broker.sendAndCollect("A\r\n", 50), QByteArray("one"));
    QCOMPARE(first.sent, QList<QByteArray>{"A\r\n"});

    // Replacing the port removes both connections to the old one.
    broker.attachPort(&second);
    QTimer::singleShot(10, &first, [&first] { emit first.serialRecv("stale"); });
    QCOMPARE(broker.sendAndCollect("B\r\n", 50), QByteArray("two"));
    QCOMPARE(first.sent.size(), 1);
    QCOMPARE(second.sent, QList<QByteArray>{"B\r\n"});

    broker.attachPort(nullptr);
    QCOMPARE(appLogCount("command-broker detached from uart-port"), 1);
    QCOMPARE(broker.executeCommand("C\r\n", 30), QByteArray());
    QCOMPARE(second.sent.size(), 1);
}

void TestCommandBroker::windowIsWaitedInFullAndCollectsEveryChunk()
{
    FakePort port;
    port.answer = {{20, "ID: 3\r\n"}, {120, "OK\r\n"}};
    CommandBroker broker;
    broker.attachPort(&port);

    QElapsedTimer t;
    t.start();
    const QByteArray reply = broker.executeCommand("AT+INFO\r\n", 200);
    QVERIFY2(t.elapsed() >= 200, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(reply, QByteArray("ID: 3\r\nOK\r\n"));
    QCOMPARE(broker.lastReply(), reply);
    QCOMPARE(port.sent, QList<QByteArray>{"AT+INFO\r\n"});
    QVERIFY(!broker.isBusy());
}

void TestCommandBroker::bytesAfterTheWindowAreDropped()
{
    FakePort port;
    port.answer = {{250, "late\r\n"}};
    CommandBroker broker;
    broker.attachPort(&port);

    QCOMPARE(broker.executeCommand("AT+INFO\r\n", 200), QByteArray());
    port.answer.clear();
    QTest::qWait(150);  // the late chunk arrives while no window is open
    QCOMPARE(broker.collectWindow(30), QByteArray());
}

void TestCommandBroker::bytesQueuedBeforeTheWindowAreNotPartOfIt()
{
    QThread thread;
    ThreadedPort port;
    port.moveToThread(&thread);
    thread.start();
    const auto stop = qScopeGuard([&thread] {
        thread.quit();
        thread.wait();
    });
    CommandBroker broker;
    broker.attachPort(&port);

    // Read by the port thread while no window was open, but not yet delivered to this thread
    // when the next command starts.
    QVERIFY(QMetaObject::invokeMethod(&port, "emitNow", Qt::BlockingQueuedConnection, Q_ARG(QByteArray, "stale")));
    QCOMPARE(broker.sendAndCollect("X", 100), QByteArray("reply to X"));
}

void TestCommandBroker::commandsAndProbesDuringAWindowAreRefused()
{
    FakePort port;
    port.answer = {{10, "first\r\n"}};
    CommandBroker broker;
    broker.attachPort(&port);

    QByteArray nestedReply = "untouched";
    QByteArray nestedProbe = "untouched";
    bool nestedQuiet = false;
    qint64 nestedMs = -1;
    QTimer::singleShot(50, &broker, [&] {
        QElapsedTimer t;
        t.start();
        nestedReply = broker.executeCommand("AT+EOUT=1\r\n", 500);
        nestedProbe = broker.collectWindow(500);
        nestedQuiet = broker.waitForRxQuiet(40, 800);
        nestedMs = t.elapsed();
    });
    const QByteArray reply = broker.executeCommand("AT+INFO\r\n", 200);

    QCOMPARE(reply, QByteArray("first\r\n"));
    QCOMPARE(nestedReply, QByteArray());
    QCOMPARE(nestedProbe, QByteArray());
    QVERIFY(nestedQuiet);  // a probe refused at once counts as quiet
    QVERIFY2(nestedMs >= 0 && nestedMs < 200, qPrintable(QString::number(nestedMs)));  // none of them waited
    QCOMPARE(port.sent, QList<QByteArray>{"AT+INFO\r\n"});
    QCOMPARE(appLogCount("command rejected while another command is in flight"), 1);
    QCOMPARE(appLogCount("rx quiet after 1 probe(s)"), 1);
    // The refused command replaced the last reply with its empty one; the outer one put its own back.
    QCOMPARE(broker.lastReply(), reply);
}

void TestCommandBroker::zeroWindowReturnsAtOnce()
{
    FakePort port;
    port.answer = {{0, "OK\r\n"}};
    CommandBroker broker;
    broker.attachPort(&port);

    QCOMPARE(broker.executeCommand("AT+EOUT=0\r\n", 0), QByteArray());
    QCOMPARE(port.sent, QList<QByteArray>{"AT+EOUT=0\r\n"});
    QCOMPARE(appLogCount("command complete window_ms=0 response_bytes=0"), 1);

    // Its answer arrives after the call returned and is no one's reply.
    QTest::qWait(20);
    port.answer.clear();
    QCOMPARE(broker.collectWindow(20), QByteArray());
}

void TestCommandBroker::replyIsCappedAtOneMebibyte()
{
    FakePort port;
    port.answer = {{5, QByteArray(700000, 'a')}, {10, QByteArray(700000, 'b')}, {15, QByteArray(10, 'c')}};
    CommandBroker broker;
    broker.attachPort(&port);

    const QByteArray reply = broker.sendAndCollect("X", 100);
    QCOMPARE(reply.size(), CommandBroker::kMaxResponseBytes);
    QCOMPARE(reply.count('a'), 700000);
    QVERIFY(!reply.contains('c'));
    QCOMPARE(appLogCount("command response truncated at 1048576 bytes"), 1);

    // The warning is once per window.
    port.answer = {{5, QByteArray(1048577, 'd')}};
    QCOMPARE(broker.sendAndCollect("Y", 50).size(), CommandBroker::kMaxResponseBytes);
    QCOMPARE(appLogCount("command response truncated at 1048576 bytes"), 2);
}

void TestCommandBroker::sequenceSkipsEmptyTextAndKeepsLastReply()
{
    FakePort port;
    CommandBroker broker;
    broker.attachPort(&port);
    port.answer = {{5, "OK\r\n"}};

    const QList<SettingsCommand> steps{{"AT+ID=5\r\n", 30}, {"", 30}, {"AT+RST\r\n", 40}};
    const QList<SettingsCommandResult> results = broker.executeSequenceDetailed(steps);

    QCOMPARE(port.sent, (QList<QByteArray>{"AT+ID=5\r\n", "AT+RST\r\n"}));
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].command, QStringLiteral("AT+ID=5\r\n"));
    QCOMPARE(results[1].command, QStringLiteral("AT+RST\r\n"));
    QCOMPARE(results[0].response, QByteArray("OK\r\n"));
    QCOMPARE(broker.lastReply(), QByteArray("OK\r\n"));
    QCOMPARE(appLogCount("command sequence start count=3"), 1);
    QCOMPARE(appLogCount("command sequence finish count=3 response_bytes=4"), 1);

    // The plain form returns the last reply only; an empty text sends nothing and clears it.
    port.answer = {{5, "last"}};
    QCOMPARE(broker.executeSequence({{"A\r\n", 20}, {"B\r\n", 30}}), QByteArray("last"));
    QCOMPARE(broker.executeCommand(QString(), 20), QByteArray());
    QCOMPARE(broker.lastReply(), QByteArray());
    QCOMPARE(port.sent.size(), 4);
}

void TestCommandBroker::logPreviewShowsEightyBytesWithLineEndsSpelledOut()
{
    FakePort port;
    CommandBroker broker;
    broker.attachPort(&port);

    port.answer = {{5, "OK\r\n"}};
    broker.executeCommand("AT+EOUT=0\r\n", 30);
    QCOMPARE(appLogCount(R"(command send window_ms=30 bytes=11 preview="AT+EOUT=0\r\n")"), 1);
    QCOMPARE(appLogCount(R"(command complete response_bytes=4 preview="OK\r\n")"), 1);

    QByteArray hundred(98, 'x');
    hundred.append("\r\n");
    port.answer = {{5, hundred}};
    broker.executeCommand("AT+INFO\r\n", 30);
    QCOMPARE(appLogCount(QStringLiteral("command complete response_bytes=100 preview=\"%1\"").arg(QString(80, 'x'))), 1);
}

void TestCommandBroker::quietWait()
{
    FakePort port;
    CommandBroker broker;
    broker.attachPort(&port);

    QVERIFY(broker.waitForRxQuiet(0, 800));
    QCOMPARE(appLogCount("rx quiet after 1 probe(s)"), 1);

    // No time at all: no probe, the warning.
    QVERIFY(!broker.waitForRxQuiet(40, 0));
    QCOMPARE(appLogCount("rx not quiet within 0 ms (stream may still be active)"), 1);
    QCOMPARE(appLogCount("rx quiet after"), 1);

    // A line that carries data all the time: 40 ms probes, no new one after 800 ms.
    port.stream(5, QByteArray(16, 'z'));
    QElapsedTimer t;
    t.start();
    QVERIFY(!broker.waitForRxQuiet(0, 800));
    const qint64 ms = t.elapsed();
    QVERIFY2(ms >= 800 && ms < kQuietGiveUpBoundMs, qPrintable(QString::number(ms)));
    QCOMPARE(appLogCount("rx not quiet within 800 ms (stream may still be active)"), 1);
    QVERIFY(port.sent.isEmpty());  // probes only listen
}

void TestCommandBroker::readWithQuietGoesAheadOnABusyLine()
{
    FakePort port;
    CommandBroker broker;
    broker.attachPort(&port);
    port.stream(5, "frame");

    const QByteArray reply = broker.executeReadWithQuiet(sca::buildStopStreamCommands(sca::byteTimeMsForBaud(kBaud)),
                                                         sca::buildReadInfoCommand(), 100, 40, 200);
    QCOMPARE(port.sent, (QList<QByteArray>{"AT+EOUT=0\r\n", "AT+EOUT=0\r\n", "AT+EOUT=0\r\n", "AT+INFO\r\n"}));
    QVERIFY(reply.contains("frame"));
    QCOMPARE(broker.lastReply(), reply);
    QCOMPARE(appLogCount("rx not quiet within 200 ms"), 1);
    QCOMPARE(appLogCount("proceeding with read despite non-quiet RX"), 1);
}

void TestCommandBroker::identificationReadGetsTheCleanInfoReply()
{
    Bench bench;
    QVERIFY(bench.start(DeviceEmulator::Model::Legacy));
    bench.device.setSettings({400, 3, 1});
    // The device streams while the read begins: the stop commands and the quiet wait must leave
    // the information reply alone in its window.
    QTRY_VERIFY_WITH_TIMEOUT(bench.bytesSeen > 0, kArrivalTimeoutMs);
    bench.device.clearReceivedCommands();

    const float byteMs = sca::byteTimeMsForBaud(kBaud);
    const QByteArray reply = bench.broker.executeReadWithQuiet(
        sca::buildStopStreamCommands(byteMs), sca::buildReadInfoCommand(), sca::readInfoWindowMs(byteMs), 40, 800);

    QCOMPARE(reply, bench.device.infoReply());
    QCOMPARE(bench.device.receivedCommands(), (QStringList{"AT+EOUT=0", "AT+EOUT=0", "AT+EOUT=0", "AT+INFO"}));
    QCOMPARE(appLogCount("proceeding with read despite non-quiet RX"), 0);

    ProductProfile legacy;
    legacy.protocolFamily = ProtocolFamily::LegacyAt;
    legacy.supportsNodeId = legacy.supportsOdr = legacy.supportsAttitudeMode = true;
    const QStringList lines = QString::fromLatin1(reply).split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts);
    const sca::InfoReplySettings found = sca::scanInfoReply(legacy, lines, 0, 32);
    QCOMPARE(found.odrText, QStringLiteral("400"));
    QCOMPARE(found.id, 3);
    QCOMPARE(found.mode, 1);
}

void TestCommandBroker::windowIsWaitedInFullOverThePty()
{
    Bench bench;
    QVERIFY(bench.start(DeviceEmulator::Model::Legacy));
    QVERIFY(bench.waitForStreamThenStop());

    // The whole reply is in long before the window ends; the broker still waits it out.
    QElapsedTimer t;
    t.start();
    const QByteArray reply = bench.broker.executeCommand(sca::buildReadInfoCommand(), 600);
    QVERIFY2(t.elapsed() >= 600, qPrintable(QString::number(t.elapsed())));
    QCOMPARE(reply, bench.device.infoReply());
}

void TestCommandBroker::secondCommandMeanwhileGetsAnEmptyReply()
{
    Bench bench;
    QVERIFY(bench.start(DeviceEmulator::Model::Legacy));
    QVERIFY(bench.waitForStreamThenStop());
    bench.device.clearReceivedCommands();

    QByteArray nested = "untouched";
    QTimer::singleShot(50, &bench.broker, [&] { nested = bench.broker.executeCommand("AT+EOUT=1\r\n", 300); });
    const QByteArray reply = bench.broker.executeCommand(sca::buildReadInfoCommand(), 400);

    QCOMPARE(nested, QByteArray());
    QCOMPARE(reply, bench.device.infoReply());
    // A later command reaches the device after anything sent before it: the refused one never did.
    QCOMPARE(bench.broker.executeCommand("AT+EOUT=0\r\n", 200), QByteArray("OK\r\n"));
    QTRY_COMPARE_WITH_TIMEOUT(bench.device.receivedCommands().size(), 2, kArrivalTimeoutMs);
    QCOMPARE(bench.device.receivedCommands(), (QStringList{"AT+INFO", "AT+EOUT=0"}));
    QVERIFY(!bench.device.outputEnabled());
}

void TestCommandBroker::lateBytesDoNotLeakIntoTheNextCommand()
{
    Bench bench;
    QVERIFY(bench.start(DeviceEmulator::Model::Legacy));
    QVERIFY(bench.waitForStreamThenStop());

    // The reply comes 250 ms after the command, the window closes at 200 ms.
    bench.device.setReplyDelayMs(250);
    const qsizetype before = bench.bytesSeen;
    QCOMPARE(bench.broker.executeCommand(sca::buildReadInfoCommand(), 200), QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(bench.bytesSeen - before, bench.device.infoReply().size(), kArrivalTimeoutMs);

    // The next command's reply is its own, none of the late bytes before it.
    bench.device.setReplyDelayMs(0);
    QCOMPARE(bench.broker.executeCommand("AT+EOUT=0\r\n", 200), QByteArray("OK\r\n"));
}

void TestCommandBroker::quietWaitEndsWhileTheDeviceStreams()
{
    Bench bench;
    QVERIFY(bench.start(DeviceEmulator::Model::Legacy));
    bench.device.setIgnoreStopOutput(true);
    QTRY_VERIFY_WITH_TIMEOUT(bench.bytesSeen > 0, kArrivalTimeoutMs);

    QElapsedTimer t;
    t.start();
    QVERIFY(!bench.broker.waitForRxQuiet(0, 800));
    const qint64 ms = t.elapsed();
    QVERIFY2(ms >= 800 && ms < kQuietGiveUpBoundMs, qPrintable(QString::number(ms)));

    // The read goes ahead anyway: the information reply is in there, mixed with frames.
    const float byteMs = sca::byteTimeMsForBaud(kBaud);
    const QByteArray reply = bench.broker.executeReadWithQuiet(
        sca::buildStopStreamCommands(byteMs), sca::buildReadInfoCommand(), sca::readInfoWindowMs(byteMs), 40, 800);
    QVERIFY(reply.contains(bench.device.infoReply()));
    QCOMPARE(appLogCount("proceeding with read despite non-quiet RX"), 1);
}

void TestCommandBroker::silentDeviceGivesAnEmptyReply()
{
    Bench bench;
    QVERIFY(bench.start(DeviceEmulator::Model::Silent));
    QVERIFY(bench.waitForStreamThenStop());
    bench.device.clearReceivedCommands();

    QElapsedTimer t;
    t.start();
    QCOMPARE(bench.broker.executeCommand(sca::buildReadInfoCommand(), 300), QByteArray());
    QVERIFY(t.elapsed() >= 300);
    QTRY_COMPARE_WITH_TIMEOUT(bench.device.receivedCommands(), QStringList{"AT+INFO"}, kArrivalTimeoutMs);
}

TAVIK_TEST_MAIN_CORE(TestCommandBroker)
#include "tst_command_broker.moc"
