/*
 * Builds a window of panes that redraw without any outside data. A timer in the QML advances one
 * root tick, bindings carry it into each pane's text and line phase, and the phase setter
 * schedules the repaint in which the scene graph asks for new vertices. The line type has to be
 * registered before the QML that names it is created.
 */
#include "renderer_floor.h"

#include <QQmlContext>
#include <QQuickItem>
#include <QQuickView>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

#include <cmath>

namespace {

// One line of about one vertex per pixel, moved on every change of `phase`.
class FloorLine : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(int phase READ phase WRITE setPhase)

public:
    FloorLine() { setFlag(ItemHasContents); }

    int phase() const { return phase_; }
    void setPhase(int phase)
    {
        phase_ = phase;
        update();
    }

protected:
    // Called while the GUI thread is blocked under the threaded render loop, so reading phase_ and
    // the item's size needs no lock. The node is null on the first call and reused afterwards.
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override
    {
        auto* node = static_cast<QSGGeometryNode*>(old);
        // A line strip needs two vertices, so an item of zero width still gets two.
        const int points = std::max(2, int(width()));
        if (!node) {
            node = new QSGGeometryNode;
            auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), points);
            geometry->setDrawingMode(QSGGeometry::DrawLineStrip);
            geometry->setLineWidth(1);
            node->setGeometry(geometry);
            node->setFlag(QSGNode::OwnsGeometry);
            auto* material = new QSGFlatColorMaterial;
            material->setColor(QColor(0x1f, 0x77, 0xb4));
            node->setMaterial(material);
            node->setFlag(QSGNode::OwnsMaterial);
        }
        QSGGeometry* geometry = node->geometry();
        // Reallocating drops the old vertices; the loop below writes them all again.
        if (geometry->vertexCount() != points)
            geometry->allocate(points);
        auto* v = geometry->vertexDataAsPoint2D();
        const double h = height();
        for (int i = 0; i < points; ++i) {
            // Each phase step shifts the curve left by 3 vertices. The two sines together stay
            // within 0.45 of the middle, so y runs between 0.05 and 0.95 of the height.
            const double t = 0.05 * (i + 3 * phase_);
            v[i].set(float(i), float(h * (0.5 + 0.35 * std::sin(t) + 0.1 * std::sin(7.3 * t))));
        }
        // The node is reused, so without this mark the renderer would keep drawing the old
        // vertices.
        node->markDirty(QSGNode::DirtyGeometry);
        return node;
    }

private:
    int phase_ = 0;
};

// The fives in the pane sizes assume 25 panes in 5 columns, and 0.03 is the 30 ms interval in
// seconds; both must follow the header's constants. Neighbouring panes differ by 7 phase steps, or
// 21 vertices.
const char kFloorQml[] = R"(
import QtQuick
import TavikFloor
Rectangle {
    id: root
    color: "#f3efe7"
    property int tick: 0
    Timer { interval: %1; running: true; repeat: true; onTriggered: root.tick++ }
    Grid {
        id: grid
        anchors.fill: parent
        anchors.margins: 16
        columns: 5
        spacing: 12
        Repeater {
            model: %2
            Rectangle {
                required property int index
                width: (grid.width - 4 * grid.spacing) / 5
                height: (grid.height - 4 * grid.spacing) / 5
                color: "#ffffff"
                border.color: "#d9d4ca"
                radius: 10
                Text {
                    x: 8; y: 6
                    text: "Node " + (index + 1) + "   " + (root.tick * 0.03).toFixed(2) + " s"
                    font.pixelSize: 12
                    color: "#202020"
                }
                FloorLine {
                    anchors.fill: parent
                    anchors.margins: 24
                    phase: root.tick + 7 * index
                }
            }
        }
    }
}
)";

} // namespace

namespace renderer_floor {

QQuickView* show(const QSize& size)
{
    static const int registered = qmlRegisterType<FloorLine>("TavikFloor", 1, 0, "FloorLine");
    Q_UNUSED(registered)
    auto* view = new QQuickView;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::white);
    view->resize(size);
    const QByteArray qml = QString::fromLatin1(kFloorQml).arg(kIntervalMs).arg(kPanes).toUtf8();
    auto* component = new QQmlComponent(view->engine(), view);
    component->setData(qml, QUrl(QStringLiteral("floor.qml")));
    // Null when the QML has errors or its root is not an item.
    auto* root = qobject_cast<QQuickItem*>(component->create(view->rootContext()));
    if (!root)
        qFatal("floor view: %s", qPrintable(component->errorString()));
    view->setContent(QUrl(), component, root);
    view->show();
    return view;
}

} // namespace renderer_floor

#include "renderer_floor.moc"
