// What one data frame costs on the GUI side of the link: the packet framer over the received
// bytes, the frame decoder and the stream dispatcher fanning the frame out to its receivers.
// Items are frames; the chain benchmarks also report the wire bytes per second.
//
//   bench_decoding --benchmark_min_time=2

#include "frame_encoder.h"
#include "imu_parser.h"
#include "kboot_protocol.h"
#include "stream_dispatcher.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace frame_encoder;

namespace {

// Distinct frames per stream, so that the values vary as a device's do.
constexpr int kStreamFrames = 1000;
// Bytes per port read: what a read of the serial port typically hands the framer at high rates.
constexpr int kReadChunk = 4096;

QList<QByteArray> samplePayloads(FrameKind kind, int nodes)
{
    QList<QByteArray> payloads;
    for (int i = 0; i < kStreamFrames; ++i)
        payloads.append(encodePayload(sampleFrame(kind, uint64_t(i), nodes, 1)));
    return payloads;
}

QList<QByteArray> portReads(const QList<QByteArray>& payloads)
{
    QByteArray wire;
    for (const QByteArray& p : payloads)
        wire += dataPacket(p);
    QList<QByteArray> reads;
    for (qsizetype at = 0; at < wire.size(); at += kReadChunk)
        reads.append(wire.mid(at, kReadChunk));
    return reads;
}

// Stand-ins for the views and the recorder: one receiver on every signal, each touching what
// it gets so that nothing is optimised away.
class Receivers
{
public:
    explicit Receivers(StreamDispatcher& d)
    {
        QObject::connect(&d, &StreamDispatcher::streamSnapshotChanged, &context, [this](const StreamSnapshot& s) {
            ++frames;
            checksum += s.frameSeq + uint64_t(s.nodeIds.size());
        });
        QObject::connect(&d, &StreamDispatcher::selectedNodeChanged, &context,
                         [this](const node_data_t& n) { checksum += n.id; });
        QObject::connect(&d, &StreamDispatcher::singleNodeFrame, &context,
                         [this](const node_data_t& n) { checksum += n.timestampMs; });
        QObject::connect(&d, &StreamDispatcher::gatewayBatch62, &context,
                         [this](const QList<node_data_t>& n) { checksum += uint64_t(n.size()); });
        QObject::connect(&d, &StreamDispatcher::gatewayBatch63, &context,
                         [this](const QList<node_data_t>& n, uint32_t ts) { checksum += uint64_t(n.size()) + ts; });
    }

    QObject context;
    uint64_t frames = 0;
    uint64_t checksum = 0;
};

// The dispatcher traces frames 1 to 5 in the application log; start past them so that the
// benchmark writes no file.
void skipTracedFrames(ImuParser& parser)
{
    for (int i = 0; i < 5; ++i)
        parser.parseFrame(QByteArray());
}

void reportFrames(benchmark::State& state, const Receivers& receivers, int64_t framesPerIteration)
{
    if (receivers.frames != uint64_t(state.iterations() * framesPerIteration))
        state.SkipWithError("frames were lost on the way");
    benchmark::DoNotOptimize(receivers.checksum);
    state.SetItemsProcessed(state.iterations() * framesPerIteration);
}

// Framer -> decoder -> dispatcher -> receivers, from port reads.
void BM_Chain(benchmark::State& state, FrameKind kind, int nodes)
{
    const QList<QByteArray> reads = portReads(samplePayloads(kind, nodes));
    int64_t wireBytes = 0;
    for (const QByteArray& r : reads)
        wireBytes += r.size();

    KbootProtocol framer;
    ImuParser parser;
    skipTracedFrames(parser);
    StreamDispatcher dispatcher;
    Receivers receivers(dispatcher);
    QObject::connect(&framer, &KbootProtocol::kbootRecv, &receivers.context,
                     [&](const QByteArray& payload) { dispatcher.publishFrame(parser.parseFrame(payload)); });

    for (auto _ : state) {
        for (const QByteArray& r : reads)
            framer.serial_read(r);
    }
    reportFrames(state, receivers, kStreamFrames);
    state.SetBytesProcessed(state.iterations() * wireBytes);
}

// Decoder -> dispatcher -> receivers, from payloads: the chain without the framer.
void BM_DecodeDispatch(benchmark::State& state, FrameKind kind, int nodes)
{
    const QList<QByteArray> payloads = samplePayloads(kind, nodes);
    ImuParser parser;
    skipTracedFrames(parser);
    StreamDispatcher dispatcher;
    Receivers receivers(dispatcher);
    for (auto _ : state) {
        for (const QByteArray& p : payloads)
            dispatcher.publishFrame(parser.parseFrame(p));
    }
    reportFrames(state, receivers, kStreamFrames);
}

// The decoder alone.
void BM_Decode(benchmark::State& state, FrameKind kind, int nodes)
{
    const QList<QByteArray> payloads = samplePayloads(kind, nodes);
    ImuParser parser;
    for (auto _ : state) {
        for (const QByteArray& p : payloads) {
            DecodedFrame f = parser.parseFrame(p);
            benchmark::DoNotOptimize(f);
        }
    }
    state.SetItemsProcessed(state.iterations() * kStreamFrames);
}

} // namespace

BENCHMARK_CAPTURE(BM_Chain, full91, FrameKind::Full91, 1);
BENCHMARK_CAPTURE(BM_Chain, compact93, FrameKind::Compact93, 1);
BENCHMARK_CAPTURE(BM_Chain, gateway62_x25, FrameKind::Gateway62, 25);
BENCHMARK_CAPTURE(BM_Chain, gateway63_x25, FrameKind::Gateway63, 25);
BENCHMARK_CAPTURE(BM_DecodeDispatch, full91, FrameKind::Full91, 1);
BENCHMARK_CAPTURE(BM_DecodeDispatch, gateway62_x25, FrameKind::Gateway62, 25);
BENCHMARK_CAPTURE(BM_DecodeDispatch, gateway63_x25, FrameKind::Gateway63, 25);
BENCHMARK_CAPTURE(BM_Decode, full91, FrameKind::Full91, 1);
BENCHMARK_CAPTURE(BM_Decode, gateway62_x25, FrameKind::Gateway62, 25);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
