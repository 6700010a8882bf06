#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cstdint>

// The device model table and the enumerations shared by the whole program.
// Enumerations are scoped because several of them name an "Unknown" value.

enum class ProductKey : int32_t {
    KV310 = 0,
    KV320 = 1,
    KV330 = 2,
    QX210 = 3,
    QX220 = 4,
    QX230 = 5,
    QX240 = 6,
    QX250 = 7,
    KV50 = 8,
    LegacyWirelessGateway62_63 = 9,
    UnknownLegacy = 10,
    UnknownKv50 = 11,
    UnknownGateway62_63 = 12,
    Unknown = 13,
};

enum class ProtocolFamily : int32_t { LegacyAt = 0, Kv50 = 1, Unknown = 2 };

enum class PacketFormatFamily : int32_t {
    SingleNodeDirectStream = 0,
    GatewayAggregation91Float62 = 1,
    GatewayAggregation93Compact63 = 2,
    GatewayAggregationDynamic62Or63 = 3,
    Unknown = 4,
};

enum class TransportRole : int32_t { DirectSingleNode = 0, WirelessGateway = 1, RemoteWirelessNode = 2, Unknown = 3 };

enum class OrientationPreset : int32_t { RfuEnu312 = 0, FluNwuZyx = 1, Unknown = 2 };

enum class HotkeyGroup : int32_t { None = 0, LegacyAt = 1, Kv50 = 2 };

struct ProductProfile
{
    ProductKey key = ProductKey::Unknown;
    QString displayName;
    QStringList aliases;
    ProtocolFamily protocolFamily = ProtocolFamily::Unknown;
    PacketFormatFamily packetFormat = PacketFormatFamily::Unknown;
    bool settingsTabVisible = true;
    bool supportsNodeId = false;
    bool supportsOdr = false;
    bool supportsAttitudeMode = false;
    QStringList supportedOdrHz;
    bool directNode = false;
    bool gateway = false;
    bool showNodeId = false;
    OrientationPreset defaultOrientationPreset = OrientationPreset::Unknown;
    HotkeyGroup hotkeyGroup = HotkeyGroup::None;
};

namespace product_profile {

QString toString(ProductKey value);
QString toString(ProtocolFamily value);
QString toString(PacketFormatFamily value);
QString toString(TransportRole value);
QString toString(OrientationPreset value);
QString toString(HotkeyGroup value);

// Simplified, upper-cased, blanks turned into underscores: "nw-tk70  imu" -> "NW-TK70_IMU".
QString normalizeAlias(const QString& alias);

// First row with the key; the default row ("Unknown Device") when no row has it.
const ProductProfile& profile(ProductKey key);
const ProductProfile* tryProfile(ProductKey key);
QList<const ProductProfile*> allProfiles();
const ProductProfile* tryProfileByAlias(const QString& alias);

// True for the rows that only the resolver's fallback rules pick.
bool isFallbackKey(ProductKey key);

} // namespace product_profile

Q_DECLARE_METATYPE(OrientationPreset)
