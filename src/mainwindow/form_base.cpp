/*
 * Runs the main window: it opens and closes the serial link, has the device identified, and brings
 * decoded frames to the views. A payload from the port is parsed and published through the
 * dispatcher, whose signals feed recorder and charts at once, while a timer redraws texts and
 * attitude from the dispatcher's state. Connecting is asynchronous: a queued check confirms the
 * open port before the product-info read starts. linkGeneration grows with every open and stop, so
 * a delayed answer can tell that its connection has ended. A running firmware download holds back
 * closing, so errors arriving meanwhile wait for its end.
 */
#include "form_base.h"
#include "ui_form_base.h"

#include "app_language_manager.h"
#include "app_settings.h"
#include "app_version.h"
#include "attitude_convention.h"
#include "command_broker.h"
#include "debugger.h"
#include "form_about.h"
#include "form_com_select.h"
#include "form_fftchart.h"
#include "form_record.h"
#include "form_settings.h"
#include "form_threed.h"
#include "form_updater.h"
#include "form_wireless_dashboard.h"
#include "imu_parser.h"
#include "qx_uart_port.h"
#include "sensor_data_panel.h"
#include "stream_dispatcher.h"
#include "tooladi.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSettings>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <algorithm>

namespace {

const QString kFontSizeKey = QStringLiteral("Main/FONTSIZE");
// %1 takes the text of the profile key, so the chosen preset is kept per product profile and not
// per port or per single device.
const QString kOverrideKey = QStringLiteral("DISPLAY_OVERRIDES/%1/orientation_preset");

// The form asks for a family Debian does not have; the list falls back to a monospace one.
const QStringList kFormFamilies = {QStringLiteral("Consolas"), QStringLiteral("DejaVu Sans Mono"),
                                   QStringLiteral("Monospace")};

// The wireless group box follows this test of the frame format, so it appears with gateway frames
// even when the product has not been identified.
bool isGatewayFormat(PacketFormatFamily format)
{
    return format == PacketFormatFamily::GatewayAggregation91Float62
        || format == PacketFormatFamily::GatewayAggregation93Compact63;
}

// The display Euler rule: a node that carries no Euler angles shows the ones derived from its
// quaternion for the preset, when there is a valid attitude to derive them from.
void applyDisplayEuler(const NodeSnapshot& node, OrientationPreset preset, float* euler)
{
    // On both early returns euler stays as the caller filled it, so it must already hold the
    // node's own angles.
    if (node.hasEuler)
        return;
    const NormalizedAttitude attitude = attitude_convention::normalizeAttitude(node, preset);
    if (!attitude.valid)
        return;
    euler[0] = attitude.eulerDeg.x();
    euler[1] = attitude.eulerDeg.y();
    euler[2] = attitude.eulerDeg.z();
}

// Rounds to a fixed count of decimals with a point whatever the locale: 9.80665 with 3 decimals
// becomes 9.807.
QString fixed(float value, int decimals)
{
    return QString::number(double(value), 'f', decimals);
}

void setFormFont(QWidget* widget)
{
    QFont font = widget->font();
    font.setFamilies(kFormFamilies);
    // The hint lets Qt pick some other monospaced font where none of the listed families is
    // installed.
    font.setStyleHint(QFont::Monospace);
    widget->setFont(font);
}

} // namespace

form_base::form_base(QWidget* parent)
    : QMainWindow(parent)
    , ui(new Ui::form_base)
{
    // Besides making the widgets, this connects the on_..._triggered slots by the object names of
    // the form's actions. Actions made later in code are not covered by it.
    ui->setupUi(this);
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui->groupBox_2),
                            static_cast<QWidget*>(ui->GB_ADI), static_cast<QWidget*>(ui->GB_text_display),
                            static_cast<QWidget*>(ui->menubar)})
        setFormFont(widget);
    // A menu is a window of its own and does not take over its parent's font, so the menus are set
    // one by one.
    for (QMenu* menu : ui->menubar->findChildren<QMenu*>())
        setFormFont(menu);

    buildSensorDataPanel();
    // The attitude group and the text group share the height in the ratio 2 to 3, while
    // groupBox_2, with a stretch of 0, leaves the growth to them.
    ui->verticalLayout_3->setStretchFactor(ui->groupBox_2, 0);
    ui->verticalLayout_3->setStretchFactor(ui->GB_ADI, 2);
    ui->verticalLayout_3->setStretchFactor(ui->GB_text_display, 3);

    initializeLanguageCornerButton();
    initializeLanguageMenu();

    for (QWidget* box : {static_cast<QWidget*>(ui->GB_ADI), static_cast<QWidget*>(ui->groupBox_2)}) {
        box->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        box->setMinimumWidth(0);
    }

    AppLog::init();
    uartPort = new QxUartPort;

    // Some of these windows get this window as their parent and some have none, yet the destructor
    // deletes each of them by hand. A child deleted that way leaves its parent's list, so Qt does
    // not delete it a second time.
    comSelect = new form_com_select(this);
    updaterForm = new form_updater(this);
    threedForm = new form_threed;
    recordForm = new form_record;
    aboutForm = new form_about(this);
    settingsForm = new form_settings;
    fftForm = new form_fftchart;

    buildDashboardActions();

    adi = new ToolADI;
    ui->horizontalLayout_4->addWidget(adi);

    imuParser = new ImuParser;
    streamDispatcher = new StreamDispatcher(this);
    commandBroker = new CommandBroker(this);
    commandBroker->attachPort(uartPort);
    settingsForm->set_command_broker(commandBroker);

    // Has no receiver yet: open_port connects and starts it, stopLink stops and disconnects it.
    uiTimer = new QTimer;
    prodInfoRetryTimer = new QTimer(this);
    prodInfoRetryTimer->setInterval(kProdInfoRetryMs);
    connect(prodInfoRetryTimer, &QTimer::timeout, this, &form_base::try_read_prod_info);

    // Keeps the check mark right when the language is changed from somewhere other than this menu.
    connect(AppLanguageManager::instance(), &AppLanguageManager::languageChanged, this,
            [this](const QString&) { syncLanguageMenuState(); });

    setWindowTitle(appWindowTitle());

    ui->statusBar->addWidget(ui->label_status, 0);
    ui->statusBar->addPermanentWidget(ui->label_statistics, 0);
    ui->label_status->setStyleSheet(QStringLiteral("background-color:white; color: black; padding:10px 25px;"));
    ui->centralwidget->setStyleSheet(QStringLiteral("QStackedWidget {background-color:rgb(250, 250, 250);}"));

    ui->GB_wireless->hide();
    // Uses the tool windows and both dashboard actions without a null check, so it has to come
    // after all of them have been made.
    enable_all_page(false);

    // update_font_size writes the value straight back, so a missing or unreadable entry is
    // replaced by the default size at start-up.
    fontSize = sanitizedFontSize(appSettings().value(kFontSizeKey));
    update_font_size();

    connectLinkAndViews();
    logStart();
}

form_base::~form_base()
{
    // The port goes first: it closes the port and ends its thread, so nothing arrives from it
    // while the windows it talks to are being deleted.
    delete uartPort;
    // By now the port is gone. The other objects are deleted before ui, whose widgets belong to
    // this window and go with the QMainWindow base.
    delete comSelect;
    delete updaterForm;
    delete threedForm;
    delete recordForm;
    delete aboutForm;
    delete settingsForm;
    delete fftForm;
    deleteDashboards();
    delete adi;
    delete imuParser;
    delete uiTimer;
    delete ui;
}

// A hook that is not set leaves the normal path in use: a message box for message, the settings
// form for readProductInfo.
void form_base::setHooks(Hooks newHooks)
{
    hooks = std::move(newHooks);
}

// Puts a scrollable data panel where the form has its plain label. The label is hidden and not
// deleted, because the pointer in ui goes on referring to it.
void form_base::buildSensorDataPanel()
{
    sensorDataPanel = new SensorDataPanel;
    auto* scroll = new QScrollArea(ui->GB_text_display);
    scroll->setObjectName(QStringLiteral("sensorDataScrollArea"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The second rule reaches two levels down, from the scroll area over its viewport to the
    // panel. The child steps keep it from the widgets inside the panel.
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea#sensorDataScrollArea { border: 0; background: transparent; }"
        "QScrollArea#sensorDataScrollArea > QWidget > QWidget { background: transparent; }"));
    // The scroll area becomes the owner of the panel here, which is why the destructor does not
    // delete it.
    scroll->setWidget(sensorDataPanel);

    QLayout* layout = ui->GB_text_display->layout();
    // QLayout::replaceWidget searches the nested layouts too and hands back the label's item.
    if (QLayoutItem* old = layout->replaceWidget(ui->Label_sensor_data, scroll, Qt::FindChildrenRecursively))
        delete old;
    else
        layout->addWidget(scroll);
    // Once out of the layout, the label would stay at its old position on top of the new content.
    ui->Label_sensor_data->hide();
    ui->GB_text_display->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

// Both entries are inserted before the 3D entry, one after the other, so the menu reads sensor
// dashboard, gateway dashboard, 3D view.
void form_base::buildDashboardActions()
{
    sensorDashboardAction = new QAction(tr("Sensor Dashboard"), this);
    sensorDashboardAction->setObjectName(QStringLiteral("action_sensor_dashboard"));
    ui->menuCharts->insertAction(ui->action3D_view, sensorDashboardAction);
    // Connected by hand: the connection by object name ran in setupUi, before this action existed.
    connect(sensorDashboardAction, &QAction::triggered, this, &form_base::on_action_sensor_dashboard_triggered);

    wirelessDashboardAction = new QAction(tr("Wireless Gateway Dashboard"), this);
    wirelessDashboardAction->setObjectName(QStringLiteral("action_wireless_dashboard"));
    wirelessDashboardAction->setVisible(true);
    // Stays off until the gateway role is known or gateway frames arrive.
    wirelessDashboardAction->setEnabled(false);
    ui->menuCharts->insertAction(ui->action3D_view, wirelessDashboardAction);
    connect(wirelessDashboardAction, &QAction::triggered, this,
            &form_base::on_action_wireless_gateway_dashboard_triggered);
}

void form_base::connectLinkAndViews()
{
    connect(uartPort, &QxUartPort::kbootRecv, this, &form_base::onKbootFrameRecv);
    connect(uartPort, &QSerialPort::errorOccurred, this, &form_base::onSerialError);
    connect(settingsForm, &form_settings::settingsClosed, this, &form_base::on_form_settings_closed);
    connect(threedForm, &form_threed::orientationPresetChanged, this, &form_base::on_orientation_preset_changed);
    updaterForm->set_serial_instance(uartPort);
    // Qt runs receivers in the order they were connected. The recorder is connected before this
    // window's batch handlers, so it gets a gateway batch before the selector and the dashboard
    // are touched.
    connect(streamDispatcher, &StreamDispatcher::singleNodeFrame, recordForm, &form_record::imuPackage0x91);
    connect(streamDispatcher, &StreamDispatcher::gatewayBatch62, recordForm, &form_record::imuPackage0x62);
    connect(streamDispatcher, &StreamDispatcher::gatewayBatch63, recordForm, &form_record::imuPackage0x63);
    // The node in the signal is dropped, because the handler also needs the frame and the index
    // and reads all three from the dispatcher.
    connect(streamDispatcher, &StreamDispatcher::selectedNodeChanged, this, [this] { onSelectedNodeChanged(); });
    connect(streamDispatcher, &StreamDispatcher::gatewayBatch62, this, &form_base::handleGatewayBatch);
    connect(streamDispatcher, &StreamDispatcher::gatewayBatch63, this,
            [this](const QList<node_data_t>& nodes, uint32_t) { handleGatewayBatch(nodes); });
    connect(streamDispatcher, &StreamDispatcher::streamSnapshotChanged, this, &form_base::onStreamSnapshotChanged);
    // A port error during a firmware download is acted on once the download is over.
    connect(uartPort, &QxUartPort::bootloaderDownloadFinished, this, &form_base::onBootloaderDownloadFinished);
}

void form_base::logStart()
{
    AppLog::logfile(QtInfoMsg, tr("Ver: %1").arg(app_version::versionText()));
    // This is the moment when this one source file was compiled. A build that leaves it untouched
    // keeps the old time.
    AppLog::logfile(QtInfoMsg,
                    tr("Build Time: %1").arg(QStringLiteral(__DATE__) + QLatin1Char(' ') + QStringLiteral(__TIME__)));
    AppLog::logfile(QtInfoMsg,
                    tr("ui-thread=%1 started").arg(reinterpret_cast<quintptr>(QThread::currentThread())));
}

QString form_base::appWindowTitle() const
{
    return tr("TAVIK-IMU ")
        + QStringLiteral("V%1.%2.%3").arg(app_version::kMajor).arg(app_version::kMinor).arg(app_version::kPatch);
}

// Switches the menu entries that need a connection. Switching off also takes the tool windows from
// the screen, so it doubles as the clean-up step of stopLink.
void form_base::enable_all_page(bool on)
{
    for (QAction* action : {ui->action3D_view, ui->actionDevice_Settiing, ui->actionFFT_Chart,
                            ui->action_firmware_update, ui->action_export_data, ui->actionRaw_Data_Converter,
                            sensorDashboardAction})
        action->setEnabled(on);
    wirelessDashboardAction->setVisible(true);
    // The gateway dashboard needs the role as well. Right after connecting the role is still
    // unknown, so the entry starts disabled and onStreamSnapshotChanged enables it with the first
    // gateway frame.
    wirelessDashboardAction->setEnabled(on && streamDispatcher
                                        && streamDispatcher->snapshot().transportRole == TransportRole::WirelessGateway);
    if (on)
        return;
    // Hidden, not closed: their close handling (stopping a recording, for one) does not run.
    updaterForm->setVisible(false);
    threedForm->setVisible(false);
    recordForm->setVisible(false);
    aboutForm->setVisible(false);
    settingsForm->setVisible(false);
    fftForm->setVisible(false);
    closeDashboards();
}

// Ends the program without asking anyone: the recording is stopped first, then the window closes.
// closingOnSignal stays set, so messages go to the log, and a close refused because of a download
// is repeated when the download ends.
void form_base::shutdownOnSignal()
{
    AppLog::logfile(QtInfoMsg, QStringLiteral("termination signal: shutting down."));
    closingOnSignal = true;
    if (linkUp) {
        // Frames the device sent before the signal still wait in the system and on their way to
        // this window; they reach the recording before it stops.
        uartPort->readPendingInput();
        // Runs the queued slot calls addressed to this window now. Left to the event loop, they
        // would come after the recording has stopped.
        QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    }
    recordForm->stopForShutdown();
    close();
}

void form_base::closeEvent(QCloseEvent* event)
{
    // Closing the port now would cut the device off in the middle of its flash: nothing closes.
    // A termination signal waits for the download's end instead of asking (see
    // onBootloaderDownloadFinished).
    if (uartPort->downloadInProgress()) {
        if (closingOnSignal)
            AppLog::logfile(QtWarningMsg, QStringLiteral("termination signal: closing when the firmware download has ended."));
        else
            showMessage(QMessageBox::Information, QString(),
                        tr("A firmware download is running.\nWait until it has finished before closing."));
        event->ignore();
        return;
    }
    // A real close, so that the windows' own close handling runs, unlike in enable_all_page.
    settingsForm->close();
    recordForm->close();
    updaterForm->close();
    threedForm->close();
    aboutForm->close();
    fftForm->close();
    closeDashboards();
    // stopLink can refuse as well, should a download be running by now. The main window then stays
    // open although the tool windows are already closed.
    if (!stopLink()) {
        showMessage(QMessageBox::Information, QString(),
                    tr("A firmware download is running.\nWait until it has finished before closing."));
        event->ignore();
        return;
    }
    event->accept();
}

void form_base::resizeEvent(QResizeEvent* event)
{
    // One size for every instance: the top-level window's last size.
    static QSize lastSize(-1, -1);
    if (event->size() == lastSize)
        event->ignore();
    else
        lastSize = event->size();
}

void form_base::on_form_settings_closed()
{
}

// Single way out for messages: the log when closing on a signal, then the hook if there is one,
// and a message box otherwise.
void form_base::showMessage(QMessageBox::Icon icon, const QString& title, const QString& text)
{
    if (closingOnSignal) {
        AppLog::logfile(QtWarningMsg, text);  // nobody is there to click it away
        return;
    }
    if (hooks.message) {
        hooks.message(this, icon, title, text);
        return;
    }
    // exec runs a nested event loop in which timers and port signals go on being handled. failLink
    // therefore takes the link down before it calls this.
    QMessageBox box(icon, title, text, QMessageBox::Ok, this);
    box.exec();
}

// ------------------------------------------------------------------ windows of the menus

void form_base::on_actionAbout_triggered()
{
    aboutForm->show();
}

void form_base::on_actionWebside_triggered()
{
    QDesktopServices::openUrl(QUrl(app_version::makerUrl()));
}

void form_base::on_action3D_view_triggered()
{
    threedForm->show();
}

void form_base::on_action_export_data_triggered()
{
    recordForm->show();
}

void form_base::on_action_firmware_update_triggered()
{
    updaterForm->show();
}

void form_base::on_actionDevice_Settiing_triggered()
{
    settingsForm->show();
}

void form_base::on_actionFFT_Chart_triggered()
{
    fftForm->show();
}

// ------------------------------------------------------------------ connecting

QString form_base::connectionStart() const
{
    // With port ttyUSB0 and 115200 baud this gives "ttyUSB0 | 115200 "; the last blank parts it
    // from the state text that callers append.
    return comSelect->portName + QStringLiteral(" | ") + QString::number(comSelect->baudRate) + QLatin1Char(' ');
}

void form_base::on_action_serial_open_triggered()
{
    if (comSelect->exec() != QDialog::Accepted)
        return;
    if (!open_port())
        return;
    // open_port has cleared firstReadPending, so the flag can be set only after that call. The
    // port's answer comes as a queued call and finds it set.
    resetIdentification();
    prodInfoTried = false;
    prodInfoDeferred = false;
    // The port opens in its own thread a moment later; commands sent before that would be lost,
    // so the first identification read waits for the report that the port is open.
    firstReadPending = true;
}

// Makes the first product-info read and, if the device stays unknown, starts the timer that
// repeats it.
void form_base::startIdentification()
{
    const quint64 generation = linkGeneration;
    try_read_prod_info();
    // The read ran nested event loops: a stop, a port error or a new connect may have come
    // meanwhile, and retries on a link that is gone would read a closed port every 2 s.
    if (generation != linkGeneration || !linkUp)
        return;
    // If frames are already streaming, the next snapshot stops this timer again in
    // onStreamSnapshotChanged.
    if (!productInfoKnown && !prodInfoDeferred)
        prodInfoRetryTimer->start();
}

// Returns true once the opening has been handed to the port's thread, which does not yet mean an
// open port. That is settled later in onPortOpenChecked, which sets portOpenConfirmed or fails the
// link.
bool form_base::open_port()
{
    const QString name = comSelect->portName;
    const int baud = comSelect->baudRate;
    // The generation and the flags are set before openUART, because reports can follow as soon as
    // the open starts, and checkPortOpened drops them unless linkUp and openCheckPending are set.
    ++linkGeneration;
    linkUp = true;
    portOpenConfirmed = false;
    openCheckPending = true;
    firstReadPending = false;
    errorPendingAfterDownload = false;

    if (!uartPort->openUART(name, baud)) {
        AppLog::logfile(QtWarningMsg, QStringLiteral("serial port %1 could not be handed to its thread.").arg(name));
        failLink();
        return false;
    }
    AppLog::logfile(QtInfoMsg, QStringLiteral("serial port %1 opening at %2 baud.").arg(name).arg(baud));
    settingsForm->set_baud(baud);
    // The old frame and nodes go before the link is marked as connected, so the new connection
    // does not start with data from the last one.
    streamDispatcher->clear();
    streamDispatcher->setLinkConnected(true);

    // With the remembered values emptied, the first tick writes every text again, even one that
    // equals the last text of the previous connection.
    lastFrameSeq = 0;
    viewsDirty = true;
    prodInfoTried = false;
    prodInfoDeferred = false;
    lastSelectedIndex = -1;
    lastStatusText.clear();
    lastLinkInfoText.clear();
    lastStatisticsText.clear();
    sensorDataPanel->setData(SensorDataViewModel());

    // Qt accepts the same connection twice and would then run the tick twice per timeout, so an
    // existing one is removed first.
    disconnect(uiTimer, &QTimer::timeout, this, &form_base::run_uart_UItmr);
    connect(uiTimer, &QTimer::timeout, this, &form_base::run_uart_UItmr);
    uiTimer->setInterval(kViewTickMs);
    uiTimer->start();

    enable_all_page(true);
    ui->action_firmware_update->setVisible(true);

    setStatusText(connectionStart() + tr("Connecting..."));
    // Both delayed calls below keep this copy. If it is 3 and the user stops the link, the member
    // becomes 4, and after a new connect 5; in both cases the old calls do nothing.
    const quint64 generation = linkGeneration;
    QTimer::singleShot(kConnectedTextDelayMs, Qt::PreciseTimer, this, [this, generation] {
        // Not for a connection that has ended or failed since, nor before its port is open.
        if (generation != linkGeneration || !linkUp || !portOpenConfirmed)
            return;
        setStatusText(connectionStart() + tr("Connected..."));
    });
    // Should the open never be reported (it always is), the port is asked once more.
    QTimer::singleShot(kOpenReportTimeoutMs, this, [this, generation] {
        if (generation != linkGeneration || !linkUp || portOpenConfirmed)
            return;
        // checkPortOpened uses the flag up at its first question, so it has to be set again for
        // another one.
        openCheckPending = true;
        checkPortOpened();
    });
    ui->action_serial_open->setEnabled(false);
    return true;
}

void form_base::on_action_serial_stop_triggered()
{
    if (!stopLink())
        showMessage(QMessageBox::Information, QString(),
                    tr("A firmware download is running.\nWait until it has finished before closing the port."));
}

// Ends the connection and brings the window back to its unconnected state. False means that the
// port refused to close and that nothing has been changed.
bool form_base::stopLink()
{
    // Asked first, so that a refusal (a firmware download runs) leaves everything as it was.
    if (!uartPort->closeUART())
        return false;
    // From here on, answers still under way for the old connection no longer match and are
    // dropped.
    ++linkGeneration;
    linkUp = false;
    portOpenConfirmed = false;
    openCheckPending = false;
    firstReadPending = false;
    errorPendingAfterDownload = false;

    uiTimer->stop();
    // Without arguments this removes every receiver of the timer; open_port connects the tick
    // again.
    uiTimer->disconnect();
    prodInfoRetryTimer->stop();

    // clear leaves the connected flag as it finds it, so the flag has to be lowered by a call of
    // its own.
    streamDispatcher->setLinkConnected(false);
    streamDispatcher->clear();

    // Forgets the device as well, since another one may be behind the port at the next connect.
    resetIdentification();
    lastFrameSeq = 0;
    lastSelectedIndex = -1;
    viewsDirty = true;
    prodInfoTried = false;
    prodInfoDeferred = false;
    lastStatusText.clear();
    lastLinkInfoText.clear();
    lastStatisticsText.clear();
    sensorDataPanel->setData(SensorDataViewModel());

    ui->GB_wireless->hide();
    ui->label_dongle_info->clear();
    ui->Label_link_info->clear();
    enable_all_page(false);
    ui->action_serial_open->setEnabled(true);
    // The tick that normally refreshes the status has been stopped, so the text is written here.
    setStatusText(tr("Unconnected..."));
    return true;
}

// Common end for a port that did not open and for one that failed in use: the link goes down
// first, then the user is told.
void form_base::failLink()
{
    if (!stopLink()) {
        // A download is running. The error is kept, and onBootloaderDownloadFinished comes back
        // here when it is over.
        errorPendingAfterDownload = true;
        return;
    }
    AppLog::logfile(QtWarningMsg, QStringLiteral("failed to open serial port."));
    showMessage(QMessageBox::Information, QString(), tr("Open Serial Port Error."));
    setStatusText(tr("Unconnected..."));
}

// A real error on a live link closes it, or waits while a download runs. The two codes handled
// first do not settle whether the port is open, so they lead to a question instead.
void form_base::onSerialError(QSerialPort::SerialPortError error)
{
    if (error == QSerialPort::NoError || error == QSerialPort::UnsupportedOperationError) {
        // Every open attempt starts with NoError; a setting the driver refuses (a rate, say) fails
        // the open with UnsupportedOperationError alone. Either way the port thread is asked now
        // whether the port is open.
        checkPortOpened();
        return;
    }
    // The link is already down: its first error was reported, later ones say nothing new.
    if (!linkUp)
        return;
    if (uartPort->downloadInProgress()) {
        // Errors can repeat while the download goes on; the first one sets the flag and is logged,
        // the rest are covered by it.
        if (!errorPendingAfterDownload) {
            errorPendingAfterDownload = true;
            AppLog::logfile(QtWarningMsg,
                            QStringLiteral("serial port error during a firmware download; the link is closed "
                                           "when the download has ended."));
        }
        return;
    }
    failLink();
}

// Asks the port's thread whether the port is open. The question and the answer are both queued
// calls, so this window does not wait in between.
void form_base::checkPortOpened()
{
    if (!linkUp || !openCheckPending)
        return;
    // One question per open attempt: further NoError reports find the flag cleared and return
    // above.
    openCheckPending = false;
    const quint64 generation = linkGeneration;
    QxUartPort* port = uartPort;
    // Queued to the port's own thread, so the answer comes after the open that reported.
    QMetaObject::invokeMethod(
        port,
        [this, port, generation] {
            // The port lives in that thread, so its state is read there and just the resulting
            // bool travels back.
            const bool open = port->isOpen();
            QMetaObject::invokeMethod(
                this, [this, generation, open] { onPortOpenChecked(generation, open); }, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

// Takes the answer to checkPortOpened. An answer from an earlier connection is dropped, as a late
// "not open" would otherwise close the link that followed it.
void form_base::onPortOpenChecked(quint64 generation, bool open)
{
    if (generation != linkGeneration || !linkUp)
        return;
    if (open) {
        portOpenConfirmed = true;
        if (firstReadPending) {
            // Cleared before the read, which runs nested event loops: another answer arriving
            // meanwhile must not start a second identification.
            firstReadPending = false;
            startIdentification();
        }
        return;
    }
    AppLog::logfile(QtWarningMsg, QStringLiteral("serial port %1 did not open.").arg(comSelect->portName));
    failLink();
}

// The result of the download makes no difference here; what counts is that the port can be closed
// again.
void form_base::onBootloaderDownloadFinished(bool)
{
    // A termination signal came during the download; the close it asked for runs now.
    if (closingOnSignal) {
        close();
        return;
    }
    // open_port and stopLink both clear the flag, so an error kept from one connection cannot take
    // down a later one.
    if (errorPendingAfterDownload && linkUp)
        failLink();
}

// Covers this window's own copies only. The dispatcher's flags are reset separately, by clear in
// stopLink or by the setters at the end of try_read_prod_info.
void form_base::resetIdentification()
{
    productInfoKnown = false;
    detectedDevice = DetectedDevice();
    transportRole = TransportRole::Unknown;
}

// Makes one attempt to identify the device; called for the first read and by the retry timer. An
// answer goes to applyIdentification, and an empty one leaves the device unknown.
void form_base::try_read_prod_info()
{
    // The read runs nested event loops in which the retry timer can fire. This keeps a second read
    // from starting inside the first.
    if (prodInfoReadRunning)
        return;
    // Never a read on a port that is gone.
    if (!linkUp) {
        prodInfoRetryTimer->stop();
        return;
    }
    // The first attempt is made even while frames arrive. Repeats are given up once a stream is
    // active, and prodInfoDeferred makes the status bar say so and the log line appear once.
    if (prodInfoTried && !productInfoKnown && streamDispatcher->snapshot().streamActive) {
        if (prodInfoRetryTimer->isActive())
            prodInfoRetryTimer->stop();
        if (!prodInfoDeferred) {
            prodInfoDeferred = true;
            AppLog::logfile(QtInfoMsg, QStringLiteral("product-info read skipped because live frame stream is active"));
        }
        return;
    }

    prodInfoTried = true;
    prodInfoReadRunning = true;
    const quint64 generation = linkGeneration;
    AppLog::logfile(QtDebugMsg, QStringLiteral("product-info read started."));
    const QStringList lines = hooks.readProductInfo ? hooks.readProductInfo() : settingsForm->get_prod_info();
    prodInfoReadRunning = false;

    // A stop or a new connect during the read means that the reply belongs to another connection.
    // Applying it would give the current device the identity of the previous one.
    if (generation != linkGeneration || !linkUp) {
        AppLog::logfile(QtInfoMsg, QStringLiteral("product-info read of an ended connection discarded."));
        return;
    }
    if (!lines.isEmpty()) {
        applyIdentification();
        return;
    }
    // No reply counts as not identified. The retry timer is left alone, so if it is running it
    // tries again after kProdInfoRetryMs.
    resetIdentification();
    streamDispatcher->setProductInfoReady(false);
    streamDispatcher->setProductProfileResolved(false);
    streamDispatcher->setTransportRole(TransportRole::Unknown);
}

// Spreads the result of a successful read: first to this window's copies, then to the dispatcher,
// then as orientation preset to both attitude views.
void form_base::applyIdentification()
{
    productInfoKnown = true;
    // The reply lines are not parsed here; the settings form must have filled its detectedDevice
    // by the time the read returns.
    detectedDevice = settingsForm->detectedDevice;
    const ProductProfile& profile = product_resolver::profileOf(detectedDevice);
    // Should a profile carry both marks, gateway wins.
    transportRole = profile.gateway      ? TransportRole::WirelessGateway
                    : profile.directNode ? TransportRole::DirectSingleNode
                                         : TransportRole::Unknown;
    prodInfoRetryTimer->stop();
    prodInfoDeferred = false;

    // A fallback key means that the device answered but has no profile of its own. Product info is
    // then ready yet not resolved, and the status bar names the fallback profile.
    const bool resolved = !product_profile::isFallbackKey(profile.key);
    streamDispatcher->setProductInfoReady(true);
    streamDispatcher->setProductProfileResolved(resolved);
    streamDispatcher->setTransportRole(transportRole);

    // The 3D view and the attitude indicator must work with the same preset as orientationPreset,
    // from which the attitude handed to them is computed.
    orientationPreset = resolveOrientationPreset(detectedDevice);
    threedForm->setOrientationPreset(orientationPreset);
    adi->setOrientationPreset(orientationPreset);
    // The preset changes the derived angles, so the current node is drawn again even if no new
    // frame comes.
    viewsDirty = true;

    AppLog::logfile(QtInfoMsg, QStringLiteral("product-info resolved model=\"%1\" profile=%2 known=%3 transport=%4")
                                   .arg(AppLog::replyExcerpt(detectedDevice.modelLine),
                                        product_profile::toString(detectedDevice.key),
                                        resolved ? QStringLiteral("true") : QStringLiteral("false"),
                                        product_profile::toString(transportRole)));
}

// ------------------------------------------------------------------ frames and views

void form_base::onKbootFrameRecv(QByteArray payload)
{
    // Frames still queued from a link that has been stopped describe nothing current.
    if (!linkUp)
        return;
    // The rate is set before the frame is published, because the receivers of the frame's signals
    // read it from the snapshot.
    streamDispatcher->setMeasuredFrameRate(uartPort->framesPerSecond());
    const DecodedFrame frame = imuParser->parseFrame(payload);
    streamDispatcher->publishFrame(frame);
}

// Splits the work by speed: charts and FFT get the sample at once, while texts and attitude views
// are just marked and follow at the next tick.
void form_base::onSelectedNodeChanged()
{
    const StreamSnapshot& snapshot = streamDispatcher->snapshot();
    const unsigned rate = snapshot.measuredFrameRate;
    viewsDirty = true;
    if (!streamDispatcher->hasCurrentSelectedNode())
        return;
    const node_data_t& node = streamDispatcher->currentSelectedNode();
    std::array<float, 3> euler{node.eul[0], node.eul[1], node.eul[2]};
    // Only a dashboard shows these angles per frame; without one the derivation is skipped.
    if (waveDashboard) {
        // The plain sample has no flags for its attitude fields. They are in the frame's entry at
        // the selected index, which is checked against the node count before use.
        const DecodedFrame& frame = streamDispatcher->currentFrame();
        const int index = snapshot.selectedNodeIndex;
        if (index >= 0 && index < frame.nodes.size())
            applyDisplayEuler(frame.nodes.at(index), orientationPreset, euler.data());
    }
    update_charts(node, euler, rate);
    // The FFT gets its samples whether or not its window is visible.
    fftForm->appendData(node, static_cast<int>(rate));
}

void form_base::update_charts(const node_data_t& node, const std::array<float, 3>& euler, unsigned frameRateHz)
{
    // The dashboard hears of the rate when it changes, not with each sample.
    if (frameRateHz != lastChartFrameRate) {
        lastChartFrameRate = frameRateHz;
        if (waveDashboard)
            setSensorDashboardFrameRate(frameRateHz);
    }
    if (!waveDashboard)
        return;
    using sensor_norm::hypot3;
    // The fourth value is the norm: an acceleration of 0.6, 0 and 0.8 g is scaled by 0.8 to 0.75,
    // 0 and 1, whose root is 1.25, and 1.25 times 0.8 gives 1.0 g.
    const float acc[4] = {node.acc[0], node.acc[1], node.acc[2], hypot3(node.acc[0], node.acc[1], node.acc[2])};
    const float gyr[4] = {node.gyr[0], node.gyr[1], node.gyr[2], hypot3(node.gyr[0], node.gyr[1], node.gyr[2])};
    const float mag[4] = {node.mag[0], node.mag[1], node.mag[2], hypot3(node.mag[0], node.mag[1], node.mag[2])};
    const float prs[1] = {node.prs};
    // The count must match the array: 4 for a vector with its norm and for the quaternion, 3 for
    // the Euler angles, 1 for the pressure.
    feedSensorDashboard("acc", acc, 4, node.timestampMs);
    feedSensorDashboard("gyr", gyr, 4, node.timestampMs);
    feedSensorDashboard("mag", mag, 4, node.timestampMs);
    feedSensorDashboard("eul", euler.data(), 3, node.timestampMs);
    feedSensorDashboard("prs", prs, 1, node.timestampMs);
    feedSensorDashboard("quat", node.quat, 4, node.timestampMs);
}

// One view tick, run every kViewTickMs while connected. It draws the state of the moment, so
// frames that came and went between two ticks reach the charts and the recorder but not these
// views. It must also work without a link, as a language change calls it directly.
void form_base::run_uart_UItmr()
{
    // Set here as well as for each frame, so that the shown rate also changes once frames have
    // stopped coming.
    streamDispatcher->setMeasuredFrameRate(uartPort->framesPerSecond());
    const StreamSnapshot& snapshot = streamDispatcher->snapshot();
    const DecodedFrame& frame = streamDispatcher->currentFrame();
    update_status_bar_text(snapshot);

    const QString linkInfo = linkInfoText(snapshot, frame);
    // Compared first, so that an unchanged text does not cause a repaint at every tick.
    if (linkInfo != lastLinkInfoText) {
        lastLinkInfoText = linkInfo;
        ui->Label_link_info->setText(linkInfo);
    }
    const QString statistics = statisticsText();
    if (statistics != lastStatisticsText) {
        lastStatisticsText = statistics;
        ui->label_statistics->setText(statistics);
    }

    // Without a node there is nothing to draw. The value -1 matches no valid index, so the next
    // selected node is drawn whatever its position.
    if (!snapshot.hasSelectedNode) {
        lastFrameSeq = snapshot.frameSeq;
        lastSelectedIndex = -1;
        viewsDirty = false;
        return;
    }
    // Three reasons to redraw: a mark set elsewhere, a new frame, or another node of the same
    // frame. After frame 120, a tick that finds frame 125 draws 125 directly.
    if (viewsDirty || snapshot.frameSeq != lastFrameSeq || snapshot.selectedNodeIndex != lastSelectedIndex) {
        refresh_selected_node_views();
        lastFrameSeq = snapshot.frameSeq;
        viewsDirty = false;
        lastSelectedIndex = snapshot.selectedNodeIndex;
    }
}

QString form_base::linkInfoText(const StreamSnapshot& snapshot, const DecodedFrame& frame) const
{
    if (snapshot.streamActive) {
        // The tags are shown as hex bytes: 0x91 followed by 0xA0 appears as 91,A0.
        return QStringLiteral("[Serial]\n%1 %2\n").arg(tr("Protocol:"), QString::fromLatin1(frame.tags.toHex(',').toUpper()))
            + QStringLiteral("%1 %2").arg(tr("FrameRate:"), QString::number(snapshot.measuredFrameRate) + QStringLiteral(" Hz"));
    }
    // The states are tested from the most to the least advanced, so the first match is the right
    // one.
    if (snapshot.linkConnected && snapshot.productInfoReady)
        return tr("Connected.\nNo frame stream detected.");
    if (snapshot.linkConnected)
        return tr("Building connection...");
    return tr("Unconnected...");
}

QString form_base::statisticsText() const
{
    // KB stands for 1024 bytes here: 1536 bytes per second appear as 1.50KB/s.
    const float txKb = static_cast<float>(uartPort->txBytesPerSec()) / 1024.0f;
    const float rxKb = static_cast<float>(uartPort->rxBytesPerSec()) / 1024.0f;
    return QStringLiteral("T:%1KB/s(%2%) R:%3KB/s(%4%)")
        .arg(fixed(txKb, 2))
        .arg(uartPort->txLoadPercent())
        .arg(fixed(rxKb, 2))
        .arg(uartPort->rxLoadPercent());
}

// Builds the text anew at each tick from the link state. A connected port gets at most one note:
// fallback profile, reading put off, or reading still pending.
void form_base::update_status_bar_text(const StreamSnapshot& snapshot)
{
    QString text;
    if (!snapshot.linkConnected) {
        text = tr("Unconnected...");
    } else if (!portOpenConfirmed) {
        // Until the port thread has the port open, nothing is connected yet.
        text = connectionStart() + tr("Connecting...");
    } else {
        text = connectionStart() + tr("Connected...");
        if (snapshot.productInfoReady && !snapshot.productProfileResolved)
            text += QStringLiteral(" | ") + tr("Using fallback product profile.");
        else if (!snapshot.productInfoReady && prodInfoDeferred)
            text += QStringLiteral(" | ") + tr("Product info deferred during live stream.");
        else if (!snapshot.productInfoReady)
            text += QStringLiteral(" | ") + tr("Product info pending...");
    }
    if (text != lastStatusText)
        setStatusText(text);
}

// Label and remembered text are set together. Changing the label alone would make
// update_status_bar_text believe that its text is still on show.
void form_base::setStatusText(const QString& text)
{
    lastStatusText = text;
    ui->label_status->setText(text);
}

// Draws the text panel, the attitude indicator and the 3D view from the same frame and node, so
// they agree with each other.
void form_base::refresh_selected_node_views()
{
    const StreamSnapshot& snapshot = streamDispatcher->snapshot();
    const DecodedFrame& frame = streamDispatcher->currentFrame();
    const int index = snapshot.selectedNodeIndex;
    if (!snapshot.hasSelectedNode || !streamDispatcher->hasCurrentSelectedNode() || index < 0
        || index >= frame.nodes.size())
        return;
    ++viewRefreshCount;
    const NodeSnapshot& entry = frame.nodes.at(index);
    const NormalizedAttitude attitude = attitude_convention::normalizeAttitude(entry, orientationPreset);
    const node_data_t& node = streamDispatcher->currentSelectedNode();
    std::array<float, 3> euler{node.eul[0], node.eul[1], node.eul[2]};
    // The same rule as in applyDisplayEuler, written out because the attitude has already been
    // computed and is used again below.
    if (!entry.hasEuler && attitude.valid) {
        euler = {attitude.eulerDeg.x(), attitude.eulerDeg.y(), attitude.eulerDeg.z()};
    }
    show_text(node, euler);
    // Without a valid attitude both views keep the last one they were given, while the text panel
    // is still updated.
    if (attitude.valid) {
        adi->setAttitude(attitude);
        threedForm->setAttitude(attitude);
    }
}

void form_base::show_text(const node_data_t& node, const std::array<float, 3>& euler)
{
    SensorDataViewModel model;
    // A gateway always shows the node ID, since its nodes need telling apart; otherwise the
    // device's profile decides.
    model.showNodeId = streamDispatcher->snapshot().transportRole == TransportRole::WirelessGateway
                           ? true
                           : product_resolver::profileOf(detectedDevice).showNodeId;
    model.id = QString::number(node.id);
    model.timestamp = QString::number(node.timestampMs);
    model.temperature = fixed(node.temperature, 1);
    model.pressure = fixed(node.prs, 1);
    for (int i = 0; i < 3; ++i) {
        model.acc[i] = fixed(node.acc[i], 3);
        model.gyr[i] = fixed(node.gyr[i], 3);
        model.mag[i] = fixed(node.mag[i], 3);
        model.euler[i] = fixed(euler[i], 3);
    }
    for (int i = 0; i < 4; ++i)
        model.quat[i] = fixed(node.quat[i], 3);
    sensorDataPanel->setData(model);
}

// Brings the widgets in line with a new snapshot. It runs inside the dispatcher's emission and,
// with a stream, for every frame, so a widget that is already right should be left alone.
void form_base::onStreamSnapshotChanged(const StreamSnapshot& snapshot)
{
    // Counterpart of the test in try_read_prod_info: the timer stops as soon as a stream shows up,
    // not at its next timeout.
    if (!snapshot.productInfoReady && snapshot.streamActive && prodInfoRetryTimer->isActive()) {
        prodInfoRetryTimer->stop();
        prodInfoDeferred = true;
        AppLog::logfile(QtInfoMsg, QStringLiteral("product-info auto retry suspended due to active frame stream"));
    }

    const bool gateway = isGatewayFormat(snapshot.packetFormat);
    ui->GB_wireless->setVisible(gateway);
    wirelessDashboardAction->setVisible(true);
    if (gateway) {
        // The frame format is enough here, so the dashboard can be opened even before the product
        // is identified.
        wirelessDashboardAction->setEnabled(true);
        // handleGatewayBatch brings samples for frames with nodes. When the nodes are gone, the
        // empty list sent here tells an open dashboard so. A rate of 0 is not passed on.
        if (wirelessDashboard
            && (snapshot.nodeIds.isEmpty() || streamDispatcher->currentFrame().nodes.isEmpty())) {
            if (snapshot.measuredFrameRate != 0)
                setWirelessDashboardFrameRate(snapshot.measuredFrameRate);
            feedWirelessDashboard({});
        }
    } else {
        // Runs for every frame of a single-node stream; clear() repaints even an empty label.
        if (!ui->label_dongle_info->text().isEmpty())
            ui->label_dongle_info->clear();
        wirelessDashboardAction->setEnabled(false);
        closeWirelessDashboard();
    }

    QComboBox* selector = ui->CB_node_select;
    const int index = snapshot.selectedNodeIndex;
    if (selector->count() > 0 && selector->currentIndex() != index && index >= 0 && index < selector->count()) {
        // Unblocked, the new index would go back to setSelectedNodeIndex while the dispatcher is
        // still sending the signal that brought it.
        const QSignalBlocker quiet(selector);
        selector->setCurrentIndex(index);
    }
}

// ------------------------------------------------------------------ gateway nodes

QList<WirelessGatewayNodeSample> form_base::buildWirelessDashboardSamples(const DecodedFrame& frame) const
{
    using sensor_norm::hypot3;
    QList<WirelessGatewayNodeSample> samples;
    samples.reserve(frame.nodes.size());
    for (const NodeSnapshot& node : frame.nodes) {
        WirelessGatewayNodeSample sample;
        sample.nodeId = node.id;
        // A time of 0 means that the node has none: with 0 in the node and 5000 in the frame, the
        // sample gets 5000.
        sample.timestampMs = node.timestampMs != 0 ? node.timestampMs : frame.gatewayTimestampMs;
        for (int i = 0; i < 3; ++i) {
            sample.acc[i] = node.acc[i];
            sample.gyr[i] = node.gyr[i];
            sample.mag[i] = node.mag[i];
            sample.eul[i] = node.eul[i];
        }
        sample.acc[3] = hypot3(node.acc[0], node.acc[1], node.acc[2]);
        sample.gyr[3] = hypot3(node.gyr[0], node.gyr[1], node.gyr[2]);
        sample.mag[3] = hypot3(node.mag[0], node.mag[1], node.mag[2]);
        // Comes after the copy above, because sample.eul must hold the node's own angles in case
        // nothing is derived.
        applyDisplayEuler(node, orientationPreset, sample.eul);
        for (int i = 0; i < 4; ++i)
            sample.quat[i] = node.quat[i];
        samples.append(sample);
    }
    return samples;
}

// Updates the selector, the gateway label and the dashboard for one batch. A language change calls
// it too, with the current nodes, to write the label in the new language.
void form_base::handleGatewayBatch(const QList<node_data_t>& nodes)
{
    // Goes first: a rebuilt selector can move the selection in the dispatcher, and the steps below
    // then work with the settled state.
    update_wireless_node_list(nodes);
    const StreamSnapshot& snapshot = streamDispatcher->snapshot();
    // All five texts go in with one arg call, which does not search inserted text for further
    // place markers.
    ui->label_dongle_info->setText(QStringLiteral("[%1]\n%2:%3\n%4:%5")
                                       .arg(tr("Wireless"), tr("DONGLE ID"), QString::number(snapshot.gatewayId),
                                            tr("TOTAL OF NODE"), QString::number(nodes.size())));
    if (wirelessDashboard) {
        if (snapshot.measuredFrameRate != 0)
            setWirelessDashboardFrameRate(snapshot.measuredFrameRate);
        // A closed dashboard drops every batch, so the samples are not built for it.
        if (wirelessDashboard->isVisible())
            feedWirelessDashboard(buildWirelessDashboardSamples(streamDispatcher->currentFrame()));
    }
}

// Rebuilds the selector only when the IDs or their order differ: 3, 5 after 3, 5 changes nothing,
// 5, 3 does. Rebuilding for every frame would throw the user's choice back to the first node each
// time.
void form_base::update_wireless_node_list(const QList<node_data_t>& nodes)
{
    bool same = nodes.size() == lastNodeIds.size();
    for (qsizetype i = 0; same && i < nodes.size(); ++i)
        same = nodes.at(i).id == lastNodeIds.at(i);
    if (same)
        return;

    QList<int> ids;
    ids.reserve(nodes.size());
    for (const node_data_t& node : nodes)
        ids.append(node.id);
    // Not blocked: the clear reports -1 and the first item 0, so the dispatcher selects the
    // first node of the new list.
    ui->CB_node_select->clear();
    for (int id : ids)
        ui->CB_node_select->addItem(tr("Node ID:%1").arg(id));
    // Kept in the order of the items, which relabelNodeItems relies on.
    lastNodeIds = ids;
}

// Changes the texts in place instead of filling the list again, so the selected node stays
// selected. If the counts differ, the items do not belong to the remembered IDs and are left
// alone.
void form_base::relabelNodeItems()
{
    if (ui->CB_node_select->count() != lastNodeIds.size())
        return;
    for (qsizetype i = 0; i < lastNodeIds.size(); ++i)
        ui->CB_node_select->setItemText(int(i), tr("Node ID:%1").arg(lastNodeIds.at(i)));
}

void form_base::on_CB_node_select_currentIndexChanged(int index)
{
    // The index can be -1 while the list is being cleared; it is passed on as it is.
    streamDispatcher->setSelectedNodeIndex(index);
}

void form_base::onChartEnablePlay(bool playing)
{
    setDashboardsPlaying(playing);
}

void form_base::on_action_sensor_dashboard_triggered()
{
    openSensorDashboard();
}

void form_base::on_action_wireless_gateway_dashboard_triggered()
{
    openWirelessDashboard();
}

// ------------------------------------------------------------------ menus, language, font size

void form_base::initializeLanguageCornerButton()
{
    QMenu* languageMenu = ui->menuSet_Language;
    // The menu moves from the language submenu to a button of its own in the corner of the menu
    // bar, so its old entry is taken out.
    if (ui->menuLanguage_2->actions().contains(languageMenu->menuAction()))
        ui->menuLanguage_2->removeAction(languageMenu->menuAction());

    if (!languageButton) {
        languageButton = new QToolButton(menuBar());
        languageButton->setObjectName(QStringLiteral("languageMenuButton"));
        languageButton->setAutoRaise(true);
        languageButton->setCursor(Qt::PointingHandCursor);
        languageButton->setFocusPolicy(Qt::NoFocus);
        languageButton->setPopupMode(QToolButton::InstantPopup);
        languageButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
        languageButton->setMinimumSize(48, 40);
        languageButton->setStyleSheet(QStringLiteral("QToolButton#languageMenuButton { border: 0; padding: 0 2px; }"));
    }
    if (!languageCornerWidget) {
        languageCornerWidget = new QWidget(menuBar());
        auto* layout = new QHBoxLayout(languageCornerWidget);
        layout->setContentsMargins(0, 0, 12, 0);
        layout->setSpacing(0);
        layout->addWidget(languageButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    }
    languageButton->setMenu(languageMenu);
    menuBar()->setCornerWidget(languageCornerWidget, Qt::TopRightCorner);
    updateLanguageButtonUi();
}

void form_base::updateLanguageButtonUi()
{
    if (!languageButton)
        return;
    const QString title = ui->menuSet_Language->title();
    languageButton->setToolTip(title);
    languageButton->setStatusTip(title);
    languageButton->setAccessibleName(title);

    // A globe: the outline, one meridian and one parallel.
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is used for the icon.
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        // Taken from the menu bar's palette, so that the globe has the same colour as button texts
        // there and suits light and dark themes.
        const QColor colour = menuBar()->palette().brush(QPalette::Current, QPalette::ButtonText).color();
        painter.setPen(QPen(colour, 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        // The three ellipses share the centre (18, 18) of the 36 by 36 pixmap: 5 + 13, 12.2 + 5.8
        // and 5.8 + 12.2 all give 18. With the 2.8 wide pen the outline reaches from 3.6 to 32.4
        // and is not cut off.
        painter.drawEllipse(QRectF(5, 5, 26, 26));
        painter.drawEllipse(QRectF(12.2, 5.8, 11.6, 24.4));
        painter.drawEllipse(QRectF(5.8, 12.2, 24.4, 11.6));
    }
    languageButton->setIcon(QIcon(pixmap));
    languageButton->setIconSize(QSize(36, 36));
}

void form_base::initializeLanguageMenu()
{
    if (!languageActionGroup) {
        languageActionGroup = new QActionGroup(this);
        languageActionGroup->setExclusive(true);
    }
    // The actions belong to this window and not to the menu, so clear merely takes them out and
    // the next line deletes them. That way the menu can be filled again without doubles.
    ui->menuSet_Language->clear();
    qDeleteAll(languageActions);
    languageActions.clear();

    for (const AppLanguageSpec& spec : AppLanguageManager::instance()->languages) {
        auto* action = new QAction(spec.displayName, this);
        action->setCheckable(true);
        action->setData(spec.setting);
        languageActionGroup->addAction(action);
        ui->menuSet_Language->addAction(action);
        languageActions.insert(spec.setting, action);
        const QString setting = spec.setting;
        // Connected to triggered, which follows a user's choice and not setChecked, so syncing the
        // check marks cannot change the language.
        connect(action, &QAction::triggered, this, [this, setting] { change_UIlanguage(setting); });
    }
    syncLanguageMenuState();
}

// Sets every entry on or off by itself instead of leaving it to the exclusive group, since the
// entries' signals are blocked meanwhile.
void form_base::syncLanguageMenuState()
{
    const QString current = AppLanguageManager::instance()->currentSetting;
    for (auto it = languageActions.cbegin(); it != languageActions.cend(); ++it) {
        const QSignalBlocker quiet(it.value());
        it.value()->setChecked(it.key() == current);
    }
}

// After success nothing is left to do here: the check marks follow languageChanged, and the texts
// follow the LanguageChange event.
void form_base::change_UIlanguage(const QString& setting)
{
    if (AppLanguageManager::instance()->setLanguage(setting))
        return;
    // The entry's own toggle moved the check mark; it goes back to the language in use.
    syncLanguageMenuState();
    showMessage(QMessageBox::Warning, QString(), tr("Failed to load the selected language package."));
}

// Makes a point size of the stored entry: none at all, or a text such as "abc", gives
// kDefaultFontSize, and a number above kMaxFontSize is cut to that limit.
int form_base::sanitizedFontSize(const QVariant& stored)
{
    if (!stored.isValid())
        return kDefaultFontSize;
    bool ok = false;
    const int points = stored.toInt(&ok);
    if (!ok)
        return kDefaultFontSize;
    // 0 or less stays as stored: the font keeps its size and the value is written back as it was.
    return std::min(points, kMaxFontSize);
}

void form_base::update_font_size()
{
    {
        QSettings settings = appSettings();
        // The first sync takes in what others have written to the settings meanwhile, the second
        // writes the new size out at once.
        settings.sync();
        settings.setValue(kFontSizeKey, fontSize);
        settings.sync();
    }
    AppLanguageManager::instance()->applyCurrentFont(fontSize);
    // Set on the menus directly rather than through a style sheet, where a family name with a
    // quote or a brace would break the sheet.
    const QFont font = QApplication::font();
    menuBar()->setFont(font);
    for (QMenu* menu : findChildren<QMenu*>())
        menu->setFont(font);
}

void form_base::on_actionFontSmall_triggered()
{
    fontSize = kFontSmall;
    update_font_size();
}

void form_base::on_actionFontMedium_triggered()
{
    fontSize = kFontMedium;
    update_font_size();
}

void form_base::on_actionFontBig_triggered()
{
    fontSize = kFontBig;
    update_font_size();
}

// The preset stored for this product profile comes first, then the default of the profile.
OrientationPreset form_base::resolveOrientationPreset(const DetectedDevice& device) const
{
    const ProductProfile& profile = product_resolver::profileOf(device);
    const QSettings settings = appSettings();
    const QString key = kOverrideKey.arg(product_profile::toString(device.key));
    if (settings.contains(key)) {
        // Text that is no number reads as 0, as the stored integer of RfuEnu312 does.
        const int stored = settings.value(key).toInt();
        // Only 0 and 1 are turned into a preset. A stored 7, for example, is passed over and the
        // default of the profile is used.
        if (stored == 0 || stored == 1)
            return static_cast<OrientationPreset>(stored);
    }
    return profile.defaultOrientationPreset == OrientationPreset::FluNwuZyx ? OrientationPreset::FluNwuZyx
                                                                             : OrientationPreset::RfuEnu312;
}

void form_base::on_orientation_preset_changed(OrientationPreset preset)
{
    orientationPreset = preset;
    threedForm->setOrientationPreset(preset);
    adi->setOrientationPreset(preset);
    // Draws the current node at once with the new preset instead of waiting for the next frame.
    refresh_selected_node_views();
    // Without an identified device there is no key to store the choice under, so it holds only
    // until the next identification sets the preset again.
    if (!productInfoKnown || !detectedDevice.valid)
        return;
    const QString model = product_profile::toString(detectedDevice.key);
    QSettings settings = appSettings();
    settings.setValue(kOverrideKey.arg(model), static_cast<int>(preset));
    settings.sync();
    AppLog::logfile(QtInfoMsg, QStringLiteral("orientation override for %1 stored: %2")
                                   .arg(model, product_profile::toString(preset)));
}

void form_base::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange) {
        // Must run before the texts made in code are set, because it writes the form's own texts
        // over them.
        ui->retranslateUi(this);
        // The form's own texts put the placeholder over the first node entry; the node entries
        // take the new language instead.
        if (!lastNodeIds.isEmpty())
            relabelNodeItems();
        retranslateDynamicUi();
    }
    QMainWindow::changeEvent(event);
}

void form_base::retranslateDynamicUi()
{
    setWindowTitle(appWindowTitle());
    syncLanguageMenuState();
    updateLanguageButtonUi();
    sensorDataPanel->retranslateUi();
    sensorDashboardAction->setText(tr("Sensor Dashboard"));
    wirelessDashboardAction->setText(tr("Wireless Gateway Dashboard"));
    // The form has just put its own texts into the labels; the caches must not claim otherwise.
    lastStatusText.clear();
    lastLinkInfoText.clear();
    lastStatisticsText.clear();
    if (streamDispatcher->snapshot().transportRole == TransportRole::WirelessGateway) {
        // A copy and not the dispatcher's reference, since the call below can reach the dispatcher
        // through the selector.
        const QList<node_data_t> nodes = streamDispatcher->currentNodes();
        handleGatewayBatch(nodes);
    }
    // The font is applied by the language manager, so it is set again for the new language.
    update_font_size();
    // Fills the emptied labels at once, also when there is no link and the timer stands still.
    run_uart_UItmr();
}
