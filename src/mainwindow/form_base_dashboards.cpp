// The main window's part of the two dashboard windows: creating them on first use, feeding them,
// their common play and pause, and closing them. Everything else of the main window treats the
// dashboards only through these functions, and only while the window exists (waveDashboard,
// wirelessDashboard not null).
//
// The dashboard windows are not part of this build yet: both pointers stay null, so the feeding
// and closing below never run, and the two menu entries say so in the log.

#include "form_base.h"

#include "debugger.h"

// Creates form_wave_dashboard on first use (no parent; playToggled -> onChartEnablePlay; the
// last chart frame rate when not 0), then shows it maximized, raised and activated.
void form_base::openSensorDashboard()
{
    AppLog::logfile(QtWarningMsg, QStringLiteral("sensor dashboard is not available in this build."));
}

// Creates form_wireless_dashboard on first use (no parent; playToggled -> onChartEnablePlay);
// then every time: the snapshot's frame rate when not 0, the samples of the current frame for a
// gateway transport (else an empty list), shown maximized, raised and activated.
void form_base::openWirelessDashboard()
{
    AppLog::logfile(QtWarningMsg, QStringLiteral("wireless gateway dashboard is not available in this build."));
}

// form_wave_dashboard::setFrameRate.
void form_base::setSensorDashboardFrameRate(unsigned frameRateHz)
{
    Q_UNUSED(frameRateHz)
}

// form_wave_dashboard::updateSensorData(sensorType, values, count, timestampMs).
void form_base::feedSensorDashboard(const char* sensorType, const float* values, int count, uint32_t timestampMs)
{
    Q_UNUSED(sensorType)
    Q_UNUSED(values)
    Q_UNUSED(count)
    Q_UNUSED(timestampMs)
}

// form_wireless_dashboard::setFrameRate.
void form_base::setWirelessDashboardFrameRate(unsigned frameRateHz)
{
    Q_UNUSED(frameRateHz)
}

// form_wireless_dashboard::updateGatewaySamples.
void form_base::feedWirelessDashboard(const QList<WirelessGatewayNodeSample>& samples)
{
    Q_UNUSED(samples)
}

// close() of the gateway dashboard when it exists (the stream is no longer a gateway stream).
void form_base::closeWirelessDashboard()
{
}

// close() of the sensor dashboard, then of the gateway dashboard, each when it exists.
void form_base::closeDashboards()
{
    closeWirelessDashboard();
}

// enablePlay(playing) on the sensor dashboard, then on the gateway dashboard, each when it exists.
void form_base::setDashboardsPlaying(bool playing)
{
    Q_UNUSED(playing)
}

// Deletes both windows, the sensor dashboard first (from the destructor).
void form_base::deleteDashboards()
{
}
