// Identifying the device from its information reply: aliases, the longest-alias rule and the
// fallback rules, on replies shaped like the devices' own.

#include "product_resolver.h"
#include "test_main.h"

// Each reply goes through resolve() as a whole; the expected values cover the chosen key, the
// alias that led to it and the lines picked out for display.
class TestProductResolver : public QObject
{
    Q_OBJECT

private slots:
    void resolve_data();
    void resolve();
    void emptyReplyIsInvalid_data();
    void emptyReplyIsInvalid();
    void linesAreSimplified();
};

// The values of a row follow the column order below. An alias anywhere in the reply comes before
// the fallback rules. The longest one wins, and among equal lengths the table order decides, not
// the place in the text: "KV330/KV320 combo" gives KV320.
void TestProductResolver::resolve_data()
{
    QTest::addColumn<QStringList>("reply");
    // Keys are stored as int, so each row casts its key and resolve() casts it back.
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("build");
    QTest::addColumn<QString>("uuid");

    const int gateway = int(ProductKey::LegacyWirelessGateway62_63);

    // --- replies of each device kind
    QTest::newRow("legacy module")
        << QStringList{"KV310 V3.2.1\r", "Build: Mar 12 2023 10:15:22\r", "ID=1\r", "BAUD=115200\r", "ODR=100\r"}
        << int(ProductKey::KV310) << "KV310" << "KV310 V3.2.1" << "Build: Mar 12 2023 10:15:22" << "";
    // The matched alias comes back in the table's spelling, while the model line keeps the reply's
    // own case with its blanks reduced.
    QTest::newRow("legacy module by its second alias")
        << QStringList{"  nw-tk70   imu  fw 1.0 ", "build 77"} << int(ProductKey::KV310) << "NW-TK70 IMU"
        << "nw-tk70 imu fw 1.0" << "build 77" << "";
    // The build line is recognized by "build" in the middle of it. The UUID line does not lead to
    // UnknownKv50 here, because an alias was found.
    QTest::newRow("kv50-family module")
        << QStringList{"QX210 Rev B", "UUID: 5F3A 1C22   9B0E", "Firmware build 2024.01.05", "ODR=250"}
        << int(ProductKey::QX210) << "QX210" << "QX210 Rev B" << "Firmware build 2024.01.05"
        << "UUID: 5F3A 1C22 9B0E";
    // The line contains both "KV310" and "KV310GW"; the seven characters win over the five, or
    // each such gateway would be taken for a module.
    QTest::newRow("gateway, lower case, version after it")
        << QStringList{"   kv310gw    v2.0.4  ", "BUILD 20230101"} << gateway << "KV310GW" << "kv310gw v2.0.4"
        << "BUILD 20230101" << "";
    QTest::newRow("gateway by its second alias") << QStringList{"NW-TK70 Dongle"} << gateway << "NW-TK70 Dongle"
                                                 << "NW-TK70 Dongle" << "" << "";

    // --- which alias wins
    QTest::newRow("equal lengths: earlier row") << QStringList{"KV330/KV320 combo"} << int(ProductKey::KV320) << "KV320"
                                                << "KV330/KV320 combo" << "" << "";
    QTest::newRow("longer alias: QX210 over KV50") << QStringList{"QX210 (KV50 core)"} << int(ProductKey::QX210)
                                                   << "QX210" << "QX210 (KV50 core)" << "" << "";
    // An alias is looked for on later lines too, and inside a word, but the model line remains the
    // first line.
    QTest::newRow("alias on a later line") << QStringList{"Device information", "model=qx240"}
                                           << int(ProductKey::QX240) << "QX240" << "Device information" << "" << "";
    // Normalized to "KV310_GW", which contains KV310 but not KV310GW. The alias found this way
    // also keeps the GW fallback rule from applying.
    QTest::newRow("a blank in the reply stands for the underscore") << QStringList{"kv310 gw"}
                                                                    << int(ProductKey::KV310) << "KV310" << "kv310 gw"
                                                                    << "" << "";

    // --- no alias: the fallback rules, in their order
    QTest::newRow("GW in the model line") << QStringList{"Acme-gw mini", "uuid 1"}
                                          << int(ProductKey::UnknownGateway62_63) << "" << "Acme-gw mini" << ""
                                          << "uuid 1";
    // "GATEWAY" does not contain "GW", so it needs a rule of its own.
    QTest::newRow("GATEWAY in the model line") << QStringList{"Wireless Gateway Z"}
                                               << int(ProductKey::UnknownGateway62_63) << "" << "Wireless Gateway Z"
                                               << "" << "";
    // The gateway rule reads only the model line, so "via gw" on the second line has no effect.
    QTest::newRow("GW on a later line only") << QStringList{"Acme sensor", "via gw"} << int(ProductKey::UnknownLegacy)
                                             << "" << "Acme sensor" << "" << "";
    // The UUID may stand on any line, but the gateway rule comes first: "Acme-gw mini" above also
    // has a uuid line and is still a gateway.
    QTest::newRow("UUID on any line") << QStringList{"Acme sensor", "firmware Build 3", "Uuid=77AA"}
                                      << int(ProductKey::UnknownKv50) << "" << "Acme sensor" << "firmware Build 3"
                                      << "Uuid=77AA";
    QTest::newRow("model line starting with QX") << QStringList{"qx999 prototype"} << int(ProductKey::UnknownKv50)
                                                 << "" << "qx999 prototype" << "" << "";
    // The QX rule wants the prefix at the start of the model line; elsewhere it falls through to
    // UnknownLegacy.
    QTest::newRow("QX elsewhere in the model line") << QStringList{"Acme QX9"} << int(ProductKey::UnknownLegacy) << ""
                                                    << "Acme QX9" << "" << "";
    // Two lines contain "build" and the first one is kept.
    QTest::newRow("nothing known") << QStringList{"Acme IMU 9000", "build one", "BUILD two"}
                                   << int(ProductKey::UnknownLegacy) << "" << "Acme IMU 9000" << "build one" << "";
}

void TestProductResolver::resolve()
{
    QFETCH(QStringList, reply);
    QFETCH(int, key);
    QFETCH(QString, alias);
    QFETCH(QString, model);
    QFETCH(QString, build);
    QFETCH(QString, uuid);

    const DetectedDevice d = product_resolver::resolve(reply);
    // Valid means that the reply had some text, not that the model is known: the fallback rows
    // pass here too.
    QVERIFY(d.valid);
    QCOMPARE(int(d.key), key);
    // Compares addresses: the device has to point at the table's own row.
    QCOMPARE(d.profile, &product_profile::profile(ProductKey(key)));
    QCOMPARE(d.matchedAlias, alias);
    QCOMPARE(d.modelLine, model);
    QCOMPARE(d.buildLine, build);
    QCOMPARE(d.uuidLine, uuid);
}

void TestProductResolver::emptyReplyIsInvalid_data()
{
    QTest::addColumn<QStringList>("reply");
    QTest::newRow("no lines") << QStringList{};
    // Lines with nothing but blanks are dropped, so this reply has to give the same result as one
    // with no lines.
    QTest::newRow("blank lines") << QStringList{"", "   ", "\r\n", "\t"};
}

void TestProductResolver::emptyReplyIsInvalid()
{
    QFETCH(QStringList, reply);
    const DetectedDevice d = product_resolver::resolve(reply);
    QVERIFY(!d.valid);
    QCOMPARE(d.key, ProductKey::Unknown);
    // Even an invalid result of resolve() points at the Unknown row, so its profile can be read
    // without a null check.
    QCOMPARE(d.profile, &product_profile::profile(ProductKey::Unknown));
    QCOMPARE(d.profile->displayName, QString("Unknown Device"));
    QVERIFY(d.lines.isEmpty());
    QVERIFY(d.modelLine.isEmpty() && d.matchedAlias.isEmpty() && d.buildLine.isEmpty() && d.uuidLine.isEmpty());

    // A device that did not come from resolve() has a null profile, so here the pointer has to be
    // checked before use.
    const DetectedDevice none;
    QVERIFY(!none.valid);
    QCOMPARE(none.key, ProductKey::Unknown);
    QVERIFY(!none.profile);
}

void TestProductResolver::linesAreSimplified()
{
    // Two of the four lines are blank and disappear. The first one left becomes the model line,
    // even though the reply began with an empty line.
    const DetectedDevice d = product_resolver::resolve({"\r\n", "  KV320\t v1 ", "", " ID = 3 \r"});
    QCOMPARE(d.lines, (QStringList{"KV320 v1", "ID = 3"}));
    QCOMPARE(d.modelLine, QString("KV320 v1"));
    QCOMPARE(d.key, ProductKey::KV320);
}

TAVIK_TEST_MAIN_CORE(TestProductResolver)
#include "tst_product_resolver.moc"
