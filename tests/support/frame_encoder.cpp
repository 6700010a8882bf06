/*
 * Turns sensor node values into the little-endian byte stream of a device and, in parallel, works
 * out what a decoder should read back from it. Small append helpers build records and items,
 * encodePayload picks the layout for a frame kind, and framedPacket adds the header and CRC.
 * expectedNode and expectedFrame run the same values through the same toI16, toI8 and scale
 * constants, so encoded bytes and expected values stay in step when a scale changes. sampleFrame
 * and sampleNode supply repeatable input for both sides. There is no shared mutable state, so the
 * functions can be called in any order.
 */
#include "frame_encoder.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>

namespace frame_encoder {

namespace {

void putU8(QByteArray& out, uint8_t v)
{
    out.append(static_cast<char>(v));
}

void putU16(QByteArray& out, uint16_t v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

// The cast to unsigned keeps the two's complement bits, so -2 goes out as FE FF.
void putI16(QByteArray& out, int16_t v)
{
    putU16(out, static_cast<uint16_t>(v));
}

void putU32(QByteArray& out, uint32_t v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Copies the bit pattern instead of converting the number, so NaN, infinities and negative zero
// reach the wire unchanged. The i16 fields behave differently, because toI16 replaces or saturates
// such values.
void putF32(QByteArray& out, float v)
{
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    putU32(out, bits);
}

// The wire's i16 of value * scale: rounded to nearest, saturated, NaN as 0.
int16_t toI16(float value, float scale)
{
    // The product of two floats is exact in double, so rounding happens once, in lround. Single
    // precision could already have rounded the product onto or across a half.
    const double scaled = static_cast<double>(value) * scale;
    // NaN must be caught first: it fails both range checks below and would reach lround, which has
    // no defined result for it.
    if (std::isnan(scaled))
        return 0;
    // Saturating before the cast keeps lround's result inside int16_t. An acceleration of 40 g
    // scales to 40000 and is sent as 32767, which reads back as 32.767 g.
    if (scaled >= 32767.0)
        return 32767;
    if (scaled <= -32768.0)
        return -32768;
    return static_cast<int16_t>(std::lround(scaled));
}

// Same order of checks as toI16 but with no scale, so 25.4 becomes 25 and 25.5 becomes 26, as
// lround rounds halves away from zero.
int8_t toI8(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 127.0f)
        return 127;
    if (value <= -128.0f)
        return -128;
    return static_cast<int8_t>(std::lround(value));
}

// What a decoder reads back from an i16 divided by divisor in single precision.
float fromI16(float value, float scale)
{
    // For example 0.1234 at scale 1000 becomes 123 and comes back as 0.123f. Dividing in double
    // and narrowing later is a different calculation from the one this models, so keep both
    // operands float.
    return static_cast<float>(toI16(value, scale)) / scale;
}

// A scale sets both resolution and range: 1000 gives steps of 0.001 up to 32.767, while 10 gives
// steps of 0.1 up to 3276.7.
constexpr float kAccScale = 1000.0f;
constexpr float kGyrScale = 10.0f;
constexpr float kMagScale = 10.0f;
// Maps -1..1 onto -32767..32767, so both ends of a unit quaternion component are represented
// exactly.
constexpr float kQuatScale = 32767.0f;
constexpr float kEulerScale = 100.0f;
constexpr float kYawScaleD0 = 10.0f;

// Tag, three single bytes, pressure and timestamp make 12 bytes, and the 16 floats add 64. These
// size constants only feed reserve calls, so the put functions, not the constants, decide the
// actual layout.
constexpr int kFullRecordBytes = 76;
// Tag and id, then 13 i16 values: 2 + 26. The 34-byte gateway record adds three i16 Euler angles.
constexpr int kCompactRecordBytes = 28;
constexpr int kGatewayRecord63Bytes = 34;
constexpr int kGatewayHeaderBytes = 8;

// The 75 bytes after the tag of a full record.
void putFullRecordBody(QByteArray& out, const node_data_t& n)
{
    putU8(out, n.id);
    putU8(out, 0);  // not read
    putU8(out, static_cast<uint8_t>(toI8(n.temperature)));
    putF32(out, n.prs);
    putU32(out, n.timestampMs);
    for (float v : n.acc)
        putF32(out, v);
    for (float v : n.gyr)
        putF32(out, v);
    for (float v : n.mag)
        putF32(out, v);
    for (float v : n.eul)
        putF32(out, v);
    for (float v : n.quat)
        putF32(out, v);
}

// The 27 bytes after the tag of a compact record.
void putCompactRecordBody(QByteArray& out, const node_data_t& n)
{
    putU8(out, n.id);
    for (float v : n.acc)
        putI16(out, toI16(v, kAccScale));
    // The magnetic field comes before the angular rate here, the reverse of the full record.
    // Swapping the loops would keep the size but exchange the two readings, and both use scale 10,
    // so the numbers would still look plausible.
    for (float v : n.mag)
        putI16(out, toI16(v, kMagScale));
    for (float v : n.gyr)
        putI16(out, toI16(v, kGyrScale));
    for (float v : n.quat)
        putI16(out, toI16(v, kQuatScale));
}

// Shared by both batch layouts. The count travels in one byte, so a header can declare at most 255
// nodes.
void putGatewayHeader(QByteArray& out, uint8_t tag, uint8_t gatewayId, int count, uint32_t timestampMs)
{
    putU8(out, tag);
    putU8(out, gatewayId);
    putU8(out, static_cast<uint8_t>(count));
    putU8(out, 0);  // not read
    putU32(out, timestampMs);
}

} // namespace

// ---------------------------------------------------------------- KBOOT framing

uint16_t crc16Xmodem(const char* data, size_t length, uint16_t crc)
{
    for (size_t i = 0; i < length; ++i) {
        // Going through uint8_t stops sign extension where char is signed; otherwise a byte such
        // as 0xA5 would also disturb the low half of the register.
        crc ^= static_cast<uint16_t>(static_cast<uint8_t>(data[i])) << 8;
        // Shifts out the top bit first. A single byte 0x01 starts as 0x0100, reaches 0x8000 after
        // seven shifts, and the eighth drops the set bit and leaves 0x1021.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
    }
    return crc;
}

uint16_t crc16Xmodem(const QByteArray& bytes)
{
    return crc16Xmodem(bytes.constData(), static_cast<size_t>(bytes.size()));
}

uint16_t packetCrc(const QByteArray& packet)
{
    // The CRC of the first four bytes seeds the second call, which gives the same result as one
    // pass over both ranges joined together. qMin keeps the read inside packets shorter than four
    // bytes.
    const uint16_t head = crc16Xmodem(packet.constData(), static_cast<size_t>(qMin<qsizetype>(packet.size(), 4)));
    if (packet.size() <= 6)
        return head;
    return crc16Xmodem(packet.constData() + 6, static_cast<size_t>(packet.size() - 6), head);
}

// The length field counts the payload alone, not the six header bytes. The payload is expected to
// fit kMaxPayloadBytes, which is not checked here.
QByteArray framedPacket(uint8_t type, const QByteArray& payload)
{
    QByteArray out;
    out.reserve(6 + payload.size());
    putU8(out, kStartByte);
    putU8(out, type);
    putU16(out, static_cast<uint16_t>(payload.size()));
    // Placeholder for the CRC. It has to be in place before packetCrc runs, because that function
    // takes the payload to start at offset 6 and skips these two bytes.
    putU16(out, 0);
    out.append(payload);
    const uint16_t crc = packetCrc(out);
    // Low byte first, like putU16: a CRC of 0x31C3 is stored as C3 31.
    out[4] = static_cast<char>(crc & 0xFF);
    out[5] = static_cast<char>(crc >> 8);
    return out;
}

QByteArray dataPacket(const QByteArray& payload)
{
    return framedPacket(kData, payload);
}

QByteArray commandPacket(const QByteArray& payload)
{
    return framedPacket(kCommand, payload);
}

// The payload is 4 + 4n bytes for n parameters, and n is written as a single byte.
QByteArray commandPacket(uint8_t tag, const QVector<uint32_t>& params, uint8_t flags)
{
    QByteArray payload;
    putU8(payload, tag);
    putU8(payload, flags);
    putU8(payload, 0);
    putU8(payload, static_cast<uint8_t>(params.size()));
    for (uint32_t p : params)
        putU32(payload, p);
    return commandPacket(payload);
}

QByteArray withBadCrc(const QByteArray& packet)
{
    QByteArray out = packet;
    // Inverting the field makes it differ from the stored value whatever that was. Writing to out
    // detaches it from packet, so the caller's bytes stay intact. Inputs below six bytes, such as
    // an ACK, have no CRC field and come back unchanged.
    if (out.size() >= 6) {
        out[4] = static_cast<char>(~out[4]);
        out[5] = static_cast<char>(~out[5]);
    }
    return out;
}

QByteArray ack()
{
    return QByteArray("\x5A\xA1", 2);
}

QByteArray nak()
{
    return QByteArray("\x5A\xA2", 2);
}

QByteArray ackAbort()
{
    return QByteArray("\x5A\xA3", 2);
}

QByteArray ping()
{
    return QByteArray("\x5A\xA6", 2);
}

QByteArray pingResponse(uint8_t fix, uint8_t minor, uint8_t major, uint8_t name, uint16_t options)
{
    QByteArray out;
    putU8(out, kStartByte);
    putU8(out, kPingResponse);
    putU8(out, fix);
    putU8(out, minor);
    putU8(out, major);
    putU8(out, name);
    putU16(out, options);
    // The argument is evaluated before putU16 appends, so the CRC covers exactly the eight bytes
    // written so far. Unlike a framed packet, this one has no length field and carries its CRC at
    // the end.
    putU16(out, crc16Xmodem(out));
    return out;
}

QByteArray genericResponse(uint8_t commandTag, uint32_t status)
{
    return commandPacket(kRspGeneric, {status, commandTag});
}

QByteArray getPropertyResponse(uint32_t status, uint32_t value, bool hasValue)
{
    if (hasValue)
        return commandPacket(kRspGetProperty, {status, value});
    // The single-element list also lowers the count byte to 1, so the payload is 8 bytes instead
    // of 12.
    return commandPacket(kRspGetProperty, {status});
}

// ---------------------------------------------------------------- payload items

QByteArray itemNodeId(uint8_t id)
{
    QByteArray out;
    putU8(out, 0x90);
    putU8(out, id);
    return out;
}

QByteArray itemTriple(uint8_t tag, const float v[3], float scale)
{
    QByteArray out;
    putU8(out, tag);
    for (int i = 0; i < 3; ++i)
        putI16(out, toI16(v[i], scale));
    return out;
}

QByteArray itemAcc(const float acc[3])
{
    return itemTriple(0xA0, acc, kAccScale);
}

QByteArray itemGyr(const float gyr[3], uint8_t tag)
{
    return itemTriple(tag, gyr, kGyrScale);
}

QByteArray itemMag(const float mag[3])
{
    return itemTriple(0xC0, mag, kMagScale);
}

// The input is roll, pitch, yaw. Roll 10, pitch -5 and yaw 90 go out as -500, 1000, 900.
QByteArray itemEuler(const float eul[3])
{
    QByteArray out;
    putU8(out, 0xD0);
    putI16(out, toI16(eul[1], kEulerScale));   // pitch first
    putI16(out, toI16(eul[0], kEulerScale));   // then roll
    putI16(out, toI16(eul[2], kYawScaleD0));   // yaw in tenths
    return out;
}

QByteArray itemQuat(const float quat[4])
{
    QByteArray out;
    putU8(out, 0xD1);
    for (int i = 0; i < 4; ++i)
        putF32(out, quat[i]);
    return out;
}

QByteArray itemPressure(float prs)
{
    QByteArray out;
    putU8(out, 0xF0);
    putF32(out, prs);
    return out;
}

QByteArray item91(const node_data_t& node)
{
    QByteArray out;
    out.reserve(kFullRecordBytes);
    putU8(out, 0x91);
    putFullRecordBody(out, node);
    return out;
}

QByteArray item93(const node_data_t& node)
{
    QByteArray out;
    out.reserve(kCompactRecordBytes);
    putU8(out, 0x93);
    putCompactRecordBody(out, node);
    return out;
}

QByteArray item60(uint8_t fill)
{
    // The 33 bytes include the tag, so the tag overwrites the first fill byte instead of being
    // prepended.
    QByteArray out(33, static_cast<char>(fill));
    out[0] = static_cast<char>(0x60);
    return out;
}

// declaredCount changes only the header; the body still holds every node passed in. Two nodes with
// declaredCount 5 give a header saying 5 followed by 152 bytes of records. Zero is taken
// literally, and only negative values select the real count.
QByteArray item62(uint8_t gatewayId, const QVector<node_data_t>& nodes, uint32_t gatewayTimestampMs,
                  int declaredCount)
{
    QByteArray out;
    out.reserve(kGatewayHeaderBytes + nodes.size() * kFullRecordBytes);
    putGatewayHeader(out, 0x62, gatewayId, declaredCount < 0 ? int(nodes.size()) : declaredCount,
                     gatewayTimestampMs);
    for (const node_data_t& n : nodes) {
        putU8(out, 0x91);
        putFullRecordBody(out, n);
    }
    return out;
}

QByteArray item63(uint8_t gatewayId, uint32_t gatewayTimestampMs, const QVector<node_data_t>& nodes,
                  int declaredCount)
{
    QByteArray out;
    out.reserve(kGatewayHeaderBytes + nodes.size() * kGatewayRecord63Bytes);
    putGatewayHeader(out, 0x63, gatewayId, declaredCount < 0 ? int(nodes.size()) : declaredCount,
                     gatewayTimestampMs);
    for (const node_data_t& n : nodes) {
        putU8(out, 0x93);
        putCompactRecordBody(out, n);
        // Here yaw uses the same scale of 100 as roll and pitch, and the order is roll first, both
        // unlike the 0xD0 item.
        for (float v : n.eul)
            putI16(out, toI16(v, kEulerScale));
    }
    return out;
}

QByteArray truncated(const QByteArray& item, int keepBytes)
{
    // A negative length gives an empty array, and one beyond the end gives the whole item.
    return item.left(qMax(0, keepBytes));
}

// ---------------------------------------------------------------- whole frames

QByteArray encodePayload(const FrameSpec& frame)
{
    // Calling first() on an empty list is not allowed, so a default node stands in. The
    // single-node cases below return before using it, while the gateway kinds accept an empty list
    // and produce just the 8-byte header with count 0.
    const node_data_t first = frame.nodes.isEmpty() ? node_data_t{} : frame.nodes.first();
    switch (frame.kind) {
    case FrameKind::Full91:
        return frame.nodes.isEmpty() ? QByteArray() : item91(first);
    case FrameKind::Compact93:
        return frame.nodes.isEmpty() ? QByteArray() : item93(first);
    case FrameKind::Gateway62:
        return item62(frame.gatewayId, frame.nodes, frame.gatewayTimestampMs);
    case FrameKind::Gateway63:
        return item63(frame.gatewayId, frame.gatewayTimestampMs, frame.nodes);
    case FrameKind::Items: {
        if (frame.nodes.isEmpty())
            return QByteArray();
        QByteArray out;
        // Node id, four 7-byte items, the quaternion and the pressure: 52 bytes.
        out.reserve(2 + 7 * 4 + 17 + 5);
        // The order of these appends must match the tag list that expectedFrame gives for this
        // kind.
        out += itemNodeId(first.id);
        out += itemAcc(first.acc);
        out += itemGyr(first.gyr);
        out += itemMag(first.mag);
        out += itemEuler(first.eul);
        out += itemQuat(first.quat);
        out += itemPressure(first.prs);
        return out;
    }
    }
    return QByteArray();
}

// Follows the layouts of the encoders above: f32 fields are copied, and integer fields take the
// round trip through fromI16 or toI8. Fields a layout lacks are left as NodeSnapshot initialises
// them. A new field in an encoder needs its counterpart here.
NodeSnapshot expectedNode(FrameKind kind, const node_data_t& n, uint32_t gatewayTimestampMs)
{
    NodeSnapshot s;
    s.id = n.id;
    switch (kind) {
    case FrameKind::Full91:
    case FrameKind::Gateway62:
        s.temperature = static_cast<float>(toI8(n.temperature));
        s.prs = n.prs;
        s.timestampMs = n.timestampMs;
        for (int i = 0; i < 3; ++i) {
            // Copied without rounding, so a NaN input is expected back as NaN, and a plain
            // equality comparison on it will fail.
            s.acc[i] = n.acc[i];
            s.gyr[i] = n.gyr[i];
            s.mag[i] = n.mag[i];
            s.eul[i] = n.eul[i];
        }
        for (int i = 0; i < 4; ++i)
            s.quat[i] = n.quat[i];
        s.hasQuaternion = true;
        s.hasEuler = true;
        break;
    case FrameKind::Compact93:
    case FrameKind::Gateway63:
        for (int i = 0; i < 3; ++i) {
            s.acc[i] = fromI16(n.acc[i], kAccScale);
            s.gyr[i] = fromI16(n.gyr[i], kGyrScale);
            s.mag[i] = fromI16(n.mag[i], kMagScale);
        }
        for (int i = 0; i < 4; ++i)
            s.quat[i] = fromI16(n.quat[i], kQuatScale);
        s.hasQuaternion = true;
        // Only the gateway form appends Euler angles to the compact record. Neither form sends the
        // node's own timestamp, so the batch time is used here and n.timestampMs is ignored.
        if (kind == FrameKind::Gateway63) {
            for (int i = 0; i < 3; ++i)
                s.eul[i] = fromI16(n.eul[i], kEulerScale);
            s.timestampMs = gatewayTimestampMs;
            s.hasEuler = true;
        }
        break;
    case FrameKind::Items:
        for (int i = 0; i < 3; ++i) {
            s.acc[i] = fromI16(n.acc[i], kAccScale);
            s.gyr[i] = fromI16(n.gyr[i], kGyrScale);
            s.mag[i] = fromI16(n.mag[i], kMagScale);
        }
        s.eul[0] = fromI16(n.eul[0], kEulerScale);
        s.eul[1] = fromI16(n.eul[1], kEulerScale);
        // Yaw has the coarser step in this item: 12.34 is sent as 123 and expected as 12.3, where
        // a 0x63 record would give 12.34.
        s.eul[2] = fromI16(n.eul[2], kYawScaleD0);
        for (int i = 0; i < 4; ++i)
            s.quat[i] = n.quat[i];
        s.prs = n.prs;
        s.hasQuaternion = true;
        s.hasEuler = true;
        break;
    }
    return s;
}

DecodedFrame expectedFrame(const FrameSpec& frame)
{
    DecodedFrame f;
    switch (frame.kind) {
    case FrameKind::Full91:
    case FrameKind::Compact93:
    case FrameKind::Items:
        // Matches the empty payload that encodePayload produces for these kinds, so nothing is
        // set.
        if (frame.nodes.isEmpty())
            return f;
        f.nodes.append(expectedNode(frame.kind, frame.nodes.first()));
        f.hasQuaternion = f.nodes.first().hasQuaternion;
        f.hasEuler = f.nodes.first().hasEuler;
        if (frame.kind == FrameKind::Items) {
            // Separate items list each tag in wire order and leave family at its initial value.
            f.tags = QByteArray("\x90\xA0\xB0\xC0\xD0\xD1\xF0", 7);
        } else {
            f.family = static_cast<int32_t>(PacketFormatFamily::SingleNodeDirectStream);
            f.tags = QByteArray(1, static_cast<char>(frame.kind == FrameKind::Full91 ? 0x91 : 0x93));
        }
        break;
    case FrameKind::Gateway62:
    case FrameKind::Gateway63: {
        const bool is62 = frame.kind == FrameKind::Gateway62;
        f.family = static_cast<int32_t>(is62 ? PacketFormatFamily::GatewayAggregation91Float62
                                             : PacketFormatFamily::GatewayAggregation93Compact63);
        // The batch tag stands for the whole frame; the 0x91 or 0x93 inside each record is not
        // listed.
        f.tags = QByteArray(1, static_cast<char>(is62 ? 0x62 : 0x63));
        f.gatewayId = frame.gatewayId;
        // item62 does write the timestamp into its header, but a decoder is not expected to report
        // it.
        f.gatewayTimestampMs = is62 ? 0 : frame.gatewayTimestampMs;
        // Holds because encodePayload leaves declaredCount at its default, so the header count
        // agrees with the records. A batch built with another declaredCount needs its own
        // expectation.
        f.nodesComplete = true;
        // Set from the kind, not from the nodes, so the flags are true even for an empty batch.
        f.hasQuaternion = true;
        f.hasEuler = true;
        for (const node_data_t& n : frame.nodes)
            f.nodes.append(expectedNode(frame.kind, n, frame.gatewayTimestampMs));
        break;
    }
    }
    return f;
}

// ---------------------------------------------------------------- sample values

node_data_t sampleNode(uint64_t frameIndex, int nodeIndex, const SampleOptions& options)
{
    constexpr double kPi = 3.14159265358979323846;
    // A rate of zero or below falls back to 100, which keeps the divisions valid. sampleFrame
    // repeats the fallback so that node and gateway timestamps agree.
    const int rate = options.rateHz > 0 ? options.rateHz : 100;
    // Time in seconds of this frame; the signals are functions of it so that any rate shows
    // the same slow motion.
    const double t = static_cast<double>(frameIndex) / rate;
    const double phase = nodeIndex * 0.7;
    auto wave = [&](double hz, double axisPhase) { return std::sin(2.0 * kPi * hz * t + phase + axisPhase); };

    node_data_t n;
    n.id = static_cast<uint8_t>(nodeIndex + 1);
    n.temperature = static_cast<float>(25.0 + 3.0 * wave(0.05, 0.0) + nodeIndex * 0.5);
    // Multiplying before dividing avoids accumulated error: at 300 Hz frame 1 is at 3 ms and frame
    // 3 at exactly 10 ms.
    n.timestampMs = static_cast<uint32_t>(frameIndex * 1000u / static_cast<uint64_t>(rate));
    n.acc[0] = static_cast<float>(0.2 * wave(0.5, 0.0));
    n.acc[1] = static_cast<float>(0.2 * wave(0.5, 2.1));
    n.acc[2] = static_cast<float>(1.0 + 0.05 * wave(1.0, 4.2));
    n.gyr[0] = static_cast<float>(40.0 * wave(0.3, 0.5));
    n.gyr[1] = static_cast<float>(30.0 * wave(0.4, 2.6));
    n.gyr[2] = static_cast<float>(20.0 * wave(0.2, 4.7));
    n.mag[0] = static_cast<float>(25.0 + 10.0 * wave(0.1, 1.0));
    n.mag[1] = static_cast<float>(-5.0 + 10.0 * wave(0.1, 3.1));
    n.mag[2] = static_cast<float>(-40.0 + 5.0 * wave(0.1, 5.2));
    n.prs = static_cast<float>(101325.0 + 40.0 * wave(0.02, 0.3));

    // Yaw ramps 6 deg/s and wraps into [-180, 180); roll and pitch sway.
    const double roll = 30.0 * wave(0.25, 0.0);
    const double pitch = 20.0 * wave(0.15, 1.3);
    // The shift by 180 before fmod and back after it does the wrapping. Node 5 starts at 200,
    // which becomes 380, then 20, then -160.
    double yaw = std::fmod(6.0 * t + nodeIndex * 40.0 + 180.0, 360.0) - 180.0;
    n.eul[0] = static_cast<float>(roll);
    n.eul[1] = static_cast<float>(pitch);
    n.eul[2] = static_cast<float>(yaw);

    // A unit quaternion of the same angles (z-y-x rotation order), so that the values are
    // consistent wherever a consumer derives one from the other.
    const double r = roll * kPi / 360.0, p = pitch * kPi / 360.0, y = yaw * kPi / 360.0;
    // r, p and y are half angles in radians, hence the division by 360 above. A yaw of 90 with no
    // roll or pitch gives w and z of about 0.7071 and x and y of 0.
    const double cr = std::cos(r), sr = std::sin(r), cp = std::cos(p), sp = std::sin(p), cy = std::cos(y),
                 sy = std::sin(y);
    n.quat[0] = static_cast<float>(cr * cp * cy + sr * sp * sy);
    n.quat[1] = static_cast<float>(sr * cp * cy - cr * sp * sy);
    n.quat[2] = static_cast<float>(cr * sp * cy + sr * cp * sy);
    n.quat[3] = static_cast<float>(cr * cp * sy - sr * sp * cy);

    // The test for a positive interval comes first and guards the modulo against zero. An interval
    // of 5 selects frames 4, 9, 14 and so on; an interval of 1 selects every frame.
    if (options.nonFiniteEvery > 0
        && frameIndex % static_cast<uint64_t>(options.nonFiniteEvery) == static_cast<uint64_t>(options.nonFiniteEvery - 1)) {
        // Written last, over the finished sample. The f32 layouts carry these values as they are,
        // while the i16 layouts turn NaN into 0, +inf into 32767 and -inf into -32768, so gyr y is
        // expected as 3276.7 and mag z as -3276.8.
        n.acc[0] = std::numeric_limits<float>::quiet_NaN();
        n.gyr[1] = std::numeric_limits<float>::infinity();
        n.mag[2] = -std::numeric_limits<float>::infinity();
        n.prs = std::numeric_limits<float>::quiet_NaN();
        n.quat[1] = std::numeric_limits<float>::quiet_NaN();
    }
    return n;
}

FrameSpec sampleFrame(FrameKind kind, uint64_t frameIndex, int nodeCount, uint8_t gatewayId,
                      const SampleOptions& options)
{
    FrameSpec f;
    f.kind = kind;
    f.gatewayId = gatewayId;
    const bool gateway = kind == FrameKind::Gateway62 || kind == FrameKind::Gateway63;
    // A negative nodeCount becomes an empty batch.
    const int count = gateway ? qMax(0, nodeCount) : 1;
    f.nodes.reserve(count);
    for (int i = 0; i < count; ++i)
        f.nodes.append(sampleNode(frameIndex, i, options));
    const int rate = options.rateHz > 0 ? options.rateHz : 100;
    // Same formula as in sampleNode, so the batch time equals the timestamp of each node in it.
    f.gatewayTimestampMs = static_cast<uint32_t>(frameIndex * 1000u / static_cast<uint64_t>(rate));
    return f;
}

} // namespace frame_encoder
