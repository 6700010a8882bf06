#pragma once

#include "product_profile.h"
#include "stream_types.h"

#include <QQuaternion>
#include <QVector3D>

// The device's X, Y and Z axes expressed in scene coordinates.
struct BodyAxesBasis
{
    QVector3D axisX{1, 0, 0};
    QVector3D axisY{0, 1, 0};
    QVector3D axisZ{0, 0, 1};
};

struct NormalizedAttitude
{
    bool valid = false;
    bool usedQuaternion = false;
    QQuaternion quaternion{1, 0, 0, 0};  // scene frame
    QVector3D eulerDeg{0, 0, 0};         // x roll, y pitch, z yaw, display convention
    BodyAxesBasis axes;
};

struct DisplayAttitude
{
    QQuaternion quaternion{1, 0, 0, 0};
    BodyAxesBasis axes;
};

namespace attitude_convention {

BodyAxesBasis bodyAxes(OrientationPreset preset);
DisplayAttitude toDisplayAttitude(float roll, float pitch, float yaw, OrientationPreset preset);
QQuaternion toDisplayQuaternion(float roll, float pitch, float yaw, OrientationPreset preset);
QVector3D displayEulerFromQuaternion(const QQuaternion& q);
QVector3D relativeDisplayEuler(const QQuaternion& q, const QQuaternion& home);
NormalizedAttitude normalizeAttitude(const NodeSnapshot& node, OrientationPreset preset);

} // namespace attitude_convention

Q_DECLARE_METATYPE(NormalizedAttitude)
