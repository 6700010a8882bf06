/*
 * Checks the text forms of a chart bridge's state: the JSON snapshot it writes, the fields it
 * reads back from such a text, and the CSV table of its spectra. Tests that need a full state have
 * populate() push title, frame data, telemetry, preset and spectra into a fresh bridge, then
 * compare the parsed export with the bridge's own getters. Import is treated as a pure read: it
 * returns a map of fields and must leave the bridge's export unchanged and emit no signal. Two
 * table-driven tests separate text that is rejected whole, with a warning and an empty map, from
 * valid objects whose unusable fields fall back to defaults.
 */
#include "fft_chart_bridge.h"
#include "frequency_fixtures.h"
#include "test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>

#include <limits>

using namespace spectrum_test;

namespace {

QJsonObject parse(const QString& text)
{
    // Text that does not parse gives a null document and so an empty object; a broken export then
    // shows up as a wrong key count or missing values.
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// A backend with something in every part of its state.
void populate(FftChartBridge& bridge)
{
    // The title alone does not recompute the profile hash, so it is set before the calls that do.
    bridge.setChartTitle(QStringLiteral("FFT — Acceleration (mG)"));
    bridge.setFrameMeta({512, 100, 100.0 / 512, 50.0, QStringLiteral("Hann")});
    bridge.setRuntimeTelemetry(3, 1, 4.5, 3.25, 7.5, 0.84);
    // The preset is chosen before the commits so that the alarm judges both frames by it.
    bridge.setAlarmPresetIndex(1);
    // An irregular X spectrum, so that doubles with many digits travel through the text.
    QList<double> x;
    // Bin 64 stands out clearly: the ramp reaches only 0.01 * 255 / 3 = 0.85 at the last bin,
    // against 2.5 here.
    for (int k = 0; k < 256; ++k)
        x.append(k == 64 ? 2.5 : 0.01 * k / 3.0); // 12.5 Hz, inside the industrial band
    const QList<QPointF> y = spectrum(100.0 / 512, QList<double>(256, 0.2));
    commit(bridge, spectrum(100.0 / 512, x), y, silent(100.0 / 512, 256), 50);
    // The same frame goes in twice because the alarm latches on the second one;
    // jsonHoldsTheState() needs it active.
    commit(bridge, spectrum(100.0 / 512, x), y, silent(100.0 / 512, 256), 50);
}

} // namespace

class TestFftChartSnapshot : public QObject
{
    Q_OBJECT

private slots:
    void newBackend();
    void jsonHoldsTheState();
    void roundTrip();
    void csv();
    // Qt Test pairs this slot with malformedImports() by the _data suffix and runs the test once
    // per row.
    void malformedImports_data();
    void malformedImports();
    void fieldsOfTheWrongType_data();
    void fieldsOfTheWrongType();
};

void TestFftChartSnapshot::newBackend()
{
    FftChartBridge bridge;
    const QString text = bridge.exportSnapshotJson();
    const QJsonObject root = parse(text);
    // The exact count catches a key that is added or dropped; a changed export format must be
    // matched here and in jsonHoldsTheState().
    QCOMPARE(root.size(), 25);
    QCOMPARE(root.value("version").toString(), QStringLiteral("1.3.6"));
    QCOMPARE(root.value("profileHash").toString(), QString());
    for (const char* key : {"xAxis", "yAxis", "zAxis", "resultant", "bands", "alarmTimeline"})
        QVERIFY2(root.value(QLatin1String(key)).toArray().isEmpty(), key);
    // The default of true makes a missing or non-boolean alarmActive fail instead of passing as
    // false.
    QCOMPARE(root.value("alarmActive").toBool(true), false);
    QCOMPARE(root.value("showResultant").toBool(), true);
    QCOMPARE(root.value("coherenceEnabled").toBool(), true);
    QCOMPARE(root.value("telemetry").toObject().value("confidenceScore").toDouble(), 1.0);
    QCOMPARE(root.value("alarmPreset").toString(), QStringLiteral("General"));
    // With no points the table is still its header line, ended by a newline.
    QCOMPARE(bridge.exportSnapshotCsv(), QStringLiteral("frequency,xAmplitude,yAmplitude,zAmplitude,resultantAmplitude\n"));
}

void TestFftChartSnapshot::jsonHoldsTheState()
{
    FftChartBridge bridge;
    populate(bridge);
    // QJsonObject keeps its keys sorted, so the comparison below also ties the export to that key
    // order and to Qt's way of writing numbers.
    const QString text = bridge.exportSnapshotJson();
    // Compact: the document written again in compact form is the same text.
    QCOMPARE(QString::fromUtf8(QJsonDocument::fromJson(text.toUtf8()).toJson(QJsonDocument::Compact)), text);
    QVERIFY(!text.contains('\n'));

    const QJsonObject root = parse(text);
    QCOMPARE(root.size(), 25);
    QCOMPARE(root.value("chartTitle").toString(), bridge.chartTitle());
    const QJsonObject meta = root.value("meta").toObject();
    QCOMPARE(meta.value("fftSize").toVariant(), QVariant(qlonglong(512)));
    QCOMPARE(meta.value("frequencyResolution").toDouble(), 0.1953125);
    QCOMPARE(meta.value("windowName").toString(), QStringLiteral("Hann"));
    const QJsonObject peak = root.value("dominantPeak").toObject();
    QCOMPARE(peak.value("axis").toString(), bridge.dominantPeakAxis());
    QCOMPARE(peak.value("frequency").toDouble(), bridge.dominantPeakFrequency());
    QCOMPARE(peak.value("amplitude").toDouble(), bridge.dominantPeakAmplitude());
    QCOMPARE(root.value("alarmPreset").toString(), QStringLiteral("Industrial"));
    QCOMPARE(root.value("alarmActive").toBool(), bridge.alarmActive());
    // Without this, the comparison above could pass with false on both sides.
    QVERIFY(bridge.alarmActive());
    QCOMPARE(root.value("alarmTimeline").toArray(), QJsonArray::fromStringList(bridge.alarmEvents()));
    QCOMPARE(root.value("alarmMeaning").toString(), bridge.alarmMeaning());
    const QJsonObject telemetry = root.value("telemetry").toObject();
    QCOMPARE(telemetry.value("droppedBatches").toInt(), 3);
    QCOMPARE(telemetry.value("healthSummary").toString(), bridge.healthSummary());
    QCOMPARE(telemetry.value("confidenceScore").toDouble(), 0.84);

    // Every point reads back as the same double: the shortest exact form is written.
    const struct { const char* key; QList<QPointF> points; } arrays[] = {
        {"xAxis", bridge.getPoints(0)}, {"yAxis", bridge.getPoints(1)}, {"zAxis", bridge.getPoints(2)},
        {"resultant", bridge.getResultantPoints()}};
    for (const auto& a : arrays) {
        const QJsonArray json = root.value(QLatin1String(a.key)).toArray();
        // Equal sizes must be established first, since the loop indexes the bridge's points by the
        // JSON array's length.
        QCOMPARE(json.size(), a.points.size());
        for (qsizetype i = 0; i < json.size(); ++i) {
            const QJsonObject p = json[i].toObject();
            QCOMPARE(p.size(), 2);
            QCOMPARE(p.value("f").toDouble(), a.points[i].x());
            QCOMPARE(p.value("a").toDouble(), a.points[i].y());
        }
    }
    const QJsonArray bands = root.value("bands").toArray();
    QCOMPARE(bands.size(), 3);
    QCOMPARE(bands[1].toObject().value("name").toString(), QStringLiteral("Mid"));
    QCOMPARE(bands[1].toObject().value("power").toDouble(), bridge.bandPowerList()[1].power);
    QCOMPARE(bands[1].toObject().value("rising").toBool(), bridge.bandPowerList()[1].rising);

    // A value that is not finite has no JSON number: null.
    bridge.setFrameMeta({512, 100, std::numeric_limits<double>::quiet_NaN(), 50.0, QStringLiteral("Hann")});
    // isNull() is false for a missing key, which reads as undefined, so this proves the key is
    // present. It also proves the text still parses, which a bare nan would prevent.
    QVERIFY(parse(bridge.exportSnapshotJson()).value("meta").toObject().value("frequencyResolution").isNull());
}

void TestFftChartSnapshot::roundTrip()
{
    FftChartBridge bridge;
    populate(bridge);
    const QString before = bridge.exportSnapshotJson();
    // Attached after populate(), so the log holds only what the import emits.
    SignalLog log(bridge);
    const QVariantMap fields = bridge.importSnapshotJson(before);
    QCOMPARE(fields, (QVariantMap{
                         {"version", "1.3.6"},
                         {"profileHash", bridge.profileHash()},
                         {"fftSize", 512},
                         {"sampleRate", 100},
                         {"windowName", "Hann"},
                         {"bandSummary", bridge.bandSummary()},
                         {"coherenceSummary", bridge.coherenceSummary()},
                         {"alarmPreset", "Industrial"},
                         {"alarmSummary", bridge.alarmSummary()},
                     }));
    // QVariant equality converts between numeric types, so the map comparison would also accept
    // 512 as a double; the type is checked on its own.
    QCOMPARE(fields.value("fftSize").typeId(), QMetaType::Int);
    QVERIFY(!bridge.profileHash().isEmpty());
    // Reading a snapshot is not loading it: nothing moved.
    QVERIFY(log.names.isEmpty());
    QCOMPARE(bridge.exportSnapshotJson(), before);

    // Another backend's snapshot says nothing about this one either.
    FftChartBridge other;
    QCOMPARE(other.importSnapshotJson(before).value("alarmPreset").toString(), QStringLiteral("Industrial"));
    QCOMPARE(other.alarmPresetIndex(), 0);
}

void TestFftChartSnapshot::csv()
{
    FftChartBridge bridge;
    commit(bridge, spectrum(10, {1, 0.5}), spectrum(10, {0, 0}), spectrum(10, {0, 0}), 10);
    QCOMPARE(bridge.exportSnapshotCsv(), QStringLiteral("frequency,xAmplitude,yAmplitude,zAmplitude,resultantAmplitude\n"
                                                        "0.000000,1.000000,0.000000,0.000000,1.000000\n"
                                                        "10.000000,0.500000,0.000000,0.000000,0.500000\n"));
    // The shortest list sets the number of lines.
    commit(bridge, spectrum(10, {1, 2, 3, 4}), spectrum(10, {1, 2, 3, 4}), spectrum(10, {1, 2, 3}), 30);
    // Skipping empty parts drops the piece after the final newline, leaving the header and three
    // rows.
    const QStringList lines = bridge.exportSnapshotCsv().split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    // The third bin lies at 2 * 10 = 20 Hz, and its resultant is sqrt(9 + 9 + 9) = 5.196152.
    QCOMPARE(lines[3], QStringLiteral("20.000000,3.000000,3.000000,3.000000,5.196152"));
}

void TestFftChartSnapshot::malformedImports_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("warning"); // the start of what the log says
    QTest::newRow("empty") << "" << "Spectrum snapshot is not valid JSON";
    QTest::newRow("broken") << R"({"version": "1.3.6", )" << "Spectrum snapshot is not valid JSON";
    QTest::newRow("trailing garbage") << R"({"version": "1.3.6"} x)" << "Spectrum snapshot is not valid JSON";
    // 1e400 is well-formed JSON syntax, but the largest double is about 1.8e308.
    QTest::newRow("number beyond double") << R"({"meta": {"fftSize": 1e400}})" << "Spectrum snapshot is not valid JSON";
    QTest::newRow("array") << "[]" << "Spectrum snapshot is not a JSON object";
    // The shorter prefix here and in the next two rows matches either warning, whether the parser
    // or the object check refuses the text.
    QTest::newRow("bare number") << "42" << "Spectrum snapshot is not";
    QTest::newRow("null") << "null" << "Spectrum snapshot is not";
    QTest::newRow("deep nesting") << QString(5000, '[') + QString(5000, ']') << "Spectrum snapshot is not";
    // A valid object of 16777216 + 8 characters, so its length is the only ground for refusing it.
    QTest::newRow("too long") << QStringLiteral("{\"a\":\"%1\"}").arg(QString(16 * 1024 * 1024, 'x'))
                              << "Spectrum snapshot rejected";
}

void TestFftChartSnapshot::malformedImports()
{
    QFETCH(QString, text);
    QFETCH(QString, warning);
    FftChartBridge bridge;
    populate(bridge);
    const QString before = bridge.exportSnapshotJson();
    SignalLog log(bridge);
    // Must be registered before the import; Qt Test fails the row if the expected warning never
    // arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^" + QRegularExpression::escape(warning)));
    QCOMPARE(bridge.importSnapshotJson(text), QVariantMap());
    QVERIFY(log.names.isEmpty());
    QCOMPARE(bridge.exportSnapshotJson(), before);
}

void TestFftChartSnapshot::fieldsOfTheWrongType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("fftSize");
    QTest::addColumn<QString>("version");
    QTest::newRow("empty object") << "{}" << 0 << "";
    QTest::newRow("fraction") << R"({"meta": {"fftSize": 512.5}})" << 0 << "";
    QTest::newRow("string number") << R"({"meta": {"fftSize": "512"}, "version": 136})" << 0 << "";
    // 4294967808 is 2^32 + 512, so cutting it to 32 bits would give a plausible 512; the expected
    // 0 rules that out.
    QTest::newRow("beyond 32 bits") << R"({"meta": {"fftSize": 4294967808}})" << 0 << "";
    // The sign is not judged: a whole number that fits an int is passed on as it is.
    QTest::newRow("negative whole") << R"({"meta": {"fftSize": -512}})" << -512 << "";
    // One unusable field does not spoil the others: version is still read.
    QTest::newRow("meta not an object") << R"({"meta": [512], "version": "9.9.9"})" << 0 << "9.9.9";
    QTest::newRow("whole in exponent form") << R"({"meta": {"fftSize": 5.12e2}})" << 512 << "";
}

void TestFftChartSnapshot::fieldsOfTheWrongType()
{
    QFETCH(QString, text);
    QFETCH(int, fftSize);
    QFETCH(QString, version);
    FftChartBridge bridge;
    // The bridge stays unpopulated, so the values can come only from the text or the defaults.
    const QVariantMap fields = bridge.importSnapshotJson(text);
    // All nine keys, whatever the text held.
    QCOMPARE(fields.keys(), (QStringList{"alarmPreset", "alarmSummary", "bandSummary", "coherenceSummary", "fftSize",
                                         "profileHash", "sampleRate", "version", "windowName"}));
    QCOMPARE(fields.value("fftSize").typeId(), QMetaType::Int);
    QCOMPARE(fields.value("fftSize").toInt(), fftSize);
    QCOMPARE(fields.value("sampleRate").toInt(), 0);
    // An invalid QVariant also converts to an empty string, so the type check is what shows that a
    // real string was stored.
    QCOMPARE(fields.value("version").typeId(), QMetaType::QString);
    QCOMPARE(fields.value("version").toString(), version);
}

TAVIK_TEST_MAIN_CORE(TestFftChartSnapshot)
#include "tst_fft_chart_snapshot.moc"
