#include "command_broker.h"

#include "debugger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace {

// Bytes of a command or reply shown in a log line; enough for any reply line of the device.
constexpr qsizetype kPreviewBytes = 80;

const char* const kPortRecvSignal = SIGNAL(serialRecv(QByteArray));
const char* const kPortSendSlot = SLOT(serialSend(QByteArray));
const char* const kBrokerRecvSlot = SLOT(serialRecv(QByteArray));
const char* const kBrokerSendSignal = SIGNAL(serialSend(QByteArray));

// The first bytes, with CR and LF spelled out so a reply stays on one log line.
QString previewBytes(const QByteArray& bytes)
{
    QByteArray shown = bytes.left(kPreviewBytes);
    shown.replace('\r', "\\r");
    shown.replace('\n', "\\n");
    return QString::fromLatin1(shown);
}

// Clears a flag on every way out of a scope, an exception from inside a nested loop included.
class FlagReset
{
public:
    explicit FlagReset(bool& flag) : flag_(flag) {}
    ~FlagReset() { flag_ = false; }
    FlagReset(const FlagReset&) = delete;
    FlagReset& operator=(const FlagReset&) = delete;

private:
    bool& flag_;
};

} // namespace

CommandBroker::CommandBroker(QObject* parent)
    : QObject(parent)
{
}

CommandBroker::~CommandBroker() = default;

void CommandBroker::attachPort(QObject* newPort)
{
    if (newPort == port)
        return;
    if (port) {
        disconnect(port, kPortRecvSignal, this, kBrokerRecvSlot);
        disconnect(this, kBrokerSendSignal, port, kPortSendSlot);
    }
    port = newPort;
    if (!port) {
        AppLog::logfile(QtInfoMsg, QStringLiteral("command-broker detached from uart-port"));
        return;
    }
    AppLog::logfile(QtInfoMsg, QStringLiteral("command-broker attached to uart-port"));
    // By signature, so any object with the port's signal and slot serves (tests use stand-ins).
    const bool recvOk = connect(port, kPortRecvSignal, this, kBrokerRecvSlot);
    const bool sendOk = connect(this, kBrokerSendSignal, port, kPortSendSlot);
    if (!recvOk || !sendOk)
        AppLog::logfile(QtWarningMsg,
                        QStringLiteral("command-broker: port lacks serialRecv(QByteArray) or serialSend(QByteArray)"));
}

void CommandBroker::serialRecv(const QByteArray& bytes)
{
    if (!busy || bytes.isEmpty())
        return;
    const qsizetype room = kMaxResponseBytes - responseBuffer.size();
    if (room > 0)
        responseBuffer.append(bytes.constData(), std::min(room, bytes.size()));
    if (bytes.size() > room && !truncationLogged) {
        truncationLogged = true;
        AppLog::logfile(QtWarningMsg, QStringLiteral("command response truncated at %1 bytes").arg(kMaxResponseBytes));
    }
}

void CommandBroker::dropQueuedChunks()
{
    // Chunks the port thread read before this window opened are still queued for us; with busy
    // clear they are delivered and ignored here instead of counting as this window's reply.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CommandBroker::deliverQueuedChunks()
{
    // Chunks read before the window's timer fired but not yet delivered belong to this window;
    // taking them now keeps them from showing up as the start of the next command's reply.
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void CommandBroker::beginWindow()
{
    dropQueuedChunks();
    busy = true;
    responseBuffer.clear();
    truncationLogged = false;
}

void CommandBroker::waitWindow(unsigned windowMs)
{
    if (windowMs == 0)
        return;
    QEventLoop loop;
    // The default timer kind for the interval: precise below 2 s, coarse from 2 s.
    QTimer::singleShot(int(std::min<unsigned>(windowMs, INT_MAX)), &loop, &QEventLoop::quit);
    loop.exec();
    deliverQueuedChunks();
}

QByteArray CommandBroker::sendAndCollect(const QByteArray& bytes, unsigned windowMs)
{
    if (busy) {
        AppLog::logfile(QtWarningMsg, QStringLiteral("command rejected while another command is in flight"));
        return QByteArray();
    }
    beginWindow();
    FlagReset clearBusy(busy);

    AppLog::logfile(QtDebugMsg, QStringLiteral("command send window_ms=%1 bytes=%2 preview=\"%3\"")
                                    .arg(windowMs)
                                    .arg(bytes.size())
                                    .arg(previewBytes(bytes)));
    emit serialSend(bytes);

    if (windowMs > 0) {
        waitWindow(windowMs);
        AppLog::logfile(QtDebugMsg, QStringLiteral("command complete response_bytes=%1 preview=\"%2\"")
                                        .arg(responseBuffer.size())
                                        .arg(previewBytes(responseBuffer)));
    } else {
        AppLog::logfile(QtDebugMsg,
                        QStringLiteral("command complete window_ms=0 response_bytes=%1").arg(responseBuffer.size()));
    }
    return responseBuffer;
}

QByteArray CommandBroker::collectWindow(unsigned windowMs)
{
    if (busy)
        return QByteArray();
    beginWindow();
    FlagReset clearBusy(busy);
    waitWindow(windowMs);
    return responseBuffer;
}

QByteArray CommandBroker::executeCommand(const QString& text, unsigned windowMs)
{
    if (text.isEmpty()) {
        lastResponse.clear();
        return lastResponse;
    }
    lastResponse = sendAndCollect(text.toUtf8(), windowMs);
    return lastResponse;
}

QList<SettingsCommandResult> CommandBroker::executeSequenceDetailed(const QList<SettingsCommand>& commands)
{
    AppLog::logfile(QtInfoMsg, QStringLiteral("command sequence start count=%1").arg(commands.size()));
    lastResponse.clear();
    QList<SettingsCommandResult> results;
    results.reserve(commands.size());
    for (const SettingsCommand& command : commands) {
        if (command.text.isEmpty())
            continue;
        // A negative window in a hand-made list means "do not wait", like 0.
        const unsigned windowMs = command.windowMs > 0 ? unsigned(command.windowMs) : 0u;
        lastResponse = sendAndCollect(command.text.toUtf8(), windowMs);
        results.append({command.text, lastResponse});
    }
    AppLog::logfile(QtInfoMsg, QStringLiteral("command sequence finish count=%1 response_bytes=%2")
                                   .arg(commands.size())
                                   .arg(lastResponse.size()));
    return results;
}

QByteArray CommandBroker::executeSequence(const QList<SettingsCommand>& commands)
{
    executeSequenceDetailed(commands);
    return lastResponse;
}

bool CommandBroker::waitForRxQuiet(unsigned probeMs, unsigned timeoutMs)
{
    const unsigned probeWindowMs = probeMs == 0 ? kDefaultProbeMs : probeMs;
    QElapsedTimer elapsed;
    elapsed.start();
    int probes = 0;
    // The check comes before each probe: none starts once the time-out has passed, so a line
    // that never falls quiet costs at most timeoutMs plus one probe window.
    while (elapsed.elapsed() < qint64(timeoutMs)) {
        ++probes;
        if (collectWindow(probeWindowMs).isEmpty()) {
            AppLog::logfile(QtDebugMsg, QStringLiteral("rx quiet after %1 probe(s), %2 ms").arg(probes).arg(elapsed.elapsed()));
            return true;
        }
    }
    AppLog::logfile(QtWarningMsg, QStringLiteral("rx not quiet within %1 ms (stream may still be active)").arg(timeoutMs));
    return false;
}

QByteArray CommandBroker::executeReadWithQuiet(const QList<SettingsCommand>& preCommands, const QString& readCommand,
                                               unsigned readWindowMs, unsigned probeMs, unsigned quietTimeoutMs)
{
    lastResponse.clear();
    for (const SettingsCommand& command : preCommands) {
        if (command.text.isEmpty())
            continue;
        sendAndCollect(command.text.toUtf8(), command.windowMs > 0 ? unsigned(command.windowMs) : 0u);
    }
    if (!waitForRxQuiet(probeMs, quietTimeoutMs))
        AppLog::logfile(QtWarningMsg, QStringLiteral("proceeding with read despite non-quiet RX"));
    if (!readCommand.isEmpty())
        lastResponse = sendAndCollect(readCommand.toUtf8(), readWindowMs);
    return lastResponse;
}
