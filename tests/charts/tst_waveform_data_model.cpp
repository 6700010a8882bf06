#include "waveform_data_model.h"

#include "test_main.h"

#include <QtTest>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Pushes one single-channel sample per entry, oldest first, `stepMs` apart from `firstMs`.
void pushSeries(WaveformDataModel& model, const std::vector<double>& oldestFirst, unsigned firstMs = 1000,
                unsigned stepMs = 10)
{
    unsigned stamp = firstMs;
    for (double v : oldestFirst) {
        const float value = static_cast<float>(v);
        model.pushSample(&value, 1, stamp);
        stamp += stepMs;
    }
}

// The same, given newest first: offset i of the store then holds newestFirst[i].
void pushNewestFirst(WaveformDataModel& model, std::vector<double> newestFirst)
{
    std::reverse(newestFirst.begin(), newestFirst.end());
    pushSeries(model, newestFirst);
}

// n samples 10 ms apart whose values are their offsets, newest first (offset 0 holds 0).
void pushRamp(WaveformDataModel& model, int n)
{
    std::vector<double> values(n);
    for (int i = 0; i < n; ++i)
        values[i] = i;
    pushNewestFirst(model, values);
}

} // namespace

class TestWaveformDataModel : public QObject
{
    Q_OBJECT

private slots:
    void storedTimestamps_data();
    void storedTimestamps();
    void ringPlacementAndWrap();
    void missingChannelsKeepTheirSlots();
    void redrawThrottle_data();
    void redrawThrottle();
    void resetEmptiesButKeepsRate();
    void historyDuration();
    void timeWindow_data();
    void timeWindow();
    void rawPointsNewestFirst();
    void decimationPointCounts_data();
    void decimationPointCounts();
    void decimationExtremesInOrder();
    void decimationKeepsOldestSample_data();
    void decimationKeepsOldestSample();
    void decimationAcrossRingWrap();
    void nonFiniteValuesAreSkipped();
    void decimationEveryBucketLength();
    void decimationReusesCallerList();
    void nearestSample_data();
    void nearestSample();
    void channelsOutOfRange();
};

void TestWaveformDataModel::storedTimestamps_data()
{
    QTest::addColumn<unsigned>("rate");
    QTest::addColumn<QList<unsigned>>("given");
    QTest::addColumn<QList<quint64>>("stored");

    QTest::newRow("first keeps 0") << 100u << QList<unsigned>{0, 0} << QList<quint64>{0, 10};
    QTest::newRow("fallback 100 Hz") << 100u << QList<unsigned>{5000, 0, 0, 0}
                                     << QList<quint64>{5000, 5010, 5020, 5030};
    QTest::newRow("fallback 400 Hz") << 400u << QList<unsigned>{5000, 0, 0} << QList<quint64>{5000, 5003, 5006};
    QTest::newRow("fallback 2000 Hz") << 2000u << QList<unsigned>{5000, 0, 0} << QList<quint64>{5000, 5001, 5002};
    QTest::newRow("standing still") << 100u << QList<unsigned>{700, 700, 700} << QList<quint64>{700, 701, 702};
    QTest::newRow("device restart") << 100u << QList<unsigned>{9000, 9010, 20, 30, 9015}
                                    << QList<quint64>{9000, 9010, 9011, 9012, 9015};
    // The ring keeps 32 bits of each stamp: stamps past 2^32 ms still come back whole.
    QTest::newRow("past 32 bits") << 100u << QList<unsigned>{4294967290u, 4294967295u, 3, 4}
                                  << QList<quint64>{4294967290u, 4294967295u, 4294967296u, 4294967297u};
    // A clock jump of more than 2^31 ms leaves no sample at an age 32 bits cannot hold.
    QTest::newRow("jump of 25 days") << 100u << QList<unsigned>{1000, 2000, 2200000000u, 2200000010u}
                                     << QList<quint64>{2200000000u, 2200000010u};
}

void TestWaveformDataModel::storedTimestamps()
{
    QFETCH(unsigned, rate);
    QFETCH(QList<unsigned>, given);
    QFETCH(QList<quint64>, stored);

    WaveformDataModel model(1);
    model.setFrameRate(rate);
    const float value = 1.0f;
    for (unsigned stamp : given)
        model.pushSample(&value, 1, stamp);

    QList<quint64> actual;
    for (int offset = model.sampleCount() - 1; offset >= 0; --offset)
        actual.append(model.timestampAtSampleOffset(offset));
    QCOMPARE(actual, stored);
    QCOMPARE(model.lastTimestampMs(), stored.last());
}

void TestWaveformDataModel::ringPlacementAndWrap()
{
    WaveformDataModel model(1);
    QVERIFY(!model.hasData());
    QCOMPARE(model.sampleOffsetAtTime(0.0), -1);

    const float first = 7.0f;
    model.pushSample(&first, 1, 0);
    QVERIFY(model.hasData());
    QCOMPARE(model.head(), 0);
    QCOMPARE(model.rawValue(0, 0), 7.0);
    const float second = 8.0f;
    model.pushSample(&second, 1, 0);
    QCOMPARE(model.head(), WaveformDataModel::kCapacity - 1);
    QCOMPARE(model.rawValue(0, WaveformDataModel::kCapacity - 1), 8.0);

    // Values count up from 1, so the value of offset i tells which push it came from.
    WaveformDataModel full(1);
    for (int i = 1; i <= WaveformDataModel::kCapacity + 1; ++i) {
        const float v = static_cast<float>(i);
        full.pushSample(&v, 1, static_cast<unsigned>(i));
    }
    QCOMPARE(full.sampleCount(), WaveformDataModel::kCapacity);
    const int oldest = full.sampleCount() - 1;
    QCOMPARE(full.rawValue(0, WaveformDataModel::ringIndex(full.head(), 0)), double(WaveformDataModel::kCapacity + 1));
    QCOMPARE(full.rawValue(0, WaveformDataModel::ringIndex(full.head(), oldest)), 2.0);
    QCOMPARE(full.timestampAtSampleOffset(oldest), quint64(2));
    QCOMPARE(full.historyDurationSec(), (WaveformDataModel::kCapacity - 1) / 1000.0);
}

void TestWaveformDataModel::missingChannelsKeepTheirSlots()
{
    WaveformDataModel model(2);
    const float both[2] = {1.0f, 2.0f};
    model.pushSample(both, 2, 10);
    for (int i = 1; i < WaveformDataModel::kCapacity; ++i)
        model.pushSample(both, 1, 0);
    // The next push lands in the slot of the very first sample.
    model.pushSample(both, 1, 0);
    QCOMPARE(model.head(), 0);
    QCOMPARE(model.rawValue(1, 0), 2.0);
    QCOMPARE(model.rawValue(1, 1), 0.0);
    // More values than channels are ignored.
    const float three[3] = {4.0f, 5.0f, 6.0f};
    model.pushSample(three, 3, 0);
    QCOMPARE(model.rawValue(1, model.head()), 5.0);
}

void TestWaveformDataModel::redrawThrottle_data()
{
    QTest::addColumn<unsigned>("rate");
    QTest::addColumn<int>("pushesPerRedraw");
    QTest::newRow("1 Hz") << 1u << 1;
    QTest::newRow("59 Hz") << 59u << 1;
    QTest::newRow("60 Hz") << 60u << 2;
    QTest::newRow("89 Hz") << 89u << 2;
    QTest::newRow("100 Hz") << 100u << 3;
    QTest::newRow("400 Hz") << 400u << 13;
    QTest::newRow("1000 Hz") << 1000u << 33;
}

void TestWaveformDataModel::redrawThrottle()
{
    QFETCH(unsigned, rate);
    QFETCH(int, pushesPerRedraw);
    WaveformDataModel model(1);
    model.setFrameRate(rate);
    const float v = 0.0f;
    for (int round = 0; round < 2; ++round) {
        for (int i = 1; i < pushesPerRedraw; ++i) {
            model.pushSample(&v, 1, 0);
            QVERIFY2(!model.shouldRedraw(), qPrintable(QString("push %1").arg(i)));
        }
        model.pushSample(&v, 1, 0);
        QVERIFY(model.shouldRedraw());
        model.markRedrawn();
        QVERIFY(!model.shouldRedraw());
    }
}

void TestWaveformDataModel::resetEmptiesButKeepsRate()
{
    WaveformDataModel model(1);
    model.setFrameRate(400);
    pushSeries(model, {1, 2, 3}, 100);
    const int lastHead = model.head();
    model.reset();

    QVERIFY(!model.hasData());
    QCOMPARE(model.sampleCount(), 0);
    QCOMPARE(model.head(), 0);
    QCOMPARE(model.lastTimestampMs(), quint64(0));
    QCOMPARE(model.frameRate(), 400u);
    QCOMPARE(model.rawValue(0, lastHead), 0.0);
    QVERIFY(!model.shouldRedraw());

    // The next sample starts a new timeline: its own timestamp, at ring index 0.
    const float v = 9.0f;
    model.pushSample(&v, 1, 50);
    QCOMPARE(model.head(), 0);
    QCOMPARE(model.timestampAtSampleOffset(0), quint64(50));
}

void TestWaveformDataModel::historyDuration()
{
    WaveformDataModel model(1);
    QCOMPARE(model.historyDurationSec(), 0.0);
    pushSeries(model, {1});
    QCOMPARE(model.historyDurationSec(), 0.0);
    pushSeries(model, {1, 1, 1}, 1250, 250);
    QCOMPARE(model.historyDurationSec(), 0.75);
}

void TestWaveformDataModel::timeWindow_data()
{
    QTest::addColumn<double>("tMin");
    QTest::addColumn<double>("tMax");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");

    // 2000 samples 10 ms apart: ages 0 to 19.99 s.
    QTest::newRow("last ten seconds, both ends in") << -10.0 << 0.0 << 0 << 1001;
    QTest::newRow("future end counts as 0") << -10.0 << 5.0 << 0 << 1001;
    QTest::newRow("inner window") << -5.0 << -2.0 << 200 << 501;
    QTest::newRow("between two samples") << -0.025 << -0.015 << 2 << 3;
    QTest::newRow("empty gap") << -0.019 << -0.011 << 2 << 2;
    QTest::newRow("longer than history") << -100.0 << 0.0 << 0 << 2000;
    QTest::newRow("older than history") << -100.0 << -50.0 << 2000 << 2000;
    QTest::newRow("all in the future") << 1.0 << 2.0 << 0 << 1;
    QTest::newRow("reversed ends") << -2.0 << -5.0 << 500 << 501;
}

void TestWaveformDataModel::timeWindow()
{
    QFETCH(double, tMin);
    QFETCH(double, tMax);
    QFETCH(int, first);
    QFETCH(int, last);

    WaveformDataModel model(1);
    int f = -1;
    int l = -1;
    model.resolveTimeWindow(tMin, tMax, f, l);
    QCOMPARE(f, 0);
    QCOMPARE(l, 0);

    pushRamp(model, 2000);
    model.resolveTimeWindow(tMin, tMax, f, l);
    QCOMPARE(f, first);
    QCOMPARE(l, last);
}

void TestWaveformDataModel::rawPointsNewestFirst()
{
    WaveformDataModel model(1);
    pushRamp(model, 50);
    QList<QPointF> points;
    QCOMPARE(model.getVisibleRawPointsByTime(0, -0.1, -0.05, points), 6);
    QCOMPARE(points.size(), 6);
    for (int i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].y(), double(5 + i));
        QCOMPARE(points[i].x(), -(5 + i) / 100.0);
    }
    QCOMPARE(model.getVisibleRawPointsByTime(0, -100.0, -50.0, points), 0);
    QVERIFY(points.isEmpty());
}

void TestWaveformDataModel::decimationPointCounts_data()
{
    QTest::addColumn<int>("maxPoints");
    QTest::addColumn<int>("points");
    QTest::newRow("255 gives 127 buckets") << 255 << 254;
    QTest::newRow("256") << 256 << 256;
    QTest::newRow("2 gives one bucket") << 2 << 2;
    QTest::newRow("999") << 999 << 998;
    QTest::newRow("1000 gives raw points") << 1000 << 1000;
    QTest::newRow("more than the window") << 5000 << 1000;
    QTest::newRow("1 gives nothing") << 1 << 0;
    QTest::newRow("0 gives nothing") << 0 << 0;
}

void TestWaveformDataModel::decimationPointCounts()
{
    QFETCH(int, maxPoints);
    QFETCH(int, points);

    WaveformDataModel model(1);
    pushRamp(model, 3000);
    // Offsets 0 to 999: ages 0 to 9.99 s.
    QList<QPointF> out{QPointF(1, 1)};
    QCOMPARE(model.getDecimatedPointsByTime(0, -9.99, 0.0, maxPoints, out), points);
    QCOMPARE(out.size(), points);
    if (points == 0)
        return;
    QCOMPARE(out.first().x(), 0.0);
    QCOMPARE(out.last().x(), -9.99);
    for (int i = 1; i < out.size(); ++i)
        QVERIFY2(out[i].x() <= out[i - 1].x(), qPrintable(QString("x rises at %1").arg(i)));
    // The ramp's extremes are the window's ends.
    QCOMPARE(out.first().y(), 0.0);
    QCOMPARE(out.last().y(), 999.0);
}

void TestWaveformDataModel::decimationExtremesInOrder()
{
    // Newest first; maxPoints 8 over 16 samples gives 4 buckets of 4.
    WaveformDataModel model(1);
    pushNewestFirst(model, {
        1, 9, -4, 2,   // maximum before minimum: (xs, max), (xe, min)
        3, -7, 5, 5,   // minimum first; the maximum's first occurrence decides
        2, 2, 2, 2,    // all equal: (xs, v), (xe, v)
        -1, 5, 5, -1,  // the newest of equal extremes counts: minimum (offset 12) first
    });
    QList<QPointF> out;
    QCOMPARE(model.getDecimatedPointsByTime(0, -1.0, 0.0, 8, out), 8);
    const QList<QPointF> expected = {
        {0.00, 9}, {-0.03, -4},
        {-0.04, -7}, {-0.07, 5},
        {-0.08, 2}, {-0.11, 2},
        {-0.12, -1}, {-0.15, 5},
    };
    QCOMPARE(out, expected);
}

void TestWaveformDataModel::decimationKeepsOldestSample_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("maxPoints");
    // Sizes where n / buckets, taken back up in floating point, lands just below n.
    QTest::newRow("10 s at 100 Hz on 600") << 1001 << 600;
    QTest::newRow("1003 on 1000") << 1003 << 1000;
    QTest::newRow("1206 on 1200") << 1206 << 1200;
    QTest::newRow("2412 on 2400") << 2412 << 2400;
}

void TestWaveformDataModel::decimationKeepsOldestSample()
{
    QFETCH(int, samples);
    QFETCH(int, maxPoints);

    // A flat signal with one spike on the oldest sample of the window and a sample older than
    // the window, which must stay out.
    std::vector<double> values(samples + 1, 0.0);
    values[samples - 1] = 50.0;
    values[samples] = -50.0;
    WaveformDataModel model(1);
    pushNewestFirst(model, values);

    const double tMin = -(samples - 1) / 100.0;
    QList<QPointF> out;
    QCOMPARE(model.getDecimatedPointsByTime(0, tMin, 0.0, maxPoints, out), 2 * (maxPoints / 2));
    QCOMPARE(out.last().x(), tMin);
    QCOMPARE(out.last().y(), 50.0);
    for (const QPointF& p : out)
        QVERIFY(p.y() != -50.0);
}

void TestWaveformDataModel::decimationAcrossRingWrap()
{
    // A ring pushed 1.5 times over at 1 kHz puts the window's samples on both sides of index 0;
    // a sawtooth with a non-finite sample every 7th push gives every bucket extremes in a known
    // order. The result is checked against a plain scan of what was pushed.
    WaveformDataModel model(1);
    const int total = WaveformDataModel::kCapacity + WaveformDataModel::kCapacity / 2;
    std::vector<double> pushed(total);
    for (int i = 0; i < total; ++i) {
        pushed[i] = (i % 7 == 3) ? (i % 2 ? kNaN : -kInf) : double(i % 1000) - 500.0;
        const float v = static_cast<float>(pushed[i]);
        model.pushSample(&v, 1, static_cast<unsigned>(i + 1));
    }
    QVERIFY(model.head() != 0);
    auto valueAt = [&](int offset) { return pushed[total - 1 - offset]; };

    const int n = 30001; // ages 0 to 30 s
    const int buckets = 1200;
    QList<QPointF> decimated;
    QCOMPARE(model.getDecimatedPointsByTime(0, -30.0, 0.0, 2 * buckets, decimated), 2 * buckets);
    bool sawWrappedBucket = false;
    for (int k = 0; k < buckets; ++k) {
        const int s = static_cast<int>(static_cast<qint64>(k) * n / buckets);
        const int e = static_cast<int>(static_cast<qint64>(k + 1) * n / buckets);
        sawWrappedBucket |= WaveformDataModel::ringIndex(model.head(), s) > WaveformDataModel::ringIndex(model.head(), e - 1);
        int lo = -1;
        int hi = -1;
        for (int o = s; o < e; ++o) {
            const double v = valueAt(o);
            if (!std::isfinite(v))
                continue;
            if (lo < 0 || v < valueAt(lo))
                lo = o;
            if (hi < 0 || v > valueAt(hi))
                hi = o;
        }
        const bool maxFirst = hi < lo;
        const QPointF first(-s / 1000.0, valueAt(maxFirst ? hi : lo));
        const QPointF second(-(e - 1) / 1000.0, valueAt(maxFirst ? lo : hi));
        QCOMPARE(decimated[2 * k], first);
        QCOMPARE(decimated[2 * k + 1], second);
    }
    QVERIFY(sawWrappedBucket);
}

void TestWaveformDataModel::nonFiniteValuesAreSkipped()
{
    // Newest first; maxPoints 8 over 16 samples gives 4 buckets of 4.
    WaveformDataModel model(1);
    pushNewestFirst(model, {
        kNaN, kNaN, kNaN, kNaN,  // nothing to show: no point at all
        kInf, 1, -kInf, 3,       // the finite extremes only
        kNaN, 4, kNaN, kNaN,     // a single finite value: one point
        -2, kNaN, 6, -kInf,
    });
    QList<QPointF> out;
    QCOMPARE(model.getDecimatedPointsByTime(0, -1.0, 0.0, 8, out), 5);
    const QList<QPointF> expected = {
        {-0.04, 1}, {-0.07, 3},
        {-0.08, 4},
        {-0.12, -2}, {-0.15, 6},
    };
    QCOMPARE(out, expected);

    QList<QPointF> raw;
    QCOMPARE(model.getVisibleRawPointsByTime(0, -1.0, 0.0, raw), 5);
    const QList<QPointF> expectedRaw = {{-0.05, 1}, {-0.07, 3}, {-0.09, 4}, {-0.12, -2}, {-0.14, 6}};
    QCOMPARE(raw, expectedRaw);
    // The raw path of a decimated call (maxPoints above the window) skips them as well.
    QCOMPARE(model.getDecimatedPointsByTime(0, -1.0, 0.0, 100, out), 5);
}

void TestWaveformDataModel::decimationEveryBucketLength()
{
    // Short buckets take a one-pass scalar scan, longer ones the vector scans: for bucket lengths
    // from 2 (the shortest decimation makes: fewer samples than points are drawn raw) to 20,
    // values drawn from a few levels (ties everywhere) with NaN and infinities must decimate
    // exactly as a plain scan of the pushed samples says.
    const double levels[] = {-1.0, 0.0, 1.0, 2.0, kNaN, kInf, -kInf};
    quint32 seed = 12345;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 16;
    };
    for (int length = 2; length < 20; ++length) {
        const int buckets = 64;
        const int n = length * buckets + 1; // one bucket a sample longer
        std::vector<double> newestFirst(n + 1);
        for (double& v : newestFirst)
            v = levels[next() % 7];
        WaveformDataModel model(1);
        pushNewestFirst(model, newestFirst);

        QList<QPointF> expected;
        for (int k = 0; k < buckets; ++k) {
            const int s = k * n / buckets;
            const int e = (k + 1) * n / buckets;
            int lo = -1;
            int hi = -1;
            int finite = 0;
            for (int o = s; o < e; ++o) {
                const double v = newestFirst[o];
                if (!std::isfinite(v))
                    continue;
                ++finite;
                if (lo < 0 || v < newestFirst[lo])
                    lo = o;
                if (hi < 0 || v > newestFirst[hi])
                    hi = o;
            }
            if (finite == 0)
                continue;
            if (finite == 1) {
                expected.append({-s / 100.0, newestFirst[lo]});
                continue;
            }
            const bool maxFirst = hi < lo;
            expected.append({-s / 100.0, newestFirst[maxFirst ? hi : lo]});
            expected.append({-(e - 1) / 100.0, newestFirst[maxFirst ? lo : hi]});
        }
        QList<QPointF> out;
        const double tMin = -(n - 1) / 100.0;
        model.getDecimatedPointsByTime(0, tMin, 0.0, 2 * buckets, out);
        QVERIFY2(out == expected, qPrintable(QStringLiteral("bucket length %1").arg(length)));
    }
}

void TestWaveformDataModel::decimationReusesCallerList()
{
    WaveformDataModel model(1);
    pushRamp(model, 5000);
    QList<QPointF> out;
    out.reserve(2400);
    const QPointF* storage = out.constData();
    for (int maxPoints : {2400, 256, 1200, 2400}) {
        model.getDecimatedPointsByTime(0, -40.0, 0.0, maxPoints, out);
        QCOMPARE(out.constData(), storage);
    }
}

void TestWaveformDataModel::nearestSample_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<int>("offset");
    // 100 samples 10 ms apart.
    QTest::newRow("future") << 1.0 << 0;
    QTest::newRow("newest") << 0.0 << 0;
    QTest::newRow("nearer the newer") << -0.004 << 0;
    QTest::newRow("halfway goes to the older") << -0.005 << 1;
    QTest::newRow("nearer the older") << -0.006 << 1;
    QTest::newRow("exact sample") << -0.5 << 50;
    QTest::newRow("oldest") << -0.99 << 99;
    QTest::newRow("before the oldest") << -50.0 << 99;
}

void TestWaveformDataModel::nearestSample()
{
    QFETCH(double, time);
    QFETCH(int, offset);
    WaveformDataModel model(1);
    pushRamp(model, 100);
    QCOMPARE(model.sampleOffsetAtTime(time), offset);
}

void TestWaveformDataModel::channelsOutOfRange()
{
    WaveformDataModel model(2);
    pushRamp(model, 10);
    QList<QPointF> out{QPointF(1, 1)};
    QCOMPARE(model.getDecimatedPointsByTime(2, -1.0, 0.0, 4, out), 0);
    QVERIFY(out.isEmpty());
    out = {QPointF(1, 1)};
    QCOMPARE(model.getVisibleRawPointsByTime(-1, -1.0, 0.0, out), 0);
    QVERIFY(out.isEmpty());
    QCOMPARE(model.rawValue(5, 0), 0.0);

    // A store without channels keeps its timeline and answers nothing else.
    WaveformDataModel none(0);
    const float v = 1.0f;
    none.pushSample(&v, 1, 100);
    none.pushSample(&v, 1, 200);
    QCOMPARE(none.historyDurationSec(), 0.1);
    QCOMPARE(none.getDecimatedPointsByTime(0, -1.0, 0.0, 4, out), 0);
    QCOMPARE(none.rawValue(0, 0), 0.0);
}

TAVIK_TEST_MAIN_CORE(TestWaveformDataModel)
#include "tst_waveform_data_model.moc"
