/*
 * Computes amplitude spectra with an in-place radix-2 FFT. fftCalculate copies the windowed
 * samples into work_, brings the twiddle table up to date, runs fft() over the same buffer and
 * scales the magnitudes into the emitted points. Size, stage count and window belong together and
 * initSize changes them as a group, while the twiddles follow at the next calculation. The buffers
 * are members used without a lock, so calls on one object must not overlap.
 */
#include "fft.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

int halvingCount(int n)
{
    int stages = 0;
    while (n > 1) {
        n /= 2;
        ++stages;
    }
    return stages;
}

bool isPowerOfTwo(int n)
{
    // n & (n - 1) clears the lowest set bit: 8 & 7 is 0, while 12 & 11 leaves 8.
    return n > 0 && (n & (n - 1)) == 0;
}

// Symmetric windows (divisor N - 1), as the analysis texts and the coherent gain assume.
double windowCoefficient(FftWindowType type, double x)
{
    switch (type) {
    case FftWindowType::Hann:
        return 0.5 - 0.5 * std::cos(x);
    case FftWindowType::Hamming:
        return 0.54 - 0.46 * std::cos(x);
    case FftWindowType::Blackman:
        return 0.42 - 0.5 * std::cos(x) + 0.08 * std::cos(2.0 * x);
    case FftWindowType::FlatTop:
        return 0.21557895 - 0.41663158 * std::cos(x) + 0.277263158 * std::cos(2.0 * x)
            - 0.083578947 * std::cos(3.0 * x) + 0.006947368 * std::cos(4.0 * x);
    case FftWindowType::Rectangular:
        break;
    }
    return 1.0;
}

// Mirrors the lowest `bits` bits: with 3 bits, 1 (001) becomes 4 (100).
unsigned reverseBits(unsigned value, int bits)
{
    unsigned reversed = 0;
    for (int b = 0; b < bits; ++b) {
        reversed = (reversed << 1) | (value & 1u);
        value >>= 1;
    }
    return reversed;
}

} // namespace

FftTrans::FftTrans(QObject* parent)
    : QObject(parent)
    , twiddles_(kMaxSize)
{
    updateWindowSpec();
}

FftTrans::~FftTrans() = default;

int FftTrans::initSize(int n)
{
    if (n > kMaxSize || n < 0 || (n != 0 && !isPowerOfTwo(n)))
        return -1;
    n_ = n;
    log2n_ = halvingCount(n);
    updateWindowSpec();
    return 0;
}

int FftTrans::setWindowType(FftWindowType type)
{
    windowType_ = type;
    updateWindowSpec();
    return 0;
}

void FftTrans::updateWindowSpec()
{
    window_.fill(0.0, std::max(0, n_));
    // With one sample N - 1 is 0, and the general formula would compute 0 / 0.
    if (n_ == 1) {
        window_[0] = 1.0;
    } else {
        for (int i = 0; i < n_; ++i)
            window_[i] = windowCoefficient(windowType_, kTwoPi * i / (n_ - 1));
    }
    if (n_ > 0) {
        double sum = 0.0;
        for (double w : std::as_const(window_))
            sum += w;
        // A Hann window of N = 4 is 0, 0.75, 0.75, 0, so its gain is 1.5 / 4 = 0.375. With N = 2
        // both coefficients are 0 and so is the gain; fftCalculate then divides by 1 instead.
        coherentGain_ = sum / n_;
    } else {
        coherentGain_ = 1.0;
    }
}

void FftTrans::updateTwiddles()
{
    if (twiddlesFor_ == n_)
        return;
    twiddles_.resize(std::size_t(n_));
    const double step = kTwoPi / n_;
    for (int m = 0; m < n_; ++m) {
        const double angle = m * step;
        twiddles_[std::size_t(m)] = {std::cos(angle), -std::sin(angle)};
    }
    twiddlesFor_ = n_;
}

// Expects the twiddle table to match n_, so updateTwiddles has to run first.
void FftTrans::fft()
{
    const int n = n_;
    for (int i = 0; i < n; ++i) {
        const int r = int(reverseBits(unsigned(i), log2n_));
        // Each pair is swapped once, from its lower index; without the test the second visit would
        // undo the swap.
        if (i < r)
            std::swap(work_[std::size_t(i)], work_[std::size_t(r)]);
    }
    for (int s = 0; s < log2n_; ++s) {
        const int half = 1 << s;
        const int span = half << 1;
        for (int g = 0; g < n; g += span) {
            for (int k = 0; k < half; ++k) {
                const std::size_t top = std::size_t(g + k);
                const std::size_t bottom = top + std::size_t(half);
                // The stride n / span picks this stage's factors from the full table: for N = 8
                // and span 4, k = 0 and 1 use entries 0 and 2. Of the two lines below, the bottom
                // one is written first because it needs the old top value.
                const std::complex<double> t = twiddles_[std::size_t(k * (n / span))] * work_[bottom];
                work_[bottom] = work_[top] - t;
                work_[top] = work_[top] + t;
            }
        }
    }
}

void FftTrans::fftCalculate(qulonglong batchId, signed char index, int sampleFrq, QList<double> data)
{
    const int n = n_;
    // The newest N samples; missing ones are zeros after the newest.
    const qsizetype offset = std::max<qsizetype>(0, data.size() - n);
    // Read-only access: the list still shares its data with the queued call's copy, and a
    // non-const read would detach (copy) it on every call.
    const double* samples = data.constData();
    const double* window = window_.constData();
    for (int i = 0; i < n; ++i) {
        const qsizetype source = offset + i;
        // With 1000 samples and N = 256 reading starts at 744; with 100 samples, positions 100 to
        // 255 become zeros.
        double sample = source < data.size() ? samples[source] : 0.0;
        if (!std::isfinite(sample))
            sample = 0.0;
        work_[std::size_t(i)] = {sample * window[i], 0.0};
    }

    points_.clear();
    int max = 0;
    // Sizes 0 and 1 have no points to report, but the signal is still emitted so that the request
    // gets its answer.
    if (n >= 2) {
        updateTwiddles();
        fft();
        for (int k = 0; k < n; ++k)
            magnitudes_[std::size_t(k)] = std::hypot(work_[std::size_t(k)].real(), work_[std::size_t(k)].imag());
        magnitudes_[0] *= 0.5;

        // N/2 for a sine centred on a bin, N for DC (halved above), each times the window's gain:
        // what is left is the amplitude of the component.
        const double divisor = coherentGain_ > 0.0 ? n * 0.5 * coherentGain_ : 1.0;
        points_.reserve(n / 2);
        double largest = 0.0;
        for (int k = 0; k < n / 2; ++k) {
            const double amplitude = magnitudes_[std::size_t(k)] / divisor;
            // Bin 10 of N = 1024 at 1000 Hz lies at 9.765625 Hz. The last point is bin N/2 - 1, so
            // half the sample rate itself is not included.
            points_.append(QPointF(double(k) / n * sampleFrq, amplitude));
            if (amplitude > largest) {
                largest = amplitude;
                // Saturate: an amplitude beyond the int range has no truncated value.
                max = amplitude >= double(INT_MAX) ? INT_MAX : int(amplitude);
            }
        }
    }
    emit fftResult(batchId, index, points_, max);
}
