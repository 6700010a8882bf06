/*
 * Keeps one backend for the window's whole life and a QML view that comes and goes. Frame rate,
 * play state and samples pass straight to the backend, which the view receives as its
 * dashboardBridge property, and play requests travel back out as playToggled. Construction and
 * showing both lead to initView, closing and destruction both to releaseResources, with viewReady
 * telling the two states apart.
 */
#include "form_wave_dashboard.h"

#include "sensor_dashboard_bridge.h"
#include "shared_qml_view.h"
#include "wave_plot_item.h"

#include <QCloseEvent>
#include <QQuickView>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

form_wave_dashboard::form_wave_dashboard(QWidget* parent)
    : QWidget(parent)
{
    layout = new QVBoxLayout(this);
    bridge = new SensorDashboardBridge(this);
    // Loaded before the view exists, so the first panes built already match the stored choice.
    bridge->loadSelectionState(QString::fromLatin1(kSettingsFile));
    setWindowTitle(bridge->windowTitle());
    setStyleSheet(QStringLiteral("background-color:white; color:black;"));
    setMinimumSize(720, 480);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(bridge, &SensorDashboardBridge::playToggleRequested, this, &form_wave_dashboard::playToggled);
    connect(bridge, &SensorDashboardBridge::windowTitleChanged, this,
            [this] { setWindowTitle(bridge->windowTitle()); });
    initView();
}

form_wave_dashboard::~form_wave_dashboard()
{
    // The bridge is a child too and was added before the container; left to QWidget's own cleanup,
    // it would be destroyed while the view still refers to it.
    releaseResources();
}

void form_wave_dashboard::setFrameRate(unsigned int rate)
{
    if (bridge)
        bridge->setFrameRate(rate);
}

void form_wave_dashboard::enablePlay(bool play)
{
    if (bridge)
        bridge->setPlaying(play);
}

void form_wave_dashboard::updateSensorData(QAnyStringView type, const float* values, int count, unsigned int timestampMs)
{
    if (bridge)
        bridge->pushSample(type, values, count, timestampMs);
}

void form_wave_dashboard::initView()
{
    if (viewReady)
        return;
    auto created = createSharedQmlView({
        QUrl(QString::fromLatin1(kViewSource)),
        Qt::white,
        {{QStringLiteral("dashboardBridge"), QVariant::fromValue<QObject*>(bridge)}},
        "WaveDashboard.qml errors:",
        WavePlotItem::kSurfaceSamples,
    });
    // Taken before the move below, which leaves created empty.
    view = created.get();
    container = embedSharedQmlView(std::move(created), this, layout);
    bridge->setDashboardActive(true);
    viewReady = true;
}

void form_wave_dashboard::releaseResources()
{
    viewReady = false;
    if (!container)
        return;
    // The container owns the view; with it go the view and every QML object of its scene.
    delete container;
    container = nullptr;
    view = nullptr;
}

void form_wave_dashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!viewReady)
        initView();
    // Has no effect when initView has just activated the bridge, which ignores an unchanged state.
    bridge->setDashboardActive(true);
}

void form_wave_dashboard::closeEvent(QCloseEvent* event)
{
    bridge->saveSelectionState(QString::fromLatin1(kSettingsFile));
    bridge->setDashboardActive(false);
    releaseResources();
    event->accept();
}
