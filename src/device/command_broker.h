#pragma once

#include "settings_command_adapter.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// Runs the device's text commands, one at a time, over the serial port that also carries the
// framed data stream. Every command gets a fixed reply window that is waited in full in a nested
// event loop; the reply is every byte received during it, never inspected. A command or probe
// asked for while a window runs (from inside that nested loop) is refused at once with an empty
// reply. GUI thread only; the port may live on a thread of its own.
class CommandBroker : public QObject
{
    Q_OBJECT

public:
    // Bytes kept per window; the data stream keeps flowing during a window, this bounds it.
    static constexpr qsizetype kMaxResponseBytes = 1048576;
    // Probe window of waitForRxQuiet when the caller passes 0.
    static constexpr unsigned kDefaultProbeMs = 40;

    explicit CommandBroker(QObject* parent = nullptr);
    ~CommandBroker() override;

    // Attaches the port object (the serial port, or any object with the signal
    // serialRecv(QByteArray) and the slot serialSend(QByteArray)); null detaches. Both directions
    // are connected by signature with automatic type, so they are queued while the port lives
    // on its own thread.
    void attachPort(QObject* port);
    QObject* attachedPort() const { return port; }

    bool isBusy() const { return busy; }

    QByteArray sendAndCollect(const QByteArray& bytes, unsigned windowMs);
    QByteArray collectWindow(unsigned windowMs);
    QByteArray executeCommand(const QString& text, unsigned windowMs);
    QList<SettingsCommandResult> executeSequenceDetailed(const QList<SettingsCommand>& commands);
    QByteArray executeSequence(const QList<SettingsCommand>& commands);
    // True once a probe window stays empty; false when timeoutMs passes first. No new probe is
    // started once timeoutMs has elapsed, so it returns by about timeoutMs + probeMs.
    bool waitForRxQuiet(unsigned probeMs, unsigned timeoutMs);
    QByteArray executeReadWithQuiet(const QList<SettingsCommand>& preCommands, const QString& readCommand,
                                    unsigned readWindowMs, unsigned probeMs, unsigned quietTimeoutMs);

    // The reply of the last executeCommand, sequence or read.
    QByteArray lastReply() const { return lastResponse; }

signals:
    void serialSend(QByteArray bytes);

public slots:
    void serialRecv(const QByteArray& bytes);

private:
    // Opens a window: drops chunks still queued from before it, then collects.
    void beginWindow();
    // Waits windowMs in a nested loop, then takes in the chunks the port queued until then.
    void waitWindow(unsigned windowMs);
    void dropQueuedChunks();
    void deliverQueuedChunks();

    QPointer<QObject> port;
    QByteArray responseBuffer;
    QByteArray lastResponse;
    bool busy = false;
    bool truncationLogged = false;
};
