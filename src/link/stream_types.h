#pragma once

#include "product_profile.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QVector>

#include <cstdint>

// One sample of one sensor node. The layout follows the device's full record so that
// samples can be copied and queued cheaply; the reserved fields are always 0.
struct node_data_t
{
    uint8_t id = 0;
    float temperature = 0.0f;  // deg C
    float reserved0 = 0.0f;
    uint32_t timestampMs = 0;  // device time, 0 when the frame carries none
    float acc[3] = {0, 0, 0};  // g
    float gyr[3] = {0, 0, 0};  // deg/s
    float mag[3] = {0, 0, 0};  // uT
    float prs = 0.0f;          // Pa
    float eul[3] = {0, 0, 0};  // roll, pitch, yaw in degrees, device convention
    float quat[4] = {0, 0, 0, 0};  // w, x, y, z as sent, not normalised
    float reserved1[6] = {0, 0, 0, 0, 0, 0};
};

// A node of a decoded frame with the flags saying which attitude fields it carries.
struct NodeSnapshot : node_data_t
{
    bool hasQuaternion = false;
    bool hasEuler = false;

    const node_data_t& sample() const { return *this; }
};

struct DecodedFrame
{
    uint64_t seq = 0;
    int32_t family = static_cast<int32_t>(PacketFormatFamily::Unknown);
    QByteArray tags;
    uint8_t gatewayId = 0;
    uint32_t gatewayTimestampMs = 0;
    QList<NodeSnapshot> nodes;
    bool nodesComplete = false;
    bool hasQuaternion = false;
    bool hasEuler = false;

    PacketFormatFamily packetFamily() const { return static_cast<PacketFormatFamily>(family); }
};

struct StreamSnapshot
{
    bool linkConnected = false;
    bool streamActive = false;
    bool productInfoReady = false;
    bool productProfileResolved = false;
    TransportRole transportRole = TransportRole::Unknown;
    PacketFormatFamily packetFormat = PacketFormatFamily::Unknown;
    int32_t selectedNodeIndex = 0;
    QByteArray nodeIds;
    uint32_t measuredFrameRate = 0;
    uint64_t frameSeq = 0;
    uint8_t gatewayId = 0;
    uint32_t gatewayTimestampMs = 0;
    bool hasSelectedNode = false;
};

Q_DECLARE_METATYPE(node_data_t)
Q_DECLARE_METATYPE(NodeSnapshot)
Q_DECLARE_METATYPE(DecodedFrame)
Q_DECLARE_METATYPE(StreamSnapshot)

// Registers the value types that travel in queued signals (start-up calls it once).
void registerStreamMetaTypes();
