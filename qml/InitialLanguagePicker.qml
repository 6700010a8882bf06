import QtQuick
import QtQuick.Layouts

// The first-start language question. It lists the languages the host passes in, shows the one
// recommended from the system language, lets the user select one with the mouse and answers with
// confirmRequested or cancelRequested; the host reads selectedIndex back after a confirmation.
// It calls nothing outside itself and sets no font family, so the application font applies.
Item {
    id: root

    required property var languageOptions
    required property int preferredIndex
    property int selectedIndex: preferredIndex

    // Read by the host to size its dialog.
    readonly property int minimumDialogWidth: 540
    readonly property int minimumDialogHeight: 600
    readonly property int preferredDialogWidth: 660
    readonly property int preferredDialogHeight: 760
    readonly property int maximumDialogWidth: 860
    readonly property int maximumDialogHeight: 960

    readonly property real uiScale: clamp(Math.min(width / preferredDialogWidth, height / preferredDialogHeight),
                                          0.9, 1.18)
    readonly property bool compact: width < 620
    readonly property int optionCount: languageOptions ? languageOptions.length : 0
    readonly property var selectedOption: selectedIndex >= 0 && selectedIndex < optionCount
                                          ? languageOptions[selectedIndex] : null

    signal confirmRequested()
    signal cancelRequested()

    implicitWidth: preferredDialogWidth
    implicitHeight: preferredDialogHeight
    focus: true

    function clamp(value, minimumValue, maximumValue) {
        return Math.max(minimumValue, Math.min(maximumValue, value))
    }

    // A size that follows the view: the nearest integer of base × uiScale, halves upward.
    function scaled(base) {
        return Math.floor(base * uiScale + 0.5)
    }

    function sized(base, compactBase) {
        return scaled(compact ? compactBase : base)
    }

    // Both markers in one pass, so that a label holding "%2" is shown as it is written.
    function withLabelAndCode(text, option) {
        return text.replace(/%([12])/g, (marker, digit) => digit === "1" ? option.label : option.code)
    }

    function recommendationText() {
        if (preferredIndex >= 0 && preferredIndex < optionCount)
            return withLabelAndCode(qsTr("%1 [%2]"), languageOptions[preferredIndex])
        return qsTr("English [EN]")
    }

    function summaryText() {
        if (selectedOption !== null)
            return withLabelAndCode(qsTr("Selected: %1 [%2]"), selectedOption)
        return qsTr("Selected: English [EN]")
    }

    // Arrows and Tab are left alone on purpose: the selection moves only by a click.
    Keys.onPressed: (event) => {
        if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            event.accepted = selectedOption !== null
            if (event.accepted)
                confirmRequested()
        } else if (event.key === Qt.Key_Escape) {
            event.accepted = true
            cancelRequested()
        } else {
            event.accepted = false
        }
    }

    QtObject {
        id: theme
        objectName: "theme"

        readonly property color canvas: "#edf4fb"
        readonly property color canvasShade: "#dce9f7"
        readonly property color shell: "#f8fbff"
        readonly property color panel: "#fcfeff"
        readonly property color panelHover: "#f2f8ff"
        readonly property color panelSelected: "#eaf3ff"
        readonly property color panelInfo: "#f2f7fd"
        readonly property color panelSummary: "#f3f8fe"
        readonly property color border: "#c8d8ea"
        readonly property color borderStrong: "#4d7fb8"
        readonly property color textPrimary: "#18324e"
        readonly property color textSecondary: "#5d738b"
        readonly property color accent: "#2f6fb2"
        readonly property color accentHover: "#255f99"
        readonly property color accentPressed: "#1b4572"
        readonly property color accentSoft: "#d6e6f8"
        readonly property color accentDeep: "#1f507f"
        readonly property color buttonSecondary: "#e7f0fa"
        readonly property color buttonSecondaryHover: "#dbe8f6"
        readonly property color buttonSecondaryPressed: "#c8dbef"
        readonly property color sliderTrack: "#d6e3f1"
        readonly property color sliderThumb: "#2f6fb2"
        readonly property color sliderThumbHover: "#255f99"
        readonly property color sliderThumbPressed: "#1b4572"
        readonly property color textOnAccent: "#f7fbff"
        readonly property color orbPrimary: "#ffffff"
        readonly property color orbSecondary: "#cfe0f3"

        readonly property int outerMargin: root.sized(26, 16)
        readonly property int cardRadius: root.scaled(26)
        readonly property int cardPadding: root.sized(22, 16)
        readonly property int cardGap: root.scaled(18)
        readonly property int headerGap: root.scaled(14)
        readonly property int optionGap: root.scaled(14)
        readonly property int optionRadius: root.scaled(18)
        readonly property int optionInset: root.sized(18, 16)
        readonly property int optionTextGap: root.scaled(8)
        readonly property int optionMinHeight: root.sized(112, 104)
        readonly property int listInset: root.sized(18, 14)
        // Never narrower than a thumb that can still be grabbed.
        readonly property int scrollBarWidth: Math.max(12, root.scaled(14))
        readonly property int scrollBarGap: root.scaled(10)
        readonly property int scrollBarThumbMinHeight: root.scaled(42)
        readonly property int iconSize: root.sized(54, 44)
        readonly property int iconRadius: root.scaled(16)
        readonly property int codeBadgeSize: root.sized(46, 40)
        readonly property int codeBadgeRadius: root.scaled(14)
        readonly property int titleSize: root.sized(29, 24)
        readonly property int headingSize: root.sized(12, 11)
        readonly property int bodySize: root.scaled(13)
        readonly property int optionTitleSize: root.scaled(18)
        readonly property int captionSize: root.scaled(11)
        readonly property int buttonHeight: root.sized(50, 46)
        readonly property int summaryPadding: root.scaled(14)
    }

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: theme.canvas }
            GradientStop { position: 1.0; color: theme.canvasShade }
        }
    }

    Rectangle {
        id: upperOrb
        objectName: "upperOrb"
        readonly property int diameter: Math.floor(Math.min(root.width, root.height) * 0.38 + 0.5)
        x: Math.floor(-diameter * 0.32 + 0.5)
        y: Math.floor(-diameter * 0.28 + 0.5)
        width: diameter
        height: diameter
        radius: diameter / 2
        color: theme.orbPrimary
        opacity: 0.28
    }

    Rectangle {
        id: lowerOrb
        objectName: "lowerOrb"
        readonly property int diameter: Math.floor(Math.min(root.width, root.height) * 0.32 + 0.5)
        x: root.width - diameter + Math.floor(diameter * 0.22 + 0.5)
        y: root.height - diameter - Math.floor(diameter * 0.08 + 0.5)
        width: diameter
        height: diameter
        radius: diameter / 2
        color: theme.orbSecondary
        opacity: 0.3
    }

    Rectangle {
        id: card
        objectName: "card"
        anchors.fill: parent
        anchors.margins: theme.outerMargin
        radius: theme.cardRadius
        color: theme.shell
        border.color: theme.border
        border.width: 1

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: theme.cardPadding
            spacing: theme.cardGap

            RowLayout {
                Layout.fillWidth: true
                spacing: theme.headerGap

                Rectangle {
                    objectName: "headerBadge"
                    Layout.preferredWidth: theme.iconSize
                    Layout.preferredHeight: theme.iconSize
                    Layout.alignment: Qt.AlignTop
                    radius: theme.iconRadius
                    color: theme.accentSoft
                    border.color: theme.border
                    border.width: 1

                    Text {
                        anchors.centerIn: parent
                        text: "T"
                        color: theme.accentDeep
                        font.bold: true
                        font.pixelSize: root.scaled(24)
                    }
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4

                    Text {
                        Layout.fillWidth: true
                        text: "TAVIK-IMU"
                        color: theme.textSecondary
                        font.pixelSize: theme.headingSize
                        font.letterSpacing: 1.8
                        font.bold: false
                    }
                    Text {
                        objectName: "title"
                        Layout.fillWidth: true
                        text: qsTr("Choose Language")
                        color: theme.textPrimary
                        font.pixelSize: theme.titleSize
                        font.bold: true
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        objectName: "subtitle"
                        Layout.fillWidth: true
                        text: qsTr("First launch setup. Your selection will be stored and reused next time.")
                        color: theme.textSecondary
                        font.pixelSize: theme.bodySize
                        wrapMode: Text.Wrap
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: recommendationColumn.implicitHeight + 2 * theme.summaryPadding
                radius: 18
                color: theme.panelInfo
                border.color: theme.border
                border.width: 1

                ColumnLayout {
                    id: recommendationColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: theme.summaryPadding
                    spacing: 4

                    Text {
                        Layout.fillWidth: true
                        text: qsTr("Recommended from system language")
                        color: theme.textSecondary
                        font.pixelSize: theme.captionSize
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                    Text {
                        objectName: "recommendationLine"
                        Layout.fillWidth: true
                        text: root.recommendationText()
                        color: theme.textPrimary
                        font.pixelSize: root.scaled(16)
                        font.bold: true
                        wrapMode: Text.Wrap
                    }
                }
            }

            Rectangle {
                objectName: "listPanel"
                Layout.fillWidth: true
                Layout.fillHeight: true
                radius: 22
                color: theme.panel
                border.color: theme.border
                border.width: 1
                clip: true

                Item {
                    anchors.fill: parent
                    anchors.margins: theme.listInset

                    ListView {
                        id: languageList
                        objectName: "languageList"
                        anchors.left: parent.left
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.right: parent.right
                        anchors.rightMargin: theme.scrollBarWidth + theme.scrollBarGap + theme.listInset
                        topMargin: theme.optionGap
                        bottomMargin: theme.optionGap
                        spacing: theme.optionGap
                        clip: true
                        boundsBehavior: Flickable.StopAtBounds
                        reuseItems: true
                        model: root.languageOptions
                        currentIndex: root.selectedIndex
                        delegate: optionCard
                    }

                    Item {
                        id: scrollRail
                        objectName: "scrollRail"
                        anchors.top: parent.top
                        anchors.bottom: parent.bottom
                        anchors.right: parent.right
                        width: theme.scrollBarWidth
                        visible: languageList.contentHeight > languageList.height + 1

                        readonly property real trackInset: 2
                        readonly property real trackHeight: Math.max(0, height - 2 * trackInset)
                        readonly property real thumbHeight: Math.min(trackHeight,
                            Math.max(theme.scrollBarThumbMinHeight, trackHeight * languageList.visibleArea.heightRatio))
                        readonly property real thumbTravel: Math.max(0, trackHeight - thumbHeight)
                        // The part of the list a thumb at the ends of its travel stands for: the
                        // content without the list's top and bottom margins.
                        readonly property real maxContentY: Math.max(0, languageList.contentHeight - languageList.height)
                        property bool dragging: false
                        property real dragThumbY: trackInset
                        property real dragOffset: 0

                        // Reads the thumb from the same range that setContentFromThumb writes, so
                        // that a press at an end of the track leaves the thumb at that end.
                        function syncFromContent() {
                            if (dragging)
                                return
                            const ratio = maxContentY > 0 ? root.clamp(languageList.contentY / maxContentY, 0, 1) : 0
                            dragThumbY = trackInset + thumbTravel * ratio
                        }

                        function setContentFromThumb(rawThumbY) {
                            const clampedY = root.clamp(rawThumbY, trackInset, trackInset + thumbTravel)
                            dragThumbY = clampedY
                            if (thumbTravel <= 0) {
                                languageList.contentY = 0
                                return
                            }
                            languageList.contentY = (clampedY - trackInset) / thumbTravel * maxContentY
                        }

                        Component.onCompleted: syncFromContent()

                        Connections {
                            target: languageList
                            function onContentYChanged() { scrollRail.syncFromContent() }
                            function onContentHeightChanged() { scrollRail.syncFromContent() }
                            function onHeightChanged() { scrollRail.syncFromContent() }
                        }

                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: theme.sliderTrack
                            border.color: theme.border
                            border.width: 1
                        }

                        MouseArea {
                            objectName: "trackMouseArea"
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onPressed: (mouse) => scrollRail.setContentFromThumb(mouse.y - scrollRail.thumbHeight / 2)
                            onPositionChanged: (mouse) => {
                                if (pressed)
                                    scrollRail.setContentFromThumb(mouse.y - scrollRail.thumbHeight / 2)
                            }
                        }

                        Rectangle {
                            id: sliderThumb
                            objectName: "sliderThumb"
                            x: scrollRail.trackInset
                            y: scrollRail.dragThumbY
                            width: scrollRail.width - 2 * scrollRail.trackInset
                            height: scrollRail.thumbHeight
                            radius: width / 2
                            color: thumbMouse.pressed ? theme.sliderThumbPressed
                                 : thumbMouse.containsMouse ? theme.sliderThumbHover : theme.sliderThumb
                            border.width: 1
                            border.color: Qt.darker(color, 1.08)

                            MouseArea {
                                id: thumbMouse
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
                                onPressed: (mouse) => {
                                    scrollRail.dragging = true
                                    scrollRail.dragOffset = mouse.y
                                }
                                onPositionChanged: (mouse) => {
                                    if (pressed)
                                        scrollRail.setContentFromThumb(sliderThumb.y + mouse.y - scrollRail.dragOffset)
                                }
                                onReleased: endDrag()
                                onCanceled: endDrag()

                                function endDrag() {
                                    scrollRail.dragging = false
                                    scrollRail.syncFromContent()
                                }
                            }
                        }
                    }
                }
            }

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: selectionSummary.implicitHeight + 2 * theme.summaryPadding
                radius: 18
                color: theme.panelSummary
                border.color: theme.border
                border.width: 1

                Text {
                    id: selectionSummary
                    objectName: "selectionSummary"
                    anchors.fill: parent
                    anchors.margins: theme.summaryPadding
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.Wrap
                    text: root.summaryText()
                    color: theme.textPrimary
                    font.pixelSize: root.scaled(14)
                    font.bold: true
                }
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 12

                Rectangle {
                    id: secondaryButton
                    objectName: "secondaryButton"
                    // Equal preferred widths share the row equally.
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: theme.buttonHeight
                    radius: 16
                    color: secondaryMouse.pressed ? theme.buttonSecondaryPressed
                         : secondaryMouse.containsMouse ? theme.buttonSecondaryHover : theme.buttonSecondary
                    border.color: theme.border
                    border.width: 1

                    Text {
                        anchors.centerIn: parent
                        text: qsTr("Not Now")
                        color: theme.textPrimary
                        font.pixelSize: theme.bodySize + 1
                        font.bold: true
                    }
                    MouseArea {
                        id: secondaryMouse
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.cancelRequested()
                    }
                }

                Rectangle {
                    id: primaryButton
                    objectName: "primaryButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    Layout.preferredHeight: theme.buttonHeight
                    enabled: root.selectedOption !== null
                    opacity: enabled ? 1.0 : 0.45
                    radius: 16
                    color: !enabled ? theme.accent
                         : primaryMouse.pressed ? theme.accentPressed
                         : primaryMouse.containsMouse ? theme.accentHover : theme.accent
                    border.color: theme.accentDeep
                    border.width: 1

                    Text {
                        anchors.centerIn: parent
                        text: qsTr("Confirm")
                        color: theme.textOnAccent
                        font.pixelSize: theme.bodySize + 1
                        font.bold: true
                    }
                    MouseArea {
                        id: primaryMouse
                        anchors.fill: parent
                        enabled: primaryButton.enabled
                        hoverEnabled: true
                        cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onClicked: root.confirmRequested()
                    }
                }
            }
        }
    }

    Component {
        id: optionCard

        Rectangle {
            id: entry
            required property int index
            required property var modelData
            readonly property var option: modelData
            readonly property bool selected: root.selectedIndex === index
            readonly property bool hovered: entryMouse.containsMouse

            objectName: "option" + index
            width: ListView.view ? ListView.view.width : 0
            height: Math.max(theme.optionMinHeight, entryContent.implicitHeight + 2 * theme.optionInset)
            radius: theme.optionRadius
            color: selected ? theme.panelSelected : hovered ? theme.panelHover : theme.panel
            border.color: selected ? theme.borderStrong : hovered ? theme.accentSoft : theme.border
            border.width: selected ? 2 : 1

            Behavior on color { ColorAnimation { duration: 120 } }
            Behavior on border.color { ColorAnimation { duration: 120 } }

            MouseArea {
                id: entryMouse
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: root.selectedIndex = entry.index
            }

            ColumnLayout {
                id: entryContent
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: theme.optionInset
                spacing: theme.optionTextGap

                RowLayout {
                    Layout.fillWidth: true
                    spacing: theme.optionInset

                    Rectangle {
                        objectName: "codeBadge"
                        Layout.preferredWidth: theme.codeBadgeSize
                        Layout.preferredHeight: theme.codeBadgeSize
                        radius: theme.codeBadgeRadius
                        color: entry.selected ? theme.accent : theme.buttonSecondary

                        Text {
                            objectName: "codeText"
                            anchors.centerIn: parent
                            text: entry.option.code
                            color: entry.selected ? theme.textOnAccent : theme.textPrimary
                            font.pixelSize: theme.captionSize + 1
                            font.bold: true
                        }
                    }
                    Text {
                        objectName: "optionTitle"
                        Layout.fillWidth: true
                        text: entry.option.label
                        color: theme.textPrimary
                        font.pixelSize: theme.optionTitleSize
                        font.bold: true
                        wrapMode: Text.Wrap
                        maximumLineCount: root.compact ? 2 : 1
                        elide: Text.ElideRight
                    }
                }

                Rectangle {
                    objectName: "recommendedTag"
                    visible: entry.option.recommended === true
                    Layout.alignment: Qt.AlignLeft
                    Layout.preferredWidth: tagText.implicitWidth + 16
                    Layout.preferredHeight: tagText.implicitHeight + 8
                    radius: 11
                    color: theme.accentSoft
                    border.color: theme.border
                    border.width: 1

                    Text {
                        id: tagText
                        anchors.centerIn: parent
                        text: qsTr("Recommended")
                        color: theme.accentDeep
                        font.pixelSize: theme.captionSize
                        font.bold: true
                    }
                }

                Text {
                    objectName: "optionDescription"
                    Layout.fillWidth: true
                    text: entry.selected ? qsTr("This language will be saved for future launches.")
                                         : qsTr("Use this language for menus, dialogs, and charts.")
                    color: theme.textSecondary
                    font.pixelSize: theme.bodySize - 1
                    wrapMode: Text.Wrap
                    maximumLineCount: root.compact ? 3 : 2
                    elide: Text.ElideRight
                }
            }
        }
    }
}
