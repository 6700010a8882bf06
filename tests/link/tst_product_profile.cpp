// The device model table: its rows and kinds, the lookups and the texts of the enumerations.

#include "product_profile.h"
#include "test_main.h"

namespace {

// Selects which block of shared expectations tableRows() applies to a row.
enum class Kind { Legacy, Kv50, Gateway, Default };

// Holds only what differs from row to row; the properties shared by a kind are checked in the
// switch of tableRows().
struct Row
{
    ProductKey key;
    Kind kind;
    const char* displayName;
    QStringList aliases;
};

// The order is part of the expectation: tableRows() compares each key's number with its position.
// Positions 0 to 9 are known models and 10 to 13 the fallback rows. A model inserted before them
// moves that border, and with it the 10 in tableRows() and the 13 in the out-of-range tests.
const QList<Row>& expectedRows()
{
    static const QList<Row> rows{
        {ProductKey::KV310, Kind::Legacy, "KV310", {"KV310", "NW-TK70 IMU"}},
        {ProductKey::KV320, Kind::Legacy, "KV320", {"KV320"}},
        {ProductKey::KV330, Kind::Legacy, "KV330", {"KV330"}},
        {ProductKey::QX210, Kind::Kv50, "QX210", {"QX210"}},
        {ProductKey::QX220, Kind::Kv50, "QX220", {"QX220"}},
        {ProductKey::QX230, Kind::Kv50, "QX230", {"QX230"}},
        {ProductKey::QX240, Kind::Kv50, "QX240", {"QX240"}},
        {ProductKey::QX250, Kind::Kv50, "QX250", {"QX250"}},
        {ProductKey::KV50, Kind::Kv50, "KV50", {"KV50"}},
        {ProductKey::LegacyWirelessGateway62_63, Kind::Gateway, "Legacy Wireless Gateway (0x62/0x63)",
         {"KV310GW", "NW-TK70 Dongle"}},
        {ProductKey::UnknownLegacy, Kind::Legacy, "Unknown Legacy Device", {}},
        {ProductKey::UnknownKv50, Kind::Kv50, "Unknown Kv50 Device", {}},
        {ProductKey::UnknownGateway62_63, Kind::Gateway, "Unknown Wireless Gateway (0x62/0x63)", {}},
        {ProductKey::Unknown, Kind::Default, "Unknown Device", {}},
    };
    return rows;
}

} // namespace

// The table is checked first as a whole against expectedRows(); the other tests then cover the
// lookups, which have to lead back to those same rows.
class TestProductProfile : public QObject
{
    Q_OBJECT

private slots:
    void tableRows();
    void lookupsByKey();
    void enumerationTexts();
    void normalizeAlias_data();
    void normalizeAlias();
    void lookupByAlias_data();
    void lookupByAlias();
};

void TestProductProfile::tableRows()
{
    const QList<const ProductProfile*> rows = product_profile::allProfiles();
    // Has to come before the loop, which uses one index for both lists.
    QCOMPARE(rows.size(), expectedRows().size());
    for (qsizetype k = 0; k < rows.size(); ++k) {
        const ProductProfile& p = *rows.at(k);
        const Row& e = expectedRows().at(k);
        // Names the row in failure messages, as the checks in the loop run on the same source
        // lines for each row.
        const QByteArray where = product_profile::toString(e.key).toLatin1();
        QVERIFY2(p.key == e.key, where);
        // A key's number is its row index, for example QX210 is 3 and Unknown is 13.
        QCOMPARE(int(p.key), int(k));
        QCOMPARE(p.displayName, QString::fromLatin1(e.displayName));
        QCOMPARE(p.aliases, e.aliases);
        // True from UnknownLegacy at position 10 onwards; the gateway at 9 is the last real model.
        QCOMPARE(product_profile::isFallbackKey(p.key), k >= 10);

        switch (e.kind) {
        case Kind::Legacy:
            QVERIFY2(p.protocolFamily == ProtocolFamily::LegacyAt, where);
            QVERIFY2(p.packetFormat == PacketFormatFamily::SingleNodeDirectStream, where);
            QVERIFY2(p.settingsTabVisible && p.supportsNodeId && p.supportsOdr && p.supportsAttitudeMode, where);
            // The extra parentheses keep the preprocessor from taking the commas of the list as
            // separators between macro arguments.
            QCOMPARE(p.supportedOdrHz, (QStringList{"1", "2", "10", "50", "100", "200", "400"}));
            QVERIFY2(p.directNode && !p.gateway && p.showNodeId, where);
            QVERIFY2(p.defaultOrientationPreset == OrientationPreset::FluNwuZyx, where);
            QVERIFY2(p.hotkeyGroup == HotkeyGroup::LegacyAt, where);
            break;
        case Kind::Kv50:
            QVERIFY2(p.protocolFamily == ProtocolFamily::Kv50, where);
            QVERIFY2(p.packetFormat == PacketFormatFamily::SingleNodeDirectStream, where);
            QVERIFY2(p.settingsTabVisible && !p.supportsNodeId && p.supportsOdr && p.supportsAttitudeMode, where);
            // Differs from the legacy list only in its top two rates, 250 and 500 in place of 200
            // and 400.
            QCOMPARE(p.supportedOdrHz, (QStringList{"1", "2", "10", "50", "100", "250", "500"}));
            QVERIFY2(p.directNode && !p.gateway && !p.showNodeId, where);
            QVERIFY2(p.defaultOrientationPreset == OrientationPreset::RfuEnu312, where);
            QVERIFY2(p.hotkeyGroup == HotkeyGroup::Kv50, where);
            break;
        case Kind::Gateway:
            QVERIFY2(p.protocolFamily == ProtocolFamily::LegacyAt, where);
            QVERIFY2(p.packetFormat == PacketFormatFamily::GatewayAggregationDynamic62Or63, where);
            QVERIFY2(!p.settingsTabVisible && !p.supportsNodeId && !p.supportsOdr && !p.supportsAttitudeMode, where);
            QVERIFY(p.supportedOdrHz.isEmpty());
            // showNodeId is set although supportsNodeId is not, so neither flag can be derived
            // from the other.
            QVERIFY2(!p.directNode && p.gateway && p.showNodeId, where);
            QVERIFY2(p.defaultOrientationPreset == OrientationPreset::FluNwuZyx, where);
            QVERIFY2(p.hotkeyGroup == HotkeyGroup::LegacyAt, where);
            break;
        case Kind::Default:
            QVERIFY2(p.protocolFamily == ProtocolFamily::Unknown, where);
            QVERIFY2(p.packetFormat == PacketFormatFamily::Unknown, where);
            // The settings tab stays visible for an unknown device, though none of the three
            // settings is supported. Only the gateway rows hide it.
            QVERIFY2(p.settingsTabVisible && !p.supportsNodeId && !p.supportsOdr && !p.supportsAttitudeMode, where);
            QVERIFY(p.supportedOdrHz.isEmpty());
            QVERIFY2(!p.directNode && !p.gateway && !p.showNodeId, where);
            QVERIFY2(p.defaultOrientationPreset == OrientationPreset::Unknown, where);
            QVERIFY2(p.hotkeyGroup == HotkeyGroup::None, where);
            break;
        }
    }
}

void TestProductProfile::lookupsByKey()
{
    const ProductProfile* defaultRow = product_profile::allProfiles().constLast();
    // 13 is the number of Unknown itself, while 42 and -1 lie past either end of the table.
    // Comparing addresses shows that the last row itself is returned, not an equal copy.
    for (int value : {13, 42, -1}) {
        QCOMPARE(&product_profile::profile(ProductKey(value)), defaultRow);
        QCOMPARE(product_profile::profile(ProductKey(value)).displayName, QString("Unknown Device"));
    }
    // tryProfile() reports a key outside the table with null, where profile() falls back to the
    // default row.
    QVERIFY(!product_profile::tryProfile(ProductKey(42)));
    QVERIFY(!product_profile::tryProfile(ProductKey(-1)));
    QVERIFY(product_profile::isFallbackKey(ProductKey(42)));
    QCOMPARE(product_profile::tryProfile(ProductKey::QX230)->displayName, QString("QX230"));
    QCOMPARE(&product_profile::profile(ProductKey::KV50), product_profile::tryProfile(ProductKey::KV50));
    // The same rows on every call: callers keep the pointers.
    QCOMPARE(product_profile::allProfiles(), product_profile::allProfiles());
}

void TestProductProfile::enumerationTexts()
{
    using product_profile::toString;
    QCOMPARE(toString(ProductKey::LegacyWirelessGateway62_63), QString("LegacyWirelessGateway62_63"));
    QCOMPARE(toString(ProductKey::UnknownGateway62_63), QString("UnknownGateway62_63"));
    // 13 is the real Unknown key, so its text is its own name; -1 below gets the same text as an
    // out-of-range value.
    QCOMPARE(toString(ProductKey(13)), QString("Unknown"));
    QCOMPARE(toString(ProductKey(-1)), QString("Unknown"));
    QCOMPARE(toString(ProtocolFamily::Kv50), QString("Kv50"));
    QCOMPARE(toString(ProtocolFamily(9)), QString("Unknown"));
    QCOMPARE(toString(PacketFormatFamily::GatewayAggregationDynamic62Or63), QString("GatewayAggregationDynamic62Or63"));
    QCOMPARE(toString(PacketFormatFamily(-3)), QString("Unknown"));
    QCOMPARE(toString(TransportRole::RemoteWirelessNode), QString("RemoteWirelessNode"));
    QCOMPARE(toString(TransportRole(7)), QString("Unknown"));
    QCOMPARE(toString(OrientationPreset::FluNwuZyx), QString("FluNwuZyx"));
    QCOMPARE(toString(OrientationPreset(5)), QString("Unknown"));
    QCOMPARE(toString(HotkeyGroup::Kv50), QString("Kv50"));
    // This enumeration falls back to "None", the others here to "Unknown".
    QCOMPARE(toString(HotkeyGroup(7)), QString("None"));
}

void TestProductProfile::normalizeAlias_data()
{
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("expected");
    // The ends are trimmed, a run of blanks inside becomes one underscore and letters become upper
    // case.
    QTest::newRow("blanks and case") << " nw-tk70  imu " << "NW-TK70_IMU";
    // Tabs and line ends count as blanks: "\r\n " is a run of three and gives a single underscore.
    QTest::newRow("tabs and line ends") << "\tkv310\r\n gw\n" << "KV310_GW";
    QTest::newRow("already normal") << "KV310GW" << "KV310GW";
    // Blank and underscore end up the same, so "a b" and "a_b" are one alias after this step.
    QTest::newRow("underscore kept") << "a_b c" << "A_B_C";
    QTest::newRow("blank only") << "   " << "";
    QTest::newRow("empty") << "" << "";
}

void TestProductProfile::normalizeAlias()
{
    QFETCH(QString, alias);
    QFETCH(QString, expected);
    QCOMPARE(product_profile::normalizeAlias(alias), expected);
}

void TestProductProfile::lookupByAlias_data()
{
    QTest::addColumn<QString>("alias");
    // Keys start at 0, which leaves -1 free as the mark for no match.
    QTest::addColumn<int>("expectedKey");  // -1: none
    QTest::newRow("second alias in lower case") << "nw-tk70 dongle" << int(ProductKey::LegacyWirelessGateway62_63);
    QTest::newRow("extra blanks") << "  NW-TK70   IMU " << int(ProductKey::KV310);
    // Normalized to "KV310_GW", which is not "KV310GW": a blank inside is replaced, not dropped.
    QTest::newRow("blank inside an alias") << "KV310 GW" << -1;
    // The whole alias has to match here, unlike in product_resolver::resolve(), which finds
    // aliases inside longer lines.
    QTest::newRow("part of an alias") << "KV31" << -1;
    // Normalizes to an empty text, which must not match the fallback rows with their empty alias
    // lists.
    QTest::newRow("blank only") << "   " << -1;
    QTest::newRow("exact") << "qx250" << int(ProductKey::QX250);
}

void TestProductProfile::lookupByAlias()
{
    QFETCH(QString, alias);
    QFETCH(int, expectedKey);
    const ProductProfile* p = product_profile::tryProfileByAlias(alias);
    if (expectedKey < 0) {
        QVERIFY(!p);
    } else {
        // Returns from the test on null, so the key is read only from a row that was found.
        QVERIFY(p);
        QCOMPARE(int(p->key), expectedKey);
    }
}

TAVIK_TEST_MAIN_CORE(TestProductProfile)
#include "tst_product_profile.moc"
