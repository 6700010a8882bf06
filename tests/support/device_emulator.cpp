/*
 * Drives a simulated serial device from the test's side by passing each request on to a core
 * object that works on its own thread. Settings, fault switches and records live in one shared
 * block guarded by the core's mutex, so setters and getters lock it, read or change it and return
 * at once. Work on the pseudo-terminal is posted to the core's thread instead: opening, hanging up
 * and shutting down block until done, while payloads and raw bytes are only queued. The blocking
 * calls need the running thread that start creates and stop takes down.
 */
#include "device_emulator.h"

#include "emulator_core.h"

#include <QMetaObject>
#include <QMutexLocker>
#include <QThread>

using frame_encoder::FrameKind;

DeviceEmulator::DeviceEmulator(QObject* parent)
    : QObject(parent)
    , core_(std::make_unique<EmulatorCore>(this))
{
}

DeviceEmulator::~DeviceEmulator()
{
    // The core must be off its thread, and that thread ended, before the members are destroyed.
    stop();
}

// ---------------------------------------------------------------- lifecycle

bool DeviceEmulator::start(const QString& linkPath)
{
    // A second start is refused while the thread exists, even after hangUp, because hangUp leaves
    // the thread running.
    if (thread_)
        return false;
    {
        // The inner scope drops the lock before the blocking call below; holding it there would
        // deadlock as soon as the core's thread wanted the mutex.
        QMutexLocker lock(&core_->mutex);
        core_->shared.linkPath = linkPath;
    }
    thread_ = new QThread;
    thread_->setObjectName(QStringLiteral("device-emulator"));
    // The move has to precede the blocking call: a blocking-queued call to an object on the
    // caller's own thread never returns.
    core_->moveToThread(thread_);
    thread_->start();
    bool ok = false;
    EmulatorCore* core = core_.get();
    // The lambda may write to the local ok by reference because this call does not return before
    // the lambda has finished.
    QMetaObject::invokeMethod(core, [core, &ok] { ok = core->openPty(false); }, Qt::BlockingQueuedConnection);
    if (!ok) {
        // A failed open takes the normal way down, so thread_ is null again and start can be tried
        // anew.
        stop();
        return false;
    }
    return true;
}

void DeviceEmulator::stop()
{
    // Makes a repeated stop harmless, such as the destructor's after an explicit one.
    if (!thread_)
        return;
    EmulatorCore* core = core_.get();
    // A QObject can only be pushed to another thread from the one it lives on, so the core's
    // thread is told where home is; a later start, called from home, can move the core only if it
    // lives there again.
    QThread* home = thread();
    QMetaObject::invokeMethod(core, [core, home] { core->shutdown(home); }, Qt::BlockingQueuedConnection);
    // The order matters: quit ends the event loop, wait lets the thread finish, and only then may
    // the QThread be deleted, since destroying a running one aborts the program.
    thread_->quit();
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

bool DeviceEmulator::isRunning() const
{
    // Stays true while the device is hung up, as only stop clears the pointer.
    return thread_ != nullptr;
}

QString DeviceEmulator::slavePath() const
{
    // The const getters can lock because a unique_ptr does not pass its constness on to the core.
    QMutexLocker lock(&core_->mutex);
    return core_->shared.slavePath;
}

QString DeviceEmulator::linkPath() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.linkPath;
}

QString DeviceEmulator::portName() const
{
    // Both paths are read under one lock, so the choice between them rests on a single state.
    QMutexLocker lock(&core_->mutex);
    return core_->shared.linkPath.isEmpty() ? core_->shared.slavePath : core_->shared.linkPath;
}

void DeviceEmulator::hangUp()
{
    // Without the thread there is no event loop to run the call, and the blocking wait would never
    // end.
    if (!thread_)
        return;
    EmulatorCore* core = core_.get();
    QMetaObject::invokeMethod(core, [core] { core->hangUp(); }, Qt::BlockingQueuedConnection);
}

bool DeviceEmulator::plugIn()
{
    // isHungUp takes the mutex and releases it before returning, so it is not held during the
    // blocking call below.
    if (!thread_ || !isHungUp())
        return false;
    bool ok = false;
    EmulatorCore* core = core_.get();
    QMetaObject::invokeMethod(core, [core, &ok] { ok = core->openPty(true); }, Qt::BlockingQueuedConnection);
    return ok;
}

bool DeviceEmulator::isHungUp() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.hungUp;
}

// ---------------------------------------------------------------- stream

void DeviceEmulator::setFrameKind(FrameKind kind)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.kind = kind;
}

FrameKind DeviceEmulator::frameKind() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.kind;
}

void DeviceEmulator::setNodeCount(int nodes)
{
    QMutexLocker lock(&core_->mutex);
    // Out-of-range values are clamped, not refused: 300 becomes 255 and -2 becomes 0.
    core_->shared.nodeCount = qBound(0, nodes, 255);
}

void DeviceEmulator::setDeclaredNodeCount(int count)
{
    QMutexLocker lock(&core_->mutex);
    // The lower bound is -1 so that "use the real count" survives the clamp; 0 is a declared count
    // of its own.
    core_->shared.declaredCount = qBound(-1, count, 255);
}

void DeviceEmulator::setGatewayId(uint8_t id)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.gatewayId = id;
}

void DeviceEmulator::setRateHz(int hz)
{
    QMutexLocker lock(&core_->mutex);
    EmulatorCore::Shared& s = core_->shared;
    // All three rates change together, so the new rate applies without a restart and a restart
    // does not bring the old one back. Zero and negative rates become 1.
    s.reported.rateHz = s.saved.rateHz = s.runningRateHz = qMax(1, hz);
    ++s.scheduleGeneration;
}

int DeviceEmulator::rateHz() const
{
    QMutexLocker lock(&core_->mutex);
    // This is the rate the stream runs at; settings() gives the reported one, which can differ
    // until a restart.
    return core_->shared.runningRateHz;
}

void DeviceEmulator::setNonFiniteEvery(int k)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.nonFiniteEvery = qMax(0, k);
}

void DeviceEmulator::setOutputEnabled(bool on)
{
    QMutexLocker lock(&core_->mutex);
    EmulatorCore::Shared& s = core_->shared;
    s.outputEnabled = on;
    // Cancels the count left by an earlier sendFrames, so that switching on streams without an
    // end.
    s.framesRemaining = -1;
    if (on)
        ++s.scheduleGeneration;
    else
        ++s.stopEpoch;  // frames queued but not started are dropped before their first byte
}

bool DeviceEmulator::outputEnabled() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.outputEnabled;
}

void DeviceEmulator::sendFrames(int n)
{
    QMutexLocker lock(&core_->mutex);
    EmulatorCore::Shared& s = core_->shared;
    // The count replaces what was left of an earlier call: 5 and then 3 leaves 3 to send, not 8. A
    // negative n becomes 0 and also switches the output off, so it can't be mistaken for the -1
    // that setOutputEnabled stores.
    s.framesRemaining = qMax(0, n);
    s.outputEnabled = n > 0;
    ++s.scheduleGeneration;
}

void DeviceEmulator::sendPayload(const QByteArray& payload)
{
    EmulatorCore* core = core_.get();
    // The payload is captured by value because the lambda runs after this method has returned.
    // Calls made from one thread, sendRaw included, reach the core in the order they were made.
    QMetaObject::invokeMethod(core, [core, payload] { core->enqueueFrame(payload); }, Qt::QueuedConnection);
}

void DeviceEmulator::sendRaw(const QByteArray& bytes)
{
    EmulatorCore* core = core_.get();
    QMetaObject::invokeMethod(core, [core, bytes] { core->enqueueRaw(bytes); }, Qt::QueuedConnection);
}

QList<DeviceEmulator::SentFrame> DeviceEmulator::sentFrames() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.sent;
}

QList<QByteArray> DeviceEmulator::sentPayloads() const
{
    QMutexLocker lock(&core_->mutex);
    QList<QByteArray> out;
    out.reserve(core_->shared.sent.size());
    for (const SentFrame& f : core_->shared.sent) {
        // Leaving these out can make the list shorter than sentFrameCount: 10 frames with 2
        // corrupted give 8 payloads.
        if (!f.badCrc)
            out.append(f.payload);
    }
    return out;
}

int DeviceEmulator::sentFrameCount() const
{
    QMutexLocker lock(&core_->mutex);
    // A separate counter is needed because the list loses its oldest entries at the record limit.
    return core_->shared.sentTotal;
}

void DeviceEmulator::clearSentFrames()
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.sent.clear();
    core_->shared.sentTotal = 0;
}

void DeviceEmulator::setSentRecordLimit(int frames)
{
    QMutexLocker lock(&core_->mutex);
    EmulatorCore::Shared& s = core_->shared;
    s.sentLimit = qMax(0, frames);
    // Applies a lower limit at once, oldest frames first; sentTotal keeps counting the removed
    // ones.
    while (s.sent.size() > s.sentLimit)
        s.sent.removeFirst();
}

// ---------------------------------------------------------------- stream faults

void DeviceEmulator::setBadCrcEvery(int k)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.badCrcEvery = qMax(0, k);
}

void DeviceEmulator::setGarbageBetweenFrames(int bytes, bool includeStartByte)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.garbageBytes = qMax(0, bytes);
    core_->shared.garbageStartByte = includeStartByte;
}

void DeviceEmulator::setWriteChunking(int pieceBytes, int pauseMs, bool random)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.chunkBytes = qMax(0, pieceBytes);
    core_->shared.chunkPauseMs = qMax(0, pauseMs);
    core_->shared.chunkRandom = random;
}

void DeviceEmulator::setIgnoreStopOutput(bool ignore)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.ignoreStop = ignore;
}

// ---------------------------------------------------------------- text commands

void DeviceEmulator::setModel(Model model)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.model = model;
}

DeviceEmulator::Model DeviceEmulator::model() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.model;
}

void DeviceEmulator::setModelLine(const QString& line)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.modelLine = line;
}

void DeviceEmulator::setSettings(const Settings& settings)
{
    QMutexLocker lock(&core_->mutex);
    EmulatorCore::Shared& s = core_->shared;
    s.reported = s.saved = settings;
    // Only the running rate is raised to at least 1; the reported and saved settings keep the
    // value as given.
    s.runningRateHz = qMax(1, settings.rateHz);
    s.runningId = settings.id;
    ++s.scheduleGeneration;
}

DeviceEmulator::Settings DeviceEmulator::settings() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.reported;
}

DeviceEmulator::Settings DeviceEmulator::savedSettings() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.saved;
}

void DeviceEmulator::setOmittedInfoLines(const QStringList& prefixes)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.omittedInfoLines = prefixes;
}

QByteArray DeviceEmulator::infoReply() const
{
    QMutexLocker lock(&core_->mutex);
    // The helper expects the caller to hold the mutex, so the whole reply describes one state.
    return core_->infoReplyLocked();
}

void DeviceEmulator::setReplyLineEnding(const QByteArray& ending)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.lineEnding = ending;
}

void DeviceEmulator::setReplyDelayMs(int ms)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.replyDelayMs = qMax(0, ms);
}

QStringList DeviceEmulator::receivedCommands() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.commands;
}

void DeviceEmulator::clearReceivedCommands()
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.commands.clear();
}

int DeviceEmulator::resetCount() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.resets;
}

// ---------------------------------------------------------------- bootloader

void DeviceEmulator::setBootloaderConfig(const BootloaderConfig& config)
{
    QMutexLocker lock(&core_->mutex);
    EmulatorCore::Shared& s = core_->shared;
    // Must be compared before the old configuration is overwritten. Only a new start or size
    // resets the flash; changing a delay, for example, keeps its content.
    const bool layoutChanged = s.boot.flashStart != config.flashStart || s.boot.flashSizeInBytes != config.flashSizeInBytes;
    s.boot = config;
    if (layoutChanged)
        core_->resetFlashLocked();
}

DeviceEmulator::BootloaderConfig DeviceEmulator::bootloaderConfig() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.boot;
}

bool DeviceEmulator::inBootloader() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.phase == EmulatorCore::Phase::Bootloader;
}

QByteArray DeviceEmulator::flash(uint32_t address, int length) const
{
    // Filled with 0xFF first, so bytes that no region covers read as erased. A negative length
    // gives an empty array.
    QByteArray out(qMax(0, length), char(0xFF));
    QMutexLocker lock(&core_->mutex);
    for (const EmulatorCore::FlashRegion& r : core_->shared.flash) {
        // Clips the request to the region, in 64 bits so that an address near the top of the
        // 32-bit range does not wrap. For a region of 1024 bytes at 0, reading 100 bytes from 1000
        // gives from 1000 and to 1024: 24 bytes are copied and the other 76 stay 0xFF.
        const qint64 from = qMax<qint64>(address, r.start);
        const qint64 to = qMin<qint64>(qint64(address) + out.size(), qint64(r.start) + r.bytes.size());
        if (from < to)
            std::copy_n(r.bytes.constData() + (from - r.start), to - from, out.data() + (from - address));
    }
    return out;
}

void DeviceEmulator::setFlash(uint32_t address, const QByteArray& bytes)
{
    QMutexLocker lock(&core_->mutex);
    for (EmulatorCore::FlashRegion& r : core_->shared.flash) {
        // The same clipping in the other direction; bytes outside the regions are dropped. Writing
        // 20 bytes at 90 to a region starting at 100 skips the first 10 and puts the rest at its
        // offset 0. Content is replaced outright, so cleared bits can become set again.
        const qint64 from = qMax<qint64>(address, r.start);
        const qint64 to = qMin<qint64>(qint64(address) + bytes.size(), qint64(r.start) + r.bytes.size());
        if (from < to)
            std::copy_n(bytes.constData() + (from - address), to - from, r.bytes.data() + (from - r.start));
    }
}

QList<QByteArray> DeviceEmulator::bootloaderPackets() const
{
    QMutexLocker lock(&core_->mutex);
    return core_->shared.bootPackets;
}

void DeviceEmulator::clearBootloaderPackets()
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.bootPackets.clear();
}

void DeviceEmulator::setNakOnDataPacket(int index, bool always)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.nakIndex = index;
    core_->shared.nakAlways = always;
    // Re-arms the fault, so a one-time NAK can be asked for again with the same index.
    core_->shared.nakDone = false;
}

void DeviceEmulator::setDataAckDelay(int delayMs, int index)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.ackDelayMs = qMax(0, delayMs);
    core_->shared.ackDelayIndex = index;
}

void DeviceEmulator::setDropDataPacket(int index, bool always)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.dropIndex = index;
    core_->shared.dropAlways = always;
    // Re-armed as for the NAK, so each call can lose a packet again.
    core_->shared.dropDone = false;
}

void DeviceEmulator::setEraseStatus(uint32_t status)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.eraseStatus = status;
}

void DeviceEmulator::setWriteStatus(uint32_t status)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.writeStatus = status;
}

void DeviceEmulator::setSplitPingResponse(int firstBytes, int pauseMs)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.pingSplitBytes = qMax(0, firstBytes);
    // The pause is at least 1 ms even if 0 is given; splitting is turned off through firstBytes
    // instead.
    core_->shared.pingSplitPauseMs = qMax(1, pauseMs);
}

void DeviceEmulator::setBootloaderPresent(bool present)
{
    QMutexLocker lock(&core_->mutex);
    core_->shared.bootloaderPresent = present;
}
