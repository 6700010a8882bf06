/*
 * Feeds hand-made batches straight into the gateway dashboard's bridge, without port, window or
 * QML, and checks the panes, charts and signals that result. The helpers build samples whose
 * values tell which node they came from, record the signals in the order they are emitted, and
 * check after a change that charts and node list still fit together. Charts are held in guarded
 * pointers, because the bridge deletes them when a node leaves or the dashboard goes inactive.
 * Each test makes its own bridge, so the tests share no state and can run in any order.
 */
#include "wireless_gateway_dashboard_bridge.h"

#include "dashboard_test_support.h"
#include "test_main_widgets.h"
#include "wave_chart_bridge.h"
#include "waveform_data_model.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using dashboard_test::SignalLog;

namespace {

// In the order the bridge lists its modes; some tests use the index, such as 4 for quat. Pressure
// (prs) is no gateway mode.
const QStringList kModes = {"acc", "gyr", "mag", "eul", "quat"};

// Gives each sensor its own range so that mixed-up channels show: base 2 makes acc 2, 3, 4, gyr
// 20, 21, 22, mag 40, 41, 42 and eul 60, 61, 62.
WirelessGatewayNodeSample sample(int nodeId, unsigned timestampMs, float base = 1.0f)
{
    WirelessGatewayNodeSample s;
    s.nodeId = uint8_t(nodeId);
    s.timestampMs = timestampMs;
    for (int i = 0; i < 3; ++i) {
        s.acc[i] = base + float(i);
        s.gyr[i] = 10.0f * base + float(i);
        s.mag[i] = 20.0f * base + float(i);
        s.eul[i] = 30.0f * base + float(i);
    }
    // The fourth values are plainly not the norms of the three axes. Finding 100 in a chart
    // therefore shows that the bridge passes on the value it was given and does not compute its
    // own.
    s.acc[3] = 100.0f;
    s.gyr[3] = 200.0f;
    s.mag[3] = 300.0f;
    s.quat[0] = 1.0f;
    return s;
}

// One batch of the given node ids, every node with the same timestamp.
QList<WirelessGatewayNodeSample> batch(const QList<int>& ids, unsigned timestampMs = 1000)
{
    // The id is also the base value, so the acc values of node 7 start at 7 and a sample that
    // lands in another node's chart can be recognised.
    QList<WirelessGatewayNodeSample> samples;
    for (int id : ids)
        samples.append(sample(id, timestampMs, float(id)));
    return samples;
}

// Consecutive ids: range(101, 3) is 101, 102, 103.
QList<int> range(int first, int count)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids.append(first + i);
    return ids;
}

// Short names let a test compare a whole sequence of signals in one line. Batches that only
// prepare a test are pushed before this call, or their signals are cleared with take().
void watch(SignalLog& log, WirelessGatewayDashboardBridge& bridge)
{
    log.watch(&bridge, &WirelessGatewayDashboardBridge::paneStatesChanged, "panes");
    log.watch(&bridge, &WirelessGatewayDashboardBridge::layoutChanged, "layout");
    log.watch(&bridge, &WirelessGatewayDashboardBridge::sensorModeChanged, "mode");
    log.watch(&bridge, &WirelessGatewayDashboardBridge::playingChanged, "playing");
    log.watch(&bridge, &WirelessGatewayDashboardBridge::windowTitleChanged, "title");
}

// Every chart of every shown node, guarded: the bridge deletes charts, the test must notice.
QList<QPointer<WaveChartBridge>> allCharts(const WirelessGatewayDashboardBridge& bridge)
{
    // Node by node, and within a node in the order of kModes, so two lists taken at different
    // times can be compared directly. A guarded pointer turns null when its chart is deleted.
    QList<QPointer<WaveChartBridge>> charts;
    for (int id : bridge.visibleNodeIds()) {
        for (const QString& mode : kModes)
            charts.append(bridge.bridgeForNodeMode(id, mode));
    }
    return charts;
}

// Gives -1 if the node has no chart, which keeps that case apart from a chart that exists but is
// empty, with 0.
int stored(const WirelessGatewayDashboardBridge& bridge, int nodeId, const QString& mode = "acc")
{
    WaveChartBridge* chart = bridge.bridgeForNodeMode(nodeId, mode);
    return chart ? chart->model()->sampleCount() : -1;
}

// Reads the ids out of the pane states, the list the panes are made from, and not from
// visibleNodeIds().
QList<int> paneIds(const WirelessGatewayDashboardBridge& bridge)
{
    QList<int> ids;
    for (const QVariant& pane : bridge.paneStates())
        ids.append(pane.toMap().value("nodeId").toInt());
    return ids;
}

// Checks the invariants the panes rely on: one set of five charts per shown id, observed exactly
// for the selected mode while active, every chart with the bridge's play state and rate.
void verifyInvariants(const WirelessGatewayDashboardBridge& bridge)
{
    // A failed check in here ends this helper but not the test that called it; the test is still
    // marked as failed.
    for (int id : bridge.visibleNodeIds()) {
        for (const QString& mode : kModes) {
            WaveChartBridge* chart = bridge.bridgeForNodeMode(id, mode);
            QVERIFY2(chart, qPrintable(QString("node %1 %2").arg(id).arg(mode)));
            QCOMPARE(chart->sensorType(), mode);
            // One chart per node is observed while the dashboard is active: the one of the
            // selected mode. The other four record without being drawn.
            QCOMPARE(chart->observed(), bridge.dashboardActive() && mode == bridge.selectedSensorMode());
            QCOMPARE(chart->playing(), bridge.playing());
        }
    }
    const QList<QObject*> children = bridge.findChildren<QObject*>(QString(), Qt::FindDirectChildrenOnly);
    // An id can occur twice in a batch but has one set of charts: ids 7, 2, 7 are two different
    // nodes and so ten charts.
    QSet<int> distinct(bridge.visibleNodeIds().cbegin(), bridge.visibleNodeIds().cend());
    int charts = 0;
    for (QObject* child : children)
        charts += qobject_cast<WaveChartBridge*>(child) ? 1 : 0;
    // Counts the charts the bridge still owns as direct children, so a chart left over from a node
    // that has gone is found even though no lookup leads to it.
    QCOMPARE(charts, int(distinct.size()) * 5);
}

} // namespace

class TestGatewayDashboardBridge : public QObject
{
    Q_OBJECT

private slots:
    void newBridgeState();
    void layoutForCount_data();
    void layoutForCount();
    void firstBatchBuildsOnePanePerNode();
    void repeatedIdListCostsNothing();
    void reorderKeepsEveryChartAndItsHistory();
    void nodeMissingFromOneBatchComesBackEmpty();
    void onlyTheFirst25NodesGetPanes();
    void repeatedIdSharesOneChartSet();
    void emptyBatchRemovesEveryPane();
    void eachSampleReachesAllFiveChartsOfItsNode();
    void modeSelectionSwitchesTheObservedCharts();
    void inactiveDashboardIgnoresBatchesAndDeletesCharts();
    void playAndFrameRateReachNewAndOldCharts();
    void nonFiniteValuesNeitherCrashNorReachThePoints();
    void languageSwitchRenamesButKeepsState();
};

void TestGatewayDashboardBridge::newBridgeState()
{
    WirelessGatewayDashboardBridge bridge;
    // No translator is installed, so the texts are the English ones from the source.
    QCOMPARE(bridge.windowTitle(), QString("Wireless Gateway Dashboard"));
    QCOMPARE(bridge.sensorModes(), kModes);
    QCOMPARE(bridge.selectedSensorMode(), QString("acc"));
    QCOMPARE(bridge.selectedSensorLabel(), QString("Acceleration"));
    QCOMPARE(bridge.nodeCount(), 0);
    QCOMPARE(bridge.totalNodeCount(), 0);
    QVERIFY(!bridge.truncated());
    QCOMPARE(bridge.maxPaneCount(), 25);
    QCOMPARE(bridge.gridRows(), 0);
    QVERIFY(bridge.playing());
    QCOMPARE(bridge.frameRate(), 100u);

    const QVariantList modes = bridge.sensorModeStates();
    QCOMPARE(modes.size(), 5);
    // The unit of the magnetic field uses the Greek letter mu (U+03BC), not the micro sign
    // (U+00B5). The two look alike but do not compare equal.
    const QStringList units = {"G", "\u00B0/s", "\u03BCT", "\u00B0", "Norm"};
    const QStringList labels = {"Acceleration", "Angular Velocity", "Magnetic Field", "Euler Angles", "Quaternion"};
    for (int i = 0; i < 5; ++i) {
        const QVariantMap mode = modes.at(i).toMap();
        QCOMPARE(mode.value("type").toString(), kModes.at(i));
        QCOMPARE(mode.value("label").toString(), labels.at(i));
        QCOMPARE(mode.value("unit").toString(), units.at(i));
        QCOMPARE(mode.value("selected").toBool(), i == 0);
    }
}

void TestGatewayDashboardBridge::layoutForCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    // Each entry is count, rows, columns. Up to 16 the grid stays close to a square or a little
    // wider; from 17 on it has four columns and as many rows as needed, so 17 gives 5 and 25 gives
    // 7. More than 25 is treated as 25, and zero or less gives no grid.
    const int table[][3] = {{-3, 0, 0}, {0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 2, 2}, {5, 2, 3},
                            {6, 2, 3}, {7, 2, 4}, {8, 2, 4}, {9, 3, 3}, {10, 3, 4}, {12, 3, 4}, {13, 3, 5},
                            {15, 3, 5}, {16, 4, 4}, {17, 5, 4}, {20, 5, 4}, {21, 6, 4}, {24, 6, 4},
                            {25, 7, 4}, {26, 7, 4}, {255, 7, 4}};
    for (const auto& row : table)
        QTest::addRow("%d", row[0]) << row[0] << row[1] << row[2];
}

void TestGatewayDashboardBridge::layoutForCount()
{
    QFETCH(int, count);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QCOMPARE(WirelessGatewayDashboardBridge::layoutForCount(count), qMakePair(rows, columns));
}

void TestGatewayDashboardBridge::firstBatchBuildsOnePanePerNode()
{
    WirelessGatewayDashboardBridge bridge;
    SignalLog log;
    watch(log, bridge);
    bridge.pushGatewayBatch(batch({3, 7, 9}));
    // A changed id list is told as panes and then layout, and a changed total adds the last panes.
    // The first batch changes both; the tests below show each of them alone.
    QCOMPARE(log.take(), QStringList({"panes", "layout", "panes"}));
    QCOMPARE(bridge.visibleNodeIds(), QList<int>({3, 7, 9}));
    QCOMPARE(bridge.nodeCount(), 3);
    QCOMPARE(bridge.totalNodeCount(), 3);
    QCOMPARE(bridge.gridRows(), 1);
    QCOMPARE(bridge.gridColumns(), 3);
    verifyInvariants(bridge);

    const QVariantList panes = bridge.paneStates();
    QCOMPARE(panes.size(), 3);
    // The second pane is taken because its index, 1, differs from its node id, 7, so mixing up the
    // two would show.
    const QVariantMap second = panes.at(1).toMap();
    QCOMPARE(second.value("nodeId").toInt(), 7);
    QCOMPARE(second.value("label").toString(), QString("Node 7"));
    QCOMPARE(second.value("backend").value<QObject*>(), bridge.bridgeForNodeMode(7, "acc"));
    // Null is the answer for a mode the gateway does not have as well as for a node that is not
    // shown.
    QVERIFY(!bridge.bridgeForNodeMode(7, "prs"));
    QVERIFY(!bridge.bridgeForNodeMode(8, "acc"));
}

void TestGatewayDashboardBridge::repeatedIdListCostsNothing()
{
    WirelessGatewayDashboardBridge bridge;
    // 30 nodes are more than the 25 shown, so the visible list and the total can change separately
    // later in this test.
    bridge.pushGatewayBatch(batch(range(1, 30), 1000));
    const QList<QPointer<WaveChartBridge>> before = allCharts(bridge);
    SignalLog log;
    watch(log, bridge);

    bridge.pushGatewayBatch(batch(range(1, 30), 1010));
    // The same ids again must cause no signal at all, since each one would make the view rebuild
    // or lay out its panes for every batch. The samples themselves are still stored, as the counts
    // of 2 show.
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(allCharts(bridge), before);
    QCOMPARE(stored(bridge, 1), 2);
    QCOMPARE(stored(bridge, 25), 2);

    // A new total alone is told with the pane list, without a layout change.
    bridge.pushGatewayBatch(batch(range(1, 28), 1020));
    QCOMPARE(log.take(), QStringList({"panes"}));
    QCOMPARE(bridge.totalNodeCount(), 28);
    QCOMPARE(allCharts(bridge), before);
}

void TestGatewayDashboardBridge::reorderKeepsEveryChartAndItsHistory()
{
    WirelessGatewayDashboardBridge bridge;
    // Five batches now and one after the reordering make the six samples expected below.
    for (unsigned k = 0; k < 5; ++k)
        bridge.pushGatewayBatch(batch({1, 2, 3}, 1000 + 10 * k));
    const QPointer<WaveChartBridge> one = bridge.bridgeForNodeMode(1, "acc");
    const QPointer<WaveChartBridge> threeQuat = bridge.bridgeForNodeMode(3, "quat");
    SignalLog log;
    watch(log, bridge);

    bridge.pushGatewayBatch(batch({3, 1, 2}, 1050));
    // The layout is announced although three nodes still make one row of three, because the order
    // changed. The total stays at 3, so there is no second panes.
    QCOMPARE(log.take(), QStringList({"panes", "layout"}));
    QCOMPARE(paneIds(bridge), QList<int>({3, 1, 2}));
    QCOMPARE(bridge.bridgeForNodeMode(1, "acc"), one.data());
    QCOMPARE(bridge.bridgeForNodeMode(3, "quat"), threeQuat.data());
    QCOMPARE(stored(bridge, 1), 6);
    QCOMPARE(stored(bridge, 3, "quat"), 6);
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::nodeMissingFromOneBatchComesBackEmpty()
{
    WirelessGatewayDashboardBridge bridge;
    bridge.pushGatewayBatch(batch({4, 5, 6}, 1000));
    bridge.pushGatewayBatch(batch({4, 5, 6}, 1010));
    const QPointer<WaveChartBridge> oldFive = bridge.bridgeForNodeMode(5, "gyr");
    const QPointer<WaveChartBridge> four = bridge.bridgeForNodeMode(4, "gyr");

    bridge.pushGatewayBatch(batch({4, 6}, 1020));
    // The chart is gone as soon as the batch has been handled, with no event loop in between: it
    // is deleted directly and not at some later time.
    QVERIFY(oldFive.isNull());
    QVERIFY(!bridge.bridgeForNodeMode(5, "acc"));
    QCOMPARE(bridge.gridColumns(), 2);

    bridge.pushGatewayBatch(batch({4, 5, 6}, 1030));
    QVERIFY(bridge.bridgeForNodeMode(5, "gyr"));
    // Node 5 returns with new charts that hold this batch alone, while node 4, present in all four
    // batches, keeps its chart with four samples.
    QCOMPARE(stored(bridge, 5, "gyr"), 1);
    QCOMPARE(bridge.bridgeForNodeMode(4, "gyr"), four.data());
    QCOMPARE(stored(bridge, 4, "gyr"), 4);
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::onlyTheFirst25NodesGetPanes()
{
    WirelessGatewayDashboardBridge bridge;
    // The ids start at 101 so that a position in the batch cannot be taken for a node id. The 25th
    // is 125, and 126 to 130 get no pane.
    bridge.pushGatewayBatch(batch(range(101, 30)));
    QCOMPARE(bridge.nodeCount(), 25);
    QCOMPARE(bridge.totalNodeCount(), 30);
    QVERIFY(bridge.truncated());
    QCOMPARE(bridge.gridRows(), 7);
    QCOMPARE(bridge.gridColumns(), 4);
    QCOMPARE(paneIds(bridge), range(101, 25));
    QVERIFY(bridge.bridgeForNodeMode(125, "acc"));
    QVERIFY(!bridge.bridgeForNodeMode(126, "acc"));
    verifyInvariants(bridge);

    // A node moved beyond the 25th position loses its charts like one that left.
    QList<int> moved = range(101, 30);
    // Now the order is 102 to 130 and then 101, so node 101 is in 30th place and 126 moves up to
    // the 25th.
    moved.move(0, 29);
    bridge.pushGatewayBatch(batch(moved));
    QVERIFY(!bridge.bridgeForNodeMode(101, "acc"));
    // One sample and not two: the node had no chart during the first batch, and what it sent then
    // was not kept.
    QCOMPARE(stored(bridge, 126), 1);
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::repeatedIdSharesOneChartSet()
{
    WirelessGatewayDashboardBridge bridge;
    // Node 7 occurs twice, with other values and a later time the second time, so the newest value
    // tells which of the two was stored last.
    QList<WirelessGatewayNodeSample> samples = {sample(7, 1000, 1.0f), sample(2, 1000), sample(7, 1005, 2.0f)};
    bridge.pushGatewayBatch(samples);
    QCOMPARE(paneIds(bridge), QList<int>({7, 2, 7}));
    const QVariantList panes = bridge.paneStates();
    QCOMPARE(panes.at(0).toMap().value("label").toString(), QString("Node 7"));
    QCOMPARE(panes.at(2).toMap().value("label").toString(), QString("Node 7"));
    // Two panes, one chart: both show the same history.
    QCOMPARE(panes.at(0).toMap().value("backend").value<QObject*>(),
             panes.at(2).toMap().value("backend").value<QObject*>());
    // Both samples went into the one set, in batch order: the newest is the second one.
    QCOMPARE(stored(bridge, 7), 2);
    QCOMPARE(bridge.bridgeForNodeMode(7, "acc")->getValuesAtTime(0.0).at(0).toDouble(), 2.0);
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::emptyBatchRemovesEveryPane()
{
    WirelessGatewayDashboardBridge bridge;
    SignalLog log;
    watch(log, bridge);
    bridge.pushGatewayBatch({});
    // Nothing was shown before and nothing is shown now, so an empty batch on a new bridge stays
    // silent.
    QCOMPARE(log.take(), QStringList());

    bridge.pushGatewayBatch(batch({1, 2, 3, 4}));
    const QList<QPointer<WaveChartBridge>> charts = allCharts(bridge);
    // Drops the signals of the batch that built the panes, so the next comparison covers the empty
    // batch alone.
    log.take();
    bridge.pushGatewayBatch({});
    QCOMPARE(log.take(), QStringList({"panes", "layout", "panes"}));
    QCOMPARE(bridge.nodeCount(), 0);
    QCOMPARE(bridge.totalNodeCount(), 0);
    QVERIFY(!bridge.truncated());
    QCOMPARE(bridge.gridRows(), 0);
    QCOMPARE(bridge.gridColumns(), 0);
    // Four nodes with five charts each make 20, and none may survive.
    for (const QPointer<WaveChartBridge>& chart : charts)
        QVERIFY(chart.isNull());
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::eachSampleReachesAllFiveChartsOfItsNode()
{
    WirelessGatewayDashboardBridge bridge;
    bridge.pushGatewayBatch({sample(9, 1000, 1.0f)});
    bridge.pushGatewayBatch({sample(9, 1010, 1.0f)});

    // Reads the newest value of every channel in one mode; the length of the list also tells how
    // many channels the chart has.
    auto valuesOf = [&](const QString& mode) {
        QList<double> values;
        for (const QVariant& v : bridge.bridgeForNodeMode(9, mode)->getValuesAtTime(0.0))
            values.append(v.toDouble());
        return values;
    };
    QCOMPARE(valuesOf("acc"), QList<double>({1.0, 2.0, 3.0, 100.0}));
    QCOMPARE(valuesOf("gyr"), QList<double>({10.0, 11.0, 12.0, 200.0}));
    QCOMPARE(valuesOf("mag"), QList<double>({20.0, 21.0, 22.0, 300.0}));
    QCOMPARE(valuesOf("eul"), QList<double>({30.0, 31.0, 32.0}));
    // Only the first of the four was set in sample(); the other three keep the zero they start
    // with.
    QCOMPARE(valuesOf("quat"), QList<double>({1.0, 0.0, 0.0, 0.0}));
    // Only acc is shown, but all five charts must hold both samples and the time of the second.
    for (const QString& mode : kModes) {
        QCOMPARE(stored(bridge, 9, mode), 2);
        QCOMPARE(bridge.bridgeForNodeMode(9, mode)->model()->lastTimestampMs(), 1010u);
    }
}

void TestGatewayDashboardBridge::modeSelectionSwitchesTheObservedCharts()
{
    WirelessGatewayDashboardBridge bridge;
    for (unsigned k = 0; k < 20; ++k)
        bridge.pushGatewayBatch(batch({1, 2}, 1000 + 10 * k));
    // Lets redraws still pending from the 20 batches run now. Otherwise they could be counted
    // below as if the mode change had caused them.
    QCoreApplication::processEvents();
    SignalLog log;
    watch(log, bridge);

    // None of these three is a change: prs is not a gateway mode, names are case-sensitive, and
    // acc is already selected.
    bridge.setSensorMode("prs");
    bridge.setSensorMode("ACC");
    bridge.setSensorMode("acc");
    QCOMPARE(log.take(), QStringList());

    // Connected before the switch, since the redraw happens inside setSensorMode and would
    // otherwise be missed.
    QSignalSpy gyrData(bridge.bridgeForNodeMode(2, "gyr"), &WaveChartBridge::dataChanged);
    bridge.setSensorMode("gyr");
    // The mode is announced before the panes, whose states then already point to the charts of the
    // new mode.
    QCOMPARE(log.take(), QStringList({"mode", "panes"}));
    QCOMPARE(bridge.selectedSensorMode(), QString("gyr"));
    QCOMPARE(bridge.selectedSensorLabel(), QString("Angular Velocity"));
    // The newly shown chart redraws at once with the history it recorded unseen.
    QCOMPARE(gyrData.count(), 1);
    QCOMPARE(bridge.paneStates().at(1).toMap().value("backend").value<QObject*>(),
             bridge.bridgeForNodeMode(2, "gyr"));
    QCOMPARE(bridge.sensorModeStates().at(1).toMap().value("selected").toBool(), true);
    QCOMPARE(bridge.sensorModeStates().at(0).toMap().value("selected").toBool(), false);
    verifyInvariants(bridge);

    bridge.setSensorMode("gyr");
    QCOMPARE(log.take(), QStringList());

    // A node that arrives now is created for the selected mode.
    bridge.pushGatewayBatch(batch({1, 2, 3}));
    // Node 3 joined after the switch, so its gyr chart must be the observed one and not acc, the
    // mode of a new bridge.
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::inactiveDashboardIgnoresBatchesAndDeletesCharts()
{
    WirelessGatewayDashboardBridge bridge;
    bridge.setSensorMode("mag");
    bridge.pushGatewayBatch(batch({1, 2, 3}));
    const QList<QPointer<WaveChartBridge>> charts = allCharts(bridge);
    SignalLog log;
    watch(log, bridge);

    bridge.setDashboardActive(false);
    // The charts go and the total falls to 0, but one panes is enough here, unlike with an empty
    // batch.
    QCOMPARE(log.take(), QStringList({"panes", "layout"}));
    for (const QPointer<WaveChartBridge>& chart : charts)
        QVERIFY(chart.isNull());
    QCOMPARE(bridge.nodeCount(), 0);
    QCOMPARE(bridge.totalNodeCount(), 0);

    // A closed dashboard does not count the nodes either, so the total stays at 0 with four nodes
    // in the batch.
    bridge.pushGatewayBatch(batch({1, 2, 3, 4}));
    QCOMPARE(log.take(), QStringList());
    QCOMPARE(bridge.totalNodeCount(), 0);
    bridge.setDashboardActive(false);
    QCOMPARE(log.take(), QStringList());

    bridge.setDashboardActive(true);
    bridge.pushGatewayBatch(batch({1, 2, 3, 4}));
    QCOMPARE(bridge.nodeCount(), 4);
    QCOMPARE(bridge.selectedSensorMode(), QString("mag"));
    // One sample: the batch pushed while inactive is lost, and activating alone does not bring it
    // back. The mode chosen earlier does survive.
    QCOMPARE(stored(bridge, 1, "mag"), 1);
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::playAndFrameRateReachNewAndOldCharts()
{
    WirelessGatewayDashboardBridge bridge;
    QSignalSpy request(&bridge, &WirelessGatewayDashboardBridge::playToggleRequested);
    // Toggling only asks. The signal carries the wanted state, false here, and the bridge goes on
    // playing until setPlaying() is called from outside, which lets one owner keep several
    // dashboards in step.
    bridge.togglePlaying();
    QCOMPARE(request.count(), 1);
    QCOMPARE(request.at(0).at(0).toBool(), false);
    QVERIFY(bridge.playing());

    // A rate of 0 is raised to 1, so charts never get a rate of zero. The chart made after it
    // starts with that rate.
    bridge.setFrameRate(0);
    QCOMPARE(bridge.frameRate(), 1u);
    bridge.pushGatewayBatch(batch({1}));
    QCOMPARE(bridge.bridgeForNodeMode(1, "eul")->framerate(), 1u);
    bridge.setFrameRate(250);
    QCOMPARE(bridge.bridgeForNodeMode(1, "eul")->framerate(), 250u);

    QSignalSpy playing(&bridge, &WirelessGatewayDashboardBridge::playingChanged);
    bridge.setPlaying(false);
    // The second call changes nothing and must not be announced again.
    bridge.setPlaying(false);
    QCOMPARE(playing.count(), 1);
    // Batches still shape the panes while paused; the charts drop the samples.
    bridge.pushGatewayBatch(batch({1, 2}, 1100));
    QCOMPARE(bridge.nodeCount(), 2);
    QCOMPARE(stored(bridge, 1), 1);
    // Node 2 arrives during the pause: it gets its pane and charts at once, but its first sample
    // is dropped. Node 1 keeps the one it had.
    QCOMPARE(stored(bridge, 2), 0);
    verifyInvariants(bridge);
    // A rate that arrives while paused waits for the resume.
    bridge.setFrameRate(500);
    // The charts stay at 250, even those made during the pause, until setPlaying(true) hands them
    // the 500.
    QCOMPARE(bridge.bridgeForNodeMode(2, "acc")->framerate(), 250u);

    bridge.setPlaying(true);
    QCOMPARE(bridge.bridgeForNodeMode(2, "acc")->framerate(), 500u);
    bridge.pushGatewayBatch(batch({1, 2}, 1110));
    QCOMPARE(stored(bridge, 2), 1);
    verifyInvariants(bridge);
}

void TestGatewayDashboardBridge::nonFiniteValuesNeitherCrashNorReachThePoints()
{
    WirelessGatewayDashboardBridge bridge;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (unsigned k = 0; k < 40; ++k) {
        QList<WirelessGatewayNodeSample> samples = batch({1, 2}, 1000 + 10 * k);
        // Every other batch carries bad values for node 1, so finite and non-finite samples
        // alternate all through the history. The fourth values are spoiled too, as a norm of such
        // axes would be. eul stays finite for comparison.
        if (k % 2) {
            WirelessGatewayNodeSample& s = samples[0];
            s.acc[0] = nan;
            s.acc[3] = nan;
            s.gyr[1] = inf;
            s.gyr[3] = inf;
            s.mag[2] = -inf;
            s.mag[3] = inf;
            s.quat[1] = nan;
        }
        bridge.pushGatewayBatch(samples);
    }
    for (const QString& mode : kModes) {
        WaveChartBridge* chart = bridge.bridgeForNodeMode(1, mode);
        for (int channel = 0; channel < chart->channelCount(); ++channel) {
            // The 40 samples span 390 ms and so lie well within the ten seconds asked for. With a
            // limit of 16 they have to be reduced, which is where a bad value could slip into a
            // point.
            const QList<QPointF> points = chart->getDecimatedPoints(channel, -10.0, 0.0, 16);
            // An empty list would pass the loop below without a single check.
            QVERIFY(!points.isEmpty());
            for (const QPointF& p : points)
                QVERIFY2(std::isfinite(p.y()), qPrintable(mode));
        }
    }
}

void TestGatewayDashboardBridge::languageSwitchRenamesButKeepsState()
{
    WirelessGatewayDashboardBridge bridge;
    bridge.setSensorMode("quat");
    bridge.pushGatewayBatch(batch({5, 6}, 1000));
    bridge.pushGatewayBatch(batch({5, 6}, 1010));
    const QList<QPointer<WaveChartBridge>> charts = allCharts(bridge);
    SignalLog log;
    watch(log, bridge);

    // Puts a mark in front of each text of the two contexts named here, so a text that was not
    // fetched again is recognised by the missing mark.
    dashboard_test::MarkingTranslator translator("[xx] ", {"WirelessGatewayDashboardBridge", "WaveChartBridge"});
    QVERIFY(QCoreApplication::installTranslator(&translator));
    dashboard_test::announceLanguageSwitch();
    // Title, mode and panes contain translated text. No layout is told, because new names leave
    // the grid as it was.
    QCOMPARE(log.take(), QStringList({"title", "mode", "panes"}));
    QCOMPARE(bridge.windowTitle(), QString("[xx] Wireless Gateway Dashboard"));
    QCOMPARE(bridge.selectedSensorLabel(), QString("[xx] Quaternion"));
    const QVariantMap quat = bridge.sensorModeStates().at(4).toMap();
    QCOMPARE(quat.value("unit").toString(), QString("[xx] Norm"));
    // G is a plain symbol and keeps its form in every language, whereas Norm is a word and is
    // translated.
    QCOMPARE(bridge.sensorModeStates().at(0).toMap().value("unit").toString(), QString("G"));
    QCOMPARE(bridge.paneStates().at(0).toMap().value("label").toString(), QString("[xx] Node 5"));
    // This chart is not shown, as quat is selected, yet its title has to follow the language too,
    // or a later mode change would bring up the old one.
    QCOMPARE(bridge.bridgeForNodeMode(6, "gyr")->chartTitle(), QString("[xx] Angular Velocity (°/s)"));

    // Taking the translator out must lead back to the plain texts; it also leaves the application
    // as the other tests expect it.
    QCoreApplication::removeTranslator(&translator);
    dashboard_test::announceLanguageSwitch();
    QCOMPARE(bridge.paneStates().at(1).toMap().value("label").toString(), QString("Node 6"));
    QCOMPARE(bridge.selectedSensorMode(), QString("quat"));
    // The same charts with both samples: a change of language renames them in place and does not
    // build them anew.
    QCOMPARE(allCharts(bridge), charts);
    QCOMPARE(stored(bridge, 5, "quat"), 2);
}

TAVIK_TEST_MAIN_WIDGETS(TestGatewayDashboardBridge)
#include "tst_gateway_dashboard_bridge.moc"
