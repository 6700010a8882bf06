#pragma once

// Shared by the port and bootloader tests: what the port object emits, recorded on the test's
// thread, and the lines of "debug.log".

#include "device_emulator.h"
#include "qx_uart_port.h"

#include <QFile>
#include <QMetaEnum>
#include <QObject>
#include <QStringList>
#include <QtTest>

namespace port_test {

inline QString errorName(QSerialPort::SerialPortError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QSerialPort::SerialPortError>().valueToKey(error));
}

// Lines of "debug.log" without their CR LF.
inline QStringList appLogLines()
{
    QFile file(QStringLiteral("debug.log"));
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

inline int appLogCount(const QString& text)
{
    int n = 0;
    for (const QString& line : appLogLines())
        n += line.contains(text) ? 1 : 0;
    return n;
}

inline const QString kStartedText = QStringLiteral("started");
inline const QString kStoppedText = QStringLiteral("uart-thread stopped.");

// Everything the port emits, in the order it was emitted (both signals come from the port
// thread and are queued to this object's thread, which keeps their order).
class PortProbe : public QObject
{
public:
    enum class Kind
    {
        Payload,
        Chunk,
    };
    struct Event
    {
        Kind kind;
        QByteArray bytes;
    };

    explicit PortProbe(QxUartPort& port)
    {
        connect(&port, &QxUartPort::kbootRecv, this, [this](const QByteArray& payload) {
            events.append({Kind::Payload, payload});
            payloads.append(payload);
        });
        connect(&port, &QxUartPort::serialRecv, this, [this](const QByteArray& chunk) {
            events.append({Kind::Chunk, chunk});
            received += chunk;
        });
        connect(&port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError error) {
            if (error != QSerialPort::NoError)
                errors.append(errorName(error));
        });
    }

    void clear()
    {
        events.clear();
        payloads.clear();
        received.clear();
        errors.clear();
    }

    QList<Event> events;
    QList<QByteArray> payloads;
    QByteArray received;
    QStringList errors;
};

// Opens the emulator's port and waits until the thread has started and the emulator sees the
// port open (it drops what it writes to nobody); the frame used to find that out is forgotten.
// Callers check QTest::currentTestFailed() after it.
inline void openAndSync(QxUartPort& port, DeviceEmulator& emulator, PortProbe& probe, int baud = 115200)
{
    const int started = appLogCount(kStartedText);
    QVERIFY(port.openUART(emulator.portName(), baud));
    QTRY_COMPARE_WITH_TIMEOUT(appLogCount(kStartedText), started + 1, 10000);
    // What an earlier link emitted is all queued by now: let it arrive, then forget it.
    QCoreApplication::processEvents();
    probe.clear();
    emulator.clearSentFrames();
    emulator.sendFrames(1);
    QTRY_COMPARE_WITH_TIMEOUT(emulator.sentFrameCount(), 1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(probe.payloads, emulator.sentPayloads(), 10000);
    emulator.clearSentFrames();
    probe.clear();
}

} // namespace port_test
