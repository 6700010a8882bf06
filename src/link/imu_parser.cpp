#include "imu_parser.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace {

// Item tags of the data stream.
enum Tag : uint8_t {
    kTagNodeId = 0x90,
    kTagFullRecord = 0x91,
    kTagCompactRecord = 0x93,
    kTagAcc = 0xA0,
    kTagGyr = 0xB0,
    kTagGyrAlt = 0xB1,
    kTagMag = 0xC0,
    kTagEuler = 0xD0,
    kTagQuaternion = 0xD1,
    kTagPressure = 0xF0,
    kTagReserved60 = 0x60,
    kTagGateway62 = 0x62,
    kTagGateway63 = 0x63,
};

constexpr int kNodeIdItemSize = 2;
constexpr int kTripleItemSize = 7;
constexpr int kQuaternionItemSize = 17;
constexpr int kPressureItemSize = 5;
constexpr int kReserved60ItemSize = 33;

// Tags are gathered on the stack and copied into the frame once, so a frame costs one allocation
// for them; a payload with more tags than this spills the first ones early.
constexpr int kInlineTags = 64;

// Every byte value once: most frames carry a single tag, and their tag array refers to its byte
// here instead of allocating. Such an array is not NUL-terminated; a consumer that changes its
// copy detaches first, so the table is never written.
struct ByteTable
{
    char bytes[256];
    constexpr ByteTable() : bytes()
    {
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
    }
};
constexpr ByteTable kByteTable;

// Integer fields of the compact items are fixed-point; the divisions happen in single precision
// on the converted integer, as the device scales them.
constexpr float kAccScale = 1000.0f;    // mg -> g
constexpr float kGyrScale = 10.0f;      // 0.1 deg/s -> deg/s
constexpr float kMagScale = 10.0f;      // 0.1 uT -> uT
constexpr float kEulerScale = 100.0f;   // 0.01 deg -> deg
constexpr float kYawScale = 10.0f;      // the 0xD0 item sends yaw in 0.1 deg
constexpr float kQuatScale = 32767.0f;  // Q15 -> unit

inline int16_t i16At(const uint8_t* p)
{
    return qFromLittleEndian<qint16>(p);
}

inline uint32_t u32At(const uint8_t* p)
{
    return qFromLittleEndian<quint32>(p);
}

inline float f32At(const uint8_t* p)
{
    const uint32_t bits = qFromLittleEndian<quint32>(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

inline void f32Array(float* out, const uint8_t* p, int count)
{
    for (int k = 0; k < count; ++k)
        out[k] = f32At(p + 4 * k);
}

inline void scaledTriple(float* out, const uint8_t* p, float scale)
{
    for (int k = 0; k < 3; ++k)
        out[k] = float(i16At(p + 2 * k)) / scale;
}

// The fixed-point fields of a compact record: id, acc, mag, gyr and the Q15 quaternion. A 0x63
// gateway record starts with the same layout and adds Euler angles after it.
inline void compactFields(NodeSnapshot& n, const uint8_t* r)
{
    n.id = r[1];
    scaledTriple(n.acc, r + 2, kAccScale);
    scaledTriple(n.mag, r + 8, kMagScale);
    scaledTriple(n.gyr, r + 14, kGyrScale);
    for (int k = 0; k < 4; ++k)
        n.quat[k] = float(i16At(r + 20 + 2 * k)) / kQuatScale;
}

} // namespace

// The state of one walk over a payload: where it stands and the node being assembled.
struct ImuParser::Walk
{
    Walk(const QByteArray& payload, DecodedFrame& result)
        : data(reinterpret_cast<const uint8_t*>(payload.constData())), size(payload.size()), frame(result)
    {
    }

    const uint8_t* data;
    qsizetype size;
    DecodedFrame& frame;
    qsizetype pos = 0;
    NodeSnapshot current;       // the quaternion starts as (0, 0, 0, 0): "none sent"
    int16_t triple[3] = {0, 0, 0};  // raw values of the last complete triple item, of any kind
    char pendingTags[kInlineTags];
    int tagCount = 0;
    bool anyTag = false;

    void recordTag(uint8_t tag)
    {
        if (tagCount == kInlineTags)
            flushTags();
        pendingTags[tagCount++] = char(tag);
        anyTag = true;
    }
    void flushTags()
    {
        if (frame.tags.isEmpty() && tagCount == 1)
            frame.tags = QByteArray::fromRawData(&kByteTable.bytes[uint8_t(pendingTags[0])], 1);
        else if (frame.tags.isEmpty())
            frame.tags = QByteArray(pendingTags, tagCount);  // an exact allocation, no growth steps
        else
            frame.tags.append(pendingTags, tagCount);
        tagCount = 0;
    }

    // True when the item of `count` bytes at the current position lies wholly in the payload.
    bool fits(qsizetype count) const { return size - pos >= count; }
    const uint8_t* at(qsizetype offset) const { return data + pos + offset; }
};

ImuParser::ImuParser(QObject* parent)
    : QObject(parent)
{
}

ImuParser::~ImuParser() = default;

DecodedFrame ImuParser::parseFrame(const QByteArray& payload)
{
    DecodedFrame frame;
    frame.seq = sequenceCounter++;
    std::memset(fullRecord, 0, sizeof fullRecord);
    std::memset(compactRecord, 0, sizeof compactRecord);

    Walk w(payload, frame);

    while (w.pos < w.size) {
        const uint8_t tag = w.data[w.pos];
        switch (tag) {
        case kTagNodeId:
            w.recordTag(tag);
            if (w.fits(kNodeIdItemSize)) {
                w.current.id = *w.at(1);
                fullRecord[1] = w.current.id;
            }
            w.pos += kNodeIdItemSize;
            break;
        case kTagAcc:
        case kTagGyr:
        case kTagGyrAlt:
        case kTagMag:
        case kTagEuler:
            w.recordTag(tag);
            readTriple(w, tag);
            w.pos += kTripleItemSize;
            break;
        case kTagQuaternion:
            w.recordTag(tag);
            if (w.fits(kQuaternionItemSize)) {
                f32Array(w.current.quat, w.at(1), 4);
                std::memcpy(fullRecord + 60, w.at(1), 16);
            }
            frame.hasQuaternion = true;
            w.pos += kQuaternionItemSize;
            break;
        case kTagPressure:
            w.recordTag(tag);
            if (w.fits(kPressureItemSize))
                w.current.prs = f32At(w.at(1));
            w.pos += kPressureItemSize;
            break;
        case kTagFullRecord:
            w.recordTag(tag);
            readFullItem(w);
            w.pos += kFullRecordSize;
            break;
        case kTagCompactRecord:
            w.recordTag(tag);
            readCompactItem(w);
            w.pos += kCompactRecordSize;
            break;
        case kTagReserved60:
            w.pos += kReserved60ItemSize;
            break;
        case kTagGateway62:
        case kTagGateway63:
            w.recordTag(tag);
            readGatewayItem(w, tag);
            break;
        default:
            // Not the start of an item: step one byte, which resynchronises on the next tag.
            ++w.pos;
            break;
        }
    }

    if (w.tagCount > 0)
        w.flushTags();
    if (!frame.nodesComplete && w.anyTag) {
        w.current.hasQuaternion = frame.hasQuaternion;
        w.current.hasEuler = frame.hasEuler;
        frame.nodes.reserve(1);
        frame.nodes.append(w.current);
    }
    return frame;
}

// A cut triple item still converts: the raw triple keeps the last complete one of the frame.
void ImuParser::readTriple(Walk& w, int tag)
{
    if (w.fits(kTripleItemSize)) {
        for (int k = 0; k < 3; ++k)
            w.triple[k] = i16At(w.at(1 + 2 * k));
    }
    const float first = w.triple[0];
    const float second = w.triple[1];
    const float third = w.triple[2];
    NodeSnapshot& n = w.current;
    switch (tag) {
    case kTagAcc:
        n.acc[0] = first / kAccScale;
        n.acc[1] = second / kAccScale;
        n.acc[2] = third / kAccScale;
        break;
    case kTagGyr:
    case kTagGyrAlt:
        n.gyr[0] = first / kGyrScale;
        n.gyr[1] = second / kGyrScale;
        n.gyr[2] = third / kGyrScale;
        break;
    case kTagMag:
        n.mag[0] = first / kMagScale;
        n.mag[1] = second / kMagScale;
        n.mag[2] = third / kMagScale;
        break;
    case kTagEuler:
        // This item sends pitch first, and yaw in tenths of a degree.
        n.eul[0] = second / kEulerScale;
        n.eul[1] = first / kEulerScale;
        n.eul[2] = third / kYawScale;
        w.frame.hasEuler = true;
        break;
    default:
        break;
    }
}

void ImuParser::readFullItem(Walk& w)
{
    w.frame.family = static_cast<int32_t>(PacketFormatFamily::SingleNodeDirectStream);
    if (w.fits(kFullRecordSize))
        std::memcpy(fullRecord, w.at(0), kFullRecordSize);
    applyFullRecord(w);
    w.frame.hasQuaternion = true;
    w.frame.hasEuler = true;
}

void ImuParser::readCompactItem(Walk& w)
{
    w.frame.family = static_cast<int32_t>(PacketFormatFamily::SingleNodeDirectStream);
    if (w.fits(kCompactRecordSize))
        std::memcpy(compactRecord, w.at(0), kCompactRecordSize);
    applyCompactRecord(w);
    w.frame.hasQuaternion = true;
    w.frame.hasEuler = false;
}

void ImuParser::applyFullRecord(Walk& w)
{
    const uint8_t* r = fullRecord;
    NodeSnapshot& n = w.current;
    n.id = r[1];
    n.temperature = float(int8_t(r[3]));
    n.prs = f32At(r + 4);
    n.timestampMs = u32At(r + 8);
    f32Array(n.acc, r + 12, 3);
    f32Array(n.gyr, r + 24, 3);
    f32Array(n.mag, r + 36, 3);
    f32Array(n.eul, r + 48, 3);
    f32Array(n.quat, r + 60, 4);
}

// The compact record carries no time and no Euler angles; temperature and pressure stay as they
// are.
void ImuParser::applyCompactRecord(Walk& w)
{
    NodeSnapshot& n = w.current;
    compactFields(n, compactRecord);
    n.timestampMs = 0;
    std::fill(std::begin(n.eul), std::end(n.eul), 0.0f);
}

// Reads a gateway header and as many of its records as lie wholly in the payload. A record cut
// short is left for the walk, which goes on at its first byte.
void ImuParser::readGatewayItem(Walk& w, int tag)
{
    DecodedFrame& frame = w.frame;
    const bool full = tag == kTagGateway62;
    frame.family = static_cast<int32_t>(full ? PacketFormatFamily::GatewayAggregation91Float62
                                             : PacketFormatFamily::GatewayAggregation93Compact63);
    if (!w.fits(kGatewayHeaderSize)) {
        w.pos = w.size;
        return;
    }
    const uint8_t* header = w.at(0);
    frame.gatewayId = header[1];
    const int announced = header[2];
    if (!full)
        frame.gatewayTimestampMs = u32At(header + 4);
    frame.nodesComplete = true;
    frame.hasQuaternion = true;
    frame.hasEuler = true;

    const qsizetype recordSize = full ? kFullRecordSize : kGatewayRecordSize;
    qsizetype next = w.pos + kGatewayHeaderSize;
    const qsizetype records = std::min<qsizetype>(announced, (w.size - next) / recordSize);
    frame.nodes.reserve(frame.nodes.size() + records);
    for (qsizetype k = 0; k < records; ++k, next += recordSize) {
        const uint8_t* r = w.data + next;
        NodeSnapshot& n = w.current;
        if (full) {
            std::memcpy(fullRecord, r, kFullRecordSize);
            applyFullRecord(w);
        } else {
            compactFields(n, r);
            scaledTriple(n.eul, r + 28, kEulerScale);
            n.timestampMs = frame.gatewayTimestampMs;
        }
        n.hasQuaternion = true;
        n.hasEuler = true;
        frame.nodes.append(n);
    }
    w.pos = next;
}
