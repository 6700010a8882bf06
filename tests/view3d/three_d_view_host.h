#pragma once

#include <QImage>
#include <QPoint>
#include <QVector3D>

#include <memory>

class QObject;
class QQuickItem;
class QQuickView;

// Hosts the 3D view as the 3D window does: a QQuickView on the shared engine, the backend as the
// initial property "backend", clear colour #1e1e1e.
class ThreeDViewHost
{
public:
    ThreeDViewHost(QObject* backend, const QSize& size);
    ~ThreeDViewHost();

    // Shows the view and waits until it is exposed; false when the document did not load.
    bool show();
    QString errors() const;

    QQuickView* view() const { return view_.get(); }
    QQuickItem* root() const;
    QObject* find(const char* objectName) const;

    // The point of the scene's world frame where the view draws it, in window pixels.
    QPoint project(const QVector3D& scenePoint) const;
    // A frame rendered after every change made so far (waits for a fresh frame).
    QImage grab() const;

private:
    std::unique_ptr<QQuickView> view_;
};
