import QtQuick
import QtQuick3D
import TavikScene

// A user's OBJ file, read by the program's own OBJ reader (the run-time asset loader of this Qt
// reads no OBJ files). A file that cannot be read draws nothing.
Node {
    id: holder

    property url source
    readonly property int status: geometry.status
    readonly property string errorString: geometry.errorString

    Model {
        objectName: "objGeometryModel"
        geometry: ObjGeometry {
            id: geometry
            source: holder.source
        }
        materials: PrincipledMaterial {
            baseColor: "#7d858f"
            metalness: 0.16
            roughness: 0.34
            // Exported files often mix the winding of their faces; show both sides.
            cullMode: Material.NoCulling
        }
    }
}
