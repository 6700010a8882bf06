// Pins the device emulator where a fault of its own would mislead every suite that drives it:
// the encoder's bytes, whole frames over the pty, the stop command, the information replies and
// the bootloader. The device side is read with a plain fd on the slave, not the program's port.

#include "device_emulator.h"
#include "frame_encoder.h"
#include "test_main.h"

#include <QElapsedTimer>
#include <QtEndian>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <functional>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

using namespace frame_encoder;

namespace {

// Generous: CI machines run suites in parallel.
constexpr int kTimeoutMs = 5000;

// Spaces only group the bytes for the reader: "5a a1" gives the two bytes 0x5A 0xA1.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// The slave side of the pty as a bare file descriptor.
class PtyReader
{
public:
    // A failed open leaves fd_ negative, which isOpen() reports. O_NOCTTY keeps the pty from
    // becoming the controlling terminal of the test, and O_NONBLOCK lets the time-outs below rest
    // on poll() alone.
    explicit PtyReader(const QString& path)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ >= 0) {
            // Raw mode is needed for binary data. With the default settings the terminal layer
            // would echo input, turn CR into LF, hold bytes back until a line ends and act on
            // control characters inside a frame.
            struct termios t;
            ::tcgetattr(fd_, &t);
            cfmakeraw(&t);
            ::tcsetattr(fd_, TCSANOW, &t);
        }
    }
    ~PtyReader()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }

    // Repeats until every byte is out, as a single write() may take only a part. A full buffer or
    // an interrupted call is tried again; another error ends it silently and shows up later as a
    // missing reply.
    void write(const QByteArray& bytes)
    {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0)
                done += n;
            else if (errno != EAGAIN && errno != EINTR)
                return;
        }
    }

    // Reads into buffer() until done(buffer()) holds or timeoutMs pass; false on time-out or hang-up.
    bool readUntil(const std::function<bool(const QByteArray&)>& done, int timeoutMs = kTimeoutMs)
    {
        // The condition is tested before the first read, so bytes already in the buffer can
        // satisfy it at once. Callers that want a fresh answer clear buffer() first. No Qt events
        // of this thread run during the wait.
        QElapsedTimer clock;
        clock.start();
        while (!done(buffer_)) {
            // One deadline covers all the reads: after 1200 of 5000 ms, the next poll() may wait
            // 3800 ms. A slow trickle of bytes therefore cannot stretch the time-out.
            const int left = timeoutMs - int(clock.elapsed());
            if (left <= 0 || !readSome(left))
                return false;
        }
        return true;
    }

    // Collects whatever arrives during ms (used only where the absence of bytes is the point).
    QByteArray readFor(int ms)
    {
        // Does not stop early, not even on a hang-up; the result of readSome() is ignored on
        // purpose.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            readSome(int(ms - clock.elapsed()));
        // This is the whole buffer, including what was there before the call, so a check for
        // silence needs an empty buffer or has to allow for the old bytes.
        return buffer_;
    }

    // Waits for at least one chunk and returns only it (buffer() keeps everything).
    QByteArray readChunk(int timeoutMs = kTimeoutMs)
    {
        // Remembers the old end of the buffer, so the result is just what one read() brought, at
        // most 4096 bytes, or empty on a time-out.
        const qsizetype before = buffer_.size();
        readSome(timeoutMs);
        return buffer_.mid(before);
    }

    // Handed out by mutable reference so that tests can clear it between a command and the next
    // reply.
    QByteArray& buffer() { return buffer_; }
    bool hungUp() const { return hungUp_; }

private:
    // Waits once and reads once. False means a hang-up only; a time-out or a passing error returns
    // true, and the caller's clock decides whether to go on.
    bool readSome(int timeoutMs)
    {
        // A negative time-out would make poll() wait for ever, hence the lower bound of 0.
        struct pollfd p = {fd_, POLLIN, 0};
        if (::poll(&p, 1, qMax(0, timeoutMs)) <= 0)
            return true;
        char buf[4096];
        // poll() also wakes for a hang-up without data, so it is the result of read() that tells
        // the two apart.
        const ssize_t n = ::read(fd_, buf, sizeof buf);
        if (n > 0) {
            buffer_.append(buf, n);
            return true;
        }
        // End of file, or an error that a retry cannot cure, means that the other side of the pty
        // is gone.
        if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
            hungUp_ = true;
            return false;
        }
        return true;
    }

    int fd_ = -1;
    QByteArray buffer_;
    bool hungUp_ = false;
};

// What a byte stream holds: the data packets with a good CRC, the count of bad ones, and the
// bytes outside any packet (text replies, garbage).
struct Parsed
{
    // Without the six header bytes, so they compare directly with the emulator's sentPayloads().
    QList<QByteArray> payloads;
    int badCrc = 0;
    QByteArray text;
    // Bytes of a packet that had begun but was not complete when the stream ended; 0 when the
    // stream stops on a packet boundary.
    int incompleteTail = 0;
};

// A packet is 5A A5, a 16-bit length, a 16-bit CRC, both little-endian, and then the payload. The
// wait conditions call this again and again on the growing buffer, and each call starts from byte
// 0 and keeps no state.
Parsed parseStream(const QByteArray& s)
{
    Parsed out;
    qsizetype i = 0;
    while (i < s.size()) {
        // Both start bytes are required, so a lone 0x5A counts as text. That holds for a 0x5A at
        // the very end too; once the next byte has arrived, a new pass over the longer buffer
        // sorts it correctly.
        if (uint8_t(s[i]) != 0x5A || i + 1 >= s.size() || uint8_t(s[i + 1]) != 0xA5) {
            out.text.append(s[i++]);
            continue;
        }
        // The length field cannot be trusted to be there before all six header bytes are: with
        // four bytes left the tail is 4 and parsing ends.
        if (i + 6 > s.size()) {
            out.incompleteTail = int(s.size() - i);
            break;
        }
        const int length = qFromLittleEndian<uint16_t>(s.constData() + i + 2);
        // The header is complete but the payload is not. A packet with length 76 needs 82 bytes
        // from i on.
        if (i + 6 + length > s.size()) {
            out.incompleteTail = int(s.size() - i);
            break;
        }
        const QByteArray packet = s.mid(i, 6 + length);
        // The CRC sits at offset 4 of the packet, after the length.
        if (packetCrc(packet) == qFromLittleEndian<uint16_t>(packet.constData() + 4))
            out.payloads.append(packet.mid(6));
        else
            ++out.badCrc;
        // A packet with a bad CRC is stepped over as a whole as well. This relies on its length
        // being right, and it keeps start bytes inside its payload from being taken for a new
        // packet.
        i += 6 + length;
    }
    return out;
}

// Bad frames count too, because the emulator did send them; an incomplete tail does not.
int framesIn(const QByteArray& stream)
{
    const Parsed p = parseStream(stream);
    return int(p.payloads.size()) + p.badCrc;
}

} // namespace

// The first group of slots checks the encoder alone. The others each build their own
// DeviceEmulator and PtyReader, so no device state passes from one slot or data row to the next.
// Where a slot has a partner ending in _data, it runs once for each row.
class TestDeviceEmulator : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValue();
    void encoderBytes_data();
    void encoderBytes();
    void recordLayouts();
    void quantisationReadBack();
    void sampleValues();

    void framesArriveWhole_data();
    void framesArriveWhole();
    void stopOutputStopsAtOnce();
    void infoReplyPerModel_data();
    void infoReplyPerModel();
    void replyLineEndingAndDelay();
    void settingCommands_data();
    void settingCommands();
    void kv50RebootKeepsOnlySavedSettings();
    void resetRestartsWithStoredRate();
    void hangUpAndPlugIn();

    void bootloaderSession();
    void bootloaderFaults();
    void bootloaderWindowExpires();
    void bootloaderTimesOutIntoTheApplication();
};

// ---------------------------------------------------------------- encoder

void TestDeviceEmulator::crcCheckValue()
{
    // 0x31C3 is the published check value of CRC-16/XMODEM for these nine digits; a wrong
    // polynomial, start value or bit order would give another number.
    QCOMPARE(crc16Xmodem(QByteArray("123456789")), uint16_t(0x31C3));
    // Continuing a CRC over a second range equals one pass over both.
    QCOMPARE(crc16Xmodem("56789", 5, crc16Xmodem("1234", 4)), uint16_t(0x31C3));
}

void TestDeviceEmulator::encoderBytes_data()
{
    QTest::addColumn<QByteArray>("actual");
    QTest::addColumn<QByteArray>("expected");

    // Chosen to show scaling and rounding: times 1000 these become 1000 (e8 03), -500 (0c fe) and
    // 1.1, which rounds to 1.
    const float acc[3] = {1.0f, -0.5f, 0.0011f};
    // Times 10 these become 123 (7b 00), -0.4, which rounds to 0, and 32767.
    const float gyr[3] = {12.3f, -0.04f, 3276.7f};
    // As the 0xD0 item stores them: pitch 10 * 100 = 1000 (e8 03), roll 20 * 100 = 2000 (d0 07),
    // yaw 90 * 10 = 900 (84 03).
    const float eul[3] = {20.0f, 10.0f, 90.0f};  // roll, pitch, yaw
    const float quat[4] = {1.0f, 0.0f, 0.0f, 0.0f};

    // The CRC is not 0 even without a payload, which shows that it runs over the header bytes as
    // well.
    QTest::newRow("empty data packet") << dataPacket({}) << hex("5a a5 00 00 fc 4b");
    // Its CRC holds a 0x5A byte, which a receiver must not take as a start byte.
    QTest::newRow("data packet 90 05") << dataPacket(hex("90 05")) << hex("5a a5 02 00 83 5a 90 05");
    QTest::newRow("ack") << ack() << hex("5a a1");
    QTest::newRow("nak") << nak() << hex("5a a2");
    QTest::newRow("ack abort") << ackAbort() << hex("5a a3");
    QTest::newRow("ping") << ping() << hex("5a a6");
    // Ten bytes in all with the CRC at the end; the bootloader tests wait for exactly that many.
    QTest::newRow("ping response") << pingResponse() << hex("5a a7 00 02 01 50 00 00 aa ea");
    // The length 8 is four bytes of command header, whose last byte is the number of parameters,
    // plus one 32-bit parameter.
    QTest::newRow("get property command") << commandPacket(kCmdGetProperty, {kPropCurrentVersion})
                                          << hex("5a a4 08 00 73 d4 07 00 00 01 01 00 00 00");
    // Two parameters, so the length is 12: first the status, then the command that is being
    // answered.
    QTest::newRow("generic response") << genericResponse(kCmdFlashEraseRegion, 0)
                                      << hex("5a a4 0c 00 ba 55 a0 00 00 02 00 00 00 00 02 00 00 00");
    QTest::newRow("property response") << getPropertyResponse(0, 128)
                                       << hex("5a a4 0c 00 a1 6d a7 00 00 02 00 00 00 00 80 00 00 00");
    // With the last argument false the value is left out, not sent as 0: one parameter and a
    // length of 8, against 12 in the row above.
    QTest::newRow("unknown property response") << getPropertyResponse(kStatusUnknownProperty, 0, false)
                                               << hex("5a a4 08 00 92 68 a7 00 00 01 3c 28 00 00");
    // All 16 bits of the CRC are inverted (fc 4b becomes 03 b4) and the rest stays as it was, so a
    // receiver can still find the end of the packet.
    QTest::newRow("bad crc") << withBadCrc(dataPacket({})) << hex("5a a5 00 00 03 b4");

    QTest::newRow("0x90 id") << itemNodeId(5) << hex("90 05");
    QTest::newRow("0xA0 acc /1000") << itemAcc(acc) << hex("a0 e8 03 0c fe 01 00");
    // 3276.7 * 10 = 32767 exactly: the top of the i16 range, not saturated past it.
    QTest::newRow("0xB0 gyr /10") << itemGyr(gyr) << hex("b0 7b 00 00 00 ff 7f");
    QTest::newRow("0xB1 gyr /10") << itemGyr(gyr, 0xB1) << hex("b1 7b 00 00 00 ff 7f");
    QTest::newRow("0xC0 mag /10") << itemMag(gyr) << hex("c0 7b 00 00 00 ff 7f");
    // Pitch first, roll second, yaw in tenths.
    QTest::newRow("0xD0 euler") << itemEuler(eul) << hex("d0 e8 03 d0 07 84 03");
    // Floats go out as their four little-endian bytes: 1.0 is 0x3F800000, hence 00 00 80 3f.
    QTest::newRow("0xD1 quat") << itemQuat(quat) << hex("d1 00 00 80 3f 00 00 00 00 00 00 00 00 00 00 00 00");
    QTest::newRow("0xF0 pressure") << itemPressure(101325.0f) << hex("f0 80 e6 c5 47");
    // Only the start of this item is compared.
    QTest::newRow("0x60") << item60(0x11).left(3) << hex("60 11 11");
    // Keeps the tag and the first axis: an item that ends in the middle of its data.
    QTest::newRow("cut item") << truncated(itemAcc(acc), 3) << hex("a0 e8 03");
}

void TestDeviceEmulator::encoderBytes()
{
    // Compared as hex text so that a failure prints readable bytes.
    QFETCH(QByteArray, actual);
    QFETCH(QByteArray, expected);
    QCOMPARE(actual.toHex(' '), expected.toHex(' '));
}

void TestDeviceEmulator::recordLayouts()
{
    // Few fields are set, each to a value of its own, and they sit at the edges of their groups. A
    // swapped group or a shifted offset then lands on a zero or on a wrong number. The expected
    // bytes take the other fields to be 0.
    node_data_t n;
    n.id = 7;
    n.temperature = -3.4f;  // an i8 of whole degrees: -3
    n.prs = 101325.0f;
    n.timestampMs = 0x01020304;
    n.acc[0] = 1.0f;
    n.gyr[2] = -2.5f;
    n.mag[1] = 45.6f;
    n.eul[0] = 11.0f;
    n.eul[2] = -179.99f;
    n.quat[0] = 0.5f;
    n.quat[3] = -1.0f;

    const QByteArray full = item91(n);
    // 12 bytes of tag, id, temperature, pressure and time, then 16 floats: acc at 12, gyr at 24,
    // mag at 36, Euler at 48 and quaternion at 60, which makes 12 + 64 = 76.
    QCOMPARE(full.size(), 76);
    QCOMPARE(full.left(4).toHex(' '), QByteArray("91 07 00 fd"));
    QCOMPARE(full.mid(4, 4).toHex(' '), QByteArray("80 e6 c5 47"));
    QCOMPARE(full.mid(8, 4).toHex(' '), QByteArray("04 03 02 01"));
    QCOMPARE(full.mid(12, 4).toHex(' '), QByteArray("00 00 80 3f"));   // acc x
    QCOMPARE(full.mid(32, 4).toHex(' '), QByteArray("00 00 20 c0"));   // gyr z
    QCOMPARE(full.mid(48, 4).toHex(' '), QByteArray("00 00 30 41"));   // roll
    QCOMPARE(full.mid(60, 4).toHex(' '), QByteArray("00 00 00 3f"));   // quat w
    QCOMPARE(full.mid(72, 4).toHex(' '), QByteArray("00 00 80 bf"));   // quat z

    // acc, MAG, GYR, quat: magnetic field comes before the angular rate.
    QCOMPARE(item93(n).toHex(' '),
             QByteArray("93 07 e8 03 00 00 00 00 00 00 c8 01 00 00 00 00 00 00 e7 ff 00 40 00 00 00 00 01 80"));

    // Eight header bytes, then records of 34: the 28 of a 0x93 item plus three 16-bit Euler
    // angles.
    const QByteArray batch63 = item63(9, 0x0A0B0C0D, {n, n});
    QCOMPARE(batch63.size(), 8 + 2 * 34);
    QCOMPARE(batch63.left(8).toHex(' '), QByteArray("63 09 02 00 0d 0c 0b 0a"));
    // Looks at the second record, so that a wrong stride shows. The comparison starts after the
    // tag byte.
    QCOMPARE(batch63.mid(8 + 34 + 1, 27), item93(n).mid(1));
    // 11 * 100 = 1100 (4c 04) and -179.99 * 100 = -17999 (b1 b9). Unlike in a 0xD0 item, roll
    // comes first and yaw has hundredths.
    QCOMPARE(batch63.mid(8 + 28, 6).toHex(' '), QByteArray("4c 04 00 00 b1 b9"));  // roll, pitch, yaw /100

    // The last argument sets the node count in the header apart from the records that follow,
    // which makes a batch that promises more than it holds.
    const QByteArray batch62 = item62(3, {n, n, n}, 0, 5);
    QCOMPARE(batch62.size(), 8 + 3 * 76);
    QCOMPARE(batch62.left(4).toHex(' '), QByteArray("62 03 05 00"));  // declared 5, three records
    QCOMPARE(batch62.mid(8 + 76, 76), full);
}

void TestDeviceEmulator::quantisationReadBack()
{
    // Expected values in the stream tests come from expectedNode(), so it has to lose exactly what
    // the wire format loses. Each input here hits one limit: rounding, saturation, NaN or a field
    // that the format lacks.
    node_data_t n;
    n.acc[0] = 0.0014f;   // 1.4 -> 1 -> 0.001
    n.acc[1] = 40.0f;     // beyond the i16 range: saturates at 32.767
    n.acc[2] = std::numeric_limits<float>::quiet_NaN();  // an i16 has no NaN: 0
    n.gyr[0] = -0.05f;    // -0.5 rounds away from zero: -1 -> -0.1
    n.quat[0] = 1.0f;
    n.eul[0] = 1.234f;
    n.eul[2] = 123.46f;
    n.temperature = 300.0f;
    n.prs = std::numeric_limits<float>::infinity();

    const NodeSnapshot c = expectedNode(FrameKind::Compact93, n);
    // The quotient repeats the step of a reader that divides the stored integer, here 1, by the
    // scale.
    QCOMPARE(c.acc[0], 1.0f / 1000.0f);
    QCOMPARE(c.acc[1], 32767.0f / 1000.0f);
    QCOMPARE(c.acc[2], 0.0f);
    QCOMPARE(c.gyr[0], -1.0f / 10.0f);
    // 1.0 survives the 16-bit form unchanged, as it is stored as 32767 and divided by the same
    // number.
    QCOMPARE(c.quat[0], 1.0f);
    QCOMPARE(c.eul[0], 0.0f);   // a compact record has no Euler angles
    QVERIFY(c.hasQuaternion && !c.hasEuler);

    const NodeSnapshot items = expectedNode(FrameKind::Items, n);
    // 1.234 * 100 = 123.4 is stored as 123, so 1.23 comes back.
    QCOMPARE(items.eul[0], 123.0f / 100.0f);
    // 123.46 * 10 = 1234.6 is stored as 1235, so 123.5 comes back.
    QCOMPARE(items.eul[2], 1235.0f / 10.0f);  // 0xD0 carries yaw in tenths
    QVERIFY(std::isinf(items.prs));            // a float item passes inf through

    const NodeSnapshot full = expectedNode(FrameKind::Full91, n);
    QCOMPARE(full.temperature, 127.0f);        // the i8 saturates
    QCOMPARE(full.acc[0], 0.0014f);            // floats travel unchanged

    // A compact record carries no time of its own, so the node takes the gateway's time, given as
    // the last argument.
    const NodeSnapshot g63 = expectedNode(FrameKind::Gateway63, n, 4242);
    QCOMPARE(g63.timestampMs, 4242u);
    // The same yaw as above keeps its second decimal here: 12346 / 100 = 123.46.
    QCOMPARE(g63.eul[2], 12346.0f / 100.0f);

    // Sample number 10 with three nodes from gateway 5.
    FrameSpec spec = sampleFrame(FrameKind::Gateway63, 10, 3, 5);
    const DecodedFrame f = expectedFrame(spec);
    QCOMPARE(f.nodes.size(), 3);
    QCOMPARE(f.gatewayId, uint8_t(5));
    QCOMPARE(f.gatewayTimestampMs, spec.gatewayTimestampMs);
    QCOMPARE(f.tags, QByteArray("\x63"));
    QCOMPARE(f.packetFamily(), PacketFormatFamily::GatewayAggregation93Compact63);
    QVERIFY(f.nodesComplete);
    // The time is still set in spec; only the kind changes, so the 0 below comes from the format
    // and not from the input.
    spec.kind = FrameKind::Gateway62;
    QCOMPARE(expectedFrame(spec).gatewayTimestampMs, 0u);  // only a 0x63 header defines it
}

void TestDeviceEmulator::sampleValues()
{
    // A sample must depend on its arguments alone: framesArriveWhole() rebuilds frame 0 and
    // expects the very bytes that were streamed. The comparison over the raw memory covers every
    // field at once.
    const node_data_t a = sampleNode(123, 2);
    const node_data_t b = sampleNode(123, 2);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&a), sizeof a),
             QByteArray(reinterpret_cast<const char*>(&b), sizeof b));
    // Node indices start at 0 and ids at 1, so index 2 has id 3.
    QCOMPARE(a.id, uint8_t(3));
    QVERIFY(sampleNode(123, 1).acc[0] != a.acc[0]);  // nodes differ
    // Steps of 7 share no factor with 25, so over the run each of the 25 node indices occurs at
    // different sample numbers.
    for (uint64_t i = 0; i < 2000; i += 7) {
        const node_data_t n = sampleNode(i, int(i % 25));
        const float norm = std::sqrt(n.quat[0] * n.quat[0] + n.quat[1] * n.quat[1] + n.quat[2] * n.quat[2]
                                     + n.quat[3] * n.quat[3]);
        QVERIFY(std::fabs(norm - 1.0f) < 1e-5f);
        // Half-open: 180 degrees has to appear as -180.
        QVERIFY(n.eul[2] >= -180.0f && n.eul[2] < 180.0f);
        for (int k = 0; k < 3; ++k)
            QVERIFY(std::isfinite(n.acc[k]) && std::isfinite(n.gyr[k]) && std::isfinite(n.mag[k]));
    }
    // Samples count from 0, so with every fourth one spoiled, index 2 is still finite and index 3
    // is the first to hold NaN and inf.
    SampleOptions withNan;
    withNan.nonFiniteEvery = 4;
    QVERIFY(std::isfinite(sampleNode(2, 0, withNan).acc[0]));
    QVERIFY(std::isnan(sampleNode(3, 0, withNan).acc[0]));
    QVERIFY(std::isinf(sampleNode(3, 0, withNan).gyr[1]));
}

// ---------------------------------------------------------------- stream

void TestDeviceEmulator::framesArriveWhole_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("badCrcEvery");
    QTest::addColumn<int>("garbage");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<QByteArray>("firstBytes");

    QTest::newRow("0x91") << int(FrameKind::Full91) << 1 << 0 << 0 << 0 << hex("91 01");
    QTest::newRow("0x93") << int(FrameKind::Compact93) << 1 << 0 << 0 << 0 << hex("93 01");
    QTest::newRow("items") << int(FrameKind::Items) << 1 << 0 << 0 << 0 << hex("90 01 a0");
    // 25 nodes (0x19) make a payload of 8 + 25 * 76 = 1908 bytes, the longest frame in this table.
    QTest::newRow("0x62 x25") << int(FrameKind::Gateway62) << 25 << 0 << 0 << 0 << hex("62 01 19");
    // A batch without nodes is still a frame: its payload is the eight header bytes.
    QTest::newRow("0x63 x0") << int(FrameKind::Gateway63) << 0 << 0 << 0 << 0 << hex("63 01 00");
    // Of 40 frames 10 have a bad CRC, 200 garbage bytes lie between them, and a frame of 82 bytes
    // cannot pass in one piece of at most 13.
    QTest::newRow("faults: bad crc, garbage, pieces") << int(FrameKind::Full91) << 1 << 4 << 5 << 13 << hex("91");
}

void TestDeviceEmulator::framesArriveWhole()
{
    QFETCH(int, kind);
    QFETCH(int, nodes);
    QFETCH(int, badCrcEvery);
    QFETCH(int, garbage);
    QFETCH(int, chunk);
    QFETCH(QByteArray, firstBytes);
    constexpr int kFrames = 40;

    DeviceEmulator emu;
    // The free-running stream stays off, so that only sendFrames() produces frames and the count
    // can be exact.
    emu.setOutputEnabled(false);
    emu.setFrameKind(FrameKind(kind));
    emu.setNodeCount(nodes);
    emu.setRateHz(1000);
    emu.setBadCrcEvery(badCrcEvery);
    emu.setGarbageBetweenFrames(garbage);
    emu.setWriteChunking(chunk, 1, true);
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    QVERIFY(reader.isOpen());

    // The reader is already open and in raw mode at this point, so no frame meets the default
    // terminal settings.
    emu.sendFrames(kFrames);
    QVERIFY(reader.readUntil([](const QByteArray& s) { return framesIn(s) >= kFrames; }));
    QCOMPARE(reader.readFor(100).size(), reader.buffer().size());  // and no frame more
    const Parsed got = parseStream(reader.buffer());

    QCOMPARE(emu.sentFrameCount(), kFrames);
    // The payloads read are those with a good CRC, so equality also shows that the emulator's
    // record leaves out the spoiled frames, while sentFrameCount() includes them.
    QCOMPARE(got.payloads, emu.sentPayloads());
    // The integer quotient is exact here: 40 / 4 = 10. The test for 0 avoids a division by zero in
    // the rows without this fault.
    QCOMPARE(got.badCrc, badCrcEvery ? kFrames / badCrcEvery : 0);
    QCOMPARE(got.text.size(), qsizetype(garbage) * kFrames);
    // Garbage without a 0x5A cannot be mistaken for the start of a packet, which is what makes the
    // byte count above reliable.
    QVERIFY(!got.text.contains('\x5A'));
    for (const QByteArray& p : got.payloads)
        QVERIFY2(p.startsWith(firstBytes), p.left(8).toHex(' ').constData());
    // The first streamed frame is sample frame 0 of its kind (node id = the address ID 1).
    FrameSpec first = sampleFrame(FrameKind(kind), 0, nodes, 1, SampleOptions{1000, 0});
    // A single device streams under its address ID, while a batch keeps the ids of its nodes. The
    // condition also keeps first() away from the empty list of the row without nodes.
    if (FrameKind(kind) != FrameKind::Gateway62 && FrameKind(kind) != FrameKind::Gateway63)
        first.nodes.first().id = 1;
    QCOMPARE(got.payloads.first().toHex(' '), encodePayload(first).toHex(' '));
}

void TestDeviceEmulator::stopOutputStopsAtOnce()
{
    DeviceEmulator emu;
    emu.setRateHz(1000);
    emu.setWriteChunking(7, 1);  // keeps frames queued behind the one being written
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    // Lets the stream get going first, so the stop command arrives in the middle of the output.
    QVERIFY(reader.readUntil([](const QByteArray& s) { return framesIn(s) >= 20; }));

    // The frames still on their way are read along with the reply; parseStream() separates the
    // text from them.
    reader.write("AT+EOUT=0\r\n");
    QVERIFY(reader.readUntil([](const QByteArray& s) { return parseStream(s).text.contains("OK\r\n"); }));
    // At 1000 Hz this is time enough for a stream that had not stopped to show itself.
    reader.readFor(150);
    // Every frame written arrived whole, and nothing followed the reply: no frame started
    // after the command was read, and queued ones were dropped.
    const Parsed got = parseStream(reader.buffer());
    QCOMPARE(got.incompleteTail, 0);
    QVERIFY(reader.buffer().endsWith("OK\r\n"));
    // Frames dropped from the queue must not be in the record either, or this comparison would
    // fail.
    QCOMPARE(got.payloads, emu.sentPayloads());
    QVERIFY(!emu.outputEnabled());

    // Taken while the output is off, so the number stands still. The buffer is not cleared, and
    // therefore the wait below counts from the first frame of the test.
    const int stoppedAt = emu.sentFrameCount();
    reader.write("AT+EOUT=1\r\n");
    QVERIFY(reader.readUntil([&](const QByteArray& s) { return framesIn(s) >= stoppedAt + 10; }));
    QCOMPARE(emu.receivedCommands(), QStringList({"AT+EOUT=0", "AT+EOUT=1"}));
}

void TestDeviceEmulator::infoReplyPerModel_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("modelLine");
    QTest::addColumn<QByteArray>("expected");

    // An empty model line means the model's own first line. The remaining lines come from the
    // default settings, such as 100 Hz and ID 1.
    QTest::newRow("legacy") << int(DeviceEmulator::Model::Legacy) << QString()
                            << QByteArray("KV310\r\nBuild: 2024-03-18 10:42:07 FW 1.4.2\r\nODR: 100Hz\r\n"
                                          "ID: 0x01\r\nMODE: 9 AXIS (AHRS)\r\n");
    QTest::newRow("kv50") << int(DeviceEmulator::Model::Kv50) << QString()
                          << QByteArray("QX210\r\nBuild: 2024-05-02 16:20:11 FW 2.0.3\r\n"
                                        "UUID: 4E1F0A3C-77B2-4D19-9C55-1A2B3C4D5E6F\r\nODR: 100Hz\r\n"
                                        "ATT MODE: 1 (AHRS)\r\n");
    QTest::newRow("gateway") << int(DeviceEmulator::Model::Gateway) << QString()
                             << QByteArray("KV310GW\r\nBuild: 2023-11-20 09:05:44 FW 1.1.0\r\nODR: 100Hz\r\n"
                                           "ID: 0x01\r\nNODES: 4\r\n");
    QTest::newRow("unknown") << int(DeviceEmulator::Model::Unknown) << QString()
                             << QByteArray("MT-900 Sensor\r\nBuild: 2022-01-10 12:00:00 FW 0.9.1\r\nODR: 100Hz\r\n"
                                           "ID: 0x01\r\n");
    // Only the first line is replaced; the rest is still the legacy reply.
    QTest::newRow("model line") << int(DeviceEmulator::Model::Legacy) << QString("NW-TK70 IMU")
                                << QByteArray("NW-TK70 IMU\r\nBuild: 2024-03-18 10:42:07 FW 1.4.2\r\n"
                                              "ODR: 100Hz\r\nID: 0x01\r\nMODE: 9 AXIS (AHRS)\r\n");
    QTest::newRow("silent") << int(DeviceEmulator::Model::Silent) << QString() << QByteArray();
}

void TestDeviceEmulator::infoReplyPerModel()
{
    QFETCH(int, model);
    QFETCH(QString, modelLine);
    QFETCH(QByteArray, expected);

    DeviceEmulator emu;
    emu.setOutputEnabled(false);
    emu.setModel(DeviceEmulator::Model(model));
    emu.setModelLine(modelLine);
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    reader.write("AT+INFO\r\n");
    // A silent model gives no reply to wait for. The command must first be seen as received,
    // because silence before that would prove nothing.
    if (expected.isEmpty()) {
        QTRY_COMPARE_WITH_TIMEOUT(emu.receivedCommands().size(), 1, kTimeoutMs);
        QCOMPARE(reader.readFor(300), QByteArray());
    } else {
        // The size is enough to end the wait; the full comparison after it shows any difference in
        // the bytes.
        QVERIFY(reader.readUntil([&](const QByteArray& s) { return s.size() >= expected.size(); }));
        QCOMPARE(reader.buffer(), expected);
    }
    QCOMPARE(emu.infoReply(), expected);
}

void TestDeviceEmulator::replyLineEndingAndDelay()
{
    DeviceEmulator emu;
    emu.setOutputEnabled(false);
    emu.setReplyLineEnding("\n");
    emu.setReplyDelayMs(250);
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    QElapsedTimer clock;
    // Started before the write, so the measured time contains the whole delay. Only the lower
    // limit is checked, since a busy machine may take longer.
    clock.start();
    reader.write("AT+EOUT=0\r\n");
    QVERIFY(reader.readUntil([](const QByteArray& s) { return s.endsWith("OK\n"); }));
    QVERIFY(clock.elapsed() >= 250);
    QCOMPARE(reader.buffer(), QByteArray("OK\n"));
}

void TestDeviceEmulator::settingCommands_data()
{
    QTest::addColumn<int>("model");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QByteArray>("infoLine");

    // Each row sends one command and then reads the information reply. Rows that expect ERROR name
    // the old value in the last column, to show that a refused command changed nothing.
    const int legacy = int(DeviceEmulator::Model::Legacy);
    const int kv50 = int(DeviceEmulator::Model::Kv50);
    QTest::newRow("AT+ODR") << legacy << "AT+ODR=200" << QByteArray("OK") << QByteArray("ODR: 200Hz");
    // The argument is decimal although the reply prints hex: 31 is 0x1F.
    QTest::newRow("AT+ID hex") << legacy << "AT+ID=31" << QByteArray("OK") << QByteArray("ID: 0x1F");
    QTest::newRow("AT+MODE") << legacy << "AT+MODE=0" << QByteArray("OK") << QByteArray("MODE: 6 AXIS (VRU)");
    QTest::newRow("AT rate not offered") << legacy << "AT+ODR=250" << QByteArray("ERROR") << QByteArray("ODR: 100Hz");
    QTest::newRow("LOG/CONFIG word on AT") << legacy << "SAVECONFIG" << QByteArray("ERROR") << QByteArray("ODR: 100Hz");
    // The command takes a period in seconds: 1 / 0.004 = 250 Hz.
    QTest::newRow("ONTIME") << kv50 << "LOG KV91 ONTIME 0.004" << QByteArray("OK") << QByteArray("ODR: 250Hz");
    QTest::newRow("ONTIME 1 s") << kv50 << "LOG KV91 ONTIME 1" << QByteArray("OK") << QByteArray("ODR: 1Hz");
    // 0.0025 s would be 400 Hz, which this model refuses.
    QTest::newRow("ONTIME not offered") << kv50 << "LOG KV91 ONTIME 0.0025" << QByteArray("ERROR")
                                        << QByteArray("ODR: 100Hz");
    QTest::newRow("CONFIG ATT MODE") << kv50 << "CONFIG ATT MODE 0" << QByteArray("OK")
                                     << QByteArray("ATT MODE: 0 (VRU)");
    QTest::newRow("AT+ID on LOG/CONFIG") << kv50 << "AT+ID=5" << QByteArray("ERROR") << QByteArray("ODR: 100Hz");
}

void TestDeviceEmulator::settingCommands()
{
    QFETCH(int, model);
    QFETCH(QString, command);
    QFETCH(QByteArray, reply);
    QFETCH(QByteArray, infoLine);

    DeviceEmulator emu;
    emu.setOutputEnabled(false);
    emu.setModel(DeviceEmulator::Model(model));
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    reader.write(command.toLatin1() + "\r\n");
    // Either answer is a single line, so the first line end completes it.
    QVERIFY(reader.readUntil([](const QByteArray& s) { return s.endsWith("\r\n"); }));
    QCOMPARE(reader.buffer(), reply + "\r\n");
    reader.buffer().clear();
    reader.write("AT+INFO\r\n");
    // Asked for after the command was answered, so its length already fits the new setting. It
    // serves only to tell when the reply is complete; the content is checked on the bytes from the
    // pty.
    const QByteArray expected = emu.infoReply();
    QVERIFY(reader.readUntil([&](const QByteArray& s) { return s.size() >= expected.size(); }));
    QVERIFY2(reader.buffer().contains(infoLine + "\r\n"), reader.buffer().constData());
}

void TestDeviceEmulator::kv50RebootKeepsOnlySavedSettings()
{
    DeviceEmulator emu;
    emu.setOutputEnabled(false);
    emu.setModel(DeviceEmulator::Model::Kv50);
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    // Clears the buffer first, so that the OK of an earlier command cannot pass for the new one.
    auto command = [&](const QByteArray& text) {
        reader.buffer().clear();
        reader.write(text + "\r\n");
        // After a reboot the device streams again: look for the reply between the frames.
        return reader.readUntil([](const QByteArray& s) { return parseStream(s).text.contains("OK\r\n"); });
    };

    // 1 / 0.02 = 50 Hz.
    QVERIFY(command("LOG KV91 ONTIME 0.02"));
    QCOMPARE(emu.settings().rateHz, 50);
    QCOMPARE(emu.rateHz(), 50);  // applies to the stream at once
    QVERIFY(command("REBOOT"));
    // The OK to REBOOT does not yet mean that the restart took place, so the counter is awaited
    // before the settings are read.
    QTRY_COMPARE_WITH_TIMEOUT(emu.resetCount(), 1, kTimeoutMs);
    // The test switched the output off at the start, so seeing it on shows that the restart turned
    // it on.
    QTRY_VERIFY_WITH_TIMEOUT(emu.outputEnabled(), kTimeoutMs);  // up again
    QCOMPARE(emu.settings().rateHz, 100);  // not saved: lost

    // The same change once more, now with SAVECONFIG before the restart: this single difference
    // decides whether 50 Hz survives.
    QVERIFY(command("LOG KV91 ONTIME 0.02"));
    QVERIFY(command("SAVECONFIG"));
    QVERIFY(command("REBOOT"));
    QTRY_COMPARE_WITH_TIMEOUT(emu.resetCount(), 2, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(emu.outputEnabled(), kTimeoutMs);
    QCOMPARE(emu.settings().rateHz, 50);
    QCOMPARE(emu.savedSettings().rateHz, 50);
}

void TestDeviceEmulator::resetRestartsWithStoredRate()
{
    DeviceEmulator emu;
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    // Makes sure that the device streams at its first rate before anything is changed.
    QVERIFY(reader.readUntil([](const QByteArray& s) { return framesIn(s) >= 3; }));
    reader.write("AT+ODR=10\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(emu.settings().rateHz, 10, kTimeoutMs);
    QCOMPARE(emu.rateHz(), 100);  // the AT set applies it at the next restart

    reader.write("AT+RST\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(emu.resetCount(), 1, kTimeoutMs);
    // The frame count goes on across a restart, so growth from here is what shows the stream
    // running again.
    const int before = emu.sentFrameCount();
    QTRY_VERIFY_WITH_TIMEOUT(emu.sentFrameCount() > before, kTimeoutMs);  // streams again after the silence
    // No save command was sent: for this command set the new rate outlives a restart by itself,
    // unlike on the Kv50.
    QCOMPARE(emu.rateHz(), 10);
    QVERIFY(!emu.inBootloader());
}

void TestDeviceEmulator::hangUpAndPlugIn()
{
    // The working directory is the private one from TestEnvironment, so the link cannot meet
    // another process's file.
    const QString link = QDir::currentPath() + "/ttyIMU";
    DeviceEmulator emu;
    QVERIFY(emu.start(link));
    QCOMPARE(QFileInfo(link).symLinkTarget(), emu.slavePath());
    QCOMPARE(emu.portName(), link);
    {
        PtyReader reader(link);
        QVERIFY(reader.readUntil([](const QByteArray& s) { return framesIn(s) >= 2; }));
        emu.hangUp();
        // The condition never holds, so this returns on a hang-up or after the full time-out;
        // hungUp() then tells which one it was.
        reader.readUntil([](const QByteArray&) { return false; }, kTimeoutMs);
        QVERIFY(reader.hungUp());
    }
    QVERIFY(emu.isHungUp());
    // exists() follows the link and is false for a dangling one too, so isSymLink() is needed to
    // show that the link itself is gone.
    QVERIFY(!QFileInfo::exists(link) && !QFileInfo(link).isSymLink());

    QVERIFY(emu.plugIn());
    // Opened by the same link as before, as an application would that knows only the configured
    // port name.
    PtyReader again(link);
    QVERIFY(again.readUntil([](const QByteArray& s) { return framesIn(s) >= 2; }));
    emu.stop();
    QVERIFY(!QFileInfo(link).isSymLink());
}

// ---------------------------------------------------------------- bootloader

namespace {

// Reads one response the way a bootloader client expects it: an ACK, then a command packet.
QByteArray readAckAndResponse(PtyReader& reader)
{
    // Called after the command was written, yet it loses nothing: bytes enter the buffer only
    // through reads of this class, and none has happened since the write.
    reader.buffer().clear();
    const bool ok = reader.readUntil([](const QByteArray& s) {
        // Two bytes of ACK and six of packet header make 8, and the length field lies at 2 + 2 =
        // 4. A generic response has length 12, so 20 bytes are awaited.
        return s.size() >= 8 && s.startsWith(ack()) && s.size() >= 8 + qFromLittleEndian<uint16_t>(s.constData() + 4);
    });
    // The ACK is cut off, so the result compares directly with the encoder's packets. It is empty
    // on a time-out.
    return ok ? reader.buffer().mid(2) : QByteArray();
}

uint32_t responseU32(const QByteArray& response, int index)
{
    // Parameters begin after six bytes of packet header and four of command header: index 0 is at
    // byte 10, index 1 at byte 14. The response must hold at least 14 + 4 * index bytes.
    return qFromLittleEndian<uint32_t>(response.constData() + 10 + 4 * index);
}

// The ping has to come soon after the OK, while the device still listens for one before it starts
// the application. The ping response is left in the buffer for the caller to check.
void enterBootloader(PtyReader& reader)
{
    reader.write("AT+RST\r\n");
    QVERIFY(reader.readUntil([](const QByteArray& s) { return s.endsWith("OK\r\n"); }));
    reader.buffer().clear();
    reader.write(ping());
    QVERIFY(reader.readUntil([](const QByteArray& s) { return s.size() >= 10; }));
}

} // namespace

void TestDeviceEmulator::bootloaderSession()
{
    DeviceEmulator emu;
    emu.setOutputEnabled(false);
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());

    enterBootloader(reader);
    QCOMPARE(reader.buffer(), pingResponse());
    // The ping response carries its CRC in its last two bytes, over the eight before them.
    QCOMPARE(crc16Xmodem(reader.buffer().left(8)), qFromLittleEndian<uint16_t>(reader.buffer().constData() + 8));
    QVERIFY(emu.inBootloader());

    const DeviceEmulator::BootloaderConfig cfg = emu.bootloaderConfig();
    const struct { uint8_t tag; uint32_t value; } properties[] = {
        {kPropCurrentVersion, cfg.currentVersion}, {kPropMaxPacketSize, cfg.maxPacketSize},
        {kPropFlashSizeInBytes, cfg.flashSizeInBytes}, {kPropSystemDeviceId, cfg.systemDeviceId},
        {kPropFlashSectorSize, cfg.flashSectorSize},
    };
    // A log of every packet the client sends, compared at the end with what the emulator received.
    // It begins with the ping that enterBootloader() sent.
    QList<QByteArray> sent = {ping()};
    for (const auto& p : properties) {
        sent << commandPacket(kCmdGetProperty, {p.tag});
        reader.write(sent.last());
        const QByteArray r = readAckAndResponse(reader);
        QCOMPARE(r, getPropertyResponse(0, p.value));
    }
    // Pins the default: the loop below cuts the image into pieces of 32 bytes and relies on it.
    QCOMPARE(cfg.maxPacketSize, 32u);
    QCOMPARE(cfg.systemDeviceId, 0xCDAB3412u);

    sent << commandPacket(kCmdGetProperty, {0x42});
    reader.write(sent.last());
    QCOMPARE(readAckAndResponse(reader), getPropertyResponse(kStatusUnknownProperty, 0, false));

    // Erase a range that starts and ends inside sectors: whole sectors go.
    const uint32_t base = 0x8000;
    // Zeros on both sides of the range make the effect visible: erased bytes read 0xFF and
    // untouched ones stay 0.
    emu.setFlash(base - 16, QByteArray(16 + 5000, '\0'));
    sent << commandPacket(kCmdFlashEraseRegion, {base, 1000});
    reader.write(sent.last());
    QCOMPARE(readAckAndResponse(reader), genericResponse(kCmdFlashEraseRegion, 0));
    // 1000 bytes were asked for and 2048 are erased; the 16 bytes on either side must keep their
    // zeros.
    QCOMPARE(emu.flash(base, 2048), QByteArray(2048, char(0xFF)));
    QCOMPARE(emu.flash(base - 16, 16), QByteArray(16, '\0'));
    QCOMPARE(emu.flash(base + 2048, 16), QByteArray(16, '\0'));

    QByteArray image(1000, '\0');
    // As 7 is odd, 256 bytes in a row are all different, so a chunk that is lost, repeated or
    // misplaced changes the result.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(i * 7 + 3);
    sent << commandPacket(kCmdWriteMemory, {base, uint32_t(image.size())});
    reader.write(sent.last());
    // This first response opens the data phase; data packets sent before it would not be accepted.
    QCOMPARE(readAckAndResponse(reader), genericResponse(kCmdWriteMemory, 0));
    // 1000 bytes make 31 chunks of 32 and a last one of 8, so a short final packet is covered too.
    for (int offset = 0; offset < image.size(); offset += 32) {
        sent << dataPacket(image.mid(offset, 32));
        reader.buffer().clear();
        reader.write(sent.last());
        QVERIFY(reader.readUntil([](const QByteArray& s) { return s.size() >= 2; }));
        if (offset + 32 < image.size()) {
            QCOMPARE(reader.buffer().left(2), ack());
        } else {
            // The last chunk's ACK is followed by the write's final response.
            QVERIFY(reader.readUntil([](const QByteArray& s) { return s.size() >= 20; }));
            QCOMPARE(reader.buffer(), ack() + genericResponse(kCmdWriteMemory, 0));
        }
    }
    QCOMPARE(emu.flash(base, image.size()), image);

    sent << commandPacket(kCmdReset, {});
    reader.write(sent.last());
    QCOMPARE(readAckAndResponse(reader), genericResponse(kCmdReset, 0));
    // The response to the reset goes out before the restart, so leaving the bootloader has to be
    // awaited.
    QTRY_VERIFY_WITH_TIMEOUT(!emu.inBootloader(), kTimeoutMs);
    QCOMPARE(emu.bootloaderPackets(), sent);  // exactly the bytes the client sent
    QTRY_VERIFY_WITH_TIMEOUT(emu.outputEnabled(), kTimeoutMs);
    // The old response still in the buffer does no harm: it starts with 5A A4, which framesIn()
    // does not count.
    QVERIFY(reader.readUntil([](const QByteArray& s) { return framesIn(s) >= 2; }));  // streams again
    // One restart from AT+RST and one from the bootloader's reset command.
    QCOMPARE(emu.resetCount(), 2);
}

void TestDeviceEmulator::bootloaderFaults()
{
    DeviceEmulator emu;
    emu.setOutputEnabled(false);
    // The faults are set before start(): the ping response breaks off after two bytes for 300 ms,
    // and data packet 1, counted from 0, gets a NAK.
    emu.setSplitPingResponse(2, 300);
    emu.setNakOnDataPacket(1);
    emu.setEraseStatus(kStatusFlashAlignmentError);
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());

    reader.write("AT+RST\r\n");
    QVERIFY(reader.readUntil([](const QByteArray& s) { return s.endsWith("OK\r\n"); }));
    reader.buffer().clear();
    reader.write(ping());
    // The pause makes the first read return only the first piece, which readUntil() would have
    // hidden.
    QCOMPARE(reader.readChunk(), pingResponse().left(2));  // then a pause before the rest
    QVERIFY(reader.readUntil([](const QByteArray& s) { return s.size() >= 10; }));
    QCOMPARE(reader.buffer(), pingResponse());

    emu.setFlash(0x1000, QByteArray(64, '\x55'));
    reader.write(commandPacket(kCmdFlashEraseRegion, {0x1000, 64}));
    const QByteArray erase = readAckAndResponse(reader);
    QCOMPARE(responseU32(erase, 0), uint32_t(kStatusFlashAlignmentError));
    QCOMPARE(responseU32(erase, 1), uint32_t(kCmdFlashEraseRegion));
    QCOMPARE(emu.flash(0x1000, 64), QByteArray(64, '\x55'));  // a failed erase erases nothing

    // Writing over unerased flash can only clear bits.
    reader.write(commandPacket(kCmdWriteMemory, {0x1000, 64}));
    QCOMPARE(readAckAndResponse(reader), genericResponse(kCmdWriteMemory, 0));
    // Over 0x55 this leaves 0x55 & 0x0F = 0x05, a value that neither a plain overwrite nor an
    // untouched byte would give.
    const QByteArray chunk(32, '\x0F');
    auto sendChunk = [&]() {
        reader.buffer().clear();
        reader.write(dataPacket(chunk));
        reader.readUntil([](const QByteArray& s) { return s.size() >= 2; });
        // Only the acknowledgement is of interest: after the last chunk the final response may
        // follow it in the same read.
        return reader.buffer().left(2);
    };
    QCOMPARE(sendChunk(), ack());
    QCOMPARE(sendChunk(), nak());  // packet 1, once
    QCOMPARE(sendChunk(), ack());  // its resend is taken
    // Both halves hold the data, so the refused packet did not move the write position and its
    // resend filled the second 32 bytes.
    QCOMPARE(emu.flash(0x1000, 64), QByteArray(64, '\x05'));

    // A data packet outside a data phase is aborted; a command with a bad CRC is refused.
    QCOMPARE(sendChunk(), ackAbort());
    reader.buffer().clear();
    reader.write(withBadCrc(commandPacket(kCmdGetProperty, {1})));
    QVERIFY(reader.readUntil([](const QByteArray& s) { return s.size() >= 2; }));
    QCOMPARE(reader.buffer(), nak());
}

void TestDeviceEmulator::bootloaderWindowExpires()
{
    DeviceEmulator emu;
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    reader.write("AT+RST\r\n");
    QTRY_COMPARE_WITH_TIMEOUT(emu.resetCount(), 1, kTimeoutMs);
    // New frames after the reset are the sign that the window for a ping is over and the
    // application runs.
    const int before = emu.sentFrameCount();
    QTRY_VERIFY_WITH_TIMEOUT(emu.sentFrameCount() > before, kTimeoutMs);
    // A ping after the window reaches the application, which does not answer it.
    reader.buffer().clear();
    reader.write(ping());
    reader.readFor(100);
    QVERIFY(!emu.inBootloader());
    // The device is streaming, so silence cannot be expected; the search is for the first two
    // bytes of a ping response among the frames.
    QVERIFY(!reader.buffer().contains(QByteArray("\x5A\xA7", 2)));
}

// Every packet from the host holds the bootloader; silence as long as its time-out starts the
// application, which streams again without a restart. An erase set never to answer gets its ACK
// only.
void TestDeviceEmulator::bootloaderTimesOutIntoTheApplication()
{
    DeviceEmulator emu;
    emu.setOutputEnabled(false);
    DeviceEmulator::BootloaderConfig config;
    // Short enough to run out within the test, but well above the 300 ms pauses of the loop below.
    config.bootTimeoutMs = 1000;
    config.eraseNeverAnswers = true;
    emu.setBootloaderConfig(config);
    QVERIFY(emu.start());
    PtyReader reader(emu.slavePath());
    enterBootloader(reader);

    // Longer than the time-out in all, but never silent that long.
    for (int i = 0; i < 4; ++i) {
        // Four pauses of 300 ms add up to 1200 ms, more than the 1000 ms limit, so the bootloader
        // stays only if each command starts the time anew.
        reader.buffer().clear();
        reader.write(commandPacket(kCmdGetProperty, {kPropMaxPacketSize}));
        QVERIFY(!readAckAndResponse(reader).isEmpty());
        reader.readFor(300);
        QVERIFY(emu.inBootloader());
    }
    reader.buffer().clear();
    reader.write(commandPacket(kCmdFlashEraseRegion, {0x1000, 64}));
    // The buffer was cleared and no stream runs in the bootloader, so the two bytes of the ACK
    // must be all that arrives.
    QCOMPARE(reader.readFor(300), ack());

    QTRY_VERIFY_WITH_TIMEOUT(!emu.inBootloader(), kTimeoutMs);
    QCOMPARE(emu.resetCount(), 1);  // the AT+RST only
    reader.buffer().clear();
    // The output was switched off at the start of the test, so these frames show that the
    // application started with its stream on.
    QVERIFY(reader.readUntil([](const QByteArray& s) { return framesIn(s) >= 2; }));
}

// Creates the private directory before the application object, then runs the slots without a GUI.
// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
TAVIK_TEST_MAIN_CORE(TestDeviceEmulator)
#include "tst_device_emulator.moc"
