// The whole road of a data frame: the emulated device on a pseudo-terminal, the port on its own
// thread with the packet framer, the decoder and the dispatcher on this thread. Every frame the
// device sent with a good CRC must come out of the dispatcher once, in order, with the values
// the encoder says it carries.

#include "decoding_checks.h"
#include "device_emulator.h"
#include "frame_encoder.h"
#include "imu_parser.h"
#include "qx_uart_port.h"
#include "stream_dispatcher.h"
#include "test_main.h"

#include <QElapsedTimer>

#include <memory>

using namespace frame_encoder;

namespace {

// Generous: CI machines are slow and run tests in parallel.
constexpr int kArrivalTimeoutMs = 60000;
// The line counts as quiet once no frame has arrived for this long.
constexpr int kQuietMs = 300;

struct Received
{
    uint64_t seq = 0;
    PacketFormatFamily family = PacketFormatFamily::Unknown;
    QList<node_data_t> nodes;
    uint32_t gatewayTimestampMs = 0;
};

// The frame index the emulator built a payload from: its samples are a pure function of it, so
// the expected values come from the encoder and never from the decoder under test.
bool findSpec(const QByteArray& payload, FrameKind kind, int nodes, uint8_t gatewayId, const SampleOptions& options,
              uint64_t& nextIndex, FrameSpec& spec)
{
    constexpr uint64_t kSearchSpan = 200000;  // power-up streaming before the test takes over
    for (uint64_t index = nextIndex; index < nextIndex + kSearchSpan; ++index) {
        FrameSpec candidate = sampleFrame(kind, index, nodes, gatewayId, options);
        if (encodePayload(candidate) == payload) {
            spec = candidate;
            nextIndex = index + 1;
            return true;
        }
    }
    return false;
}

} // namespace

class TestDecodingEndToEnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStreamMetaTypes(); }
    void framesArriveWholeAndInOrder_data();
    void framesArriveWholeAndInOrder();

private:
    void waitForQuietLine(const QList<Received>& received);
};

void TestDecodingEndToEnd::framesArriveWholeAndInOrder_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("rateHz");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("faults");

    QTest::newRow("0x91") << int(FrameKind::Full91) << 1 << 1000 << 400 << false;
    QTest::newRow("0x93") << int(FrameKind::Compact93) << 1 << 1000 << 400 << false;
    QTest::newRow("separate items") << int(FrameKind::Items) << 1 << 1000 << 400 << false;
    QTest::newRow("0x62 of 25 nodes") << int(FrameKind::Gateway62) << 25 << 500 << 300 << false;
    QTest::newRow("0x63 of 25 nodes") << int(FrameKind::Gateway63) << 25 << 500 << 300 << false;
    // Bad CRCs, noise between frames, frames split over many reads and non-finite floats.
    QTest::newRow("0x91 on a bad line") << int(FrameKind::Full91) << 1 << 1000 << 300 << true;
    QTest::newRow("0x62 on a bad line") << int(FrameKind::Gateway62) << 25 << 500 << 200 << true;
}

void TestDecodingEndToEnd::framesArriveWholeAndInOrder()
{
    QFETCH(int, kind);
    QFETCH(int, nodes);
    QFETCH(int, rateHz);
    QFETCH(int, frames);
    QFETCH(bool, faults);
    const FrameKind frameKind = FrameKind(kind);
    constexpr uint8_t kGatewayId = 0x31;
    constexpr int kNonFiniteEvery = 9;

    DeviceEmulator device;
    device.setFrameKind(frameKind);
    device.setNodeCount(nodes);
    device.setGatewayId(kGatewayId);
    device.setRateHz(rateHz);
    QVERIFY(device.start());

    ImuParser parser;
    StreamDispatcher dispatcher;
    QList<Received> received;
    auto record = [&](const QList<node_data_t>& list, uint32_t gatewayTs) {
        received.append({dispatcher.snapshot().frameSeq, dispatcher.snapshot().packetFormat, list, gatewayTs});
    };
    connect(&dispatcher, &StreamDispatcher::singleNodeFrame, this, [&](const node_data_t& n) { record({n}, 0); });
    connect(&dispatcher, &StreamDispatcher::gatewayBatch62, this, [&](const QList<node_data_t>& n) { record(n, 0); });
    connect(&dispatcher, &StreamDispatcher::gatewayBatch63, this,
            [&](const QList<node_data_t>& n, uint32_t ts) { record(n, ts); });

    auto port = std::make_unique<QxUartPort>();
    // Queued into this thread, as the main window receives the port's payloads.
    connect(port.get(), &QxUartPort::kbootRecv, &dispatcher,
            [&](const QByteArray& payload) { dispatcher.publishFrame(parser.parseFrame(payload)); });
    QVERIFY(port->openUART(device.portName(), 921600));

    // The device streams from power-up: once its frames get through, stop it and let the line
    // drain, so that the frames counted below are exactly the ones asked for.
    QTRY_VERIFY_WITH_TIMEOUT(received.size() >= 3, kArrivalTimeoutMs);
    device.setOutputEnabled(false);
    waitForQuietLine(received);
    received.clear();
    device.clearSentFrames();

    SampleOptions options;
    options.rateHz = rateHz;
    if (faults) {
        device.setBadCrcEvery(7);
        device.setGarbageBetweenFrames(5, false);
        device.setWriteChunking(64, 1, true);
        device.setNonFiniteEvery(kNonFiniteEvery);
        options.nonFiniteEvery = kNonFiniteEvery;
    }
    device.sendFrames(frames);
    QTRY_COMPARE_WITH_TIMEOUT(device.sentFrameCount(), frames, kArrivalTimeoutMs);
    const QList<QByteArray> payloads = device.sentPayloads();
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), payloads.size(), kArrivalTimeoutMs);
    if (faults)
        QVERIFY2(payloads.size() < frames, "the bad-CRC frames must not count as sent payloads");
    else
        QCOMPARE(payloads.size(), frames);

    uint64_t nextIndex = 0;
    for (qsizetype k = 0; k < payloads.size(); ++k) {
        FrameSpec spec;
        QVERIFY2(findSpec(payloads.at(k), frameKind, nodes, kGatewayId, options, nextIndex, spec),
                 qPrintable(QStringLiteral("payload %1 is no sample frame").arg(k)));
        const DecodedFrame expected = expectedFrame(spec);
        const Received& got = received.at(k);
        if (k > 0)
            QCOMPARE(got.seq, received.at(k - 1).seq + 1);
        QCOMPARE(int(got.family), expected.family);
        QCOMPARE(got.gatewayTimestampMs, frameKind == FrameKind::Gateway63 ? expected.gatewayTimestampMs : 0u);
        QCOMPARE(got.nodes.size(), expected.nodes.size());
        for (qsizetype n = 0; n < got.nodes.size(); ++n) {
            const QString difference = decoding_checks::sampleDifference(got.nodes.at(n), expected.nodes.at(n));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("frame %1 node %2: %3").arg(k).arg(n).arg(difference)));
        }
    }
    QCOMPARE(dispatcher.snapshot().nodeIds.size(), qsizetype(frameKind == FrameKind::Gateway62 || frameKind == FrameKind::Gateway63 ? nodes : 1));

    QVERIFY(port->closeUART());
}

void TestDecodingEndToEnd::waitForQuietLine(const QList<Received>& received)
{
    QElapsedTimer sinceLast;
    sinceLast.start();
    QElapsedTimer overall;
    overall.start();
    qsizetype count = received.size();
    while (sinceLast.elapsed() < kQuietMs && overall.elapsed() < kArrivalTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qWait(10);
        if (received.size() != count) {
            count = received.size();
            sinceLast.restart();
        }
    }
}

TAVIK_TEST_MAIN_CORE(TestDecodingEndToEnd)
#include "tst_decoding_end_to_end.moc"
