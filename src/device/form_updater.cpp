#include "form_updater.h"
#include "ui_form_updater.h"

#include "app_settings.h"
#include "hex2bin.h"
#include "kboot_protocol.h"
#include "qx_uart_port.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QShowEvent>
#include <QTextCursor>
#include <QTextStream>
#include <QThread>
#include <QtEndian>

#include <utility>

namespace {

const QString kPathKey = QStringLiteral("UPDATER/PATH");

// Attempts per chunk: a chunk the bootloader NAKs is sent once more.
constexpr int kChunkAttempts = 2;

// The vector table's first two words: initial stack pointer and reset address.
constexpr int kVectorWordBytes = 4;

// A 32-bit word as the log shows it: 8 hex digits, unsigned; the caller upper-cases the line.
QString hexWord(quint32 value)
{
    return QStringLiteral("%1").arg(value, 8, 16, QLatin1Char('0'));
}

QString vectorWordLine(const char* label, const QByteArray& image, int offset)
{
    if (image.size() < offset + kVectorWordBytes)
        return QStringLiteral("%1:N/A (image too short)\n").arg(QLatin1String(label));
    const quint32 word = qFromLittleEndian<quint32>(image.constData() + offset);
    return QStringLiteral("%1:0x%2\n").arg(QLatin1String(label), hexWord(word)).toUpper();
}

} // namespace

form_updater::form_updater(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::form_updater)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Firmware Update"));
    update_button_states();
}

form_updater::~form_updater()
{
    delete ui;
}

void form_updater::set_serial_instance(QxUartPort* serialPort)
{
    port = serialPort;
    if (!port)
        return;
    // Both come from the port thread while a port is open and arrive queued, in the order sent.
    connect(port->kboot(), &KbootProtocol::downloadProgress, this, &form_updater::onUpdateProgressBar,
            Qt::UniqueConnection);
    connect(port->kboot(), &KbootProtocol::downloadNote, this, &form_updater::onDownloadNote, Qt::UniqueConnection);
    connect(port, &QxUartPort::bootloaderDownloadFinished, this, &form_updater::onBootloaderDownloadFinished,
            Qt::UniqueConnection);
}

void form_updater::setPrompts(Prompts newPrompts)
{
    prompts = std::move(newPrompts);
}

void form_updater::update_button_states()
{
    ui->BTN_open_file->setEnabled(true);
    // While a download runs, a connection would send the reset command and a ping into the
    // middle of its data phase, and a second download would overlap the first.
    ui->BTN_connect->setEnabled(!downloading);
    ui->BTN_download->setEnabled(connected && !downloading);
    if (connected) {
        ui->BTN_connect->setText(tr("Connected"));
        ui->BTN_connect->setStyleSheet(QStringLiteral("background-color: #90EE90;"));
    } else {
        ui->BTN_connect->setText(tr("Connect"));
        ui->BTN_connect->setStyleSheet(QString());
    }
}

void form_updater::reset_ui_state()
{
    ui->TE_log->clear();
    ui->progressBar->setValue(0);
    forgetSession();
}

void form_updater::forgetSession()
{
    connected = false;
    imageValid = false;
    image.clear();
    update_button_states();
}

void form_updater::showEvent(QShowEvent* event)
{
    // The window system's own show events (a restore from minimised) are no new showing.
    if (!event->spontaneous()) {
        if (downloading) {
            // The download goes on in the port thread: its log, progress and disabled buttons stay.
            update_button_states();
        } else {
            // A result that came while the window was hidden stays in view until the next showing.
            if (resultUnseen)
                forgetSession();
            else
                reset_ui_state();
            resultUnseen = false;
            restoreStoredPath();
            appendLog(QStringLiteral("PATH: %1\n").arg(path));
        }
    }
    QDialog::showEvent(event);
}

void form_updater::restoreStoredPath()
{
    QSettings settings = appSettings();
    settings.sync();
    const QString stored = settings.value(kPathKey).toString();
    if (!stored.isEmpty() && QFileInfo(stored).isFile()) {
        path = stored;
        return;
    }
    path = QDir::currentPath() + QStringLiteral("/firmware.hex");
    settings.setValue(kPathKey, path);
    settings.sync();
}

void form_updater::storePath()
{
    QSettings settings = appSettings();
    settings.sync();
    settings.setValue(kPathKey, path);
    settings.sync();
}

void form_updater::appendLog(const QString& text)
{
    QTextCursor cursor = ui->TE_log->textCursor();
    cursor.insertText(text);
    // The next line follows this one, and the newest line is in view.
    ui->TE_log->setTextCursor(cursor);
    ui->TE_log->ensureCursorVisible();
}

void form_updater::logDetail(const QString& detail)
{
    appendLog(QStringLiteral("  %1\n").arg(detail));
}

// ------------------------------------------------------------------ the HEX file

void form_updater::on_BTN_open_file_clicked()
{
    const QString caption = tr("Open File");
    const QString filter = tr("Text Files(*.hex)");
    path = prompts.openFileName ? prompts.openFileName(this, caption, path, filter)
                                : QFileDialog::getOpenFileName(this, caption, path, filter);
    if (path.isEmpty())
        return;
    appendLog(QStringLiteral("FILE:%1\n").arg(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1)));
    storePath();
    load_hex_file();
}

qint64 form_updater::imageLimit() const
{
    return connected ? hex2bin::maxImageBytesForFlash(static_cast<quint32>(deviceFlashKb))
                     : hex2bin::kDefaultMaxImageBytes;
}

bool form_updater::load_hex_file()
{
    imageValid = false;
    image.clear();
    if (path.isEmpty()) {
        appendLog(QStringLiteral("No file selected\n"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        appendLog(QStringLiteral("Failed to open file\n"));
        return false;
    }
    QTextStream stream(&file);
    const hex2bin::Result result = hex2bin::convertDetailed(stream, imageLimit());
    file.close();

    if (result.status == hex2bin::Status::TooLarge) {
        appendLog(QStringLiteral("Image too large\n"));
        logDetail(result.error);
        return false;
    }
    if (!result.ok()) {
        appendLog(QStringLiteral("Failed to parse HEX file\n"));
        logDetail(result.error);
        return false;
    }
    if (!result.endRecordSeen) {
        // A file cut short at a line boundary converts cleanly into the front part of a firmware;
        // flashed, it would leave the device without a working application.
        appendLog(QStringLiteral("Failed to parse HEX file\n"));
        logDetail(QStringLiteral("the file ends without an end record; it may be cut short"));
        return false;
    }

    image = result.image;
    // The address travels with its image: a later failed conversion resets the converter's own.
    startAddr = static_cast<int32_t>(result.startAddress);
    logImageSummary();
    imageValid = true;
    return true;
}

void form_updater::logImageSummary()
{
    appendLog(QStringLiteral("SIZE:%1 bytes\n").arg(image.size()));
    appendLog(vectorWordLine("SP", image, 0));
    appendLog(vectorWordLine("PC", image, kVectorWordBytes));
    appendLog(QStringLiteral("ADDR:0x%1\n").arg(hexWord(static_cast<quint32>(startAddr))).toUpper());
}

// ------------------------------------------------------------------ the bootloader

void form_updater::on_BTN_connect_clicked()
{
    if (downloading || (port && port->downloadInProgress())) {
        appendLog(QStringLiteral("A download is running; wait for its result\n"));
        update_button_states();
        return;
    }
    ui->BTN_connect->setEnabled(false);
    appendLog(QStringLiteral("\n--- Connecting to bootloader ---\n"));
    // The GUI thread is about to wait for the bootloader (seconds when it stays silent): let the
    // user see that it does.
    ui->BTN_connect->repaint();
    ui->TE_log->repaint();

    QString reason;
    if (!runConnectBootloader(&reason)) {
        logConnectFailure(reason);
        connected = false;
        update_button_states();
        return;
    }
    connected = true;
    deviceFlashKb = port->kboot()->flashSizeKb();
    logDeviceProperties();
    update_button_states();
}

bool form_updater::runConnectBootloader(QString* reason)
{
    if (!port) {
        *reason = QStringLiteral("no serial port is open");
        return false;
    }
    bool ok = false;
    if (port->thread() == thread()) {
        // No port open: the object is back on this thread, where a blocking-queued call would
        // wait for itself. The entry point fails at once.
        ok = port->connectBootloader();
        if (!ok)
            *reason = QStringLiteral("no serial port is open");
        return ok;
    }
    // The port thread runs the connection; the properties are read here only after it returned.
    if (!QMetaObject::invokeMethod(port, "connectBootloader", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, ok))) {
        *reason = QStringLiteral("the serial port did not take the request");
        return false;
    }
    if (!ok)
        *reason = port->kboot()->lastFailure().toString();
    return ok;
}

void form_updater::logConnectFailure(const QString& reason)
{
    appendLog(QStringLiteral("CONNECT ERR\r\n"));
    if (!reason.isEmpty())
        logDetail(reason);
    appendLog(QStringLiteral("Please check:\n"));
    appendLog(QStringLiteral("  - Device is powered on\n"));
    appendLog(QStringLiteral("  - Serial port is correct\n"));
    appendLog(QStringLiteral("  - Bootloader is installed\n"));
}

void form_updater::logDeviceProperties()
{
    const KbootProtocol* kboot = port->kboot();
    const KbootVersion version = kboot->currentVersion();
    appendLog(QStringLiteral("Connect OK\n"));
    appendLog(QStringLiteral("PKT SIZE:%1\n").arg(kboot->maxPacketSize()));
    appendLog(QStringLiteral("FLASH SIZE:%1KB\n").arg(kboot->flashSizeKb()));
    appendLog(QStringLiteral("SDID:") + kboot->sdid() + QStringLiteral("\n"));
    appendLog(QStringLiteral("KBOOT:%1.%2.%3\n").arg(version.major).arg(version.minor).arg(version.fix));
    appendLog(QStringLiteral("SECTOR:%1\n").arg(kboot->sectorSize()));
    appendLog(QStringLiteral("\nReady to download firmware.\n"));
}

bool form_updater::imageFitsDevice()
{
    const qint64 flashBytes = hex2bin::maxImageBytesForFlash(static_cast<quint32>(deviceFlashKb));
    if (image.size() <= flashBytes)
        return true;
    appendLog(QStringLiteral("Image too large\n"));
    logDetail(QStringLiteral("the image holds %1 bytes, the device's flash %2 bytes (%3KB); nothing was written")
                  .arg(image.size())
                  .arg(flashBytes)
                  .arg(deviceFlashKb));
    return false;
}

void form_updater::on_BTN_download_clicked()
{
    if (downloading)
        return;
    ui->progressBar->setValue(0);
    ui->BTN_download->setEnabled(false);
    ui->BTN_connect->setEnabled(false);

    if (!imageValid || image.isEmpty()) {
        appendLog(QStringLiteral("\n--- Loading HEX file ---\n"));
        if (!load_hex_file()) {
            appendLog(QStringLiteral("NO IMAGE\r\n"));
            update_button_states();
            return;
        }
    }
    if (!connected) {
        appendLog(QStringLiteral("Not connected to bootloader\r\n"));
        update_button_states();
        return;
    }
    // Checked before the erase: a converted file may predate the connection that told the size.
    if (!imageFitsDevice()) {
        update_button_states();
        return;
    }

    appendLog(QStringLiteral("\n--- Starting download ---\n"));
    // The image goes as an implicitly shared copy: converting another file meanwhile leaves it.
    const bool queued = QMetaObject::invokeMethod(port, "startDownloadBootloader", Qt::QueuedConnection,
                                                  Q_ARG(QByteArray, image), Q_ARG(int, startAddr),
                                                  Q_ARG(int, kChunkAttempts));
    if (!queued) {
        appendLog(QStringLiteral("Download failed\n"));
        connected = false;
        update_button_states();
        return;
    }
    downloading = true;
    update_button_states();
}

void form_updater::onUpdateProgressBar(int percent)
{
    ui->progressBar->setValue(percent);
}

void form_updater::onDownloadNote(const QString& text)
{
    appendLog(text + QStringLiteral("\n"));
}

void form_updater::onBootloaderDownloadFinished(bool success)
{
    downloading = false;
    if (success) {
        appendLog(QStringLiteral("Update complete, image running...\n"));
    } else {
        appendLog(QStringLiteral("Download failed\n"));
        // Read once the port thread has finished the download: it is idle until the next request.
        const KbootFailure failure = port ? port->kboot()->lastFailure() : KbootFailure();
        if (failure.failed())
            logDetail(failure.toString());
        // The bootloader has ended (its time-out ran out since Connect): only a new connection
        // brings it back.
        if (failure.fault == KbootFault::NotInBootloader)
            logDetail(QStringLiteral("the bootloader has ended: press Connect again"));
    }
    if (!isVisible())
        resultUnseen = true;
    connected = false;
    update_button_states();
}

void form_updater::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateDynamicUi();
    }
    QDialog::changeEvent(event);
}

void form_updater::retranslateDynamicUi()
{
    setWindowTitle(tr("Firmware Update"));
    update_button_states();
}
