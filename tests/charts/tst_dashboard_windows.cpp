// The two dashboard windows with their live views: what the panes, the header and the stage show
// for each state of the backends, when the panes are rebuilt, and closing and reopening. Run
// under Xvfb (the charts draw with OpenGL there) or offscreen.

#include "dashboard_test_support.h"
#include "dashboard_view_probe.h"
#include "form_wave_dashboard.h"
#include "form_wireless_dashboard.h"
#include "sensor_dashboard_bridge.h"
#include "shared_qml_engine.h"
#include "test_main_widgets.h"
#include "wave_chart_bridge.h"
#include "waveform_data_model.h"
#include "wireless_gateway_dashboard_bridge.h"

#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using dashboard_test::ViewProbe;

namespace {

// An upper bound for the waits, not a delay: the polling macros return as soon as their condition
// holds, so a large value costs time only in a run that fails.
constexpr int kWaitMs = 15000;
// The order matters as well as the content. The panes are expected to appear in this order, and
// the selections in the data rows keep to it, because lists are compared element by element.
const QStringList kAllTypes = {"acc", "gyr", "mag", "eul", "quat", "prs"};

// The caller evaluates `view` before this function shows the window, so the form must already own
// its view by then. After a close that no longer holds, which is why the reopen tests call show()
// first and then ask for the view again. A null view returns false without waiting.
bool exposed(QWidget& window, QQuickView* view)
{
    window.show();
    return view && QTest::qWaitForWindowExposed(view, kWaitMs);
}

// `n` samples of every quantity, 10 ms apart, continuing after `first`.
void feedSensor(form_wave_dashboard& window, int n, unsigned first = 1000)
{
    for (int i = 0; i < n; ++i) {
        // The phase restarts at zero on each call, while the timestamps start at `first`. With the
        // defaults and n = 300, t runs from 0 to 2.99 and the timestamps from 1000 to 3990.
        const double t = i / 100.0;
        const float v[4] = {float(std::sin(t)), float(std::cos(t)), 0.5f, 1.0f};
        const unsigned ts = first + unsigned(i) * 10;
        for (const QString& type : kAllTypes)
            window.updateSensorData(type, v, 4, ts);
    }
}

// One sample for each node, all with the same timestamp and with consecutive ids from `firstId`.
// Zero nodes give an empty list. The id is narrowed to eight bits, so ids must stay below 256; the
// tests go no higher than 30.
QList<WirelessGatewayNodeSample> gatewayBatch(int nodes, unsigned timestampMs, int firstId = 1)
{
    QList<WirelessGatewayNodeSample> samples;
    for (int i = 0; i < nodes; ++i) {
        WirelessGatewayNodeSample s;
        s.nodeId = uint8_t(firstId + i);
        s.timestampMs = timestampMs;
        // Each node runs one radian ahead of the one before, so the curves differ from pane to
        // pane. At timestamp 1000 the first node has phase 2.0 and the second 3.0; a step of 10 ms
        // adds 0.02.
        const float phase = float(timestampMs) / 500.0f + float(i);
        s.acc[0] = std::sin(phase);
        s.acc[1] = std::cos(phase);
        s.acc[2] = 1.0f;
        // The length of the three components above: sin² + cos² + 1 is 2 at any phase, so the
        // fourth value is the constant root of 2.
        s.acc[3] = std::sqrt(2.0f);
        s.quat[0] = 1.0f;
        samples.append(s);
    }
    return samples;
}

// Sends one batch per frame, 10 ms apart. The node count of a batch matters beyond its data: tests
// shrink the set of panes by sending a batch with fewer nodes. With `nodes` at 0 the empty batches
// are still sent.
void feedGateway(form_wireless_dashboard& window, int nodes, int frames, unsigned first = 1000, int firstId = 1)
{
    for (int k = 0; k < frames; ++k)
        window.updateGatewaySamples(gatewayBatch(nodes, first + unsigned(k) * 10, firstId));
}

// Keeps the order of the list, so comparing the result checks where the panes stand as well as
// which ones exist.
QStringList paneNames(const QList<QQuickItem*>& panes)
{
    QStringList names;
    for (QQuickItem* pane : panes)
        names.append(pane->objectName());
    return names;
}

bool near(double a, double b, double tolerance = 1.5)
{
    return std::abs(a - b) <= tolerance;
}

// A QPointer turns null when its object is destroyed, so a test can ask later whether an item
// still lives. A plain pointer kept across a rebuild would dangle.
QList<QPointer<QQuickItem>> tracked(const QList<QQuickItem*>& items)
{
    QList<QPointer<QQuickItem>> pointers;
    for (QQuickItem* item : items)
        pointers.append(item);
    return pointers;
}

} // namespace

// The windows are members rather than locals because a failing check returns from the test
// function at once. Qt Test runs cleanup() even then, and again after each data row, so no window
// is left over for the next test.
class TestDashboardWindows : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sensorPanesFollowTheSelection_data();
    void sensorPanesFollowTheSelection();
    void sensorCheckBoxesDriveTheSelection();
    void sensorPanesAreRebuiltOnlyWhenTheyChange();
    void playButtonWaitsForTheOwnersAnswer();
    void viewTextsFollowTheSharedEngine();
    void sensorCloseStoresTheChoiceAndReopenStartsEmpty();

    void gatewayStageFollowsTheNodes_data();
    void gatewayStageFollowsTheNodes();
    void gatewayModeButtonsKeepTheSelectedModeChecked();
    void gatewayPanesAreRebuiltOnlyWhenTheyChange();
    void gatewayCloseDeletesTheChartsAndReopenStartsEmpty();

    void panesRebuiltJustBeforeAResizeAreLaidOut();

private:
    std::unique_ptr<form_wave_dashboard> sensor;
    std::unique_ptr<form_wireless_dashboard> gateway;
};

void TestDashboardWindows::init()
{
    // A QML fault (a null backend read, a binding on a deleted chart) shows only as a warning.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qml/")));
    // Must happen before a window is built: the form reads the stored selection on construction,
    // and a choice left by an earlier run would break the tests that expect six panes at the
    // start. The path is relative to the working directory.
    QFile::remove("param.ini");
}

void TestDashboardWindows::cleanup()
{
    // The windows go first and the file after them, so that anything stored while they are being
    // destroyed is removed too. Resetting a pointer that the test never filled does nothing.
    sensor.reset();
    gateway.reset();
    QFile::remove("param.ini");
}

// ------------------------------------------------------------------ sensor dashboard

void TestDashboardWindows::sensorPanesFollowTheSelection_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("summary");
    QTest::newRow("all six") << kAllTypes << 2 << 3 << "6 charts selected - 2 x 3 layout";
    // Five panes in a 2 x 3 grid leave the last cell empty, so this row checks that the remaining
    // panes keep the size of a full grid.
    QTest::newRow("five") << QStringList({"acc", "gyr", "mag", "eul", "prs"}) << 2 << 3
                          << "5 charts selected - 2 x 3 layout";
    // Leaves out types at the start and in the middle. The panes must close up, so that "gyr"
    // takes the first cell instead of keeping the second.
    QTest::newRow("four") << QStringList({"gyr", "mag", "quat", "prs"}) << 2 << 2 << "4 charts selected - 2 x 2 layout";
    QTest::newRow("two") << QStringList({"acc", "quat"}) << 1 << 2 << "2 charts selected - 1 x 2 layout";
    QTest::newRow("one") << QStringList({"eul"}) << 1 << 1 << "1 charts selected - 1 x 1 layout";
    // The zeros are never used as a layout: the test returns for an empty selection before it
    // divides by the column count.
    QTest::newRow("none") << QStringList() << 0 << 0 << "Select at least one sensor chart.";
}

void TestDashboardWindows::sensorPanesFollowTheSelection()
{
    QFETCH(QStringList, selection);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, summary);

    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    sensor->resize(1200, 800);
    QVERIFY(exposed(*sensor, sensor->quickView()));
    SensorDashboardBridge* bridge = sensor->dashboardBridge();
    for (const QString& type : kAllTypes)
        bridge->setSensorSelected(type, selection.contains(type));
    feedSensor(*sensor, 300);

    ViewProbe probe(sensor->quickView());
    // The expected names come from the selection in its own order. An empty selection gives an
    // empty list, which then also proves that no pane is left.
    QStringList expected;
    for (const QString& type : selection)
        expected.append("pane_" + type);
    QTRY_COMPARE_WITH_TIMEOUT(paneNames(probe.panes()), expected, kWaitMs);
    QCOMPARE(probe.text("summaryLabel"), summary);
    QCOMPARE(probe.visible("emptyState"), selection.isEmpty());
    QCOMPARE(probe.visible("paneGrid"), !selection.isEmpty());
    const QString shot = "sensor_" + QString(QTest::currentDataTag()).replace(' ', '_');
    // Has to return here: the geometry below takes the first pane and divides by `columns`, and
    // neither works without panes.
    if (selection.isEmpty()) {
        probe.screenshot(shot);
        return;
    }

    // Every cell has the same size, the panes go row by row, and together they fill the stage.
    const QList<QQuickItem*> panes = probe.panes();
    const QRectF stage = probe.sceneRect(probe.item("stage"));
    // Layouts settle when the next frame is prepared: then the first row ends at the stage's
    // right edge and the first column at its bottom edge (less the padding).
    auto settled = [&] {
        // Takes the last pane of the first row and the first pane of the last row, since both
        // exist even when the last row is not full. For five panes in 2 x 3 these are indexes 2
        // and 3. The tolerance grows with the number of cells because their rounding adds up.
        const QRectF rowEnd = probe.sceneRect(panes.at(columns - 1));
        const QRectF columnEnd = probe.sceneRect(panes.at((rows - 1) * columns));
        return near(rowEnd.right(), stage.right() - 12, 2.0 * columns)
            && near(columnEnd.bottom(), stage.bottom() - 12, 2.0 * rows);
    };
    QTRY_VERIFY_WITH_TIMEOUT(settled(), kWaitMs);
    const QRectF first = probe.sceneRect(panes.first());
    for (int i = 0; i < panes.size(); ++i) {
        const QRectF r = probe.sceneRect(panes.at(i));
        QVERIFY2(near(r.width(), first.width()) && near(r.height(), first.height()), qPrintable(panes.at(i)->objectName()));
        // Panes fill a row before the next one starts: with three columns, index 4 lands in row 1,
        // column 1. Each step to the next cell is one pane plus the 12 pixel gap.
        const int row = i / columns;
        const int column = i % columns;
        // Layouts round each cell to whole pixels.
        QVERIFY(near(r.left(), first.left() + column * (first.width() + 12), 3.0));
        QVERIFY(near(r.top(), first.top() + row * (first.height() + 12), 3.0));
        // A pane could carry the right name and still draw another quantity. Comparing the backend
        // object rules that out.
        QCOMPARE(ViewProbe::backendOf(panes.at(i)), bridge->backend(selection.at(i)));
    }
    QVERIFY(near(first.left(), stage.left() + 12));
    QVERIFY(near(first.top(), stage.top() + 12));
    // The charts draw what they were fed.
    for (QQuickItem* pane : panes)
        QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(pane) > 100, kWaitMs);
    probe.screenshot(shot);
}

void TestDashboardWindows::sensorCheckBoxesDriveTheSelection()
{
    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    sensor->resize(900, 700);
    QVERIFY(exposed(*sensor, sensor->quickView()));
    ViewProbe probe(sensor->quickView());
    SensorDashboardBridge* bridge = sensor->dashboardBridge();
    // The six panes are the default selection, which holds because init() removed the stored one.
    // Waiting for them also makes sure that the view is built before the first click.
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 6, kWaitMs);

    QQuickItem* gyr = probe.item("check_gyr");
    QVERIFY(gyr);
    QCOMPARE(gyr->property("text").toString(), QString("Angular Velocity"));
    QVERIFY(gyr->property("checked").toBool());
    probe.click(gyr);
    // The click is followed through three places in turn: the bridge's selection, the box's own
    // mark and the number of panes.
    QTRY_VERIFY_WITH_TIMEOUT(!bridge->isSensorSelected("gyr"), kWaitMs);
    QVERIFY(!gyr->property("checked").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 5, kWaitMs);

    // Unchecking the last box leaves the empty stage; any box brings the grid back.
    for (const QString& type : kAllTypes) {
        QQuickItem* box = probe.item("check_" + type);
        // A click toggles, so boxes that are already off must be skipped. "gyr" was switched off
        // above, and a click here would select it again.
        if (box->property("checked").toBool())
            probe.click(box);
    }
    QTRY_COMPARE_WITH_TIMEOUT(bridge->selectedCount(), 0, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(probe.visible("emptyState"), kWaitMs);
    probe.click(probe.item("check_prs"));
    QTRY_COMPARE_WITH_TIMEOUT(paneNames(probe.panes()), QStringList({"pane_prs"}), kWaitMs);
    QVERIFY(probe.item("check_prs")->property("checked").toBool());

    // A narrow window wraps the boxes onto further lines and the header grows with them.
    const double headerBefore = probe.item("headerCard")->height();
    sensor->resize(720, 700);
    // The view gets the new size directly as well, so the waits below do not depend on the
    // containing window passing it on. The width of 720 is the smallest the form allows.
    sensor->quickView()->resize(720, 700);
    // The first and last boxes share a line while there is room, so a larger y for the last one
    // shows that the row has wrapped.
    QTRY_VERIFY_WITH_TIMEOUT(probe.item("check_prs")->y() > probe.item("check_acc")->y(), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(probe.item("headerCard")->height() > headerBefore, kWaitMs);
    probe.screenshot("sensor_narrow");
}

void TestDashboardWindows::sensorPanesAreRebuiltOnlyWhenTheyChange()
{
    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    sensor->resize(1000, 700);
    QVERIFY(exposed(*sensor, sensor->quickView()));
    ViewProbe probe(sensor->quickView());
    SensorDashboardBridge* bridge = sensor->dashboardBridge();
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 6, kWaitMs);
    QList<QPointer<QQuickItem>> before;
    for (QQuickItem* pane : probe.panes())
        before.append(pane);

    // A language switch changes every text, but no pane.
    dashboard_test::MarkingTranslator translator("[xx] ", {"SensorDashboardBridge", "WaveChartBridge"});
    // The translator marks texts of the two bridge contexts only. It is a local object, so it is
    // taken out again below before the test goes on with plain texts.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    dashboard_test::announceLanguageSwitch();
    QTRY_COMPARE_WITH_TIMEOUT(probe.item("check_acc")->property("text").toString(), QString("[xx] Acceleration"),
                              kWaitMs);
    QCOMPARE(sensor->windowTitle(), QString("[xx] Sensor Dashboard"));
    QCOMPARE(probe.text("titleLabel"), QString("[xx] Sensor Dashboard"));
    QQuickItem* title = probe.item("chartTitle");
    QVERIFY(title);
    QCOMPARE(title->property("text").toString(), QString("[xx] Acceleration (G)"));
    // Lets work queued by the language switch run before the pointers are checked. A rebuild that
    // came a little later would otherwise go unnoticed.
    QCoreApplication::processEvents();
    for (const QPointer<QQuickItem>& pane : before)
        QVERIFY(pane);
    QCoreApplication::removeTranslator(&translator);
    dashboard_test::announceLanguageSwitch();

    // Another selection does rebuild them.
    bridge->setSensorSelected("mag", false);
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 5, kWaitMs);
    // The first pane is not the one that was deselected, yet it is replaced too: a changed
    // selection rebuilds the whole set. Items held from before such a change must not be used
    // after it.
    QTRY_VERIFY_WITH_TIMEOUT(before.first().isNull(), kWaitMs);
}

void TestDashboardWindows::playButtonWaitsForTheOwnersAnswer()
{
    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    gateway = std::make_unique<form_wireless_dashboard>(nullptr);
    QVERIFY(exposed(*sensor, sensor->quickView()));
    QVERIFY(exposed(*gateway, gateway->quickView()));
    ViewProbe sensorView(sensor->quickView());
    ViewProbe gatewayView(gateway->quickView());
    QSignalSpy sensorRequests(sensor.get(), &form_wave_dashboard::playToggled);
    QSignalSpy gatewayRequests(gateway.get(), &form_wireless_dashboard::playToggled);

    QCOMPARE(sensorView.text("playButton"), QString("Pause All"));
    sensorView.click(sensorView.item("playButton"));
    QTRY_COMPARE_WITH_TIMEOUT(sensorRequests.count(), 1, kWaitMs);
    // The signal carries the state being asked for, not the present one: "Pause All" asks for
    // false. Further down, the paused gateway asks for true.
    QCOMPARE(sensorRequests.at(0).at(0).toBool(), false);
    // The button only makes a request. After pending events have run, its text must still be the
    // old one, because the state changes through enablePlay() and not through the click.
    QCoreApplication::processEvents();
    QCOMPARE(sensorView.text("playButton"), QString("Pause All"));

    // The owner's answer reaches both.
    sensor->enablePlay(false);
    gateway->enablePlay(false);
    QTRY_COMPARE_WITH_TIMEOUT(sensorView.text("playButton"), QString("Start All"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(gatewayView.text("playButton"), QString("Start All"), kWaitMs);
    QVERIFY(!sensor->dashboardBridge()->bridge("quat")->playing());

    gatewayView.click(gatewayView.item("playButton"));
    QTRY_COMPARE_WITH_TIMEOUT(gatewayRequests.count(), 1, kWaitMs);
    QCOMPARE(gatewayRequests.at(0).at(0).toBool(), true);
}

void TestDashboardWindows::viewTextsFollowTheSharedEngine()
{
    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    gateway = std::make_unique<form_wireless_dashboard>(nullptr);
    QVERIFY(exposed(*sensor, sensor->quickView()));
    QVERIFY(exposed(*gateway, gateway->quickView()));
    ViewProbe sensorView(sensor->quickView());
    ViewProbe gatewayView(gateway->quickView());

    // What the language manager does first: a new catalogue, then the one engine retranslates
    // every view at once.
    dashboard_test::MarkingTranslator translator("[xx] ", {"WaveDashboard", "WirelessGatewayDashboard"});
    QVERIFY(QCoreApplication::installTranslator(&translator));
    // Retranslation takes effect within the call, so the texts are compared at once without
    // waiting. Both views answer to a single call because they share the engine.
    sharedQmlEngine()->retranslate();
    QCOMPARE(sensorView.text("playButton"), QString("[xx] Pause All"));
    QCOMPARE(sensorView.text("summaryLabel"), QString("[xx] 6 charts selected - 2 x 3 layout"));
    QCOMPARE(gatewayView.text("playButton"), QString("[xx] Pause All"));
    QCOMPARE(gatewayView.text("summaryLabel"), QString("[xx] Waiting for wireless gateway node data."));
    QCoreApplication::removeTranslator(&translator);
    sharedQmlEngine()->retranslate();
    QCOMPARE(gatewayView.text("playButton"), QString("Pause All"));
}

void TestDashboardWindows::sensorCloseStoresTheChoiceAndReopenStartsEmpty()
{
    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    QCOMPARE(sensor->minimumSize(), QSize(720, 480));
    QCOMPARE(sensor->windowTitle(), QString("Sensor Dashboard"));
    QVERIFY(exposed(*sensor, sensor->quickView()));
    SensorDashboardBridge* bridge = sensor->dashboardBridge();
    // Switches off four of the six, which leaves "acc" and "quat" as the choice to be stored.
    for (const char* type : {"gyr", "mag", "eul", "prs"})
        bridge->setSensorSelected(type, false);
    sensor->enablePlay(false);
    sensor->enablePlay(true);
    sensor->setFrameRate(200);
    feedSensor(*sensor, 50);
    // The samples are in the model as soon as the feeding calls return, without waiting for a
    // frame to be drawn.
    QCOMPARE(bridge->bridge("acc")->model()->sampleCount(), 50);

    // A user close, after interacting with a chart.
    ViewProbe probe(sensor->quickView());
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 2, kWaitMs);
    probe.click(probe.panes().first());
    QVERIFY(sensor->close());
    // Closing drops the view although the form lives on, so `probe` must not be used from here.
    // The bridge belongs to the form and stays valid, as the checks below rely on.
    QVERIFY(!sensor->quickView());
    QCOMPARE(QSettings("param.ini", QSettings::IniFormat).value("SENSOR_DASHBOARD/SELECTED_SENSORS").toStringList(),
             QStringList({"acc", "quat"}));
    // The deselected quantities are checked too: they were fed like the others, and closing has to
    // empty their models as well.
    for (const QString& type : kAllTypes)
        QCOMPARE(bridge->bridge(type)->model()->sampleCount(), 0);
    // A closed window ignores incoming samples. If it took them, the reopened charts would start
    // with old data instead of empty.
    feedSensor(*sensor, 20);
    QCOMPARE(bridge->bridge("acc")->model()->sampleCount(), 0);

    sensor->show();
    // The view has to be fetched again after show(), since reopening creates a new one.
    QVERIFY(sensor->quickView());
    QVERIFY(QTest::qWaitForWindowExposed(sensor->quickView(), kWaitMs));
    ViewProbe reopened(sensor->quickView());
    QTRY_COMPARE_WITH_TIMEOUT(paneNames(reopened.panes()), QStringList({"pane_acc", "pane_quat"}), kWaitMs);
    QCOMPARE(reopened.item("check_gyr")->property("checked").toBool(), false);
    QCOMPARE(ViewProbe::pointsShown(reopened.panes().first()), 0);
    feedSensor(*sensor, 30, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(reopened.panes().first()) > 10, kWaitMs);
    // Samples are dropped on close, but the frame rate set before it is kept.
    QCOMPARE(bridge->bridge("acc")->framerate(), 200u);

    // A new window (the next program run) reads the stored choice.
    sensor.reset();
    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    QCOMPARE(sensor->dashboardBridge()->selectedSensorTypes(), QStringList({"acc", "quat"}));
}

// ------------------------------------------------------------------ gateway dashboard

void TestDashboardWindows::gatewayStageFollowsTheNodes_data()
{
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("none") << 0 << 0 << 0 << "Waiting for wireless gateway node data." << false;
    QTest::newRow("3") << 3 << 1 << 3 << "3 nodes showing Acceleration (1 x 3 layout)" << false;
    QTest::newRow("4") << 4 << 2 << 2 << "4 nodes showing Acceleration (2 x 2 layout)" << false;
    QTest::newRow("16") << 16 << 4 << 4 << "16 nodes showing Acceleration (4 x 4 layout)" << false;
    // From the fifth row on the stage scrolls. Seventeen nodes need five rows of four, with three
    // cells left empty, while sixteen still fit exactly.
    QTest::newRow("17") << 17 << 5 << 4 << "17 nodes showing Acceleration (5 x 4 layout)" << true;
    QTest::newRow("25") << 25 << 7 << 4 << "25 nodes showing Acceleration (7 x 4 layout)" << true;
    // No more than 25 nodes get a pane. The layout is therefore the same as for 25, while the
    // summary still names the full count.
    QTest::newRow("30") << 30 << 7 << 4 << "Showing 25 of 30 nodes as Acceleration (7 x 4 layout)" << true;
}

void TestDashboardWindows::gatewayStageFollowsTheNodes()
{
    QFETCH(int, nodes);
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, summary);
    QFETCH(bool, scrolls);

    gateway = std::make_unique<form_wireless_dashboard>(nullptr);
    QCOMPARE(gateway->minimumSize(), QSize(960, 640));
    gateway->resize(1200, 900);
    QVERIFY(exposed(*gateway, gateway->quickView()));
    feedGateway(*gateway, nodes, 200);

    ViewProbe probe(gateway->quickView());
    const int shown = std::min(nodes, 25);
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), shown, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(probe.text("summaryLabel"), summary, kWaitMs);
    QCOMPARE(probe.visible("emptyState"), nodes == 0);
    QCOMPARE(probe.visible("paneScroll"), nodes > 0);
    const QString shortHint = "Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle "
                              "double-click = reset.";
    QCOMPARE(probe.text("hintLabel"),
             scrolls ? shortHint + " Use the stage scrollbar to view rows beyond 4 x 4." : shortHint);
    if (nodes == 0) {
        probe.screenshot("gateway_none");
        return;
    }

    QQuickItem* scroll = probe.item("paneScroll");
    QQuickItem* grid = probe.item("paneGrid");
    const double available = scroll->property("availableWidth").toDouble();
    const double availableHeight = scroll->property("availableHeight").toDouble();
    // When the stage scrolls, the grid gives up 14 pixels of its width for the scroll bar.
    QCOMPARE(grid->width(), available - (scrolls ? 14 : 0));
    // Up to four rows share the stage height; beyond, four rows fill it and the rest scroll.
    const int shareRows = std::min(rows, 4);
    // Gaps are taken off before the height is shared out. A stage 700 high gives (700 - 36) / 4 =
    // 166 for four or more rows and (700 - 12) / 2 = 344 for two. Panes never get lower than 150.
    const double paneHeight = std::max(150.0, std::floor((availableHeight - (shareRows - 1) * 12) / shareRows));
    const QList<QQuickItem*> panes = probe.panes();
    // Layouts settle when the next frame is prepared.
    QTRY_COMPARE_WITH_TIMEOUT(panes.last()->height(), paneHeight, kWaitMs);
    for (int i = 0; i < panes.size(); ++i) {
        QQuickItem* pane = panes.at(i);
        QCOMPARE(pane->height(), paneHeight);
        QVERIFY(near(pane->width(), (grid->width() - (columns - 1) * 12) / columns));
        // Layouts round each cell to whole pixels.
        QVERIFY2(near(pane->x(), (i % columns) * (pane->width() + 12), 3.0),
                 qPrintable(QString("pane %1 at %2 width %3").arg(i).arg(pane->x()).arg(pane->width())));
        QVERIFY(near(pane->y(), (i / columns) * (paneHeight + 12)));
    }
    // With panes of 166 on a stage of 700, five rows take 5 * 166 + 48 = 878 and overflow, while
    // four take exactly 700. This needs a stage of about 636 or more: below that the minimum pane
    // height makes four rows overflow as well.
    QCOMPARE(grid->height() > availableHeight + 1, scrolls);
    if (scrolls) {
        // A wheel turned between two charts scrolls the stage to the further rows.
        const QRectF gap = probe.sceneRect(panes.at(0)).united(probe.sceneRect(panes.at(1)));
        // Half of the 12 pixel gap to the right of the first pane. Over a chart the wheel would
        // zoom instead of scrolling the stage.
        const QPointF at(probe.sceneRect(panes.at(0)).right() + 6, gap.center().y());
        // An angle of -360 is three ordinary wheel notches of 120 downwards.
        QWheelEvent wheel(at, gateway->quickView()->mapToGlobal(at), QPoint(), QPoint(0, -360), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(gateway->quickView(), &wheel);
        QQuickItem* flickable = probe.item("paneScroll")->property("contentItem").value<QQuickItem*>();
        QVERIFY(flickable);
        QTRY_VERIFY_WITH_TIMEOUT(flickable->property("contentY").toDouble() > 0, kWaitMs);
    }

    QList<QQuickItem*> badges = probe.items("badgeText");
    QCOMPARE(badges.size(), shown);
    QCOMPARE(badges.first()->property("text").toString(), QString("Node 1"));
    // With 30 nodes the last badge reads "Node 25", so the panes belong to the first 25 nodes and
    // not to just any 25.
    QCOMPARE(badges.last()->property("text").toString(), QString("Node %1").arg(shown));
    // The chart views draw the nodes' samples (panes out of sight too).
    QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(panes.first()) > 100, kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(panes.last()) > 100, kWaitMs);
    QCOMPARE(ViewProbe::chartView(panes.first())->property("showTitle").toBool(), false);
    probe.screenshot("gateway_" + QString(QTest::currentDataTag()));
}

void TestDashboardWindows::gatewayModeButtonsKeepTheSelectedModeChecked()
{
    gateway = std::make_unique<form_wireless_dashboard>(nullptr);
    gateway->resize(1200, 800);
    QVERIFY(exposed(*gateway, gateway->quickView()));
    feedGateway(*gateway, 3, 50);
    ViewProbe probe(gateway->quickView());
    WirelessGatewayDashboardBridge* bridge = gateway->dashboardBridge();

    // These stand in the same order as `modes` below, since the loop pairs them by index. The
    // micro sign in the magnetic unit is the Greek letter U+03BC; the look-alike U+00B5 would not
    // compare equal.
    const QStringList texts = {"Acceleration (G)", "Angular Velocity (\u00B0/s)", "Magnetic Field (\u03BCT)",
                               "Euler Angles (\u00B0)", "Quaternion (Norm)"};
    const QStringList modes = {"acc", "gyr", "mag", "eul", "quat"};
    for (int i = 0; i < 5; ++i) {
        QQuickItem* button = probe.item("mode_" + modes.at(i));
        QVERIFY(button);
        QCOMPARE(button->property("text").toString(), texts.at(i));
        QVERIFY(button->width() >= 132);
        QCOMPARE(button->property("checked").toBool(), i == 0);
    }

    auto checkedModes = [&] {
        QStringList checked;
        for (const QString& mode : modes) {
            QQuickItem* button = probe.item("mode_" + mode);
            // A button counts when it is both checked and highlighted, so the comparison fails if
            // the selected one loses either of the two.
            if (button->property("checked").toBool() && button->property("highlighted").toBool())
                checked.append(mode);
        }
        return checked;
    };
    probe.click(probe.item("mode_eul"));
    QTRY_COMPARE_WITH_TIMEOUT(bridge->selectedSensorMode(), QString("eul"), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(checkedModes(), QStringList({"eul"}), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(ViewProbe::backendOf(probe.panes().first()), bridge->bridgeForNodeMode(1, "eul"), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(probe.text("summaryLabel").contains("Euler Angles"), kWaitMs);
    // The newly shown chart already holds the node's recent history.
    QTRY_VERIFY_WITH_TIMEOUT(ViewProbe::pointsShown(probe.panes().first()) > 40, kWaitMs);

    // Clicking the selected mode again leaves it selected and shown so.
    probe.click(probe.item("mode_eul"));
    // A checkable button can uncheck itself when clicked again. The expected state already holds
    // before the click, so a polling check would pass at once; the events are run first and the
    // state compared afterwards.
    QCoreApplication::processEvents();
    QCOMPARE(checkedModes(), QStringList({"eul"}));
    QCOMPARE(bridge->selectedSensorMode(), QString("eul"));
    probe.click(probe.item("mode_acc"));
    QTRY_COMPARE_WITH_TIMEOUT(checkedModes(), QStringList({"acc"}), kWaitMs);
    probe.screenshot("gateway_modes");
}

void TestDashboardWindows::gatewayPanesAreRebuiltOnlyWhenTheyChange()
{
    gateway = std::make_unique<form_wireless_dashboard>(nullptr);
    gateway->resize(1200, 800);
    QVERIFY(exposed(*gateway, gateway->quickView()));
    WirelessGatewayDashboardBridge* bridge = gateway->dashboardBridge();
    ViewProbe probe(gateway->quickView());
    feedGateway(*gateway, 30, 20);
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 25, kWaitMs);
    QList<QPointer<QQuickItem>> before;
    for (QQuickItem* pane : probe.panes())
        before.append(pane);
    // False as soon as a single pane has been destroyed, so a partial rebuild counts as one too.
    auto survived = [&] {
        for (const QPointer<QQuickItem>& pane : before) {
            if (!pane)
                return false;
        }
        return true;
    };

    // The same nodes again, a new total with the same first 25, a language switch: the panes stay.
    feedGateway(*gateway, 30, 20, 2000);
    feedGateway(*gateway, 28, 1, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(probe.text("summaryLabel").startsWith("Showing 25 of 28"), kWaitMs);
    // Checked after the summary has changed, which shows that the new total has already reached
    // the view.
    QVERIFY(survived());
    dashboard_test::MarkingTranslator translator("[xx] ", {"WirelessGatewayDashboardBridge", "WaveChartBridge"});
    QVERIFY(QCoreApplication::installTranslator(&translator));
    dashboard_test::announceLanguageSwitch();
    QTRY_COMPARE_WITH_TIMEOUT(probe.items("badgeText").first()->property("text").toString(), QString("[xx] Node 1"),
                              kWaitMs);
    // The marker appears twice because the name and the word in brackets are translated separately
    // and then joined.
    QTRY_COMPARE_WITH_TIMEOUT(probe.text("mode_quat"), QString("[xx] Quaternion ([xx] Norm)"), kWaitMs);
    QCOMPARE(gateway->windowTitle(), QString("[xx] Wireless Gateway Dashboard"));
    QCoreApplication::processEvents();
    QVERIFY(survived());
    QCoreApplication::removeTranslator(&translator);
    dashboard_test::announceLanguageSwitch();

    // Back to four nodes, then one leaves: its chart is deleted under its pane, which goes.
    feedGateway(*gateway, 4, 1, 4000);
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 4, kWaitMs);
    const QPointer<WaveChartBridge> fourth = bridge->bridgeForNodeMode(4, "acc");
    QVERIFY(fourth);
    feedGateway(*gateway, 3, 20, 5000);
    // There is no wait here: the chart is gone by the time the feeding call returns, while its
    // pane goes later. In between, the pane's bindings must cope with a missing backend.
    QVERIFY(fourth.isNull());
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 3, kWaitMs);
    for (QQuickItem* pane : probe.panes())
        QVERIFY(ViewProbe::backendOf(pane));
    // Gives late bindings a chance to run while the test is still active, so that a QML warning
    // from them fails this test.
    QCoreApplication::processEvents();
}

void TestDashboardWindows::gatewayCloseDeletesTheChartsAndReopenStartsEmpty()
{
    gateway = std::make_unique<form_wireless_dashboard>(nullptr);
    gateway->resize(1200, 800);
    QCOMPARE(gateway->windowTitle(), QString("Wireless Gateway Dashboard"));
    QVERIFY(exposed(*gateway, gateway->quickView()));
    WirelessGatewayDashboardBridge* bridge = gateway->dashboardBridge();
    feedGateway(*gateway, 6, 30);
    bridge->setSensorMode("mag");
    gateway->enablePlay(false);
    // Fetched after the mode change, so it is a chart in use when the window closes. The QPointer
    // then shows whether closing deletes it.
    const QPointer<WaveChartBridge> chart = bridge->bridgeForNodeMode(1, "mag");
    ViewProbe probe(gateway->quickView());
    QTRY_COMPARE_WITH_TIMEOUT(probe.panes().size(), 6, kWaitMs);
    probe.click(probe.panes().first());

    QVERIFY(gateway->close());
    QVERIFY(!gateway->quickView());
    QVERIFY(chart.isNull());
    QCOMPARE(bridge->nodeCount(), 0);
    feedGateway(*gateway, 6, 5);
    // Batches that arrive while the window is closed must not create nodes again.
    QCOMPARE(bridge->nodeCount(), 0);

    gateway->show();
    QVERIFY(gateway->quickView());
    QVERIFY(QTest::qWaitForWindowExposed(gateway->quickView(), kWaitMs));
    ViewProbe reopened(gateway->quickView());
    QVERIFY(reopened.visible("emptyState"));
    // The paused state and the chosen mode survive the close; only the nodes and their charts are
    // dropped.
    QCOMPARE(reopened.text("playButton"), QString("Start All"));
    QVERIFY(reopened.item("mode_mag")->property("checked").toBool());
    gateway->enablePlay(true);
    feedGateway(*gateway, 2, 30, 9000);
    QTRY_COMPARE_WITH_TIMEOUT(reopened.panes().size(), 2, kWaitMs);
    QCOMPARE(ViewProbe::backendOf(reopened.panes().first()), bridge->bridgeForNodeMode(1, "mag"));
}

// ------------------------------------------------------------------ both dashboards

// New panes and a window resize in one pass of the event loop, with no frame between them (a
// busy machine, a window that is not being drawn): the grid arranges the new panes, and the
// released ones, deleted by the time the resize arrives, are not touched.
void TestDashboardWindows::panesRebuiltJustBeforeAResizeAreLaidOut()
{
    // `columns` equal cells a row, 12 apart, each pane in its own.
    auto laidOut = [](QQuickItem* grid, const QList<QQuickItem*>& panes, int columns) {
        // For a grid 1000 wide with three columns a cell is (1000 - 24) / 3, about 325.3, so the
        // second pane starts near 337.3. The position gets the wider tolerance.
        const double cell = (grid->width() - (columns - 1) * 12) / columns;
        for (int i = 0; i < panes.size(); ++i) {
            if (!near(panes.at(i)->width(), cell) || !near(panes.at(i)->x(), (i % columns) * (cell + 12), 3.0))
                return false;
        }
        // An empty list would pass the loop untested, so it counts as not laid out.
        return !panes.isEmpty();
    };
    // The event loop deletes the released panes before it prepares the next frame.
    auto deleteReleased = [](const QList<QPointer<QQuickItem>>& released) {
        // Delivers the pending deletions alone. Running the whole event loop could also prepare a
        // frame, and this test needs the time before one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return std::all_of(released.begin(), released.end(), [](const QPointer<QQuickItem>& p) { return p.isNull(); });
    };

    sensor = std::make_unique<form_wave_dashboard>(nullptr);
    sensor->resize(1100, 700);
    QVERIFY(exposed(*sensor, sensor->quickView()));
    ViewProbe sensorView(sensor->quickView());
    QTRY_COMPARE_WITH_TIMEOUT(sensorView.panes().size(), 6, kWaitMs);
    QQuickItem* grid = sensorView.item("paneGrid");
    QTRY_VERIFY_WITH_TIMEOUT(laidOut(grid, sensorView.panes(), 3), kWaitMs);
    QList<QPointer<QQuickItem>> released = tracked(sensorView.panes());
    sensor->dashboardBridge()->setSensorSelected("gyr", false);
    QVERIFY(deleteReleased(released));
    // What the view does with a window resize: the root item takes the new width at once.
    double before = grid->width();
    sensorView.root()->setWidth(900);
    // Proves that the new width has reached the grid, as the layout check below would mean little
    // if the resize were still pending.
    QVERIFY(grid->width() < before);
    QCOMPARE(paneNames(sensorView.panes()), QStringList({"pane_acc", "pane_mag", "pane_eul", "pane_quat", "pane_prs"}));
    QVERIFY(laidOut(grid, sensorView.panes(), 3));

    gateway = std::make_unique<form_wireless_dashboard>(nullptr);
    gateway->resize(1200, 800);
    QVERIFY(exposed(*gateway, gateway->quickView()));
    ViewProbe gatewayView(gateway->quickView());
    feedGateway(*gateway, 4, 20);
    QTRY_COMPARE_WITH_TIMEOUT(gatewayView.panes().size(), 4, kWaitMs);
    grid = gatewayView.item("paneGrid");
    QTRY_VERIFY_WITH_TIMEOUT(laidOut(grid, gatewayView.panes(), 2), kWaitMs);
    // Here the grid gets another column count as well.
    released = tracked(gatewayView.panes());
    // Going from four nodes to three changes the layout from 2 x 2 to 1 x 3, so the cells must be
    // computed for three columns and not for the two of the released panes.
    feedGateway(*gateway, 3, 1, 2000);
    QVERIFY(deleteReleased(released));
    before = grid->width();
    gatewayView.root()->setWidth(1000);
    QVERIFY(grid->width() < before);
    QCOMPARE(gatewayView.panes().size(), 3);
    QVERIFY(laidOut(grid, gatewayView.panes(), 3));
}

// The test class is declared in a .cpp file, so its generated meta-object code has to be included
// below. Without it the Q_OBJECT class would not link.
TAVIK_TEST_MAIN_WIDGETS(TestDashboardWindows)
#include "tst_dashboard_windows.moc"
