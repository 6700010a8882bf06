// The firmware update dialog against the device emulator's bootloader on a pseudo-terminal,
// through the real port on its own thread, as the main window wires them: converting the chosen
// file, entering the bootloader, downloading, every failure with its text, and the running state
// of a download across hiding and showing the window.

#include "device_emulator.h"
#include "form_updater.h"
#include "frame_encoder.h"
#include "hex2bin.h"
#include "kboot_protocol.h"
#include "qx_uart_port.h"
#include "test_main_widgets.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QTextStream>
#include <QtEndian>

#include <memory>

namespace {

// Generous: CI machines are slow and run suites in parallel.
constexpr int kTimeoutMs = 30000;
constexpr uint32_t kFlashStart = 0x08000000;

QString fixture(const QString& name)
{
    return QStringLiteral(TAVIK_HEX_FIXTURES "/") + name;
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot read %s", qPrintable(path));
    return file.readAll();
}

// The image a file converts to, by the converter the dialog uses.
QByteArray converted(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QByteArray();
    QTextStream stream(&file);
    return hex2bin::convert(stream);
}

QByteArray hexRecord(uint8_t type, uint16_t address, const QByteArray& data)
{
    QByteArray bytes;
    bytes.append(char(data.size()));
    bytes.append(char(address >> 8));
    bytes.append(char(address & 0xFF));
    bytes.append(char(type));
    bytes.append(data);
    uint8_t sum = 0;
    for (const char c : bytes)
        sum = uint8_t(sum + uint8_t(c));
    bytes.append(char(uint8_t(0x100 - sum)));
    return ":" + bytes.toHex().toUpper() + "\r\n";
}

// A HEX file in the working directory placing data at address (within one 64 KiB page).
QString writeHexFile(const QString& name, uint32_t address, const QByteArray& data)
{
    QByteArray text = hexRecord(0x04, 0, QByteArray::fromHex(QByteArray::number(address >> 16, 16).rightJustified(4, '0')));
    for (int i = 0; i < data.size(); i += 16)
        text += hexRecord(0x00, uint16_t((address & 0xFFFF) + i), data.mid(i, 16));
    text += hexRecord(0x01, 0, QByteArray());
    const QString path = QDir::current().absoluteFilePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        qWarning("cannot write %s", qPrintable(path));
    return path;
}

QByteArray words(std::initializer_list<quint32> values)
{
    QByteArray bytes;
    for (const quint32 value : values) {
        char le[4];
        qToLittleEndian(value, le);
        bytes.append(le, 4);
    }
    return bytes;
}

QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + 11) & 0xFF);
    return bytes;
}

// The widget's own state change sends the window system's (spontaneous) hide and show events, as
// a user's minimise and restore do.
void minimiseAndRestore(QWidget& window)
{
    window.setWindowState(Qt::WindowMinimized);
    window.setWindowState(Qt::WindowNoState);
}

QString storedPath()
{
    QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
    return settings.value(QStringLiteral("UPDATER/PATH")).toString();
}

QString defaultPath()
{
    return QDir::currentPath() + QStringLiteral("/firmware.hex");
}

struct FileQuestion
{
    QString caption;
    QString directory;
    QString filter;
};

// The emulated device, the port talking to it and the dialog on that port, as the main window
// wires them. Declared so that the dialog goes before the port and the port before the device.
class Rig
{
public:
    Rig()
    {
        dialog.set_serial_instance(port.get());
        form_updater::Prompts prompts;
        prompts.openFileName = [this](QWidget*, const QString& caption, const QString& directory,
                                      const QString& filter) {
            questions.append({caption, directory, filter});
            return answer;
        };
        dialog.setPrompts(prompts);
        QObject::connect(port.get(), &QxUartPort::kbootRecv, &context, [this](const QByteArray&) { ++frames; });
    }

    // Starts the device and opens the port; returns once the device's stream gets through.
    // Callers check QTest::currentTestFailed() afterwards.
    void startDevice(const DeviceEmulator::BootloaderConfig& config = DeviceEmulator::BootloaderConfig())
    {
        device.setBootloaderConfig(config);
        QVERIFY(device.start());
        QVERIFY(port->openUART(device.portName(), 115200));
        QTRY_VERIFY_WITH_TIMEOUT(frames > 0, kTimeoutMs);
    }

    // The file dialog answers path (empty: cancelled).
    void openFile(const QString& path)
    {
        answer = path;
        button("BTN_open_file")->click();
    }

    // Returns when the bootloader has answered or failed: the dialog waits for it.
    void connectBootloader() { button("BTN_connect")->click(); }

    void download() { button("BTN_download")->click(); }

    // Waits for the result of a download started by download().
    void waitForResult()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.isDownloadRunning(), 2 * kTimeoutMs);
    }

    QPushButton* button(const char* name) const { return dialog.findChild<QPushButton*>(QString::fromLatin1(name)); }

    // The log with each line ending as a single "\n".
    QString log() const
    {
        QString text = dialog.findChild<QTextEdit*>(QStringLiteral("TE_log"))->toPlainText();
        text.remove(QLatin1Char('\r'));
        return text;
    }

    int progress() const { return dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"))->value(); }

    // Not connected: Connect plain and enabled, Download disabled.
    void verifyIdle() const
    {
        QVERIFY(!dialog.isBootloaderConnected());
        QVERIFY(!dialog.isDownloadRunning());
        QVERIFY(button("BTN_connect")->isEnabled());
        QCOMPARE(button("BTN_connect")->text(), QStringLiteral("Connect"));
        QCOMPARE(button("BTN_connect")->styleSheet(), QString());
        QVERIFY(!button("BTN_download")->isEnabled());
        QVERIFY(button("BTN_open_file")->isEnabled());
    }

    void verifyConnected() const
    {
        QVERIFY(dialog.isBootloaderConnected());
        QVERIFY(button("BTN_connect")->isEnabled());
        QCOMPARE(button("BTN_connect")->text(), QStringLiteral("Connected"));
        QCOMPARE(button("BTN_connect")->styleSheet(), QStringLiteral("background-color: #90EE90;"));
        QVERIFY(button("BTN_download")->isEnabled());
    }

    void verifyDownloading() const
    {
        QVERIFY(dialog.isDownloadRunning());
        QVERIFY(!button("BTN_connect")->isEnabled());
        QVERIFY(!button("BTN_download")->isEnabled());
        QVERIFY(button("BTN_open_file")->isEnabled());
        // The download's heading (perhaps followed by its erase note), and no result yet.
        const QString text = log();
        const qsizetype heading = text.lastIndexOf(QStringLiteral("\n--- Starting download ---\n"));
        QVERIFY(heading >= 0);
        QVERIFY(!text.mid(heading).contains(QStringLiteral("Update complete")));
        QVERIFY(!text.mid(heading).contains(QStringLiteral("Download failed")));
    }

    DeviceEmulator device;
    std::unique_ptr<QxUartPort> port{new QxUartPort};
    form_updater dialog;
    QObject context;
    QString answer;
    QList<FileQuestion> questions;
    int frames = 0;
};

const QString kPropertiesLog = QStringLiteral(
    "Connect OK\nPKT SIZE:32\nFLASH SIZE:256KB\nSDID:1234abcd\nKBOOT:2.1.0\nSECTOR:2048\n\nReady to download firmware.\n");

enum class Fault
{
    NakOnce,
    NakTwice,
    AckMissing,
    EraseRejected,
    WriteRejected,
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestFormUpdater : public QObject
{
    Q_OBJECT

private slots:
    void updateEndToEnd();
    void downloadFaults_data();
    void downloadFaults();
    void bootloaderEndedSinceConnect();
    void connectFailures_data();
    void connectFailures();
    void imageLargerThanTheDeviceIsRefused();
    void malformedFileDownloadsNothing_data();
    void malformedFileDownloadsNothing();
    void runningDownloadSurvivesHideAndShow();
    void cancelledFileDialogAndRememberedPath();
    void imageSummary_data();
    void imageSummary();
};

// Choose, connect, download; the flash then holds the image, the device restarts into its
// application, and a second run converts the remembered file during the download step.
void TestFormUpdater::updateEndToEnd()
{
    DeviceEmulator::BootloaderConfig config;
    config.flashStart = kFlashStart;
    Rig rig;
    rig.startDevice(config);
    if (QTest::currentTestFailed())
        return;

    rig.dialog.show();
    QCOMPARE(rig.log(), QStringLiteral("PATH: ") + defaultPath() + QStringLiteral("\n"));
    QCOMPARE(storedPath(), defaultPath());
    rig.verifyIdle();

    // objcopy wrote this file from the binary beside it.
    const QString file = fixture(QStringLiteral("objcopy_linear.hex"));
    const QByteArray firmware = readBytes(fixture(QStringLiteral("firmware_8k.bin")));
    QCOMPARE(firmware.size(), 8192);
    rig.openFile(file);
    QCOMPARE(storedPath(), file);
    // The second word has its high bit set: shown unsigned.
    QVERIFY2(rig.log().endsWith(QStringLiteral(
                 "FILE:objcopy_linear.hex\nSIZE:8192 bytes\nSP:0X3C822044\nPC:0XC2F1E6FD\nADDR:0X0800F000\n")),
             qPrintable(rig.log()));

    rig.connectBootloader();
    QVERIFY2(rig.log().endsWith(QStringLiteral("\n--- Connecting to bootloader ---\n") + kPropertiesLog),
             qPrintable(rig.log()));
    rig.verifyConnected();

    // A restore from minimised is no new showing: the connection and the log stay.
    const QString before = rig.log();
    minimiseAndRestore(rig.dialog);
    QCOMPARE(rig.log(), before);
    rig.verifyConnected();

    const int resets = rig.device.resetCount();
    rig.download();
    rig.verifyDownloading();
    rig.waitForResult();
    QCOMPARE(rig.log().mid(before.size()),
             QStringLiteral("\n--- Starting download ---\nErasing 8 KB...\nUpdate complete, image running...\n"));
    QCOMPARE(rig.progress(), 100);
    QCOMPARE(rig.device.flash(0x0800F000, firmware.size()), firmware);
    QCOMPARE(rig.device.flash(0x0800F000, firmware.size()), converted(file));
    rig.verifyIdle();

    // The device restarts into its application and streams again.
    QTRY_VERIFY_WITH_TIMEOUT(rig.device.resetCount() > resets, kTimeoutMs);
    rig.frames = 0;
    QTRY_VERIFY_WITH_TIMEOUT(rig.frames > 0, kTimeoutMs);
    QVERIFY(!rig.device.inBootloader());

    // Next showing: the remembered file, converted only when Download needs it.
    rig.dialog.hide();
    rig.device.setFlash(0x0800F000, QByteArray(firmware.size(), '\0'));
    rig.dialog.show();
    QCOMPARE(rig.log(), QStringLiteral("PATH: ") + file + QStringLiteral("\n"));
    QCOMPARE(rig.progress(), 0);
    rig.verifyIdle();
    rig.connectBootloader();
    rig.verifyConnected();
    const qsizetype mark = rig.log().size();
    rig.download();
    rig.waitForResult();
    QCOMPARE(rig.log().mid(mark), QStringLiteral("\n--- Loading HEX file ---\n"
                                                 "SIZE:8192 bytes\nSP:0X3C822044\nPC:0XC2F1E6FD\nADDR:0X0800F000\n"
                                                 "\n--- Starting download ---\nErasing 8 KB...\n"
                                                 "Update complete, image running...\n"));
    QCOMPARE(rig.device.flash(0x0800F000, firmware.size()), firmware);
}

void TestFormUpdater::downloadFaults_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("detail");  // empty: the download succeeds
    // plain.hex: 37 bytes, so a chunk of 32 and one of 5 at offset 32.
    QTest::newRow("NAK answered by one resend") << Fault::NakOnce << QString();
    QTest::newRow("chunk NAKed twice") << Fault::NakTwice
                                       << QStringLiteral("data phase at offset 32 failed: NAK on every attempt");
    QTest::newRow("ACK never comes") << Fault::AckMissing << QStringLiteral("data phase at offset 32 failed: no reply");
    QTest::newRow("erase rejected") << Fault::EraseRejected
                                    << QStringLiteral("FlashEraseRegion failed: status 10200 (0x27d8)");
    QTest::newRow("write rejected") << Fault::WriteRejected << QStringLiteral("WriteMemory failed: status 101 (0x65)");
}

// A rejected step or a chunk that is never acknowledged ends in a failure that names the step
// and its status, never in the success text.
void TestFormUpdater::downloadFaults()
{
    QFETCH(Fault, fault);
    QFETCH(QString, detail);
    Rig rig;
    rig.startDevice();
    if (QTest::currentTestFailed())
        return;
    rig.dialog.show();
    const QString file = fixture(QStringLiteral("plain.hex"));
    const QByteArray image = converted(file);
    QCOMPARE(image.size(), 37);
    rig.openFile(file);
    rig.connectBootloader();
    rig.verifyConnected();

    switch (fault) {
    case Fault::NakOnce:
        rig.device.setNakOnDataPacket(1);
        break;
    case Fault::NakTwice:
        rig.device.setNakOnDataPacket(1, true);
        break;
    case Fault::AckMissing:
        rig.device.setDropDataPacket(1, true);
        break;
    case Fault::EraseRejected:
        rig.device.setEraseStatus(frame_encoder::kStatusMemoryRangeInvalid);
        break;
    case Fault::WriteRejected:
        rig.device.setWriteStatus(frame_encoder::kStatusFlashAlignmentError);
        break;
    }

    const qsizetype mark = rig.log().size();
    rig.download();
    rig.waitForResult();
    const QString tail = rig.log().mid(mark);
    if (detail.isEmpty()) {
        QCOMPARE(tail, QStringLiteral("\n--- Starting download ---\nErasing 2 KB...\nUpdate complete, image running...\n"));
        QCOMPARE(rig.device.flash(0, image.size()), image);
        QCOMPARE(rig.progress(), 100);
    } else {
        QCOMPARE(tail, QStringLiteral("\n--- Starting download ---\nErasing 2 KB...\nDownload failed\n  ") + detail
                           + QStringLiteral("\n"));
        QVERIFY(rig.progress() < 100);
    }
    rig.verifyIdle();
}

// The bootloader's time-out runs out between Connect and Download and the application streams
// again: the download fails at its first step, says so, writes nothing, and a new Connect brings
// the bootloader back for a download that succeeds.
void TestFormUpdater::bootloaderEndedSinceConnect()
{
    DeviceEmulator::BootloaderConfig config;
    config.bootTimeoutMs = 1000;
    Rig rig;
    rig.startDevice(config);
    if (QTest::currentTestFailed())
        return;
    rig.dialog.show();
    const QString file = fixture(QStringLiteral("plain.hex"));
    const QByteArray image = converted(file);
    rig.openFile(file);
    rig.connectBootloader();
    rig.verifyConnected();

    QTRY_VERIFY_WITH_TIMEOUT(!rig.device.inBootloader(), kTimeoutMs);
    rig.frames = 0;
    QTRY_VERIFY_WITH_TIMEOUT(rig.frames > 0, kTimeoutMs);
    const QByteArray before = rig.device.flash(0, image.size());
    rig.device.clearBootloaderPackets();

    qsizetype mark = rig.log().size();
    rig.download();
    rig.waitForResult();
    QCOMPARE(rig.log().mid(mark),
             QStringLiteral("\n--- Starting download ---\nErasing 2 KB...\nDownload failed\n"
                            "  FlashEraseRegion failed: the device is not in its bootloader (it sends data frames)\n"
                            "  the bootloader has ended: press Connect again\n"));
    QCOMPARE(rig.progress(), 0);
    QVERIFY(rig.device.bootloaderPackets().isEmpty());
    QCOMPARE(rig.device.flash(0, image.size()), before);
    rig.verifyIdle();

    rig.connectBootloader();
    rig.verifyConnected();
    mark = rig.log().size();
    rig.download();
    rig.waitForResult();
    QCOMPARE(rig.log().mid(mark),
             QStringLiteral("\n--- Starting download ---\nErasing 2 KB...\nUpdate complete, image running...\n"));
    QCOMPARE(rig.device.flash(0, image.size()), image);
}

void TestFormUpdater::connectFailures_data()
{
    QTest::addColumn<bool>("deviceAttached");
    QTest::addColumn<QString>("detail");
    // No port open: the port object is on the dialog's thread and its entry point fails at once.
    QTest::newRow("no port open") << false << QStringLiteral("no serial port is open");
    // The device restarts but no bootloader answers: the ping's silence is no failure, the first
    // property read is.
    QTest::newRow("no bootloader answer") << true << QStringLiteral("GetProperty 0x01 failed: no reply");
}

void TestFormUpdater::connectFailures()
{
    QFETCH(bool, deviceAttached);
    QFETCH(QString, detail);
    Rig rig;
    if (deviceAttached) {
        DeviceEmulator::BootloaderConfig config;
        config.listenWindowMs = 20000;
        rig.device.setBootloaderPresent(false);
        rig.startDevice(config);
        if (QTest::currentTestFailed())
            return;
    }
    rig.dialog.show();
    rig.openFile(fixture(QStringLiteral("plain.hex")));
    const qsizetype mark = rig.log().size();
    rig.connectBootloader();
    QCOMPARE(rig.log().mid(mark), QStringLiteral("\n--- Connecting to bootloader ---\nCONNECT ERR\n  ") + detail
                                      + QStringLiteral("\nPlease check:\n  - Device is powered on\n"
                                                       "  - Serial port is correct\n  - Bootloader is installed\n"));
    rig.verifyIdle();
}

// The flash size the bootloader reports bounds the image: an image converted before the
// connection is refused at Download, one converted after it already by the converter, and in
// neither case does the device see a command. A fitting image then goes through, and its erase
// is the first thing the bootloader receives.
void TestFormUpdater::imageLargerThanTheDeviceIsRefused()
{
    DeviceEmulator::BootloaderConfig config;
    config.flashStart = kFlashStart;
    config.flashSizeInBytes = 4096;
    Rig rig;
    rig.startDevice(config);
    if (QTest::currentTestFailed())
        return;
    rig.dialog.show();

    const QString large = fixture(QStringLiteral("objcopy_linear.hex"));
    rig.openFile(large);
    QVERIFY(rig.log().contains(QStringLiteral("SIZE:8192 bytes\n")));
    rig.connectBootloader();
    QVERIFY(rig.log().contains(QStringLiteral("FLASH SIZE:4KB\n")));
    rig.verifyConnected();
    rig.device.clearBootloaderPackets();

    qsizetype mark = rig.log().size();
    rig.download();
    QCOMPARE(rig.log().mid(mark),
             QStringLiteral("Image too large\n"
                            "  the image holds 8192 bytes, the device's flash 4096 bytes (4KB); nothing was written\n"));
    QVERIFY(!rig.dialog.isDownloadRunning());
    rig.verifyConnected();

    mark = rig.log().size();
    rig.openFile(large);
    QVERIFY2(rig.log().mid(mark).startsWith(QStringLiteral("FILE:objcopy_linear.hex\nImage too large\n  line ")),
             qPrintable(rig.log().mid(mark)));
    QVERIFY(rig.log().mid(mark).contains(QStringLiteral("more than the 4096 bytes allowed")));
    mark = rig.log().size();
    rig.download();
    QVERIFY(rig.log().mid(mark).endsWith(QStringLiteral("NO IMAGE\n")));
    QVERIFY(!rig.dialog.isDownloadRunning());

    const QByteArray fitting = pattern(64);
    rig.openFile(writeHexFile(QStringLiteral("fits.hex"), kFlashStart, fitting));
    rig.download();
    rig.waitForResult();
    QVERIFY(rig.log().endsWith(QStringLiteral("Update complete, image running...\n")));
    QCOMPARE(rig.device.flash(kFlashStart, fitting.size()), fitting);
    const QList<QByteArray> packets = rig.device.bootloaderPackets();
    QVERIFY(!packets.isEmpty());
    uint32_t eraseParams[2] = {kFlashStart, uint32_t(fitting.size())};
    QCOMPARE(packets.first(), KbootProtocol::buildCommandPacket(KbootProtocol::kCmdFlashEraseRegion, 2, eraseParams));
}

void TestFormUpdater::malformedFileDownloadsNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("detail");  // the start of the detail line; empty: none
    const QString parse = QStringLiteral("Failed to parse HEX file");
    QTest::newRow("wrong checksum") << "bad_checksum_middle.hex" << parse
                                    << "line 3: checksum 0x18 does not match the computed 0x98";
    QTest::newRow("not a hex digit") << "non_hex.hex" << parse << "line 2: 'G' at column";
    QTest::newRow("cut short, no end record")
        << "no_end_record.hex" << parse << "the file ends without an end record; it may be cut short";
    QTest::newRow("no data record") << "no_data.hex" << parse << "the file holds no data record";
    QTest::newRow("record far away") << "far_region.hex" << "Image too large" << "line 4: the image would span";
    QTest::newRow("missing file") << "does_not_exist.hex" << "Failed to open file" << QString();
}

// Even with the bootloader connected, a file that does not convert cleanly leaves no image and
// Download queues nothing.
void TestFormUpdater::malformedFileDownloadsNothing()
{
    QFETCH(QString, file);
    QFETCH(QString, heading);
    QFETCH(QString, detail);
    Rig rig;
    rig.startDevice();
    if (QTest::currentTestFailed())
        return;
    rig.dialog.show();
    rig.connectBootloader();
    rig.verifyConnected();

    qsizetype mark = rig.log().size();
    rig.openFile(fixture(file));
    QString tail = rig.log().mid(mark);
    QString expected = QStringLiteral("FILE:") + file + QStringLiteral("\n") + heading + QStringLiteral("\n");
    if (!detail.isEmpty())
        expected += QStringLiteral("  ") + detail;
    QVERIFY2(tail.startsWith(expected), qPrintable(tail));
    QCOMPARE(tail.count(QLatin1Char('\n')), detail.isEmpty() ? 2 : 3);

    mark = rig.log().size();
    rig.download();
    tail = rig.log().mid(mark);
    QVERIFY2(tail.startsWith(QStringLiteral("\n--- Loading HEX file ---\n") + heading), qPrintable(tail));
    QVERIFY2(tail.endsWith(QStringLiteral("\nNO IMAGE\n")), qPrintable(tail));
    QVERIFY(!rig.dialog.isDownloadRunning());
    QVERIFY(!rig.port->downloadInProgress());
    rig.verifyConnected();
}

// Hiding and showing the window, a language change or a restore from minimised while a download
// runs must not offer Connect or Download, nor wipe the log; a result that arrives while the
// window is hidden is still there at the next showing.
void TestFormUpdater::runningDownloadSurvivesHideAndShow()
{
    DeviceEmulator::BootloaderConfig config;
    config.eraseDelayMs = 1000;  // the download's first step, well within the command's wait
    Rig rig;
    rig.startDevice(config);
    if (QTest::currentTestFailed())
        return;
    rig.dialog.show();
    const QString file = fixture(QStringLiteral("plain.hex"));
    rig.openFile(file);
    rig.connectBootloader();
    rig.verifyConnected();

    rig.download();
    QTRY_VERIFY_WITH_TIMEOUT(rig.port->downloadInProgress(), kTimeoutMs);
    rig.dialog.hide();
    rig.dialog.show();
    rig.verifyDownloading();

    QEvent languageChange(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&rig.dialog, &languageChange);
    QCOMPARE(rig.dialog.windowTitle(), QStringLiteral("Firmware Update"));
    rig.verifyDownloading();

    minimiseAndRestore(rig.dialog);
    rig.verifyDownloading();
    // All of the above was seen while the download ran.
    QVERIFY(rig.port->downloadInProgress());

    rig.dialog.hide();
    rig.waitForResult();
    rig.dialog.show();
    QVERIFY2(rig.log().endsWith(QStringLiteral("\n--- Starting download ---\nErasing 2 KB...\nUpdate complete, image running...\n"
                                               "PATH: ")
                                + file + QStringLiteral("\n")),
             qPrintable(rig.log()));
    QCOMPARE(rig.progress(), 100);
    rig.verifyIdle();
    QCOMPARE(rig.device.flash(0, 37), converted(file));

    rig.dialog.hide();
    rig.dialog.show();
    QCOMPARE(rig.log(), QStringLiteral("PATH: ") + file + QStringLiteral("\n"));
    QCOMPARE(rig.progress(), 0);
}

// A cancelled file dialog keeps a converted image but not the path; showing again restores the
// path from param.ini, where a stored path that names no file is replaced by the default.
void TestFormUpdater::cancelledFileDialogAndRememberedPath()
{
    {
        QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
        settings.setValue(QStringLiteral("UPDATER/PATH"), QDir::current().absoluteFilePath(QStringLiteral("gone.hex")));
    }
    Rig rig;
    rig.dialog.show();
    QCOMPARE(rig.log(), QStringLiteral("PATH: ") + defaultPath() + QStringLiteral("\n"));
    QCOMPARE(storedPath(), defaultPath());

    rig.openFile(QString());
    QCOMPARE(rig.questions.size(), 1);
    QCOMPARE(rig.questions.last().caption, QStringLiteral("Open File"));
    QCOMPARE(rig.questions.last().directory, defaultPath());
    QCOMPARE(rig.questions.last().filter, QStringLiteral("Text Files(*.hex)"));
    // Download is disabled while not connected; its handler is run directly to see what it uses.
    qsizetype mark = rig.log().size();
    QVERIFY(QMetaObject::invokeMethod(&rig.dialog, "on_BTN_download_clicked"));
    QCOMPARE(rig.log().mid(mark), QStringLiteral("\n--- Loading HEX file ---\nNo file selected\nNO IMAGE\n"));

    const QString file = fixture(QStringLiteral("plain.hex"));
    rig.openFile(file);
    QVERIFY(rig.log().contains(QStringLiteral("SIZE:37 bytes\n")));
    rig.openFile(QString());
    QCOMPARE(rig.questions.last().directory, file);
    mark = rig.log().size();
    QVERIFY(QMetaObject::invokeMethod(&rig.dialog, "on_BTN_download_clicked"));
    QCOMPARE(rig.log().mid(mark), QStringLiteral("Not connected to bootloader\n"));
    rig.verifyIdle();

    rig.dialog.hide();
    rig.dialog.show();
    QCOMPARE(rig.log(), QStringLiteral("PATH: ") + file + QStringLiteral("\n"));
    QCOMPARE(storedPath(), file);
}

void TestFormUpdater::imageSummary_data()
{
    QTest::addColumn<uint32_t>("address");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("summary");
    QTest::newRow("vector table at 0x08000000")
        << kFlashStart << words({0x2000A000, 0x080001C1, 0, 0})
        << "SIZE:16 bytes\nSP:0X2000A000\nPC:0X080001C1\nADDR:0X08000000\n";
    QTest::newRow("high bits shown unsigned") << 0x90000000u << words({0xF0000001, 0x8000ABCD})
                                              << "SIZE:8 bytes\nSP:0XF0000001\nPC:0X8000ABCD\nADDR:0X90000000\n";
    QTest::newRow("shorter than two words") << 0x1000u << QByteArray::fromHex("01000020aabb")
                                            << "SIZE:6 bytes\nSP:0X20000001\nPC:N/A (image too short)\nADDR:0X00001000\n";
}

void TestFormUpdater::imageSummary()
{
    QFETCH(uint32_t, address);
    QFETCH(QByteArray, data);
    QFETCH(QString, summary);
    Rig rig;
    rig.dialog.show();
    rig.openFile(writeHexFile(QStringLiteral("summary.hex"), address, data));
    QCOMPARE(rig.log().section(QLatin1Char('\n'), 1), QStringLiteral("FILE:summary.hex\n") + summary);
}

TAVIK_TEST_MAIN_WIDGETS(TestFormUpdater)
#include "tst_form_updater.moc"
