/*
 * Simulates a serial device on the master side of a pseudo-terminal: it streams generated data
 * frames, answers text commands, and plays a bootloader with erasable and writable flash. Bytes
 * read in onReadable go to feed, which treats them as text lines while the phase is Running and as
 * bootloader packets otherwise. Replies and frames share one queue of segments, which flush writes
 * in order. Settings and records live in shared under mutex; queues, timers and parser state are
 * used without a lock and so belong to the object's own thread. Methods ending in Locked expect
 * the mutex to be held, while those that lock it themselves are called without it.
 */
#include "emulator_core.h"

#include <QFile>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace frame_encoder;

namespace {

// A stream tick of at most 10 ms keeps low rates exact and lets high rates send several frames
// per tick; the frames due are counted from a clock, so the average rate does not drift.
constexpr int kMaxTickMs = 10;
// After a stall (a debugger, a loaded machine) the stream resumes at its rate instead of
// bursting the backlog at once.
constexpr qint64 kMaxFramesPerTick = 100;
// When nobody reads the slave the kernel buffer fills; beyond this much queued output the
// device skips frames instead of piling them up (a UART would lose them on the wire).
constexpr qsizetype kMaxQueuedBytes = 64 * 1024;
// Longest command line kept; a longer one is discarded as garbage.
constexpr int kMaxLineBytes = 256;

// The exact rates in Hz that a setting command accepts, first for the AT set, then for the Kv50
// set. 200 Hz is valid only in the first and 250 Hz only in the second; a rate outside the list is
// answered with ERROR.
const QList<int> kAtRates = {1, 2, 10, 50, 100, 200, 400};
const QList<int> kKv50Rates = {1, 2, 10, 50, 100, 250, 500};

// Reads a little-endian value whatever the byte order of the host. There is no bounds check, so
// the caller must know that offset + 2 bytes exist, as feedKboot does by waiting for the 6-byte
// header.
uint16_t u16At(const QByteArray& b, int offset)
{
    return qFromLittleEndian<uint16_t>(b.constData() + offset);
}

// The same contract for 4 bytes: handleBootCommand compares the payload size with its parameter
// count before reading through this.
uint32_t u32At(const QByteArray& b, int offset)
{
    return qFromLittleEndian<uint32_t>(b.constData() + offset);
}

bool isGateway(FrameKind kind)
{
    return kind == FrameKind::Gateway62 || kind == FrameKind::Gateway63;
}

// Period in seconds, the form in which the Kv50 commands express a rate: 250 Hz gives 0.004.
// Twelve digits stay well within the 1e-6 tolerance with which the ONTIME command reads a period
// back.
QString periodText(int hz)
{
    return QString::number(1.0 / hz, 'g', 12);
}

} // namespace

// The timers are children of this object, so moveToThread takes them along. Apart from tickTimer_
// they are single-shot and must be started again for each use. Nothing runs until openPty starts
// the tick.
EmulatorCore::EmulatorCore(DeviceEmulator* owner)
    : owner_(owner)
{
    tickTimer_ = new QTimer(this);
    tickTimer_->setTimerType(Qt::PreciseTimer);
    connect(tickTimer_, &QTimer::timeout, this, &EmulatorCore::onTick);
    pauseTimer_ = new QTimer(this);
    pauseTimer_->setSingleShot(true);
    pauseTimer_->setTimerType(Qt::PreciseTimer);
    connect(pauseTimer_, &QTimer::timeout, this, &EmulatorCore::flush);
    restartTimer_ = new QTimer(this);
    restartTimer_->setSingleShot(true);
    restartTimer_->setTimerType(Qt::PreciseTimer);
    connect(restartTimer_, &QTimer::timeout, this, &EmulatorCore::bootApplication);
    bootTimer_ = new QTimer(this);
    bootTimer_->setSingleShot(true);
    connect(bootTimer_, &QTimer::timeout, this, &EmulatorCore::bootTimedOut);
    delayTimer_ = new QTimer(this);
    delayTimer_->setSingleShot(true);
    delayTimer_->setTimerType(Qt::PreciseTimer);
    connect(delayTimer_, &QTimer::timeout, this, &EmulatorCore::releaseDelayed);
    QMutexLocker lock(&mutex);
    resetFlashLocked();
}

// After shutdown this second closePty finds no descriptor and an empty slave name, so it closes
// and unlinks nothing.
EmulatorCore::~EmulatorCore()
{
    closePty(true);
}

// ---------------------------------------------------------------- lifecycle

bool EmulatorCore::openPty(bool powerUp)
{
    // Creates the pty, publishes the symlink if one is configured, and starts the tick. The steps
    // that can fail come first and work on local descriptors, so a false return leaves the members
    // as they were. With powerUp false, the running rate, id and output switch keep their values.
    struct termios tio;
    // cfmakeraw adjusts only certain flags, so the structure must start from a known state. Raw
    // mode is essential: the line discipline would otherwise echo input, translate CR and LF, and
    // hold bytes back until a line ends, which breaks binary packets.
    std::memset(&tio, 0, sizeof tio);
    cfmakeraw(&tio);
    tio.c_cflag |= CLOCAL | CREAD;
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    char name[256] = {0};
    int m = -1, s = -1;
    // The master is made non-blocking below because onReadable reads until nothing is left and
    // flush needs EAGAIN to learn that the kernel buffer is full; a blocking descriptor would
    // stall the event loop. Close-on-exec keeps both ends out of child processes, where an
    // inherited slave would count as a listener.
    if (::openpty(&m, &s, name, &tio, nullptr) != 0)
        return false;
    ::fcntl(m, F_SETFL, ::fcntl(m, F_GETFL) | O_NONBLOCK);
    ::fcntl(m, F_SETFD, FD_CLOEXEC);
    ::fcntl(s, F_SETFD, FD_CLOEXEC);

    QString link;
    {
        QMutexLocker lock(&mutex);
        link = shared.linkPath;
    }
    if (!link.isEmpty()) {
        const QByteArray path = QFile::encodeName(link);
        struct stat st;
        // lstat looks at the link itself, so a dangling one is found too. With stat it would seem
        // absent, and symlink would then fail because the name exists.
        if (::lstat(path.constData(), &st) == 0) {
            // Replace only a symlink (a stale one from an earlier run); never a real file.
            if (!S_ISLNK(st.st_mode) || ::unlink(path.constData()) != 0) {
                ::close(m);
                ::close(s);
                return false;
            }
        }
        if (::symlink(name, path.constData()) != 0) {
            ::close(m);
            ::close(s);
            return false;
        }
    }

    // The slave is not kept open here: the master then reports a hang-up while no port has the
    // slave open, which tells the device that nobody listens (see checkListener). The raw
    // settings stay with the pty.
    ::close(s);
    master_ = m;
    listener_ = false;
    readNotifier_ = new QSocketNotifier(m, QSocketNotifier::Read, this);
    // Stays off until checkListener sees an open port. A hung-up master counts as readable, so an
    // enabled notifier would fire again and again with no data to read.
    readNotifier_->setEnabled(false);
    connect(readNotifier_, &QSocketNotifier::activated, this, &EmulatorCore::onReadable);
    writeNotifier_ = new QSocketNotifier(m, QSocketNotifier::Write, this);
    // Enabled only while flush waits for buffer space; otherwise a writable descriptor would keep
    // waking the event loop.
    writeNotifier_->setEnabled(false);
    connect(writeNotifier_, &QSocketNotifier::activated, this, &EmulatorCore::flush);
    lineBuffer_.clear();
    lastWasCr_ = false;
    kbootBuffer_.clear();
    dataPhase_ = false;
    // The clock starts again from zero, so time marks from an earlier run no longer apply. The
    // scheduleGeneration step below makes onTick take a new epochMs_ from this clock.
    clock_.start();
    {
        QMutexLocker lock(&mutex);
        shared.slavePath = QString::fromLocal8Bit(name);
        shared.hungUp = false;
        shared.phase = Phase::Running;
        if (powerUp)
            powerUpLocked();
        ++shared.scheduleGeneration;
    }
    // A short first interval lets a listener be noticed quickly; onTick then sets the interval
    // from the rate.
    tickTimer_->start(1);
    return true;
}

void EmulatorCore::closePty(bool removeLink)
{
    // Stops the timers before tearing down what their slots use. Settings, flash and the records
    // in shared survive, so a later openPty can bring the same device back.
    tickTimer_->stop();
    pauseTimer_->stop();
    restartTimer_->stop();
    bootTimer_->stop();
    delayTimer_->stop();
    delayed_.clear();
    // The notifiers go before the descriptor is closed; its number may be reused by the next open,
    // and they would then watch a foreign file.
    delete readNotifier_;
    readNotifier_ = nullptr;
    delete writeNotifier_;
    writeNotifier_ = nullptr;
    queue_.clear();
    queuedBytes_ = 0;
    dataPhase_ = false;
    if (master_ >= 0)
        ::close(master_);
    master_ = -1;
    listener_ = false;

    // The slave name is copied before it is cleared, because the link check below compares against
    // it.
    QString link, slave;
    {
        QMutexLocker lock(&mutex);
        link = shared.linkPath;
        slave = shared.slavePath;
        shared.slavePath.clear();
        shared.phase = Phase::Off;
    }
    if (removeLink && !link.isEmpty()) {
        // Remove the link only while it still points at our slave: another emulator may own it now.
        const QByteArray path = QFile::encodeName(link);
        char target[256] = {0};
        // readlink does not terminate its result, so the length n is used. Requiring n > 0 also
        // keeps an already cleared slave name from matching.
        const ssize_t n = ::readlink(path.constData(), target, sizeof target - 1);
        if (n > 0 && QString::fromLocal8Bit(target, int(n)) == slave)
            ::unlink(path.constData());
    }
}

// Must run on the object's current thread: timers can be stopped and notifiers removed only there,
// and moveToThread can push an object to another thread but not pull it.
void EmulatorCore::shutdown(QThread* backTo)
{
    closePty(true);
    moveToThread(backTo);
}

// Closing the master makes a port that still has the slave open see a hang-up. The hungUp flag
// stays set until an openPty succeeds.
void EmulatorCore::hangUp()
{
    closePty(true);
    QMutexLocker lock(&mutex);
    shared.hungUp = true;
}

void EmulatorCore::powerUpLocked()
{
    // As after power-up: the settings come from non-volatile memory (unsaved LOG/CONFIG
    // changes are lost) and the output is on.
    shared.reported = shared.saved;
    // The running values are a separate copy of the settings, so a change made through the AT set
    // reaches the stream here and not before.
    shared.runningRateHz = shared.saved.rateHz;
    shared.runningId = shared.saved.id;
    shared.outputEnabled = true;
    // Minus one means no limit. A positive value is counted down by generateFrame, and zero keeps
    // the stream silent.
    shared.framesRemaining = -1;
    ++shared.scheduleGeneration;
}

// ---------------------------------------------------------------- output

void EmulatorCore::checkListener()
{
    // Derives the listener state from POLLHUP, which poll reports without being asked, and acts
    // only when it changes. Besides the tick, a failed write or an EIO on read leads here, so a
    // closed port is noticed early.
    if (master_ < 0)
        return;
    struct pollfd p = {master_, POLLIN, 0};
    ::poll(&p, 1, 0);
    const bool listening = !(p.revents & POLLHUP);
    if (listening == listener_)
        return;
    listener_ = listening;
    readNotifier_->setEnabled(listening);
    if (!listening) {
        // The port closed: what it did not read is gone, as on a real line, and the next
        // opener starts with a clean line instead of stale frames.
        queue_.clear();
        queuedBytes_ = 0;
        pauseTimer_->stop();
        writeNotifier_->setEnabled(false);
        ::tcflush(master_, TCIOFLUSH);
        lineBuffer_.clear();
        lineOverflow_ = false;
        lastWasCr_ = false;
    }
    // A new generation restarts the frame count in onTick, so a new reader gets its first frame at
    // once and no backlog.
    QMutexLocker lock(&mutex);
    ++shared.scheduleGeneration;
}

void EmulatorCore::enqueue(Segment segment)
{
    // Nobody has the port open: the bytes go nowhere and are not recorded as sent.
    if (master_ < 0 || !listener_ || segment.bytes.isEmpty())
        return;
    // queuedBytes_ is the number of bytes in queue_ that are not yet written. The size has to be
    // taken before the move empties the segment.
    queuedBytes_ += segment.bytes.size();
    queue_.push_back(std::move(segment));
    flush();
}

void EmulatorCore::enqueueRaw(const QByteArray& bytes)
{
    Segment s;
    s.bytes = bytes;
    enqueue(std::move(s));
}

// Queues a frame outside the stream: it is recorded as sent because isFrame is set, but without
// the streamed mark a stop does not drop it.
void EmulatorCore::enqueueFrame(const QByteArray& payload)
{
    Segment s;
    s.bytes = dataPacket(payload);
    s.payload = payload;
    s.isFrame = true;
    enqueue(std::move(s));
}

void EmulatorCore::enqueueDelayed(const QByteArray& bytes, int delayMs)
{
    // Without a delay the bytes bypass delayed_ and may overtake an entry still waiting there.
    if (delayMs <= 0) {
        enqueueRaw(bytes);
        return;
    }
    const qint64 due = clock_.elapsed() + delayMs;
    // Keep release order = due order; equal times keep their arrival order.
    auto it = delayed_.begin();
    while (it != delayed_.end() && it->first <= due)
        ++it;
    delayed_.insert(it, {due, bytes});
    armDelayTimer();
}

// One timer serves the whole list, because the front entry is the next one due. A due time already
// past is clamped to 0, which releases the entry on the next pass of the event loop.
void EmulatorCore::armDelayTimer()
{
    if (delayed_.empty()) {
        delayTimer_->stop();
        return;
    }
    delayTimer_->start(int(qMax<qint64>(0, delayed_.front().first - clock_.elapsed())));
}

void EmulatorCore::releaseDelayed()
{
    const qint64 now = clock_.elapsed();
    while (!delayed_.empty() && delayed_.front().first <= now) {
        const QByteArray bytes = delayed_.front().second;
        delayed_.pop_front();
        enqueueRaw(bytes);
    }
    armDelayTimer();
}

// Removes streamed segments that belong to an earlier stop epoch. One that has started must go out
// whole, or the reader would get a truncated packet; replies are not streamed and stay queued. The
// full size can be subtracted because nothing of an unstarted segment has been written.
void EmulatorCore::dropUnstartedFrames()
{
    uint64_t epoch;
    {
        QMutexLocker lock(&mutex);
        epoch = shared.stopEpoch;
    }
    for (auto it = queue_.begin(); it != queue_.end();) {
        if (it->streamed && !it->started && it->epoch != epoch) {
            queuedBytes_ -= it->bytes.size();
            it = queue_.erase(it);
        } else {
            ++it;
        }
    }
}

// Writes the queue until it is empty, the kernel buffer is full or a pause is due. In the last two
// cases it leaves writeNotifier_ or pauseTimer_ armed, and each of them calls back here to
// continue; enqueue calls it directly.
void EmulatorCore::flush()
{
    if (master_ < 0) {
        queue_.clear();
        queuedBytes_ = 0;
        return;
    }
    // A segment queued during a pause has to wait, since writing it now would close the gap the
    // pause is meant to create.
    if (pauseTimer_->isActive())
        return;
    while (!queue_.empty()) {
        Segment& s = queue_.front();
        int chunk = 0;
        int chunkPause = 0;
        {
            QMutexLocker lock(&mutex);
            if (!s.started && s.streamed && s.epoch != shared.stopEpoch) {
                // The output was stopped after this frame was queued: it never starts.
                queuedBytes_ -= s.bytes.size();
                queue_.pop_front();
                continue;
            }
            // A frame is recorded when its first write is due, not when it is queued, so frames
            // dropped earlier do not appear in sent. sentTotal goes on counting after sentLimit
            // has pushed old entries out.
            if (!s.started && s.isFrame) {
                ++shared.sentTotal;
                const auto now = std::chrono::steady_clock::now().time_since_epoch();
                shared.sent.append({s.payload, s.badCrc,
                                    std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()});
                if (shared.sent.size() > shared.sentLimit)
                    shared.sent.removeFirst();
            }
            chunk = shared.chunkBytes;
            chunkPause = shared.chunkPauseMs;
            // The piece length is drawn anew for each write: a limit of 8 gives pieces of 1 to 8
            // bytes.
            if (chunk > 0 && shared.chunkRandom)
                chunk = std::uniform_int_distribution<int>(1, chunk)(rng_);
        }
        // Set before the write and kept if the write has to be retried after EAGAIN or EINTR. The
        // retry then does not record the frame a second time, and a stop no longer drops it.
        s.started = true;
        qsizetype want = s.bytes.size() - s.written;
        if (chunk > 0)
            want = qMin<qsizetype>(want, chunk);
        const ssize_t n = ::write(master_, s.bytes.constData() + s.written, size_t(want));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                writeNotifier_->setEnabled(true);
                return;
            }
            // This call may clear queue_ and leave s dangling, so the method must return without
            // touching s again.
            checkListener();
            return;
        }
        s.written += int(n);
        queuedBytes_ -= n;
        // Evaluated before pop_front, which destroys the segment s refers to; pauseAfterMs is
        // copied out first for the same reason.
        const bool done = s.written >= s.bytes.size();
        int pause = 0;
        if (done) {
            pause = s.pauseAfterMs;
            queue_.pop_front();
        }
        if (chunk > 0)
            pause = qMax(pause, chunkPause);
        // With chunking, the timer is started even for a pause of 0, so the event loop runs
        // between pieces. A 20-byte segment with a fixed chunk of 8 goes out as 8, 8 and 4 bytes.
        // A last piece with no pause and an empty queue simply ends the loop.
        if (pause > 0 || (chunk > 0 && !queue_.empty())) {
            pauseTimer_->start(pause);
            writeNotifier_->setEnabled(false);
            return;
        }
        if (!done) {
            // The kernel took only part: wait until the slave side reads.
            writeNotifier_->setEnabled(true);
            return;
        }
    }
    writeNotifier_->setEnabled(false);
}

// ---------------------------------------------------------------- stream

void EmulatorCore::onTick()
{
    // Works out how many frames are owed since epochMs_ and generates them. The listener check
    // comes first because it can raise the scheduleGeneration that is compared below.
    checkListener();
    qint64 due = 0;
    {
        QMutexLocker lock(&mutex);
        const qint64 now = clock_.elapsed();
        const int rate = qMax(1, shared.runningRateHz);
        // The division is in whole milliseconds: 400 Hz gives 2, while 50 Hz gives 20 and is cut
        // to 10. The lower limit of 1 on the rate rules out a division by zero.
        tickTimer_->setInterval(qBound(1, 1000 / rate, kMaxTickMs));
        if (shared.scheduleGeneration != seenGeneration_) {
            seenGeneration_ = shared.scheduleGeneration;
            epochMs_ = now;
            framesInEpoch_ = 0;
        }
        const bool active = listener_ && shared.phase == Phase::Running && shared.outputEnabled
                            && shared.framesRemaining != 0;
        // While the stream is idle or backed up the epoch moves with the clock, so this time is
        // not owed as frames later, and the first frame is due as soon as the stream resumes.
        if (!active || queuedBytes_ > kMaxQueuedBytes) {
            epochMs_ = now;
            framesInEpoch_ = 0;
            return;
        }
        // The + 1 makes the first frame due at the epoch itself. At 400 Hz, 10 ms after the epoch,
        // 10 * 400 / 1000 + 1 = 5 frames are due in total; with 4 already counted, one is sent
        // now.
        due = (now - epochMs_) * rate / 1000 + 1 - framesInEpoch_;
        if (due > kMaxFramesPerTick) {
            epochMs_ = now;
            framesInEpoch_ = 0;
            due = 1;
        }
    }
    // Runs after the lock is released, because generateFrame takes it for each frame. It also
    // checks the state again, which ends the burst when the frame limit is reached.
    for (qint64 i = 0; i < due; ++i) {
        if (!generateFrame())
            break;
        ++framesInEpoch_;
    }
}

bool EmulatorCore::generateFrame()
{
    // Queues one streamed frame, with garbage in front if configured, and returns false when the
    // output is off. The settings are copied under a single lock, so one frame does not mix old
    // and new values, and the encoding runs without the lock.
    FrameKind kind;
    int nodes, declared, nonFinite, rate, id, badEvery, garbage;
    bool garbageStart;
    uint8_t gatewayId;
    uint64_t index, count, epoch;
    {
        QMutexLocker lock(&mutex);
        if (shared.phase != Phase::Running || !shared.outputEnabled || shared.framesRemaining == 0)
            return false;
        if (shared.framesRemaining > 0 && --shared.framesRemaining == 0)
            shared.outputEnabled = false;  // the last of sendFrames: no stop epoch, it still goes out
        kind = shared.kind;
        nodes = shared.nodeCount;
        declared = shared.declaredCount;
        nonFinite = shared.nonFiniteEvery;
        rate = qMax(1, shared.runningRateHz);
        id = shared.runningId;
        badEvery = shared.badCrcEvery;
        garbage = shared.garbageBytes;
        garbageStart = shared.garbageStartByte;
        gatewayId = shared.gatewayId;
        epoch = shared.stopEpoch;
    }
    index = frameIndex_++;
    count = streamedCount_++;

    SampleOptions options;
    options.rateHz = rate;
    options.nonFiniteEvery = nonFinite;
    FrameSpec spec = sampleFrame(kind, index, nodes, gatewayId, options);
    // A single device carries its running id, so an id set with AT+ID shows up in the frames after
    // the next restart.
    if (!isGateway(kind) && !spec.nodes.isEmpty())
        spec.nodes.first().id = static_cast<uint8_t>(id);
    QByteArray payload;
    // A declared count of zero or more is handed to the item builders next to the actual nodes; a
    // negative one selects the ordinary encoder. The builders order their arguments differently:
    // item62 takes the nodes before the timestamp, item63 after it.
    if (isGateway(kind) && declared >= 0)
        payload = kind == FrameKind::Gateway62
                      ? item62(gatewayId, spec.nodes, spec.gatewayTimestampMs, declared)
                      : item63(gatewayId, spec.gatewayTimestampMs, spec.nodes, declared);
    else
        payload = encodePayload(spec);

    if (garbage > 0) {
        Segment g;
        g.bytes.resize(garbage);
        // The distribution uses int because the standard does not allow byte-sized types for it.
        // Unless garbageStart permits it, a value equal to the start byte is drawn again, so the
        // noise cannot look like the beginning of a packet.
        std::uniform_int_distribution<int> byte(0, 255);
        for (int i = 0; i < garbage; ++i) {
            int b = byte(rng_);
            while (!garbageStart && b == kStartByte)
                b = byte(rng_);
            g.bytes[i] = static_cast<char>(b);
        }
        // The garbage carries the same epoch as its frame, so a stop also drops it if it has not
        // started. isFrame stays unset, which keeps it out of the sent record.
        g.streamed = true;
        g.epoch = epoch;
        enqueue(std::move(g));
    }
    Segment s;
    s.payload = payload;
    s.bytes = dataPacket(payload);
    // With badEvery at 3 the counts 2, 5 and 8 match, so two good frames come before each bad one.
    // Only the bytes are damaged; the payload kept for the record stays as encoded.
    s.badCrc = badEvery > 0 && count % uint64_t(badEvery) == uint64_t(badEvery - 1);
    if (s.badCrc)
        s.bytes = withBadCrc(s.bytes);
    s.isFrame = true;
    s.streamed = true;
    s.epoch = epoch;
    enqueue(std::move(s));
    return true;
}

void EmulatorCore::stopOutput()
{
    {
        // Raising stopEpoch outdates the streamed segments queued so far. Those not yet started
        // are removed below, and flush repeats the check before it starts one. With ignoreStop the
        // stream goes on, yet the command handlers still answer OK.
        QMutexLocker lock(&mutex);
        if (shared.ignoreStop)
            return;
        shared.outputEnabled = false;
        shared.framesRemaining = -1;
        ++shared.stopEpoch;
    }
    dropUnstartedFrames();
}

void EmulatorCore::startOutput()
{
    // Lifts any frame limit, and the new generation makes the schedule count from now instead of
    // from before the stop.
    QMutexLocker lock(&mutex);
    shared.outputEnabled = true;
    shared.framesRemaining = -1;
    ++shared.scheduleGeneration;
}

// ---------------------------------------------------------------- input

void EmulatorCore::onReadable()
{
    // Drains the descriptor completely. master_ is tested in each round because feed emits
    // signals, and a slot connected to them could have closed the pty.
    char buf[4096];
    for (;;) {
        if (master_ < 0)
            return;
        const ssize_t n = ::read(master_, buf, sizeof buf);
        if (n > 0) {
            feed(buf, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EIO)
            checkListener();  // the port closed
        return;
    }
}

void EmulatorCore::feed(const char* data, qsizetype size)
{
    qsizetype i = 0;
    while (i < size) {
        Phase phase;
        {
            QMutexLocker lock(&mutex);
            phase = shared.phase;
        }
        if (phase != Phase::Running) {
            feedKboot(QByteArray(data + i, size - i));
            return;
        }
        // Text: one byte at a time, so that a line that restarts the device hands the rest of
        // the chunk to the bootloader listener.
        const char c = data[i++];
        // CR, LF and CR LF each end one line. In "AT+INFO\r\n" the CR ends the line and the LF is
        // swallowed below; an LF without a CR before it ends the line itself.
        if (c == '\r' || (c == '\n' && !lastWasCr_)) {
            lastWasCr_ = c == '\r';
            const QByteArray line = lineBuffer_;
            const bool overflow = lineOverflow_;
            lineBuffer_.clear();
            lineOverflow_ = false;
            if (!overflow)
                handleLine(QString::fromLatin1(line));
            continue;
        }
        if (c == '\n') {
            lastWasCr_ = false;
            continue;  // the LF of a CR LF
        }
        lastWasCr_ = false;
        // A line of exactly 256 bytes is still accepted. One more byte sets the overflow flag, and
        // the whole line is then skipped at its ending, with no reply and no entry in commands.
        if (lineBuffer_.size() >= kMaxLineBytes)
            lineOverflow_ = true;
        else
            lineBuffer_.append(c);
    }
}

// ---------------------------------------------------------------- text commands

QByteArray EmulatorCore::replyLines(const QStringList& texts) const
{
    // Takes the mutex itself, so callers build their replies before locking or after unlocking.
    // The configured ending follows each line, the last one included.
    QByteArray ending;
    {
        QMutexLocker lock(&mutex);
        ending = shared.lineEnding;
    }
    QByteArray out;
    for (const QString& t : texts)
        out += t.toLatin1() + ending;
    return out;
}

QByteArray EmulatorCore::infoReplyLocked() const
{
    // Describes the reported settings, which after an AT change differ from what the stream runs
    // with until the next restart. A prefix in omittedInfoLines removes a finished line, so "ODR"
    // hides the rate. The Silent model yields an empty reply.
    const DeviceEmulator::Settings& s = shared.reported;
    QStringList lines;
    auto model = [&](const char* fallback) {
        return shared.modelLine.isEmpty() ? QString::fromLatin1(fallback) : shared.modelLine;
    };
    const QString odr = QStringLiteral("ODR: %1Hz").arg(s.rateHz);
    // Two upper-case hex digits, so id 10 reads "ID: 0x0A".
    const QString id = QStringLiteral("ID: 0x%1").arg(QString::number(s.id, 16).toUpper().rightJustified(2, u'0'));
    switch (shared.model) {
    case DeviceEmulator::Model::Legacy:
        lines << model("KV310") << QStringLiteral("Build: 2024-03-18 10:42:07 FW 1.4.2") << odr << id
              << (s.mode == 1 ? QStringLiteral("MODE: 9 AXIS (AHRS)") : QStringLiteral("MODE: 6 AXIS (VRU)"));
        break;
    case DeviceEmulator::Model::Kv50:
        lines << model("QX210") << QStringLiteral("Build: 2024-05-02 16:20:11 FW 2.0.3")
              << QStringLiteral("UUID: 4E1F0A3C-77B2-4D19-9C55-1A2B3C4D5E6F") << odr
              << QStringLiteral("ATT MODE: %1 (%2)").arg(s.mode).arg(s.mode == 1 ? "AHRS" : "VRU");
        break;
    case DeviceEmulator::Model::Gateway:
        lines << model("KV310GW") << QStringLiteral("Build: 2023-11-20 09:05:44 FW 1.1.0") << odr << id
              << QStringLiteral("NODES: %1").arg(shared.nodeCount);
        break;
    case DeviceEmulator::Model::Unknown:
        lines << model("MT-900 Sensor") << QStringLiteral("Build: 2022-01-10 12:00:00 FW 0.9.1") << odr << id;
        break;
    case DeviceEmulator::Model::Silent:
        return QByteArray();
    }
    QByteArray out;
    for (const QString& t : lines) {
        const bool omitted = std::any_of(shared.omittedInfoLines.cbegin(), shared.omittedInfoLines.cend(),
                                         [&t](const QString& prefix) { return t.startsWith(prefix); });
        if (!omitted)
            out += t.toLatin1() + shared.lineEnding;
    }
    return out;
}

void EmulatorCore::handleLine(const QString& line)
{
    // Stores the line as received before interpreting it, so commands also holds empty and unknown
    // lines. The signal is emitted after unlocking, which leaves the mutex free for a slot that
    // needs it.
    DeviceEmulator::Model model;
    int delay;
    {
        QMutexLocker lock(&mutex);
        shared.commands.append(line);
        model = shared.model;
        delay = shared.replyDelayMs;
    }
    emit owner_->commandReceived(line);

    // Trims the line, collapses inner whitespace and folds case, so " log  disable" matches "LOG
    // DISABLE". The handlers compare against this upper-case form.
    const QString command = line.simplified().toUpper();
    if (command.isEmpty())
        return;  // a bare line ending: a real device ignores it too
    QByteArray reply;
    bool known = false;
    if (model == DeviceEmulator::Model::Kv50)
        known = handleKv50Command(command, reply);
    else
        known = handleAtCommand(command, reply);
    if (!known)
        reply = replyLines({QStringLiteral("ERROR")});
    // The command has already taken effect at this point; a silent device merely withholds the
    // reply.
    if (model == DeviceEmulator::Model::Silent)
        return;
    enqueueDelayed(reply, delay);
}

// Returns false for a command it does not know, and the model's own handler then tries its set.
// Each handler fills reply only when it returns true.
bool EmulatorCore::handleCommonCommand(const QString& c, QByteArray& reply)
{
    if (c == QLatin1String("AT+INFO")) {
        QMutexLocker lock(&mutex);
        reply = infoReplyLocked();
        return true;
    }
    if (c == QLatin1String("AT+EOUT=0")) {
        stopOutput();
        reply = replyLines({QStringLiteral("OK")});
        return true;
    }
    if (c == QLatin1String("AT+EOUT=1")) {
        startOutput();
        reply = replyLines({QStringLiteral("OK")});
        return true;
    }
    if (c == QLatin1String("AT+RST")) {
        // Every model takes it: the firmware update writes it whatever the command set.
        reply = replyLines({QStringLiteral("OK")});
        // The restart happens before handleLine queues the OK. Only streamed segments are dropped
        // by it, so the reply still goes out during the listening window.
        restart();
        return true;
    }
    return false;
}

bool EmulatorCore::handleAtCommand(const QString& c, QByteArray& reply)
{
    if (handleCommonCommand(c, reply))
        return true;
    // At most six digits match, so toInt cannot overflow. A value that fails its range check below
    // returns false before anything is stored, and the host gets ERROR.
    static const QRegularExpression setting(QStringLiteral("^AT\\+(ID|ODR|MODE)=(\\d{1,6})$"));
    const QRegularExpressionMatch m = setting.match(c);
    if (!m.hasMatch())
        return false;
    const int value = m.captured(2).toInt();
    const QString what = m.captured(1);
    {
        QMutexLocker lock(&mutex);
        // The AT set stores a setting at once; it takes effect on the stream at the next restart.
        if (what == QLatin1String("ID")) {
            if (value > 255)
                return false;
            shared.saved.id = shared.reported.id = value;
        } else if (what == QLatin1String("ODR")) {
            if (!kAtRates.contains(value))
                return false;
            shared.saved.rateHz = shared.reported.rateHz = value;
        } else {
            if (value > 1)
                return false;
            shared.saved.mode = shared.reported.mode = value;
        }
    }
    reply = replyLines({QStringLiteral("OK")});
    return true;
}

bool EmulatorCore::handleKv50Command(const QString& c, QByteArray& reply)
{
    if (handleCommonCommand(c, reply))
        return true;
    // Built before any lock is taken, because replyLines locks the mutex itself.
    const QByteArray ok = replyLines({QStringLiteral("OK")});
    if (c == QLatin1String("REBOOT")) {
        reply = ok;
        restart();
        return true;
    }
    if (c == QLatin1String("SAVECONFIG")) {
        QMutexLocker lock(&mutex);
        // Makes the current settings the ones powerUpLocked restores, so they survive a REBOOT.
        shared.saved = shared.reported;
        reply = ok;
        return true;
    }
    if (c == QLatin1String("LOG DISABLE")) {
        stopOutput();
        reply = ok;
        return true;
    }
    if (c == QLatin1String("LOG COMCONFIG")) {
        reply = replyLines({QStringLiteral("COM: 115200,8,N,1"), QStringLiteral("OK")});
        return true;
    }
    if (c == QLatin1String("LOG USRCONFIG")) {
        DeviceEmulator::Settings s;
        {
            QMutexLocker lock(&mutex);
            s = shared.reported;
        }
        reply = replyLines({QStringLiteral("KV91 ONTIME %1").arg(periodText(s.rateHz)),
                            QStringLiteral("ATT MODE %1").arg(s.mode), QStringLiteral("OK")});
        return true;
    }
    // Accepts "0.004" as well as ".004", but no sign and no exponent.
    static const QRegularExpression ontime(QStringLiteral("^LOG KV91 ONTIME ([0-9]*\\.?[0-9]+)$"));
    QRegularExpressionMatch m = ontime.match(c);
    if (m.hasMatch()) {
        const double period = m.captured(1).toDouble();
        // Rejects zero, which the pattern lets through, before the division below.
        if (!(period > 0.0))
            return false;
        // The period must correspond to a listed whole rate. 0.004 gives 250 and passes; 0.003
        // gives 333.33 and is too far from 333; 0.0025 gives 400, which is whole but not in the
        // Kv50 list.
        const double hz = 1.0 / period;
        const int rounded = int(std::lround(hz));
        if (std::fabs(hz - rounded) > 1e-6 * hz || !kKv50Rates.contains(rounded))
            return false;
        QMutexLocker lock(&mutex);
        // LOG/CONFIG settings apply at once and are lost at REBOOT unless saved.
        shared.reported.rateHz = rounded;
        shared.runningRateHz = rounded;
        ++shared.scheduleGeneration;
        reply = ok;
        return true;
    }
    static const QRegularExpression attMode(QStringLiteral("^CONFIG ATT MODE ([01])$"));
    m = attMode.match(c);
    if (m.hasMatch()) {
        QMutexLocker lock(&mutex);
        shared.reported.mode = m.captured(1).toInt();
        reply = ok;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- restarts

void EmulatorCore::restart()
{
    // Leaves the application and opens the listening window, in which input is parsed as packets.
    // If none of them enters the bootloader, restartTimer_ leads to bootApplication. The output is
    // switched off here even when ignoreStop is set, and partial input of either kind is
    // discarded.
    int window;
    {
        QMutexLocker lock(&mutex);
        ++shared.resets;
        shared.phase = Phase::Restarting;
        shared.outputEnabled = false;
        ++shared.stopEpoch;
        window = shared.boot.listenWindowMs;
    }
    bootTimer_->stop();
    dropUnstartedFrames();
    lineBuffer_.clear();
    lineOverflow_ = false;
    kbootBuffer_.clear();
    dataPhase_ = false;
    // Even a window of 0 goes through the timer, so the caller can queue its reply before the
    // application starts.
    restartTimer_->start(qMax(1, window));
}

void EmulatorCore::bootApplication()
{
    {
        // The phase is checked again so that a timeout has no effect once the device has left the
        // Restarting phase.
        QMutexLocker lock(&mutex);
        if (shared.phase != Phase::Restarting)
            return;
        shared.phase = Phase::Running;
        powerUpLocked();
    }
    kbootBuffer_.clear();
    emit owner_->restarted();
}

// ---------------------------------------------------------------- bootloader

void EmulatorCore::feedKboot(const QByteArray& bytes)
{
    // Collects bytes and cuts whole packets from the front; an incomplete packet stays buffered
    // for the next call. Bytes before a start byte are discarded, which brings the parser back in
    // step after noise.
    kbootBuffer_.append(bytes);
    for (;;) {
        const qsizetype start = kbootBuffer_.indexOf(char(kStartByte));
        if (start < 0) {
            kbootBuffer_.clear();
            return;
        }
        kbootBuffer_.remove(0, start);
        if (kbootBuffer_.size() < 2)
            return;
        const uint8_t type = uint8_t(kbootBuffer_[1]);
        QByteArray packet;
        switch (type) {
        case kAck:
        case kNak:
        case kAckAbort:
        case kPing:
            packet = kbootBuffer_.left(2);
            kbootBuffer_.remove(0, 2);
            break;
        case kCommand:
        case kData: {
            if (kbootBuffer_.size() < 6)
                return;
            // The header is the start byte, the type, a 2-byte length and a 2-byte CRC, so a
            // payload of 12 bytes makes a packet of 18.
            const int length = u16At(kbootBuffer_, 2);
            // An oversized length means this was no real header. Removing just its start byte lets
            // the search find a packet that begins inside these bytes, instead of waiting for up
            // to 65541 bytes.
            if (length > kMaxPayloadBytes) {
                kbootBuffer_.remove(0, 1);
                continue;
            }
            if (kbootBuffer_.size() < 6 + length)
                return;
            packet = kbootBuffer_.left(6 + length);
            kbootBuffer_.remove(0, 6 + length);
            break;
        }
        default:
            kbootBuffer_.remove(0, 1);
            continue;
        }
        // packet is a copy, which matters because a reset command ends in restart and clears
        // kbootBuffer_. The loop then finds no start byte and returns.
        handleKbootPacket(packet);
    }
}

void EmulatorCore::handleKbootPacket(const QByteArray& packet)
{
    // Decides by phase whether a packet counts. The one that opens the bootloader is then handled
    // like any other, so the first ping already gets its answer. Testing framed first keeps the
    // CRC read away from two-byte packets, which have no bytes at offset 4.
    const uint8_t type = uint8_t(packet[1]);
    const bool framed = type == kCommand || type == kData;
    const bool crcOk = framed && packetCrc(packet) == u16At(packet, 4);
    Phase phase;
    bool present;
    {
        QMutexLocker lock(&mutex);
        phase = shared.phase;
        present = shared.bootloaderPresent;
    }
    if (phase == Phase::Restarting) {
        // Only a ping or a well-formed command keeps the device in its bootloader.
        if (!present || !(type == kPing || (type == kCommand && crcOk)))
            return;
        enterBootloader();
    } else if (phase != Phase::Bootloader) {
        return;
    }
    {
        QMutexLocker lock(&mutex);
        shared.bootPackets.append(packet);
    }
    // Each packet that gets this far restarts the timeout, including one with a bad CRC.
    armBootTimeout();
    switch (type) {
    case kPing:
        sendPingResponse();
        return;
    case kCommand:
    case kData:
        if (!crcOk) {
            enqueueRaw(nak());
            return;
        }
        if (type == kCommand)
            handleBootCommand(packet.mid(6));
        else
            handleDataPacket(packet.mid(6));
        return;
    default:
        return;  // the host's own ACKs and NAKs need no answer
    }
}

void EmulatorCore::sendPingResponse()
{
    int split, pause;
    {
        QMutexLocker lock(&mutex);
        split = shared.pingSplitBytes;
        pause = shared.pingSplitPauseMs;
    }
    const QByteArray response = pingResponse();
    // A split inside the response sends it in two parts: with 3, the first three bytes go out,
    // flush starts the pause, and the rest waits in the queue. Any other value sends it whole. The
    // pause is at least 1 ms, since 0 would let both parts be written back to back.
    if (split <= 0 || split >= response.size()) {
        enqueueRaw(response);
        return;
    }
    Segment first;
    first.bytes = response.left(split);
    first.pauseAfterMs = qMax(1, pause);
    enqueue(std::move(first));
    enqueueRaw(response.mid(split));
}

void EmulatorCore::enterBootloader()
{
    // Ends the listening window, so the application does not start underneath the bootloader.
    restartTimer_->stop();
    {
        QMutexLocker lock(&mutex);
        shared.phase = Phase::Bootloader;
    }
    dataPhase_ = false;
    emit owner_->bootloaderEntered();
}

void EmulatorCore::armBootTimeout()
{
    // A timeout of zero or less disables it, and the bootloader then stays until a reset command.
    int timeoutMs;
    {
        QMutexLocker lock(&mutex);
        timeoutMs = shared.boot.bootTimeoutMs;
    }
    if (timeoutMs > 0)
        bootTimer_->start(timeoutMs);
    else
        bootTimer_->stop();
}

void EmulatorCore::bootTimedOut()
{
    {
        // Applies only in the bootloader phase, so a timeout after a reset or a close changes
        // nothing.
        QMutexLocker lock(&mutex);
        if (shared.phase != Phase::Bootloader)
            return;
        // The bootloader jumps to the application, which starts as after power-up.
        shared.phase = Phase::Running;
        powerUpLocked();
    }
    kbootBuffer_.clear();
    dataPhase_ = false;
    emit owner_->bootloaderLeft();
}

// Finds the region that holds the whole range; a range across two regions is refused. The sum is
// 64-bit because 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits and seem to fit. An empty range
// passes if its start lies inside a region. The returned pointer refers into shared.flash, so use
// it only while the mutex is held.
bool EmulatorCore::flashRangeLocked(uint32_t start, uint32_t count, FlashRegion** region)
{
    for (FlashRegion& r : shared.flash) {
        const uint64_t begin = r.start;
        const uint64_t end = begin + uint64_t(r.bytes.size());
        if (start >= begin && uint64_t(start) + count <= end && (count > 0 || start < end)) {
            *region = &r;
            return true;
        }
    }
    return false;
}

void EmulatorCore::handleBootCommand(const QByteArray& payload)
{
    // The payload has the command tag at byte 0, the parameter count at byte 3 and 32-bit
    // parameters from byte 4, so two parameters need 12 bytes. A payload shorter than its count
    // promises gets a NAK before any parameter is read.
    if (payload.size() < 4) {
        enqueueRaw(nak());
        return;
    }
    const uint8_t tag = uint8_t(payload[0]);
    const int count = uint8_t(payload[3]);
    if (payload.size() < 4 + 4 * count) {
        enqueueRaw(nak());
        return;
    }
    auto param = [&](int i) { return u32At(payload, 4 + 4 * i); };

    QByteArray response;
    int delayMs = 0;
    bool reset = false;
    {
        QMutexLocker lock(&mutex);
        const DeviceEmulator::BootloaderConfig& b = shared.boot;
        switch (tag) {
        case kCmdGetProperty: {
            if (count < 1) {
                response = genericResponse(tag, kStatusInvalidArgument);
                break;
            }
            bool known = true;
            uint32_t value = 0;
            switch (param(0)) {
            case kPropCurrentVersion: value = b.currentVersion; break;
            case kPropFlashStartAddress: value = b.flashStart; break;
            case kPropFlashSizeInBytes: value = b.flashSizeInBytes; break;
            case kPropFlashSectorSize: value = b.flashSectorSize; break;
            case kPropMaxPacketSize: value = b.maxPacketSize; break;
            case kPropSystemDeviceId: value = b.systemDeviceId; break;
            default: known = false; break;
            }
            response = known ? getPropertyResponse(kStatusSuccess, value)
                             : getPropertyResponse(kStatusUnknownProperty, 0, false);
            break;
        }
        case kCmdFlashEraseRegion: {
            // A success status implies at least two parameters, so the checks below can read them.
            // A configured eraseStatus other than success is reported and leaves the flash
            // untouched.
            uint32_t status = count < 2 ? uint32_t(kStatusInvalidArgument) : shared.eraseStatus;
            FlashRegion* region = nullptr;
            if (status == kStatusSuccess && !flashRangeLocked(param(0), param(1), &region))
                status = kStatusMemoryRangeInvalid;
            if (status == kStatusSuccess && param(1) > 0) {
                // Flash erases whole sectors: every sector the range touches.
                const uint32_t sector = qMax<uint32_t>(1, b.flashSectorSize);
                // With 4096-byte sectors, offset 5000 and count 100, from becomes 4096 and to
                // becomes 9195 / 4096 * 4096 = 8192, so one sector is erased. The end is cut to
                // the region size in case its last sector is incomplete.
                const uint64_t rel = param(0) - region->start;
                const uint64_t from = rel - rel % sector;
                const uint64_t to = qMin<uint64_t>(uint64_t(region->bytes.size()),
                                                   (rel + param(1) + sector - 1) / sector * sector);
                std::memset(region->bytes.data() + from, 0xFF, size_t(to - from));
            }
            // With eraseNeverAnswers the flash is still erased and the command still acknowledged;
            // the empty response is what suppresses the answer below.
            response = b.eraseNeverAnswers ? QByteArray() : genericResponse(tag, status);
            delayMs = b.eraseDelayMs;
            break;
        }
        case kCmdWriteMemory: {
            uint32_t status = count < 2 ? uint32_t(kStatusInvalidArgument) : shared.writeStatus;
            FlashRegion* region = nullptr;
            if (status == kStatusSuccess && !flashRangeLocked(param(0), param(1), &region))
                status = kStatusMemoryRangeInvalid;
            // A write of 0 bytes succeeds without a data phase. Otherwise the packets that follow
            // are written from this address on, counted from index 0.
            if (status == kStatusSuccess && param(1) > 0) {
                dataPhase_ = true;
                dataAddress_ = param(0);
                dataRemaining_ = param(1);
                dataIndex_ = 0;
            }
            response = genericResponse(tag, status);
            break;
        }
        case kCmdReset:
            response = genericResponse(tag, kStatusSuccess);
            reset = true;
            break;
        default:
            response = genericResponse(tag, kStatusUnknownCommand);
            break;
        }
    }
    // The command is acknowledged at once, its response follows (after the work it needs).
    enqueueRaw(ack());
    if (!response.isEmpty())
        enqueueDelayed(response, delayMs);
    // Runs outside the lock because restart takes the mutex. The response is already queued and is
    // not a streamed segment, so the restart does not drop it.
    if (reset) {
        emit owner_->bootloaderLeft();
        restart();
    }
}

void EmulatorCore::handleDataPacket(const QByteArray& payload)
{
    // Takes one packet of the data phase opened by a write command. Outside that phase, or for an
    // empty or oversized payload, the answer is an abort, which also ends the phase.
    if (!dataPhase_) {
        enqueueRaw(ackAbort());
        return;
    }
    QByteArray reply;
    int delayMs = 0;
    {
        QMutexLocker lock(&mutex);
        Shared& s = shared;
        if (payload.isEmpty() || uint32_t(payload.size()) > s.boot.maxPacketSize) {
            dataPhase_ = false;
            reply = ackAbort();
        } else if (s.dropIndex == dataIndex_ && (s.dropAlways || !s.dropDone)) {
            // dataIndex_ does not advance for a dropped or refused packet, so a repeat meets the
            // same index. The done flag then lets it pass, unless the fault is set to occur each
            // time.
            s.dropDone = true;
            return;  // lost on the way: no answer, nothing written
        } else if (s.nakIndex == dataIndex_ && (s.nakAlways || !s.nakDone)) {
            s.nakDone = true;
            reply = nak();
        } else {
            // Bytes beyond the announced length are ignored, so a longer last packet does not
            // write past the range.
            const uint32_t n = qMin<uint32_t>(dataRemaining_, uint32_t(payload.size()));
            FlashRegion* region = nullptr;
            if (flashRangeLocked(dataAddress_, n, &region)) {
                // Programming flash can only clear bits; an unerased byte keeps its zeros.
                char* dst = region->bytes.data() + (dataAddress_ - region->start);
                // Flash holding 0xF0 that is programmed with 0x3C ends up as 0x30, while an erased
                // 0xFF takes the new value unchanged.
                for (uint32_t i = 0; i < n; ++i)
                    dst[i] = char(dst[i] & payload[int(i)]);
            }
            // A negative ackDelayIndex delays the answer to each accepted packet, any other value
            // only the one with that index.
            if (s.ackDelayMs > 0 && (s.ackDelayIndex < 0 || s.ackDelayIndex == dataIndex_))
                delayMs = s.ackDelayMs;
            dataAddress_ += n;
            dataRemaining_ -= n;
            ++dataIndex_;
            reply = ack();
            if (dataRemaining_ == 0) {
                // The data phase ends with the write's final response.
                dataPhase_ = false;
                // Appended to the ACK in one buffer, so both share the same delay and nothing can
                // come between them.
                reply += genericResponse(kCmdWriteMemory, kStatusSuccess);
            }
        }
    }
    enqueueDelayed(reply, delayMs);
}

void EmulatorCore::resetFlashLocked()
{
    // Replaces the flash with one fully erased region built from the boot configuration; written
    // data is lost. The region is capped at 64 MiB to bound memory, and range checks use this
    // capped size even if the configured one is larger.
    shared.flash.clear();
    FlashRegion r;
    r.start = shared.boot.flashStart;
    r.bytes = QByteArray(int(qMin<uint32_t>(shared.boot.flashSizeInBytes, 64u * 1024 * 1024)), char(0xFF));
    shared.flash.append(r);
}
