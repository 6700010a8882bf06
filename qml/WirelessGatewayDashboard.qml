import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The wireless gateway dashboard: a header with the title, a summary, the common play button, one
// button per sensor mode and a mouse hint, and a stage with one chart pane per gateway node, all
// showing the selected mode. Four rows share the stage height; further rows are scrolled to. The
// view keeps no state of its own: everything comes from the bridge, every action is a call on it.
Rectangle {
    id: root

    required property QtObject dashboardBridge

    readonly property bool playing: dashboardBridge ? dashboardBridge.playing : true
    readonly property int nodeCount: dashboardBridge ? dashboardBridge.nodeCount : 0
    readonly property int totalNodeCount: dashboardBridge ? dashboardBridge.totalNodeCount : 0
    readonly property bool truncated: dashboardBridge ? dashboardBridge.truncated : false
    readonly property string selectedSensorLabel: dashboardBridge ? dashboardBridge.selectedSensorLabel : ""
    readonly property int gridRows: dashboardBridge ? dashboardBridge.gridRows : 0
    readonly property int gridColumns: dashboardBridge ? dashboardBridge.gridColumns : 0
    readonly property var modeStates: dashboardBridge ? dashboardBridge.sensorModeStates : []

    readonly property int visibleGridRows: Math.max(1, Math.min(4, gridRows))
    readonly property bool overflowScrollEnabled: gridRows > 4

    // The panes on the stage. Replaced only when the nodes or their charts differ (a new node
    // list, another mode), so that a notification that changes nothing there (a new total, a
    // language switch) keeps every chart view as it is; the labels follow separately.
    property var panes: []
    property var paneLabels: []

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
        readonly property int paneMinHeight: 150
        readonly property int chartInsetHorizontal: 5
        readonly property int scrollBarReserve: 14
        readonly property int outerMargin: 16
        readonly property int sectionGap: 12
        readonly property int panelPadding: 12
        readonly property int headerGap: 10
        readonly property int controlGap: 10
        readonly property int cardRadius: 12
        readonly property int stageRadius: 14
        readonly property int paneRadius: 10
        readonly property int paneMinWidth: 170
        readonly property int modeButtonMinWidth: 132
        readonly property int chartInsetVertical: 3
        // Below the pane's badge: half a tick label and a little air.
        readonly property int badgeClearance: 9
    }

    function panePreferredHeight(stageHeight) {
        var rows = Math.max(1, visibleGridRows)
        var gaps = Math.max(0, rows - 1) * theme.sectionGap
        var available = Math.max(0, stageHeight - gaps)
        return Math.max(theme.paneMinHeight, Math.floor(available / rows))
    }

    function samePanes(a, b) {
        if (a.length !== b.length)
            return false
        for (var i = 0; i < a.length; ++i) {
            if (a[i].nodeId !== b[i].nodeId || a[i].backend !== b[i].backend)
                return false
        }
        return true
    }

    function refreshPanes() {
        // A plain copy: a list read from the bridge stays tied to the property and would show
        // the new content before the comparison could see a change.
        var list = dashboardBridge ? dashboardBridge.paneStates : []
        var next = []
        var labels = []
        for (var i = 0; i < list.length; ++i) {
            next.push(list[i])
            labels.push(list[i].label)
        }
        if (!samePanes(panes, next)) {
            panes = next
            // Until its next polish the grid (Qt 6.4) arranges the panes it knew at the last one,
            // while the panes just released are deleted before the next frame: a window resize in
            // between would move deleted items. Polished now, it knows only the new panes.
            paneGrid.ensurePolished()
        }
        if (labels.join("\n") !== paneLabels.join("\n"))
            paneLabels = labels
    }

    function modeText(mode) {
        return mode.unit !== "" ? "%1 (%2)".arg(mode.label).arg(mode.unit) : mode.label
    }

    function summaryText() {
        if (nodeCount === 0)
            return qsTr("Waiting for wireless gateway node data.")
        if (truncated)
            return qsTr("Showing %1 of %2 nodes as %3 (%4 x %5 layout)")
                .arg(nodeCount).arg(totalNodeCount).arg(selectedSensorLabel).arg(gridRows).arg(gridColumns)
        return qsTr("%1 nodes showing %2 (%3 x %4 layout)")
            .arg(nodeCount).arg(selectedSensorLabel).arg(gridRows).arg(gridColumns)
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

                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4

                        Label {
                            objectName: "titleLabel"
                            Layout.fillWidth: true
                            text: root.dashboardBridge ? root.dashboardBridge.windowTitle : ""
                            color: theme.textPrimary
                            font.pixelSize: 20
                            font.bold: true
                            elide: Text.ElideRight
                        }
                        Label {
                            objectName: "summaryLabel"
                            Layout.fillWidth: true
                            text: root.summaryText()
                            color: theme.textSecondary
                            font.pixelSize: 12
                            elide: Text.ElideRight
                        }
                    }

                    Button {
                        objectName: "playButton"
                        text: root.playing ? qsTr("Pause All") : qsTr("Start All")
                        onClicked: if (root.dashboardBridge) root.dashboardBridge.togglePlaying()
                    }
                }

                Flow {
                    objectName: "modeButtons"
                    Layout.fillWidth: true
                    spacing: theme.controlGap

                    Repeater {
                        // The five keys never change, so the buttons are made once; their text
                        // and state follow the mode list.
                        model: root.dashboardBridge ? root.dashboardBridge.sensorModes : []

                        Button {
                            required property string modelData
                            required property int index
                            readonly property var mode: index < root.modeStates.length ? root.modeStates[index] : null
                            readonly property bool selected: root.dashboardBridge !== null
                                                             && root.dashboardBridge.selectedSensorMode === modelData

                            objectName: "mode_" + modelData
                            width: Math.max(theme.modeButtonMinWidth, implicitWidth)
                            text: mode ? root.modeText(mode) : modelData
                            checkable: true
                            checked: selected
                            highlighted: selected
                            onClicked: {
                                if (root.dashboardBridge)
                                    root.dashboardBridge.setSensorMode(modelData)
                                // The click toggled the button; a click on the selected mode
                                // changes no mode, so the state is taken from the mode again.
                                checked = Qt.binding(function() { return selected })
                            }
                        }
                    }
                }

                Label {
                    objectName: "hintLabel"
                    Layout.fillWidth: true
                    text: root.overflowScrollEnabled
                          ? qsTr("Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset. Use the stage scrollbar to view rows beyond 4 x 4.")
                          : qsTr("Mouse: Wheel = Y zoom, Ctrl + Wheel = X zoom, Left drag = pan, Right or Middle double-click = reset.")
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
                anchors.fill: parent
                anchors.margins: theme.panelPadding

                Column {
                    objectName: "emptyState"
                    anchors.centerIn: parent
                    width: parent.width
                    spacing: theme.headerGap
                    visible: root.nodeCount === 0

                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: qsTr("No wireless gateway nodes available")
                        color: theme.textPrimary
                        font.pixelSize: 18
                        font.bold: true
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: qsTr("Open this view while a wireless gateway stream is active to compare the same sensor chart across nodes.")
                        color: theme.textSecondary
                        font.pixelSize: 13
                    }
                }

                ScrollView {
                    id: scroll
                    objectName: "paneScroll"
                    anchors.fill: parent
                    visible: root.nodeCount > 0
                    clip: true
                    padding: 0
                    spacing: 0
                    contentWidth: availableWidth
                    contentHeight: paneGrid.implicitHeight
                    ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
                    // Rows beyond the fourth always overflow the stage, so "as needed" is always
                    // then; kept on, since this style would show it only while it is dragged.
                    ScrollBar.vertical.policy: root.overflowScrollEnabled ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff

                    GridLayout {
                        id: paneGrid
                        objectName: "paneGrid"
                        width: Math.max(0, scroll.availableWidth - (root.overflowScrollEnabled ? theme.scrollBarReserve : 0))
                        height: implicitHeight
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
                                required property int index

                                objectName: "pane_" + index
                                // Equal preferred widths make every column share the width.
                                Layout.fillWidth: true
                                Layout.minimumWidth: theme.paneMinWidth
                                Layout.preferredWidth: theme.paneMinWidth
                                Layout.minimumHeight: theme.paneMinHeight
                                Layout.preferredHeight: root.panePreferredHeight(scroll.availableHeight)
                                color: theme.pane
                                radius: theme.paneRadius
                                border.color: theme.borderSoft
                                border.width: theme.borderWidth
                                clip: true

                                WaveChartView {
                                    anchors.fill: parent
                                    anchors.leftMargin: theme.chartInsetHorizontal
                                    anchors.rightMargin: theme.chartInsetHorizontal
                                    anchors.topMargin: theme.chartInsetVertical
                                    anchors.bottomMargin: theme.chartInsetVertical
                                    backend: modelData.backend
                                    showTitle: false
                                    // The plot starts below the badge, so that no tick label
                                    // hides under it.
                                    plotTopInset: Math.max(0, badge.y + badge.height - y - graphTopMargin
                                                              + theme.badgeClearance)
                                    // A pane scrolled out of the stage is not drawn; its chart
                                    // keeps its data and is drawn again when it comes back.
                                    visible: parent.y + parent.height > scroll.contentItem.contentY
                                             && parent.y < scroll.contentItem.contentY + scroll.height
                                }

                                Rectangle {
                                    id: badge
                                    objectName: "badge"
                                    x: 8
                                    y: 8
                                    z: 1
                                    radius: 6
                                    color: "#f7efe2"
                                    border.color: theme.borderSoft
                                    border.width: 1
                                    width: badgeText.implicitWidth + 14
                                    height: badgeText.implicitHeight + 8

                                    Text {
                                        id: badgeText
                                        objectName: "badgeText"
                                        anchors.centerIn: parent
                                        text: index < root.paneLabels.length ? root.paneLabels[index] : ""
                                        color: theme.textPrimary
                                        font.pixelSize: 12
                                        font.bold: true
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
