#pragma once

#include <QList>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantList>

class WaveformDataModel;

// The backend of one waveform chart, read by the chart view as its `backend`. Its sensor type key
// ("acc", "gyr", "mag", "eul", "quat", "prs") fixes the channels, colours, range and title. It
// owns the chart's sample store, takes samples from its dashboard and tells the view about new
// data with viewLimitsChanged then dataChanged, at most one pair per pass of the event loop.
// GUI thread only.
class WaveChartBridge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString chartTitle READ chartTitle NOTIFY chartTitleChanged)
    Q_PROPERTY(int channelCount READ channelCount CONSTANT)
    Q_PROPERTY(QStringList channelNames READ channelNames CONSTANT)
    Q_PROPERTY(QVariantList channelColors READ channelColors CONSTANT)
    Q_PROPERTY(double yMin READ yMin CONSTANT)
    Q_PROPERTY(double yMax READ yMax CONSTANT)
    Q_PROPERTY(bool playing READ playing WRITE setPlaying NOTIFY playingChanged)
    Q_PROPERTY(bool hasFilter READ hasFilter CONSTANT)
    Q_PROPERTY(unsigned int framerate READ framerate NOTIFY framerateChanged)
    Q_PROPERTY(double xLimitMin READ xLimitMin CONSTANT)
    Q_PROPERTY(double xLimitMax READ xLimitMax CONSTANT)
    Q_PROPERTY(double xHistoryMin READ xHistoryMin NOTIFY viewLimitsChanged)
    Q_PROPERTY(double xDefaultMin READ xDefaultMin CONSTANT)
    Q_PROPERTY(double xMaxViewDuration READ xMaxViewDuration CONSTANT)
    Q_PROPERTY(double xMinZoom READ xMinZoom CONSTANT)
    Q_PROPERTY(double xSnapStep READ xSnapStep CONSTANT)
    Q_PROPERTY(double yMinZoom READ yMinZoom CONSTANT)

public:
    // Oldest chart time a live view may show, and its widest span: a minute is what a user can
    // still read at a chart's width.
    static constexpr double kXLimitMin = -60.0;
    static constexpr double kXLimitMax = 0.0;
    static constexpr double kXMaxViewDuration = 60.0;
    static constexpr double kXDefaultMin = -10.0;
    // Narrowest span: a few samples at 1 kHz.
    static constexpr double kXMinZoom = 0.01;
    // View ends snap to whole milliseconds, the resolution of the timestamps.
    static constexpr double kXSnapStep = 0.001;

    explicit WaveChartBridge(const QString& sensorType, QObject* parent = nullptr);
    ~WaveChartBridge() override;

    QString chartTitle() const { return chartTitle_; }
    int channelCount() const { return channelNames_.size(); }
    QStringList channelNames() const { return channelNames_; }
    QVariantList channelColors() const { return channelColors_; }
    double yMin() const { return yMin_; }
    double yMax() const { return yMax_; }
    bool playing() const { return playing_; }
    bool hasFilter() const { return hasFilter_; }
    unsigned int framerate() const { return framerate_; }
    double xLimitMin() const { return kXLimitMin; }
    double xLimitMax() const { return kXLimitMax; }
    double xHistoryMin() const;
    double xDefaultMin() const { return kXDefaultMin; }
    double xMaxViewDuration() const { return kXMaxViewDuration; }
    double xMinZoom() const { return kXMinZoom; }
    double xSnapStep() const { return kXSnapStep; }
    double yMinZoom() const { return yMinZoom_; }

    const QString& sensorType() const { return sensorType_; }
    bool observed() const { return observed_; }
    const WaveformDataModel* model() const { return model_; }

    Q_INVOKABLE QList<QPointF> getDecimatedPoints(int channel, double tMin, double tMax, int maxPoints) const;
    Q_INVOKABLE QVariantList getValuesAtTime(double timeSec) const;
    Q_INVOKABLE int headIndex() const;
    // Replaces the points of a line series of the view by the decimated window of a channel in
    // one call, so that no point list passes through QML. Returns the number of points; an
    // unknown channel or a series without points empties or leaves the series.
    Q_INVOKABLE int updateSeries(QObject* series, int channel, double tMin, double tMax, int maxPoints) const;

    // Called by the owning dashboard.
    void pushSample(const float* values, int count, unsigned int timestampMs);
    void setObserved(bool observed);
    void setPlaying(bool playing);
    void setFrameRate(unsigned int rate);
    void reset();
    void retranslate();

signals:
    void dataChanged();
    void chartTitleChanged();
    void playingChanged();
    void framerateChanged();
    void viewLimitsChanged();

private:
    void postUpdate();
    void deliverUpdate();
    void emitViewUpdate();
    void applyFrameRate(unsigned int rate);

    WaveformDataModel* model_ = nullptr;
    QString sensorType_;
    QString chartTitle_;
    QStringList channelNames_;
    QVariantList channelColors_;
    double yMin_ = 0.0;
    double yMax_ = 0.0;
    bool playing_ = true;
    bool hasFilter_ = false;
    unsigned int framerate_ = 100;
    unsigned int pendingFrameRate_ = 100;
    double yMinZoom_ = 0.1;
    bool observed_ = true;
    bool updateQueued_ = false;
    const char* titleSource_ = nullptr;
};
