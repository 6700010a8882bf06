import QtQuick
import QtQuick3D

// The built-in spaceship sample model. Size, place and turn come from the view that loads it.
Node {
    id: root

    PrincipledMaterial {
        id: defaultMaterial
        baseColor: "#ff999999"
        indexOfRefraction: 1
    }

    Model {
        id: meshModel
        objectName: "spaceshipModel"
        source: "meshes/defaultobject_mesh.mesh"
        materials: [defaultMaterial]
    }
}
