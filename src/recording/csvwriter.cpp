#include "csvwriter.h"

#include "csv_format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include <unistd.h>

namespace {

// Room for a full flush step and one more 0x63 row of ordinary values; longer rows (huge values)
// simply grow the buffer.
constexpr int kUnflushedReserveBytes = int(CsvWriter::kFlushThresholdBytes) + 2260;
// Counters tried after the plain name of a new file before giving up.
constexpr int kMaxNameCounter = 9999;

constexpr int64_t kMsPerSecond = 1000;

// Whole seconds, rounded toward minus infinity, so that a clock before 1970 stays monotonic.
int64_t floorSeconds(int64_t ms)
{
    return ms >= 0 ? ms / kMsPerSecond : -((-ms + kMsPerSecond - 1) / kMsPerSecond);
}

const char kGroupSuffixes[][14] = {
    "ID",         "AccX[G]",    "AccY[G]",    "AccZ[G]",  "GyrX[deg/s]", "GyrY[deg/s]",
    "GyrZ[deg/s]", "MagX[uT]",  "MagY[uT]",   "MagZ[uT]", "Roll[deg]",   "Pitch[deg]",
    "Yaw[deg]",   "Qw",         "Qx",         "Qy",       "Qz",
};
static_assert(std::size(kGroupSuffixes) == 1 + CsvWriter::kValueFieldsPerNode);

QByteArray gatewayHeader(const char* leadingColumns)
{
    QByteArray header(leadingColumns);
    for (int group = 1; group <= CsvWriter::kNodeGroups; ++group) {
        for (const char* suffix : kGroupSuffixes)
            header += ",Node" + QByteArray::number(group) + '_' + suffix;
    }
    header += '\n';
    return header;
}

// One field per value, each with its leading comma.
template <size_t N>
void appendFixedFields(QByteArray& out, const float (&values)[N], int decimals)
{
    for (const float v : values) {
        out += ',';
        csv_format::appendFixed(out, v, decimals);
    }
}

int64_t systemWrite(int fd, const char* data, int64_t size)
{
    return ::write(fd, data, size_t(size));
}

} // namespace

CsvWriter::CsvWriter(const QString& path, QObject* parent, Clock clockFunction, WriteCall write)
    : QObject(parent),
      basePath(path),
      clock(clockFunction ? std::move(clockFunction) : Clock(&QDateTime::currentMSecsSinceEpoch)),
      writeCall(write ? std::move(write) : WriteCall(&systemWrite))
{
    slots62.fill(-1);
    slots63.fill(-1);
    unflushed.reserve(kUnflushedReserveBytes);
    // A child, so it moves to the writer's thread with the writer.
    flushTimer = new QTimer(this);
    flushTimer->setSingleShot(true);
    flushTimer->setInterval(kFlushDelayMs);
    connect(flushTimer, &QTimer::timeout, this, [this] { flushRows(); });
    openNewFile(clock());
}

CsvWriter::~CsvWriter()
{
    // Records still queued are dropped: the window drains the queue before it lets the writer go.
    closeFile();
}

bool CsvWriter::enqueue91(const node_data_t& node)
{
    PendingRecord record;
    record.type = Single91;
    record.node = node;
    return enqueueRecord(std::move(record));
}

bool CsvWriter::enqueue62(const QList<node_data_t>& batch)
{
    PendingRecord record;
    record.type = Batch62;
    record.nodes = batch;
    return enqueueRecord(std::move(record));
}

bool CsvWriter::enqueue63(const QList<node_data_t>& batch, unsigned int gw_ts_ms)
{
    PendingRecord record;
    record.type = Batch63;
    record.nodes = batch;
    record.gw_ts_ms = gw_ts_ms;
    return enqueueRecord(std::move(record));
}

bool CsvWriter::enqueueRecord(PendingRecord&& record)
{
    QMutexLocker lock(&queueMutex);
    if (pending.size() >= kMaxPendingRecords) {
        const bool firstDrop = !overflowReported;
        overflowReported = true;
        lock.unlock();
        if (firstDrop)
            emit queueOverflow();
        return false;
    }
    pending.append(std::move(record));
    if (drainScheduled)
        return true;  // the outstanding drain picks the record up
    drainScheduled = true;
    lock.unlock();
    QMetaObject::invokeMethod(this, &CsvWriter::drainPending, Qt::QueuedConnection);
    return true;
}

void CsvWriter::drainPending()
{
    for (;;) {
        PendingRecord record;
        {
            QMutexLocker lock(&queueMutex);
            if (pending.isEmpty()) {
                // Cleared only under the lock with the queue seen empty, so a record appended
                // after this point schedules a drain of its own.
                drainScheduled = false;
                return;
            }
            record = pending.takeFirst();
        }
        writePendingRecord(record);
    }
}

void CsvWriter::flushPendingAndClose()
{
    drainPending();
    closeFile();
}

unsigned long CsvWriter::getFrameCtr() const
{
    return static_cast<unsigned long>(frameCtr.load(std::memory_order_relaxed));
}

unsigned long CsvWriter::lostRecordCount() const
{
    return static_cast<unsigned long>(lostCtr.load(std::memory_order_relaxed));
}

QString CsvWriter::errorString() const
{
    QMutexLocker lock(&statusMutex);
    return firstError;
}

void CsvWriter::writePendingRecord(const PendingRecord& record)
{
    const int64_t nowMs = clock();
    const int64_t nowSecs = floorSeconds(nowMs);
    if (!ensureWritableFile(nowMs, record.type)) {
        lostCtr.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    switch (record.type) {
    case Single91:
        writeRecord91(record.node, nowSecs);
        break;
    case Batch62:
        writeRecord62(record.nodes, nowSecs);
        break;
    case Batch63:
        writeRecord63(record.nodes, record.gw_ts_ms, nowSecs);
        break;
    }
    // The row is counted by the flush that puts it into the file (or fails to).
    rowAppended();
}

bool CsvWriter::ensureWritableFile(int64_t nowMs, PendingRecordType type)
{
    // A file that failed to open counts as missing, so every record tries again.
    const bool expired = (nowMs - fileOpenMs) / kMsPerSecond > kRotationSeconds - 1;
    if (!file || !file->isOpen() || expired) {
        if (!openNewFile(nowMs))
            return false;
    }
    switch (type) {
    case Single91:
        return header91Written || writeHeader91();
    case Batch62:
        return header62Written || writeHeader62();
    case Batch63:
        return header63Written || writeHeader63();
    }
    return false;
}

bool CsvWriter::openNewFile(int64_t nowMs)
{
    closeFile();
    file = std::make_unique<QFile>();
    fileOpenMs = nowMs;
    fileBytes = 0;
    header91Written = header62Written = header63Written = false;
    slots62.fill(-1);
    slots63.fill(-1);

    const QFileInfo info(basePath);
    const QDir dir(info.path().isEmpty() ? QDir::currentPath() : info.path());
    const QString base = info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("csv") : info.suffix();
    const QString stamp = QDateTime::fromMSecsSinceEpoch(nowMs).toString(QStringLiteral("yyyyMMdd_HHmmss"));

    // Names have one-second resolution in local time: a restart within the same second, or a
    // rotation in the hour the clocks go back, meets an earlier file's name. NewOnly never
    // truncates it; the new file takes the next free counter instead. The writer does its own
    // buffering and writes the descriptor itself (the system's reason for a failure is then
    // known); Append keeps writes at the end when a failed one was cut back.
    for (int counter = 0; counter <= kMaxNameCounter; ++counter) {
        const QString name = counter == 0
            ? QStringLiteral("%1_%2.%3").arg(base, stamp, suffix)
            : QStringLiteral("%1_%2_%3.%4").arg(base, stamp, QString::number(counter), suffix);
        const QString path = dir.filePath(name);
        file->setFileName(path);
        if (file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::NewOnly | QIODevice::Unbuffered))
            return true;
        if (!QFileInfo::exists(path)) {
            reportFailure(tr("Cannot create %1: %2").arg(path, file->errorString()));
            return false;
        }
    }
    reportFailure(tr("Cannot create a new file beside %1: every name is taken").arg(basePath));
    return false;
}

void CsvWriter::closeFile()
{
    if (!file)
        return;
    if (file->isOpen()) {
        flushRows();
        file->close();
    }
    file.reset();
}

bool CsvWriter::writeHeader91()
{
    // The degree sign is UTF-8 (C2 B0), as every reader of these files expects.
    static const QByteArray header(
        "UnixTimeStamp(sec),Time(ms),Pressure(Pa),Temperature(\xC2\xB0" "C),"
        "AccX[G],AccY[G],AccZ[G],GyrX[deg/s],GyrY[deg/s],GyrZ[deg/s],"
        "MagX[uT],MagY[uT],MagZ[uT],Roll[deg],Pitch[deg],Yaw[deg],Qw,Qx,Qy,Qz\n");
    return writeHeader(header, header91Written);
}

bool CsvWriter::writeHeader62()
{
    static const QByteArray header = gatewayHeader("UnixTimeStamp(sec)");
    return writeHeader(header, header62Written);
}

bool CsvWriter::writeHeader63()
{
    static const QByteArray header = gatewayHeader("ts_ms(ms),UnixTimeStamp(sec)");
    return writeHeader(header, header63Written);
}

bool CsvWriter::writeHeader(const QByteArray& header, bool& writtenFlag)
{
    // A header is flushed at once, so a file that holds a row always shows what it means. It is
    // the last line of the flush: when the flush fails, it is not in the file and is tried again
    // before the next row of its layout.
    unflushed += header;
    if (!flushRows())
        return false;
    writtenFlag = true;
    return true;
}

void CsvWriter::writeRecord91(const node_data_t& node, int64_t nowSecs)
{
    using namespace csv_format;
    QByteArray& row = unflushed;
    appendSigned(row, nowSecs);
    row += ',';
    appendUnsigned(row, node.timestampMs);
    row += ',';
    appendSignificant6(row, node.prs);
    row += ',';
    appendSignificant6(row, node.temperature);
    appendFixedFields(row, node.acc, 3);
    appendFixedFields(row, node.gyr, 3);
    appendFixedFields(row, node.mag, 2);
    appendFixedFields(row, node.eul, 2);
    appendFixedFields(row, node.quat, 3);
    row += '\n';
}

void CsvWriter::writeRecord62(const QList<node_data_t>& batch, int64_t nowSecs)
{
    assignSlots(batch, slots62);
    QByteArray& row = unflushed;
    csv_format::appendUnsigned(row, static_cast<uint32_t>(nowSecs));
    appendGroups(row, batch, slots62);
    row += '\n';
}

void CsvWriter::writeRecord63(const QList<node_data_t>& batch, unsigned int gw_ts_ms, int64_t nowSecs)
{
    assignSlots(batch, slots63);
    QByteArray& row = unflushed;
    csv_format::appendUnsigned(row, static_cast<uint32_t>(gw_ts_ms));
    row += ',';
    csv_format::appendUnsigned(row, static_cast<uint32_t>(nowSecs));
    appendGroups(row, batch, slots63);
    row += '\n';
}

void CsvWriter::appendGroups(QByteArray& out, const QList<node_data_t>& batch, const GroupIds& groupIds)
{
    // In batch order, so that a later node of the same id replaces an earlier one.
    for (const node_data_t& node : batch)
        nodeById[node.id] = &node;
    for (const int id : groupIds) {
        out += ',';
        if (id < 0) {
            appendEmptyFields(out, kValueFieldsPerNode);
            continue;
        }
        csv_format::appendUnsigned(out, uint64_t(id));
        if (const node_data_t* node = nodeById[size_t(id)])
            appendNodeFields(out, *node);
        else
            appendEmptyFields(out, kValueFieldsPerNode);  // a silent node keeps its column
    }
    for (const node_data_t& node : batch)
        nodeById[node.id] = nullptr;
}

void CsvWriter::appendNodeFields(QByteArray& out, const node_data_t& node)
{
    // Angular rate has 2 decimals in a node group, against 3 in a single-node row.
    appendFixedFields(out, node.acc, 3);
    appendFixedFields(out, node.gyr, 2);
    appendFixedFields(out, node.mag, 2);
    appendFixedFields(out, node.eul, 2);
    appendFixedFields(out, node.quat, 3);
}

void CsvWriter::appendEmptyFields(QByteArray& out, int count)
{
    if (count > 0)
        out.append(count, ',');
}

void CsvWriter::assignSlots(const QList<node_data_t>& batch, GroupIds& groupIds)
{
    // First come, first served for the life of the file: a group keeps its id while the node
    // is silent, and a 17th distinct id gets no columns until the next file.
    for (const node_data_t& node : batch) {
        const int id = node.id;
        if (std::find(groupIds.begin(), groupIds.end(), id) != groupIds.end())
            continue;
        const auto freeGroup = std::find(groupIds.begin(), groupIds.end(), -1);
        if (freeGroup == groupIds.end())
            return;
        *freeGroup = id;
    }
}

void CsvWriter::rowAppended()
{
    ++unflushedRows;
    if (unflushed.size() > kFlushThresholdBytes)
        flushRows();
    else if (!flushTimer->isActive())
        flushTimer->start();
}

bool CsvWriter::flushRows()
{
    flushTimer->stop();
    if (unflushed.isEmpty())
        return true;
    const int fd = file && file->isOpen() ? file->handle() : -1;
    int64_t done = 0;
    int error = 0;
    while (fd >= 0 && done < unflushed.size()) {
        const int64_t n = writeCall(fd, unflushed.constData() + done, unflushed.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that makes no progress (never seen on a regular file) is no reason to spin.
            error = n < 0 ? errno : EIO;
            break;
        }
        done += n;  // a short write goes on: the next call names the reason (ENOSPC) or succeeds
    }
    if (done == unflushed.size()) {
        fileBytes += done;
        frameCtr.fetch_add(unflushedRows, std::memory_order_relaxed);
        unflushed.truncate(0);
        unflushedRows = 0;
        return true;
    }

    // The file ends on its last whole line: the piece of a row that got in is cut off again, and
    // only rows wholly in the file count. A header is always last, so it never counts here.
    const qsizetype kept = done > 0 ? unflushed.lastIndexOf('\n', done - 1) + 1 : 0;
    const int keptRows = int(std::count(unflushed.constData(), unflushed.constData() + kept, '\n'));
    frameCtr.fetch_add(keptRows, std::memory_order_relaxed);
    lostCtr.fetch_add(unflushedRows - keptRows, std::memory_order_relaxed);
    unflushed.truncate(0);
    unflushedRows = 0;
    reportFailure(tr("Cannot write %1: %2").arg(file ? file->fileName() : basePath, qt_error_string(error)));
    if (kept != done && ::ftruncate(fd, fileBytes + kept) != 0) {
        // The piece stays: nothing more goes into this file, the next record opens a new one.
        file->close();
        return false;
    }
    // Later rows go on at the end of this file (Append), should the disk have room again.
    fileBytes += kept;
    return false;
}

void CsvWriter::reportFailure(const QString& message)
{
    {
        QMutexLocker lock(&statusMutex);
        if (!firstError.isEmpty())
            return;  // one report per writer: a missing disk fails every record alike
        firstError = message;
    }
    qWarning("csv writer: %s", qPrintable(message));
    emit writeFailed(message);
}
