/*
 * Checks the text and timing of the commands that configure a device, and the reading of its info
 * replies. Table rows name a profile by a short word, which profileNamed() turns into a newly
 * built ProductProfile; the adapter's result is then compared with literal text. Command sequences
 * pass through describe() first, so order, line ends and windows are compared together. The
 * parsers are tested on single lines, then scanInfoReply() on whole replies. The adapter is called
 * with values alone, so no device or port is needed.
 */
#include "settings_command_adapter.h"

#include "test_main.h"

#include <QtTest>

#include <climits>
#include <cmath>
#include <limits>

namespace sca = settings_command_adapter;

namespace {

// Profiles made here rather than taken from the model table, so a change of the table never
// changes what these tests mean.
ProductProfile legacyProfile(bool id = true, bool odr = true, bool mode = true)
{
    ProductProfile p;
    p.protocolFamily = ProtocolFamily::LegacyAt;
    p.supportsNodeId = id;
    p.supportsOdr = odr;
    p.supportsAttitudeMode = mode;
    // 250 is missing here and 400 is missing from the list in kv50Profile(). Several rows below
    // need a rate that one profile takes and the other refuses, so keep that difference.
    p.supportedOdrHz = QStringList{"1", "2", "10", "50", "100", "200", "400"};
    return p;
}

ProductProfile kv50Profile(bool odr = true, bool mode = true)
{
    // supportsNodeId is left at its default here, and the rows for this family expect that no ID
    // is written or reported.
    ProductProfile p;
    p.protocolFamily = ProtocolFamily::Kv50;
    p.supportsOdr = odr;
    p.supportsAttitudeMode = mode;
    p.supportedOdrHz = QStringList{"1", "2", "10", "50", "100", "250", "500"};
    return p;
}

ProductProfile unknownProfile()
{
    ProductProfile p;  // family Unknown, no features
    return p;
}

ProductProfile profileNamed(const QString& name)
{
    // A name not matched here ends up as the unknown profile without a warning, so a misspelled
    // name in a table row would test the wrong family.
    if (name == "legacy")
        return legacyProfile();
    if (name == "legacy-bare")
        return legacyProfile(false, false, false);
    if (name == "kv50")
        return kv50Profile();
    if (name == "kv50-bare")
        return kv50Profile(false, false);
    return unknownProfile();
}

// "text|window" per step: short to read in a table, and a wrong CR LF shows in the diff.
QStringList describe(const QList<SettingsCommand>& steps)
{
    QStringList out;
    for (const SettingsCommand& step : steps)
        out << QStringLiteral("%1|%2").arg(step.text).arg(step.windowMs);
    return out;
}

} // namespace

class TestSettingsCommandAdapter : public QObject
{
    Q_OBJECT

private slots:
    void fixedCommands();
    // QTest finds the table of a test by its name plus _data, so the two have to be renamed
    // together.
    void hotkeys_data();
    void hotkeys();
    void saveSequence_data();
    void saveSequence();
    void settingsTheWindowDoesNotKnowAreLeftOut_data();
    void settingsTheWindowDoesNotKnowAreLeftOut();
    void outputPeriodText_data();
    void outputPeriodText();
    void replyWindows_data();
    void replyWindows();
    void zeroRateNeverReachesTheWindows_data();
    void zeroRateNeverReachesTheWindows();
    void stopAndReadSequences();
    void odrLines_data();
    void odrLines();
    void idLines_data();
    void idLines();
    void modeLines_data();
    void modeLines();
    void odrTextForProfile();
    void infoReplies_data();
    void infoReplies();
};

void TestSettingsCommandAdapter::fixedCommands()
{
    // These builders take no profile: the three texts are the same for each family, and the CR LF
    // belongs to the command.
    QCOMPARE(sca::buildReadInfoCommand(), QStringLiteral("AT+INFO\r\n"));
    QCOMPARE(sca::buildResumeOutputCommand(), QStringLiteral("AT+EOUT=1\r\n"));
    QCOMPARE(sca::buildStopOutputCommand(), QStringLiteral("AT+EOUT=0\r\n"));
}

void TestSettingsCommandAdapter::hotkeys_data()
{
    QTest::addColumn<QString>("profile");
    // An int rather than the enum, so that rows can carry 8 and -1, which stand for no action and
    // must give an empty text.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("text");

    const QStringList families{"legacy", "kv50", "unknown"};
    for (const QString& family : families) {
        // The row names are temporaries built from this prefix. That works because newRow() copies
        // its tag.
        const QByteArray f = family.toLatin1();
        // Action 1, the reset, is left out of this loop because its text differs between families;
        // its rows follow below.
        QTest::newRow(f + " ReadInfo") << family << 0 << "AT+INFO\r\n";
        QTest::newRow(f + " StopOutput") << family << 2 << "AT+EOUT=0\r\n";
        QTest::newRow(f + " SaveConfig") << family << 3 << "SAVECONFIG\r\n";
        QTest::newRow(f + " LogComConfig") << family << 4 << "LOG COMCONFIG\r\n";
        QTest::newRow(f + " LogUsrConfig") << family << 5 << "LOG USRCONFIG\r\n";
        QTest::newRow(f + " LogDisable") << family << 6 << "LOG DISABLE\r\n";
        QTest::newRow(f + " Reboot") << family << 7 << "REBOOT\r\n";
        QTest::newRow(f + " 8 is no action") << family << 8 << "";
        QTest::newRow(f + " -1 is no action") << family << -1 << "";
    }
    // Only the reset depends on the command set; a device of unknown family gets the AT word.
    QTest::newRow("legacy Reset") << "legacy" << 1 << "AT+RST\r\n";
    QTest::newRow("kv50 Reset") << "kv50" << 1 << "REBOOT\r\n";
    QTest::newRow("unknown Reset") << "unknown" << 1 << "AT+RST\r\n";
}

void TestSettingsCommandAdapter::hotkeys()
{
    QFETCH(QString, profile);
    QFETCH(int, action);
    QFETCH(QString, text);
    QCOMPARE(sca::hotkeyCommand(profileNamed(profile), static_cast<SettingsHotkeyAction>(action)), text);
}

void TestSettingsCommandAdapter::saveSequence_data()
{
    // An empty step list in a row stands for a request that validation must refuse; saveSequence()
    // derives the expected verdict from it.
    QTest::addColumn<QString>("profile");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("odrHz");
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("steps");

    // The order is part of the contract: the settings go out first with a 20 ms window each, then
    // the reset with 2000 ms, and stopping the output comes last with no window.
    QTest::newRow("AT set, every feature")
        << "legacy" << 1 << 100 << 5
        << QStringList{"AT+ID=5\r\n|20", "AT+ODR=100\r\n|20", "AT+MODE=1\r\n|20", "AT+RST\r\n|2000", "AT+EOUT=0\r\n|0"};
    QTest::newRow("AT set, mode 0 and ID 0")
        << "legacy" << 0 << 1 << 0
        << QStringList{"AT+ID=0\r\n|20", "AT+ODR=1\r\n|20", "AT+MODE=0\r\n|20", "AT+RST\r\n|2000", "AT+EOUT=0\r\n|0"};
    // The window's selector bounds the ID; the vocabulary does not.
    QTest::newRow("AT set, ID above the selector's range")
        << "legacy" << 1 << 400 << 40
        << QStringList{"AT+ID=40\r\n|20", "AT+ODR=400\r\n|20", "AT+MODE=1\r\n|20", "AT+RST\r\n|2000", "AT+EOUT=0\r\n|0"};
    // Mode 7, rate 0 and ID -3 would each be refused if the profile had the feature. Without it
    // the value is neither checked nor sent.
    QTest::newRow("AT set without features: values not looked at")
        << "legacy-bare" << 7 << 0 << -3 << QStringList{"AT+RST\r\n|2000", "AT+EOUT=0\r\n|0"};

    // This set takes a period instead of a rate, 1 / 100 = 0.01 s, and needs SAVECONFIG before the
    // reboot. ID 5 is dropped because the profile has no ID feature.
    QTest::newRow("LOG/CONFIG set, every feature, ID never sent")
        << "kv50" << 1 << 100 << 5
        << QStringList{"LOG KV91 ONTIME 0.01\r\n|20", "CONFIG ATT MODE 1\r\n|20", "SAVECONFIG\r\n|20", "REBOOT\r\n|2000",
                       "AT+EOUT=0\r\n|0"};
    // 1 / 250 = 0.004. The ID of -1 does no harm, as a profile without the ID feature does not
    // look at it.
    QTest::newRow("LOG/CONFIG set, 250 Hz, mode 0")
        << "kv50" << 0 << 250 << -1
        << QStringList{"LOG KV91 ONTIME 0.004\r\n|20", "CONFIG ATT MODE 0\r\n|20", "SAVECONFIG\r\n|20", "REBOOT\r\n|2000",
                       "AT+EOUT=0\r\n|0"};
    QTest::newRow("LOG/CONFIG set without rate or mode")
        << "kv50-bare" << 5 << 0 << 0 << QStringList{"SAVECONFIG\r\n|20", "REBOOT\r\n|2000", "AT+EOUT=0\r\n|0"};

    QTest::newRow("rate 0 fails validation") << "legacy" << 1 << 0 << 5 << QStringList{};
    // 250 is in the other profile's list, so this shows that the rate is checked against the
    // profile at hand and not against one common list.
    QTest::newRow("rate not among the profile's") << "legacy" << 1 << 250 << 5 << QStringList{};
    QTest::newRow("negative rate") << "kv50" << 1 << -100 << 0 << QStringList{};
    QTest::newRow("mode 2") << "legacy" << 2 << 100 << 5 << QStringList{};
    QTest::newRow("mode -1") << "kv50" << -1 << 100 << 0 << QStringList{};
    QTest::newRow("negative ID") << "legacy" << 1 << 100 << -1 << QStringList{};
    // The values are ones the legacy profile accepts, so the family alone causes the refusal.
    QTest::newRow("unknown family") << "unknown" << 1 << 100 << 5 << QStringList{};
}

void TestSettingsCommandAdapter::saveSequence()
{
    QFETCH(QString, profile);
    QFETCH(int, mode);
    QFETCH(int, odrHz);
    QFETCH(int, id);
    QFETCH(QStringList, steps);

    const ProductProfile p = profileNamed(profile);
    // Only mode, rate and ID are given, in that order. The write flags keep their defaults, which
    // must be true: otherwise the rows with a bad mode or ID would not be refused.
    const SettingsSaveRequest request{mode, odrHz, id};
    // Validation and building must agree: a request that is refused yields no steps at all, not a
    // shortened sequence.
    QCOMPARE(sca::validateSaveRequest(p, request), !steps.isEmpty());
    QCOMPARE(describe(sca::buildSaveSequence(p, request)), steps);
}

void TestSettingsCommandAdapter::settingsTheWindowDoesNotKnowAreLeftOut_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<bool>("writeMode");
    QTest::addColumn<bool>("writeId");
    QTest::addColumn<QStringList>("steps");

    // The values are ones validation would refuse: a setting left out is not looked at.
    QTest::newRow("AT set without the ID")
        << "legacy" << true << false
        << QStringList{"AT+ODR=100\r\n|20", "AT+MODE=1\r\n|20", "AT+RST\r\n|2000", "AT+EOUT=0\r\n|0"};
    QTest::newRow("AT set without the mode")
        << "legacy" << false << true
        << QStringList{"AT+ID=5\r\n|20", "AT+ODR=100\r\n|20", "AT+RST\r\n|2000", "AT+EOUT=0\r\n|0"};
    QTest::newRow("AT set with the rate only")
        << "legacy" << false << false << QStringList{"AT+ODR=100\r\n|20", "AT+RST\r\n|2000", "AT+EOUT=0\r\n|0"};
    // writeId is true here and still no ID line appears: a setting is sent only if the profile
    // supports it and the request asks for it.
    QTest::newRow("LOG/CONFIG set without the mode")
        << "kv50" << false << true
        << QStringList{"LOG KV91 ONTIME 0.01\r\n|20", "SAVECONFIG\r\n|20", "REBOOT\r\n|2000", "AT+EOUT=0\r\n|0"};
}

void TestSettingsCommandAdapter::settingsTheWindowDoesNotKnowAreLeftOut()
{
    QFETCH(QString, profile);
    QFETCH(bool, writeMode);
    QFETCH(bool, writeId);
    QFETCH(QStringList, steps);

    const ProductProfile p = profileNamed(profile);
    // Starts from values that are valid for the profiles used here, so the -1 set below is the
    // only reason left for a refusal.
    SettingsSaveRequest request{1, 100, 5};
    if (!writeMode)
        request.mode = -1;
    if (!writeId)
        request.id = -1;
    // With the flags still at their defaults the -1 must be refused, and clearing the flag must
    // then be enough to get it accepted. A new row therefore has to clear at least one flag for a
    // setting its profile supports, or this line fails.
    QVERIFY(!sca::validateSaveRequest(p, request));
    request.writeMode = writeMode;
    request.writeId = writeId;
    QVERIFY(sca::validateSaveRequest(p, request));
    QCOMPARE(describe(sca::buildSaveSequence(p, request)), steps);
}

void TestSettingsCommandAdapter::outputPeriodText_data()
{
    // The text is 1 / hz with at most 12 significant digits and no trailing zeros: 400 Hz gives
    // 0.0025, not 0.00250000000.
    QTest::addColumn<int>("hz");
    QTest::addColumn<QString>("text");
    QTest::newRow("1 Hz") << 1 << "1";
    QTest::newRow("3 Hz: 12 significant digits") << 3 << "0.333333333333";
    QTest::newRow("7 Hz") << 7 << "0.142857142857";
    QTest::newRow("100 Hz") << 100 << "0.01";
    QTest::newRow("400 Hz") << 400 << "0.0025";
    QTest::newRow("500 Hz") << 500 << "0.002";
}

void TestSettingsCommandAdapter::outputPeriodText()
{
    QFETCH(int, hz);
    QFETCH(QString, text);
    QCOMPARE(sca::kv50OutputPeriodText(hz), text);
}

void TestSettingsCommandAdapter::replyWindows_data()
{
    QTest::addColumn<unsigned>("baud");
    // The byte time is 12000 / baud in ms, so 9600 baud gives 1.25.
    QTest::addColumn<float>("byteMs");
    QTest::addColumn<int>("stopMs");
    QTest::addColumn<int>("readMs");

    // The windows are 30 + 11 byte times and 100 + 600 byte times, with fractions cut off. For 2.5
    // ms: 11 * 2.5 = 27.5 gives 57, and 600 * 2.5 = 1500 gives 1600.
    QTest::newRow("4800") << 4800u << 2.5f << 57 << 1600;
    QTest::newRow("9600") << 9600u << 1.25f << 43 << 850;
    QTest::newRow("115200") << 115200u << 0.1041667f << 31 << 162;
    QTest::newRow("460800") << 460800u << 0.0260417f << 30 << 115;
    // At this rate 11 byte times come to about 0.14 ms, which is cut to 0, so the fixed 30 ms is
    // all that remains.
    QTest::newRow("921600") << 921600u << 0.0130208f << 30 << 107;
    // Rates where single and double precision part ways. 8800: a byte time taken in double
    // (1.36363636...) gives 11 x = 14.99..., a stop window of 44. 86747: the float byte time with
    // the products taken in double gives 182.99..., a read window of 182.
    QTest::newRow("8800, float rounding") << 8800u << 1.3636364f << 45 << 918;
    QTest::newRow("86747, float rounding") << 86747u << 0.1383333f << 31 << 183;
}

void TestSettingsCommandAdapter::replyWindows()
{
    QFETCH(unsigned, baud);
    QFETCH(float, byteMs);
    QFETCH(int, stopMs);
    QFETCH(int, readMs);

    const float byteTime = sca::byteTimeMsForBaud(baud);
    // The tolerance covers the rounded decimals in the table. Nine significant digits in the
    // message are enough to tell any two floats apart.
    QVERIFY2(std::fabs(byteTime - byteMs) < 1e-6f, qPrintable(QString::number(byteTime, 'g', 9)));
    // The windows are computed from the byte time the adapter returned, not from the table's
    // value, so the rounding of both steps is tested together.
    QCOMPARE(sca::stopWindowMs(byteTime), stopMs);
    QCOMPARE(sca::readInfoWindowMs(byteTime), readMs);
}

void TestSettingsCommandAdapter::zeroRateNeverReachesTheWindows_data()
{
    QTest::addColumn<float>("byteMs");
    QTest::addColumn<int>("stopMs");
    QTest::addColumn<int>("readMs");

    const float inf = std::numeric_limits<float>::infinity();
    volatile float zeroBaud = 0.0f;  // volatile: the division happens at run time, as in a window
    // What a byte time of 12000 / 0 would give, and other values no window can be made of: the
    // default rate's windows instead, as at 115200 baud.
    QTest::newRow("12000 / 0") << 12000.0f / zeroBaud << 31 << 162;
    QTest::newRow("-inf") << -inf << 31 << 162;
    // NaN compares false with any number, so a test for byteMs <= 0 alone would let it through.
    QTest::newRow("NaN") << std::numeric_limits<float>::quiet_NaN() << 31 << 162;
    QTest::newRow("0") << 0.0f << 31 << 162;
    QTest::newRow("negative") << -2.5f << 31 << 162;
    // Above the byte time of a 1 baud line: clamped, still a window that fits an int.
    QTest::newRow("1e30") << 1e30f << 132030 << 7200100;
    QTest::newRow("1 baud") << 12000.0f << 132030 << 7200100;
}

void TestSettingsCommandAdapter::zeroRateNeverReachesTheWindows()
{
    QFETCH(float, byteMs);
    QFETCH(int, stopMs);
    QFETCH(int, readMs);

    QCOMPARE(sca::stopWindowMs(byteMs), stopMs);
    QCOMPARE(sca::readInfoWindowMs(byteMs), readMs);
    // The sequence must apply the same fallback as the two window functions, or a bad byte time
    // could still reach a caller through it.
    for (const SettingsCommand& step : sca::buildReadInfoSequence(byteMs))
        QVERIFY(step.windowMs == stopMs || step.windowMs == readMs);
}

void TestSettingsCommandAdapter::stopAndReadSequences()
{
    // A baud rate of 0 is replaced before the division, so the result is the byte time of the
    // default rate and not infinity.
    QCOMPARE(sca::byteTimeMsForBaud(0), sca::byteTimeMsForBaud(115200));

    const float byteMs = sca::byteTimeMsForBaud(9600);
    // Stopping is sent three times, each with the full window: 30 + 13 = 43 ms at 9600 baud. The
    // extra parentheses around the list keep its commas from being taken as separate macro
    // arguments.
    QCOMPARE(describe(sca::buildStopStreamCommands(byteMs)),
             (QStringList{"AT+EOUT=0\r\n|43", "AT+EOUT=0\r\n|43", "AT+EOUT=0\r\n|43"}));
    // Reading the info first stops the stream with the same three commands, and only then asks,
    // with the longer window of 100 + 750 = 850 ms.
    QCOMPARE(describe(sca::buildReadInfoSequence(byteMs)),
             (QStringList{"AT+EOUT=0\r\n|43", "AT+EOUT=0\r\n|43", "AT+EOUT=0\r\n|43", "AT+INFO\r\n|850"}));
}

void TestSettingsCommandAdapter::odrLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("hz");

    QTest::newRow("ODR: 200Hz") << "ODR: 200Hz" << true << 200;
    QTest::newRow("odr=200") << "odr=200" << true << 200;
    QTest::newRow("words between") << "Output ODR is 400 Hz" << true << 400;
    QTest::newRow("first number after ODR") << "ODR 50Hz (max 1000)" << true << 50;
    // Read as decimal in spite of the leading zero; as an octal number it would be 64.
    QTest::newRow("leading zeros") << "ODR:0100" << true << 100;
    // A rate of 0 counts as not found, so callers that form a period from the result never divide
    // by it.
    QTest::newRow("ODR: 0") << "ODR: 0" << false << 0;
    QTest::newRow("no digits after ODR") << "ODR: Hz" << false << 0;
    QTest::newRow("digits only before ODR") << "100 ODR" << false << 0;
    // The number is above 2147483647, the largest int, and must fail instead of being cut down to
    // some other rate.
    QTest::newRow("beyond int") << "ODR: 99999999999" << false << 0;
    QTest::newRow("no ODR") << "BAUD: 115200" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestSettingsCommandAdapter::odrLines()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(int, hz);

    // No row expects -7, so finding it afterwards proves that the parser did not write to the
    // output.
    int value = -7;
    QCOMPARE(sca::parseOdrHzValueFromInfoLine(line, &value), ok);
    QCOMPARE(value, ok ? hz : -7);  // untouched on failure
    // A null output is refused even for a line that would parse.
    QVERIFY(!sca::parseOdrHzValueFromInfoLine(line, nullptr));
}

void TestSettingsCommandAdapter::idLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("id");

    // The 0x prefix makes the number hexadecimal: 1 * 16 + 15 = 31.
    QTest::newRow("ID: 0x1F") << "ID: 0x1F" << true << 31;
    QTest::newRow("upper-case 0X, lower-case digits") << "ID:0X1f" << true << 31;
    QTest::newRow(" id = 12") << " id = 12" << true << 12;
    // Unlike a rate, an ID of 0 is valid, so callers must go by the return value and not by
    // whether the number is 0.
    QTest::newRow("decimal 0") << "ID: 0" << true << 0;
    QTest::newRow("tab before ID") << "\tID=7" << true << 7;
    QTest::newRow("hex wins over an earlier decimal") << "ID: 5 (0x05)" << true << 5;
    QTest::newRow("hex found after other words") << "ID of node 0x20" << true << 32;
    // ID has to be the first word of the line, apart from blanks before it. This row has it inside
    // a longer word, and the next has another word in front.
    QTest::newRow("NODEID: 5") << "NODEID: 5" << false << 0;
    QTest::newRow("Device ID: 3") << "Device ID: 3" << false << 0;
    QTest::newRow("IDENT: 5, no word boundary") << "IDENT: 5" << false << 0;
    QTest::newRow("ID without a number") << "ID: none" << false << 0;
    // The hex form decides alone: a hex number beyond int does not fall back to the decimal one.
    QTest::newRow("hex beyond int") << "ID: 12 0xFFFFFFFFFF" << false << 0;
    QTest::newRow("decimal beyond int") << "ID: 99999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
}

void TestSettingsCommandAdapter::idLines()
{
    QFETCH(QString, line);
    QFETCH(bool, ok);
    QFETCH(int, id);

    // The same marker as in odrLines(): a failed parse must leave it in place.
    int value = -7;
    QCOMPARE(sca::parseAddressIdFromInfoLine(line, &value), ok);
    QCOMPARE(value, ok ? id : -7);
    QVERIFY(!sca::parseAddressIdFromInfoLine(line, nullptr));
}

void TestSettingsCommandAdapter::modeLines_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("mode");  // -1: the line reports none

    // Mode 1 can be written as 1, 9 axis or AHRS, and mode 0 as 0, 6 axis or VRU. Case does not
    // matter, and the spelling AIXS is accepted too.
    QTest::newRow("MODE: 1") << "MODE: 1" << 1;
    QTest::newRow("mode=0, lower case") << "mode=0" << 0;
    QTest::newRow("WORK MODE: 9 AIXS") << "WORK MODE: 9 AIXS" << 1;
    QTest::newRow("Mode: 9 Axis (AHRS)") << "Mode: 9 Axis (AHRS)" << 1;
    QTest::newRow("Mode: VRU") << "Mode: VRU" << 0;
    QTest::newRow("MODE: 6  axis, blanks simplified") << "MODE: 6  axis" << 0;
    QTest::newRow("Mode: ahrs") << "Mode: ahrs" << 1;
    // The word MODE is required, so that an axis count in some other line is not taken for a
    // setting.
    QTest::newRow("9 AXIS without the word MODE") << "9 AXIS" << -1;
    QTest::newRow("MODE: 2") << "MODE: 2" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestSettingsCommandAdapter::modeLines()
{
    QFETCH(QString, line);
    QFETCH(int, mode);

    // -1 is both the starting value and what the table expects for a line without a mode, so one
    // comparison also proves that the output stayed untouched.
    int value = -1;
    QCOMPARE(sca::parseAttitudeModeFromInfoLine(line, &value), mode >= 0);
    QCOMPARE(value, mode);
}

void TestSettingsCommandAdapter::odrTextForProfile()
{
    QCOMPARE(sca::parseOdrHzFromInfoLine(legacyProfile(), "ODR: 400Hz"), QStringLiteral("400"));
    // The line itself is well formed, but 250 is not in this profile's list. The result is then
    // empty, and the next line gets the rate through with the other profile.
    QCOMPARE(sca::parseOdrHzFromInfoLine(legacyProfile(), "ODR: 250Hz"), QString());
    QCOMPARE(sca::parseOdrHzFromInfoLine(kv50Profile(), "ODR: 250Hz"), QStringLiteral("250"));
    // 400 is still in the list here; the missing rate feature alone empties the result.
    QCOMPARE(sca::parseOdrHzFromInfoLine(legacyProfile(true, false, true), "ODR: 400Hz"), QString());
    QCOMPARE(sca::parseOdrHzFromInfoLine(legacyProfile(), "ODR: 0"), QString());

    QVERIFY(sca::isSupportedOdrHz(legacyProfile(), 400));
    QVERIFY(!sca::isSupportedOdrHz(legacyProfile(), 0));
    QVERIFY(!sca::isSupportedOdrHz(legacyProfile(), -100));
    QVERIFY(!sca::isSupportedOdrHz(legacyProfile(), 250));
}

void TestSettingsCommandAdapter::infoReplies_data()
{
    QTest::addColumn<QString>("profile");
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QString>("odr");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("mode");

    QTest::newRow("AT module, hex ID")
        << "legacy"
        << "KV310\r\nBuild: Mar  3 2023 10:12:40 V2.3.1\r\nID: 0x03\r\nODR: 400Hz\r\nMODE: 1\r\nBAUD: 115200\r\n"
        << "400" << 3 << 1;
    QTest::newRow("AT module, decimal ID, spelled-out mode")
        << "legacy" << "KV320\r\nid = 12\r\nODR=100\r\nWORK MODE: 6 AIXS (VRU)\r\n" << "100" << 12 << 0;
    // The scan is stricter than parseOdrHzValueFromInfoLine(), which accepts "odr=200". For the
    // ID, lower case works in both.
    QTest::newRow("rate line in lower case is not a rate line")
        << "legacy" << "KV310\r\nodr: 400\r\nID: 1\r\n" << "" << 1 << -1;
    // 0x40 is 64, above the upper bound of 32 that infoReplies() passes in. The ID stays at -1
    // while the rate from the same reply is kept.
    QTest::newRow("ID beyond the window's range is ignored")
        << "legacy" << "KV310\r\nID: 0x40\r\nODR: 50Hz\r\n" << "50" << -1 << -1;
    QTest::newRow("later lines win")
        << "legacy" << "ODR: 10Hz\r\nID: 2\r\nMODE: 0\r\nODR: 200Hz\r\nID: 0x05\r\nMode: AHRS\r\n" << "200" << 5 << 1;
    // This differs from parseOdrHzFromInfoLine(), which gives an empty text for such a rate.
    QTest::newRow("rate the profile does not list is still reported")
        << "legacy" << "KV310\r\nODR: 250Hz\r\n" << "250" << -1 << -1;
    QTest::newRow("LOG/CONFIG module: no ID feature")
        << "kv50" << "QX210\r\nUUID: 3a 5f 00 12\r\nID: 4\r\nODR: 250Hz\r\nATT MODE: 9 AXIS\r\n" << "250" << -1 << 1;
    QTest::newRow("missing lines") << "legacy" << "KV310\r\nBuild: V2.3.1\r\n" << "" << -1 << -1;
    // All three lines are well formed. They are skipped because the profile lacks the features, so
    // a value found here always belongs to a setting the profile has.
    QTest::newRow("gateway without features")
        << "legacy-bare" << "KV310GW\r\nID: 3\r\nODR: 100Hz\r\nMODE: 1\r\n" << "" << -1 << -1;
    QTest::newRow("empty reply") << "legacy" << "" << "" << -1 << -1;
}

void TestSettingsCommandAdapter::infoReplies()
{
    QFETCH(QString, profile);
    QFETCH(QString, reply);
    QFETCH(QString, odr);
    QFETCH(int, id);
    QFETCH(int, mode);

    // Splitting at CR and at LF leaves an empty part between the two of each pair; SkipEmptyParts
    // drops it, so the scan gets only lines with text.
    const QStringList lines = reply.split(QRegularExpression("[\r\n]"), Qt::SkipEmptyParts);
    const sca::InfoReplySettings found = sca::scanInfoReply(profileNamed(profile), lines, 0, 32);
    // An empty text and -1 mean that the reply gave no usable value. 0 cannot serve for that,
    // since it is a valid ID and a valid mode.
    QCOMPARE(found.odrText, odr);
    QCOMPARE(found.id, id);
    QCOMPARE(found.mode, mode);
}

TAVIK_TEST_MAIN_CORE(TestSettingsCommandAdapter)
#include "tst_settings_command_adapter.moc"
