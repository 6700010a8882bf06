/*
 * Holds the spectra, frame description and telemetry behind the spectrum view and signals their
 * changes. Spectra arrive silently through setFftResult, one axis at a time; commitResults then
 * derives the maximum, runs the analysis and announces the batch. Frame and telemetry updates skip
 * unchanged input; otherwise they store the values, signal and refresh the profile hash. That hash
 * mixes configuration with analysis results, and exportStateChanged follows when it differs from
 * the last one.
 */
#include "fft_chart_bridge.h"

#include "fft_chart_bridge_p.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cmath>

#if !defined(TAVIK_SPECTRUM_VERSION_MAJOR) || !defined(TAVIK_SPECTRUM_VERSION_MINOR) \
    || !defined(TAVIK_SPECTRUM_VERSION_PATCH)
#error "The build passes the project version to the spectrum library"
#endif

using fft_bridge::nearlyEqual;

namespace {

// The profile hash is a fingerprint for a reader comparing two exports, not a security measure:
// twelve hex digits tell configurations apart at a glance.
constexpr int kProfileHashDigits = 12;

// A spectrum with an amplitude that is not finite would turn every sum of the analysis into NaN;
// such a bin counts as silent. The copy is made only when there is something to fix, so the
// usual list stays shared with the caller's.
QList<QPointF> finitePoints(const QList<QPointF>& points)
{
    // Either coordinate is enough to mark a point as bad, since both are used in later arithmetic.
    const auto bad = [](const QPointF& p) { return !std::isfinite(p.x()) || !std::isfinite(p.y()); };
    if (std::none_of(points.cbegin(), points.cend(), bad))
        return points;
    // The copy shares its data until the non-const loop below detaches it, so the caller's list is
    // not modified.
    QList<QPointF> fixed = points;
    for (QPointF& p : fixed) {
        if (!std::isfinite(p.x()))
            p.setX(0.0);
        if (!std::isfinite(p.y()))
            p.setY(0.0);
    }
    return fixed;
}

} // namespace

// Starts with the rule of preset 0 to match the initial alarmPresetIndex_; the two would disagree
// otherwise.
FftChartBridge::FftChartBridge(QObject* parent)
    : QObject(parent)
    , alarmRule_(fft_bridge::presetRule(0))
{
}

FftChartBridge::~FftChartBridge() = default;

QString FftChartBridge::versionString() const
{
    return QStringLiteral("%1.%2.%3")
        .arg(TAVIK_SPECTRUM_VERSION_MAJOR)
        .arg(TAVIK_SPECTRUM_VERSION_MINOR)
        .arg(TAVIK_SPECTRUM_VERSION_PATCH);
}

QList<QPointF> FftChartBridge::getPoints(int axis) const
{
    if (axis < 0 || axis >= kAxisCount)
        return {};
    // The returned list shares its data with the stored one, yet a later setFftResult does not
    // alter it: that call replaces the member and leaves the caller's copy as it was.
    return axisPoints_[std::size_t(axis)];
}

QList<QPointF> FftChartBridge::getResultantPoints() const
{
    return resultantPoints_;
}

void FftChartBridge::setChartTitle(const QString& title)
{
    if (title == chartTitle_)
        return;
    chartTitle_ = title;
    // The hash takes the new title at its next recomputation.
    emit chartTitleChanged();
}

void FftChartBridge::setValueAxisTitle(const QString& title)
{
    if (title == valueAxisTitle_)
        return;
    valueAxisTitle_ = title;
    emit viewConfigChanged();
}

void FftChartBridge::setYAxisMax(double value)
{
    // `value > 0` is false for NaN too.
    const double v = value > 0.0 ? value : 1.0;
    // Compares the value after replacement, because that is the one stored: 0, a negative number
    // and NaN all count as 1.0 here.
    if (nearlyEqual(v, yAxisMax_))
        return;
    yAxisMax_ = v;
    emit viewConfigChanged();
}

void FftChartBridge::setFftResult(int axis, const QList<QPointF>& points, double maxFreq)
{
    // An axis out of range returns before maxFreq_ is touched, so such a call changes nothing.
    if (axis < 0 || axis >= kAxisCount)
        return;
    axisPoints_[std::size_t(axis)] = finitePoints(points);
    // One value serves the three axes, so the last call before a commit decides it.
    maxFreq_ = maxFreq;
}

void FftChartBridge::requestXAxisReset()
{
    emit xAxisResetRequested();
}

void FftChartBridge::setFrameMeta(const FftFrameMeta& meta)
{
    // Identical metadata leaves maxFreq_ alone as well, so a top frequency set by setFftResult
    // survives a repeated call.
    if (meta.fftSize == fftSize_ && meta.sampleRate == sampleRate_
        && nearlyEqual(meta.frequencyResolution, frequencyResolution_)
        && nearlyEqual(meta.nyquistFrequency, nyquistFrequency_) && meta.windowName == windowName_)
        return;
    fftSize_ = meta.fftSize;
    sampleRate_ = meta.sampleRate;
    frequencyResolution_ = meta.frequencyResolution;
    nyquistFrequency_ = meta.nyquistFrequency;
    windowName_ = meta.windowName;
    // The maxFreq property is tied to fftDataChanged, not to the signal below, so its change is
    // announced by the next commitResults.
    maxFreq_ = meta.nyquistFrequency;
    // Emitted before the hash is refreshed: a slot that reads profileHash directly from here still
    // gets the old one and learns of the new one through exportStateChanged.
    emit frameMetaChanged();
    updateProfileHash();
}

void FftChartBridge::setRuntimeTelemetry(int droppedBatches, int clippingCount, double lastLatencyMs,
                                         double averageLatencyMs, double maxLatencyMs,
                                         double confidenceScore)
{
    // Built before the comparison because the text takes part in it. healthSummary_ starts empty,
    // so the first call gets through even when its numbers equal the initial values. The last
    // latency is not part of the text.
    const QString text = QStringLiteral("Latency %1ms avg / %2ms max | Dropped %3 | Clipping %4 | Confidence %5")
                             .arg(fft_bridge::fixed2(averageLatencyMs), fft_bridge::fixed2(maxLatencyMs),
                                  QString::number(droppedBatches), QString::number(clippingCount),
                                  fft_bridge::fixed2(confidenceScore));
    if (droppedBatches == droppedBatches_ && clippingCount == clippingCount_
        && nearlyEqual(lastLatencyMs, lastLatencyMs_) && nearlyEqual(averageLatencyMs, averageLatencyMs_)
        && nearlyEqual(maxLatencyMs, maxLatencyMs_) && nearlyEqual(confidenceScore, confidenceScore_)
        && text == healthSummary_)
        return;
    droppedBatches_ = droppedBatches;
    clippingCount_ = clippingCount;
    lastLatencyMs_ = lastLatencyMs;
    averageLatencyMs_ = averageLatencyMs;
    maxLatencyMs_ = maxLatencyMs;
    confidenceScore_ = confidenceScore;
    healthSummary_ = text;
    emit telemetryChanged();
    updateProfileHash();
}

void FftChartBridge::commitResults()
{
    // Starting at 0 gives a maximum of 0 when the spectra are empty. The stored amplitudes are
    // finite, so no NaN can upset the comparison.
    double largest = 0.0;
    for (const QList<QPointF>& points : axisPoints_) {
        for (const QPointF& p : points)
            largest = std::max(largest, p.y());
    }
    maxAmplitude_ = largest;
    updatePeakAnalysis();
    updateAnalysisSummaries();
    // Emitted last, so that a view reading the properties from this signal finds the maximum and
    // the analysis of the same batch.
    emit fftDataChanged();
}

void FftChartBridge::updateProfileHash()
{
    // One placeholder at a time, as QString::arg fills them: the text is only ever compared with
    // texts built the same way.
    const QString text = QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8|%9|%10|%11|%12|%13|%14")
                             .arg(chartTitle_)
                             .arg(fftSize_)
                             .arg(sampleRate_)
                             .arg(windowName_)
                             .arg(dominantPeakFrequency_, 0, 'f', 6)
                             .arg(dominantPeakAmplitude_, 0, 'f', 6)
                             .arg(bandSummary_)
                             .arg(coherenceSummary_)
                             .arg(alarmSummary_)
                             .arg(confidenceScore_, 0, 'f', 6)
                             .arg(healthSummary_)
                             .arg(fft_bridge::presetName(alarmPresetIndex_))
                             .arg(alarmHeadline_)
                             .arg(alarmThresholdSummary_);
    // Amplitudes and frequencies enter with six decimals, so 12.3456781 and 12.3456784 give the
    // same text and hash. The individual spectrum points and the last latency are not included; a
    // change in those alone leaves the hash as it is.
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1);
    const QString hash = QString::fromLatin1(digest.toHex().left(kProfileHashDigits));
    // Telemetry can arrive often with the same outcome; the signal is kept for a hash that really
    // differs.
    if (hash == profileHash_)
        return;
    profileHash_ = hash;
    emit exportStateChanged();
}
