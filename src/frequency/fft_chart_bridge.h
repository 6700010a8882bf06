#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <cstdint>

// What the spectrum window knows about the frames it sends.
struct FftFrameMeta
{
    int32_t fftSize = 0;
    int32_t sampleRate = 0;          // Hz
    double frequencyResolution = 0;  // Hz per bin
    double nyquistFrequency = 0;     // Hz
    QString windowName;
};

// The peak the alarm judges.
struct FftPeakSummary
{
    bool valid = false;
    int32_t axis = -1; // 0 X, 1 Y, 2 Z; -1 none
    double frequency = 0; // Hz
    double amplitude = 0;
};

// One accepted harmonic of the dominant peak.
struct FftHarmonicPeak
{
    bool valid = false;
    int32_t order = 0; // 2, 3 or 4
    double frequency = 0;
    double amplitude = 0;
};

struct FftBandDefinition
{
    QString name;
    double startHz = 0;
    double endHz = 0;
};

struct FftBandPower
{
    QString name;
    double power = 0;         // mean-square value of the components in the band
    double rmsEquivalent = 0; // sqrt(power)
    bool rising = false;      // above the power of the same band two runs earlier
};

enum class FftAlarmPreset : int32_t { General = 0, Industrial = 1, Human = 2 };

enum class FftAlarmState : int32_t { Idle = 0, Latched = 1 };

struct FftAlarmRule
{
    QString name;
    double minHz = 0;
    double maxHz = 0; // <= 0: no upper edge
    double alarmThreshold = 0;
    double watchThreshold = 0;
    int32_t triggerFrames = 0;
    int32_t clearFrames = 0;
};

// Everything the spectrum view shows: the three axis spectra of the last batch, the analysis
// derived from them (dominant peak, harmonics, resultant, band powers, coherence), the alarm state
// machine with its texts, the frame description and the run-time telemetry. The spectrum window
// is the only writer: per batch it sets the three spectra and commits once. The backend's own
// texts are fixed English texts. GUI thread only; needs no widget.
class FftChartBridge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString chartTitle READ chartTitle NOTIFY chartTitleChanged)
    Q_PROPERTY(double maxFreq READ maxFreq NOTIFY fftDataChanged)
    Q_PROPERTY(double maxAmplitude READ maxAmplitude NOTIFY fftDataChanged)
    Q_PROPERTY(QString valueAxisTitle READ valueAxisTitle NOTIFY viewConfigChanged)
    Q_PROPERTY(double yAxisMax READ yAxisMax NOTIFY viewConfigChanged)
    Q_PROPERTY(int axisCount READ axisCount CONSTANT)
    Q_PROPERTY(int fftSize READ fftSize NOTIFY frameMetaChanged)
    Q_PROPERTY(int sampleRate READ sampleRate NOTIFY frameMetaChanged)
    Q_PROPERTY(double frequencyResolution READ frequencyResolution NOTIFY frameMetaChanged)
    Q_PROPERTY(double nyquistFrequency READ nyquistFrequency NOTIFY frameMetaChanged)
    Q_PROPERTY(QString windowName READ windowName NOTIFY frameMetaChanged)
    Q_PROPERTY(QString dominantPeakAxis READ dominantPeakAxis NOTIFY peakAnalysisChanged)
    Q_PROPERTY(double dominantPeakFrequency READ dominantPeakFrequency NOTIFY peakAnalysisChanged)
    Q_PROPERTY(double dominantPeakAmplitude READ dominantPeakAmplitude NOTIFY peakAnalysisChanged)
    Q_PROPERTY(QString harmonicSummary READ harmonicSummary NOTIFY peakAnalysisChanged)
    Q_PROPERTY(QString bandSummary READ bandSummary NOTIFY analysisSummaryChanged)
    Q_PROPERTY(QVariantList bandPowers READ bandPowers NOTIFY analysisSummaryChanged)
    Q_PROPERTY(double resultantPeakFrequency READ resultantPeakFrequency NOTIFY analysisSummaryChanged)
    Q_PROPERTY(double resultantPeakAmplitude READ resultantPeakAmplitude NOTIFY analysisSummaryChanged)
    Q_PROPERTY(bool showResultant READ showResultant WRITE setShowResultant NOTIFY analysisSummaryChanged)
    Q_PROPERTY(bool coherenceEnabled READ coherenceEnabled WRITE setCoherenceEnabled NOTIFY analysisSummaryChanged)
    Q_PROPERTY(QString coherenceSummary READ coherenceSummary NOTIFY analysisSummaryChanged)
    Q_PROPERTY(QStringList alarmPresetNames READ alarmPresetNames CONSTANT)
    Q_PROPERTY(int alarmPresetIndex READ alarmPresetIndex NOTIFY alarmPresetChanged)
    Q_PROPERTY(QString alarmPresetName READ alarmPresetName NOTIFY alarmPresetChanged)
    Q_PROPERTY(bool alarmActive READ alarmActive NOTIFY alarmStateChanged)
    Q_PROPERTY(int alarmSeverityLevel READ alarmSeverityLevel NOTIFY alarmStateChanged)
    Q_PROPERTY(QString alarmStatusLabel READ alarmStatusLabel NOTIFY alarmStateChanged)
    Q_PROPERTY(QString alarmHeadline READ alarmHeadline NOTIFY alarmStateChanged)
    Q_PROPERTY(QString alarmMeaning READ alarmMeaning NOTIFY alarmStateChanged)
    Q_PROPERTY(QString alarmRecommendedAction READ alarmRecommendedAction NOTIFY alarmStateChanged)
    Q_PROPERTY(QString alarmThresholdSummary READ alarmThresholdSummary NOTIFY alarmStateChanged)
    Q_PROPERTY(QString alarmSummary READ alarmSummary NOTIFY alarmStateChanged)
    Q_PROPERTY(QVariantList alarmTimeline READ alarmTimeline NOTIFY alarmStateChanged)
    Q_PROPERTY(double confidenceScore READ confidenceScore NOTIFY telemetryChanged)
    Q_PROPERTY(double lastLatencyMs READ lastLatencyMs NOTIFY telemetryChanged)
    Q_PROPERTY(double averageLatencyMs READ averageLatencyMs NOTIFY telemetryChanged)
    Q_PROPERTY(double maxLatencyMs READ maxLatencyMs NOTIFY telemetryChanged)
    Q_PROPERTY(int droppedBatches READ droppedBatches NOTIFY telemetryChanged)
    Q_PROPERTY(int clippingCount READ clippingCount NOTIFY telemetryChanged)
    Q_PROPERTY(QString healthSummary READ healthSummary NOTIFY telemetryChanged)
    Q_PROPERTY(QString profileHash READ profileHash NOTIFY exportStateChanged)
    Q_PROPERTY(QString versionString READ versionString CONSTANT)

public:
    static constexpr int kAxisCount = 3;

    explicit FftChartBridge(QObject* parent = nullptr);
    ~FftChartBridge() override;

    // ---- property readers
    QString chartTitle() const { return chartTitle_; }
    double maxFreq() const { return maxFreq_; }
    double maxAmplitude() const { return maxAmplitude_; }
    QString valueAxisTitle() const { return valueAxisTitle_; }
    double yAxisMax() const { return yAxisMax_; }
    int axisCount() const { return kAxisCount; }
    int fftSize() const { return fftSize_; }
    int sampleRate() const { return sampleRate_; }
    double frequencyResolution() const { return frequencyResolution_; }
    double nyquistFrequency() const { return nyquistFrequency_; }
    QString windowName() const { return windowName_; }
    QString dominantPeakAxis() const { return dominantPeakAxis_; }
    double dominantPeakFrequency() const { return dominantPeakFrequency_; }
    double dominantPeakAmplitude() const { return dominantPeakAmplitude_; }
    QString harmonicSummary() const { return harmonicSummary_; }
    QString bandSummary() const { return bandSummary_; }
    QVariantList bandPowers() const;
    double resultantPeakFrequency() const { return resultantPeakFrequency_; }
    double resultantPeakAmplitude() const { return resultantPeakAmplitude_; }
    bool showResultant() const { return showResultant_; }
    bool coherenceEnabled() const { return coherenceEnabled_; }
    QString coherenceSummary() const { return coherenceSummary_; }
    QStringList alarmPresetNames() const;
    int alarmPresetIndex() const { return alarmPresetIndex_; }
    QString alarmPresetName() const;
    bool alarmActive() const { return alarmActive_; }
    int alarmSeverityLevel() const { return alarmSeverityLevel_; }
    QString alarmStatusLabel() const { return alarmStatusLabel_; }
    QString alarmHeadline() const { return alarmHeadline_; }
    QString alarmMeaning() const { return alarmMeaning_; }
    QString alarmRecommendedAction() const { return alarmRecommendedAction_; }
    QString alarmThresholdSummary() const { return alarmThresholdSummary_; }
    QString alarmSummary() const { return alarmSummary_; }
    QVariantList alarmTimeline() const { return alarmTimeline_; }
    double confidenceScore() const { return confidenceScore_; }
    double lastLatencyMs() const { return lastLatencyMs_; }
    double averageLatencyMs() const { return averageLatencyMs_; }
    double maxLatencyMs() const { return maxLatencyMs_; }
    int droppedBatches() const { return droppedBatches_; }
    int clippingCount() const { return clippingCount_; }
    QString healthSummary() const { return healthSummary_; }
    QString profileHash() const { return profileHash_; }
    QString versionString() const;

    // State the analysis keeps between runs, for tests and diagnostics.
    FftAlarmState alarmState() const { return alarmState_; }
    int alarmTriggerCount() const { return alarmTriggerCount_; }
    int alarmClearCount() const { return alarmClearCount_; }
    const QStringList& alarmEvents() const { return alarmEvents_; }
    const FftAlarmRule& alarmRule() const { return alarmRule_; }
    const QList<FftBandPower>& bandPowerList() const { return bandPowerList_; }
    const QList<FftBandDefinition>& customBands() const { return customBands_; }

    // ---- invokables of the view
    Q_INVOKABLE void setAlarmPresetIndex(int index);
    Q_INVOKABLE QList<QPointF> getPoints(int axis) const;
    Q_INVOKABLE QList<QPointF> getResultantPoints() const;
    // The nearest bin of the current spectra: "frequency" and the amplitudes "xAmplitude",
    // "yAmplitude", "zAmplitude" there (0 where an axis has no point).
    Q_INVOKABLE QVariantMap queryCursor(double frequency) const;
    // Adds or moves a band by name; as soon as one exists only the custom bands are evaluated.
    Q_INVOKABLE void setCustomBand(QString name, double startHz, double endHz);
    Q_INVOKABLE void resetBandDefinitions();
    Q_INVOKABLE QString exportSnapshotJson() const;
    Q_INVOKABLE QString exportSnapshotCsv() const;
    // The identifying fields of a snapshot written by exportSnapshotJson; an empty map (and a
    // warning saying why) for text that is not a snapshot object. Never changes the backend.
    Q_INVOKABLE QVariantMap importSnapshotJson(QString jsonText) const;

    // ---- writers of the spectrum window
    void setChartTitle(const QString& title);
    void setValueAxisTitle(const QString& title);
    void setYAxisMax(double value);
    // Stores the spectrum of one axis (0 ... 2; others are ignored) and the axis' top frequency;
    // announced by the next commitResults. Amplitudes that are not finite are stored as 0.
    void setFftResult(int axis, const QList<QPointF>& points, double maxFreq);
    void requestXAxisReset();
    void setFrameMeta(const FftFrameMeta& meta);
    void setRuntimeTelemetry(int droppedBatches, int clippingCount, double lastLatencyMs,
                             double averageLatencyMs, double maxLatencyMs, double confidenceScore);
    // Runs the analysis over the stored spectra and announces them.
    void commitResults();

    void setShowResultant(bool show);
    void setCoherenceEnabled(bool enabled);
    // A custom alarm rule in place of the preset's; returns to Idle like a preset change.
    void setAlarmRule(const FftAlarmRule& rule);

    FftPeakSummary currentAlarmPeak() const;

signals:
    void fftDataChanged();
    void chartTitleChanged();
    void viewConfigChanged();
    void xAxisResetRequested();
    void frameMetaChanged();
    void peakAnalysisChanged();
    void analysisSummaryChanged();
    void alarmPresetChanged();
    void alarmStateChanged();
    void telemetryChanged();
    void exportStateChanged();

private:
    void updatePeakAnalysis();
    void updateAnalysisSummaries(bool forceChanged = false);
    void updateAlarmState(const FftPeakSummary& peak);
    void updateProfileHash();
    QVariantList alarmEventsToVariantList() const;
    QList<FftBandDefinition> activeBands() const;

    QString chartTitle_;
    int32_t fftSize_ = 0;
    int32_t sampleRate_ = 0;
    double frequencyResolution_ = 0;
    double nyquistFrequency_ = 0;
    QString windowName_;
    std::array<QList<QPointF>, kAxisCount> axisPoints_;
    QList<QPointF> resultantPoints_;
    QList<FftBandDefinition> customBands_;
    QList<FftBandPower> previousBandPowers_;
    QList<FftBandPower> bandPowerList_;
    double maxFreq_ = 0;
    double maxAmplitude_ = 1.0;
    QString valueAxisTitle_ = QStringLiteral("Amplitude");
    double yAxisMax_ = 1.0;
    QString dominantPeakAxis_;
    double dominantPeakFrequency_ = 0;
    double dominantPeakAmplitude_ = 0;
    QString harmonicSummary_;
    QString bandSummary_;
    double resultantPeakFrequency_ = 0;
    double resultantPeakAmplitude_ = 0;
    bool showResultant_ = true;
    bool coherenceEnabled_ = true;
    QString coherenceSummary_;
    int32_t alarmPresetIndex_ = 0;
    FftAlarmRule alarmRule_;
    FftAlarmState alarmState_ = FftAlarmState::Idle;
    int32_t alarmTriggerCount_ = 0;
    int32_t alarmClearCount_ = 0;
    QStringList alarmEvents_;
    bool alarmActive_ = false;
    int32_t alarmSeverityLevel_ = 0;
    QString alarmStatusLabel_;
    QString alarmHeadline_;
    QString alarmMeaning_;
    QString alarmRecommendedAction_;
    QString alarmThresholdSummary_;
    QString alarmSummary_;
    QVariantList alarmTimeline_;
    double confidenceScore_ = 1.0;
    double lastLatencyMs_ = 0;
    double averageLatencyMs_ = 0;
    double maxLatencyMs_ = 0;
    int32_t droppedBatches_ = 0;
    int32_t clippingCount_ = 0;
    QString healthSummary_;
    QString profileHash_;
};
