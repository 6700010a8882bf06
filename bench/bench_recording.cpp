// Rows per second the CSV writer formats and writes to a file, for each layout. Runs on one
// core: records are queued and drained on the calling thread, through the same queued drain the
// writer thread runs, with the real clock and a real file.

#include "csv_format.h"
#include "csvwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Records queued between two drains; below the queue bound so that none is dropped.
constexpr int kBatch = 256;

// Values with the spread of a live sensor: fractions everywhere, signs mixed.
node_data_t liveNode(uint8_t id, int frame)
{
    const double t = frame * 0.01 + id * 0.37;
    node_data_t n;
    n.id = id;
    n.temperature = float(24.0 + std::sin(t));
    n.timestampMs = uint32_t(frame * 10);
    n.prs = float(101325.0 + 50.0 * std::sin(t * 0.1));
    for (int i = 0; i < 3; ++i) {
        n.acc[i] = float(std::sin(t + i) * (i == 2 ? 1.0 : 0.2));
        n.gyr[i] = float(std::cos(t * 1.3 + i) * 120.0);
        n.mag[i] = float(std::sin(t * 0.7 + i) * 45.0);
        n.eul[i] = float(std::sin(t * 0.2 + i) * 170.0);
    }
    n.quat[0] = float(std::cos(t * 0.1));
    n.quat[1] = float(std::sin(t * 0.1) * 0.5);
    n.quat[2] = float(-std::sin(t * 0.1) * 0.5);
    n.quat[3] = float(std::sin(t * 0.1) * 0.7);
    return n;
}

QList<node_data_t> liveBatch(int nodes, int frame)
{
    QList<node_data_t> batch;
    for (int i = 0; i < nodes; ++i)
        batch.append(liveNode(uint8_t(i + 1), frame));
    return batch;
}

template <typename Enqueue>
void runWriter(benchmark::State& state, Enqueue enqueue)
{
    QTemporaryDir dir;
    CsvWriter writer(QDir(dir.path()).filePath(QStringLiteral("bench.csv")));
    int queued = 0;
    int64_t frame = 0;
    for (auto _ : state) {
        enqueue(writer, frame++);
        if (++queued == kBatch) {
            QCoreApplication::sendPostedEvents(&writer, QEvent::MetaCall);  // the queued drain
            queued = 0;
        }
    }
    writer.flushPendingAndClose();
    if (writer.getFrameCtr() != static_cast<unsigned long>(frame))
        state.SkipWithError("records were lost");
    state.SetItemsProcessed(frame);
    const QFileInfoList files = QDir(dir.path()).entryInfoList(QDir::Files);
    int64_t bytes = 0;
    for (const QFileInfo& file : files)
        bytes += file.size();
    state.SetBytesProcessed(bytes);
}

void BM_WriteSingleNode(benchmark::State& state)
{
    // A few distinct samples, so that the formatting sees varying digits.
    std::vector<node_data_t> nodes;
    for (int i = 0; i < 64; ++i)
        nodes.push_back(liveNode(1, i * 7));
    runWriter(state, [&](CsvWriter& writer, int64_t frame) { writer.enqueue91(nodes[frame % 64]); });
}

void BM_WriteGateway62(benchmark::State& state)
{
    std::vector<QList<node_data_t>> batches;
    for (int i = 0; i < 16; ++i)
        batches.push_back(liveBatch(int(state.range(0)), i * 7));
    runWriter(state, [&](CsvWriter& writer, int64_t frame) { writer.enqueue62(batches[frame % 16]); });
}

void BM_WriteGateway63(benchmark::State& state)
{
    std::vector<QList<node_data_t>> batches;
    for (int i = 0; i < 16; ++i)
        batches.push_back(liveBatch(int(state.range(0)), i * 7));
    runWriter(state, [&](CsvWriter& writer, int64_t frame) {
        writer.enqueue63(batches[frame % 16], uint32_t(frame * 10));
    });
}

// The fixed-point field against the general formatter it reproduces.
void BM_FixedField(benchmark::State& state)
{
    QByteArray out;
    out.reserve(64);
    float v = -12.345f;
    for (auto _ : state) {
        out.truncate(0);
        csv_format::appendFixed(out, v, 3);
        benchmark::DoNotOptimize(out.data());
        v += 0.731f;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FixedFieldQByteArrayNumber(benchmark::State& state)
{
    QByteArray out;
    out.reserve(64);
    float v = -12.345f;
    for (auto _ : state) {
        out.truncate(0);
        out += QByteArray::number(double(v), 'f', 3);
        benchmark::DoNotOptimize(out.data());
        v += 0.731f;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_WriteSingleNode);
BENCHMARK(BM_WriteGateway62)->Arg(16)->Arg(25);
BENCHMARK(BM_WriteGateway63)->Arg(16)->Arg(25);
BENCHMARK(BM_FixedField);
BENCHMARK(BM_FixedFieldQByteArrayNumber);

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
