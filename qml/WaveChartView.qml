import QtQuick
import Tavik.Charts

// One live waveform chart: up to five channels over chart time (0 s is the newest sample). While
// the backend plays the window follows the newest data; while it is paused the user pans and zooms
// through the stored history. The points reach the series in bulk from the backend; the plot draws
// them straight into the scene graph and spaces the tick labels so that each one fits whole.
Item {
    id: root

    required property QtObject backend
    property bool showTitle: true
    // Room kept free above the plot, for something the host lays over the chart's top edge.
    property real plotTopInset: 0

    readonly property int graphTopMargin: showTitle ? 26 : 10
    readonly property int graphBottomMargin: showTitle ? 20 : 10
    readonly property int graphSideMargin: 16

    // Shown time and value windows. Without a backend the time window is slightly wider than the
    // default so that an empty chart does not pretend to show the default ten seconds.
    property real xViewMin: backend ? backend.xDefaultMin : -10.24
    property real xViewMax: backend ? backend.xLimitMax : 0
    property real yViewMin: backend ? backend.yMin : -1
    property real yViewMax: backend ? backend.yMax : 1

    readonly property real xLimitMin: backend ? backend.xLimitMin : -60
    readonly property real xLimitMax: backend ? backend.xLimitMax : 0
    readonly property real xHistoryMin: backend ? backend.xHistoryMin : 0
    readonly property real xDefaultMin: backend ? backend.xDefaultMin : -10.24
    readonly property real xMaxViewDuration: backend ? backend.xMaxViewDuration : 60
    readonly property real yLimitMin: backend ? backend.yMin : -1
    readonly property real yLimitMax: backend ? backend.yMax : 1
    readonly property real xMinZoom: backend ? backend.xMinZoom : 0.01
    readonly property real yMinZoom: backend ? backend.yMinZoom : 0.1
    readonly property real sampleStep: backend ? backend.xSnapStep : 0.001
    readonly property int channelCount: backend ? backend.channelCount : 0

    // The time axis never gets an empty range (a chart paused before it held two samples has the
    // window [0, 0]); the window itself stays as it is, so that resuming starts from it.
    readonly property real xAxisMax: xViewMax
    readonly property real xAxisMin: xViewMax - xViewMin > 0 ? xViewMin : xViewMax - xMinZoom

    readonly property rect graphBounds: graphPlotBounds()
    readonly property int yMajorTickTarget: targetMajorTickCount(graphBounds.height)
    readonly property int ySubTickTarget: targetSubTickCount(graphBounds.height)
    readonly property real yTickInterval: niceTickInterval(yViewMax - yViewMin, yMajorTickTarget)
    readonly property real yAxisTickPadding: axisTickPadding(yViewMax - yViewMin, yTickInterval)
    readonly property real yAxisMin: yViewMin - yAxisTickPadding
    readonly property real yAxisMax: yViewMax + yAxisTickPadding
    readonly property real yAxisAnchor: snapAxisDown(yAxisMin, yTickInterval)

    readonly property var seriesList: [series0, series1, series2, series3, series4]

    property bool hoverVisible: false
    property real hoverX: 0
    property real hoverY: 0
    property real hoverTimeSec: 0
    property var hoverValues: []

    property bool followLatest: backend ? backend.playing : true

    // ---- plot geometry

    function graphPlotBounds() {
        var area = chart.plotArea
        if (area.width > 0 && area.height > 0)
            return area
        var top = graphTopMargin + plotTopInset
        return Qt.rect(graphSideMargin, top,
                       Math.max(0, width - 2 * graphSideMargin),
                       Math.max(0, height - top - graphBottomMargin))
    }

    function inPlotArea(x, y) {
        var b = graphBounds
        return b.width > 0 && b.height > 0
                && x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height
    }

    // ---- axis labels and ticks

    function timeLabelFormat(span) {
        if (span >= 60) return "%0.0f"
        if (span >= 10) return "%0.1f"
        if (span >= 1) return "%0.2f"
        return "%0.3f"
    }

    function valueLabelFormat(span) {
        if (span >= 100) return "%0.0f"
        if (span >= 10) return "%0.1f"
        if (span >= 1) return "%0.2f"
        return "%0.3f"
    }

    // The time axis' ladder; the plot steps up it when the labels would not fit.
    readonly property var timeTickSteps: [0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 15, 30, 60, 120, 300,
                                          600, 900, 1800, 3600]

    function niceTimeTickInterval(span) {
        var wanted = Math.abs(span) / 8
        for (var i = 0; i < timeTickSteps.length; ++i) {
            if (timeTickSteps[i] >= wanted)
                return timeTickSteps[i]
        }
        return 3600
    }

    function targetMajorTickCount(plotHeight) {
        if (plotHeight <= 0)
            return 5
        return Math.max(2, Math.min(8, Math.round(plotHeight / 64)))
    }

    function targetSubTickCount(plotHeight) {
        return plotHeight < 180 ? 0 : 1
    }

    function niceTickInterval(span, target) {
        if (span <= 0)
            return 1
        var desired = Math.max(1, target === 0 ? 5 : target)
        var rough = Math.abs(span) / desired
        var magnitude = Math.pow(10, Math.floor(Math.log(rough) / Math.LN10))
        var residual = rough / magnitude
        if (residual <= 1.5) return magnitude
        if (residual <= 3.5) return 2 * magnitude
        if (residual <= 7.5) return 5 * magnitude
        return 10 * magnitude
    }

    function axisTickPadding(span, interval) {
        return Math.max(0.18 * Math.max(interval, 1e-9), 0.04 * Math.abs(span), 1e-6)
    }

    function snapAxisDown(value, interval) {
        var step = Math.max(interval, 1e-9)
        var snapped = Math.floor((value + step * 1e-6) / step) * step
        return Math.abs(snapped) < step * 1e-6 ? 0 : snapped
    }

    // ---- window rules

    function xPanMin() {
        return backend && !backend.playing ? backend.xHistoryMin : xLimitMin
    }

    function clampXWindow(newMin, newMax, limit) {
        var span = newMax - newMin
        var widest = xLimitMax - limit
        if (span <= 0)
            return [xViewMin, xViewMax]
        if (span >= widest)
            return [limit, xLimitMax]
        if (newMin < limit) {
            newMin = limit
            newMax = limit + span
        }
        if (newMax > xLimitMax) {
            newMax = xLimitMax
            newMin = xLimitMax - span
        }
        return [newMin, newMax]
    }

    function snapTime(value) {
        var step = Math.max(sampleStep, 0.000001)
        var snapped = Math.floor(value / step + 0.5) * step
        return Math.abs(snapped) < step / 2 ? 0 : snapped
    }

    function snapXWindow(newMin, newMax, limit) {
        var w = clampXWindow(newMin, newMax, limit)
        var lo = snapTime(w[0])
        var hi = snapTime(w[1])
        if (lo < limit)
            lo = limit
        if (hi > xLimitMax)
            hi = xLimitMax
        if (hi - lo < xMinZoom)
            lo = hi - xMinZoom
        return clampXWindow(lo, hi, limit)
    }

    function setXWindow(w) {
        xViewMin = w[0]
        xViewMax = w[1]
    }

    function alignToLatest(span) {
        var s = Math.max(xMinZoom, Math.min(xMaxViewDuration, span))
        setXWindow(snapXWindow(-s, 0, xLimitMin))
    }

    // ---- refresh

    function requestSeriesUpdate() {
        if (!refreshTimer.running)
            refreshTimer.start()
    }

    function updateAllSeries() {
        if (!backend)
            return
        var maxPts = Math.max(256, 2 * Math.max(1, Math.ceil(graphBounds.width)))
        var n = Math.min(channelCount, seriesList.length)
        for (var i = 0; i < n; ++i) {
            if (seriesList[i].visible)
                backend.updateSeries(seriesList[i], i, xAxisMin, xAxisMax, maxPts)
        }
    }

    // ---- interaction

    function zoomXAxis(zoomIn, fraction) {
        var f = Math.max(0.15, Math.min(0.85, fraction))
        var span = xViewMax - xViewMin
        var anchor = xViewMin + span * f
        var newSpan = zoomIn ? span / 2 : Math.min(2 * span, xMaxViewDuration)
        if (zoomIn && newSpan < xMinZoom)
            return
        if (!zoomIn && span >= xMaxViewDuration)
            return
        setXWindow(snapXWindow(anchor - newSpan * f, anchor + newSpan * (1 - f), xPanMin()))
        requestSeriesUpdate()
    }

    function zoomYAxis(zoomIn, fraction) {
        var f = Math.max(0.15, Math.min(0.85, fraction))
        var span = yViewMax - yViewMin
        var anchor = yViewMin + span * f
        var newSpan = zoomIn ? span / 2 : 2 * span
        if (zoomIn && newSpan < yMinZoom)
            return
        var lo = anchor - newSpan * f
        var hi = anchor + newSpan * (1 - f)
        if (lo < yLimitMin) {
            lo = yLimitMin
            hi = Math.min(yLimitMin + newSpan, yLimitMax)
        }
        if (hi > yLimitMax) {
            hi = yLimitMax
            lo = Math.max(yLimitMax - newSpan, yLimitMin)
        }
        yViewMin = lo
        yViewMax = hi
        requestSeriesUpdate()
    }

    function handleWheel(wheel) {
        var b = graphBounds
        if (!inPlotArea(wheel.x, wheel.y)) {
            // Leave it to whatever holds the chart, for example a scrolling stage.
            wheel.accepted = false
            return
        }
        var zoomIn = wheel.angleDelta.y > 0
        if ((wheel.modifiers & Qt.ControlModifier) || (wheel.buttons & Qt.RightButton))
            zoomXAxis(zoomIn, (wheel.x - b.x) / b.width)
        else
            zoomYAxis(zoomIn, (b.y + b.height - wheel.y) / b.height)
        wheel.accepted = true
    }

    function panChart(dx, dy) {
        var b = graphBounds
        if (b.width <= 0 || b.height <= 0)
            return
        if (backend && !backend.playing) {
            var dt = -dx * (xViewMax - xViewMin) / b.width
            setXWindow(snapXWindow(xViewMin + dt, xViewMax + dt, xPanMin()))
        }
        var span = yViewMax - yViewMin
        var dv = dy * span / b.height
        var lo = yViewMin + dv
        var hi = yViewMax + dv
        if (lo < yLimitMin) {
            lo = yLimitMin
            hi = yLimitMin + span
        }
        if (hi > yLimitMax) {
            hi = yLimitMax
            lo = yLimitMax - span
        }
        yViewMin = lo
        yViewMax = hi
        requestSeriesUpdate()
    }

    function resetZoom() {
        xViewMin = xDefaultMin
        xViewMax = xLimitMax
        yViewMin = yLimitMin
        yViewMax = yLimitMax
        requestSeriesUpdate()
    }

    function updateHover(x, y) {
        if (!backend || !inPlotArea(x, y)) {
            hoverVisible = false
            return
        }
        var b = graphBounds
        hoverTimeSec = xAxisMin + (x - b.x) / b.width * (xAxisMax - xAxisMin)
        hoverValues = backend.getValuesAtTime(hoverTimeSec)
        hoverX = x
        hoverY = y
        hoverVisible = hoverValues.length > 0
    }

    function tooltipString() {
        if (!hoverVisible || !backend)
            return ""
        var t = hoverTimeSec
        var lines = ["t: " + t.toFixed(Math.abs(t) >= 1 ? 2 : 3) + " s"]
        var n = Math.min(channelCount, seriesList.length)
        var names = backend.channelNames
        for (var i = 0; i < n; ++i) {
            if (seriesList[i].visible && i < hoverValues.length)
                lines.push(names[i] + ": " + Number(hoverValues[i]).toFixed(3))
        }
        return lines.join("\n")
    }

    function channelName(i) {
        return backend && i < channelCount ? backend.channelNames[i] : ""
    }

    function channelColor(i) {
        return backend && i < channelCount ? backend.channelColors[i] : "white"
    }

    onWidthChanged: requestSeriesUpdate()
    onHeightChanged: requestSeriesUpdate()
    onBackendChanged: {
        followLatest = backend ? backend.playing : true
        requestSeriesUpdate()
    }
    Component.onCompleted: requestSeriesUpdate()

    Connections {
        target: root.backend
        ignoreUnknownSignals: true

        function onDataChanged() {
            if (root.followLatest)
                root.alignToLatest(root.xViewMax - root.xViewMin)
            root.requestSeriesUpdate()
        }

        function onPlayingChanged() {
            root.followLatest = root.backend.playing
            if (root.followLatest)
                root.alignToLatest(root.xViewMax - root.xViewMin)
            else
                root.setXWindow(root.snapXWindow(root.xViewMin, root.xViewMax, root.xPanMin()))
            root.requestSeriesUpdate()
        }

        function onViewLimitsChanged() {
            if (root.followLatest)
                return
            var w = root.snapXWindow(root.xViewMin, root.xViewMax, root.xPanMin())
            var tolerance = root.sampleStep / 2
            if (Math.abs(w[0] - root.xViewMin) < tolerance && Math.abs(w[1] - root.xViewMax) < tolerance)
                return
            root.setXWindow(w)
            root.requestSeriesUpdate()
        }
    }

    Timer {
        id: refreshTimer
        interval: 0
        repeat: false
        onTriggered: root.updateAllSeries()
    }

    WavePlot {
        id: chart
        objectName: "waveChart"
        anchors.fill: parent
        marginTop: root.graphTopMargin + root.plotTopInset
        marginBottom: root.graphBottomMargin
        marginLeft: root.graphSideMargin
        marginRight: root.graphSideMargin
        // The chart's white is its host's: the dashboards' panes and the view's clear colour are
        // white, so the plot does not fill the same pixels again.
        backgroundColor: "transparent"
        plotAreaColor: "transparent"

        axisX: PlotAxis {
            id: timeAxis
            objectName: "timeAxis"
            min: root.xAxisMin
            max: root.xAxisMax
            titleText: qsTr("Time (s)")
            labelFormat: root.timeLabelFormat(root.xAxisMax - root.xAxisMin)
            tickAnchor: 0
            tickInterval: root.niceTimeTickInterval(root.xAxisMax - root.xAxisMin)
            tickSteps: root.timeTickSteps
            minorTickCount: 1
            color: "#707070"
            labelsColor: "#202020"
            gridLineColor: "#d2d2d2"
            minorGridLineColor: "#ececec"
        }

        axisY: PlotAxis {
            id: valueAxis
            objectName: "valueAxis"
            min: root.yAxisMin
            max: root.yAxisMax
            titleText: ""
            labelFormat: root.valueLabelFormat(root.yViewMax - root.yViewMin)
            tickAnchor: root.yAxisAnchor
            tickInterval: root.yTickInterval
            minorTickCount: root.ySubTickTarget
            color: "#707070"
            labelsColor: "#202020"
            gridLineColor: "#d2d2d2"
            minorGridLineColor: "#ececec"
        }

        PlotLineSeries {
            id: series0
            width: 2
            visible: root.channelCount > 0
            name: root.channelName(0)
            color: root.channelColor(0)
        }
        PlotLineSeries {
            id: series1
            width: 2
            visible: root.channelCount > 1
            name: root.channelName(1)
            color: root.channelColor(1)
        }
        PlotLineSeries {
            id: series2
            width: 2
            visible: root.channelCount > 2
            name: root.channelName(2)
            color: root.channelColor(2)
        }
        PlotLineSeries {
            id: series3
            width: 2
            visible: root.channelCount > 3
            name: root.channelName(3)
            color: root.channelColor(3)
        }
        PlotLineSeries {
            id: series4
            width: 2
            visible: root.channelCount > 4
            name: root.channelName(4)
            color: root.channelColor(4)
        }
    }

    // The tick labels and the time axis' title, where the plot placed them.
    Repeater {
        model: chart.labels

        Text {
            required property var modelData
            objectName: modelData.title ? "axisTitle" : "tickLabel"
            x: modelData.align === "right" ? modelData.x - implicitWidth : modelData.x - implicitWidth / 2
            y: modelData.align === "right" ? modelData.y - implicitHeight / 2 : modelData.y
            text: modelData.text
            color: modelData.color
            font: modelData.title ? chart.titleFont : chart.labelFont
            renderType: Text.NativeRendering
        }
    }

    Text {
        objectName: "chartTitle"
        anchors.horizontalCenter: parent.horizontalCenter
        y: 4
        visible: root.showTitle
        text: root.backend ? root.backend.chartTitle : ""
        color: "#202020"
        font.pixelSize: 13
        font.bold: true
    }

    Rectangle {
        objectName: "hoverLine"
        x: root.hoverX
        y: root.graphBounds.y
        width: 1
        height: root.graphBounds.height
        color: "#88404040"
        visible: root.hoverVisible
    }

    Rectangle {
        id: hoverBox
        objectName: "hoverBox"
        radius: 4
        color: "#e6222222"
        border.width: 1
        border.color: "#55ffffff"
        width: Math.min(root.width * 0.45, hoverText.implicitWidth + 16)
        height: hoverText.implicitHeight + 12
        x: Math.min(root.width - width - 8, root.hoverX + 12)
        y: Math.max(8, Math.min(root.height - height - 8, root.hoverY + 12))
        visible: root.hoverVisible && hoverText.text !== ""

        Text {
            id: hoverText
            objectName: "hoverText"
            x: 6
            y: 6
            width: parent.width - 12
            elide: Text.ElideRight
            color: "#f0f0f0"
            font.pixelSize: 12
            text: root.tooltipString()
        }
    }

    MouseArea {
        id: mouseArea
        objectName: "chartMouseArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
        hoverEnabled: true
        propagateComposedEvents: false
        property real lastX: 0
        property real lastY: 0

        onPressed: (mouse) => {
            if (mouse.button === Qt.LeftButton) {
                lastX = mouse.x
                lastY = mouse.y
                cursorShape = Qt.ClosedHandCursor
            }
        }
        onReleased: (mouse) => {
            cursorShape = Qt.ArrowCursor
            root.updateHover(mouse.x, mouse.y)
        }
        onPositionChanged: (mouse) => {
            if (mouse.buttons & Qt.LeftButton) {
                root.panChart(mouse.x - lastX, mouse.y - lastY)
                lastX = mouse.x
                lastY = mouse.y
                root.hoverVisible = false
            } else {
                root.updateHover(mouse.x, mouse.y)
            }
        }
        onExited: root.hoverVisible = false
        onDoubleClicked: (mouse) => {
            if (mouse.button === Qt.RightButton || mouse.button === Qt.MiddleButton)
                root.resetZoom()
        }
        onWheel: (wheel) => root.handleWheel(wheel)
    }
}
