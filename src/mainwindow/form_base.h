#pragma once

#include "product_profile.h"
#include "product_resolver.h"
#include "stream_types.h"
#include "wireless_gateway_node_sample.h"

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QMessageBox>
#include <QSerialPort>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>

class CommandBroker;
class ImuParser;
class QAction;
class QActionGroup;
class QTimer;
class QToolButton;
class QxUartPort;
class SensorDataPanel;
class StreamDispatcher;
class ToolADI;
class form_about;
class form_com_select;
class form_fftchart;
class form_record;
class form_settings;
class form_threed;
class form_updater;
class form_wave_dashboard;
class form_wireless_dashboard;
QT_BEGIN_NAMESPACE
namespace Ui {
class form_base;
}
QT_END_NAMESPACE

// The application's main window. It owns the serial port object, the frame decoder, the stream
// dispatcher and the command broker, creates every child window once (the two dashboards on first
// use), connects them, identifies the device after each connect, routes every decoded frame and
// redraws the live views on a 20 ms tick. GUI thread only.
//
// The identification read waits in nested event loops, so a stop, a port error or even a new
// connection can happen inside it. Every connection therefore has a generation number: whatever
// finishes after its connection ended changes nothing.
class form_base : public QMainWindow
{
    Q_OBJECT

public:
    // The window's questions to the user. Tests answer them the scripted way so that nothing waits
    // in a modal loop; an empty member keeps the standard box or read.
    struct Hooks
    {
        std::function<void(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text)>
            message;
        // Stands in for the settings window's identification read (returns the reply lines).
        std::function<QStringList()> readProductInfo;
    };

    // Redraw period of the live views while a link is open.
    static constexpr int kViewTickMs = 20;
    // A device that did not answer is asked again this often until it does or a stream shows.
    static constexpr int kProdInfoRetryMs = 2000;
    // "Connecting..." turns into "Connected..." after this long.
    static constexpr int kConnectedTextDelayMs = 200;
    // The port thread reports an open within milliseconds; past this it is asked again.
    static constexpr int kOpenReportTimeoutMs = 3000;
    // Interface font sizes in points: the menu's three, what a first start uses, and the largest
    // a stored value is used at (beyond it the interface does not fit a screen).
    static constexpr int kFontSmall = 9;
    static constexpr int kFontMedium = 10;
    static constexpr int kFontBig = 12;
    static constexpr int kDefaultFontSize = kFontSmall;
    static constexpr int kMaxFontSize = 48;

    explicit form_base(QWidget* parent = nullptr);
    ~form_base() override;

    void setHooks(Hooks hooks);
    // The end of a session (SIGTERM, SIGHUP, SIGINT): what the device sent so far is recorded,
    // the recording stopped and its files closed, then the window closes as on the user's close
    // (the port too); from here on nothing asks a question, since nobody may be there to answer.
    // While a firmware download runs the close waits for the download's end.
    void shutdownOnSignal();

    // Switches the child windows' menu entries with the link; off also hides those windows.
    void enable_all_page(bool on);
    QString appWindowTitle() const;

    // One dashboard sample per node of a gateway frame, Euler angles by the display rule.
    QList<WirelessGatewayNodeSample> buildWirelessDashboardSamples(const DecodedFrame& frame) const;
    // The stored per-model override when it is a known preset, else the profile's default.
    OrientationPreset resolveOrientationPreset(const DetectedDevice& device) const;
    // Font size as stored under Main/FONTSIZE: a missing or unreadable value gives the default,
    // one above kMaxFontSize gives kMaxFontSize; 0 or less is kept, as it leaves the font's size
    // alone.
    static int sanitizedFontSize(const QVariant& stored);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onSerialError(QSerialPort::SerialPortError error);
    void onKbootFrameRecv(QByteArray payload);
    void on_actionAbout_triggered();
    void on_actionWebside_triggered();
    void run_uart_UItmr();
    void try_read_prod_info();
    void onChartEnablePlay(bool playing);
    void on_action3D_view_triggered();
    void on_action_export_data_triggered();
    void on_action_firmware_update_triggered();
    void on_actionDevice_Settiing_triggered();
    void on_action_serial_open_triggered();
    void on_action_serial_stop_triggered();
    void on_actionFFT_Chart_triggered();
    void on_CB_node_select_currentIndexChanged(int index);
    void on_actionFontSmall_triggered();
    void on_actionFontMedium_triggered();
    void on_actionFontBig_triggered();

private:
    friend class FormBaseProbe;

    // Connected by pointer, not by name: no object of the form carries their names.
    void on_form_settings_closed();
    void on_orientation_preset_changed(OrientationPreset preset);
    void on_action_sensor_dashboard_triggered();
    void on_action_wireless_gateway_dashboard_triggered();

    // Construction.
    void buildSensorDataPanel();
    void buildDashboardActions();
    void connectLinkAndViews();
    void logStart();

    // Connecting and identification.
    bool open_port();
    void startIdentification();
    bool stopLink();
    void failLink();
    void resetIdentification();
    void applyIdentification();
    void checkPortOpened();
    void onPortOpenChecked(quint64 generation, bool open);
    void onBootloaderDownloadFinished(bool success);
    QString connectionStart() const;

    // Frames and views.
    void onSelectedNodeChanged();
    void onStreamSnapshotChanged(const StreamSnapshot& snapshot);
    void update_charts(const node_data_t& node, const std::array<float, 3>& euler, unsigned frameRateHz);
    void update_status_bar_text(const StreamSnapshot& snapshot);
    void refresh_selected_node_views();
    void show_text(const node_data_t& node, const std::array<float, 3>& euler);
    void setStatusText(const QString& text);
    QString linkInfoText(const StreamSnapshot& snapshot, const DecodedFrame& frame) const;
    QString statisticsText() const;

    // Gateway nodes.
    void handleGatewayBatch(const QList<node_data_t>& nodes);
    void update_wireless_node_list(const QList<node_data_t>& nodes);
    void relabelNodeItems();

    // Menus, language, font size.
    void initializeLanguageCornerButton();
    void initializeLanguageMenu();
    void updateLanguageButtonUi();
    void syncLanguageMenuState();
    void change_UIlanguage(const QString& setting);
    void update_font_size();
    void retranslateDynamicUi();
    void showMessage(QMessageBox::Icon icon, const QString& title, const QString& text);

    // The dashboards' part, kept apart in form_base_dashboards.cpp.
    void openSensorDashboard();
    void openWirelessDashboard();
    void setSensorDashboardFrameRate(unsigned frameRateHz);
    void feedSensorDashboard(const char* sensorType, const float* values, int count, uint32_t timestampMs);
    void setWirelessDashboardFrameRate(unsigned frameRateHz);
    void feedWirelessDashboard(const QList<WirelessGatewayNodeSample>& samples);
    void closeWirelessDashboard();
    void closeDashboards();
    void setDashboardsPlaying(bool playing);
    void deleteDashboards();

    Ui::form_base* ui = nullptr;
    form_com_select* comSelect = nullptr;
    QxUartPort* uartPort = nullptr;
    CommandBroker* commandBroker = nullptr;
    QTimer* prodInfoRetryTimer = nullptr;
    form_settings* settingsForm = nullptr;
    form_threed* threedForm = nullptr;
    form_record* recordForm = nullptr;
    form_about* aboutForm = nullptr;
    form_updater* updaterForm = nullptr;
    ToolADI* adi = nullptr;
    form_fftchart* fftForm = nullptr;
    form_wave_dashboard* waveDashboard = nullptr;
    form_wireless_dashboard* wirelessDashboard = nullptr;
    QAction* sensorDashboardAction = nullptr;
    QAction* wirelessDashboardAction = nullptr;
    QActionGroup* languageActionGroup = nullptr;
    QHash<QString, QAction*> languageActions;
    QWidget* languageCornerWidget = nullptr;
    QToolButton* languageButton = nullptr;
    uint32_t lastChartFrameRate = 0;
    QTimer* uiTimer = nullptr;
    ImuParser* imuParser = nullptr;
    StreamDispatcher* streamDispatcher = nullptr;
    bool productInfoKnown = false;
    DetectedDevice detectedDevice;
    TransportRole transportRole = TransportRole::Unknown;
    OrientationPreset orientationPreset = OrientationPreset::RfuEnu312;
    uint64_t lastFrameSeq = 0;
    int32_t lastSelectedIndex = -1;
    bool viewsDirty = true;
    bool prodInfoTried = false;
    bool prodInfoDeferred = false;
    bool prodInfoReadRunning = false;
    QString lastStatusText;
    QString lastLinkInfoText;
    QString lastStatisticsText;
    SensorDataPanel* sensorDataPanel = nullptr;
    QList<int> lastNodeIds;
    int fontSize = kDefaultFontSize;

    Hooks hooks;
    // Counts connects and stops; a result that belongs to an older number is stale.
    quint64 linkGeneration = 0;
    // Between a connect and the next stop (also while the port is still being opened).
    bool linkUp = false;
    // The port thread reported the port open for this connection; until then it is "Connecting...".
    bool portOpenConfirmed = false;
    bool openCheckPending = false;
    // The connect's first identification read, made once the port is reported open.
    bool firstReadPending = false;
    // A port error arrived while a firmware download ran; the link is stopped once it has ended.
    bool errorPendingAfterDownload = false;
    // Redraws of the numeric panel and the indicator since construction.
    quint64 viewRefreshCount = 0;
    // A termination signal asked for the end: no box may wait for a click from here on.
    bool closingOnSignal = false;
};
