// The bootloader client, driven through the port object's entry points against the device
// emulator's bootloader on a pseudo-terminal, as the firmware update dialog drives it.

#include "frame_encoder.h"
#include "kboot_protocol.h"
#include "port_test_support.h"
#include "stream_types.h"
#include "test_main.h"

#include <QElapsedTimer>

#include <memory>

using namespace port_test;

// Drives the update protocol, connect and then download, and checks the bytes sent, the progress,
// the final verdict and the recorded failure. Bench joins an emulator and a port: calls are handed
// to the port's thread, while progress and verdicts come back as signals, which is why the tests
// wait for a verdict before they look at failures, packets or flash. ScriptedBootloader replaces
// both where an exact wrong answer is wanted, and replies directly to a KbootProtocol object. A
// download through Bench needs connectBootloader() first, since that reads the packet and sector
// sizes the download depends on.
Q_DECLARE_METATYPE(KbootStep)
Q_DECLARE_METATYPE(KbootFault)

namespace {

// Appears in the expected erase and write packets as the little-endian bytes 00 80 00 00.
constexpr uint32_t kStart = 0x8000;

// A pattern that makes misplaced chunks visible: the bytes run 7, 38, 69 and so on, and as 31 is
// odd they repeat only after 256 bytes. With chunks of 32, up to eight in a row are therefore
// different from each other.
QByteArray image(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + 7) & 0xFF);
    return bytes;
}

// Picks packets by their second byte and keeps their order. The size check comes first so that a
// stray single byte is not read past its end, and the cast is needed because types such as 0xA4
// are negative where char is signed.
QList<QByteArray> packetsOfType(const QList<QByteArray>& packets, uint8_t type)
{
    QList<QByteArray> out;
    for (const QByteArray& p : packets) {
        if (p.size() >= 2 && uint8_t(p[1]) == type)
            out.append(p);
    }
    return out;
}

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// One emulator, one port open on it, and the results of the port's bootloader signals.
class Bench : public QObject
{
public:
    // The stream is switched off before the device starts, so that it does not begin by sending
    // data frames.
    Bench()
    {
        emulator.setOutputEnabled(false);
    }

    // Has to succeed before the other members are used, since the port exists only from here on.
    // The signals are connected before the port is opened, so no result can be missed, and with
    // this object as context their handlers run on its own thread and need no lock.
    bool start(const DeviceEmulator::BootloaderConfig& config = DeviceEmulator::BootloaderConfig())
    {
        if (!emulator.start())
            return false;
        emulator.setBootloaderConfig(config);
        port = std::make_unique<QxUartPort>();
        probe = std::make_unique<PortProbe>(*port);
        connect(port->kboot(), &KbootProtocol::downloadProgress, this, [this](int percent) { progress.append(percent); });
        connect(port.get(), &QxUartPort::bootloaderDownloadFinished, this, [this](bool ok) { verdicts.append(ok); });
        openAndSync(*port, emulator, *probe);
        // A failed check inside openAndSync() leaves only that helper, so its outcome is fetched
        // from the test framework and handed to the caller's QVERIFY.
        return !QTest::currentTestFailed();
    }

    // Waits until the port has finished connecting. Qt requires the port to live on another thread
    // for this kind of call; on the same thread it would deadlock. If the call cannot be made, ok
    // stays false and the test fails.
    bool connectBootloader()
    {
        bool ok = false;
        QMetaObject::invokeMethod(port.get(), "connectBootloader", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, ok));
        return ok;
    }

    void startDownload(const QByteArray& bytes, int startAddr = kStart)
    {
        // Queued, so it returns before the first packet is sent, and the outcome arrives later in
        // verdicts. The method is looked up by name and argument types, so the address must be
        // passed as an int to match.
        QMetaObject::invokeMethod(port.get(), "startDownloadBootloader", Qt::QueuedConnection, Q_ARG(QByteArray, bytes),
                                  Q_ARG(int, startAddr), Q_ARG(int, 2));
    }

    // The packets the bootloader received since it was entered, without the commands that
    // entered it.
    QList<QByteArray> packets() const { return emulator.bootloaderPackets(); }

    // Members are destroyed in reverse order: the probe goes before the port it was built on, and
    // the emulator after both.
    DeviceEmulator emulator;
    std::unique_ptr<QxUartPort> port;
    std::unique_ptr<PortProbe> probe;
    QList<int> progress;
    QList<bool> verdicts;
};

// What the script can send back. Two of the answers are well-formed packets of the wrong kind, so
// the client cannot turn them down for a damaged frame.
enum class Answer
{
    Response,   // ACK and a successful generic response; ACK for a chunk
    DataFrame,  // a data frame of the application's stream
    PingResponse,
};

// A bootloader played by a script, answering within the send itself.
class ScriptedBootloader
{
public:
    // The referenced object must outlive this one, and must send nothing after this one is gone,
    // as the connected handler uses its members. The test gets this by declaring the protocol
    // object first.
    explicit ScriptedBootloader(KbootProtocol& kboot) : kboot_(kboot)
    {
        // Sender and context are the same object, so on one thread the handler runs inside the
        // send. The reply is thus already there when the client begins to wait, and no event loop
        // or timing is involved.
        QObject::connect(&kboot, &KbootProtocol::serialSend, &kboot, [this](const QByteArray& packet) {
            // Only packets get an answer (a line end for the application's text input does not).
            if (packet.size() < 2 || uint8_t(packet[0]) != frame_encoder::kStartByte)
                return;
            const bool command = uint8_t(packet[1]) == frame_encoder::kCommand;
            // Byte 6 is the first after the six header bytes and names the command, as the 02 in
            // 5a a4 0c 00 b9 89 02. The test for a command stands first because other packets may
            // be too short to have that byte.
            const bool isErase = command && uint8_t(packet[6]) == KbootProtocol::kCmdFlashEraseRegion;
            // The erase has its own answer, other commands succeed, and a packet that is no
            // command is treated as a chunk.
            const Answer answer = isErase ? erase : command ? Answer::Response : chunk;
            switch (answer) {
            case Answer::Response:
                // The ACK and the response arrive in a single read, so the client must take them
                // apart and not drop what follows the ACK.
                kboot_.serial_read(command ? frame_encoder::ack() + frame_encoder::genericResponse(uint8_t(packet[6]), 0)
                                           : frame_encoder::ack());
                break;
            case Answer::DataFrame:
                // Its payload starts like an ACK: only its kind may decide.
                kboot_.serial_read(frame_encoder::dataPacket(QByteArray::fromHex("5aa1") + QByteArray(40, '\x11')));
                break;
            case Answer::PingResponse:
                kboot_.serial_read(frame_encoder::pingResponse());
                break;
            }
        });
    }

    // Both default to success, so a test changes only the step it wants to go wrong.
    Answer erase = Answer::Response;
    Answer chunk = Answer::Response;

private:
    KbootProtocol& kboot_;
};

} // namespace

// Must stand outside the unnamed namespace, as the macro specialises a Qt template at global
// scope; without it Answer could not be a column of test data.
Q_DECLARE_METATYPE(Answer)

class TestKbootClient : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void connectWithoutPortWritesNothing();
    void connectSendsResetPingAndReadsProperties();
    void propertiesAsTheDialogShowsThem();
    void downloadPacketsChunksAndProgress();
    void emptyImage();
    void nakIsAnsweredByOneResend();
    void nakOnEveryAttemptFails();
    void missingOrLateAckIsNeverResent_data();
    void missingOrLateAckIsNeverResent();
    void rejectedStepsFailWithTheirStatus_data();
    void rejectedStepsFailWithTheirStatus();
    void pingResponseSplitOverTwoReads_data();
    void pingResponseSplitOverTwoReads();
    void deviceWithoutBootloader_data();
    void deviceWithoutBootloader();
    void bootloaderTimedOutBeforeDownload();
    void onlyABootloaderReplyAnswers_data();
    void onlyABootloaderReplyAnswers();
    void eraseWaitFollowsTheSectorsErased_data();
    void eraseWaitFollowsTheSectorsErased();
    void slowEraseIsWaitedFor_data();
    void slowEraseIsWaitedFor();
    void maxPacketSizeIsBounded_data();
    void maxPacketSizeIsBounded();
    void closeIsRefusedWhileDownloading();
    void destroyingThePortEndsADownload();
};

void TestKbootClient::initTestCase()
{
    registerStreamMetaTypes();
}

// Runs before each test function and each data row, so no log lines are left from the one before
// and the checks that expect exactly one line can hold.
void TestKbootClient::init()
{
    QFile::remove(QStringLiteral("debug.log"));
}

// The port is not opened here. Connecting must fail at once with Aborted and leave the port free,
// and a download must still report one false verdict, or a dialog waiting for it would hang.
void TestKbootClient::connectWithoutPortWritesNothing()
{
    DeviceEmulator emulator;
    QVERIFY(emulator.start());
    QxUartPort port;
    QVERIFY(!port.connectBootloader());
    QVERIFY(!port.bootloaderBusy());
    QCOMPARE(port.kboot()->lastFailure().fault, KbootFault::Aborted);

    QList<bool> verdicts;
    connect(&port, &QxUartPort::bootloaderDownloadFinished, this, [&verdicts](bool ok) { verdicts.append(ok); });
    port.startDownloadBootloader(image(64), kStart, 2);
    // Compared without waiting: the verdict has to be delivered by the time the call returns.
    QCOMPARE(verdicts, QList<bool>{false});
    QVERIFY(emulator.receivedCommands().isEmpty());
}

// The reset command, the ping and the five GetProperty commands, byte for byte.
void TestKbootClient::connectSendsResetPingAndReadsProperties()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    // A successful connect leaves the port busy until a download ends. This alone does not block
    // closing, as the last line of the test shows.
    QVERIFY(bench.port->bootloaderBusy());
    QVERIFY(!bench.port->kboot()->lastFailure().failed());
    QVERIFY(bench.emulator.receivedCommands().contains(QStringLiteral("AT+RST")));

    // The list is compared as a whole, so the order counts too. In the first property packet 08 00
    // is the length, 73 d4 the checksum, 07 the command, the following 01 the number of
    // parameters, and 01 00 00 00 the property.
    const QList<QByteArray> expected = {
        hex("5aa6"),
        hex("5aa4080073d40700000101000000"),  // GetProperty CurrentVersion
        hex("5aa40800d8bc070000010b000000"),  // GetProperty MaxPacketSize
        hex("5aa4080036680700000104000000"),  // GetProperty FlashSizeInBytes
        hex("5aa4080060b90700000110000000"),  // GetProperty SystemDeviceId
        hex("5aa40800821e0700000105000000"),  // GetProperty FlashSectorSize
    };
    QCOMPARE(bench.packets(), expected);
    QVERIFY(bench.port->closeUART());
}

// The values have different bytes, so that a reversed order shows: the id 0xCDAB3412 is displayed
// in wire order as 1234abcd, and 0x18000 bytes are 98304 / 1024 = 96 KB.
void TestKbootClient::propertiesAsTheDialogShowsThem()
{
    DeviceEmulator::BootloaderConfig config;
    config.currentVersion = 0x4B020100;     // bytes 00 01 02 4B
    config.maxPacketSize = 0x80;            // bytes 80 00 00 00
    config.flashSizeInBytes = 0x00018000;   // bytes 00 80 01 00
    config.systemDeviceId = 0xCDAB3412;     // bytes 12 34 AB CD
    config.flashSectorSize = 1024;
    Bench bench;
    QVERIFY(bench.start(config));
    QVERIFY(bench.connectBootloader());

    const KbootProtocol* kboot = bench.port->kboot();
    QCOMPARE(kboot->currentVersion().fix, uint8_t(0));
    QCOMPARE(kboot->currentVersion().minor, uint8_t(1));
    QCOMPARE(kboot->currentVersion().major, uint8_t(2));
    QCOMPARE(kboot->maxPacketSize(), 128);
    QCOMPARE(kboot->flashSizeKb(), 96);
    QCOMPARE(kboot->sdid(), QStringLiteral("1234abcd"));
    QCOMPARE(kboot->sectorSize(), 1024);
    QVERIFY(bench.port->closeUART());
}

// A 1000-byte image in chunks of 32: erase and write-memory commands, 31 full chunks and one of
// 8, progress 3, 6, 9 ... 99, 100, the reset, and the image in flash.
void TestKbootClient::downloadPacketsChunksAndProgress()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    // Drops the packets of the connect, so that the first one left is the erase command.
    bench.emulator.clearBootloaderPackets();

    const QByteArray firmware = image(1000);
    bench.startDownload(firmware);
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{true}, 15000);
    QVERIFY(!bench.port->bootloaderBusy());
    QVERIFY(!bench.port->kboot()->lastFailure().failed());

    const QList<QByteArray> packets = bench.packets();
    const QList<QByteArray> commands = packetsOfType(packets, frame_encoder::kCommand);
    // Both long commands end in the address and the length, where e8 03 00 00 is 1000.
    QCOMPARE(commands, (QList<QByteArray>{
                           hex("5aa40c00b9890200000200800000e8030000"),  // FlashEraseRegion 0x8000, 1000
                           hex("5aa40c0087820400000200800000e8030000"),  // WriteMemory 0x8000, 1000
                           hex("5aa404006f460b000000"),                  // Reset
                       }));
    QCOMPARE(packets.first(), commands[0]);
    QCOMPARE(packets.last(), commands[2]);

    const QList<QByteArray> data = packetsOfType(packets, frame_encoder::kData);
    QCOMPARE(data.size(), 32);
    for (int i = 0; i < data.size(); ++i) {
        const QByteArray chunk = firmware.mid(i * 32, 32);
        QCOMPARE(data[i], frame_encoder::dataPacket(chunk));
    }
    // Six header bytes and the 8 bytes left after 31 * 32 = 992; the last chunk is sent short and
    // not padded.
    QCOMPARE(data.last().size(), 6 + 8);

    QList<int> expectedProgress;
    // Integer division as in the client: 32 * 100 / 1000 gives 3 and 992 * 100 / 1000 gives 99.
    // The loop yields 31 values, and the short last chunk adds the 100.
    for (int offset = 32; offset < 1000; offset += 32)
        expectedProgress.append(offset * 100 / 1000);
    expectedProgress.append(100);
    QCOMPARE(bench.progress, expectedProgress);
    QCOMPARE(bench.progress.first(), 3);
    QCOMPARE(bench.progress.at(bench.progress.size() - 2), 99);

    QCOMPARE(bench.emulator.flash(kStart, 1000), firmware);
    // The verdict may arrive before the device has carried out the reset, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!bench.emulator.inBootloader(), 5000);
    QVERIFY(bench.port->closeUART());
}

// An image of no bytes is not an error: erase and write are sent with length 0, then the reset,
// with no chunk in between. No progress is reported, so a dialog must take the end from the
// verdict and not from 100 percent.
void TestKbootClient::emptyImage()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    bench.emulator.clearBootloaderPackets();

    bench.startDownload(QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{true}, 15000);
    QCOMPARE(bench.packets(), (QList<QByteArray>{
                                  hex("5aa40c00c0d1020000020080000000000000"),
                                  hex("5aa40c00feda040000020080000000000000"),
                                  hex("5aa404006f460b000000"),
                              }));
    QVERIFY(bench.progress.isEmpty());
    QVERIFY(bench.port->closeUART());
}

void TestKbootClient::nakIsAnsweredByOneResend()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    bench.emulator.clearBootloaderPackets();
    // Counted from 0, so this is the fourth chunk, at offset 3 * 32 = 96. With a NAK the device
    // states that it did not take the data, which is what makes a resend acceptable.
    bench.emulator.setNakOnDataPacket(3);

    const QByteArray firmware = image(200);
    bench.startDownload(firmware);
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{true}, 15000);
    const QList<QByteArray> data = packetsOfType(bench.packets(), frame_encoder::kData);
    // 200 bytes need seven chunks, six full ones and one of 8, and the resend makes eight packets.
    QCOMPARE(data.size(), 8);  // 7 chunks, the fourth twice
    QCOMPARE(data[3], data[4]);
    QCOMPARE(data[3], frame_encoder::dataPacket(firmware.mid(96, 32)));
    QCOMPARE(bench.emulator.flash(kStart, 200), firmware);
    QVERIFY(bench.port->closeUART());
}

// One resend is the limit: a second NAK for the same chunk ends the download. The failure names
// the offset of that chunk, and the device is not reset into a half-written application.
void TestKbootClient::nakOnEveryAttemptFails()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    bench.emulator.clearBootloaderPackets();
    bench.emulator.setNakOnDataPacket(3, true);

    bench.startDownload(image(200));
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{false}, 15000);
    const KbootFailure failure = bench.port->kboot()->lastFailure();
    QCOMPARE(failure.step, KbootStep::DataPhase);
    QCOMPARE(failure.fault, KbootFault::Nak);
    QCOMPARE(failure.chunkOffset, 96u);
    const QList<QByteArray> data = packetsOfType(bench.packets(), frame_encoder::kData);
    QCOMPARE(data.size(), 5);  // three chunks, then the fourth twice
    // One value for each of the three accepted chunks: 32, 64 and 96 of 200 bytes. The refused
    // chunk adds nothing.
    QCOMPARE(bench.progress, (QList<int>{16, 32, 48}));
    QVERIFY(packetsOfType(bench.packets(), frame_encoder::kCommand).size() == 2);  // no reset
    QVERIFY(!bench.port->bootloaderBusy());
    QCOMPARE(appLogCount(QStringLiteral("data phase at offset 96 failed: NAK")), 1);
    QVERIFY(bench.port->closeUART());
}

void TestKbootClient::missingOrLateAckIsNeverResent_data()
{
    QTest::addColumn<bool>("late");
    QTest::newRow("ACK never comes") << false;
    QTest::newRow("ACK comes after the wait") << true;
}

// A chunk sent again after a missed ACK could be written twice by a device whose ACK was only
// late: the download fails instead.
void TestKbootClient::missingOrLateAckIsNeverResent()
{
    QFETCH(bool, late);
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    bench.emulator.clearBootloaderPackets();
    if (late)
        bench.emulator.setDataAckDelay(KbootProtocol::kAckWaitMs + 400, 2);
    else
        bench.emulator.setDropDataPacket(2);

    bench.startDownload(image(200));
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{false}, 15000);
    const KbootFailure failure = bench.port->kboot()->lastFailure();
    QCOMPARE(failure.step, KbootStep::DataPhase);
    QCOMPARE(failure.fault, KbootFault::NoReply);
    // The index 2 means the third chunk, at 2 * 32 = 64.
    QCOMPARE(failure.chunkOffset, 64u);
    // Exactly three data packets: a resend would make four, and going on after the failure would
    // too.
    QCOMPARE(packetsOfType(bench.packets(), frame_encoder::kData).size(), 3);
    QVERIFY(bench.port->closeUART());
}

// The two rows use different status codes, so a code that is fixed or taken from the wrong step
// would show.
void TestKbootClient::rejectedStepsFailWithTheirStatus_data()
{
    QTest::addColumn<bool>("erase");
    QTest::addColumn<uint32_t>("status");
    QTest::newRow("erase rejected") << true << uint32_t(frame_encoder::kStatusFlashAlignmentError);
    QTest::newRow("write rejected") << false << uint32_t(frame_encoder::kStatusMemoryRangeInvalid);
}

// A response with a non-zero status fails its step and the download, and the update dialog
// can read which step and which status after the download-finished signal.
void TestKbootClient::rejectedStepsFailWithTheirStatus()
{
    QFETCH(bool, erase);
    QFETCH(uint32_t, status);
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    bench.emulator.clearBootloaderPackets();
    if (erase)
        bench.emulator.setEraseStatus(status);
    else
        bench.emulator.setWriteStatus(status);

    bench.startDownload(image(100));
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{false}, 15000);
    const KbootFailure failure = bench.port->kboot()->lastFailure();
    QCOMPARE(failure.step, erase ? KbootStep::FlashEraseRegion : KbootStep::WriteMemory);
    QCOMPARE(failure.fault, KbootFault::Status);
    QCOMPARE(failure.status, status);
    // Nothing after the rejected command.
    QCOMPARE(bench.packets().size(), erase ? 1 : 2);
    // The logged text and the text made from the failure must be the same, and the status appears
    // in it as a decimal number.
    QCOMPARE(appLogCount(failure.toString()), 1);
    QVERIFY(failure.toString().contains(QString::number(status)));
    QVERIFY(bench.port->closeUART());
}

// The cuts fall after the type byte, inside the response and close to its end. In each case the
// kind of packet is known before the packet is complete.
void TestKbootClient::pingResponseSplitOverTwoReads_data()
{
    QTest::addColumn<int>("firstBytes");
    QTest::newRow("type byte alone first") << 2;
    QTest::newRow("four bytes first") << 4;
    QTest::newRow("nine bytes first") << 9;
}

void TestKbootClient::pingResponseSplitOverTwoReads()
{
    QFETCH(int, firstBytes);
    Bench bench;
    QVERIFY(bench.start());
    bench.emulator.setSplitPingResponse(firstBytes, 40);
    QVERIFY(bench.connectBootloader());
    // The value is read after the ping, so it also shows that the late part of the ping response
    // was not taken as the answer to a property command.
    QCOMPARE(bench.port->kboot()->maxPacketSize(), 32);
    QVERIFY(bench.port->closeUART());
}

void TestKbootClient::deviceWithoutBootloader_data()
{
    QTest::addColumn<int>("listenWindowMs");
    QTest::addColumn<KbootStep>("step");
    QTest::addColumn<KbootFault>("fault");
    // Silent: the ping's silence is no failure, the first property read is (after about 3 s).
    QTest::newRow("stays silent") << 20000 << KbootStep::GetProperty << KbootFault::NoReply;
    // The application starts streaming again: a data frame is no ping response.
    QTest::newRow("application streams again") << 300 << KbootStep::Ping << KbootFault::BadReply;
}

void TestKbootClient::deviceWithoutBootloader()
{
    QFETCH(int, listenWindowMs);
    QFETCH(KbootStep, step);
    QFETCH(KbootFault, fault);
    DeviceEmulator::BootloaderConfig config;
    // The window decides how long the device stays quiet after the reset: 20 s outlasts the
    // client's attempts, while 300 ms lets the stream return during the ping.
    config.listenWindowMs = listenWindowMs;
    Bench bench;
    QVERIFY(bench.start(config));
    bench.emulator.setBootloaderPresent(false);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!bench.connectBootloader());
    QVERIFY(!bench.port->bootloaderBusy());
    const KbootFailure failure = bench.port->kboot()->lastFailure();
    QCOMPARE(failure.step, step);
    QCOMPARE(failure.fault, fault);
    if (fault == KbootFault::NoReply) {
        QCOMPARE(failure.propertyTag, uint32_t(KbootProtocol::kPropCurrentVersion));
        // Two waits must have run out in full, one for the ping and one for the first property;
        // the 100 ms allow for timer tolerance. A shorter time would mean that the client gave up
        // early.
        QVERIFY(clock.elapsed() >= 2 * KbootProtocol::kCommandWaitMs - 100);
    }
    QVERIFY(bench.port->closeUART());
}

// The bootloader starts the application between Connect and Download: the data frames that then
// arrive are no answer to the erase, which fails at once, and nothing reaches a bootloader.
void TestKbootClient::bootloaderTimedOutBeforeDownload()
{
    DeviceEmulator::BootloaderConfig config;
    config.bootTimeoutMs = 400;
    Bench bench;
    QVERIFY(bench.start(config));
    QVERIFY(bench.connectBootloader());
    // The download has to start after the bootloader has gone, or the erase would be accepted and
    // the test would prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(!bench.emulator.inBootloader(), 10000);
    // Clears what arrived earlier and waits for a new payload, so that the stream is known to be
    // running when the erase is sent.
    bench.probe->clear();
    QTRY_VERIFY_WITH_TIMEOUT(!bench.probe->payloads.isEmpty(), 10000);
    bench.emulator.clearBootloaderPackets();
    // Kept for comparison, because the flash must hold the same bytes after the failed download,
    // whatever they are.
    const QByteArray before = bench.emulator.flash(kStart, 1000);

    bench.startDownload(image(1000));
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{false}, 15000);
    const KbootFailure failure = bench.port->kboot()->lastFailure();
    QCOMPARE(failure.step, KbootStep::FlashEraseRegion);
    QCOMPARE(failure.fault, KbootFault::NotInBootloader);
    QCOMPARE(appLogCount(QStringLiteral("FlashEraseRegion failed: the device is not in its bootloader")), 1);
    QVERIFY(bench.progress.isEmpty());
    QVERIFY(bench.packets().isEmpty());
    QCOMPARE(bench.emulator.flash(kStart, 1000), before);
    QVERIFY(!bench.port->bootloaderBusy());
    QVERIFY(bench.port->closeUART());
}

// A data frame shows that the application is running and gives NotInBootloader, while a ping
// response comes from a bootloader but answers the wrong question and gives BadReply. The last row
// proves that the script itself can complete a download.
void TestKbootClient::onlyABootloaderReplyAnswers_data()
{
    QTest::addColumn<Answer>("erase");
    QTest::addColumn<Answer>("chunk");
    QTest::addColumn<KbootStep>("step");
    QTest::addColumn<KbootFault>("fault");
    QTest::newRow("erase answered by a data frame")
        << Answer::DataFrame << Answer::Response << KbootStep::FlashEraseRegion << KbootFault::NotInBootloader;
    QTest::newRow("erase answered by a ping response")
        << Answer::PingResponse << Answer::Response << KbootStep::FlashEraseRegion << KbootFault::BadReply;
    QTest::newRow("chunk answered by a data frame")
        << Answer::Response << Answer::DataFrame << KbootStep::DataPhase << KbootFault::NotInBootloader;
    QTest::newRow("all answered") << Answer::Response << Answer::Response << KbootStep::None << KbootFault::None;
}

void TestKbootClient::onlyABootloaderReplyAnswers()
{
    QFETCH(Answer, erase);
    QFETCH(Answer, chunk);
    QFETCH(KbootStep, step);
    QFETCH(KbootFault, fault);
    KbootProtocol kboot;
    ScriptedBootloader bootloader(kboot);
    bootloader.erase = erase;
    bootloader.chunk = chunk;
    QList<int> progress;
    connect(&kboot, &KbootProtocol::downloadProgress, this, [&progress](int percent) { progress.append(percent); });

    // Everything runs on this thread and the answers come within the send, so the call returns the
    // verdict directly and no waiting is needed.
    QCOMPARE(kboot.download(image(64), kStart, 2), fault == KbootFault::None);
    QCOMPARE(kboot.lastFailure().step, step);
    QCOMPARE(kboot.lastFailure().fault, fault);
    if (fault == KbootFault::None)
        QCOMPARE(progress, (QList<int>{50, 100}));
    else
        QVERIFY(progress.isEmpty());  // nothing counted as written
    if (step == KbootStep::DataPhase)
        QCOMPARE(kboot.lastFailure().chunkOffset, 0u);
}

// The expected waits are 1500 ms plus 30 ms for each KiB begun, at most 60000 ms. The span is
// rounded outwards to whole sectors: 0x87F0 plus 32 ends at 0x8810, past the boundary at 0x8800,
// so two sectors of 2048 count and the wait is 1500 + 4 * 30 = 1620.
void TestKbootClient::eraseWaitFollowsTheSectorsErased_data()
{
    QTest::addColumn<uint32_t>("start");
    QTest::addColumn<uint32_t>("length");
    QTest::addColumn<int>("sectorSize");
    QTest::addColumn<quint64>("erased");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("nothing to erase") << 0x8000u << 0u << 2048 << quint64(0) << 1500;
    QTest::newRow("part of one sector") << 0x8000u << 1000u << 2048 << quint64(2048) << 1560;
    QTest::newRow("across a sector boundary") << 0x87F0u << 32u << 2048 << quint64(4096) << 1620;
    QTest::newRow("256 KiB") << 0x08000000u << 256u * 1024 << 2048 << quint64(256 * 1024) << 1500 + 256 * 30;
    // With no sector size there is nothing to round to, and no division by zero may happen: the
    // length itself is used, and its 1000 bytes count as one KiB begun.
    QTest::newRow("sector size not known") << 0x8000u << 1000u << 0 << quint64(1000) << 1530;
    // 4096 KiB would give 124380 ms, so the upper limit applies.
    QTest::newRow("bounded") << 0u << 4u * 1024 * 1024 << 4096 << quint64(4 * 1024 * 1024) << 60000;
    // The end lies at exactly 2^32, which does not fit into 32 bits; computed in that width it
    // would wrap to 0, so the span needs 64-bit arithmetic.
    QTest::newRow("last sector of the address space")
        << 0xFFFFF800u << 2048u << 2048 << quint64(2048) << 1560;
}

void TestKbootClient::eraseWaitFollowsTheSectorsErased()
{
    QFETCH(uint32_t, start);
    QFETCH(uint32_t, length);
    QFETCH(int, sectorSize);
    QFETCH(quint64, erased);
    QFETCH(int, waitMs);
    QCOMPARE(KbootProtocol::eraseSpanBytes(start, length, sectorSize), erased);
    QCOMPARE(KbootProtocol::eraseWaitMs(erased), waitMs);
}

void TestKbootClient::slowEraseIsWaitedFor_data()
{
    QTest::addColumn<bool>("answers");
    QTest::newRow("erase answers after 2.5 s") << true;
    QTest::newRow("erase never answers") << false;
}

// A 64 KiB sector takes its time: an erase that answers after longer than any other command may
// take still succeeds, and one that never answers fails as the erase, within the wait for it.
void TestKbootClient::slowEraseIsWaitedFor()
{
    QFETCH(bool, answers);
    DeviceEmulator::BootloaderConfig config;
    config.flashSectorSize = 64 * 1024;
    config.eraseDelayMs = 2500;
    config.eraseNeverAnswers = !answers;
    Bench bench;
    QVERIFY(bench.start(config));
    QVERIFY(bench.connectBootloader());
    // Guards the test itself: 1500 + 64 * 30 = 3420 ms must exceed the 2500 ms of the emulator, or
    // the row with a late answer could not succeed.
    QVERIFY(KbootProtocol::eraseWaitMs(64 * 1024) > config.eraseDelayMs);

    const QByteArray firmware = image(1000);
    bench.startDownload(firmware);
    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{answers}, 30000);
    // The image has only 1000 bytes, but it lies within one 64 KiB sector, and the message names
    // what is really erased.
    QCOMPARE(appLogCount(QStringLiteral("Erasing 64 KB...")), 1);
    const KbootFailure failure = bench.port->kboot()->lastFailure();
    if (answers) {
        QVERIFY(!failure.failed());
        QCOMPARE(bench.emulator.flash(kStart, firmware.size()), firmware);
    } else {
        QCOMPARE(failure.step, KbootStep::FlashEraseRegion);
        QCOMPARE(failure.fault, KbootFault::NoReply);
        QVERIFY(bench.progress.isEmpty());
    }
    QVERIFY(bench.port->closeUART());
}

// The reported size is an unsigned 32-bit number from the device. 0 would make no progress, 4096
// is more than a packet may carry, and 0x80000000 turns negative in a signed int, so each must end
// as a usable chunk size.
void TestKbootClient::maxPacketSizeIsBounded_data()
{
    QTest::addColumn<uint32_t>("reported");
    QTest::addColumn<int>("chunk");
    QTest::newRow("0 falls back to 32") << 0u << 32;
    QTest::newRow("above the payload limit") << 4096u << 2041;
    QTest::newRow("above 2^31") << 0x80000000u << 2041;
}

void TestKbootClient::maxPacketSizeIsBounded()
{
    QFETCH(uint32_t, reported);
    QFETCH(int, chunk);
    DeviceEmulator::BootloaderConfig config;
    config.maxPacketSize = reported;
    Bench bench;
    QVERIFY(bench.start(config));
    QVERIFY(bench.connectBootloader());
    QCOMPARE(bench.port->kboot()->chunkSize(), chunk);
    bench.emulator.clearBootloaderPackets();

    // 3000 bytes need more than one chunk even at the largest size: 2041 and then 959.
    const QByteArray firmware = image(3000);
    bench.startDownload(firmware);
    // Waits for a verdict of either kind, since the row with 0 does not end in success; there only
    // the size of the first chunk can be checked.
    QTRY_VERIFY_WITH_TIMEOUT(!bench.verdicts.isEmpty(), 30000);
    const QList<QByteArray> data = packetsOfType(bench.packets(), frame_encoder::kData);
    QVERIFY(!data.isEmpty());
    QCOMPARE(data.first(), frame_encoder::dataPacket(firmware.left(chunk)));
    // The emulator itself only takes what it reported; a reported 0 makes it refuse every chunk.
    if (reported != 0) {
        QCOMPARE(bench.verdicts, QList<bool>{true});
        QCOMPARE(bench.emulator.flash(kStart, firmware.size()), firmware);
    }
    QVERIFY(bench.port->closeUART());
}

// The close is refused while a download runs and succeeds once it ended; the download is not
// disturbed.
void TestKbootClient::closeIsRefusedWhileDownloading()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    // Twenty chunks with 30 ms each keep the download going for at least 600 ms, long enough for
    // the close and the open to fall into it.
    bench.emulator.setDataAckDelay(30);

    const QByteArray firmware = image(32 * 20);
    bench.startDownload(firmware);
    QTRY_VERIFY_WITH_TIMEOUT(bench.port->downloadInProgress(), 10000);
    // Called directly from this thread and not queued to the port: a queued call would run only
    // after the download and would not meet it.
    QVERIFY(!bench.port->closeUART());
    QCOMPARE(appLogCount(QStringLiteral("port close refused")), 1);
    QVERIFY(!bench.port->openUART(bench.emulator.portName(), 115200));

    QTRY_COMPARE_WITH_TIMEOUT(bench.verdicts, QList<bool>{true}, 15000);
    QVERIFY(!bench.port->downloadInProgress());
    QCOMPARE(bench.emulator.flash(kStart, firmware.size()), firmware);
    QVERIFY(bench.port->closeUART());
    // The one line comes from the second close; the refused one must not report that the port has
    // stopped.
    QCOMPARE(appLogCount(kStoppedText), 1);
}

// At shutdown the port object goes even during a download: the download is cut short first.
void TestKbootClient::destroyingThePortEndsADownload()
{
    Bench bench;
    QVERIFY(bench.start());
    QVERIFY(bench.connectBootloader());
    // 200 chunks with 50 ms each would take about 10 s, so the port is destroyed well before the
    // download could end by itself.
    bench.emulator.setDataAckDelay(50);
    bench.startDownload(image(32 * 200));
    // Waits for two progress steps, so that the data phase is surely running when the port goes.
    QTRY_VERIFY_WITH_TIMEOUT(bench.progress.size() >= 2, 10000);

    QElapsedTimer clock;
    clock.start();
    bench.port.reset();
    // The destructor must end the download itself and not sit out the time allowed for stopping
    // the thread. The two log checks that follow confirm that this happened by the regular way.
    QVERIFY2(clock.elapsed() < QxUartPort::kThreadStopWaitMs, "the download held up the shutdown");
    QCOMPARE(appLogCount(QStringLiteral("deadlock")), 0);
    QCOMPARE(appLogCount(QStringLiteral("cut short")), 1);
}

TAVIK_TEST_MAIN_CORE(TestKbootClient)
#include "tst_kboot_client.moc"
