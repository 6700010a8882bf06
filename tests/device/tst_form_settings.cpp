// The settings window against the device emulator on a pseudo-terminal, through the real port on
// its own thread and the command broker: identification of every model, the read-back into the
// controls, saving, hotkeys, the command line, closing and the language change. Each case opens
// its own device, so a restart or a stopped output never leaks into the next one.

#include "command_broker.h"
#include "device_emulator.h"
#include "form_settings.h"
#include "product_profile.h"
#include "qx_uart_port.h"
#include "settings_command_adapter.h"
#include "test_main_widgets.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <cmath>
#include <memory>
#include <random>

Q_DECLARE_METATYPE(DeviceEmulator::Model)

namespace {

// Generous: CI machines are slow and run suites in parallel.
constexpr int kTimeoutMs = 20000;

using Model = DeviceEmulator::Model;

// The emulated device, the port talking to it and a settings window using the broker on that
// port, as the main window wires them. Declared so that the window goes first and the port last.
class Rig
{
public:
    Rig()
    {
        QObject::connect(port.get(), &QxUartPort::serialRecv, &context,
                         [this](const QByteArray& chunk) { received += chunk; });
        QObject::connect(&broker, &CommandBroker::serialSend, &context,
                         [this](const QByteArray& bytes) { sent.append(bytes); });
        broker.attachPort(port.get());
        window.set_command_broker(&broker);
        window.set_baud(115200);
    }

    // Starts the device and opens the port; returns once the device's stream gets through.
    // Callers check QTest::currentTestFailed() afterwards.
    void connect(Model model, const DeviceEmulator::Settings& settings = DeviceEmulator::Settings())
    {
        device.setModel(model);
        device.setSettings(settings);
        QVERIFY(device.start());
        QVERIFY(port->openUART(device.portName(), 115200));
        QTRY_VERIFY_WITH_TIMEOUT(!received.isEmpty(), kTimeoutMs);
        device.clearReceivedCommands();
        sent.clear();
    }

    template<class T>
    T* child(const char* name) const
    {
        T* widget = window.findChild<T*>(QString::fromLatin1(name));
        if (!widget)
            qWarning("no widget %s", name);
        return widget;
    }

    QString terminal() const { return child<QTextBrowser>("TB_Termial")->toPlainText(); }
    QString status() const { return window.findChild<QStatusBar*>()->currentMessage(); }

    QStringList sentTexts() const
    {
        QStringList texts;
        for (const QByteArray& bytes : sent)
            texts << QString::fromLatin1(bytes);
        return texts;
    }

    DeviceEmulator device;
    std::unique_ptr<QxUartPort> port{new QxUartPort};
    CommandBroker broker;
    form_settings window;
    QObject context;
    QByteArray received;
    QList<QByteArray> sent;
};

// A close from the window system (the title bar's close button) reaches the widget as a
// spontaneous close event through its window; QWidget::close() is the program's close.
void closeAsUser(QWidget& widget)
{
    QVERIFY(widget.windowHandle());
    QCloseEvent event;
    QCoreApplication::sendEvent(widget.windowHandle(), &event);
}

// What a button shows: "&&" is one ampersand, a single "&" marks the mnemonic and is not shown.
QString visibleText(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                shown += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        shown += text.at(i);
    }
    return shown;
}

QStringList replyLines(const QByteArray& reply)
{
    return QString::fromLatin1(reply).split(QRegularExpression(QStringLiteral("[\r\n]")), Qt::SkipEmptyParts);
}

// The reply windows the broker was asked for, in order, from its "command send" log lines.
QList<int> loggedWindows()
{
    QFile file(QStringLiteral("debug.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression sendLine(QStringLiteral("command send window_ms=(\\d+) "));
    QList<int> windows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QRegularExpressionMatch m = sendLine.match(line);
        if (m.hasMatch())
            windows << m.captured(1).toInt();
    }
    return windows;
}

const QStringList kReadCommands{"AT+EOUT=0", "AT+EOUT=0", "AT+EOUT=0", "AT+INFO"};

} // namespace

class TestFormSettings : public QObject
{
    Q_OBJECT

private slots:
    void identificationResolvesEachModel_data();
    void identificationResolvesEachModel();
    void identificationWithoutAnAnswer_data();
    void identificationWithoutAnAnswer();
    void replyWindowsFollowTheRate_data();
    void replyWindowsFollowTheRate();

    void showingReadsBackTheSettings_data();
    void showingReadsBackTheSettings();
    void deviceTextIsShownAsPlainText();
    void noiseTakenForTheReplyIsLoggedBounded();

    void saveSendsTheSequenceAndTheDeviceKeepsIt_data();
    void saveSendsTheSequenceAndTheDeviceKeepsIt();
    void saveWritesOnlyWhatTheDeviceReportedOrTheUserChose_data();
    void saveWritesOnlyWhatTheDeviceReportedOrTheUserChose();
    void unsupportedRateBlocksSaving();
    void commandsDuringASaveAreRefused();

    void hotkeysSendTheirCommand_data();
    void hotkeysSendTheirCommand();
    void commandLineAndClear();

    void userCloseSwitchesOutputOn();
    void programCloseSendsNothing();
    void userCloseDuringASaveResumesOutputAfterIt();

    void englishShowsOneAmpersandAndDesignerTextsReturn();
};

// ------------------------------------------------------------------ identification

void TestFormSettings::identificationResolvesEachModel_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<ProductKey>("key");
    QTest::addColumn<ProtocolFamily>("family");
    QTest::addColumn<bool>("directNode");
    QTest::addColumn<bool>("gateway");
    QTest::addColumn<OrientationPreset>("preset");
    QTest::addColumn<bool>("showNodeId");

    QTest::newRow("AT-set module") << Model::Legacy << ProductKey::KV310 << ProtocolFamily::LegacyAt << true << false
                                   << OrientationPreset::FluNwuZyx << true;
    QTest::newRow("LOG/CONFIG module") << Model::Kv50 << ProductKey::QX210 << ProtocolFamily::Kv50 << true << false
                                       << OrientationPreset::RfuEnu312 << false;
    QTest::newRow("gateway") << Model::Gateway << ProductKey::LegacyWirelessGateway62_63 << ProtocolFamily::LegacyAt
                             << false << true << OrientationPreset::FluNwuZyx << true;
    // No alias matches: the fallback rules still give a usable profile.
    QTest::newRow("unknown model line") << Model::Unknown << ProductKey::UnknownLegacy << ProtocolFamily::LegacyAt
                                        << true << false << OrientationPreset::FluNwuZyx << true;
}

void TestFormSettings::identificationResolvesEachModel()
{
    QFETCH(Model, model);
    QFETCH(ProductKey, key);
    QFETCH(ProtocolFamily, family);
    QFETCH(bool, directNode);
    QFETCH(bool, gateway);
    QFETCH(OrientationPreset, preset);
    QFETCH(bool, showNodeId);

    Rig rig;
    rig.connect(model);
    if (QTest::currentTestFailed())
        return;

    const QStringList lines = rig.window.get_prod_info();

    QCOMPARE(lines, replyLines(rig.device.infoReply()));
    const DetectedDevice& found = rig.window.detectedDevice;
    QVERIFY(found.valid);
    QCOMPARE(found.key, key);
    QVERIFY(found.profile);
    QCOMPARE(found.profile->key, key);
    QCOMPARE(found.profile->protocolFamily, family);
    QCOMPARE(found.profile->directNode, directNode);
    QCOMPARE(found.profile->gateway, gateway);
    QCOMPARE(found.profile->defaultOrientationPreset, preset);
    QCOMPARE(found.profile->showNodeId, showNodeId);

    // Stop three times, read, and switch the output on again for the live views.
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.receivedCommands(), kReadCommands + QStringList{"AT+EOUT=1"}, kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(rig.device.outputEnabled(), kTimeoutMs);
    // The echo is the read's command line; the reply shown is the resume command's (followed by
    // whatever frames the resumed stream put into its window).
    QVERIFY2(rig.terminal().startsWith(QStringLiteral("->AT+INFO\nOK")), qPrintable(rig.terminal()));
    QVERIFY(!rig.window.isVisible());
}

void TestFormSettings::identificationWithoutAnAnswer_data()
{
    QTest::addColumn<QString>("setup");
    QTest::newRow("device never answers") << "silent";
    QTest::newRow("port not open") << "closed";
    QTest::newRow("no broker") << "no broker";
}

void TestFormSettings::identificationWithoutAnAnswer()
{
    QFETCH(QString, setup);

    Rig rig;
    if (setup == QLatin1String("silent")) {
        rig.connect(Model::Silent);
        if (QTest::currentTestFailed())
            return;
    } else if (setup == QLatin1String("no broker")) {
        rig.window.set_command_broker(nullptr);
    }
    // A previous identification must not survive an empty one.
    rig.window.detectedDevice.valid = true;
    rig.window.detectedDevice.key = ProductKey::KV310;
    rig.window.detectedDevice.profile = &product_profile::profile(ProductKey::KV310);

    const QStringList lines = rig.window.get_prod_info();

    QVERIFY(lines.isEmpty());
    QVERIFY(!rig.window.detectedDevice.valid);
    QCOMPARE(rig.window.detectedDevice.key, ProductKey::Unknown);
    QVERIFY(rig.window.detectedDevice.profile == nullptr);
    QVERIFY(rig.window.detectedDevice.lines.isEmpty());
    // No reply to show; a silent device's resumed stream may still fill the resume's window.
    QVERIFY2(rig.terminal().startsWith(QStringLiteral("->AT+INFO\n")), qPrintable(rig.terminal()));
    QVERIFY(!rig.terminal().contains(QStringLiteral("OK")));
    if (setup == QLatin1String("no broker")) {
        QVERIFY(rig.sent.isEmpty());
    } else {
        // The resume is sent even when nothing answered.
        QCOMPARE(rig.sentTexts(), QStringList({"AT+EOUT=0\r\n", "AT+EOUT=0\r\n", "AT+EOUT=0\r\n", "AT+INFO\r\n",
                                               "AT+EOUT=1\r\n"}));
    }
}

void TestFormSettings::replyWindowsFollowTheRate_data()
{
    QTest::addColumn<int>("baud");
    QTest::addColumn<int>("stopMs");
    QTest::addColumn<int>("readMs");

    QTest::newRow("4800") << 4800 << 57 << 1600;
    QTest::newRow("115200") << 115200 << 31 << 162;
    QTest::newRow("921600") << 921600 << 30 << 107;
    // Not a number in the port dialog: the default rate's windows, never an infinite byte time.
    QTest::newRow("0") << 0 << 31 << 162;
    QTest::newRow("negative") << -9600 << 31 << 162;
}

void TestFormSettings::replyWindowsFollowTheRate()
{
    QFETCH(int, baud);
    QFETCH(int, stopMs);
    QFETCH(int, readMs);

    Rig rig;
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    rig.window.set_baud(baud);
    QVERIFY(std::isfinite(rig.window.byteTimeMsValue()));
    QVERIFY(rig.window.byteTimeMsValue() > 0.0f);

    const qsizetype before = loggedWindows().size();
    QVERIFY(!rig.window.get_prod_info().isEmpty());
    QCOMPARE(rig.window.detectedDevice.key, ProductKey::KV310);
    QCOMPARE(loggedWindows().mid(before), QList<int>({stopMs, stopMs, stopMs, readMs, 50}));
}

// ------------------------------------------------------------------ read-back

void TestFormSettings::showingReadsBackTheSettings_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<int>("rateHz");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("rateShown");  // empty: the rate row is hidden
    QTest::addColumn<QString>("idShown");    // what the ID field shows; "hidden": the row is hidden
    QTest::addColumn<int>("modeShown");      // -1: the mode row is hidden
    QTest::addColumn<QString>("hotkeys");    // the hotkey group shown: "at", "kv50" or ""
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("info");
    QTest::addColumn<bool>("saveEnabled");
    QTest::addColumn<QString>("status");

    const QString ok = QStringLiteral("Read successfully.");
    QTest::newRow("AT-set module") << Model::Legacy << 200 << 7 << 0 << "200" << "7" << 0 << "at" << 0
                                   << "Build: 2024-03-18 10:42:07 FW 1.4.2" << true << ok;
    QTest::newRow("LOG/CONFIG module") << Model::Kv50 << 500 << 1 << 0 << "500" << "hidden" << 0 << "kv50" << 0
                                       << "Build: 2024-05-02 16:20:11 FW 2.0.3\r\n"
                                          "UUID: 4E1F0A3C-77B2-4D19-9C55-1A2B3C4D5E6F"
                                       << true << ok;
    // A gateway has no settings of its own: the terminal tab is all it shows.
    QTest::newRow("gateway") << Model::Gateway << 100 << 1 << 1 << "" << "hidden" << -1 << "at" << 1
                             << "Build: 2023-11-20 09:05:44 FW 1.1.0" << true << ok;
    QTest::newRow("rate the model does not list") << Model::Legacy << 250 << 3 << 1 << "Unsupported (250)" << "3" << 1
                                                  << "at" << 0 << "Build: 2024-03-18 10:42:07 FW 1.4.2" << false
                                                  << "Unsupported ODR. Save is disabled.";
    // 0x28 is beyond the selector's 0..32: the ID is unknown and the field empty.
    QTest::newRow("ID out of range") << Model::Legacy << 100 << 40 << 1 << "100" << "" << 1 << "at" << 0
                                     << "Build: 2024-03-18 10:42:07 FW 1.4.2" << true << ok;
    QTest::newRow("silent device") << Model::Silent << 100 << 1 << 1 << "" << "hidden" << -1 << "" << 0 << "" << true
                                   << "Failed to read device.";
}

void TestFormSettings::showingReadsBackTheSettings()
{
    QFETCH(Model, model);
    QFETCH(int, rateHz);
    QFETCH(int, id);
    QFETCH(int, mode);
    QFETCH(QString, rateShown);
    QFETCH(QString, idShown);
    QFETCH(int, modeShown);
    QFETCH(QString, hotkeys);
    QFETCH(int, tab);
    QFETCH(QString, info);
    QFETCH(bool, saveEnabled);
    QFETCH(QString, status);

    Rig rig;
    rig.connect(model, {rateHz, id, mode});
    if (QTest::currentTestFailed())
        return;

    rig.window.show();  // reads the device in its show handling

    auto* odr = rig.child<QComboBox>("CB_ODR");
    auto* modes = rig.child<QComboBox>("CB_Mode");
    auto* ids = rig.child<QSpinBox>("SB_ID");
    auto* tabs = rig.child<QTabWidget>("tabWidget");

    QCOMPARE(rig.device.receivedCommands(), kReadCommands);
    // isHidden: what the window decided, whichever tab happens to be in front.
    QCOMPARE(!odr->isHidden(), !rateShown.isEmpty());
    QCOMPARE(!rig.child<QLabel>("Label_ODR")->isHidden(), !rateShown.isEmpty());
    if (!rateShown.isEmpty())
        QCOMPARE(odr->currentText(), rateShown);
    QCOMPARE(!ids->isHidden(), idShown != QLatin1String("hidden"));
    if (!ids->isHidden())
        QCOMPARE(ids->text().trimmed(), idShown);
    QCOMPARE(!modes->isHidden(), modeShown >= 0);
    if (modeShown >= 0)
        QCOMPARE(modes->currentIndex(), modeShown);
    QCOMPARE(!rig.child<QWidget>("GB_qx2x0_hotkeys")->isHidden(), hotkeys == QLatin1String("at"));
    QCOMPARE(!rig.child<QWidget>("GB_kv50_hotkeys")->isHidden(), hotkeys == QLatin1String("kv50"));
    QCOMPARE(tabs->isTabVisible(0), tab == 0);
    QCOMPARE(tabs->currentIndex(), tab);
    QCOMPARE(rig.child<QLabel>("Label_prod_info")->text(), info);
    QCOMPARE(rig.child<QPushButton>("BTN_save")->isEnabled(), saveEnabled);
    QCOMPARE(rig.window.isSaveAllowed(), saveEnabled);
    QCOMPARE(rig.status(), status);
    QCOMPARE(rig.terminal().section(QLatin1Char('\n'), 0, 0), QStringLiteral("->AT+INFO"));

    // The output stays off for as long as the window is open.
    QVERIFY(!rig.device.outputEnabled());
    QVERIFY(!rig.device.receivedCommands().contains(QStringLiteral("AT+EOUT=1")));
}

void TestFormSettings::deviceTextIsShownAsPlainText()
{
    // Markup in the device's reply: a rich-text widget would drop the tags or follow the link.
    const QString modelLine = QStringLiteral("KV310 <b>Build</b> <a href=\"x\">1</a> &amp; <br>");

    Rig rig;
    rig.device.setModelLine(modelLine);
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    rig.window.show();

    auto* info = rig.child<QLabel>("Label_prod_info");
    QCOMPARE(rig.window.detectedDevice.key, ProductKey::KV310);
    QCOMPARE(info->text(), modelLine);
    QCOMPARE(info->textFormat(), Qt::PlainText);
    QVERIFY2(rig.terminal().contains(modelLine), qPrintable(rig.terminal()));

    // The same for a reply asked for from the terminal.
    rig.child<QPushButton>("BTN_AT_INFO")->click();
    QVERIFY2(rig.terminal().startsWith(QStringLiteral("->AT+INFO\n") + modelLine), qPrintable(rig.terminal()));

    // A tag on the first line is what makes a text widget switch to rich text: the echo of a
    // typed line puts it there, and the reply's line breaks must survive it.
    rig.child<QLineEdit>("LE_at")->setText(QStringLiteral("<i>AT</i>"));
    rig.child<QPushButton>("BTN_at_send")->click();
    QCOMPARE(rig.terminal(), QStringLiteral("-><i>AT</i>\nERROR"));
}

void TestFormSettings::noiseTakenForTheReplyIsLoggedBounded()
{
    // Bytes of every value with line breaks among them, as a line carrying noise delivers; the
    // first line is still the model's, so the noise resolves like a reply.
    std::mt19937 random(15);
    QString noise = QStringLiteral("KV310 ");
    while (noise.size() < 16384)
        noise += QChar(ushort(random() % 256));
    Rig rig;
    rig.device.setModelLine(noise);
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    QFile::remove(QStringLiteral("debug.log"));

    QVERIFY(!rig.window.get_prod_info().isEmpty());

    // The reply's lines as they came, but only within its first 256 bytes, the last of them
    // followed by the reply's length.
    const QByteArray reply = rig.device.infoReply();
    QVERIFY(reply.size() > 16384);
    QCOMPARE(rig.window.lastInfoLines(), replyLines(reply));
    const QString head = QString::fromLatin1(reply.left(256)) + QStringLiteral(" [... %1 bytes in all]").arg(reply.size());
    QStringList expected;
    for (const QString& line : replyLines(head.toLatin1()))
        expected << QStringLiteral("[I]: ") + line;
    QFile file(QStringLiteral("debug.log"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    QStringList logged;
    for (const QString& line : QString::fromUtf8(log).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const qsizetype tag = line.indexOf(QStringLiteral("[I]: "));
        if (tag >= 0 && !line.contains(QStringLiteral("command")))
            logged << line.mid(tag);
    }
    QCOMPARE(logged, expected);
    // Every other line of the read (the broker's) is bounded too: the log stays small.
    QVERIFY2(log.size() < 4096, qPrintable(QString::number(log.size())));
}

// ------------------------------------------------------------------ saving

void TestFormSettings::saveSendsTheSequenceAndTheDeviceKeepsIt_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("commands");
    QTest::addColumn<int>("idKept");  // the ID the device holds afterwards

    QTest::newRow("AT set") << Model::Legacy << "50" << 0 << 5
                            << QStringList{"AT+ID=5", "AT+ODR=50", "AT+MODE=0", "AT+RST", "AT+EOUT=0"} << 5;
    // The LOG/CONFIG set has no ID command: the spin box is hidden and never sent.
    QTest::newRow("LOG/CONFIG set") << Model::Kv50 << "250" << 0 << 9
                                    << QStringList{"LOG KV91 ONTIME 0.004", "CONFIG ATT MODE 0", "SAVECONFIG",
                                                   "REBOOT", "AT+EOUT=0"}
                                    << 1;
}

void TestFormSettings::saveSendsTheSequenceAndTheDeviceKeepsIt()
{
    QFETCH(Model, model);
    QFETCH(QString, rate);
    QFETCH(int, mode);
    QFETCH(int, id);
    QFETCH(QStringList, commands);
    QFETCH(int, idKept);

    Rig rig;
    rig.connect(model, {100, 1, 1});
    if (QTest::currentTestFailed())
        return;
    rig.window.show();
    rig.device.clearReceivedCommands();
    rig.sent.clear();

    rig.child<QComboBox>("CB_ODR")->setCurrentText(rate);
    rig.child<QComboBox>("CB_Mode")->setCurrentIndex(mode);
    rig.child<QSpinBox>("SB_ID")->setValue(id);
    auto* save = rig.child<QPushButton>("BTN_save");
    QVERIFY(save->isEnabled());
    const QString statusBefore = rig.status();
    save->click();

    QStringList expectedSent;
    for (const QString& command : commands)
        expectedSent << command + QStringLiteral("\r\n");
    QCOMPARE(rig.sentTexts(), expectedSent);
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.receivedCommands(), commands, kTimeoutMs);
    QVERIFY(save->isEnabled());
    QCOMPARE(rig.status(), statusBefore);  // a save that went out adds no status text

    // The transcript: every command, and under it its reply when there was one. The restarted
    // device streams again during the reset window, so frame bytes follow the reset's "OK"; the
    // final stop command is not waited for and has no reply.
    QStringList answered;
    for (const QString& command : commands.mid(0, commands.size() - 1))
        answered << QStringLiteral("->") + command + QStringLiteral("\nOK");
    const QString transcript = rig.terminal();
    QVERIFY2(transcript.startsWith(answered.join(QLatin1Char('\n'))), qPrintable(transcript));
    QVERIFY(transcript.endsWith(QStringLiteral("\n->") + commands.last()));
    // The window remembers the transcript as the terminal shows it, with CR LF line breaks.
    QVERIFY(rig.window.lastReplyBytes().startsWith(
        answered.join(QLatin1Char('\n')).replace(QLatin1Char('\n'), QStringLiteral("\r\n")).toLatin1()));

    // The device keeps the new settings across its restart, and the next read shows them.
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.settings().rateHz, rate.toInt(), kTimeoutMs);
    QCOMPARE(rig.device.settings().mode, mode);
    QCOMPARE(rig.device.settings().id, idKept);
    QCOMPARE(rig.device.savedSettings().rateHz, rate.toInt());
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device.outputEnabled(), kTimeoutMs);

    rig.child<QSpinBox>("SB_ID")->setValue(0);
    rig.child<QComboBox>("CB_Mode")->setCurrentIndex(1 - mode);
    rig.child<QPushButton>("BTN_load")->click();
    QCOMPARE(rig.status(), QStringLiteral("Read successfully."));
    QCOMPARE(rig.child<QComboBox>("CB_ODR")->currentText(), rate);
    QCOMPARE(rig.child<QComboBox>("CB_Mode")->currentIndex(), mode);
    if (model == Model::Legacy)
        QCOMPARE(rig.child<QSpinBox>("SB_ID")->value(), id);
}

void TestFormSettings::saveWritesOnlyWhatTheDeviceReportedOrTheUserChose_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("omitted");   // lines the information reply leaves out
    QTest::addColumn<QString>("idShown");
    QTest::addColumn<int>("modeShown");         // -1: no selection
    QTest::addColumn<QStringList>("commands");  // what the save sends before anything is typed

    const QStringList ending{"AT+RST", "AT+EOUT=0"};
    QTest::newRow("ID beyond the field's range") << 40 << QStringList{} << "" << 1
                                                 << QStringList{"AT+ODR=100", "AT+MODE=1"} + ending;
    QTest::newRow("no ID line") << 9 << QStringList{"ID:"} << "" << 1
                                << QStringList{"AT+ODR=100", "AT+MODE=1"} + ending;
    QTest::newRow("no mode line") << 9 << QStringList{"MODE:"} << "9" << -1
                                  << QStringList{"AT+ID=9", "AT+ODR=100"} + ending;
}

void TestFormSettings::saveWritesOnlyWhatTheDeviceReportedOrTheUserChose()
{
    QFETCH(int, id);
    QFETCH(QStringList, omitted);
    QFETCH(QString, idShown);
    QFETCH(int, modeShown);
    QFETCH(QStringList, commands);

    // The device read first: ID 7, six-axis.
    Rig rig;
    rig.connect(Model::Legacy, {100, 7, 0});
    if (QTest::currentTestFailed())
        return;
    auto* ids = rig.child<QSpinBox>("SB_ID");
    auto* modes = rig.child<QComboBox>("CB_Mode");
    auto* save = rig.child<QPushButton>("BTN_save");
    rig.window.show();
    QCOMPARE(ids->value(), 7);
    QCOMPARE(modes->currentIndex(), 0);
    rig.window.close();

    // The next device reports no usable ID (or no mode): none of the first one's is kept.
    rig.device.setSettings({100, id, 1});
    rig.device.setOmittedInfoLines(omitted);
    rig.window.show();
    QCOMPARE(ids->text().trimmed(), idShown);
    QCOMPARE(modes->currentIndex(), modeShown);
    rig.device.clearReceivedCommands();
    rig.sent.clear();

    QVERIFY(save->isEnabled());
    save->click();
    QStringList sent;
    for (const QString& text : rig.sentTexts())
        sent << text.chopped(2);
    QCOMPARE(sent, commands);
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.receivedCommands(), commands, kTimeoutMs);
    QCOMPARE(rig.device.savedSettings().id, id);

    // What the user types and picks is written.
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    ids->setFocus();
    ids->selectAll();
    QTest::keyClicks(ids, QStringLiteral("5"));
    modes->setCurrentIndex(0);
    rig.device.clearReceivedCommands();
    rig.sent.clear();
    save->click();
    const QStringList typed = QStringList{"AT+ID=5", "AT+ODR=100", "AT+MODE=0"} + QStringList{"AT+RST", "AT+EOUT=0"};
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.receivedCommands(), typed, kTimeoutMs);
    QCOMPARE(rig.device.savedSettings().id, 5);
    QCOMPARE(rig.device.savedSettings().mode, 0);
}

void TestFormSettings::unsupportedRateBlocksSaving()
{
    Rig rig;
    rig.connect(Model::Legacy, {250, 1, 1});
    if (QTest::currentTestFailed())
        return;
    rig.window.show();
    rig.sent.clear();

    auto* save = rig.child<QPushButton>("BTN_save");
    auto* odr = rig.child<QComboBox>("CB_ODR");
    QCOMPARE(odr->currentText(), QStringLiteral("Unsupported (250)"));
    QVERIFY(!save->isEnabled());

    // A save that gets through anyway (a queued click) sends nothing.
    QVERIFY(QMetaObject::invokeMethod(&rig.window, "on_BTN_save_clicked"));
    QVERIFY(rig.sent.isEmpty());
    QCOMPARE(rig.status(), QStringLiteral("Unsupported ODR. Save is disabled."));
    QVERIFY(!save->isEnabled());

    // A listed rate makes saving possible again; the unsupported item disables it again.
    odr->setCurrentText(QStringLiteral("400"));
    QVERIFY(save->isEnabled());
    odr->setCurrentIndex(odr->count() - 1);
    QVERIFY(!save->isEnabled());
}

void TestFormSettings::commandsDuringASaveAreRefused()
{
    Rig rig;
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    rig.window.show();
    rig.device.clearReceivedCommands();

    // Inside the save's 2 s reset window: the hotkey and an identification by the main window
    // (its retry timer keeps running) are both refused, and the save goes on.
    QStringList duringSave;
    QString terminalDuringSave;
    QTimer::singleShot(700, &rig.context, [&] {
        rig.child<QPushButton>("BTN_AT_INFO")->click();
        terminalDuringSave = rig.terminal();
        duringSave = rig.window.get_prod_info();
    });
    rig.child<QPushButton>("BTN_save")->click();

    QCOMPARE(terminalDuringSave, QStringLiteral("->AT+INFO\n"));
    QVERIFY(duringSave.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.receivedCommands(),
                              QStringList({"AT+ID=1", "AT+ODR=100", "AT+MODE=1", "AT+RST", "AT+EOUT=0"}), kTimeoutMs);
    QVERIFY(rig.terminal().startsWith(QStringLiteral("->AT+ID=1\nOK\n")));
}

// ------------------------------------------------------------------ hotkeys and terminal

void TestFormSettings::hotkeysSendTheirCommand_data()
{
    QTest::addColumn<Model>("model");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("reply");  // the reply the terminal shows under the echo

    QTest::newRow("AT+INFO") << Model::Legacy << "BTN_AT_INFO" << "AT+INFO" << "";
    QTest::newRow("AT+RST") << Model::Legacy << "BTN_AT_RST" << "AT+RST" << "OK";
    QTest::newRow("AT+EOUT=0") << Model::Legacy << "BTN_AT_EOUT0" << "AT+EOUT=0" << "OK";
    QTest::newRow("Reset Module, AT set") << Model::Legacy << "BTN_rst" << "AT+RST" << "OK";
    // The LOG/CONFIG set resets with REBOOT, whichever reset button is pressed.
    QTest::newRow("AT+RST, LOG/CONFIG set") << Model::Kv50 << "BTN_AT_RST" << "REBOOT" << "OK";
    QTest::newRow("Reset Module, LOG/CONFIG set") << Model::Kv50 << "BTN_rst" << "REBOOT" << "OK";
    QTest::newRow("SAVECONFIG") << Model::Kv50 << "BTN_kv50_saveconfig" << "SAVECONFIG" << "OK";
    QTest::newRow("LOG COMCONFIG") << Model::Kv50 << "BTN_kv50_comconfig" << "LOG COMCONFIG"
                                   << "COM: 115200,8,N,1\nOK";
    QTest::newRow("LOG USRCONFIG") << Model::Kv50 << "BTN_kv50_usrconfig" << "LOG USRCONFIG"
                                   << "KV91 ONTIME 0.01\nATT MODE 1\nOK";
    QTest::newRow("LOG DISABLE") << Model::Kv50 << "BTN_kv50_logdisable" << "LOG DISABLE" << "OK";
    QTest::newRow("REBOOT") << Model::Kv50 << "BTN_kv50_reboot" << "REBOOT" << "OK";
}

void TestFormSettings::hotkeysSendTheirCommand()
{
    QFETCH(Model, model);
    QFETCH(QString, button);
    QFETCH(QString, command);
    QFETCH(QString, reply);

    Rig rig;
    rig.connect(model);
    if (QTest::currentTestFailed())
        return;
    rig.window.show();
    rig.device.clearReceivedCommands();
    rig.sent.clear();

    rig.child<QPushButton>(button.toLatin1().constData())->click();

    QCOMPARE(rig.sentTexts(), QStringList{command + QStringLiteral("\r\n")});
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.receivedCommands(), QStringList{command}, kTimeoutMs);
    QCOMPARE(rig.child<QLineEdit>("LE_at")->text(), command);
    const QString expectedReply =
        reply.isEmpty() ? replyLines(rig.device.infoReply()).join(QLatin1Char('\n')) : reply;
    QCOMPARE(rig.terminal(), QStringLiteral("->") + command + QLatin1Char('\n') + expectedReply);
}

void TestFormSettings::commandLineAndClear()
{
    Rig rig;
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    rig.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&rig.window));
    rig.child<QTabWidget>("tabWidget")->setCurrentIndex(1);
    rig.device.clearReceivedCommands();
    rig.sent.clear();

    auto* line = rig.child<QLineEdit>("LE_at");
    line->clear();
    QTest::keyClicks(line, QStringLiteral("AT+INFO"));
    QTest::keyClick(line, Qt::Key_Return);

    QCOMPARE(rig.sentTexts(), QStringList{"AT+INFO\r\n"});
    QCOMPARE(rig.terminal(), QStringLiteral("->AT+INFO\n") + replyLines(rig.device.infoReply()).join(QLatin1Char('\n')));

    // An empty line is a bare line ending; the terminal shows only the latest exchange.
    line->clear();
    rig.child<QPushButton>("BTN_at_send")->click();
    QCOMPARE(rig.sentTexts(), QStringList({"AT+INFO\r\n", "\r\n"}));
    QCOMPARE(rig.terminal(), QStringLiteral("->\n"));

    // Typed text goes out exactly as typed.
    QTest::keyClicks(line, QStringLiteral("at+eout=0 "));
    QTest::keyClick(line, Qt::Key_Enter);
    QCOMPARE(rig.sent.last(), QByteArray("at+eout=0 \r\n"));
    QCOMPARE(rig.terminal(), QStringLiteral("->at+eout=0 \nOK"));

    // CLEAR empties the view, not what the window remembers.
    const QByteArray reply = rig.window.lastReplyBytes();
    rig.child<QPushButton>("BTN_at_clear")->click();
    QVERIFY(rig.terminal().isEmpty());
    QCOMPARE(rig.window.lastReplyBytes(), reply);
}

// ------------------------------------------------------------------ closing

void TestFormSettings::userCloseSwitchesOutputOn()
{
    Rig rig;
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy closed(&rig.window, &form_settings::settingsClosed);
    rig.window.show();
    rig.child<QPushButton>("BTN_save")->click();
    QTRY_VERIFY_WITH_TIMEOUT(!rig.device.outputEnabled(), kTimeoutMs);
    rig.sent.clear();

    closeAsUser(rig.window);

    QVERIFY(!rig.window.isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(rig.sentTexts(), QStringList{"AT+EOUT=1\r\n"});
    QTRY_VERIFY_WITH_TIMEOUT(rig.device.outputEnabled(), kTimeoutMs);
    // The echo is whatever the command line last held; the reply is the resume command's.
    QVERIFY2(rig.terminal().startsWith(QStringLiteral("->AT+INFO\nOK")), qPrintable(rig.terminal()));
}

void TestFormSettings::programCloseSendsNothing()
{
    Rig rig;
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy closed(&rig.window, &form_settings::settingsClosed);
    rig.window.show();
    rig.sent.clear();

    rig.window.close();  // the main window closing its children at shutdown

    QVERIFY(!rig.window.isVisible());
    QCOMPARE(closed.count(), 1);
    QVERIFY(rig.sent.isEmpty());
    QVERIFY(!rig.device.outputEnabled());
}

void TestFormSettings::userCloseDuringASaveResumesOutputAfterIt()
{
    Rig rig;
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy closed(&rig.window, &form_settings::settingsClosed);
    rig.window.show();
    rig.device.clearReceivedCommands();
    rig.sent.clear();

    // The user closes the window during the save's reset window: the resume cannot go out then.
    QTimer::singleShot(500, &rig.context, [&] { closeAsUser(rig.window); });
    rig.child<QPushButton>("BTN_save")->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!rig.window.isVisible());

    // Once the save has ended with its stop command, the output goes on again.
    QTRY_COMPARE_WITH_TIMEOUT(rig.sentTexts().size(), 6, kTimeoutMs);
    QCOMPARE(rig.sentTexts().mid(4), QStringList({"AT+EOUT=0\r\n", "AT+EOUT=1\r\n"}));
    QTRY_COMPARE_WITH_TIMEOUT(rig.device.receivedCommands().size(), 6, kTimeoutMs);
    QCOMPARE(rig.device.receivedCommands().last(), QStringLiteral("AT+EOUT=1"));
    QTRY_VERIFY_WITH_TIMEOUT(rig.device.outputEnabled(), kTimeoutMs);

    // Opened again before a save ends, the window keeps the output off.
    rig.window.show();
    rig.sent.clear();
    QTimer::singleShot(500, &rig.context, [&] {
        closeAsUser(rig.window);
        rig.window.show();
    });
    rig.child<QPushButton>("BTN_save")->click();
    QTest::qWait(200);  // a wrongly deferred resume would be sent on the next pass of the loop
    QVERIFY(!rig.sentTexts().contains(QStringLiteral("AT+EOUT=1\r\n")));
    QVERIFY(rig.window.isVisible());
}

// ------------------------------------------------------------------ language

void TestFormSettings::englishShowsOneAmpersandAndDesignerTextsReturn()
{
    Rig rig;
    rig.connect(Model::Legacy);
    if (QTest::currentTestFailed())
        return;
    rig.window.show();
    rig.child<QLineEdit>("LE_at")->setText(QStringLiteral("AT+RST"));
    rig.window.hide();  // the window is application-modal: a language changes while it is hidden

    QTranslator english;
    QVERIFY(english.load(QStringLiteral(":/translations/Pelvora_en_US.qm")));
    QVERIFY(QCoreApplication::installTranslator(&english));
    // The catalogue is in effect (it rewords this one), and the window has retranslated.
    QCOMPARE(QCoreApplication::translate("form_base", "Unconnected..."), QStringLiteral("Unconnected"));
    QTRY_COMPARE_WITH_TIMEOUT(rig.child<QLineEdit>("LE_at")->text(), QStringLiteral("AT+EOUT=0"), kTimeoutMs);

    auto* save = rig.child<QPushButton>("BTN_save");
    QCOMPARE(visibleText(save->text()), QStringLiteral("Save & Apply"));
    QVERIFY(save->shortcut().isEmpty());  // no letter of it became a mnemonic

    QCOMPARE(rig.window.windowTitle(), QStringLiteral("Device Settings"));
    QCOMPARE(rig.child<QLabel>("Label_prod_info")->text(), QStringLiteral("Product info"));
    QVERIFY(rig.terminal().isEmpty());
    // The designer's rate items, not the module's list with some texts written over.
    auto* odr = rig.child<QComboBox>("CB_ODR");
    QStringList rates;
    for (int i = 0; i < odr->count(); ++i)
        rates << odr->itemText(i);
    QCOMPARE(rates, QStringList({"1", "2", "10", "50", "100", "250", "500"}));

    QVERIFY(QCoreApplication::removeTranslator(&english));
}

TAVIK_TEST_MAIN_WIDGETS(TestFormSettings)
#include "tst_form_settings.moc"
