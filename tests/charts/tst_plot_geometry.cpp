// The widget-free geometry of the waveform plot: where ticks go and how their labels read, how
// the tick ladder thins labels that would collide, and the line mesh with its simplification.

#include "axis_ticks.h"
#include "plot_line_mesh.h"

#include "test_main.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The time axis' ladder of the chart view.
const QList<double> kTimeSteps = {0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600};

// A monospace stand-in for font metrics: 7 px per character.
double sevenPerChar(const QString& text)
{
    return 7.0 * text.size();
}

double distanceToSegment(const QPointF& p, const QPointF& a, const QPointF& b)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length2 = dx * dx + dy * dy;
    double t = length2 > 0 ? ((p.x() - a.x()) * dx + (p.y() - a.y()) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x() - (a.x() + t * dx), p.y() - (a.y() + t * dy));
}

// The farthest any input point lies from the simplified line of its run.
double worstDeviation(const std::vector<QPointF>& input, const std::vector<QPointF>& screen)
{
    double worst = 0.0;
    for (const QPointF& p : input) {
        double best = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < screen.size(); ++i)
            best = std::min(best, distanceToSegment(p, screen[i - 1], screen[i]));
        if (screen.size() == 1)
            best = std::hypot(p.x() - screen[0].x(), p.y() - screen[0].y());
        worst = std::max(worst, best);
    }
    return worst;
}

} // namespace

class TestPlotGeometry : public QObject
{
    Q_OBJECT

private slots:
    void tickValues_data();
    void tickValues();
    void minorTicksSkipMajors();
    void labelFormats_data();
    void labelFormats();
    void ladder_data();
    void ladder();
    void labelsThinUntilTheyFit_data();
    void labelsThinUntilTheyFit();
    void meshQuadsAroundSegments();
    void meshBreaksAtNonFinitePoints();
    void simplificationStaysWithinTolerance_data();
    void simplificationStaysWithinTolerance();
    void simplificationKeepsTurnsAndEnds();
};

void TestPlotGeometry::tickValues_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("anchor");
    QTest::addColumn<double>("interval");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("time axis, ends on ticks") << -10.0 << 0.0 << 0.0 << 2.0 << QList<double>{-10, -8, -6, -4, -2, 0};
    QTest::newRow("value axis with a margin") << -34.56 << 34.56 << -40.0 << 10.0
                                              << QList<double>{-30, -20, -10, 0, 10, 20, 30};
    // 0.1 steps do not add up exactly; the tick at zero must still be zero.
    QTest::newRow("inexact steps land on zero") << -0.3 << 0.3 << -0.3 << 0.1
                                                << QList<double>{-0.3, -0.2, -0.1, 0.0, 0.1, 0.2, 0.3};
    QTest::newRow("no tick inside") << 0.2 << 0.8 << 0.0 << 1.0 << QList<double>{};
    QTest::newRow("empty interval") << 0.0 << 1.0 << 0.0 << 0.0 << QList<double>{};
    QTest::newRow("not finite") << kNaN << 1.0 << 0.0 << 0.1 << QList<double>{};
    QTest::newRow("more than the axis can hold") << 0.0 << 1e9 << 0.0 << 1.0 << QList<double>{};
}

void TestPlotGeometry::tickValues()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, anchor);
    QFETCH(double, interval);
    QFETCH(QList<double>, expected);

    const QList<double> ticks = axis_ticks::tickValues(min, max, anchor, interval);
    QCOMPARE(ticks.size(), expected.size());
    for (qsizetype i = 0; i < ticks.size(); ++i) {
        QVERIFY2(std::abs(ticks[i] - expected[i]) < 1e-9, qPrintable(QString::number(ticks[i])));
        if (expected[i] == 0.0)
            QVERIFY(!std::signbit(ticks[i]));
    }
}

void TestPlotGeometry::minorTicksSkipMajors()
{
    QCOMPARE(axis_ticks::minorTickValues(-10.0, 0.0, 0.0, 2.0, 1), (QList<double>{-9, -7, -5, -3, -1}));
    QCOMPARE(axis_ticks::minorTickValues(0.0, 1.0, 0.0, 0.5, 0), QList<double>{});
    const QList<double> three = axis_ticks::minorTickValues(0.0, 1.0, 0.0, 1.0, 3);
    QCOMPARE(three.size(), 3);
    QVERIFY(std::abs(three[1] - 0.5) < 1e-12);
}

void TestPlotGeometry::labelFormats_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    QTest::newRow("one decimal") << -10.0 << "%0.1f" << "-10.0";
    QTest::newRow("no decimals") << 101325.4 << "%0.0f" << "101325";
    QTest::newRow("three decimals") << 0.0125 << "%0.3f" << "0.013";
    QTest::newRow("negative zero after rounding") << -0.0004 << "%0.2f" << "0.00";
    QTest::newRow("negative zero") << -0.0 << "%0.1f" << "0.0";
    QTest::newRow("width and flags") << 2.5 << "%5.2f" << "2.50";
    QTest::newRow("C's default precision") << 1.0 << "%f" << "1.000000";
    QTest::newRow("anything else is %g") << 1234.5 << "%s%n" << "1234.5";
}

void TestPlotGeometry::labelFormats()
{
    QFETCH(double, value);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(axis_ticks::formatLabel(value, format), expected);
}

void TestPlotGeometry::ladder_data()
{
    QTest::addColumn<double>("interval");
    QTest::addColumn<bool>("timeLadder");
    QTest::addColumn<double>("next");

    QTest::newRow("decades: 1 to 2") << 1.0 << false << 2.0;
    QTest::newRow("decades: 2 to 5") << 0.2 << false << 0.5;
    QTest::newRow("decades: 5 to 10") << 50.0 << false << 100.0;
    QTest::newRow("decades: between rungs") << 3.0 << false << 5.0;
    QTest::newRow("time: 1 to 2") << 1.0 << true << 2.0;
    QTest::newRow("time: 10 to 15") << 10.0 << true << 15.0;
    QTest::newRow("time: past the last rung") << 3600.0 << true << 5000.0;
}

void TestPlotGeometry::ladder()
{
    QFETCH(double, interval);
    QFETCH(bool, timeLadder);
    QFETCH(double, next);
    QCOMPARE(axis_ticks::nextInterval(interval, timeLadder ? kTimeSteps : QList<double>{}), next);
}

void TestPlotGeometry::labelsThinUntilTheyFit_data()
{
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("interval");
    QTest::addColumn<bool>("timeLadder");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("lengthPx");
    QTest::addColumn<double>("expected");

    // Ten seconds at 2 s ticks: "-10.0" is 35 px, so 2 s ticks need 43 px each.
    QTest::newRow("wide plot keeps the rule") << -10.0 << 0.0 << 2.0 << true << "%0.1f" << 600.0 << 2.0;
    QTest::newRow("narrow pane thins the ticks") << -10.0 << 0.0 << 2.0 << true << "%0.1f" << 180.0 << 5.0;
    QTest::newRow("very narrow keeps one tick") << -10.0 << 0.0 << 2.0 << true << "%0.1f" << 20.0 << 15.0;
    QTest::newRow("value axis steps by decades") << -34.0 << 34.0 << 10.0 << false << "%0.1f" << 150.0 << 20.0;
}

void TestPlotGeometry::labelsThinUntilTheyFit()
{
    QFETCH(double, min);
    QFETCH(double, max);
    QFETCH(double, interval);
    QFETCH(bool, timeLadder);
    QFETCH(QString, format);
    QFETCH(double, lengthPx);
    QFETCH(double, expected);

    const double gap = 8.0;
    const axis_ticks::Fit fit = axis_ticks::fitTicks(min, max, 0.0, interval, timeLadder ? kTimeSteps : QList<double>{},
                                                     format, lengthPx, gap, sevenPerChar);
    QCOMPARE(fit.interval, expected);
    // Never finer than the rule, and every pair of neighbours apart by their width and the gap.
    QVERIFY(fit.interval >= interval);
    QVERIFY(fit.ticks.size() <= axis_ticks::tickValues(min, max, 0.0, interval).size());
    for (qsizetype i = 1; i < fit.ticks.size(); ++i) {
        const double spacing = (fit.ticks[i].value - fit.ticks[i - 1].value) / (max - min) * lengthPx;
        const double needed = (sevenPerChar(fit.ticks[i].label) + sevenPerChar(fit.ticks[i - 1].label)) / 2 + gap;
        QVERIFY2(spacing >= needed, qPrintable(fit.ticks[i].label));
    }
}

void TestPlotGeometry::meshQuadsAroundSegments()
{
    const std::vector<QPointF> screen = {{10, 10}, {20, 10}, {20, 30}};
    QCOMPARE(plot_line_mesh::segmentCount(screen), 2);
    std::vector<plot_line_mesh::Vertex> vertices(8);
    std::vector<std::uint32_t> indices(12);
    QCOMPARE(plot_line_mesh::build(screen, 1.0f, vertices.data(), indices.data(), 100), 2);

    // The horizontal segment: lengthened by the half width, widened by it and half a pixel.
    QCOMPARE(vertices[0].x, 9.0f);
    QCOMPARE(vertices[0].y, 11.5f);
    QCOMPARE(vertices[1].y, 8.5f);
    QCOMPARE(vertices[2].x, 21.0f);
    QCOMPARE(vertices[0].edge, 1.5f);
    QCOMPARE(vertices[1].edge, -1.5f);
    // Two triangles per quad, numbered from the given first vertex.
    QCOMPARE(indices[0], 100u);
    QCOMPARE(indices[5], 103u);
    QCOMPARE(indices[6], 104u);
    for (std::uint32_t index : indices)
        QVERIFY(index >= 100 && index < 108);
}

void TestPlotGeometry::meshBreaksAtNonFinitePoints()
{
    const QPointF points[] = {{0, 0}, {1, 1}, {2, kNaN}, {3, 3}, {4, 4}, {5, 5}};
    std::vector<QPointF> screen;
    plot_line_mesh::toScreen(points, 6, {}, 0.0, screen);
    // A gap, not a line across it: (0,0)-(1,1), then (3,3)-(5,5) as one straight segment.
    QCOMPARE(plot_line_mesh::segmentCount(screen), 2);
    QVERIFY(std::isnan(screen[2].x()));

    // A point that maps outside any range breaks the line too; the lone points on either side
    // are drawn as dots, one far off screen but still a finite one.
    const QPointF far[] = {{0, 0}, {1, 1e300}, {2, 2}};
    plot_line_mesh::toScreen(far, 3, {1.0, 0.0, 1e300, 0.0}, 0.25, screen);
    QCOMPARE(plot_line_mesh::segmentCount(screen), 2);
    QCOMPARE(screen.back(), QPointF(2, 1e6));
}

void TestPlotGeometry::simplificationStaysWithinTolerance_data()
{
    QTest::addColumn<int>("shape");
    QTest::newRow("slow sine, two points per pixel") << 0;
    QTest::newRow("noise, min and max per pixel") << 1;
    QTest::newRow("steps") << 2;
}

void TestPlotGeometry::simplificationStaysWithinTolerance()
{
    QFETCH(int, shape);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0.0, 6.0);
    std::vector<QPointF> input;
    for (int i = 0; i < 920; ++i) {
        const double x = i * 0.5;
        double y = 50.0;
        if (shape == 0)
            y += 30.0 * std::sin(x / 40.0);
        else if (shape == 1)
            y += noise(random);
        else
            y += (i / 100) % 2 ? 20.0 : -20.0;
        input.emplace_back(x, y);
    }
    std::vector<QPointF> screen;
    plot_line_mesh::toScreen(input.data(), int(input.size()), {}, plot_line_mesh::kTolerancePx, screen);
    QVERIFY(worstDeviation(input, screen) <= plot_line_mesh::kTolerancePx + 1e-9);
    QCOMPARE(screen.front(), input.front());
    QCOMPARE(screen.back(), input.back());
    // What the simplification is for: a smooth line needs far fewer segments; noise keeps its
    // detail.
    if (shape == 0)
        QVERIFY2(screen.size() < input.size() / 4, qPrintable(QString::number(screen.size())));
    if (shape == 1)
        QVERIFY(screen.size() > input.size() / 2);
}

void TestPlotGeometry::simplificationKeepsTurnsAndEnds()
{
    // A spike that goes up and comes back along the same column: both turns stay.
    const QPointF spike[] = {{0, 0}, {10, 0}, {10, -40}, {10, 0}, {20, 0}};
    std::vector<QPointF> screen;
    plot_line_mesh::toScreen(spike, 5, {}, plot_line_mesh::kTolerancePx, screen);
    QCOMPARE(screen.size(), std::size_t(5));
    QCOMPARE(screen[2], QPointF(10, -40));

    // Points on one straight line collapse to its ends; a single point stays a point.
    const QPointF line[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    plot_line_mesh::toScreen(line, 4, {}, plot_line_mesh::kTolerancePx, screen);
    QCOMPARE(screen, (std::vector<QPointF>{{0, 0}, {3, 3}}));
    const QPointF one[] = {{5, 5}};
    plot_line_mesh::toScreen(one, 1, {}, plot_line_mesh::kTolerancePx, screen);
    QCOMPARE(plot_line_mesh::segmentCount(screen), 1);
}

TAVIK_TEST_MAIN_CORE(TestPlotGeometry)
#include "tst_plot_geometry.moc"
