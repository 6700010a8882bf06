/*
 * Routes each sample by its type key to one of six charts and keeps which of them are selected.
 * Keys, labels, selection flags and charts are parallel arrays, so one index from typeIndex serves
 * them all. A change of selection or activity first updates which charts are observed and only
 * then signals the view or empties the charts. Pane lists, counts and grid shape are computed from
 * the flags on each read, so they can't drift apart.
 */
#include "sensor_dashboard_bridge.h"

#include "app_language_manager.h"
#include "wave_chart_bridge.h"

#include <QQmlEngine>
#include <QSettings>
#include <QVariantMap>

namespace {

// Labels in the order of the sensor types.
const char* const kTypeLabelSources[SensorDashboardBridge::kSensorCount] = {
    QT_TRANSLATE_NOOP("SensorDashboardBridge", "Acceleration"),
    QT_TRANSLATE_NOOP("SensorDashboardBridge", "Angular Velocity"),
    QT_TRANSLATE_NOOP("SensorDashboardBridge", "Magnetic Field"),
    QT_TRANSLATE_NOOP("SensorDashboardBridge", "Euler Angles"),
    QT_TRANSLATE_NOOP("SensorDashboardBridge", "Quaternion"),
    QT_TRANSLATE_NOOP("SensorDashboardBridge", "Pressure"),
};

} // namespace

SensorDashboardBridge::SensorDashboardBridge(QObject* parent)
    : QObject(parent)
    , sensorTypes_{QStringLiteral("acc"), QStringLiteral("gyr"), QStringLiteral("mag"),
                   QStringLiteral("eul"), QStringLiteral("quat"), QStringLiteral("prs")}
{
    // Every quantity starts selected, which is what remains when no stored choice is found.
    for (int i = 0; i < kSensorCount; ++i) {
        typeSelected_[i] = true;
        auto* chart = new WaveChartBridge(sensorTypes_.at(i), this);
        // The view reads the charts through the pane lists; they stay ours whatever it does.
        QQmlEngine::setObjectOwnership(chart, QQmlEngine::CppOwnership);
        typeCharts_[i] = chart;
    }
    connect(AppLanguageManager::instance(), &AppLanguageManager::languageChanged, this,
            [this] { retranslate(); });
    // Fills the title and labels for the first time; until then they are empty strings.
    retranslate();
    syncObservedStates();
}

SensorDashboardBridge::~SensorDashboardBridge() = default;

// Up to three panes share one row, four form a square, and five or more get 2 x 3: a count of 2
// gives {1, 2}, while 5 gives {2, 3} with one cell left empty.
QPair<int, int> SensorDashboardBridge::layoutForCount(int count)
{
    if (count <= 0)
        return {0, 0};
    if (count <= 3)
        return {1, count};
    if (count == 4)
        return {2, 2};
    return {2, 3};
}

// The comparison is case-sensitive, so "acc" gives 0 but "ACC" gives -1. Callers must check for -1
// before indexing the arrays.
int SensorDashboardBridge::typeIndex(QAnyStringView type) const
{
    for (int i = 0; i < kSensorCount; ++i) {
        if (QAnyStringView::equal(type, sensorTypes_.at(i)))
            return i;
    }
    return -1;
}

// The index isn't checked here and must lie in 0 to kSensorCount - 1. An empty label falls back to
// the type key, so a pane is never left without a name.
QVariantMap SensorDashboardBridge::paneState(int index) const
{
    const QString& type = sensorTypes_.at(index);
    const QString& label = typeLabels_[index];
    return {{QStringLiteral("type"), type},
            {QStringLiteral("label"), label.isEmpty() ? type : label},
            {QStringLiteral("selected"), typeSelected_[index]},
            {QStringLiteral("backend"), QVariant::fromValue<QObject*>(typeCharts_[index].data())}};
}

QVariantList SensorDashboardBridge::paneStates() const
{
    QVariantList panes;
    panes.reserve(kSensorCount);
    for (int i = 0; i < kSensorCount; ++i)
        panes.append(paneState(i));
    return panes;
}

// Panes keep the fixed type order whatever order they were selected in: with "prs" and then "acc"
// switched on, "acc" still comes first.
QVariantList SensorDashboardBridge::visiblePaneStates() const
{
    QVariantList panes;
    for (int i = 0; i < kSensorCount; ++i) {
        if (typeSelected_[i])
            panes.append(paneState(i));
    }
    return panes;
}

QStringList SensorDashboardBridge::selectedSensorTypes() const
{
    QStringList selected;
    for (int i = 0; i < kSensorCount; ++i) {
        if (typeSelected_[i])
            selected.append(sensorTypes_.at(i));
    }
    return selected;
}

int SensorDashboardBridge::selectedCount() const
{
    int count = 0;
    for (bool selected : typeSelected_)
        count += selected ? 1 : 0;
    return count;
}

void SensorDashboardBridge::setSensorSelected(const QString& type, bool selected)
{
    const int index = typeIndex(type);
    // Unknown types and unchanged values stop here, so a check box that writes back its current
    // state causes no signals.
    if (index < 0 || typeSelected_[index] == selected)
        return;
    typeSelected_[index] = selected;
    syncObservedStates();
    emitSelectionSignals();
}

void SensorDashboardBridge::togglePlaying()
{
    // Two calls before the owner answers both ask for the same state, because playing_ hasn't
    // changed in between.
    emit playToggleRequested(!playing_);
}

bool SensorDashboardBridge::isSensorSelected(const QString& type) const
{
    const int index = typeIndex(type);
    return index >= 0 && typeSelected_[index];
}

QObject* SensorDashboardBridge::backend(const QString& type) const
{
    return bridge(type);
}

QObject* SensorDashboardBridge::backendAt(int index) const
{
    if (index < 0 || index >= kSensorCount)
        return nullptr;
    return typeCharts_[index].data();
}

WaveChartBridge* SensorDashboardBridge::bridge(const QString& type) const
{
    const int index = typeIndex(type);
    return index < 0 ? nullptr : typeCharts_[index].data();
}

void SensorDashboardBridge::resetSelectionsToDefault()
{
    bool changed = false;
    for (bool& selected : typeSelected_) {
        // Reads the old flag before the next line overwrites it; in the other order no change
        // would ever be seen.
        changed = changed || !selected;
        selected = true;
    }
    if (!changed)
        return;
    syncObservedStates();
    emitSelectionSignals();
}

void SensorDashboardBridge::pushSample(QAnyStringView type, const float* values, int count, unsigned int timestampMs)
{
    // Without this check, samples arriving after a close would refill the charts that deactivation
    // has just reset.
    if (!dashboardActive_)
        return;
    const int index = typeIndex(type);
    if (index < 0)
        return;
    if (WaveChartBridge* chart = typeCharts_[index].data())
        chart->pushSample(values, count, timestampMs);
}

void SensorDashboardBridge::setDashboardActive(bool active)
{
    if (dashboardActive_ == active)
        return;
    dashboardActive_ = active;
    // Observation is switched off before the reset below, so the charts are emptied once they no
    // longer notify a view.
    syncObservedStates();
    if (!active)
        resetBackends();
}

void SensorDashboardBridge::setPlaying(bool playing)
{
    if (playing_ == playing)
        return;
    playing_ = playing;
    for (const QPointer<WaveChartBridge>& chart : typeCharts_) {
        if (chart)
            chart->setPlaying(playing);
    }
    emit playingChanged();
}

// Hidden charts get the rate as well, so one that is shown later already runs at the current rate.
void SensorDashboardBridge::setFrameRate(unsigned int rate)
{
    for (const QPointer<WaveChartBridge>& chart : typeCharts_) {
        if (chart)
            chart->setFrameRate(rate);
    }
}

void SensorDashboardBridge::loadSelectionState(const QString& path)
{
    const QSettings settings(path, QSettings::IniFormat);
    const QString key = QString::fromLatin1(kSelectionKey);
    // A missing key leaves the selection as it is, whereas a stored empty list deselects
    // everything.
    if (!settings.contains(key))
        return;
    // A list of one entry is stored as a plain string and an empty list as an invalid value;
    // both read back as the list they were.
    const QStringList stored = settings.value(key).toStringList();
    bool changed = false;
    for (int i = 0; i < kSensorCount; ++i) {
        // Only membership counts, so order, duplicates and unknown names in the file have no
        // effect. Stored "prs, acc" sets indexes 0 and 5 and clears the other four.
        const bool selected = stored.contains(sensorTypes_.at(i), Qt::CaseSensitive);
        changed = changed || typeSelected_[i] != selected;
        typeSelected_[i] = selected;
    }
    if (!changed)
        return;
    syncObservedStates();
    emitSelectionSignals();
}

void SensorDashboardBridge::saveSelectionState(const QString& path) const
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue(QString::fromLatin1(kSelectionKey), selectedSensorTypes());
    // Writes the file now, so that the status read next covers this write and not just the opening
    // of the file.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        qWarning("sensor dashboard: could not store the chart selection in %s", qPrintable(path));
}

void SensorDashboardBridge::retranslate()
{
    const QString title = tr("Sensor Dashboard");
    const bool titleChanged = title != windowTitle_;
    windowTitle_ = title;
    // The table holds only source texts; they are looked up here on each language change, under
    // this class's translation context.
    for (int i = 0; i < kSensorCount; ++i)
        typeLabels_[i] = tr(kTypeLabelSources[i]);
    for (const QPointer<WaveChartBridge>& chart : typeCharts_) {
        if (chart)
            chart->retranslate();
    }
    if (titleChanged)
        emit windowTitleChanged();
    // Sent even when the title stays the same, because the labels are part of the pane maps.
    emit paneStatesChanged();
}

// A chart is observed only while the dashboard is active and its type selected, so this must run
// after every change to either flag.
void SensorDashboardBridge::syncObservedStates()
{
    for (int i = 0; i < kSensorCount; ++i) {
        if (typeCharts_[i])
            typeCharts_[i]->setObserved(dashboardActive_ && typeSelected_[i]);
    }
}

void SensorDashboardBridge::resetBackends()
{
    for (const QPointer<WaveChartBridge>& chart : typeCharts_) {
        if (chart)
            chart->reset();
    }
}

// Call only once the flags and observed states are final: handlers read the properties back at
// once. Three signals are needed because the pane lists, the selection and the grid shape each
// have their own notifier.
void SensorDashboardBridge::emitSelectionSignals()
{
    emit paneStatesChanged();
    emit selectionChanged();
    emit layoutChanged();
}
