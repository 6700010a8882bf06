// The spectrum window's data path: sample intake (time stamps, rate, scaling, clipping, norm
// statistics) and batch scheduling (ids, drops, stale results, holds, telemetry). The window is
// shown, since it takes samples only while visible; ticks and results are driven by hand, so
// nothing here depends on timing: the worker's own answers are processed only where a test waits.

#include "fft_chart_bridge.h"
#include "form_fftchart.h"
#include "test_main_widgets.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <random>

namespace {

// An upper limit only: the waits return as soon as their condition holds, so a generous value
// costs time just when a test fails.
constexpr int kWaitMs = 10000;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Acceleration and angular rate get the same three values, so one sample serves whichever quantity
// is chosen. A time stamp of 0 stands for a sample without device time.
node_data_t sample(float x, float y, float z, uint32_t timestampMs = 0)
{
    node_data_t node;
    node.timestampMs = timestampMs;
    node.acc[0] = node.gyr[0] = x;
    node.acc[1] = node.gyr[1] = y;
    node.acc[2] = node.gyr[2] = z;
    return node;
}

QComboBox* combo(form_fftchart& form, const char* name)
{
    return form.findChild<QComboBox*>(QLatin1String(name));
}

// Exposure matters because samples offered to a hidden window are dropped. The thread and backend
// are checked as well, since the tests go on to use the backend without a null check of their own.
bool showWindow(form_fftchart& form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form, kWaitMs) && form.fftThread() && form.chartBackend();
}

// Runs the slot by name. The form lives in the calling thread, so the call is direct and its
// effects are there on return. A failed QVERIFY leaves only this helper; the calling test carries
// on.
void tick(form_fftchart& form)
{
    QVERIFY(QMetaObject::invokeMethod(&form, "onTimer50ms"));
}

// A result as the worker delivers it.
void deliver(form_fftchart& form, quint64 batchId, int axis, const QList<QPointF>& points)
{
    // The lookup goes by the slot's name and argument types, so the type names in Q_ARG must match
    // the slot's signature; a mismatch makes invokeMethod return false.
    QVERIFY(QMetaObject::invokeMethod(&form, "get_fft_result", Q_ARG(qulonglong, batchId),
                                      Q_ARG(signed char, static_cast<signed char>(axis)),
                                      Q_ARG(QList<QPointF>, points), Q_ARG(int, 0)));
}

// Point k lies at frequency k * df, so with df 2 the amplitudes {1, 4, 2} come out at 0, 2 and 4.
QList<QPointF> points(const QList<double>& amplitudes, double df = 1.0)
{
    QList<QPointF> list;
    for (qsizetype k = 0; k < amplitudes.size(); ++k)
        list.append(QPointF(k * df, amplitudes[k]));
    return list;
}

QList<double> amplitudes(const QList<QPointF>& list)
{
    QList<double> values;
    for (const QPointF& p : list)
        values.append(p.y());
    return values;
}

// Population standard deviation, computed directly.
double populationSpread(const QList<double>& values)
{
    // Without this an empty list would divide 0 by 0 and give NaN.
    if (values.isEmpty())
        return 0.0;
    double mean = 0.0;
    for (double v : values)
        mean += v;
    mean /= values.size();
    double sum = 0.0;
    for (double v : values)
        sum += (v - mean) * (v - mean);
    // Divides by n, not n - 1. The two full passes keep no running sums, which makes this a
    // reference for the window's sliding statistics.
    return std::sqrt(sum / values.size());
}

} // namespace


class TestFormFftChartIntake : public QObject
{
    Q_OBJECT

private slots:
    void ringBufferKeepsTheNewestInAgeOrder();

    void deviceTimestampsAreMadeStrictlyIncreasing_data();
    void deviceTimestampsAreMadeStrictlyIncreasing();
    void samplesWithoutDeviceTimeContinueOnTheSameTimeBase();

    void sampleRateComesFromTheFrameRateOrTheTimestamps_data();
    void sampleRateComesFromTheFrameRateOrTheTimestamps();
    void quantityChangeResetsTheFrequencyAxisOnceTheNewRateIsKnown();

    void samplesAreScaledPerQuantity();
    void clippedValuesAreCounted_data();
    void clippedValuesAreCounted();
    void normSpreadIsThePopulationDeviationOfTheWindow();
    void normStatisticsSurviveTheirPeriodicRecompute();
    void nonFiniteSamplesCountAsZeroAndPoisonNothing();
    void samplesAreDroppedWhileHidden();

    void batchSendsTheThreeAxesUnderOneNewId();
    void noBatchWithoutSamplesOrRate();
    void staleResultsFromBeforeAResetAreIgnored();
    void resultsWithoutPointsStillCompleteTheirBatch();
    void holdModes_data();
    void holdModes();
    void holdRestartsOnADifferentLength();
    void confidenceScore_data();
    void confidenceScore();
};

void TestFormFftChartIntake::ringBufferKeepsTheNewestInAgeOrder()
{
    // Six pushes into four slots: 5 and 6 overwrite 1 and 2, so 3 is then the oldest.
    CircularSampleBuffer ring(4);
    for (int v = 1; v <= 6; ++v)
        ring.push(v);
    QCOMPARE(ring.count, 4);
    QCOMPARE(ring.toList(), QList<double>({3, 4, 5, 6}));
    QCOMPARE(ring.oldest(), 3.0);
    QCOMPARE(ring.newest(), 6.0);

    // Shrinking keeps the newest samples; pushing goes on after them.
    ring.setCapacity(3);
    QCOMPARE(ring.toList(), QList<double>({4, 5, 6}));
    QCOMPARE(ring.head, 0);
    // The three survivors fill the smaller ring, so this push has to replace 4, the oldest of
    // them.
    ring.push(7);
    QCOMPARE(ring.toList(), QList<double>({5, 6, 7}));

    // Growing keeps everything and leaves room.
    ring.setCapacity(5);
    QCOMPARE(ring.toList(), QList<double>({5, 6, 7}));
    // Three values in five slots leave two free: 8 and 9 fill them, and 10 is the first to push a
    // value out, the 5.
    ring.push(8);
    ring.push(9);
    ring.push(10);
    QCOMPARE(ring.toList(), QList<double>({6, 7, 8, 9, 10}));

    // Unlike setCapacity, resize throws the samples away; only the storage has the new size.
    ring.resize(2);
    QVERIFY(ring.isEmpty());
    QCOMPARE(ring.values.size(), 2);
}

void TestFormFftChartIntake::deviceTimestampsAreMadeStrictlyIncreasing_data()
{
    QTest::addColumn<QList<uint32_t>>("device");
    // Stored as double, so that a stamp can be moved beyond what 32 bits hold.
    QTest::addColumn<QList<double>>("stored");
    QTest::newRow("increasing kept") << QList<uint32_t>{1000, 1010, 1020} << QList<double>{1000, 1010, 1020};
    // A stamp that does not lie past the previous stored one becomes that one plus 1 ms.
    QTest::newRow("repeated") << QList<uint32_t>{1000, 1000, 1000} << QList<double>{1000, 1001, 1002};
    // 990 lies behind 1000 and is stored as 1001. 1005 is compared with that 1001, lies ahead and
    // is kept, so the correction does not carry on to later stamps.
    QTest::newRow("backwards") << QList<uint32_t>{1000, 990, 1005} << QList<double>{1000, 1001, 1005};
    // 4294967295 is the largest uint32_t. The repeated stamp must become 4294967296; adding 1 in
    // 32 bits would wrap to 0 and send the time backwards.
    QTest::newRow("top of the range") << QList<uint32_t>{4294967295u, 4294967295u}
                                      << QList<double>{4294967295.0, 4294967296.0};
}

void TestFormFftChartIntake::deviceTimestampsAreMadeStrictlyIncreasing()
{
    QFETCH(QList<uint32_t>, device);
    QFETCH(QList<double>, stored);
    form_fftchart form;
    QVERIFY(showWindow(form));
    for (uint32_t t : device)
        form.appendData(sample(0, 0, 1, t), 100);
    QCOMPARE(form.timestampSamples().toList(), stored);
}

void TestFormFftChartIntake::samplesWithoutDeviceTimeContinueOnTheSameTimeBase()
{
    form_fftchart form;
    QVERIFY(showWindow(form));

    // Without any device time the window's own clock starts near 0.
    form.appendData(sample(0, 0, 1, 0), 100);
    form.appendData(sample(0, 0, 1, 0), 100);
    QList<double> stamps = form.timestampSamples().toList();
    QVERIFY2(stamps[0] >= 0 && stamps[0] < kWaitMs, qPrintable(QString::number(stamps[0])));
    // Both samples may fall into the same millisecond of the clock, yet the second must still be
    // stored at least 1 ms later.
    QVERIFY(stamps[1] >= stamps[0] + 1);

    // After a device time of 5000, a sample without one goes on from 5000 by the local clock.
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("1024"));  // a reset
    QVERIFY(form.timestampSamples().isEmpty());
    // Started before the sample with stamp 5000, so its elapsed time can't be shorter than the
    // time the window saw pass between the two samples. That makes it a valid upper limit on any
    // machine, however slow.
    QElapsedTimer wall;
    wall.start();
    form.appendData(sample(0, 0, 1, 5000), 100);
    form.appendData(sample(0, 0, 1, 0), 100);
    const double continued = form.timestampSamples().newest();
    // The lower limit is 5001 rather than 5000, because stamps must rise even if no millisecond
    // has passed.
    QVERIFY2(continued >= 5001 && continued <= 5001 + wall.elapsed(), qPrintable(QString::number(continued)));

    // Device time again: taken as it is when it lies ahead.
    form.appendData(sample(0, 0, 1, 900000), 100);
    QCOMPARE(form.timestampSamples().newest(), 900000.0);
}

void TestFormFftChartIntake::sampleRateComesFromTheFrameRateOrTheTimestamps_data()
{
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<int>("stepMs");
    QTest::addColumn<int>("samples");
    // The expected rate in Hz; 0 means that it is not known.
    QTest::addColumn<int>("rate");
    QTest::newRow("estimated, 10 ms") << 0 << 10 << 10 << 100;
    // Four samples 3 ms apart span 9 ms with three intervals: 3000 / 9 = 333.3, stored as the
    // whole number 333.
    QTest::newRow("estimated, 3 ms rounds") << 0 << 3 << 4 << 333;
    // A frame rate below 0 is treated like 0, as not known, and the 5 ms steps give 200 Hz.
    QTest::newRow("negative frame rate estimates") << -5 << 5 << 3 << 200;
    // The stamps alone would give 100 Hz; a positive frame rate overrides them.
    QTest::newRow("frame rate wins") << 200 << 10 << 10 << 200;
    // One stamp has no interval, so the rate stays 0 instead of being invented.
    QTest::newRow("one sample: no estimate") << 0 << 10 << 1 << 0;
}

void TestFormFftChartIntake::sampleRateComesFromTheFrameRateOrTheTimestamps()
{
    QFETCH(int, frameRate);
    QFETCH(int, stepMs);
    QFETCH(int, samples);
    QFETCH(int, rate);
    form_fftchart form;
    QVERIFY(showWindow(form));
    for (int i = 0; i < samples; ++i)
        form.appendData(sample(0, 0, 1, uint32_t(1000 + i * stepMs)), frameRate);
    QCOMPARE(form.sampleRate(), rate);
    QCOMPARE(form.chartBackend()->sampleRate(), rate);
    // An odd rate shows that the half is not cut to a whole number: 333 Hz must give 166.5 Hz.
    if (rate > 0)
        QCOMPARE(form.chartBackend()->nyquistFrequency(), rate * 0.5);
}

void TestFormFftChartIntake::quantityChangeResetsTheFrequencyAxisOnceTheNewRateIsKnown()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    // Attached once the window is up, so requests made while it was being built are not counted.
    QSignalSpy resets(form.chartBackend(), &FftChartBridge::xAxisResetRequested);
    form.appendData(sample(0, 0, 1, 10), 100);
    QCOMPARE(resets.count(), 0);  // a rate change alone keeps the user's zoom

    combo(form, "CB_type")->setCurrentIndex(1);
    QCOMPARE(resets.count(), 1);  // the reset of the data path
    // The rate is forgotten together with the samples, so the next sample brings a first rate
    // again.
    QCOMPARE(form.sampleRate(), 0);
    form.appendData(sample(0, 0, 1, 20), 100);
    QCOMPARE(resets.count(), 2);  // the first rate after the change
    form.appendData(sample(0, 0, 1, 30), 150);
    // The rate went from 100 to 150 Hz, but the request owed to the quantity change was already
    // spent on the first rate, so the zoom is left alone.
    QCOMPARE(resets.count(), 2);
}

void TestFormFftChartIntake::samplesAreScaledPerQuantity()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    // Acceleration is stored times 1000. The three inputs have exact binary values, so the
    // products come out exact too.
    form.appendData(sample(0.5f, -0.25f, 1.0f, 10), 100);
    QCOMPARE(form.axisSamples(0).newest(), 500.0);
    QCOMPARE(form.axisSamples(1).newest(), -250.0);
    QCOMPARE(form.axisSamples(2).newest(), 1000.0);

    // The change also empties the buffers, which is why the lists below hold a single value each.
    combo(form, "CB_type")->setCurrentIndex(1);
    node_data_t node = sample(0, 0, 0, 20);
    node.gyr[0] = 12.5f;
    node.gyr[2] = -3.0f;
    node.acc[0] = 9.0f;  // not the chosen quantity
    form.appendData(node, 100);
    QCOMPARE(form.axisSamples(0).toList(), QList<double>{12.5});
    QCOMPARE(form.axisSamples(2).toList(), QList<double>{-3.0});
}

void TestFormFftChartIntake::clippedValuesAreCounted_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<float>("x");
    QTest::addColumn<float>("y");
    QTest::addColumn<float>("z");
    QTest::addColumn<int>("clipped");
    QTest::newRow("16 g on x") << 0 << 16.0f << 0.0f << 0.0f << 1;
    // The limit applies to the magnitude and includes 16 itself, so this value just misses it
    // while -16 in the next row counts.
    QTest::newRow("-15.999 g") << 0 << -15.999f << 0.0f << 0.0f << 0;
    QTest::newRow("-16 g") << 0 << 0.0f << -16.0f << 0.0f << 1;
    // Values are counted, not samples: one sample with three axes over the limit adds 3.
    QTest::newRow("every axis") << 0 << 20.0f << -17.0f << 16.5f << 3;
    QTest::newRow("2000 deg/s") << 1 << 0.0f << 0.0f << 2000.0f << 1;
    QTest::newRow("1999.9 deg/s") << 1 << 1999.9f << 0.0f << 0.0f << 0;
    // The limit belongs to the chosen quantity; with the acceleration limit left in place this row
    // would count 1.
    QTest::newRow("16 deg/s is no clip") << 1 << 16.0f << 0.0f << 0.0f << 0;
}

void TestFormFftChartIntake::clippedValuesAreCounted()
{
    QFETCH(int, quantity);
    QFETCH(float, x);
    QFETCH(float, y);
    QFETCH(float, z);
    QFETCH(int, clipped);
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_type")->setCurrentIndex(quantity);
    form.appendData(sample(x, y, z, 10), 100);
    // A sample within the range must neither add to the count nor clear it while the clipped one
    // is still in the window.
    form.appendData(sample(0, 0, 0, 20), 100);
    QCOMPARE(form.clippedValueCount(), clipped);
}

void TestFormFftChartIntake::normSpreadIsThePopulationDeviationOfTheWindow()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_type")->setCurrentIndex(1);  // deg/s: no scaling
    // A window of 8 is small enough for the loops below to push out its whole content more than
    // once.
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("8"));

    for (int i = 0; i < 20; ++i)
        form.appendData(sample(3, 0, 4, uint32_t(10 + i)), 100);  // norm 5 throughout
    // Comparing with 0.0 leaves no tolerance, so even a tiny rounding residue in the sliding
    // values would fail, as would a NaN from the root of a slightly negative variance.
    QCOMPARE(form.normRmse(), 0.0);

    // Alternating 1 and 3 with the window full: spread 1, whatever slid out before.
    for (int i = 0; i < 21; ++i)
        form.appendData(sample(i % 2 ? 3.0f : 1.0f, 0, 0, uint32_t(100 + i)), 100);
    // The last eight samples are i = 13 ... 20, four norms of 3 and four of 1: mean 2, each 1 away
    // from it. The norms of 5 from the first loop have all slid out, and any trace of them in the
    // sums would show.
    QVERIFY(form.normSamples().isFull());
    QVERIFY2(std::fabs(form.normRmse() - 1.0) < 1e-9, qPrintable(QString::number(form.normRmse(), 'g', 17)));

    // The label is refreshed by the tick, not by appendData.
    tick(form);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("label_frq"))->text(),
             QStringLiteral("Sample Frequency:100Hz, RMSE of Norm:1.00"));
}

void TestFormFftChartIntake::normStatisticsSurviveTheirPeriodicRecompute()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_type")->setCurrentIndex(1);
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("512"));

    // The fixed seed makes the engine's sequence the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> value(-200.0f, 200.0f);
    // The counter is taken by reference, so the stamps go on rising from one feed to the next. The
    // offset of 300 keeps x between 100 and 500, hence every norm at 100 or more: large values
    // with a smaller spread are where sliding sums lose digits.
    auto feed = [&](int count, uint32_t& t) {
        for (int i = 0; i < count; ++i)
            form.appendData(sample(value(random) + 300.0f, value(random), value(random), ++t), 100);
    };
    uint32_t t = 0;
    // Just before the recompute the sliding values match the window; just after, too.
    feed(form_fftchart::kNormRecomputeInterval - 1, t);
    const double beforeExpected = populationSpread(form.normSamples().toList());
    QVERIFY(std::fabs(form.normRmse() - beforeExpected) < 1e-9 * beforeExpected);
    // This one sample completes the interval and sets off the recompute. The values are then
    // fresh, so the tolerance can drop from 1e-9 to 1e-12.
    feed(1, t);
    const double afterExpected = populationSpread(form.normSamples().toList());
    QVERIFY(std::fabs(form.normRmse() - afterExpected) < 1e-12 * afterExpected);
    // Ends 17 samples past a later recompute, so the sliding update is measured again, after
    // several recomputes, with the wider tolerance.
    feed(3 * form_fftchart::kNormRecomputeInterval + 17, t);
    const double laterExpected = populationSpread(form.normSamples().toList());
    QVERIFY(std::fabs(form.normRmse() - laterExpected) < 1e-9 * laterExpected);
}

void TestFormFftChartIntake::nonFiniteSamplesCountAsZeroAndPoisonNothing()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("16"));

    uint32_t t = 1000;
    for (int i = 0; i < 40; ++i) {
        // The faults sit on different periods, so they hit axes alone and together: sample 17 has
        // NaN on x and infinity on y, sample 37 NaN on x and minus infinity on z.
        node_data_t node = sample(0.1f * (i % 4), 0.2f, 1.0f, t += 10);
        if (i % 5 == 2)
            node.acc[0] = kNaN;
        if (i % 7 == 3)
            node.acc[1] = kInf;
        if (i % 11 == 4)
            node.acc[2] = -kInf;
        // 30 matches none of the three fault patterns and lies in the final window, so its 20 g is
        // the one value that may be counted.
        if (i == 30)
            node.acc[0] = 20.0f;  // a real clip still counts
        // A frame rate of 0 leaves the rate to the stamps, which shows that faulty values don't
        // disturb the estimate.
        form.appendData(node, 0);
    }
    for (int axis = 0; axis < 3; ++axis) {
        for (double v : form.axisSamples(axis).toList())
            QVERIFY(std::isfinite(v));
    }
    // The window holds samples 24 ... 39: 31 had inf on y, 32 NaN on x.
    QCOMPARE(form.axisSamples(1).at(31 - 24), 0.0);
    // The buffer is indexed by age with the oldest at 0, so sample 32 is at 8. A zero is stored
    // for it, not skipped, which keeps the axes and time stamps aligned.
    QCOMPARE(form.axisSamples(0).at(32 - 24), 0.0);
    QCOMPARE(form.sampleRate(), 100);
    QCOMPARE(form.clippedValueCount(), 1);  // infinity is a fault, not a clip
    const double rmse = form.normRmse();
    QVERIFY(std::isfinite(rmse));
    QVERIFY(std::fabs(rmse - populationSpread(form.normSamples().toList())) < 1e-9);
    tick(form);
    QVERIFY(!form.findChild<QLabel*>(QStringLiteral("label_frq"))->text().contains(QLatin1String("nan")));
}

void TestFormFftChartIntake::samplesAreDroppedWhileHidden()
{
    form_fftchart form;
    form.appendData(sample(1, 1, 1, 10), 100);  // never shown
    QVERIFY(showWindow(form));
    QVERIFY(form.timestampSamples().isEmpty());
    form.appendData(sample(1, 1, 1, 20), 100);
    form.hide();
    form.appendData(sample(1, 1, 1, 30), 100);
    // Hiding stops the intake but keeps what was already stored: 20 stays, while 10 and 30 were
    // never taken.
    QCOMPARE(form.timestampSamples().toList(), QList<double>{20});
}

void TestFormFftChartIntake::batchSendsTheThreeAxesUnderOneNewId()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    QSignalSpy requests(&form, &form_fftchart::start_fft_cal);
    // Each axis gets its own course (rising, falling, constant), so swapped axes would be noticed.
    for (int i = 0; i < 10; ++i)
        form.appendData(sample(0.001f * i, -0.002f * i, 1.0f, uint32_t(1000 + 10 * i)), 100);

    tick(form);
    QCOMPARE(requests.count(), 3);
    for (int axis = 0; axis < 3; ++axis) {
        // The arguments are the batch id, the axis, the rate in Hz and the samples from oldest to
        // newest.
        const QList<QVariant>& r = requests.at(axis);
        QCOMPARE(r.at(0).toULongLong(), 1ull);  // the window's first batch
        QCOMPARE(int(r.at(1).value<signed char>()), axis);
        QCOMPARE(r.at(2).toInt(), 100);
        QCOMPARE(r.at(3).value<QList<double>>(), form.axisSamples(axis).toList());
    }
    // The ten samples go out as they are, although the window has room for 512; nothing is padded
    // on this side.
    QCOMPARE(requests.at(0).at(3).value<QList<double>>().size(), 10);
    // The expected value repeats the calculation in float and widens it afterwards. Done in double
    // it would differ in the last digits.
    QCOMPARE(requests.at(1).at(3).value<QList<double>>().last(), double(-0.002f * 9 * 1000.0f));
    QVERIFY(form.isBatchInFlight());

    // The worker's answers have not been processed yet: the next tick is a dropped batch.
    tick(form);
    QCOMPARE(requests.count(), 3);
    QCOMPARE(form.droppedBatchCount(), 1);

    // Waiting runs the event loop, which lets the worker's queued answers in and completes the
    // batch.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isBatchInFlight(), kWaitMs);
    QCOMPARE(form.measuredBatchCount(), 1);
    // The drop is passed on to the chart's telemetry as well, where it can be read once the batch
    // is complete.
    QCOMPARE(form.chartBackend()->droppedBatches(), 1);
    QCOMPARE(form.chartBackend()->getPoints(0).size(), 256);  // N/2 of the default 512
    QCOMPARE(form.chartBackend()->maxFreq(), 50.0);

    // Ids go on counting across resets.
    combo(form, "CB_window")->setCurrentIndex(2);
    // The change of window function emptied the buffers; without a new sample the tick would send
    // nothing.
    form.appendData(sample(0, 0, 1, 5000), 100);
    requests.clear();
    tick(form);
    QCOMPARE(requests.count(), 3);
    // 2 and not 3: the dropped tick used up no id. The reset did clear the drop count, as checked
    // below.
    QCOMPARE(requests.at(0).at(0).toULongLong(), 2ull);
    QCOMPARE(form.droppedBatchCount(), 0);
}

void TestFormFftChartIntake::noBatchWithoutSamplesOrRate()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    QSignalSpy requests(&form, &form_fftchart::start_fft_cal);
    tick(form);  // empty buffers
    form.appendData(sample(0, 0, 1, 10), 0);  // one sample, no rate yet
    tick(form);
    QCOMPARE(requests.count(), 0);
    // A tick with nothing to send is not a drop; drops are counted when the previous batch is
    // still in flight.
    QCOMPARE(form.droppedBatchCount(), 0);
    // The second stamp, 10 ms later, gives the first rate, and with it the first batch.
    form.appendData(sample(0, 0, 1, 20), 0);
    tick(form);
    QCOMPARE(requests.count(), 3);
}

void TestFormFftChartIntake::staleResultsFromBeforeAResetAreIgnored()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    for (int i = 0; i < 64; ++i)
        form.appendData(sample(0.1f, 0, 1, uint32_t(10 * (i + 1))), 100);
    tick(form);
    const quint64 old = form.inFlightBatchIdentifier();
    // 0 would mean that no batch went out, and the comparison of ids below would prove nothing.
    QVERIFY(old != 0);

    // The reset waits for the worker, which answers the old batch first; those answers are still
    // queued here when the new batch goes out.
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("64"));
    for (int i = 0; i < 64; ++i)
        form.appendData(sample(0.1f, 0, 1, uint32_t(10 * (i + 1))), 100);
    tick(form);
    const quint64 current = form.inFlightBatchIdentifier();
    // Ids must not start over at a reset: with the same id, the queued old answers would pass for
    // the new batch.
    QVERIFY(current > old);

    // A foreign id changes nothing at all.
    deliver(form, 9999, 0, points({1, 2, 3}));
    // 0 is no batch either and must be turned away like any unknown id.
    deliver(form, 0, 1, points({1, 2, 3}));
    QVERIFY(form.isBatchInFlight());
    QCOMPARE(form.chartBackend()->getPoints(0).size(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(!form.isBatchInFlight(), kWaitMs);
    // Only the new batch is counted. The old answers pass through the same event loop but leave no
    // mark.
    QCOMPARE(form.measuredBatchCount(), 1);
    // 64 / 2 = 32 points; a spectrum from the old batch would have 256.
    QCOMPARE(form.chartBackend()->getPoints(0).size(), 32);  // the new size's spectra only
    QCOMPARE(form.chartBackend()->fftSize(), 64);
}

void TestFormFftChartIntake::resultsWithoutPointsStillCompleteTheirBatch()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    form.appendData(sample(0, 0, 1, 10), 100);
    tick(form);
    const quint64 id = form.inFlightBatchIdentifier();
    deliver(form, id, 0, {});
    // An axis outside 0 ... 2 is ignored, even with the right id.
    deliver(form, id, 7, points({1, 2}));
    QVERIFY(form.isBatchInFlight());
    deliver(form, id, 2, points({0, 4, 1}));
    // The result for axis 2 closes the batch, though axis 0 came empty and axis 1 never came. If
    // it waited for points on all three, the window would stay in flight and drop every later
    // tick.
    QVERIFY(!form.isBatchInFlight());
    QCOMPARE(form.measuredBatchCount(), 1);
    QCOMPARE(amplitudes(form.chartBackend()->getPoints(2)), QList<double>({0, 4, 1}));
    QVERIFY(form.chartBackend()->getPoints(0).isEmpty());
}

void TestFormFftChartIntake::holdModes_data()
{
    QTest::addColumn<int>("hold");
    QTest::addColumn<QList<QList<double>>>("frames");
    QTest::addColumn<QList<QList<double>>>("shown");
    const QList<QList<double>> frames{{1, 4, 2}, {3, 2, 2}, {0, 6, 8}};
    QTest::newRow("live") << 0 << frames << frames;
    // Each point keeps its greatest value so far: in the third frame 0 leaves the 3 standing,
    // while 6 and 8 replace 4 and 2.
    QTest::newRow("max hold") << 1 << frames << QList<QList<double>>{{1, 4, 2}, {3, 4, 2}, {3, 6, 8}};
    // The mean over all frames so far, not over the last two: the third frame gives (1 + 3 + 0) /
    // 3 = 4/3, (4 + 2 + 6) / 3 = 4 and (2 + 2 + 8) / 3 = 4.
    QTest::newRow("avg hold") << 2 << frames << QList<QList<double>>{{1, 4, 2}, {2, 3, 2}, {4.0 / 3, 4, 4}};
}

void TestFormFftChartIntake::holdModes()
{
    QFETCH(int, hold);
    QFETCH(QList<QList<double>>, frames);
    QFETCH(QList<QList<double>>, shown);
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_hold")->setCurrentIndex(hold);
    // One sample with a rate is enough for each tick to open a batch; the spectra themselves are
    // handed in below.
    form.appendData(sample(0, 0, 1, 10), 100);

    for (qsizetype f = 0; f < frames.size(); ++f) {
        tick(form);
        const quint64 id = form.inFlightBatchIdentifier();
        // Each frame on its own frequency grid: the hold takes the newest frequencies.
        const double df = 1.0 + f;
        for (int axis = 0; axis < 3; ++axis)
            deliver(form, id, axis, points(frames[f], df));
        // The batch must be closed before the next round, or its tick would be dropped and no new
        // id given out.
        QVERIFY(!form.isBatchInFlight());
        const QList<QPointF> got = form.chartBackend()->getPoints(1);
        QCOMPARE(got.size(), shown[f].size());
        for (qsizetype i = 0; i < got.size(); ++i) {
            QVERIFY2(std::fabs(got[i].y() - shown[f][i]) < 1e-12,
                     qPrintable(QStringLiteral("frame %1 point %2: %3").arg(f).arg(i).arg(got[i].y())));
            // Amplitudes are held, frequencies are not: in the third frame df is 3, so the points
            // lie at 0, 3 and 6.
            QCOMPARE(got[i].x(), i * df);
        }
    }
}

void TestFormFftChartIntake::holdRestartsOnADifferentLength()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_hold")->setCurrentIndex(1);
    form.appendData(sample(0, 0, 1, 10), 100);
    // Opens a batch and answers it completely, so frames can follow each other directly.
    auto frame = [&](const QList<double>& values) {
        tick(form);
        const quint64 id = form.inFlightBatchIdentifier();
        for (int axis = 0; axis < 3; ++axis)
            deliver(form, id, axis, points(values));
    };
    frame({5, 9, 5, 9});
    frame({1, 1});
    // Two points can't be merged with four, so the hold starts again from the new frame; keeping
    // the old maxima would show 5 and 9.
    QCOMPARE(amplitudes(form.chartBackend()->getPoints(0)), QList<double>({1, 1}));
    frame({0, 3});
    QCOMPARE(amplitudes(form.chartBackend()->getPoints(0)), QList<double>({1, 3}));

    // A reset forgets the hold.
    combo(form, "CB_window")->setCurrentIndex(1);
    form.appendData(sample(0, 0, 1, 10), 100);
    frame({0, 2});
    // With the hold still in place this would be {1, 3}.
    QCOMPARE(amplitudes(form.chartBackend()->getPoints(0)), QList<double>({0, 2}));
}

void TestFormFftChartIntake::confidenceScore_data()
{
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("clipped");
    QTest::addColumn<double>("latency");
    QTest::addColumn<double>("confidence");
    QTest::newRow("clean") << 0 << 0 << 10.0 << 1.0;
    QTest::newRow("3 dropped") << 3 << 0 << 10.0 << 0.85;
    // Each drop costs 0.05, up to 0.45: nine drops reach that limit, and forty cost no more.
    QTest::newRow("9 dropped") << 9 << 0 << 0.0 << 0.55;
    QTest::newRow("40 dropped") << 40 << 0 << 0.0 << 0.55;
    QTest::newRow("5 clipped") << 0 << 5 << 10.0 << 0.95;
    // Each clipped value costs 0.01, up to 0.25.
    QTest::newRow("clipping capped") << 0 << 1000 << 0.0 << 0.75;
    QTest::newRow("45 ms") << 0 << 0 << 45.0 << 0.75;
    QTest::newRow("latency capped") << 0 << 0 << 900.0 << 0.7;
    // 2 drops cost 0.10, 30 clipped values the full 0.25 and 60 ms the full 0.30: 1 - 0.65 = 0.35.
    QTest::newRow("all three") << 2 << 30 << 60.0 << 0.35;
    // The three limits, 0.45, 0.25 and 0.30, add up to exactly 1, so the worst case ends at 0.
    QTest::newRow("never below 0") << 40 << 1000 << 900.0 << 0.0;
}

void TestFormFftChartIntake::confidenceScore()
{
    QFETCH(int, dropped);
    QFETCH(int, clipped);
    QFETCH(double, latency);
    QFETCH(double, confidence);
    // The score is a static function of its three inputs, so no window is needed.
    const double got = form_fftchart::confidenceScore(dropped, clipped, latency);
    QVERIFY2(std::fabs(got - confidence) < 1e-12, qPrintable(QString::number(got, 'g', 17)));
}

TAVIK_TEST_MAIN_WIDGETS(TestFormFftChartIntake)
#include "tst_form_fftchart_intake.moc"
