// Dominant peak, harmonics, resultant spectrum, band powers, coherence and the cursor query of
// FftChartBridge. The spectra are the worker's single-sided amplitude spectra: index 0 is the DC
// bin, point k lies at k times the bin spacing.

#include "fft_chart_bridge.h"

#include "fft_chart_bridge_p.h"

#include <algorithm>
#include <cmath>

using fft_bridge::fixed2;
using fft_bridge::nearlyEqual;

namespace {

// Below this the three points of a peak lie on a line and the parabola says nothing.
constexpr double kFlatCurvature = 1e-12;

// A harmonic must lie within one and a half bins of k times the fundamental, be searched within
// two bins of there, and reach 8 % of the fundamental's amplitude to count as more than leakage.
constexpr double kHarmonicToleranceBins = 1.5;
constexpr int kHarmonicSearchBins = 2;
constexpr double kHarmonicMinRatio = 0.08;
constexpr int kHighestHarmonic = 4;

// The default bands as fractions of the top frequency.
constexpr double kLowBandEnd = 0.15;
constexpr double kMidBandEnd = 0.45;

struct Peak
{
    bool found = false;
    double frequency = 0;
    double amplitude = 0;
    qsizetype index = -1; // the bin the peak was found at
};

bool isLocalMaximum(const QList<QPointF>& p, qsizetype i)
{
    return p[i - 1].y() <= p[i].y() && p[i + 1].y() <= p[i].y();
}

// A parabola through the point and its two neighbours places the peak between bins.
Peak refine(const QList<QPointF>& p, qsizetype i)
{
    const double left = p[i - 1].y();
    const double centre = p[i].y();
    const double right = p[i + 1].y();
    const double d = left - 2.0 * centre + right;
    if (std::abs(d) < kFlatCurvature)
        return {true, p[i].x(), centre, i};
    const double delta = std::clamp(0.5 * (left - right) / d, -1.0, 1.0);
    return {true, p[i].x() + delta * (p[i + 1].x() - p[i].x()), centre - 0.25 * (left - right) * delta, i};
}

// The highest refined local maximum among indexes first ... last (all interior), the first on ties.
Peak bestLocalMaximum(const QList<QPointF>& p, qsizetype first, qsizetype last)
{
    Peak best;
    for (qsizetype i = first; i <= last; ++i) {
        if (!isLocalMaximum(p, i))
            continue;
        const Peak candidate = refine(p, i);
        if (!best.found || candidate.amplitude > best.amplitude)
            best = candidate;
    }
    return best;
}

// The DC bin is never a candidate; it serves only as the left neighbour of bin 1.
Peak findPeak(const QList<QPointF>& p)
{
    const qsizetype count = p.size();
    if (count < 2)
        return {};
    const Peak best = bestLocalMaximum(p, 1, count - 2);
    if (best.found)
        return best;
    // No interior maximum (always so for two points): the highest bin above DC.
    qsizetype j = -1;
    double highest = -1.0;
    for (qsizetype i = 1; i < count; ++i) {
        if (p[i].y() > highest) {
            highest = p[i].y();
            j = i;
        }
    }
    if (j < 0)
        return {};
    return j <= count - 2 ? refine(p, j) : Peak{true, p[j].x(), p[j].y(), j};
}

QList<FftHarmonicPeak> findHarmonics(const QList<QPointF>& p, const Peak& fundamental)
{
    QList<FftHarmonicPeak> harmonics;
    const qsizetype count = p.size();
    const double f0 = fundamental.frequency;
    // A peak of amplitude 0 (silence) has no harmonics worth naming.
    if (count < 3 || f0 <= 0.0 || fundamental.amplitude <= 0.0)
        return harmonics;
    const double df = p[1].x() - p[0].x();
    if (df <= 0.0)
        return harmonics;
    const double top = p[count - 1].x() + kHarmonicToleranceBins * df;
    // Each harmonic lies above the fundamental and above the harmonics found so far. The search
    // window alone would not see to that for a fundamental in the first two bins, and would then
    // name the fundamental (or one peak twice) as a harmonic.
    qsizetype lowestFree = fundamental.index + 1;
    for (int order = 2; order <= kHighestHarmonic; ++order) {
        const double target = order * f0;
        if (target > top)
            break;
        // In doubles until clamped, so that odd spacings cannot overflow an index.
        const double centre = std::round(target / df);
        const double first = std::max({1.0, centre - kHarmonicSearchBins, double(lowestFree)});
        const double last = std::min(double(count - 2), centre + kHarmonicSearchBins);
        if (first > last)
            continue;
        const Peak candidate = bestLocalMaximum(p, qsizetype(first), qsizetype(last));
        if (candidate.found && std::abs(candidate.frequency - target) <= kHarmonicToleranceBins * df
            && candidate.amplitude >= kHarmonicMinRatio * fundamental.amplitude) {
            harmonics.append({true, order, candidate.frequency, candidate.amplitude});
            lowestFree = candidate.index + 1;
        }
    }
    return harmonics;
}

// Two coordinates of a stored and a new resultant point are the same when they agree to twelve
// digits; exact zeros are compared absolutely.
bool sameCoordinate(double p, double q)
{
    if (p == 0.0 || q == 0.0)
        return std::abs(p - q) <= 1e-12;
    return std::abs(p - q) * 1e12 <= std::min(std::abs(p), std::abs(q));
}

bool samePoints(const QList<QPointF>& a, const QList<QPointF>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!sameCoordinate(a[i].x(), b[i].x()) || !sameCoordinate(a[i].y(), b[i].y()))
            return false;
    }
    return true;
}

double bandPower(const QList<QPointF>& resultant, const FftBandDefinition& band)
{
    if (resultant.isEmpty() || band.endHz <= band.startHz)
        return 0.0;
    // The band that reaches the end of the spectrum keeps its last point; elsewhere a point on an
    // edge belongs to the band above it.
    const bool closedTop = resultant.last().x() <= band.endHz;
    double power = 0.0;
    for (qsizetype i = 0; i < resultant.size(); ++i) {
        const double f = resultant[i].x();
        if (f < band.startHz || f > band.endHz || (!closedTop && f == band.endHz))
            continue;
        // The DC bin carries its full power; a single-sided bin of amplitude a carries a^2 / 2.
        const double a = resultant[i].y();
        power += (i == 0 ? 1.0 : 0.5) * a * a;
    }
    return power;
}

// The squared cosine similarity of two amplitude spectra, 0 ... 1. Each list is scaled by its
// largest amplitude first: the ratio does not change, and the sums cannot overflow.
double coherence(const QList<QPointF>& a, const QList<QPointF>& b)
{
    const qsizetype n = std::min(a.size(), b.size());
    if (n < 1)
        return 0.0;
    double scaleA = 0.0;
    double scaleB = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        scaleA = std::max(scaleA, std::abs(a[i].y()));
        scaleB = std::max(scaleB, std::abs(b[i].y()));
    }
    if (scaleA <= 0.0 || scaleB <= 0.0)
        return 0.0;
    double sab = 0.0;
    double saa = 0.0;
    double sbb = 0.0;
    for (qsizetype i = 0; i < n; ++i) {
        const double x = a[i].y() / scaleA;
        const double y = b[i].y() / scaleB;
        sab += x * y;
        saa += x * x;
        sbb += y * y;
    }
    return saa > 0.0 && sbb > 0.0 ? sab * sab / (saa * sbb) : 0.0;
}

} // namespace

void FftChartBridge::updatePeakAnalysis()
{
    int axis = -1;
    Peak dominant;
    for (int i = 0; i < kAxisCount; ++i) {
        const Peak peak = findPeak(axisPoints_[std::size_t(i)]);
        // An axis without a peak counts with amplitude 0; the highest wins, the earlier on ties.
        const double amplitude = peak.found ? peak.amplitude : 0.0;
        if (axis < 0 || !dominant.found || amplitude > dominant.amplitude) {
            axis = i;
            dominant = peak.found ? peak : Peak{};
        }
    }

    QString axisText;
    double frequency = 0.0;
    double amplitude = 0.0;
    QString harmonicText;
    if (dominant.found) {
        axisText = fft_bridge::axisName(axis);
        frequency = dominant.frequency;
        amplitude = dominant.amplitude;
        QStringList parts;
        const QList<FftHarmonicPeak> harmonics = findHarmonics(axisPoints_[std::size_t(axis)], dominant);
        for (const FftHarmonicPeak& h : harmonics)
            parts.append(QStringLiteral("H%1 %2Hz / %3").arg(QString::number(h.order), fixed2(h.frequency), fixed2(h.amplitude)));
        harmonicText = parts.join(QStringLiteral(", "));
    }

    if (axisText == dominantPeakAxis_ && harmonicText == harmonicSummary_
        && nearlyEqual(frequency, dominantPeakFrequency_) && nearlyEqual(amplitude, dominantPeakAmplitude_))
        return;
    dominantPeakAxis_ = axisText;
    dominantPeakFrequency_ = frequency;
    dominantPeakAmplitude_ = amplitude;
    harmonicSummary_ = harmonicText;
    emit peakAnalysisChanged();
    updateProfileHash();
}

QList<FftBandDefinition> FftChartBridge::activeBands() const
{
    if (!customBands_.isEmpty())
        return customBands_;
    const double top = nyquistFrequency_ > 0.0 ? nyquistFrequency_ : (maxFreq_ > 0.0 ? maxFreq_ : 0.0);
    if (top <= 0.0)
        return {};
    return {
        {QStringLiteral("Low"), 0.0, kLowBandEnd * top},
        {QStringLiteral("Mid"), kLowBandEnd * top, kMidBandEnd * top},
        {QStringLiteral("High"), kMidBandEnd * top, top},
    };
}

void FftChartBridge::updateAnalysisSummaries(bool forceChanged)
{
    const QList<QPointF>& xs = axisPoints_[0];
    const QList<QPointF>& ys = axisPoints_[1];
    const QList<QPointF>& zs = axisPoints_[2];
    const qsizetype n = std::min({xs.size(), ys.size(), zs.size()});
    QList<QPointF> resultant;
    resultant.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const double x = xs[i].y();
        const double y = ys[i].y();
        const double z = zs[i].y();
        resultant.append(QPointF(xs[i].x(), std::sqrt(x * x + y * y + z * z)));
    }

    // Bands are matched by position with the run before the last one: previousBandPowers_ is
    // shifted only after the comparison.
    const QList<FftBandDefinition> bands = activeBands();
    QList<FftBandPower> powers;
    powers.reserve(bands.size());
    QStringList bandTexts;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        FftBandPower band;
        band.name = bands[i].name;
        band.power = bandPower(resultant, bands[i]);
        band.rmsEquivalent = band.power > 0.0 ? std::sqrt(band.power) : 0.0;
        band.rising = i < previousBandPowers_.size() && band.power > previousBandPowers_[i].power;
        bandTexts.append(QStringLiteral("%1 %2 (%3)").arg(band.name, fixed2(band.rmsEquivalent),
                                                          band.rising ? QStringLiteral("up") : QStringLiteral("steady")));
        powers.append(band);
    }
    const QString bandText = bandTexts.join(QStringLiteral(" | "));

    const Peak resultantPeak = findPeak(resultant);
    const double peakFrequency = resultantPeak.found ? resultantPeak.frequency : 0.0;
    const double peakAmplitude = resultantPeak.found ? resultantPeak.amplitude : 0.0;

    const QString coherenceText = coherenceEnabled_
        ? QStringLiteral("XY %1 | XZ %2 | YZ %3").arg(fixed2(coherence(xs, ys)), fixed2(coherence(xs, zs)), fixed2(coherence(ys, zs)))
        : QStringLiteral("Coherence disabled");

    const bool changed = forceChanged || !samePoints(resultant, resultantPoints_) || bandText != bandSummary_
        || !nearlyEqual(peakFrequency, resultantPeakFrequency_) || !nearlyEqual(peakAmplitude, resultantPeakAmplitude_)
        || coherenceText != coherenceSummary_;

    resultantPoints_ = resultant;
    previousBandPowers_ = bandPowerList_;
    bandPowerList_ = powers;
    bandSummary_ = bandText;
    resultantPeakFrequency_ = peakFrequency;
    resultantPeakAmplitude_ = peakAmplitude;
    coherenceSummary_ = coherenceText;

    updateAlarmState(currentAlarmPeak());
    if (changed)
        emit analysisSummaryChanged();
    updateProfileHash();
}

QVariantList FftChartBridge::bandPowers() const
{
    QVariantList list;
    list.reserve(bandPowerList_.size());
    for (const FftBandPower& band : bandPowerList_) {
        list.append(QVariantMap{
            {QStringLiteral("name"), band.name},
            {QStringLiteral("power"), band.power},
            {QStringLiteral("rmsEquivalent"), band.rmsEquivalent},
            {QStringLiteral("rising"), band.rising},
        });
    }
    return list;
}

void FftChartBridge::setShowResultant(bool show)
{
    if (show == showResultant_)
        return;
    showResultant_ = show;
    updateAnalysisSummaries(true);
}

void FftChartBridge::setCoherenceEnabled(bool enabled)
{
    if (enabled == coherenceEnabled_)
        return;
    coherenceEnabled_ = enabled;
    updateAnalysisSummaries(true);
}

void FftChartBridge::setCustomBand(QString name, double startHz, double endHz)
{
    // Edges that are not finite would make a band that no point can ever fall into.
    if (name.trimmed().isEmpty() || !std::isfinite(startHz) || !std::isfinite(endHz) || startHz >= endHz)
        return;
    auto existing = std::find_if(customBands_.begin(), customBands_.end(),
                                 [&](const FftBandDefinition& band) { return band.name == name; });
    if (existing != customBands_.end()) {
        existing->startHz = startHz;
        existing->endHz = endHz;
    } else {
        customBands_.append({name, startHz, endHz});
    }
    updateAnalysisSummaries();
}

void FftChartBridge::resetBandDefinitions()
{
    if (customBands_.isEmpty())
        return;
    customBands_.clear();
    updateAnalysisSummaries();
}

QVariantMap FftChartBridge::queryCursor(double frequency) const
{
    QVariantMap result{
        {QStringLiteral("frequency"), frequency},
        {QStringLiteral("xAmplitude"), 0.0},
        {QStringLiteral("yAmplitude"), 0.0},
        {QStringLiteral("zAmplitude"), 0.0},
    };
    const auto reference = std::find_if(axisPoints_.cbegin(), axisPoints_.cend(),
                                        [](const QList<QPointF>& points) { return !points.isEmpty(); });
    if (reference == axisPoints_.cend())
        return result;

    qsizetype nearest = 0;
    double distance = std::abs(reference->at(0).x() - frequency);
    for (qsizetype i = 1; i < reference->size(); ++i) {
        const double d = std::abs(reference->at(i).x() - frequency);
        if (d < distance) {
            distance = d;
            nearest = i;
        }
    }
    result.insert(QStringLiteral("frequency"), reference->at(nearest).x());
    static const QString keys[kAxisCount] = {QStringLiteral("xAmplitude"), QStringLiteral("yAmplitude"),
                                             QStringLiteral("zAmplitude")};
    for (int axis = 0; axis < kAxisCount; ++axis) {
        const QList<QPointF>& points = axisPoints_[std::size_t(axis)];
        if (nearest < points.size())
            result.insert(keys[axis], points[nearest].y());
    }
    return result;
}
