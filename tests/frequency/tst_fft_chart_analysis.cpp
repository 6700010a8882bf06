#include "fft.h"
#include "fft_chart_bridge.h"
#include "frequency_fixtures.h"
#include "test_main.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace spectrum_test;

namespace {

// The worker's spectrum of `samples`, as the window would hand it to the backend.
QList<QPointF> workerSpectrum(const QList<double>& samples, int fs, FftWindowType window)
{
    auto fft = std::make_unique<FftTrans>();
    fft->initSize(int(samples.size()));
    fft->setWindowType(window);
    QList<QPointF> result;
    QObject::connect(fft.get(), &FftTrans::fftResult,
                     [&](qulonglong, signed char, const QList<QPointF>& points, int) { result = points; });
    fft->fftCalculate(1, 0, fs, samples);
    return result;
}

QList<double> tone(int n, int fs, double frequency, double amplitude, double offset = 0.0)
{
    QList<double> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = offset + amplitude * std::sin(2.0 * M_PI * frequency * i / fs + 0.3);
    return samples;
}

QString bandNames(const FftChartBridge& bridge)
{
    QStringList names;
    for (const FftBandPower& band : bridge.bandPowerList())
        names.append(band.name);
    return names.join(',');
}

} // namespace

class TestFftChartAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void dominantPeakAndHarmonics_data();
    void dominantPeakAndHarmonics();
    void pureToneIsInterpolatedBetweenBins();
    void harmonicsOfSquareWave();
    void emptySpectraAfterAPeak();
    void defaultBandsAndRisingTrend();
    void bandPowerOfKnownTone();
    void customBands();
    void coherence_data();
    void coherence();
    void switchesRerunTheSummaries();
    void cursorQuery();
    void nonFiniteAmplitudesAreSilent();
};

void TestFftChartAnalysis::dominantPeakAndHarmonics_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<QString>("axis");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("amplitude");
    QTest::addColumn<QString>("harmonics");

    // Bins 10 Hz apart; Y (and Z, always silent) as long as X unless given.
    const QList<double> harmonicRich{5, 0, 0, 4, 0, 0, 1, 0, 0, 0.5};
    QTest::newRow("DC is no candidate; H3 has no maximum, H4 lies beyond the spectrum")
        << harmonicRich << QList<double>{} << "X" << 30.0 << 4.0 << "H2 60.00Hz / 1.00";
    QList<double> weakH2 = harmonicRich;
    weakH2[6] = 0.3; // below 8 % of 4
    QTest::newRow("harmonic below 8 percent") << weakH2 << QList<double>{} << "X" << 30.0 << 4.0 << "";
    QTest::newRow("two points: the second, unrefined") << QList<double>{1, 3} << QList<double>{} << "X" << 10.0 << 3.0 << "";
    // No interior maximum: bin 1 refined with bins 0 and 2 (the offset clamps to one bin).
    QTest::newRow("falling spectrum") << QList<double>{5, 4, 2, 1} << QList<double>{} << "X" << 0.0 << 4.75 << "";
    QTest::newRow("equal maxima: the lower frequency") << QList<double>{0, 2, 0, 0, 0, 0, 2, 0} << QList<double>{} << "X"
                                                        << 10.0 << 2.0 << "";
    // With a coarse spectrum the fundamental lies in the search window of its own second harmonic,
    // and one peak in the windows of two orders: neither counts twice.
    QTest::newRow("fundamental is not its own harmonic") << QList<double>{0, 2, 0, 0, 0, 0, 0} << QList<double>{} << "X"
                                                         << 10.0 << 2.0 << "";
    QTest::newRow("one peak, one order") << QList<double>{0, 0, 2, 0, 0, 1, 0, 0, 0, 0} << QList<double>{} << "X" << 20.0
                                         << 2.0 << "H2 50.00Hz / 1.00";
    QTest::newRow("equal peaks on X and Y: X") << QList<double>{0, 2, 0} << QList<double>{0, 2, 0} << "X" << 10.0 << 2.0
                                                << "";
    QTest::newRow("the higher axis wins") << QList<double>{0, 2, 0, 0} << QList<double>{0, 0, 3, 0} << "Y" << 20.0
                                           << 3.0 << "";
    // A parabola through 1, 3, 2 peaks a sixth of a bin to the right, at 3 + 1/24.
    QTest::newRow("interpolated") << QList<double>{0, 1, 3, 2, 0} << QList<double>{} << "X" << 20.0 + 10.0 / 6.0
                                   << 3.0 + 1.0 / 24.0 << "";
    // Plateaus count as maxima, so silence has a peak of amplitude 0 (which the alarm treats as
    // no peak); only the DC bin alone has none.
    QTest::newRow("silence: a plateau at 0") << QList<double>{0, 0, 0, 0, 0, 0} << QList<double>{} << "X" << 10.0 << 0.0 << "";
    QTest::newRow("DC alone: no peak") << QList<double>{3} << QList<double>{} << "" << 0.0 << 0.0 << "";
}

void TestFftChartAnalysis::dominantPeakAndHarmonics()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(QString, axis);
    QFETCH(double, frequency);
    QFETCH(double, amplitude);
    QFETCH(QString, harmonics);
    FftChartBridge bridge;
    const int n = int(x.size());
    commit(bridge, spectrum(10, x), y.isEmpty() ? silent(10, n) : spectrum(10, y), silent(10, n), 10.0 * (n - 1));
    QCOMPARE(bridge.dominantPeakAxis(), axis);
    QVERIFY2(std::abs(bridge.dominantPeakFrequency() - frequency) < 1e-12, qPrintable(QString::number(bridge.dominantPeakFrequency(), 'g', 17)));
    QVERIFY2(std::abs(bridge.dominantPeakAmplitude() - amplitude) < 1e-12, qPrintable(QString::number(bridge.dominantPeakAmplitude(), 'g', 17)));
    QCOMPARE(bridge.harmonicSummary(), harmonics);
}

void TestFftChartAnalysis::pureToneIsInterpolatedBetweenBins()
{
    // 123.4 Hz lies 0.36 bins from bin 126 at 1000 Hz and N = 1024 (bins 0.977 Hz apart).
    const int n = 1024;
    const int fs = 1000;
    const double df = double(fs) / n;
    FftChartBridge bridge;
    const QList<QPointF> toneSpectrum = workerSpectrum(tone(n, fs, 123.4, 1.0), fs, FftWindowType::Hann);
    commit(bridge, silent(df, n / 2), toneSpectrum, silent(df, n / 2), fs / 2.0);
    QCOMPARE(bridge.dominantPeakAxis(), QStringLiteral("Y"));
    // The parabola lands within a tenth of a bin of the tone, much closer than the nearest bin.
    const double error = std::abs(bridge.dominantPeakFrequency() - 123.4);
    QVERIFY2(error < 0.1 * df, qPrintable(QString::number(bridge.dominantPeakFrequency(), 'f', 4)));
    QVERIFY(error < std::abs(126 * df - 123.4));
    // And it recovers most of the Hann window's scalloping loss between bins.
    QVERIFY2(bridge.dominantPeakAmplitude() > 0.95 && bridge.dominantPeakAmplitude() < 1.02,
             qPrintable(QString::number(bridge.dominantPeakAmplitude(), 'f', 4)));
    QVERIFY(bridge.dominantPeakAmplitude() > toneSpectrum[126].y());
    QCOMPARE(bridge.harmonicSummary(), QString());
}

void TestFftChartAnalysis::harmonicsOfSquareWave()
{
    // A +-1 square wave of 32 samples a period: odd harmonics only, of amplitude
    // 4 / (32 sin(pi k / 32)) for harmonic k. At fs = N = 1024 the bins are 1 Hz apart and every
    // harmonic sits on a bin.
    const int n = 1024;
    QList<double> square(n);
    for (int i = 0; i < n; ++i)
        square[i] = (i % 32) < 16 ? 1.0 : -1.0;
    FftChartBridge bridge;
    commit(bridge, workerSpectrum(square, n, FftWindowType::Rectangular), silent(1, n / 2), silent(1, n / 2), n / 2.0);
    const auto amplitude = [](int k) { return 4.0 / (32.0 * std::sin(M_PI * k / 32.0)); };
    QCOMPARE(bridge.dominantPeakAxis(), QStringLiteral("X"));
    QVERIFY(std::abs(bridge.dominantPeakFrequency() - 32.0) < 1e-9);
    QVERIFY(std::abs(bridge.dominantPeakAmplitude() - amplitude(1)) < 1e-9);
    // No second or fourth harmonic; the third at a third of the fundamental.
    QCOMPARE(bridge.harmonicSummary(), QStringLiteral("H3 96.00Hz / %1").arg(amplitude(3), 0, 'f', 2));
    QCOMPARE(bridge.harmonicSummary(), QStringLiteral("H3 96.00Hz / 0.43"));
}

void TestFftChartAnalysis::emptySpectraAfterAPeak()
{
    FftChartBridge bridge;
    commitPeak(bridge, 2, 40, 2.0);
    QCOMPARE(bridge.dominantPeakAxis(), QStringLiteral("Z"));
    SignalLog log(bridge);
    commit(bridge, {}, {}, {});
    QCOMPARE(log.count("peakAnalysisChanged"), 1);
    QCOMPARE(bridge.dominantPeakAxis(), QString());
    QCOMPARE(bridge.dominantPeakFrequency(), 0.0);
    QCOMPARE(bridge.dominantPeakAmplitude(), 0.0);
    QVERIFY(bridge.getResultantPoints().isEmpty());
    QCOMPARE(bridge.resultantPeakAmplitude(), 0.0);
}

void TestFftChartAnalysis::defaultBandsAndRisingTrend()
{
    // No frame meta: the bands follow maxFreq 40, so Low 0-6, Mid 6-18, High 18-40 Hz.
    FftChartBridge bridge;
    const QList<QPointF> silence = silent(10, 4);
    commit(bridge, spectrum(10, {2, 2, 0, 0}), silence, silence, 40);
    QCOMPARE(bridge.bandSummary(), QStringLiteral("Low 2.00 (steady) | Mid 1.41 (steady) | High 0.00 (steady)"));
    const QVariantList rows = bridge.bandPowers();
    QCOMPARE(rows.size(), 3);
    const QVariantMap low = rows[0].toMap();
    QCOMPARE(low.value("name").toString(), QStringLiteral("Low"));
    QCOMPARE(low.value("power").toDouble(), 4.0); // DC at full weight
    QCOMPARE(low.value("rmsEquivalent").toDouble(), 2.0);
    QCOMPARE(rows[1].toMap().value("power").toDouble(), 2.0); // 2^2 / 2
    QCOMPARE(rows[1].toMap().value("rising").toBool(), false);

    // Each run is compared with the run before the last one.
    commit(bridge, spectrum(10, {2, 3, 0, 0}), silence, silence, 40);
    QCOMPARE(bridge.bandSummary(), QStringLiteral("Low 2.00 (steady) | Mid 2.12 (steady) | High 0.00 (steady)"));
    commit(bridge, spectrum(10, {2, 3, 0, 0}), silence, silence, 40);
    QCOMPARE(bridge.bandSummary(), QStringLiteral("Low 2.00 (steady) | Mid 2.12 (up) | High 0.00 (steady)"));
    QVERIFY(bridge.bandPowers()[1].toMap().value("rising").toBool());

    // A point on the edge of two bands belongs to the upper one; the top band keeps the last
    // point. Nyquist 30 puts edges at 4.5 and 13.5 Hz; with bins 4.5 Hz apart, bin 1 sits on
    // the Low/Mid edge and bin 3 on the Mid/High edge.
    FftChartBridge edges;
    FftFrameMeta meta;
    meta.nyquistFrequency = 30.0;
    edges.setFrameMeta(meta);
    const QList<QPointF> edgeSpectrum{{0, 0}, {4.5, 2}, {9, 0}, {13.5, 4}, {18, 0}, {30, 6}};
    const QList<QPointF> edgeSilence{{0, 0}, {4.5, 0}, {9, 0}, {13.5, 0}, {18, 0}, {30, 0}};
    commit(edges, edgeSpectrum, edgeSilence, edgeSilence, 30);
    const QList<FftBandPower>& powers = edges.bandPowerList();
    QCOMPARE(powers[0].power, 0.0);
    QCOMPARE(powers[1].power, 2.0);
    QCOMPARE(powers[2].power, 8.0 + 18.0);

    // With neither frame meta nor maxFreq there are no bands at all.
    FftChartBridge none;
    commit(none, spectrum(10, {2, 2}), silent(10, 2), silent(10, 2), 0);
    QVERIFY(none.bandPowers().isEmpty());
    QCOMPARE(none.bandSummary(), QString());
}

void TestFftChartAnalysis::bandPowerOfKnownTone()
{
    // DC 0.5 and a sine of amplitude 2 centred on bin 100 (97.66 Hz): the DC's power is 0.25 and
    // the sine's is its mean square, 2^2 / 2, so the RMS equivalents are 0.5 and sqrt 2.
    const int n = 1024;
    const int fs = 1000;
    QList<double> samples(n);
    for (int i = 0; i < n; ++i)
        samples[i] = 0.5 + 2.0 * std::sin(2.0 * M_PI * 100.0 * i / n);
    FftChartBridge bridge;
    bridge.setCustomBand(QStringLiteral("DC"), 0.0, 0.5);
    bridge.setCustomBand(QStringLiteral("Tone"), 90.0, 110.0);
    bridge.setCustomBand(QStringLiteral("Quiet"), 200.0, 300.0);
    const double df = double(fs) / n;
    commit(bridge, workerSpectrum(samples, fs, FftWindowType::Rectangular), silent(df, n / 2), silent(df, n / 2), fs / 2.0);
    const QList<FftBandPower>& powers = bridge.bandPowerList();
    QCOMPARE(powers.size(), 3);
    QVERIFY(std::abs(powers[0].rmsEquivalent - 0.5) < 1e-9);
    QVERIFY(std::abs(powers[1].rmsEquivalent - M_SQRT2) < 1e-9);
    QVERIFY(powers[2].rmsEquivalent < 1e-9);
    // Rising: the runs made while the bands were being defined saw no spectra.
    QCOMPARE(bridge.bandSummary(), QStringLiteral("DC 0.50 (up) | Tone 1.41 (up) | Quiet 0.00 (steady)"));
}

void TestFftChartAnalysis::customBands()
{
    FftChartBridge bridge;
    FftFrameMeta meta;
    meta.nyquistFrequency = 100.0;
    bridge.setFrameMeta(meta);
    commitPeak(bridge, 0, 20, 0.5, 101);
    QCOMPARE(bandNames(bridge), QStringLiteral("Low,Mid,High"));

    SignalLog log(bridge);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    bridge.setCustomBand(QStringLiteral("   "), 5, 50);
    bridge.setCustomBand(QStringLiteral("Motor"), 5, 5);
    bridge.setCustomBand(QStringLiteral("Motor"), 50, 5);
    bridge.setCustomBand(QStringLiteral("Motor"), nan, 50);
    QVERIFY(log.names.isEmpty());
    QCOMPARE(bandNames(bridge), QStringLiteral("Low,Mid,High"));

    bridge.setCustomBand(QStringLiteral("Motor"), 5, 50);
    QCOMPARE(bandNames(bridge), QStringLiteral("Motor"));
    QCOMPARE(bridge.bandSummary(), QStringLiteral("Motor 0.35 (steady)"));
    bridge.setCustomBand(QStringLiteral("Motor"), 30, 60); // moved: the peak at 20 Hz is outside
    QCOMPARE(bandNames(bridge), QStringLiteral("Motor"));
    QCOMPARE(bridge.bandSummary(), QStringLiteral("Motor 0.00 (steady)"));
    bridge.setCustomBand(QStringLiteral(" Motor"), 0, 100); // names match exactly, untrimmed
    QCOMPARE(bandNames(bridge), QStringLiteral("Motor, Motor"));
    // A name with placeholders is text, not a pattern.
    bridge.setCustomBand(QStringLiteral("%1 band"), 0, 1);
    QVERIFY(bridge.bandSummary().endsWith(QStringLiteral("%1 band 0.00 (steady)")));

    bridge.resetBandDefinitions();
    QCOMPARE(bandNames(bridge), QStringLiteral("Low,Mid,High"));
    log.clear();
    bridge.resetBandDefinitions();
    QVERIFY(log.names.isEmpty());
}

void TestFftChartAnalysis::coherence_data()
{
    QTest::addColumn<QList<double>>("x");
    QTest::addColumn<QList<double>>("y");
    QTest::addColumn<QList<double>>("z");
    QTest::addColumn<QString>("text");
    QTest::newRow("identical X and Y") << QList<double>{1, 3, 0, 2} << QList<double>{1, 3, 0, 2} << QList<double>{0, 0, 0, 1}
                                       << "XY 1.00 | XZ 0.29 | YZ 0.29";
    // The measure compares shapes, not levels.
    QTest::newRow("scaled copy") << QList<double>{1, 3, 0, 2} << QList<double>{1e3, 3e3, 0, 2e3} << QList<double>{1, 3, 0, 2}
                                 << "XY 1.00 | XZ 1.00 | YZ 1.00";
    QTest::newRow("no shared bins") << QList<double>{0, 4, 0, 0} << QList<double>{0, 0, 0, 3} << QList<double>{0, 0, 2, 0}
                                    << "XY 0.00 | XZ 0.00 | YZ 0.00";
    QTest::newRow("silent axis") << QList<double>{1, 2, 3, 4} << QList<double>{1, 2, 3, 4} << QList<double>{0, 0, 0, 0}
                                 << "XY 1.00 | XZ 0.00 | YZ 0.00";
    // The shorter list sets the range: X and Y agree on their first two points.
    QTest::newRow("unequal lengths") << QList<double>{1, 2} << QList<double>{1, 2, 9} << QList<double>{}
                                     << "XY 1.00 | XZ 0.00 | YZ 0.00";
}

void TestFftChartAnalysis::coherence()
{
    QFETCH(QList<double>, x);
    QFETCH(QList<double>, y);
    QFETCH(QList<double>, z);
    QFETCH(QString, text);
    FftChartBridge bridge;
    commit(bridge, spectrum(5, x), spectrum(5, y), spectrum(5, z), 15);
    QCOMPARE(bridge.coherenceSummary(), text);
}

void TestFftChartAnalysis::switchesRerunTheSummaries()
{
    FftChartBridge bridge;
    commitPeak(bridge, 0, 12, 1.2);
    QCOMPARE(bridge.alarmTriggerCount(), 1);

    SignalLog log(bridge);
    bridge.setCoherenceEnabled(false);
    QCOMPARE(bridge.coherenceSummary(), QStringLiteral("Coherence disabled"));
    QCOMPARE(log.count("analysisSummaryChanged"), 1);
    // One more run: the alarm counts it as a frame with the unchanged peak, and latches.
    QCOMPARE(bridge.alarmState(), FftAlarmState::Latched);

    log.clear();
    bridge.setShowResultant(false);
    QCOMPARE(log.count("analysisSummaryChanged"), 1);
    QVERIFY(!bridge.showResultant());
    // The resultant is computed whatever the switch says; it only tells the view.
    QCOMPARE(bridge.getResultantPoints().size(), 301);
    log.clear();
    bridge.setShowResultant(false);
    QVERIFY(log.names.isEmpty());
}

void TestFftChartAnalysis::cursorQuery()
{
    FftChartBridge bridge;
    QVariantMap info = bridge.queryCursor(12.0);
    QCOMPARE(info.value("frequency").toDouble(), 12.0);
    QCOMPARE(info.value("xAmplitude").toDouble(), 0.0);
    QCOMPARE(info.size(), 4);

    bridge.setFftResult(0, spectrum(10, {1, 2, 3}), 20);
    bridge.setFftResult(1, spectrum(10, {4, 5, 6}), 20);
    bridge.setFftResult(2, spectrum(10, {7, 8}), 20);
    struct Case
    {
        double query;
        double frequency;
        double x, y, z;
    };
    const Case cases[] = {
        {12, 10, 2, 5, 8},
        {15, 10, 2, 5, 8}, // a tie: the first
        {-3, 0, 1, 4, 7},
        {99, 20, 3, 6, 0}, // Z is too short there
    };
    for (const Case& c : cases) {
        info = bridge.queryCursor(c.query);
        QCOMPARE(info.value("frequency").toDouble(), c.frequency);
        QCOMPARE(info.value("xAmplitude").toDouble(), c.x);
        QCOMPARE(info.value("yAmplitude").toDouble(), c.y);
        QCOMPARE(info.value("zAmplitude").toDouble(), c.z);
    }

    // X empty: Y's frequencies are used.
    bridge.setFftResult(0, {}, 20);
    bridge.setFftResult(1, {{0, 1}, {7, 2}}, 20);
    info = bridge.queryCursor(6);
    QCOMPARE(info.value("frequency").toDouble(), 7.0);
    QCOMPARE(info.value("yAmplitude").toDouble(), 2.0);
    QCOMPARE(info.value("xAmplitude").toDouble(), 0.0);
}

void TestFftChartAnalysis::nonFiniteAmplitudesAreSilent()
{
    // A spectrum with NaN and infinite bins (a device fault that got past the worker) must not
    // turn the analysis into NaN: such bins count as silent.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    FftChartBridge bridge;
    bridge.setFrameMeta({8, 80, 10, 40, QStringLiteral("Hann")});
    commit(bridge, spectrum(10, {nan, 0, 1.5, 0, inf}), spectrum(10, {0, 0.5, 0, -inf, 0}), silent(10, 5), 40);
    QCOMPARE(bridge.getPoints(0)[0].y(), 0.0);
    QCOMPARE(bridge.getPoints(0)[4].y(), 0.0);
    QCOMPARE(bridge.maxAmplitude(), 1.5);
    QCOMPARE(bridge.dominantPeakAxis(), QStringLiteral("X"));
    QCOMPARE(bridge.dominantPeakFrequency(), 20.0);
    QCOMPARE(bridge.dominantPeakAmplitude(), 1.5);
    for (const QString& text : {bridge.bandSummary(), bridge.coherenceSummary(), bridge.alarmSummary(), bridge.harmonicSummary(),
                                bridge.exportSnapshotCsv()}) {
        QVERIFY2(!text.contains(QStringLiteral("nan"), Qt::CaseInsensitive) && !text.contains(QStringLiteral("inf")),
                 qPrintable(text));
    }
    for (const QPointF& p : bridge.getResultantPoints())
        QVERIFY(std::isfinite(p.y()));
}

TAVIK_TEST_MAIN_CORE(TestFftChartAnalysis)
#include "tst_fft_chart_analysis.moc"
