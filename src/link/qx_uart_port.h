#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSerialPort>
#include <QString>

#include <atomic>
#include <cstdint>

class KbootProtocol;
class QThread;
class QTimer;

// The program's one serial port. While a port is open the object, its KBOOT framer and client
// and its statistics timer live on a thread of their own ("uart-thread"); closed, they are back
// on the GUI thread. Every received chunk goes to the framer first (valid data packets come out
// as kbootRecv) and then, unchanged, to serialRecv. Created without a parent, so it can move.
class QxUartPort : public QSerialPort
{
    Q_OBJECT
public:
    // How long a write may take while the bootloader runs, and how long the thread gets to end.
    static constexpr int kWriteWaitMs = 1000;
    static constexpr int kThreadStopWaitMs = 5000;
    // Let the device restart into its bootloader after the reset command.
    static constexpr unsigned kBootloaderStartDelayMs = 80;

    explicit QxUartPort(QObject* parent = nullptr);
    ~QxUartPort() override;

    // GUI thread. Stops a running port thread, then opens `portName` on a fresh start of it; the
    // outcome arrives as errorOccurred. False (and nothing changed) while a firmware download
    // runs, or when an earlier port thread could not be stopped at all.
    bool openUART(const QString& portName, int baud);
    // GUI thread. Closes the port in its thread and ends the thread. Refused (false, logged)
    // while a firmware download runs: the main window should check downloadInProgress() first
    // and tell the user to wait for the download's end.
    bool closeUART();
    // GUI thread. Has the port thread read at once what the system holds for the port and hand
    // it on (kbootRecv, serialRecv, queued to their receivers), and returns when it has: a
    // shutdown records what the device sent before it. Nothing while no port thread runs or a
    // firmware download holds it.
    void readPendingInput();

    // Per-second link statistics, read under the statistics lock; GUI thread.
    uint32_t framesPerSecond() const;
    int64_t txBytesPerSec() const;
    int64_t rxBytesPerSec() const;
    int32_t txLoadPercent() const;
    int32_t rxLoadPercent() const;

    KbootProtocol* kboot() const { return kboot_; }
    // Bootloader mode: from a successful connectBootloader until the end of a download or the
    // next opening; every write waits for its completion meanwhile. Any thread.
    bool bootloaderBusy() const { return bootloaderBusy_.load(); }
    // A download is running in the port thread; closing the port is refused until it ends.
    // Any thread.
    bool downloadInProgress() const { return downloadRunning_.load(); }

    Q_INVOKABLE bool connectBootloader();
    Q_INVOKABLE bool downloadBootloader(QByteArray image, int startAddr, int retry = 2);

public slots:
    void serialSend(QByteArray bytes);
    void startDownloadBootloader(QByteArray image, int startAddr, int retry = 2);

signals:
    void kbootRecv(QByteArray payload);
    void serialRecv(QByteArray bytes);
    void errorOpenPort();
    void bootloaderDownloadFinished(bool success);

private slots:
    void onKbootRecv(QByteArray payload);
    void onReadyRead();
    void onTimer1000ms();
    void threadStopped();
    void threadStarted();
    void onPortError(QSerialPort::SerialPortError error);

private:
    bool stopThread(bool abortDownload);
    void invokeThreadStopped();
    bool runDownload(const QByteArray& image, int startAddr, int retry);
    void closeLostPort();
    void resetStatistics();

    KbootProtocol* kboot_ = nullptr;
    std::atomic<bool> bootloaderBusy_{false};

    // Per-second statistics, guarded by statsMutex_.
    uint32_t framesPerSecond_ = 0;
    int64_t txBytesPerSec_ = 0;
    int64_t rxBytesPerSec_ = 0;
    int32_t txLoadPercent_ = 0;
    int32_t rxLoadPercent_ = 0;

    // Running counts, touched only by the thread the object lives in.
    uint64_t txBytesTotal_ = 0;
    uint64_t rxBytesTotal_ = 0;
    uint32_t frameCounter_ = 0;

    QString portName_;
    int baudRate_ = 0;
    QTimer* statsTimer_ = nullptr;
    QThread* uartThread_ = nullptr;
    mutable QMutex statsMutex_;

    // A download and a close each announce themselves before looking at the other, so one of
    // the two always sees the other and steps back.
    std::atomic<bool> downloadRunning_{false};
    std::atomic<bool> closeRequested_{false};
    // The first read failure of a dead port closes it; later ones are not reported.
    bool linkLost_ = false;
    // The port thread survived even a forced stop; it cannot be started or deleted again.
    bool threadLost_ = false;
};
