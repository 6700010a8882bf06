#include "form_settings.h"
#include "ui_form_settings.h"

#include "command_broker.h"
#include "debugger.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>

namespace adapter = settings_command_adapter;

namespace {

// "Reading data..." only marks the start of a read; the read's outcome replaces it.
constexpr int kReadingMessageMs = 1000;
// The line falls quiet within a few frame periods once the output is off; 800 ms also covers a
// device that streams at 1 Hz. Probes of 40 ms see a 100 Hz stream several times over.
constexpr unsigned kQuietProbeMs = 40;
constexpr unsigned kQuietTimeoutMs = 800;
// The resume command's reply is a short "OK"; nothing waits for it.
constexpr unsigned kResumeWindowMs = 50;
// A typed or hotkey command gets one window long enough for a multi-line reply at 115200 baud.
constexpr unsigned kTerminalWindowMs = 200;

constexpr int kGeneralTab = 0;
constexpr int kTerminalTab = 1;

// The designer's rate selector holds this many items; a language change rebuilds exactly them.
constexpr int kDesignerOdrItems = 7;

// The address ID field's designer range is 0..32; one value below it stands for an ID the device
// did not report (or one outside that range). The field then shows empty and a save leaves the
// device's ID alone, so no device is given the ID of the one read before it.
constexpr int kUnknownId = -1;
// An empty special text would switch the special value off; a blank shows the field empty.
const QString kUnknownIdText = QStringLiteral(" ");
// The mode selector without a selection: the device reported no mode and the user chose none.
constexpr int kUnknownMode = -1;

QString latin1Trimmed(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes).trimmed();
}

// The non-empty lines of a reply, untrimmed.
QStringList replyLines(const QString& text)
{
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]"));
    return text.split(lineBreaks, Qt::SkipEmptyParts);
}

} // namespace

form_settings::form_settings(QWidget* parent)
    : QWidget(parent)
    , ui(new Ui::form_settings)
{
    ui->setupUi(this);
    statusBar = new QStatusBar(this);
    ui->verticalLayout->addWidget(statusBar);

    // The device's own text lands here: never let it be taken for markup.
    ui->Label_prod_info->setTextFormat(Qt::PlainText);

    ui->SB_ID->setMinimum(kUnknownId);
    ui->SB_ID->setSpecialValueText(kUnknownIdText);
    ui->SB_ID->setValue(kUnknownId);

    connect(ui->LE_at, &QLineEdit::returnPressed, this, &form_settings::on_BTN_at_send_clicked);
    connect(ui->CB_ODR, &QComboBox::currentTextChanged, this, &form_settings::check_selected_odr);
    setWindowTitle(tr("Device Settings"));
}

form_settings::~form_settings()
{
    delete ui;
}

void form_settings::set_command_broker(CommandBroker* broker)
{
    commandBroker = broker;
}

void form_settings::set_baud(int newBaud)
{
    baud = newBaud > 0 ? unsigned(newBaud) : 0u;
    // A rate of 0 or below (a port-dialog entry that is not a number) would make the byte time
    // infinite and every reply window meaningless; the default rate's windows serve instead.
    byteTimeMs = baud > 0 ? adapter::byteTimeMsForBaud(baud) : adapter::kDefaultByteTimeMs;
}

const ProductProfile& form_settings::activeProfile() const
{
    return product_resolver::profileOf(detectedDevice);
}

// ------------------------------------------------------------------ commands

void form_settings::begin_command()
{
    ++runningCommands;
}

void form_settings::end_command()
{
    --runningCommands;
    if (runningCommands == 0 && resumePending) {
        // Checked from the event loop, once the operation that ran this command has dealt with
        // its reply: sending now would overwrite the reply it is still reading.
        QTimer::singleShot(0, this, &form_settings::resume_output_if_pending);
    }
}

void form_settings::at_send(const QString& text, unsigned windowMs)
{
    if (commandBroker && !text.isEmpty()) {
        begin_command();
        lastReply = commandBroker->executeCommand(text, windowMs);
        end_command();
    } else {
        lastReply.clear();
    }
    updateTB();
}

void form_settings::updateTB()
{
    set_terminal_text(QStringLiteral("->") + ui->LE_at->text() + QStringLiteral("\r\n") + latin1Trimmed(lastReply));
}

void form_settings::set_terminal_text(const QString& text)
{
    // Replies are device text, shown exactly as received, never interpreted as rich text.
    ui->TB_Termial->setPlainText(text);
}

void form_settings::read_prod_info_quiet()
{
    if (commandBroker) {
        const QList<SettingsCommand> stop = adapter::buildStopStreamCommands(byteTimeMs);
        const unsigned readWindowMs = unsigned(adapter::readInfoWindowMs(byteTimeMs));
        begin_command();
        lastReply = commandBroker->executeReadWithQuiet(stop, adapter::buildReadInfoCommand(), readWindowMs,
                                                        kQuietProbeMs, kQuietTimeoutMs);
        end_command();
    } else {
        lastReply.clear();
    }
    updateTB();
}

void form_settings::execute_command_sequence_with_details(const QList<SettingsCommand>& commands)
{
    if (!commandBroker || commands.isEmpty()) {
        lastReply.clear();
        updateTB();
        return;
    }
    begin_command();
    const QList<SettingsCommandResult> results = commandBroker->executeSequenceDetailed(commands);
    end_command();

    QString transcript;
    for (const SettingsCommandResult& result : results) {
        if (!transcript.isEmpty())
            transcript += QStringLiteral("\r\n");
        transcript += QStringLiteral("->") + result.command.trimmed();
        const QString reply = latin1Trimmed(result.response);
        if (!reply.isEmpty())
            transcript += QStringLiteral("\r\n") + reply;
    }
    lastReply = transcript.toLatin1();
    set_terminal_text(transcript);
}

void form_settings::execute_command_sequence(const QList<SettingsCommand>& commands)
{
    if (commandBroker && !commands.isEmpty()) {
        begin_command();
        lastReply = commandBroker->executeSequence(commands);
        end_command();
    } else {
        lastReply.clear();
    }
    updateTB();
}

void form_settings::resume_output_if_pending()
{
    // Shown again meanwhile: the open window wants the output off, its next close resumes it.
    if (!resumePending || isVisible()) {
        resumePending = false;
        return;
    }
    // Another command of this window started after the one the close waited for; its end
    // checks again.
    if (runningCommands > 0 || !commandBroker || commandBroker->isBusy())
        return;
    resumePending = false;
    AppLog::logfile(QtInfoMsg, QStringLiteral("settings: output switched on after the command running at close"));
    begin_command();
    lastReply = commandBroker->executeCommand(adapter::buildResumeOutputCommand(), kResumeWindowMs);
    end_command();
    updateTB();
}

// ------------------------------------------------------------------ reading

bool form_settings::load_regs()
{
    statusBar->showMessage(tr("Reading data..."), kReadingMessageMs);
    ui->LE_at->setText(QStringLiteral("AT+INFO"));
    read_prod_info_quiet();

    infoLines = replyLines(QString::fromLatin1(lastReply));
    detectedDevice = product_resolver::resolve(infoLines);

    const ProductProfile& profile = activeProfile();
    apply_profile_ui(profile);
    apply_odr_options(profile, QString());

    QString reportedRate;
    apply_reported_settings(profile, &reportedRate);
    show_info_text();
    apply_odr_options(profile, reportedRate);
    return detectedDevice.valid;
}

void form_settings::apply_reported_settings(const ProductProfile& profile, QString* reportedRate)
{
    // Noise on the line can be taken for a reply of up to a MiB: the log gets its beginning.
    for (const QString& line : replyLines(AppLog::replyExcerpt(QString::fromLatin1(lastReply))))
        AppLog::logfile(QtInfoMsg, line);

    const adapter::InfoReplySettings reported =
        adapter::scanInfoReply(profile, infoLines, kUnknownId + 1, ui->SB_ID->maximum());
    *reportedRate = reported.odrText;
    // What this device did not report is shown as unknown, never as the last device's value.
    ui->SB_ID->setValue(reported.id >= 0 ? reported.id : kUnknownId);
    const bool modeKnown = reported.mode >= 0 && reported.mode < ui->CB_Mode->count();
    ui->CB_Mode->setCurrentIndex(modeKnown ? reported.mode : kUnknownMode);
}

void form_settings::show_info_text()
{
    QStringList parts;
    if (!detectedDevice.buildLine.isEmpty())
        parts << detectedDevice.buildLine;
    const QString uuid = detectedDevice.uuidLine.simplified();
    if (!uuid.isEmpty())
        parts << uuid;
    ui->Label_prod_info->setText(parts.join(QStringLiteral("\r\n")));
}

void form_settings::apply_profile_ui(const ProductProfile& profile)
{
    ui->tabWidget->setTabVisible(kGeneralTab, profile.settingsTabVisible);
    ui->tabWidget->setCurrentIndex(profile.settingsTabVisible ? kGeneralTab : kTerminalTab);

    ui->Label_ODR->setVisible(profile.supportsOdr);
    ui->CB_ODR->setVisible(profile.supportsOdr);
    ui->Label_Mode->setVisible(profile.supportsAttitudeMode);
    ui->CB_Mode->setVisible(profile.supportsAttitudeMode);
    ui->Label_ID->setVisible(profile.supportsNodeId);
    ui->SB_ID->setVisible(profile.supportsNodeId);

    ui->GB_kv50_hotkeys->setVisible(profile.hotkeyGroup == HotkeyGroup::Kv50);
    ui->GB_qx2x0_hotkeys->setVisible(profile.hotkeyGroup == HotkeyGroup::LegacyAt);
}

void form_settings::apply_odr_options(const ProductProfile& profile, const QString& currentRate)
{
    if (!profile.supportsOdr) {
        ui->CB_ODR->clear();
        saveAllowed = true;
        ui->BTN_save->setEnabled(true);
        return;
    }
    ui->CB_ODR->clear();
    ui->CB_ODR->addItems(profile.supportedOdrHz);
    saveAllowed = true;

    if (!currentRate.isEmpty()) {
        const int index = profile.supportedOdrHz.indexOf(currentRate);
        if (index >= 0) {
            ui->CB_ODR->setCurrentIndex(index);
        } else {
            saveAllowed = false;
            ui->CB_ODR->addItem(tr("Unsupported (%1)").arg(currentRate));
            ui->CB_ODR->setCurrentIndex(ui->CB_ODR->count() - 1);
        }
    } else if (ui->CB_ODR->count() > 1) {
        ui->CB_ODR->setCurrentIndex(1);
    }
    ui->BTN_save->setEnabled(saveAllowed);
}

void form_settings::check_selected_odr(const QString& text)
{
    const ProductProfile& profile = activeProfile();
    if (profile.supportsOdr) {
        bool ok = false;
        const int hz = text.toInt(&ok, 10);
        saveAllowed = ok && adapter::isSupportedOdrHz(profile, hz);
    } else {
        saveAllowed = true;
    }
    ui->BTN_save->setEnabled(saveAllowed);
}

QStringList form_settings::get_prod_info()
{
    const bool recognised = load_regs();
    at_send(adapter::buildResumeOutputCommand(), kResumeWindowMs);
    if (!recognised) {
        infoLines.clear();
        detectedDevice = DetectedDevice();
    }
    return infoLines;
}

void form_settings::on_BTN_load_clicked()
{
    ui->BTN_load->setEnabled(false);
    const bool ok = load_regs();
    if (!ok)
        statusBar->showMessage(tr("Failed to read device."));
    else if (saveAllowed)
        statusBar->showMessage(tr("Read successfully."));
    else
        statusBar->showMessage(tr("Unsupported ODR. Save is disabled."));
    ui->BTN_load->setEnabled(true);
}

void form_settings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    resumePending = false;
    lastReply.clear();
    ui->tabWidget->setCurrentIndex(kGeneralTab);
    on_BTN_load_clicked();
}

// ------------------------------------------------------------------ saving, hotkeys, terminal

void form_settings::on_BTN_save_clicked()
{
    ui->BTN_save->setEnabled(false);
    const ProductProfile& profile = activeProfile();
    if (!saveAllowed) {
        statusBar->showMessage(tr("Unsupported ODR. Save is disabled."));
        return;
    }

    SettingsSaveRequest request;
    request.mode = ui->CB_Mode->currentIndex();
    request.id = ui->SB_ID->value();
    request.odrHz = 0;
    // Only what the device reported or the user chose is written.
    request.writeMode = request.mode != kUnknownMode;
    request.writeId = request.id != kUnknownId;
    if (profile.supportsOdr) {
        bool ok = false;
        const int hz = ui->CB_ODR->currentText().toInt(&ok, 10);
        if (!ok || !adapter::isSupportedOdrHz(profile, hz)) {
            statusBar->showMessage(tr("Invalid ODR. Save is disabled."));
            saveAllowed = false;
            return;
        }
        request.odrHz = hz;
    }

    if (!adapter::validateSaveRequest(profile, request)) {
        statusBar->showMessage(tr("Invalid settings. Save was not sent."));
        ui->BTN_save->setEnabled(saveAllowed);
        return;
    }
    const QList<SettingsCommand> sequence = adapter::buildSaveSequence(profile, request);
    if (sequence.isEmpty()) {
        statusBar->showMessage(tr("No valid settings command to send."));
        ui->BTN_save->setEnabled(saveAllowed);
        return;
    }
    execute_command_sequence_with_details(sequence);
    ui->BTN_save->setEnabled(saveAllowed);
}

void form_settings::send_hotkey_command(SettingsHotkeyAction action)
{
    const QString text = adapter::hotkeyCommand(activeProfile(), action);
    if (text.isEmpty())
        return;
    // The terminal's echo is the command line, so it names the command sent.
    QString shown = text;
    if (shown.endsWith(QStringLiteral("\r\n")))
        shown.chop(2);
    ui->LE_at->setText(shown);
    at_send(text, kTerminalWindowMs);
}

void form_settings::on_BTN_at_send_clicked()
{
    at_send(ui->LE_at->text() + QStringLiteral("\r\n"), kTerminalWindowMs);
}

void form_settings::on_BTN_at_clear_clicked()
{
    ui->TB_Termial->clear();
}

void form_settings::on_BTN_rst_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::Reset);
}

void form_settings::on_BTN_AT_INFO_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::ReadInfo);
}

void form_settings::on_BTN_AT_RST_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::Reset);
}

void form_settings::on_BTN_AT_EOUT0_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::StopOutput);
}

void form_settings::on_BTN_kv50_saveconfig_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::SaveConfig);
}

void form_settings::on_BTN_kv50_usrconfig_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::LogUsrConfig);
}

void form_settings::on_BTN_kv50_logdisable_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::LogDisable);
}

void form_settings::on_BTN_kv50_reboot_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::Reboot);
}

void form_settings::on_BTN_kv50_comconfig_clicked()
{
    send_hotkey_command(SettingsHotkeyAction::LogComConfig);
}

// ------------------------------------------------------------------ closing, language

void form_settings::closeEvent(QCloseEvent* event)
{
    // Only a user's close switches the output back on; the main window's close at shutdown
    // sends nothing.
    if (event->spontaneous()) {
        if (commandBroker && (runningCommands > 0 || commandBroker->isBusy())) {
            // The broker would refuse the resume while a command (a save, a read) still waits;
            // the output goes on once it is over, or that command would leave it off.
            resumePending = true;
            lastReply.clear();
        } else if (commandBroker) {
            begin_command();
            lastReply = commandBroker->executeCommand(adapter::buildResumeOutputCommand(), kResumeWindowMs);
            end_command();
        } else {
            lastReply.clear();
        }
        updateTB();
    }
    QWidget::closeEvent(event);
    emit settingsClosed();
}

void form_settings::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // The rate selector gets back the designer's items, not the translations written over
        // whatever rates the last read put there.
        {
            const QSignalBlocker blocker(ui->CB_ODR);
            ui->CB_ODR->clear();
            for (int i = 0; i < kDesignerOdrItems; ++i)
                ui->CB_ODR->addItem(QString());
        }
        ui->retranslateUi(this);
        ui->TB_Termial->clear();
        setWindowTitle(tr("Device Settings"));
    }
    QWidget::changeEvent(event);
}
