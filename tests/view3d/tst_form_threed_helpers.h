#pragma once

#include "attitude_backend.h"
#include "attitude_convention.h"
#include "form_threed.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

// Reaching into a 3D window the way a user sees it: its widgets by object name, the backend its
// scene reads and the scene's own window.
namespace form_threed_helpers {

inline AttitudeBackend* backendOf(const form_threed& window)
{
    return window.findChild<AttitudeBackend*>();
}

// The scene window is owned by the stage's container, out of reach of findChild: it is the one
// view whose scene reads this window's backend.
inline QQuickView* sceneOf(const form_threed& window)
{
    QObject* backend = backendOf(window);
    for (QWindow* candidate : QGuiApplication::allWindows()) {
        auto* view = qobject_cast<QQuickView*>(candidate);
        if (view && view->rootObject() && view->rootObject()->property("backend").value<QObject*>() == backend)
            return view;
    }
    return nullptr;
}

inline QObject* sceneObject(const form_threed& window, const char* objectName)
{
    QQuickView* view = sceneOf(window);
    return view && view->rootObject() ? view->rootObject()->findChild<QObject*>(QString::fromLatin1(objectName))
                                      : nullptr;
}

inline QString text(const form_threed& window, const char* labelName)
{
    auto* label = window.findChild<QLabel*>(QString::fromLatin1(labelName));
    return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(labelName));
}

inline QStringList texts(const form_threed& window, std::initializer_list<const char*> labelNames)
{
    QStringList result;
    for (const char* name : labelNames)
        result << text(window, name);
    return result;
}

inline QStringList homeTexts(const form_threed& window)
{
    return texts(window, {"LabelHomeXnumber", "LabelHomeYnumber", "LabelHomeZnumber"});
}

inline QStringList deltaTexts(const form_threed& window)
{
    return texts(window, {"LabelDeltaXnumber", "LabelDeltaYnumber", "LabelDeltaZnumber"});
}

inline QStringList liveTexts(const form_threed& window)
{
    return texts(window, {"LabelXnumber", "LabelYnumber", "LabelZnumber"});
}

inline QPushButton* button(const form_threed& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

inline QTimer* replotTimerOf(const form_threed& window)
{
    // The window's only timer of its own.
    for (QTimer* timer : window.findChildren<QTimer*>(Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == form_threed::kReplotIntervalMs)
            return timer;
    }
    return nullptr;
}

// A valid attitude as the main window hands it over for the RFU / ENU preset.
inline NormalizedAttitude attitude(float roll, float pitch, float yaw)
{
    NormalizedAttitude result;
    result.valid = true;
    result.usedQuaternion = false;
    result.quaternion =
        attitude_convention::toDisplayAttitude(roll, pitch, yaw, OrientationPreset::RfuEnu312).quaternion;
    result.eulerDeg = QVector3D(roll, pitch, yaw);
    result.axes = attitude_convention::bodyAxes(OrientationPreset::RfuEnu312);
    return result;
}

} // namespace form_threed_helpers
