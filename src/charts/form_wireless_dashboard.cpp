#include "form_wireless_dashboard.h"

#include "shared_qml_engine.h"
#include "wireless_gateway_dashboard_bridge.h"

#include <QCloseEvent>
#include <QDebug>
#include <QQuickView>
#include <QShowEvent>
#include <QUrl>
#include <QVBoxLayout>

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
    connect(bridge, &WirelessGatewayDashboardBridge::windowTitleChanged, this,
            [this] { setWindowTitle(bridge->windowTitle()); });
    initView();
}

form_wireless_dashboard::~form_wireless_dashboard()
{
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
    view = new QQuickView(sharedQmlEngine(), nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::white);
    // Before the source: the root's required property must be there when it is created.
    view->setInitialProperties({{QStringLiteral("dashboardBridge"), QVariant::fromValue<QObject*>(bridge)}});
    view->setSource(QUrl(QString::fromLatin1(kViewSource)));
    if (view->status() == QQuickView::Error)
        qWarning() << "WirelessGatewayDashboard.qml errors:" << view->errors();

    container = QWidget::createWindowContainer(view, this);
    container->setFocusPolicy(Qt::StrongFocus);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(container, 0);
    bridge->setDashboardActive(true);
    viewReady = true;
}

void form_wireless_dashboard::releaseResources()
{
    viewReady = false;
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
