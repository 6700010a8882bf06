// The receive framer and its CRC, fed byte streams directly (no port). Packets are built by the
// emulator's frame encoder, which is written from the wire tables independently of the framer.

#include "frame_encoder.h"
#include "kboot_protocol.h"
#include "test_main.h"

#include <QByteArray>
#include <QList>

using Chunks = QList<QByteArray>;

namespace {

QByteArray repeated(char c, int n)
{
    return QByteArray(n, c);
}

// A payload whose packet holds no start byte after its first, so a decoder hunting through its
// remains never starts a false packet there.
QByteArray payloadWithoutStartByte(int size, char seed = 1)
{
    QByteArray payload(size, '\0');
    for (int i = 0; i < size; ++i)
        payload[i] = static_cast<char>((seed + i * 7) % 0x50 + 1);
    while (frame_encoder::dataPacket(payload).indexOf(char(0x5A), 1) >= 0)
        payload[0] = static_cast<char>(payload[0] + 1);
    return payload;
}

// A data header whose length field claims `length` bytes, with a matching CRC.
QByteArray dataHeader(int length)
{
    QByteArray header = QByteArray::fromHex("5aa5");
    header.append(static_cast<char>(length & 0xFF));
    header.append(static_cast<char>(length >> 8));
    header.append(2, '\0');
    const uint16_t crc = frame_encoder::packetCrc(header);
    header[4] = static_cast<char>(crc & 0xFF);
    header[5] = static_cast<char>(crc >> 8);
    return header;
}

struct Recorder
{
    explicit Recorder(KbootProtocol& kboot)
    {
        QObject::connect(&kboot, &KbootProtocol::kbootRecv, &kboot, [this](const QByteArray& p) { payloads.append(p); });
    }
    QList<QByteArray> payloads;
};

} // namespace

class TestKbootProtocol : public QObject
{
    Q_OBJECT

private slots:
    void crcCheckValue();
    void crcMatchesBitwiseReference();
    void crcOfPacketsMatchesEncoder();
    void streams_data();
    void streams();
    void packetCompletesOnlyWithItsLastByte();
    void clientEmptyingBufferMidPacket_data();
    void clientEmptyingBufferMidPacket();
    void huntingKeepsHeadAndBoundsMemory();
    void clearResetsEverything();
};

void TestKbootProtocol::crcCheckValue()
{
    const QByteArray check("123456789");
    uint16_t crc = 0;
    KbootProtocol::crc16(&crc, reinterpret_cast<const uint8_t*>(check.constData()), static_cast<uint32_t>(check.size()));
    QCOMPARE(crc, uint16_t(0x31C3));

    // The running form continues where it left off.
    crc = 0;
    KbootProtocol::crc16(&crc, reinterpret_cast<const uint8_t*>(check.constData()), 4);
    KbootProtocol::crc16(&crc, reinterpret_cast<const uint8_t*>(check.constData()) + 4, 5);
    QCOMPARE(crc, uint16_t(0x31C3));
}

// The table-driven CRC folds eight bytes at a time: every length around those steps, and every
// split of the running form, against the polynomial division done bit by bit.
void TestKbootProtocol::crcMatchesBitwiseReference()
{
    auto bitwise = [](const QByteArray& bytes) {
        uint16_t crc = 0;
        for (const char c : bytes) {
            crc ^= static_cast<uint16_t>(static_cast<uint8_t>(c) << 8);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021) : static_cast<uint16_t>(crc << 1);
        }
        return crc;
    };
    QByteArray bytes;
    for (int i = 0; i < 40; ++i)
        bytes.append(static_cast<char>((i * 89 + 17) & 0xFF));
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.constData());
    for (int length = 0; length <= bytes.size(); ++length) {
        const uint16_t expected = bitwise(bytes.left(length));
        for (int split = 0; split <= length; ++split) {
            uint16_t crc = 0;
            KbootProtocol::crc16(&crc, data, static_cast<uint32_t>(split));
            KbootProtocol::crc16(&crc, data + split, static_cast<uint32_t>(length - split));
            QCOMPARE(crc, expected);
        }
    }
}

void TestKbootProtocol::crcOfPacketsMatchesEncoder()
{
    const QList<QByteArray> packets = {
        frame_encoder::dataPacket(QByteArray()),
        frame_encoder::dataPacket(QByteArray::fromHex("91")),
        frame_encoder::dataPacket(repeated('\xFF', KbootProtocol::kMaxPayloadLength)),
        frame_encoder::genericResponse(frame_encoder::kCmdWriteMemory, 10200),
    };
    for (const QByteArray& packet : packets)
        QCOMPARE(KbootProtocol::do_crc_check(packet), frame_encoder::packetCrc(packet));
    // What the client sends, checked against the encoder's packets of the same content.
    uint32_t params[2] = {0x08000000, 1000};
    QCOMPARE(KbootProtocol::buildCommandPacket(0x02, 2, params),
             frame_encoder::commandPacket(0x02, QVector<uint32_t>{0x08000000, 1000}));
    QCOMPARE(KbootProtocol::buildCommandPacket(0x0B, 0, nullptr), frame_encoder::commandPacket(0x0B, QVector<uint32_t>{}));
    const QByteArray chunk = QByteArray::fromHex("0001020304050607");
    QCOMPARE(KbootProtocol::buildDataPacket(chunk), frame_encoder::dataPacket(chunk));
}

void TestKbootProtocol::streams_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QList<QByteArray>>("payloads");
    QTest::addColumn<bool>("responseFlag");
    QTest::addColumn<QByteArray>("bufferHead");  // what frameBuffer must start with (null: not checked)
    QTest::addColumn<int>("state");

    using namespace frame_encoder;
    const QByteArray a = payloadWithoutStartByte(20, 1);
    const QByteArray b = payloadWithoutStartByte(33, 9);
    const QByteArray max = payloadWithoutStartByte(KbootProtocol::kMaxPayloadLength, 3);
    const QByteArray pa = dataPacket(a);
    const QByteArray pb = dataPacket(b);
    const QByteArray response = genericResponse(kCmdFlashEraseRegion, 0);
    const int hunting = KbootProtocol::Hunting;

    QTest::newRow("two packets in one chunk") << Chunks{pa + pb} << QList<QByteArray>{a, b} << true << QByteArray(b) << hunting;
    QTest::newRow("one packet over three chunks")
        << Chunks{pa.left(3), pa.mid(3, 10), pa.mid(13)} << QList<QByteArray>{a} << true << QByteArray(a) << hunting;
    QTest::newRow("payload 2041 accepted") << Chunks{dataPacket(max)} << QList<QByteArray>{max} << true << QByteArray() << hunting;
    // The claimed body is skipped while hunting; the packet after it is found.
    QTest::newRow("length 2042 rejected")
        << Chunks{dataHeader(2042) + repeated('\x01', 2042) + pb} << QList<QByteArray>{b} << true << QByteArray(b) << hunting;
    // The second start byte is taken as a type and rejected; that packet is lost.
    QTest::newRow("5A 5A A5 loses the packet")
        << Chunks{QByteArray(1, char(0x5A)) + pa + pb} << QList<QByteArray>{b} << true << QByteArray(b) << hunting;
    QTest::newRow("empty payload") << Chunks{dataPacket(QByteArray())} << QList<QByteArray>{QByteArray()} << true
                                   << QByteArray() << hunting;
    QTest::newRow("bad CRC dropped silently")
        << Chunks{withBadCrc(pa) + pb} << QList<QByteArray>{b} << true << QByteArray(b) << hunting;
    QTest::newRow("text before a packet") << Chunks{QByteArray("OK\r\nKV310\r\n") + pa} << QList<QByteArray>{a} << true
                                          << QByteArray(a) << hunting;
    QTest::newRow("response stays at the head with what follows")
        << Chunks{response + "tail"} << QList<QByteArray>{} << true << QByteArray(response + "tail") << hunting;
    QTest::newRow("ACK head") << Chunks{ack() + "x"} << QList<QByteArray>{} << false << QByteArray::fromHex("5aa178")
                              << hunting;
    QTest::newRow("NAK head") << Chunks{nak()} << QList<QByteArray>{} << false << nak() << hunting;
    QTest::newRow("AckAbort head") << Chunks{ackAbort()} << QList<QByteArray>{} << false << ackAbort() << hunting;
    QTest::newRow("unknown type") << Chunks{QByteArray::fromHex("5ab0")} << QList<QByteArray>{} << false
                                  << QByteArray::fromHex("5ab0") << hunting;
    QTest::newRow("ping sets the flag") << Chunks{ping()} << QList<QByteArray>{} << true << ping() << hunting;
    // Raised as soon as the type byte is in, before the other 8 bytes.
    QTest::newRow("ping response flag at its type byte")
        << Chunks{pingResponse().left(2)} << QList<QByteArray>{} << true << pingResponse().left(2)
        << int(KbootProtocol::Collecting);
    QTest::newRow("whole ping response kept")
        << Chunks{pingResponse().left(4), pingResponse().mid(4)} << QList<QByteArray>{} << true << pingResponse()
        << hunting;
}

void TestKbootProtocol::streams()
{
    QFETCH(Chunks, chunks);
    QFETCH(QList<QByteArray>, payloads);
    QFETCH(bool, responseFlag);
    QFETCH(QByteArray, bufferHead);
    QFETCH(int, state);

    KbootProtocol kboot;
    Recorder recorder(kboot);
    for (const QByteArray& chunk : chunks)
        kboot.serial_read(chunk);
    QCOMPARE(recorder.payloads, payloads);
    QCOMPARE(kboot.responseFlag(), responseFlag);
    if (!bufferHead.isNull())
        QCOMPARE(kboot.frameBuffer().left(bufferHead.size()), bufferHead);
    QCOMPARE(kboot.decodeState(), state);
}

void TestKbootProtocol::packetCompletesOnlyWithItsLastByte()
{
    const QByteArray packet = frame_encoder::dataPacket(payloadWithoutStartByte(12));
    KbootProtocol kboot;
    Recorder recorder(kboot);
    for (int i = 0; i < packet.size(); ++i) {
        QCOMPARE(recorder.payloads.size(), 0);
        kboot.serial_read(packet.mid(i, 1));
    }
    QCOMPARE(recorder.payloads.size(), 1);

    // An empty payload is complete with its sixth byte.
    const QByteArray empty = frame_encoder::dataPacket(QByteArray());
    kboot.serial_read(empty.left(5));
    QCOMPARE(recorder.payloads.size(), 1);
    kboot.serial_read(empty.mid(5));
    QCOMPARE(recorder.payloads.size(), 2);
    QVERIFY(recorder.payloads.last().isEmpty());
}

void TestKbootProtocol::clientEmptyingBufferMidPacket_data()
{
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("restArrives");
    const QByteArray packet = frame_encoder::dataPacket(payloadWithoutStartByte(40));
    for (int cut = 1; cut < packet.size(); cut += (cut < 8 ? 1 : 9)) {
        QTest::addRow("after %d bytes, rest follows", cut) << cut << true;
        QTest::addRow("after %d bytes, rest lost", cut) << cut << false;
    }
}

// The client empties the buffer before each send, possibly in the middle of a packet. The packet
// being collected is then gone; the decoder must neither read its header out of the emptied buffer nor
// take the bootloader's reply as the rest of that packet.
void TestKbootProtocol::clientEmptyingBufferMidPacket()
{
    QFETCH(int, cut);
    QFETCH(bool, restArrives);
    const QByteArray packet = frame_encoder::dataPacket(payloadWithoutStartByte(40));
    const QByteArray response = frame_encoder::genericResponse(frame_encoder::kCmdWriteMemory, 0);

    KbootProtocol kboot;
    Recorder recorder(kboot);
    kboot.serial_read(packet.left(cut));
    // What every command send does first; 0 passes returns at once.
    QVERIFY(!kboot.serial_send_and_wait_resp(QByteArray::fromHex("5aa6"), 0));
    QVERIFY(kboot.frameBuffer().isEmpty());
    if (restArrives)
        kboot.serial_read(packet.mid(cut));
    kboot.serial_read(response);

    QVERIFY(recorder.payloads.isEmpty());
    QVERIFY(kboot.responseFlag());
    QCOMPARE(kboot.frameBuffer(), response);
    QCOMPARE(kboot.decodeState(), int(KbootProtocol::Hunting));
}

void TestKbootProtocol::huntingKeepsHeadAndBoundsMemory()
{
    KbootProtocol kboot;
    Recorder recorder(kboot);
    const QByteArray text = QByteArray("LOG ENABLE OK\r\n").repeated(20000);

    // A long text reply right after an ACK: the ACK stays readable at the head.
    kboot.serial_read(frame_encoder::ack());
    for (int i = 0; i < 10; ++i)
        kboot.serial_read(text);
    QCOMPARE(kboot.frameBuffer().left(2), frame_encoder::ack());
    QVERIFY(kboot.frameBuffer().size() <= KbootProtocol::kHuntKeepLimit);
    QVERIFY(kboot.frameBuffer().capacity() <= 2 * KbootProtocol::kHuntKeepLimit);

    // Noise in many small chunks, then a packet: found, and memory stayed bounded.
    for (int i = 0; i < 5000; ++i)
        kboot.serial_read(QByteArray("noise-without-start-byte "));
    QVERIFY(kboot.frameBuffer().size() <= KbootProtocol::kHuntKeepLimit);
    const QByteArray payload = payloadWithoutStartByte(30);
    kboot.serial_read(frame_encoder::dataPacket(payload));
    QCOMPARE(recorder.payloads, QList<QByteArray>{payload});
}

void TestKbootProtocol::clearResetsEverything()
{
    const QByteArray packet = frame_encoder::dataPacket(payloadWithoutStartByte(16));
    KbootProtocol kboot;
    Recorder recorder(kboot);
    kboot.serial_read(frame_encoder::ping() + packet.left(9));
    QVERIFY(kboot.responseFlag());
    kboot.clear();
    QCOMPARE(kboot.decodeState(), int(KbootProtocol::Hunting));
    QVERIFY(!kboot.responseFlag());
    QVERIFY(kboot.frameBuffer().isEmpty());
    // The cut packet's remains are hunted through; the next whole packet is decoded.
    kboot.serial_read(packet.mid(9) + packet);
    QCOMPARE(recorder.payloads.size(), 1);
}

TAVIK_TEST_MAIN_CORE(TestKbootProtocol)
#include "tst_kboot_protocol.moc"
