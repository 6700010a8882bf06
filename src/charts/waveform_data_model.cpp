#include "waveform_data_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// The finite extremes of one bucket and which of them comes first. A device can send NaN or
// infinity; such a sample has no place on the plot and is passed over. A bucket is scanned for its
// extremes first, then up to the first sample equal to either, which tells their order without
// tracking offsets in the hot loop. That loop is plain min/max, two samples wide with SSE2: NaN
// drops out by itself there, and the rare bucket holding an infinity is scanned again finite-only.
struct BucketExtremes
{
    double min = kInf;
    double max = -kInf;
    bool maxFirst = false; // the maximum occurs before (is newer than) the minimum

    bool empty() const { return min > max; }
    bool holdsInfinity() const { return min == -kInf || max == kInf; }

    // Adds one contiguous run of a ring, infinities included.
    void addRun(const double* values, int length)
    {
        int j = 0;
#if defined(__SSE2__)
        if (length >= 4) {
            __m128d min0 = _mm_set1_pd(min);
            __m128d min1 = min0;
            __m128d max0 = _mm_set1_pd(max);
            __m128d max1 = max0;
            for (; j + 4 <= length; j += 4) {
                const __m128d a = _mm_loadu_pd(values + j);
                const __m128d b = _mm_loadu_pd(values + j + 2);
                // minpd and maxpd return their second operand when the first is NaN.
                min0 = _mm_min_pd(a, min0);
                min1 = _mm_min_pd(b, min1);
                max0 = _mm_max_pd(a, max0);
                max1 = _mm_max_pd(b, max1);
            }
            double lows[2];
            double highs[2];
            _mm_storeu_pd(lows, _mm_min_pd(min0, min1));
            _mm_storeu_pd(highs, _mm_max_pd(max0, max1));
            min = std::min(lows[0], lows[1]);
            max = std::max(highs[0], highs[1]);
        }
#endif
        for (; j < length; ++j) {
            const double v = values[j];
            // Written so that NaN compares false and changes nothing.
            min = v < min ? v : min;
            max = v > max ? v : max;
        }
    }

    // Adds one run, finite values only.
    void addFiniteRun(const double* values, int length)
    {
        for (int j = 0; j < length; ++j) {
            const double v = values[j];
            if (!std::isfinite(v))
                continue;
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }

    // Index of the first sample of values[from, length) equal to either extreme, -1 when none;
    // sets maxFirst from it. The minimum is tested first: among equal values it counts as first.
    int findFirstExtreme(const double* values, int from, int length)
    {
        int k = from;
#if defined(__SSE2__)
        const __m128d low = _mm_set1_pd(min);
        const __m128d high = _mm_set1_pd(max);
        for (; k + 2 <= length; k += 2) {
            const __m128d x = _mm_loadu_pd(values + k);
            const int lows = _mm_movemask_pd(_mm_cmpeq_pd(x, low));
            const int highs = _mm_movemask_pd(_mm_cmpeq_pd(x, high));
            if (lows | highs) {
                // Which extreme the pair meets first is data, not a pattern a branch can learn.
                const int lane = (lows | highs) & 1 ? 0 : 1;
                maxFirst = ((lows >> lane) & 1) == 0;
                return k + lane;
            }
        }
#endif
        for (; k < length; ++k) {
            if (values[k] == min) {
                maxFirst = false;
                return k;
            }
            if (values[k] == max) {
                maxFirst = true;
                return k;
            }
        }
        return -1;
    }
};

} // namespace

WaveformDataModel::WaveformDataModel(int channelCount, QObject* parent)
    : QObject(parent)
    , channelCount_(std::max(0, channelCount))
{
    channelSamples_.reserve(channelCount_);
    for (int i = 0; i < channelCount_; ++i)
        channelSamples_.append(QList<double>(kCapacity, 0.0));
    timestampsMs_ = QList<quint64>(kCapacity, 0);
}

WaveformDataModel::~WaveformDataModel() = default;

unsigned WaveformDataModel::fallbackTimestampStepMs() const
{
    const double rate = std::max(frameRate_, 1u);
    const auto step = static_cast<unsigned>(std::trunc(1000.0 / rate + 0.5));
    return step == 0 ? 1u : step;
}

quint64 WaveformDataModel::nextTimestampMs(unsigned timestampMs) const
{
    if (timestampMs == 0)
        return lastTimestampMs_ + fallbackTimestampStepMs();
    // A timestamp that stands still or runs backwards (a device restart, a wrapped counter) must
    // not break the strictly rising timeline the window searches rely on.
    return std::max<quint64>(lastTimestampMs_ + 1, timestampMs);
}

void WaveformDataModel::pushSample(const float* values, int count, unsigned timestampMs)
{
    quint64 stamp = timestampMs;
    if (!hasData_) {
        head_ = 0;
        hasData_ = true;
    } else {
        stamp = nextTimestampMs(timestampMs);
        head_ = (head_ + kCapacity - 1) & kRingMask;
    }
    ++redrawCounter_;
    if (sampleCount_ < kCapacity)
        ++sampleCount_;

    timestampsMs_[head_] = stamp;
    lastTimestampMs_ = stamp;

    const int written = values ? std::min(channelCount_, count) : 0;
    for (int i = 0; i < written; ++i)
        channelSamples_[i][head_] = static_cast<double>(values[i]);
}

bool WaveformDataModel::shouldRedraw() const
{
    const unsigned threshold = frameRate_ < 2 * kRedrawRateHz ? 1u : frameRate_ / kRedrawRateHz;
    return redrawCounter_ >= threshold;
}

void WaveformDataModel::reset()
{
    head_ = 0;
    sampleCount_ = 0;
    redrawCounter_ = 0;
    lastTimestampMs_ = 0;
    hasData_ = false;
    std::fill(timestampsMs_.begin(), timestampsMs_.end(), 0);
    for (QList<double>& ring : channelSamples_)
        std::fill(ring.begin(), ring.end(), 0.0);
}

double WaveformDataModel::historyDurationSec() const
{
    return sampleCount_ >= 2 ? ageSecAtSampleOffset(sampleCount_ - 1) : 0.0;
}

double WaveformDataModel::ageSecAtSampleOffset(int offset) const
{
    if (!hasData_ || offset < 0 || offset >= sampleCount_)
        return 0.0;
    const quint64 newest = timestampsMs_[head_];
    const quint64 stamp = timestampsMs_[ringIndex(head_, offset)];
    return static_cast<double>(newest - stamp) / 1000.0;
}

quint64 WaveformDataModel::timestampAtSampleOffset(int offset) const
{
    if (!hasData_ || offset < 0 || offset >= sampleCount_)
        return 0;
    return timestampsMs_[ringIndex(head_, offset)];
}

int WaveformDataModel::lowerBoundSampleForAge(double ageSec) const
{
    int lo = 0;
    int hi = sampleCount_;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (ageSecAtSampleOffset(mid) < ageSec)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int WaveformDataModel::upperBoundSampleForAge(double ageSec) const
{
    int lo = 0;
    int hi = sampleCount_;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (ageSecAtSampleOffset(mid) <= ageSec)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

void WaveformDataModel::resolveTimeWindow(double tMin, double tMax, int& first, int& last) const
{
    first = 0;
    last = 0;
    if (!hasData_)
        return;
    const double nearAge = tMax < 0.0 ? -tMax : 0.0;
    const double farAge = tMin > 0.0 ? nearAge : std::max(-tMin, nearAge);
    first = lowerBoundSampleForAge(nearAge);
    last = upperBoundSampleForAge(farAge);
    if (first > last)
        first = last;
}

int WaveformDataModel::fillRawPoints(int channel, int first, int last, QList<QPointF>& out) const
{
    out.resize(last - first);
    QPointF* dst = out.data();
    const double* values = channelSamples_[channel].constData();
    int written = 0;
    for (int offset = first; offset < last; ++offset) {
        const double v = values[ringIndex(head_, offset)];
        if (std::isfinite(v))
            dst[written++] = QPointF(xAtOffset(offset), v);
    }
    out.resize(written);
    return written;
}

int WaveformDataModel::getVisibleRawPointsByTime(int channel, double tMin, double tMax,
                                                 QList<QPointF>& out) const
{
    int first = 0;
    int last = 0;
    if (validChannel(channel))
        resolveTimeWindow(tMin, tMax, first, last);
    if (last - first <= 0) {
        out.clear();
        return 0;
    }
    return fillRawPoints(channel, first, last, out);
}

int WaveformDataModel::getDecimatedPointsByTime(int channel, double tMin, double tMax, int maxPoints,
                                                QList<QPointF>& out) const
{
    if (!validChannel(channel) || !hasData_ || maxPoints < 1) {
        out.clear();
        return 0;
    }
    int first = 0;
    int last = 0;
    resolveTimeWindow(tMin, tMax, first, last);
    const int n = last - first;
    if (n < 1) {
        out.clear();
        return 0;
    }
    if (maxPoints >= n)
        return fillRawPoints(channel, first, last, out);
    if (maxPoints == 1) {
        out.clear();
        return 0;
    }

    const int buckets = maxPoints / 2;
    out.resize(2 * buckets);
    QPointF* dst = out.data();
    const double* values = channelSamples_[channel].constData();
    int written = 0;
    // Bucket k covers [first + k * n / buckets, first + (k + 1) * n / buckets) in integers, so the
    // last bucket ends exactly at `last` and the oldest sample of the window is never lost to
    // rounding. The bounds are stepped by quotient and remainder instead of divided out.
    const int quotient = n / buckets;
    const int remainder = n % buckets;
    int carry = 0;
    int e = first;
    for (int k = 0; k < buckets; ++k) {
        const int s = e;
        carry += remainder;
        const int extra = carry >= buckets ? 1 : 0;
        carry -= extra * buckets;
        e = s + quotient + extra;
        if (s < e)
            written += decimateBucket(values, s, e, dst + written);
    }
    out.resize(written);
    return written;
}

int WaveformDataModel::decimateBucket(const double* values, int s, int e, QPointF* dst) const
{
    // The bucket's slots form at most two contiguous runs of the ring.
    const int start = ringIndex(head_, s);
    const int length = e - s;
    const double* run1 = values + start;
    const int length1 = std::min(length, kCapacity - start);
    const int length2 = length - length1;
    BucketExtremes bucket;
    bucket.addRun(run1, length1);
    bucket.addRun(values, length2);
    if (bucket.holdsInfinity()) {
        bucket = BucketExtremes();
        bucket.addFiniteRun(run1, length1);
        bucket.addFiniteRun(values, length2);
    }
    if (bucket.empty())
        return 0;

    const int first1 = bucket.findFirstExtreme(run1, 0, length1);
    const int first2 = first1 < 0 ? bucket.findFirstExtreme(values, 0, length2) : -1;
    const double xs = xAtOffset(s);
    if (bucket.min == bucket.max) {
        // Equal values: one point when the bucket holds a single finite sample.
        const bool another = first1 >= 0
            ? bucket.findFirstExtreme(run1, first1 + 1, length1) >= 0
                || bucket.findFirstExtreme(values, 0, length2) >= 0
            : bucket.findFirstExtreme(values, first2 + 1, length2) >= 0;
        if (!another) {
            dst[0] = QPointF(xs, bucket.min);
            return 1;
        }
        bucket.maxFirst = false;
    }
    // The points sit at the bucket's ends, not at the extremes' own times, so that x never runs
    // backwards along the list.
    const double xe = xAtOffset(e - 1);
    if (bucket.maxFirst) {
        dst[0] = QPointF(xs, bucket.max);
        dst[1] = QPointF(xe, bucket.min);
    } else {
        dst[0] = QPointF(xs, bucket.min);
        dst[1] = QPointF(xe, bucket.max);
    }
    return 2;
}

int WaveformDataModel::sampleOffsetAtTime(double timeSec) const
{
    if (!hasData_)
        return -1;
    const double target = timeSec < 0.0 ? -timeSec : 0.0;
    const int lo = lowerBoundSampleForAge(target);
    if (lo == 0)
        return 0;
    if (lo == sampleCount_)
        return sampleCount_ - 1;
    const double older = std::abs(ageSecAtSampleOffset(lo) - target);
    const double newer = std::abs(target - ageSecAtSampleOffset(lo - 1));
    return older <= newer ? lo : lo - 1;
}

double WaveformDataModel::rawValue(int channel, int ringIndex) const
{
    if (!validChannel(channel))
        return 0.0;
    return channelSamples_[channel][ringIndex & kRingMask];
}
