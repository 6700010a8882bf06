#include "fft.h"
#include "test_main.h"

#include <QThread>
#include <QtTest>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <vector>

#ifdef TAVIK_HAVE_FFTW
#include <fftw3.h>
#endif

Q_DECLARE_METATYPE(FftWindowType)

namespace {

using Spectrum = QList<QPointF>;
constexpr long double kPiL = 3.141592653589793238462643383279502884L;

// The window formulas written out again here, in long double, so that the test does not trust
// the coefficients it is checking.
long double referenceWindow(FftWindowType type, int i, int n)
{
    if (n == 1)
        return 1.0L;
    const long double x = 2.0L * kPiL * i / (n - 1);
    switch (type) {
    case FftWindowType::Hann: return 0.5L - 0.5L * std::cos(x);
    case FftWindowType::Hamming: return 0.54L - 0.46L * std::cos(x);
    case FftWindowType::Blackman: return 0.42L - 0.5L * std::cos(x) + 0.08L * std::cos(2 * x);
    case FftWindowType::FlatTop:
        return 0.21557895L - 0.41663158L * std::cos(x) + 0.277263158L * std::cos(2 * x)
            - 0.083578947L * std::cos(3 * x) + 0.006947368L * std::cos(4 * x);
    case FftWindowType::Rectangular: break;
    }
    return 1.0L;
}

// Deterministic test record: DC, two tones off the bin centres (so that they leak into every
// bin) and a little pseudo-random noise, so that no bin of the reference is empty.
QList<double> testSignal(int n, double fs)
{
    QList<double> data(n);
    quint32 state = 12345u;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        const double noise = (double(state >> 8) / double(1u << 24) - 0.5) * 0.02;
        const double t = i / fs;
        data[i] = 0.3 + 1.5 * std::sin(2.0 * M_PI * 0.173 * fs * t + 0.4)
            + 0.25 * std::cos(2.0 * M_PI * 0.311 * fs * t) + noise;
    }
    return data;
}

// Single-sided amplitude spectrum by the definition: a direct DFT in long double of the windowed
// record, scaled by 2 / (N gain), DC by 1 / (N gain).
std::vector<long double> directDftAmplitudes(const QList<double>& data, FftWindowType type)
{
    const int n = int(data.size());
    std::vector<long double> windowed(static_cast<std::size_t>(n));
    long double gainSum = 0.0L;
    for (int i = 0; i < n; ++i) {
        const long double w = referenceWindow(type, i, n);
        windowed[std::size_t(i)] = data[i] * w;
        gainSum += w;
    }
    std::vector<std::complex<long double>> roots(static_cast<std::size_t>(n));
    for (int m = 0; m < n; ++m)
        roots[std::size_t(m)] = std::polar(1.0L, -2.0L * kPiL * m / n);
    std::vector<long double> amplitudes(static_cast<std::size_t>(n / 2));
    for (int k = 0; k < n / 2; ++k) {
        std::complex<long double> sum = 0.0L;
        for (int i = 0; i < n; ++i)
            sum += windowed[std::size_t(i)] * roots[std::size_t((qint64(k) * i) % n)];
        const long double scale = (k == 0 ? 1.0L : 2.0L) / gainSum;
        amplitudes[std::size_t(k)] = std::abs(sum) * scale;
    }
    return amplitudes;
}

#ifdef TAVIK_HAVE_FFTW
std::vector<long double> fftwAmplitudes(const QList<double>& data, FftWindowType type)
{
    const int n = int(data.size());
    std::vector<double> in(static_cast<std::size_t>(n));
    double gainSum = 0.0;
    for (int i = 0; i < n; ++i) {
        const double w = double(referenceWindow(type, i, n));
        in[std::size_t(i)] = data[i] * w;
        gainSum += w;
    }
    std::vector<fftw_complex> out(static_cast<std::size_t>(n / 2 + 1));
    fftw_plan plan = fftw_plan_dft_r2c_1d(n, in.data(), out.data(), FFTW_ESTIMATE);
    fftw_execute(plan);
    fftw_destroy_plan(plan);
    std::vector<long double> amplitudes(static_cast<std::size_t>(n / 2));
    for (int k = 0; k < n / 2; ++k) {
        const double scale = (k == 0 ? 1.0 : 2.0) / gainSum;
        amplitudes[std::size_t(k)] = std::hypot(out[std::size_t(k)][0], out[std::size_t(k)][1]) * scale;
    }
    return amplitudes;
}
#endif

struct Result
{
    Spectrum points;
    int max = -1;
    qulonglong batchId = 0;
    int index = -1;
    int emitted = 0;
};

// Runs one calculation on the calling thread; fftResult is emitted before fftCalculate returns.
Result calculate(FftTrans& fft, const QList<double>& data, int fs, qulonglong batchId = 7, signed char index = 1)
{
    Result result;
    const QMetaObject::Connection c = QObject::connect(
        &fft, &FftTrans::fftResult, [&](qulonglong id, signed char axis, const Spectrum& points, int max) {
            result.batchId = id;
            result.index = axis;
            result.points = points;
            result.max = max;
            ++result.emitted;
        });
    fft.fftCalculate(batchId, index, fs, data);
    QObject::disconnect(c);
    return result;
}

std::unique_ptr<FftTrans> makeFft(int n, FftWindowType type = FftWindowType::Rectangular)
{
    // On the heap: the object holds its 192 KiB of buffers.
    auto fft = std::make_unique<FftTrans>();
    if (fft->initSize(n) != 0 || fft->setWindowType(type) != 0)
        return nullptr;
    return fft;
}

const FftWindowType kAllWindows[] = {FftWindowType::Rectangular, FftWindowType::Hann, FftWindowType::Hamming,
                                     FftWindowType::Blackman, FftWindowType::FlatTop};

const char* windowName(FftWindowType type)
{
    static const char* const names[] = {"rectangular", "hann", "hamming", "blackman", "flattop"};
    return names[int(type)];
}

} // namespace

class TestFft : public QObject
{
    Q_OBJECT

private slots:
    void matchesReference_data();
    void matchesReference();
    void windowCoefficients_data();
    void windowCoefficients();
    void coherentGain_data();
    void coherentGain();
    void sineAmplitudeIsWindowIndependent_data();
    void sineAmplitudeIsWindowIndependent();
    void smallRecordsByHand();
    void recordIsFittedToSize();
    void sizeChanges();
    void nonFiniteSamplesCountAsZero();
    void hugeAmplitudeSaturatesMax();
    void worksOnItsOwnThread();
};

void TestFft::matchesReference_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<FftWindowType>("window");
    for (int n = 8; n <= FftTrans::kMaxSize; n *= 2) {
        for (FftWindowType type : kAllWindows)
            QTest::addRow("%d-%s", n, windowName(type)) << n << type;
    }
}

void TestFft::matchesReference()
{
    QFETCH(int, n);
    QFETCH(FftWindowType, window);
    const double fs = 1000.0;
    auto fft = makeFft(n, window);
    QVERIFY(fft);
    const QList<double> data = testSignal(n, fs);
    const Result result = calculate(*fft, data, int(fs));
    QCOMPARE(result.emitted, 1);
    QCOMPARE(result.points.size(), n / 2);

    const std::vector<long double> reference = directDftAmplitudes(data, window);
    long double peak = 0.0L;
    long double smallest = std::numeric_limits<long double>::max();
    for (long double a : reference) {
        peak = std::max(peak, a);
        smallest = std::min(smallest, a);
    }
    // Rounding in an N log N transform in double stays near 1e-13 of the peak even at N = 8192. A
    // wrong twiddle, a missed bit reversal or a shifted bin moves the energy of whole components
    // (tones of 0.25 and more, a noise floor of some 1e-4 in every bin), many orders of magnitude
    // above the bound; and every bin of this signal holds more than a hundred times the bound.
    const long double tolerance = 1e-10L * peak;
    QVERIFY2(smallest > 100.0L * tolerance, "the test signal must put energy in every bin");

    for (int k = 0; k < n / 2; ++k) {
        QCOMPARE(result.points[k].x(), double(k) / n * fs);
        const long double error = std::abs(result.points[k].y() - reference[std::size_t(k)]);
        if (error > tolerance)
            QFAIL(qPrintable(QStringLiteral("bin %1: %2, direct DFT %3").arg(k).arg(result.points[k].y(), 0, 'g', 17)
                                 .arg(double(reference[std::size_t(k)]), 0, 'g', 17)));
    }
#ifdef TAVIK_HAVE_FFTW
    const std::vector<long double> fftw = fftwAmplitudes(data, window);
    for (int k = 0; k < n / 2; ++k) {
        if (std::abs(result.points[k].y() - fftw[std::size_t(k)]) > tolerance)
            QFAIL(qPrintable(QStringLiteral("bin %1: %2, FFTW %3").arg(k).arg(result.points[k].y(), 0, 'g', 17)
                                 .arg(double(fftw[std::size_t(k)]), 0, 'g', 17)));
    }
#endif
}

void TestFft::windowCoefficients_data()
{
    QTest::addColumn<FftWindowType>("window");
    QTest::addColumn<double>("edge");   // w(0) = w(N - 1)
    QTest::addColumn<double>("centre"); // w at x = pi
    QTest::newRow("rectangular") << FftWindowType::Rectangular << 1.0 << 1.0;
    QTest::newRow("hann") << FftWindowType::Hann << 0.0 << 1.0;
    QTest::newRow("hamming") << FftWindowType::Hamming << 0.08 << 1.0;
    QTest::newRow("blackman") << FftWindowType::Blackman << 0.0 << 1.0;
    QTest::newRow("flat top") << FftWindowType::FlatTop << -0.000421051 << 1.000000003;
    // Not a window of the list: the coefficients of the rectangular window.
    QTest::newRow("unknown") << FftWindowType(9) << 1.0 << 1.0;
}

void TestFft::windowCoefficients()
{
    QFETCH(FftWindowType, window);
    QFETCH(double, edge);
    QFETCH(double, centre);
    auto fft = std::make_unique<FftTrans>();
    fft->setWindowType(window);
    for (int n : {16, 1024}) {
        QCOMPARE(fft->initSize(n), 0);
        const QList<double>& w = fft->windowCoefficients();
        QCOMPARE(w.size(), n);
        for (int i = 0; i < n; ++i) {
            QVERIFY2(std::abs(w[i] - double(referenceWindow(window, i, n))) < 1e-14, qPrintable(QString::number(i)));
            QCOMPARE(w[i], w[n - 1 - i]); // symmetric: divisor N - 1
        }
        QVERIFY(std::abs(w[0] - edge) < 1e-9);
    }
    // The two middle samples of N = 1024 lie half a sample from the centre, where the window is flat.
    QVERIFY(std::abs(fft->windowCoefficients()[511] - centre) < 1e-4);

    QCOMPARE(fft->initSize(1), 0);
    QCOMPARE(fft->windowCoefficients(), QList<double>{1.0});
    QCOMPARE(fft->coherentGain(), 1.0);
    QCOMPARE(fft->initSize(0), 0);
    QVERIFY(fft->windowCoefficients().isEmpty());
    QCOMPARE(fft->coherentGain(), 1.0);
}

void TestFft::coherentGain_data()
{
    QTest::addColumn<FftWindowType>("window");
    QTest::addColumn<double>("gain");
    QTest::newRow("rectangular") << FftWindowType::Rectangular << 1.0;
    QTest::newRow("hann") << FftWindowType::Hann << 0.49951;
    QTest::newRow("hamming") << FftWindowType::Hamming << 0.53955;
    QTest::newRow("blackman") << FftWindowType::Blackman << 0.41958;
    QTest::newRow("flat top") << FftWindowType::FlatTop << 0.21536;
}

void TestFft::coherentGain()
{
    QFETCH(FftWindowType, window);
    QFETCH(double, gain);
    auto fft = makeFft(1024, window);
    QVERIFY(fft);
    QVERIFY2(std::abs(fft->coherentGain() - gain) < 1e-5, qPrintable(QString::number(fft->coherentGain(), 'g', 10)));
}

void TestFft::sineAmplitudeIsWindowIndependent_data()
{
    QTest::addColumn<FftWindowType>("window");
    for (FftWindowType type : kAllWindows)
        QTest::newRow(windowName(type)) << type;
}

void TestFft::sineAmplitudeIsWindowIndependent()
{
    QFETCH(FftWindowType, window);
    // A cosine of amplitude 2 centred on bin 100: the coherent gain undoes the window's loss, so
    // every window reads the same amplitude.
    const int n = 1024;
    auto fft = makeFft(n, window);
    QVERIFY(fft);
    QList<double> data(n);
    for (int i = 0; i < n; ++i)
        data[i] = 2.0 * std::cos(2.0 * M_PI * 100.0 * i / n);
    const Result result = calculate(*fft, data, 1000);
    QCOMPARE(result.points[100].x(), 97.65625);
    QVERIFY2(std::abs(result.points[100].y() - 2.0) < 1e-7, qPrintable(QString::number(result.points[100].y(), 'g', 17)));
    // max is the largest amplitude truncated toward zero: a hair below 2 gives 1.
    double largest = 0.0;
    for (const QPointF& p : result.points)
        largest = std::max(largest, p.y());
    QCOMPARE(result.max, int(largest));
}

void TestFft::smallRecordsByHand()
{
    auto fft = makeFft(8);
    QVERIFY(fft);
    // A constant is all DC: the halved DC magnitude over N/2 is the constant itself.
    Result r = calculate(*fft, QList<double>(8, 3.0), 100);
    QCOMPARE(r.points.size(), 4);
    QCOMPARE(r.points[0], QPointF(0.0, 3.0));
    for (int k = 1; k < 4; ++k) {
        QCOMPARE(r.points[k].x(), 12.5 * k);
        QVERIFY(std::abs(r.points[k].y()) < 1e-12);
    }
    QCOMPARE(r.max, 3);

    // 1, 2, 3 and five zeros: |X(1)|^2 = 14 + 8 sqrt 2, |X(2)| = 2 sqrt 2, |X(3)|^2 = 14 - 8 sqrt 2,
    // each over N/2 = 4.
    r = calculate(*fft, {1, 2, 3}, 80);
    QCOMPARE(r.points[0], QPointF(0.0, 0.75));
    QVERIFY(std::abs(r.points[1].y() - std::sqrt(14.0 + 8.0 * M_SQRT2) / 4.0) < 1e-12);
    QVERIFY(std::abs(r.points[2].y() - 2.0 * M_SQRT2 / 4.0) < 1e-12);
    QVERIFY(std::abs(r.points[3].y() - std::sqrt(14.0 - 8.0 * M_SQRT2) / 4.0) < 1e-12);
    QCOMPARE(r.points[3].x(), 30.0);
    QCOMPARE(r.max, 1);
    QCOMPARE(r.batchId, 7ull);
    QCOMPARE(r.index, 1);
}

void TestFft::recordIsFittedToSize()
{
    auto fft = makeFft(8);
    QVERIFY(fft);
    // Fewer samples: zeros after the newest, the same as padding by hand.
    const Result padded = calculate(*fft, {1, 2, 3}, 80);
    QCOMPARE(calculate(*fft, {1, 2, 3, 0, 0, 0, 0, 0}, 80).points, padded.points);
    // More samples: only the newest N count.
    QCOMPARE(calculate(*fft, {9, 9, 9, 1, 2, 3, 0, 0, 0, 0, 0}, 80).points, padded.points);
    // No samples: N/2 silent bins.
    const Result empty = calculate(*fft, {}, 80);
    QCOMPARE(empty.points.size(), 4);
    for (const QPointF& p : empty.points)
        QCOMPARE(p.y(), 0.0);
    QCOMPARE(empty.max, 0);
}

void TestFft::sizeChanges()
{
    auto fft = makeFft(16, FftWindowType::Hann);
    QVERIFY(fft);
    QCOMPARE(fft->stages(), 4);
    const QList<double> data = testSignal(16, 100.0);
    const Spectrum before = calculate(*fft, data, 100).points;

    // Rejected sizes leave the size and the window alone.
    for (int bad : {8193, 16384, -8, 9, 12, 100}) {
        QCOMPARE(fft->initSize(bad), -1);
        QCOMPARE(fft->size(), 16);
        QCOMPARE(fft->windowType(), FftWindowType::Hann);
    }
    QCOMPARE(calculate(*fft, data, 100).points, before);

    // From 16 down to 8 and back: the twiddles follow the size.
    QCOMPARE(fft->initSize(8), 0);
    QCOMPARE(fft->stages(), 3);
    QCOMPARE(calculate(*fft, data, 100).points.size(), 4);
    QCOMPARE(fft->initSize(16), 0);
    QCOMPARE(calculate(*fft, data, 100).points, before);

    // N = 1 and N = 0 make empty results with max 0, still one signal each.
    for (int tiny : {1, 0}) {
        QCOMPARE(fft->initSize(tiny), 0);
        QCOMPARE(fft->stages(), 0);
        const Result r = calculate(*fft, data, 100);
        QCOMPARE(r.emitted, 1);
        QVERIFY(r.points.isEmpty());
        QCOMPARE(r.max, 0);
    }
}

void TestFft::nonFiniteSamplesCountAsZero()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    auto fft = makeFft(64, FftWindowType::Blackman);
    QVERIFY(fft);
    QList<double> clean = testSignal(64, 200.0);
    QList<double> faulty = clean;
    for (int i : {3, 17, 40}) {
        clean[i] = 0.0;
        faulty[i] = i == 17 ? -inf : (i == 40 ? inf : nan);
    }
    const Result r = calculate(*fft, faulty, 200);
    for (const QPointF& p : r.points)
        QVERIFY(std::isfinite(p.y()));
    QCOMPARE(r.points, calculate(*fft, clean, 200).points);
}

void TestFft::hugeAmplitudeSaturatesMax()
{
    // An amplitude beyond the int range has no truncated value; max saturates instead.
    auto fft = makeFft(8);
    QVERIFY(fft);
    const Result r = calculate(*fft, QList<double>(8, 1e12), 100);
    QCOMPARE(r.points[0].y(), 1e12);
    QCOMPARE(r.max, std::numeric_limits<int>::max());
}

void TestFft::worksOnItsOwnThread()
{
    // The way the spectrum window runs it: moved to a thread, requests and results queued.
    QThread thread;
    auto* fft = new FftTrans;
    QCOMPARE(fft->initSize(256), 0);
    fft->moveToThread(&thread);
    connect(&thread, &QThread::finished, fft, &QObject::deleteLater);
    thread.start();

    // Received on this thread, as the spectrum window receives them: queued copies.
    struct Received
    {
        qulonglong id;
        int axis;
        Spectrum points;
        bool onReceiverThread;
    };
    QList<Received> received;
    connect(fft, &FftTrans::fftResult, this, [&](qulonglong id, signed char axis, const Spectrum& points, int) {
        received.append({id, axis, points, QThread::currentThread() == thread.thread()});
    });
    const QList<double> data = testSignal(256, 512.0);
    for (signed char axis = 0; axis < 3; ++axis) {
        QMetaObject::invokeMethod(fft, "fftCalculate", Qt::QueuedConnection, Q_ARG(qulonglong, 42ull),
                                  Q_ARG(signed char, axis), Q_ARG(int, 512), Q_ARG(QList<double>, data));
    }
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 3, 10000);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(received[i].id, 42ull);
        QCOMPARE(received[i].axis, i);
        QCOMPARE(received[i].points.size(), 128);
        QVERIFY(received[i].onReceiverThread);
    }
    thread.quit();
    QVERIFY(thread.wait(10000));
}

TAVIK_TEST_MAIN_CORE(TestFft)
#include "tst_fft.moc"
