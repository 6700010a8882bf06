// The serial port object on a pseudo-terminal fed by the device emulator.

#include "debugger.h"
#include "frame_encoder.h"
#include "port_test_support.h"
#include "stream_types.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace port_test;

// A thread stopped by force never frees its event dispatcher's GLib context; the forced stop
// below provokes exactly that, so the leak checker of the sanitizer build is told to expect it.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libglib-2.0.so\n";
}

class TestQxUartPort : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void payloadsArriveInOrder_data();
    void payloadsArriveInOrder();
    void statisticsPerSecond();
    void reopenOnAnotherPort();
    void missingPort();
    void closeWithoutThreadDoesNothing();
    void unplugMidStream();
    void forcedStopLeavesNoLockHeld();
};

void TestQxUartPort::initTestCase()
{
    registerStreamMetaTypes();
}

void TestQxUartPort::init()
{
    QFile::remove(QStringLiteral("debug.log"));
}

void TestQxUartPort::payloadsArriveInOrder_data()
{
    QTest::addColumn<int>("pieceBytes");
    QTest::addColumn<int>("pauseMs");
    QTest::addColumn<bool>("randomPieces");
    QTest::addColumn<int>("badCrcEvery");
    QTest::addColumn<int>("garbageBytes");
    QTest::addColumn<int>("frames");

    QTest::newRow("whole writes") << 0 << 0 << false << 0 << 0 << 60;
    QTest::newRow("one byte at a time") << 1 << 0 << false << 0 << 0 << 12;
    QTest::newRow("random pieces up to 7 bytes") << 7 << 0 << true << 0 << 0 << 30;
    QTest::newRow("random pieces up to 300 bytes, pauses") << 300 << 2 << true << 0 << 0 << 30;
    QTest::newRow("bad CRC every 4th frame") << 0 << 0 << false << 4 << 0 << 40;
    QTest::newRow("garbage before every frame") << 5 << 0 << true << 0 << 13 << 40;
}

// Whatever the write pieces: every good payload once and in order, bad ones dropped; serialRecv
// carries every byte, and each chunk only after the framer emitted what completed in it.
void TestQxUartPort::payloadsArriveInOrder()
{
    QFETCH(int, pieceBytes);
    QFETCH(int, pauseMs);
    QFETCH(bool, randomPieces);
    QFETCH(int, badCrcEvery);
    QFETCH(int, garbageBytes);
    QFETCH(int, frames);

    DeviceEmulator emulator;
    QVERIFY(emulator.start());
    emulator.setOutputEnabled(false);
    QxUartPort port;
    PortProbe probe(port);
    openAndSync(port, emulator, probe);
    if (QTest::currentTestFailed())
        return;

    emulator.setWriteChunking(pieceBytes, pauseMs, randomPieces);
    emulator.setBadCrcEvery(badCrcEvery);
    emulator.setGarbageBetweenFrames(garbageBytes);
    emulator.setRateHz(500);
    emulator.sendFrames(frames);
    QTRY_COMPARE_WITH_TIMEOUT(emulator.sentFrameCount(), frames, 30000);
    const QList<DeviceEmulator::SentFrame> sent = emulator.sentFrames();

    QByteArray wire;
    QList<qsizetype> goodPacketEnds;
    for (const DeviceEmulator::SentFrame& frame : sent) {
        const QByteArray packet = frame_encoder::dataPacket(frame.payload);
        wire += frame.badCrc ? frame_encoder::withBadCrc(packet) : packet;
        if (!frame.badCrc)
            goodPacketEnds.append(wire.size());
    }
    const qsizetype expectedBytes = wire.size() + qsizetype(garbageBytes) * frames;
    QTRY_COMPARE_WITH_TIMEOUT(probe.received.size(), expectedBytes, 30000);
    QCOMPARE(probe.payloads, emulator.sentPayloads());
    if (garbageBytes > 0)
        return;  // the garbage is random, so the byte-exact checks below need a clean line
    QCOMPARE(probe.received, wire);

    qsizetype through = 0;
    int payloadsSeen = 0;
    for (const PortProbe::Event& event : probe.events) {
        if (event.kind == PortProbe::Kind::Payload) {
            ++payloadsSeen;
            continue;
        }
        through += event.bytes.size();
        const auto completed = std::count_if(goodPacketEnds.begin(), goodPacketEnds.end(),
                                             [through](qsizetype end) { return end <= through; });
        QCOMPARE(payloadsSeen, int(completed));
    }
    QVERIFY(port.closeUART());
}

// 600 bytes in one second at 9600 baud (960 characters per second) are 62 % of the line.
void TestQxUartPort::statisticsPerSecond()
{
    DeviceEmulator emulator;
    QVERIFY(emulator.start());
    emulator.setOutputEnabled(false);
    QxUartPort port;
    PortProbe probe(port);
    openAndSync(port, emulator, probe, 9600);
    if (QTest::currentTestFailed())
        return;

    const QByteArray payload = frame_encoder::encodePayload(frame_encoder::sampleFrame(frame_encoder::FrameKind::Full91, 0));
    const int framed = int(frame_encoder::dataPacket(payload).size()) * 5;
    const QByteArray text(600 - framed, 'x');

    // Everything is written at once, so it normally falls into one statistics second; should
    // it straddle a tick, the next attempt starts after a quiet second.
    bool seenWhole = false;
    for (int attempt = 0; attempt < 3 && !seenWhole; ++attempt) {
        QTRY_VERIFY_WITH_TIMEOUT(port.rxBytesPerSec() == 0 && port.txBytesPerSec() == 0, 5000);
        for (int i = 0; i < 5; ++i)
            emulator.sendPayload(payload);
        emulator.sendRaw(text);
        QMetaObject::invokeMethod(&port, "serialSend", Qt::QueuedConnection, Q_ARG(QByteArray, QByteArray(600, 'y')));
        QTRY_VERIFY_WITH_TIMEOUT(port.rxBytesPerSec() > 0 && port.txBytesPerSec() > 0, 5000);
        seenWhole = port.rxBytesPerSec() == 600 && port.txBytesPerSec() == 600;
        if (seenWhole) {
            QCOMPARE(port.rxLoadPercent(), 62);
            QCOMPARE(port.txLoadPercent(), 62);
            QCOMPARE(port.framesPerSecond(), 5u);
        }
    }
    QVERIFY(seenWhole);
    // A quiet second reads as zero again.
    QTRY_COMPARE_WITH_TIMEOUT(port.rxLoadPercent(), 0, 5000);
    QCOMPARE(port.framesPerSecond(), 0u);
}

// The old port is closed in the port thread and the new one opened with the new name; the new
// link neither shows nor hands on the old link's frame rate.
void TestQxUartPort::reopenOnAnotherPort()
{
    DeviceEmulator first;
    DeviceEmulator second;
    QVERIFY(first.start());
    QVERIFY(second.start());
    first.setOutputEnabled(false);
    second.setOutputEnabled(false);
    QxUartPort port;
    PortProbe probe(port);
    openAndSync(port, first, probe);
    if (QTest::currentTestFailed())
        return;

    first.setRateHz(200);
    first.setOutputEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(port.framesPerSecond() >= 100, 10000);

    openAndSync(port, second, probe);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(appLogCount(kStoppedText), 1);
    QCOMPARE(appLogCount(kStartedText), 2);
    QCOMPARE(port.framesPerSecond(), 0u);

    // The first device goes on streaming into nobody; only the second one's frames arrive, and
    // the first second of the new link counts only them.
    for (int i = 0; i < 3; ++i)
        second.sendPayload(frame_encoder::encodePayload(frame_encoder::sampleFrame(frame_encoder::FrameKind::Compact93, i)));
    QTRY_COMPARE_WITH_TIMEOUT(probe.payloads.size(), 3, 10000);
    QCOMPARE(probe.payloads, second.sentPayloads());
    // Its first second holds at most these three and the frame that found the port open.
    QTRY_VERIFY_WITH_TIMEOUT(port.framesPerSecond() > 0, 5000);
    QVERIFY2(port.framesPerSecond() <= 4, qPrintable(QString::number(port.framesPerSecond())));
    QVERIFY(port.closeUART());
}

void TestQxUartPort::missingPort()
{
    QxUartPort port;
    PortProbe probe(port);
    QVERIFY(port.openUART(QStringLiteral("/nonexistent/ttyTAVIK"), 115200));
    QTRY_COMPARE_WITH_TIMEOUT(probe.errors.size(), 1, 10000);
    QCOMPARE(probe.errors.first(), QStringLiteral("DeviceNotFoundError"));
    QTRY_COMPARE_WITH_TIMEOUT(appLogCount(kStartedText), 1, 10000);

    const QRegularExpression started(QStringLiteral(R"(\[I\]: uart-thread=(\d+) started$)"));
    bool found = false;
    for (const QString& line : appLogLines()) {
        const QRegularExpressionMatch m = started.match(line);
        if (m.hasMatch()) {
            found = true;
            QVERIFY(m.captured(1).toULongLong() != 0);
        }
    }
    QVERIFY(found);
    QCOMPARE(port.rxBytesPerSec(), 0);
    QCOMPARE(port.txBytesPerSec(), 0);
    QCOMPARE(port.rxLoadPercent(), 0);
    QCOMPARE(port.txLoadPercent(), 0);
    QVERIFY(port.closeUART());
    QCOMPARE(appLogCount(kStoppedText), 1);
}

void TestQxUartPort::closeWithoutThreadDoesNothing()
{
    QxUartPort port;
    QVERIFY(port.closeUART());
    QCOMPARE(appLogCount(kStoppedText), 0);
}

// A dead port fails every read until it is closed: reported once, closed, no flood, no hang.
void TestQxUartPort::unplugMidStream()
{
    DeviceEmulator emulator;
    QVERIFY(emulator.start());
    emulator.setOutputEnabled(false);
    QxUartPort port;
    PortProbe probe(port);
    openAndSync(port, emulator, probe);
    if (QTest::currentTestFailed())
        return;

    emulator.setRateHz(500);
    emulator.setOutputEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(probe.payloads.size() >= 20, 10000);
    emulator.hangUp();
    QTRY_VERIFY_WITH_TIMEOUT(!probe.errors.isEmpty(), 10000);

    // Long enough for a busy loop of errors to show in thousands.
    QTest::qWait(500);
    QCOMPARE(probe.errors.size(), 1);
    QVERIFY2(probe.errors.first() == QLatin1String("ReadError") || probe.errors.first() == QLatin1String("ResourceError"),
             qPrintable(probe.errors.first()));
    QCOMPARE(appLogCount(QStringLiteral("lost")), 1);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(port.closeUART());
    QVERIFY2(clock.elapsed() < 3000, "closing a dead port took too long");
    QVERIFY(!port.isOpen());
    QCOMPARE(appLogCount(kStoppedText), 1);
    QCOMPARE(appLogCount(QStringLiteral("deadlock")), 0);
}

// The port thread that does not end is terminated after 5 s. It was writing both logs when it
// was stopped; afterwards every thread can still log, and the port opens again.
void TestQxUartPort::forcedStopLeavesNoLockHeld()
{
    QVERIFY(qt_message_log::open());
    DeviceEmulator emulator;
    QVERIFY(emulator.start());
    emulator.setOutputEnabled(false);
    auto port = std::make_unique<QxUartPort>();
    PortProbe probe(*port);
    openAndSync(*port, emulator, probe);
    if (QTest::currentTestFailed())
        return;

    // A job on the port thread that lets the close pass, then never returns to the event loop.
    QThread* const portThread = port->thread();
    QObject* const job = new QObject;
    job->moveToThread(portThread);
    QxUartPort* const raw = port.get();
    std::atomic<bool> logging{false};
    QMetaObject::invokeMethod(
        job,
        [raw, portThread, &logging] {
            while (raw->thread() == portThread) {
                QEventLoop loop;
                QTimer::singleShot(5, &loop, &QEventLoop::quit);
                loop.exec();
            }
            logging.store(true);
            for (int n = 0;; ++n) {
                AppLog::logfile(QtDebugMsg, QStringLiteral("busy port thread %1").arg(n));
                qDebug("busy port thread %d", n);
                QThread::usleep(50);
            }
        },
        Qt::QueuedConnection);

    QElapsedTimer clock;
    clock.start();
    QVERIFY(port->closeUART());
    QVERIFY(logging.load());
    QVERIFY(clock.elapsed() >= QxUartPort::kThreadStopWaitMs - 100);
    QVERIFY(!portThread->isRunning());
    QCOMPARE(appLogCount(QStringLiteral("thread deadlock detected, force stopped uart-thread")), 1);

    // Both log locks are free: a thread that takes them finishes.
    std::atomic<bool> done{false};
    std::thread([&done] {
        AppLog::logfile(QtInfoMsg, QStringLiteral("after the forced stop"));
        qInfo("after the forced stop");
        done.store(true);
    }).detach();
    QTRY_VERIFY_WITH_TIMEOUT(done.load(), 10000);
    QCOMPARE(appLogCount(QStringLiteral("after the forced stop")), 1);
    qt_message_log::close();
    delete job;

    // The same port object opens again on a fresh run of its thread.
    openAndSync(*port, emulator, probe);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(port->closeUART());
}

TAVIK_TEST_MAIN_CORE(TestQxUartPort)
#include "tst_qx_uart_port.moc"
