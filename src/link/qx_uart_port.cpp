#include "qx_uart_port.h"

#include "debugger.h"
#include "kboot_protocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaEnum>
#include <QMutexLocker>
#include <QSignalBlocker>
#include <QThread>
#include <QTimer>

namespace {

constexpr int kStatsIntervalMs = 1000;

// After a forced stop the thread dies at its next cancellation point; one that never reaches
// one is given up rather than waited for forever.
constexpr int kTerminateWaitMs = 5000;

// A download told to abort ends within a wait step; this only bounds a misbehaving one.
constexpr int kDownloadAbortWaitMs = 5000;

QString errorName(QSerialPort::SerialPortError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error));
}

} // namespace

QxUartPort::QxUartPort(QObject* parent)
    : QSerialPort(parent)
{
    qRegisterMetaType<QSerialPort::SerialPortError>("QSerialPort::SerialPortError");

    uartThread_ = new QThread;
    statsTimer_ = new QTimer;
    kboot_ = new KbootProtocol;

    connect(uartThread_, &QThread::started, this, &QxUartPort::threadStarted, Qt::QueuedConnection);
    // Queued: reading never runs inside the port's notification, and notifications that pile
    // up collapse into one read.
    connect(this, &QSerialPort::readyRead, this, &QxUartPort::onReadyRead, Qt::QueuedConnection);
    connect(kboot_, &KbootProtocol::kbootRecv, this, &QxUartPort::onKbootRecv);
    connect(kboot_, &KbootProtocol::serialSend, this, &QxUartPort::serialSend);
    connect(statsTimer_, &QTimer::timeout, this, &QxUartPort::onTimer1000ms);
    // Made before anyone else connects, so it runs first on every error.
    connect(this, &QSerialPort::errorOccurred, this, &QxUartPort::onPortError, Qt::DirectConnection);
    statsTimer_->setInterval(kStatsIntervalMs);
}

QxUartPort::~QxUartPort()
{
    stopThread(true);
    delete statsTimer_;
    delete kboot_;
    // A thread that survived termination cannot be destroyed without aborting the process.
    if (!threadLost_)
        delete uartThread_;
}

bool QxUartPort::openUART(const QString& portName, int baud)
{
    if (threadLost_) {
        AppLog::logfile(QtWarningMsg, QStringLiteral("uart-thread could not be stopped earlier; port not opened."));
        return false;
    }
    if (uartThread_->isRunning() && !stopThread(false))
        return false;

    portName_ = portName;
    baudRate_ = baud;
    if (thread() != uartThread_)
        moveToThread(uartThread_);
    if (kboot_->thread() != uartThread_)
        kboot_->moveToThread(uartThread_);
    if (statsTimer_->thread() != uartThread_)
        statsTimer_->moveToThread(uartThread_);
    uartThread_->start(QThread::InheritPriority);
    return true;
}

bool QxUartPort::closeUART()
{
    return stopThread(false);
}

void QxUartPort::readPendingInput()
{
    if (!uartThread_->isRunning() || downloadRunning_.load() || thread() == QThread::currentThread())
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!isOpen())
                return;
            // The port's read notification would run at the next turn of this thread's loop:
            // here it runs now and fills the port's buffer, which is then read as usual.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            onReadyRead();
        },
        Qt::BlockingQueuedConnection);
}

bool QxUartPort::stopThread(bool abortDownload)
{
    if (!uartThread_->isRunning())
        return true;

    closeRequested_.store(true);
    if (downloadRunning_.load()) {
        if (!abortDownload) {
            closeRequested_.store(false);
            AppLog::logfile(QtWarningMsg, QStringLiteral("port close refused: a firmware download is running."));
            return false;
        }
        // Shutting down: cut the download's waits short and let it unwind before the port goes.
        kboot_->requestAbort();
        const QDeadlineTimer deadline(kDownloadAbortWaitMs);
        while (downloadRunning_.load() && !deadline.hasExpired())
            QThread::msleep(1);
    }

    invokeThreadStopped();
    uartThread_->quit();
    if (!uartThread_->wait(kThreadStopWaitMs)) {
        AppLog::logfile(QtWarningMsg, QStringLiteral("thread deadlock detected, force stopped uart-thread"));
        // The logs and the statistics lock are held only with cancellation disabled, so the
        // thread cannot die holding a lock this thread needs next.
        uartThread_->terminate();
        if (!uartThread_->wait(kTerminateWaitMs)) {
            threadLost_ = true;
            AppLog::logfile(QtCriticalMsg, QStringLiteral("uart-thread did not stop after termination."));
        }
    }
    closeRequested_.store(false);
    return true;
}

void QxUartPort::invokeThreadStopped()
{
    if (thread() == QThread::currentThread())
        threadStopped();
    else
        QMetaObject::invokeMethod(this, "threadStopped", Qt::BlockingQueuedConnection);
}

void QxUartPort::resetStatistics()
{
    ThreadCancelGuard noCancel;
    QMutexLocker lock(&statsMutex_);
    txBytesTotal_ = 0;
    rxBytesTotal_ = 0;
    txBytesPerSec_ = 0;
    rxBytesPerSec_ = 0;
    txLoadPercent_ = 0;
    rxLoadPercent_ = 0;
    // A new link must not show, nor hand on, the old link's frame rate.
    framesPerSecond_ = 0;
    frameCounter_ = 0;
}

void QxUartPort::threadStarted()
{
    setPortName(portName_);
    setBaudRate(baudRate_);
    kboot_->clear();
    kboot_->clearAbort();
    kboot_->setLinkBaudRate(baudRate_);
    bootloaderBusy_.store(false);
    linkLost_ = false;
    blockSignals(false);
    resetStatistics();

    if (isOpen()) {
        close();
        AppLog::logfile(QtWarningMsg, QStringLiteral("found port is opened while uart-thread starting."));
    }
    // A failure reaches the main window through errorOccurred.
    open(QIODevice::ReadWrite);
    statsTimer_->start();
    AppLog::logfile(QtInfoMsg,
                    tr("uart-thread=%1 started").arg(reinterpret_cast<quintptr>(QThread::currentThread())));
}

void QxUartPort::threadStopped()
{
    if (isOpen()) {
        // The link is being stopped on purpose: a failure of closing it is nobody's news.
        const QSignalBlocker quiet(this);
        close();
    }
    statsTimer_->stop();
    AppLog::logfile(QtInfoMsg, QStringLiteral("uart-thread stopped."));
    QThread* const mainThread = QCoreApplication::instance()->thread();
    if (kboot_->thread() != mainThread)
        kboot_->moveToThread(mainThread);
    if (statsTimer_->thread() != mainThread)
        statsTimer_->moveToThread(mainThread);
    if (thread() != mainThread)
        moveToThread(mainThread);
}

void QxUartPort::onReadyRead()
{
    if (bytesAvailable() < 1 || !isReadable())
        return;
    const QByteArray bytes = readAll();
    kboot_->serial_read(bytes);
    rxBytesTotal_ += static_cast<uint64_t>(bytes.size());
    emit serialRecv(bytes);
}

void QxUartPort::onKbootRecv(QByteArray payload)
{
    ++frameCounter_;
    emit kbootRecv(payload);
}

void QxUartPort::serialSend(QByteArray bytes)
{
    const qint64 written = write(bytes);
    if (written > 0)
        txBytesTotal_ += static_cast<uint64_t>(written);
    if (bootloaderBusy_.load() && isOpen() && bytesToWrite() > 0)
        waitForBytesWritten(kWriteWaitMs);
}

void QxUartPort::onTimer1000ms()
{
    ThreadCancelGuard noCancel;
    QMutexLocker lock(&statsMutex_);
    framesPerSecond_ = frameCounter_;
    txBytesPerSec_ = static_cast<int64_t>(txBytesTotal_);
    rxBytesPerSec_ = static_cast<int64_t>(rxBytesTotal_);
    txBytesTotal_ = 0;
    rxBytesTotal_ = 0;
    // One start bit besides the frame's own bits.
    const int bitsPerCharacter = static_cast<int>(stopBits()) + static_cast<int>(parity()) + static_cast<int>(dataBits()) + 1;
    const auto charsPerSecond = static_cast<int64_t>(static_cast<double>(baudRate()) / bitsPerCharacter);
    if (charsPerSecond > 0) {
        txLoadPercent_ = static_cast<int32_t>(txBytesPerSec_ * 100 / charsPerSecond);
        rxLoadPercent_ = static_cast<int32_t>(rxBytesPerSec_ * 100 / charsPerSecond);
    } else {
        txLoadPercent_ = 0;
        rxLoadPercent_ = 0;
    }
    frameCounter_ = 0;
}

void QxUartPort::onPortError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::ResourceError)
        return;
    if (linkLost_)
        return;
    // A dead port (an unplug) keeps failing every read until it is closed. This first failure
    // still reaches every listener; later ones are silenced and the port is closed as soon as
    // this notification has unwound.
    linkLost_ = true;
    AppLog::logfile(QtWarningMsg, QStringLiteral("serial port %1 lost (%2), closing it.").arg(portName(), errorName(error)));
    blockSignals(true);
    QMetaObject::invokeMethod(this, &QxUartPort::closeLostPort, Qt::QueuedConnection);
}

void QxUartPort::closeLostPort()
{
    // Hand on what was read before the failure, then close without another report (closing a
    // dead port fails too).
    blockSignals(false);
    if (isOpen())
        onReadyRead();
    blockSignals(true);
    if (isOpen())
        close();
    statsTimer_->stop();
    blockSignals(false);
}

uint32_t QxUartPort::framesPerSecond() const
{
    QMutexLocker lock(&statsMutex_);
    return framesPerSecond_;
}

int64_t QxUartPort::txBytesPerSec() const
{
    QMutexLocker lock(&statsMutex_);
    return txBytesPerSec_;
}

int64_t QxUartPort::rxBytesPerSec() const
{
    QMutexLocker lock(&statsMutex_);
    return rxBytesPerSec_;
}

int32_t QxUartPort::txLoadPercent() const
{
    QMutexLocker lock(&statsMutex_);
    return txLoadPercent_;
}

int32_t QxUartPort::rxLoadPercent() const
{
    QMutexLocker lock(&statsMutex_);
    return rxLoadPercent_;
}

// ---------------------------------------------------------------------------------------------
// Bootloader entry points

bool QxUartPort::connectBootloader()
{
    if (!isOpen()) {
        KbootFailure failure;
        failure.fault = KbootFault::Aborted;
        kboot_->reportFailure(failure);
        return false;
    }
    // The reset command of the AT command set, whatever command set the device speaks.
    static const QByteArray resetCommand("AT+RST\r\n");
    const qint64 written = write(resetCommand);
    if (written > 0)
        txBytesTotal_ += static_cast<uint64_t>(written);
    if (!isOpen() || (bytesToWrite() > 0 && !waitForBytesWritten(kWriteWaitMs))) {
        KbootFailure failure;
        failure.fault = isOpen() ? KbootFault::NotWritten : KbootFault::Aborted;
        kboot_->reportFailure(failure);
        return false;
    }
    bootloaderBusy_.store(true);
    kboot_->delay(kBootloaderStartDelayMs);
    if (!kboot_->connect()) {
        bootloaderBusy_.store(false);
        return false;
    }
    AppLog::logfile(QtInfoMsg, QStringLiteral("bootloader connected."));
    return true;
}

void QxUartPort::startDownloadBootloader(QByteArray image, int startAddr, int retry)
{
    emit bootloaderDownloadFinished(runDownload(image, startAddr, retry));
}

bool QxUartPort::downloadBootloader(QByteArray image, int startAddr, int retry)
{
    return runDownload(image, startAddr, retry);
}

bool QxUartPort::runDownload(const QByteArray& image, int startAddr, int retry)
{
    KbootFailure closed;
    closed.fault = KbootFault::Aborted;
    if (!isOpen()) {
        kboot_->reportFailure(closed);
        return false;
    }
    downloadRunning_.store(true);
    if (closeRequested_.load()) {
        downloadRunning_.store(false);
        kboot_->reportFailure(closed);
        return false;
    }
    bootloaderBusy_.store(true);
    const bool ok = kboot_->download(image, startAddr, retry);
    bootloaderBusy_.store(false);
    downloadRunning_.store(false);
    if (ok)
        AppLog::logfile(QtInfoMsg, QStringLiteral("bootloader download complete, %1 bytes.").arg(image.size()));
    return ok;
}
