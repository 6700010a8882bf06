#pragma once

#include <QList>
#include <QMetaType>

#include <cmath>
#include <cstdint>

// One gateway node's sample as the gateway dashboard takes it: the node's vectors each followed by
// their norm, and the Euler angles after the display rule (the node's own, or the ones derived
// from its quaternion when it carries none). Filled by the main window for every gateway frame.
struct WirelessGatewayNodeSample
{
    uint8_t nodeId = 0;
    uint32_t timestampMs = 0;  // the node's own; the frame's gateway time when the node has none
    float acc[4] = {0, 0, 0, 0};   // g: x, y, z, norm
    float gyr[4] = {0, 0, 0, 0};   // deg/s: x, y, z, norm
    float mag[4] = {0, 0, 0, 0};   // uT: x, y, z, norm
    float eul[3] = {0, 0, 0};      // roll, pitch, yaw in degrees
    float quat[4] = {0, 0, 0, 0};  // w, x, y, z as received
};

Q_DECLARE_METATYPE(WirelessGatewayNodeSample)

namespace sensor_norm {

// The norm of a vector in single precision, scaled by its largest component so that squaring
// neither overflows nor underflows. An infinite component gives infinity and a NaN (with no
// infinity) gives NaN, so a device fault shows as such instead of as a plausible number.
inline float hypot3(float x, float y, float z)
{
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float az = std::fabs(z);
    if (std::isinf(ax) || std::isinf(ay) || std::isinf(az))
        return INFINITY;
    if (std::isnan(ax) || std::isnan(ay) || std::isnan(az))
        return NAN;
    const float m = std::fmax(ax, std::fmax(ay, az));
    if (m == 0.0f)
        return 0.0f;
    const float sx = x / m;
    const float sy = y / m;
    const float sz = z / m;
    return m * std::sqrt(sx * sx + sy * sy + sz * sz);
}

} // namespace sensor_norm
