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

// Writes the recorded sample stream to CSV files on a thread of its own. The GUI thread only
// appends records to a bounded queue (enqueue*); the writer thread drains it, writes one row per
// record, puts a layout's header before its first row in a file, and starts a new file once the
// current one has been open for an hour. Files are never overwritten.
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

    // Bounds the memory a recording takes when the disk cannot keep up: at 1 kHz about half a
    // second of samples.
    static constexpr int kMaxPendingRecords = 512;
    static constexpr int kNodeGroups = 16;
    static constexpr int kValueFieldsPerNode = 16;
    // A file takes rows for at most this many whole seconds.
    static constexpr int64_t kRotationSeconds = 3600;
    // Rows are flushed in steps of this size (headers at once): few system calls per row.
    static constexpr int64_t kFlushThresholdBytes = 65535;

    // Opens the first file at once, named with the clock's time; path is a file path such as
    // logs/data.csv from which every file name is derived.
    explicit CsvWriter(const QString& path, QObject* parent = nullptr, Clock clock = {});
    ~CsvWriter() override;

    // GUI thread. False when the queue was full and the record was dropped.
    bool enqueue91(const node_data_t& node);
    bool enqueue62(const QList<node_data_t>& batch);
    bool enqueue63(const QList<node_data_t>& batch, unsigned int gw_ts_ms);

    // Records whose row is in a file; read from any thread.
    Q_INVOKABLE unsigned long getFrameCtr() const;
    // Records that were accepted but could not be written (no file, or a failed write).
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

    bool writeRecord91(const node_data_t& node, int64_t nowSecs);
    bool writeRecord62(const QList<node_data_t>& batch, int64_t nowSecs);
    bool writeRecord63(const QList<node_data_t>& batch, unsigned int gw_ts_ms, int64_t nowSecs);
    void appendGroups(QByteArray& row, const QList<node_data_t>& batch, const GroupIds& groupIds);
    static void appendNodeFields(QByteArray& row, const node_data_t& node);
    static void appendEmptyFields(QByteArray& row, int count);
    static void assignSlots(const QList<node_data_t>& batch, GroupIds& groupIds);
    bool writeRow();

    void reportFailure(const QString& message);
    void reportWriteFailure(); // the open file's last error

    const QString basePath;
    const Clock clock;

    // Writer thread only (and the constructor before the thread runs).
    std::unique_ptr<QFile> file;
    int64_t fileOpenMs = 0;
    bool header91Written = false;
    bool header62Written = false;
    bool header63Written = false;
    int64_t bytesSinceFlush = 0;
    GroupIds slots62;
    GroupIds slots63;
    QByteArray row;  // reused for every row, so a row costs no allocation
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
