/*
 * Turns a line count and a spacing into a vertex buffer of line end points for Qt Quick 3D. The
 * constructor and both setters go through the same full rebuild; a setter then announces the
 * change, and setting the value already held does nothing.
 */
#include "floor_grid_geometry.h"

#include <QByteArray>
#include <QVector3D>
#include <QtQml>

namespace {
constexpr int kFloatsPerVertex = 3;
}

FloorGridGeometry::FloorGridGeometry(QQuick3DObject* parent)
    : QQuick3DGeometry(parent)
{
    rebuild();
}

void FloorGridGeometry::registerQmlType()
{
    static const int typeId = qmlRegisterType<FloorGridGeometry>("TavikScene", 1, 0, "FloorGridGeometry");
    Q_UNUSED(typeId);
}

// Registered as the application starts, as the OBJ geometry is (see there).
namespace {
void registerAtStartup()
{
    FloorGridGeometry::registerQmlType();
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(registerAtStartup)

void FloorGridGeometry::setLineCount(int count)
{
    count = qMax(0, count);
    if (count == lineCount_)
        return;
    lineCount_ = count;
    rebuild();
    emit layoutChanged();
}

void FloorGridGeometry::setSpacing(float spacing)
{
    if (spacing == spacing_)
        return;
    spacing_ = spacing;
    rebuild();
    emit layoutChanged();
}

void FloorGridGeometry::rebuild()
{
    // Half the grid's width. The default 21 lines at 50 give 20 * 50 / 2 = 500, so the lines run
    // from -500 to 500 and index 10, at 0, is skipped.
    const float half = float(lineCount_ - 1) * spacing_ / 2.0f;
    QByteArray vertices;
    vertices.reserve(lineCount_ * 4 * kFloatsPerVertex * int(sizeof(float)));
    auto put = [&vertices](float x, float z) {
        const float v[kFloatsPerVertex] = {x, 0.0f, z};
        vertices.append(reinterpret_cast<const char*>(v), sizeof(v));
    };
    for (int i = 0; i < lineCount_; ++i) {
        // The centre line of an odd count lies on the world axes.
        if (lineCount_ % 2 == 1 && i == lineCount_ / 2)
            continue;
        const float at = float(i) * spacing_ - half;
        put(at, -half); // parallel to Z
        put(at, half);
        put(-half, at); // parallel to X
        put(half, at);
    }
    // Drops the attributes along with the old data; without it each rebuild would add another
    // position attribute. Everything that describes the buffer is set again afterwards.
    clear();
    setVertexData(vertices);
    setStride(kFloatsPerVertex * int(sizeof(float)));
    setPrimitiveType(PrimitiveType::Lines);
    addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
    setBounds(QVector3D(-half, 0, -half), QVector3D(half, 0, half));
    update();
}
