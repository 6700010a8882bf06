/*
 * Turns each gateway batch into a set of panes, one per shown node, and feeds every sample to that
 * node's charts. A batch first settles which nodes are shown, creating and deleting charts as
 * needed, and only then hands out its samples. The selected mode, the active flag, the playing
 * flag and the frame rate are kept here and passed to the charts, both at their creation and at
 * each later change. Pane, mode and layout values are computed when read, so state is updated
 * before the signals that make a view read it again.
 */
#include "wireless_gateway_dashboard_bridge.h"

#include "app_language_manager.h"
#include "wave_chart_bridge.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <algorithm>

namespace {

// Labels in the order of the sensor modes.
const char* const kModeLabelSources[WirelessGatewayDashboardBridge::kModeCount] = {
    QT_TRANSLATE_NOOP("WirelessGatewayDashboardBridge", "Acceleration"),
    QT_TRANSLATE_NOOP("WirelessGatewayDashboardBridge", "Angular Velocity"),
    QT_TRANSLATE_NOOP("WirelessGatewayDashboardBridge", "Magnetic Field"),
    QT_TRANSLATE_NOOP("WirelessGatewayDashboardBridge", "Euler Angles"),
    QT_TRANSLATE_NOOP("WirelessGatewayDashboardBridge", "Quaternion"),
};

// Index of "quat" in the mode key list; it has to follow that key if the order changes.
constexpr int kQuatMode = 4;

} // namespace

WirelessGatewayDashboardBridge::WirelessGatewayDashboardBridge(QObject* parent)
    : QObject(parent)
    , sensorModes_{QStringLiteral("acc"), QStringLiteral("gyr"), QStringLiteral("mag"), QStringLiteral("eul"),
                   QStringLiteral("quat")}
    , selectedSensorMode_(QStringLiteral("acc"))
{
    connect(AppLanguageManager::instance(), &AppLanguageManager::languageChanged, this,
            [this] { retranslate(); });
    // Fills the labels, units and title at once; otherwise they would stay empty until the first
    // language change.
    retranslate();
}

// The charts are children of this object, so QObject's destructor deletes those that remain.
WirelessGatewayDashboardBridge::~WirelessGatewayDashboardBridge() = default;

QPair<int, int> WirelessGatewayDashboardBridge::layoutForCount(int count)
{
    if (count <= 0)
        return {0, 0};
    if (count <= 3)
        return {1, count};
    // Four panes form a square instead of continuing the single row used up to three.
    if (count == 4)
        return {2, 2};
    if (count <= 6)
        return {2, 3};
    if (count <= 8)
        return {2, 4};
    if (count == 9)
        return {3, 3};
    if (count <= 12)
        return {3, 4};
    // 13 to 15 panes stay on three rows by using five columns; from 16 on the grid is back to
    // four.
    if (count <= 15)
        return {3, 5};
    // Rows are rounded up: 17 panes give (17 + 3) / 4 = 5 rows and 25 give 7. The cap holds larger
    // counts at 7 as well.
    return {(std::min(count, kMaxPaneCount) + 3) / 4, 4};
}

int WirelessGatewayDashboardBridge::modeIndex(const QString& type) const
{
    // An exact, case-sensitive match; -1 for an unknown key, which callers must check before
    // indexing an array with it.
    return int(sensorModes_.indexOf(type));
}

QString WirelessGatewayDashboardBridge::selectedSensorLabel() const
{
    const int index = modeIndex(selectedSensorMode_);
    // The index test has to come first, since -1 must not reach the label array. Without a label
    // the key itself is shown.
    if (index < 0 || modeLabels_[index].isEmpty())
        return selectedSensorMode_;
    return modeLabels_[index];
}

QVariantList WirelessGatewayDashboardBridge::sensorModeStates() const
{
    QVariantList modes;
    modes.reserve(kModeCount);
    for (int i = 0; i < kModeCount; ++i) {
        const QString& type = sensorModes_.at(i);
        modes.append(QVariantMap{{QStringLiteral("type"), type},
                                 {QStringLiteral("label"), modeLabels_[i].isEmpty() ? type : modeLabels_[i]},
                                 {QStringLiteral("unit"), modeUnits_[i]},
                                 {QStringLiteral("selected"), type == selectedSensorMode_}});
    }
    return modes;
}

QVariantList WirelessGatewayDashboardBridge::paneStates() const
{
    QVariantList panes;
    panes.reserve(visibleNodeIds_.size());
    for (int nodeId : visibleNodeIds_) {
        // A node id repeated in the batch yields one entry per occurrence, all with the same
        // backend.
        panes.append(QVariantMap{
            {QStringLiteral("nodeId"), nodeId},
            {QStringLiteral("label"), tr("Node %1").arg(nodeId)},
            {QStringLiteral("backend"), QVariant::fromValue<QObject*>(bridgeForNodeMode(nodeId, selectedSensorMode_))}});
    }
    return panes;
}

WaveChartBridge* WirelessGatewayDashboardBridge::bridgeForNodeMode(int nodeId, const QString& type) const
{
    const int index = modeIndex(type);
    const auto it = nodeCharts_.constFind(nodeId);
    if (index < 0 || it == nodeCharts_.constEnd())
        return nullptr;
    // Also null when the chart has been deleted elsewhere, because the guarded pointer clears
    // itself.
    return (*it)[index].data();
}

void WirelessGatewayDashboardBridge::setSensorMode(const QString& type)
{
    if (modeIndex(type) < 0 || type == selectedSensorMode_)
        return;
    // Stored before the sync, which reads it to pick the observed charts. The panes are announced
    // too, since each one's backend is now a different chart.
    selectedSensorMode_ = type;
    syncObservedStates();
    emit sensorModeChanged();
    emit paneStatesChanged();
}

void WirelessGatewayDashboardBridge::togglePlaying()
{
    emit playToggleRequested(!playing_);
}

void WirelessGatewayDashboardBridge::setDashboardActive(bool active)
{
    if (dashboardActive_ == active)
        return;
    // Set before the sync, which reads it. After a deactivation no charts are left, so on
    // activation the panes return only with the next batch.
    dashboardActive_ = active;
    syncObservedStates();
    if (active)
        return;
    // Straight to deletion: emptying the charts first would zero every ring of every node only
    // to free it, and unobserved charts show nothing of it.
    clearNodes();
}

void WirelessGatewayDashboardBridge::setPlaying(bool playing)
{
    if (playing_ == playing)
        return;
    // Stored as well as passed on, because charts created later take their state from it.
    playing_ = playing;
    for (const ChartSet& set : std::as_const(nodeCharts_)) {
        for (const QPointer<WaveChartBridge>& chart : set) {
            if (chart)
                chart->setPlaying(playing);
        }
    }
    emit playingChanged();
}

void WirelessGatewayDashboardBridge::setFrameRate(unsigned int rate)
{
    // A rate of 0 is treated as 1, so charts never receive 0 from here.
    const unsigned int effective = std::max(rate, 1u);
    // The main window passes the rate with every batch; every chart already has the stored one
    // (given at creation and at each change), so an unchanged rate needs no pass over them.
    if (effective == frameRate_)
        return;
    frameRate_ = effective;
    for (const ChartSet& set : std::as_const(nodeCharts_)) {
        for (const QPointer<WaveChartBridge>& chart : set) {
            if (chart)
                chart->setFrameRate(frameRate_);
        }
    }
}

// Compares position by position, so the same ids in another order count as a change. The size test
// keeps both lists in range; `shown` must not exceed the number of samples.
bool WirelessGatewayDashboardBridge::sameVisibleIds(const QList<WirelessGatewayNodeSample>& samples, int shown) const
{
    if (shown != visibleNodeIds_.size())
        return false;
    for (int i = 0; i < shown; ++i) {
        if (int(samples.at(i).nodeId) != visibleNodeIds_.at(i))
            return false;
    }
    return true;
}

void WirelessGatewayDashboardBridge::pushGatewayBatch(const QList<WirelessGatewayNodeSample>& samples)
{
    if (!dashboardActive_)
        return;
    const int shown = int(std::min<qsizetype>(samples.size(), kMaxPaneCount));
    const int previousTotal = totalNodeCount_;
    // Counts all samples, not just the shown ones: 30 samples give 25 panes and a total of 30,
    // which makes `truncated` true. Set before the rebuild so that its signals already expose the
    // new total.
    totalNodeCount_ = int(samples.size());

    // The usual batch repeats the last id list: compared in place, nothing is built for it.
    if (!sameVisibleIds(samples, shown)) {
        QList<int> ids;
        ids.reserve(shown);
        for (int i = 0; i < shown; ++i)
            ids.append(samples.at(i).nodeId);
        rebuildVisibleNodes(ids);
    }

    // Runs after the rebuild so that a node new in this batch gets its first sample too.
    for (int i = 0; i < shown; ++i) {
        const WirelessGatewayNodeSample& sample = samples.at(i);
        const auto it = nodeCharts_.constFind(sample.nodeId);
        if (it != nodeCharts_.constEnd())
            pushNodeSample(*it, sample);
    }

    // The total can change while the shown ids do not, for example from 26 to 27 nodes with the
    // same first 25.
    if (totalNodeCount_ != previousTotal)
        emit paneStatesChanged();
}

void WirelessGatewayDashboardBridge::rebuildVisibleNodes(const QList<int>& nodeIds)
{
    if (nodeIds == visibleNodeIds_)
        return;
    QHash<int, ChartSet> rebuilt;
    rebuilt.reserve(nodeIds.size());
    for (int nodeId : nodeIds) {
        // A repeated id shares the set of its first occurrence.
        if (rebuilt.contains(nodeId))
            continue;
        // Moves a surviving node's set over, keeping its charts and their history. With 1, 2, 3
        // shown and 2, 3, 4 arriving, 2 and 3 move, 4 is created and 1 stays behind for deletion.
        // An empty list leaves every set behind.
        const auto old = nodeCharts_.find(nodeId);
        if (old != nodeCharts_.end()) {
            rebuilt.insert(nodeId, *old);
            nodeCharts_.erase(old);
        } else {
            rebuilt.insert(nodeId, createBridgeSetForNode(nodeId));
        }
    }
    // What is left belongs to nodes that are no longer among the first ones of the batch.
    for (const ChartSet& set : std::as_const(nodeCharts_))
        deleteCharts(set);
    nodeCharts_ = std::move(rebuilt);
    visibleNodeIds_ = nodeIds;

    syncObservedStates();
    emit paneStatesChanged();
    emit layoutChanged();
}

WirelessGatewayDashboardBridge::ChartSet WirelessGatewayDashboardBridge::createBridgeSetForNode(int nodeId)
{
    ChartSet set;
    for (int i = 0; i < kModeCount; ++i)
        set[i] = createBridgeForNode(nodeId, sensorModes_.at(i));
    return set;
}

WaveChartBridge* WirelessGatewayDashboardBridge::createBridgeForNode(int nodeId, const QString& type)
{
    Q_UNUSED(nodeId)
    auto* chart = new WaveChartBridge(type, this);
    // The view reads the charts through the pane list; they stay ours whatever it does.
    QQmlEngine::setObjectOwnership(chart, QQmlEngine::CppOwnership);
    chart->setFrameRate(frameRate_);
    chart->setPlaying(playing_);
    // Set here so that a chart created in the middle of a session starts in the right state
    // without waiting for a sync.
    chart->setObserved(dashboardActive_ && type == selectedSensorMode_);
    return chart;
}

void WirelessGatewayDashboardBridge::pushNodeSample(const ChartSet& set, const WirelessGatewayNodeSample& sample)
{
    // Values per mode, in the order of sensorModes.
    const float* const values[kModeCount] = {sample.acc, sample.gyr, sample.mag, sample.eul, sample.quat};
    // Values passed per mode, in the same order as the pointers above; three for the Euler angles.
    // The pointers carry no length, so a count must not exceed its array.
    const int counts[kModeCount] = {4, 4, 4, 3, 4};
    for (int i = 0; i < kModeCount; ++i) {
        if (WaveChartBridge* chart = set[i].data())
            chart->pushSample(values[i], counts[i], sample.timestampMs);
    }
}

// While the dashboard is active, only the selected mode's chart of each node is observed; while it
// is inactive, none is.
void WirelessGatewayDashboardBridge::syncObservedStates()
{
    const int selected = modeIndex(selectedSensorMode_);
    for (const ChartSet& set : std::as_const(nodeCharts_)) {
        for (int i = 0; i < kModeCount; ++i) {
            if (set[i])
                set[i]->setObserved(dashboardActive_ && i == selected);
        }
    }
}

void WirelessGatewayDashboardBridge::clearNodes()
{
    // With nothing to clear, no signals are sent.
    if (visibleNodeIds_.isEmpty() && nodeCharts_.isEmpty() && totalNodeCount_ == 0)
        return;
    for (const ChartSet& set : std::as_const(nodeCharts_))
        deleteCharts(set);
    nodeCharts_.clear();
    visibleNodeIds_.clear();
    totalNodeCount_ = 0;
    emit paneStatesChanged();
    emit layoutChanged();
}

void WirelessGatewayDashboardBridge::deleteCharts(const ChartSet& set)
{
    // Deleted now, not later: a view still holding one sees its backend turn null, and a queued
    // redraw notification of it is dropped with it.
    for (const QPointer<WaveChartBridge>& chart : set)
        delete chart.data();
}

void WirelessGatewayDashboardBridge::retranslate()
{
    const QString title = tr("Wireless Gateway Dashboard");
    // Compared before the old title is overwritten, so the title signal is sent only for a real
    // change.
    const bool titleChanged = title != windowTitle_;
    windowTitle_ = title;
    for (int i = 0; i < kModeCount; ++i)
        modeLabels_[i] = tr(kModeLabelSources[i]);
    // Symbols, the same in every language; only the quaternion's "unit" is a word.
    modeUnits_[0] = QStringLiteral("G");
    modeUnits_[1] = QStringLiteral("\u00B0/s");
    modeUnits_[2] = QStringLiteral("\u03BCT");
    modeUnits_[3] = QStringLiteral("\u00B0");
    modeUnits_[kQuatMode] = tr("Norm");
    for (const ChartSet& set : std::as_const(nodeCharts_)) {
        for (const QPointer<WaveChartBridge>& chart : set) {
            if (chart)
                chart->retranslate();
        }
    }
    if (titleChanged)
        emit windowTitleChanged();
    // Sent unconditionally: mode labels and the "Node %1" pane labels are translated text that
    // views must fetch again.
    emit sensorModeChanged();
    emit paneStatesChanged();
}
