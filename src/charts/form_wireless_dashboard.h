#pragma once

#include "wireless_gateway_node_sample.h"

#include <QList>
#include <QWidget>

class QCloseEvent;
class QQuickView;
class QShowEvent;
class QVBoxLayout;
class WirelessGatewayDashboardBridge;

// The wireless gateway dashboard window: one live chart per gateway node, all showing the same
// quantity. It owns the dashboard's backend, hosts its view on the shared QML engine and hands
// the backend the batches, the frame rate and the play state from the main window. Closing it
// deletes every node's charts and drops the view; the selected quantity and the play state stay.
class form_wireless_dashboard : public QWidget
{
    Q_OBJECT

public:
    static constexpr const char* kViewSource = "qrc:/qml/WirelessGatewayDashboard.qml";

    explicit form_wireless_dashboard(QWidget* parent = nullptr);
    ~form_wireless_dashboard() override;

    void setFrameRate(unsigned int rate);
    void enablePlay(bool play);
    void updateGatewaySamples(const QList<WirelessGatewayNodeSample>& samples);

    WirelessGatewayDashboardBridge* dashboardBridge() const { return bridge; }
    // The hosted view; null while the window is closed.
    QQuickView* quickView() const { return view; }

signals:
    void playToggled(bool playing);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void initView();
    void releaseResources();

    QVBoxLayout* layout = nullptr;
    QWidget* container = nullptr;
    QQuickView* view = nullptr;
    WirelessGatewayDashboardBridge* bridge = nullptr;
    bool viewReady = false;
};
