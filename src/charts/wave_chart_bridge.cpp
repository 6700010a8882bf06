#include "wave_chart_bridge.h"

#include "app_language_manager.h"
#include "chart_colors.h"
#include "wave_plot_item.h"
#include "wave_plot_series.h"
#include "waveform_data_model.h"

#include <QColor>
#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace {

struct SensorTypeSpec
{
    const char* key;
    std::array<const char*, 4> channels; // value order; unused entries are null
    std::array<const QColor*, 4> colors;
    double yMin;
    double yMax;
    const char* title;
    bool hasFilter;
    double yMinZoom;
};

// The value order is the order in which the main window and the gateway dashboard send the values
// of each quantity.
const SensorTypeSpec kSensorTypes[] = {
    {"acc", {"X", "Y", "Z", "Norm"},
     {&ChartColors::kAxisX, &ChartColors::kAxisY, &ChartColors::kAxisZ, &ChartColors::kNorm},
     -32.0, 32.0, QT_TRANSLATE_NOOP("WaveChartBridge", "Acceleration (G)"), true, 0.1},
    {"gyr", {"X", "Y", "Z", "Norm"},
     {&ChartColors::kAxisX, &ChartColors::kAxisY, &ChartColors::kAxisZ, &ChartColors::kNorm},
     -4000.0, 4000.0, QT_TRANSLATE_NOOP("WaveChartBridge", "Angular Velocity (°/s)"), true, 0.1},
    {"mag", {"X", "Y", "Z", "Norm"},
     {&ChartColors::kAxisX, &ChartColors::kAxisY, &ChartColors::kAxisZ, &ChartColors::kNorm},
     -1600.0, 1600.0, QT_TRANSLATE_NOOP("WaveChartBridge", "Magnetic Field (μT)"), false, 0.1},
    {"eul", {"Roll", "Pitch", "Yaw", nullptr},
     {&ChartColors::kAxisX, &ChartColors::kAxisY, &ChartColors::kAxisZ, nullptr},
     -200.0, 200.0, QT_TRANSLATE_NOOP("WaveChartBridge", "Euler Angles (°)"), false, 0.1},
    {"quat", {"W", "X", "Y", "Z"},
     {&ChartColors::kAxisW, &ChartColors::kAxisX, &ChartColors::kAxisY, &ChartColors::kAxisZ},
     -1.0, 1.0, QT_TRANSLATE_NOOP("WaveChartBridge", "Quaternion (Norm)"), false, 0.1},
    // Pressure varies by tens of pascals, so a narrower span only shows sensor noise.
    {"prs", {"Pressure", nullptr, nullptr, nullptr},
     {&ChartColors::kNorm, nullptr, nullptr, nullptr},
     95000.0, 105000.0, QT_TRANSLATE_NOOP("WaveChartBridge", "Pressure (Pa)"), false, 10.0},
};

// The chart view's plot types, known to QML before any view is built. Here, in the file every
// user of the charts links, so that a static build cannot leave the registration out.
void registerPlotTypes()
{
    WavePlotItem::registerQmlTypes();
}

const SensorTypeSpec* findSensorType(const QString& key)
{
    for (const SensorTypeSpec& spec : kSensorTypes) {
        if (key == QLatin1String(spec.key))
            return &spec;
    }
    return nullptr;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPlotTypes)

WaveChartBridge::WaveChartBridge(const QString& sensorType, QObject* parent)
    : QObject(parent)
    , sensorType_(sensorType)
{
    if (const SensorTypeSpec* spec = findSensorType(sensorType)) {
        for (std::size_t i = 0; i < spec->channels.size() && spec->channels[i]; ++i) {
            channelNames_.append(QString::fromLatin1(spec->channels[i]));
            channelColors_.append(*spec->colors[i]);
        }
        yMin_ = spec->yMin;
        yMax_ = spec->yMax;
        hasFilter_ = spec->hasFilter;
        yMinZoom_ = spec->yMinZoom;
        titleSource_ = spec->title;
    }

    model_ = new WaveformDataModel(channelNames_.size(), this);
    model_->setFrameRate(framerate_);

    connect(AppLanguageManager::instance(), &AppLanguageManager::languageChanged, this,
            [this] { retranslate(); });
    retranslate();
}

WaveChartBridge::~WaveChartBridge() = default;

double WaveChartBridge::xHistoryMin() const
{
    return -model_->historyDurationSec();
}

QList<QPointF> WaveChartBridge::getDecimatedPoints(int channel, double tMin, double tMax, int maxPoints) const
{
    QList<QPointF> points;
    model_->getDecimatedPointsByTime(channel, tMin, tMax, maxPoints, points);
    return points;
}

QVariantList WaveChartBridge::getValuesAtTime(double timeSec) const
{
    QVariantList values;
    const int offset = model_->sampleOffsetAtTime(timeSec);
    if (offset < 0)
        return values;
    const int index = WaveformDataModel::ringIndex(model_->head(), offset);
    values.reserve(model_->channelCount());
    for (int channel = 0; channel < model_->channelCount(); ++channel)
        values.append(model_->rawValue(channel, index));
    return values;
}

int WaveChartBridge::headIndex() const
{
    return model_->head();
}

int WaveChartBridge::updateSeries(QObject* series, int channel, double tMin, double tMax, int maxPoints) const
{
    auto* line = qobject_cast<WavePlotSeries*>(series);
    if (!line)
        return 0;
    // A fresh list each time: the series shares the list it is given, so a kept buffer would be
    // copied on its next write anyway.
    QList<QPointF> points;
    points.reserve(std::max(0, maxPoints));
    const int count = model_->getDecimatedPointsByTime(channel, tMin, tMax, maxPoints, points);
    line->replace(points);
    return count;
}

void WaveChartBridge::pushSample(const float* values, int count, unsigned int timestampMs)
{
    // A paused chart keeps the history it had when it was paused.
    if (!playing_)
        return;
    model_->pushSample(values, std::clamp(count, 0, model_->channelCount()), timestampMs);
    if (!model_->shouldRedraw())
        return;
    if (observed_ && !updateQueued_)
        postUpdate();
    model_->markRedrawn();
}

void WaveChartBridge::postUpdate()
{
    updateQueued_ = true;
    // Queued on our own thread: every push of this event-loop pass shares one notification. The
    // bridge as context drops the call when the bridge is destroyed first.
    QMetaObject::invokeMethod(this, [this] { deliverUpdate(); }, Qt::QueuedConnection);
}

void WaveChartBridge::deliverUpdate()
{
    updateQueued_ = false;
    // Hidden since posting: setObserved(true) brings the view up to date when it is shown again.
    if (observed_)
        emitViewUpdate();
}

void WaveChartBridge::emitViewUpdate()
{
    emit viewLimitsChanged();
    emit dataChanged();
}

void WaveChartBridge::setObserved(bool observed)
{
    if (observed_ == observed)
        return;
    observed_ = observed;
    if (observed_ && model_->hasData() && !updateQueued_)
        emitViewUpdate();
}

void WaveChartBridge::setPlaying(bool playing)
{
    if (playing_ == playing)
        return;
    playing_ = playing;
    emit playingChanged();
    if (playing_)
        applyFrameRate(pendingFrameRate_);
}

void WaveChartBridge::setFrameRate(unsigned int rate)
{
    pendingFrameRate_ = std::max(rate, 1u);
    // A paused chart keeps the rate its history was recorded with until it resumes.
    if (playing_)
        applyFrameRate(pendingFrameRate_);
}

void WaveChartBridge::applyFrameRate(unsigned int rate)
{
    if (rate == framerate_)
        return;
    framerate_ = rate;
    model_->setFrameRate(rate);
    emit framerateChanged();
}

void WaveChartBridge::reset()
{
    const bool hadData = model_->hasData();
    model_->reset();
    updateQueued_ = false;
    if (hadData && observed_)
        emitViewUpdate();
}

void WaveChartBridge::retranslate()
{
    const QString title = titleSource_ ? tr(titleSource_) : QString();
    if (title == chartTitle_)
        return;
    chartTitle_ = title;
    emit chartTitleChanged();
}
