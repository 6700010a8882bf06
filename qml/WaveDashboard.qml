import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The sensor dashboard: a header with the title, the common play button, one check box per
// quantity, a summary and a mouse hint, and a stage with one chart pane per chosen quantity. It
// keeps no state of its own: everything comes from the bridge, every action is a call on it.
Rectangle {
    id: root

    required property QtObject dashboardBridge

    readonly property bool playing: dashboardBridge ? dashboardBridge.playing : true
    readonly property int selectedCount: dashboardBridge ? dashboardBridge.selectedCount : 0
    readonly property int gridRows: dashboardBridge ? dashboardBridge.gridRows : 0
    readonly property int gridColumns: dashboardBridge ? dashboardBridge.gridColumns : 0
    // All six quantities for the check boxes; re-read on every pane notification (six maps).
    readonly property var allPanes: dashboardBridge ? dashboardBridge.paneStates : []
    // The panes on the stage. Replaced only when the quantities or their charts differ, so that a
    // notification that changes nothing there (a new label, say) keeps every chart view as it is.
    property var panes: []

    color: theme.canvas

    QtObject {
        id: theme
        readonly property color canvas: "#f3efe7"
        readonly property color panel: "#fffdf8"
        readonly property color panelAlt: "#fffaf2"
        readonly property color pane: "#ffffff"
        readonly property color border: "#d7d0c5"
        readonly property color borderSoft: "#d9d4ca"
        readonly property color textPrimary: "#202020"
        readonly property color textSecondary: "#5f5a52"
        readonly property int borderWidth: 1
        readonly property int outerMargin: 16
        readonly property int sectionGap: 12
        readonly property int panelPadding: 12
        readonly property int headerGap: 10
        readonly property int controlGap: 12
        readonly property int checkboxGap: 10
        readonly property int cardRadius: 12
        readonly property int stageRadius: 14
        readonly property int paneRadius: 10
        readonly property int paneMinWidth: 220
        readonly property int paneMinHeight: 180
        readonly property int chartInset: 6
    }

    function samePanes(a, b) {
        if (a.length !== b.length)
            return false
        for (var i = 0; i < a.length; ++i) {
            if (a[i].type !== b[i].type || a[i].backend !== b[i].backend)
                return false
        }
        return true
    }

    // A plain copy: a list read from the bridge stays tied to the property and would show the
    // new content before the comparison could see a change.
    function readPanes() {
        var list = dashboardBridge ? dashboardBridge.visiblePaneStates : []
        var copy = []
        for (var i = 0; i < list.length; ++i)
            copy.push(list[i])
        return copy
    }

    function refreshPanes() {
        var next = readPanes()
        if (!samePanes(panes, next)) {
            panes = next
            // Until its next polish the grid (Qt 6.4) arranges the panes it knew at the last one,
            // while the panes just released are deleted before the next frame: a window resize in
            // between would move deleted items. Polished now, it knows only the new panes.
            paneGrid.ensurePolished()
        }
    }

    function summaryText() {
        if (selectedCount === 0)
            return qsTr("Select at least one sensor chart.")
        return qsTr("%1 charts selected - %2 x %3 layout").arg(selectedCount).arg(gridRows).arg(gridColumns)
    }

    Component.onCompleted: refreshPanes()

    Connections {
        target: root.dashboardBridge
        function onPaneStatesChanged() { root.refreshPanes() }
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: theme.outerMargin
        spacing: theme.sectionGap

        Rectangle {
            id: header
            objectName: "headerCard"
            Layout.fillWidth: true
            Layout.preferredHeight: headerColumn.implicitHeight + 2 * theme.panelPadding
            radius: theme.cardRadius
            color: theme.panel
            border.color: theme.border
            border.width: theme.borderWidth

            ColumnLayout {
                id: headerColumn
                anchors.fill: parent
                anchors.margins: theme.panelPadding
                spacing: theme.headerGap

                RowLayout {
                    Layout.fillWidth: true
                    spacing: theme.controlGap

                    Label {
                        objectName: "titleLabel"
                        Layout.fillWidth: true
                        text: root.dashboardBridge ? root.dashboardBridge.windowTitle : ""
                        color: theme.textPrimary
                        font.pixelSize: 20
                        font.bold: true
                        elide: Text.ElideRight
                    }

                    Button {
                        objectName: "playButton"
                        text: root.playing ? qsTr("Pause All") : qsTr("Start All")
                        onClicked: if (root.dashboardBridge) root.dashboardBridge.togglePlaying()
                    }
                }

                Flow {
                    objectName: "sensorChecks"
                    Layout.fillWidth: true
                    spacing: theme.checkboxGap

                    Repeater {
                        // The six keys never change, so the boxes are made once; their text and
                        // state follow the pane list.
                        model: root.dashboardBridge ? root.dashboardBridge.sensorTypes : []

                        CheckBox {
                            required property string modelData
                            required property int index
                            readonly property var paneState: index < root.allPanes.length ? root.allPanes[index] : null

                            objectName: "check_" + modelData
                            text: paneState ? paneState.label : modelData
                            checked: paneState ? paneState.selected : false
                            onToggled: if (root.dashboardBridge) root.dashboardBridge.setSensorSelected(modelData, checked)
                        }
                    }
                }

                Label {
                    objectName: "summaryLabel"
                    Layout.fillWidth: true
                    text: root.summaryText()
                    color: theme.textSecondary
                    font.pixelSize: 12
                }

                Label {
                    objectName: "hintLabel"
                    Layout.fillWidth: true
                    text: qsTr("Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.")
                    color: theme.textSecondary
                    font.pixelSize: 11
                    wrapMode: Text.WordWrap
                }
            }
        }

        Rectangle {
            objectName: "stage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: theme.stageRadius
            color: theme.panelAlt
            border.color: theme.border
            border.width: theme.borderWidth

            Item {
                id: stageContent
                anchors.fill: parent
                anchors.margins: theme.panelPadding
                // Below the panes' minimum sizes (a window at its own minimum) the grid is cut at
                // the stage instead of painting over its border.
                clip: true

                Column {
                    objectName: "emptyState"
                    anchors.centerIn: parent
                    spacing: theme.headerGap
                    visible: root.selectedCount === 0

                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("No sensor chart selected")
                        color: theme.textPrimary
                        font.pixelSize: 18
                        font.bold: true
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: qsTr("Use the checkboxes above to show up to six charts in a 2 x 3 dashboard.")
                        color: theme.textSecondary
                        font.pixelSize: 13
                    }
                }

                GridLayout {
                    id: paneGrid
                    objectName: "paneGrid"
                    anchors.fill: parent
                    visible: root.selectedCount > 0
                    columns: Math.max(1, root.gridColumns)
                    // Taken at once as well (see refreshPanes), so that a resize before the next
                    // frame does not lay the new panes out in the old columns.
                    onColumnsChanged: ensurePolished()
                    rowSpacing: theme.sectionGap
                    columnSpacing: theme.sectionGap

                    Repeater {
                        model: root.panes

                        Rectangle {
                            required property var modelData

                            objectName: "pane_" + modelData.type
                            // Equal preferred sizes make every cell share the stage equally.
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            Layout.minimumWidth: theme.paneMinWidth
                            Layout.minimumHeight: theme.paneMinHeight
                            Layout.preferredWidth: theme.paneMinWidth
                            Layout.preferredHeight: theme.paneMinHeight
                            color: theme.pane
                            radius: theme.paneRadius
                            border.color: theme.borderSoft
                            border.width: theme.borderWidth
                            clip: true

                            WaveChartView {
                                anchors.fill: parent
                                anchors.margins: theme.chartInset
                                backend: modelData.backend
                            }
                        }
                    }
                }
            }
        }
    }
}
