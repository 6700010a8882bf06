// Both dashboards fed by the device emulator's stream through the real port thread, decoder and
// dispatcher: a single module fills the sensor dashboard, a gateway gives each node its chart,
// play and pause act on both, and closing and reopening keeps the chart choice. Run under Xvfb.

#include "dashboard_stream_rig.h"
#include "dashboard_view_probe.h"
#include "form_wave_dashboard.h"
#include "form_wireless_dashboard.h"
#include "frame_encoder.h"
#include "plot_label_checks.h"
#include "sensor_dashboard_bridge.h"
#include "test_language.h"
#include "test_main_widgets.h"
#include "wave_chart_bridge.h"
#include "waveform_data_model.h"
#include "wireless_gateway_dashboard_bridge.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <cmath>
#include <memory>

using dashboard_test::ViewProbe;
using frame_encoder::FrameKind;

namespace {

// Generous: CI machines are slow and run suites in parallel.
constexpr int kWaitMs = 20000;
// storedSamples adds up the charts named here. A type missing from the list could go on storing
// samples during a pause without the sum showing it.
const QStringList kAllTypes = {"acc", "gyr", "mag", "eul", "quat", "prs"};

// The caller's view argument is evaluated before show() runs, so the window needs its view from
// construction on. A null view gives false at once instead of a wait.
bool showAndExpose(QWidget& window, QQuickView* view)
{
    window.resize(1200, 860);
    window.show();
    return view && QTest::qWaitForWindowExposed(view, kWaitMs);
}

// The newest values a chart holds, as floats.
QList<float> newest(WaveChartBridge* chart)
{
    // The chart hands out doubles made from floats. Converting them back loses nothing, so the
    // tests can compare for exact equality with the decoded sample.
    QList<float> values;
    for (const QVariant& v : chart->getValuesAtTime(0.0))
        values.append(float(v.toDouble()));
    return values;
}

// Every point a pane's chart view shows is finite.
bool allPointsFinite(QQuickItem* pane)
{
    QQuickItem* chartView = ViewProbe::chartView(pane);
    // Charts differ in their number of channels (prs has one value, eul three, acc four), so a
    // channel without a series is passed over. A pane that shows no points at all gives true,
    // which is why the callers first wait until pointsShown reports some.
    for (int channel = 0; channel < 5; ++channel) {
        WavePlotSeries* series = ViewProbe::series(chartView, channel);
        if (!series)
            continue;
        for (const QPointF& p : series->points()) {
            // The time is checked as well as the value, since a bad x spoils the drawn line just
            // as a bad y does.
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
                return false;
        }
    }
    return true;
}

// One sum for all six charts: while paused it must stand still, and a single chart that still
// takes samples is enough to change it.
qint64 storedSamples(const SensorDashboardBridge& bridge)
{
    qint64 total = 0;
    for (const QString& type : kAllTypes)
        total += bridge.bridge(type)->model()->sampleCount();
    return total;
}

} // namespace

class TestDashboardsStream : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each function and before each data row, so every row starts without a stored
    // chart choice.
    void init();
    void cleanup() { QFile::remove("param.ini"); }

    void singleModuleStreamFillsTheSensorDashboard_data();
    void singleModuleStreamFillsTheSensorDashboard();
    void gatewayStreamGivesEachNodeItsChart_data();
    void gatewayStreamGivesEachNodeItsChart();
    void playAndPauseActOnBothDashboards();
    void closingAndReopeningKeepsTheSelection();
    void fullGatewayLabelsAreWhole_data();
    void fullGatewayLabelsAreWhole();
};

void TestDashboardsStream::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qml/")));
    // Removed here as well as in cleanup(), because a run that was broken off may have left the
    // file behind, and a dashboard reads its chart choice from it when it is built.
    QFile::remove("param.ini");
}

void TestDashboardsStream::singleModuleStreamFillsTheSensorDashboard_data()
{
    // The kind travels as an int and is cast back in the test, so FrameKind needs no metatype
    // declaration in this file.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nonFiniteEvery");
    QTest::newRow("0x91") << int(FrameKind::Full91) << 0;
    QTest::newRow("0x93") << int(FrameKind::Compact93) << 0;
    // With 0 all values stay finite and the test compares them exactly. With any other number it
    // checks only that the points shown are finite.
    QTest::newRow("0x91 with NaN and inf") << int(FrameKind::Full91) << 5;
}

void TestDashboardsStream::singleModuleStreamFillsTheSensorDashboard()
{
    QFETCH(int, kind);
    QFETCH(int, nonFiniteEvery);

    form_wave_dashboard window(nullptr);
    QVERIFY(showAndExpose(window, window.quickView()));
    // The rig is declared after the window and so destroyed before it; the window it feeds is
    // still there when it goes.
    DashboardStreamRig rig;
    // A sensor dashboard alone is attached; the null stands for the gateway dashboard. Attaching
    // comes before start() so that no frame passes unseen.
    rig.attach(&window, nullptr);
    rig.device.setFrameKind(FrameKind(kind));
    rig.device.setRateHz(200);
    rig.device.setNonFiniteEvery(nonFiniteEvery);
    QVERIFY(rig.start());

    ViewProbe probe(window.quickView());
    // With no stored choice all six types have a pane. Waiting for the count first keeps the loop
    // below from running over a list that is still incomplete.
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 6, kWaitMs);
    for (QQuickItem* pane : probe.panes())
        QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(pane) > 50, kWaitMs);
    // The measured rate reaches the charts once the port has counted a second.
    SensorDashboardBridge* bridge = window.dashboardBridge();
    // The device sends at 200 Hz; asking for more than 150 leaves room for a slow machine.
    QTRY_VERIFY_WITH_TIMEOUT(bridge->bridge("gyr")->framerate() > 150, kWaitMs);

    // Stop the device and compare what the charts hold with the last sample decoded.
    rig.device.setOutputEnabled(false);
    // No count can be -1, so there is at least one wait of 300 ms. Counts of 812, 815, 815 end the
    // loop: nothing came during the last wait, and the event loop run by qWait has delivered what
    // was queued.
    qint64 published = -1;
    while (published != rig.framesPublished) {
        published = rig.framesPublished;
        QTest::qWait(300);
    }
    const node_data_t& node = rig.dispatcher.currentSelectedNode();
    // NaN is not equal even to itself, so an exact comparison would fail on a sample that was
    // handled well.
    if (nonFiniteEvery == 0) {
        QCOMPARE(newest(bridge->bridge("acc")),
                 QList<float>({node.acc[0], node.acc[1], node.acc[2], sensor_norm::hypot3(node.acc[0], node.acc[1], node.acc[2])}));
        QCOMPARE(newest(bridge->bridge("quat")), QList<float>({node.quat[0], node.quat[1], node.quat[2], node.quat[3]}));
        QCOMPARE(newest(bridge->bridge("prs")), QList<float>({node.prs}));
        // The chart's time is compared only if the sample carries a timestamp of its own; with 0
        // the two need not agree.
        if (node.timestampMs != 0)
            QCOMPARE(bridge->bridge("acc")->model()->lastTimestampMs(), quint64(node.timestampMs));
    }
    // Checked in every row, as the finite streams must not produce bad points either.
    for (QQuickItem* pane : probe.panes())
        QVERIFY(allPointsFinite(pane));
    // Spaces in the row name become underscores, so the last row is saved as
    // stream_sensor_0x91_with_NaN_and_inf.
    probe.screenshot("stream_sensor_" + QString(QTest::currentDataTag()).replace(' ', '_'));
    rig.stop();
}

void TestDashboardsStream::gatewayStreamGivesEachNodeItsChart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("nonFiniteEvery");
    QTest::newRow("0x62 4 nodes") << int(FrameKind::Gateway62) << 4 << 0;
    QTest::newRow("0x62 25 nodes") << int(FrameKind::Gateway62) << 25 << 0;
    QTest::newRow("0x63 4 nodes") << int(FrameKind::Gateway63) << 4 << 0;
    // The row with the most panes also gets the non-finite values, so both loads meet in one run.
    QTest::newRow("0x63 25 nodes") << int(FrameKind::Gateway63) << 25 << 7;
}

void TestDashboardsStream::gatewayStreamGivesEachNodeItsChart()
{
    QFETCH(int, kind);
    QFETCH(int, nodes);
    QFETCH(int, nonFiniteEvery);

    form_wireless_dashboard window(nullptr);
    QVERIFY(showAndExpose(window, window.quickView()));
    DashboardStreamRig rig;
    rig.attach(nullptr, &window);
    rig.device.setFrameKind(FrameKind(kind));
    rig.device.setNodeCount(nodes);
    rig.device.setGatewayId(5);
    rig.device.setRateHz(100);
    rig.device.setNonFiniteEvery(nonFiniteEvery);
    QVERIFY(rig.start());

    WirelessGatewayDashboardBridge* bridge = window.dashboardBridge();
    ViewProbe probe(window.quickView());
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), nodes, kWaitMs);
    // The total counts the nodes in the batch and not the panes. With 25 nodes at most, nothing is
    // cut off and the two agree.
    QCOMPARE(bridge->totalNodeCount(), nodes);
    // Fetched once and used to the end of the test: the node list stays the same, so the panes are
    // not rebuilt.
    const QList<QQuickItem*> panes = probe.panes();
    const QList<QQuickItem*> badges = probe.items("badgeText");
    for (int i = 0; i < nodes; ++i) {
        // The emulator numbers its nodes from 1 in batch order.
        QCOMPARE(badges.at(i)->property("text").toString(), QString("Node %1").arg(i + 1));
        QCOMPARE(ViewProbe::backendOf(panes.at(i)), bridge->bridgeForNodeMode(i + 1, "acc"));
        // Each pane is waited for by itself, since with 25 charts some may be drawn later than
        // others.
        QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(panes.at(i)) > 30, kWaitMs);
    }

    rig.device.setOutputEnabled(false);
    qint64 published = -1;
    while (published != rig.framesPublished) {
        published = rig.framesPublished;
        QTest::qWait(300);
    }
    // Each node's charts hold that node's last sample, in every mode.
    const QList<WirelessGatewayNodeSample> last = DashboardStreamRig::gatewaySamples(rig.dispatcher.currentFrame());
    // Without this check an empty list would let the loop below pass without comparing anything.
    QCOMPARE(last.size(), nodes);
    if (nonFiniteEvery == 0) {
        for (const WirelessGatewayNodeSample& s : last) {
            // The dashboard is showing acc, so gyr, eul and quat are charts nobody sees. They must
            // have recorded all the same, or switching the mode would show a gap.
            QCOMPARE(newest(bridge->bridgeForNodeMode(s.nodeId, "gyr")),
                     QList<float>({s.gyr[0], s.gyr[1], s.gyr[2], s.gyr[3]}));
            QCOMPARE(newest(bridge->bridgeForNodeMode(s.nodeId, "eul")), QList<float>({s.eul[0], s.eul[1], s.eul[2]}));
            QCOMPARE(bridge->bridgeForNodeMode(s.nodeId, "quat")->model()->lastTimestampMs(), quint64(s.timestampMs));
        }
    }
    for (QQuickItem* pane : panes)
        QVERIFY(allPointsFinite(pane));
    probe.screenshot("stream_gateway_" + QString(QTest::currentDataTag()).replace(' ', '_'));
    rig.stop();
}

void TestDashboardsStream::playAndPauseActOnBothDashboards()
{
    form_wave_dashboard sensor(nullptr);
    form_wireless_dashboard gateway(nullptr);
    QVERIFY(showAndExpose(sensor, sensor.quickView()));
    QVERIFY(showAndExpose(gateway, gateway.quickView()));
    DashboardStreamRig rig;
    // Both dashboards hang on one rig, which is what carries a click in one of them over to the
    // other.
    rig.attach(&sensor, &gateway);
    rig.device.setFrameKind(FrameKind::Gateway62);
    rig.device.setNodeCount(4);
    rig.device.setRateHz(100);
    QVERIFY(rig.start());

    ViewProbe sensorView(sensor.quickView());
    ViewProbe gatewayView(gateway.quickView());
    WirelessGatewayDashboardBridge* nodes = gateway.dashboardBridge();
    QTRY_COMPARE_WITH_TIMEOUT(nodes->nodeCount(), 4, kWaitMs);
    // Both dashboards must hold samples before the pause, or the comparison of the counts below
    // could be of zero with zero.
    QTRY_VERIFY_WITH_TIMEOUT(storedSamples(*sensor.dashboardBridge()) > 0, kWaitMs);

    sensorView.click(sensorView.item("playButton"));
    // The button offers the next action, so "Start All" means paused. The counts are read only
    // after both buttons have changed, since until then samples may still be stored.
    QTRY_COMPARE_WITH_TIMEOUT(sensorView.text("playButton"), QString("Start All"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(gatewayView.text("playButton"), QString("Start All"), kWaitMs);
    // While paused neither dashboard's charts take samples, though frames keep coming.
    const qint64 sensorHeld = storedSamples(*sensor.dashboardBridge());
    const int gatewayHeld = nodes->bridgeForNodeMode(2, "acc")->model()->sampleCount();
    const qint64 publishedAtPause = rig.framesPublished;
    // 50 more frames have to arrive while paused; only then do unchanged counts mean that samples
    // were refused.
    QTRY_VERIFY_WITH_TIMEOUT(rig.framesPublished > publishedAtPause + 50, kWaitMs);
    QCOMPARE(storedSamples(*sensor.dashboardBridge()), sensorHeld);
    QCOMPARE(nodes->bridgeForNodeMode(2, "acc")->model()->sampleCount(), gatewayHeld);

    // Resumed from the other dashboard than the one that paused, so the test covers the way in
    // both directions.
    gatewayView.click(gatewayView.item("playButton"));
    QTRY_COMPARE_WITH_TIMEOUT(sensorView.text("playButton"), QString("Pause All"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(gatewayView.text("playButton"), QString("Pause All"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(storedSamples(*sensor.dashboardBridge()) > sensorHeld, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(nodes->bridgeForNodeMode(2, "acc")->model()->sampleCount() > gatewayHeld, kWaitMs);
    rig.stop();
}

void TestDashboardsStream::closingAndReopeningKeepsTheSelection()
{
    // Held by pointer because the test destroys the window halfway through, while the rig goes on.
    auto window = std::make_unique<form_wave_dashboard>(nullptr);
    QVERIFY(showAndExpose(*window, window->quickView()));
    DashboardStreamRig rig;
    rig.attach(window.get(), nullptr);
    rig.device.setFrameKind(FrameKind::Full91);
    rig.device.setRateHz(100);
    QVERIFY(rig.start());

    ViewProbe probe(window->quickView());
    // All six types start switched on, so these three clicks switch three off and leave acc, eul
    // and quat.
    for (const QString& type : {QString("gyr"), QString("mag"), QString("prs")})
        probe.click(probe.item("check_" + type));
    QTRY_COMPARE_WITH_TIMEOUT(window->dashboardBridge()->selectedSensorTypes(), QStringList({"acc", "eul", "quat"}),
                              kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(probe.panes().first()) > 20, kWaitMs);

    window->close();
    // The list is written by close() itself, so it can be read right after it.
    QCOMPARE(QSettings("param.ini", QSettings::IniFormat).value("SENSOR_DASHBOARD/SELECTED_SENSORS").toStringList(),
             QStringList({"acc", "eul", "quat"}));
    // The stream goes on while the window is closed; nothing is kept meanwhile.
    const qint64 published = rig.framesPublished;
    QTRY_VERIFY_WITH_TIMEOUT(rig.framesPublished > published + 20, kWaitMs);
    // Closing empties the charts, and the frames waited for above must not fill them again.
    QCOMPARE(window->dashboardBridge()->bridge("acc")->model()->sampleCount(), 0);

    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window->quickView(), kWaitMs));
    // Closing does away with the old view, so the reopened window needs a new probe; the earlier
    // one must not be used any more.
    ViewProbe reopened(window->quickView());
    QTRY_COMPARE_WITH_TIMEOUT(reopened.panes().size(), 3, kWaitMs);
    QCOMPARE(reopened.item("check_gyr")->property("checked").toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(reopened.panes().first()) > 20, kWaitMs);

    // The next program run shows the same three.
    window.reset();
    form_wave_dashboard next(nullptr);
    QCOMPARE(next.dashboardBridge()->selectedSensorTypes(), QStringList({"acc", "eul", "quat"}));
    rig.stop();
}

void TestDashboardsStream::fullGatewayLabelsAreWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "EN";
    QTest::newRow("Japanese") << "JA";
}

// A full gateway dashboard in a window of 1280 x 760, in the interface language's font: every
// tick label of every pane, also of the rows scrolled to, is whole and apart from the others.
void TestDashboardsStream::fullGatewayLabelsAreWhole()
{
    QFETCH(QString, language);
    // Set before the window is built, and kept in a named object so that it lasts until the
    // function returns.
    const tavik_test::InterfaceLanguage interfaceLanguage(language);
    QVERIFY(interfaceLanguage.ok());

    form_wireless_dashboard window(nullptr);
    // showAndExpose would set another size, and the room left for the tick labels depends on the
    // size of the window.
    window.resize(1280, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(window.quickView(), kWaitMs));
    DashboardStreamRig rig;
    rig.attach(nullptr, &window);
    rig.device.setFrameKind(FrameKind::Gateway62);
    rig.device.setNodeCount(25);
    rig.device.setRateHz(100);
    QVERIFY(rig.start());

    ViewProbe probe(window.quickView());
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 25, kWaitMs);
    QQuickItem* scroll = probe.item(QStringLiteral("paneScroll"));
    QVERIFY(scroll);
    // The scroll position belongs to the flickable inside the scroll view, not to the scroll view
    // itself.
    QObject* flickable = scroll->property("contentItem").value<QObject*>();
    QVERIFY(flickable);
    WirelessGatewayDashboardBridge* bridge = window.dashboardBridge();
    // Every mode, for its ranges give labels of other widths ("-4000", "-1.00").
    for (const QString& mode : bridge->sensorModes()) {
        bridge->setSensorMode(mode);
        // The panes change their charts some time after the mode is set. Checking earlier would
        // test the labels of the previous mode. value(0) gives null for an empty list, where at(0)
        // would assert.
        QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::backendOf(probe.panes().value(0)) == bridge->bridgeForNodeMode(1, mode),
                                 kWaitMs);
        // A chart visible in both scroll positions is entered once, so the size of the set is the
        // number of different charts checked.
        QSet<QQuickItem*> checked;
        for (const double contentY : {0.0, 1e6}) {
            // Scrolled to the top, then as far down as the stage goes.
            flickable->setProperty("contentY", contentY == 0.0 ? 0.0
                                                               : flickable->property("contentHeight").toReal()
                                                                   - flickable->property("height").toReal());
            // Gives the panes that have come into view time to lay out and draw their labels.
            QTest::qWait(200);
            for (QQuickItem* pane : probe.panes()) {
                QQuickItem* chart = ViewProbe::chartView(pane);
                // A chart that is not visible here is left for the other scroll position.
                if (!chart || !chart->isVisible())
                    continue;
                const QStringList faults = plot_label_checks::labelFaults(chart);
                QVERIFY2(faults.isEmpty(), qPrintable(mode + " " + pane->objectName() + ": " + faults.join("; ")));
                checked.insert(chart);
            }
            probe.screenshot("gateway_labels_" + language + "_" + mode + (contentY == 0.0 ? "_top" : "_bottom"));
        }
        // Top and bottom together must have covered all 25 panes, or a skipped one would count as
        // faultless.
        QCOMPARE(checked.size(), 25);
    }
    rig.stop();
}

TAVIK_TEST_MAIN_WIDGETS(TestDashboardsStream)
#include "tst_dashboards_stream.moc"
