#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>

class QEventLoop;

// The step of a bootloader connection or download that failed.
enum class KbootStep
{
    None,
    Ping,
    GetProperty,
    FlashEraseRegion,
    WriteMemory,
    DataPhase,
    Reset,
};

// Why it failed.
enum class KbootFault
{
    None,
    NoReply,      // no (complete, good-CRC) reply within the step's time
    BadReply,     // a reply of the wrong kind or size
    NotInBootloader,  // a data frame came where a bootloader reply was due: the application runs
    Status,       // the bootloader answered with a non-zero status word
    Nak,          // every attempt of a data chunk was answered by NAK
    AckAbort,     // the bootloader aborted the data phase
    Aborted,      // the port closed or is closing, or the wait was cut short
    NotWritten,   // the port did not take the bytes in time
};

// The first failure of the last connection or download; `fault` is None after a success.
struct KbootFailure
{
    KbootStep step = KbootStep::None;
    KbootFault fault = KbootFault::None;
    uint32_t status = 0;       // the bootloader's status word when `fault` is Status
    uint32_t propertyTag = 0;  // GetProperty: the property being read
    uint32_t chunkOffset = 0;  // DataPhase: the image offset of the chunk that failed

    bool failed() const { return fault != KbootFault::None; }
    QString toString() const;
};

// Fix level, minor and major of the bootloader's CurrentVersion property.
struct KbootVersion
{
    uint8_t fix = 0;
    uint8_t minor = 0;
    uint8_t major = 0;
};

// Both halves of the serial bootloader protocol: the receive framer that runs over every byte
// from the device (data frames and bootloader replies alike) and the bootloader client that
// connects to the bootloader and downloads an image. Lives in the serial port's thread.
class KbootProtocol : public QObject
{
    Q_OBJECT
public:
    static constexpr uint8_t kStartByte = 0x5A;
    static constexpr uint8_t kTypeAck = 0xA1;
    static constexpr uint8_t kTypeNak = 0xA2;
    static constexpr uint8_t kTypeAckAbort = 0xA3;
    static constexpr uint8_t kTypeCommand = 0xA4;
    static constexpr uint8_t kTypeData = 0xA5;
    static constexpr uint8_t kTypePing = 0xA6;
    static constexpr uint8_t kTypePingResponse = 0xA7;

    // Start, type, u16 length, u16 CRC.
    static constexpr int kHeaderSize = 6;
    static constexpr int kMaxPacketLength = 2047;
    static constexpr int kMaxPayloadLength = kMaxPacketLength - kHeaderSize;
    // Start, type, three version bytes, name, two option bytes, CRC.
    static constexpr int kPingResponseLength = 10;
    // What the decoder keeps of a run of bytes without a start byte (text replies, noise). A
    // bootloader reply is read from the head of the buffer, so the tail is what gets dropped.
    static constexpr int kHuntKeepLimit = 2 * kMaxPacketLength;

    // Decoder states.
    enum DecodeState
    {
        Hunting = 0,
        ExpectType = 1,
        ExpectLengthLow = 2,
        ExpectLengthHigh = 3,
        ExpectCrcLow = 4,
        ExpectCrcHigh = 5,
        Collecting = 6,
    };

    // Bootloader command tags and the properties read at connection.
    static constexpr uint8_t kCmdFlashEraseRegion = 0x02;
    static constexpr uint8_t kCmdWriteMemory = 0x04;
    static constexpr uint8_t kCmdGetProperty = 0x07;
    static constexpr uint8_t kCmdReset = 0x0B;
    static constexpr uint8_t kPropCurrentVersion = 0x01;
    static constexpr uint8_t kPropFlashSizeInBytes = 0x04;
    static constexpr uint8_t kPropFlashSectorSize = 0x05;
    static constexpr uint8_t kPropMaxPacketSize = 0x0B;
    static constexpr uint8_t kPropSystemDeviceId = 0x10;

    // A command gets this long for its reply; a silent device fails a connection in about twice
    // this (the ping's wait and the first property's).
    static constexpr int kCommandWaitMs = 1500;
    // The erase gets the command's wait plus this per KiB it erases (a slow flash erases a 1 KiB
    // sector in tens of milliseconds), but never more than the limit.
    static constexpr int kEraseWaitPerKiBMs = 30;
    static constexpr int kEraseWaitLimitMs = 60000;
    // A data chunk gets this long for its acknowledgement, plus the time the chunk needs on the
    // line at the current baud rate.
    static constexpr int kAckWaitMs = 200;
    // The chunk size used when the bootloader reports a maximum packet size of 0.
    static constexpr int kFallbackChunkSize = 32;
    // Between the last chunk and the reset, the bootloader finishes writing.
    static constexpr unsigned kResetDelayMs = 50;

    explicit KbootProtocol(QObject* parent = nullptr);
    ~KbootProtocol() override;

    // --- framing ---
    void serial_read(const QByteArray& bytes);
    void decode(const QByteArray& bytes);
    static uint16_t do_crc_check(const QByteArray& packet);
    static void crc16(uint16_t* crc, const uint8_t* data, uint32_t length);
    void clear();

    // The decoder's view: the current packet (or, after a data packet, its payload) followed by
    // the bytes received before the next start byte.
    const QByteArray& frameBuffer() const { return frameBuffer_; }
    bool responseFlag() const { return responseFlag_; }
    int decodeState() const { return decodeState_; }

    // --- bootloader client ---
    bool connect();
    bool download(QByteArray image, int startAddr, int retry);
    void delay(unsigned ms);
    bool cmd_packet(uint8_t tag, uint8_t paramCount, uint32_t* params);
    QByteArray cmd_get_property(uint8_t propertyTag);
    bool cmd_flash_erase_region(uint32_t start, uint32_t byteCount);
    bool cmd_flash_write_memory(uint32_t start, uint32_t byteCount);
    bool cmd_reset();
    bool cmd_send_data_packet(QByteArray chunk);
    bool serial_send_and_wait_resp(QByteArray packet, int passes);

    // Builds a framed command or data packet with its CRC.
    static QByteArray buildCommandPacket(uint8_t tag, uint8_t paramCount, const uint32_t* params);
    static QByteArray buildDataPacket(const QByteArray& chunk);

    // The bytes an erase of byteCount bytes from start clears: every sector the range touches
    // (the range itself when the sector size is not known).
    static quint64 eraseSpanBytes(uint32_t start, uint32_t byteCount, int sectorSize);
    // How long the erase of that many bytes may take before it counts as unanswered.
    static int eraseWaitMs(quint64 eraseBytes);

    // Properties of the last successful connection (0 or empty before one).
    int maxPacketSize() const { return maxPacketSize_; }
    int flashSizeKb() const { return flashSizeKb_; }
    int sectorSize() const { return sectorSize_; }
    QString sdid() const { return sdid_; }
    KbootVersion currentVersion() const { return currentVersion_; }
    // The chunk size a download uses: maxPacketSize bounded by the framing's payload limit,
    // with a fallback when the bootloader reports 0.
    int chunkSize() const;

    // Which step failed in the last connect or download, and with which status; read it after
    // connect returned or after the port's download-finished signal.
    KbootFailure lastFailure() const { return failure_; }
    // Records a failure found outside the client (the port was closed) and logs it.
    void reportFailure(const KbootFailure& failure);

    // The line rate, so that acknowledgement waits allow for a chunk's time on the wire.
    void setLinkBaudRate(int baud) { linkBaudRate_ = baud; }

    // Thread-safe: cuts every running and later wait short, until the next clearAbort().
    void requestAbort();
    void clearAbort();

signals:
    void downloadProgress(int precent);
    // A line for the user about a running download (why a step takes its time).
    void downloadNote(QString text);
    void serialSend(QByteArray ba);
    void kbootRecv(QByteArray ba);

private:
    enum class ChunkReply
    {
        Undecided,
        Ack,
        Nak,
        AckAbort,
        Response,
        DataFrame,  // the application's stream: nobody acknowledges the chunk
    };

    void restartFrame();
    void emptyFrameBuffer();
    void keepHuntedBytes(const char* data, qsizetype count);
    void finishHeader();
    void completePacket();

    bool waitUntil(const std::function<bool()>& done, int timeoutMs);
    // Clears the reply flag and empties the buffer, dropping any packet half-collected in it,
    // then sends.
    void sendAfresh(const QByteArray& packet);
    bool completeCommandResponse() const;
    // The status word of the complete response in the buffer; 0 (success) when there is none.
    uint32_t responseStatus() const;
    // A response with a non-zero status fails `failure`'s step; no response, or one without a
    // status word, is no refusal.
    bool commandAccepted(KbootFailure failure);
    // What a wait that ended without a reply counts as: cut short, or unanswered.
    KbootFault silenceFault() const;
    // Sends a command and judges its reply; no reply or a refusal fails `failure`'s step.
    bool runCommand(uint8_t tag, uint8_t paramCount, uint32_t* params, KbootFailure failure,
                    int waitMs = kCommandWaitMs);
    // Ends the text line that a command or data packet sent to the running application began.
    void endStrayTextLine();
    bool pingResponsePending() const;
    ChunkReply classifyChunkReply() const;
    ChunkReply sendChunkOnce(const QByteArray& chunk);
    bool sendChunk(const QByteArray& chunk, uint32_t offset, int retry);
    bool finalWriteAccepted(uint32_t imageSize);
    void fail(const KbootFailure& failure);
    int ackWaitMs(int chunkLength) const;

    // Decoder.
    int decodeState_ = Hunting;
    int expectedLength_ = 0;
    QByteArray frameBuffer_;
    bool responseFlag_ = false;
    uint8_t packetType_ = 0;
    // The type of the packet that raised responseFlag_ last (0: none since it was cleared), so
    // the client tells a bootloader's response from a data frame of the application's stream.
    uint8_t replyType_ = 0;

    // Client.
    int maxPacketSize_ = 0;
    int flashSizeKb_ = 0;
    int sectorSize_ = 0;
    QString sdid_;
    KbootVersion currentVersion_;
    KbootFailure failure_;
    int linkBaudRate_ = 0;
    QEventLoop* activeLoop_ = nullptr;
    std::atomic<bool> abortRequested_{false};
};
