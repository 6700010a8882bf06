/*
 * Runs CsvWriter and the csv_format number functions against expected text, down to single bytes
 * where the layout matters. Records given to the enqueue calls wait in a queue until drainPending
 * or flushPendingAndClose turns them into rows, and the tests then read the files back with the
 * helpers in csv_test. Rows carry the time at which they are written, not queued, so a test that
 * moves the clock drains first if earlier records must keep the earlier time. Clock and disk space
 * are shared atomics that a test changes while the writer holds callables reading them. Records
 * that were accepted but could not be written show up in lostRecordCount instead of getFrameCtr.
 */
#include "csv_format.h"
#include "csv_test_files.h"
#include "csvwriter.h"
#include "test_main.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <random>

#include <unistd.h>

using namespace csv_test;

namespace {

// 2024-03-02 14:05:09 UTC; the tests run with TZ=UTC, so local names show this time.
constexpr int64_t kT0Ms = 1709388309000;
// Added to a file's opening time, this is exactly the age at which the next record starts a new
// file.
constexpr int64_t kHourMs = 3600 * 1000;

// A clock the test moves by hand; shared with the writer's thread.
class ManualClock
{
public:
    // The returned callable owns a share of the counter, so it stays valid even if this object is
    // assigned over or destroyed before the writer.
    CsvWriter::Clock clock() const
    {
        auto shared = ms;
        return [shared] { return shared->load(); };
    }
    void set(int64_t value) { ms->store(value); }

private:
    // Atomic because the writer may read it on its own thread while the test stores a new time.
    std::shared_ptr<std::atomic<int64_t>> ms = std::make_shared<std::atomic<int64_t>>(kT0Ms);
};

// A file system with room for a given number of bytes more, under the writer: a write that does
// not fit is cut short and the next one fails with ENOSPC, as write(2) does on a full disk.
class FullDisk
{
public:
    // Room is counted in bytes still to be written, not as a file size: cutting a file back
    // afterwards does not give any of it back.
    explicit FullDisk(int64_t room) { setRoom(room); }
    void setRoom(int64_t bytes) { room->store(bytes); }
    CsvWriter::WriteCall call() const
    {
        auto left = room;
        return [left](int fd, const char* data, int64_t size) -> int64_t {
            // With 40 bytes left and 112 to write, this call writes 40 and returns 40; the next
            // call finds nothing left and fails.
            const int64_t fits = std::min(size, left->load());
            if (fits <= 0) {
                errno = ENOSPC;
                return -1;
            }
            const ssize_t n = ::write(fd, data, size_t(fits));
            // Subtracts what write really took, so a short or failed write by the system does not
            // use up room.
            if (n > 0)
                left->fetch_sub(n);
            return n;
        };
    }

private:
    std::shared_ptr<std::atomic<int64_t>> room = std::make_shared<std::atomic<int64_t>>(0);
};

// What a file of `full` holds when only `room` bytes fit and a failed write is cut back to the
// last whole line.
QByteArray wholeLinesWithin(const QByteArray& full, int64_t room)
{
    // Needed as a case of its own: with room 0 the start index below would be -1, which
    // lastIndexOf takes as the last byte, and the whole text would be returned.
    if (room <= 0)
        return QByteArray();
    // The search starts at the last byte that fits and goes backwards. Room 30 inside a 187-byte
    // header finds no line feed, so -1 + 1 keeps nothing; room 538 ends exactly on a line feed at
    // index 537 and keeps all 538 bytes.
    return full.left(full.lastIndexOf('\n', qsizetype(std::min<int64_t>(room, full.size())) - 1) + 1);
}

void setTimeZone(const char* tz)
{
    // The C library caches the zone, so changing the variable has no dependable effect on local
    // times until tzset reads it again.
    qputenv("TZ", tz);
    tzset();
}

// Derives distinct values from seed so that a swapped column shows up: seed 0.5 gives acc 0.5,
// 1.5, 2.5, gyr -0.5, -1.5, -2.5, mag 5, 6, 7 and eul 1, 2, 3. Fields not set here keep their
// defaults, and the expected rows rely on those being zero.
node_data_t gatewayNode(uint8_t id, float seed)
{
    node_data_t n;
    n.id = id;
    for (int i = 0; i < 3; ++i) {
        n.acc[i] = seed + i;
        n.gyr[i] = -seed - i;
        n.mag[i] = seed * 10 + i;
        n.eul[i] = seed * 2 + i;
    }
    n.quat[0] = 1;
    return n;
}

// A free group is its commas alone, one before the id and one before each value: 17 per group, so
// 16 free groups after one time field make 1 + 16 * 17 = 273 fields.
QByteArray emptyGroups(int count)
{
    return QByteArray(count * (1 + CsvWriter::kValueFieldsPerNode), ',');
}

// Begins with a comma so that groups can be appended directly to the leading time columns.
const QByteArray kGroup1Header =
    ",Node1_ID,Node1_AccX[G],Node1_AccY[G],Node1_AccZ[G],Node1_GyrX[deg/s],Node1_GyrY[deg/s],"
    "Node1_GyrZ[deg/s],Node1_MagX[uT],Node1_MagY[uT],Node1_MagZ[uT],Node1_Roll[deg],Node1_Pitch[deg],"
    "Node1_Yaw[deg],Node1_Qw,Node1_Qx,Node1_Qy,Node1_Qz";

// Works on a copy of the group 1 text per round, since replace changes its object in place. The
// underscore in the search text keeps the match to the column prefix.
QByteArray expectedGatewayHeader(const QByteArray& leading)
{
    QByteArray header = leading;
    for (int group = 1; group <= 16; ++group)
        header += QByteArray(kGroup1Header).replace("Node1_", "Node" + QByteArray::number(group) + '_');
    return header;
}

} // namespace

// Qt Test calls the private slots in the order of their declaration, and a slot ending in _data
// supplies the rows for its namesake. Tests share no files: init hands out a new directory and
// clock before each of them.
class CsvWriterTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void fixedFormat_data();
    void fixedFormat();
    void significantFormat_data();
    void significantFormat();
    void fixedMatchesQtForAnyFloat();

    void singleNodeHeaderAndRows();
    void gatewayHeadersNameSixteenGroups();
    void gatewayGroupsAreFirstComeFirstServedPerFile();
    void gatewayRow63CarriesTheGatewayTime();
    void seventeenthIdGetsNoColumnsUntilTheNextFile();
    void layoutsShareAFileEachWithItsHeader();
    void fileNamesFollowTheBasePath_data();
    void fileNamesFollowTheBasePath();
    void emptyRecordingLeavesAnEmptyFile();

    void rotatesAtTheFirstRecordAnHourAfterOpening();
    void restartInTheSameSecondKeepsTheEarlierFile();
    void rotationInTheRepeatedHourKeepsBothFiles();
    void unopenableFileIsReportedAndNotCounted();
    void fullDiskEndsTheFileOnItsLastWholeRow_data();
    void fullDiskEndsTheFileOnItsLastWholeRow();
    void writingGoesOnWhenTheDiskHasRoomAgain();
    void rowsCountOnceTheyAreInTheFile();

    void queueHoldsAtMost512Records();
    void everyAcceptedRecordReachesTheFile();

private:
    QString dirPath() const { return dir->path(); }
    QString base() const { return dir->filePath(QStringLiteral("data.csv")); }
    // Builds the name from local time, as the writer does, so it matches only while the process
    // zone is the one the file was opened in. The suffix parameter also takes the counter of a
    // second file in the same second, as in "_1.csv".
    QString fileAt(int64_t ms, const QString& suffix = QStringLiteral(".csv")) const
    {
        return dir->filePath(QStringLiteral("data_") + QDateTime::fromMSecsSinceEpoch(ms).toString(
                                                            QStringLiteral("yyyyMMdd_HHmmss")) + suffix);
    }

    // Replacing or destroying it removes the directory with the files in it, so a test's
    // recordings do not reach the next test.
    std::unique_ptr<QTemporaryDir> dir;
    ManualClock clock;
};

// Set before the first test because file names are local time, and the names spelled out below
// hold for UTC only.
void CsvWriterTest::initTestCase()
{
    setTimeZone("UTC");
}

// Runs before each test function and again before each data row, so rows of one table start from
// an empty directory too.
void CsvWriterTest::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Makes a new counter instead of resetting the old one, so a callable left from an earlier
    // test cannot see this test's time.
    clock = ManualClock();
}

void CsvWriterTest::fixedFormat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("tie away from zero") << 0.125f << 2 << QByteArray("0.13");
    QTest::newRow("negative tie") << -0.125f << 2 << QByteArray("-0.13");
    QTest::newRow("tie at 3 decimals") << 0.0625f << 3 << QByteArray("0.063");
    // The float nearest to 0.9995 lies slightly below it, so rounding the stored value gives
    // 0.999; rounding the decimal text would give 1.000.
    QTest::newRow("just below a tie") << 0.9995f << 3 << QByteArray("0.999");
    // The sign of a non-zero value survives rounding to zero, while negative zero itself is
    // printed without one. The formatter has to tell the two apart before it rounds.
    QTest::newRow("negative to zero keeps sign") << -0.0004f << 3 << QByteArray("-0.000");
    QTest::newRow("negative zero has none") << -0.0f << 3 << QByteArray("0.000");
    QTest::newRow("gyro single row") << 1.23456f << 3 << QByteArray("1.235");
    QTest::newRow("gyro node group") << 1.23456f << 2 << QByteArray("1.23");
    QTest::newRow("integer pads") << 42.0f << 3 << QByteArray("42.000");
    QTest::newRow("float above decimal") << 359.99f << 2 << QByteArray("359.99");
    // Floats near the top of the range need 39 digits before the point, all exact, which makes 42
    // characters with two decimals. A fixed buffer or a 64-bit integer path must not be used
    // blindly for them.
    QTest::newRow("huge float") << 3e38f << 2 << QByteArray("300000000549775575777803994281145270272.00");
    QTest::newRow("nan") << std::numeric_limits<float>::quiet_NaN() << 3 << QByteArray("nan");
    QTest::newRow("inf") << std::numeric_limits<float>::infinity() << 3 << QByteArray("inf");
    QTest::newRow("-inf") << -std::numeric_limits<float>::infinity() << 2 << QByteArray("-inf");
}

void CsvWriterTest::fixedFormat()
{
    QFETCH(float, value);
    QFETCH(int, decimals);
    QFETCH(QByteArray, expected);
    // The leading x shows that the formatter appends to the array and leaves what is already in
    // it.
    QByteArray out("x");
    csv_format::appendFixed(out, value, decimals);
    QCOMPARE(out, "x" + expected);
}

// Six significant digits without trailing zeros, in the manner of %g: exponent form starts at a
// million and below 0.0001.
void CsvWriterTest::significantFormat_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("sea level pressure") << 101325.0f << QByteArray("101325");
    QTest::newRow("seven digits to exponent") << 1234567.0f << QByteArray("1.23457e+06");
    QTest::newRow("tie away from zero") << 123456.5f << QByteArray("123457");
    // The choice of form comes after rounding: six digits of 999999.5 round to 1000000, which no
    // longer fits the fixed form.
    QTest::newRow("rounds up to a million") << 999999.5f << QByteArray("1e+06");
    QTest::newRow("small stays fixed") << 0.0001f << QByteArray("0.0001");
    QTest::newRow("smaller to exponent") << -0.00001f << QByteArray("-1e-05");
    QTest::newRow("temperature") << -273.15f << QByteArray("-273.15");
    QTest::newRow("zero") << 0.0f << QByteArray("0");
}

void CsvWriterTest::significantFormat()
{
    QFETCH(float, value);
    QFETCH(QByteArray, expected);
    QByteArray out;
    csv_format::appendSignificant6(out, value);
    QCOMPARE(out, expected);
}

// The fast fixed formatter must never differ from QByteArray::number, which defined the files:
// random bit patterns cover every exponent, the dyadic grid every exact tie.
void CsvWriterTest::fixedMatchesQtForAnyFloat()
{
    // The fixed seed gives the same sequence on each run, so a mismatch can be reproduced.
    std::mt19937 random(20240302);
    // Reports through a bool because QVERIFY returns from the function it stands in, which would
    // be the lambda and not the test.
    auto check = [](float value) {
        for (int decimals = 1; decimals <= 3; ++decimals) {
            QByteArray fast;
            csv_format::appendFixed(fast, value, decimals);
            const QByteArray qt = QByteArray::number(double(value), 'f', decimals);
            if (fast != qt) {
                // Nine significant digits identify a float uniquely, so the printed value is
                // enough to repeat the case.
                qWarning("%.9g with %d decimals: %s, Qt %s", double(value), decimals, fast.constData(),
                         qt.constData());
                return false;
            }
        }
        return true;
    };
    // Bits are copied into the float, not converted, so infinities, NaNs and subnormal values come
    // up as well as ordinary numbers.
    for (int i = 0; i < 200000; ++i) {
        const uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        QVERIFY(check(value));
    }
    // A tie at one, two or three decimals is a multiple of 1/4, 1/8 or 1/16, so steps of 1/16 hit
    // each of them between -2500 and 2500. Steps of 1/1024 add values that lie close to ties
    // without being one.
    for (int i = -40000; i <= 40000; ++i) {
        QVERIFY(check(float(i) / 16.0f));
        QVERIFY(check(float(i) / 1024.0f));
    }

    // The extremes matter here: the smallest int64_t has no positive counterpart, so a formatter
    // that simply negates it would overflow.
    QByteArray integers;
    csv_format::appendUnsigned(integers, std::numeric_limits<uint64_t>::max());
    integers += ',';
    csv_format::appendSigned(integers, std::numeric_limits<int64_t>::min());
    integers += ',';
    csv_format::appendSigned(integers, 0);
    QCOMPARE(integers, QByteArray("18446744073709551615,-9223372036854775808,0"));
}

// Covers the number of decimals per column: 3 for acc, gyr and quat, 2 for mag and eul, and six
// significant digits for pressure and temperature. The second record leaves its vectors at their
// defaults and takes the largest 32-bit sample time, which must not turn negative.
void CsvWriterTest::singleNodeHeaderAndRows()
{
    node_data_t a;
    a.id = 1;
    a.temperature = 25.5f;
    a.timestampMs = 123456;
    a.prs = 101325.0f;
    const float acc[] = {0.0625f, -0.0004f, 1.0f}, gyr[] = {1.23456f, -250.5f, 0.0f},
                mag[] = {12.125f, -0.004f, 45.678f}, eul[] = {10.125f, -0.001f, 359.99f},
                quat[] = {1.0f, 0.0f, -0.0f, 0.7071068f};
    std::memcpy(a.acc, acc, sizeof acc);
    std::memcpy(a.gyr, gyr, sizeof gyr);
    std::memcpy(a.mag, mag, sizeof mag);
    std::memcpy(a.eul, eul, sizeof eul);
    std::memcpy(a.quat, quat, sizeof quat);
    node_data_t b;
    b.timestampMs = 4294967295u;
    b.prs = 1234567.0f;
    b.temperature = -0.00001f;

    CsvWriter writer(base(), nullptr, clock.clock());
    QVERIFY(writer.enqueue91(a));
    clock.set(kT0Ms + 1999);  // the row shows the write time, in whole seconds
    QVERIFY(writer.enqueue91(b));
    writer.flushPendingAndClose();

    // The file keeps the name of the moment the writer was constructed, although both rows were
    // written almost two seconds later.
    QCOMPARE(recordingFiles(dirPath()), QStringList{fileAt(kT0Ms)});
    QCOMPARE(fileAt(kT0Ms), dir->filePath("data_20240302_140509.csv"));
    // The degree sign is two UTF-8 bytes, and the literal is split after it because a following C
    // would be read as one more hexadecimal digit of the escape. The clock stands at
    // 1709388310.999 s, which is cut to 1709388310, not rounded up.
    const QByteArray expected =
        "UnixTimeStamp(sec),Time(ms),Pressure(Pa),Temperature(\xC2\xB0" "C),AccX[G],AccY[G],AccZ[G],"
        "GyrX[deg/s],GyrY[deg/s],GyrZ[deg/s],MagX[uT],MagY[uT],MagZ[uT],Roll[deg],Pitch[deg],Yaw[deg],"
        "Qw,Qx,Qy,Qz\n"
        "1709388310,123456,101325,25.5,0.063,-0.000,1.000,1.235,-250.500,0.000,12.13,-0.00,45.68,"
        "10.13,-0.00,359.99,1.000,0.000,0.000,0.707\n"
        "1709388310,4294967295,1.23457e+06,-1e-05,0.000,0.000,0.000,0.000,0.000,0.000,0.00,0.00,0.00,"
        "0.00,0.00,0.00,0.000,0.000,0.000,0.000\n";
    // The first row was written after the clock moved too: nothing ran the drain before.
    QCOMPARE(contents(fileAt(kT0Ms)), expected);
    QCOMPARE(writer.getFrameCtr(), 2ul);
    for (const QByteArray& line : lines(fileAt(kT0Ms)))
        QCOMPARE(fieldCount(line), 20);
}

// The two gateway layouts differ by one leading column, hence 273 and 274 fields. Both must name
// all sixteen groups even when no node was seen.
void CsvWriterTest::gatewayHeadersNameSixteenGroups()
{
    CsvWriter writer(base(), nullptr, clock.clock());
    writer.enqueue62({});
    writer.enqueue63({}, 7);
    writer.flushPendingAndClose();

    const QList<QByteArray> got = lines(fileAt(kT0Ms));
    QCOMPARE(got.size(), 4);
    QCOMPARE(got[0], expectedGatewayHeader("UnixTimeStamp(sec)"));
    QVERIFY(got[0].endsWith(",Node16_Qz"));
    QCOMPARE(fieldCount(got[0]), 273);
    QCOMPARE(got[2], expectedGatewayHeader("ts_ms(ms),UnixTimeStamp(sec)"));
    QCOMPARE(fieldCount(got[2]), 274);
    // A batch without nodes still writes a row: the time fields and 16 free groups.
    QCOMPARE(got[1], "1709388309" + emptyGroups(16));
    QCOMPARE(got[3], "7,1709388309" + emptyGroups(16));
    QCOMPARE(writer.getFrameCtr(), 2ul);
}

// Three batches walk through the assignment of groups: nodes 5 and 3 take groups 1 and 2, node 7
// takes group 3 in the second batch, and node 9 takes group 4 in the third. An assigned group
// keeps its id in later rows, while its values stay empty when the node is absent.
void CsvWriterTest::gatewayGroupsAreFirstComeFirstServedPerFile()
{
    node_data_t five;
    five.id = 5;
    const float acc[] = {0.5f, -0.25f, 1.0f}, gyr[] = {1.23456f, -3.125f, 0.0f}, mag[] = {10, 20, 30},
                eul[] = {1.5f, -2.5f, 3.5f}, quat[] = {1, 0, 0, 0};
    std::memcpy(five.acc, acc, sizeof acc);
    std::memcpy(five.gyr, gyr, sizeof gyr);
    std::memcpy(five.mag, mag, sizeof mag);
    std::memcpy(five.eul, eul, sizeof eul);
    std::memcpy(five.quat, quat, sizeof quat);
    node_data_t three;
    three.id = 3;
    node_data_t seven = three;
    seven.id = 7;
    seven.acc[0] = 7.0f;
    node_data_t nineEarly;
    nineEarly.id = 9;
    nineEarly.acc[0] = 1.0f;
    node_data_t nineLate = nineEarly;
    nineLate.acc[0] = 2.0f;

    CsvWriter writer(base(), nullptr, clock.clock());
    writer.enqueue62({five, three});
    writer.enqueue62({three, seven});
    writer.enqueue62({nineEarly, nineLate});
    writer.flushPendingAndClose();

    // In node groups the gyroscope has 2 decimals, not the 3 of single rows: 1.23456 becomes 1.23,
    // and the exact tie -3.125 becomes -3.13.
    const QByteArray fiveFields = ",0.500,-0.250,1.000,1.23,-3.13,0.00,10.00,20.00,30.00,1.50,-2.50,3.50,"
                                  "1.000,0.000,0.000,0.000";
    const QByteArray zeroFields = ",0.000,0.000,0.000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
                                  "0.000,0.000,0.000,0.000";
    const QByteArray sevenFields = ",7.000,0.000,0.000,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,0.00,"
                                   "0.000,0.000,0.000,0.000";
    // Sixteen empty values behind an id that is still written. A free group has one comma more,
    // because its id is empty as well.
    const QByteArray silent = QByteArray(16, ',');
    const QList<QByteArray> got = lines(fileAt(kT0Ms));
    QCOMPARE(got.size(), 4);
    QCOMPARE(got[1], "1709388309,5" + fiveFields + ",3" + zeroFields + emptyGroups(14));
    // Group 1 keeps node 5 while it is silent; node 7 takes the first free group.
    QCOMPARE(got[2], "1709388309,5" + silent + ",3" + zeroFields + ",7" + sevenFields + emptyGroups(13));
    // A node id twice in one batch: the later node's values.
    QVERIFY(got[3].startsWith("1709388309,5" + silent + ",3" + silent + ",7" + silent + ",9,2.000,"));
    for (const QByteArray& line : got)
        QCOMPARE(fieldCount(line), 273);
}

// The gateway time comes first and the write time second, the reverse of where a single row has
// its sample time. The largest 32-bit value checks that it is printed unsigned.
void CsvWriterTest::gatewayRow63CarriesTheGatewayTime()
{
    CsvWriter writer(base(), nullptr, clock.clock());
    writer.enqueue63({gatewayNode(2, 0.5f)}, 4294967295u);
    writer.flushPendingAndClose();

    const QList<QByteArray> got = lines(fileAt(kT0Ms));
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[1], "4294967295,1709388309,2,0.500,1.500,2.500,-0.50,-1.50,-2.50,5.00,6.00,7.00,"
                     "1.00,2.00,3.00,1.000,0.000,0.000,0.000" + emptyGroups(15));
    QCOMPARE(fieldCount(got[1]), 274);
}

void CsvWriterTest::seventeenthIdGetsNoColumnsUntilTheNextFile()
{
    // The ids 101 to 116 fill the sixteen groups in order, so 101 owns group 1 of the first file.
    QList<node_data_t> first, later;
    for (int id = 1; id <= 16; ++id)
        first.append(gatewayNode(uint8_t(100 + id), float(id)));
    later.append(gatewayNode(42, 1.0f));  // never seen before: the groups are all taken
    later.append(first[0]);

    CsvWriter writer(base(), nullptr, clock.clock());
    writer.enqueue62(first);
    writer.enqueue62(later);
    // Without this drain the first two batches would still be queued when the clock moves, and
    // would be written an hour late into the second file.
    writer.drainPending();
    clock.set(kT0Ms + kHourMs);
    writer.enqueue62(later);  // opens the next file, where 42 comes first
    writer.flushPendingAndClose();

    const QList<QByteArray> firstFile = lines(fileAt(kT0Ms));
    QCOMPARE(firstFile.size(), 3);
    // The batch with the unknown id still gives a row, with node 101 in its group; node 42 alone
    // is left out.
    QVERIFY(!firstFile[2].contains(",42,"));
    QVERIFY(firstFile[2].startsWith("1709388309,101,1.000,"));
    // Groups start empty in a new file, so the order within the batch decides again: 42 takes
    // group 1 and 101 moves to group 2. The time is 1709388309 + 3600.
    const QList<QByteArray> secondFile = lines(fileAt(kT0Ms + kHourMs));
    QCOMPARE(secondFile.size(), 2);
    QVERIFY(secondFile[1].startsWith("1709391909,42,1.000,"));
    QVERIFY(secondFile[1].contains(",101,1.000,"));
    QCOMPARE(fieldCount(secondFile[1]), 273);
}

// Alternates the layouts to show that switching back does not repeat a header: the last two rows
// follow each other with 20 and 273 fields and no header between them.
void CsvWriterTest::layoutsShareAFileEachWithItsHeader()
{
    CsvWriter writer(base(), nullptr, clock.clock());
    writer.enqueue91(node_data_t());
    writer.enqueue62({gatewayNode(1, 1.0f)});
    writer.enqueue91(node_data_t());
    writer.enqueue62({gatewayNode(1, 1.0f)});
    writer.flushPendingAndClose();

    const QList<QByteArray> got = lines(fileAt(kT0Ms));
    QList<int> fields;
    for (const QByteArray& line : got)
        fields.append(fieldCount(line));
    // Each header once, directly before its layout's first row.
    QCOMPARE(fields, (QList<int>{20, 20, 273, 273, 20, 273}));
    QVERIFY(got[0].startsWith("UnixTimeStamp(sec),Time(ms),"));
    QVERIFY(got[2].startsWith("UnixTimeStamp(sec),Node1_ID,"));
}

void CsvWriterTest::fileNamesFollowTheBasePath_data()
{
    QTest::addColumn<QString>("basePath");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("csv") << "data.csv" << "data_20240302_140509.csv";
    QTest::newRow("txt keeps its suffix") << "log.txt" << "log_20240302_140509.txt";
    QTest::newRow("no suffix gets csv") << "capture" << "capture_20240302_140509.csv";
    QTest::newRow("dots in the name") << "run.2.TXT" << "run.2_20240302_140509.TXT";
}

// No record is queued: the constructor already creates the file. The whole directory is listed, so
// a stray second file would fail the comparison too.
void CsvWriterTest::fileNamesFollowTheBasePath()
{
    QFETCH(QString, basePath);
    QFETCH(QString, expectedName);
    CsvWriter writer(dir->filePath(basePath), nullptr, clock.clock());
    writer.flushPendingAndClose();
    QCOMPARE(QDir(dirPath()).entryList(QDir::Files), QStringList{expectedName});
}

// A header is written with the first row of its layout, not on opening, so without records the
// file stays at zero bytes and this is no error.
void CsvWriterTest::emptyRecordingLeavesAnEmptyFile()
{
    {
        CsvWriter writer(base(), nullptr, clock.clock());
        writer.flushPendingAndClose();
        QCOMPARE(writer.getFrameCtr(), 0ul);
        QVERIFY(writer.errorString().isEmpty());
    }
    QCOMPARE(QFileInfo(fileAt(kT0Ms)).size(), 0);
}

void CsvWriterTest::rotatesAtTheFirstRecordAnHourAfterOpening()
{
    CsvWriter writer(base(), nullptr, clock.clock());
    node_data_t node;
    node.timestampMs = 1;
    clock.set(kT0Ms + kHourMs - 1);  // 3599 whole seconds: still the first file
    writer.enqueue91(node);
    // Drained while the clock still shows 3599.999 s after opening. Left in the queue, this record
    // would be written after the next clock change and would itself cause the rotation.
    writer.drainPending();
    // 3602.5 s after 14:05:09 is 15:05:11.5, so the name ends in 150511 and not in 150509, an even
    // hour after the first file.
    const int64_t rotation = kT0Ms + kHourMs + 2500;  // the file is named by this record's time
    clock.set(rotation);
    node.timestampMs = 2;
    writer.enqueue91(node);
    writer.drainPending();
    node.timestampMs = 3;
    writer.enqueue62({gatewayNode(1, 1.0f)});
    writer.enqueue91(node);
    writer.flushPendingAndClose();

    QCOMPARE(recordingFiles(dirPath()), (QStringList{fileAt(kT0Ms), fileAt(rotation)}));
    QCOMPARE(fileAt(rotation), dir->filePath("data_20240302_150511.csv"));
    const QList<QByteArray> first = lines(fileAt(kT0Ms));
    QCOMPARE(first.size(), 2);
    QVERIFY(first[1].startsWith("1709391908,1,"));
    // The new file starts with the header of the record that opened it.
    const QList<QByteArray> second = lines(fileAt(rotation));
    // Two layouts and three rows: header and row 2, header and gateway row, then row 3 without a
    // further header.
    QCOMPARE(second.size(), 5);
    QVERIFY(second[0].startsWith("UnixTimeStamp(sec),Time(ms),"));
    QVERIFY(second[1].startsWith("1709391911,2,"));
    QVERIFY(second[2].startsWith("UnixTimeStamp(sec),Node1_ID,"));
    QVERIFY(second[4].startsWith("1709391911,3,"));
    QCOMPARE(writer.getFrameCtr(), 4ul);  // the count goes on across files
}

// File names have a resolution of one second, so a new writer can meet a name that exists. It must
// take the next free counter and leave the existing file untouched, also when _1 is taken as well.
void CsvWriterTest::restartInTheSameSecondKeepsTheEarlierFile()
{
    node_data_t node;
    node.timestampMs = 111;
    {
        CsvWriter earlier(base(), nullptr, clock.clock());
        earlier.enqueue91(node);
        earlier.flushPendingAndClose();
    }
    const QByteArray earlierContents = contents(fileAt(kT0Ms));
    QVERIFY(earlierContents.contains(",111,"));

    // 999 ms later is still the same second, so the time part of the name is unchanged.
    clock.set(kT0Ms + 999);
    for (int restart = 1; restart <= 2; ++restart) {
        CsvWriter later(base(), nullptr, clock.clock());
        node.timestampMs = uint32_t(111 + restart);
        later.enqueue91(node);
        later.flushPendingAndClose();
        QVERIFY(later.errorString().isEmpty());
    }

    // Comparing the bytes, not just the existence, would show a file that was truncated or
    // appended to.
    QCOMPARE(contents(fileAt(kT0Ms)), earlierContents);
    QCOMPARE(recordingFiles(dirPath()),
             (QStringList{fileAt(kT0Ms), fileAt(kT0Ms, "_1.csv"), fileAt(kT0Ms, "_2.csv")}));
    QVERIFY(contents(fileAt(kT0Ms, "_1.csv")).contains(",112,"));
    QVERIFY(contents(fileAt(kT0Ms, "_2.csv")).contains(",113,"));
}

void CsvWriterTest::rotationInTheRepeatedHourKeepsBothFiles()
{
    // Central Europe: on 27 October 2024 the clocks go back from 03:00 to 02:00, so 00:30 and
    // 01:30 UTC are both 02:30 local time. A POSIX rule needs no time-zone database.
    setTimeZone("CET-1CEST,M3.5.0,M10.5.0/3");
    const int64_t beforeFallBack = 1729989000000;  // 02:30 CEST
    const int64_t afterFallBack = beforeFallBack + kHourMs;  // 02:30 CET
    // Checks the rule through QDateTime itself: both instants must read 02:30:00 local time, or
    // the test would not produce the name clash it is about.
    const QString name = QDateTime::fromMSecsSinceEpoch(beforeFallBack).toString("yyyyMMdd_HHmmss");
    const bool zoneApplied = name == "20241027_023000"
        && QDateTime::fromMSecsSinceEpoch(afterFallBack).toString("yyyyMMdd_HHmmss") == name;
    if (!zoneApplied) {
        // QSKIP leaves the function at once, so the zone has to be restored before it or the later
        // tests would run in this one.
        setTimeZone("UTC");
        QSKIP("the C library did not take the time-zone rule");
    }

    clock.set(beforeFallBack);
    {
        CsvWriter writer(base(), nullptr, clock.clock());
        node_data_t node;
        node.timestampMs = 1;
        writer.enqueue91(node);
        // The first row must be written before the clock jumps an hour ahead, or both records
        // would go to the second file.
        writer.drainPending();
        clock.set(afterFallBack);
        node.timestampMs = 2;
        writer.enqueue91(node);
        writer.flushPendingAndClose();
    }
    // Restored before the first comparison below, since a failed comparison returns and would
    // leave the zone changed. That is also why the expected names are spelled out: fileAt would
    // now give UTC names.
    setTimeZone("UTC");

    const QStringList files = recordingFiles(dirPath());
    QCOMPARE(files, (QStringList{dir->filePath("data_20241027_023000.csv"),
                                 dir->filePath("data_20241027_023000_1.csv")}));
    QCOMPARE(lines(files[0]).size(), 2);
    QVERIFY(lines(files[0])[1].startsWith("1729989000,1,"));
    QVERIFY(lines(files[1])[1].startsWith("1729992600,2,"));
}

void CsvWriterTest::unopenableFileIsReportedAndNotCounted()
{
    const QString missing = dir->filePath(QStringLiteral("not-yet/data.csv"));
    CsvWriter writer(missing, nullptr, clock.clock());
    // The spy can connect only after the constructor has run, so a failure there is visible
    // through errorString and not as a signal.
    QSignalSpy failed(&writer, &CsvWriter::writeFailed);
    QVERIFY(!writer.errorString().isEmpty());  // the first file is opened by the constructor
    QVERIFY2(writer.errorString().contains("not-yet"), qPrintable(writer.errorString()));

    writer.enqueue91(node_data_t());
    writer.enqueue62({gatewayNode(1, 1.0f)});
    writer.drainPending();
    // Both records were taken from the queue and are counted as lost; the repeated failures to
    // open add no further signal.
    QCOMPARE(writer.getFrameCtr(), 0ul);
    QCOMPARE(writer.lostRecordCount(), 2ul);
    QCOMPARE(failed.size(), 0);  // reported once per writer, at the constructor

    // Every record tries again, so a directory that appears ends the loss.
    QVERIFY(QDir(dirPath()).mkdir(QStringLiteral("not-yet")));
    writer.enqueue91(node_data_t());
    writer.flushPendingAndClose();
    QCOMPARE(writer.getFrameCtr(), 1ul);
    QCOMPARE(writer.lostRecordCount(), 2ul);
    // Asking for value(0) gives an empty path if no file exists, so the comparison fails with 0
    // lines instead of stopping on an index out of range. The 2 lines are a header and the one
    // row.
    QCOMPARE(lines(recordingFiles(dir->filePath("not-yet")).value(0)).size(), 2);

    // A directory that vanishes during a recording: the rotation cannot create the next file.
    QVERIFY(QDir(dirPath()).mkdir(QStringLiteral("vanishing")));
    CsvWriter later(dir->filePath(QStringLiteral("vanishing/data.csv")), nullptr, clock.clock());
    QSignalSpy laterFailed(&later, &CsvWriter::writeFailed);
    later.enqueue91(node_data_t());
    later.drainPending();
    // The row has to be in the file before the directory goes, so that the count of 1 is settled
    // and the two records after it are the whole loss.
    QTRY_COMPARE_WITH_TIMEOUT(later.getFrameCtr(), 1ul, 5000);  // flushed within the flush delay
    QVERIFY(QDir(dir->filePath("vanishing")).removeRecursively());
    // An hour on, the next record forces a new file; until then the writer could go on with the
    // one it has open.
    clock.set(kT0Ms + kHourMs);
    later.enqueue91(node_data_t());
    later.enqueue91(node_data_t());
    later.flushPendingAndClose();
    QCOMPARE(later.getFrameCtr(), 1ul);
    QCOMPARE(later.lostRecordCount(), 2ul);
    QCOMPARE(laterFailed.size(), 1);  // once, not once per lost record
    QVERIFY(laterFailed[0][0].toString().contains("vanishing"));
    QCOMPARE(later.errorString(), laterFailed[0][0].toString());
}

// Places the end of the disk at different points of the output. The last row has room for 853
// rows, since 187 + 853 * 117 = 99988 and one more would pass 100000; the other 1147 records are
// lost.
void CsvWriterTest::fullDiskEndsTheFileOnItsLastWholeRow_data()
{
    // Rows of one sample at one time are all alike: 20 fields of fixed length.
    const int64_t header = 187, row = 117;
    QTest::addColumn<int>("records");
    QTest::addColumn<qint64>("room");
    QTest::newRow("no room at all") << 10 << qint64(0);
    QTest::newRow("inside the header") << 10 << qint64(30);
    // 187 + 3 * 117 + 17 = 555 bytes: three rows fit and 17 bytes of the fourth must be cut off
    // again.
    QTest::newRow("inside the fourth row") << 10 << qint64(header + 3 * row + 17);
    // The third row ends exactly on the last free byte, so nothing has to be cut and the failure
    // comes with the next byte.
    QTest::newRow("at the end of the third row") << 10 << qint64(header + 3 * row);
    QTest::newRow("at a later flush step") << 2000 << qint64(100000);
}

// A full disk: the reason is the system's own, the file holds whole rows only, and the count is
// the rows in it. The expected file is what an unhindered writer wrote, cut to whole lines.
void CsvWriterTest::fullDiskEndsTheFileOnItsLastWholeRow()
{
    QFETCH(int, records);
    QFETCH(qint64, room);
    node_data_t node;
    node.timestampMs = 123456;
    node.prs = 101325.0f;
    node.acc[2] = 1.0f;
    node.quat[0] = 1.0f;

    // Written in a directory of its own, so it does not take the file name the second writer
    // needs, and read before that directory is removed at the end of the block.
    QByteArray unhindered;
    {
        QTemporaryDir reference;
        CsvWriter writer(reference.filePath("data.csv"), nullptr, clock.clock());
        // Draining after each record keeps the queue short; 2000 records queued at once would pass
        // its limit of 512 and be dropped.
        for (int i = 0; i < records; ++i) {
            writer.enqueue91(node);
            writer.drainPending();
        }
        writer.flushPendingAndClose();
        unhindered = contents(recordingFiles(reference.path()).value(0));
    }
    QCOMPARE(unhindered.indexOf('\n'), 186);  // the table's sizes hold
    QCOMPARE(unhindered.size(), 187 + records * 117);

    FullDisk disk(room);
    CsvWriter writer(base(), nullptr, clock.clock(), disk.call());
    QSignalSpy failed(&writer, &CsvWriter::writeFailed);
    for (int i = 0; i < records; ++i) {
        writer.enqueue91(node);
        writer.drainPending();
    }
    writer.flushPendingAndClose();

    const QByteArray expected = wholeLinesWithin(unhindered, room);
    // One line feed belongs to the header. If not even the header fits, the count is 0 and the
    // subtraction gives -1, which qMax lifts to 0.
    const int expectedRows = qMax(0, int(expected.count('\n')) - 1);
    QCOMPARE(contents(fileAt(kT0Ms)), expected);
    QCOMPARE(writer.getFrameCtr(), static_cast<unsigned long>(expectedRows));
    QCOMPARE(writer.lostRecordCount(), static_cast<unsigned long>(records - expectedRows));
    QCOMPARE(failed.size(), 1);
    const QString message = failed[0][0].toString();
    QVERIFY2(message.startsWith("Cannot write " + fileAt(kT0Ms) + ": "), qPrintable(message));
    QVERIFY2(message.endsWith("No space left on device"), qPrintable(message));
}

void CsvWriterTest::writingGoesOnWhenTheDiskHasRoomAgain()
{
    node_data_t node;
    // A default record with a six-digit time makes a row of 112 bytes, line feed included: 187 +
    // 224 + 40 = 451 bytes of room.
    FullDisk disk(187 + 2 * 112 + 40);  // the header, two rows and part of a third
    CsvWriter writer(base(), nullptr, clock.clock(), disk.call());
    for (uint32_t i = 0; i < 3; ++i) {
        node.timestampMs = 100000 + i;
        writer.enqueue91(node);
    }
    writer.drainPending();
    // The rows wait for their flush, which comes within the flush delay and fails on the third.
    QTRY_VERIFY_WITH_TIMEOUT(!writer.errorString().isEmpty(), 5000);
    QCOMPARE(writer.getFrameCtr(), 2ul);
    // The 40 bytes of the third row are gone again, so the next row starts on a new line and does
    // not join a fragment.
    QCOMPARE(lines(fileAt(kT0Ms)).size(), 3);
    QVERIFY(contents(fileAt(kT0Ms)).endsWith('\n'));

    disk.setRoom(1 << 20);
    for (uint32_t i = 3; i < 5; ++i) {
        node.timestampMs = 100000 + i;
        writer.enqueue91(node);
    }
    writer.flushPendingAndClose();
    const QList<QByteArray> got = lines(fileAt(kT0Ms));
    QCOMPARE(got.size(), 5);
    QList<QByteArray> times;
    for (const QByteArray& line : got.mid(1)) {
        QCOMPARE(fieldCount(line), 20);
        times.append(line.split(',')[1]);
    }
    // The sample 100002 is missing: a row that failed is counted as lost and not written again
    // once there is room.
    QCOMPARE(times, (QList<QByteArray>{"100000", "100001", "100003", "100004"}));
    QCOMPARE(writer.getFrameCtr(), 4ul);
    QCOMPARE(writer.lostRecordCount(), 1ul);
}

// Rows in the writer's buffer are in no file yet: the count rises as they are written, which is
// within the flush delay also for a stream too slow to fill a flush step.
void CsvWriterTest::rowsCountOnceTheyAreInTheFile()
{
    CsvWriter writer(base(), nullptr, clock.clock());
    for (int i = 0; i < 3; ++i)
        writer.enqueue91(node_data_t());
    writer.drainPending();
    // Must come before the event loop runs: the rows are drained into the buffer, but the delayed
    // flush has had no chance yet.
    QCOMPARE(writer.getFrameCtr(), 0ul);
    QCOMPARE(lines(fileAt(kT0Ms)).size(), 1);  // the header is written at once
    QTRY_COMPARE_WITH_TIMEOUT(writer.getFrameCtr(), 3ul, 5000);
    QCOMPARE(lines(fileAt(kT0Ms)).size(), 4);
}

// Samples are numbered from 0, so the file shows which were kept: a full queue refuses the new
// record and does not push out the oldest.
void CsvWriterTest::queueHoldsAtMost512Records()
{
    // No thread and no event loop: nothing drains, so every accepted record waits.
    CsvWriter writer(base(), nullptr, clock.clock());
    QSignalSpy overflow(&writer, &CsvWriter::queueOverflow);
    node_data_t node;
    for (uint32_t i = 0; i < 511; ++i) {
        node.timestampMs = i;
        QVERIFY(writer.enqueue91(node));
    }
    node.timestampMs = 511;
    QVERIFY(writer.enqueue91(node));  // 511 waiting: accepted
    QCOMPARE(overflow.size(), 0);
    node.timestampMs = 512;
    QVERIFY(!writer.enqueue91(node));  // 512 waiting: dropped
    QCOMPARE(overflow.size(), 1);
    // The limit covers the layouts together: the gateway batch is refused because single records
    // fill the queue.
    QVERIFY(!writer.enqueue62({gatewayNode(1, 1.0f)}));
    QCOMPARE(overflow.size(), 1);  // later drops are silent

    writer.flushPendingAndClose();
    const QList<QByteArray> got = lines(fileAt(kT0Ms));
    // One header and 512 rows; the refused gateway batch leaves neither a row nor a header of its
    // own.
    QCOMPARE(got.size(), 1 + 512);
    for (int i = 0; i < 512; ++i)
        QCOMPARE(got[1 + i].split(',')[1], QByteArray::number(i));
    QCOMPARE(writer.getFrameCtr(), 512ul);

    // The overflow is reported once per writer, also after the queue drained.
    QVERIFY(writer.enqueue91(node));
    QCOMPARE(overflow.size(), 1);
}

// The writer on its own thread, fed as fast as the GUI thread can: every record that enqueue
// accepted is in the file, in order, whatever the drain and the producer interleave.
void CsvWriterTest::everyAcceptedRecordReachesTheFile()
{
    QThread thread;
    thread.setObjectName(QStringLiteral("CsvThread"));
    auto* writer = new CsvWriter(base(), nullptr, clock.clock());
    // The writer then lives on the other thread and is deleted there as that thread finishes, so
    // it must not be touched after quit.
    connect(&thread, &QThread::finished, writer, &QObject::deleteLater);
    writer->moveToThread(&thread);
    thread.start();

    QList<uint32_t> accepted;
    node_data_t node;
    QList<node_data_t> batch{gatewayNode(1, 1.0f), gatewayNode(2, 2.0f)};
    for (uint32_t i = 0; i < 60000; ++i) {
        bool ok;
        // Every third record is a two-node batch, which mixes both layouts in one queue and lets
        // their order be checked too.
        if (i % 3 == 2) {
            batch[0].timestampMs = i;
            ok = writer->enqueue63(batch, i);
        } else {
            node.timestampMs = i;
            ok = writer->enqueue91(node);
        }
        if (ok)
            accepted.append(i);
        // Gives the writer's thread a chance to run, so that drains fall between enqueues and not
        // just after the last one.
        if (i % 1000 == 0)
            QThread::yieldCurrentThread();
    }
    // Blocks until the writer's own thread has written and closed the file, which makes the count
    // and the file final. The same call made from the writer's thread would deadlock.
    QMetaObject::invokeMethod(writer, &CsvWriter::flushPendingAndClose, Qt::BlockingQueuedConnection);
    QCOMPARE(writer->getFrameCtr(), static_cast<unsigned long>(accepted.size()));
    thread.quit();
    QVERIFY(thread.wait(30000));

    QList<uint32_t> written;
    // The clock stands still throughout, so no rotation happens and this one file holds the whole
    // recording.
    for (const QByteArray& line : lines(fileAt(kT0Ms))) {
        if (line.startsWith("UnixTimeStamp") || line.startsWith("ts_ms"))
            continue;
        const QList<QByteArray> fields = line.split(',');
        // Single rows hold the sample time in field 2, 0x63 rows the gateway time in field 1.
        written.append(fields.size() == 20 ? fields[1].toUInt() : fields[0].toUInt());
    }
    QCOMPARE(written.size(), accepted.size());
    // Compares order as well as content: equal sizes alone would miss two records that changed
    // places.
    QCOMPARE(written, accepted);
}

// Q_OBJECT is used in a source file here, so the moc output has to be included at the end, where
// the class is already defined.
TAVIK_TEST_MAIN_CORE(CsvWriterTest)
#include "tst_csv_writer.moc"
