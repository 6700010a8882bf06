#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QxUartPort;
QT_BEGIN_NAMESPACE
namespace Ui {
class form_updater;
}
QT_END_NAMESPACE

// The "Firmware Update" window: the user picks an Intel-HEX file, "Connect" puts the device on the
// open port into its bootloader, "Download" writes the image. The dialog does no protocol work of
// its own: it calls the port object's bootloader entry points, which run in the port thread, and
// follows their progress and result through the port's signals. Made once by the main window, with
// the main window as parent, and shown modeless.
class form_updater : public QDialog
{
    Q_OBJECT

public:
    // The window's one modal question, the file dialog. Tests answer it the scripted way so that
    // nothing waits in a modal loop; an empty member keeps the standard dialog.
    struct Prompts
    {
        std::function<QString(QWidget* parent, const QString& caption, const QString& directory,
                              const QString& filter)>
            openFileName;
    };

    explicit form_updater(QWidget* parent = nullptr);
    ~form_updater() override;

    // The port object the bootloader runs on; not owned. Called once, before the dialog is shown.
    void set_serial_instance(QxUartPort* port);
    void setPrompts(Prompts prompts);

    bool isBootloaderConnected() const { return connected; }
    // From the queued start of a download until its result arrives.
    bool isDownloadRunning() const { return downloading; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void on_BTN_open_file_clicked();
    void on_BTN_connect_clicked();
    void on_BTN_download_clicked();
    void onUpdateProgressBar(int percent);
    void onDownloadNote(const QString& text);
    void onBootloaderDownloadFinished(bool success);

private:
    bool load_hex_file();
    void update_button_states();
    void reset_ui_state();
    void forgetSession();
    void retranslateDynamicUi();
    void restoreStoredPath();
    void storePath();
    bool runConnectBootloader(QString* reason);
    void logConnectFailure(const QString& reason);
    void logDetail(const QString& detail);
    void logDeviceProperties();
    void logImageSummary();
    bool imageFitsDevice();
    qint64 imageLimit() const;
    void appendLog(const QString& text);

    Ui::form_updater* ui = nullptr;
    QByteArray image;
    int32_t startAddr = 0;
    QxUartPort* port = nullptr;
    QString path;
    bool connected = false;
    bool imageValid = false;
    // The running state outlives hiding the window: a download goes on in the port thread.
    bool downloading = false;
    // A download result that came while the window was hidden; the next showing keeps it in view.
    bool resultUnseen = false;
    // The flash size the bootloader reported at the last successful connection.
    int deviceFlashKb = 0;
    Prompts prompts;
};
