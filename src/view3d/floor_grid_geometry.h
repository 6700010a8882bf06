#pragma once

#include <QQuick3DGeometry>

// The 3D view's floor grid as one line list (QML type FloorGridGeometry in "TavikScene 1.0"):
// `lineCount` lines parallel to Z and as many parallel to X, `spacing` apart, centred on the
// origin in the plane y = 0, each as long as the grid is wide. The two centre lines are left out:
// the world X and Z axes run there. One draw of thin lines in place of a model per line: under a
// software renderer every long, thin model across the stage costs about as much as the rest of
// the scene together.
class FloorGridGeometry : public QQuick3DGeometry
{
    Q_OBJECT
    Q_PROPERTY(int lineCount READ lineCount WRITE setLineCount NOTIFY layoutChanged)
    Q_PROPERTY(float spacing READ spacing WRITE setSpacing NOTIFY layoutChanged)

public:
    explicit FloorGridGeometry(QQuick3DObject* parent = nullptr);

    // Makes the type known to QML; safe to call any number of times.
    static void registerQmlType();

    int lineCount() const { return lineCount_; }
    void setLineCount(int count);
    float spacing() const { return spacing_; }
    void setSpacing(float spacing);

signals:
    void layoutChanged();

private:
    void rebuild();

    int lineCount_ = 21;
    float spacing_ = 50.0f;
};
