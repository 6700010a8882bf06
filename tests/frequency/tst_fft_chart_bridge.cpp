#include "fft_chart_bridge.h"
#include "frequency_fixtures.h"
#include "test_main.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QtTest>

#include <functional>
#include <limits>

using namespace spectrum_test;

namespace {

FftFrameMeta meta512Hann()
{
    return {512, 100, 100.0 / 512, 50.0, QStringLiteral("Hann")};
}

QString sha1Prefix(const QString& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}

} // namespace

class TestFftChartBridge : public QObject
{
    Q_OBJECT

private slots:
    void initialState();
    void settersEmitOnlyOnRealChange();
    void fftResultIsStoredShared();
    void frameMeta();
    void telemetryText();
    void commitOrderAndMaxAmplitude();
    void profileHash();
};

void TestFftChartBridge::initialState()
{
    FftChartBridge bridge;
    QCOMPARE(bridge.versionString(), QStringLiteral("1.3.6"));
    QCOMPARE(bridge.axisCount(), 3);
    QCOMPARE(bridge.valueAxisTitle(), QStringLiteral("Amplitude"));
    QCOMPARE(bridge.yAxisMax(), 1.0);
    QCOMPARE(bridge.maxAmplitude(), 1.0);
    QCOMPARE(bridge.maxFreq(), 0.0);
    QCOMPARE(bridge.confidenceScore(), 1.0);
    QVERIFY(bridge.showResultant());
    QVERIFY(bridge.coherenceEnabled());
    QCOMPARE(bridge.alarmPresetNames(), (QStringList{"General", "Industrial", "Human"}));
    QCOMPARE(bridge.alarmPresetIndex(), 0);
    QCOMPARE(bridge.alarmPresetName(), QStringLiteral("General"));
    QCOMPARE(bridge.alarmRule().name, QStringLiteral("Dominant peak alarm"));
    // Nothing is computed until the first update: no texts, no hash.
    QVERIFY(bridge.profileHash().isEmpty());
    QVERIFY(bridge.healthSummary().isEmpty());
    QVERIFY(bridge.alarmSummary().isEmpty());
    QVERIFY(bridge.alarmStatusLabel().isEmpty());
    QVERIFY(bridge.bandPowers().isEmpty());
}

void TestFftChartBridge::settersEmitOnlyOnRealChange()
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        std::function<void(FftChartBridge&)> call;
        const char* signal; // null: nothing may be emitted
    };
    // Each call runs on the state the calls above it left.
    const Case cases[] = {
        {"ceiling 0 is stored as 1, which it already is", [](FftChartBridge& b) { b.setYAxisMax(0); }, nullptr},
        {"negative ceiling", [](FftChartBridge& b) { b.setYAxisMax(-5); }, nullptr},
        {"NaN ceiling", [nan](FftChartBridge& b) { b.setYAxisMax(nan); }, nullptr},
        {"new ceiling", [](FftChartBridge& b) { b.setYAxisMax(100); }, "viewConfigChanged"},
        {"ceiling within 1e-12 relative", [](FftChartBridge& b) { b.setYAxisMax(100 + 1e-13); }, nullptr},
        {"ceiling beyond it", [](FftChartBridge& b) { b.setYAxisMax(100 + 1e-8); }, "viewConfigChanged"},
        {"back to 1 through 0", [](FftChartBridge& b) { b.setYAxisMax(0); }, "viewConfigChanged"},
        {"same axis title", [](FftChartBridge& b) { b.setValueAxisTitle("Amplitude"); }, nullptr},
        {"new axis title", [](FftChartBridge& b) { b.setValueAxisTitle("Value (mG)"); }, "viewConfigChanged"},
        {"title", [](FftChartBridge& b) { b.setChartTitle("FFT"); }, "chartTitleChanged"},
        {"same title", [](FftChartBridge& b) { b.setChartTitle("FFT"); }, nullptr},
        {"title differing in case", [](FftChartBridge& b) { b.setChartTitle("fft"); }, "chartTitleChanged"},
        {"x-axis reset always", [](FftChartBridge& b) { b.requestXAxisReset(); }, "xAxisResetRequested"},
        {"x-axis reset again", [](FftChartBridge& b) { b.requestXAxisReset(); }, "xAxisResetRequested"},
        {"switch unchanged", [](FftChartBridge& b) { b.setShowResultant(true); }, nullptr},
    };
    FftChartBridge bridge;
    SignalLog log(bridge);
    for (const Case& c : cases) {
        log.clear();
        c.call(bridge);
        const QStringList expected = c.signal ? QStringList{QLatin1String(c.signal)} : QStringList{};
        QVERIFY2(log.names == expected, qPrintable(QStringLiteral("%1: %2").arg(c.what, log.names.join(','))));
    }
    QCOMPARE(bridge.yAxisMax(), 1.0);
    QCOMPARE(bridge.valueAxisTitle(), QStringLiteral("Value (mG)"));
    // A title change alone does not touch the hash.
    QVERIFY(bridge.profileHash().isEmpty());
}

void TestFftChartBridge::fftResultIsStoredShared()
{
    FftChartBridge bridge;
    const QList<QPointF> points = spectrum(10.0, {1, 2, 3});
    bridge.setFftResult(1, points, 40.0);
    QCOMPARE(bridge.maxFreq(), 40.0);
    // The same data, not a copy of it.
    QCOMPARE(bridge.getPoints(1).constData(), points.constData());
    QVERIFY(bridge.getPoints(0).isEmpty());
    QVERIFY(bridge.getPoints(5).isEmpty());
    QVERIFY(bridge.getPoints(-1).isEmpty());

    // Out-of-range axes change nothing, not even the top frequency.
    bridge.setFftResult(3, points, 99.0);
    bridge.setFftResult(-1, points, 99.0);
    QCOMPARE(bridge.maxFreq(), 40.0);
    for (int axis = 0; axis < 3; ++axis)
        QCOMPARE(bridge.getPoints(axis).size(), axis == 1 ? 3 : 0);
}

void TestFftChartBridge::frameMeta()
{
    FftChartBridge bridge;
    SignalLog log(bridge);
    bridge.setFrameMeta(meta512Hann());
    QCOMPARE(log.names, (QStringList{"frameMetaChanged", "exportStateChanged"}));
    QCOMPARE(bridge.fftSize(), 512);
    QCOMPARE(bridge.sampleRate(), 100);
    QCOMPARE(bridge.frequencyResolution(), 0.1953125);
    QCOMPARE(bridge.nyquistFrequency(), 50.0);
    QCOMPARE(bridge.windowName(), QStringLiteral("Hann"));
    QCOMPARE(bridge.maxFreq(), 50.0);

    log.clear();
    FftFrameMeta same = meta512Hann();
    same.frequencyResolution += 1e-15;
    bridge.setFrameMeta(same);
    QVERIFY(log.names.isEmpty());

    // The window name alone is a change, and it is hashed. maxFreq follows the meta's Nyquist
    // frequency without fftDataChanged.
    bridge.setFftResult(0, {}, 7.0);
    const QString hash = bridge.profileHash();
    FftFrameMeta flatTop = meta512Hann();
    flatTop.windowName = QStringLiteral("Flat Top");
    bridge.setFrameMeta(flatTop);
    QCOMPARE(log.names, (QStringList{"frameMetaChanged", "exportStateChanged"}));
    QCOMPARE(bridge.maxFreq(), 50.0);
    QVERIFY(bridge.profileHash() != hash);
}

void TestFftChartBridge::telemetryText()
{
    FftChartBridge bridge;
    SignalLog log(bridge);
    bridge.setRuntimeTelemetry(0, 0, 0, 0, 0, 1.0);
    QCOMPARE(log.names, (QStringList{"telemetryChanged", "exportStateChanged"}));
    QCOMPARE(bridge.healthSummary(),
             QStringLiteral("Latency 0.00ms avg / 0.00ms max | Dropped 0 | Clipping 0 | Confidence 1.00"));
    log.clear();
    bridge.setRuntimeTelemetry(0, 0, 0, 0, 0, 1.0);
    QVERIFY(log.names.isEmpty());

    bridge.setRuntimeTelemetry(2, 0, 4.0, 3.25, 7.5, 0.9);
    QCOMPARE(bridge.healthSummary(),
             QStringLiteral("Latency 3.25ms avg / 7.50ms max | Dropped 2 | Clipping 0 | Confidence 0.90"));
    QCOMPARE(bridge.droppedBatches(), 2);
    QCOMPARE(bridge.lastLatencyMs(), 4.0);
    QCOMPARE(bridge.averageLatencyMs(), 3.25);
    QCOMPARE(bridge.maxLatencyMs(), 7.5);
    QCOMPARE(bridge.confidenceScore(), 0.9);

    // The last latency is not in the text, but it is a value of its own.
    log.clear();
    bridge.setRuntimeTelemetry(2, 0, 5.0, 3.25, 7.5, 0.9);
    QCOMPARE(log.count("telemetryChanged"), 1);
    QCOMPARE(bridge.lastLatencyMs(), 5.0);
}

void TestFftChartBridge::commitOrderAndMaxAmplitude()
{
    FftChartBridge bridge;
    SignalLog log(bridge);
    // Below the alarm's watch level, so that a second step of the alarm has nothing to change.
    commit(bridge, spectrum(10, {0, 0.4, 0}), spectrum(10, {0, 0.1, 0.6}), spectrum(10, {0, 0.2, 0}), 20);
    QCOMPARE(bridge.maxAmplitude(), 0.6);
    // Peak first, then the summaries, which end with the alarm step; the data signal comes last so
    // that the view redraws with every value in place.
    QStringList order = log.names;
    order.removeAll(QStringLiteral("exportStateChanged"));
    QCOMPARE(order, (QStringList{"peakAnalysisChanged", "alarmStateChanged", "analysisSummaryChanged", "fftDataChanged"}));
    QVERIFY(log.count("exportStateChanged") >= 1);

    // Committing the same spectra again changes nothing but still announces the data.
    log.clear();
    bridge.commitResults();
    QCOMPARE(log.names, QStringList{"fftDataChanged"});

    // Clearing: three empty lists make the maximum 0.
    commit(bridge, {}, {}, {}, 0);
    QCOMPARE(bridge.maxAmplitude(), 0.0);
    QCOMPARE(bridge.maxFreq(), 0.0);
}

void TestFftChartBridge::profileHash()
{
    FftChartBridge bridge;
    bridge.setFrameMeta(meta512Hann());
    // The documented fields in order; empty fields leave nothing between their separators.
    QCOMPARE(bridge.profileHash(), sha1Prefix("|512|100|Hann|0.000000|0.000000||||1.000000||General||"));
    QVERIFY(QRegularExpression("^[0-9a-f]{12}$").match(bridge.profileHash()).hasMatch());

    // The title enters at the next recomputation, not before.
    const QString before = bridge.profileHash();
    bridge.setChartTitle(QStringLiteral("FFT — Acceleration (mG)"));
    QCOMPARE(bridge.profileHash(), before);
    bridge.setRuntimeTelemetry(0, 0, 0, 0, 0, 0.5);
    QCOMPARE(bridge.profileHash(),
             sha1Prefix(QStringLiteral("FFT — Acceleration (mG)|512|100|Hann|0.000000|0.000000||||0.500000|"
                                       "Latency 0.00ms avg / 0.00ms max | Dropped 0 | Clipping 0 | Confidence 0.50|General||")));

    // Two backends in the same state carry the same hash; a different peak changes it.
    FftChartBridge twin;
    for (FftChartBridge* b : {&bridge, &twin}) {
        b->setChartTitle(QStringLiteral("T"));
        b->setFrameMeta(meta512Hann());
        b->setRuntimeTelemetry(1, 2, 3, 4, 5, 0.75);
        commitPeak(*b, 0, 12, 1.5);
    }
    QCOMPARE(twin.profileHash(), bridge.profileHash());
    commitPeak(twin, 0, 13, 1.5);
    QVERIFY(twin.profileHash() != bridge.profileHash());
}

TAVIK_TEST_MAIN_CORE(TestFftChartBridge)
#include "tst_fft_chart_bridge.moc"
