#pragma once

#include "stream_types.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>

class FftChartBridge;
class FftTrans;
class QQuickView;
class QThread;
class QTimer;
QT_BEGIN_NAMESPACE
namespace Ui {
class form_fftchart;
}
QT_END_NAMESPACE

// A ring of the newest `capacity` samples of one series, preallocated and written in place.
// Index 0 of at() is the oldest sample.
struct CircularSampleBuffer
{
    QList<double> values;
    int32_t capacity = 1;
    int32_t head = 0;   // slot the next sample goes to
    int32_t count = 0;  // valid samples, 0 ... capacity

    explicit CircularSampleBuffer(int32_t slotCount = 1) { resize(slotCount); }

    bool isEmpty() const { return count == 0; }
    bool isFull() const { return count >= capacity; }

    void push(double v)
    {
        values[head] = v;
        head = (head + 1) % capacity;
        if (count < capacity)
            ++count;
    }
    double at(int32_t j) const { return values[(head + j + capacity - count) % capacity]; }
    double oldest() const { return at(0); }
    double newest() const { return values[(head + capacity - 1) % capacity]; }

    // Forgets the samples; the storage stays.
    void clear() { head = count = 0; }
    // Empty, with n zeroed slots (n >= 1).
    void resize(int32_t n)
    {
        clear();
        if (n != capacity || values.size() != n) {
            values = QList<double>(n, 0.0);
            capacity = n;
        }
    }
    // n slots (n >= 1) keeping the newest min(count, n) samples in age order.
    void setCapacity(int32_t n)
    {
        if (n == capacity)
            return;
        const int32_t kept = std::min(count, n);
        QList<double> storage(n, 0.0);
        for (int32_t j = 0; j < kept; ++j)
            storage[j] = at(count - kept + j);
        values = std::move(storage);
        capacity = n;
        count = kept;
        head = kept % n;
    }
    // The samples oldest first, as the worker takes them.
    QList<double> toList() const
    {
        QList<double> list;
        list.reserve(count);
        for (int32_t j = 0; j < count; ++j)
            list.append(at(j));
        return list;
    }
};

// The spectrum analysis window: FFT size, quantity, amplitude ceiling, window function and hold
// mode, a Start/Pause button, the sample-rate line and the embedded spectrum view. The main window
// builds it once without a parent, hands it every selected-node sample through appendData, hides
// it when the link goes down and closes it when the program closes.
//
// The data path keeps the newest N samples of the chosen quantity in ring buffers written in
// place, sends them every 50 ms as one batch of three axes to the FFT worker on its own thread
// and passes the results through the hold mode to the chart backend. At most one batch is in
// flight; a tick that finds one still out is counted as dropped, and results that carry another
// batch's id (sent before a reset) are ignored. The worker thread is created by the first show,
// kept while the window is only hidden, and stopped and joined by a close.
class form_fftchart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kTickIntervalMs = 50;
    static constexpr int kDefaultSizeIndex = 6;  // 512 points
    static constexpr int kDefaultFftSize = 512;
    static constexpr double kAccelerationMaxDefault = 16000.0;  // mG
    static constexpr double kAccelerationHardLimit = 32000.0;
    static constexpr double kAngularRateMaxDefault = 2000.0;    // deg/s
    static constexpr double kAngularRateHardLimit = 4000.0;
    // Values at or beyond these count as clipped: the ranges of the sensors' full scale.
    static constexpr float kAccelerationClipMg = 16000.0f;
    static constexpr float kAngularRateClipDps = 2000.0f;
    // The sliding norm statistics are rebuilt from the window this often, to bound the rounding
    // drift of adding and removing samples.
    static constexpr int kNormRecomputeInterval = 4096;

    explicit form_fftchart(QWidget* parent = nullptr);
    ~form_fftchart() override;

    // One selected-node sample (taken by value, no reference kept) and the stream's frame rate in
    // Hz (0 or less: estimate it). Ignored while the window is hidden or has no sample buffer.
    void appendData(node_data_t node, int frameRateHz);

    // Texts and limits of the current quantity.
    QString currentChartTitle() const;
    QString currentValueAxisTitle() const;
    QString currentWindowName() const;
    QString currentChartInteractionGuide() const;
    double currentYAxisMax() const;
    double currentYAxisHardLimit() const;

    int fftSize() const { return fftPoints; }
    uint8_t quantityIndex() const { return quantity; }
    int holdModeIndex() const { return holdMode; }
    int windowTypeIndex() const { return windowType; }
    bool isChartInitialized() const { return viewContainer != nullptr; }

    // How far the data path trusts the current spectra, 0 ... 1: lowered by dropped batches, by
    // clipped samples and by an average latency above 20 ms.
    static double confidenceScore(int droppedBatches, int clippingCount, double averageLatencyMs);

    // Data-path state, for diagnostics and tests.
    const CircularSampleBuffer& axisSamples(int axis) const { return axisBuffers[std::clamp(axis, 0, 2)]; }
    const CircularSampleBuffer& timestampSamples() const { return timestampBuffer; }
    const CircularSampleBuffer& normSamples() const { return normWindow; }
    int sampleRate() const { return currentSampleRate; }
    // Population standard deviation of the scaled norm over the window ("RMSE of Norm").
    double normRmse() const;
    bool isBatchInFlight() const { return batchInFlight; }
    quint64 inFlightBatchIdentifier() const { return inFlightBatchId; }
    int droppedBatchCount() const { return droppedBatches; }
    int clippedValueCount() const { return clippingCount; }
    int measuredBatchCount() const { return latencyCount; }
    FftChartBridge* chartBackend() const { return backend; }
    QQuickView* chartView() const { return view; }
    QThread* fftThread() const { return workerThread; }
    FftTrans* fftWorker() const { return worker; }

signals:
    // One axis of a batch for the worker: the samples oldest first.
    void start_fft_cal(qulonglong batchId, signed char index, int sample_frq, QList<double> data);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_BTN_start_clicked();
    void on_CB_type_currentIndexChanged(int index);
    void on_CB_hold_currentIndexChanged(int index);
    void on_CB_window_currentIndexChanged(int index);
    void on_SB_y_axis_max_valueChanged(double value);
    void onFftCalPointTextChanged(const QString& text);
    void onTimer50ms();
    void get_fft_result(qulonglong batchId, signed char index, QList<QPointF> result, int max);

private:
    // ---- controls and view
    void wrapControlRow();
    void configureControls();
    void retranslateDynamicUi();
    void updateYAxisControl();
    void refreshChartState();
    void syncBridgeViewConfig();
    void applyYAxisRangeToChart(bool resetXAxis);
    void syncFrequencyAxisState(bool resetXAxis);
    void initChartParam();
    void releaseResources();
    bool isAngularRate() const { return quantity != 0; }
    QString sampleFrequencyText() const;

    // ---- data path
    void appendVectorSample(float x, float y, float z, float scale);
    void updateClippingCount(float x, float y, float z, float scale);
    void addNormToStatistics(double norm);
    void recomputeNormStatistics();
    double resolveSampleTimestampMs(unsigned int deviceMs);
    double fallbackSampleTimestampMs();
    int estimateWindowSampleRate() const;
    void updateSampleRateEstimate();
    void applySampleRateChange();
    void startFFTCal();
    QList<QPointF> applyHoldResult(int axis, const QList<QPointF>& points);
    void finishPendingFftResultBatch();
    int presentationSampleRate() const;
    void syncBridgeMeta();
    void syncBridgeRuntimeTelemetry();
    void resetHoldState();
    void clearRenderedFftData();
    void resetFftBuffers();
    void initFFTParam();

    Ui::form_fftchart* ui = nullptr;
    QTimer* tickTimer = nullptr;
    std::array<double, 2> yAxisMax{kAccelerationMaxDefault, kAngularRateMaxDefault};
    QWidget* viewContainer = nullptr;
    QQuickView* view = nullptr;
    FftChartBridge* backend = nullptr;

    // ---- data path state
    uint8_t quantity = 0;    // 0 acceleration, 1 angular rate
    int holdMode = 0;        // 0 live, 1 max hold, 2 average hold
    int windowType = 0;      // rectangular, Hann, Hamming, Blackman, flat top
    std::array<CircularSampleBuffer, 3> axisBuffers{CircularSampleBuffer(kDefaultFftSize),
                                                    CircularSampleBuffer(kDefaultFftSize),
                                                    CircularSampleBuffer(kDefaultFftSize)};
    CircularSampleBuffer timestampBuffer{kDefaultFftSize};  // ms, whole numbers
    CircularSampleBuffer normWindow{kDefaultFftSize};
    double normMean = 0.0;
    double normM2 = 0.0;
    int normCount = 0;
    int samplesSinceRecompute = 0;
    FftTrans* worker = nullptr;
    QThread* workerThread = nullptr;
    int currentSampleRate = 0;  // Hz; 0 = none yet
    int lastBatchRate = 0;
    int inFlightRate = 0;
    int fftPoints = kDefaultFftSize;
    bool batchInFlight = false;
    int resultsOutstanding = 0;
    quint64 nextBatchId = 1;  // never reset, so results from before a reset are recognised
    quint64 inFlightBatchId = 0;
    std::array<QList<QPointF>, 3> holdSpectra;
    std::array<int, 3> holdFrameCounts{0, 0, 0};
    QElapsedTimer batchStopwatch;
    int droppedBatches = 0;
    int latencyCount = 0;
    double lastLatencyMs = 0.0;
    double averageLatencyMs = 0.0;
    double maxLatencyMs = 0.0;
    int clippingCount = 0;
    QElapsedTimer fallbackClock;  // time base for samples without a device time
    qint64 clockOffsetMs = 0;
    bool clockOffsetValid = false;
    bool xAxisResetPending = false;
};
