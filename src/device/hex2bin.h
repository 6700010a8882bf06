#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

class QTextStream;

// Turns an Intel-HEX firmware file (record types 0, 2 and 4) into one contiguous image that
// belongs at the lowest address the file's data records name. Gaps between records are filled
// with 0x30. Any malformed line fails the whole conversion with an error naming the line: a
// partial image is never returned. GUI thread only (the last conversion's result is kept in
// file-scope state for start_addr and last_error).
class hex2bin
{
public:
    hex2bin() = delete;

    // The largest image accepted while the device's flash size is not known yet: larger than the
    // flash of any device this tool updates, small enough that a file with a stray far-away
    // record is refused instead of filling gigabytes.
    static constexpr qint64 kDefaultMaxImageBytes = 16 * 1024 * 1024;
    // start_addr when the last file had no data record (or failed).
    static constexpr quint32 kNoStartAddress = 0xFFFFFFFFu;
    // The byte a gap between two records is filled with.
    static constexpr char kGapFill = 0x30;

    enum class Status {
        Ok,
        NoData,     // well-formed, but no data record before the end
        Malformed,  // a line is not a valid record; errorLine names it
        TooLarge,   // the image would span more than the limit; errorLine is the record that overran it
    };

    struct Result
    {
        Status status = Status::NoData;
        QByteArray image;                      // empty unless status is Ok
        quint32 startAddress = kNoStartAddress;  // where image[0] belongs
        bool endRecordSeen = false;            // false: the file ended without its end record (cut short?)
        int errorLine = 0;                     // 1-based; 0 when the error is not about one line
        QString error;                         // one sentence for the user; empty when Ok

        bool ok() const { return status == Status::Ok; }
    };

    // Reads the stream to its end record (or its end) and builds the image. An image that would
    // span more than maxImageBytes is refused before it is allocated.
    static Result convertDetailed(QTextStream& stream, qint64 maxImageBytes = kDefaultMaxImageBytes);
    // The image alone; empty on any failure (see last_error) or when the file has no data.
    static QByteArray convert(QTextStream& stream, qint64 maxImageBytes = kDefaultMaxImageBytes);

    // Start address of the last conversion, as a signed 32-bit value (-1: none).
    static int start_addr();
    // Error text of the last conversion; empty after a success.
    static QString last_error();

    // The limit to convert with once the device reported its flash size (0 = not known yet).
    static qint64 maxImageBytesForFlash(quint32 flashSizeKb);
};
