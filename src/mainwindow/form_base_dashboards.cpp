// The main window's part of the two dashboard windows: creating them on first use, feeding them,
// their common play and pause, and closing them. Everything else of the main window treats the
// dashboards only through these functions, and only while the window exists (waveDashboard,
// wirelessDashboard not null).

#include "form_base.h"

#include "form_wave_dashboard.h"
#include "form_wireless_dashboard.h"
#include "sensor_dashboard_bridge.h"
#include "stream_dispatcher.h"
#include "wireless_gateway_dashboard_bridge.h"

namespace {

// A dashboard is open while it shows or still holds its view; a closed one needs no second close.
bool isOpen(const QWidget* window, const QQuickView* view)
{
    return window->isVisible() || view;
}

void showOnTop(QWidget* window)
{
    window->showMaximized();
    window->raise();
    window->activateWindow();
}

} // namespace

// Creates form_wave_dashboard on first use (no parent; playToggled -> onChartEnablePlay; the
// last chart frame rate when not 0), then shows it maximized, raised and activated.
void form_base::openSensorDashboard()
{
    if (!waveDashboard) {
        waveDashboard = new form_wave_dashboard(nullptr);
        connect(waveDashboard, &form_wave_dashboard::playToggled, this, &form_base::onChartEnablePlay);
        if (lastChartFrameRate != 0)
            waveDashboard->setFrameRate(lastChartFrameRate);
        // Both dashboards play or pause together, also one made after the other was paused.
        if (wirelessDashboard)
            waveDashboard->enablePlay(wirelessDashboard->dashboardBridge()->playing());
    }
    showOnTop(waveDashboard);
}

// Creates form_wireless_dashboard on first use (no parent; playToggled -> onChartEnablePlay);
// then every time: the snapshot's frame rate when not 0, the samples of the current frame for a
// gateway transport (else an empty list), shown maximized, raised and activated.
void form_base::openWirelessDashboard()
{
    if (!wirelessDashboard) {
        wirelessDashboard = new form_wireless_dashboard(nullptr);
        connect(wirelessDashboard, &form_wireless_dashboard::playToggled, this, &form_base::onChartEnablePlay);
        if (waveDashboard)
            wirelessDashboard->enablePlay(waveDashboard->dashboardBridge()->playing());
    }
    // Shown first: a closed dashboard takes samples again only once it is shown.
    showOnTop(wirelessDashboard);
    const StreamSnapshot& snapshot = streamDispatcher->snapshot();
    if (snapshot.measuredFrameRate != 0)
        wirelessDashboard->setFrameRate(snapshot.measuredFrameRate);
    if (snapshot.transportRole == TransportRole::WirelessGateway)
        wirelessDashboard->updateGatewaySamples(buildWirelessDashboardSamples(streamDispatcher->currentFrame()));
    else
        wirelessDashboard->updateGatewaySamples({});
}

// form_wave_dashboard::setFrameRate.
void form_base::setSensorDashboardFrameRate(unsigned frameRateHz)
{
    if (waveDashboard)
        waveDashboard->setFrameRate(frameRateHz);
}

// form_wave_dashboard::updateSensorData(sensorType, values, count, timestampMs).
void form_base::feedSensorDashboard(const char* sensorType, const float* values, int count, uint32_t timestampMs)
{
    if (waveDashboard)
        waveDashboard->updateSensorData(sensorType, values, count, timestampMs);
}

// form_wireless_dashboard::setFrameRate.
void form_base::setWirelessDashboardFrameRate(unsigned frameRateHz)
{
    if (wirelessDashboard)
        wirelessDashboard->setFrameRate(frameRateHz);
}

// form_wireless_dashboard::updateGatewaySamples.
void form_base::feedWirelessDashboard(const QList<WirelessGatewayNodeSample>& samples)
{
    if (wirelessDashboard)
        wirelessDashboard->updateGatewaySamples(samples);
}

// close() of the gateway dashboard when it exists (the stream is no longer a gateway stream).
// Every frame of a single-node stream asks for it, so a dashboard already closed is left alone.
void form_base::closeWirelessDashboard()
{
    if (wirelessDashboard && isOpen(wirelessDashboard, wirelessDashboard->quickView()))
        wirelessDashboard->close();
}

// close() of the sensor dashboard, then of the gateway dashboard, each when it exists.
void form_base::closeDashboards()
{
    if (waveDashboard && isOpen(waveDashboard, waveDashboard->quickView()))
        waveDashboard->close();
    closeWirelessDashboard();
}

// enablePlay(playing) on the sensor dashboard, then on the gateway dashboard, each when it exists.
void form_base::setDashboardsPlaying(bool playing)
{
    if (waveDashboard)
        waveDashboard->enablePlay(playing);
    if (wirelessDashboard)
        wirelessDashboard->enablePlay(playing);
}

// Deletes both windows, the sensor dashboard first (from the destructor).
void form_base::deleteDashboards()
{
    delete waveDashboard;
    waveDashboard = nullptr;
    delete wirelessDashboard;
    wirelessDashboard = nullptr;
}
