#include "chart_colors.h"
#include "plot_label_checks.h"
#include "test_main_widgets.h"
#include "wave_chart_bridge.h"
#include "wave_chart_host.h"
#include "wave_plot_axis.h"
#include "wave_plot_series.h"
#include "waveform_data_model.h"

#include <QDir>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWaitMs = 10000;

// The known signal, as a function of chart time: a sine of 4 s period on X and a ramp on Y.
double sineX(double t) { return 20.0 * std::sin(2.0 * kPi * t / 4.0); }
double rampY(double t) { return 3.0 * t + 15.0; }

// `samples` samples 10 ms apart, the newest at chart time 0; Z and Norm stay 0.
void pushKnownSignal(WaveChartBridge& bridge, int samples)
{
    for (int k = 0; k < samples; ++k) {
        const double t = (k - (samples - 1)) / 100.0;
        const float values[2] = {float(sineX(t)), float(rampY(t))};
        bridge.pushSample(values, 2, 1000 + unsigned(k) * 10);
    }
}

void pushFlat(WaveChartBridge& bridge, int samples, unsigned stepMs = 10)
{
    const float values[4] = {0.5f, -0.5f, 0.25f, 1.0f};
    const unsigned start = unsigned(bridge.model()->lastTimestampMs()) + stepMs;
    for (int k = 0; k < samples; ++k)
        bridge.pushSample(values, 4, start + unsigned(k) * stepMs);
}

void saveScreenshot(const QImage& image, const QString& name)
{
    // Set TAVIK_CHART_SCREENSHOTS to a directory to look at what the tests saw.
    const QString dir = qEnvironmentVariable("TAVIK_CHART_SCREENSHOTS");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

bool near(QRgb pixel, const QColor& color, int tolerance = 90)
{
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green())
               + std::abs(qBlue(pixel) - color.blue())
        < tolerance;
}

struct CurveCheck
{
    int columns = 0; // columns checked
    int hits = 0;    // columns with the curve's colour where the signal puts it
    int strays = 0;  // columns with the curve's colour far from there
};

// Walks the plot column by column and looks for `color` where `signal` puts the curve.
CurveCheck checkCurve(const QImage& image, const QRectF& plot, const WavePlotAxis* xAxis, const WavePlotAxis* yAxis,
                      const QColor& color, const std::function<double(double)>& signal,
                      const std::function<bool(double)>& skip)
{
    CurveCheck check;
    const double xSpan = xAxis->max() - xAxis->min();
    const double ySpan = yAxis->max() - yAxis->min();
    for (int px = int(plot.left()) + 4; px < int(plot.right()) - 4; px += 5) {
        const double t = xAxis->min() + (px + 0.5 - plot.left()) / plot.width() * xSpan;
        if (skip(t))
            continue;
        const double expectedY = plot.top() + (yAxis->max() - signal(t)) / ySpan * plot.height();
        ++check.columns;
        bool hit = false;
        bool stray = false;
        for (int py = int(plot.top()); py < int(plot.bottom()); ++py) {
            if (!near(image.pixel(px, py), color))
                continue;
            const double distance = std::abs(py + 0.5 - expectedY);
            if (distance <= 4.0)
                hit = true;
            else if (distance > 7.0)
                stray = true;
        }
        check.hits += hit;
        check.strays += stray;
    }
    return check;
}

void sendWheel(QQuickView* view, QPointF pos, int angle, Qt::KeyboardModifiers modifiers,
               Qt::MouseButtons buttons = Qt::NoButton)
{
    QWheelEvent event(pos, view->mapToGlobal(pos), QPoint(), QPoint(0, angle), buttons, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
}

void drag(QQuickView* view, QPoint from, QPoint to)
{
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    // In two steps, so the pan adds up movements as a real drag does.
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
}

// Moves the pointer to `pos` and waits until the chart's mouse area has handled it there.
bool hoverAt(WaveChartHost& host, QPoint pos)
{
    QObject* area = host.root()->findChild<QObject*>(QStringLiteral("chartMouseArea"));
    int nudge = 0;
    return area && QTest::qWaitFor([&] {
        if (area->property("containsMouse").toBool() && area->property("mouseX").toInt() == pos.x()
            && area->property("mouseY").toInt() == pos.y())
            return true;
        // Away and back: a move to where the pointer already is delivers nothing.
        QTest::mouseMove(host.view(), pos + QPoint(0, (nudge++ % 2) ? 1 : 0));
        QTest::mouseMove(host.view(), pos);
        return false;
    }, kWaitMs);
}

QPointF plotPoint(const QRectF& plot, double fx, double fyFromBottom)
{
    return QPointF(plot.left() + fx * plot.width(), plot.bottom() - fyFromBottom * plot.height());
}

} // namespace

class TestWaveChartView : public QObject
{
    Q_OBJECT

private slots:
    void drawsKnownSignal();
    void pointBudgetFollowsPlotWidth_data();
    void pointBudgetFollowsPlotWidth();
    void timeZoom_data();
    void timeZoom();
    void followingKeepsZoomedSpan();
    void valueZoom_data();
    void valueZoom();
    void pausedPanStaysInHistory();
    void doubleClickResets();
    void hoverReadout();
    void hoverChannelsAndEmptyChart();
    void zeroWidthWindowIsWidenedForDisplay();
    void resizeRedrawsOncePerPass();
    void withoutBackend();
    void tickLabelsAreWholeAndApart_data();
    void tickLabelsAreWholeAndApart();

private:
    // A loaded and exposed chart view of the bridge, its plot laid out.
    std::unique_ptr<WaveChartHost> makeHost(WaveChartBridge& bridge, QSize size = QSize(900, 520));
};

std::unique_ptr<WaveChartHost> TestWaveChartView::makeHost(WaveChartBridge& bridge, QSize size)
{
    auto host = std::make_unique<WaveChartHost>(&bridge, size);
    if (!host->show())
        return nullptr;
    // The plot area settles once the chart has laid out its axes.
    if (!QTest::qWaitFor([&] { return host->plotArea().width() > 0; }, kWaitMs))
        return nullptr;
    return host;
}

void TestWaveChartView::drawsKnownSignal()
{
    WaveChartBridge bridge("acc");
    auto host = makeHost(bridge);
    QVERIFY(host);
    pushKnownSignal(bridge, 2001);
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() > 0 && host->series(1)->count() > 0, kWaitMs);

    QCOMPARE(host->property("xViewMin"), -10.0);
    QCOMPARE(host->property("xViewMax"), 0.0);
    QCOMPARE(host->timeAxis()->min(), -10.0);
    QCOMPARE(host->timeAxis()->max(), 0.0);
    // The value axis shows the full range with a margin beyond it.
    QVERIFY(host->valueAxis()->min() < -32.0 && host->valueAxis()->max() > 32.0);
    QCOMPARE(host->series(0)->color(), ChartColors::kAxisX);
    QCOMPARE(host->series(1)->color(), ChartColors::kAxisY);
    QCOMPARE(host->series(0)->name(), QString("X"));
    QVERIFY(!host->series(4)->isVisible());

    // Let the chart draw what it has, then compare the pixels with the signal.
    QTest::qWait(50);
    const QImage image = host->grab();
    saveScreenshot(image, "known_signal");
    const QRectF plot = host->plotArea();
    // Columns where another curve may be drawn over the one looked at are left out.
    auto crowded = [](double a, double b) { return std::abs(a) < 3.0 || std::abs(a - b) < 3.0; };
    const CurveCheck sine = checkCurve(image, plot, host->timeAxis(), host->valueAxis(), ChartColors::kAxisX, sineX,
                                       [&](double t) { return crowded(sineX(t), rampY(t)); });
    const CurveCheck ramp = checkCurve(image, plot, host->timeAxis(), host->valueAxis(), ChartColors::kAxisY, rampY,
                                       [&](double t) { return std::abs(rampY(t)) < 3.0; });
    QVERIFY2(sine.columns > 60 && ramp.columns > 60, "too few columns to judge");
    QVERIFY2(sine.hits >= sine.columns * 95 / 100,
             qPrintable(QString("sine found in %1 of %2 columns").arg(sine.hits).arg(sine.columns)));
    QVERIFY2(ramp.hits >= ramp.columns * 95 / 100,
             qPrintable(QString("ramp found in %1 of %2 columns").arg(ramp.hits).arg(ramp.columns)));
    QCOMPARE(sine.strays, 0);
    QCOMPARE(ramp.strays, 0);

    // The title sits above the plot.
    auto* title = host->root()->findChild<QQuickItem*>("chartTitle");
    QVERIFY(title && title->isVisible());
    QCOMPARE(title->property("text").toString(), QString("Acceleration (G)"));
}

void TestWaveChartView::pointBudgetFollowsPlotWidth_data()
{
    QTest::addColumn<int>("hostWidth");
    QTest::newRow("wide") << 900;
    QTest::newRow("narrow") << 150;
}

void TestWaveChartView::pointBudgetFollowsPlotWidth()
{
    QFETCH(int, hostWidth);
    WaveChartBridge bridge("gyr");
    bridge.setFrameRate(1000);
    auto host = makeHost(bridge, QSize(hostWidth, 400));
    QVERIFY(host);
    // 12 s at 1 kHz: far more samples in the window than any plot has pixels.
    pushFlat(bridge, 12000, 1);
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() > 0, kWaitMs);
    const int budget = std::max(256, 2 * int(std::ceil(host->plotArea().width())));
    QTRY_COMPARE_WITH_TIMEOUT(host->series(0)->count(), budget, kWaitMs);
    QCOMPARE(host->series(3)->count(), budget);
}

void TestWaveChartView::timeZoom_data()
{
    QTest::addColumn<double>("startMin");
    QTest::addColumn<double>("startMax");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("rightButton");
    QTest::addColumn<double>("endMin");
    QTest::addColumn<double>("endMax");

    // At the left edge the zoom keeps the point at 15 % of the span in place, not the edge.
    QTest::newRow("in at the left edge") << -10.0 << 0.0 << 120 << 0.0 << false << -9.25 << -4.25;
    QTest::newRow("in with the right button") << -10.0 << 0.0 << 120 << 0.0 << true << -9.25 << -4.25;
    QTest::newRow("in stops above 0.01 s") << -0.016 << 0.0 << 120 << 0.5 << false << -0.016 << 0.0;
    QTest::newRow("out from 40 s gives 60 s") << -40.0 << 0.0 << -120 << 0.5 << false << -60.0 << 0.0;
    QTest::newRow("out from 60 s stops") << -60.0 << 0.0 << -120 << 0.5 << false << -60.0 << 0.0;
}

void TestWaveChartView::timeZoom()
{
    QFETCH(double, startMin);
    QFETCH(double, startMax);
    QFETCH(int, angle);
    QFETCH(double, fraction);
    QFETCH(bool, rightButton);
    QFETCH(double, endMin);
    QFETCH(double, endMax);

    WaveChartBridge bridge("acc");
    auto host = makeHost(bridge);
    QVERIFY(host);
    host->root()->setProperty("xViewMin", startMin);
    host->root()->setProperty("xViewMax", startMax);
    const QRectF plot = host->plotArea();
    const QPointF at = plotPoint(plot, fraction, 0.5);
    sendWheel(host->view(), at, angle, rightButton ? Qt::NoModifier : Qt::ControlModifier,
              rightButton ? Qt::RightButton : Qt::NoButton);
    QCOMPARE(host->property("xViewMin"), endMin);
    QCOMPARE(host->property("xViewMax"), endMax);
    // The value window is not touched by a time zoom.
    QCOMPARE(host->property("yViewMin"), -32.0);
    QCOMPARE(host->property("yViewMax"), 32.0);
}

void TestWaveChartView::followingKeepsZoomedSpan()
{
    WaveChartBridge bridge("acc");
    auto host = makeHost(bridge);
    QVERIFY(host);
    pushFlat(bridge, 100);
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() > 0, kWaitMs);
    sendWheel(host->view(), plotPoint(host->plotArea(), 0.5, 0.5), 120, Qt::ControlModifier);
    // While following only the span takes effect: the next data ends the window at 0 again.
    pushFlat(bridge, 3);
    QTRY_COMPARE_WITH_TIMEOUT(host->property("xViewMax"), 0.0, kWaitMs);
    QCOMPARE(host->property("xViewMin"), -5.0);

    // A wheel outside the plot does nothing.
    sendWheel(host->view(), QPointF(2, 2), 120, Qt::ControlModifier);
    QCOMPARE(host->property("xViewMin"), -5.0);
}

void TestWaveChartView::valueZoom_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("steps");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("endMin");
    QTest::addColumn<double>("endMax");

    QTest::newRow("out stays in the range") << "acc" << -120 << 3 << 0.5 << -32.0 << 32.0;
    QTest::newRow("one step in at a quarter") << "acc" << 120 << 1 << 0.25 << -24.0 << 8.0;
    // 64 halves to 0.125; one more would be below 0.1.
    QTest::newRow("in stops at 0.1") << "acc" << 120 << 20 << 0.5 << -0.0625 << 0.0625;
    // 10000 halves to 19.53125; one more would be below 10.
    QTest::newRow("pressure stops at 10") << "prs" << 120 << 20 << 0.5 << 100000.0 - 9.765625 << 100000.0 + 9.765625;
}

void TestWaveChartView::valueZoom()
{
    QFETCH(QString, type);
    QFETCH(int, angle);
    QFETCH(int, steps);
    QFETCH(double, fraction);
    QFETCH(double, endMin);
    QFETCH(double, endMax);

    WaveChartBridge bridge(type);
    auto host = makeHost(bridge);
    QVERIFY(host);
    for (int i = 0; i < steps; ++i)
        sendWheel(host->view(), plotPoint(host->plotArea(), 0.5, fraction), angle, Qt::NoModifier);
    QCOMPARE(host->property("yViewMin"), endMin);
    QCOMPARE(host->property("yViewMax"), endMax);
    QCOMPARE(host->property("xViewMin"), -10.0);
    // The axis keeps a margin around the value window.
    QVERIFY(host->valueAxis()->min() < endMin && host->valueAxis()->max() > endMax);
}

void TestWaveChartView::pausedPanStaysInHistory()
{
    WaveChartBridge bridge("acc");
    auto host = makeHost(bridge);
    QVERIFY(host);
    pushFlat(bridge, 501); // 5 s of history
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() > 0, kWaitMs);

    bridge.setPlaying(false);
    QCOMPARE(host->property("xViewMin"), -5.0);
    QCOMPARE(host->property("xViewMax"), 0.0);

    // The plot area moves a little when the axis labels change, so it is read after each step.
    QPoint centre = plotPoint(host->plotArea(), 0.5, 0.5).toPoint();
    drag(host->view(), centre, centre + QPoint(-150, 0));
    QCOMPARE(host->property("xViewMin"), -5.0);
    QCOMPARE(host->property("xViewMax"), 0.0);

    // Zoomed to 2.5 s, a drag to the right shows older samples by the dragged share of the span.
    sendWheel(host->view(), plotPoint(host->plotArea(), 0.5, 0.5), 120, Qt::ControlModifier);
    QCOMPARE(host->property("xViewMin"), -3.75);
    QCOMPARE(host->property("xViewMax"), -1.25);
    const double moved = 80 * 2.5 / host->plotArea().width();
    drag(host->view(), centre, centre + QPoint(80, 0));
    QVERIFY(std::abs(host->property("xViewMin") - (-3.75 - moved)) <= 0.0011);
    QVERIFY(std::abs(host->property("xViewMax") - (-1.25 - moved)) <= 0.0011);

    drag(host->view(), centre, centre + QPoint(400, 0));
    QCOMPARE(host->property("xViewMin"), -5.0);
    QCOMPARE(host->property("xViewMax"), -2.5);
    for (int i = 0; i < 2; ++i)
        drag(host->view(), centre + QPoint(300, 0), centre + QPoint(-300, 0));
    QCOMPARE(host->property("xViewMin"), -2.5);
    QCOMPARE(host->property("xViewMax"), 0.0);

    // Dragging downwards raises the value window; it cannot leave the chart's range.
    sendWheel(host->view(), plotPoint(host->plotArea(), 0.5, 0.5), 120, Qt::NoModifier);
    QCOMPARE(host->property("yViewMin"), -16.0);
    centre = plotPoint(host->plotArea(), 0.5, 0.5).toPoint();
    const double raised = 40 * 32.0 / host->plotArea().height();
    drag(host->view(), centre, centre + QPoint(0, 40));
    QVERIFY(std::abs(host->property("yViewMin") - (-16.0 + raised)) < 1e-9);
    QVERIFY(std::abs(host->property("yViewMax") - (16.0 + raised)) < 1e-9);
    drag(host->view(), centre + QPoint(0, -100), centre + QPoint(0, 200));
    QCOMPARE(host->property("yViewMax"), 32.0);
    QCOMPARE(host->property("yViewMin"), 0.0);

    // While playing, a drag moves the value window only.
    bridge.setPlaying(true);
    const double spanBefore = host->property("xViewMax") - host->property("xViewMin");
    drag(host->view(), centre, centre + QPoint(100, -40));
    QCOMPARE(host->property("xViewMax") - host->property("xViewMin"), spanBefore);
    QCOMPARE(host->property("xViewMax"), 0.0);
    QVERIFY(host->property("yViewMax") < 32.0);
}

void TestWaveChartView::doubleClickResets()
{
    WaveChartBridge bridge("acc");
    auto host = makeHost(bridge);
    QVERIFY(host);
    pushFlat(bridge, 301);
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() > 0, kWaitMs);
    bridge.setPlaying(false);
    const QRectF plot = host->plotArea();
    const QPoint centre = plotPoint(plot, 0.5, 0.5).toPoint();

    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        sendWheel(host->view(), centre, 120, Qt::ControlModifier);
        sendWheel(host->view(), centre, 120, Qt::ControlModifier);
        sendWheel(host->view(), centre, 120, Qt::NoModifier);
        QVERIFY(host->property("xViewMax") - host->property("xViewMin") < 3.0);

        // The left button's double click does nothing.
        QTest::mouseDClick(host->view(), Qt::LeftButton, Qt::NoModifier, centre);
        QVERIFY(host->property("xViewMax") - host->property("xViewMin") < 3.0);

        // Right or middle: the defaults, even though the history is only 3 s long.
        QTest::mouseDClick(host->view(), button, Qt::NoModifier, centre);
        QCOMPARE(host->property("xViewMin"), -10.0);
        QCOMPARE(host->property("xViewMax"), 0.0);
        QCOMPARE(host->property("yViewMin"), -32.0);
        QCOMPARE(host->property("yViewMax"), 32.0);
    }
}

void TestWaveChartView::hoverReadout()
{
    WaveChartBridge bridge("acc");
    auto host = makeHost(bridge);
    QVERIFY(host);
    pushKnownSignal(bridge, 2001);
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() > 0, kWaitMs);

    const QRectF plot = host->plotArea();
    const double xMin = host->timeAxis()->min();
    const double span = host->timeAxis()->max() - xMin;
    const int px = int(std::lround(plot.left() + (-2.5 - xMin) / span * plot.width()));
    const int py = int(plot.center().y());
    QVERIFY(hoverAt(*host, QPoint(px, py)));

    auto* line = host->root()->findChild<QQuickItem*>("hoverLine");
    auto* box = host->root()->findChild<QQuickItem*>("hoverBox");
    auto* text = host->root()->findChild<QQuickItem*>("hoverText");
    QVERIFY(line && box && text);
    QVERIFY(box->isVisible());
    QVERIFY(line->isVisible());
    QCOMPARE(line->x(), double(px));

    // The time is the pointer's; the values are those of the nearest sample, 10 ms apart.
    const double t = xMin + (px - plot.left()) / plot.width() * span;
    const double sampleT = std::round(t * 100.0) / 100.0;
    const QString expected = QString("t: %1 s\nX: %2\nY: %3\nZ: 0.000\nNorm: 0.000")
                                 .arg(t, 0, 'f', 2)
                                 .arg(double(float(sineX(sampleT))), 0, 'f', 3)
                                 .arg(double(float(rampY(sampleT))), 0, 'f', 3);
    QCOMPARE(text->property("text").toString(), expected);
    saveScreenshot(host->grab(), "hover");

    // Leaving the plot hides the read-out.
    QVERIFY(hoverAt(*host, QPoint(2, 2)));
    QVERIFY(!box->isVisible());
    QVERIFY(!line->isVisible());

    // Times below a second in magnitude get three decimals, others two.
    QQuickItem* root = host->root();
    root->setProperty("hoverVisible", true);
    root->setProperty("hoverValues", QVariantList{1.0, 2.0, 3.0, 4.0});
    for (const auto& [time, first] : {std::pair{-0.5, "t: -0.500 s"}, std::pair{-12.345, "t: -12.35 s"},
                                      std::pair{-1.0, "t: -1.00 s"}}) {
        root->setProperty("hoverTimeSec", time);
        QVariant tooltip;
        QVERIFY(QMetaObject::invokeMethod(root, "tooltipString", Q_RETURN_ARG(QVariant, tooltip)));
        QCOMPARE(tooltip.toString().section('\n', 0, 0), QString(first));
    }
}

void TestWaveChartView::hoverChannelsAndEmptyChart()
{
    WaveChartBridge quat("quat");
    auto host = makeHost(quat);
    QVERIFY(host);
    const QPoint centre = plotPoint(host->plotArea(), 0.5, 0.5).toPoint();
    auto* box = host->root()->findChild<QQuickItem*>("hoverBox");
    auto* line = host->root()->findChild<QQuickItem*>("hoverLine");
    auto* text = host->root()->findChild<QQuickItem*>("hoverText");

    // Nothing stored: neither the line nor the box.
    QVERIFY(hoverAt(*host, centre));
    QVERIFY(!box->isVisible());
    QVERIFY(!line->isVisible());
    QVERIFY(text->property("text").toString().isEmpty());

    const float q[4] = {1.0f, 0.0f, -0.5f, 0.25f};
    quat.pushSample(q, 4, 100);
    QVERIFY(hoverAt(*host, centre + QPoint(3, 0)));
    QVERIFY(box->isVisible());
    const QStringList lines = text->property("text").toString().split('\n');
    QCOMPARE(lines.mid(1), (QStringList{"W: 1.000", "X: 0.000", "Y: -0.500", "Z: 0.250"}));
}

void TestWaveChartView::zeroWidthWindowIsWidenedForDisplay()
{
    WaveChartBridge bridge("acc");
    auto host = makeHost(bridge);
    QVERIFY(host);
    // Below 60 Hz every sample is drawn at once.
    bridge.setFrameRate(10);
    const float v[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    bridge.pushSample(v, 4, 500);
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() == 1, kWaitMs);

    // Paused with a single sample: no history to pan in, so the window closes to [0, 0]...
    bridge.setPlaying(false);
    QCOMPARE(host->property("xViewMin"), 0.0);
    QCOMPARE(host->property("xViewMax"), 0.0);
    // ...but the axis gets a range it can draw.
    QCOMPARE(host->timeAxis()->max(), 0.0);
    QCOMPARE(host->timeAxis()->min(), -0.01);
    QTest::qWait(50);
    const QImage image = host->grab();
    saveScreenshot(image, "zero_width");
    QVERIFY(!image.isNull());
    QCOMPARE(host->series(0)->count(), 1);

    // Resumed, the view follows with the smallest span.
    bridge.setPlaying(true);
    QCOMPARE(host->property("xViewMin"), -0.01);
    QCOMPARE(host->property("xViewMax"), 0.0);
}

void TestWaveChartView::resizeRedrawsOncePerPass()
{
    WaveChartBridge bridge("eul");
    auto host = makeHost(bridge);
    QVERIFY(host);
    pushFlat(bridge, 60);
    QTRY_VERIFY_WITH_TIMEOUT(host->series(0)->count() > 0, kWaitMs);
    QTest::qWait(100);

    QSignalSpy replaced(host->series(0), &WavePlotSeries::pointsReplaced);
    QQuickItem* root = host->root();
    for (int i = 1; i <= 5; ++i) {
        root->setWidth(root->width() - 10);
        root->setHeight(root->height() - 5);
    }
    QTRY_COMPARE_WITH_TIMEOUT(replaced.count(), 1, kWaitMs);
    QTest::qWait(100);
    QCOMPARE(replaced.count(), 1);
}

void TestWaveChartView::withoutBackend()
{
    // A dashboard pane whose chart is missing hands the view no backend.
    QTest::failOnWarning(QRegularExpression(".*"));
    WaveChartHost host(nullptr, QSize(600, 400));
    QVERIFY(host.show());
    QCOMPARE(host.property("xViewMin"), -10.24);
    QCOMPARE(host.property("xViewMax"), 0.0);
    QCOMPARE(host.property("yViewMin"), -1.0);
    QCOMPARE(host.property("yViewMax"), 1.0);
    QVERIFY(!host.series(0)->isVisible());
    const QPoint centre(300, 200);
    sendWheel(host.view(), centre, 120, Qt::ControlModifier);
    QVERIFY(hoverAt(host, centre));
    QVERIFY(!host.root()->findChild<QQuickItem*>("hoverBox")->isVisible());
    QTest::mouseDClick(host.view(), Qt::RightButton, Qt::NoModifier, centre);
    QCOMPARE(host.property("xViewMin"), -10.24);
}

void TestWaveChartView::tickLabelsAreWholeAndApart_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("showTitle");
    QTest::addColumn<QString>("fontFamily");

    QTest::newRow("sensor dashboard pane") << "acc" << QSize(400, 360) << true << QString();
    QTest::newRow("gateway pane at 1280 x 760") << "acc" << QSize(280, 144) << false << QString();
    QTest::newRow("gateway pane, Japanese font") << "acc" << QSize(280, 144) << false << "Noto Sans CJK JP";
    QTest::newRow("narrowest gateway pane") << "gyr" << QSize(160, 144) << false << QString();
    QTest::newRow("pressure, wide labels") << "prs" << QSize(240, 180) << false << QString();
    QTest::newRow("pressure, Korean font") << "prs" << QSize(240, 180) << false << "Noto Sans CJK KR";
    QTest::newRow("quaternion") << "quat" << QSize(220, 150) << false << QString();
}

void TestWaveChartView::tickLabelsAreWholeAndApart()
{
    QFETCH(QString, type);
    QFETCH(QSize, size);
    QFETCH(bool, showTitle);
    QFETCH(QString, fontFamily);

    const QFont applicationFont = QGuiApplication::font();
    auto restoreFont = qScopeGuard([&] { QGuiApplication::setFont(applicationFont); });
    if (!fontFamily.isEmpty()) {
        QFont font = applicationFont;
        font.setFamilies({fontFamily});
        QGuiApplication::setFont(font);
    }

    WaveChartBridge bridge(type);
    auto host = std::make_unique<WaveChartHost>(&bridge, size, showTitle);
    QVERIFY(host->show());
    QVERIFY(QTest::qWaitFor([&] { return host->plotArea().width() > 0; }, kWaitMs));
    pushFlat(bridge, 600);
    bridge.setPlaying(false);
    QQuickItem* chart = qobject_cast<QQuickItem*>(host->chart());
    QVERIFY(chart);
    if (!fontFamily.isEmpty())
        QCOMPARE(chart->property("labelFont").value<QFont>().families().value(0), fontFamily);

    // The view's own tick rules are the finest the plot may use.
    auto checkAxes = [&](const char* step) {
        for (WavePlotAxis* axis : {host->timeAxis(), host->valueAxis()}) {
            QVERIFY2(axis->shownTickInterval() >= axis->tickInterval() * (1 - 1e-9), step);
        }
        const QStringList faults = plot_label_checks::labelFaults(host->root());
        QVERIFY2(faults.isEmpty(), qPrintable(QString("%1: %2").arg(step, faults.join("; "))));
    };
    QTest::qWait(50);
    checkAxes("as opened");
    // Zoom in on both axes step by step, as a user reading the chart would.
    for (int i = 0; i < 8; ++i) {
        sendWheel(host->view(), plotPoint(host->plotArea(), 0.7, 0.5), 120, Qt::ControlModifier);
        QTest::qWait(30);
        checkAxes(qPrintable(QString("time zoom %1").arg(i + 1)));
    }
    for (int i = 0; i < 14; ++i) {
        sendWheel(host->view(), plotPoint(host->plotArea(), 0.5, 0.37), 120, Qt::NoModifier);
        QTest::qWait(30);
        checkAxes(qPrintable(QString("value zoom %1").arg(i + 1)));
    }
    saveScreenshot(host->grab(), "labels_" + QString(QTest::currentDataTag()).replace(' ', '_'));
}

TAVIK_TEST_MAIN_WIDGETS(TestWaveChartView)
#include "tst_wave_chart_view.moc"
