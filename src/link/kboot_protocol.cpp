#include "kboot_protocol.h"

#include "debugger.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtEndian>

#include <array>
#include <climits>
#include <cstring>
#include <utility>

namespace {

// CRC-16/XMODEM: polynomial 0x1021, initial value 0, no reflection, no final XOR. Table k gives
// the CRC contribution of a byte followed by k zero bytes, so eight bytes fold in at once: the
// CRC runs over every byte of the data stream, and one table step per byte is the framer's
// bottleneck.
using CrcTables = std::array<std::array<uint16_t, 256>, 8>;

constexpr CrcTables makeCrcTables()
{
    CrcTables tables{};
    for (int i = 0; i < 256; ++i) {
        uint16_t crc = static_cast<uint16_t>(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        tables[0][i] = crc;
    }
    for (int k = 1; k < 8; ++k) {
        for (int i = 0; i < 256; ++i) {
            const uint16_t previous = tables[k - 1][i];
            tables[k][i] = static_cast<uint16_t>((previous << 8) ^ tables[0][previous >> 8]);
        }
    }
    return tables;
}

constexpr CrcTables kCrcTables = makeCrcTables();

// A response packet: the header, then tag, flags, reserved, parameter count, then the
// parameters, of which the first is the status word.
constexpr int kResponseCountOffset = KbootProtocol::kHeaderSize + 3;
constexpr int kResponseStatusOffset = KbootProtocol::kHeaderSize + 4;
constexpr int kResponseValueOffset = KbootProtocol::kHeaderSize + 8;
constexpr int kPropertyValueSize = 4;

// Below this a precise timer; long waits need no millisecond accuracy.
constexpr int kPreciseTimerLimitMs = 2000;

// Start, 8 data bits, stop: the characters per second a baud rate allows.
constexpr int kBitsPerCharacter = 10;

uint16_t readU16(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

quint64 kibibytes(quint64 bytes)
{
    return (bytes + 1023) / 1024;
}

uint32_t readU32(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

bool startsWith(const QByteArray& bytes, uint8_t type)
{
    return bytes.size() >= 2 && static_cast<uint8_t>(bytes[0]) == KbootProtocol::kStartByte
           && static_cast<uint8_t>(bytes[1]) == type;
}

QString stepName(const KbootFailure& failure)
{
    switch (failure.step) {
    case KbootStep::None:
        return QStringLiteral("operation");
    case KbootStep::Ping:
        return QStringLiteral("ping");
    case KbootStep::GetProperty:
        return QStringLiteral("GetProperty 0x%1").arg(failure.propertyTag, 2, 16, QLatin1Char('0'));
    case KbootStep::FlashEraseRegion:
        return QStringLiteral("FlashEraseRegion");
    case KbootStep::WriteMemory:
        return QStringLiteral("WriteMemory");
    case KbootStep::DataPhase:
        return QStringLiteral("data phase at offset %1").arg(failure.chunkOffset);
    case KbootStep::Reset:
        return QStringLiteral("Reset");
    }
    return QStringLiteral("operation");
}

} // namespace

QString KbootFailure::toString() const
{
    QString why;
    switch (fault) {
    case KbootFault::None:
        return QStringLiteral("no failure");
    case KbootFault::NoReply:
        why = QStringLiteral("no reply");
        break;
    case KbootFault::BadReply:
        why = QStringLiteral("unexpected reply");
        break;
    case KbootFault::NotInBootloader:
        why = QStringLiteral("the device is not in its bootloader (it sends data frames)");
        break;
    case KbootFault::Status:
        why = QStringLiteral("status %1 (0x%2)").arg(status).arg(status, 0, 16);
        break;
    case KbootFault::Nak:
        why = QStringLiteral("NAK on every attempt");
        break;
    case KbootFault::AckAbort:
        why = QStringLiteral("aborted by the bootloader");
        break;
    case KbootFault::Aborted:
        why = QStringLiteral("cut short, the port closed or is closing");
        break;
    case KbootFault::NotWritten:
        why = QStringLiteral("the port did not take the bytes in time");
        break;
    }
    return QStringLiteral("%1 failed: %2").arg(stepName(*this), why);
}

KbootProtocol::KbootProtocol(QObject* parent)
    : QObject(parent)
{
    frameBuffer_.reserve(kMaxPacketLength);
}

KbootProtocol::~KbootProtocol() = default;

// ---------------------------------------------------------------------------------------------
// Framing

void KbootProtocol::serial_read(const QByteArray& bytes)
{
    decode(bytes);
    // A client wait re-checks its condition after every chunk instead of polling.
    if (activeLoop_)
        activeLoop_->quit();
}

void KbootProtocol::decode(const QByteArray& bytes)
{
    const char* const data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype i = 0;
    while (i < size) {
        switch (decodeState_) {
        case Hunting: {
            const void* hit = std::memchr(data + i, kStartByte, static_cast<size_t>(size - i));
            const qsizetype stop = hit ? static_cast<const char*>(hit) - data : size;
            keepHuntedBytes(data + i, stop - i);
            if (!hit)
                return;
            restartFrame();
            i = stop + 1;
            break;
        }
        case ExpectType: {
            const uint8_t type = static_cast<uint8_t>(data[i++]);
            frameBuffer_.append(static_cast<char>(type));
            packetType_ = type;
            switch (type) {
            case kTypeCommand:
            case kTypeData:
                decodeState_ = ExpectLengthLow;
                break;
            case kTypePing:
                responseFlag_ = true;
                replyType_ = type;
                decodeState_ = Hunting;
                break;
            case kTypePingResponse:
                expectedLength_ = kPingResponseLength;
                responseFlag_ = true;
                replyType_ = type;
                decodeState_ = Collecting;
                break;
            default:
                // ACK, NAK, AckAbort and unknown types: the two bytes stay at the head.
                decodeState_ = Hunting;
                break;
            }
            break;
        }
        case ExpectLengthLow:
        case ExpectLengthHigh:
        case ExpectCrcLow:
        case ExpectCrcHigh: {
            // Length and CRC bytes are only collected: take as many of them as are here at once.
            const qsizetype take = qMin<qsizetype>(kHeaderSize - frameBuffer_.size(), size - i);
            frameBuffer_.append(data + i, take);
            i += take;
            decodeState_ += static_cast<int>(take);
            if (frameBuffer_.size() >= kHeaderSize)
                finishHeader();
            break;
        }
        case Collecting: {
            const qsizetype take = qMin<qsizetype>(expectedLength_ - frameBuffer_.size(), size - i);
            frameBuffer_.append(data + i, take);
            i += take;
            if (frameBuffer_.size() >= expectedLength_)
                completePacket();
            break;
        }
        default:
            decodeState_ = Hunting;
            break;
        }
    }
}

void KbootProtocol::finishHeader()
{
    expectedLength_ = readU16(frameBuffer_, 2) + kHeaderSize;
    if (expectedLength_ > kMaxPacketLength) {
        decodeState_ = Hunting;
        return;
    }
    if (frameBuffer_.size() >= expectedLength_)
        completePacket();
    else
        decodeState_ = Collecting;
}

void KbootProtocol::completePacket()
{
    decodeState_ = Hunting;
    // A ping response carries a CRC too, but the bootloader client only needs its arrival.
    if (packetType_ == kTypePingResponse)
        return;
    if (do_crc_check(frameBuffer_) != readU16(frameBuffer_, 4))
        return;
    if (packetType_ == kTypeData) {
        // The payload leaves in a buffer of its own size, so the frame buffer is reused for the
        // next packet and a queued payload never pins a full-size frame buffer.
        const QByteArray payload(frameBuffer_.constData() + kHeaderSize, frameBuffer_.size() - kHeaderSize);
        frameBuffer_.remove(0, kHeaderSize);
        emit kbootRecv(payload);
    }
    responseFlag_ = true;
    replyType_ = packetType_;
}

void KbootProtocol::restartFrame()
{
    emptyFrameBuffer();
    frameBuffer_.append(static_cast<char>(kStartByte));
    decodeState_ = ExpectType;
}

void KbootProtocol::emptyFrameBuffer()
{
    if (frameBuffer_.isDetached()) {
        frameBuffer_.truncate(0);
    } else {
        // Someone holds a copy: start a buffer of our own instead of copying theirs.
        frameBuffer_ = QByteArray();
        frameBuffer_.reserve(kMaxPacketLength);
    }
}

void KbootProtocol::keepHuntedBytes(const char* data, qsizetype count)
{
    const qsizetype room = kHuntKeepLimit - frameBuffer_.size();
    if (count > 0 && room > 0)
        frameBuffer_.append(data, qMin(room, count));
}

uint16_t KbootProtocol::do_crc_check(const QByteArray& packet)
{
    uint16_t crc = 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(packet.constData());
    const qsizetype size = packet.size();
    crc16(&crc, bytes, static_cast<uint32_t>(qMin<qsizetype>(size, 4)));
    if (size > kHeaderSize)
        crc16(&crc, bytes + kHeaderSize, static_cast<uint32_t>(size - kHeaderSize));
    return crc;
}

void KbootProtocol::crc16(uint16_t* crc, const uint8_t* data, uint32_t length)
{
    const auto& t = kCrcTables;
    uint16_t value = *crc;
    while (length >= 8) {
        // The running CRC is two bytes of pending remainder: it folds into the first two.
        const uint8_t b0 = static_cast<uint8_t>(data[0] ^ (value >> 8));
        const uint8_t b1 = static_cast<uint8_t>(data[1] ^ (value & 0xFF));
        value = static_cast<uint16_t>(t[7][b0] ^ t[6][b1] ^ t[5][data[2]] ^ t[4][data[3]] ^ t[3][data[4]]
                                      ^ t[2][data[5]] ^ t[1][data[6]] ^ t[0][data[7]]);
        data += 8;
        length -= 8;
    }
    for (uint32_t i = 0; i < length; ++i)
        value = static_cast<uint16_t>((value << 8) ^ t[0][((value >> 8) ^ data[i]) & 0xFF]);
    *crc = value;
}

void KbootProtocol::clear()
{
    decodeState_ = Hunting;
    expectedLength_ = 0;
    responseFlag_ = false;
    replyType_ = 0;
    emptyFrameBuffer();
}

// ---------------------------------------------------------------------------------------------
// Packets

QByteArray KbootProtocol::buildCommandPacket(uint8_t tag, uint8_t paramCount, const uint32_t* params)
{
    const int payloadLength = 4 + 4 * paramCount;
    QByteArray packet(kHeaderSize + payloadLength, '\0');
    packet[0] = static_cast<char>(kStartByte);
    packet[1] = static_cast<char>(kTypeCommand);
    qToLittleEndian<quint16>(static_cast<quint16>(payloadLength), packet.data() + 2);
    packet[kHeaderSize] = static_cast<char>(tag);
    packet[kResponseCountOffset] = static_cast<char>(paramCount);
    for (int i = 0; i < paramCount; ++i)
        qToLittleEndian<quint32>(params[i], packet.data() + kHeaderSize + 4 + 4 * i);
    qToLittleEndian<quint16>(do_crc_check(packet), packet.data() + 4);
    return packet;
}

QByteArray KbootProtocol::buildDataPacket(const QByteArray& chunk)
{
    QByteArray packet(kHeaderSize, '\0');
    packet.reserve(kHeaderSize + chunk.size());
    packet[0] = static_cast<char>(kStartByte);
    packet[1] = static_cast<char>(kTypeData);
    qToLittleEndian<quint16>(static_cast<quint16>(chunk.size()), packet.data() + 2);
    packet.append(chunk);
    qToLittleEndian<quint16>(do_crc_check(packet), packet.data() + 4);
    return packet;
}

// ---------------------------------------------------------------------------------------------
// Waiting

bool KbootProtocol::waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        const qint64 remaining = timeoutMs - clock.elapsed();
        if (remaining <= 0 || abortRequested_.load())
            return false;
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(remaining < kPreciseTimerLimitMs ? Qt::PreciseTimer : Qt::CoarseTimer);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(static_cast<int>(remaining));
        QEventLoop* const outer = std::exchange(activeLoop_, &loop);
        const int exitCode = loop.exec();
        activeLoop_ = outer;
        // The thread is quitting: its event loops return at once, so stop waiting.
        if (exitCode < 0)
            return done();
    }
    return true;
}

void KbootProtocol::delay(unsigned ms)
{
    waitUntil([] { return false; }, static_cast<int>(qMin<unsigned>(ms, INT_MAX)));
}

void KbootProtocol::requestAbort()
{
    abortRequested_.store(true);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (activeLoop_)
                activeLoop_->quit();
        },
        Qt::QueuedConnection);
}

void KbootProtocol::clearAbort()
{
    abortRequested_.store(false);
}

// ---------------------------------------------------------------------------------------------
// Commands

void KbootProtocol::sendAfresh(const QByteArray& packet)
{
    responseFlag_ = false;
    replyType_ = 0;
    emptyFrameBuffer();
    // A packet half-collected in the buffer is gone with it: hunt afresh rather than read a
    // header that is no longer there, or take the reply for the rest of a stale packet.
    decodeState_ = Hunting;
    emit serialSend(packet);
}

bool KbootProtocol::serial_send_and_wait_resp(QByteArray packet, int passes)
{
    sendAfresh(packet);
    if (responseFlag_)
        return true;
    return waitUntil([this] { return responseFlag_; }, passes);
}

bool KbootProtocol::cmd_packet(uint8_t tag, uint8_t paramCount, uint32_t* params)
{
    return serial_send_and_wait_resp(buildCommandPacket(tag, paramCount, params), kCommandWaitMs);
}

bool KbootProtocol::completeCommandResponse() const
{
    return responseFlag_ && decodeState_ == Hunting && startsWith(frameBuffer_, kTypeCommand)
           && frameBuffer_.size() >= kHeaderSize && frameBuffer_.size() >= readU16(frameBuffer_, 2) + kHeaderSize;
}

uint32_t KbootProtocol::responseStatus() const
{
    if (!completeCommandResponse() || frameBuffer_.size() < kResponseStatusOffset + 4
        || static_cast<uint8_t>(frameBuffer_[kResponseCountOffset]) < 1)
        return 0;
    return readU32(frameBuffer_, kResponseStatusOffset);
}

bool KbootProtocol::commandAccepted(KbootFailure failure)
{
    const uint32_t status = responseStatus();
    if (status == 0)
        return true;
    failure.fault = KbootFault::Status;
    failure.status = status;
    fail(failure);
    return false;
}

KbootFault KbootProtocol::silenceFault() const
{
    return abortRequested_.load() ? KbootFault::Aborted : KbootFault::NoReply;
}

bool KbootProtocol::runCommand(uint8_t tag, uint8_t paramCount, uint32_t* params, KbootFailure failure,
                              int waitMs)
{
    if (!serial_send_and_wait_resp(buildCommandPacket(tag, paramCount, params), waitMs)) {
        failure.fault = silenceFault();
        fail(failure);
        return false;
    }
    // Only a command response answers a command. A data frame means the device runs its
    // application (its bootloader timed out, or never started): waiting on would only take the
    // next frames for answers.
    if (replyType_ != kTypeCommand) {
        failure.fault = KbootFault::BadReply;
        if (replyType_ == kTypeData) {
            failure.fault = KbootFault::NotInBootloader;
            endStrayTextLine();
        }
        fail(failure);
        return false;
    }
    return commandAccepted(failure);
}

void KbootProtocol::endStrayTextLine()
{
    // The application reads its input as text lines, so the packet just sent is the start of
    // one to it: ended here, it cannot run into the reset command of the next connection.
    static const QByteArray lineEnd("\r\n");
    emit serialSend(lineEnd);
}

QByteArray KbootProtocol::cmd_get_property(uint8_t propertyTag)
{
    uint32_t param = propertyTag;
    KbootFailure failure{KbootStep::GetProperty};
    failure.propertyTag = propertyTag;
    if (!runCommand(kCmdGetProperty, 1, &param, failure))
        return QByteArray();
    frameBuffer_.remove(0, kResponseValueOffset);
    // Should a packet have begun behind the reply, its head went with those bytes.
    decodeState_ = Hunting;
    return frameBuffer_;
}

quint64 KbootProtocol::eraseSpanBytes(uint32_t start, uint32_t byteCount, int sectorSize)
{
    if (byteCount == 0 || sectorSize <= 0)
        return byteCount;
    const quint64 sector = static_cast<quint64>(sectorSize);
    const quint64 first = start / sector * sector;
    const quint64 end = (static_cast<quint64>(start) + byteCount + sector - 1) / sector * sector;
    return end - first;
}

int KbootProtocol::eraseWaitMs(quint64 eraseBytes)
{
    const quint64 wait = kCommandWaitMs + kibibytes(eraseBytes) * kEraseWaitPerKiBMs;
    return static_cast<int>(qMin<quint64>(wait, kEraseWaitLimitMs));
}

bool KbootProtocol::cmd_flash_erase_region(uint32_t start, uint32_t byteCount)
{
    // The bootloader answers only when the flash is erased, which takes time by the sector.
    const quint64 erased = eraseSpanBytes(start, byteCount, sectorSize_);
    const QString note = QStringLiteral("Erasing %1 KB...").arg(kibibytes(erased));
    AppLog::logfile(QtInfoMsg, note);
    emit downloadNote(note);
    uint32_t params[2] = {start, byteCount};
    return runCommand(kCmdFlashEraseRegion, 2, params, KbootFailure{KbootStep::FlashEraseRegion},
                      eraseWaitMs(erased));
}

bool KbootProtocol::cmd_flash_write_memory(uint32_t start, uint32_t byteCount)
{
    uint32_t params[2] = {start, byteCount};
    return runCommand(kCmdWriteMemory, 2, params, KbootFailure{KbootStep::WriteMemory});
}

bool KbootProtocol::cmd_reset()
{
    // The bootloader may restart before it answers, so only a refusal counts against it.
    cmd_packet(kCmdReset, 0, nullptr);
    return commandAccepted(KbootFailure{KbootStep::Reset});
}

// ---------------------------------------------------------------------------------------------
// Data phase

KbootProtocol::ChunkReply KbootProtocol::classifyChunkReply() const
{
    // The buffer holds the frame's payload, whatever bytes that begins with.
    if (responseFlag_ && replyType_ == kTypeData)
        return ChunkReply::DataFrame;
    if (frameBuffer_.size() < 2 || static_cast<uint8_t>(frameBuffer_[0]) != kStartByte)
        return ChunkReply::Undecided;
    switch (static_cast<uint8_t>(frameBuffer_[1])) {
    case kTypeAck:
        return ChunkReply::Ack;
    case kTypeNak:
        return ChunkReply::Nak;
    case kTypeAckAbort:
        return ChunkReply::AckAbort;
    case kTypeCommand:
        // Its status decides, so wait until the whole response is in.
        return completeCommandResponse() ? ChunkReply::Response : ChunkReply::Undecided;
    default:
        return ChunkReply::Undecided;
    }
}

int KbootProtocol::ackWaitMs(int chunkLength) const
{
    if (linkBaudRate_ <= 0)
        return kAckWaitMs;
    const qint64 bits = static_cast<qint64>(chunkLength + kHeaderSize) * kBitsPerCharacter * 1000;
    return kAckWaitMs + static_cast<int>((bits + linkBaudRate_ - 1) / linkBaudRate_);
}

KbootProtocol::ChunkReply KbootProtocol::sendChunkOnce(const QByteArray& chunk)
{
    sendAfresh(buildDataPacket(chunk));
    ChunkReply reply = classifyChunkReply();
    if (reply == ChunkReply::Undecided) {
        waitUntil(
            [this, &reply] {
                reply = classifyChunkReply();
                return reply != ChunkReply::Undecided;
            },
            ackWaitMs(static_cast<int>(chunk.size())));
    }
    if (reply == ChunkReply::Undecided && !abortRequested_.load())
        qDebug() << "timeout!!" << frameBuffer_.size() << frameBuffer_.toHex(',');
    return reply;
}

bool KbootProtocol::cmd_send_data_packet(QByteArray chunk)
{
    const ChunkReply reply = sendChunkOnce(chunk);
    return reply == ChunkReply::Ack || (reply == ChunkReply::Response && responseStatus() == 0);
}

bool KbootProtocol::sendChunk(const QByteArray& chunk, uint32_t offset, int retry)
{
    // Aborted stands when no attempt is allowed at all.
    KbootFailure failure{KbootStep::DataPhase, KbootFault::Aborted};
    failure.chunkOffset = offset;
    for (int attempt = 0; attempt < retry; ++attempt) {
        const ChunkReply reply = sendChunkOnce(chunk);
        switch (reply) {
        case ChunkReply::Ack:
            return true;
        case ChunkReply::Response:
            // The bootloader ended the data phase early; its status says whether it took it.
            return commandAccepted(failure);
        case ChunkReply::Nak:
            failure.fault = KbootFault::Nak;
            break;
        case ChunkReply::AckAbort:
            failure.fault = KbootFault::AckAbort;
            break;
        case ChunkReply::DataFrame:
            failure.fault = KbootFault::NotInBootloader;
            endStrayTextLine();
            break;
        case ChunkReply::Undecided:
            failure.fault = silenceFault();
            break;
        }
        // Only a NAK says the chunk was not taken; anything else could write it twice.
        if (reply != ChunkReply::Nak)
            break;
    }
    fail(failure);
    return false;
}

bool KbootProtocol::finalWriteAccepted(uint32_t imageSize)
{
    // A bootloader that reports the outcome of the whole write does so right after the last
    // chunk; one that does not leaves nothing here to judge.
    KbootFailure failure{KbootStep::DataPhase};
    failure.chunkOffset = imageSize;
    return commandAccepted(failure);
}

int KbootProtocol::chunkSize() const
{
    if (maxPacketSize_ == 0)
        return kFallbackChunkSize;
    // Negative: the bootloader reported a value above 2^31.
    if (maxPacketSize_ < 0 || maxPacketSize_ > kMaxPayloadLength)
        return kMaxPayloadLength;
    return maxPacketSize_;
}

// ---------------------------------------------------------------------------------------------
// Operations

void KbootProtocol::fail(const KbootFailure& failure)
{
    // The first failure is the cause; what follows from it is not worth another line.
    if (failure_.failed())
        return;
    failure_ = failure;
    AppLog::logfile(QtWarningMsg, QStringLiteral("bootloader ") + failure.toString());
}

void KbootProtocol::reportFailure(const KbootFailure& failure)
{
    failure_ = KbootFailure();
    fail(failure);
}

bool KbootProtocol::pingResponsePending() const
{
    return decodeState_ == Collecting && packetType_ == kTypePingResponse;
}

bool KbootProtocol::connect()
{
    failure_ = KbootFailure();
    clear();

    QElapsedTimer clock;
    clock.start();
    static const QByteArray ping = QByteArray::fromHex("5aa6");
    serial_send_and_wait_resp(ping, kCommandWaitMs);
    if (responseFlag_) {
        // The flag rises with the response's type byte; its other bytes may be a read behind.
        waitUntil([this] { return !pingResponsePending(); }, static_cast<int>(kCommandWaitMs - clock.elapsed()));
        if (frameBuffer_.size() <= 4 || !startsWith(frameBuffer_, kTypePingResponse)) {
            fail({KbootStep::Ping, KbootFault::BadReply});
            return false;
        }
    }

    static constexpr uint8_t kProperties[] = {
        kPropCurrentVersion, kPropMaxPacketSize, kPropFlashSizeInBytes, kPropSystemDeviceId, kPropFlashSectorSize,
    };
    for (const uint8_t tag : kProperties) {
        const QByteArray value = cmd_get_property(tag);
        if (failure_.failed())
            return false;
        if (value.size() != kPropertyValueSize) {
            KbootFailure failure{KbootStep::GetProperty, KbootFault::BadReply};
            failure.propertyTag = tag;
            fail(failure);
            return false;
        }
        const uint32_t number = readU32(value, 0);
        switch (tag) {
        case kPropCurrentVersion:
            currentVersion_.fix = static_cast<uint8_t>(value[0]);
            currentVersion_.minor = static_cast<uint8_t>(value[1]);
            currentVersion_.major = static_cast<uint8_t>(value[2]);
            break;
        case kPropMaxPacketSize:
            maxPacketSize_ = static_cast<int>(number);
            break;
        case kPropFlashSizeInBytes:
            flashSizeKb_ = static_cast<int>(number / 1024);
            break;
        case kPropSystemDeviceId:
            sdid_ = QString::fromLatin1(value.toHex());
            break;
        case kPropFlashSectorSize:
            sectorSize_ = static_cast<int>(number);
            break;
        default:
            break;
        }
    }
    return true;
}

bool KbootProtocol::download(QByteArray image, int startAddr, int retry)
{
    failure_ = KbootFailure();
    const auto imageSize = static_cast<uint32_t>(image.size());
    const auto start = static_cast<uint32_t>(startAddr);
    if (!cmd_flash_erase_region(start, imageSize))
        return false;
    if (!cmd_flash_write_memory(start, imageSize))
        return false;

    const int chunk = chunkSize();
    if (chunk != maxPacketSize_) {
        AppLog::logfile(QtWarningMsg,
                        QStringLiteral("bootloader max packet size %1 unusable, sending chunks of %2 bytes")
                            .arg(static_cast<uint32_t>(maxPacketSize_))
                            .arg(chunk));
    }
    for (uint32_t offset = 0; offset < imageSize;) {
        const uint32_t length = qMin<uint32_t>(imageSize - offset, static_cast<uint32_t>(chunk));
        if (!sendChunk(image.mid(offset, length), offset, retry))
            return false;
        offset += length;
        emit downloadProgress(static_cast<int>(static_cast<quint64>(offset) * 100 / imageSize));
    }

    delay(kResetDelayMs);
    if (abortRequested_.load()) {
        fail({KbootStep::Reset, KbootFault::Aborted});
        return false;
    }
    if (!finalWriteAccepted(imageSize))
        return false;
    return cmd_reset();
}
