// Throughput of the receive framer: a stream of 0x91 data packets (a 76-byte full record each,
// what a single module streams) fed to serial_read in chunks of the sizes a serial port delivers,
// with a receiver on the payload signal as the port object has.

#include "kboot_protocol.h"

#include <QByteArray>
#include <QList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kRecordSize = 76;
// About 160 KB of stream per pass: far more than any cache line effect of one packet.
constexpr int kPacketsPerPass = 2000;

QByteArray stream()
{
    QByteArray all;
    for (int n = 0; n < kPacketsPerPass; ++n) {
        QByteArray record(kRecordSize, '\0');
        record[0] = static_cast<char>(0x91);
        for (int i = 1; i < kRecordSize; ++i)
            record[i] = static_cast<char>((n * 7 + i * 13) & 0xFF);
        all += KbootProtocol::buildDataPacket(record);
    }
    return all;
}

void BM_FramerThroughput(benchmark::State& state)
{
    const auto chunkSize = static_cast<qsizetype>(state.range(0));
    const QByteArray bytes = stream();
    QList<QByteArray> chunks;
    for (qsizetype at = 0; at < bytes.size(); at += chunkSize)
        chunks.append(bytes.mid(at, chunkSize));

    KbootProtocol kboot;
    int64_t payloads = 0;
    QObject::connect(&kboot, &KbootProtocol::kbootRecv, [&payloads](const QByteArray& payload) {
        benchmark::DoNotOptimize(payload.constData());
        ++payloads;
    });
    for (auto _ : state) {
        for (const QByteArray& chunk : chunks)
            kboot.serial_read(chunk);
    }
    if (payloads != int64_t(state.iterations()) * kPacketsPerPass)
        state.SkipWithError("payloads lost");
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.SetItemsProcessed(payloads);
}

} // namespace

BENCHMARK(BM_FramerThroughput)->Arg(64)->Arg(512)->Arg(4096);

BENCHMARK_MAIN();
