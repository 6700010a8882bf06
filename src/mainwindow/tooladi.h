#pragma once

#include "attitude_convention.h"
#include "product_profile.h"

#include <QWidget>

#include <memory>

class QPixmap;
class QSize;

namespace Ui {
class ToolADI;
}

// The selected node's attitude as two instruments side by side: an attitude indicator (sky and
// ground moving with pitch, a pitch ladder, a fixed roll scale and an aircraft symbol turning with
// roll) and a compass whose needle turns with yaw. Both are painted into their labels' pixmaps at
// each call of updateADI(); the main window calls it only when the frame or the selection changed.
class ToolADI : public QWidget
{
    Q_OBJECT

public:
    // Sizes of the attitude dial for a label size, in pixels and points. The drawing is laid out
    // in integer steps, so that a dial looks the same at a given size whatever the platform.
    struct AttitudeMetrics
    {
        int size = 0;              // the label's smaller side
        int diameter = 0;          // of the dial
        int radius = 0;
        int ladderFontPoints = 0;  // pitch ladder labels
        int rollFontPoints = 0;    // roll scale labels
        qreal rollOffsetX = 0;     // shifts of the roll scale labels
        qreal rollOffsetY = 0;
    };
    struct CompassMetrics
    {
        int size = 0;
        int diameter = 0;
        int radius = 0;
        int letterFontPoints = 0;  // N, W, S, E
        int needleInset = 0;       // gap between the needle's tips and the rim ticks
    };

    explicit ToolADI(QWidget* parent = nullptr);
    ~ToolADI() override;

    // Only repaints on a change; the drawing itself needs the angles alone, which already arrive
    // in the display convention of the preset.
    void setOrientationPreset(OrientationPreset preset);

    static AttitudeMetrics attitudeMetrics(const QSize& labelSize);
    static CompassMetrics compassMetrics(const QSize& labelSize);

public slots:
    void setAttitude(const NormalizedAttitude& attitude);
    void updateADI();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap paintAttitude(const QSize& size, qreal devicePixelRatio) const;
    QPixmap paintCompass(const QSize& size, qreal devicePixelRatio) const;

    std::unique_ptr<Ui::ToolADI> ui;
    OrientationPreset preset = OrientationPreset::RfuEnu312;
    float pitchDeg = 0.0f;
    float rollDeg = 0.0f;
    float yawDeg = 0.0f;
};
