#pragma once

#include "product_profile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The words of the device's two text command sets (the AT set and the LOG/CONFIG set), the
// reply windows derived from the line's byte time, and the parsers for the information reply.
// Stateless; the command broker sends what is built here, the settings window calls it.

// One step of a command list. Every text ends with CR LF; an empty text is skipped by the broker.
struct SettingsCommand
{
    QString text;
    int windowMs = 0;  // how long the reply is collected; 0 = send and do not wait
};

// What the broker collected for one step it sent.
struct SettingsCommandResult
{
    QString command;      // the step's text unchanged, CR LF included
    QByteArray response;  // every byte received during its window
};

// The values the user wants stored in the device.
struct SettingsSaveRequest
{
    int mode = 0;   // attitude mode: 0 = six-axis (VRU), 1 = nine-axis (AHRS)
    int odrHz = 0;  // output data rate in Hz
    int id = 0;     // device address ID
    // False when the window knows no value (the device did not report one and the user chose
    // none): the setting's command is left out and its value not looked at, so the device keeps
    // what it has instead of getting another device's value.
    bool writeMode = true;
    bool writeId = true;
};

// Fixed commands bound to the settings window's buttons.
enum class SettingsHotkeyAction : int {
    ReadInfo = 0,
    Reset = 1,
    StopOutput = 2,
    SaveConfig = 3,
    LogComConfig = 4,
    LogUsrConfig = 5,
    LogDisable = 6,
    Reboot = 7,
};

namespace settings_command_adapter {

// Time of one character on the line: 12 bit times (start, 8 data, stop and margin) in ms.
inline constexpr float kByteBits = 12.0f;
inline constexpr unsigned kDefaultBaud = 115200;
inline constexpr float kDefaultByteTimeMs = kByteBits * 1000.0f / float(kDefaultBaud);
// The byte time of a 1 baud line, the slowest a rate in whole baud can be. A larger value can
// only come from a caller's arithmetic gone wrong; it is clamped so every window stays a
// finite number of milliseconds that fits an int.
inline constexpr float kMaxByteTimeMs = kByteBits * 1000.0f;

// 12000 / baud in single precision, as the reply windows are defined. A rate of 0 (a port-dialog
// entry that is not a number) gives the byte time of the default rate instead of infinity.
float byteTimeMsForBaud(unsigned baud);

// A byte time fit for the window arithmetic: non-finite or non-positive values become the
// default rate's byte time, values above kMaxByteTimeMs are clamped to it.
float sanitizedByteTimeMs(float byteMs);

// Window of each stop command: trunc(11 x byteMs) + 30 (single precision).
int stopWindowMs(float byteMs);
// Window of the information command: trunc(600 x byteMs + 100) (single precision).
int readInfoWindowMs(float byteMs);

QString buildReadInfoCommand();
QString buildResumeOutputCommand();
QString buildStopOutputCommand();

// The text of a button's fixed command; empty for an action outside the enumeration.
QString hotkeyCommand(const ProductProfile& profile, SettingsHotkeyAction action);

bool isSupportedOdrHz(const ProductProfile& profile, int hz);
bool validateSaveRequest(const ProductProfile& profile, const SettingsSaveRequest& request);
// The output period for the LOG/CONFIG set's rate command: 1/odrHz s, 12 significant digits.
QString kv50OutputPeriodText(int odrHz);
// Empty for an invalid request or a profile of neither command set.
QList<SettingsCommand> buildSaveSequence(const ProductProfile& profile, const SettingsSaveRequest& request);

// Three stop commands, each waited stopWindowMs(byteMs).
QList<SettingsCommand> buildStopStreamCommands(float byteMs);
// The stop commands, then the information command waited readInfoWindowMs(byteMs).
QList<SettingsCommand> buildReadInfoSequence(float byteMs);

// "ODR" followed by a number of at least 1, case-insensitive ("ODR: 200Hz", "odr=200").
bool parseOdrHzValueFromInfoLine(const QString& line, int* hz);
// The rate as decimal text when the profile has rates and lists the one the line reports.
QString parseOdrHzFromInfoLine(const ProductProfile& profile, const QString& line);
// A line beginning with the word ID: the first "0x" number in hex, else the first decimal number.
bool parseAddressIdFromInfoLine(const QString& line, int* id);
// A line naming the attitude mode ("MODE: 1", "WORK MODE: 9 AIXS", "Mode: VRU"): 0 or 1.
bool parseAttitudeModeFromInfoLine(const QString& line, int* mode);

// The settings an information reply reports, as the settings window shows them.
struct InfoReplySettings
{
    QString odrText;  // decimal text of the rate; empty when no line reports one
    int id = -1;      // address ID; -1 when no line reports one within the accepted range
    int mode = -1;    // attitude mode 0 or 1; -1 when no line reports one
};

// Scans the reply's lines in order for the features the profile has; a later line wins. A rate
// counts only from a line that contains "ODR" in capitals; an ID only within minId..maxId (the
// range the window can show).
InfoReplySettings scanInfoReply(const ProductProfile& profile, const QStringList& lines, int minId, int maxId);

} // namespace settings_command_adapter
