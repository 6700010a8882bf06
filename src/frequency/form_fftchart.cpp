#include "form_fftchart.h"
#include "ui_form_fftchart.h"

#include "fft.h"
#include "fft_chart_series_bridge.h"
#include "shared_qml_view.h"
#include "wrapping_row_layout.h"

#include <QAbstractItemModel>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QQuickView>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QThread>
#include <QTimer>
#include <QVector>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QStringList& fftSizes()
{
    static const QStringList sizes = {QStringLiteral("8"),    QStringLiteral("16"),   QStringLiteral("32"),
                                      QStringLiteral("64"),   QStringLiteral("128"),  QStringLiteral("256"),
                                      QStringLiteral("512"),  QStringLiteral("1024"), QStringLiteral("2048"),
                                      QStringLiteral("4096"), QStringLiteral("8192")};
    return sizes;
}

bool validIndex(int index, int count)
{
    return index >= 0 && index < count;
}

int textAsInt(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : 0;
}

// Equal in the relative sense of double comparisons, offset by 1 so that small values compare too.
bool sameMaximum(double a, double b)
{
    const double p = a + 1.0;
    const double q = b + 1.0;
    return std::fabs(p - q) * 1000000000000.0 <= std::min(std::fabs(p), std::fabs(q));
}

// A value that is not finite is a device or decoding fault, not a measurement.
float finiteOrZero(float v)
{
    return std::isfinite(v) ? v : 0.0f;
}

constexpr int kAxes = 3;

// Keeps a combo at least as wide as it must be to show each of its items whole, whatever its
// items, font and style sheet become; the designer's minimum stays the floor. The text is drawn
// with its advance width, which the combo's own size hint (the glyphs' ink) can fall a pixel or
// two short of, and a layout short of room would squeeze the combo down to that minimum.
class ComboWidthKeeper : public QObject
{
public:
    explicit ComboWidthKeeper(QComboBox* box)
        : QObject(box)
        , box(box)
        , designWidth(box->minimumWidth())
    {
        box->installEventFilter(this);
        const QAbstractItemModel* model = box->model();
        connect(model, &QAbstractItemModel::rowsInserted, this, [this] { fit(); });
        connect(model, &QAbstractItemModel::rowsRemoved, this, [this] { fit(); });
        connect(model, &QAbstractItemModel::dataChanged, this, [this] { fit(); });
        connect(model, &QAbstractItemModel::modelReset, this, [this] { fit(); });
        fit();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            fit();
        return QObject::eventFilter(watched, event);
    }

private:
    void fit()
    {
        QStyleOptionComboBox option;
        option.initFrom(box);
        option.editable = box->isEditable();
        option.frame = box->hasFrame();
        const QFontMetrics metrics(box->font());
        int width = designWidth;
        for (int i = 0; i < box->count(); ++i) {
            option.currentText = box->itemText(i);
            const QSize text(metrics.horizontalAdvance(option.currentText), metrics.height());
            width = std::max(width, box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, text, box).width());
        }
        if (box->minimumWidth() != width)
            box->setMinimumWidth(width);
    }

    QComboBox* box;
    int designWidth;
};

} // namespace

form_fftchart::form_fftchart(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::form_fftchart)
{
    ui->setupUi(this);
    wrapControlRow();
    setStyleSheet(QStringLiteral("background-color:white; color:black;"));

    tickTimer = new QTimer(this);
    connect(tickTimer, &QTimer::timeout, this, &form_fftchart::onTimer50ms);
    tickTimer->setInterval(kTickIntervalMs);

    connect(ui->CB_fft_cal_point, &QComboBox::currentTextChanged, this, &form_fftchart::onFftCalPointTextChanged);
    configureControls();
    retranslateDynamicUi();
}

form_fftchart::~form_fftchart()
{
    releaseResources();
    delete ui;
}

// Called for every sample of the selected node, so it stays O(1): one slot per series.
void form_fftchart::appendData(node_data_t node, int frameRateHz)
{
    if (!isVisible() || axisBuffers[0].capacity <= 0)
        return;
    timestampBuffer.push(resolveSampleTimestampMs(node.timestampMs));

    if (frameRateHz > 0) {
        if (frameRateHz != currentSampleRate) {
            currentSampleRate = frameRateHz;
            applySampleRateChange();
        }
    } else {
        updateSampleRateEstimate();
    }

    if (quantity == 0)
        appendVectorSample(node.acc[0], node.acc[1], node.acc[2], 1000.0f);  // g to mG
    else
        appendVectorSample(node.gyr[0], node.gyr[1], node.gyr[2], 1.0f);
}

// Device time when the node carries it. Samples without it continue on the same time base from
// the window's own clock, and every stamp lies at least 1 ms after the one before, so that the
// rate estimate always sees a positive span.
double form_fftchart::resolveSampleTimestampMs(unsigned int deviceMs)
{
    double t = 0.0;
    if (deviceMs != 0) {
        if (!fallbackClock.isValid())
            fallbackClock.start();
        clockOffsetMs = qint64(deviceMs) - fallbackClock.elapsed();
        clockOffsetValid = true;
        t = double(deviceMs);
    } else {
        t = fallbackSampleTimestampMs();
    }
    if (!timestampBuffer.isEmpty()) {
        const double newest = std::round(timestampBuffer.newest());
        if (newest >= t)
            t = newest + 1.0;
    }
    return t;
}

double form_fftchart::fallbackSampleTimestampMs()
{
    if (!fallbackClock.isValid())
        fallbackClock.start();
    const qint64 elapsed = fallbackClock.elapsed();
    if (clockOffsetValid)
        return std::max(0.0, double(elapsed + clockOffsetMs));
    if (!timestampBuffer.isEmpty()) {
        // Continue from the last stamp rather than jump back to the clock's zero.
        const double newest = std::round(timestampBuffer.newest());
        clockOffsetMs = qint64(newest) - elapsed;
        clockOffsetValid = true;
        return std::max(0.0, newest);
    }
    clockOffsetMs = 0;
    clockOffsetValid = true;
    return double(elapsed);
}

int form_fftchart::estimateWindowSampleRate() const
{
    if (timestampBuffer.count < 2)
        return 0;
    const double span = timestampBuffer.newest() - timestampBuffer.oldest();
    if (!(span > 0.0))
        return 0;
    const double estimate = std::floor((timestampBuffer.count - 1) * 1000.0 / span + 0.5);
    return std::max(1, int(estimate));
}

void form_fftchart::updateSampleRateEstimate()
{
    const int estimate = estimateWindowSampleRate();
    if (estimate > 0 && estimate != currentSampleRate) {
        currentSampleRate = estimate;
        applySampleRateChange();
    }
}

// A new rate moves the frequency axis; after a quantity change the view also starts from its
// full range again, once the new rate is known.
void form_fftchart::applySampleRateChange()
{
    const bool resetXAxis = xAxisResetPending;
    syncFrequencyAxisState(resetXAxis);
    xAxisResetPending = false;
}

void form_fftchart::appendVectorSample(float x, float y, float z, float scale)
{
    // Counted as 0, as the worker counts them, so that one bad value can neither clip nor turn
    // the norm statistics into NaN for the rest of the window.
    x = finiteOrZero(x);
    y = finiteOrZero(y);
    z = finiteOrZero(z);
    updateClippingCount(x, y, z, scale);
    axisBuffers[0].push(finiteOrZero(x * scale));
    axisBuffers[1].push(finiteOrZero(y * scale));
    axisBuffers[2].push(finiteOrZero(z * scale));

    double norm = scale * std::sqrt(x * x + y * y + z * z);
    if (!std::isfinite(norm))  // the squares overflowed single precision
        norm = double(scale) * std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    addNormToStatistics(norm);
    normWindow.push(norm);

    if (++samplesSinceRecompute > kNormRecomputeInterval - 1) {
        recomputeNormStatistics();
        samplesSinceRecompute = 0;
    }
}

void form_fftchart::updateClippingCount(float x, float y, float z, float scale)
{
    const float limit = scale >= 1000.0f ? kAccelerationClipMg : kAngularRateClipDps;
    for (const float v : {x, y, z}) {
        const float scaled = v * scale;
        if (std::fabs(scaled) >= limit)
            ++clippingCount;
    }
}

// Welford's running mean and squared deviations over the norm window; once it is full the
// oldest value, about to be overwritten, is taken out first.
void form_fftchart::addNormToStatistics(double norm)
{
    if (!normWindow.isFull()) {
        ++normCount;
        const double d = norm - normMean;
        normMean += d / normCount;
        normM2 += (norm - normMean) * d;
    } else if (normCount <= 1) {
        normCount = 1;
        normMean = norm;
        normM2 = 0.0;
    } else {
        const double oldest = normWindow.oldest();
        const double n = normCount;
        const double meanWithout = (normMean * n - oldest) / (n - 1.0);
        const double m2Without = normM2 - (oldest - meanWithout) * (oldest - normMean);
        const double d = norm - meanWithout;
        normMean = meanWithout + d / n;
        normM2 = m2Without + (norm - normMean) * d;
    }
}

void form_fftchart::recomputeNormStatistics()
{
    normMean = normM2 = 0.0;
    normCount = 0;
    for (int32_t j = 0; j < normWindow.count; ++j) {
        const double v = normWindow.at(j);
        ++normCount;
        const double d = v - normMean;
        normMean += d / normCount;
        normM2 += (v - normMean) * d;
    }
}

double form_fftchart::normRmse() const
{
    if (normCount <= 0)
        return 0.0;
    const double variance = normM2 / normCount;
    return variance > 0.0 ? std::sqrt(variance) : 0.0;
}

// With every control as wide as its longest text, the row is wider than the default window in
// every language, and a plain row would squeeze the controls until their texts are cut. So the
// row goes on in a second line when it must, each label staying beside its control.
void form_fftchart::wrapControlRow()
{
    auto* wrapping = new WrappingRowLayout;
    wrapping->setContentsMargins(0, 0, 0, 0);
    const QList<QList<QWidget*>> groups = {
        {ui->label_2, ui->CB_fft_cal_point, ui->CB_type},
        {ui->label_y_axis_max, ui->SB_y_axis_max},
        {ui->label_window, ui->CB_window},
        {ui->label_hold, ui->CB_hold},
        {ui->BTN_start},
    };
    for (const QList<QWidget*>& group : groups) {
        auto* line = new QHBoxLayout;
        for (QWidget* widget : group) {
            ui->horizontalLayout_2->removeWidget(widget);
            line->addWidget(widget);
        }
        wrapping->addLayout(line);
    }
    ui->horizontalLayout_2->addLayout(wrapping);
    for (QComboBox* box : {ui->CB_fft_cal_point, ui->CB_type, ui->CB_window, ui->CB_hold})
        new ComboWidthKeeper(box);
}

// The lists are rebuilt with the user's selections kept. Their signals stay blocked meanwhile, so
// no handler sees the intermediate states (an empty size would reach the data path as 0 points);
// one refresh afterwards restarts the analysis as the handlers would have.
void form_fftchart::configureControls()
{
    const int sizeIndex = ui->CB_fft_cal_point->currentIndex();
    const int holdIndex = ui->CB_hold->currentIndex();
    const int typeIndex = ui->CB_type->currentIndex();
    const int windowIndex = ui->CB_window->currentIndex();
    {
        const QSignalBlocker quietSize(ui->CB_fft_cal_point);
        const QSignalBlocker quietType(ui->CB_type);
        const QSignalBlocker quietWindow(ui->CB_window);
        const QSignalBlocker quietHold(ui->CB_hold);

        ui->CB_fft_cal_point->clear();
        ui->CB_fft_cal_point->addItems(fftSizes());
        ui->CB_fft_cal_point->setCurrentIndex(validIndex(sizeIndex, ui->CB_fft_cal_point->count()) ? sizeIndex
                                                                                                   : kDefaultSizeIndex);

        ui->CB_type->clear();
        ui->CB_type->addItems({tr("Acceleration"), tr("Angular Velocity")});
        ui->CB_type->setCurrentIndex(validIndex(typeIndex, ui->CB_type->count()) ? typeIndex : 0);

        ui->CB_window->clear();
        ui->CB_window->addItems({tr("Rectangular"), tr("Hann"), tr("Hamming"), tr("Blackman"), tr("Flat Top")});
        ui->CB_window->setCurrentIndex(validIndex(windowIndex, ui->CB_window->count())
                                           ? windowIndex
                                           : (windowType >= 1 && windowType <= 4 ? windowType : 0));

        ui->CB_hold->clear();
        ui->CB_hold->addItems({tr("Live"), tr("Max Hold"), tr("Avg Hold")});
        ui->CB_hold->setCurrentIndex(validIndex(holdIndex, ui->CB_hold->count())
                                         ? holdIndex
                                         : (holdMode == 1 || holdMode == 2 ? holdMode : 0));
    }
    fftPoints = textAsInt(ui->CB_fft_cal_point->currentText());
    const int hold = ui->CB_hold->currentIndex();
    holdMode = hold == 1 || hold == 2 ? hold : 0;
    quantity = static_cast<uint8_t>(std::max(0, ui->CB_type->currentIndex()));
    const int window = ui->CB_window->currentIndex();
    windowType = window >= 1 && window <= 4 ? window : 0;
    updateYAxisControl();
    refreshChartState();
}

void form_fftchart::updateYAxisControl()
{
    if (!ui || !ui->SB_y_axis_max)
        return;
    const bool rate = isAngularRate();
    const double hardLimit = rate ? kAngularRateHardLimit : kAccelerationHardLimit;
    double& stored = yAxisMax[rate ? 1 : 0];
    if (stored <= 0.0)
        stored = rate ? kAngularRateMaxDefault : kAccelerationMaxDefault;
    else if (stored < 1.0)
        stored = 1.0;
    else
        stored = std::min(stored, hardLimit);

    const QSignalBlocker quiet(ui->SB_y_axis_max);
    ui->SB_y_axis_max->setRange(1.0, hardLimit);
    ui->SB_y_axis_max->setSingleStep(rate ? 10.0 : 100.0);
    ui->SB_y_axis_max->setSuffix(rate ? tr(" deg/s") : tr(" mG"));
    ui->SB_y_axis_max->setValue(stored);
}

void form_fftchart::onFftCalPointTextChanged(const QString& text)
{
    const int points = textAsInt(text);
    // Only a real size reaches the data path; the buffers have no meaning for fewer than 1 point.
    if (points < 1)
        return;
    fftPoints = points;
    refreshChartState();
}

void form_fftchart::on_CB_window_currentIndexChanged(int index)
{
    windowType = index >= 1 && index <= 4 ? index : 0;
    refreshChartState();
}

void form_fftchart::on_CB_type_currentIndexChanged(int index)
{
    quantity = static_cast<uint8_t>(std::max(0, index));
    updateYAxisControl();
    xAxisResetPending = true;
    refreshChartState();
}

void form_fftchart::on_CB_hold_currentIndexChanged(int index)
{
    holdMode = index == 1 || index == 2 ? index : 0;
    refreshChartState();
}

void form_fftchart::on_SB_y_axis_max_valueChanged(double value)
{
    const double clamped = std::clamp(value, 1.0, currentYAxisHardLimit());
    double& stored = yAxisMax[isAngularRate() ? 1 : 0];
    if (sameMaximum(clamped, stored))
        return;
    stored = clamped;
    applyYAxisRangeToChart(false);
}

void form_fftchart::on_BTN_start_clicked()
{
    if (tickTimer->isActive()) {
        ui->BTN_start->setText(tr("Start"));
        tickTimer->stop();
        return;
    }
    ui->BTN_start->setText(tr("Pause"));
    tickTimer->start();
    if (backend)
        backend->requestXAxisReset();
    onTimer50ms();
}

void form_fftchart::onTimer50ms()
{
    startFFTCal();
    ui->label_frq->setText(sampleFrequencyText());
}

QString form_fftchart::sampleFrequencyText() const
{
    return tr("Sample Frequency:%1Hz, RMSE of Norm:%2").arg(currentSampleRate).arg(normRmse(), 0, 'f', 2);
}

void form_fftchart::startFFTCal()
{
    // One batch at a time: a worker that falls behind skips ticks instead of queueing them.
    if (batchInFlight) {
        ++droppedBatches;
        syncBridgeRuntimeTelemetry();
        return;
    }
    if (axisBuffers[0].isEmpty() || currentSampleRate < 1)
        return;

    const quint64 id = nextBatchId++;
    inFlightBatchId = id;
    inFlightRate = currentSampleRate;
    batchInFlight = true;
    resultsOutstanding = kAxes;
    batchStopwatch.start();
    syncBridgeMeta();
    for (int axis = 0; axis < kAxes; ++axis)
        emit start_fft_cal(id, static_cast<signed char>(axis), inFlightRate, axisBuffers[axis].toList());
}

void form_fftchart::get_fft_result(qulonglong batchId, signed char index, QList<QPointF> result, int max)
{
    Q_UNUSED(max)
    // A result of a batch sent before the last reset (or a foreign one) has no batch to join.
    if (batchId == 0 || batchId != inFlightBatchId || !batchInFlight)
        return;
    if (!result.isEmpty() && index >= 0 && index < kAxes) {
        const QList<QPointF> points = applyHoldResult(index, result);
        if (backend)
            backend->setFftResult(index, points, inFlightRate * 0.5);
    }
    finishPendingFftResultBatch();
}

QList<QPointF> form_fftchart::applyHoldResult(int axis, const QList<QPointF>& points)
{
    if (holdMode == 0 || axis < 0 || axis >= kAxes)
        return points;
    QList<QPointF>& held = holdSpectra[axis];
    int& frames = holdFrameCounts[axis];
    // A spectrum of another length (a new size, or the first after a reset) starts the hold anew.
    if (held.size() != points.size()) {
        held = points;
        frames = 1;
        return held;
    }
    if (holdMode == 1) {
        for (qsizetype i = 0; i < points.size(); ++i) {
            if (points[i].y() > held[i].y())
                held[i].setY(points[i].y());
            held[i].setX(points[i].x());
        }
    } else {
        ++frames;
        for (qsizetype i = 0; i < points.size(); ++i) {
            held[i].setX(points[i].x());
            held[i].setY(held[i].y() + (points[i].y() - held[i].y()) / frames);
        }
    }
    return held;
}

void form_fftchart::finishPendingFftResultBatch()
{
    if (!batchInFlight || resultsOutstanding <= 0)
        return;
    if (--resultsOutstanding > 0)
        return;

    batchInFlight = false;
    if (inFlightRate > 0)
        lastBatchRate = inFlightRate;
    inFlightRate = 0;
    inFlightBatchId = 0;

    if (batchStopwatch.isValid()) {
        const double latency = double(batchStopwatch.elapsed());
        lastLatencyMs = latency;
        ++latencyCount;
        averageLatencyMs += (latency - averageLatencyMs) / latencyCount;
        maxLatencyMs = std::max(maxLatencyMs, latency);
    }
    if (backend) {
        syncBridgeMeta();
        syncBridgeRuntimeTelemetry();
        backend->commitResults();
    }
}

// The rate the spectra on screen were computed with: the batch in flight's, else the last one's.
int form_fftchart::presentationSampleRate() const
{
    if (batchInFlight && inFlightRate > 0)
        return inFlightRate;
    if (lastBatchRate > 0)
        return lastBatchRate;
    return currentSampleRate;
}

void form_fftchart::syncBridgeMeta()
{
    if (!backend)
        return;
    const int rate = presentationSampleRate();
    FftFrameMeta meta;
    meta.fftSize = fftPoints;
    meta.sampleRate = rate;
    meta.frequencyResolution = fftPoints > 0 && rate > 0 ? double(rate) / fftPoints : 0.0;
    meta.nyquistFrequency = rate > 0 ? rate * 0.5 : 0.0;
    meta.windowName = currentWindowName();
    backend->setFrameMeta(meta);
}

double form_fftchart::confidenceScore(int droppedBatches, int clippingCount, double averageLatencyMs)
{
    // Each dropped batch costs 5 %, down to a floor of 55 %.
    const double dropLoss = 0.05 * droppedBatches;
    const double base = !(dropLoss > 0.0) ? 1.0 : (dropLoss > 0.45 ? 0.55 : 1.0 - dropLoss);
    // Each clipped value costs 1 %, at most 25 %.
    const double clipLoss = 0.01 * clippingCount;
    const double clipPenalty = clipLoss > 0.0 ? std::min(0.25, clipLoss) : 0.0;
    // Latency beyond 20 ms costs 1 % per ms, at most 30 %.
    const double excess = (averageLatencyMs - 20.0) / 100.0;
    if (excess > 0.0) {
        const double score = base - clipPenalty - std::min(0.3, excess);
        return score > 0.0 ? score : 0.0;
    }
    return base - clipPenalty;
}

void form_fftchart::syncBridgeRuntimeTelemetry()
{
    if (!backend)
        return;
    backend->setRuntimeTelemetry(droppedBatches, clippingCount, lastLatencyMs, averageLatencyMs, maxLatencyMs,
                                 confidenceScore(droppedBatches, clippingCount, averageLatencyMs));
}

void form_fftchart::resetHoldState()
{
    for (QList<QPointF>& held : holdSpectra)
        held.clear();
    holdFrameCounts.fill(0);
}

void form_fftchart::clearRenderedFftData()
{
    if (!backend)
        return;
    for (int axis = 0; axis < kAxes; ++axis)
        backend->setFftResult(axis, {}, 0.0);
    backend->commitResults();
}

// Restarts the analysis for the current size, window and hold: empty buffers, no rate, fresh
// statistics and telemetry. The batch id keeps counting, so results still on their way from
// before are recognised as stale.
void form_fftchart::resetFftBuffers()
{
    if (!worker)
        return;
    const FftWindowType type = static_cast<FftWindowType>(windowType);
    // The buffers need at least one slot; the size list only offers real sizes anyway.
    const int points = std::max(1, fftPoints);

    resetHoldState();
    clearRenderedFftData();
    droppedBatches = 0;
    latencyCount = 0;
    lastLatencyMs = averageLatencyMs = maxLatencyMs = 0.0;
    clippingCount = 0;
    currentSampleRate = lastBatchRate = inFlightRate = 0;
    fallbackClock.invalidate();
    clockOffsetMs = 0;
    clockOffsetValid = false;

    if (worker->thread() == QThread::currentThread()) {
        worker->setWindowType(type);
        worker->initSize(points);
    } else {
        // Waits until the worker has the new settings; requests queued before are calculated
        // first, with the old ones, and come back stale. The worker never calls back
        // synchronously, so this cannot deadlock.
        FftTrans* target = worker;
        QMetaObject::invokeMethod(
            target,
            [target, type, points] {
                target->setWindowType(type);
                target->initSize(points);
            },
            Qt::BlockingQueuedConnection);
    }

    for (CircularSampleBuffer& buffer : axisBuffers)
        buffer.resize(points);
    timestampBuffer.resize(points);
    normWindow.clear();
    normWindow.setCapacity(points);
    recomputeNormStatistics();
    samplesSinceRecompute = 0;

    batchInFlight = false;
    resultsOutstanding = 0;
    inFlightBatchId = 0;
}

void form_fftchart::initFFTParam()
{
    workerThread = new QThread(this);
    worker = new FftTrans;
    worker->setWindowType(static_cast<FftWindowType>(windowType));
    connect(workerThread, &QThread::finished, worker, &QObject::deleteLater);
    worker->moveToThread(workerThread);

    qRegisterMetaType<quint64>("quint64");
    qRegisterMetaType<QList<QPointF>>("QList<QPointF>");
    qRegisterMetaType<QVector<double>>("QVector<double>");
    connect(this, &form_fftchart::start_fft_cal, worker, &FftTrans::fftCalculate);
    connect(worker, &FftTrans::fftResult, this, &form_fftchart::get_fft_result);
    workerThread->start();
}

void form_fftchart::refreshChartState()
{
    if (!isVisible() || !worker)
        return;
    resetFftBuffers();
    if (backend) {
        backend->setChartTitle(currentChartTitle());
        syncBridgeMeta();
        syncBridgeViewConfig();
        backend->requestXAxisReset();
    }
}

void form_fftchart::syncBridgeViewConfig()
{
    if (!backend)
        return;
    backend->setValueAxisTitle(currentValueAxisTitle());
    backend->setYAxisMax(currentYAxisMax());
}

void form_fftchart::applyYAxisRangeToChart(bool resetXAxis)
{
    syncBridgeMeta();
    syncBridgeViewConfig();
    if (resetXAxis && backend)
        backend->requestXAxisReset();
}

void form_fftchart::syncFrequencyAxisState(bool resetXAxis)
{
    syncBridgeMeta();
    syncBridgeViewConfig();
    if (resetXAxis && backend)
        backend->requestXAxisReset();
}

void form_fftchart::initChartParam()
{
    backend = new FftChartSeriesBridge(this);
    backend->setChartTitle(currentChartTitle());
    syncBridgeMeta();
    syncBridgeViewConfig();

    auto created = createSharedQmlView({
        QUrl(QStringLiteral("qrc:/qml/FFTChartView.qml")),
        Qt::white,
        {{QStringLiteral("backend"), QVariant::fromValue<QObject*>(backend)}},
        "FFTChartView.qml errors:",
    });
    view = created.get();
    viewContainer = embedSharedQmlView(std::move(created), this, ui->LayoutChart);
    ui->BTN_start->setText(tr("Start"));
}

// Stops and joins the worker thread, empties the data path and removes the view and its backend;
// the selections stay in the members for the next show.
void form_fftchart::releaseResources()
{
    if (workerThread) {
        // No time limit: a calculation in progress finishes first. The worker goes with the
        // thread's finished signal.
        workerThread->quit();
        workerThread->wait();
        delete workerThread;
    } else {
        delete worker;
    }
    worker = nullptr;
    workerThread = nullptr;
    tickTimer->stop();

    for (CircularSampleBuffer& buffer : axisBuffers)
        buffer.clear();
    timestampBuffer.clear();
    normWindow.clear();
    normMean = normM2 = 0.0;
    normCount = 0;
    samplesSinceRecompute = 0;
    batchInFlight = false;
    resultsOutstanding = 0;

    // The view first: its scene refers to the backend.
    delete viewContainer;
    viewContainer = nullptr;
    view = nullptr;
    delete backend;
    backend = nullptr;
}

void form_fftchart::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!workerThread)
        initFFTParam();
    if (!viewContainer)
        initChartParam();
    // Also on a return from minimised: every show restarts the analysis data.
    refreshChartState();
}

void form_fftchart::closeEvent(QCloseEvent* event)
{
    releaseResources();
    event->accept();
}

void form_fftchart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        retranslateDynamicUi();
    }
    QWidget::changeEvent(event);
}

void form_fftchart::retranslateDynamicUi()
{
    setWindowTitle(tr("FFT Analysis"));
    configureControls();
    ui->label_hold->setText(tr("Hold:"));
    ui->label_2->setText(tr("Sample points:"));
    ui->label_window->setText(tr("Window:"));
    ui->label_y_axis_max->setText(tr("Amplitude Max:"));
    ui->label_chart_guide->setText(currentChartInteractionGuide());

    const QString sizeTip = tr("Choose how many time-domain samples are included in each FFT calculation.");
    ui->label_2->setToolTip(sizeTip);
    ui->CB_fft_cal_point->setToolTip(sizeTip);
    ui->CB_type->setToolTip(tr("Switch between acceleration and angular velocity spectra."));
    const QString maxTip = tr("Set the visible FFT amplitude ceiling. Acceleration can be adjusted up to 32000 mG "
                              "and angular velocity up to 4000 deg/s.");
    ui->label_y_axis_max->setToolTip(maxTip);
    ui->SB_y_axis_max->setToolTip(maxTip);
    const QString windowTip = tr("Select the window function applied before the FFT.");
    ui->label_window->setToolTip(windowTip);
    ui->CB_window->setToolTip(windowTip);
    const QString holdTip = tr("Choose whether the spectrum is live, max-hold, or averaged across frames.");
    ui->label_hold->setToolTip(holdTip);
    ui->CB_hold->setToolTip(holdTip);
    ui->BTN_start->setToolTip(tr("Start or pause FFT updates."));
    ui->label_frq->setToolTip(tr("Shows the current sample rate and the RMSE of the resultant time-domain signal."));
    ui->label_chart_guide->setToolTip(currentChartInteractionGuide());

    ui->label_frq->setText(sampleFrequencyText());
    ui->BTN_start->setText(tickTimer->isActive() ? tr("Pause") : tr("Start"));
    if (backend) {
        backend->setChartTitle(currentChartTitle());
        syncBridgeViewConfig();
    }
}

QString form_fftchart::currentChartTitle() const
{
    return isAngularRate() ? tr("FFT \u2014 Angular Velocity (deg/s)") : tr("FFT \u2014 Acceleration (mG)");
}

QString form_fftchart::currentValueAxisTitle() const
{
    return isAngularRate() ? tr("Value (deg/s)") : tr("Value (mG)");
}

QString form_fftchart::currentWindowName() const
{
    switch (windowType) {
    case 1:
        return tr("Hann");
    case 2:
        return tr("Hamming");
    case 3:
        return tr("Blackman");
    case 4:
        return tr("Flat Top");
    default:
        return tr("Rectangular");
    }
}

QString form_fftchart::currentChartInteractionGuide() const
{
    return tr("Hover to inspect frequency and amplitude. Mouse wheel zooms Y, Ctrl + wheel zooms X, left drag pans, "
              "and right or middle double-click resets the view.");
}

double form_fftchart::currentYAxisHardLimit() const
{
    return isAngularRate() ? kAngularRateHardLimit : kAccelerationHardLimit;
}

double form_fftchart::currentYAxisMax() const
{
    const double stored = yAxisMax[isAngularRate() ? 1 : 0];
    if (stored < 1.0)
        return 1.0;
    return std::min(stored, currentYAxisHardLimit());
}
