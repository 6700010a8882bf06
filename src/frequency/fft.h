#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

#include <array>
#include <complex>
#include <cstdint>
#include <vector>

// Window functions applied to a record before the transform; the values are the indexes of the
// spectrum window's window list.
enum class FftWindowType : int32_t {
    Rectangular = 0,
    Hann = 1,
    Hamming = 2,
    Blackman = 3,
    FlatTop = 4,
};

// Turns one record of one axis into a single-sided amplitude spectrum. It lives on a worker thread
// of its own: requests arrive as queued calls, each is answered by exactly one fftResult carrying
// the batch id and axis index back untouched. The buffers are part of the object, so a
// calculation allocates nothing but its result list.
class FftTrans : public QObject
{
    Q_OBJECT

public:
    // Largest FFT size; the work and magnitude buffers are this big.
    static constexpr int kMaxSize = 8192;

    explicit FftTrans(QObject* parent = nullptr);
    ~FftTrans() override;

    // Sets the FFT size. Returns 0, or -1 (and changes nothing) for a size above kMaxSize, a
    // negative one, or one that is not a power of two: the radix-2 stages would not form a
    // transform for it. 0 is accepted and makes every later result empty.
    int initSize(int n);
    // Stores the window function and rebuilds its coefficients; returns 0. A value outside the
    // enumeration counts as Rectangular.
    int setWindowType(FftWindowType type);

    int size() const { return n_; }
    int stages() const { return log2n_; }
    FftWindowType windowType() const { return windowType_; }
    const QList<double>& windowCoefficients() const { return window_; }
    // Sum of the coefficients over N: the amplitude loss of the window, undone by the scaling.
    double coherentGain() const { return coherentGain_; }

public slots:
    // Spectrum of `data` (oldest sample first) sampled at `sampleFrq` Hz: the newest N samples,
    // zero-padded after the newest when there are fewer. A sample that is not finite (a device
    // fault) counts as 0, so that one bad value cannot turn the whole spectrum into NaN.
    void fftCalculate(qulonglong batchId, signed char index, int sampleFrq, QList<double> data);

signals:
    // N/2 points (frequency in Hz, amplitude in the unit of the samples), the DC bin first; `max`
    // is the largest amplitude truncated toward zero.
    void fftResult(qulonglong batchId, signed char index, QList<QPointF> result, int max);

private:
    void updateWindowSpec();
    void updateTwiddles();
    void fft();

    QList<QPointF> points_;
    std::array<std::complex<double>, kMaxSize> work_{};
    // W(m) = exp(-j 2 pi m / N). Rebuilt only when N changes: the table depends on nothing else.
    std::vector<std::complex<double>> twiddles_;
    int32_t twiddlesFor_ = -1; // the N the table was built for
    std::array<double, kMaxSize> magnitudes_{};
    int32_t n_ = kMaxSize;
    int32_t log2n_ = 13;
    FftWindowType windowType_ = FftWindowType::Rectangular;
    QList<double> window_;
    double coherentGain_ = 1.0;
};
