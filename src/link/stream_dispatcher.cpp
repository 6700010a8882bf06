/*
 * Holds the latest decoded frame and the link's state, and passes both on as signals.
 * publishFrame() copies a frame into the node list and the snapshot, settles which node is
 * selected, then emits the node data and finally the snapshot. The setters change one snapshot
 * field each and stay silent when the value is already there. Selection is an index into the
 * current node list, so clampSelection() has to run after that list or the index changes.
 */
#include "stream_dispatcher.h"

#include "debugger.h"
#include "product_profile.h"

#include <algorithm>

namespace {

// The first frames of a run are traced in the application log; later ones would flood it.
constexpr uint64_t kTracedFrames = 5;

QString boolText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Derives the link role from the packet format. A recognised format overrides a role given earlier
// through setTransportRole(); an unrecognised one leaves it standing.
TransportRole roleOfFamily(PacketFormatFamily family, TransportRole current)
{
    switch (family) {
    case PacketFormatFamily::SingleNodeDirectStream:
        return TransportRole::DirectSingleNode;
    case PacketFormatFamily::GatewayAggregation91Float62:
    case PacketFormatFamily::GatewayAggregation93Compact63:
    case PacketFormatFamily::GatewayAggregationDynamic62Or63:
        return TransportRole::WirelessGateway;
    default:
        // Separate items only: the frame says nothing about the link.
        return current;
    }
}

} // namespace

StreamDispatcher::StreamDispatcher(QObject* parent)
    : QObject(parent)
{
}

StreamDispatcher::~StreamDispatcher() = default;

// Receivers connected directly see selectedNodeChanged first, then the batch or single-node
// signal, then streamSnapshotChanged. The state is filled in before the first of them, so it
// already describes this frame.
void StreamDispatcher::publishFrame(const DecodedFrame& decoded)
{
    frame = decoded;

    // Refilled in place: the capacity of the previous frame is kept unless a receiver holds a copy.
    nodes.clear();
    nodes.reserve(decoded.nodes.size());
    for (const NodeSnapshot& node : decoded.nodes)
        nodes.append(node.sample());

    const PacketFormatFamily family = decoded.packetFamily();
    state.streamActive = !decoded.tags.isEmpty();
    state.packetFormat = family;
    state.frameSeq = decoded.seq;
    state.gatewayId = decoded.gatewayId;
    state.gatewayTimestampMs = decoded.gatewayTimestampMs;
    state.transportRole = roleOfFamily(family, state.transportRole);
    // Holds one byte per node, in node list order. The pointer is taken after the resize because
    // resizing may move the buffer. An id of 200 reads back as -56 where char is signed, so
    // readers should go through unsigned char.
    state.nodeIds.resize(nodes.size());
    char* ids = state.nodeIds.data();
    for (qsizetype k = 0; k < nodes.size(); ++k)
        ids[k] = char(nodes.at(k).id);

    // Must follow the refill of nodes and precede the signals below, which use hasSelected and
    // selected.
    clampSelection();

    // The two fixed gateway formats deliver the whole node list. Other formats,
    // GatewayAggregationDynamic62Or63 included, deliver just the selected node, and nothing when
    // the frame has no nodes.
    if (family == PacketFormatFamily::GatewayAggregation91Float62)
        emit gatewayBatch62(nodes);
    else if (family == PacketFormatFamily::GatewayAggregation93Compact63)
        emit gatewayBatch63(nodes, decoded.gatewayTimestampMs);
    else if (hasSelected)
        emit singleNodeFrame(selected);

    // Tests the frame's own sequence number, not a counter kept here, so tracing resumes whenever
    // that numbering starts again.
    if (decoded.seq <= kTracedFrames) {
        AppLog::logfile(QtDebugMsg,
                        QStringLiteral("stream frame seq=%1 family=%2 nodes=%3 selected=%4 gwid=%5 "
                                       "gw_ts_ms=%6 transport=%7")
                            .arg(decoded.seq)
                            .arg(product_profile::toString(family))
                            .arg(decoded.nodes.size())
                            .arg(selectedIdText())
                            .arg(decoded.gatewayId)
                            .arg(decoded.gatewayTimestampMs)
                            .arg(product_profile::toString(state.transportRole)));
    }

    emit streamSnapshotChanged(state);
}

void StreamDispatcher::setMeasuredFrameRate(unsigned framesPerSecond)
{
    // Called for every frame and every view tick: no log line here.
    if (state.measuredFrameRate == framesPerSecond)
        return;
    state.measuredFrameRate = framesPerSecond;
    emit streamSnapshotChanged(state);
}

void StreamDispatcher::setLinkConnected(bool connected)
{
    if (state.linkConnected == connected)
        return;
    state.linkConnected = connected;
    AppLog::logfile(QtInfoMsg, QStringLiteral("stream link_connected=%1").arg(boolText(connected)));
    emit streamSnapshotChanged(state);
}

void StreamDispatcher::setProductInfoReady(bool ready)
{
    if (state.productInfoReady == ready)
        return;
    state.productInfoReady = ready;
    AppLog::logfile(QtInfoMsg, QStringLiteral("stream product_info_ready=%1").arg(boolText(ready)));
    emit streamSnapshotChanged(state);
}

void StreamDispatcher::setProductProfileResolved(bool resolved)
{
    if (state.productProfileResolved == resolved)
        return;
    state.productProfileResolved = resolved;
    AppLog::logfile(QtInfoMsg, QStringLiteral("stream product_profile_resolved=%1").arg(boolText(resolved)));
    emit streamSnapshotChanged(state);
}

void StreamDispatcher::setTransportRole(TransportRole role)
{
    if (state.transportRole == role)
        return;
    state.transportRole = role;
    AppLog::logfile(QtInfoMsg,
                    QStringLiteral("stream transport_role=%1").arg(product_profile::toString(role)));
    emit streamSnapshotChanged(state);
}

void StreamDispatcher::setSelectedNodeIndex(int requested)
{
    // The same index does nothing, even when the node list has changed since.
    if (requested == state.selectedNodeIndex)
        return;
    // Stored unchecked, then corrected by clampSelection(). With three nodes, a request for 7
    // becomes 2 and -1 becomes 0; with no nodes any request becomes 0. Asking for 7 again differs
    // from the stored 2, so it runs through once more and signals again.
    state.selectedNodeIndex = requested;
    clampSelection();
    AppLog::logfile(QtDebugMsg, QStringLiteral("stream selected_node requested=%1 effective=%2 current=%3")
                                    .arg(requested)
                                    .arg(state.selectedNodeIndex)
                                    .arg(selectedIdText()));
    emit streamSnapshotChanged(state);
}

void StreamDispatcher::clear()
{
    // The link outlives the stream data, so its flag is carried over the reset. The other snapshot
    // fields, including the product flags and the transport role, return to their defaults. No
    // selectedNodeChanged is sent; listeners learn of the reset from the snapshot.
    const bool connected = state.linkConnected;
    state = StreamSnapshot();
    state.linkConnected = connected;
    frame = DecodedFrame();
    nodes.clear();
    selected = node_data_t();
    hasSelected = false;
    AppLog::logfile(QtInfoMsg, QStringLiteral("stream clear link_connected=%1").arg(boolText(connected)));
    emit streamSnapshotChanged(state);
}

void StreamDispatcher::emitSnapshotChanged()
{
    emit streamSnapshotChanged(state);
}

// Repeats the selection on the current nodes and so re-emits selectedNodeChanged if there are any.
// It sends no snapshot; emitSnapshotChanged() does that separately.
void StreamDispatcher::updateSelectedNode()
{
    clampSelection();
}

// The clamped index is stored, so a selection beyond a short frame stays reduced afterwards.
bool StreamDispatcher::clampSelection()
{
    // Without nodes the index falls back to 0 and no signal is emitted here; the result shows in
    // hasSelectedNode.
    if (nodes.isEmpty()) {
        selected = node_data_t();
        hasSelected = false;
        state.hasSelectedNode = false;
        state.selectedNodeIndex = 0;
        return false;
    }
    const int last = int(nodes.size()) - 1;
    // The list is not empty here, so last is at least 0 and the index is valid for at(). Index 4
    // on a two-node frame becomes 1.
    state.selectedNodeIndex = std::max(0, std::min(state.selectedNodeIndex, last));
    selected = nodes.at(state.selectedNodeIndex);
    hasSelected = true;
    state.hasSelectedNode = true;
    // Emitted even when the index is unchanged, since a new frame brings new values for the same
    // node.
    emit selectedNodeChanged(selected);
    return true;
}

QString StreamDispatcher::selectedIdText() const
{
    return hasSelected ? QString::number(selected.id) : QStringLiteral("none");
}
