/*
 * Carries bytes from an emulated serial device through port, parser and dispatcher into two
 * dashboards. Each payload is parsed and published in `onPayload`; the dispatcher's signals then
 * make the handlers read its current frame and snapshot and push values to whichever windows are
 * attached. Both paths share one rule for Euler angles and add the vector length to each
 * three-axis quantity. The rig can run before a window is attached: the last sensor rate is
 * remembered for it.
 */
#include "dashboard_stream_rig.h"

#include "attitude_convention.h"
#include "form_wave_dashboard.h"
#include "form_wireless_dashboard.h"
#include "qx_uart_port.h"

#include <array>

namespace {

constexpr int kBaud = 921600;
constexpr OrientationPreset kPreset = OrientationPreset::RfuEnu312;

// The node's own Euler angles, or those derived from its quaternion when it carries none.
void displayEuler(const NodeSnapshot& node, float* euler)
{
    // `euler` must already hold the node's own three angles: it is left untouched here and also
    // when no valid attitude can be derived.
    if (node.hasEuler)
        return;
    const NormalizedAttitude attitude = attitude_convention::normalizeAttitude(node, kPreset);
    if (!attitude.valid)
        return;
    euler[0] = attitude.eulerDeg.x();
    euler[1] = attitude.eulerDeg.y();
    euler[2] = attitude.eulerDeg.z();
}

} // namespace

DashboardStreamRig::DashboardStreamRig()
{
    // Connected once here rather than in `start`, so that restarting the stream does not add a
    // second set of handlers.
    connect(&dispatcher, &StreamDispatcher::selectedNodeChanged, this, [this] { onSelectedNode(); });
    connect(&dispatcher, &StreamDispatcher::gatewayBatch62, this, [this] { onGatewayBatch(); });
    connect(&dispatcher, &StreamDispatcher::gatewayBatch63, this, [this] { onGatewayBatch(); });
}

DashboardStreamRig::~DashboardStreamRig()
{
    stop();
}

bool DashboardStreamRig::start()
{
    if (!device.start())
        return false;
    // The payload connection is made before the port is opened, so that the first payloads already
    // have a receiver.
    port = std::make_unique<QxUartPort>();
    // Queued into this thread, as the main window receives the port's payloads.
    connect(port.get(), &QxUartPort::kbootRecv, this, [this](const QByteArray& payload) { onPayload(payload); });
    dispatcher.setLinkConnected(true);
    return port->openUART(device.portName(), kBaud);
}

void DashboardStreamRig::stop()
{
    // The port goes before the device it reads from. Without a port this step is skipped, so the
    // destructor may call `stop` again after an explicit one.
    if (port) {
        port->closeUART();
        port.reset();
    }
    device.stop();
}

void DashboardStreamRig::attach(form_wave_dashboard* sensorWindow, form_wireless_dashboard* gatewayWindow)
{
    sensor = sensorWindow;
    gateway = gatewayWindow;
    if (sensor)
        connect(sensor, &form_wave_dashboard::playToggled, this, [this](bool playing) { setPlaying(playing); });
    if (gateway)
        connect(gateway, &form_wireless_dashboard::playToggled, this, [this](bool playing) { setPlaying(playing); });
    // A rate that arrived before the window did is handed over now, since `onSelectedNode` passes
    // on changes only. Zero means none has been recorded.
    if (sensor && lastSensorRate != 0)
        sensor->setFrameRate(lastSensorRate);
}

void DashboardStreamRig::setPlaying(bool playing)
{
    if (sensor)
        sensor->enablePlay(playing);
    if (gateway)
        gateway->enablePlay(playing);
}

void DashboardStreamRig::onPayload(const QByteArray& payload)
{
    // A queued payload can still be delivered after `stop` has destroyed the port; it is dropped
    // uncounted.
    if (!port)
        return;
    dispatcher.setMeasuredFrameRate(port->framesPerSecond());
    dispatcher.publishFrame(parser.parseFrame(payload));
    ++framesPublished;
}

void DashboardStreamRig::onSelectedNode()
{
    if (!dispatcher.hasCurrentSelectedNode())
        return;
    const unsigned rate = dispatcher.snapshot().measuredFrameRate;
    if (rate != lastSensorRate) {
        // Recorded even without a sensor window, for `attach` to use later.
        lastSensorRate = rate;
        if (sensor)
            sensor->setFrameRate(rate);
    }
    if (!sensor)
        return;
    const node_data_t& node = dispatcher.currentSelectedNode();
    std::array<float, 3> euler{node.eul[0], node.eul[1], node.eul[2]};
    const DecodedFrame& frame = dispatcher.currentFrame();
    const int index = dispatcher.snapshot().selectedNodeIndex;
    // With an index outside the frame, the angles copied from the selected node stay.
    if (index >= 0 && index < frame.nodes.size())
        displayEuler(frame.nodes.at(index), euler.data());

    using sensor_norm::hypot3;
    // The fourth channel is the vector length: axes 2, 3, 6 give 7.
    const float acc[4] = {node.acc[0], node.acc[1], node.acc[2], hypot3(node.acc[0], node.acc[1], node.acc[2])};
    const float gyr[4] = {node.gyr[0], node.gyr[1], node.gyr[2], hypot3(node.gyr[0], node.gyr[1], node.gyr[2])};
    const float mag[4] = {node.mag[0], node.mag[1], node.mag[2], hypot3(node.mag[0], node.mag[1], node.mag[2])};
    sensor->updateSensorData(u"acc", acc, 4, node.timestampMs);
    sensor->updateSensorData(u"gyr", gyr, 4, node.timestampMs);
    sensor->updateSensorData(u"mag", mag, 4, node.timestampMs);
    sensor->updateSensorData(u"eul", euler.data(), 3, node.timestampMs);
    sensor->updateSensorData(u"prs", &node.prs, 1, node.timestampMs);
    sensor->updateSensorData(u"quat", node.quat, 4, node.timestampMs);
}

void DashboardStreamRig::onGatewayBatch()
{
    if (!gateway)
        return;
    const unsigned rate = dispatcher.snapshot().measuredFrameRate;
    if (rate != 0)
        gateway->setFrameRate(rate);
    gateway->updateGatewaySamples(gatewaySamples(dispatcher.currentFrame()));
}

QList<WirelessGatewayNodeSample> DashboardStreamRig::gatewaySamples(const DecodedFrame& frame)
{
    using sensor_norm::hypot3;
    QList<WirelessGatewayNodeSample> samples;
    samples.reserve(frame.nodes.size());
    for (const NodeSnapshot& node : frame.nodes) {
        WirelessGatewayNodeSample sample;
        sample.nodeId = node.id;
        // A node stamp of 0 falls back to the gateway's: 0 with gateway 5000 gives 5000, while
        // 4990 stays 4990.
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
        // Has to follow the loop, which would otherwise overwrite derived angles with the raw
        // ones.
        displayEuler(node, sample.eul);
        for (int i = 0; i < 4; ++i)
            sample.quat[i] = node.quat[i];
        samples.append(sample);
    }
    return samples;
}
