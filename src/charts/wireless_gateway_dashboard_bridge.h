#pragma once

#include "wireless_gateway_node_sample.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>

class WaveChartBridge;

// The backend of the wireless gateway dashboard: one pane per node of the gateway's batches (the
// first 25), all panes showing the same quantity, the selected sensor mode. Every shown node has
// one chart per mode, each fed with every sample, so that switching the mode shows the recent
// history at once. A node's charts live while the node stays among the first 25 of every batch;
// the first batch without it deletes them. GUI thread only.
class WirelessGatewayDashboardBridge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY windowTitleChanged)
    Q_PROPERTY(QVariantList sensorModeStates READ sensorModeStates NOTIFY sensorModeChanged)
    Q_PROPERTY(QStringList sensorModes READ sensorModes CONSTANT)
    Q_PROPERTY(QString selectedSensorMode READ selectedSensorMode NOTIFY sensorModeChanged)
    Q_PROPERTY(QString selectedSensorLabel READ selectedSensorLabel NOTIFY sensorModeChanged)
    Q_PROPERTY(QVariantList paneStates READ paneStates NOTIFY paneStatesChanged)
    Q_PROPERTY(int nodeCount READ nodeCount NOTIFY paneStatesChanged)
    Q_PROPERTY(int totalNodeCount READ totalNodeCount NOTIFY paneStatesChanged)
    Q_PROPERTY(bool truncated READ truncated NOTIFY paneStatesChanged)
    Q_PROPERTY(int maxPaneCount READ maxPaneCount CONSTANT)
    Q_PROPERTY(int gridRows READ gridRows NOTIFY layoutChanged)
    Q_PROPERTY(int gridColumns READ gridColumns NOTIFY layoutChanged)
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)

public:
    // More panes than this no longer fit a screen in a readable size (7 rows of 4).
    static constexpr int kMaxPaneCount = 25;
    static constexpr int kModeCount = 5;
    static constexpr unsigned int kInitialFrameRate = 100;

    // One node's charts, indexed like sensorModes. Guarded: a chart deleted by anyone is skipped,
    // never touched.
    using ChartSet = std::array<QPointer<WaveChartBridge>, kModeCount>;

    explicit WirelessGatewayDashboardBridge(QObject* parent = nullptr);
    ~WirelessGatewayDashboardBridge() override;

    QString windowTitle() const { return windowTitle_; }
    QVariantList sensorModeStates() const;
    QStringList sensorModes() const { return sensorModes_; }
    QString selectedSensorMode() const { return selectedSensorMode_; }
    QString selectedSensorLabel() const;
    QVariantList paneStates() const;
    int nodeCount() const { return visibleNodeIds_.size(); }
    int totalNodeCount() const { return totalNodeCount_; }
    bool truncated() const { return totalNodeCount_ > nodeCount(); }
    int maxPaneCount() const { return kMaxPaneCount; }
    int gridRows() const { return layoutForCount(nodeCount()).first; }
    int gridColumns() const { return layoutForCount(nodeCount()).second; }
    bool playing() const { return playing_; }
    bool dashboardActive() const { return dashboardActive_; }
    unsigned int frameRate() const { return frameRate_; }
    const QList<int>& visibleNodeIds() const { return visibleNodeIds_; }

    // Grid shape (rows, columns) for a number of panes: up to 4 columns, 7 rows at most.
    static QPair<int, int> layoutForCount(int count);

    Q_INVOKABLE void setSensorMode(const QString& type);
    // Asks the owner to play or pause; the state itself changes only through setPlaying.
    Q_INVOKABLE void togglePlaying();

    // From the window.
    void setDashboardActive(bool active);
    void setPlaying(bool playing);
    void setFrameRate(unsigned int rate);
    // One gateway frame's samples in the frame's node order. Taken while paused too, so that the
    // panes follow the nodes; the charts themselves drop the samples then.
    void pushGatewayBatch(const QList<WirelessGatewayNodeSample>& samples);
    void retranslate();

    // The chart of a node for a mode key; null when either is unknown.
    WaveChartBridge* bridgeForNodeMode(int nodeId, const QString& type) const;

signals:
    void windowTitleChanged();
    void sensorModeChanged();
    void paneStatesChanged();
    void layoutChanged();
    void playingChanged();
    void playToggleRequested(bool playing);

private:
    int modeIndex(const QString& type) const;
    bool sameVisibleIds(const QList<WirelessGatewayNodeSample>& samples, int shown) const;
    void rebuildVisibleNodes(const QList<int>& nodeIds);
    ChartSet createBridgeSetForNode(int nodeId);
    WaveChartBridge* createBridgeForNode(int nodeId, const QString& type);
    void pushNodeSample(const ChartSet& set, const WirelessGatewayNodeSample& sample);
    void syncObservedStates();
    void clearNodes();
    static void deleteCharts(const ChartSet& set);

    QString windowTitle_;
    // The five keys; this order is the order of the mode buttons and of a node's charts.
    const QStringList sensorModes_;
    std::array<QString, kModeCount> modeLabels_;
    std::array<QString, kModeCount> modeUnits_;
    QString selectedSensorMode_;
    QList<int> visibleNodeIds_;
    QHash<int, ChartSet> nodeCharts_;
    int totalNodeCount_ = 0;
    bool playing_ = true;
    bool dashboardActive_ = true;
    unsigned int frameRate_ = kInitialFrameRate;
};
