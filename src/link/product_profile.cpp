/*
 * Describes the supported devices as a fixed table of profiles and answers lookups in it. Small
 * factory functions fill in what a device family has in common, and table() assembles the rows on
 * first use. Lookups by key or by alias scan that table from the top and hand out pointers or
 * references into it, so callers never own a profile. The toString overloads turn the enum values
 * into identifier-like text without consulting the table.
 */
#include "product_profile.h"

namespace product_profile {

namespace {

// Output rates the two command sets accept, in the order the settings window lists them.
const QStringList kLegacyOdrHz{"1", "2", "10", "50", "100", "200", "400"};
// Differs from the legacy list in its top rates: 250 and 500 stand where the other has 200 and
// 400, so a rate picked for one family may be missing from the other. The factories copy these
// lists into the rows, so table() must first run after this file's static initialisation.
const QStringList kKv50OdrHz{"1", "2", "10", "50", "100", "250", "500"};

// Fields not assigned here, such as gateway, keep the defaults of ProductProfile; the other
// factories rely on the same.
ProductProfile makeLegacySingleProfile(ProductKey key, const QString& displayName, const QStringList& aliases)
{
    ProductProfile p;
    p.key = key;
    p.displayName = displayName;
    p.aliases = aliases;
    p.protocolFamily = ProtocolFamily::LegacyAt;
    p.packetFormat = PacketFormatFamily::SingleNodeDirectStream;
    p.settingsTabVisible = true;
    p.supportsNodeId = true;
    p.supportsOdr = true;
    p.supportsAttitudeMode = true;
    p.supportedOdrHz = kLegacyOdrHz;
    p.directNode = true;
    p.showNodeId = true;
    p.defaultOrientationPreset = OrientationPreset::FluNwuZyx;
    p.hotkeyGroup = HotkeyGroup::LegacyAt;
    return p;
}

// Unlike the legacy factory, this one leaves supportsNodeId and showNodeId at their defaults and
// takes the other rate list, orientation preset and hotkey group.
ProductProfile makeKv50Profile(ProductKey key, const QString& displayName, const QStringList& aliases)
{
    ProductProfile p;
    p.key = key;
    p.displayName = displayName;
    p.aliases = aliases;
    p.protocolFamily = ProtocolFamily::Kv50;
    p.packetFormat = PacketFormatFamily::SingleNodeDirectStream;
    p.settingsTabVisible = true;
    p.supportsOdr = true;
    p.supportsAttitudeMode = true;
    p.supportedOdrHz = kKv50OdrHz;
    p.directNode = true;
    p.defaultOrientationPreset = OrientationPreset::RfuEnu312;
    p.hotkeyGroup = HotkeyGroup::Kv50;
    return p;
}

// A gateway speaks the legacy protocol but gets no settings tab, so the rate list, supportsOdr and
// supportsAttitudeMode stay at their defaults. It sets showNodeId without supportsNodeId, so the
// two flags have to be read separately.
ProductProfile makeGatewayProfile(ProductKey key, const QString& displayName, const QStringList& aliases)
{
    ProductProfile p;
    p.key = key;
    p.displayName = displayName;
    p.aliases = aliases;
    p.protocolFamily = ProtocolFamily::LegacyAt;
    p.packetFormat = PacketFormatFamily::GatewayAggregationDynamic62Or63;
    p.settingsTabVisible = false;
    p.gateway = true;
    p.showNodeId = true;
    p.defaultOrientationPreset = OrientationPreset::FluNwuZyx;
    p.hotkeyGroup = HotkeyGroup::LegacyAt;
    return p;
}

// Only the key and the name are set; this row is what profile() returns for a key that has no row.
ProductProfile makeDefaultProfile()
{
    ProductProfile p;
    p.key = ProductKey::Unknown;
    p.displayName = QStringLiteral("Unknown Device");
    return p;
}

// Built once on first use (C++11 guarantees a thread-safe initialisation) and never changed,
// so the references and pointers handed out stay valid for the whole run.
const QList<ProductProfile>& table()
{
    // Order matters: searches stop at the first match, and the default profile must stay last
    // because profile() falls back to the last row. Rows given an empty alias list can be reached
    // by key only.
    static const QList<ProductProfile> rows{
        makeLegacySingleProfile(ProductKey::KV310, "KV310", {"KV310", "NW-TK70 IMU"}),
        makeLegacySingleProfile(ProductKey::KV320, "KV320", {"KV320"}),
        makeLegacySingleProfile(ProductKey::KV330, "KV330", {"KV330"}),
        makeKv50Profile(ProductKey::QX210, "QX210", {"QX210"}),
        makeKv50Profile(ProductKey::QX220, "QX220", {"QX220"}),
        makeKv50Profile(ProductKey::QX230, "QX230", {"QX230"}),
        makeKv50Profile(ProductKey::QX240, "QX240", {"QX240"}),
        makeKv50Profile(ProductKey::QX250, "QX250", {"QX250"}),
        makeKv50Profile(ProductKey::KV50, "KV50", {"KV50"}),
        makeGatewayProfile(ProductKey::LegacyWirelessGateway62_63, "Legacy Wireless Gateway (0x62/0x63)",
                           {"KV310GW", "NW-TK70 Dongle"}),
        makeLegacySingleProfile(ProductKey::UnknownLegacy, "Unknown Legacy Device", {}),
        makeKv50Profile(ProductKey::UnknownKv50, "Unknown Kv50 Device", {}),
        makeGatewayProfile(ProductKey::UnknownGateway62_63, "Unknown Wireless Gateway (0x62/0x63)", {}),
        makeDefaultProfile(),
    };
    return rows;
}

} // namespace

// Gives the key's identifier, not the display name: the gateway yields
// "LegacyWirelessGateway62_63", while its row shows "Legacy Wireless Gateway (0x62/0x63)". With no
// default label, a compiler can warn about an enumerator left out; Unknown and values outside the
// enum reach the final return.
QString toString(ProductKey value)
{
    switch (value) {
    case ProductKey::KV310: return QStringLiteral("KV310");
    case ProductKey::KV320: return QStringLiteral("KV320");
    case ProductKey::KV330: return QStringLiteral("KV330");
    case ProductKey::QX210: return QStringLiteral("QX210");
    case ProductKey::QX220: return QStringLiteral("QX220");
    case ProductKey::QX230: return QStringLiteral("QX230");
    case ProductKey::QX240: return QStringLiteral("QX240");
    case ProductKey::QX250: return QStringLiteral("QX250");
    case ProductKey::KV50: return QStringLiteral("KV50");
    case ProductKey::LegacyWirelessGateway62_63: return QStringLiteral("LegacyWirelessGateway62_63");
    case ProductKey::UnknownLegacy: return QStringLiteral("UnknownLegacy");
    case ProductKey::UnknownKv50: return QStringLiteral("UnknownKv50");
    case ProductKey::UnknownGateway62_63: return QStringLiteral("UnknownGateway62_63");
    case ProductKey::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

QString toString(ProtocolFamily value)
{
    switch (value) {
    case ProtocolFamily::LegacyAt: return QStringLiteral("LegacyAt");
    case ProtocolFamily::Kv50: return QStringLiteral("Kv50");
    case ProtocolFamily::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

// The 91Float62 and 93Compact63 formats have names here although no row of the table uses them;
// gateway rows carry the dynamic format.
QString toString(PacketFormatFamily value)
{
    switch (value) {
    case PacketFormatFamily::SingleNodeDirectStream: return QStringLiteral("SingleNodeDirectStream");
    case PacketFormatFamily::GatewayAggregation91Float62: return QStringLiteral("GatewayAggregation91Float62");
    case PacketFormatFamily::GatewayAggregation93Compact63: return QStringLiteral("GatewayAggregation93Compact63");
    case PacketFormatFamily::GatewayAggregationDynamic62Or63:
        return QStringLiteral("GatewayAggregationDynamic62Or63");
    case PacketFormatFamily::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

QString toString(TransportRole value)
{
    switch (value) {
    case TransportRole::DirectSingleNode: return QStringLiteral("DirectSingleNode");
    case TransportRole::WirelessGateway: return QStringLiteral("WirelessGateway");
    case TransportRole::RemoteWirelessNode: return QStringLiteral("RemoteWirelessNode");
    case TransportRole::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

QString toString(OrientationPreset value)
{
    switch (value) {
    case OrientationPreset::RfuEnu312: return QStringLiteral("RfuEnu312");
    case OrientationPreset::FluNwuZyx: return QStringLiteral("FluNwuZyx");
    case OrientationPreset::Unknown: break;
    }
    return QStringLiteral("Unknown");
}

// The fallback text is "None" here, not "Unknown" as in the other overloads.
QString toString(HotkeyGroup value)
{
    switch (value) {
    case HotkeyGroup::LegacyAt: return QStringLiteral("LegacyAt");
    case HotkeyGroup::Kv50: return QStringLiteral("Kv50");
    case HotkeyGroup::None: break;
    }
    return QStringLiteral("None");
}

// Trims the ends, collapses each run of whitespace to one space, upper-cases, then turns spaces
// into underscores: " nw-tk70   imu " becomes "NW-TK70_IMU". Hyphens stay, and normalising a
// result again changes nothing.
QString normalizeAlias(const QString& alias)
{
    QString text = alias.simplified().toUpper();
    text.replace(QLatin1Char(' '), QLatin1Char('_'));
    return text;
}

// Returns null when the key has no row, which lets isFallbackKey() tell a missing row from a real
// one.
const ProductProfile* tryProfile(ProductKey key)
{
    for (const ProductProfile& row : table()) {
        if (row.key == key)
            return &row;
    }
    return nullptr;
}

const ProductProfile& profile(ProductKey key)
{
    if (const ProductProfile* row = tryProfile(key))
        return *row;
    // Safe to take without a check because the table always ends with the default row.
    return table().constLast();
}

// Lists the rows in table order, fallback rows included; the pointers refer to the static table
// and must not be deleted.
QList<const ProductProfile*> allProfiles()
{
    QList<const ProductProfile*> rows;
    rows.reserve(table().size());
    for (const ProductProfile& row : table())
        rows.append(&row);
    return rows;
}

const ProductProfile* tryProfileByAlias(const QString& alias)
{
    const QString wanted = normalizeAlias(alias);
    // Blank input ends here, so it could not match a row even if an empty alias were added to one.
    if (wanted.isEmpty())
        return nullptr;
    for (const ProductProfile& row : table()) {
        for (const QString& candidate : row.aliases) {
            // Both sides are normalised and compared whole: "nw-tk70 dongle" passes over the KV310
            // row and finds the gateway, and "KV310GW" does not match "KV310".
            if (normalizeAlias(candidate) == wanted)
                return &row;
        }
    }
    return nullptr;
}

bool isFallbackKey(ProductKey key)
{
    // These keys have rows of their own, so a table lookup alone would not reveal them as
    // fallbacks; they must be listed.
    switch (key) {
    case ProductKey::UnknownLegacy:
    case ProductKey::UnknownKv50:
    case ProductKey::UnknownGateway62_63:
    case ProductKey::Unknown:
        return true;
    default:
        // A value without a row of its own resolves to the default row, which is a fallback too.
        return tryProfile(key) == nullptr;
    }
}

} // namespace product_profile
