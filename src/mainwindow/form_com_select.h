#pragma once

#include <QDialog>
#include <QString>

class QListWidgetItem;
QT_BEGIN_NAMESPACE
namespace Ui {
class form_com_select;
}
QT_END_NAMESPACE

// The modal dialog in which the user picks the serial port and the line rate before the main
// window opens the link. The port list is rebuilt every time the dialog is shown; OK is enabled
// only by a click on a port, so an accepted dialog always names one. The results stay in place
// until the next OK; Cancel leaves them alone.
class form_com_select : public QDialog
{
    Q_OBJECT

public:
    // The rates offered without the custom box, and the one a fresh press selects.
    static const QStringList& fixedBaudRates();
    static constexpr int kDefaultBaudIndex = 1;  // 115200: what the devices ship with
    // Each port's entry reads "<port name>:<description>"; OK takes the text before the colon.
    static QString portNameOfEntry(const QString& entryText);
    // Paths from this variable (separated by ';') follow the system's ports: pseudo-terminals
    // such as the device emulator's are never listed by the system.
    static constexpr const char* kExtraPortsVariable = "TAVIK_EXTRA_PORTS";

    explicit form_com_select(QWidget* parent = nullptr);
    ~form_com_select() override;

    QString portName;  // the port chosen by the last OK; empty until then
    int baudRate = 0;  // the rate chosen by the last OK; 0 until then, or for a rate that is no number

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_ListPort_itemClicked(QListWidgetItem* item);
    void on_BTN_cancel_clicked();
    void on_BTN_ok_clicked();
    void on_BTN_reflash_clicked();
    void on_ListPort_itemDoubleClicked(QListWidgetItem* item);
    void on_ListPort_itemPressed(QListWidgetItem* item);
    void on_CBox_custom_baud_stateChanged(int state);

private:
    void setButtonIcons();
    void retranslateDynamicUi();

    Ui::form_com_select* ui = nullptr;
};
