#pragma once

#include "attitude_convention.h"

#include <QObject>
#include <QQuaternion>
#include <QUrl>
#include <QVector3D>

// What the 3D scene draws. The 3D window is the only writer; the scene only reads the properties
// and follows their change signals. Lives on the GUI thread.
//
// A program that uses the backend also gets the scene's own QML types (the OBJ geometry and the
// floor grid) registered as its application object is created.
class AttitudeBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQuaternion quaternion READ quaternion NOTIFY orientationChanged)
    Q_PROPERTY(QVector3D eulerDeg READ eulerDeg NOTIFY orientationChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY orientationChanged)
    Q_PROPERTY(QQuaternion homeQuaternion READ homeQuaternion NOTIFY homeReferenceChanged)
    Q_PROPERTY(QVector3D relativeEulerDeg READ relativeEulerDeg NOTIFY homeReferenceChanged)
    Q_PROPERTY(bool homeReferenceActive READ homeReferenceActive NOTIFY homeReferenceChanged)
    Q_PROPERTY(QUrl objSource READ objSource NOTIFY objSourceChanged)
    Q_PROPERTY(QVector3D bodyAxisX READ bodyAxisX NOTIFY bodyAxesChanged)
    Q_PROPERTY(QVector3D bodyAxisY READ bodyAxisY NOTIFY bodyAxesChanged)
    Q_PROPERTY(QVector3D bodyAxisZ READ bodyAxisZ NOTIFY bodyAxesChanged)

public:
    explicit AttitudeBackend(QObject* parent = nullptr);
    ~AttitudeBackend() override;

    QQuaternion quaternion() const { return quaternion_; }
    QVector3D eulerDeg() const { return eulerDeg_; }
    bool valid() const { return valid_; }
    QQuaternion homeQuaternion() const { return homeQuaternion_; }
    QVector3D relativeEulerDeg() const { return relativeEulerDeg_; }
    bool homeReferenceActive() const { return homeReferenceActive_; }
    QUrl objSource() const { return objSource_; }
    QVector3D bodyAxisX() const { return axes_.axisX; }
    QVector3D bodyAxisY() const { return axes_.axisY; }
    QVector3D bodyAxisZ() const { return axes_.axisZ; }

    // Announced on every call: the window pushes its pose on each tick, changed or not.
    void setAttitude(const QQuaternion& q, const QVector3D& eulerDeg);
    // An inactive reference is stored as the identity, whatever `home` holds.
    void setHomeReference(const QQuaternion& home, bool active);
    void setRelativeEuler(const QVector3D& delta);
    void setObjSource(const QUrl& url);
    // Announced on every call (preset changes are rare and the scene must follow each one).
    void setBodyAxes(const BodyAxesBasis& axes);

    Q_INVOKABLE void resetCamera();

signals:
    void orientationChanged();
    void homeReferenceChanged();
    void objSourceChanged();
    void bodyAxesChanged();
    void cameraResetRequested();

private:
    QQuaternion quaternion_{1, 0, 0, 0};
    QVector3D eulerDeg_{0, 0, 0};
    bool valid_ = false;
    QQuaternion homeQuaternion_{1, 0, 0, 0};
    QVector3D relativeEulerDeg_{0, 0, 0};
    bool homeReferenceActive_ = false;
    QUrl objSource_;
    BodyAxesBasis axes_;
};
