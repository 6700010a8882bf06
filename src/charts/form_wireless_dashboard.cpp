/*
 * Passes gateway batches, the frame rate and the play state to a backend that stays alive while
 * its QML view is built and dropped. The constructor builds the first view at once; a close drops
 * it, and the next show event builds another on the same backend. Play requests from the backend
 * leave as playToggled, and the play state comes back in through enablePlay.
 */
#include "form_wireless_dashboard.h"

#include "shared_qml_view.h"
#include "wave_plot_item.h"
#include "wireless_gateway_dashboard_bridge.h"

#include <QCloseEvent>
#include <QQuickView>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

form_wireless_dashboard::form_wireless_dashboard(QWidget* parent)
    : QWidget(parent)
{
    layout = new QVBoxLayout(this);
    bridge = new WirelessGatewayDashboardBridge(this);
    setWindowTitle(bridge->windowTitle());
    setStyleSheet(QStringLiteral("background-color:white; color:black;"));
    setMinimumSize(960, 640);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    connect(bridge, &WirelessGatewayDashboardBridge::playToggleRequested, this,
            &form_wireless_dashboard::playToggled);
    // The title is read again from the bridge, since the lambda takes no argument from the signal.
    connect(bridge, &WirelessGatewayDashboardBridge::windowTitleChanged, this,
            [this] { setWindowTitle(bridge->windowTitle()); });
    initView();
}

form_wireless_dashboard::~form_wireless_dashboard()
{
    // Runs while the bridge still exists: as an earlier child than the container, it would
    // otherwise be deleted first, under a live view.
    releaseResources();
}

void form_wireless_dashboard::setFrameRate(unsigned int rate)
{
    if (bridge)
        bridge->setFrameRate(rate);
}

void form_wireless_dashboard::enablePlay(bool play)
{
    if (bridge)
        bridge->setPlaying(play);
}

void form_wireless_dashboard::updateGatewaySamples(const QList<WirelessGatewayNodeSample>& samples)
{
    if (bridge)
        bridge->pushGatewayBatch(samples);
}

void form_wireless_dashboard::initView()
{
    if (viewReady)
        return;
    auto created = createSharedQmlView({
        QUrl(QString::fromLatin1(kViewSource)),
        Qt::white,
        {{QStringLiteral("dashboardBridge"), QVariant::fromValue<QObject*>(bridge)}},
        "WirelessGatewayDashboard.qml errors:",
        WavePlotItem::kSurfaceSamples,
    });
    // A plain pointer for quickView(); ownership moves into the container on the next line, so
    // this must never be deleted here.
    view = created.get();
    container = embedSharedQmlView(std::move(created), this, layout);
    bridge->setDashboardActive(true);
    viewReady = true;
}

void form_wireless_dashboard::releaseResources()
{
    viewReady = false;
    // Closing and then destroying the window comes here twice; the second time there is nothing
    // left to delete.
    if (!container)
        return;
    // The container owns the view; with it go the view and every QML object of its scene.
    delete container;
    container = nullptr;
    view = nullptr;
}

void form_wireless_dashboard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // False on the first show, as the constructor has built the view, and true on a show after a
    // close.
    if (!viewReady)
        initView();
    bridge->setDashboardActive(true);
}

void form_wireless_dashboard::closeEvent(QCloseEvent* event)
{
    // The view goes first: deactivating deletes every node's charts, and a live view would
    // rebuild its panes for that just before being destroyed.
    releaseResources();
    bridge->setDashboardActive(false);
    event->accept();
}
