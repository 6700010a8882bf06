// A recording of a live stream: the emulated device on a pseudo-terminal, the port on its own
// thread, the decoder and the dispatcher feeding the recording window as the main window wires
// them. Every frame the device sent during the recording must be one row, in order, holding the
// values the encoder says the frame carries, formatted as the layout prescribes.

#include "csv_test_files.h"
#include "device_emulator.h"
#include "form_record.h"
#include "frame_encoder.h"
#include "imu_parser.h"
#include "qx_uart_port.h"
#include "stream_dispatcher.h"
#include "test_main_widgets.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <memory>

using namespace frame_encoder;
using namespace csv_test;

namespace {

// Generous: CI machines are slow and run tests in parallel.
constexpr int kArrivalTimeoutMs = 60000;
// The line counts as quiet once no frame has arrived for this long.
constexpr int kQuietMs = 300;
constexpr uint8_t kGatewayId = 0x31;

// The frame index the emulator built a payload from: its samples are a pure function of it, so
// the expected values come from the encoder, never from the code under test.
bool findSpec(const QByteArray& payload, FrameKind kind, int nodes, const SampleOptions& options,
              uint64_t& nextIndex, FrameSpec& spec)
{
    constexpr uint64_t kSearchSpan = 200000;  // power-up streaming before the recording
    for (uint64_t index = nextIndex; index < nextIndex + kSearchSpan; ++index) {
        FrameSpec candidate = sampleFrame(kind, index, nodes, kGatewayId, options);
        if (encodePayload(candidate) == payload) {
            spec = candidate;
            nextIndex = index + 1;
            return true;
        }
    }
    return false;
}

// The reference formatting, straight from QByteArray::number.
QByteArrayList fixed(const float* values, int count, int decimals)
{
    QByteArrayList fields;
    for (int i = 0; i < count; ++i)
        fields.append(QByteArray::number(double(values[i]), 'f', decimals));
    return fields;
}

QByteArrayList singleNodeValues(const node_data_t& n)
{
    QByteArrayList fields{QByteArray::number(n.timestampMs), QByteArray::number(double(n.prs), 'g', 6),
                          QByteArray::number(double(n.temperature), 'g', 6)};
    fields += fixed(n.acc, 3, 3);
    fields += fixed(n.gyr, 3, 3);
    fields += fixed(n.mag, 3, 2);
    fields += fixed(n.eul, 3, 2);
    fields += fixed(n.quat, 4, 3);
    return fields;
}

QByteArrayList groupValues(const node_data_t& n)
{
    QByteArrayList fields{QByteArray::number(n.id)};
    fields += fixed(n.acc, 3, 3);
    fields += fixed(n.gyr, 3, 2);
    fields += fixed(n.mag, 3, 2);
    fields += fixed(n.eul, 3, 2);
    fields += fixed(n.quat, 4, 3);
    return fields;
}

} // namespace

class RecordingEndToEndTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerStreamMetaTypes(); }
    void everyFrameIsOneRow_data();
    void everyFrameIsOneRow();

private:
    template <typename T>
    T* widget(form_record& window, const char* name)
    {
        return window.findChild<T*>(QLatin1String(name));
    }
    void waitForQuietLine(const int& received);
};

void RecordingEndToEndTest::everyFrameIsOneRow_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("rateHz");
    QTest::addColumn<int>("frames");

    QTest::newRow("single module 0x91") << int(FrameKind::Full91) << 1 << 500 << 1500;
    QTest::newRow("gateway 0x62 of 25 nodes") << int(FrameKind::Gateway62) << 25 << 200 << 600;
    QTest::newRow("gateway 0x63 of 25 nodes") << int(FrameKind::Gateway63) << 25 << 200 << 600;
}

void RecordingEndToEndTest::everyFrameIsOneRow()
{
    QFETCH(int, kind);
    QFETCH(int, nodes);
    QFETCH(int, rateHz);
    QFETCH(int, frames);
    const FrameKind frameKind = FrameKind(kind);
    const bool gateway = frameKind != FrameKind::Full91;

    DeviceEmulator device;
    device.setFrameKind(frameKind);
    device.setNodeCount(nodes);
    device.setGatewayId(kGatewayId);
    device.setRateHz(rateHz);
    QVERIFY(device.start());

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    form_record window;
    form_record::Prompts prompts;
    prompts.saveFileName = [&](QWidget*, const QString&, const QString&, const QString&) {
        return dir.filePath(QStringLiteral("live.csv"));
    };
    prompts.information = [](QWidget*, const QString& title, const QString& text) {
        QFAIL(qPrintable(QStringLiteral("unexpected box %1: %2").arg(title, text)));
    };
    window.setPrompts(prompts);

    // Wired as the main window wires them: the recorder's slot first, all on this thread.
    ImuParser parser;
    StreamDispatcher dispatcher;
    int framesSeen = 0;
    connect(&dispatcher, &StreamDispatcher::singleNodeFrame, &window, &form_record::imuPackage0x91);
    connect(&dispatcher, &StreamDispatcher::gatewayBatch62, &window, &form_record::imuPackage0x62);
    connect(&dispatcher, &StreamDispatcher::gatewayBatch63, &window, &form_record::imuPackage0x63);
    connect(&dispatcher, &StreamDispatcher::streamSnapshotChanged, this, [&] { ++framesSeen; });
    auto port = std::make_unique<QxUartPort>();
    connect(port.get(), &QxUartPort::kbootRecv, &dispatcher,
            [&](const QByteArray& payload) { dispatcher.publishFrame(parser.parseFrame(payload)); });
    QVERIFY(port->openUART(device.portName(), 921600));

    // The device streams from power-up: let it through, then silence it, so that the recording
    // holds exactly the frames asked for below.
    QTRY_VERIFY_WITH_TIMEOUT(framesSeen >= 3, kArrivalTimeoutMs);
    device.setOutputEnabled(false);
    waitForQuietLine(framesSeen);
    device.clearSentFrames();

    window.show();
    widget<QPushButton>(window, "BTNPath")->click();
    widget<QPushButton>(window, "BTNStart")->click();
    auto* log = widget<QTextBrowser>(window, "textBrowser");
    QTRY_VERIFY_WITH_TIMEOUT(log->toPlainText().contains("->Start logging"), kArrivalTimeoutMs);

    device.sendFrames(frames);
    QTRY_COMPARE_WITH_TIMEOUT(device.sentFrameCount(), frames, kArrivalTimeoutMs);
    const QList<QByteArray> payloads = device.sentPayloads();
    QCOMPARE(payloads.size(), frames);
    QTRY_COMPARE_WITH_TIMEOUT(widget<QLabel>(window, "LabelFrameCounter")->text(), QString::number(frames),
                              kArrivalTimeoutMs);
    widget<QPushButton>(window, "BTNStop")->click();
    QVERIFY(log->toPlainText().contains("->File has been successfully saved."));
    QVERIFY(port->closeUART());

    const QStringList files = recordingFiles(dir.path());
    QCOMPARE(files.size(), 1);
    const QList<QByteArray> rows = lines(files[0]);
    QCOMPARE(rows.size(), 1 + frames);

    SampleOptions options;
    options.rateHz = rateHz;
    uint64_t nextIndex = 0;
    for (int k = 0; k < frames; ++k) {
        FrameSpec spec;
        QVERIFY2(findSpec(payloads.at(k), frameKind, nodes, options, nextIndex, spec),
                 qPrintable(QStringLiteral("payload %1 is no sample frame").arg(k)));
        const DecodedFrame expected = expectedFrame(spec);
        const QByteArrayList fields = rows.at(1 + k).split(',');
        const QString where = QStringLiteral("row %1").arg(k + 1);

        if (!gateway) {
            QCOMPARE(fields.size(), 20);
            QVERIFY2(fields.mid(1) == singleNodeValues(expected.nodes.at(0)), qPrintable(where));
            continue;
        }
        const int leading = frameKind == FrameKind::Gateway63 ? 2 : 1;
        QCOMPARE(fields.size(), leading + 16 * 17);
        if (frameKind == FrameKind::Gateway63)
            QCOMPARE(fields[0], QByteArray::number(expected.gatewayTimestampMs));
        // Sixteen groups, taken by the first sixteen ids in frame order; the other nine
        // nodes of a 25-node gateway have no columns in the layout.
        for (int group = 0; group < 16; ++group) {
            const QByteArrayList got = fields.mid(leading + group * 17, 17);
            QVERIFY2(got == groupValues(expected.nodes.at(group)),
                     qPrintable(where + QStringLiteral(" group %1: %2").arg(group + 1).arg(QString(got.join(',')))));
        }
    }
}

void RecordingEndToEndTest::waitForQuietLine(const int& received)
{
    QElapsedTimer sinceLast;
    sinceLast.start();
    QElapsedTimer overall;
    overall.start();
    int count = received;
    while (sinceLast.elapsed() < kQuietMs && overall.elapsed() < kArrivalTimeoutMs) {
        QTest::qWait(10);
        if (received != count) {
            count = received;
            sinceLast.restart();
        }
    }
}

TAVIK_TEST_MAIN_WIDGETS(RecordingEndToEndTest)
#include "tst_recording_end_to_end.moc"
