// The HEX converter on files: hand-written ones for each rule and each fault, and files made by
// standard tools from a known binary, so the expected image never comes from the converter's own
// idea of the format.

#include "hex2bin.h"

#include "test_main.h"

#include <QFile>
#include <QTextStream>

namespace {

// TAVIK_HEX_FIXTURES must expand to a plain string literal: it is joined with "/" by the compiler,
// before QStringLiteral sees it, so a variable or a function call would not build here.
QString fixture(const QString& name)
{
    return QStringLiteral(TAVIK_HEX_FIXTURES "/") + name;
}

QByteArray readBinary(const QString& name)
{
    QFile file(fixture(name));
    // qFatal ends the whole run. Returning an empty array instead would let a missing fixture pass
    // for a real, empty image.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Runs one fixture through convertDetailed and hands back the full Result. The call also changes
// the state behind start_addr() and last_error(), so tests that check those two must do it before
// the next conversion.
hex2bin::Result convertFile(const QString& name, qint64 limit = hex2bin::kDefaultMaxImageBytes)
{
    QFile file(fixture(name));
    // Text mode turns CR LF into LF while reading, so fixtures with either line end reach the
    // converter alike.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("missing fixture %s", qPrintable(name));
    QTextStream stream(&file);
    return hex2bin::convertDetailed(stream, limit);
}

// The data the hand-written files carry: byte i of a run is (first + 7 i) mod 256.
QByteArray run(int first, int length)
{
    // The bytes may start uninitialized because the loop below writes each one of them.
    QByteArray bytes(length, Qt::Uninitialized);
    // The step 7 is odd, so a value comes back only after 256 bytes and a shifted or lost byte
    // shows in the comparison. run(16, 16) starts at 16, while run(0, 16) would go on with 112, so
    // two records that swap places show as well.
    for (int i = 0; i < length; ++i)
        bytes[i] = char((first + 7 * i) & 0xFF);
    return bytes;
}

// What the converter is expected to put between two regions. Taking kGapFill from the header keeps
// these expectations in step with the converter if the fill value changes.
QByteArray fill(int length)
{
    return QByteArray(length, hex2bin::kGapFill);
}

// Counts a text in the log in the working directory. A log that does not exist counts as 0, so a
// test that expects an entry still fails properly.
int appLogCount(const QString& text)
{
    QFile file(QStringLiteral("debug.log"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(file.readAll()).count(text);
}

} // namespace

// QTest keeps column values as meta types, so Status must be declared before it can be used in
// addColumn and QFETCH. The macro has to stand at global scope, outside the namespace above.
Q_DECLARE_METATYPE(hex2bin::Status)

class TestHex2Bin : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function and each data row. The log counts below rely on
    // it: entries left by an earlier test would be added to theirs.
    void init() { QFile::remove(QStringLiteral("debug.log")); }
    void goodFiles_data();
    void goodFiles();
    void toolMadeFiles_data();
    void toolMadeFiles();
    void malformedFiles_data();
    void malformedFiles();
    void sizeLimit();
    void gapIsLoggedWithItsSize();
    void stateFollowsTheLastConversion();
};

void TestHex2Bin::goodFiles_data()
{
    // The values streamed into a row must follow the order and the types of these columns. That is
    // why the start addresses carry a u suffix, which makes them match quint32.
    QTest::addColumn<QString>("file");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<bool>("endRecord");

    QTest::newRow("plain") << "plain.hex" << 0x0u << run(0, 16) + run(16, 16) + run(32, 5) << true;
    QTest::newRow("type 04 base") << "linear_04.hex" << 0x08000000u << run(1, 16) + run(17, 16) << true;
    // The first 16 bytes end at 0x0800FFFF, so the second run starts exactly at 0x08010000, where
    // the 16-bit record offset starts again from 0.
    QTest::newRow("type 04 across a 64 KiB boundary")
        << "linear_04_crossing.hex" << 0x0800FFF0u << run(2, 16) + run(18, 16) << true;
    // A segment counts in units of 16 bytes: 0x1000 * 16 + 0x10 = 0x10010.
    QTest::newRow("type 02 segment 0x1000, offset 0x10")
        << "segment_02.hex" << 0x10010u << run(3, 16) + run(19, 8) << true;
    QTest::newRow("two regions, 16 bytes apart")
        << "gap.hex" << 0x08000000u << run(4, 16) + fill(16) + run(20, 16) << true;
    QTest::newRow("records out of order") << "out_of_order.hex" << 0x100u << run(0, 16) + run(16, 16) + run(32, 16) << true;
    // The image is in address order, whatever the order in the file: 16 bytes at 0x100, 48 of
    // fill, then the second region at 0x140.
    QTest::newRow("out of order with a gap") << "out_of_order_gap.hex" << 0x100u << run(0, 16) + fill(48) + run(48, 16) << true;
    QTest::newRow("blank lines between records") << "blank_line.hex" << 0x0u << run(5, 16) + run(21, 16) << true;
    QTest::newRow("nothing read after the end record") << "after_end.hex" << 0x0u << run(6, 16) << true;
    // A missing end record is no error. The conversion succeeds and only endRecordSeen tells the
    // caller about it.
    QTest::newRow("no end record") << "no_end_record.hex" << 0x0u << run(7, 16) + run(23, 16) << false;
    // The start address comes from where the data lies; a start address record leaves it and the
    // image alone.
    QTest::newRow("start address record before the data")
        << "start_linear_first.hex" << 0x08000000u << run(8, 16) << true;
    // 255 is the largest count the one-byte length field can hold.
    QTest::newRow("records of 32 and 255 data bytes") << "wide_records.hex" << 0x0u << run(9, 32) + run(41, 255) << true;
    QTest::newRow("lower-case digits") << "lower_case.hex" << 0x0u << run(10, 16) << true;
    QTest::newRow("blanks inside records") << "blanks_in_record.hex" << 0x0u << run(12, 16) + run(28, 16) << true;
    // The empty record names 0x10 and the data begins 8 bytes later, at 0x18, so the image opens
    // with 8 fill bytes.
    QTest::newRow("zero-length record sets the start")
        << "zero_length_start.hex" << 0x10u << fill(8) + run(11, 16) << true;
    QTest::newRow("zero-length record inside the data")
        << "zero_length_inside.hex" << 0x0u << run(13, 16) + run(29, 16) << true;
}

void TestHex2Bin::goodFiles()
{
    QFETCH(QString, file);
    QFETCH(quint32, start);
    QFETCH(QByteArray, image);
    QFETCH(bool, endRecord);

    const hex2bin::Result result = convertFile(file);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.image, image);
    QCOMPARE(result.startAddress, start);
    QCOMPARE(result.endRecordSeen, endRecord);
    // start_addr() returns an int, so it can be compared this way only while the addresses in the
    // table stay below 0x80000000.
    QCOMPARE(hex2bin::start_addr(), int(start));
    QVERIFY(hex2bin::last_error().isEmpty());
}

void TestHex2Bin::toolMadeFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<quint32>("start");
    QTest::addColumn<QByteArray>("image");

    // The binaries are fixed pseudo-random bytes. The HEX files were made with binutils 2.40 and
    // srecord 1.64 (srec_cat writes 32 data bytes a record and LF line ends, objcopy 16 and
    // CR LF; objcopy adds a start address record before the end):
    //   objcopy -I binary -O ihex --change-addresses=0x0800F000 firmware_8k.bin objcopy_linear.hex
    //   srec_cat firmware_8k.bin -binary -offset 0x0800F800 -o srec_linear.hex -intel
    //   srec_cat firmware_8k.bin -binary -offset 0x1F800 -o srec_segment.hex -intel --address-length=3
    //   srec_cat region_a.bin -binary -offset 0x08000000 region_b.bin -binary -offset 0x08000500
    //            -o srec_two_regions.hex -intel     (one command)
    const QByteArray firmware = readBinary("firmware_8k.bin");
    // 4096 bytes lie between 0x0800F000 and 0x08010000, so the rest of the image depends on a
    // second address record being applied.
    QTest::newRow("objcopy, type 04, across 0x08010000") << "objcopy_linear.hex" << 0x0800F000u << firmware;
    QTest::newRow("srec_cat, type 04, across 0x08010000") << "srec_linear.hex" << 0x0800F800u << firmware;
    QTest::newRow("srec_cat, type 02 segments") << "srec_segment.hex" << 0x1F800u << firmware;
    // Region B starts at offset 0x500 and 0x100 bytes of fill come before it, so region_a.bin has
    // to be 0x400 bytes long.
    QTest::newRow("srec_cat, two regions")
        << "srec_two_regions.hex" << 0x08000000u << readBinary("region_a.bin") + fill(0x100) + readBinary("region_b.bin");
}

void TestHex2Bin::toolMadeFiles()
{
    QFETCH(QString, file);
    QFETCH(quint32, start);
    QFETCH(QByteArray, image);

    const hex2bin::Result result = convertFile(file);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.startAddress, start);
    // Compared before the content, because a wrong size then prints both numbers, while the next
    // check only says that it failed.
    QCOMPARE(result.image.size(), image.size());
    QVERIFY(result.image == image);  // not QCOMPARE: it would print kilobytes on a mismatch
    QVERIFY(result.endRecordSeen);
}

void TestHex2Bin::malformedFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<hex2bin::Status>("status");
    // Lines count from 1. 0 means that the fault belongs to the file as a whole and the message
    // names no line.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");

    using S = hex2bin::Status;
    QTest::newRow("bad checksum, first record") << "bad_checksum_first.hex" << S::Malformed << 1 << "checksum";
    QTest::newRow("bad checksum after good data") << "bad_checksum_middle.hex" << S::Malformed << 3 << "checksum";
    QTest::newRow("bad checksum, address record") << "bad_checksum_address.hex" << S::Malformed << 2 << "checksum";
    QTest::newRow("bad checksum, end record") << "bad_checksum_end.hex" << S::Malformed << 2 << "checksum";
    QTest::newRow("short line") << "short_line.hex" << S::Malformed << 2 << "too short";
    // 16 data bytes plus 5 others, namely the count, two address bytes, the type and the checksum,
    // make 21.
    QTest::newRow("data cut off") << "cut_data.hex" << S::Malformed << 2 << "byte count 16 needs a record of 21 bytes";
    QTest::newRow("byte count above the data") << "wrong_byte_count.hex" << S::Malformed << 2 << "byte count 16";
    // The count must match the record exactly, so surplus bytes are refused just like missing
    // ones.
    QTest::newRow("byte count below the data") << "byte_count_too_small.hex" << S::Malformed << 1 << "byte count 8";
    QTest::newRow("non-hex character") << "non_hex.hex" << S::Malformed << 2 << "'G' at column 16";
    QTest::newRow("odd number of digits") << "odd_digits.hex" << S::Malformed << 2 << "odd number";
    QTest::newRow("no colon") << "missing_colon.hex" << S::Malformed << 2 << "':'";
    QTest::newRow("unknown record type") << "unknown_type.hex" << S::Malformed << 2 << "record type 0x06";
    QTest::newRow("address record of one byte") << "bad_address_record.hex" << S::Malformed << 1 << "needs 2";
    QTest::newRow("overlapping records") << "overlap.hex" << S::Malformed << 3 << "overlaps data placed by lines 1 to 2";
    QTest::newRow("data past 4 GiB") << "wraps_address_space.hex" << S::Malformed << 2 << "address space";
    // The limit applies to the span from the lowest to the highest address, gap included, so a
    // small file can still exceed it.
    QTest::newRow("far second region") << "far_region.hex" << S::TooLarge << 4 << "more than the 16777216 bytes allowed";
    QTest::newRow("no data record") << "no_data.hex" << S::NoData << 0 << "no data record";
    QTest::newRow("empty file") << "empty.hex" << S::NoData << 0 << "no data record";
    QTest::newRow("only a zero-length data record") << "zero_length_only.hex" << S::NoData << 0 << "hold no data";
}

void TestHex2Bin::malformedFiles()
{
    QFETCH(QString, file);
    QFETCH(hex2bin::Status, status);
    QFETCH(int, line);
    QFETCH(QString, message);

    const hex2bin::Result result = convertFile(file);
    QCOMPARE(result.status, status);
    QVERIFY(result.image.isEmpty());  // never a part of the file as if it were all of it
    QCOMPARE(result.startAddress, hex2bin::kNoStartAddress);
    QCOMPARE(result.errorLine, line);
    QVERIFY2(result.error.contains(message), qPrintable(result.error));
    if (line > 0)
        QVERIFY2(result.error.startsWith(QStringLiteral("line %1: ").arg(line)), qPrintable(result.error));
    QCOMPARE(hex2bin::last_error(), result.error);
    QCOMPARE(hex2bin::start_addr(), -1);

    // The file is converted again through convert(), which returns only the bytes and so can
    // signal a failure only by an empty array. It needs a fresh stream, since convertFile() used
    // one of its own.
    QFile in(fixture(file));
    QVERIFY(in.open(QIODevice::ReadOnly | QIODevice::Text));
    QTextStream stream(&in);
    QVERIFY(hex2bin::convert(stream).isEmpty());
}

void TestHex2Bin::sizeLimit()
{
    // gap.hex spans 48 bytes: exactly at the limit it converts, one byte less is refused at the
    // record that would overrun it.
    QVERIFY(convertFile("gap.hex", 48).ok());
    const hex2bin::Result refused = convertFile("gap.hex", 47);
    QCOMPARE(refused.status, hex2bin::Status::TooLarge);
    QCOMPARE(refused.errorLine, 3);
    // The end address is inclusive: 0x08000000 + 48 - 1 = 0x0800002F.
    QVERIFY2(refused.error.contains("48 bytes (0x08000000 to 0x0800002F), more than the 47 bytes allowed"),
             qPrintable(refused.error));

    // A device's reported flash size is the limit once connected; before that, 16 MiB.
    QCOMPARE(hex2bin::maxImageBytesForFlash(256), qint64(256 * 1024));
    QCOMPARE(hex2bin::maxImageBytesForFlash(0), hex2bin::kDefaultMaxImageBytes);
    // The argument is in KiB: 8 allows 8192 bytes, enough for this image, and 7 allows 7168, which
    // is too few.
    QCOMPARE(convertFile("objcopy_linear.hex", hex2bin::maxImageBytesForFlash(8)).status, hex2bin::Status::Ok);
    QCOMPARE(convertFile("objcopy_linear.hex", hex2bin::maxImageBytesForFlash(7)).status, hex2bin::Status::TooLarge);
}

void TestHex2Bin::gapIsLoggedWithItsSize()
{
    QVERIFY(convertFile("gap.hex").ok());
    QCOMPARE(appLogCount("hex2bin, Bytesskipped=16"), 1);
    QVERIFY(convertFile("plain.hex").ok());
    QVERIFY(convertFile("zero_length_inside.hex").ok());
    // Still the one entry from gap.hex: neither contiguous data nor an empty record inside it may
    // log a gap.
    QCOMPARE(appLogCount("Bytesskipped"), 1);
    // The gap runs from the address a zero-length record names.
    QVERIFY(convertFile("zero_length_start.hex").ok());
    QCOMPARE(appLogCount("hex2bin, Bytesskipped=8"), 1);
    QVERIFY(!convertFile("bad_checksum_middle.hex").ok());
    QCOMPARE(appLogCount("hex2bin, read_hex_line failed"), 1);
}

void TestHex2Bin::stateFollowsTheLastConversion()
{
    // The order matters from here on: each conversion must replace what the one before left
    // behind, and a failure must not leave the last good address standing.
    QVERIFY(convertFile("linear_04.hex").ok());
    QCOMPARE(hex2bin::start_addr(), 0x08000000);
    QVERIFY(convertFile("segment_02.hex").ok());
    QCOMPARE(hex2bin::start_addr(), 0x10010);
    QVERIFY(!convertFile("non_hex.hex").ok());
    QCOMPARE(hex2bin::start_addr(), -1);
    QVERIFY(convertFile("plain.hex").ok());
    // 0 is a valid start address, which is why a failed conversion reports -1 instead.
    QCOMPARE(hex2bin::start_addr(), 0);
    QVERIFY(hex2bin::last_error().isEmpty());
}

TAVIK_TEST_MAIN_CORE(TestHex2Bin)
#include "tst_hex2bin.moc"
