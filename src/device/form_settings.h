#pragma once

#include "product_profile.h"
#include "product_resolver.h"
#include "settings_command_adapter.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

class CommandBroker;
class QStatusBar;
QT_BEGIN_NAMESPACE
namespace Ui {
class form_settings;
}
QT_END_NAMESPACE

// The "Device Settings" window: reads the device's information reply, recognises the product,
// shows the controls its profile has and writes the chosen settings back with the device's text
// commands. The main window also uses it, hidden, to identify the device after connecting.
//
// Every command goes through the command broker and waits its reply window in a nested event
// loop, so timers, frames and user input are processed while a read or a save runs. GUI thread
// only. Top-level (no parent) and application-modal.
class form_settings : public QWidget
{
    Q_OBJECT

public:
    explicit form_settings(QWidget* parent = nullptr);
    ~form_settings() override;

    // The broker every command goes through; not owned. Without one nothing is sent and every
    // reply is empty.
    void set_command_broker(CommandBroker* broker);
    // The line rate the reply windows are derived from. A rate of 0 or below (a port-dialog
    // entry that is not a number) keeps the windows of the default rate.
    void set_baud(int baud);
    unsigned baudRate() const { return baud; }
    float byteTimeMsValue() const { return byteTimeMs; }

    // Identification for the main window: one full read, then the device's output is switched
    // on again. Returns the non-empty reply lines; on an empty result detectedDevice is put back
    // to its initial state. Runs nested event loops for the read time plus 50 ms (at 115200 baud
    // about 0.35 s on a quiet line, up to 1.15 s on one that keeps streaming), also when the
    // port is closed. Not guarded against a second call from inside those loops: that call is
    // refused by the broker and reads as a silent device.
    QStringList get_prod_info();

    // One full read of the device into the window; true when the reply held a non-empty line.
    bool load_regs();
    // The command exchange of a read: three stop commands, a quiet wait, the information
    // command. Leaves the reply in lastReply and refreshes the terminal.
    void read_prod_info_quiet();
    // One command through the broker, then the terminal refresh.
    void at_send(const QString& text, unsigned windowMs);

    void apply_profile_ui(const ProductProfile& profile);
    void apply_odr_options(const ProductProfile& profile, const QString& currentRate);

    void send_hotkey_command(SettingsHotkeyAction action);
    // Runs a save sequence and shows its transcript in the terminal.
    void execute_command_sequence_with_details(const QList<SettingsCommand>& commands);
    // Runs a list, keeps the last reply and refreshes the terminal.
    void execute_command_sequence(const QList<SettingsCommand>& commands);

    // The profile the window works with: the detected one, or the "Unknown Device" row.
    const ProductProfile& activeProfile() const;
    // What the terminal shows: the last single reply or the last save transcript.
    QByteArray lastReplyBytes() const { return lastReply; }
    bool isSaveAllowed() const { return saveAllowed; }
    QStringList lastInfoLines() const { return infoLines; }

    // Result of the last read; the main window copies it after a non-empty get_prod_info.
    DetectedDevice detectedDevice;

signals:
    // Emitted at the end of every close of the window.
    void settingsClosed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_BTN_at_send_clicked();
    void on_BTN_at_clear_clicked();
    void on_BTN_save_clicked();
    void on_BTN_load_clicked();
    void on_BTN_rst_clicked();
    void updateTB();
    void on_BTN_AT_INFO_clicked();
    void on_BTN_AT_RST_clicked();
    void on_BTN_AT_EOUT0_clicked();
    void on_BTN_kv50_saveconfig_clicked();
    void on_BTN_kv50_usrconfig_clicked();
    void on_BTN_kv50_logdisable_clicked();
    void on_BTN_kv50_reboot_clicked();
    void on_BTN_kv50_comconfig_clicked();

private:
    void check_selected_odr(const QString& text);
    void apply_reported_settings(const ProductProfile& profile, QString* reportedRate);
    void show_info_text();
    void set_terminal_text(const QString& text);
    // Bracket every command this window hands to the broker.
    void begin_command();
    void end_command();
    void resume_output_if_pending();

    Ui::form_settings* ui = nullptr;
    QStatusBar* statusBar = nullptr;
    unsigned baud = settings_command_adapter::kDefaultBaud;
    float byteTimeMs = settings_command_adapter::kDefaultByteTimeMs;
    CommandBroker* commandBroker = nullptr;
    QByteArray lastReply;
    bool saveAllowed = true;
    QStringList infoLines;

    // Commands of this window still waiting in the broker's nested loops.
    int runningCommands = 0;
    // A user's close found a command running, so its resume command was refused; the output is
    // switched on once that command is over, unless the window has been shown again by then.
    bool resumePending = false;
};
