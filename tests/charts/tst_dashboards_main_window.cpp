// The two dashboards in the real main window, against the device emulator through the real port
// thread, under Xvfb: the Charts entries create them on first use, a gateway stream fills the node
// selector, the dongle label and one chart per node, the selected node feeds the sensor
// dashboard, play and pause act on both, and a single-node stream or a stop closes them.

#include "dashboard_view_probe.h"
#include "device_emulator.h"
#include "form_base_probe.h"
#include "form_wave_dashboard.h"
#include "form_wireless_dashboard.h"
#include "frame_encoder.h"
#include "sensor_dashboard_bridge.h"
#include "sensor_data_panel.h"
#include "test_main_widgets.h"
#include "wave_chart_bridge.h"
#include "waveform_data_model.h"
#include "wireless_gateway_dashboard_bridge.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

#include <cmath>

// QFETCH and addColumn carry the frame kind in a QVariant, so it needs a metatype. The macro has
// to stand at global scope, outside the namespace below, and ahead of the first
// addColumn<FrameKind>.
Q_DECLARE_METATYPE(frame_encoder::FrameKind)

namespace {

using namespace mw_test;
using dashboard_test::ViewProbe;
using frame_encoder::FrameKind;

// Finds a dashboard the main window made itself, without any access to its members. It gives the
// first match, or null while no such window exists, so the same call shows that a dashboard is
// missing before its entry is used and that a reconnect brings back the same object.
template<class Window>
Window* topLevel()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    }
    return nullptr;
}

// Looks an entry up by its visible text, so the tests depend on the English interface. A text that
// matches nothing is printed before null is returned, so the log names the entry.
QAction* chartsEntry(FormBaseProbe& probe, const QString& text)
{
    for (QAction* action : probe.child<QMenu>("menuCharts")->actions()) {
        if (action->text() == text)
            return action;
    }
    qWarning("no Charts entry %s", qPrintable(text));
    return nullptr;
}

// Collects the text of every label in the numeric panel, so a test can look for a value without
// knowing which label shows it.
QStringList panelTexts(form_base& window)
{
    QStringList texts;
    for (QLabel* label : window.findChild<SensorDataPanel*>()->findChildren<QLabel*>())
        texts << label->text();
    return texts;
}

// Lets the device fall silent and every frame it sent reach the views.
void waitForQuietStream(FormBaseProbe& probe, DeviceEmulator& device)
{
    device.setOutputEnabled(false);
    uint64_t seq = 0;
    // Two equal readings 300 ms apart mean the stream has dried up: readings of 120, 131, 131 end
    // the loop at the third. The wait runs the event loop, which is what lets frames still queued
    // from the port thread be delivered meanwhile.
    while (seq != probe.dispatcher()->snapshot().frameSeq) {
        seq = probe.dispatcher()->snapshot().frameSeq;
        QTest::qWait(300);
    }
}

// The values go from float to double and back without loss, so they can be compared for exact
// equality with the decoded node.
QList<float> newest(WaveChartBridge* chart)
{
    QList<float> values;
    for (const QVariant& v : chart->getValuesAtTime(0.0))
        values.append(float(v.toDouble()));
    return values;
}

} // namespace

class TestDashboardsMainWindow : public QObject
{
    Q_OBJECT

private slots:
    // The failOnWarning setting lasts for one test function only, so it is made again before each.
    // A warning that names a QML file of the program then fails the test even if every comparison
    // holds.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qml/"))); }
    // Closing a dashboard stores the chart choice in this file in the working directory. Left in
    // place, it would decide which panes the next test starts with.
    void cleanup() { QFile::remove(QStringLiteral("param.ini")); }

    void gatewayStreamFeedsBothDashboards_data();
    void gatewayStreamFeedsBothDashboards();
    void stopClosesBothAndReopeningKeepsTheWindows();
};

void TestDashboardsMainWindow::gatewayStreamFeedsBothDashboards_data()
{
    QTest::addColumn<FrameKind>("kind");
    QTest::addColumn<int>("nodes");
    QTest::newRow("0x62, 4 nodes") << FrameKind::Gateway62 << 4;
    // 25 is also the most panes the gateway dashboard shows, so in this row too each node still
    // has a chart of its own.
    QTest::newRow("0x63, 25 nodes") << FrameKind::Gateway63 << 25;
}

void TestDashboardsMainWindow::gatewayStreamFeedsBothDashboards()
{
    QFETCH(FrameKind, kind);
    QFETCH(int, nodes);
    // Declared before the window, so it is destroyed after it and the window never outlives the
    // port it is connected to.
    DeviceEmulator device;
    device.setModel(DeviceEmulator::Model::Gateway);
    device.setFrameKind(kind);
    device.setNodeCount(nodes);
    device.setGatewayId(5);
    QVERIFY(device.start(QDir::current().filePath(QStringLiteral("tty-gateway"))));

    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    window.show();
    connectThroughDialog(window, device.portName());
    QCOMPARE(probe.transportRole(), TransportRole::WirelessGateway);

    // The node selector and the dongle label follow the batches.
    auto* selector = probe.child<QComboBox>("CB_node_select");
    // The selector fills only once a batch has been decoded, hence the wait. The label is then
    // compared at once, so it has to be current by the time the selector is full.
    QTRY_COMPARE_WITH_TIMEOUT(selector->count(), nodes, kTimeoutMs);
    QCOMPARE(probe.child<QLabel>("label_dongle_info")->text(),
             QStringLiteral("[Wireless]\nDONGLE ID:5\nTOTAL OF NODE:%1").arg(nodes));

    // Both entries create their window on first use.
    QVERIFY(!topLevel<form_wave_dashboard>());
    // Both lookups must fail here, or finding the windows after the triggers would not show that
    // the entries created them.
    QVERIFY(!topLevel<form_wireless_dashboard>());
    QAction* sensorEntry = chartsEntry(probe, QStringLiteral("Sensor Dashboard"));
    QAction* gatewayEntry = chartsEntry(probe, QStringLiteral("Wireless Gateway Dashboard"));
    QVERIFY(sensorEntry->isEnabled());
    // The sensor entry has to be usable right after connecting; the gateway entry may follow a
    // little later, so only this one is waited for.
    QTRY_VERIFY_WITH_TIMEOUT(gatewayEntry->isEnabled(), kTimeoutMs);
    sensorEntry->trigger();
    gatewayEntry->trigger();
    auto* sensor = topLevel<form_wave_dashboard>();
    auto* gateway = topLevel<form_wireless_dashboard>();
    QVERIFY(sensor && gateway);
    QVERIFY(sensor->isMaximized() || sensor->windowState().testFlag(Qt::WindowMaximized));
    QVERIFY(QTest::qWaitForWindowExposed(gateway->quickView(), kTimeoutMs));
    QVERIFY(QTest::qWaitForWindowExposed(sensor->quickView(), kTimeoutMs));

    // One chart per node, each drawing that node's samples.
    ViewProbe gatewayView(gateway->quickView());
    QTRY_COMPARE_WITH_TIMEOUT(gatewayView.panes().size(), nodes, kTimeoutMs);
    // The ids are read in batch order, which is also the order of the panes, so index i means the
    // same node in both lists for the rest of the test.
    const QByteArray ids = probe.dispatcher()->snapshot().nodeIds;
    const QList<QQuickItem*> panes = gatewayView.panes();
    for (int i = 0; i < nodes; ++i) {
        // A QByteArray holds char, which is signed on many platforms: without the cast, node 200
        // would be looked up as -56. Comparing the pointers shows that the pane draws this very
        // node's chart and not merely equal data.
        QCOMPARE(ViewProbe::backendOf(panes.at(i)), gateway->dashboardBridge()->bridgeForNodeMode(uint8_t(ids.at(i)), "acc"));
        QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(panes.at(i)) > 10, kTimeoutMs);
    }
    ViewProbe sensorView(sensor->quickView());
    // No choice is stored yet, so all six sensor types start with a pane.
    QTRY_COMPARE_WITH_TIMEOUT(sensorView.panes().size(), 6, kTimeoutMs);
    for (QQuickItem* pane : sensorView.panes())
        QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(pane) > 10, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(gateway->dashboardBridge()->bridgeForNodeMode(uint8_t(ids.at(0)), "acc")->framerate() > 50,
                             kTimeoutMs);
    gatewayView.screenshot(QStringLiteral("main_gateway_%1").arg(nodes));

    // Another node in the selector: the sensor dashboard and the numeric panel move to it.
    selector->setCurrentIndex(2);
    const uint8_t picked = uint8_t(ids.at(2));
    // Only a silent stream allows exact comparison; otherwise another frame could arrive between
    // reading the node and reading the charts.
    waitForQuietStream(probe, device);
    const node_data_t& node = probe.dispatcher()->currentSelectedNode();
    QCOMPARE(node.id, picked);
    SensorDashboardBridge* sensorBridge = sensor->dashboardBridge();
    // The chart holds a fourth value besides the three axes. It is computed here with hypot3 from
    // the same floats, so the result can be compared exactly.
    QCOMPARE(newest(sensorBridge->bridge("acc")),
             QList<float>({node.acc[0], node.acc[1], node.acc[2], sensor_norm::hypot3(node.acc[0], node.acc[1], node.acc[2])}));
    QCOMPARE(newest(sensorBridge->bridge("quat")), QList<float>({node.quat[0], node.quat[1], node.quat[2], node.quat[3]}));
    QTRY_VERIFY_WITH_TIMEOUT(panelTexts(window).contains(QString::number(picked)), kTimeoutMs);
    // The same sample reached both dashboards by separate ways, through the selected node and
    // through the batch, and both charts must end with the same values.
    QCOMPARE(newest(gateway->dashboardBridge()->bridgeForNodeMode(picked, "acc")), newest(sensorBridge->bridge("acc")));
    sensorView.screenshot(QStringLiteral("main_sensor_%1").arg(nodes));
    // The checks below wait for new frames and would time out on a silent device.
    device.setOutputEnabled(true);

    // Pausing in either dashboard pauses both; resuming in the other resumes both.
    gatewayView.click(gatewayView.item("playButton"));
    QTRY_VERIFY_WITH_TIMEOUT(!sensorBridge->playing(), kTimeoutMs);
    QVERIFY(!gateway->dashboardBridge()->playing());
    QTRY_COMPARE_WITH_TIMEOUT(sensorView.text("playButton"), QString("Start All"), kTimeoutMs);
    // The count is taken before the frame number, so all of the frames waited for next arrive
    // after it was read.
    const int held = sensorBridge->bridge("gyr")->model()->sampleCount();
    const uint64_t seq = probe.dispatcher()->snapshot().frameSeq;
    // More than 30 further frames have to arrive during the pause. Without them an unchanged count
    // would only show that there was nothing to store.
    QTRY_VERIFY_WITH_TIMEOUT(probe.dispatcher()->snapshot().frameSeq > seq + 30, kTimeoutMs);
    QCOMPARE(sensorBridge->bridge("gyr")->model()->sampleCount(), held);
    sensorView.click(sensorView.item("playButton"));
    QTRY_VERIFY_WITH_TIMEOUT(gateway->dashboardBridge()->playing(), kTimeoutMs);
    QVERIFY(sensorBridge->playing());
    QTRY_VERIFY_WITH_TIMEOUT(sensorBridge->bridge("gyr")->model()->sampleCount() > held, kTimeoutMs);

    // A single-node stream closes the gateway dashboard and disables its entry; the sensor
    // dashboard goes on with the stream's node.
    device.setFrameKind(FrameKind::Full91);
    QTRY_VERIFY_WITH_TIMEOUT(!gateway->isVisible(), kTimeoutMs);
    // The view goes when the dashboard closes, so gatewayView must not be used from here on.
    QVERIFY(!gateway->quickView());
    QVERIFY(!gatewayEntry->isEnabled());
    QCOMPARE(gateway->dashboardBridge()->nodeCount(), 0);
    QVERIFY(sensor->isVisible());
    const int before = sensorBridge->bridge("acc")->model()->sampleCount();
    QTRY_VERIFY_WITH_TIMEOUT(sensorBridge->bridge("acc")->model()->sampleCount() > before + 20, kTimeoutMs);

    probe.action("action_serial_stop")->trigger();
    // Checked without a wait: the dashboards have to be closed by the time the stop action
    // returns.
    QVERIFY(!sensor->isVisible());
    QVERIFY(boxes.isEmpty());
}

void TestDashboardsMainWindow::stopClosesBothAndReopeningKeepsTheWindows()
{
    DeviceEmulator device;
    device.setModel(DeviceEmulator::Model::Gateway);
    device.setFrameKind(FrameKind::Gateway62);
    device.setNodeCount(3);
    QVERIFY(device.start(QDir::current().filePath(QStringLiteral("tty-reopen"))));

    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    window.show();
    connectThroughDialog(window, device.portName());
    QAction* sensorEntry = chartsEntry(probe, QStringLiteral("Sensor Dashboard"));
    QAction* gatewayEntry = chartsEntry(probe, QStringLiteral("Wireless Gateway Dashboard"));
    QTRY_VERIFY_WITH_TIMEOUT(gatewayEntry->isEnabled(), kTimeoutMs);
    sensorEntry->trigger();
    gatewayEntry->trigger();
    auto* sensor = topLevel<form_wave_dashboard>();
    auto* gateway = topLevel<form_wireless_dashboard>();
    QVERIFY(QTest::qWaitForWindowExposed(sensor->quickView(), kTimeoutMs));
    // Both choices differ from the defaults, so finding them again after the reconnect cannot be a
    // fresh start in disguise.
    sensor->dashboardBridge()->setSensorSelected(QStringLiteral("mag"), false);
    gateway->dashboardBridge()->setSensorMode(QStringLiteral("eul"));
    QTRY_COMPARE_WITH_TIMEOUT(gateway->dashboardBridge()->nodeCount(), 3, kTimeoutMs);

    // A stop closes both (the choice is stored) and disables their entries.
    probe.action("action_serial_stop")->trigger();
    QVERIFY(!sensor->isVisible() && !gateway->isVisible());
    QVERIFY(!sensor->quickView() && !gateway->quickView());
    QVERIFY(!sensorEntry->isEnabled());
    QVERIFY(!gatewayEntry->isEnabled());
    // The stored list keeps the usual order of the types and lacks just the one that was switched
    // off.
    QCOMPARE(QSettings(QStringLiteral("param.ini"), QSettings::IniFormat)
                 .value(QStringLiteral("SENSOR_DASHBOARD/SELECTED_SENSORS"))
                 .toStringList(),
             QStringList({"acc", "gyr", "eul", "quat", "prs"}));

    // Connected again, the entries show the same windows with their choices.
    connectThroughDialog(window, device.portName());
    QTRY_VERIFY_WITH_TIMEOUT(gatewayEntry->isEnabled(), kTimeoutMs);
    sensorEntry->trigger();
    gatewayEntry->trigger();
    // The pointers must match the earlier ones: a stop closes the windows but does not delete
    // them, and the entries show them again.
    QCOMPARE(topLevel<form_wave_dashboard>(), sensor);
    QCOMPARE(topLevel<form_wireless_dashboard>(), gateway);
    QVERIFY(QTest::qWaitForWindowExposed(gateway->quickView(), kTimeoutMs));
    // Six types less mag leaves five.
    QCOMPARE(sensor->dashboardBridge()->selectedCount(), 5);
    ViewProbe gatewayView(gateway->quickView());
    QTRY_COMPARE_WITH_TIMEOUT(gatewayView.panes().size(), 3, kTimeoutMs);
    // The title belongs to the chart behind the pane, so it shows that the mode outlived the
    // close. Reading only the bridge's mode would not show what is drawn.
    QCOMPARE(ViewProbe::backendOf(gatewayView.panes().first())->property("chartTitle").toString(),
             QString("Euler Angles (\u00B0)"));
    QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(gatewayView.panes().first()) > 10, kTimeoutMs);

    // Closing the main window closes both before the link goes.
    window.close();
    // No wait here either: closing the main window has to close both dashboards before close()
    // returns.
    QVERIFY(!sensor->isVisible() && !gateway->isVisible());
    QVERIFY(boxes.isEmpty());
}

// The class has Q_OBJECT in a .cpp file, so its moc file is included after the class definition,
// at the end.
TAVIK_TEST_MAIN_WIDGETS(TestDashboardsMainWindow)
#include "tst_dashboards_main_window.moc"
