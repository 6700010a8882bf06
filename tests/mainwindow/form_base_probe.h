#pragma once

// Test access to the main window's inside (a friend of form_base), and the helpers its suites
// share: scripted message boxes, the application log, and a hand on the port dialog.

#include "form_base.h"
#include "form_com_select.h"
#include "form_record.h"
#include "form_settings.h"
#include "form_threed.h"
#include "form_wave_dashboard.h"
#include "sensor_data_panel.h"
#include "qx_uart_port.h"
#include "stream_dispatcher.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>

class FormBaseProbe
{
public:
    explicit FormBaseProbe(form_base& window)
        : w(window)
    {
    }

    QxUartPort* port() const { return w.uartPort; }
    StreamDispatcher* dispatcher() const { return w.streamDispatcher; }
    form_com_select* portDialog() const { return w.comSelect; }
    form_settings* settings() const { return w.settingsForm; }
    form_threed* threed() const { return w.threedForm; }
    form_record* record() const { return w.recordForm; }
    QTimer* retryTimer() const { return w.prodInfoRetryTimer; }
    QTimer* viewTimer() const { return w.uiTimer; }
    bool productInfoKnown() const { return w.productInfoKnown; }
    bool deferred() const { return w.prodInfoDeferred; }
    bool readTried() const { return w.prodInfoTried; }
    bool readRunning() const { return w.prodInfoReadRunning; }
    // The connect's first identification read has been made and is over (or the link is gone).
    bool firstReadDone() const { return !w.linkUp || (w.prodInfoTried && !w.prodInfoReadRunning && !w.firstReadPending); }
    bool linkUp() const { return w.linkUp; }
    bool portOpenConfirmed() const { return w.portOpenConfirmed; }
    const DetectedDevice& detected() const { return w.detectedDevice; }
    TransportRole transportRole() const { return w.transportRole; }
    OrientationPreset preset() const { return w.orientationPreset; }
    int fontSize() const { return w.fontSize; }
    quint64 viewRefreshes() const { return w.viewRefreshCount; }
    QList<int> nodeIds() const { return w.lastNodeIds; }
    form_wave_dashboard* sensorDashboard() const { return w.waveDashboard; }
    void openSensorDashboard() { w.openSensorDashboard(); }
    SensorDataPanel* panel() const { return w.findChild<SensorDataPanel*>(); }

    void frame(const QByteArray& payload) { w.onKbootFrameRecv(payload); }
    void tick() { w.run_uart_UItmr(); }
    void serialError(QSerialPort::SerialPortError error) { w.onSerialError(error); }
    void userPresetChange(OrientationPreset preset) { w.on_orientation_preset_changed(preset); }

    template<class T>
    T* child(const char* name) const
    {
        T* object = w.findChild<T*>(QString::fromLatin1(name));
        if (!object)
            qWarning("no child %s", name);
        return object;
    }
    QString status() const { return child<QLabel>("label_status")->text(); }
    QString linkInfo() const { return child<QLabel>("Label_link_info")->text(); }
    QString statistics() const { return child<QLabel>("label_statistics")->text(); }
    QAction* action(const char* name) const { return child<QAction>(name); }

private:
    form_base& w;
};

namespace mw_test {

// Generous: CI machines are slow and run suites in parallel.
constexpr int kTimeoutMs = 20000;

struct Box
{
    QMessageBox::Icon icon;
    QString title;
    QString text;
};

// Answers every box at once and remembers it; the identification read stays the real one unless
// a test sets its own.
inline void scriptBoxes(form_base& window, QList<Box>* boxes, std::function<QStringList()> read = {})
{
    form_base::Hooks hooks;
    hooks.message = [boxes](QWidget*, QMessageBox::Icon icon, const QString& title, const QString& text) {
        boxes->append({icon, title, text});
    };
    hooks.readProductInfo = std::move(read);
    window.setHooks(std::move(hooks));
}

// Lines of "debug.log" (CR LF separated).
inline QStringList appLogLines()
{
    QFile file(QStringLiteral("debug.log"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    return lines;
}

inline int appLogCount(const QString& text)
{
    int n = 0;
    for (const QString& line : appLogLines())
        n += line.contains(text) ? 1 : 0;
    return n;
}

// Presses, clicks and confirms the entry of `path` in the port dialog the way a user does, once
// the dialog shows. Returns at once; the dialog is answered from its own event loop.
inline void answerPortDialog(form_com_select* dialog, const QString& path, const QString& rate = QStringLiteral("115200"),
                             int customRate = 0)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, dialog, path, rate, customRate] {
        if (!dialog->isVisible() || !dialog->windowHandle() || !dialog->windowHandle()->isExposed())
            return;
        poll->stop();
        poll->deleteLater();
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("ListPort"));
        const QList<QListWidgetItem*> items = list->findItems(path + QLatin1Char(':'), Qt::MatchStartsWith);
        if (items.isEmpty()) {
            qWarning("port %s not offered", qPrintable(path));
            dialog->reject();
            return;
        }
        list->scrollToItem(items.first());
        const QPoint at = list->visualItemRect(items.first()).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        auto* custom = dialog->findChild<QCheckBox*>(QStringLiteral("CBox_custom_baud"));
        custom->setChecked(customRate > 0);
        if (customRate > 0)
            dialog->findChild<QSpinBox*>(QStringLiteral("SB_custom_baud"))->setValue(customRate);
        else
            dialog->findChild<QComboBox*>(QStringLiteral("CBoxBaudrate"))->setCurrentText(rate);
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("BTN_ok")), Qt::LeftButton);
    });
    poll->start();
}

// The whole connect as a user makes it: "Serial Port", the port picked in the dialog, OK. Returns
// when the first identification read is over (or the link failed).
inline void connectThroughDialog(form_base& window, const QString& path, const QString& rate = QStringLiteral("115200"))
{
    FormBaseProbe probe(window);
    const QByteArray extra = qgetenv(form_com_select::kExtraPortsVariable);
    if (!QString::fromLocal8Bit(extra).split(QLatin1Char(';')).contains(path))
        qputenv(form_com_select::kExtraPortsVariable, extra.isEmpty() ? path.toLocal8Bit() : extra + ';' + path.toLocal8Bit());
    answerPortDialog(probe.portDialog(), path, rate);
    probe.action("action_serial_open")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(probe.firstReadDone(), kTimeoutMs);
}

} // namespace mw_test
