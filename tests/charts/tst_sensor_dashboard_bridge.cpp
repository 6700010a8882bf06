/*
 * Drives a dashboard bridge without a view and checks what comes out of it: the signals it emits,
 * the state of the six chart bridges it owns and the selection file it writes. Samples enter
 * through pushSample, are routed by key to one chart and counted in that chart's model. Where
 * signals matter, a SignalLog is attached once the starting state is set up, and take() drains it,
 * so a comparison sees what was emitted since the previous take(). The tests that touch the disk
 * share one file name in the working directory and rely on cleanup to remove it.
 */
#include "sensor_dashboard_bridge.h"

#include "dashboard_test_support.h"
#include "test_main_widgets.h"
#include "wave_chart_bridge.h"
#include "waveform_data_model.h"

#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using dashboard_test::SignalLog;

namespace {

// The order matters as much as the keys: sensorTypes(), selectedSensorTypes(), paneStates() and
// backendAt(i) are compared with this list position by position, and some tests index panes
// directly (1 is "gyr", 5 is "prs").
const QStringList kAllTypes = {"acc", "gyr", "mag", "eul", "quat", "prs"};
// What one effective selection change must emit, in this order and once each; a repeated signal
// fails the comparison just as a lacking one does.
const QStringList kSelectionSignals = {"panes", "selection", "layout"};

// Watches playing and title as well, so comparing the whole log also proves that a selection
// change leaves those two silent.
void watchSelection(SignalLog& log, SensorDashboardBridge& bridge)
{
    log.watch(&bridge, &SensorDashboardBridge::paneStatesChanged, "panes");
    log.watch(&bridge, &SensorDashboardBridge::selectionChanged, "selection");
    log.watch(&bridge, &SensorDashboardBridge::layoutChanged, "layout");
    log.watch(&bridge, &SensorDashboardBridge::playingChanged, "playing");
    log.watch(&bridge, &SensorDashboardBridge::windowTitleChanged, "title");
}

// The result is dereferenced without a null check, so pass only keys from kAllTypes.
WaveChartBridge* chart(const SensorDashboardBridge& bridge, const QString& type)
{
    return bridge.bridge(type);
}

// Reads the model itself rather than counting dataChanged, because a hidden chart records samples
// without announcing them.
int stored(const SensorDashboardBridge& bridge, const QString& type)
{
    return chart(bridge, type)->model()->sampleCount();
}

// `n` samples 10 ms apart of every quantity, values in the order the main window sends them.
void pushAll(SensorDashboardBridge& bridge, int n, unsigned firstMs = 1000)
{
    // Values that float holds exactly, so the first one can be compared with the double 0.5 when
    // it is read back.
    const float v[4] = {0.5f, -0.25f, 1.0f, 1.5f};
    for (int i = 0; i < n; ++i) {
        // All six quantities share one time stamp per step. 200 samples run from 1000 to 2990 ms,
        // well inside the ten-second window the tests query.
        const unsigned ts = firstMs + unsigned(i) * 10;
        bridge.pushSample(u"acc", v, 4, ts);
        bridge.pushSample(u"gyr", v, 4, ts);
        bridge.pushSample(u"mag", v, 4, ts);
        bridge.pushSample(u"eul", v, 3, ts);
        bridge.pushSample(u"prs", v, 1, ts);
        bridge.pushSample(u"quat", v, 4, ts);
    }
}

// Every chart is observed exactly while the dashboard is active and its quantity is selected.
bool observedMatchesSelection(const SensorDashboardBridge& bridge)
{
    // Comparing for equality catches both mistakes: a hidden chart that is still observed and a
    // shown chart that is not.
    for (const QString& type : kAllTypes) {
        if (chart(bridge, type)->observed() != (bridge.dashboardActive() && bridge.isSensorSelected(type)))
            return false;
    }
    return true;
}

QStringList paneTypes(const QVariantList& panes)
{
    QStringList types;
    for (const QVariant& pane : panes)
        types.append(pane.toMap().value("type").toString());
    return types;
}

} // namespace

class TestSensorDashboardBridge : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every test function and every data row, so the "no file" row cannot
    // pick up what another row saved.
    void cleanup() { QFile::remove("selection.ini"); }

    void newBridgeShowsAllSixObserved();
    void layoutForCount_data();
    void layoutForCount();
    void selectionChangesEmitTheGroupOnlyOnChange();
    void paneListsFollowTheSelection();
    void storedSelectionRoundTrips_data();
    void storedSelectionRoundTrips();
    void storedSelectionReadLeniently_data();
    void storedSelectionReadLeniently();
    void samplesReachTheirChartWhetherShownOrNot();
    void hiddenChartKeepsItsHistoryForWhenItIsShown();
    void inactiveDashboardDropsSamplesAndEmptiesCharts();
    void playStateChangesOnlyThroughTheOwner();
    void nonFiniteValuesNeitherCrashNorReachThePoints();
    void languageSwitchRenamesButKeepsState();
};

void TestSensorDashboardBridge::newBridgeShowsAllSixObserved()
{
    SensorDashboardBridge bridge;
    QCOMPARE(bridge.windowTitle(), QString("Sensor Dashboard"));
    QCOMPARE(bridge.sensorTypes(), kAllTypes);
    QCOMPARE(bridge.selectedSensorTypes(), kAllTypes);
    QCOMPARE(bridge.sensorCount(), 6);
    QCOMPARE(bridge.selectedCount(), 6);
    QCOMPARE(bridge.gridRows(), 2);
    QCOMPARE(bridge.gridColumns(), 3);
    QVERIFY(bridge.playing());
    QVERIFY(bridge.dashboardActive());
    QVERIFY(observedMatchesSelection(bridge));
    for (int i = 0; i < 6; ++i) {
        // The cast yields null for any other QObject, hence the check before the pointer is used.
        auto* c = qobject_cast<WaveChartBridge*>(bridge.backendAt(i));
        QVERIFY(c);
        QCOMPARE(c->sensorType(), kAllTypes.at(i));
        QCOMPARE(bridge.backend(kAllTypes.at(i)), c);
        // The charts are children of the bridge and die with it, so a chart pointer is valid only
        // as long as its bridge.
        QCOMPARE(c->parent(), &bridge);
    }
    // The indexes just outside 0 to 5 give null instead of being clamped to the nearest chart.
    QVERIFY(!bridge.backendAt(-1));
    QVERIFY(!bridge.backendAt(6));
    QVERIFY(!bridge.backend("ACC"));
    QVERIFY(!bridge.isSensorSelected("foo"));
}

// Up to three panes share one row and from four on there are two. Five panes use 2 by 3 with one
// cell left over, counts above six stay at 2 by 3, and a negative count is treated like zero.
void TestSensorDashboardBridge::layoutForCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::newRow("negative") << -1 << 0 << 0;
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("one") << 1 << 1 << 1;
    QTest::newRow("two") << 2 << 1 << 2;
    QTest::newRow("three") << 3 << 1 << 3;
    QTest::newRow("four") << 4 << 2 << 2;
    QTest::newRow("five") << 5 << 2 << 3;
    QTest::newRow("six") << 6 << 2 << 3;
    QTest::newRow("more") << 9 << 2 << 3;
}

void TestSensorDashboardBridge::layoutForCount()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QCOMPARE(SensorDashboardBridge::layoutForCount(count), qMakePair(rows, columns));
}

void TestSensorDashboardBridge::selectionChangesEmitTheGroupOnlyOnChange()
{
    SensorDashboardBridge bridge;
    SignalLog log;
    watchSelection(log, bridge);

    // Keys compare exactly; a no-op selection says nothing.
    bridge.setSensorSelected("ACC", false);
    bridge.setSensorSelected("foo", true);
    bridge.setSensorSelected("acc", true);
    bridge.resetSelectionsToDefault();
    // One check covers all four calls above: two unknown keys, a pane that is already selected and
    // a reset with everything selected.
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(bridge.selectedCount(), 6);

    bridge.setSensorSelected("gyr", false);
    QCOMPARE(log.take(), kSelectionSignals);
    QVERIFY(!chart(bridge, "gyr")->observed());
    QVERIFY(observedMatchesSelection(bridge));

    // With "gyr" already off this leaves four panes, so the grid shrinks from 2 by 3 to 2 by 2.
    bridge.setSensorSelected("mag", false);
    QCOMPARE(bridge.gridRows(), 2);
    QCOMPARE(bridge.gridColumns(), 2);
    for (const QString& type : kAllTypes)
        bridge.setSensorSelected(type, false);
    QCOMPARE(bridge.selectedCount(), 0);
    QCOMPARE(bridge.gridRows(), 0);
    QCOMPARE(bridge.gridColumns(), 0);
    QVERIFY(observedMatchesSelection(bridge));
    // Discards what the single deselections emitted, so the next comparison sees the reset alone.
    log.take();

    bridge.resetSelectionsToDefault();
    // The reset brings back six panes but emits the group once, not once per pane.
    QCOMPARE(log.take(), kSelectionSignals);
    QCOMPARE(bridge.selectedSensorTypes(), kAllTypes);
    QVERIFY(observedMatchesSelection(bridge));
}

// paneStates lists all six panes with a selected flag, while visiblePaneStates leaves the hidden
// ones out and keeps the order of the rest.
void TestSensorDashboardBridge::paneListsFollowTheSelection()
{
    SensorDashboardBridge bridge;
    bridge.setSensorSelected("gyr", false);
    bridge.setSensorSelected("prs", false);

    const QVariantList all = bridge.paneStates();
    QCOMPARE(paneTypes(all), kAllTypes);
    const QVariantMap gyr = all.at(1).toMap();
    QCOMPARE(gyr.value("label").toString(), QString("Angular Velocity"));
    QCOMPARE(gyr.value("selected").toBool(), false);
    QCOMPARE(gyr.value("backend").value<QObject*>(), bridge.backend("gyr"));

    const QVariantList visible = bridge.visiblePaneStates();
    QCOMPARE(paneTypes(visible), QStringList({"acc", "mag", "eul", "quat"}));
    for (const QVariant& pane : visible) {
        const QVariantMap map = pane.toMap();
        QVERIFY(map.value("selected").toBool());
        QCOMPARE(map.value("backend").value<QObject*>(), bridge.backend(map.value("type").toString()));
    }
}

void TestSensorDashboardBridge::storedSelectionRoundTrips_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::newRow("one entry") << QStringList({"quat"});
    QTest::newRow("two entries") << QStringList({"acc", "quat"});
    QTest::newRow("all six") << kAllTypes;
    // An empty choice must survive as such; if it were read like a file without the key, all six
    // would come back.
    QTest::newRow("none") << QStringList();
}

void TestSensorDashboardBridge::storedSelectionRoundTrips()
{
    QFETCH(QStringList, selection);
    {
        // The inner scope destroys the writing bridge first, so the second bridge can learn the
        // choice only from the file.
        SensorDashboardBridge bridge;
        for (const QString& type : kAllTypes)
            bridge.setSensorSelected(type, selection.contains(type));
        bridge.saveSelectionState("selection.ini");
    }
    // A fresh bridge starts with all six; the stored choice replaces that.
    SensorDashboardBridge bridge;
    SignalLog log;
    watchSelection(log, bridge);
    bridge.loadSelectionState("selection.ini");
    QCOMPARE(bridge.selectedSensorTypes(), selection);
    // Loading applies the list as one change: for "quat" alone five panes go away, yet the group
    // is emitted once. Loading all six changes nothing and emits nothing.
    QCOMPARE(log.take(), selection == kAllTypes ? QStringList() : kSelectionSignals);
    QVERIFY(observedMatchesSelection(bridge));
    QCOMPARE(paneTypes(bridge.visiblePaneStates()), selection);
}

void TestSensorDashboardBridge::storedSelectionReadLeniently_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("selected");
    // An empty byte array tells the test to write no file at all.
    QTest::newRow("no file") << QByteArray() << kAllTypes;
    QTest::newRow("other group only") << QByteArray("[Main]\nFONTSIZE=9\n") << kAllTypes;
    // "ACC" and "foo" match no key and are skipped; the remaining two come back in dashboard
    // order, not in file order.
    QTest::newRow("list with strangers and capitals")
        << QByteArray("[SENSOR_DASHBOARD]\nSELECTED_SENSORS=prs, ACC, foo, eul\n") << QStringList({"eul", "prs"});
    // A key with an empty value means nothing selected, unlike an absent key, which keeps all six.
    QTest::newRow("empty value") << QByteArray("[SENSOR_DASHBOARD]\nSELECTED_SENSORS=\n") << QStringList();
    QTest::newRow("stored order does not matter")
        << QByteArray("[SENSOR_DASHBOARD]\nSELECTED_SENSORS=quat, acc\n") << QStringList({"acc", "quat"});
}

void TestSensorDashboardBridge::storedSelectionReadLeniently()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, selected);
    if (!file.isEmpty()) {
        // The file is closed at the end of this block, which flushes it before the bridge reads
        // it.
        QFile out("selection.ini");
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
    SensorDashboardBridge bridge;
    bridge.loadSelectionState("selection.ini");
    QCOMPARE(bridge.selectedSensorTypes(), selected);
    QVERIFY(observedMatchesSelection(bridge));

    // Saving keeps the rest of the file.
    bridge.saveSelectionState("selection.ini");
    const QSettings settings("selection.ini", QSettings::IniFormat);
    // The saved list is the cleaned one: "prs, ACC, foo, eul" is written back as "eul, prs".
    QCOMPARE(settings.value("SENSOR_DASHBOARD/SELECTED_SENSORS").toStringList(), selected);
    if (file.contains("FONTSIZE"))
        QCOMPARE(settings.value("Main/FONTSIZE").toInt(), 9);
}

void TestSensorDashboardBridge::samplesReachTheirChartWhetherShownOrNot()
{
    SensorDashboardBridge bridge;
    bridge.setSensorSelected("mag", false);
    pushAll(bridge, 5);
    for (const QString& type : kAllTypes)
        QCOMPARE(stored(bridge, type), 5);

    // Each chart takes at most its own channels: the pressure chart keeps only the first value.
    const QVariantList prs = chart(bridge, "prs")->getValuesAtTime(0.0);
    QCOMPARE(prs.size(), 1);
    // Every pushed sample carries the same values, so 0.5 is right whichever sample time 0 picks.
    QCOMPARE(prs.at(0).toDouble(), 0.5);
    QCOMPARE(chart(bridge, "eul")->getValuesAtTime(0.0).size(), 3);

    // Unknown keys go nowhere and harm nothing.
    const float v[4] = {1, 2, 3, 4};
    // The time stamp is later than the last stored one, 1040 ms, so only the key can be the reason
    // for dropping the sample.
    bridge.pushSample(u"ACC", v, 4, 2000);
    bridge.pushSample(u"temp", v, 4, 2000);
    for (const QString& type : kAllTypes)
        QCOMPARE(stored(bridge, type), 5);
}

void TestSensorDashboardBridge::hiddenChartKeepsItsHistoryForWhenItIsShown()
{
    SensorDashboardBridge bridge;
    bridge.setSensorSelected("gyr", false);
    WaveChartBridge* gyr = chart(bridge, "gyr");
    // Attached after the chart is hidden, so the count starts with the pushes.
    QSignalSpy data(gyr, &WaveChartBridge::dataChanged);
    pushAll(bridge, 200);
    // Gives deferred notifications a chance to arrive; without it a count of zero would prove
    // little.
    QCoreApplication::processEvents();
    QCOMPARE(data.count(), 0);
    QCOMPARE(stored(bridge, "gyr"), 200);

    // Shown again, it redraws at once with what it recorded meanwhile.
    bridge.setSensorSelected("gyr", true);
    // No events are processed in between, so this signal comes from within setSensorSelected.
    QCOMPARE(data.count(), 1);
    QCOMPARE(gyr->getDecimatedPoints(0, -10.0, 0.0, 1000).size(), 200);
}

void TestSensorDashboardBridge::inactiveDashboardDropsSamplesAndEmptiesCharts()
{
    SensorDashboardBridge bridge;
    // Set before the dashboard goes inactive, to show that emptying the charts does not reset
    // their rate.
    bridge.setFrameRate(200);
    bridge.setSensorSelected("eul", false);
    pushAll(bridge, 10);
    SignalLog log;
    watchSelection(log, bridge);

    bridge.setDashboardActive(false);
    QVERIFY(observedMatchesSelection(bridge));
    for (const QString& type : kAllTypes) {
        QCOMPARE(stored(bridge, type), 0);
        QCOMPARE(chart(bridge, type)->framerate(), 200u);
    }
    pushAll(bridge, 10);
    bridge.setFrameRate(500); // the rate still reaches the charts
    for (const QString& type : kAllTypes)
        QCOMPARE(stored(bridge, type), 0);

    bridge.setDashboardActive(true);
    QVERIFY(observedMatchesSelection(bridge));
    pushAll(bridge, 3);
    for (const QString& type : kAllTypes) {
        // Three, not 13 or 23: neither the samples from before the pause nor those pushed during
        // it return.
        QCOMPARE(stored(bridge, type), 3);
        QCOMPARE(chart(bridge, type)->framerate(), 500u);
    }
    QCOMPARE(bridge.selectedCount(), 5);
    // Switching activity changes which charts are observed but not the selection, so none of the
    // watched signals fire.
    QCOMPARE(log.take(), QStringList());
}

// togglePlaying only asks for a new state; the bridge and its charts change when the owner answers
// with setPlaying.
void TestSensorDashboardBridge::playStateChangesOnlyThroughTheOwner()
{
    SensorDashboardBridge bridge;
    QSignalSpy request(&bridge, &SensorDashboardBridge::playToggleRequested);
    QSignalSpy playing(&bridge, &SensorDashboardBridge::playingChanged);
    bridge.togglePlaying();
    QCOMPARE(request.count(), 1);
    // The signal carries the wanted state, the opposite of the current one: playing now, so false.
    QCOMPARE(request.at(0).at(0).toBool(), false);
    QVERIFY(bridge.playing());
    QCOMPARE(playing.count(), 0);

    bridge.setPlaying(false);
    // Repeating the state must not emit again, hence one signal for two calls.
    bridge.setPlaying(false);
    QCOMPARE(playing.count(), 1);
    for (const QString& type : kAllTypes)
        QVERIFY(!chart(bridge, type)->playing());
    pushAll(bridge, 4); // paused charts keep what they had
    for (const QString& type : kAllTypes)
        QCOMPARE(stored(bridge, type), 0);

    bridge.togglePlaying();
    QCOMPARE(request.at(1).at(0).toBool(), true);
    bridge.setPlaying(true);
    pushAll(bridge, 4);
    for (const QString& type : kAllTypes) {
        QVERIFY(chart(bridge, type)->playing());
        QCOMPARE(stored(bridge, type), 4);
    }
}

void TestSensorDashboardBridge::nonFiniteValuesNeitherCrashNorReachThePoints()
{
    SensorDashboardBridge bridge;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float good[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    // Covers NaN and both infinities across the channels; the pressure chart receives just the
    // first value, NaN.
    const float bad[4] = {nan, inf, -inf, nan};
    for (int i = 0; i < 50; ++i) {
        const unsigned ts = 1000 + unsigned(i) * 10;
        // Odd steps are bad, which leaves 25 finite samples among the 50.
        bridge.pushSample(u"acc", i % 2 ? bad : good, 4, ts);
        bridge.pushSample(u"prs", i % 2 ? bad : good, 1, ts);
    }
    for (const QString& type : {QString("acc"), QString("prs")}) {
        WaveChartBridge* c = chart(bridge, type);
        for (int channel = 0; channel < c->channelCount(); ++channel) {
            const QList<QPointF> points = c->getDecimatedPoints(channel, -10.0, 0.0, 64);
            // Without this check an empty result would skip the loop below and pass unnoticed.
            QVERIFY(!points.isEmpty());
            for (const QPointF& p : points)
                QVERIFY2(std::isfinite(p.y()), qPrintable(type));
        }
    }
}

void TestSensorDashboardBridge::languageSwitchRenamesButKeepsState()
{
    SensorDashboardBridge bridge;
    bridge.setSensorSelected("mag", false);
    bridge.setPlaying(false);
    // Playing again before the samples are pushed, because paused charts would not store them.
    bridge.setPlaying(true);
    pushAll(bridge, 7);
    SignalLog log;
    watchSelection(log, bridge);

    // Prefixes texts of these two contexts, so a label without the mark was not translated anew.
    dashboard_test::MarkingTranslator translator("[xx] ", {"SensorDashboardBridge", "WaveChartBridge"});
    QVERIFY(QCoreApplication::installTranslator(&translator));
    dashboard_test::announceLanguageSwitch();
    // The title is announced before the panes, and neither selection nor layout nor playing is
    // reported.
    QCOMPARE(log.take(), QStringList({"title", "panes"}));
    QCOMPARE(bridge.windowTitle(), QString("[xx] Sensor Dashboard"));
    QCOMPARE(bridge.paneStates().at(5).toMap().value("label").toString(), QString("[xx] Pressure"));
    QCOMPARE(chart(bridge, "acc")->chartTitle(), QString("[xx] Acceleration (G)"));

    // The same language again: no new title, but the panes are told (their view decides).
    dashboard_test::announceLanguageSwitch();
    QCOMPARE(log.take(), QStringList({"panes"}));

    QCoreApplication::removeTranslator(&translator);
    dashboard_test::announceLanguageSwitch();
    QCOMPARE(bridge.windowTitle(), QString("Sensor Dashboard"));
    QCOMPARE(bridge.selectedCount(), 5);
    QVERIFY(bridge.playing());
    QCOMPARE(stored(bridge, "acc"), 7);
}

TAVIK_TEST_MAIN_WIDGETS(TestSensorDashboardBridge)
#include "tst_sensor_dashboard_bridge.moc"
