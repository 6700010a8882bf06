import QtQuick
import QtQuick3D

// One axis of the 3D view: a thin cylinder from its parent's origin outwards along `direction`
// (only the direction counts, not the length). The view sets `rotation` so that the cylinder,
// which lies along +Y, points along `direction`.
Model {
    id: line

    property vector3d direction: Qt.vector3d(0, 1, 0)
    property real halfLength: 37.5
    property real thickness: 0.01
    property color color: "red"
    property real materialOpacity: 1.0

    source: "#Cylinder"
    // The built-in cylinder is 100 units long and centred on its origin.
    scale: Qt.vector3d(thickness, halfLength / 50.0, thickness)
    position: direction.normalized().times(halfLength)
    materials: PrincipledMaterial {
        baseColor: line.color
        opacity: line.materialOpacity
    }
}
