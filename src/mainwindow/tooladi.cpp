#include "tooladi.h"
#include "ui_tooladi.h"

#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace {

const QColor kSky(100, 165, 200);
const QColor kGround(130, 110, 95);
const QColor kAircraft(230, 148, 30);
const QColor kCompassFace(41, 45, 46);
const QColor kNeedleNorth(226, 81, 65);

// The dial never gets smaller than this, so that a squeezed window still shows a recognisable
// instrument instead of a dot.
constexpr int kMinimumDiameter = 16;
// Room left around the dial inside its label.
constexpr int kDialMargin = 20;
// 45 degrees of pitch move the horizon by one radius.
constexpr float kPitchPerRadius = 45.0f;

// Above these sizes the texts scale with the dial; below, fixed sizes stay readable.
constexpr int kLadderScaleFrom = 181;
constexpr int kRollScaleFrom = 199;
constexpr int kNeedleScaleFrom = 184;

// The device fonts the instruments were drawn with first, then a monospace family that the
// program ships, so that the numbers stay fixed-width where the first two are not installed.
const QStringList kLadderFamilies = {QStringLiteral("Droid Sans Mono"), QStringLiteral("Consolas"),
                                     QStringLiteral("DejaVu Sans Mono")};
const QStringList kCompassFamilies = {QStringLiteral("DroidSansMono"), QStringLiteral("Consolas"),
                                      QStringLiteral("DejaVu Sans Mono")};

QFont instrumentFont(const QStringList& families, int points)
{
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::Monospace);
    font.setWeight(QFont::Bold);
    font.setPointSize(points);
    return font;
}

int dialDiameter(const QSize& labelSize)
{
    return std::max(std::min(labelSize.width(), labelSize.height()) - kDialMargin, kMinimumDiameter);
}

QPixmap blankPixmap(const QSize& size, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(qRound(size.width() * devicePixelRatio), qRound(size.height() * devicePixelRatio)));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void centreOrigin(QPainter& painter, const QSize& size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(size.width() / 2.0, size.height() / 2.0);
}

// Sky, ground, horizon and pitch ladder, moved down by the pitch. Rungs whose end lies further
// from the moved centre than the dial's rim plus a margin are left out; the clip hides the rest.
void paintHorizon(QPainter& painter, const ToolADI::AttitudeMetrics& m, float pitchDeg)
{
    const int d = m.diameter;
    const int r = m.radius;
    // Far enough to move everything out of the dial; keeps the conversion to int defined.
    const float maxShift = 4.0f * d;
    const int shift = static_cast<int>(std::clamp(pitchDeg * r / kPitchPerRadius, -maxShift, maxShift));

    painter.save();
    painter.translate(0, shift);

    painter.setPen(Qt::NoPen);
    painter.setBrush(kSky);
    painter.drawRect(QRect(-d, -2 * d, 2 * d, 2 * d));
    painter.setBrush(kGround);
    painter.drawRect(QRect(-d, 0, 2 * d, 2 * d));

    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(-d, 0, d, 0);

    const int fl = m.ladderFontPoints;
    const int lw = std::max(4 * fl, 48);
    painter.setFont(instrumentFont(kLadderFamilies, fl));
    painter.setPen(QPen(Qt::white, 2));
    for (int a = -90; a <= 90; a += 10) {
        const int i = a / 10;
        const bool major = i % 3 == 0;
        int hl = major ? d / 10 : d / 20;
        if (a == 0)
            hl = static_cast<int>((d / 10) * 1.8);
        const int y = a * (-r) / 45;
        if (std::sqrt(static_cast<double>(hl * hl + y * y)) > d / 10 + r)
            continue;
        painter.drawLine(-hl, y, hl, y);
        if (major && a != 0) {
            painter.drawText(QRect(-8 - hl - lw, y - fl / 2 - 1, lw, fl + 6), Qt::AlignRight | Qt::AlignVCenter,
                             QString::number(a));
        }
    }
    painter.restore();
}

// Ticks every 30 degrees, longer at the four quarters, and the four angle labels; fixed on the dial.
void paintRollScale(QPainter& painter, const ToolADI::AttitudeMetrics& m)
{
    const int d = m.diameter;
    const int r = m.radius;
    painter.setPen(QPen(Qt::black, 3));
    painter.save();
    for (int tick = 0; tick < 12; ++tick) {
        const int length = tick % 3 == 0 ? d / 20 : d / 30;
        painter.drawLine(0, -r, 0, -r + length);
        painter.rotate(30);
    }
    painter.restore();

    const qreal fs = m.rollFontPoints;
    const qreal q = r - fs - 14;
    const qreal o = m.rollOffsetY;
    const qreal mx = m.rollOffsetX;
    const qreal bw = std::max(4 * fs, qreal(50));
    const qreal bh = fs + 6;
    const int align = Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter;
    painter.setFont(instrumentFont(kLadderFamilies, m.rollFontPoints));
    painter.drawText(QRectF(-fs - mx, o - q, bw, bh), align, QStringLiteral("0"));
    painter.drawText(QRectF(-q - mx, o - fs / 2, bw, bh), align, QStringLiteral("-90"));
    painter.drawText(QRectF(q - 2 * fs - mx, o - fs / 2, bw, bh), align, QStringLiteral("90"));
    painter.drawText(QRectF(-fs - mx, q - fs + o, bw, bh), align, QStringLiteral("180"));
}

void paintAircraft(QPainter& painter, const ToolADI::AttitudeMetrics& m, float rollDeg)
{
    const int d = m.diameter;
    const int r = m.radius;
    const int wing = d / 10;
    const int half = d / 20;
    painter.save();
    painter.rotate(rollDeg);
    painter.setBrush(kAircraft);
    painter.setPen(QPen(Qt::black, 3));
    painter.drawPolygon(QPolygon({QPoint(wing, 0), QPoint(2 * wing, -half), QPoint(2 * wing, half)}), Qt::OddEvenFill);
    painter.drawPolygon(QPolygon({QPoint(-wing, 0), QPoint(-2 * wing, -half), QPoint(-2 * wing, half)}), Qt::OddEvenFill);
    painter.drawLine(wing, 0, 5, 0);
    painter.drawLine(-wing, 0, -5, 0);
    painter.drawPolygon(QPolygon({QPoint(0, -r), QPoint(-(d / 28), -r + d / 14), QPoint(d / 28, -r + d / 14)}));
    painter.restore();
}

void paintCompassCard(QPainter& painter, const ToolADI::CompassMetrics& m)
{
    const int d2 = m.diameter;
    const int r2 = m.radius;
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(kCompassFace);
    painter.drawEllipse(QRect(-r2, -r2, d2, d2));

    static const QString kLetters[4] = {QStringLiteral("N"), QStringLiteral("W"), QStringLiteral("S"),
                                        QStringLiteral("E")};
    painter.setFont(instrumentFont(kCompassFamilies, m.letterFontPoints));
    painter.setPen(QPen(Qt::white, 2));
    painter.save();
    for (int k = 0; k < 12; ++k) {
        if (k % 3 == 0) {
            painter.drawLine(0, -r2, 0, -r2 + d2 / 10);
            painter.drawText(QRect(-50, -r2 + d2 / 10 + 4, 100, d2 / 15 + 2), Qt::AlignCenter, kLetters[k / 3]);
        } else {
            painter.drawLine(0, -r2, 0, -r2 + d2 / 20);
        }
        // Counter-clockwise, so that W follows N on the left as on a map.
        painter.rotate(-30);
    }
    painter.restore();
}

void paintNeedle(QPainter& painter, const ToolADI::CompassMetrics& m, float yawDeg)
{
    const int d2 = m.diameter;
    const int r2 = m.radius;
    const int tip = r2 - d2 / 25 - m.needleInset;
    const int halfWidth = d2 / 10;
    painter.save();
    // A positive yaw turns the needle counter-clockwise.
    painter.rotate(-yawDeg);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kNeedleNorth);
    painter.drawPolygon(QPolygon({QPoint(0, -tip), QPoint(-halfWidth, 0), QPoint(halfWidth, 0)}));
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygon({QPoint(0, tip), QPoint(-halfWidth, 0), QPoint(halfWidth, 0)}));
    painter.restore();
}

} // namespace

ToolADI::ToolADI(QWidget* parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ToolADI>())
{
    ui->setupUi(this);
    updateADI();
}

ToolADI::~ToolADI() = default;

ToolADI::AttitudeMetrics ToolADI::attitudeMetrics(const QSize& labelSize)
{
    AttitudeMetrics m;
    m.size = std::min(labelSize.width(), labelSize.height());
    m.diameter = dialDiameter(labelSize);
    m.radius = m.diameter / 2;
    m.ladderFontPoints = m.size > kLadderScaleFrom ? m.diameter / 18 : 8;
    const bool largeRoll = m.size > kRollScaleFrom;
    m.rollFontPoints = largeRoll ? m.diameter / 18 : 9;
    m.rollOffsetY = largeRoll ? -(m.diameter / 60) : -2;
    m.rollOffsetX = largeRoll ? m.diameter / 20 : 8;
    return m;
}

ToolADI::CompassMetrics ToolADI::compassMetrics(const QSize& labelSize)
{
    CompassMetrics m;
    m.size = std::min(labelSize.width(), labelSize.height());
    m.diameter = dialDiameter(labelSize);
    m.radius = m.diameter / 2;
    m.letterFontPoints = m.diameter / 15;
    m.needleInset = m.size > kNeedleScaleFrom ? m.diameter / 15 : 10;
    return m;
}

void ToolADI::setOrientationPreset(OrientationPreset newPreset)
{
    if (newPreset == preset)
        return;
    preset = newPreset;
    updateADI();
}

void ToolADI::setAttitude(const NormalizedAttitude& attitude)
{
    if (!attitude.valid)
        return;
    pitchDeg = attitude.eulerDeg.y();
    rollDeg = attitude.eulerDeg.x();
    yawDeg = attitude.eulerDeg.z();
    updateADI();
}

void ToolADI::updateADI()
{
    QLabel* adiLabel = ui->label_adi;
    if (adiLabel->width() <= 0 || adiLabel->height() <= 0)
        return;
    adiLabel->setPixmap(paintAttitude(adiLabel->size(), adiLabel->devicePixelRatioF()));

    QLabel* compassLabel = ui->label_compass;
    if (compassLabel->width() <= 0 || compassLabel->height() <= 0)
        return;
    compassLabel->setPixmap(paintCompass(compassLabel->size(), compassLabel->devicePixelRatioF()));
}

// An angle that is not a number (a corrupt sample) leaves out what it would move; nothing else.
QPixmap ToolADI::paintAttitude(const QSize& size, qreal devicePixelRatio) const
{
    const AttitudeMetrics m = attitudeMetrics(size);
    const qreal d = m.diameter;
    const QRectF dial(-d / 2, -d / 2, d, d);

    QPixmap pixmap = blankPixmap(size, devicePixelRatio);
    QPainter painter(&pixmap);
    centreOrigin(painter, size);

    QPainterPath clip;
    clip.addEllipse(dial);
    painter.setClipPath(clip);
    if (std::isfinite(pitchDeg))
        paintHorizon(painter, m, pitchDeg);
    paintRollScale(painter, m);
    if (std::isfinite(rollDeg))
        paintAircraft(painter, m, rollDeg);

    painter.setClipping(false);
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(dial);
    return pixmap;
}

QPixmap ToolADI::paintCompass(const QSize& size, qreal devicePixelRatio) const
{
    const CompassMetrics m = compassMetrics(size);
    QPixmap pixmap = blankPixmap(size, devicePixelRatio);
    QPainter painter(&pixmap);
    centreOrigin(painter, size);
    paintCompassCard(painter, m);
    if (std::isfinite(yawDeg))
        paintNeedle(painter, m, yawDeg);
    return pixmap;
}

void ToolADI::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateADI();
}

void ToolADI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        // Setting the labels' (empty) texts drops their pixmaps; without a repaint the instruments
        // would stay blank until the next frame, or for good while the stream stands still.
        updateADI();
    }
    QWidget::changeEvent(event);
}
