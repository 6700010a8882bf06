/*
 * Checks how a chart bridge stores pushed samples and when it tells a view about them: redraws are
 * thinned according to the frame rate, posted to the event loop as a limits-then-data pair, and
 * held back while the chart is hidden. The notification tests feed a fresh bridge and compare the
 * log before and after an event-loop pass, which tells immediate signals from posted ones. They
 * empty the log between steps, since leftover events would spoil the next comparison. The other
 * tests cover the settings per sensor key, value lookup by time, the reduced points handed to a
 * series and the translated title.
 */
#include "wave_chart_bridge.h"

#include "app_language_manager.h"
#include "chart_colors.h"
#include "test_main_widgets.h"
#include "waveform_data_model.h"

#include <QColor>
#include "wave_plot_series.h"
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {

// Records the bridge's notifications in the order they arrive.
class NotificationLog : public QObject
{
public:
    explicit NotificationLog(WaveChartBridge* bridge)
    {
        // The log is the context object of these connections, so they end with it. Tests declare
        // it after the bridge, which means it is destroyed first and no lambda can run on a dead
        // list.
        connect(bridge, &WaveChartBridge::viewLimitsChanged, this, [this] { events.append("limits"); });
        connect(bridge, &WaveChartBridge::dataChanged, this, [this] { events.append("data"); });
        connect(bridge, &WaveChartBridge::playingChanged, this, [this] { events.append("playing"); });
        connect(bridge, &WaveChartBridge::framerateChanged, this, [this] { events.append("framerate"); });
    }
    QStringList take()
    {
        // Reading also empties the log, so the next comparison sees only what arrived since this
        // call.
        const QStringList taken = events;
        events.clear();
        return taken;
    }
    QStringList events;
};

// List comparison is ordered and exact: data before limits fails, and so does a second pair in the
// same pass.
const QStringList kOnePair = {"limits", "data"};

// With `firstMs` 0 the samples all carry timestamp 0, not 0, 10, 20 and so on. The bridge then
// continues from its last stored time by itself, as pausedChartDropsSamples() shows.
void push(WaveChartBridge& bridge, int samples, unsigned firstMs = 0, unsigned stepMs = 10)
{
    const float values[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    for (int i = 0; i < samples; ++i)
        bridge.pushSample(values, 4, firstMs == 0 ? 0 : firstMs + unsigned(i) * stepMs);
}

// Lets every posted notification arrive: one pass of the event loop.
void deliverPosted()
{
    QCoreApplication::processEvents();
}

// Answers the chart titles in context "WaveChartBridge" with a marked text.
class MarkingTranslator : public QTranslator
{
public:
    explicit MarkingTranslator(QString mark) : mark(std::move(mark)) {}
    // No translation file is loaded, so the base class would report itself empty and
    // installTranslator() would return false.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means "not translated here", so Qt goes on to other translators or the
        // source text and foreign contexts stay unmarked.
        if (QByteArray(context) != "WaveChartBridge")
            return {};
        return mark + QString::fromUtf8(source);
    }
    QString mark;
};

} // namespace

class TestWaveChartBridge : public QObject
{
    Q_OBJECT

private slots:
    void sensorTypes_data();
    void sensorTypes();
    void newBridgeState();
    void onePairPerPass();
    void throttleFollowsFrameRate();
    void silentWhileHidden();
    void pausedChartDropsSamples();
    void frameRateWaitsForPlay();
    void resetNotifiesOnlyWithData();
    void valuesAtTime();
    void seriesGetDecimatedPoints();
    void titleFollowsLanguage();
};

void TestWaveChartBridge::sensorTypes_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<double>("yMin");
    QTest::addColumn<double>("yMax");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("hasFilter");
    QTest::addColumn<double>("yMinZoom");

    using namespace ChartColors;
    const QStringList xyzn = {"X", "Y", "Z", "Norm"};
    const QList<QColor> xyznColors = {kAxisX, kAxisY, kAxisZ, kNorm};
    QTest::newRow("acc") << "acc" << xyzn << xyznColors << -32.0 << 32.0 << "Acceleration (G)" << true << 0.1;
    QTest::newRow("gyr") << "gyr" << xyzn << xyznColors << -4000.0 << 4000.0 << "Angular Velocity (°/s)" << true << 0.1;
    QTest::newRow("mag") << "mag" << xyzn << xyznColors << -1600.0 << 1600.0 << "Magnetic Field (μT)" << false << 0.1;
    QTest::newRow("eul") << "eul" << QStringList{"Roll", "Pitch", "Yaw"} << QList<QColor>{kAxisX, kAxisY, kAxisZ}
                         << -200.0 << 200.0 << "Euler Angles (°)" << false << 0.1;
    // Colours follow the axis letter, not the channel position: X is the second channel here and
    // still gets kAxisX.
    QTest::newRow("quat") << "quat" << QStringList{"W", "X", "Y", "Z"} << QList<QColor>{kAxisW, kAxisX, kAxisY, kAxisZ}
                          << -1.0 << 1.0 << "Quaternion (Norm)" << false << 0.1;
    QTest::newRow("prs") << "prs" << QStringList{"Pressure"} << QList<QColor>{kNorm} << 95000.0 << 105000.0
                         << "Pressure (Pa)" << false << 10.0;
    // A key that matches no sensor still gives a usable bridge: no channels, an empty title and a
    // 0 to 0 range, but a non-zero smallest zoom.
    QTest::newRow("keys are case-sensitive") << "ACC" << QStringList{} << QList<QColor>{} << 0.0 << 0.0 << ""
                                             << false << 0.1;
    QTest::newRow("unknown") << "temp" << QStringList{} << QList<QColor>{} << 0.0 << 0.0 << "" << false << 0.1;
}

void TestWaveChartBridge::sensorTypes()
{
    QFETCH(QString, key);
    QFETCH(QStringList, names);
    QFETCH(QList<QColor>, colors);
    QFETCH(double, yMin);
    QFETCH(double, yMax);
    QFETCH(QString, title);
    QFETCH(bool, hasFilter);
    QFETCH(double, yMinZoom);

    WaveChartBridge bridge(key);
    QCOMPARE(bridge.channelCount(), names.size());
    QCOMPARE(bridge.channelNames(), names);
    QList<QColor> actualColors;
    for (const QVariant& c : bridge.channelColors())
        actualColors.append(c.value<QColor>());
    QCOMPARE(actualColors, colors);
    QCOMPARE(bridge.yMin(), yMin);
    QCOMPARE(bridge.yMax(), yMax);
    QCOMPARE(bridge.chartTitle(), title);
    QCOMPARE(bridge.hasFilter(), hasFilter);
    QCOMPARE(bridge.yMinZoom(), yMinZoom);
    QCOMPARE(bridge.model()->channelCount(), names.size());

    // The view reads everything through properties.
    QCOMPARE(bridge.property("channelCount").toInt(), names.size());
    QCOMPARE(bridge.property("chartTitle").toString(), title);
}

void TestWaveChartBridge::newBridgeState()
{
    WaveChartBridge bridge("acc");
    QVERIFY(bridge.playing());
    QVERIFY(bridge.observed());
    QCOMPARE(bridge.framerate(), 100u);
    QCOMPARE(bridge.model()->frameRate(), 100u);
    QCOMPARE(bridge.xHistoryMin(), 0.0);
    // These are read by name, as a view would. A missing property yields an invalid variant that
    // converts to 0, and since the expected values are non-zero, a renamed property fails here.
    QCOMPARE(bridge.property("xLimitMin").toDouble(), -60.0);
    QCOMPARE(bridge.property("xDefaultMin").toDouble(), -10.0);
    QCOMPARE(bridge.property("xMaxViewDuration").toDouble(), 60.0);
    QCOMPARE(bridge.property("xMinZoom").toDouble(), 0.01);
    QCOMPARE(bridge.property("xSnapStep").toDouble(), 0.001);
    // The model is a child of the bridge and is deleted with it, so a pointer from model() must
    // not outlive the bridge.
    QCOMPARE(bridge.model()->parent(), &bridge);
}

void TestWaveChartBridge::onePairPerPass()
{
    WaveChartBridge bridge("acc");
    NotificationLog log(&bridge);
    QSignalSpy history(&bridge, &WaveChartBridge::viewLimitsChanged);

    // 300 pushes ask for a redraw many times within one pass; the requests must fold into a single
    // posted pair.
    push(bridge, 300, 1000);
    // Nothing is said synchronously: the pair is posted.
    QVERIFY(log.events.isEmpty());
    deliverPosted();
    QCOMPARE(log.take(), kOnePair);
    deliverPosted();
    QVERIFY(log.events.isEmpty());
    // The newest sample is chart time 0 and older ones are negative: the samples run from 1000 to
    // 3990 ms, so the history starts at -2.99 s.
    QCOMPARE(bridge.xHistoryMin(), -2.99);

    // At 100 Hz every third push asks for a redraw.
    push(bridge, 2, 4000);
    deliverPosted();
    QVERIFY(log.events.isEmpty());
    // The two silent pushes above still count: this one is the third since the last redraw
    // request, even though an event-loop pass lies in between.
    push(bridge, 1, 4100);
    deliverPosted();
    QCOMPARE(log.take(), kOnePair);
    QCOMPARE(history.count(), 2);
}

void TestWaveChartBridge::throttleFollowsFrameRate()
{
    WaveChartBridge bridge("gyr");
    NotificationLog log(&bridge);
    bridge.setFrameRate(1000);
    QCOMPARE(log.take(), QStringList{"framerate"});

    // At 1000 Hz a redraw is due on push 33, against push 3 at 100 Hz; both match the rate divided
    // by 30, rounded down. 32 pushes are therefore the longest silent run.
    push(bridge, 32);
    deliverPosted();
    QVERIFY(log.events.isEmpty());
    push(bridge, 1);
    deliverPosted();
    QCOMPARE(log.take(), kOnePair);

    // 0 Hz is taken as 1 Hz: every push redraws.
    bridge.setFrameRate(0);
    QCOMPARE(bridge.framerate(), 1u);
    QCOMPARE(bridge.model()->frameRate(), 1u);
    log.take();
    push(bridge, 1);
    deliverPosted();
    QCOMPARE(log.take(), kOnePair);
}

void TestWaveChartBridge::silentWhileHidden()
{
    WaveChartBridge bridge("acc");
    NotificationLog log(&bridge);

    // Shown without data: nothing to bring up to date.
    bridge.setObserved(false);
    bridge.setObserved(true);
    QVERIFY(log.events.isEmpty());

    bridge.setObserved(false);
    // Hiding stops the notifications, not the storage: the samples still reach the model, so the
    // chart has no gap when shown again.
    push(bridge, 30);
    deliverPosted();
    QVERIFY(log.events.isEmpty());
    QCOMPARE(bridge.model()->sampleCount(), 30);

    // Shown again: one pair at once, before any event-loop pass.
    bridge.setObserved(true);
    QCOMPARE(log.take(), kOnePair);
    deliverPosted();
    QVERIFY(log.events.isEmpty());

    // Hidden after a pair was posted: the posted pair stays silent too.
    push(bridge, 3);
    // The observed state has to be checked again when the posted call runs, not only when it is
    // queued.
    bridge.setObserved(false);
    deliverPosted();
    QVERIFY(log.events.isEmpty());
    bridge.setObserved(true);
    QCOMPARE(log.take(), kOnePair);
}

void TestWaveChartBridge::pausedChartDropsSamples()
{
    WaveChartBridge bridge("acc");
    NotificationLog log(&bridge);
    push(bridge, 10, 1000);
    deliverPosted();
    log.take();

    bridge.setPlaying(false);
    QCOMPARE(log.take(), QStringList{"playing"});
    const int head = bridge.headIndex();
    // The later timestamps make a leak visible: had one of these samples been stored, the time
    // checked after resuming would not be 1100.
    push(bridge, 50, 5000);
    deliverPosted();
    QVERIFY(log.events.isEmpty());
    QCOMPARE(bridge.headIndex(), head);
    QCOMPARE(bridge.model()->sampleCount(), 10);

    // Resumed, the chart goes on from its last stored sample.
    bridge.setPlaying(true);
    QCOMPARE(log.take(), QStringList{"playing"});
    push(bridge, 1);
    QCOMPARE(bridge.model()->sampleCount(), 11);
    // The last stored sample is at 1090 ms, and a sample without a timestamp follows one period
    // later, 10 ms at 100 Hz.
    QCOMPARE(bridge.model()->lastTimestampMs(), quint64(1100));
}

void TestWaveChartBridge::frameRateWaitsForPlay()
{
    WaveChartBridge bridge("mag");
    NotificationLog log(&bridge);
    bridge.setPlaying(false);
    log.take();

    // While paused, a new rate is only remembered; the getter keeps returning the rate in effect.
    bridge.setFrameRate(200);
    QCOMPARE(bridge.framerate(), 100u);
    QVERIFY(log.events.isEmpty());

    bridge.setPlaying(true);
    // The play state is announced before the rate, so a listener to the rate change already finds
    // the chart playing.
    QCOMPARE(log.take(), (QStringList{"playing", "framerate"}));
    QCOMPARE(bridge.framerate(), 200u);
    QCOMPARE(bridge.model()->frameRate(), 200u);

    // The same rate again, or the same play state, says nothing.
    bridge.setFrameRate(200);
    bridge.setPlaying(true);
    QVERIFY(log.events.isEmpty());
}

void TestWaveChartBridge::resetNotifiesOnlyWithData()
{
    WaveChartBridge bridge("acc");
    NotificationLog log(&bridge);

    bridge.reset();
    QVERIFY(log.events.isEmpty());

    push(bridge, 10, 1000);
    deliverPosted();
    log.take();
    bridge.setFrameRate(400);
    log.take();
    bridge.reset();
    QCOMPARE(log.take(), kOnePair);
    QVERIFY(!bridge.model()->hasData());
    QCOMPARE(bridge.model()->frameRate(), 400u);
    QCOMPARE(bridge.xHistoryMin(), 0.0);

    // A pair posted before the reset still arrives.
    push(bridge, 13, 1000);
    // The 13 pushes suffice for a redraw request at 400 Hz, so one pair is queued when the reset
    // emits its own at once.
    bridge.reset();
    QCOMPARE(log.take(), kOnePair);
    // Resetting does not cancel the queued pair. It arrives with the model already empty, so a
    // view must accept a data notification that brings no samples.
    deliverPosted();
    QCOMPARE(log.take(), kOnePair);

    // Hidden: the history goes, silently.
    push(bridge, 5);
    bridge.setObserved(false);
    bridge.reset();
    deliverPosted();
    QVERIFY(log.events.isEmpty());
}

void TestWaveChartBridge::valuesAtTime()
{
    WaveChartBridge empty("acc");
    QVERIFY(empty.getValuesAtTime(0.0).isEmpty());

    WaveChartBridge pressure("prs");
    const float p = 101325.0f;
    pressure.pushSample(&p, 1, 10);
    // A time before the oldest sample is clamped to it; with one sample stored, any time gives
    // that sample.
    QCOMPARE(pressure.getValuesAtTime(-1.0), QVariantList{101325.0});

    WaveChartBridge acc("acc");
    for (int i = 0; i < 10; ++i) {
        // The channels differ in scale and sign, so swapped channels or a wrong sample show up in
        // the result.
        const float v[4] = {float(i), float(10 * i), float(-i), 0.5f};
        acc.pushSample(v, 4, 1000 + unsigned(i) * 10);
    }
    // Halfway between the newest two samples goes to the older one.
    QCOMPARE(acc.getValuesAtTime(-0.005), (QVariantList{8.0, 80.0, -8.0, 0.5}));
    // The nearest sample to -0.031 s is the one at -0.03 s, three before the newest: i = 6.
    QCOMPARE(acc.getValuesAtTime(-0.031), (QVariantList{6.0, 60.0, -6.0, 0.5}));
    // A time after the newest sample gives the newest, i = 9, not an empty list.
    QCOMPARE(acc.getValuesAtTime(3.0), (QVariantList{9.0, 90.0, -9.0, 0.5}));
}

void TestWaveChartBridge::seriesGetDecimatedPoints()
{
    WaveChartBridge bridge("eul");
    for (int i = 0; i < 1000; ++i) {
        const float v[3] = {float(i % 7), 0.0f, 0.0f};
        bridge.pushSample(v, 3, 1000 + unsigned(i) * 10);
    }
    WavePlotSeries series;
    // The 1000 samples span -9.99 s to 0, so the whole history lies in the window and the point
    // limit of 256 decides the count.
    QCOMPARE(bridge.updateSeries(&series, 0, -10.0, 0.0, 256), 256);
    QCOMPARE(series.count(), 256);
    QCOMPARE(series.points(), bridge.getDecimatedPoints(0, -10.0, 0.0, 256));
    // With fewer samples than the limit nothing is thinned out. Both ends of the window count:
    // -0.05 to 0 s at 10 ms steps is 6 samples.
    QCOMPARE(bridge.updateSeries(&series, 0, -0.05, 0.0, 256), 6);
    // Points run from newest to oldest, so the last of the six is the oldest, sample 999 - 5 =
    // 994.
    QCOMPARE(series.points().at(5), QPointF(-0.05, double(994 % 7)));
    // A channel the chart does not have empties the series.
    QCOMPARE(bridge.updateSeries(&series, 3, -10.0, 0.0, 256), 0);
    QCOMPARE(series.count(), 0);
    QVERIFY(bridge.getDecimatedPoints(-1, -10.0, 0.0, 256).isEmpty());
    // A null series is accepted and reported as 0 points written.
    QCOMPARE(bridge.updateSeries(nullptr, 0, -10.0, 0.0, 256), 0);
}

void TestWaveChartBridge::titleFollowsLanguage()
{
    WaveChartBridge bridge("quat");
    WaveChartBridge other("temp");
    QSignalSpy titleSpy(&bridge, &WaveChartBridge::chartTitleChanged);
    QSignalSpy otherSpy(&other, &WaveChartBridge::chartTitleChanged);

    MarkingTranslator translator("[xx] ");
    QVERIFY(QCoreApplication::installTranslator(&translator));
    auto announce = [] { emit AppLanguageManager::instance()->languageChanged(QStringLiteral("XX")); };
    announce();
    QCOMPARE(bridge.chartTitle(), QString("[xx] Quaternion (Norm)"));
    QCOMPARE(titleSpy.count(), 1);
    // The title is compared with the previous one, so a language change that leaves the text as it
    // was emits nothing.
    announce();
    QCOMPARE(titleSpy.count(), 1);
    QCOMPARE(otherSpy.count(), 0);
    // An empty source text passed to this translator would come back as "[xx] ", so an empty title
    // must bypass translation.
    QVERIFY(other.chartTitle().isEmpty());

    QCoreApplication::removeTranslator(&translator);
    announce();
    QCOMPARE(bridge.chartTitle(), QString("Quaternion (Norm)"));
    QCOMPARE(titleSpy.count(), 2);
}

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after the class definition.
TAVIK_TEST_MAIN_WIDGETS(TestWaveChartBridge)
#include "tst_wave_chart_bridge.moc"
