import QtQuick
import QtQuick3D
import QtQuick3D.Helpers
import TavikScene

// The 3D attitude view: the model turned by the live attitude, the reference geometry (world
// axes, floor grid, body axes, Home ghost) and an orbit camera. Everything comes from the
// backend; the view writes nothing back.
Item {
    id: root

    required property var backend
    property bool showReferenceGeometry: true

    readonly property string modelSourceString: backend ? String(backend.objSource) : ""
    readonly property string modelSourceLower: modelSourceString.toLowerCase()
    readonly property bool modelSourceIsSceneComponent: modelSourceLower.endsWith(".qml")
    readonly property bool modelSourceUsesRuntimeLoader: modelSourceLower.endsWith(".obj")

    readonly property quaternion identityRotation: Qt.quaternion(1, 0, 0, 0)
    readonly property vector3d bodyAxisX: backend ? backend.bodyAxisX : Qt.vector3d(1, 0, 0)
    readonly property vector3d bodyAxisY: backend ? backend.bodyAxisY : Qt.vector3d(0, 1, 0)
    readonly property vector3d bodyAxisZ: backend ? backend.bodyAxisZ : Qt.vector3d(0, 0, 1)

    // The camera's start pose, restored on a reset request.
    readonly property vector3d startPivotRotation: Qt.vector3d(-35, 225, 0)
    readonly property real startCameraDistance: 200

    // The rotation that turns a cylinder lying along +Y onto `dir`.
    function cylinderRotation(dir) {
        const up = Qt.vector3d(0, 1, 0);
        const d = dir.normalized();
        const dot = up.dotProduct(d);
        if (dot > 0.9999)
            return Qt.quaternion(1, 0, 0, 0);
        if (dot < -0.9999)
            return Qt.quaternion(0, 1, 0, 0); // half turn about X
        const n = up.crossProduct(d).normalized();
        const angle = Math.acos(Math.max(-1, Math.min(1, dot)));
        const s = Math.sin(angle / 2);
        return Qt.quaternion(Math.cos(angle / 2), n.x * s, n.y * s, n.z * s);
    }

    View3D {
        id: view3d
        objectName: "view3d"
        anchors.fill: parent
        // Drawn straight into the window's own multisampled pass: an offscreen view would draw
        // the scene into a multisampled texture of its own, resolve it and draw that over the
        // whole window again, which more than doubles a frame's cost on a software renderer.
        renderMode: View3D.Inline

        // Drawn inline, the scene takes the window's multisampling; the antialiasing below applies
        // only to a view drawn offscreen.
        environment: SceneEnvironment {
            clearColor: "#1e1e1e"
            backgroundMode: SceneEnvironment.Color
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.Medium
        }

        // The orbit controller turns the pivot, pans it and zooms by the camera's distance.
        Node {
            id: orbitPivot
            objectName: "orbitPivot"
            eulerRotation: root.startPivotRotation
            position: Qt.vector3d(0, 0, 0)

            PerspectiveCamera {
                id: cameraNode
                objectName: "cameraNode"
                z: root.startCameraDistance
                clipNear: 1
                clipFar: 10000
                fieldOfView: 60
            }
        }

        DirectionalLight {
            color: "white"
            eulerRotation: Qt.vector3d(-45, 30, 0)
            brightness: 1.2
        }
        DirectionalLight {
            color: "white"
            eulerRotation: Qt.vector3d(30, -150, 0)
            brightness: 0.8
        }

        // World axes, 1000 units long: X forward, Y up, Z right.
        Model {
            visible: root.showReferenceGeometry
            source: "#Cylinder"
            scale: Qt.vector3d(0.005, 10, 0.005)
            eulerRotation: Qt.vector3d(0, 0, 90)
            materials: PrincipledMaterial { baseColor: "green" }
        }
        Model {
            visible: root.showReferenceGeometry
            source: "#Cylinder"
            scale: Qt.vector3d(0.005, 10, 0.005)
            materials: PrincipledMaterial { baseColor: "#1ea0fa" }
        }
        Model {
            visible: root.showReferenceGeometry
            source: "#Cylinder"
            scale: Qt.vector3d(0.005, 10, 0.005)
            eulerRotation: Qt.vector3d(90, 0, 0)
            materials: PrincipledMaterial { baseColor: "red" }
        }

        // Floor grid in y = 0: 50-unit cells (1 cm each) over 1000 x 1000 units, without the two
        // centre lines, where the world X and Z axes run. Unlit lines a pixel wide: at the camera's
        // distance a grid line is thinner than a pixel anyway.
        Model {
            objectName: "floorGrid"
            visible: root.showReferenceGeometry
            geometry: FloorGridGeometry {
                lineCount: 21
                spacing: 50
            }
            materials: PrincipledMaterial {
                baseColor: "#444444"
                lighting: PrincipledMaterial.NoLighting
            }
        }

        // The device: the model and its body axes, turned by the live attitude. Exactly one of
        // the three holders is in use, chosen by the ending of the model source.
        Node {
            id: objRoot
            objectName: "objRoot"
            rotation: root.backend ? root.backend.quaternion : root.identityRotation

            Loader3D {
                id: objSceneLoader
                objectName: "objSceneLoader"
                scale: Qt.vector3d(4, 4, 4)
                active: root.modelSourceIsSceneComponent
                source: root.modelSourceIsSceneComponent ? root.modelSourceString : ""
            }

            ThreeDObjModel {
                id: objRuntimeLoader
                objectName: "objRuntimeLoader"
                scale: Qt.vector3d(4, 4, 4)
                visible: root.modelSourceUsesRuntimeLoader
                source: root.backend && root.modelSourceUsesRuntimeLoader ? root.backend.objSource : ""
            }

            Model {
                id: objModel
                objectName: "objModel"
                readonly property bool inUse: !root.modelSourceIsSceneComponent && !root.modelSourceUsesRuntimeLoader
                scale: Qt.vector3d(4, 4, 4)
                visible: inUse
                source: root.backend && inUse ? root.backend.objSource : ""
                materials: PrincipledMaterial {
                    baseColor: "#7d858f"
                    metalness: 0.16
                    roughness: 0.34
                }
            }

            Node {
                id: localAxesNode
                objectName: "localAxesNode"
                visible: root.showReferenceGeometry

                ThreeDAxisLine {
                    objectName: "bodyAxisXLine"
                    direction: root.bodyAxisX
                    rotation: root.cylinderRotation(direction)
                    color: "red"
                }
                ThreeDAxisLine {
                    objectName: "bodyAxisYLine"
                    direction: root.bodyAxisY
                    rotation: root.cylinderRotation(direction)
                    color: "green"
                }
                ThreeDAxisLine {
                    objectName: "bodyAxisZLine"
                    direction: root.bodyAxisZ
                    rotation: root.cylinderRotation(direction)
                    color: "#1ea0fa"
                }
            }
        }

        // The Home ghost: where the body axes stood when Home was captured. It does not move
        // with the live attitude and draws no copy of the model.
        Node {
            id: homeReferenceNode
            objectName: "homeReferenceNode"
            rotation: root.backend ? root.backend.homeQuaternion : root.identityRotation
            visible: root.showReferenceGeometry && !!root.backend && root.backend.homeReferenceActive

            Model {
                source: "#Sphere"
                scale: Qt.vector3d(0.09, 0.09, 0.09)
                materials: PrincipledMaterial {
                    baseColor: "#f2d39b"
                    metalness: 0.0
                    roughness: 0.72
                    opacity: 0.78
                }
            }
            ThreeDAxisLine {
                direction: root.bodyAxisX
                rotation: root.cylinderRotation(direction)
                halfLength: 42.5
                thickness: 0.012
                color: "#ff9e80"
                materialOpacity: 0.82
            }
            ThreeDAxisLine {
                direction: root.bodyAxisY
                rotation: root.cylinderRotation(direction)
                halfLength: 42.5
                thickness: 0.012
                color: "#b7d66b"
                materialOpacity: 0.82
            }
            ThreeDAxisLine {
                direction: root.bodyAxisZ
                rotation: root.cylinderRotation(direction)
                halfLength: 42.5
                thickness: 0.012
                color: "#7bc0ff"
                materialOpacity: 0.82
            }
        }
    }

    OrbitCameraController {
        anchors.fill: view3d
        origin: orbitPivot
        camera: cameraNode
        xSpeed: 0.1
        ySpeed: 0.1
    }

    Connections {
        target: root.backend
        ignoreUnknownSignals: true

        function onCameraResetRequested() {
            orbitPivot.eulerRotation = root.startPivotRotation;
            orbitPivot.position = Qt.vector3d(0, 0, 0);
            cameraNode.z = root.startCameraDistance;
        }
    }
}
