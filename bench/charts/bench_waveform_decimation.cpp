// Decimating a window of a full sample store, the work a chart does for every visible series on
// every redraw. The goal is well under 50 us per series and call, with no allocation once the
// caller's list has grown to the point budget.

#include "waveform_data_model.h"

#include <benchmark/benchmark.h>

#include <QList>
#include <QPointF>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>

namespace {

std::atomic<long> allocations{0};

} // namespace

// Counts every allocation of the process, so a benchmark can show that its loop allocates nothing.
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// A full store (32768 samples) of a noisy sine at `rateHz`, timestamps from the rate.
WaveformDataModel& fullStore(unsigned rateHz)
{
    static WaveformDataModel* stores[2] = {nullptr, nullptr};
    WaveformDataModel*& store = stores[rateHz == 1000 ? 1 : 0];
    if (!store) {
        store = new WaveformDataModel(1);
        store->setFrameRate(rateHz);
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0.0f, 0.05f);
        const unsigned stepMs = 1000 / rateHz;
        for (int i = 0; i < WaveformDataModel::kCapacity; ++i) {
            const float v = std::sin(float(i) * 0.01f) + noise(random);
            store->pushSample(&v, 1, 1000 + unsigned(i) * stepMs);
        }
    }
    return *store;
}

// Arguments: sample rate in Hz, window in s, point budget.
void BM_DecimateWindow(benchmark::State& state)
{
    const auto rate = unsigned(state.range(0));
    const double window = double(state.range(1));
    const int maxPoints = int(state.range(2));
    const WaveformDataModel& store = fullStore(rate);

    QList<QPointF> points;
    points.reserve(maxPoints);
    int first = 0;
    int last = 0;
    store.resolveTimeWindow(-window, 0.0, first, last);

    long allocationsInCalls = 0;
    for (auto _ : state) {
        const long before = allocations.load(std::memory_order_relaxed);
        const int n = store.getDecimatedPointsByTime(0, -window, 0.0, maxPoints, points);
        allocationsInCalls += allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(n);
        benchmark::DoNotOptimize(points.constData());
    }
    state.counters["samples"] = double(last - first);
    state.counters["points"] = double(points.size());
    state.counters["allocs_per_call"] = benchmark::Counter(double(allocationsInCalls),
                                                           benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(int64_t(state.iterations()) * (last - first));
}

void decimationArguments(benchmark::internal::Benchmark* b)
{
    for (long rate : {100, 1000})
        for (long window : {1, 10, 30, 60})
            for (long maxPoints : {256, 1200, 2400})
                b->Args({rate, window, maxPoints});
    b->ArgNames({"rate", "window_s", "max_points"});
}

BENCHMARK(BM_DecimateWindow)->Apply(decimationArguments)->Unit(benchmark::kMicrosecond);

// The hover read-out's nearest-sample search.
void BM_NearestSample(benchmark::State& state)
{
    const WaveformDataModel& store = fullStore(1000);
    double t = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.sampleOffsetAtTime(t));
        t = t < -30.0 ? 0.0 : t - 0.0137;
    }
}
BENCHMARK(BM_NearestSample);

} // namespace

BENCHMARK_MAIN();
