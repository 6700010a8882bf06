/*
 * Turns save requests, button actions and read requests into ordered command texts, each paired
 * with the time its reply is collected, and turns reply lines back into rate, address ID and
 * attitude mode. A save passes validateSaveRequest first and then goes to the builder of the
 * profile's protocol family. Window lengths start from a byte time that sanitizedByteTimeMs has
 * bounded, so the float-to-int conversions stay in range. The parsers write their output only on
 * success, which lets scanInfoReply run several of them over one line.
 */
#include "settings_command_adapter.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace settings_command_adapter {

namespace {

// Windows of the save sequences: the device acknowledges a setting within a few ms, a reset
// takes it about two seconds before it talks again.
constexpr int kSettingWindowMs = 20;
constexpr int kResetWindowMs = 2000;
// The last stop of a save is sent without waiting: the window is already in its stopped state.
constexpr int kFinalStopWindowMs = 0;
constexpr int kStopCommandRepeats = 3;

const QString kReadInfo = QStringLiteral("AT+INFO\r\n");
const QString kStopOutput = QStringLiteral("AT+EOUT=0\r\n");
const QString kResumeOutput = QStringLiteral("AT+EOUT=1\r\n");
const QString kAtReset = QStringLiteral("AT+RST\r\n");
const QString kReboot = QStringLiteral("REBOOT\r\n");
const QString kSaveConfig = QStringLiteral("SAVECONFIG\r\n");

// A family other than Kv50 gets the AT reset, Unknown included, so the result is never empty.
QString resetCommand(const ProductProfile& profile)
{
    return profile.protocolFamily == ProtocolFamily::Kv50 ? kReboot : kAtReset;
}

// The settings precede the reset, so the device has received them before it restarts. With ID 5,
// rate 200 and mode 1 on a profile with all three features, the steps are AT+ID=5, AT+ODR=200,
// AT+MODE=1, AT+RST, AT+EOUT=0.
QList<SettingsCommand> legacySaveSequence(const ProductProfile& profile, const SettingsSaveRequest& request)
{
    QList<SettingsCommand> steps;
    if (profile.supportsNodeId && request.writeId)
        steps.append({QStringLiteral("AT+ID=%1\r\n").arg(request.id), kSettingWindowMs});
    if (profile.supportsOdr)
        steps.append({QStringLiteral("AT+ODR=%1\r\n").arg(request.odrHz), kSettingWindowMs});
    if (profile.supportsAttitudeMode && request.writeMode)
        steps.append({QStringLiteral("AT+MODE=%1\r\n").arg(request.mode), kSettingWindowMs});
    steps.append({kAtReset, kResetWindowMs});
    // Placed after the two-second reset window: sent earlier, the stop would reach a device that
    // is still restarting.
    steps.append({kStopOutput, kFinalStopWindowMs});
    return steps;
}

QList<SettingsCommand> kv50SaveSequence(const ProductProfile& profile, const SettingsSaveRequest& request)
{
    // This command set has no address ID: the request's ID is never sent.
    QList<SettingsCommand> steps;
    // kv50OutputPeriodText is empty for a rate of 0 or less; the guard keeps a command without a
    // period out of the list.
    if (profile.supportsOdr && request.odrHz > 0)
        steps.append({QStringLiteral("LOG KV91 ONTIME %1\r\n").arg(kv50OutputPeriodText(request.odrHz)),
                      kSettingWindowMs});
    if (profile.supportsAttitudeMode && request.writeMode)
        steps.append({QStringLiteral("CONFIG ATT MODE %1\r\n").arg(request.mode), kSettingWindowMs});
    // This set has an explicit save step. It has to follow the settings and precede the reboot to
    // cover them.
    steps.append({kSaveConfig, kSettingWindowMs});
    steps.append({kReboot, kResetWindowMs});
    steps.append({kStopOutput, kFinalStopWindowMs});
    return steps;
}

// Accepts a captured number only when it converts and is not negative.
bool acceptNonNegative(const QString& digits, int base, int* out)
{
    // Overflow is reported through ok: hex FFFFFFFF does not fit an int and is refused instead of
    // becoming -1.
    bool ok = false;
    const int value = digits.toInt(&ok, base);
    if (!ok || value < 0)
        return false;
    *out = value;
    return true;
}

} // namespace

float byteTimeMsForBaud(unsigned baud)
{
    if (baud == 0)
        return kDefaultByteTimeMs;
    // 9600 baud gives 1.25 ms, 115200 baud about 0.104 ms.
    return kByteBits * 1000.0f / float(baud);
}

float sanitizedByteTimeMs(float byteMs)
{
    // NaN compares false with everything, so the sign test alone would let it reach the int
    // conversion, which is undefined for it.
    if (!std::isfinite(byteMs) || byteMs <= 0.0f)
        return kDefaultByteTimeMs;
    return std::min(byteMs, kMaxByteTimeMs);
}

int stopWindowMs(float byteMs)
{
    // Each step is its own float operation, so the result is the single-precision one the
    // windows are defined by (at 86747 baud the read window is 183 ms; double gives 182).
    const float scaled = 11.0f * sanitizedByteTimeMs(byteMs);
    // The constant is added after truncation: at 115200 baud 1.146 becomes 1 and the window 31 ms,
    // at 9600 baud 13.75 becomes 13 and the window 43 ms.
    return int(std::trunc(scaled)) + 30;
}

int readInfoWindowMs(float byteMs)
{
    const float scaled = 600.0f * sanitizedByteTimeMs(byteMs);
    // Unlike in stopWindowMs, the constant is added in float before truncation, so the rounding of
    // the sum is part of the result. At 115200 baud 62.5 + 100 gives 162 ms.
    const float window = scaled + 100.0f;
    return int(std::trunc(window));
}

QString buildReadInfoCommand()
{
    return kReadInfo;
}

QString buildResumeOutputCommand()
{
    return kResumeOutput;
}

QString buildStopOutputCommand()
{
    return kStopOutput;
}

QString hotkeyCommand(const ProductProfile& profile, SettingsHotkeyAction action)
{
    // There is no default label, so a compiler that checks enum switches can point out an action
    // without a text.
    switch (action) {
    case SettingsHotkeyAction::ReadInfo: return kReadInfo;
    case SettingsHotkeyAction::Reset: return resetCommand(profile);
    case SettingsHotkeyAction::StopOutput: return kStopOutput;
    case SettingsHotkeyAction::SaveConfig: return kSaveConfig;
    case SettingsHotkeyAction::LogComConfig: return QStringLiteral("LOG COMCONFIG\r\n");
    case SettingsHotkeyAction::LogUsrConfig: return QStringLiteral("LOG USRCONFIG\r\n");
    case SettingsHotkeyAction::LogDisable: return QStringLiteral("LOG DISABLE\r\n");
    case SettingsHotkeyAction::Reboot: return kReboot;
    }
    return QString();
}

bool isSupportedOdrHz(const ProductProfile& profile, int hz)
{
    if (hz < 1)
        return false;
    return profile.supportedOdrHz.contains(QString::number(hz), Qt::CaseSensitive);
}

// Examines only what the profile supports and the request will write, so a value behind a cleared
// write flag cannot block a save. The rate has no such flag: a request left at its default of 0 is
// refused for a profile with rates.
bool validateSaveRequest(const ProductProfile& profile, const SettingsSaveRequest& request)
{
    if (profile.protocolFamily == ProtocolFamily::Unknown)
        return false;
    if (profile.supportsOdr && !isSupportedOdrHz(profile, request.odrHz))
        return false;
    if (profile.supportsAttitudeMode && request.writeMode && request.mode != 0 && request.mode != 1)
        return false;
    // No upper bound: the window's selector limits the ID.
    if (profile.supportsNodeId && request.writeId && request.id < 0)
        return false;
    return true;
}

QString kv50OutputPeriodText(int odrHz)
{
    if (odrHz <= 0)
        return QString();
    // The 1.0 forces a floating-point division; in integers a rate above 1 would give 0. 200 Hz
    // becomes 0.005 and 3 Hz becomes 0.333333333333.
    return QString::number(1.0 / odrHz, 'g', 12);
}

QList<SettingsCommand> buildSaveSequence(const ProductProfile& profile, const SettingsSaveRequest& request)
{
    if (!validateSaveRequest(profile, request))
        return {};
    switch (profile.protocolFamily) {
    case ProtocolFamily::LegacyAt: return legacySaveSequence(profile, request);
    case ProtocolFamily::Kv50: return kv50SaveSequence(profile, request);
    case ProtocolFamily::Unknown: break;
    }
    return {};
}

QList<SettingsCommand> buildStopStreamCommands(float byteMs)
{
    const SettingsCommand stop{kStopOutput, stopWindowMs(byteMs)};
    return QList<SettingsCommand>(kStopCommandRepeats, stop);
}

QList<SettingsCommand> buildReadInfoSequence(float byteMs)
{
    // Output is stopped first so that streamed data does not mix with the information reply.
    QList<SettingsCommand> steps = buildStopStreamCommands(byteMs);
    steps.append({kReadInfo, readInfoWindowMs(byteMs)});
    return steps;
}

bool parseOdrHzValueFromInfoLine(const QString& line, int* hz)
{
    if (!hz || line.isEmpty())
        return false;
    static const QRegularExpression odr(QStringLiteral("ODR\\D*(\\d+)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = odr.match(line);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const int value = match.captured(1).toInt(&ok, 10);
    // Zero and numbers too large for an int both end here, with *hz unchanged.
    if (!ok || value < 1)
        return false;
    *hz = value;
    return true;
}

QString parseOdrHzFromInfoLine(const ProductProfile& profile, const QString& line)
{
    if (!profile.supportsOdr)
        return QString();
    int hz = 0;
    if (!parseOdrHzValueFromInfoLine(line, &hz))
        return QString();
    // Formatting the parsed number again drops leading zeros, so a reported 0200 is looked up as
    // 200.
    const QString text = QString::number(hz);
    return profile.supportedOdrHz.contains(text, Qt::CaseSensitive) ? text : QString();
}

bool parseAddressIdFromInfoLine(const QString& line, int* id)
{
    if (!id || line.isEmpty())
        return false;
    // The \b keeps words such as IDLE from counting as ID. The hex form has to be tried first,
    // because the decimal pattern would read 0 from "ID: 0x1F" instead of 31.
    static const QRegularExpression hexForm(QStringLiteral("^\\s*ID\\b.*?0x([0-9A-Fa-f]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression decimalForm(QStringLiteral("^\\s*ID\\b\\D*(\\d+)"),
                                                QRegularExpression::CaseInsensitiveOption);
    // A line with the hex form is judged by it alone, even when its number does not convert.
    const QRegularExpressionMatch hex = hexForm.match(line);
    if (hex.hasMatch())
        return acceptNonNegative(hex.captured(1), 16, id);
    const QRegularExpressionMatch decimal = decimalForm.match(line);
    if (decimal.hasMatch())
        return acceptNonNegative(decimal.captured(1), 10, id);
    return false;
}

bool parseAttitudeModeFromInfoLine(const QString& line, int* mode)
{
    if (!mode)
        return false;
    // Collapsing whitespace and raising the case lets the fixed spellings below match "9  Axis"
    // too.
    const QString text = line.simplified().toUpper();
    if (!text.contains(QLatin1String("MODE")))
        return false;
    // \D* cannot step over a digit, so "MODE: 9 AXIS" does not match here and goes on to the
    // spelled-out names.
    static const QRegularExpression digit(QStringLiteral("MODE\\D*([01])"));
    const QRegularExpressionMatch match = digit.match(text);
    if (match.hasMatch()) {
        *mode = match.captured(1).toInt();
        return true;
    }
    // Firmware of both sets spells the mode out, one of them as "AIXS"; nine-axis is looked for
    // first, so a line naming both reads as nine-axis.
    for (const char* word : {"9 AXIS", "9 AIXS", "AHRS"}) {
        if (text.contains(QLatin1String(word))) {
            *mode = 1;
            return true;
        }
    }
    for (const char* word : {"6 AXIS", "6 AIXS", "VRU"}) {
        if (text.contains(QLatin1String(word))) {
            *mode = 0;
            return true;
        }
    }
    return false;
}

InfoReplySettings scanInfoReply(const ProductProfile& profile, const QStringList& lines, int minId, int maxId)
{
    InfoReplySettings found;
    for (const QString& line : lines) {
        // Shared by the three parsers, and read only after the one just called returned true, so a
        // leftover value is never used.
        int value = 0;
        if (profile.supportsOdr && line.contains(QLatin1String("ODR"), Qt::CaseSensitive)
            && parseOdrHzValueFromInfoLine(line, &value))
            found.odrText = QString::number(value);
        // An ID outside the range leaves an earlier one in place: with 0 to 255 accepted, a line
        // with 5 followed by one with 300 keeps 5.
        if (profile.supportsNodeId && parseAddressIdFromInfoLine(line, &value) && value >= minId && value <= maxId)
            found.id = value;
        if (profile.supportsAttitudeMode && parseAttitudeModeFromInfoLine(line, &value))
            found.mode = value;
    }
    return found;
}

} // namespace settings_command_adapter
