#include "waveform_data_model.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The finite extremes of one bucket and which of them comes first. A device can send NaN or
// infinity; such a sample has no place on the plot and is passed over. A bucket is scanned for its
// extremes first, then up to the first sample equal to either, which tells their order without
// tracking offsets in the hot loop. That loop is plain min/max, eight samples an iteration with
// SSE2: NaN drops out by itself there, and the rare bucket holding an infinity is scanned again
// finite-only. Comparing floats gives the same extremes and order as comparing their widened
// doubles, since widening is exact and keeps the order.
struct BucketExtremes
{
    float min = kInf;
    float max = -kInf;
    bool maxFirst = false; // the maximum occurs before (is newer than) the minimum

    bool empty() const { return min > max; }
    bool holdsInfinity() const { return min == -kInf || max == kInf; }

    // Adds one contiguous run of a ring, infinities included.
    void addRun(const float* values, int length)
    {
        int j = 0;
#if defined(__SSE2__)
        if (length >= 4) {
            __m128 min0 = _mm_set1_ps(min);
            __m128 min1 = min0;
            __m128 max0 = _mm_set1_ps(max);
            __m128 max1 = max0;
            // Two accumulators of each, so that consecutive min/max do not wait for each other.
            // minps and maxps return their second operand when the first is NaN.
            for (; j + 8 <= length; j += 8) {
                const __m128 a = _mm_loadu_ps(values + j);
                const __m128 b = _mm_loadu_ps(values + j + 4);
                min0 = _mm_min_ps(a, min0);
                min1 = _mm_min_ps(b, min1);
                max0 = _mm_max_ps(a, max0);
                max1 = _mm_max_ps(b, max1);
            }
            if (j + 4 <= length) {
                const __m128 a = _mm_loadu_ps(values + j);
                min0 = _mm_min_ps(a, min0);
                max0 = _mm_max_ps(a, max0);
                j += 4;
            }
            // Across the lanes in registers: halves, then neighbours.
            __m128 low = _mm_min_ps(min0, min1);
            __m128 high = _mm_max_ps(max0, max1);
            low = _mm_min_ps(low, _mm_movehl_ps(low, low));
            high = _mm_max_ps(high, _mm_movehl_ps(high, high));
            low = _mm_min_ss(low, _mm_shuffle_ps(low, low, 1));
            high = _mm_max_ss(high, _mm_shuffle_ps(high, high, 1));
            min = _mm_cvtss_f32(low);
            max = _mm_cvtss_f32(high);
        }
#endif
        for (; j < length; ++j) {
            const float v = values[j];
            // Written so that NaN compares false and changes nothing.
            min = v < min ? v : min;
            max = v > max ? v : max;
        }
    }

    // Adds one run, finite values only.
    void addFiniteRun(const float* values, int length)
    {
        for (int j = 0; j < length; ++j) {
            const float v = values[j];
            if (!std::isfinite(v))
                continue;
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }

    // Index of the first sample of values[from, length) equal to either extreme, -1 when none;
    // sets maxFirst from it. The minimum is tested first: among equal values it counts as first.
    int findFirstExtreme(const float* values, int from, int length)
    {
        int k = from;
#if defined(__SSE2__)
        const __m128 low = _mm_set1_ps(min);
        const __m128 high = _mm_set1_ps(max);
        for (; k + 4 <= length; k += 4) {
            const __m128 x = _mm_loadu_ps(values + k);
            const int lows = _mm_movemask_ps(_mm_cmpeq_ps(x, low));
            const int highs = _mm_movemask_ps(_mm_cmpeq_ps(x, high));
            if (lows | highs) {
                // Which extreme the four meet first is data, not a pattern a branch can learn.
                const int lane = __builtin_ctz(unsigned(lows | highs));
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

    // A short run in one pass, finite values only: the extremes with the offsets of their first
    // occurrences, as conditional moves. Returns the number of finite samples.
    int scanShort(const float* values, int length)
    {
        int minAt = 0;
        int maxAt = 0;
        int finite = 0;
        for (int j = 0; j < length; ++j) {
            const float v = values[j];
            if (!std::isfinite(v))
                continue;
            ++finite;
            const bool lower = v < min;
            const bool higher = v > max;
            min = lower ? v : min;
            minAt = lower ? j : minAt;
            max = higher ? v : max;
            maxAt = higher ? j : maxAt;
        }
        maxFirst = maxAt < minAt;
        return finite;
    }
};

// Up to this many samples a bucket is scanned once, in scalar code; longer ones pay for setting
// up the vector scans. Most buckets of a chart as wide as its window's samples are this short.
constexpr int kShortBucket = 3;

} // namespace

WaveformDataModel::WaveformDataModel(int channelCount, QObject* parent)
    : QObject(parent)
    , channelCount_(std::max(0, channelCount))
{
    channelSamples_.reserve(channelCount_);
    for (int i = 0; i < channelCount_; ++i)
        channelSamples_.append(QList<float>(kCapacity, 0.0f));
    timestampsMs_ = QList<quint32>(kCapacity, 0);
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
        // Ages are kept in 32 bits: a sample that would be more than 24 days older than the new
        // one (only a clock that jumps leaves one in the ring) goes, rather than showing at a
        // wrapped age.
        while (sampleCount_ > 1 && stamp - timestampAtSampleOffset(sampleCount_ - 1) > kMaxAgeMs)
            --sampleCount_;
        head_ = (head_ + kCapacity - 1) & kRingMask;
    }
    ++redrawCounter_;
    if (sampleCount_ < kCapacity)
        ++sampleCount_;

    timestampsMs_[head_] = static_cast<quint32>(stamp);
    lastTimestampMs_ = stamp;

    const int written = values ? std::min(channelCount_, count) : 0;
    for (int i = 0; i < written; ++i)
        channelSamples_[i][head_] = values[i];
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
    for (QList<float>& ring : channelSamples_)
        std::fill(ring.begin(), ring.end(), 0.0f);
}

double WaveformDataModel::historyDurationSec() const
{
    return sampleCount_ >= 2 ? ageSecAtSampleOffset(sampleCount_ - 1) : 0.0;
}

double WaveformDataModel::ageSecAtSampleOffset(int offset) const
{
    if (!hasData_ || offset < 0 || offset >= sampleCount_)
        return 0.0;
    return static_cast<double>(ageMsAtOffset(offset)) / 1000.0;
}

quint64 WaveformDataModel::timestampAtSampleOffset(int offset) const
{
    if (!hasData_ || offset < 0 || offset >= sampleCount_)
        return 0;
    return lastTimestampMs_ - ageMsAtOffset(offset);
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
    const float* values = channelSamples_[channel].constData();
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
    const float* values = channelSamples_[channel].constData();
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

int WaveformDataModel::decimateBucket(const float* values, int s, int e, QPointF* dst) const
{
    // The bucket's slots form at most two contiguous runs of the ring.
    const int start = ringIndex(head_, s);
    const int length = e - s;
    const float* run1 = values + start;
    const int length1 = std::min(length, kCapacity - start);
    const int length2 = length - length1;
    BucketExtremes bucket;
    bool single = false; // a single finite sample
    if (length2 == 0 && length <= kShortBucket) {
        const int finite = bucket.scanShort(run1, length);
        if (finite == 0)
            return 0;
        single = finite == 1;
    } else {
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
        if (bucket.min == bucket.max) {
            single = first1 >= 0 ? bucket.findFirstExtreme(run1, first1 + 1, length1) < 0
                    && bucket.findFirstExtreme(values, 0, length2) < 0
                                 : bucket.findFirstExtreme(values, first2 + 1, length2) < 0;
        }
    }

    const double xs = xAtOffset(s);
    if (single) {
        dst[0] = QPointF(xs, bucket.min);
        return 1;
    }
    // The points sit at the bucket's ends, not at the extremes' own times, so that x never runs
    // backwards along the list. Equal extremes go minimum first.
    const double xe = xAtOffset(e - 1);
    if (bucket.maxFirst && bucket.min != bucket.max) {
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
