#pragma once

// Builds the bytes a device puts on the wire: KBOOT packets and the tagged items of a data-frame
// payload. Written from the wire tables alone, never from the program's decoder, so that a
// misreading of the tables cannot hide in both. Every function is pure and thread-safe.

#include "stream_types.h"

#include <QByteArray>
#include <QVector>

#include <cstddef>
#include <cstdint>

namespace frame_encoder {

// ---------------------------------------------------------------- KBOOT framing

constexpr uint8_t kStartByte = 0x5A;

enum PacketType : uint8_t {
    kAck = 0xA1,
    kNak = 0xA2,
    kAckAbort = 0xA3,
    kCommand = 0xA4,
    kData = 0xA5,
    kPing = 0xA6,
    kPingResponse = 0xA7,
};

// A framed packet (header plus payload) is at most 2047 bytes, so a payload at most 2041.
constexpr int kMaxPacketBytes = 2047;
constexpr int kMaxPayloadBytes = kMaxPacketBytes - 6;

// Bootloader command tags (host to device) and response tags (device to host).
enum CommandTag : uint8_t {
    kCmdFlashEraseAll = 0x01,
    kCmdFlashEraseRegion = 0x02,
    kCmdReadMemory = 0x03,
    kCmdWriteMemory = 0x04,
    kCmdGetProperty = 0x07,
    kCmdReset = 0x0B,
    kRspGeneric = 0xA0,
    kRspGetProperty = 0xA7,
};

// Property tags a bootloader answers.
enum PropertyTag : uint8_t {
    kPropCurrentVersion = 0x01,
    kPropFlashStartAddress = 0x03,
    kPropFlashSizeInBytes = 0x04,
    kPropFlashSectorSize = 0x05,
    kPropMaxPacketSize = 0x0B,
    kPropSystemDeviceId = 0x10,
};

// Bootloader status codes used by the emulator.
enum Status : uint32_t {
    kStatusSuccess = 0,
    kStatusFail = 1,
    kStatusInvalidArgument = 4,
    kStatusFlashAlignmentError = 101,
    kStatusUnknownCommand = 10000,
    kStatusMemoryRangeInvalid = 10200,
    kStatusUnknownProperty = 10300,
};

// CRC-16/XMODEM (poly 0x1021, init 0, no reflection, no final XOR), continuing from crc.
uint16_t crc16Xmodem(const char* data, size_t length, uint16_t crc = 0);
// CRC-16/XMODEM of a whole byte array; "123456789" gives 0x31C3.
uint16_t crc16Xmodem(const QByteArray& bytes);
// The CRC a framed packet carries: over bytes 0..3 and 6..end (everything but the CRC field).
uint16_t packetCrc(const QByteArray& packet);

// A framed packet: 0x5A, type, u16 length, u16 CRC, payload (all little-endian).
QByteArray framedPacket(uint8_t type, const QByteArray& payload);
// A data packet (0x5A 0xA5 len crc payload).
QByteArray dataPacket(const QByteArray& payload);
// A command/response packet (0x5A 0xA4 len crc payload).
QByteArray commandPacket(const QByteArray& payload);
// A command/response packet with payload tag, flags, reserved 0, count, then the u32 parameters.
QByteArray commandPacket(uint8_t tag, const QVector<uint32_t>& params, uint8_t flags = 0);
// The same packet with its CRC field inverted, so that a receiver must drop it.
QByteArray withBadCrc(const QByteArray& framedPacket);
// ACK: 0x5A 0xA1.
QByteArray ack();
// NAK: 0x5A 0xA2.
QByteArray nak();
// AckAbort: 0x5A 0xA3.
QByteArray ackAbort();
// Ping: 0x5A 0xA6.
QByteArray ping();
// Ping response, 10 bytes: 0x5A 0xA7 fix minor major name, u16 options, CRC of the first 8 bytes.
QByteArray pingResponse(uint8_t fix = 0, uint8_t minor = 2, uint8_t major = 1, uint8_t name = 'P',
                        uint16_t options = 0);
// Generic response (tag 0xA0, count 2): u32 status, u32 tag of the command answered.
QByteArray genericResponse(uint8_t commandTag, uint32_t status);
// GetProperty response (tag 0xA7): u32 status, then the u32 value only when hasValue (count 2, else 1).
QByteArray getPropertyResponse(uint32_t status, uint32_t value, bool hasValue = true);

// ---------------------------------------------------------------- payload items

// What a frame payload is made of; the emulator streams one of these.
enum class FrameKind {
    Full91,     // one 0x91 full record
    Compact93,  // one 0x93 compact record
    Gateway62,  // a 0x62 batch of n full records
    Gateway63,  // a 0x63 batch of n 34-byte records with Euler angles
    Items,      // separate items 0x90 0xA0 0xB0 0xC0 0xD0 0xD1 0xF0
};

// 0x90: node id (2 bytes).
QByteArray itemNodeId(uint8_t id);
// A triple item (7 bytes): tag, then three i16 = round(v[i] * scale), saturated; NaN gives 0.
QByteArray itemTriple(uint8_t tag, const float v[3], float scale);
// 0xA0: acceleration in g, i16 of g * 1000.
QByteArray itemAcc(const float acc[3]);
// 0xB0 (or 0xB1 with tag): angular rate in deg/s, i16 of deg/s * 10.
QByteArray itemGyr(const float gyr[3], uint8_t tag = 0xB0);
// 0xC0: magnetic field in uT, i16 of uT * 10.
QByteArray itemMag(const float mag[3]);
// 0xD0 from eul = roll, pitch, yaw: wire order pitch*100, roll*100, yaw*10.
QByteArray itemEuler(const float eul[3]);
// 0xD1: quaternion w, x, y, z as four f32 (17 bytes).
QByteArray itemQuat(const float quat[4]);
// 0xF0: pressure in Pa as f32 (5 bytes).
QByteArray itemPressure(float prs);
// 0x91: full record, 76 bytes (temperature as a rounded, saturated i8 at offset 3).
QByteArray item91(const node_data_t& node);
// 0x93: compact record, 28 bytes (acc /1000, mag /10, gyr /10, quat /32767 as i16).
QByteArray item93(const node_data_t& node);
// 0x60: the 33-byte item the decoder skips, filled with fill after its tag.
QByteArray item60(uint8_t fill = 0);
// 0x62: 8-byte header (gateway timestamp written too, though only 0x63 defines it) + n x 76.
// declaredCount < 0 writes nodes.size() as n; otherwise n = declaredCount (for cut batches).
QByteArray item62(uint8_t gatewayId, const QVector<node_data_t>& nodes, uint32_t gatewayTimestampMs = 0,
                  int declaredCount = -1);
// 0x63: 8-byte header with the gateway timestamp + n x 34 (compact record, then roll, pitch, yaw /100).
QByteArray item63(uint8_t gatewayId, uint32_t gatewayTimestampMs, const QVector<node_data_t>& nodes,
                  int declaredCount = -1);
// The first keepBytes bytes of an item (a cut item as a truncated payload carries it).
QByteArray truncated(const QByteArray& item, int keepBytes);

// ---------------------------------------------------------------- whole frames

// One frame as the emulator builds it: the kind, its nodes (the first only for single-node
// kinds) and the gateway header fields.
struct FrameSpec
{
    FrameKind kind = FrameKind::Full91;
    QVector<node_data_t> nodes;
    uint8_t gatewayId = 0;
    uint32_t gatewayTimestampMs = 0;
};

// The payload of a frame (no KBOOT framing); an empty node list gives an empty single-node payload.
QByteArray encodePayload(const FrameSpec& frame);

// What a decoder must read from the payload of kind for node, as the wire quantises it: i16 and
// i8 fields rounded and divided back in single precision, fields the item lacks zero, a 0x63
// node's timestamp the gateway timestamp. Flags say which attitude fields the item carries.
NodeSnapshot expectedNode(FrameKind kind, const node_data_t& node, uint32_t gatewayTimestampMs = 0);

// The decoded frame a correct decoder returns for encodePayload(frame), seq left 0.
DecodedFrame expectedFrame(const FrameSpec& frame);

// ---------------------------------------------------------------- sample values

struct SampleOptions
{
    int rateHz = 100;          // sets the timestamp step: frameIndex * 1000 / rateHz ms
    int nonFiniteEvery = 0;    // > 0: every such frame (index % k == k - 1) carries NaN and inf
};

// Deterministic, smooth sample of node nodeIndex in frame frameIndex: sines with their own phase
// per axis and node, a slow yaw ramp, a unit quaternion matching the Euler angles; node id
// nodeIndex + 1; all values inside the ranges of the i16 items. With nonFiniteEvery, acc x is
// NaN, gyr y +inf, mag z -inf, pressure NaN and quaternion x NaN in the chosen frames.
node_data_t sampleNode(uint64_t frameIndex, int nodeIndex, const SampleOptions& options = {});

// A frame of kind with nodeCount sampled nodes (1 for single-node kinds whatever nodeCount says).
FrameSpec sampleFrame(FrameKind kind, uint64_t frameIndex, int nodeCount = 1, uint8_t gatewayId = 0,
                      const SampleOptions& options = {});

} // namespace frame_encoder
