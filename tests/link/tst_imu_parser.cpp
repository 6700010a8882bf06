// The frame decoder against payloads built by the emulator's encoder (written from the wire
// tables, not from the decoder) and, where a byte layout is the point, against literal bytes.

#include "decoding_checks.h"
#include "frame_encoder.h"
#include "imu_parser.h"
#include "test_main.h"

#include <QtEndian>

#include <cmath>
#include <limits>

using namespace frame_encoder;

// Feeds payloads to ImuParser::parseFrame() and compares the DecodedFrame it returns with one
// assembled by hand or by the encoder. The data methods put each payload next to its expected
// frame, which snapshotOf(), frameOf() and singleOf() put together; the test method of the same
// name then parses the payload with a new parser, so rows cannot affect each other. The tests of
// the sequence counter and of the record stores instead keep one parser over several frames,
// because that state outlives a call. The metatype declared here lets a FrameSpec travel as a
// column of test data.
Q_DECLARE_METATYPE(frame_encoder::FrameSpec)

namespace {

// The families as plain int32_t, the type the expected frames carry. kUnknown is also what a
// payload of separate items alone must give: a record or a gateway header sets the family, while
// items such as 0xA0 or 0x90 leave it as it was.
constexpr int32_t kUnknown = int32_t(PacketFormatFamily::Unknown);
constexpr int32_t kSingle = int32_t(PacketFormatFamily::SingleNodeDirectStream);
constexpr int32_t kGw62 = int32_t(PacketFormatFamily::GatewayAggregation91Float62);
constexpr int32_t kGw63 = int32_t(PacketFormatFamily::GatewayAggregation93Compact63);

// Takes ints so that values above 0x7F, such as 0x91, can stand in the braces without a narrowing
// error; the cast to char keeps the same eight bits. It builds payloads as well as the expected
// tag lists.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// Packs 16-bit little-endian integers whatever the byte order of the host: 1000 becomes E8 03 and
// -32768 becomes 00 80. The cast keeps just the low 16 bits, so values have to lie between -32768
// and 32767.
QByteArray i16le(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values) {
        char b[2];
        qToLittleEndian<qint16>(qint16(v), b);
        out.append(b, 2);
    }
    return out;
}

// A node with distinct values in every field, each exactly representable after the fixed-point
// scales (so the compact items carry them without rounding questions) and with magnitudes that
// differ per quantity, so that two swapped fields cannot pass as each other.
node_data_t distinctNode(uint8_t id)
{
    node_data_t n;
    n.id = id;
    n.temperature = -17.0f;
    n.prs = 101325.5f;
    // Four different bytes with the top bit set, so that a swapped byte order or a signed reading
    // gives another number.
    n.timestampMs = 0x89ABCDEFu;
    n.acc[0] = 0.125f, n.acc[1] = -0.5f, n.acc[2] = 1.0f;
    n.gyr[0] = 250.5f, n.gyr[1] = -3.3f, n.gyr[2] = 100.0f;
    n.mag[0] = 12.3f, n.mag[1] = -45.5f, n.mag[2] = 7.8f;
    n.eul[0] = 12.34f, n.eul[1] = -56.78f, n.eul[2] = 179.99f;
    // Not a unit quaternion on purpose of the checks: 1 and -1 reach both ends of the fixed-point
    // scale, 32767 and -32767, and a decoder that normalised the values would fail the comparison.
    n.quat[0] = 1.0f, n.quat[1] = 0.0f, n.quat[2] = -1.0f, n.quat[3] = 0.25f;
    return n;
}

// Joins a sample with the two attitude flags a decoded node carries. The flags are given by the
// caller and not derived from the values, because a cut item can set a flag while its values stay
// zero.
NodeSnapshot snapshotOf(const node_data_t& sample, bool hasQuaternion, bool hasEuler)
{
    NodeSnapshot s;
    // Assigns through the base class, so the measured fields are copied in one step and stay
    // complete if node_data_t grows; the flags of the derived type are set separately below.
    static_cast<node_data_t&>(s) = sample;
    s.hasQuaternion = hasQuaternion;
    s.hasEuler = hasEuler;
    return s;
}

// Fills the fields that rows usually differ in. The gateway id and gateway time keep their
// defaults, so a row with a complete gateway header sets them afterwards. nodesComplete is true in
// the rows where such a header was read, even if its batch holds no node, and false where the node
// comes from single items.
DecodedFrame frameOf(const QByteArray& tags, int32_t family, QList<NodeSnapshot> nodes, bool nodesComplete,
                     bool hasQuaternion, bool hasEuler)
{
    DecodedFrame f;
    f.tags = tags;
    f.family = family;
    f.nodes = nodes;
    f.nodesComplete = nodesComplete;
    f.hasQuaternion = hasQuaternion;
    f.hasEuler = hasEuler;
    return f;
}

// The single node of a frame of separate items: the frame's flags, everything unset zero.
DecodedFrame singleOf(const QByteArray& tags, int32_t family, const node_data_t& n, bool hasQuaternion,
                      bool hasEuler)
{
    // One pair of flags serves both the frame and its node, since for a single node the two must
    // agree.
    return frameOf(tags, family, {snapshotOf(n, hasQuaternion, hasEuler)}, false, hasQuaternion, hasEuler);
}

} // namespace

class TestImuParser : public QObject
{
    Q_OBJECT

private slots:
    void sequenceCountsFromOne();
    void fieldLayouts_data();
    void fieldLayouts();
    void sampleFrames_data();
    void sampleFrames();
    void payloadRules_data();
    void payloadRules();
    void storesStartEmptyInEveryFrame();
    void nonFiniteFloatsPassThrough();
};

// The counter belongs to the parser object and moves with each call, whether or not the payload
// holds anything: an empty payload, a record and two unknown bytes give 1, 2 and 3.
void TestImuParser::sequenceCountsFromOne()
{
    ImuParser parser;
    const DecodedFrame first = parser.parseFrame(QByteArray());
    QCOMPARE(first.seq, uint64_t(1));
    // An empty payload still yields a frame, but with no tag and no node, not with a single node
    // full of zeros.
    QCOMPARE(first.family, kUnknown);
    QVERIFY(first.tags.isEmpty());
    QVERIFY(first.nodes.isEmpty());
    QCOMPARE(parser.parseFrame(item91(distinctNode(1))).seq, uint64_t(2));
    QCOMPARE(parser.parseFrame(bytes({0x00, 0x01})).seq, uint64_t(3));

    // A second parser starts at 1 again although the first has reached 3, which rules out a
    // counter shared between objects.
    ImuParser other;
    QCOMPARE(other.parseFrame(QByteArray()).seq, uint64_t(1));
}

// Each item alone, with the values spelled out as the wire integers divided in single precision:
// the scales, the field order of every record and which fields each item leaves at zero.
void TestImuParser::fieldLayouts_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<DecodedFrame>("expected");

    // The common source for the encoded rows. Its id 0x2A has to show up in the records that carry
    // an id.
    const node_data_t src = distinctNode(0x2A);

    {
        node_data_t n = src;  // f32 fields pass unchanged; the temperature is a whole degree
        QTest::newRow("0x91 full record") << item91(src) << singleOf(bytes({0x91}), kSingle, n, true, true);
        // Byte 2 is not part of the temperature: a signed byte at offset 3 alone.
        QByteArray patched = item91(src);
        // Read together with offset 3 as one 16-bit number, this byte would change the result; the
        // expected node still has -17 degrees.
        patched[2] = char(0x7F);
        QTest::newRow("0x91 temperature is the byte at offset 3") << patched
                                                                  << singleOf(bytes({0x91}), kSingle, n, true, true);
        QByteArray hot = item91(src);
        // Read as unsigned, 0x85 would give 133; 133 - 256 is the -123 expected here.
        hot[3] = char(0x85);  // -123 as a signed byte
        n.temperature = -123.0f;
        QTest::newRow("0x91 temperature is signed") << hot << singleOf(bytes({0x91}), kSingle, n, true, true);
    }
    {
        // Starts from an empty node and not from src, so temperature, pressure and time are
        // expected to be zero: the compact record carries none of them.
        node_data_t n;
        n.id = 0x2A;
        // Spelled as integer over scale because the decoder divides in single precision; a decimal
        // literal could differ from that quotient in the last bit. For example the source value
        // 0.125 travels as 125 and is divided by 1000.
        n.acc[0] = 125 / 1000.0f, n.acc[1] = -500 / 1000.0f, n.acc[2] = 1000 / 1000.0f;
        n.mag[0] = 123 / 10.0f, n.mag[1] = -455 / 10.0f, n.mag[2] = 78 / 10.0f;
        n.gyr[0] = 2505 / 10.0f, n.gyr[1] = -33 / 10.0f, n.gyr[2] = 1000 / 10.0f;
        // A quarter of 32767 is 8191.75, so the nearest wire integer is 8192 and the decoded value
        // lies slightly above 0.25. The expectation therefore names 8192 / 32767 and not the
        // source value.
        n.quat[0] = 32767 / 32767.0f, n.quat[1] = 0.0f, n.quat[2] = -32767 / 32767.0f, n.quat[3] = 8192 / 32767.0f;
        QTest::newRow("0x93 compact record: acc, mag, gyr, quat; no time, no Euler")
            << item93(src) << singleOf(bytes({0x93}), kSingle, n, true, false);

        // The node from the row above is reused: a 0x63 record holds the same compact fields, and
        // the Euler angles and the gateway's time are added to it. That is why both attitude flags
        // become true here.
        DecodedFrame gw = frameOf(bytes({0x63}), kGw63, {}, true, true, true);
        n.eul[0] = 1234 / 100.0f, n.eul[1] = -5678 / 100.0f, n.eul[2] = 17999 / 100.0f;
        // The source node has a time of its own, 0x89ABCDEF, which has no place in the compact
        // record. The decoder must give the node the time from the batch header instead.
        n.timestampMs = 0xDEADBEEFu;  // the gateway's time
        gw.nodes = {snapshotOf(n, true, true)};
        gw.gatewayId = 0x11;
        gw.gatewayTimestampMs = 0xDEADBEEFu;
        QTest::newRow("0x63 record: compact record then Euler / 100") << item63(0x11, 0xDEADBEEFu, {src}) << gw;
    }
    {
        node_data_t n;
        n.eul[0] = 2000 / 100.0f;  // roll is the second value
        n.eul[1] = 1000 / 100.0f;  // pitch the first
        n.eul[2] = 900 / 10.0f;    // yaw in tenths
        // The literal bytes pin the order without help from the encoder: 1000 / 100 is a pitch of
        // 10, 2000 / 100 a roll of 20 and 900 / 10 a yaw of 90. The next row expects the same node
        // from the encoder, which ties the two together.
        QTest::newRow("0xD0 literal: pitch first, yaw / 10") << (bytes({0xD0}) + i16le({1000, 2000, 900}))
                                                             << singleOf(bytes({0xD0}), kUnknown, n, false, true);
        const float eul[3] = {20.0f, 10.0f, 90.0f};
        QTest::newRow("0xD0 encoded") << itemEuler(eul) << singleOf(bytes({0xD0}), kUnknown, n, false, true);
    }
    {
        node_data_t n;
        // The ends of the 16-bit range must come out as -32.768 and 32.767, without wrapping or
        // clamping.
        n.acc[0] = 1234 / 1000.0f, n.acc[1] = -32768 / 1000.0f, n.acc[2] = 32767 / 1000.0f;
        QTest::newRow("0xA0 acc / 1000") << (bytes({0xA0}) + i16le({1234, -32768, 32767}))
                                         << singleOf(bytes({0xA0}), kUnknown, n, false, false);
        node_data_t g;
        // 20000 tenths are 2000.0, and a single step of 1 is 0.1; the node is expected from 0xB0
        // and 0xB1 alike, which differ in their tag only.
        g.gyr[0] = -15 / 10.0f, g.gyr[1] = 20000 / 10.0f, g.gyr[2] = 1 / 10.0f;
        QTest::newRow("0xB0 gyr / 10") << (bytes({0xB0}) + i16le({-15, 20000, 1}))
                                       << singleOf(bytes({0xB0}), kUnknown, g, false, false);
        QTest::newRow("0xB1 gyr / 10") << (bytes({0xB1}) + i16le({-15, 20000, 1}))
                                       << singleOf(bytes({0xB1}), kUnknown, g, false, false);
        node_data_t m;
        m.mag[0] = 455 / 10.0f, m.mag[1] = -1 / 10.0f, m.mag[2] = 0.0f;
        QTest::newRow("0xC0 mag / 10") << (bytes({0xC0}) + i16le({455, -1, 0}))
                                       << singleOf(bytes({0xC0}), kUnknown, m, false, false);
    }
    {
        node_data_t n;
        // This item carries floats, not scaled integers, so the values must come back exactly, in
        // the order they were sent.
        n.quat[0] = 0.5f, n.quat[1] = -0.5f, n.quat[2] = 0.25f, n.quat[3] = -0.125f;
        QTest::newRow("0xD1 quaternion w x y z") << itemQuat(n.quat)
                                                 << singleOf(bytes({0xD1}), kUnknown, n, true, false);
        node_data_t p;
        p.prs = 98765.4375f;
        QTest::newRow("0xF0 pressure") << itemPressure(p.prs) << singleOf(bytes({0xF0}), kUnknown, p, false, false);
        node_data_t id;
        // Above 127, so an id that passes through a signed byte would show.
        id.id = 0xFE;
        QTest::newRow("0x90 node id") << itemNodeId(0xFE) << singleOf(bytes({0x90}), kUnknown, id, false, false);
    }
    {
        // Separate items make one node; its attitude flags are the frame's.
        node_data_t n;
        n.id = 5;
        n.acc[0] = 1.0f, n.acc[1] = 2.0f, n.acc[2] = 3.0f;
        n.gyr[0] = 10.0f, n.gyr[1] = 20.0f, n.gyr[2] = 30.0f;
        n.mag[0] = 1.5f, n.mag[1] = 2.5f, n.mag[2] = 3.5f;
        n.eul[0] = 20.0f, n.eul[1] = 10.0f, n.eul[2] = 90.0f;
        n.prs = 1000.0f;
        const QByteArray payload = itemNodeId(5) + itemAcc(n.acc) + itemGyr(n.gyr) + itemMag(n.mag) + itemEuler(n.eul)
                                   + itemPressure(n.prs);
        // Six items give six tags in payload order but a single node. The family stays unknown
        // because none of the items is a whole record.
        QTest::newRow("separate items") << payload
                                        << singleOf(bytes({0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xF0}), kUnknown, n, false, true);
    }
}

// Each row gets its own parser, so no stored record or counter reaches it from the row before.
void TestImuParser::fieldLayouts()
{
    QFETCH(QByteArray, payload);
    QFETCH(DecodedFrame, expected);
    ImuParser parser;
    COMPARE_FRAME(parser.parseFrame(payload), expected);
}

// Whole frames as the emulator streams them, against the encoder's own account of what a decoder
// must read: every kind, gateway batches of 0, 1 and 25 nodes.
void TestImuParser::sampleFrames_data()
{
    QTest::addColumn<FrameSpec>("spec");

    const struct
    {
        const char* name;
        FrameKind kind;
        int nodes;
    } rows[] = {
        {"0x91", FrameKind::Full91, 1},      {"0x93", FrameKind::Compact93, 1}, {"items", FrameKind::Items, 1},
        {"0x62 x0", FrameKind::Gateway62, 0}, {"0x62 x1", FrameKind::Gateway62, 1}, {"0x62 x25", FrameKind::Gateway62, 25},
        {"0x63 x0", FrameKind::Gateway63, 0}, {"0x63 x1", FrameKind::Gateway63, 1}, {"0x63 x25", FrameKind::Gateway63, 25},
    };
    // Nine kinds and sizes times three frame indices give 27 rows. The index selects other sample
    // values, so a layout that happens to fit one frame still has to fit two more.
    for (const auto& row : rows) {
        for (uint64_t frameIndex : {0u, 7u, 1234u}) {
            FrameSpec spec = sampleFrame(row.kind, frameIndex, row.nodes, 0x42);
            // The bytes of this time all differ, for example 01 02 03 0B at index 7, so a wrong
            // byte order cannot go unnoticed. It is set for each kind, and expectedFrame()
            // accounts for the kinds that do not send it.
            spec.gatewayTimestampMs = 0x01020304u + uint32_t(frameIndex);
            QTest::addRow("%s frame %llu", row.name, static_cast<unsigned long long>(frameIndex)) << spec;
        }
    }
}

void TestImuParser::sampleFrames()
{
    QFETCH(FrameSpec, spec);
    ImuParser parser;
    const DecodedFrame decoded = parser.parseFrame(encodePayload(spec));
    COMPARE_FRAME(decoded, expectedFrame(spec));
    // Checks the node count against the spec itself, so an expected frame that lost nodes in the
    // same way as the decoder would not hide it.
    if (spec.kind == FrameKind::Gateway62 || spec.kind == FrameKind::Gateway63)
        QCOMPARE(decoded.nodes.size(), spec.nodes.size());
}

// The walk: cut items, skipped bytes, several items in one payload.
void TestImuParser::payloadRules_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<DecodedFrame>("expected");

    const node_data_t a = distinctNode(3);
    // The second node differs in id, acceleration, pressure and temperature, so rows can tell
    // which record a value came from and whether the order was kept.
    node_data_t b = distinctNode(4);
    b.acc[0] = 0.75f, b.prs = 5.0f, b.temperature = 40.0f;
    const node_data_t zero;

    // --- gateway batches cut short
    {
        // The third record is cut: the walk goes on at its first byte, here a node-id item.
        QByteArray cutRecord(20, '\0');
        cutRecord[0] = char(0x90);
        cutRecord[1] = char(0x2A);
        // Cutting after the 8-byte header and two 76-byte records leaves the announced count at 3.
        // The two whole records must be kept, and 0x90 appears among the tags without adding a
        // third node.
        const QByteArray payload = truncated(item62(7, {a, b, a}), 8 + 2 * 76) + cutRecord;
        DecodedFrame e = frameOf(bytes({0x62, 0x90}), kGw62,
                                 {expectedNode(FrameKind::Gateway62, a), expectedNode(FrameKind::Gateway62, b)}, true,
                                 true, true);
        e.gatewayId = 7;
        QTest::newRow("0x62 announces 3, holds 2") << payload << e;
    }
    {
        // The header takes 8 bytes and one record 34, so 17 zero bytes are half a record. They
        // start no item either, which leaves 0x63 as the only tag.
        const QByteArray payload = truncated(item63(9, 1000, {a, b}), 8 + 34) + QByteArray(17, '\0');
        DecodedFrame e = frameOf(bytes({0x63}), kGw63, {expectedNode(FrameKind::Gateway63, a, 1000)}, true, true, true);
        e.gatewayId = 9;
        e.gatewayTimestampMs = 1000;
        QTest::newRow("0x63 announces 2, holds 1.5") << payload << e;
    }
    {
        // A complete header counts even if no record follows it whole: the frame has the gateway
        // id, an empty list and nodesComplete set, and no node of zeros is made up.
        DecodedFrame e = frameOf(bytes({0x62}), kGw62, {}, true, true, true);
        e.gatewayId = 1;
        QTest::newRow("0x62 first record cut") << (truncated(item62(1, {a}), 8) + QByteArray(40, '\0')) << e;
        DecodedFrame empty = frameOf(bytes({0x62, 0x90}), kGw62, {}, true, true, true);
        empty.gatewayId = 1;
        QTest::newRow("0x62 of no nodes, walk goes on") << (item62(1, {}) + itemNodeId(8)) << empty;
    }
    // Five bytes are less than the 8-byte header. Now the gateway part does not count: the frame
    // falls back to a single node, here all zeros, keeps the gateway family and has no attitude
    // flag set.
    QTest::newRow("0x62 header cut") << truncated(item62(1, {a}), 5)
                                     << singleOf(bytes({0x62}), kGw62, zero, false, false);
    QTest::newRow("0x63 alone") << bytes({0x63}) << singleOf(bytes({0x63}), kGw63, zero, false, false);
    // What follows a cut header is not looked at, even when it reads like an item.
    QTest::newRow("0x63 header cut ends the walk") << bytes({0x63, 0x90, 0x07})
                                                   << singleOf(bytes({0x63}), kGw63, zero, false, false);
    {
        node_data_t n;
        n.acc[0] = 0.5f, n.acc[1] = -0.25f, n.acc[2] = 2.0f;
        QTest::newRow("0x63 header cut after an item") << (itemAcc(n.acc) + truncated(item63(1, 5, {a}), 7))
                                                        << singleOf(bytes({0xA0, 0x63}), kGw63, n, false, false);
    }

    // --- fixed-size items cut at the end of the payload
    {
        node_data_t n;
        n.id = 7;
        n.quat[0] = 0.5f, n.quat[1] = 0.5f, n.quat[2] = -0.5f, n.quat[3] = 0.5f;
        // The cut record still adds its tag, sets the family and turns on both flags, although no
        // angle was read. The fields fed by earlier items keep their values, here id 7 and the
        // quaternion.
        QTest::newRow("0x91 cut: id and quaternion of earlier items, rest zero")
            << (itemNodeId(7) + itemQuat(n.quat) + truncated(item91(a), 40))
            << singleOf(bytes({0x90, 0xD1, 0x91}), kSingle, n, true, true);
    }
    QTest::newRow("0x91 cut after a complete one") << (item91(a) + truncated(item91(b), 50))
                                                   << singleOf(bytes({0x91, 0x91}), kSingle, a, true, true);
    // Unlike the 0x91 case above, the id from the earlier 0x90 item is lost and the node is all
    // zeros, because a cut 0x93 yields what the compact store holds.
    QTest::newRow("0x93 cut: the compact store knows no 0x90 id") << (itemNodeId(5) + truncated(item93(a), 10))
                                                                  << singleOf(bytes({0x90, 0x93}), kSingle, zero, true,
                                                                              false);
    {
        node_data_t n;
        n.acc[0] = 1.0f, n.acc[1] = 2.0f, n.acc[2] = 3.0f;
        // The acceleration 1, 2, 3 travels as 1000, 2000, 3000. The cut gyr item adds no new
        // integers, so the same three are divided by 10 and give 100, 200, 300.
        n.gyr[0] = 100.0f, n.gyr[1] = 200.0f, n.gyr[2] = 300.0f;  // the acc integers, read as gyr
        QTest::newRow("triple cut reuses the last raw triple") << (itemAcc(n.acc) + truncated(itemGyr(n.gyr), 4))
                                                               << singleOf(bytes({0xA0, 0xB0}), kUnknown, n, false, false);
        node_data_t m;
        m.mag[0] = 50.0f, m.mag[1] = -25.0f, m.mag[2] = 10.0f;
        // The Euler order applies to the reused integers too: the second, -250 / 100, is the roll,
        // the first, 500 / 100, the pitch, and the third, 100 / 10, the yaw.
        m.eul[0] = -2.5f, m.eul[1] = 5.0f, m.eul[2] = 10.0f;  // 500, -250, 100 as an Euler item
        QTest::newRow("0xD0 cut still sets hasEuler") << (itemMag(m.mag) + bytes({0xD0, 0x01}))
                                                      << singleOf(bytes({0xC0, 0xD0}), kUnknown, m, false, true);
    }
    {
        node_data_t n;
        n.quat[0] = 1.0f;
        // In contrast to the integer triples, the items from here on change nothing when cut,
        // apart from adding their tag a second time.
        QTest::newRow("0xD1 cut keeps the quaternion") << (itemQuat(n.quat) + truncated(itemQuat(a.quat), 9))
                                                       << singleOf(bytes({0xD1, 0xD1}), kUnknown, n, true, false);
        node_data_t p;
        p.prs = 100.0f;
        QTest::newRow("0xF0 cut keeps the pressure") << (itemPressure(100.0f) + truncated(itemPressure(200.0f), 3))
                                                     << singleOf(bytes({0xF0, 0xF0}), kUnknown, p, false, false);
        node_data_t id;
        id.id = 9;
        QTest::newRow("0x90 cut keeps the id") << (itemNodeId(9) + bytes({0x90}))
                                               << singleOf(bytes({0x90, 0x90}), kUnknown, id, false, false);
    }

    // --- bytes that start no item
    QTest::newRow("only unknown bytes") << bytes({0x00, 0x5A, 0xA5, 0xFF, 0x12})
                                        << frameOf(QByteArray(), kUnknown, {}, false, false, false);
    QTest::newRow("unknown bytes around a record") << (bytes({0x00, 0x5A, 0xFF}) + item91(a) + bytes({0x01, 0x02}))
                                                   << singleOf(bytes({0x91}), kSingle, a, true, true);
    {
        node_data_t n;
        n.acc[0] = 7 / 1000.0f, n.acc[1] = 0.0f, n.acc[2] = -1.0f;
        QTest::newRow("0x60 skipped whole, tag-like bytes inside") << (item60(0x91) + itemAcc(n.acc))
                                                                   << singleOf(bytes({0xA0}), kUnknown, n, false, false);
        // The two 0x91 bytes belong to the cut item. If the walk stepped over the first byte
        // alone, they would appear as tags and change the family.
        QTest::newRow("0x60 cut at the end") << (itemAcc(n.acc) + bytes({0x60, 0x91, 0x91}))
                                             << singleOf(bytes({0xA0}), kUnknown, n, false, false);
    }

    // --- several items in one payload
    {
        // More tags than the decoder gathers on the stack at once.
        QByteArray payload;
        QByteArray tags;
        node_data_t n;
        for (int k = 0; k < 150; ++k) {
            n.prs = float(k);
            n.id = uint8_t(k);
            payload += k % 2 ? itemPressure(n.prs) : itemNodeId(n.id);
            tags += char(k % 2 ? 0xF0 : 0x90);
        }
        // Even steps send an id and odd steps a pressure, so the last id is 148 while the pressure
        // ends at 149.
        n.id = 148;
        QTest::newRow("150 items, tags in payload order") << payload << singleOf(tags, kUnknown, n, false, false);
    }
    {
        // The later item replaces the acceleration alone; the remaining fields and the family are
        // still those of the full record.
        node_data_t n = a;
        n.acc[0] = 0.75f, n.acc[1] = -0.5f, n.acc[2] = 0.25f;
        QTest::newRow("a later item wins") << (item91(a) + itemAcc(n.acc))
                                           << singleOf(bytes({0x91, 0xA0}), kSingle, n, true, true);
        node_data_t c;
        static_cast<node_data_t&>(c) = expectedNode(FrameKind::Compact93, a);
        c.temperature = b.temperature;  // a compact record keeps the temperature and pressure it finds
        c.prs = b.prs;
        QTest::newRow("0x93 after 0x91 clears hasEuler, keeps temperature") << (item91(b) + item93(a))
                                                                            << singleOf(bytes({0x91, 0x93}), kSingle, c,
                                                                                        true, false);
    }
    {
        // The batch is empty, yet the values read from the 0x91 record are not turned into a node,
        // because a complete gateway header decides what the node list holds.
        DecodedFrame e = frameOf(bytes({0x91, 0x62}), kGw62, {}, true, true, true);
        e.gatewayId = 2;
        QTest::newRow("the last family wins") << (item91(a) + item62(2, {})) << e;
        // The reverse order: the family becomes that of the last record while the nodes are still
        // those of the batch. Code that reads the family alone would therefore mistake this frame
        // for one with a single streamed node.
        DecodedFrame g = frameOf(bytes({0x62, 0x91}), kSingle, {expectedNode(FrameKind::Gateway62, b)}, true, true, true);
        g.gatewayId = 2;
        QTest::newRow("a gateway header suppresses the single node") << (item62(2, {b}) + item91(a)) << g;
    }
    {
        // A 0x63 node takes temperature and pressure from whatever the walk holds when it starts:
        // here the last record of the 0x62 batch before it.
        NodeSnapshot third = expectedNode(FrameKind::Gateway63, a, 77);
        third.temperature = b.temperature;
        third.prs = b.prs;
        DecodedFrame e = frameOf(bytes({0x62, 0x63}), kGw63,
                                 {expectedNode(FrameKind::Gateway62, a), expectedNode(FrameKind::Gateway62, b), third},
                                 true, true, true);
        // The id and time of the second header replace those of the first, so the frame cannot
        // tell which gateway the first two nodes came from.
        e.gatewayId = 6;
        e.gatewayTimestampMs = 77;
        QTest::newRow("two batches share the node list") << (item62(5, {a, b}) + item63(6, 77, {a})) << e;
    }
}

void TestImuParser::payloadRules()
{
    QFETCH(QByteArray, payload);
    QFETCH(DecodedFrame, expected);
    ImuParser parser;
    COMPARE_FRAME(parser.parseFrame(payload), expected);
}

// The record stores live in the object; a cut record must never show the previous frame's values.
void TestImuParser::storesStartEmptyInEveryFrame()
{
    ImuParser parser;
    // Fills both record stores with nonzero values first; with a new parser the checks below would
    // pass even if nothing were ever cleared.
    parser.parseFrame(item91(distinctNode(3)) + item93(distinctNode(3)));
    const DecodedFrame full = parser.parseFrame(truncated(item91(distinctNode(4)), 30));
    COMPARE_FRAME(full, singleOf(bytes({0x91}), kSingle, node_data_t(), true, true));
    const DecodedFrame compact = parser.parseFrame(truncated(item93(distinctNode(4)), 12));
    COMPARE_FRAME(compact, singleOf(bytes({0x93}), kSingle, node_data_t(), true, false));
}

// A CRC-valid frame may carry NaN and infinities; the decoder hands them on unchanged.
void TestImuParser::nonFiniteFloatsPassThrough()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The special values are spread over different quantities and positions, and the finite ones
    // around them must stay as they are.
    node_data_t n = distinctNode(1);
    n.acc[0] = nan;
    n.gyr[1] = inf;
    n.mag[2] = -inf;
    n.prs = nan;
    n.eul[2] = -inf;
    n.quat[1] = nan;

    ImuParser parser;
    const DecodedFrame single = parser.parseFrame(item91(n));
    QCOMPARE(single.nodes.size(), 1);
    COMPARE_NODE(single.nodes.at(0), snapshotOf(n, true, true));
    // Checks the sign on its own, so that positive infinity cannot stand in for the negative one.
    QVERIFY(std::isinf(single.nodes.at(0).mag[2]) && single.nodes.at(0).mag[2] < 0);

    const DecodedFrame batch = parser.parseFrame(item62(1, {n, n}));
    QCOMPARE(batch.nodes.size(), 2);
    // Looks at the second node, to show that special values in the first record do not upset the
    // reading of the next.
    COMPARE_NODE(batch.nodes.at(1), snapshotOf(n, true, true));

    const DecodedFrame items = parser.parseFrame(itemQuat(n.quat) + itemPressure(inf));
    QVERIFY(std::isnan(items.nodes.at(0).quat[1]));
    QCOMPARE(items.nodes.at(0).prs, inf);
}

// The .moc include below belongs to the class above: with Q_OBJECT in a .cpp file, the generated
// code has to be compiled into this same file.
TAVIK_TEST_MAIN_CORE(TestImuParser)
#include "tst_imu_parser.moc"
