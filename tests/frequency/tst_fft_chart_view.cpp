#include "fft_chart_series_bridge.h"
#include "shared_qml_engine.h"
#include "fft_axis_labels.h"
#include "test_main_widgets.h"

#include <QDir>
#include <QFontDatabase>
#include <QJSValue>
#include <QLineSeries>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QSGRendererInterface>
#include <QValueAxis>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kWaitMs = 10000;

// Hosts the view the way the spectrum window does: a QQuickView on the shared engine with the
// backend as its initial property "backend", in a window container.
class SpectrumViewHost
{
public:
    SpectrumViewHost(QObject* backend, QSize size)
    {
        auto* layout = new QVBoxLayout(&host_);
        layout->setContentsMargins(0, 0, 0, 0);
        view_ = new QQuickView(sharedQmlEngine(), nullptr);
        view_->setResizeMode(QQuickView::SizeRootObjectToView);
        view_->setColor(Qt::white);
        view_->setInitialProperties({{QStringLiteral("backend"), QVariant::fromValue(backend)}});
        view_->setSource(QUrl(QStringLiteral("qrc:/qml/FFTChartView.qml")));
        if (view_->status() == QQuickView::Error)
            qWarning() << "FFTChartView.qml errors:" << view_->errors();
        QWidget* container = QWidget::createWindowContainer(view_, &host_);
        container->setFocusPolicy(Qt::StrongFocus);
        container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(container);
        host_.resize(size);
    }

    bool show()
    {
        if (!root())
            return false;
        host_.show();
        return QTest::qWaitForWindowExposed(view_, kWaitMs)
            && QTest::qWaitFor([&] { return plotArea().width() > 0; }, kWaitMs);
    }

    QWidget& widget() { return host_; }
    QQuickView* view() const { return view_; }
    QQuickItem* root() const { return view_->rootObject(); }
    template<typename T = QQuickItem>
    T* item(const char* name) const { return root()->findChild<T*>(QLatin1String(name)); }
    // 0 X, 1 Y, 2 Z, 3 resultant; the chart's objects are not children of the root item.
    QLineSeries* series(int index) const
    {
        return qobject_cast<QLineSeries*>(root()->property("seriesList").value<QJSValue>().property(quint32(index)).toQObject());
    }
    QValueAxis* axis(int index) const
    {
        return qobject_cast<QValueAxis*>(root()->property("axisList").value<QJSValue>().property(quint32(index)).toQObject());
    }

    QVariant call(const char* function, const QVariantList& args = {}) const
    {
        QVariant result;
        QGenericArgument a[4];
        QList<QVariant> copies = args;
        for (int i = 0; i < copies.size() && i < 4; ++i)
            a[i] = Q_ARG(QVariant, copies[i]);
        QMetaObject::invokeMethod(root(), function, Q_RETURN_ARG(QVariant, result), a[0], a[1], a[2], a[3]);
        return result;
    }

    double number(const char* property) const { return root()->property(property).toDouble(); }
    QString text(const char* name) const
    {
        QQuickItem* i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    // The plot area in the chart surface's coordinates, and a surface point in window coordinates.
    QRectF plotArea() const { return call("plotAreaBounds").toRectF(); }
    QPointF toWindow(QPointF surfacePoint) const { return item("chartSurface")->mapToScene(surfacePoint); }

    QImage grab() const { return view_->grabWindow(); }

private:
    QWidget host_;
    QQuickView* view_ = nullptr;
};

void saveScreenshot(const QImage& image, const QString& name)
{
    // Set TAVIK_SPECTRUM_SCREENSHOTS to a directory to look at what the tests saw.
    const QString dir = qEnvironmentVariable("TAVIK_SPECTRUM_SCREENSHOTS");
    if (!dir.isEmpty())
        image.save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

bool near(QRgb pixel, const QColor& color, int tolerance = 90)
{
    return std::abs(qRed(pixel) - color.red()) + std::abs(qGreen(pixel) - color.green())
               + std::abs(qBlue(pixel) - color.blue())
        < tolerance;
}

// A smooth peak, wide enough to be drawn as a visible hump.
QList<QPointF> hump(double df, int count, double centre, double amplitude, double width)
{
    QList<QPointF> points;
    for (int k = 0; k < count; ++k) {
        const double f = k * df;
        points.append(QPointF(f, amplitude * std::exp(-std::pow((f - centre) / width, 2.0))));
    }
    return points;
}

constexpr double kBin = 100.0 / 512; // 512 samples at 100 Hz: 256 bins up to 50 Hz

// X peaks at 10 Hz with 4 and Z at 10 Hz with 3, so the resultant peaks there with 5; Y peaks at
// 30 Hz with 2. The amplitude ceiling is 6.
void feedKnownSpectrum(FftChartSeriesBridge& bridge)
{
    bridge.setChartTitle(QStringLiteral("FFT — Acceleration (mG)"));
    bridge.setValueAxisTitle(QStringLiteral("Value (mG)"));
    bridge.setYAxisMax(6.0);
    bridge.setFrameMeta({512, 100, kBin, 50.0, QStringLiteral("Hann")});
    bridge.setFftResult(0, hump(kBin, 256, 10.0, 4.0, 1.0), 50.0);
    bridge.setFftResult(1, hump(kBin, 256, 30.0, 2.0, 1.0), 50.0);
    bridge.setFftResult(2, hump(kBin, 256, 10.0, 3.0, 1.0), 50.0);
    bridge.commitResults();
}

const QColor kColorX("#ab2219");
const QColor kColorY("#0d8b4d");
const QColor kColorZ("#4153af");
const QColor kColorResultant("#202020");

} // namespace

class TestFftChartView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void drawsKnownSpectrum();
    void sidePanelShowsBackendTexts();
    void alarmPresetCombo();
    void withoutBackend();
    void zoomAndPan_data();
    void zoomAndPan();
    void mouseZoomPanAndReset();
    void hoverReadout();
    void cursors();
    void panelGeometry_data();
    void panelGeometry();
    void tickLabelsFitTheirRoom_data();
    void tickLabelsFitTheirRoom();
    void tickLabelsFollowTheChartSize();

private:
    std::unique_ptr<SpectrumViewHost> makeHost(QObject* backend, QSize size = QSize(1180, 640));
};

namespace {

// Where a frequency and an amplitude lie in the window, by the axes' current ranges.
QPointF valuePoint(const SpectrumViewHost& host, double frequency, double amplitude)
{
    const QRectF plot = host.plotArea();
    const double xMin = host.number("xViewMin");
    const double xMax = host.number("xViewMax");
    const double yMin = host.number("yViewMin");
    const double yMax = host.number("yViewMax");
    return host.toWindow(QPointF(plot.left() + (frequency - xMin) / (xMax - xMin) * plot.width(),
                                 plot.bottom() - (amplitude - yMin) / (yMax - yMin) * plot.height()));
}

// Whether the column around `at` holds `color` within `tolerance` pixels of its height.
bool colorNear(const QImage& image, QPointF at, const QColor& color, double tolerance = 4.0)
{
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -int(tolerance); dy <= int(tolerance); ++dy) {
            const QPoint p(int(at.x()) + dx, int(at.y()) + dy);
            if (image.rect().contains(p) && near(image.pixel(p), color))
                return true;
        }
    }
    return false;
}

int countColor(const QImage& image, const QRect& area, const QColor& color)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += near(image.pixel(x, y), color, 40);
    }
    return count;
}

void wheel(QQuickView* view, QPointF pos, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           Qt::MouseButtons buttons = Qt::NoButton)
{
    QWheelEvent event(pos, view->mapToGlobal(pos), QPoint(), QPoint(0, angle), buttons, modifiers, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &event);
}

void typeText(QQuickView* view, const char* text)
{
    for (const char* c = text; *c; ++c)
        QTest::keyClick(view, *c);
}

QPoint centreOf(const SpectrumViewHost& host, const char* name)
{
    QQuickItem* item = host.item(name);
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

} // namespace

void TestFftChartView::initTestCase()
{
    // The program registers its monospace fonts at start; the panel names one of them.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DroidSansMono.ttf"));
}

std::unique_ptr<SpectrumViewHost> TestFftChartView::makeHost(QObject* backend, QSize size)
{
    auto host = std::make_unique<SpectrumViewHost>(backend, size);
    if (!host->show())
        return nullptr;
    return host;
}

void TestFftChartView::drawsKnownSpectrum()
{
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge);
    QVERIFY(host);
    feedKnownSpectrum(bridge);
    QTRY_COMPARE_WITH_TIMEOUT(host->series(0)->count(), 256, kWaitMs);
    for (int i = 1; i < 4; ++i)
        QCOMPARE(host->series(i)->count(), 256);

    // The frequency axis follows the Nyquist frequency, the amplitude axis the ceiling.
    QCOMPARE(host->axis(0)->min(), 0.0);
    QCOMPARE(host->axis(0)->max(), 50.0);
    QCOMPARE(host->axis(0)->tickInterval(), 5.0);
    QCOMPARE(host->axis(1)->max(), 6.0);
    QCOMPARE(host->axis(1)->titleText(), QStringLiteral("Value (mG)"));
    QCOMPARE(host->text("chartTitle"), QStringLiteral("FFT — Acceleration (mG)"));
    const QColor colors[] = {kColorX, kColorY, kColorZ, kColorResultant};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(host->series(i)->color(), colors[i]);
    const bool openGL = host->view()->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL;
    QCOMPARE(host->series(0)->useOpenGL(), openGL);

    // Each curve's top lies where the axes put its peak.
    QImage image;
    const auto drawn = [&](double f, double a, const QColor& color) { return colorNear(image, valuePoint(*host, f, a), color); };
    QVERIFY(QTest::qWaitFor([&] {
        image = host->grab();
        return drawn(10, 5, kColorResultant) && drawn(10, 4, kColorX) && drawn(10, 3, kColorZ);
    }, kWaitMs));
    saveScreenshot(image, QStringLiteral("known-spectrum"));
    // Between the humps every curve lies on the baseline, and nothing is drawn high up.
    QVERIFY(drawn(20, 0, kColorResultant) || drawn(20, 0, kColorX) || drawn(20, 0, kColorY) || drawn(20, 0, kColorZ));
    QVERIFY(!drawn(20, 3, kColorX) && !drawn(20, 3, kColorResultant));

    // Without the resultant, Y shows at its own peak and no resultant colour is left in the plot.
    bridge.setShowResultant(false);
    bridge.commitResults();
    QVERIFY(!host->series(3)->isVisible());
    const QRectF plot = host->plotArea();
    const QRect plotInWindow = QRectF(host->toWindow(plot.topLeft()), plot.size()).toRect().adjusted(3, 3, -3, -3);
    QVERIFY(QTest::qWaitFor([&] {
        image = host->grab();
        return drawn(30, 2, kColorY) && countColor(image, plotInWindow, kColorResultant) == 0;
    }, kWaitMs));
    saveScreenshot(image, QStringLiteral("known-spectrum-no-resultant"));
}

void TestFftChartView::sidePanelShowsBackendTexts()
{
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge, QSize(1180, 1000));
    QVERIFY(host);
    feedKnownSpectrum(bridge);
    bridge.commitResults(); // a second frame at 5: the alarm latches
    bridge.setRuntimeTelemetry(0, 0, 0.0, 12.5, 30.0, 0.79);
    QVERIFY(bridge.alarmActive());

    QTRY_COMPARE_WITH_TIMEOUT(host->text("valueN"), QStringLiteral("512"), kWaitMs);
    const struct { const char* item; QString text; } expected[] = {
        {"valueFs", "100 Hz"},
        {"valueDf", "0.195 Hz"},
        {"valueNyq", "50.00 Hz"},
        {"valueWnd", "Hann"},
        {"valueVer", "1.3.6"},
        {"valueHash", bridge.profileHash()},
        {"valueAxis", "X"},
        {"valuePeak", QStringLiteral("%1 Hz").arg(bridge.dominantPeakFrequency(), 0, 'f', 2)},
        {"valueAmp", QStringLiteral("%1").arg(bridge.dominantPeakAmplitude(), 0, 'f', 2)},
        {"valueRes", QStringLiteral("%1").arg(bridge.resultantPeakAmplitude(), 0, 'f', 2)},
        {"alarmBadge", "Alarm"},
        {"alarmSummaryText", bridge.alarmSummary()},
        {"alarmHeadlineText", bridge.alarmHeadline()},
        {"alarmMeaningText", bridge.alarmMeaning()},
        {"alarmActionText", bridge.alarmRecommendedAction()},
        {"alarmRuleText", bridge.alarmThresholdSummary()},
        {"harmonicText", "--"},
        {"coherenceText", bridge.coherenceSummary()},
        {"valueConf", "0.79"},
        {"valueDrop", "0"},
        {"valueAvg", "12.50"},
        {"valueMax", "30.00"},
        {"valueLast", "0.00"},
        {"valueClip", "0"},
        {"healthText", bridge.healthSummary()},
    };
    for (const auto& e : expected)
        QVERIFY2(host->text(e.item) == e.text, qPrintable(QStringLiteral("%1: %2").arg(e.item, host->text(e.item))));
    QCOMPARE(host->text("valueRes"), QStringLiteral("5.00"));

    // Severity colours: a latched alarm is red, a low confidence turns the health text red.
    QCOMPARE(host->item("alarmBadgePill")->property("color").value<QColor>(), QColor("#d24b43"));
    QCOMPARE(host->item("alarmBadge")->property("color").value<QColor>(), QColor("white"));
    QCOMPARE(host->item("alarmSummaryText")->property("color").value<QColor>(), QColor("#9c1c1c"));
    QCOMPARE(host->item("healthText")->property("color").value<QColor>(), QColor("#9c1c1c"));
    bridge.setRuntimeTelemetry(0, 0, 0.0, 12.5, 30.0, 0.8);
    QCOMPARE(host->item("healthText")->property("color").value<QColor>(), QColor("#202020"));
    bridge.setRuntimeTelemetry(0, 0, 0.0, 12.5, 30.0, 0.0);
    QCOMPARE(host->text("valueConf"), QStringLiteral("--"));
    QCOMPARE(host->item("healthText")->property("color").value<QColor>(), QColor("#9c1c1c"));

    // One row per band, in the backend's order, with the table's formatting; no fallback text.
    QObject* rows = host->root()->findChild<QObject*>(QStringLiteral("bandRows"));
    QVERIFY(rows);
    QCOMPARE(rows->property("count").toInt(), 3);
    QVERIFY(!host->item("bandSummaryText")->isVisible());
    // The alarm history shows one mark per event.
    QVERIFY(host->item("alarmTimeline")->isVisible());

    // The chart redraws on its own schedule; look once it shows the resultant's peak.
    QImage image;
    QVERIFY(QTest::qWaitFor([&] {
        image = host->grab();
        return colorNear(image, valuePoint(*host, 10, 5), kColorResultant);
    }, kWaitMs));
    saveScreenshot(image, QStringLiteral("side-panel"));

    // An empty band list shows the band text (here "--") instead of rows.
    FftChartSeriesBridge empty;
    auto bare = makeHost(&empty, QSize(1180, 1000));
    QVERIFY(bare);
    QCOMPARE(bare->root()->findChild<QObject*>(QStringLiteral("bandRows"))->property("count").toInt(), 0);
    QVERIFY(bare->item("bandSummaryText")->isVisible());
    QCOMPARE(bare->text("bandSummaryText"), QStringLiteral("--"));
    QCOMPARE(bare->text("valueN"), QStringLiteral("--"));
    QCOMPARE(bare->text("valueConf"), QStringLiteral("1.00"));
    QVERIFY(!bare->item("alarmTimeline")->isVisible());
}

void TestFftChartView::alarmPresetCombo()
{
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge);
    QVERIFY(host);
    QQuickItem* combo = host->item("alarmPresetCombo");
    QVERIFY(combo);
    QCOMPARE(combo->property("count").toInt(), 3);
    QCOMPARE(combo->property("currentIndex").toInt(), 0);

    // The user's pick goes to the backend.
    QMetaObject::invokeMethod(combo, "activated", Q_ARG(int, 2));
    QCOMPARE(bridge.alarmPresetIndex(), 2);
    QCOMPARE(combo->property("currentIndex").toInt(), 2);
    // A change made elsewhere shows in the combo box.
    bridge.setAlarmPresetIndex(1);
    QCOMPARE(combo->property("currentIndex").toInt(), 1);
    QCOMPARE(combo->property("displayText").toString(), QStringLiteral("Industrial"));
}

void TestFftChartView::withoutBackend()
{
    auto host = makeHost(nullptr);
    QVERIFY(host);
    QCOMPARE(host->axis(0)->max(), 100.0);
    QCOMPARE(host->axis(1)->max(), 1.0);
    QCOMPARE(host->axis(1)->titleText(), QStringLiteral("Amplitude"));
    QCOMPARE(host->text("chartTitle"), QString());
    QVERIFY(!host->series(3)->isVisible());
    for (const char* item : {"valueN", "valueFs", "valueDf", "valueWnd", "valueVer", "valueHash", "valueAxis", "valuePeak",
                             "alarmSummaryText", "alarmRuleText", "coherenceText", "valueConf", "healthText", "bandSummaryText"})
        QVERIFY2(host->text(item) == QStringLiteral("--"), qPrintable(QStringLiteral("%1: %2").arg(item, host->text(item))));
    QCOMPARE(host->text("valueDrop"), QStringLiteral("0"));
    QVERIFY(!host->item("alarmBadgePill")->isVisible());
    QCOMPARE(host->item("alarmPresetCombo")->property("count").toInt(), 0);

    // No backend, no read-out; a cursor keeps its clamped value unsnapped.
    wheel(host->view(), valuePoint(*host, 50, 0.5), 120);
    host->call("applyCursorInput", {true, QStringLiteral("12.345")});
    QCOMPARE(host->number("cursorAFrequency"), 12.345);
    QTest::mouseMove(host->view(), valuePoint(*host, 50, 0.5).toPoint());
    QVERIFY(!host->root()->property("hoverVisible").toBool());
}

void TestFftChartView::zoomAndPan_data()
{
    QTest::addColumn<QString>("action"); // "zoom-in", "zoom-out" or "pan"
    QTest::addColumn<double>("ratio");   // the pointer's place; for "pan" the drag as a share of the graph width
    QTest::addColumn<double>("fromMin");
    QTest::addColumn<double>("fromMax");
    QTest::addColumn<double>("toMin");
    QTest::addColumn<double>("toMax");
    // The frequency axis of a 50 Hz spectrum: limits [0, 50].
    QTest::newRow("in, centred") << "zoom-in" << 0.5 << 0.0 << 50.0 << 12.5 << 37.5;
    QTest::newRow("in, near the edge: anchored at 15 %") << "zoom-in" << 0.1 << 0.0 << 50.0 << 3.75 << 28.75;
    QTest::newRow("out, shifted back inside") << "zoom-out" << 0.5 << 3.75 << 28.75 << 0.0 << 50.0;
    QTest::newRow("out, inside") << "zoom-out" << 0.5 << 30.0 << 40.0 << 25.0 << 45.0;
    QTest::newRow("out, beyond 85 %") << "zoom-out" << 0.95 << 30.0 << 40.0 << 21.5 << 41.5;
    QTest::newRow("pan right shows lower frequencies") << "pan" << 0.2 << 10.0 << 20.0 << 8.0 << 18.0;
    QTest::newRow("pan stops at the limit, span kept") << "pan" << 0.2 << 2.0 << 12.0 << 0.0 << 10.0;
    QTest::newRow("pan left stops at the top") << "pan" << -0.2 << 42.0 << 49.0 << 43.0 << 50.0;
}

void TestFftChartView::zoomAndPan()
{
    QFETCH(QString, action);
    QFETCH(double, ratio);
    QFETCH(double, fromMin);
    QFETCH(double, fromMax);
    QFETCH(double, toMin);
    QFETCH(double, toMax);
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge);
    QVERIFY(host);
    feedKnownSpectrum(bridge);
    host->root()->setProperty("xFollowing", false);
    host->root()->setProperty("xViewMin", fromMin);
    host->root()->setProperty("xViewMax", fromMax);
    if (action == QLatin1String("pan")) {
        const double graphWidth = host->item("spectrumChart")->width();
        host->call("panChart", {ratio * graphWidth, 0.0});
    } else {
        host->call("zoomAxis", {true, action == QLatin1String("zoom-in"), ratio});
    }
    QVERIFY2(std::abs(host->number("xViewMin") - toMin) < 1e-9, qPrintable(QString::number(host->number("xViewMin"))));
    QVERIFY2(std::abs(host->number("xViewMax") - toMax) < 1e-9, qPrintable(QString::number(host->number("xViewMax"))));
    QCOMPARE(host->axis(0)->min(), host->number("xViewMin"));
    // The amplitude axis was not touched.
    QCOMPARE(host->number("yViewMax"), 6.0);
}

void TestFftChartView::mouseZoomPanAndReset()
{
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge);
    QVERIFY(host);
    feedKnownSpectrum(bridge);
    QQuickView* view = host->view();
    const QPointF inside = valuePoint(*host, 25, 3);
    const auto range = [&](const char* lo, const char* hi) { return host->number(hi) - host->number(lo); };

    // Outside the plot (over the axis labels) the wheel does nothing.
    wheel(view, valuePoint(*host, 25, -0.3), 120);
    QCOMPARE(range("xViewMin", "xViewMax"), 50.0);
    QCOMPARE(range("yViewMin", "yViewMax"), 6.0);

    // Plain wheel: the amplitude axis, by 2 whatever the delta; Ctrl or a held right button:
    // the frequency axis. A delta of 0 or below zooms out.
    wheel(view, inside, 15);
    QCOMPARE(range("yViewMin", "yViewMax"), 3.0);
    QCOMPARE(range("xViewMin", "xViewMax"), 50.0);
    wheel(view, inside, 240, Qt::ControlModifier);
    QCOMPARE(range("xViewMin", "xViewMax"), 25.0);
    wheel(view, inside, 120, Qt::NoModifier, Qt::RightButton);
    QCOMPARE(range("xViewMin", "xViewMax"), 12.5);
    wheel(view, inside, 0, Qt::ControlModifier);
    QCOMPARE(range("xViewMin", "xViewMax"), 25.0);
    QCOMPARE(host->axis(0)->max() - host->axis(0)->min(), 25.0);

    // A left drag pans both axes by the pointer's movement; the spans stay.
    const double xMin = host->number("xViewMin");
    const double graphWidth = host->item("spectrumChart")->width();
    const QPoint from = inside.toPoint();
    const QPoint to = from + QPoint(int(graphWidth / 10), 0);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(view, (from + to) / 2);
    QTest::mouseMove(view, to);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
    QVERIFY2(std::abs(host->number("xViewMin") - (xMin - 2.5 * (to.x() - from.x()) / (graphWidth / 10))) < 1e-9,
             qPrintable(QString::number(host->number("xViewMin"))));
    QCOMPARE(range("xViewMin", "xViewMax"), 25.0);

    // A left double-click does nothing; a backend x-axis reset restores the frequency axis only;
    // a right double-click restores both.
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, from);
    QCOMPARE(range("xViewMin", "xViewMax"), 25.0);
    bridge.requestXAxisReset();
    QCOMPARE(host->number("xViewMin"), 0.0);
    QCOMPARE(host->number("xViewMax"), 50.0);
    QCOMPARE(range("yViewMin", "yViewMax"), 3.0);
    QTest::mouseDClick(view, Qt::RightButton, Qt::NoModifier, from);
    QCOMPARE(host->number("yViewMin"), 0.0);
    QCOMPARE(host->number("yViewMax"), 6.0);

    // Following axes track the backend: a new ceiling and a lower Nyquist frequency show at once.
    bridge.setYAxisMax(8.0);
    QCOMPARE(host->axis(1)->max(), 8.0);
    bridge.setFrameMeta({512, 60, 60.0 / 512, 30.0, QStringLiteral("Hann")});
    QCOMPARE(host->axis(0)->max(), 30.0);

    // A zoomed view survives a faster rate, and is replaced by the full range when it no longer fits.
    host->call("zoomAxis", {true, true, 0.5}); // [7.5, 22.5]
    bridge.setFrameMeta({512, 100, kBin, 50.0, QStringLiteral("Hann")});
    QCOMPARE(host->number("xViewMax"), 22.5);
    bridge.setFrameMeta({512, 40, 40.0 / 512, 20.0, QStringLiteral("Hann")});
    QCOMPARE(host->number("xViewMin"), 0.0);
    QCOMPARE(host->number("xViewMax"), 20.0);

    // The smallest span: from 20 Hz, halving stops at 1.25 Hz (one more would be below 1 Hz).
    for (int i = 0; i < 8; ++i)
        wheel(view, valuePoint(*host, 10, 3), 120, Qt::ControlModifier);
    QCOMPARE(range("xViewMin", "xViewMax"), 1.25);
}

void TestFftChartView::hoverReadout()
{
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge);
    QVERIFY(host);
    feedKnownSpectrum(bridge);
    const QPoint at = valuePoint(*host, 12.5, 3.2).toPoint();
    QVERIFY(QTest::qWaitFor([&] {
        QTest::mouseMove(host->view(), at + QPoint(0, 1));
        QTest::mouseMove(host->view(), at);
        return host->root()->property("hoverVisible").toBool();
    }, kWaitMs));
    // The pointer's place on the two axes, to the pixel.
    const double hf = host->number("hoverFrequency");
    const double ha = host->number("hoverAmplitude");
    QVERIFY2(std::abs(hf - 12.5) < 0.1 && std::abs(ha - 3.2) < 0.02, qPrintable(QStringLiteral("%1 %2").arg(hf).arg(ha)));
    QCOMPARE(host->text("hoverTooltip"), QStringLiteral("Frequency (Hz): %1\nValue (mG): %2").arg(hf, 0, 'f', 2).arg(ha, 0, 'f', 2));
    QVERIFY(host->item("hoverReadout")->isVisible());
    QVERIFY(host->item("crosshairVertical")->isVisible());
    QCOMPARE(host->item("crosshairVertical")->x(), host->number("hoverX"));
    const QImage image = host->grab();
    saveScreenshot(image, QStringLiteral("hover"));

    // A left press hides it; a move outside the plot hides it.
    QTest::mousePress(host->view(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!host->root()->property("hoverVisible").toBool());
    QTest::mouseRelease(host->view(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseMove(host->view(), valuePoint(*host, 25, -0.5).toPoint());
    QVERIFY(!host->root()->property("hoverVisible").toBool());
}

void TestFftChartView::cursors()
{
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge, QSize(1180, 1000));
    QVERIFY(host);
    QQuickItem* fieldA = host->item("cursorAInput");
    QQuickItem* fieldB = host->item("cursorBInput");
    QVERIFY(fieldA && fieldB);

    // Before any spectrum the frequency limit is 1 Hz: a cursor is clamped there.
    host->call("applyCursorInput", {true, QStringLiteral("30")});
    QCOMPARE(host->number("cursorAFrequency"), 1.0);
    // With the spectra it snaps to the nearest bin at the next refresh.
    feedKnownSpectrum(bridge);
    QCOMPARE(host->number("cursorAFrequency"), 5 * kBin);

    // Typed and set with the button: 10.1 Hz is nearest to bin 52.
    QTest::mouseClick(host->view(), Qt::LeftButton, Qt::NoModifier, centreOf(*host, "cursorAInput"));
    QTRY_VERIFY_WITH_TIMEOUT(fieldA->hasActiveFocus(), kWaitMs);
    fieldA->setProperty("text", QString());
    typeText(host->view(), "10.1");
    QTest::mouseClick(host->view(), Qt::LeftButton, Qt::NoModifier, centreOf(*host, "cursorASet"));
    QCOMPARE(host->number("cursorAFrequency"), 52 * kBin);
    QVERIFY(fieldA->hasActiveFocus()); // the buttons never take the focus
    QCOMPARE(host->text("cursorAFrequencyText"), QStringLiteral("%1 Hz").arg(52 * kBin, 0, 'f', 2));
    const QVariantMap info = bridge.queryCursor(52 * kBin);
    QCOMPARE(host->text("cursorAXText"), QString::number(info.value("xAmplitude").toDouble(), 'f', 2));
    QCOMPARE(host->text("cursorAZText"), QString::number(info.value("zAmplitude").toDouble(), 'f', 2));
    QVERIFY(host->item("cursorALine")->isVisible());
    QCOMPARE(host->item("cursorALine")->x(), host->call("frequencyToPixel", {52 * kBin}).toDouble());

    // Cursor B through Return; above the limit it is clamped to 50 Hz and snapped to the last bin.
    host->call("applyCursorInput", {false, QStringLiteral("75")});
    QCOMPARE(host->number("cursorBFrequency"), 255 * kBin);
    QCOMPARE(fieldB->property("text").toString(), QStringLiteral("%1").arg(255 * kBin, 0, 'f', 2));
    QVERIFY(host->item("cursorDelta")->isVisible());
    QCOMPARE(host->text("cursorDeltaText"), QStringLiteral("%1 Hz").arg(203 * kBin, 0, 'f', 2));

    // New spectra: the read-outs follow them.
    bridge.setFftResult(0, hump(kBin, 256, 10.0, 2.0, 1.0), 50.0);
    bridge.commitResults();
    QCOMPARE(host->text("cursorAXText"), QString::number(bridge.queryCursor(52 * kBin).value("xAmplitude").toDouble(), 'f', 2));

    // Text that is no number changes nothing and restores the fields; blanks clear the cursor.
    host->call("applyCursorInput", {false, QStringLiteral(".")});
    QCOMPARE(host->number("cursorBFrequency"), 255 * kBin);
    QCOMPARE(fieldB->property("text").toString(), QStringLiteral("%1").arg(255 * kBin, 0, 'f', 2));
    host->call("applyCursorInput", {false, QStringLiteral("   ")});
    QVERIFY(!host->root()->property("cursorBEnabled").toBool());
    QCOMPARE(fieldB->property("text").toString(), QString());
    QVERIFY(!host->item("cursorDelta")->isVisible());

    // Return in an empty field does nothing (the validator refuses it); "Set" with it clears.
    fieldA->setProperty("text", QString());
    QTest::keyClick(host->view(), Qt::Key_Return);
    QVERIFY(host->root()->property("cursorAEnabled").toBool());
    QTest::mouseClick(host->view(), Qt::LeftButton, Qt::NoModifier, centreOf(*host, "cursorASet"));
    QVERIFY(!host->root()->property("cursorAEnabled").toBool());
    QCOMPARE(host->text("cursorAFrequencyText"), QStringLiteral("--"));

    // Return with a valid text applies it.
    typeText(host->view(), "30");
    QTest::keyClick(host->view(), Qt::Key_Return);
    QCOMPARE(host->number("cursorAFrequency"), 154 * kBin);
    saveScreenshot(host->grab(), QStringLiteral("cursors"));
}

void TestFftChartView::panelGeometry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("badgeHeight");
    QTest::addColumn<int>("badgePadding");
    QTest::newRow("small") << QSize(1001, 500) << 360 << 21 << 8;
    QTest::newRow("reference") << QSize(1180, 540) << 425 << 22 << 8;
    QTest::newRow("in between") << QSize(1100, 540) << 396 << 22 << 8;
    QTest::newRow("wide") << QSize(1277, 540) << 460 << 24 << 9;
    QTest::newRow("tall") << QSize(1180, 918) << 425 << 37 << 14;
}

void TestFftChartView::panelGeometry()
{
    QFETCH(QSize, size);
    QFETCH(int, panelWidth);
    QFETCH(int, badgeHeight);
    QFETCH(int, badgePadding);
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge, size);
    QVERIFY(host);
    QTRY_COMPARE_WITH_TIMEOUT(host->root()->width(), qreal(size.width()), kWaitMs);
    QCOMPARE(host->root()->property("infoPanelWidth").toInt(), panelWidth);
    QCOMPARE(host->item("sidePanel")->width(), qreal(panelWidth));
    QCOMPARE(host->root()->property("alarmBadgeHeight").toInt(), badgeHeight);
    QCOMPARE(host->root()->property("alarmBadgeHorizontalPadding").toInt(), badgePadding);
    // The chart ends 12 px left of the panel.
    QCOMPARE(host->item("chartPane")->width(), qreal(size.width() - panelWidth - 12));
    QVERIFY(host->item("alarmBadgePill")->width() >= 2 * badgeHeight);
    // Every value of the metric grids stays inside its card, also in the narrowest panel.
    QQuickItem* card = host->item("frameCard");
    for (const char* name : {"valueFs", "valueNyq", "valueVer", "valueHash"}) {
        QQuickItem* value = host->item(name);
        const QRectF inCard = value->mapRectToItem(card, QRectF(0, 0, value->width(), value->height()));
        QVERIFY2(inCard.right() <= card->width() - 12 + 0.5, qPrintable(QStringLiteral("%1 ends at %2 of %3").arg(name).arg(inCard.right()).arg(card->width())));
    }
    saveScreenshot(host->grab(), QStringLiteral("geometry-%1").arg(QLatin1String(QTest::currentDataTag())));
}

void TestFftChartView::tickLabelsFitTheirRoom_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("nyquist");
    QTest::addColumn<double>("ceiling");
    QTest::addColumn<bool>("frequencyAxis"); // the axis zoomed in, step by step
    QTest::addColumn<double>("ratio");       // where the zoom is anchored
    QTest::addColumn<int>("labelPixels");    // the axes' label font size; 0 keeps the chart's
    QTest::addColumn<bool>("thins");         // the rule's own interval would cut labels on the way
    // 778 x 487 is the view in the spectrum window at its default (and smallest) 800 x 600.
    const QSize window(778, 487);
    QTest::newRow("frequency, 50 Hz") << window << 50.0 << 6.0 << true << 0.5 << 0 << true;
    QTest::newRow("frequency, near 500 Hz") << window << 500.0 << 6.0 << true << 0.9 << 0 << true;
    QTest::newRow("frequency, narrow view") << QSize(640, 420) << 100.0 << 6.0 << true << 0.7 << 0 << true;
    QTest::newRow("frequency, large labels") << window << 500.0 << 6.0 << true << 0.6 << 20 << true;
    QTest::newRow("amplitude, ceiling 32000") << window << 50.0 << 32000.0 << false << 0.6 << 0 << false;
    QTest::newRow("amplitude, short view") << QSize(900, 240) << 50.0 << 16000.0 << false << 0.5 << 0 << true;
    QTest::newRow("amplitude, large labels") << window << 50.0 << 16000.0 << false << 0.3 << 20 << true;
}

// Zoomed in until the smallest span, one axis at a time: at every step both axes keep the tick
// rule's interval or thin it just enough that each label fits whole.
void TestFftChartView::tickLabelsFitTheirRoom()
{
    QFETCH(QSize, size);
    QFETCH(double, nyquist);
    QFETCH(double, ceiling);
    QFETCH(bool, frequencyAxis);
    QFETCH(double, ratio);
    QFETCH(int, labelPixels);
    QFETCH(bool, thins);
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge, size);
    QVERIFY(host);
    const double bin = nyquist / 256;
    bridge.setYAxisMax(ceiling);
    bridge.setFrameMeta({512, int(2 * nyquist), bin, nyquist, QStringLiteral("Hann")});
    for (int axis = 0; axis < 3; ++axis)
        bridge.setFftResult(axis, hump(bin, 256, nyquist / 3, ceiling / 2, nyquist / 20), nyquist);
    bridge.commitResults();
    if (labelPixels > 0) {
        for (int i = 0; i < 2; ++i) {
            QFont font = host->axis(i)->labelsFont();
            font.setPixelSize(labelPixels);
            host->axis(i)->setLabelsFont(font);
        }
    }

    // The chart is drawn again after each change of its scene: no drawing shows a cut frequency
    // label, also not between a zoom and the chart's next layout pass. (The amplitude axis can:
    // when its labels get wider, the chart first sets the new texts into the old axis width and
    // widens the axis only at its next layout pass, so one frame may show them cut.)
    QChart* chart = fft_axis_labels::chartOf(host->item("spectrumChart"));
    QVERIFY(chart);
    QStringList cutWhenDrawn;
    connect(chart->scene(), &QGraphicsScene::changed, this, [&] {
        for (const QString& label : fft_axis_labels::shownLabels(chart, true)) {
            if (label.contains(QLatin1String("...")))
                cutWhenDrawn.append(label);
        }
    });

    const char* span[] = {"xViewMin", "xViewMax", "yViewMin", "yViewMax"};
    const int lo = frequencyAxis ? 0 : 2;
    int thinned = 0;
    for (int step = 0;; ++step) {
        QString failure;
        const bool whole = QTest::qWaitFor([&] {
            failure = fft_axis_labels::checkAxis(host->root(), 0);
            if (failure.isEmpty())
                failure = fft_axis_labels::checkAxis(host->root(), 1);
            return failure.isEmpty();
        }, kWaitMs);
        QVERIFY2(whole, qPrintable(QStringLiteral("step %1: %2").arg(step).arg(failure)));
        const QValueAxis* zoomed = host->axis(frequencyAxis ? 0 : 1);
        thinned += zoomed->tickInterval() > host->call("niceTickInterval", {zoomed->max() - zoomed->min()}).toDouble();
        const double before = host->number(span[lo + 1]) - host->number(span[lo]);
        host->call("zoomAxis", {frequencyAxis, true, ratio});
        if (host->number(span[lo + 1]) - host->number(span[lo]) == before)
            break; // the smallest span
        QVERIFY(step < 30);
    }
    QCOMPARE(thinned > 0, thins);
    QVERIFY2(cutWhenDrawn.isEmpty(), qPrintable(cutWhenDrawn.join(QLatin1Char('\n'))));
    QTest::qWait(200); // let the view draw the last step
    saveScreenshot(host->grab(), QStringLiteral("tick-labels-%1").arg(QString::fromLatin1(QTest::currentDataTag())
                                                                           .replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"))));
}

// The interval follows the room: a wider view takes the rule's denser ticks back, a narrower one
// thins them again.
void TestFftChartView::tickLabelsFollowTheChartSize()
{
    FftChartSeriesBridge bridge;
    auto host = makeHost(&bridge, QSize(778, 487));
    QVERIFY(host);
    feedKnownSpectrum(bridge);
    host->root()->setProperty("xFollowing", false);
    host->root()->setProperty("xViewMin", 24.0);
    host->root()->setProperty("xViewMax", 30.25); // the rule: 0.5 Hz, labels like "27.5"
    const auto settled = [&](double interval) {
        QString failure;
        const bool ok = QTest::qWaitFor([&] {
            failure = fft_axis_labels::checkAxis(host->root(), 0);
            return failure.isEmpty() && host->axis(0)->tickInterval() == interval;
        }, kWaitMs);
        if (!ok)
            qWarning() << failure << "interval" << host->axis(0)->tickInterval() << "expected" << interval;
        return ok;
    };
    QVERIFY(settled(1.0));
    host->widget().resize(1600, 640);
    QVERIFY(settled(0.5));
    host->widget().resize(778, 487);
    QVERIFY(settled(1.0));
}

TAVIK_TEST_MAIN_WIDGETS(TestFftChartView)
#include "tst_fft_chart_view.moc"
