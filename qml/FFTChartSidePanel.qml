import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// The right-hand column of the spectrum view: frame metadata, the dominant peak with the alarm and
// the two cursors, the band powers with coherence, and the telemetry, in four cards. It shows the
// backend's values as the view formats them; it changes only the alarm preset and the cursors.
// The translatable texts belong to the view's translation context.
Rectangle {
    id: panel

    required property Item view
    readonly property QtObject backend: view.backend
    property alias cursorAInput: cursorAInput
    property alias cursorBInput: cursorBInput

    radius: 12
    color: view.infoPanelColor
    border.width: 1
    border.color: view.infoBorderColor

    // ---- building blocks of every card

    component MetricLabel: Text {
        property string helpKey: text
        readonly property string tooltipText: panel.view.labelHelpText(helpKey)
        color: panel.view.infoLabelColor
        font.pixelSize: 11
        font.bold: true
        horizontalAlignment: Text.AlignLeft
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        Layout.preferredWidth: panel.view.infoLabelWidth
        Layout.minimumWidth: panel.view.infoLabelWidth
        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
        HoverHandler { id: labelHover }
        ToolTip.visible: labelHover.hovered && tooltipText !== ""
        ToolTip.delay: 300
        ToolTip.text: tooltipText
    }

    component MetricValue: Text {
        color: panel.view.infoValueColor
        font.pixelSize: 11
        font.family: panel.view.infoValueFontFamily
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideLeft
        wrapMode: Text.NoWrap
        // Two label/value pairs of the preferred widths need 328 px, but the narrowest panel leaves
        // 312: a value may shrink (and elide) rather than be cut off at the panel's edge.
        Layout.preferredWidth: panel.view.infoValueWidth
        Layout.maximumWidth: panel.view.infoValueWidth
        Layout.minimumWidth: 60
        Layout.fillWidth: true
        Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
    }

    component CardTitle: Text {
        property string helpKey: text
        readonly property string tooltipText: panel.view.labelHelpText(helpKey)
        color: "#202020"
        font.pixelSize: 13
        font.bold: true
        HoverHandler { id: titleHover }
        ToolTip.visible: titleHover.hovered && tooltipText !== ""
        ToolTip.delay: 300
        ToolTip.text: tooltipText
    }

    component SummaryLabel: Text {
        property string helpKey: text
        readonly property string tooltipText: panel.view.labelHelpText(helpKey)
        color: panel.view.infoLabelColor
        font.pixelSize: 10
        font.bold: true
        HoverHandler { id: summaryHover }
        ToolTip.visible: summaryHover.hovered && tooltipText !== ""
        ToolTip.delay: 300
        ToolTip.text: tooltipText
    }

    component SummaryValue: Text {
        width: parent ? parent.width : implicitWidth
        color: panel.view.infoValueColor
        font.pixelSize: 11
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        lineHeight: 1.15
    }

    component CursorInputField: TextField {
        font.pixelSize: 11
        font.family: panel.view.infoValueFontFamily
        color: panel.view.infoValueColor
        horizontalAlignment: TextInput.AlignRight
        verticalAlignment: TextInput.AlignVCenter
        selectByMouse: true
        implicitHeight: 30
        Layout.fillWidth: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        placeholderText: qsTranslate("FFTChartView", "Frequency (Hz)")
        validator: DoubleValidator {
            bottom: panel.view.xLimitMin
            top: Math.max(panel.view.xLimitMax, panel.view.xLimitMin + 1)
            decimals: 3
            notation: DoubleValidator.StandardNotation
        }
        background: Rectangle {
            radius: 6
            color: "#ffffff"
            border.width: 1
            border.color: panel.view.infoBorderColor
        }
    }

    component PanelButton: Button {
        id: button
        implicitWidth: panel.view.infoButtonWidth
        implicitHeight: 30
        padding: 0
        focusPolicy: Qt.NoFocus
        contentItem: Text {
            text: button.text
            color: panel.view.infoValueColor
            font.pixelSize: 11
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
        }
        background: Rectangle {
            radius: 6
            border.width: 1
            border.color: panel.view.infoBorderColor
            color: button.pressed ? "#dfe5ea" : (button.hovered ? "#eef2f6" : "#ffffff")
        }
    }

    component BandStateText: Text {
        font.pixelSize: 11
        font.family: panel.view.infoValueFontFamily
        horizontalAlignment: Text.AlignRight
        verticalAlignment: Text.AlignVCenter
        Layout.preferredWidth: 72
        Layout.minimumWidth: 72
    }

    component Card: Rectangle {
        default property alias content: inner.data
        width: parent ? parent.width : 0
        implicitHeight: inner.implicitHeight + 24
        radius: 10
        color: "#ffffff"
        border.width: 1
        border.color: "#e1e6eb"
        Column {
            id: inner
            anchors.fill: parent
            anchors.margins: 12
            spacing: 10
        }
    }

    component MetricGrid: GridLayout {
        width: parent ? parent.width : 0
        columns: 4
        columnSpacing: 8
        rowSpacing: 6
    }

    // A value reads its backend property only while there is a backend.
    function value(name, fallback) {
        return backend ? backend[name] : fallback
    }

    function severity() {
        return backend ? backend.alarmSeverityLevel : 0
    }

    Flickable {
        id: sidePanelFlick
        objectName: "sidePanelFlick"
        anchors.fill: parent
        anchors.margins: 12
        clip: true
        contentWidth: width
        contentHeight: panelColumn.implicitHeight
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: panelColumn
            objectName: "panelColumn"
            width: sidePanelFlick.width
            spacing: 12

            Card {
                objectName: "frameCard"
                CardTitle { text: "Frame" }
                MetricGrid {
                    MetricLabel { text: "N" }
                    MetricValue { objectName: "valueN"; text: panel.view.integerValue(panel.value("fftSize", 0)) }
                    MetricLabel { text: "fs" }
                    MetricValue { objectName: "valueFs"; text: panel.view.integerValue(panel.value("sampleRate", 0), "Hz") }
                    MetricLabel { text: "df" }
                    MetricValue { objectName: "valueDf"; text: panel.view.fixedValue(panel.value("frequencyResolution", 0), 3, "Hz") }
                    MetricLabel { text: "Nyq" }
                    MetricValue { objectName: "valueNyq"; text: panel.view.fixedValue(panel.value("nyquistFrequency", 0), 2, "Hz") }
                    MetricLabel { text: "Wnd" }
                    MetricValue { objectName: "valueWnd"; text: panel.view.textOrDash(panel.value("windowName", "")) }
                    MetricLabel { text: "Ver" }
                    MetricValue { objectName: "valueVer"; text: panel.view.textOrDash(panel.value("versionString", "")) }
                    MetricLabel { text: "Hash" }
                    MetricValue {
                        objectName: "valueHash"
                        text: panel.view.textOrDash(panel.value("profileHash", ""))
                        Layout.columnSpan: 3
                        Layout.maximumWidth: Number.POSITIVE_INFINITY
                    }
                }
            }

            Card {
                objectName: "peakCard"
                RowLayout {
                    width: parent.width
                    CardTitle { text: "Peak / Cursor"; Layout.fillWidth: true }
                }
                MetricGrid {
                    MetricLabel { text: "Axis" }
                    MetricValue { objectName: "valueAxis"; text: panel.view.textOrDash(panel.value("dominantPeakAxis", "")) }
                    MetricLabel { text: "Peak" }
                    MetricValue { objectName: "valuePeak"; text: panel.view.fixedValue(panel.value("dominantPeakFrequency", 0), 2, "Hz") }
                    MetricLabel { text: "Amp" }
                    MetricValue { objectName: "valueAmp"; text: panel.view.fixedValue(panel.value("dominantPeakAmplitude", 0), 2) }
                    MetricLabel { text: "Res" }
                    MetricValue { objectName: "valueRes"; text: panel.view.fixedValue(panel.value("resultantPeakAmplitude", 0), 2) }
                }

                SummaryLabel { text: "Alarm Mode" }
                ComboBox {
                    id: alarmPresetCombo
                    objectName: "alarmPresetCombo"
                    width: parent.width
                    implicitHeight: 30
                    model: panel.backend ? panel.backend.alarmPresetNames : []
                    currentIndex: panel.backend ? panel.backend.alarmPresetIndex : 0
                    onActivated: (index) => {
                        if (panel.backend && index !== panel.backend.alarmPresetIndex)
                            panel.backend.setAlarmPresetIndex(index)
                        // The pick broke the binding: show whatever the backend now says.
                        currentIndex = Qt.binding(() => panel.backend ? panel.backend.alarmPresetIndex : 0)
                    }
                    contentItem: Text {
                        text: alarmPresetCombo.displayText
                        color: panel.view.infoValueColor
                        font.pixelSize: 11
                        leftPadding: 10
                        rightPadding: 26
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }
                    background: Rectangle {
                        radius: 6
                        color: "#ffffff"
                        border.width: 1
                        border.color: panel.view.infoBorderColor
                    }
                }

                RowLayout {
                    width: parent.width
                    spacing: Math.round(8 * panel.view.alarmBadgeScale)
                    SummaryLabel { text: "Alarm" }
                    Rectangle {
                        id: badge
                        objectName: "alarmBadgePill"
                        visible: panel.backend !== null
                        readonly property int level: panel.severity()
                        Layout.preferredHeight: panel.view.alarmBadgeHeight
                        Layout.preferredWidth: Math.max(2 * panel.view.alarmBadgeHeight,
                                                        alarmBadge.implicitWidth + 2 * panel.view.alarmBadgeHorizontalPadding)
                        Layout.alignment: Qt.AlignVCenter
                        radius: height / 2
                        color: level >= 2 ? "#d24b43" : (level === 1 ? "#e3a23a" : "#dfe5ea")
                        Text {
                            id: alarmBadge
                            objectName: "alarmBadge"
                            anchors.centerIn: parent
                            text: panel.backend ? panel.backend.alarmStatusLabel : "--"
                            font.bold: true
                            font.pixelSize: panel.view.alarmBadgeFontSize
                            color: badge.level >= 1 ? "white" : "#405261"
                        }
                    }
                    Item { Layout.fillWidth: true }
                }

                SummaryValue {
                    objectName: "alarmSummaryText"
                    text: panel.view.textOrDash(panel.value("alarmSummary", ""))
                    color: panel.severity() >= 2 ? "#9c1c1c" : (panel.severity() === 1 ? "#9b5b00" : panel.view.infoValueColor)
                }
                SummaryLabel { text: "Status" }
                SummaryValue { objectName: "alarmHeadlineText"; text: panel.view.textOrDash(panel.value("alarmHeadline", "")) }
                SummaryLabel { text: "Meaning" }
                SummaryValue { objectName: "alarmMeaningText"; text: panel.view.textOrDash(panel.value("alarmMeaning", "")) }
                SummaryLabel { text: "Action" }
                SummaryValue { objectName: "alarmActionText"; text: panel.view.textOrDash(panel.value("alarmRecommendedAction", "")) }
                SummaryLabel { text: "Rule" }
                SummaryValue { objectName: "alarmRuleText"; text: panel.view.textOrDash(panel.value("alarmThresholdSummary", "")) }

                SummaryLabel { text: "Cursor A" }
                RowLayout {
                    width: parent.width
                    spacing: 8
                    CursorInputField {
                        id: cursorAInput
                        objectName: "cursorAInput"
                        onEditingFinished: {
                            if (acceptableInput)
                                panel.view.applyCursorInput(true, text)
                        }
                    }
                    PanelButton {
                        objectName: "cursorASet"
                        text: qsTranslate("FFTChartView", "Set")
                        onClicked: panel.view.applyCursorInput(true, cursorAInput.text)
                    }
                    PanelButton {
                        objectName: "cursorAClear"
                        text: qsTranslate("FFTChartView", "Clear")
                        onClicked: panel.view.clearCursor(true)
                    }
                }
                MetricGrid {
                    objectName: "cursorAReadout"
                    visible: panel.view.cursorAEnabled
                    MetricLabel { text: "f"; helpKey: "cursor-frequency" }
                    MetricValue { objectName: "cursorAFrequencyText"; text: panel.view.cursorField(true, "frequency", 2, "Hz") }
                    MetricLabel { text: "X"; helpKey: "cursor-axis-x" }
                    MetricValue { objectName: "cursorAXText"; text: panel.view.cursorField(true, "xAmplitude", 2) }
                    MetricLabel { text: "Y"; helpKey: "cursor-axis-y" }
                    MetricValue { objectName: "cursorAYText"; text: panel.view.cursorField(true, "yAmplitude", 2) }
                    MetricLabel { text: "Z"; helpKey: "cursor-axis-z" }
                    MetricValue { objectName: "cursorAZText"; text: panel.view.cursorField(true, "zAmplitude", 2) }
                }

                SummaryLabel { text: "Cursor B" }
                RowLayout {
                    width: parent.width
                    spacing: 8
                    CursorInputField {
                        id: cursorBInput
                        objectName: "cursorBInput"
                        onEditingFinished: {
                            if (acceptableInput)
                                panel.view.applyCursorInput(false, text)
                        }
                    }
                    PanelButton {
                        objectName: "cursorBSet"
                        text: qsTranslate("FFTChartView", "Set")
                        onClicked: panel.view.applyCursorInput(false, cursorBInput.text)
                    }
                    PanelButton {
                        objectName: "cursorBClear"
                        text: qsTranslate("FFTChartView", "Clear")
                        onClicked: panel.view.clearCursor(false)
                    }
                }
                MetricGrid {
                    objectName: "cursorBReadout"
                    visible: panel.view.cursorBEnabled
                    MetricLabel { text: "f"; helpKey: "cursor-frequency" }
                    MetricValue { objectName: "cursorBFrequencyText"; text: panel.view.cursorField(false, "frequency", 2, "Hz") }
                    MetricLabel { text: "X"; helpKey: "cursor-axis-x" }
                    MetricValue { objectName: "cursorBXText"; text: panel.view.cursorField(false, "xAmplitude", 2) }
                    MetricLabel { text: "Y"; helpKey: "cursor-axis-y" }
                    MetricValue { objectName: "cursorBYText"; text: panel.view.cursorField(false, "yAmplitude", 2) }
                    MetricLabel { text: "Z"; helpKey: "cursor-axis-z" }
                    MetricValue { objectName: "cursorBZText"; text: panel.view.cursorField(false, "zAmplitude", 2) }
                }
                MetricGrid {
                    objectName: "cursorDelta"
                    visible: panel.view.cursorAEnabled && panel.view.cursorBEnabled
                    MetricLabel { text: "Δf" }
                    MetricValue { objectName: "cursorDeltaText"; text: panel.view.cursorDeltaText() }
                }

                SummaryLabel { text: "Harm" }
                SummaryValue { objectName: "harmonicText"; text: panel.view.textOrDash(panel.value("harmonicSummary", "")) }

                Item {
                    objectName: "alarmTimeline"
                    width: parent.width
                    height: alarmTimelineFlow.implicitHeight + 4
                    visible: panel.backend !== null && panel.backend.alarmTimeline.length > 0
                    Flow {
                        id: alarmTimelineFlow
                        width: parent.width
                        spacing: 4
                        Repeater {
                            model: panel.backend ? panel.backend.alarmTimeline : []
                            Rectangle {
                                required property var modelData
                                readonly property string label: modelData && modelData.label ? modelData.label : ""
                                width: 14
                                height: 8
                                radius: 3
                                color: modelData && modelData.active === true ? "#d24b43" : "#9aa7b1"
                                HoverHandler { id: markHover }
                                ToolTip.visible: markHover.hovered && label !== ""
                                ToolTip.delay: 300
                                ToolTip.text: label
                            }
                        }
                    }
                }
            }

            Card {
                objectName: "analysisCard"
                CardTitle { text: "Analysis" }
                SummaryLabel { text: "Bands" }
                Column {
                    width: parent.width
                    spacing: 6
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        SummaryLabel {
                            text: qsTranslate("FFTChartView", "Band")
                            helpKey: "Band"
                            Layout.preferredWidth: 60
                        }
                        Item { Layout.fillWidth: true }
                        SummaryLabel {
                            text: qsTranslate("FFTChartView", "RMS")
                            helpKey: "RMS"
                            horizontalAlignment: Text.AlignRight
                            Layout.preferredWidth: panel.view.infoValueWidth
                        }
                        SummaryLabel {
                            text: qsTranslate("FFTChartView", "Trend")
                            helpKey: "Trend"
                            horizontalAlignment: Text.AlignRight
                            Layout.preferredWidth: 72
                        }
                    }
                    Repeater {
                        objectName: "bandRows"
                        model: panel.backend ? panel.backend.bandPowers : []
                        RowLayout {
                            required property var modelData
                            width: parent ? parent.width : 0
                            spacing: 8
                            MetricLabel {
                                text: modelData.name
                                helpKey: modelData.name
                                Layout.preferredWidth: 60
                                Layout.minimumWidth: 60
                            }
                            Item { Layout.fillWidth: true }
                            MetricValue { text: panel.view.fixedValue(modelData.rmsEquivalent, 2) }
                            BandStateText {
                                text: panel.view.bandTrendText(modelData.rising)
                                color: modelData.rising ? "#b44d00" : panel.view.infoLabelColor
                            }
                        }
                    }
                    SummaryValue {
                        objectName: "bandSummaryText"
                        visible: !panel.backend || panel.backend.bandPowers.length === 0
                        text: panel.view.textOrDash(panel.value("bandSummary", ""))
                    }
                }
                SummaryLabel { text: "Coherence" }
                SummaryValue { objectName: "coherenceText"; text: panel.view.textOrDash(panel.value("coherenceSummary", "")) }
            }

            Card {
                objectName: "telemetryCard"
                CardTitle { text: "Telemetry" }
                MetricGrid {
                    MetricLabel { text: "Conf" }
                    MetricValue { objectName: "valueConf"; text: panel.view.fixedValue(panel.value("confidenceScore", 0), 2) }
                    MetricLabel { text: "Drop" }
                    MetricValue { objectName: "valueDrop"; text: panel.view.integerValue(panel.value("droppedBatches", 0), "", true) }
                    MetricLabel { text: "Avg ms" }
                    MetricValue { objectName: "valueAvg"; text: panel.view.fixedValue(panel.value("averageLatencyMs", 0), 2, "", true) }
                    MetricLabel { text: "Max ms" }
                    MetricValue { objectName: "valueMax"; text: panel.view.fixedValue(panel.value("maxLatencyMs", 0), 2, "", true) }
                    MetricLabel { text: "Last ms" }
                    MetricValue { objectName: "valueLast"; text: panel.view.fixedValue(panel.value("lastLatencyMs", 0), 2, "", true) }
                    MetricLabel { text: "Clip" }
                    MetricValue { objectName: "valueClip"; text: panel.view.integerValue(panel.value("clippingCount", 0), "", true) }
                }
                SummaryLabel { text: "Health" }
                SummaryValue {
                    objectName: "healthText"
                    text: panel.view.textOrDash(panel.value("healthSummary", ""))
                    color: panel.backend && panel.backend.confidenceScore < 0.8 ? "#9c1c1c" : panel.view.infoValueColor
                }
            }
        }
    }
}
