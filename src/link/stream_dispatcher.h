#pragma once

#include "stream_types.h"

#include <QList>
#include <QObject>

#include <cstdint>

// Keeps the state of the data stream and fans every decoded frame out to the views and the
// recorder. GUI thread only: all receivers are direct, so each emission has run its receivers
// before the dispatcher goes on.
class StreamDispatcher : public QObject
{
    Q_OBJECT

public:
    explicit StreamDispatcher(QObject* parent = nullptr);
    ~StreamDispatcher() override;

    // Emits, in this order: selectedNodeChanged (when the frame has nodes), then gatewayBatch62,
    // gatewayBatch63 or singleNodeFrame, then streamSnapshotChanged.
    void publishFrame(const DecodedFrame& frame);

    void setMeasuredFrameRate(unsigned framesPerSecond);
    void setLinkConnected(bool connected);
    void setProductInfoReady(bool ready);
    void setProductProfileResolved(bool resolved);
    void setTransportRole(TransportRole role);
    void setSelectedNodeIndex(int requested);

    // Back to the initial state, except that the link stays as connected as it was.
    void clear();

    const StreamSnapshot& snapshot() const { return state; }
    const DecodedFrame& currentFrame() const { return frame; }
    const QList<node_data_t>& currentNodes() const { return nodes; }
    bool hasCurrentSelectedNode() const { return hasSelected; }
    const node_data_t& currentSelectedNode() const { return selected; }

    void emitSnapshotChanged();
    // Clamps the selection to the current nodes and announces the selected node, without a
    // snapshot signal.
    void updateSelectedNode();

signals:
    void streamSnapshotChanged(const StreamSnapshot& snapshot);
    void selectedNodeChanged(const node_data_t& node);
    void singleNodeFrame(const node_data_t& node);
    void gatewayBatch62(const QList<node_data_t>& nodes);
    void gatewayBatch63(const QList<node_data_t>& nodes, uint32_t gwTsMs);

private:
    // Returns true when a node is selected afterwards (and selectedNodeChanged was emitted).
    bool clampSelection();
    QString selectedIdText() const;

    StreamSnapshot state;
    DecodedFrame frame;
    QList<node_data_t> nodes;
    node_data_t selected;
    bool hasSelected = false;
};
