#include "attitude_backend.h"

#include "floor_grid_geometry.h"
#include "obj_geometry.h"

namespace {

// Exact single-precision comparison: a pose that moved by one ulp is a change. NaN never
// compares equal, so a NaN component always counts as a change.
bool sameComponents(const QQuaternion& a, const QQuaternion& b)
{
    return a.scalar() == b.scalar() && a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

bool sameComponents(const QVector3D& a, const QVector3D& b)
{
    return a.x() == b.x() && a.y() == b.y() && a.z() == b.z();
}

} // namespace

AttitudeBackend::AttitudeBackend(QObject* parent)
    : QObject(parent)
{
    // Also links the geometries' start-up registration into every program that hosts the scene.
    ObjGeometry::registerQmlType();
    FloorGridGeometry::registerQmlType();
}

AttitudeBackend::~AttitudeBackend() = default;

void AttitudeBackend::setAttitude(const QQuaternion& q, const QVector3D& eulerDeg)
{
    quaternion_ = q;
    eulerDeg_ = eulerDeg;
    valid_ = true;
    emit orientationChanged();
}

void AttitudeBackend::setHomeReference(const QQuaternion& home, bool active)
{
    const QQuaternion candidate = active ? home : QQuaternion(1, 0, 0, 0);
    if (sameComponents(candidate, homeQuaternion_) && active == homeReferenceActive_)
        return;
    homeQuaternion_ = candidate;
    homeReferenceActive_ = active;
    emit homeReferenceChanged();
}

void AttitudeBackend::setRelativeEuler(const QVector3D& delta)
{
    if (sameComponents(delta, relativeEulerDeg_))
        return;
    relativeEulerDeg_ = delta;
    emit homeReferenceChanged();
}

void AttitudeBackend::setObjSource(const QUrl& url)
{
    if (url == objSource_)
        return;
    objSource_ = url;
    emit objSourceChanged();
}

void AttitudeBackend::setBodyAxes(const BodyAxesBasis& axes)
{
    axes_ = axes;
    emit bodyAxesChanged();
}

void AttitudeBackend::resetCamera()
{
    emit cameraResetRequested();
}
