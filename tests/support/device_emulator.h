#pragma once

// A simulated device on a pseudo-terminal: it streams KBOOT data frames, answers the text
// commands of both command sets and runs the device side of the KBOOT bootloader, with faults on
// demand. It runs on a thread of its own, so a test may block its own thread (blocking-queued
// calls into the port thread) while the port talks to it.
//
// Threads: every member is thread-safe, except that start and stop belong to the thread that
// created the object. Signals come from the emulator's thread: connect them with the default
// (queued) connection, or better poll the accessors with QTRY_*; a QSignalSpy connects directly
// and would be filled from the emulator's thread. Never call start, stop, hangUp or plugIn from
// a slot connected directly to these signals.
//
// The line: bytes go out only while a port has the slave open. While none has, the device skips
// its frames (they are not recorded) and drops what it would have said, and a port that closes
// loses what it had not read, so that every opening starts on a clean line. sendFrames(n) before
// the port is open therefore sends all n once it opens.
//
// Text commands end with CR LF (a CR or an LF alone ends a line too; case and extra blanks are
// ignored). Accepted commands answer "OK", unknown ones or bad values "ERROR" (each followed by
// the reply line ending); a bare line ending is ignored. AT set (Legacy, Gateway, Unknown):
// AT+INFO, AT+EOUT=0|1, AT+RST, AT+ID=0..255, AT+ODR=<1|2|10|50|100|200|400>, AT+MODE=0|1; the
// settings are stored at once (and reported), the stream takes them at the next restart.
// LOG/CONFIG set (Kv50): AT+INFO, AT+EOUT=0|1, AT+RST, REBOOT, LOG KV91 ONTIME <period s for
// 1|2|10|50|100|250|500 Hz>, CONFIG ATT MODE 0|1, SAVECONFIG, LOG DISABLE (output off),
// LOG COMCONFIG, LOG USRCONFIG; settings apply at once and survive a restart only after
// SAVECONFIG. Silent acts on the commands but never writes a text reply.
//
// Restarts (AT+RST, REBOOT, bootloader Reset): the stream stops at once, the device is silent
// for the bootloader's listen window (a ping or a good command packet in it enters the
// bootloader), then runs as after power-up: output on, saved settings. Commands sent during the
// window are not read.

#include "frame_encoder.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class EmulatorCore;
class QThread;

class DeviceEmulator : public QObject
{
    Q_OBJECT

public:
    // Which device the information reply describes and which command set it understands.
    enum class Model {
        Legacy,   // single module of the AT set (model line "KV310")
        Kv50,     // single module of the LOG/CONFIG set (model line "QX210", with a UUID line)
        Gateway,  // wireless gateway of the AT set (model line "KV310GW")
        Unknown,  // a model line no alias matches (AT set)
        Silent,   // obeys AT+EOUT but never writes a text reply
    };

    // The settings a device keeps; what AT+INFO reports.
    struct Settings
    {
        int rateHz = 100;   // output rate; the stream follows it
        int id = 1;         // address ID (AT set); the node id of single-module frames
        int mode = 1;       // attitude mode: 0 six-axis, 1 nine-axis
    };

    // Bootloader property values and flash layout.
    struct BootloaderConfig
    {
        uint32_t currentVersion = 0x4B020100;  // bytes 00 01 02 'K': version 2.1.0
        uint32_t maxPacketSize = 32;
        uint32_t flashStart = 0;
        uint32_t flashSizeInBytes = 256 * 1024;
        uint32_t flashSectorSize = 2048;
        uint32_t systemDeviceId = 0xCDAB3412;  // bytes 12 34 AB CD on the wire
        int listenWindowMs = 300;              // after a reset: a ping or command here enters it
        int eraseDelayMs = 0;                  // time the erase takes before its response
        bool eraseNeverAnswers = false;        // the erase is acknowledged, its response never comes
        // In the bootloader: this long without a packet from the host, it starts the application
        // (output on, as after a restart, but no reset counted); 0 = it waits for ever.
        int bootTimeoutMs = 0;
    };

    // One data frame written, in order.
    struct SentFrame
    {
        QByteArray payload;
        bool badCrc = false;  // written with a corrupted CRC: a decoder must drop it
        // When its first byte went to the port, on std::chrono::steady_clock in nanoseconds.
        qint64 writtenNs = 0;
    };

    explicit DeviceEmulator(QObject* parent = nullptr);
    ~DeviceEmulator() override;

    // ------------------------------------------------------------ lifecycle
    // Opens the pty (raw slave), optionally the symlink linkPath to the slave, starts the thread.
    bool start(const QString& linkPath = QString());
    // Stops streaming, closes the pty, removes the symlink and ends the thread (also in the destructor).
    void stop();
    // True between a successful start and stop.
    bool isRunning() const;
    // The slave's path (/dev/pts/N); empty when not running or hung up.
    QString slavePath() const;
    // The symlink's path given to start; empty when none.
    QString linkPath() const;
    // The path a port should open: the symlink when there is one, else the slave.
    QString portName() const;
    // Closes the master side as an unplugged cable does (blocks until done); the slave path dies, the symlink is removed.
    void hangUp();
    // After hangUp: a new pty (new slave path, symlink re-pointed) with the same settings, streaming as at power-up.
    bool plugIn();
    // True after hangUp until plugIn.
    bool isHungUp() const;

    // ------------------------------------------------------------ stream
    // The payload kind streamed (default Full91).
    void setFrameKind(frame_encoder::FrameKind kind);
    frame_encoder::FrameKind frameKind() const;
    // Nodes per gateway batch, 0..255 (default 4); ignored for single-node kinds.
    void setNodeCount(int nodes);
    // Header count of gateway batches when >= 0 (more than the records sent: a cut batch); -1 = real count.
    void setDeclaredNodeCount(int count);
    // Gateway id in the batch header (default 1).
    void setGatewayId(uint8_t id);
    // The output rate in Hz (1..1000 and beyond; several frames per tick at high rates); also what AT+INFO reports.
    void setRateHz(int hz);
    int rateHz() const;
    // Every k-th sample frame carries NaN and inf in its float fields (0 = never).
    void setNonFiniteEvery(int k);
    // Output on or off, as AT+EOUT=1 / AT+EOUT=0 do (on at power-up).
    void setOutputEnabled(bool on);
    bool outputEnabled() const;
    // Sends exactly n more frames (from the next one generated) at the current rate, then switches the output off.
    void sendFrames(int n);
    // Writes one data packet with this payload now, whatever the output state (recorded like a streamed frame).
    void sendPayload(const QByteArray& payload);
    // Writes these bytes as they are (not recorded as a frame).
    void sendRaw(const QByteArray& bytes);
    // Every data frame whose first byte was written so far, in order.
    QList<SentFrame> sentFrames() const;
    // The payloads of the frames written with a good CRC, in order: what a decoder must emit.
    QList<QByteArray> sentPayloads() const;
    // Number of frames written (good and bad CRC), also those beyond the record's limit.
    int sentFrameCount() const;
    // Forgets the frames written so far (record and count).
    void clearSentFrames();
    // The record keeps the newest `frames` frames (a long-running emulator stays bounded).
    static constexpr int kDefaultSentRecordLimit = 200000;
    void setSentRecordLimit(int frames);

    // ------------------------------------------------------------ faults on the stream
    // Every k-th frame (k > 0) gets a corrupted CRC; 0 = off.
    void setBadCrcEvery(int k);
    // bytes of garbage before every frame (0 = off); without includeStartByte the garbage never holds 0x5A.
    void setGarbageBetweenFrames(int bytes, bool includeStartByte = false);
    // Splits every write into pieces of pieceBytes (random 1..pieceBytes when random) with pauseMs between; 0 = whole writes.
    void setWriteChunking(int pieceBytes, int pauseMs = 1, bool random = false);
    // Keeps streaming through AT+EOUT=0 (a device that does not stop), still answering commands.
    void setIgnoreStopOutput(bool ignore);

    // ------------------------------------------------------------ text commands
    void setModel(Model model);
    Model model() const;
    // Replaces the model line of the information reply (e.g. "KV320", "NW-TK70 Dongle"); empty = the model's own.
    void setModelLine(const QString& line);
    // The settings the device holds (for Kv50: the running ones, which REBOOT reloads from the saved ones).
    void setSettings(const Settings& settings);
    Settings settings() const;
    // The settings saved to non-volatile memory (AT set: every setting command; Kv50: SAVECONFIG).
    Settings savedSettings() const;
    // Leaves out of the information reply every line that begins with one of these prefixes
    // (case-sensitive, e.g. "ID:" or "MODE:"): firmware that does not report a setting. Empty = all lines.
    void setOmittedInfoLines(const QStringList& prefixes);
    // The exact information reply the device gives now (empty for Silent).
    QByteArray infoReply() const;
    // Line ending of text replies (default "\r\n").
    void setReplyLineEnding(const QByteArray& ending);
    // Delay before a text reply is written (late bytes); 0 = at once.
    void setReplyDelayMs(int ms);
    // Every command line received (without its line ending), in order.
    QStringList receivedCommands() const;
    void clearReceivedCommands();
    // Number of restarts (AT+RST, REBOOT, bootloader Reset) so far.
    int resetCount() const;

    // ------------------------------------------------------------ bootloader
    // Every command packet gets an ACK, then its response: GetProperty a 0xA7 response (status,
    // value; an unknown property status 10300 and no value), the others a generic 0xA0 response
    // (status, command tag). FlashEraseRegion erases every sector the range touches (10200
    // outside flash). WriteMemory opens a data phase of its byte count: each data packet of at
    // most MaxPacketSize bytes is programmed (bits only cleared, as flash does) and gets an ACK;
    // the last one's ACK is followed by the write's final generic response. A data packet outside
    // a data phase or over MaxPacketSize gets AckAbort, a packet with a bad CRC NAK. Reset
    // answers, then restarts. The host's ACKs are ignored; the device never waits for them.
    // With a boot time-out the bootloader starts the application (which streams again) once the
    // host has been silent that long.
    void setBootloaderConfig(const BootloaderConfig& config);
    BootloaderConfig bootloaderConfig() const;
    // True while in bootloader mode.
    bool inBootloader() const;
    // length bytes of flash from address (0xFF where erased; bytes outside flash read as 0xFF).
    QByteArray flash(uint32_t address, int length) const;
    // Sets flash content directly (e.g. an old firmware).
    void setFlash(uint32_t address, const QByteArray& bytes);
    // Every packet received in bootloader mode (and the one that entered it), raw, in order.
    QList<QByteArray> bootloaderPackets() const;
    void clearBootloaderPackets();
    // NAK data packet index (0 = first of a write): once (the resend is accepted) or every time; -1 = off.
    void setNakOnDataPacket(int index, bool always = false);
    // ACK of data packet index (-1 = every one) only after delayMs; delayMs 0 = off.
    void setDataAckDelay(int delayMs, int index = -1);
    // Data packet index is lost: no ACK, nothing written (once, or every time); -1 = off.
    void setDropDataPacket(int index, bool always = false);
    // Status of the erase / write-memory responses (0 = success; non-zero: nothing erased / no data phase).
    void setEraseStatus(uint32_t status);
    void setWriteStatus(uint32_t status);
    // Writes the ping response in two pieces: firstBytes bytes, pauseMs, then the rest; firstBytes 0 = whole.
    void setSplitPingResponse(int firstBytes, int pauseMs = 5);
    // Stays silent after a reset (no bootloader) when false: a device without a bootloader.
    void setBootloaderPresent(bool present);

signals:
    // Emitted from the emulator's thread; connect queued (AutoConnection) or poll the accessors.
    void commandReceived(const QString& line);
    void bootloaderEntered();
    void bootloaderLeft();
    void restarted();

private:
    friend class EmulatorCore;
    std::unique_ptr<EmulatorCore> core_;
    QThread* thread_ = nullptr;
};
