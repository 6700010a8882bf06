/*
 * Converts Intel-HEX text into one contiguous byte image. convertDetailed builds a fresh
 * Converter, whose run method trims each line, decodes and checks it into a Record, and lets that
 * record either move the address base or place bytes in a map ordered by address. Size and overlap
 * are checked while placing, so the image is allocated once, in assemble, after reading has
 * succeeded. The first failure stops the run and travels back in the Result. Start address and
 * error text are also copied to file-scope variables, which start_addr and last_error read until
 * the next conversion overwrites them.
 */
#include "hex2bin.h"

#include "debugger.h"

#include <QTextStream>

#include <array>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>

namespace {

// A record is ":" plus at most 5 + 255 bytes in hex, 521 characters; a longer line is not a record.
constexpr qsizetype kMaxLineChars = 1024;
constexpr int kRecordOverheadBytes = 5;  // length, address (2), type, checksum
constexpr int kMaxRecordBytes = kRecordOverheadBytes + 255;
// One past the highest 32-bit address, to compare with exclusive ends: a byte at 0xFFFFFFFF ends
// exactly here and is still accepted.
constexpr quint64 kAddressSpace = quint64(1) << 32;

enum RecordType : uint8_t {
    kData = 0x00,
    kEndOfFile = 0x01,
    kExtendedSegmentAddress = 0x02,
    kStartSegmentAddress = 0x03,
    kExtendedLinearAddress = 0x04,
    kStartLinearAddress = 0x05,
};

quint32 s_start_addr = hex2bin::kNoStartAddress;
QString s_last_error;

// The width is a minimum, so longer values are not cut. The prefix is added after toUpper to keep
// its x small: 0x1a with width 8 gives 0x0000001A.
QString hexText(quint64 value, int width)
{
    return QStringLiteral("0x") + QString::number(value, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

QString hex32(quint64 value)
{
    return hexText(value, 8);
}

QString hex8(unsigned value)
{
    return hexText(value, 2);
}

// A character as an error message can show it: quoted, or by its code when it does not print.
QString shownChar(QChar c)
{
    if (c.isPrint())
        return QStringLiteral("'%1'").arg(c);
    return QStringLiteral("U+%1").arg(unsigned(c.unicode()), 4, 16, QLatin1Char('0')).toUpper();
}

// Accepts ASCII digits only, in either case, and returns -1 for the rest; 'b' gives 11. The -1
// lets the caller tell a bad character from the valid value 0.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The accessors read fixed positions and check nothing, so they hold only after decodeLine has
// succeeded. run reuses one Record for the whole stream, so bytes at or beyond size may be left
// from an earlier line.
struct Record
{
    std::array<uint8_t, kMaxRecordBytes> bytes{};
    int size = 0;

    int dataLength() const { return bytes[0]; }
    // High byte first: 0x12 then 0x34 gives 0x1234.
    unsigned loadAddress() const { return unsigned(bytes[1]) << 8 | bytes[2]; }
    uint8_t type() const { return bytes[3]; }
    const uint8_t* data() const { return bytes.data() + 4; }
};

// Data placed so far, by start address; records that continue the previous one extend it, so
// an ordinary file keeps a single segment whatever its length.
struct Segment
{
    // The segment's exclusive end is not stored; it is the map key plus this size.
    QByteArray data;
    int firstLine = 0;
    // Together with firstLine this serves the overlap message. Lines between the two may have
    // placed data elsewhere.
    int lastLine = 0;
};
using SegmentMap = std::map<quint64, Segment>;

// Holds the state of a single conversion. run does not reset the line number, the address bases or
// the placed data, so each stream needs a new object.
class Converter
{
public:
    explicit Converter(qint64 maxImageBytes) : maxImageBytes_(maxImageBytes) {}

    hex2bin::Result run(QTextStream& stream);

private:
    // Each returns false after setting result_ to the failure.
    bool decodeLine(const QString& line, qsizetype begin, qsizetype end, Record* record);
    bool handleRecord(const Record& record);
    bool placeData(quint64 address, const uint8_t* data, int length);
    // Needs at least one segment or mark, because it dereferences the first element.
    quint64 imageStart() const;
    quint64 imageEnd() const;
    void assemble();

    bool fail(hex2bin::Status status, const QString& message);

    qint64 maxImageBytes_;
    int lineNumber_ = 0;
    quint32 segmentBase_ = 0;  // type 2: segment x 16
    quint32 linearBase_ = 0;   // type 4: upper 16 address bits
    SegmentMap segments_;
    // Addresses named by zero-length data records: no data, but the image reaches them.
    std::set<quint64> marks_;
    hex2bin::Result result_;
};

// Returns false so that callers can record the failure and leave in one statement. The message is
// substituted last, so a percent sign inside it is not taken for a placeholder.
bool Converter::fail(hex2bin::Status status, const QString& message)
{
    result_.status = status;
    result_.errorLine = lineNumber_;
    result_.error = lineNumber_ > 0 ? QStringLiteral("line %1: %2").arg(lineNumber_).arg(message) : message;
    return false;
}

// Decodes the record between begin and end (the line without its surrounding blanks).
bool Converter::decodeLine(const QString& line, qsizetype begin, qsizetype end, Record* record)
{
    // The line must not be blank: run skips lines where begin equals end, which makes this access
    // valid.
    if (line.at(begin) != QLatin1Char(':'))
        return fail(hex2bin::Status::Malformed, QStringLiteral("a record must start with ':'"));
    // Blanks between the digits (": 10 0000 00 ...") only space the record out.
    int digits = 0;
    // -1 means the next digit starts a new byte. For "1A" the first digit is kept here as 1, and
    // the second completes 0x1A.
    int highNibble = -1;
    record->size = 0;
    for (qsizetype i = begin + 1; i < end; ++i) {
        const QChar c = line.at(i);
        if (c.isSpace())
            continue;
        const int value = hexDigit(c);
        if (value < 0)
            return fail(hex2bin::Status::Malformed,
                        QStringLiteral("%1 at column %2 is not a hexadecimal digit").arg(shownChar(c)).arg(i + 1));
        // Checked before the digit is stored, which bounds the write below: at most 520 digits
        // pass, filling exactly the 260 bytes of the array.
        if (++digits > 2 * kMaxRecordBytes)
            return fail(hex2bin::Status::Malformed, QStringLiteral("longer than any record can be"));
        if (highNibble < 0) {
            highNibble = value;
        } else {
            record->bytes[record->size++] = uint8_t(highNibble << 4 | value);
            highNibble = -1;
        }
    }
    if (digits % 2 != 0)
        return fail(hex2bin::Status::Malformed, QStringLiteral("odd number of hexadecimal digits"));

    // Must come before dataLength is used: with no bytes decoded, that would read the length left
    // by the previous record.
    if (record->size < kRecordOverheadBytes)
        return fail(hex2bin::Status::Malformed, QStringLiteral("record too short (%1 bytes, at least %2)")
                                                    .arg(record->size)
                                                    .arg(kRecordOverheadBytes));
    const int expected = kRecordOverheadBytes + record->dataLength();
    if (record->size != expected)
        return fail(hex2bin::Status::Malformed,
                    QStringLiteral("byte count %1 needs a record of %2 bytes, the line holds %3")
                        .arg(record->dataLength())
                        .arg(expected)
                        .arg(record->size));

    // The checksum is the two's complement of the sum of the other bytes, modulo 256. For
    // ":00000001FF" the sum is 1 and 0x100 - 1 gives 0xFF; a sum of 0 narrows back to 0.
    uint8_t sum = 0;
    for (int i = 0; i < record->size - 1; ++i)
        sum = uint8_t(sum + record->bytes[i]);
    const uint8_t computed = uint8_t(0x100 - sum);
    const uint8_t stated = record->bytes[record->size - 1];
    if (computed != stated) {
        AppLog::logfile(QtDebugMsg, QStringLiteral("hex2bin, read_hex_line failed"));
        return fail(hex2bin::Status::Malformed, QStringLiteral("checksum %1 does not match the computed %2")
                                                    .arg(hex8(stated), hex8(computed)));
    }
    return true;
}

quint64 Converter::imageStart() const
{
    if (segments_.empty())
        return *marks_.begin();
    return marks_.empty() ? segments_.begin()->first : std::min(segments_.begin()->first, *marks_.begin());
}

// The end is exclusive. Segments do not overlap, so the last one by start also ends last. A mark
// adds no byte of its own: after data ending at 0x110, a mark at 0x110 changes nothing, while one
// at 0x120 lengthens the image by 16 bytes.
quint64 Converter::imageEnd() const
{
    const quint64 dataEnd = segments_.empty()
                                ? 0
                                : segments_.rbegin()->first + quint64(segments_.rbegin()->second.data.size());
    return marks_.empty() ? dataEnd : std::max(dataEnd, *marks_.rbegin());
}

// All checks come before the first change to segments_ or marks_, so a refused record leaves both
// as they were.
bool Converter::placeData(quint64 address, const uint8_t* data, int length)
{
    // Summed in 64 bits so that it cannot wrap: two bytes at 0xFFFFFFFF end at 0x100000001 and are
    // refused.
    const quint64 end = address + quint64(length);
    if (end > kAddressSpace)
        return fail(hex2bin::Status::Malformed,
                    QStringLiteral("data at %1 runs past the end of the 32-bit address space").arg(hex32(address)));

    // The span is checked before anything grows, so a far-away record costs no memory.
    const bool first = segments_.empty() && marks_.empty();
    const quint64 low = first ? address : std::min(address, imageStart());
    const quint64 high = first ? end : std::max(end, imageEnd());
    // A negative limit is raised to 0, as the unsigned conversion would otherwise turn it into a
    // huge one. With a limit of 65536 and data from 0x08000000, 16 bytes at 0x08010000 would span
    // 65552 and are refused.
    if (high - low > quint64(std::max<qint64>(maxImageBytes_, 0)))
        return fail(hex2bin::Status::TooLarge,
                    QStringLiteral("the image would span %1 bytes (%2 to %3), more than the %4 bytes allowed")
                        .arg(high - low)
                        .arg(hex32(low), hex32(high - 1))
                        .arg(maxImageBytes_));

    // A zero-length record still names an address: the image starts there at the latest and
    // reaches it, the bytes before it filled like any gap.
    if (length == 0) {
        marks_.insert(address);
        return true;
    }

    // next is the first segment starting after the address, prev the one starting at or before it.
    // As placed segments are disjoint, these two neighbours are the only ones that need checking.
    auto next = segments_.upper_bound(address);
    auto prev = next == segments_.begin() ? segments_.end() : std::prev(next);
    const auto overlaps = [&](SegmentMap::const_iterator it) {
        const Segment& placed = it->second;
        return QStringLiteral("data at %1 to %2 overlaps data placed by %3")
            .arg(hex32(address), hex32(end - 1))
            .arg(placed.firstLine == placed.lastLine
                     ? QStringLiteral("line %1").arg(placed.firstLine)
                     : QStringLiteral("lines %1 to %2").arg(placed.firstLine).arg(placed.lastLine));
    };
    // With a segment covering 0x00 to 0x0F, a record at 0x08 overlaps, while one at 0x10 passes
    // and is appended further down.
    if (prev != segments_.end() && prev->first + quint64(prev->second.data.size()) > address)
        return fail(hex2bin::Status::Malformed, overlaps(prev));
    if (next != segments_.end() && next->first < end)
        return fail(hex2bin::Status::Malformed, overlaps(next));

    // Joins only to the segment before. A record that ends where the next segment starts stays
    // separate, so neighbouring segments may touch without a gap.
    if (prev != segments_.end() && prev->first + quint64(prev->second.data.size()) == address) {
        prev->second.data.append(reinterpret_cast<const char*>(data), length);
        prev->second.lastLine = lineNumber_;
        return true;
    }
    Segment segment;
    // Copies the bytes, because data points into the Record that the next line overwrites.
    segment.data = QByteArray(reinterpret_cast<const char*>(data), length);
    segment.firstLine = segment.lastLine = lineNumber_;
    segments_.emplace_hint(next, address, std::move(segment));
    return true;
}

bool Converter::handleRecord(const Record& record)
{
    switch (record.type()) {
    // Segment 0x1000 with load address 0x0010 gives 0x10010; linear base 0x0800 with the same load
    // address gives 0x08000010. A base stays in force until the next address record.
    case kData: {
        // A segment base, when one is set, wins over the linear base; the two are never both set.
        const quint64 address = segmentBase_ != 0 ? quint64(segmentBase_) + record.loadAddress()
                                                  : quint64(linearBase_ | record.loadAddress());
        return placeData(address, record.data(), record.dataLength());
    }
    case kExtendedSegmentAddress:
    case kExtendedLinearAddress: {
        // Guards the two reads below, since a correct checksum says nothing about how many data
        // bytes this type needs.
        if (record.dataLength() != 2)
            return fail(hex2bin::Status::Malformed,
                        QStringLiteral("address record with %1 data bytes (it needs 2)").arg(record.dataLength()));
        const quint32 value = quint32(record.data()[0]) << 8 | record.data()[1];
        if (record.type() == kExtendedSegmentAddress) {
            // Clearing the other base lets the newest address record win, even when its value is
            // 0.
            linearBase_ = 0;
            segmentBase_ = value * 16;
        } else {
            segmentBase_ = 0;
            linearBase_ = value << 16;
        }
        return true;
    }
    case kEndOfFile:
        return true;
    case kStartSegmentAddress:
    case kStartLinearAddress:
        // The entry point of the firmware: the download starts at the image's first byte and
        // the device's reset vector does the rest, so it is not needed here.
        return true;
    default:
        return fail(hex2bin::Status::Malformed, QStringLiteral("unknown record type %1").arg(hex8(record.type())));
    }
}

// Relies on run having found at least one segment, and on placeData having kept the whole span
// within the limit before this allocation.
void Converter::assemble()
{
    const quint64 start = imageStart();
    result_.startAddress = quint32(start);
    // With one segment and no marks there is nothing to fill, so its bytes are the image. A mark
    // could move the start or the end, so it takes the longer path.
    if (segments_.size() == 1 && marks_.empty()) {
        result_.image = segments_.begin()->second.data;
        return;
    }
    // Prefilled with the gap byte, so the loop below has to copy only the data.
    QByteArray image(qsizetype(imageEnd() - start), hex2bin::kGapFill);
    quint64 placedEnd = start;
    // Each gap is logged once, up to the next data or mark beyond what is placed.
    const auto reach = [&placedEnd](quint64 address) {
        if (address <= placedEnd)
            return;
        AppLog::logfile(QtDebugMsg, QStringLiteral("hex2bin, Bytesskipped=%1").arg(address - placedEnd));
        placedEnd = address;
    };
    // Marks and segments are both sorted by address, so one pass merges them. Data to 0x0F, a mark
    // at 0x20 and data at 0x30 log two gaps of 16 bytes.
    auto mark = marks_.cbegin();
    for (const auto& [address, segment] : segments_) {
        for (; mark != marks_.cend() && *mark < address; ++mark)
            reach(*mark);
        reach(address);
        std::copy(segment.data.cbegin(), segment.data.cend(), image.begin() + qsizetype(address - start));
        placedEnd = address + quint64(segment.data.size());
    }
    for (; mark != marks_.cend(); ++mark)
        reach(*mark);
    result_.image = std::move(image);
}

hex2bin::Result Converter::run(QTextStream& stream)
{
    QString line;
    Record record;
    bool ended = false;
    // Testing ended first means that text after the end record is not read.
    while (!ended && stream.readLineInto(&line, kMaxLineChars)) {
        ++lineNumber_;
        // readLineInto cuts a longer line at the limit, so reaching it counts as too long. Going
        // on would take the remainder for a new line and spoil the numbering.
        if (line.size() >= kMaxLineChars) {
            fail(hex2bin::Status::Malformed, QStringLiteral("longer than any record can be"));
            return result_;
        }
        qsizetype begin = 0;
        qsizetype end = line.size();
        while (begin < end && line.at(begin).isSpace())
            ++begin;
        while (end > begin && line.at(end - 1).isSpace())
            --end;
        // Blank lines (a trailing newline, an editor's empty line) carry no record; reading
        // goes on, so no record after one is lost.
        if (begin == end)
            continue;
        if (!decodeLine(line, begin, end, &record) || !handleRecord(record))
            return result_;
        ended = record.type() == kEndOfFile;
    }
    result_.endRecordSeen = ended;
    // Reset so that the failure below carries no line prefix and reports errorLine 0.
    lineNumber_ = 0;
    // Marks alone do not make an image, though they select the more precise message.
    if (segments_.empty()) {
        fail(hex2bin::Status::NoData, marks_.empty() ? QStringLiteral("the file holds no data record")
                                                     : QStringLiteral("the file's data records hold no data"));
        return result_;
    }
    assemble();
    result_.status = hex2bin::Status::Ok;
    return result_;
}

} // namespace

// Overwrites the file-scope values on success and failure alike, so they describe the latest call.
// A missing end record is only logged and flagged: the result is still Ok, and a caller that cares
// must test endRecordSeen.
hex2bin::Result hex2bin::convertDetailed(QTextStream& stream, qint64 maxImageBytes)
{
    Result result = Converter(maxImageBytes).run(stream);
    if (!result.ok()) {
        result.image.clear();
        result.startAddress = kNoStartAddress;
        AppLog::logfile(QtWarningMsg, QStringLiteral("hex2bin, %1").arg(result.error));
    } else if (!result.endRecordSeen) {
        AppLog::logfile(QtWarningMsg, QStringLiteral("hex2bin, the file ends without an end record"));
    }
    s_start_addr = result.startAddress;
    s_last_error = result.error;
    return result;
}

QByteArray hex2bin::convert(QTextStream& stream, qint64 maxImageBytes)
{
    return convertDetailed(stream, maxImageBytes).image;
}

// 0x08000000 comes back as 134217728, but addresses from 0x80000000 up come back negative; convert
// to quint32 to get them back.
int hex2bin::start_addr()
{
    return int(s_start_addr);
}

QString hex2bin::last_error()
{
    return s_last_error;
}

qint64 hex2bin::maxImageBytesForFlash(quint32 flashSizeKb)
{
    // Widened before multiplying, so large sizes do not wrap in 32 bits. 64 gives 65536.
    return flashSizeKb == 0 ? kDefaultMaxImageBytes : qint64(flashSizeKb) * 1024;
}
