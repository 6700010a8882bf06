/*
 * Checks an attitude indicator and a compass by looking at the pixels they draw. A test brings
 * both labels to a known size with setLabelSize, sends angles with setAttitude, then takes each
 * label's pixmap as an image. Helpers search that image for expected colours at points worked out
 * from the dial's radius, or count pixels of a colour. The size has to be set first, because every
 * expected position depends on it. Other tests check the metrics alone, or compare pixmap cache
 * keys to see whether a repaint took place.
 */
#include "tooladi.h"

#include "test_main_widgets.h"

#include <QBoxLayout>
#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QtMath>

#include <cmath>
#include <limits>

namespace {

// These must agree with the colours the widget draws, within the margin of near(). Sky and ground
// differ by 30 in red, more than twice the margin of 14, so no pixel can match both.
const QColor kSky(100, 165, 200);
const QColor kGround(130, 110, 95);
const QColor kAircraft(230, 148, 30);
const QColor kNeedleNorth(226, 81, 65);
const QColor kCompassFace(41, 45, 46);

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// The vector holds roll, pitch and yaw in that order, in degrees. Passing false for valid makes a
// sample that the widget must ignore.
NormalizedAttitude attitude(float roll, float pitch, float yaw, bool valid = true)
{
    NormalizedAttitude a;
    a.valid = valid;
    a.eulerDeg = QVector3D(roll, pitch, yaw);
    return a;
}

// Antialiasing blends edges, so colours are compared with a margin; only opaque pixels count.
bool near(QRgb pixel, const QColor& colour, int tolerance = 14)
{
    // The margin applies to each channel by itself: with the default of 14, a sky pixel may have a
    // red value from 86 to 114.
    return qAlpha(pixel) == 255 && std::abs(qRed(pixel) - colour.red()) <= tolerance
        && std::abs(qGreen(pixel) - colour.green()) <= tolerance && std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

// A pixel of `colour` within one pixel of the point (dx, dy) from the image centre.
bool colourAround(const QImage& image, QPointF offset, const QColor& colour)
{
    const QPoint centre(image.width() / 2, image.height() / 2);
    // For a 200 pixel image the offset (0, -82) gives the point (100, 18), and the search covers
    // 99 to 101 by 17 to 19. The extra pixel takes up rounding, and the bounds check below keeps
    // the search inside the image.
    const QPoint p = centre + offset.toPoint();
    for (int y = p.y() - 1; y <= p.y() + 1; ++y) {
        for (int x = p.x() - 1; x <= p.x() + 1; ++x) {
            if (image.rect().contains(x, y) && near(image.pixel(x, y), colour))
                return true;
        }
    }
    return false;
}

// A point at `radius` from the centre, `degrees` clockwise from straight up.
QPointF clockwiseFromTop(double degrees, double radius)
{
    // The cosine is negated because y grows downwards in an image. At radius 30, 90 degrees gives
    // (30, 0), to the right, and 180 degrees gives (0, 30), straight down.
    const double rad = qDegreesToRadians(degrees);
    return {radius * std::sin(rad), -radius * std::cos(rad)};
}

QRect opaqueBounds(const QImage& image)
{
    // Starts as a null rectangle, which a union ignores, so the first pixel found sets the bounds.
    // A fully transparent image returns it unchanged, with width 0. Even faint edge pixels count,
    // unlike in near().
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The two wrong-side counts are parts of sky and ground, not additions to them.
struct DialCount
{
    int sky = 0;
    int ground = 0;
    int skyBelowHorizon = 0;
    int groundAboveHorizon = 0;
};

// Sky and ground inside the dial, and how many of them lie on the wrong side of a horizon at `horizonY`.
DialCount countSkyAndGround(const QImage& image, int radius, int horizonY)
{
    DialCount count;
    const int cx = image.width() / 2;
    const int cy = image.height() / 2;
    const int inner = radius - 4;  // keeps clear of the antialiased rim
    for (int y = cy - inner; y < cy + inner; ++y) {
        for (int x = cx - inner; x < cx + inner; ++x) {
            const int dx = x - cx;
            const int dy = y - cy;
            // Compares squares to keep to the circle without a square root.
            if (dx * dx + dy * dy > inner * inner)
                continue;
            const QRgb pixel = image.pixel(x, y);
            if (near(pixel, kSky)) {
                ++count.sky;
                // horizonY is measured downwards from the centre, and the test adds 0 or 1. With a
                // horizon at 40, sky is wrong from 41 down and ground is wrong from 38 up, so rows
                // 39 and 40 may hold either colour.
                count.skyBelowHorizon += dy > horizonY;
            } else if (near(pixel, kGround)) {
                ++count.ground;
                count.groundAboveHorizon += dy < horizonY - 1;
            }
        }
    }
    return count;
}

int countColour(const QImage& image, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixel(x, y), colour);
    }
    return n;
}

// The compass letters are white on the dark face; this keeps their shapes only.
QVector<bool> inkMask(const QImage& image, const QRect& area)
{
    // Filled row by row, so masks of areas of equal size can be compared index by index. The area
    // must lie within the image. All three channels have to exceed 150, which keeps out the red
    // needle, whose green is 81, and the dark face.
    QVector<bool> mask;
    mask.reserve(area.width() * area.height());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            mask.append(qRed(p) > 150 && qGreen(p) > 150 && qBlue(p) > 150);
        }
    }
    return mask;
}

// Returns the shared ink as a part of all ink in either mask: 30 shared pixels out of 50 give 0.6.
// Both masks must have the same length. Two empty masks give 0.0, which avoids dividing by zero
// and never counts as a match.
double overlap(const QVector<bool>& a, const QVector<bool>& b)
{
    int both = 0;
    int either = 0;
    for (int i = 0; i < a.size(); ++i) {
        both += a[i] && b[i];
        either += a[i] || b[i];
    }
    return either == 0 ? 0.0 : double(both) / either;
}

} // namespace

// QTest calls each slot once for every row of the _data slot with the same name. Each call builds
// its own widget, so rows do not influence one another.
class TestToolAdi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void metricsFollowLabelSize_data();
    void metricsFollowLabelSize();
    void dialDiameterInPixels_data();
    void dialDiameterInPixels();
    void skyAboveGroundMovesWithPitchOnly_data();
    void skyAboveGroundMovesWithPitchOnly();
    void aircraftSymbolTurnsWithRoll_data();
    void aircraftSymbolTurnsWithRoll();
    void ladderRungsBeyondFiftyAreNeverDrawn_data();
    void ladderRungsBeyondFiftyAreNeverDrawn();
    void ladderLabelsStandLeftOfTheirRungs();
    void needleTurnsCounterClockwiseWithYaw_data();
    void needleTurnsCounterClockwiseWithYaw();
    void headingHalfTurnLooksTheSameBothWays();
    void compassLettersStandAtTheirHeadings();
    void nonFiniteAnglesDrawNothingForThatAngle_data();
    void nonFiniteAnglesDrawNothingForThatAngle();
    void repaintsOnlyWhenSomethingChanged();
    void zeroSizedLabelsPaintNothing();
    void languageChangeKeepsTheInstruments();

private:
    void setLabelSize(ToolADI& tool, const QSize& labelSize);
    QImage adiImage(const ToolADI& tool) const;
    QImage compassImage(const ToolADI& tool) const;
    QImage letterReference(const QString& letter, const QSize& size) const;
    void dump(const ToolADI& tool, const QString& name) const;
};

// Runs once before the other tests, and a failure here stops them all. addApplicationFont returns
// -1 when it cannot load a font, hence the comparison with 0.
void TestToolAdi::initTestCase()
{
    // As at start-up: the built-in monospace fonts the instruments fall back on.
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DroidSansMono.ttf")) >= 0);
    QVERIFY(QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Monaco.ttf")) >= 0);
}

void TestToolAdi::setLabelSize(ToolADI& tool, const QSize& labelSize)
{
    auto* layout = qobject_cast<QBoxLayout*>(tool.layout());
    QVERIFY(layout);
    const QMargins margins = layout->contentsMargins();
    // The two labels share the width equally, so the window needs both of them plus the spacing
    // and the margins. With a spacing of 6 and margins of 9, labels of 100 by 100 need a window of
    // 224 by 118.
    tool.resize(2 * labelSize.width() + layout->spacing() + margins.left() + margins.right(),
                labelSize.height() + margins.top() + margins.bottom());
    // The window is shown at the first call only; later calls just resize it. Resizing before
    // showing lets it appear at the wanted size.
    if (!tool.isVisible()) {
        tool.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tool));
    }
    auto* adi = tool.findChild<QLabel*>("label_adi");
    auto* compass = tool.findChild<QLabel*>("label_compass");
    // A resize reaches the labels through layout and events, so the sizes are polled. Images taken
    // before that would belong to the old size.
    QTRY_COMPARE_WITH_TIMEOUT(adi->size(), labelSize, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(compass->size(), labelSize, 5000);
}

QImage TestToolAdi::adiImage(const ToolADI& tool) const
{
    // The fixed format makes alpha and colour values comparable whatever format the pixmap uses.
    // The label is found by its object name, which has to stay the same in the widget.
    return tool.findChild<QLabel*>("label_adi")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage TestToolAdi::compassImage(const ToolADI& tool) const
{
    return tool.findChild<QLabel*>("label_compass")->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Set TAVIK_ADI_DUMP_DIR to look at the drawings.
void TestToolAdi::dump(const ToolADI& tool, const QString& name) const
{
    const QString dir = qEnvironmentVariable("TAVIK_ADI_DUMP_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    QString file = name;
    // Row names hold characters unfit for file names. Each run of them becomes a single
    // underscore, so "horizon_nose up 45: all sky" turns into "horizon_nose_up_45_all_sky".
    file.replace(QRegularExpression("[^A-Za-z0-9_-]+"), "_");
    adiImage(tool).save(dir + "/" + file + "_adi.png");
    compassImage(tool).save(dir + "/" + file + "_compass.png");
}

// An upright letter as the compass writes it at the top, on the compass face.
QImage TestToolAdi::letterReference(const QString& letter, const QSize& size) const
{
    // Font, weight and box have to follow the compass's own drawing, or the overlap with the real
    // letter drops. For a 200 pixel label the diameter is 180 and the radius 90, so the box starts
    // at -90 + 18 + 4 = -68, is 14 pixels high, and the font has 12 points.
    const ToolADI::CompassMetrics m = ToolADI::compassMetrics(size);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(kCompassFace);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
    QFont font;
    font.setFamilies({"DroidSansMono", "Consolas", "DejaVu Sans Mono"});
    font.setStyleHint(QFont::Monospace);
    font.setWeight(QFont::Bold);
    font.setPointSize(m.letterFontPoints);
    painter.setFont(font);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawText(QRect(-50, -m.radius + m.diameter / 10 + 4, 100, m.diameter / 15 + 2), Qt::AlignCenter, letter);
    return image;
}

void TestToolAdi::metricsFollowLabelSize_data()
{
    // The type of each value in a row must match its column exactly, hence 8.0 for qreal and 80
    // for int.
    QTest::addColumn<QSize>("label");
    QTest::addColumn<int>("diameter");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("ladderPoints");
    QTest::addColumn<int>("rollPoints");
    QTest::addColumn<qreal>("rollOffsetX");
    QTest::addColumn<qreal>("rollOffsetY");
    QTest::addColumn<int>("needleInset");

    // The expected diameter is the smaller side less 20, but at least 16: 100 gives 80, while 30
    // and 10 both give 16. The radius is half of it, rounded down.
    QTest::newRow("100 square") << QSize(100, 100) << 80 << 40 << 8 << 9 << 8.0 << -2.0 << 10;
    QTest::newRow("30 square: smallest dial") << QSize(30, 30) << 16 << 8 << 8 << 9 << 8.0 << -2.0 << 10;
    QTest::newRow("10 square: still smallest") << QSize(10, 10) << 16 << 8 << 8 << 9 << 8.0 << -2.0 << 10;
    QTest::newRow("odd diameter halves down") << QSize(57, 57) << 37 << 18 << 8 << 9 << 8.0 << -2.0 << 10;
    QTest::newRow("smaller side counts") << QSize(300, 120) << 100 << 50 << 8 << 9 << 8.0 << -2.0 << 10;
    // This row and those after it stand in pairs on both sides of a switch. At diameter 161 the
    // ladder font is still 8 points; at 162 it becomes 162 / 18 = 9. The needle inset goes from 10
    // to 165 / 15 = 11 in the same way, and the roll labels change at 180.
    QTest::newRow("181: fixed ladder font") << QSize(181, 181) << 161 << 80 << 8 << 9 << 8.0 << -2.0 << 10;
    QTest::newRow("182: ladder font scales") << QSize(182, 182) << 162 << 81 << 9 << 9 << 8.0 << -2.0 << 10;
    QTest::newRow("184: fixed needle inset") << QSize(184, 184) << 164 << 82 << 9 << 9 << 8.0 << -2.0 << 10;
    QTest::newRow("185: needle inset scales") << QSize(185, 185) << 165 << 82 << 9 << 9 << 8.0 << -2.0 << 11;
    QTest::newRow("199: fixed roll labels") << QSize(199, 199) << 179 << 89 << 9 << 9 << 8.0 << -2.0 << 11;
    QTest::newRow("200: roll labels scale") << QSize(200, 200) << 180 << 90 << 10 << 10 << 9.0 << -3.0 << 12;
    QTest::newRow("400 square") << QSize(400, 400) << 380 << 190 << 21 << 21 << 19.0 << -6.0 << 25;
}

void TestToolAdi::metricsFollowLabelSize()
{
    QFETCH(QSize, label);
    const ToolADI::AttitudeMetrics a = ToolADI::attitudeMetrics(label);
    QTEST(a.diameter, "diameter");
    QTEST(a.radius, "radius");
    QTEST(a.ladderFontPoints, "ladderPoints");
    QTEST(a.rollFontPoints, "rollPoints");
    QTEST(a.rollOffsetX, "rollOffsetX");
    QTEST(a.rollOffsetY, "rollOffsetY");

    // Diameter and radius are compared with the same columns as above, so both instruments must
    // come out equally large for equal labels.
    const ToolADI::CompassMetrics c = ToolADI::compassMetrics(label);
    QTEST(c.diameter, "diameter");
    QTEST(c.radius, "radius");
    QTEST(c.needleInset, "needleInset");
    // This font has no lower limit, unlike the ladder's: a diameter of 80 gives 5 points and one
    // of 16 gives 1.
    QCOMPARE(c.letterFontPoints, c.diameter / 15);
}

void TestToolAdi::dialDiameterInPixels_data()
{
    QTest::addColumn<QSize>("label");
    QTest::addColumn<int>("diameter");
    QTest::newRow("100 square") << QSize(100, 100) << 80;
    QTest::newRow("30 square") << QSize(30, 30) << 16;
    QTest::newRow("wide label") << QSize(300, 120) << 100;
    QTest::newRow("200 square") << QSize(200, 200) << 180;
}

void TestToolAdi::dialDiameterInPixels()
{
    QFETCH(QSize, label);
    QFETCH(int, diameter);
    ToolADI tool;
    setLabelSize(tool, label);

    // No attitude was sent, so this also shows that the dials are painted for the new size without
    // one.
    const QImage adi = adiImage(tool);
    const QImage compass = compassImage(tool);
    QCOMPARE(adi.size(), label);
    QCOMPARE(compass.size(), label);
    // The outline's pen reaches a pixel or two beyond the circle.
    for (const QImage& image : {adi, compass}) {
        const QRect bounds = opaqueBounds(image);
        QVERIFY2(bounds.width() >= diameter && bounds.width() <= diameter + 4, qPrintable(QString::number(bounds.width())));
        QVERIFY(bounds.height() >= diameter && bounds.height() <= diameter + 4);
        // One pixel of play is needed because QRect::center() rounds when the width or height is
        // even.
        QVERIFY(std::abs(bounds.center().x() - label.width() / 2) <= 1);
        QVERIFY(std::abs(bounds.center().y() - label.height() / 2) <= 1);
    }
}

void TestToolAdi::skyAboveGroundMovesWithPitchOnly_data()
{
    QTest::addColumn<float>("roll");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<float>("yaw");
    // With a 200 pixel label the radius is 90: the horizon moves 2 pixels per degree of pitch.
    QTest::addColumn<int>("horizonY");

    QTest::newRow("level") << 0.f << 0.f << 0.f << 0;
    QTest::newRow("nose up 20") << 0.f << 20.f << 0.f << 40;
    QTest::newRow("nose down 20") << 0.f << -20.f << 0.f << -40;
    // 10.9 degrees make 21.8 pixels. The fraction is cut towards zero in both directions, giving
    // 21 here and -21 in the next row.
    QTest::newRow("nose up 10.9 truncates") << 0.f << 10.9f << 0.f << 21;
    QTest::newRow("nose down 10.9 truncates") << 0.f << -10.9f << 0.f << -21;
    QTest::newRow("nose up 45: all sky") << 0.f << 45.f << 0.f << 90;
    QTest::newRow("nose down 45: all ground") << 0.f << -45.f << 0.f << -90;
    // Roll turns the aircraft symbol and not the horizon, so the expected horizon stays level here
    // and depends on pitch alone in the next row.
    QTest::newRow("rolled 30") << 30.f << 0.f << 0.f << 0;
    QTest::newRow("rolled -120 and pitched 10") << -120.f << 10.f << 0.f << 20;
    QTest::newRow("yawed 135") << 0.f << 0.f << 135.f << 0;
}

void TestToolAdi::skyAboveGroundMovesWithPitchOnly()
{
    QFETCH(float, roll);
    QFETCH(float, pitch);
    QFETCH(float, yaw);
    QFETCH(int, horizonY);
    ToolADI tool;
    setLabelSize(tool, QSize(200, 200));
    tool.setAttitude(attitude(roll, pitch, yaw));
    dump(tool, QString("horizon_%1").arg(QTest::currentDataTag()));

    const DialCount count = countSkyAndGround(adiImage(tool), 90, horizonY);
    QCOMPARE(count.skyBelowHorizon, 0);
    QCOMPARE(count.groundAboveHorizon, 0);
    // At 90 or -90 the horizon has reached the rim and one colour fills the counted circle of
    // radius 86. Otherwise both colours must cover more than 1000 pixels, since an empty image
    // would also have nothing on the wrong side.
    if (horizonY >= 90)
        QCOMPARE(count.ground, 0);
    else
        QVERIFY(count.ground > 1000);
    if (horizonY <= -90)
        QCOMPARE(count.sky, 0);
    else
        QVERIFY(count.sky > 1000);
}

void TestToolAdi::aircraftSymbolTurnsWithRoll_data()
{
    QTest::addColumn<float>("roll");
    QTest::newRow("level") << 0.f;
    QTest::newRow("right 30") << 30.f;
    QTest::newRow("right 90: pointer at the 90 label") << 90.f;
    QTest::newRow("left 90") << -90.f;
    QTest::newRow("inverted") << 180.f;
    QTest::newRow("left 135") << -135.f;
}

void TestToolAdi::aircraftSymbolTurnsWithRoll()
{
    QFETCH(float, roll);
    ToolADI tool;
    setLabelSize(tool, QSize(200, 200));
    tool.setAttitude(attitude(roll, 0, 0));
    const QImage image = adiImage(tool);

    // d = 180: the roll pointer reaches from the rim 12 pixels inwards, the wings from 18 to 36
    // pixels out from the centre; both turn clockwise with roll.
    QVERIFY(colourAround(image, clockwiseFromTop(roll, 82), kAircraft));
    // The right wing lies a quarter turn clockwise from the pointer. At roll 30 it is sought 120
    // degrees from the top, at about (26, 15), to the right of the centre and below it.
    QVERIFY(colourAround(image, clockwiseFromTop(roll + 90, 30), kAircraft));
    QVERIFY(colourAround(image, clockwiseFromTop(roll - 90, 30), kAircraft));
    // Where the pointer would be unrolled, there is none unless it is there now.
    if (std::abs(roll) > 10)
        QVERIFY(!colourAround(image, clockwiseFromTop(0, 82), kAircraft));
}

void TestToolAdi::ladderRungsBeyondFiftyAreNeverDrawn_data()
{
    // Pitch moves the ladder along with the horizon. That brings rungs past 50 degrees to places
    // inside the dial, where their absence can be seen.
    QTest::addColumn<float>("pitch");
    QTest::addColumn<int>("rungAngle");
    QTest::addColumn<bool>("drawn");

    // Places chosen clear of the roll labels and the roll pointer.
    QTest::newRow("10 at level") << 0.f << 10 << true;
    QTest::newRow("-20 at level") << 0.f << -20 << true;
    QTest::newRow("50 at nose up 30") << 30.f << 50 << true;
    QTest::newRow("-50 at nose down 30") << -30.f << -50 << true;
    QTest::newRow("60 at nose up 20") << 20.f << 60 << false;
    QTest::newRow("-60 at nose down 20") << -20.f << -60 << false;
    QTest::newRow("70 at nose up 45") << 45.f << 70 << false;
    QTest::newRow("90 at nose up 80") << 80.f << 90 << false;
}

void TestToolAdi::ladderRungsBeyondFiftyAreNeverDrawn()
{
    QFETCH(float, pitch);
    QFETCH(int, rungAngle);
    QFETCH(bool, drawn);
    ToolADI tool;
    setLabelSize(tool, QSize(200, 200));
    tool.setAttitude(attitude(0, pitch, 0));
    const QImage image = adiImage(tool);

    // d = 180, r = 90: rungs every 30 degrees are 18 pixels long each side, the others 9.
    const int r = 90;
    // The remainder is 0 for 30 and 60 with either sign. For -50 it is -2, which still selects the
    // short length.
    const int halfLength = (rungAngle / 10) % 3 == 0 ? 18 : 9;
    // Pitch moves a rung down and its own angle moves it up, each by 2 pixels per degree. Pitch 20
    // and rung 60 give 40 - 120 = -80, near the top of the dial.
    const int y = static_cast<int>(pitch * r / 45) + rungAngle * (-r) / 45;
    const QPointF onRung(halfLength - 4, y);
    // Guards the rows themselves: a rung outside the dial would be absent for another reason, and
    // the row would prove nothing.
    QVERIFY2(std::abs(y) < r - 6, "the rung's place must lie inside the dial");
    QCOMPARE(colourAround(image, onRung, Qt::white), drawn);
    // Plain sky or ground must show at the empty place, so a dial that was not painted there does
    // not pass as a rung left out.
    if (!drawn)
        QVERIFY(colourAround(image, onRung, kSky) || colourAround(image, onRung, kGround));
}

void TestToolAdi::ladderLabelsStandLeftOfTheirRungs()
{
    ToolADI tool;
    setLabelSize(tool, QSize(200, 200));
    tool.setAttitude(attitude(0, 0, 0));
    dump(tool, "ladder_level");
    const QImage image = adiImage(tool);

    // d = 180, r = 90, rung half length 18, label box 48 wide ending 8 pixels left of the rung.
    const auto whiteIn = [&image](const QRect& relative) {
        // The wider margin of 60 accepts channels from 195 up, so the blended edges of small, thin
        // digits count as white.
        int n = 0;
        const QRect area = relative.translated(image.width() / 2, image.height() / 2);
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                n += near(image.pixel(x, y), Qt::white, 60);
        }
        return n;
    };
    // Angle 30 gives y = -60, above the centre, and -30 gives 60. The second box mirrors the first
    // on the right, from 26 outwards. It starts beyond the rung's end at 18, so any white in it
    // would be a label on the wrong side.
    for (int angle : {30, -30}) {
        const int y = angle * -90 / 45;
        QVERIFY2(whiteIn(QRect(-74, y - 6, 48, 12)) > 10, qPrintable(QString::number(angle)));
        QCOMPARE(whiteIn(QRect(26, y - 6, 48, 12)), 0);
    }
}

void TestToolAdi::needleTurnsCounterClockwiseWithYaw_data()
{
    QTest::addColumn<float>("yaw");
    QTest::newRow("north") << 0.f;
    QTest::newRow("90: red to W") << 90.f;
    QTest::newRow("-90: red to E") << -90.f;
    QTest::newRow("45") << 45.f;
    QTest::newRow("180") << 180.f;
    QTest::newRow("-180") << -180.f;
    // The last two rows check that angles beyond half a turn wrap round: 350 looks like -10, and
    // 765 is two full turns plus 45.
    QTest::newRow("350") << 350.f;
    QTest::newRow("multi-turn 765") << 765.f;
}

void TestToolAdi::needleTurnsCounterClockwiseWithYaw()
{
    QFETCH(float, yaw);
    ToolADI tool;
    setLabelSize(tool, QSize(200, 200));
    tool.setAttitude(attitude(0, 0, yaw));
    dump(tool, QString("yaw_%1").arg(QTest::currentDataTag()));
    const QImage image = compassImage(tool);

    // Counter-clockwise is a negative clockwise turn.
    QVERIFY(colourAround(image, clockwiseFromTop(-yaw, 40), kNeedleNorth));
    // The tail must be white and not red, which tells the two ends apart. At yaw 90 the red end is
    // sought at (-40, 0) on the left and the tail at (40, 0) on the right.
    QVERIFY(colourAround(image, clockwiseFromTop(180 - yaw, 40), Qt::white));
    QVERIFY(!colourAround(image, clockwiseFromTop(180 - yaw, 40), kNeedleNorth));
}

void TestToolAdi::headingHalfTurnLooksTheSameBothWays()
{
    ToolADI tool;
    setLabelSize(tool, QSize(200, 200));
    tool.setAttitude(attitude(0, 0, 180));
    const QImage plus = compassImage(tool);
    tool.setAttitude(attitude(0, 0, -180));
    const QImage minus = compassImage(tool);
    // Demands equal images pixel by pixel, so the heading does not flicker between two drawings
    // when the yaw jumps from 180 to -180. The next check makes sure that the needle is there at
    // all, pointing straight down.
    QCOMPARE(plus, minus);
    QVERIFY(colourAround(plus, QPointF(0, 40), kNeedleNorth));
}

void TestToolAdi::compassLettersStandAtTheirHeadings()
{
    const QSize size(200, 200);
    ToolADI tool;
    setLabelSize(tool, size);
    // 45 degrees keeps the needle off every letter; the card itself does not turn with yaw.
    tool.setAttitude(attitude(0, 0, 45));
    const QImage compass = compassImage(tool);

    const ToolADI::CompassMetrics m = ToolADI::compassMetrics(size);
    // For 200 pixels this is 100 - 90 + 18 + 1 = 29, and the area is 22 high. The reference
    // letter's box runs from 32 to 45, so the area encloses it with a few pixels to spare.
    const int top = size.height() / 2 - m.radius + m.diameter / 10 + 1;
    const QRect letterArea(size.width() / 2 - 20, top, 40, m.diameter / 15 + 10);

    // The order is that of the quarter turns below, because the index of the best match is
    // compared with the number of turns.
    const QStringList letters = {"N", "W", "S", "E"};
    QList<QVector<bool>> references;
    for (const QString& letter : letters)
        references.append(inkMask(letterReference(letter, size), letterArea));

    // Turning the image a quarter turn clockwise brings the letter on the left to the top, and so on.
    for (int quarter = 0; quarter < 4; ++quarter) {
        // Quarter turns move whole pixels without blending them. The size stays the same only
        // because the image is square.
        const QImage upright = compass.transformed(QTransform().rotate(90 * quarter));
        QCOMPARE(upright.size(), size);
        const QVector<bool> ink = inkMask(upright, letterArea);
        // Stays -1 when no reference shares any ink with the letter, and the failure message then
        // says "nothing".
        int best = -1;
        double bestOverlap = 0;
        for (int i = 0; i < references.size(); ++i) {
            const double o = overlap(ink, references[i]);
            if (o > bestOverlap) {
                bestOverlap = o;
                best = i;
            }
        }
        QVERIFY2(best == quarter, qPrintable(QString("expected %1, looks like %2 (overlap %3)")
                                                .arg(letters[quarter], best < 0 ? "nothing" : letters[best])
                                                .arg(bestOverlap)));
        // The best of four poor matches would still be a winner, so it must also share more than
        // half of its ink.
        QVERIFY(bestOverlap > 0.5);
    }
}

void TestToolAdi::nonFiniteAnglesDrawNothingForThatAngle_data()
{
    QTest::addColumn<float>("roll");
    QTest::addColumn<float>("pitch");
    QTest::addColumn<float>("yaw");
    QTest::newRow("NaN pitch") << 0.f << kNaN << 0.f;
    QTest::newRow("NaN roll") << kNaN << 0.f << 0.f;
    QTest::newRow("NaN yaw") << 0.f << 0.f << kNaN;
    QTest::newRow("infinite pitch") << 0.f << kInf << 0.f;
    QTest::newRow("minus infinite yaw") << 0.f << 0.f << -kInf;
    QTest::newRow("all NaN") << kNaN << kNaN << kNaN;
    // These values are near the largest float but still finite, so the symbol and the needle must
    // be drawn while sky and ground must not.
    QTest::newRow("huge finite angles") << 3e38f << 3e38f << -3e38f;
}

void TestToolAdi::nonFiniteAnglesDrawNothingForThatAngle()
{
    QFETCH(float, roll);
    QFETCH(float, pitch);
    QFETCH(float, yaw);
    ToolADI tool;
    setLabelSize(tool, QSize(200, 200));
    tool.setAttitude(attitude(roll, pitch, yaw));
    dump(tool, QString("nonfinite_%1").arg(QTest::currentDataTag()));
    const QImage adi = adiImage(tool);
    const QImage compass = compassImage(tool);

    const DialCount count = countSkyAndGround(adi, 90, 0);
    // Sky and ground are expected only for a finite pitch below 90 degrees either way. Both the
    // non-finite rows and the huge one go to the other branch.
    if (std::isfinite(pitch) && std::abs(pitch) < 90) {
        QVERIFY(count.sky > 1000 && count.ground > 1000);
    } else {
        QCOMPARE(count.sky, 0);
        QCOMPARE(count.ground, 0);
    }
    // The wings and pointer, or none of them.
    QCOMPARE(countColour(adi, kAircraft) > 100, std::isfinite(roll));
    // Each angle is judged alone: a NaN yaw removes the needle and leaves the aircraft symbol in
    // place.
    QCOMPARE(countColour(compass, kNeedleNorth) > 100, std::isfinite(yaw));
    // The fixed parts are always there: outline and compass face.
    QVERIFY(opaqueBounds(adi).width() >= 180);
    // A full circle of radius 90 has about 25400 pixels, which leaves ample room for the letters
    // and the needle.
    QVERIFY(countColour(compass, kCompassFace) > 10000);

    // A good sample afterwards draws everything again.
    tool.setAttitude(attitude(0, 0, 0));
    QVERIFY(countColour(adiImage(tool), kAircraft) > 100);
    QVERIFY(countColour(compassImage(tool), kNeedleNorth) > 100);
}

void TestToolAdi::repaintsOnlyWhenSomethingChanged()
{
    ToolADI tool;
    setLabelSize(tool, QSize(120, 120));
    auto* adi = tool.findChild<QLabel*>("label_adi");
    auto* compass = tool.findChild<QLabel*>("label_compass");
    tool.setAttitude(attitude(10, 5, 20));
    // The cache key of a pixmap changes when its contents are replaced, so an equal key shows that
    // nothing was painted anew.
    const qint64 adiKey = adi->pixmap().cacheKey();
    const qint64 compassKey = compass->pixmap().cacheKey();

    // The angles differ from the last ones but the sample is not valid, so neither picture may
    // change.
    tool.setAttitude(attitude(-40, 30, 100, false));
    QCOMPARE(adi->pixmap().cacheKey(), adiKey);
    QCOMPARE(compass->pixmap().cacheKey(), compassKey);

    tool.setOrientationPreset(OrientationPreset::RfuEnu312);
    QCOMPARE(adi->pixmap().cacheKey(), adiKey);

    // Another preset must repaint both instruments at once, without waiting for a new sample.
    tool.setOrientationPreset(OrientationPreset::FluNwuZyx);
    QVERIFY(adi->pixmap().cacheKey() != adiKey);
    QVERIFY(compass->pixmap().cacheKey() != compassKey);
}

void TestToolAdi::zeroSizedLabelsPaintNothing()
{
    ToolADI tool;
    setLabelSize(tool, QSize(120, 120));
    auto* adi = tool.findChild<QLabel*>("label_adi");
    auto* compass = tool.findChild<QLabel*>("label_compass");
    // Taken at a real size, to show later that the old pictures were neither replaced nor cleared.
    const qint64 adiKey = adi->pixmap().cacheKey();
    const qint64 compassKey = compass->pixmap().cacheKey();

    setLabelSize(tool, QSize(0, 0));
    // The new angles would normally cause a repaint; with labels of no size it must be left out.
    tool.setAttitude(attitude(10, 10, 10));
    QCOMPARE(adi->pixmap().cacheKey(), adiKey);
    QCOMPARE(compass->pixmap().cacheKey(), compassKey);
}

void TestToolAdi::languageChangeKeepsTheInstruments()
{
    ToolADI tool;
    setLabelSize(tool, QSize(150, 150));
    tool.setAttitude(attitude(0, 10, 30));
    const QImage before = adiImage(tool);
    const QImage compassBefore = compassImage(tool);

    QEvent change(QEvent::LanguageChange);
    // Sent directly and handled before the call returns, so nothing has to be polled. No
    // translator is installed, and the title therefore keeps its source text.
    QCoreApplication::sendEvent(&tool, &change);
    QCOMPARE(tool.windowTitle(), QStringLiteral("Form"));
    // A QLabel drops its pixmap when it is given a text, so retranslating the form must not leave
    // the instruments blank.
    QCOMPARE(adiImage(tool), before);
    QCOMPARE(compassImage(tool), compassBefore);
}

// The include below is needed because the class with Q_OBJECT is declared in a source file, and
// its meta-object code has to be compiled together with it.
TAVIK_TEST_MAIN_WIDGETS(TestToolAdi)
#include "tst_tooladi.moc"
