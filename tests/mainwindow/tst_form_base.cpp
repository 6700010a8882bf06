// The main window on its own and with an identified device: what construction builds, the orientation
// preset chosen from the identification and the per-model override, the interface font size, the
// language menu, and the samples handed to the gateway dashboard.

#include "app_language_manager.h"
#include "attitude_convention.h"
#include "device_emulator.h"
#include "form_base_probe.h"
#include "product_resolver.h"
#include "test_main_widgets.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QSettings>
#include <QStatusBar>
#include <QToolButton>

#include <cmath>
#include <limits>
#include <memory>

// Lets the data tables carry a ProductKey in a QVariant column; the macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(ProductKey)


namespace {

using namespace mw_test;

// Opens the file in the working directory afresh at each call. A value set on the returned
// temporary is written out when that temporary is destroyed at the end of the statement, so the
// next reader sees it.
QSettings params()
{
    return QSettings(QStringLiteral("param.ini"), QSettings::IniFormat);
}

// For "KV310" this gives DISPLAY_OVERRIDES/KV310/orientation_preset, so each model has an entry of
// its own.
QString overrideKey(const QString& model)
{
    return QStringLiteral("DISPLAY_OVERRIDES/%1/orientation_preset").arg(model);
}

// A file that does not exist is no error here; the result of the removal is ignored.
void clearParams()
{
    QFile::remove(QStringLiteral("param.ini"));
}

// Builds the result of an identification by hand, so that a preset can be resolved without any
// link.
DetectedDevice deviceWith(ProductKey key)
{
    DetectedDevice device;
    device.valid = true;
    device.key = key;
    device.profile = product_profile::tryProfile(key);
    return device;
}

// An emulated device on a symlink in the test's working directory.
struct Device
{
    // The counter gives each device of the run a new link name, ttyIMU-1, then ttyIMU-2, so a
    // later one cannot collide with an earlier one. A failed start is only warned about, and the
    // object is still built.
    explicit Device(DeviceEmulator::Model model)
    {
        static int serial = 0;
        emulator.setModel(model);
        const QString link = QDir::current().filePath(QStringLiteral("ttyIMU-%1").arg(++serial));
        if (!emulator.start(link))
            qWarning("emulator did not start");
    }
    QString path() const { return emulator.portName(); }
    DeviceEmulator emulator;
};

// Sets only the number and the time; each test fills in the fields and the has... flags it needs.
NodeSnapshot node(uint8_t id, uint32_t ts)
{
    NodeSnapshot n;
    n.id = id;
    n.timestampMs = ts;
    return n;
}

} // namespace

// The slots run in the order of their declaration, and the application font and the language
// belong to the whole process. The language test therefore stands last: menuFontTakesAnyFamilyName
// counts on no language having been applied before it.
class TestFormBase : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and before each row of a data table, so no window reads what an
    // earlier one stored.
    void init() { clearParams(); }

    void constructionLeavesOnlyTheAlwaysUsableEntries();
    void firstStartWritesTheSmallFontSize();
    void fontSizeEntriesReachEveryWidgetAndPersist();
    void storedFontSizeIsUsedUpToTheLargest_data();
    void storedFontSizeIsUsedUpToTheLargest();
    void menuFontTakesAnyFamilyName();
    void presetFromIdentification_data();
    void presetFromIdentification();
    void overrideStoredOnlyAfterIdentificationUnderTheModelsKey();
    void gatewaySamplesFollowTheDisplayRule();
    void stopWithoutALinkOnlyResets();
    void languageMenuListsEveryLanguageAndFollowsTheCurrentOne();
};

void TestFormBase::constructionLeavesOnlyTheAlwaysUsableEntries()
{
    form_base window;
    FormBaseProbe probe(window);
    QCOMPARE(window.windowTitle(), QStringLiteral("TAVIK-IMU V1.3.6"));
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QCOMPARE(probe.statistics(), QStringLiteral("T:0B/s(0%) R:0B/s(0%)"));
    QVERIFY(probe.child<QWidget>("GB_wireless")->isHidden());

    // The name is passed as the message because a failure inside the loop would otherwise not tell
    // which entry it was.
    for (const char* name : {"action_serial_open", "action_serial_stop", "actionFontSmall", "actionFontMedium",
                             "actionFontBig", "actionAbout"})
        QVERIFY2(probe.action(name)->isEnabled(), name);
    for (const char* name : {"action3D_view", "actionDevice_Settiing", "actionFFT_Chart", "action_firmware_update",
                             "action_export_data", "actionRaw_Data_Converter"})
        QVERIFY2(!probe.action(name)->isEnabled(), name);

    // The dashboard entries sit before "3D View"; the gateway one is shown, but disabled.
    auto* charts = probe.child<QMenu>("menuCharts");
    const QList<QAction*> entries = charts->actions();
    QCOMPARE(entries.size(), 4);
    QCOMPARE(entries.at(0)->text(), QStringLiteral("Sensor Dashboard"));
    QCOMPARE(entries.at(1)->text(), QStringLiteral("Wireless Gateway Dashboard"));
    QVERIFY(!entries.at(0)->isEnabled());
    QVERIFY(entries.at(1)->isVisible());
    QVERIFY(!entries.at(1)->isEnabled());
    // Compares the action itself, not its text, so this fixes the place of the two dashboard
    // entries in front of it.
    QCOMPARE(entries.at(2), probe.action("action3D_view"));

    // The language menu is reached through the corner button only.
    auto* others = probe.child<QMenu>("menuLanguage_2");
    auto* languageMenu = probe.child<QMenu>("menuSet_Language");
    QVERIFY(!others->actions().contains(languageMenu->menuAction()));
    auto* button = window.menuBar()->cornerWidget(Qt::TopRightCorner)->findChild<QToolButton*>(
        QStringLiteral("languageMenuButton"));
    QVERIFY(button);
    QCOMPARE(button->menu(), languageMenu);
    QVERIFY(button->isEnabled());
    QCOMPARE(button->toolTip(), QStringLiteral("Set Language"));
    QVERIFY(!button->icon().isNull());

    // The numeric panel took the designer label's place; the labels sit in the status bar.
    auto* scroll = probe.child<QScrollArea>("sensorDataScrollArea");
    QCOMPARE(scroll->parentWidget(), probe.child<QGroupBox>("GB_text_display"));
    QVERIFY(probe.child<QLabel>("Label_sensor_data")->isHidden());
    QCOMPARE(probe.child<QLabel>("label_status")->parentWidget(), window.statusBar());

    QVERIFY(appLogCount(QStringLiteral("Ver: 1.3.6")) == 1);
    QVERIFY(appLogCount(QStringLiteral("Build Time: ")) == 1);
    QVERIFY(appLogCount(QStringLiteral("ui-thread=")) == 1);
}

void TestFormBase::firstStartWritesTheSmallFontSize()
{
    // Makes sure that the size read below was written by the constructor and not left over.
    QVERIFY(!QFile::exists(QStringLiteral("param.ini")));
    form_base window;
    QCOMPARE(params().value(QStringLiteral("Main/FONTSIZE")).toInt(), 9);
    QCOMPARE(QApplication::font().pointSize(), 9);
    QCOMPARE(FormBaseProbe(window).child<QMenu>("menuConnect")->font().pointSize(), 9);
}

void TestFormBase::fontSizeEntriesReachEveryWidgetAndPersist()
{
    form_base window;
    FormBaseProbe probe(window);
    // The window starts at 9, so the order 12, 10, 9 makes each trigger a real change; starting
    // with the small size would prove nothing.
    const std::pair<const char*, int> entries[] = {{"actionFontBig", 12}, {"actionFontMedium", 10}, {"actionFontSmall", 9}};
    for (const auto& [name, points] : entries) {
        probe.action(name)->trigger();
        QCOMPARE(probe.fontSize(), points);
        QCOMPARE(params().value(QStringLiteral("Main/FONTSIZE")).toInt(), points);
        // The size must arrive in four places: the window's own value, the settings file, the
        // application font, and the menus and status label, which are asked one by one.
        QCOMPARE(QApplication::font().pointSize(), points);
        QCOMPARE(probe.child<QMenu>("menuHelp")->font().pointSize(), points);
        QCOMPARE(probe.child<QMenu>("menuSet_Language")->font().pointSize(), points);
        QCOMPARE(probe.child<QLabel>("label_status")->font().pointSize(), points);
    }
}

// Two outcomes are kept apart: the size the window keeps and writes back, and whether it reaches
// the application font. A stored 400 is cut to 48 and applied, while 0 and -5 are kept as they are
// and leave the font alone.
void TestFormBase::storedFontSizeIsUsedUpToTheLargest_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("kept");     // the window's size, written back under Main/FONTSIZE
    QTest::addColumn<bool>("applied"); // false: the application font keeps the size it had
    QTest::newRow("in range") << "11" << 11 << true;
    QTest::newRow("small") << "2" << 2 << true;
    QTest::newRow("largest") << "48" << 48 << true;
    QTest::newRow("huge") << "400" << 48 << true;
    QTest::newRow("zero") << "0" << 0 << false;
    QTest::newRow("negative") << "-5" << -5 << false;
    // Text falls back to 9, the size of a first start, and is not treated like a stored 0.
    QTest::newRow("not a number") << "large" << 9 << true;
}

void TestFormBase::storedFontSizeIsUsedUpToTheLargest()
{
    QFETCH(QString, stored);
    QFETCH(int, kept);
    QFETCH(bool, applied);
    // A size no row uses, so that a font left alone is told from one set to the stored value.
    QFont before = QApplication::font();
    before.setPointSize(17);
    QApplication::setFont(before);
    // Has to come before the window is built, since the constructor reads the size.
    params().setValue(QStringLiteral("Main/FONTSIZE"), stored);

    form_base window;
    // For the row "-5" the window keeps -5 while the fonts stay at 17; for "400" both are 48.
    const int points = applied ? kept : 17;
    QCOMPARE(FormBaseProbe(window).fontSize(), kept);
    QCOMPARE(QApplication::font().pointSize(), points);
    QCOMPARE(FormBaseProbe(window).child<QMenu>("menuHelp")->font().pointSize(), points);
    // Compared as text, so the file must hold exactly the number kept: "48" for a stored "400",
    // "9" for "large".
    QCOMPARE(params().value(QStringLiteral("Main/FONTSIZE")).toString(), QString::number(kept));
}

// The family name must reach the menus through their fonts, whatever characters it holds.
void TestFormBase::menuFontTakesAnyFamilyName()
{
    // No language is applied in this process yet, so the application font's family stays.
    const QFont previous = QApplication::font();
    QFont odd = previous;
    // The quote and the brace would close a rule in a style sheet, and the rest would then be read
    // as a rule of its own for QMenu.
    const QString family = QStringLiteral("Odd'Family} QMenu {color: red");
    odd.setFamilies({family});
    QApplication::setFont(odd);
    {
        form_base window;
        FormBaseProbe probe(window);
        probe.action("actionFontBig")->trigger();
        auto* menu = probe.child<QMenu>("menuTools");
        // value(0) gives an empty string for an empty list, so a lost family fails the comparison
        // and does not stop the program.
        QCOMPARE(menu->font().families().value(0), family);
        QCOMPARE(menu->font().pointSize(), 12);
        // Nothing of the family ends up in a style sheet, where it could break the rules.
        QVERIFY(!window.styleSheet().contains(family));
        QVERIFY(!menu->styleSheet().contains(family));
    }
    // The application font outlives the window, so the odd family would otherwise carry over into
    // the next tests.
    QApplication::setFont(previous);
}

// The stored number 0 stands for RfuEnu312 and 1 for FluNwuZyx. Other numbers are ignored in
// favour of the profile's default, and without a profile default the result is RfuEnu312.
void TestFormBase::presetFromIdentification_data()
{
    QTest::addColumn<ProductKey>("key");
    // A QVariant, because a missing key must be told from a stored 0, which is a valid choice.
    QTest::addColumn<QVariant>("stored");  // invalid: no key at all
    QTest::addColumn<OrientationPreset>("expected");
    const QVariant none;
    // KV310's profile default is FluNwuZyx, QX210's RfuEnu312, and the Unknown row has none.
    QTest::newRow("missing, profile FLU") << ProductKey::KV310 << none << OrientationPreset::FluNwuZyx;
    QTest::newRow("missing, profile RFU") << ProductKey::QX210 << none << OrientationPreset::RfuEnu312;
    QTest::newRow("missing, profile Unknown") << ProductKey::Unknown << none << OrientationPreset::RfuEnu312;
    // This row and the next choose the preset opposite to the profile's default, so they pass only
    // if the override wins.
    QTest::newRow("0 over FLU default") << ProductKey::KV310 << QVariant(0) << OrientationPreset::RfuEnu312;
    QTest::newRow("1 over RFU default") << ProductKey::QX210 << QVariant(1) << OrientationPreset::FluNwuZyx;
    QTest::newRow("1 over Unknown") << ProductKey::Unknown << QVariant(1) << OrientationPreset::FluNwuZyx;
    QTest::newRow("2 ignored") << ProductKey::KV310 << QVariant(2) << OrientationPreset::FluNwuZyx;
    QTest::newRow("-1 ignored") << ProductKey::KV310 << QVariant(-1) << OrientationPreset::FluNwuZyx;
    QTest::newRow("5 ignored") << ProductKey::QX210 << QVariant(5) << OrientationPreset::RfuEnu312;
    // Text converts to the number 0, so it selects RfuEnu312 and does not fall back to KV310's own
    // default as 2 or -1 do.
    QTest::newRow("text reads as 0") << ProductKey::KV310 << QVariant(QStringLiteral("tilted"))
                                     << OrientationPreset::RfuEnu312;
    QTest::newRow("fallback row") << ProductKey::UnknownLegacy << QVariant(1) << OrientationPreset::FluNwuZyx;
}

void TestFormBase::presetFromIdentification()
{
    QFETCH(ProductKey, key);
    QFETCH(QVariant, stored);
    QFETCH(OrientationPreset, expected);
    // Rows without a value write nothing, which leaves the key absent.
    if (stored.isValid())
        params().setValue(overrideKey(product_profile::toString(key)), stored);
    form_base window;
    QCOMPARE(window.resolveOrientationPreset(deviceWith(key)), expected);
    // A device without a profile row of its own is read with the Unknown row.
    DetectedDevice bare;
    bare.key = key;
    // Checked only without an override, which would hide the default. A bare KV310 gives RfuEnu312
    // although the KV310 profile says FluNwuZyx, which shows that the default comes from the
    // device's profile and not from its key.
    if (!stored.isValid())
        QCOMPARE(window.resolveOrientationPreset(bare), OrientationPreset::RfuEnu312);
}

// Follows one window through three states: no device, a known model connected twice, and a model
// known only through a fallback row. The choice must always reach the 3D view, but it is stored
// only when there is a model to store it under.
void TestFormBase::overrideStoredOnlyAfterIdentificationUnderTheModelsKey()
{
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);

    // Without an identified model there is no name for the key, so the view changes and the file
    // gets no DISPLAY_OVERRIDES group.
    probe.userPresetChange(OrientationPreset::FluNwuZyx);
    QVERIFY(!params().childGroups().contains(QStringLiteral("DISPLAY_OVERRIDES")));
    QCOMPARE(probe.threed()->orientationPreset(), OrientationPreset::FluNwuZyx);

    {
        Device device(DeviceEmulator::Model::Legacy);
        connectThroughDialog(window, device.path());
        QVERIFY(probe.productInfoKnown());
        QCOMPARE(probe.detected().key, ProductKey::KV310);
        // The profile's default, not stored: an identification writes no override.
        QCOMPARE(probe.preset(), OrientationPreset::FluNwuZyx);
        QVERIFY(!params().contains(overrideKey(QStringLiteral("KV310"))));

        probe.userPresetChange(OrientationPreset::RfuEnu312);
        QCOMPARE(params().value(overrideKey(QStringLiteral("KV310"))).toInt(), 0);
        // The link is closed while the emulator is still alive; the window outlives the device of
        // this block.
        probe.action("action_serial_stop")->trigger();

        // The next identification of the model applies the override to the views.
        probe.threed()->setOrientationPreset(OrientationPreset::FluNwuZyx);
        connectThroughDialog(window, device.path());
        QVERIFY(probe.productInfoKnown());
        QCOMPARE(probe.preset(), OrientationPreset::RfuEnu312);
        QCOMPARE(probe.threed()->orientationPreset(), OrientationPreset::RfuEnu312);
        probe.action("action_serial_stop")->trigger();
    }
    {
        // A model no alias names is identified by a fallback row and stored under that row's name.
        Device device(DeviceEmulator::Model::Unknown);
        connectThroughDialog(window, device.path());
        QVERIFY(probe.productInfoKnown());
        QVERIFY(product_profile::isFallbackKey(probe.detected().key));
        probe.userPresetChange(OrientationPreset::FluNwuZyx);
        // The fallback model gets its own 1 while KV310 keeps its 0, so a choice for one model
        // does not leak into another.
        QCOMPARE(params().value(overrideKey(product_profile::toString(probe.detected().key))).toInt(), 1);
        QCOMPARE(params().value(overrideKey(QStringLiteral("KV310"))).toInt(), 0);
        probe.action("action_serial_stop")->trigger();
    }
    // The whole run must raise no message box; if one came up, its text becomes the failure
    // message.
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.value(0).text));
}

// One frame holds three kinds of node: with Euler angles, with a quaternion only, and with
// neither. The samples come back in the order of the nodes, and index 3 of acc, gyr and mag holds
// the length of the vector in indices 0 to 2.
void TestFormBase::gatewaySamplesFollowTheDisplayRule()
{
    form_base window;
    FormBaseProbe probe(window);
    DecodedFrame frame;
    frame.gatewayTimestampMs = 777;

    // Has both forms of attitude, so the checks on eul below show that the node's own angles win
    // over those of its quaternion.
    NodeSnapshot withEuler = node(3, 120);
    withEuler.hasEuler = true;
    withEuler.hasQuaternion = true;
    withEuler.eul[0] = 10.0f;
    withEuler.eul[1] = -20.0f;
    withEuler.eul[2] = 30.0f;
    withEuler.quat[0] = 0.7071068f;
    withEuler.quat[3] = 0.7071068f;
    withEuler.acc[0] = 3.0f;
    withEuler.acc[1] = 4.0f;
    // The square of 3e30 is 9e60, far beyond the largest float of about 3.4e38, so a length
    // computed in float would become infinite instead of 5e30.
    withEuler.gyr[0] = 3e30f;
    withEuler.gyr[1] = 4e30f;

    NodeSnapshot quaternionOnly = node(7, 0);
    quaternionOnly.hasQuaternion = true;
    quaternionOnly.quat[0] = 0.7071068f;
    quaternionOnly.quat[1] = 0.7071068f;
    // One NaN component must make the length NaN as well, so a bad reading stays visible.
    quaternionOnly.mag[2] = std::numeric_limits<float>::quiet_NaN();

    // Both attitude flags are left unset, although an angle is filled in.
    NodeSnapshot nothing = node(9, 0);
    nothing.eul[0] = 1.5f;
    nothing.acc[2] = std::numeric_limits<float>::infinity();

    frame.nodes = {withEuler, quaternionOnly, nothing};
    const QList<WirelessGatewayNodeSample> samples = window.buildWirelessDashboardSamples(frame);
    QCOMPARE(samples.size(), 3);

    QCOMPARE(samples[0].nodeId, uint8_t(3));
    QCOMPARE(samples[0].timestampMs, 120u);
    QCOMPARE(samples[0].eul[0], 10.0f);
    QCOMPARE(samples[0].eul[2], 30.0f);
    // The square root of 3 * 3 + 4 * 4 is 5.
    QCOMPARE(samples[0].acc[3], 5.0f);
    QCOMPARE(samples[0].gyr[3], 5e30f);  // no overflow on the way
    QCOMPARE(samples[0].quat[3], 0.7071068f);

    // Without Euler angles of its own the node shows the ones of its quaternion for the preset.
    const NormalizedAttitude derived = attitude_convention::normalizeAttitude(quaternionOnly, probe.preset());
    QVERIFY(derived.valid);
    QCOMPARE(samples[1].timestampMs, 777u);  // no node time: the frame's gateway time
    QCOMPARE(samples[1].eul[0], derived.eulerDeg.x());
    QCOMPARE(samples[1].eul[1], derived.eulerDeg.y());
    QCOMPARE(samples[1].eul[2], derived.eulerDeg.z());
    QVERIFY(std::isnan(samples[1].mag[3]));
    QCOMPARE(samples[1].quat[1], 0.7071068f);

    // No attitude at all: the node's own fields stand.
    QCOMPARE(samples[2].eul[0], 1.5f);
    QVERIFY(std::isinf(samples[2].acc[3]));

    // Another preset derives other angles for the same quaternion.
    probe.userPresetChange(OrientationPreset::FluNwuZyx);
    const NormalizedAttitude other = attitude_convention::normalizeAttitude(quaternionOnly, OrientationPreset::FluNwuZyx);
    QCOMPARE(window.buildWirelessDashboardSamples(frame)[1].eul[0], other.eulerDeg.x());

    // A 0x62 frame has no gateway time: a node without its own keeps 0.
    frame.gatewayTimestampMs = 0;
    QCOMPARE(window.buildWirelessDashboardSamples(frame)[1].timestampMs, 0u);
}

// The stop entry is enabled even when nothing is connected, so triggering it must be harmless: no
// message box, no running timer, and the port can still be opened.
void TestFormBase::stopWithoutALinkOnlyResets()
{
    form_base window;
    FormBaseProbe probe(window);
    QList<Box> boxes;
    scriptBoxes(window, &boxes);
    probe.action("action_serial_stop")->trigger();
    QCOMPARE(probe.status(), QStringLiteral("Unconnected..."));
    QVERIFY(probe.action("action_serial_open")->isEnabled());
    QVERIFY(!probe.viewTimer()->isActive());
    QVERIFY(!probe.retryTimer()->isActive());
    QVERIFY(boxes.isEmpty());
}

void TestFormBase::languageMenuListsEveryLanguageAndFollowsTheCurrentOne()
{
    AppLanguageManager* manager = AppLanguageManager::instance();
    // No stored language and a declined first-run question: the recommended language, unstored.
    manager->setFirstRunPicker([](const QList<AppLanguageSpec>&, const QString&, int) { return std::optional<int>(); });
    QVERIFY(manager->initialize());
    form_base window;
    FormBaseProbe probe(window);
    auto* menu = probe.child<QMenu>("menuSet_Language");
    const QList<QAction*> entries = menu->actions();
    // The entries must match the manager's list in number and order, each with the display name as
    // its text and the setting as its data.
    QCOMPARE(entries.size(), manager->languages.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i]->text(), manager->languages[i].displayName);
        QCOMPARE(entries[i]->data().toString(), manager->languages[i].setting);
    }
    // Collects the settings of all checked entries, so comparing with a list of one proves that
    // exactly one is checked.
    auto checked = [&] {
        QStringList settings;
        for (QAction* action : menu->actions())
            if (action->isChecked())
                settings << action->data().toString();
        return settings;
    };
    QCOMPARE(checked(), QStringList{manager->currentSetting});

    // Remembered before the loop, which ends with it and so leaves the process in the language it
    // began with.
    const QString start = manager->currentSetting;
    for (const QString& setting : {QStringLiteral("JA"), QStringLiteral("KO"), start}) {
        for (QAction* action : menu->actions())
            if (action->data().toString() == setting)
                action->trigger();
        // Each trigger has to change three things together: the manager's setting, the one checked
        // entry and the window title, which must equal what appWindowTitle gives in the new
        // language.
        QCOMPARE(manager->currentSetting, setting);
        QCOMPARE(checked(), QStringList{setting});
        QCOMPARE(window.windowTitle(), window.appWindowTitle());
    }
}

TAVIK_TEST_MAIN_WIDGETS(TestFormBase)
#include "tst_form_base.moc"
