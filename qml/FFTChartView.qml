import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtCharts

// The spectrum view: the X, Y, Z amplitude spectra (and their resultant) of the backend's last
// batch, with wheel zoom, drag pan, a crosshair read-out and two frequency cursors that snap to
// the nearest bin; the side panel to the right shows the backend's analysis. Every number comes
// from the backend, read on its change signals; the view keeps only view state.
Item {
    id: root

    required property QtObject backend

    // ---- cursors and hover
    property bool cursorAEnabled: false
    property bool cursorBEnabled: false
    property real cursorAFrequency: 0
    property real cursorBFrequency: 0
    property bool hoverVisible: false
    property real hoverX: 0
    property real hoverY: 0
    property real hoverFrequency: 0
    property real hoverAmplitude: 0

    // ---- visible ranges and their limits. A following axis shows its full range and tracks the
    // backend value at every refresh; zooming or panning fixes it.
    property bool xFollowing: true
    property bool yFollowing: true
    property real xViewMin: 0
    property real xViewMax: fullXMax()
    property real yViewMin: 0
    property real yViewMax: fullYMax()
    readonly property real xLimitMin: 0
    property real xLimitMax: fullXMax()
    readonly property real yLimitMin: 0
    property real yLimitMax: fullYMax()
    readonly property real xMinZoom: 1
    readonly property real yMinZoom: 0.001

    // The chart owns its series and axes; these are the handles to them.
    readonly property var seriesList: [seriesX, seriesY, seriesZ, seriesNorm]
    readonly property var axisList: [xAxis, yAxis]

    // Counts data refreshes, so that the cursor read-outs (which call the backend) re-evaluate.
    property int dataRevision: 0

    // ---- side panel geometry and colours
    readonly property int infoPanelWidth: Math.max(360, Math.min(460, Math.round(width * 0.36)))
    readonly property int infoLabelWidth: 50
    readonly property int infoValueWidth: 102
    readonly property int infoButtonWidth: 52
    readonly property real alarmBadgeScale: Math.max(0.95, Math.min(1.7, Math.max(width / 1180, height / 540)))
    readonly property int alarmBadgeHeight: Math.round(22 * alarmBadgeScale)
    readonly property int alarmBadgeHorizontalPadding: Math.round(8 * alarmBadgeScale)
    readonly property int alarmBadgeFontSize: 10
    readonly property color infoPanelColor: "#f7f8fa"
    readonly property color infoBorderColor: "#d8dde3"
    readonly property color infoLabelColor: "#5a6672"
    readonly property color infoValueColor: "#202020"
    readonly property string infoValueFontFamily: "Droid Sans Mono"

    // OpenGL series only where the scene graph itself runs on OpenGL; the software renderer
    // cannot draw them.
    readonly property bool openGLSeries: GraphicsInfo.api === GraphicsInfo.OpenGL

    function fullXMax() {
        return backend ? Math.max(1, backend.maxFreq) : 100
    }

    function fullYMax() {
        return backend ? Math.max(1, backend.yAxisMax) : 1
    }

    // ---- formatting (shared with the side panel)

    function textOrDash(text) {
        return text !== undefined && text !== null && String(text) !== "" ? String(text) : "--"
    }

    function withUnit(text, unit) {
        return unit !== undefined && unit !== null && unit !== "" ? text + " " + unit : text
    }

    function integerValue(value, unit, allowZero) {
        if (value === undefined || value === null)
            return "--"
        if (allowZero !== true && value <= 0)
            return "--"
        return withUnit(String(value), unit)
    }

    function fixedValue(value, digits, unit, allowZero) {
        if (value === undefined || value === null || isNaN(value))
            return "--"
        if (allowZero !== true && value <= 0)
            return "--"
        return withUnit(Number(value).toFixed(digits), unit)
    }

    function bandTrendText(rising) {
        return rising ? qsTr("Up") : qsTr("Steady")
    }

    // The keys are the untranslated label texts, so that a translated label still finds its help.
    function labelHelpText(key) {
        switch (key) {
        case "Frame": return qsTr("FFT frame metadata for the current calculation.")
        case "N": return qsTr("Number of time-domain samples used in each FFT frame.")
        case "fs": return qsTr("Sampling frequency of the source signal.")
        case "df": return qsTr("Frequency resolution, equal to sampling frequency divided by N.")
        case "Nyq": return qsTr("Nyquist frequency, the highest representable frequency.")
        case "Wnd": return qsTr("Window function applied before FFT calculation.")
        case "Ver": return qsTr("Application version embedded in the FFT export profile.")
        case "Hash": return qsTr("Short hash of the current FFT profile, summaries, and telemetry state.")
        case "Peak / Cursor": return qsTr("Dominant peak metrics and manual cursor measurements.")
        case "Axis": return qsTr("Axis that currently contains the strongest dominant peak.")
        case "Peak": return qsTr("Interpolated dominant peak frequency.")
        case "Amp": return qsTr("Dominant peak amplitude on the selected axis.")
        case "Res": return qsTr("Dominant peak amplitude of the resultant spectrum.")
        case "Alarm": return qsTr("A compact alarm summary for the current preset, dominant peak, and threshold state.")
        case "Alarm Mode": return qsTr("Switch between general monitoring, industrial vibration guidance, and human-motion guidance.")
        case "Status": return qsTr("Short status line that names the current use case and the frequency zone being monitored.")
        case "Meaning": return qsTr("Plain-language explanation of what the current FFT peak means for the selected use case.")
        case "Action": return qsTr("Suggested next step for investigating the current alarm or watch condition.")
        case "Rule": return qsTr("Shows the active monitoring band, watch threshold, alarm threshold, and frame persistence rule.")
        case "Cursor A": return qsTr("Manual cursor A. Enter a frequency in Hz to place the orange guide line.")
        case "Cursor B": return qsTr("Manual cursor B. Enter a frequency in Hz to place the blue guide line.")
        case "cursor-frequency": return qsTr("Cursor frequency in Hz after snapping to the nearest FFT bin.")
        case "cursor-axis-x": return qsTr("X-axis amplitude at the cursor frequency.")
        case "cursor-axis-y": return qsTr("Y-axis amplitude at the cursor frequency.")
        case "cursor-axis-z": return qsTr("Z-axis amplitude at the cursor frequency.")
        case "Δf": return qsTr("Absolute frequency spacing between cursor A and cursor B.")
        case "Harm": return qsTr("Detected harmonic peaks relative to the dominant component.")
        case "Analysis": return qsTr("Band-power and coherence summaries derived from the current spectrum.")
        case "Bands": return qsTr("Band-power table with stable numeric columns for easier reading.")
        case "Band": return qsTr("Configured frequency band name.")
        case "RMS": return qsTr("RMS-equivalent amplitude integrated inside the band.")
        case "Trend": return qsTr("Whether the current band power is rising versus the previous frame.")
        case "Low": return qsTr("Low-frequency default band.")
        case "Mid": return qsTr("Mid-frequency default band.")
        case "High": return qsTr("High-frequency default band.")
        case "Coherence": return qsTr("Spectral similarity between axis pairs.")
        case "Telemetry": return qsTr("Runtime health counters for FFT processing.")
        case "Conf": return qsTr("Confidence score derived from dropped batches, clipping, and latency.")
        case "Drop": return qsTr("Number of FFT batches skipped because the previous calculation was still running.")
        case "Avg ms": return qsTr("Average FFT batch latency in milliseconds.")
        case "Max ms": return qsTr("Maximum observed FFT batch latency in milliseconds.")
        case "Last ms": return qsTr("Most recent FFT batch latency in milliseconds.")
        case "Clip": return qsTr("Count of clipped input samples detected before FFT calculation.")
        case "Health": return qsTr("Combined telemetry summary for quick health review.")
        }
        return ""
    }

    // ---- axes

    function niceTickInterval(range) {
        if (range <= 0)
            return 1
        var rough = Math.abs(range) / 10
        var magnitude = Math.pow(10, Math.floor(Math.log(rough) / Math.LN10))
        var residual = rough / magnitude
        var nice = residual <= 1.5 ? 1 : (residual <= 3.5 ? 2 : (residual <= 7.5 ? 5 : 10))
        return nice * magnitude
    }

    // The interval after `interval` in the same 1-2-5 sequence.
    function nextNiceInterval(interval) {
        var magnitude = Math.pow(10, Math.floor(Math.log(interval) / Math.LN10 + 1e-9))
        var residual = interval / magnitude
        return (residual < 1.5 ? 2 : (residual < 3.5 ? 5 : 10)) * magnitude
    }

    // As many decimals as the tick interval needs, so that neighbouring labels differ.
    function tickLabelDecimals(interval) {
        return Math.max(0, Math.min(6, Math.ceil(-Math.log(interval) / Math.LN10 - 1e-9)))
    }

    function tickLabelFormat(interval) {
        return "%." + tickLabelDecimals(interval) + "f"
    }

    // The text the axis prints for a tick with tickLabelFormat (the chart does not localise
    // numbers, so this is printf's "%.Nf").
    function tickLabelText(value, interval) {
        return value.toFixed(tickLabelDecimals(interval))
    }

    // The tick values the chart lays out for a dynamic axis anchored at 0: from the first multiple
    // of the interval at or above the minimum, adding the interval up to the maximum (a tick within
    // rounding of the maximum counts).
    function tickValues(lo, hi, interval) {
        var values = []
        if (!(interval > 0) || !(hi > lo))
            return values
        var value = lo < 0 ? -Math.trunc(-lo / interval) * interval : Math.ceil(lo / interval) * interval
        while ((value <= hi || Math.abs(value - hi) * 1e12 <= Math.min(Math.abs(value), Math.abs(hi)))
               && values.length < 1000) {
            values.push(value)
            value += interval
        }
        return values
    }

    // Qt Charts cuts a tick label that does not fit its room down to "...". The room, as its
    // axis layout gives it:
    // - both axes are laid out inside the ChartView's margins and the chart layout's contents
    //   margins (the style's layout margin: 9 px a side in the default style);
    // - a bottom-axis label gets the axis width (the content width) over the number of ticks,
    //   less 4 px of padding on each side;
    // - a left-axis label gets the axis height (the chart passes the content's bottom edge as
    //   the height) over the number of ticks less the same padding, and the axis width, at most
    //   40 % of the content width, less the axis title's height;
    // - a label's size is that of a text item with a 0.5 px document margin and a 1 px cursor.
    readonly property int chartLayoutMargin: 9
    readonly property real axisLabelPadding: 4
    // Kept free beside the widest label, for rounding between this measure and the chart's.
    readonly property real labelFitMargin: 1

    function labelBoxWidth(metrics, text) {
        return metrics.advanceWidth(text) + 2
    }

    function labelBoxHeight(metrics) {
        return Math.ceil(metrics.height) + 1
    }

    function chartContentWidth() {
        return chart.width - chart.margins.left - chart.margins.right - 2 * chartLayoutMargin
    }

    // Slot sizes of one tick label of a bottom axis with `count` ticks (width) or of a left axis
    // (height, and the width left beside the axis title).
    function bottomLabelRoom(count) {
        return Math.floor(chartContentWidth()) / count - 2 * axisLabelPadding
    }

    function leftLabelRoom(count) {
        var titleHeight = yAxis.titleText !== "" ? labelBoxHeight(yTitleMetrics) : 0
        return {
            "height": Math.floor(chart.height - chart.margins.bottom - chartLayoutMargin) / count - 2 * axisLabelPadding,
            "width": Math.floor(0.4 * chartContentWidth()) - titleHeight
        }
    }

    function tickLabelsFit(isX, values, interval) {
        var metrics = isX ? xLabelMetrics : yLabelMetrics
        var widest = 0
        for (var i = 0; i < values.length; ++i)
            widest = Math.max(widest, labelBoxWidth(metrics, tickLabelText(values[i], interval)))
        if (isX)
            return widest + labelFitMargin <= bottomLabelRoom(values.length)
        var room = leftLabelRoom(values.length)
        return labelBoxHeight(metrics) + labelFitMargin <= room.height && widest + labelFitMargin <= room.width
    }

    // The axis' tick interval: the tick rule's interval, or, where its labels would be cut, the
    // next larger intervals of the same sequence until every label fits (the rule's tick count is
    // the most an axis shows). The search ends at one tick, or before an interval that would
    // leave no tick in view, fitting or not.
    function fittingTickInterval(isX, lo, hi) {
        // Read here so that the interval follows the fonts and the chart's size.
        var fonts = [xLabelMetrics.font, yLabelMetrics.font, yTitleMetrics.font, yAxis.titleText]
        var size = [chart.width, chart.height, chart.margins.left, chart.margins.right, chart.margins.bottom]
        var interval = niceTickInterval(hi - lo)
        var values = tickValues(lo, hi, interval)
        while (values.length > 1 && !tickLabelsFit(isX, values, interval)) {
            var next = nextNiceInterval(interval)
            var fewer = tickValues(lo, hi, next)
            if (fewer.length === 0)
                break
            interval = next
            values = fewer
        }
        return interval
    }

    // ---- plot area and pixel mapping (surface coordinates)

    function plotAreaBounds() {
        var area = chart.plotArea
        if (area && area.width > 0 && area.height > 0)
            return Qt.rect(chart.x + area.x, chart.y + area.y, area.width, area.height)
        return Qt.rect(chart.x, chart.y, chart.width, chart.height)
    }

    function inPlotArea(mouseX, mouseY) {
        var plot = plotAreaBounds()
        return plot.width > 0 && plot.height > 0
                && mouseX >= plot.x && mouseX <= plot.x + plot.width
                && mouseY >= plot.y && mouseY <= plot.y + plot.height
    }

    function pixelToFrequency(pixelX) {
        var plot = plotAreaBounds()
        var span = xViewMax - xViewMin
        if (span <= 0 || plot.width <= 0)
            return xViewMin
        var local = Math.max(0, Math.min(plot.width, pixelX - plot.x))
        return xViewMin + local / plot.width * span
    }

    function pixelToAmplitude(pixelY) {
        var plot = plotAreaBounds()
        var span = yViewMax - yViewMin
        if (span <= 0 || plot.height <= 0)
            return yViewMax
        var local = Math.max(0, Math.min(plot.height, pixelY - plot.y))
        return yViewMax - local / plot.height * span
    }

    function frequencyToPixel(frequency) {
        var plot = plotAreaBounds()
        var span = xViewMax - xViewMin
        if (span <= 0)
            return plot.x
        return plot.x + (frequency - xViewMin) / span * plot.width
    }

    // ---- zoom and pan

    function zoomAxis(isX, zoomIn, mouseRatio) {
        var lo = isX ? xViewMin : yViewMin
        var hi = isX ? xViewMax : yViewMax
        var limMin = isX ? xLimitMin : yLimitMin
        var limMax = isX ? xLimitMax : yLimitMax
        var minSpan = isX ? xMinZoom : yMinZoom
        var span = hi - lo
        var ratio = Math.max(0.15, Math.min(0.85, mouseRatio))
        var anchor = lo + span * ratio
        var newSpan = zoomIn ? span / 2 : span * 2
        if (zoomIn && newSpan < minSpan)
            return
        var newMin = anchor - newSpan * ratio
        var newMax = anchor + newSpan * (1 - ratio)
        if (newMin < limMin) {
            newMax = Math.min(newMax + (limMin - newMin), limMax)
            newMin = limMin
        }
        if (newMax > limMax) {
            newMin = Math.max(newMin - (newMax - limMax), limMin)
            newMax = limMax
        }
        if (isX) {
            xFollowing = false
            xViewMin = newMin
            xViewMax = newMax
        } else {
            yFollowing = false
            yViewMin = newMin
            yViewMax = newMax
        }
    }

    function shiftedRange(lo, hi, delta, limMin, limMax) {
        var newMin = lo + delta
        var newMax = hi + delta
        if (newMin < limMin) {
            newMax += limMin - newMin
            newMin = limMin
        }
        if (newMax > limMax) {
            newMin -= newMax - limMax
            newMax = limMax
        }
        return [newMin, newMax]
    }

    function panChart(dx, dy) {
        if (chart.width > 0) {
            var x = shiftedRange(xViewMin, xViewMax, -dx * (xViewMax - xViewMin) / chart.width, xLimitMin, xLimitMax)
            xFollowing = false
            xViewMin = x[0]
            xViewMax = x[1]
        }
        if (chart.height > 0) {
            var y = shiftedRange(yViewMin, yViewMax, dy * (yViewMax - yViewMin) / chart.height, yLimitMin, yLimitMax)
            yFollowing = false
            yViewMin = y[0]
            yViewMax = y[1]
        }
    }

    function resetXAxisZoom() {
        xFollowing = true
        xViewMin = 0
        xViewMax = fullXMax()
    }

    function resetZoom() {
        resetXAxisZoom()
        yFollowing = true
        yViewMin = 0
        yViewMax = fullYMax()
    }

    // ---- hover read-out

    function updateHover(mouseX, mouseY) {
        if (!backend || !inPlotArea(mouseX, mouseY)) {
            hoverVisible = false
            return
        }
        hoverFrequency = pixelToFrequency(mouseX)
        hoverAmplitude = pixelToAmplitude(mouseY)
        hoverX = mouseX
        hoverY = mouseY
        hoverVisible = true
    }

    function hoverTooltipText() {
        if (!hoverVisible)
            return ""
        var label = backend && backend.valueAxisTitle !== "" ? backend.valueAxisTitle : qsTr("Amplitude")
        return qsTr("Frequency (Hz)") + ": " + hoverFrequency.toFixed(2) + "\n"
                + label + ": " + hoverAmplitude.toFixed(2)
    }

    // ---- cursors

    function clampFrequency(frequency) {
        return Math.max(xLimitMin, Math.min(xLimitMax, frequency))
    }

    function cursorInfo(frequency) {
        return backend ? backend.queryCursor(frequency) : null
    }

    function snappedFrequency(frequency) {
        var info = cursorInfo(frequency)
        if (!info || info.frequency === undefined || info.frequency === null)
            return clampFrequency(frequency)
        return clampFrequency(info.frequency)
    }

    function setCursorFrequency(isPrimary, frequency) {
        var snapped = snappedFrequency(clampFrequency(frequency))
        if (isPrimary) {
            cursorAEnabled = true
            cursorAFrequency = snapped
        } else {
            cursorBEnabled = true
            cursorBFrequency = snapped
        }
        syncCursorInputs()
    }

    function clearCursor(isPrimary) {
        if (isPrimary) {
            cursorAEnabled = false
            cursorAFrequency = 0
        } else {
            cursorBEnabled = false
            cursorBFrequency = 0
        }
        syncCursorInputs()
    }

    function applyCursorInput(isPrimary, inputText) {
        var text = inputText === undefined || inputText === null ? "" : String(inputText).trim()
        if (text === "") {
            clearCursor(isPrimary)
            return
        }
        var value = Number(text)
        if (isNaN(value)) {
            syncCursorInputs()
            return
        }
        setCursorFrequency(isPrimary, value)
    }

    function syncCursorInputs() {
        var fields = [[sidePanel.cursorAInput, cursorAEnabled, cursorAFrequency],
                      [sidePanel.cursorBInput, cursorBEnabled, cursorBFrequency]]
        for (var i = 0; i < fields.length; ++i) {
            var field = fields[i][0]
            // A field being edited is never overwritten.
            if (!field || field.activeFocus)
                continue
            field.text = fields[i][1] ? fields[i][2].toFixed(2) : ""
        }
    }

    function cursorField(isPrimary, field, digits, unit) {
        var revision = dataRevision // re-read after every data refresh
        var enabled = isPrimary ? cursorAEnabled : cursorBEnabled
        if (!enabled)
            return "--"
        var info = cursorInfo(isPrimary ? cursorAFrequency : cursorBFrequency)
        if (!info || info[field] === undefined || info[field] === null)
            return "--"
        return withUnit(Number(info[field]).toFixed(digits), unit)
    }

    function cursorDeltaText() {
        var revision = dataRevision
        if (!cursorAEnabled || !cursorBEnabled)
            return "--"
        var a = cursorInfo(cursorAFrequency)
        var b = cursorInfo(cursorBFrequency)
        if (!a || !b)
            return "--"
        return Math.abs(a.frequency - b.frequency).toFixed(2) + " Hz"
    }

    // ---- refresh

    function updateMeta() {
        xLimitMax = fullXMax()
        yLimitMax = fullYMax()
        if (xFollowing) {
            xViewMin = xLimitMin
            xViewMax = xLimitMax
        } else if (xViewMax > xLimitMax || xViewMin < xLimitMin) {
            xViewMin = xLimitMin
            xViewMax = xLimitMax
        }
        if (yFollowing) {
            yViewMin = yLimitMin
            yViewMax = yLimitMax
        } else if (yViewMin < yLimitMin || yViewMax > yLimitMax || yViewMax <= yViewMin) {
            yViewMin = yLimitMin
            yViewMax = yLimitMax
        }
        if (cursorAEnabled)
            cursorAFrequency = snappedFrequency(cursorAFrequency)
        if (cursorBEnabled)
            cursorBFrequency = snappedFrequency(cursorBFrequency)
        syncCursorInputs()
    }

    // The backend replaces a series' points in one call; a backend without that feed (the plain
    // analysis object) is drawn point by point.
    function feedSeries(series, index) {
        if (typeof backend.updateSeries === "function") {
            backend.updateSeries(series, index)
            return
        }
        var points = index === 3 ? backend.getResultantPoints() : backend.getPoints(index)
        series.clear()
        for (var i = 0; i < points.length; ++i)
            series.append(points[i].x, points[i].y)
    }

    function updateSeries() {
        if (!backend)
            return
        xLimitMax = fullXMax()
        yLimitMax = fullYMax()
        feedSeries(seriesX, 0)
        feedSeries(seriesY, 1)
        feedSeries(seriesZ, 2)
        seriesNorm.visible = backend.showResultant
        feedSeries(seriesNorm, 3)
        ++dataRevision
        updateMeta()
    }

    Component.onCompleted: updateSeries()

    Connections {
        target: root.backend
        ignoreUnknownSignals: true

        function onFftDataChanged() {
            root.updateSeries()
            if (root.hoverVisible)
                root.updateHover(root.hoverX, root.hoverY)
        }
        function onViewConfigChanged() {
            root.updateMeta()
            if (root.hoverVisible)
                root.updateHover(root.hoverX, root.hoverY)
        }
        function onFrameMetaChanged() {
            root.updateMeta()
        }
        function onPeakAnalysisChanged() {
            root.updateMeta()
        }
        function onXAxisResetRequested() {
            root.resetXAxisZoom()
        }
    }

    Item {
        id: chartPane
        objectName: "chartPane"
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.bottom: parent.bottom
        anchors.right: sidePanel.left
        anchors.rightMargin: 12

        Text {
            id: chartTitle
            objectName: "chartTitle"
            anchors.top: parent.top
            anchors.topMargin: 4
            width: parent.width
            text: root.backend ? root.backend.chartTitle : ""
            color: "#202020"
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            font.bold: true
        }

        Rectangle {
            id: chartSurface
            objectName: "chartSurface"
            anchors.top: chartTitle.bottom
            anchors.topMargin: 6
            anchors.bottom: parent.bottom
            width: parent.width
            radius: 10
            color: "#ffffff"
            border.width: 1
            border.color: root.infoBorderColor
            clip: false

            ChartView {
                id: chart
                objectName: "spectrumChart"
                anchors.fill: parent
                anchors.margins: 6
                margins.top: 6
                margins.bottom: 4
                margins.left: 4
                margins.right: 10
                legend.visible: false
                antialiasing: true
                animationOptions: ChartView.NoAnimation
                backgroundRoundness: 0
                dropShadowEnabled: false
                backgroundColor: "#ffffff"
                plotAreaColor: "#ffffff"

                ValueAxis {
                    id: xAxis
                    objectName: "frequencyAxis"
                    titleText: qsTr("Frequency (Hz)")
                    tickType: ValueAxis.TicksDynamic
                    tickAnchor: 0
                    tickInterval: root.fittingTickInterval(true, root.xViewMin, root.xViewMax)
                    labelFormat: root.tickLabelFormat(tickInterval)
                    // After the interval: the axis lays its ticks out again on a range change,
                    // not on an interval change, so the range must be the last thing it hears.
                    min: root.xViewMin
                    max: root.xViewMax
                    minorTickCount: 1
                    color: "#707070"
                    labelsColor: "#202020"
                    gridLineColor: "#d2d2d2"
                    minorGridLineColor: "#ececec"
                }

                ValueAxis {
                    id: yAxis
                    objectName: "amplitudeAxis"
                    titleText: root.backend ? root.backend.valueAxisTitle : qsTr("Amplitude")
                    tickType: ValueAxis.TicksDynamic
                    tickAnchor: 0
                    tickInterval: root.fittingTickInterval(false, root.yViewMin, root.yViewMax)
                    labelFormat: root.tickLabelFormat(tickInterval)
                    // After the interval: the axis lays its ticks out again on a range change,
                    // not on an interval change, so the range must be the last thing it hears.
                    min: root.yViewMin
                    max: root.yViewMax
                    minorTickCount: 1
                    color: "#707070"
                    labelsColor: "#202020"
                    gridLineColor: "#d2d2d2"
                    minorGridLineColor: "#ececec"
                }

                LineSeries {
                    id: seriesX
                    objectName: "seriesX"
                    name: qsTr("X")
                    color: "#ab2219"
                    width: 2
                    axisX: xAxis
                    axisY: yAxis
                    useOpenGL: root.openGLSeries
                }
                LineSeries {
                    id: seriesY
                    objectName: "seriesY"
                    name: qsTr("Y")
                    color: "#0d8b4d"
                    width: 2
                    axisX: xAxis
                    axisY: yAxis
                    useOpenGL: root.openGLSeries
                }
                LineSeries {
                    id: seriesZ
                    objectName: "seriesZ"
                    name: qsTr("Z")
                    color: "#4153af"
                    width: 2
                    axisX: xAxis
                    axisY: yAxis
                    useOpenGL: root.openGLSeries
                }
                LineSeries {
                    id: seriesNorm
                    objectName: "seriesNorm"
                    name: qsTr("Resultant")
                    color: "#202020"
                    width: 2
                    axisX: xAxis
                    axisY: yAxis
                    useOpenGL: root.openGLSeries
                    visible: root.backend ? root.backend.showResultant : false
                }
            }

            // The fonts the chart draws its tick labels and amplitude title in.
            FontMetrics {
                id: xLabelMetrics
                font: xAxis.labelsFont
            }
            FontMetrics {
                id: yLabelMetrics
                font: yAxis.labelsFont
            }
            FontMetrics {
                id: yTitleMetrics
                font: yAxis.titleFont
            }

            MouseArea {
                id: interactionArea
                objectName: "interactionArea"
                anchors.fill: parent
                acceptedButtons: Qt.LeftButton | Qt.RightButton | Qt.MiddleButton
                hoverEnabled: true
                property point lastPos: Qt.point(0, 0)

                onWheel: (wheel) => {
                    if (!root.inPlotArea(wheel.x, wheel.y))
                        return
                    var zoomIn = wheel.angleDelta.y > 0
                    if ((wheel.modifiers & Qt.ControlModifier) || (wheel.buttons & Qt.RightButton))
                        root.zoomAxis(true, zoomIn, wheel.x / chartSurface.width)
                    else
                        root.zoomAxis(false, zoomIn, 1 - wheel.y / chartSurface.height)
                }
                onPressed: (mouse) => {
                    if (mouse.button !== Qt.LeftButton)
                        return
                    lastPos = Qt.point(mouse.x, mouse.y)
                    root.hoverVisible = false
                    cursorShape = Qt.ClosedHandCursor
                }
                onReleased: (mouse) => {
                    cursorShape = Qt.ArrowCursor
                    root.updateHover(mouse.x, mouse.y)
                }
                onExited: root.hoverVisible = false
                onPositionChanged: (mouse) => {
                    if (mouse.buttons & Qt.LeftButton) {
                        root.panChart(mouse.x - lastPos.x, mouse.y - lastPos.y)
                        lastPos = Qt.point(mouse.x, mouse.y)
                        root.hoverVisible = false
                    } else {
                        root.updateHover(mouse.x, mouse.y)
                    }
                }
                onDoubleClicked: (mouse) => {
                    if (mouse.button === Qt.RightButton || mouse.button === Qt.MiddleButton)
                        root.resetZoom()
                }
            }

            Rectangle {
                objectName: "crosshairVertical"
                x: root.hoverX
                y: root.plotAreaBounds().y
                width: 1
                height: root.plotAreaBounds().height
                color: "#88404040"
                visible: root.hoverVisible
            }

            Rectangle {
                objectName: "crosshairHorizontal"
                x: root.plotAreaBounds().x
                y: root.hoverY
                width: root.plotAreaBounds().width
                height: 1
                color: "#88404040"
                visible: root.hoverVisible
            }

            Rectangle {
                id: readoutBox
                objectName: "hoverReadout"
                z: 3
                radius: 4
                color: "#e6222222"
                border.width: 1
                border.color: "#55ffffff"
                width: Math.min(chartSurface.width * 0.46, hoverTooltip.implicitWidth + 16)
                height: hoverTooltip.implicitHeight + 12
                x: Math.min(chartSurface.width - width - 8, root.hoverX + 12)
                y: Math.max(8, Math.min(chartSurface.height - height - 8, root.hoverY + 12))
                visible: root.hoverVisible && hoverTooltip.text !== ""

                Text {
                    id: hoverTooltip
                    objectName: "hoverTooltip"
                    anchors.fill: parent
                    anchors.margins: 6
                    color: "#f0f0f0"
                    font.pixelSize: 12
                    text: root.hoverTooltipText()
                }
            }

            Rectangle {
                objectName: "cursorALine"
                x: root.frequencyToPixel(root.cursorAFrequency)
                y: root.plotAreaBounds().y
                width: 1
                height: root.plotAreaBounds().height
                color: "#c95d12"
                opacity: 0.8
                visible: root.cursorAEnabled
            }

            Rectangle {
                objectName: "cursorBLine"
                x: root.frequencyToPixel(root.cursorBFrequency)
                y: root.plotAreaBounds().y
                width: 1
                height: root.plotAreaBounds().height
                color: "#0b6d85"
                opacity: 0.8
                visible: root.cursorBEnabled
            }
        }
    }

    FFTChartSidePanel {
        id: sidePanel
        objectName: "sidePanel"
        view: root
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        width: root.infoPanelWidth
    }
}
