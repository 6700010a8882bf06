// What the main window takes from the identified device, end to end: the real window connects to
// the device emulator through the real port dialog, the settings window reads the real information
// reply, and the suite checks the transport role handed to the dispatcher, whether the profile
// counts as resolved (with its status text), the orientation preset of the indicator and the 3D
// window (profile default or stored override), the numeric panel's node-id display and the log
// line of the identification. One window and one emulator serve every row: each row is a connect
// and a stop, as a user plugging in one device after another.

#include "device_emulator.h"
#include "form_base_probe.h"
#include "frame_encoder.h"
#include "sensor_data_panel.h"
#include "test_main_widgets.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSettings>

#include <memory>
#include <random>

Q_DECLARE_METATYPE(DeviceEmulator::Model)

namespace {

using namespace mw_test;
using Model = DeviceEmulator::Model;

const QString kOverrideKey = QStringLiteral("DISPLAY_OVERRIDES/%1/orientation_preset");

// The quaternion the probe frame carries: a rotation about all three axes, so that the two
// presets' display angles differ in every component.
constexpr float kProbeQuat[4] = {0.8660254f, 0.2241439f, -0.3535534f, 0.2705981f};
constexpr uint8_t kProbeNodeId = 77;

// Separate items without Euler angles: a frame of no known family leaves the transport role as
// the identification set it, and a node without Euler angles shows the angles derived for the
// active preset.
QByteArray probePayload()
{
    const float acc[3] = {0.0f, 0.0f, 1.0f};
    return frame_encoder::itemNodeId(kProbeNodeId) + frame_encoder::itemAcc(acc)
        + frame_encoder::itemQuat(kProbeQuat);
}

// The display Euler texts of the probe frame for a preset, as the panel formats them.
QStringList probeEulerTexts(OrientationPreset preset)
{
    NodeSnapshot node;
    node.id = kProbeNodeId;
    for (int i = 0; i < 4; ++i)
        node.quat[i] = kProbeQuat[i];
    node.hasQuaternion = true;
    const NormalizedAttitude attitude = attitude_convention::normalizeAttitude(node, preset);
    const QVector3D e = attitude.eulerDeg;
    return {QString::number(double(e.x()), 'f', 3), QString::number(double(e.y()), 'f', 3),
            QString::number(double(e.z()), 'f', 3)};
}

QLabel* labelWithText(QWidget* root, const QString& text)
{
    for (QLabel* label : root->findChildren<QLabel*>())
        if (label->text() == text)
            return label;
    qWarning("no label \"%s\"", qPrintable(text));
    return nullptr;
}

// The numeric panel read as a user reads it: the ID pair and the Euler row, by their titles.
struct PanelView
{
    explicit PanelView(form_base& window)
        : panel(window.findChild<SensorDataPanel*>())
    {
    }

    QLabel* idTitle() const { return labelWithText(panel, QStringLiteral("ID :")); }
    QString idValue() const
    {
        QLabel* title = idTitle();
        auto* row = qobject_cast<QHBoxLayout*>(title->parentWidget()->layout());
        return qobject_cast<QLabel*>(row->itemAt(row->indexOf(title) + 1)->widget())->text();
    }
    QStringList euler() const
    {
        QLabel* title = labelWithText(panel, QStringLiteral("Euler Angle[deg] :"));
        auto* grid = qobject_cast<QGridLayout*>(title->parentWidget()->layout());
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(title), &row, &column, &rowSpan, &columnSpan);
        QStringList texts;
        for (int c = 1; c <= 3; ++c)
            texts << qobject_cast<QLabel*>(grid->itemAtPosition(row, c)->widget())->text();
        return texts;
    }

    SensorDataPanel* panel;
};

// Lines of "debug.log" that are this info line exactly.
int infoLineCount(const QString& text)
{
    int n = 0;
    for (const QString& line : appLogLines())
        n += line.endsWith(QStringLiteral("[I]: ") + text) ? 1 : 0;
    return n;
}

} // namespace

class TestFormBaseIdentification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void windowTakesItsSettingsFromTheIdentifiedProfile_data();
    void windowTakesItsSettingsFromTheIdentifiedProfile();
    void noiseTakenForTheReplyIsLoggedBounded();

private:
    DeviceEmulator emulator;
    std::unique_ptr<form_base> window;
    QList<Box> boxes;
};

void TestFormBaseIdentification::initTestCase()
{
    QVERIFY(emulator.start(QDir::current().filePath(QStringLiteral("tty-ident"))));
    window = std::make_unique<form_base>();
    scriptBoxes(*window, &boxes);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The probe frame must tell the presets apart, or the panel check below proves nothing.
    const QStringList rfu = probeEulerTexts(OrientationPreset::RfuEnu312);
    const QStringList flu = probeEulerTexts(OrientationPreset::FluNwuZyx);
    for (int i = 0; i < 3; ++i)
        QVERIFY2(rfu.at(i) != flu.at(i), qPrintable(rfu.join(' ') + " / " + flu.join(' ')));
}

void TestFormBaseIdentification::cleanupTestCase()
{
    window.reset();
    emulator.stop();
}

void TestFormBaseIdentification::cleanup()
{
    // A failed row must not leave the next one a connected window or a stored override.
    FormBaseProbe probe(*window);
    if (probe.linkUp())
        probe.action("action_serial_stop")->trigger();
    QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
    settings.remove(QStringLiteral("DISPLAY_OVERRIDES"));
    settings.sync();
    emulator.setModelLine(QString());
    boxes.clear();
}

void TestFormBaseIdentification::windowTakesItsSettingsFromTheIdentifiedProfile_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("modelLine");       // empty: the model's own
    QTest::addColumn<QString>("overrideModel");   // row name the override is stored under; empty: none
    QTest::addColumn<int>("overrideValue");
    QTest::addColumn<bool>("answers");
    QTest::addColumn<QString>("reportedLine");    // the model line the log line names
    QTest::addColumn<ProductKey>("key");
    QTest::addColumn<bool>("resolved");
    QTest::addColumn<TransportRole>("role");
    QTest::addColumn<OrientationPreset>("preset");
    QTest::addColumn<bool>("showNodeId");

    using K = ProductKey;
    using R = TransportRole;
    const OrientationPreset flu = OrientationPreset::FluNwuZyx;
    const OrientationPreset rfu = OrientationPreset::RfuEnu312;
    const QString none;

    // The emulator's own models.
    QTest::newRow("Legacy") << Model::Legacy << none << none << 0 << true << "KV310" << K::KV310 << true
                            << R::DirectSingleNode << flu << true;
    QTest::newRow("Kv50") << Model::Kv50 << none << none << 0 << true << "QX210" << K::QX210 << true
                          << R::DirectSingleNode << rfu << false;
    QTest::newRow("Gateway") << Model::Gateway << none << none << 0 << true << "KV310GW"
                             << K::LegacyWirelessGateway62_63 << true << R::WirelessGateway << flu << true;
    // No reply: nothing is taken, the preset of the last device stays (checked separately below).
    QTest::newRow("Silent") << Model::Silent << none << none << 0 << false << none << K::Unknown << false
                            << R::Unknown << rfu << false;
    QTest::newRow("Unknown") << Model::Unknown << none << none << 0 << true << "MT-900 Sensor"
                             << K::UnknownLegacy << false << R::DirectSingleNode << flu << true;

    // Other model lines, through aliases and through the fallback rules.
    QTest::newRow("KV320") << Model::Legacy << "KV320" << none << 0 << true << "KV320" << K::KV320 << true
                           << R::DirectSingleNode << flu << true;
    QTest::newRow("NW-TK70 Dongle") << Model::Gateway << "NW-TK70 Dongle" << none << 0 << true << "NW-TK70 Dongle"
                                    << K::LegacyWirelessGateway62_63 << true << R::WirelessGateway << flu << true;
    QTest::newRow("QX230") << Model::Kv50 << "QX230" << none << 0 << true << "QX230" << K::QX230 << true
                           << R::DirectSingleNode << rfu << false;
    QTest::newRow("unknown QX with UUID") << Model::Kv50 << "QX900" << none << 0 << true << "QX900"
                                          << K::UnknownKv50 << false << R::DirectSingleNode << rfu << false;
    QTest::newRow("unknown GW") << Model::Gateway << "RX-8 GW" << none << 0 << true << "RX-8 GW"
                                << K::UnknownGateway62_63 << false << R::WirelessGateway << flu << true;

    // Stored overrides win over the profile's default, under the identified row's name.
    QTest::newRow("QX210 override 1") << Model::Kv50 << none << "QX210" << 1 << true << "QX210" << K::QX210
                                      << true << R::DirectSingleNode << flu << false;
    QTest::newRow("fallback override 0") << Model::Unknown << none << "UnknownLegacy" << 0 << true
                                         << "MT-900 Sensor" << K::UnknownLegacy << false << R::DirectSingleNode
                                         << rfu << true;
}

void TestFormBaseIdentification::windowTakesItsSettingsFromTheIdentifiedProfile()
{
    QFETCH(Model, model);
    QFETCH(QString, modelLine);
    QFETCH(QString, overrideModel);
    QFETCH(int, overrideValue);
    QFETCH(bool, answers);
    QFETCH(QString, reportedLine);
    QFETCH(ProductKey, key);
    QFETCH(bool, resolved);
    QFETCH(TransportRole, role);
    QFETCH(OrientationPreset, preset);
    QFETCH(bool, showNodeId);

    FormBaseProbe probe(*window);
    emulator.setModel(model);
    emulator.setModelLine(modelLine);
    emulator.setFrameKind(frame_encoder::FrameKind::Items);
    emulator.setOutputEnabled(true);
    emulator.clearReceivedCommands();
    if (!overrideModel.isEmpty()) {
        QSettings settings(QStringLiteral("param.ini"), QSettings::IniFormat);
        settings.setValue(kOverrideKey.arg(overrideModel), overrideValue);
        settings.sync();
    }
    const OrientationPreset presetBefore = probe.preset();
    const QString logLine = QStringLiteral("product-info resolved model=\"%1\" profile=%2 known=%3 transport=%4")
                                .arg(reportedLine, product_profile::toString(key),
                                     resolved ? QStringLiteral("true") : QStringLiteral("false"),
                                     product_profile::toString(role));
    const int logLinesBefore = infoLineCount(logLine);
    const int anyResolvedBefore = appLogCount(QStringLiteral("product-info resolved "));

    connectThroughDialog(*window, emulator.portName());
    QVERIFY(probe.linkUp());

    const StreamSnapshot& snapshot = probe.dispatcher()->snapshot();
    const QString connected = emulator.portName() + QStringLiteral(" | 115200 Connected...");
    if (answers) {
        QVERIFY(probe.productInfoKnown());
        QCOMPARE(probe.detected().key, key);
        QCOMPARE(probe.detected().modelLine, reportedLine);
        QVERIFY(!probe.retryTimer()->isActive());
        QVERIFY(snapshot.productInfoReady);
        QCOMPARE(infoLineCount(logLine), logLinesBefore + 1);
        QCOMPARE(appLogCount(QStringLiteral("product-info resolved ")), anyResolvedBefore + 1);
        QCOMPARE(probe.preset(), preset);
    } else {
        QVERIFY(!probe.productInfoKnown());
        // Frames flow again after the read, so the retries give way to the stream.
        QTRY_VERIFY_WITH_TIMEOUT(probe.deferred(), kTimeoutMs);
        QVERIFY(!probe.retryTimer()->isActive());
        QVERIFY(!snapshot.productInfoReady);
        QCOMPARE(appLogCount(QStringLiteral("product-info resolved ")), anyResolvedBefore);
        QCOMPARE(probe.preset(), presetBefore);
    }
    QCOMPARE(snapshot.productProfileResolved, resolved);
    QCOMPARE(snapshot.transportRole, role);
    QCOMPARE(probe.transportRole(), role);
    QCOMPARE(probe.threed()->orientationPreset(), probe.preset());

    const QString suffix = !answers   ? QStringLiteral(" | Product info deferred during live stream.")
                           : resolved ? QString()
                                      : QStringLiteral(" | Using fallback product profile.");
    QTRY_COMPARE_WITH_TIMEOUT(probe.status(), connected + suffix, kTimeoutMs);

    // The panel after one frame of known content: its node-id pair and the Euler angles derived
    // for the preset in use. The read switched the output on again at its end; once the device
    // has taken that, its stream is stopped so that the probe frame is the last one shown.
    QTRY_VERIFY_WITH_TIMEOUT(emulator.receivedCommands().contains(QStringLiteral("AT+EOUT=1")), kTimeoutMs);
    emulator.setOutputEnabled(false);
    emulator.sendPayload(probePayload());
    PanelView panel(*window);
    QTRY_COMPARE_WITH_TIMEOUT(panel.idValue(), QString::number(kProbeNodeId), kTimeoutMs);
    QCOMPARE(!panel.idTitle()->isHidden(), showNodeId);
    QCOMPARE(panel.euler(), probeEulerTexts(probe.preset()));
    // A frame of no known family leaves the role as the identification handed it over.
    QCOMPARE(probe.dispatcher()->snapshot().transportRole, role);

    probe.action("action_serial_stop")->trigger();
    QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes.first().text));
}

void TestFormBaseIdentification::noiseTakenForTheReplyIsLoggedBounded()
{
    // 64 KiB of bytes of every value but the line breaks: the whole reply's first line, so it is
    // taken for the model's name.
    std::mt19937 random(9);
    QString noise;
    while (noise.size() < 65536) {
        const QChar c(ushort(random() % 256));
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            noise += c;
    }
    FormBaseProbe probe(*window);
    emulator.setModel(Model::Legacy);
    emulator.setModelLine(noise);
    emulator.setFrameKind(frame_encoder::FrameKind::Items);
    emulator.setOutputEnabled(true);
    const qint64 logBefore = QFileInfo(QStringLiteral("debug.log")).size();

    connectThroughDialog(*window, emulator.portName());
    QVERIFY(probe.linkUp());
    QVERIFY(probe.productInfoKnown());
    const QString model = noise.simplified();  // as the resolver keeps its lines
    QCOMPARE(probe.detected().modelLine, model);
    QVERIFY(model.size() > 60000);

    // The identification names the model by its first 256 bytes and its length; the read's own
    // lines are bounded alike, so the connect adds a few KB, not the reply once or twice over.
    const QString named = QStringLiteral("product-info resolved model=\"%1 [... %2 bytes in all]\"")
                              .arg(model.left(256), QString::number(model.size()));
    QCOMPARE(appLogCount(named), 1);
    const qint64 added = QFileInfo(QStringLiteral("debug.log")).size() - logBefore;
    QVERIFY2(added < 16384, qPrintable(QString::number(added)));

    probe.action("action_serial_stop")->trigger();
    QVERIFY2(boxes.isEmpty(), boxes.isEmpty() ? "" : qPrintable(boxes.first().text));
}

TAVIK_TEST_MAIN_WIDGETS(TestFormBaseIdentification)
#include "tst_form_base_identification.moc"
