#pragma once

#include "stream_types.h"

#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class QFile;
class QTimer;

// Writes the recorded sample stream to CSV files on a thread of its own. The GUI thread only
// appends records to a bounded queue (enqueue*); the writer thread drains it, writes one row per
// record, puts a layout's header before its first row in a file, and starts a new file once the
// current one has been open for an hour. Files are never overwritten, and each ends on its last
// complete row: a write that fails (a full disk) is cut back to the last whole row.
class CsvWriter : public QObject
{
    Q_OBJECT

public:
    enum PendingRecordType : int32_t {
        Single91 = 0,  // one node of a frame that is not a gateway batch
        Batch62 = 1,   // a 0x62 gateway batch
        Batch63 = 2,   // a 0x63 gateway batch with the gateway's own timestamp
    };

    struct PendingRecord
    {
        PendingRecordType type = Single91;
        node_data_t node;            // Single91 only
        QList<node_data_t> nodes;    // Batch62, Batch63: shares the dispatcher's list
        uint32_t gw_ts_ms = 0;       // Batch63 only
    };

    // Milliseconds since the epoch (UTC). The writer reads it once per record, for the rotation,
    // the row's time and a new file's name; tests drive it to rotate without waiting an hour.
    using Clock = std::function<int64_t()>;
    // Puts bytes at the end of an open file as write(2) does: the count written (possibly fewer
    // than asked), or -1 with errno set. Tests stand in a disk that fills up.
    using WriteCall = std::function<int64_t(int fd, const char* data, int64_t size)>;

    // Bounds the memory a recording takes when the disk cannot keep up: at 1 kHz about half a
    // second of samples.
    static constexpr int kMaxPendingRecords = 512;
    static constexpr int kNodeGroups = 16;
    static constexpr int kValueFieldsPerNode = 16;
    // A file takes rows for at most this many whole seconds.
    static constexpr int64_t kRotationSeconds = 3600;
    // Rows are flushed in steps of this size (headers at once): few system calls per row.
    static constexpr int64_t kFlushThresholdBytes = 65535;
    // A row waits at most this long for its flush, so the count of rows in the file (what the
    // window shows) follows a slow stream too.
    static constexpr int kFlushDelayMs = 500;

    // Opens the first file at once, named with the clock's time; path is a file path such as
    // logs/data.csv from which every file name is derived.
    explicit CsvWriter(const QString& path, QObject* parent = nullptr, Clock clock = {}, WriteCall write = {});
    ~CsvWriter() override;

    // GUI thread. False when the queue was full and the record was dropped.
    bool enqueue91(const node_data_t& node);
    bool enqueue62(const QList<node_data_t>& batch);
    bool enqueue63(const QList<node_data_t>& batch, unsigned int gw_ts_ms);

    // Records whose row is wholly in a file (flushed); read from any thread.
    Q_INVOKABLE unsigned long getFrameCtr() const;
    // Records that were accepted but are in no file (no file, or a failed write).
    unsigned long lostRecordCount() const;
    // The first failure of this writer; empty while everything was written.
    QString errorString() const;

public slots:
    void drainPending();
    // Writes every record still queued, then flushes and closes the file.
    void flushPendingAndClose();

signals:
    // The queue was full and a record was dropped; emitted on the enqueuing thread, once.
    void queueOverflow();
    // A file could not be created or written; emitted on the writer thread, once.
    void writeFailed(const QString& message);

private:
    using GroupIds = std::array<int, kNodeGroups>;

    bool enqueueRecord(PendingRecord&& record);
    void writePendingRecord(const PendingRecord& record);
    bool ensureWritableFile(int64_t nowMs, PendingRecordType type);
    bool openNewFile(int64_t nowMs);
    void closeFile();

    bool writeHeader91();
    bool writeHeader62();
    bool writeHeader63();
    bool writeHeader(const QByteArray& header, bool& writtenFlag);

    // Each appends one row to `unflushed`.
    void writeRecord91(const node_data_t& node, int64_t nowSecs);
    void writeRecord62(const QList<node_data_t>& batch, int64_t nowSecs);
    void writeRecord63(const QList<node_data_t>& batch, unsigned int gw_ts_ms, int64_t nowSecs);
    void appendGroups(QByteArray& row, const QList<node_data_t>& batch, const GroupIds& groupIds);
    static void appendNodeFields(QByteArray& row, const node_data_t& node);
    static void appendEmptyFields(QByteArray& row, int count);
    static void assignSlots(const QList<node_data_t>& batch, GroupIds& groupIds);
    void rowAppended();
    // Writes `unflushed` to the file and counts its rows; false when not all of it got there.
    bool flushRows();

    void reportFailure(const QString& message);

    const QString basePath;
    const Clock clock;
    const WriteCall writeCall;

    // Writer thread only (and the constructor before the thread runs).
    std::unique_ptr<QFile> file;
    int64_t fileOpenMs = 0;
    int64_t fileBytes = 0;  // what the current file holds: whole lines only
    bool header91Written = false;
    bool header62Written = false;
    bool header63Written = false;
    // Rows (and a header) built since the last flush; rows are built in place, so a row costs no
    // allocation. They are in no file until flushRows has written them.
    QByteArray unflushed;
    int unflushedRows = 0;
    QTimer* flushTimer = nullptr;
    GroupIds slots62;
    GroupIds slots63;
    std::array<const node_data_t*, 256> nodeById{};

    std::atomic<int> frameCtr{0};
    std::atomic<int> lostCtr{0};

    mutable QMutex statusMutex;  // guards firstError
    QString firstError;

    QMutex queueMutex;  // guards the next three, held for the list operation alone
    QList<PendingRecord> pending;
    bool drainScheduled = false;
    bool overflowReported = false;
};
