#include "attitude_convention.h"

#include <QGenericMatrix>

#include <algorithm>
#include <cmath>

namespace attitude_convention {

namespace {

// Single precision throughout: the views compare against values computed the same way.
constexpr float kRadToDeg = 57.29578f;

// A quaternion shorter than this carries no attitude (a frame that announced one but sent none).
constexpr float kMinQuaternionNormSquared = 1e-6f;

const QVector3D kAxisX{1, 0, 0};
const QVector3D kAxisY{0, 1, 0};
const QVector3D kAxisZ{0, 0, 1};

// Into (-180, 180]: +180 is kept, -180 becomes +180, so a half turn always reads the same.
float wrapDegrees(float deg)
{
    if (!std::isfinite(deg))
        return deg;
    while (deg > 180.0f)
        deg -= 360.0f;
    while (deg <= -180.0f)
        deg += 360.0f;
    return deg;
}

bool allFinite(const float* values, int count)
{
    return std::all_of(values, values + count, [](float v) { return std::isfinite(v); });
}

QMatrix3x3 basisMatrix(const BodyAxesBasis& axes)
{
    QMatrix3x3 b;
    const QVector3D columns[3] = {axes.axisX, axes.axisY, axes.axisZ};
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r)
            b(r, c) = columns[c][r];
    }
    return b;
}

} // namespace

BodyAxesBasis bodyAxes(OrientationPreset preset)
{
    BodyAxesBasis axes;
    switch (preset) {
    case OrientationPreset::RfuEnu312:
        axes.axisX = {0, 0, 1};
        axes.axisY = {1, 0, 0};
        axes.axisZ = {0, 1, 0};
        break;
    case OrientationPreset::FluNwuZyx:
        axes.axisX = {1, 0, 0};
        axes.axisY = {0, 0, -1};
        axes.axisZ = {0, 1, 0};
        break;
    default:
        break;  // identity
    }
    return axes;
}

DisplayAttitude toDisplayAttitude(float roll, float pitch, float yaw, OrientationPreset preset)
{
    DisplayAttitude attitude;
    attitude.axes = bodyAxes(preset);
    switch (preset) {
    case OrientationPreset::RfuEnu312:
        attitude.quaternion = QQuaternion::fromAxisAndAngle(kAxisY, yaw) * QQuaternion::fromAxisAndAngle(kAxisZ, pitch)
                              * QQuaternion::fromAxisAndAngle(kAxisX, roll);
        break;
    case OrientationPreset::FluNwuZyx:
        attitude.quaternion = QQuaternion::fromAxisAndAngle(kAxisY, -yaw)
                              * QQuaternion::fromAxisAndAngle(kAxisZ, -pitch)
                              * QQuaternion::fromAxisAndAngle(kAxisX, roll);
        break;
    default:
        break;  // identity whatever the angles
    }
    return attitude;
}

QQuaternion toDisplayQuaternion(float roll, float pitch, float yaw, OrientationPreset preset)
{
    return toDisplayAttitude(roll, pitch, yaw, preset).quaternion;
}

// Inverse of Qy(yaw) * Qz(pitch) * Qx(roll) for pitch inside (-90, 90).
QVector3D displayEulerFromQuaternion(const QQuaternion& q)
{
    const QMatrix3x3 r = q.normalized().toRotationMatrix();
    const float roll = std::atan2(-r(1, 2), r(1, 1));
    const float pitch = std::asin(std::clamp(r(1, 0), -1.0f, 1.0f));
    const float yaw = std::atan2(-r(2, 0), r(0, 0));
    return QVector3D(wrapDegrees(roll * kRadToDeg), wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg));
}

QVector3D relativeDisplayEuler(const QQuaternion& q, const QQuaternion& home)
{
    return displayEulerFromQuaternion(q.normalized() * home.normalized().conjugated());
}

// Non-finite values arrive in frames with a good CRC; they carry no attitude, so they leave the
// result invalid rather than handing NaN to the views.
NormalizedAttitude normalizeAttitude(const NodeSnapshot& node, OrientationPreset preset)
{
    NormalizedAttitude result;
    result.axes = bodyAxes(preset);

    const float* q = node.quat;
    const float normSquared = q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3];
    if (node.hasQuaternion && allFinite(q, 4) && normSquared > kMinQuaternionNormSquared) {
        // The device rotation expressed in scene axes: S = B * R * B^T.
        const QMatrix3x3 b = basisMatrix(result.axes);
        const QMatrix3x3 r = QQuaternion(q[0], q[1], q[2], q[3]).normalized().toRotationMatrix();
        const QMatrix3x3 s = b * r * b.transposed();
        result.quaternion = QQuaternion::fromRotationMatrix(s).normalized();
        result.eulerDeg = displayEulerFromQuaternion(result.quaternion);
        result.valid = true;
        result.usedQuaternion = true;
        return result;
    }

    if (node.hasEuler && allFinite(node.eul, 3)) {
        const float roll = node.eul[0];
        const float pitch = node.eul[1];
        const float yaw = node.eul[2];
        result.quaternion = toDisplayAttitude(roll, pitch, yaw, preset).quaternion;
        result.eulerDeg = preset == OrientationPreset::FluNwuZyx ? QVector3D(roll, -pitch, -yaw)
                                                                  : QVector3D(roll, pitch, yaw);
        result.valid = true;
    }
    return result;
}

} // namespace attitude_convention
