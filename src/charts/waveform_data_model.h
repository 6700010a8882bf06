#pragma once

#include <QList>
#include <QObject>
#include <QPointF>

// The recent history of one waveform chart: up to kCapacity multi-channel samples sharing one
// millisecond timestamp each, kept in fixed rings. Every question is asked in chart time: seconds
// relative to the newest sample, 0 at the newest and negative for older samples. Besides storing,
// it throttles how often its chart may redraw and reduces long windows to a bounded number of
// points by min/max decimation. GUI thread only, owned by its chart backend.
class WaveformDataModel : public QObject
{
    Q_OBJECT

public:
    // About 5.5 min at 100 Hz and 33 s at 1 kHz; a power of two so that ring indices wrap with a
    // mask. Every ring is allocated at this size once, so a push never reallocates.
    static constexpr int kCapacity = 32768;
    // Charts refresh at most about this often when samples come faster.
    static constexpr unsigned kRedrawRateHz = 30;
    static constexpr unsigned kInitialFrameRate = 100;

    explicit WaveformDataModel(int channelCount, QObject* parent = nullptr);
    ~WaveformDataModel() override;

    void setFrameRate(unsigned rate) { frameRate_ = rate; }
    unsigned frameRate() const { return frameRate_; }

    // One sample; values beyond the channel count are ignored, channels beyond `count` keep the
    // value their slot held. A timestamp of 0 is derived from the frame rate.
    void pushSample(const float* values, int count, unsigned timestampMs);

    bool shouldRedraw() const;
    void markRedrawn() { redrawCounter_ = 0; }

    void reset();

    int channelCount() const { return channelCount_; }
    int head() const { return head_; }
    int sampleCount() const { return sampleCount_; }
    bool hasData() const { return hasData_; }
    quint64 lastTimestampMs() const { return lastTimestampMs_; }

    double historyDurationSec() const;

    // The offsets [first, last) of the samples whose chart time lies in [tMin, tMax], both ends
    // clamped to at most 0 and both included.
    void resolveTimeWindow(double tMin, double tMax, int& first, int& last) const;

    // Every finite sample of the window, newest first. Returns the number of points.
    int getVisibleRawPointsByTime(int channel, double tMin, double tMax, QList<QPointF>& out) const;
    // The window reduced to at most maxPoints points (minimum and maximum of each bucket), newest
    // first. Reuses the capacity of `out`. Returns the number of points.
    int getDecimatedPointsByTime(int channel, double tMin, double tMax, int maxPoints,
                                 QList<QPointF>& out) const;

    // Offset of the sample nearest to a chart time (a tie goes to the older one); -1 when empty.
    int sampleOffsetAtTime(double timeSec) const;
    double rawValue(int channel, int ringIndex) const;

    // Building blocks of the window and timestamp rules; public for their own tests.
    double ageSecAtSampleOffset(int offset) const;
    quint64 timestampAtSampleOffset(int offset) const;
    int lowerBoundSampleForAge(double ageSec) const;
    int upperBoundSampleForAge(double ageSec) const;
    quint64 nextTimestampMs(unsigned timestampMs) const;
    unsigned fallbackTimestampStepMs() const;

    static int ringIndex(int head, int offset) { return (head + offset) & kRingMask; }

private:
    static constexpr int kRingMask = kCapacity - 1;
    static constexpr quint64 kMaxAgeMs = (quint64(1) << 31) - 1;

    bool validChannel(int channel) const { return channel >= 0 && channel < channelCount_; }
    // Chart time of an offset known to be stored, for plot points: a multiplication where the
    // window search divides, since a last-digit difference cannot show on a plot but a division
    // per point is a noticeable share of decimation.
    double xAtOffset(int offset) const
    {
        // Ages fit a signed integer, whose conversion is one instruction.
        return static_cast<double>(static_cast<qint32>(ageMsAtOffset(offset))) * -0.001;
    }
    // The ring keeps the low 32 bits of each timestamp; the difference to the newest is exact
    // while the ring spans less than 2^31 ms, which pushSample sees to.
    quint32 ageMsAtOffset(int offset) const
    {
        return timestampsMs_[head_] - timestampsMs_[ringIndex(head_, offset)];
    }
    int fillRawPoints(int channel, int first, int last, QList<QPointF>& out) const;
    // Writes the one or two points of the bucket [s, e) of a channel ring; returns how many.
    int decimateBucket(const float* values, int s, int e, QPointF* dst) const;

    int channelCount_ = 0;
    // Values arrive as floats and are kept as floats: widened on every read they are exactly the
    // doubles a double ring would hold, in half the memory (a gateway dashboard with 25 nodes
    // keeps 475 rings).
    QList<QList<float>> channelSamples_;
    QList<quint32> timestampsMs_;
    int head_ = 0;
    int sampleCount_ = 0;
    bool hasData_ = false;
    unsigned frameRate_ = kInitialFrameRate;
    unsigned redrawCounter_ = 0;
    quint64 lastTimestampMs_ = 0;
};
