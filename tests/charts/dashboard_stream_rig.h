#pragma once

// A device on a pseudo-terminal streaming into the two dashboards through the real port thread,
// decoder and dispatcher, fed the way the main window feeds them: the selected node's six
// quantities with their norms into the sensor dashboard, every gateway batch as per-node samples
// into the gateway dashboard, and one play state for both.

#include "device_emulator.h"
#include "imu_parser.h"
#include "stream_dispatcher.h"
#include "wireless_gateway_node_sample.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class QxUartPort;
class form_wave_dashboard;
class form_wireless_dashboard;

class DashboardStreamRig : public QObject
{
public:
    DashboardStreamRig();
    ~DashboardStreamRig() override;

    // Configure `device` first; then this starts it and opens the port on it.
    bool start();
    void stop();

    // The windows to feed; either may be null. Not owned.
    void attach(form_wave_dashboard* sensor, form_wireless_dashboard* gateway);

    // The main window's answer to either dashboard's play button: both follow.
    void setPlaying(bool playing);

    DeviceEmulator device;
    ImuParser parser;
    StreamDispatcher dispatcher;
    // Frames decoded and published so far.
    qint64 framesPublished = 0;

    // One dashboard sample per node of a frame, as the main window builds them.
    static QList<WirelessGatewayNodeSample> gatewaySamples(const DecodedFrame& frame);

private:
    void onPayload(const QByteArray& payload);
    void onSelectedNode();
    void onGatewayBatch();

    std::unique_ptr<QxUartPort> port;
    QPointer<form_wave_dashboard> sensor;
    QPointer<form_wireless_dashboard> gateway;
    unsigned lastSensorRate = 0;
};
