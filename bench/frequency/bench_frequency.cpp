// The two costs of one spectrum batch, both on the 50 ms tick of the spectrum window: the worker's
// transform of one axis (three per batch, on the worker thread) and the backend's commit, which
// runs the whole analysis on the GUI thread. Each should stay a small share of the tick even at
// the largest size, so that batches are not dropped and the view stays responsive.

#include "fft.h"
#include "fft_chart_bridge.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QPointF>

#include <cmath>
#include <memory>

namespace {

QList<double> noisyTone(int n)
{
    QList<double> samples(n);
    quint32 state = 1u;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        samples[i] = 800.0 * std::sin(0.37 * i) + 120.0 * std::sin(1.9 * i) + double(state >> 20);
    }
    return samples;
}

QList<QPointF> spectrumOf(const QList<double>& samples, int fs)
{
    auto fft = std::make_unique<FftTrans>();
    fft->initSize(int(samples.size()));
    fft->setWindowType(FftWindowType::Hann);
    QList<QPointF> result;
    QObject::connect(fft.get(), &FftTrans::fftResult,
                     [&](qulonglong, signed char, const QList<QPointF>& points, int) { result = points; });
    fft->fftCalculate(1, 0, fs, samples);
    return result;
}

void BM_FftCalculate(benchmark::State& state)
{
    const int n = int(state.range(0));
    auto fft = std::make_unique<FftTrans>();
    fft->initSize(n);
    fft->setWindowType(FftWindowType::Hann);
    const QList<double> samples = noisyTone(n);
    qulonglong id = 0;
    for (auto _ : state)
        fft->fftCalculate(++id, 0, 1000, samples);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FftCalculate)->RangeMultiplier(4)->Range(512, 8192)->Unit(benchmark::kMicrosecond);

// One commit of three axes of N/2 points: peak, harmonics, resultant, bands, coherence, alarm and
// profile hash.
void BM_CommitResults(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QList<QPointF> x = spectrumOf(noisyTone(n), 1000);
    const QList<QPointF> y = spectrumOf(noisyTone(n).mid(1) << 0.0, 1000);
    const QList<QPointF> z = spectrumOf(noisyTone(n).mid(2) << 0.0 << 0.0, 1000);
    FftChartBridge bridge;
    bridge.setFrameMeta({n, 1000, 1000.0 / n, 500.0, QStringLiteral("Hann")});
    for (auto _ : state) {
        bridge.setFftResult(0, x, 500.0);
        bridge.setFftResult(1, y, 500.0);
        bridge.setFftResult(2, z, 500.0);
        bridge.commitResults();
    }
    state.SetItemsProcessed(state.iterations() * 3 * (n / 2));
}
BENCHMARK(BM_CommitResults)->RangeMultiplier(4)->Range(512, 8192)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
