// How long a sample takes from the device to the screen: the device emulator streams full records
// on a pseudo-terminal and notes when it writes each frame; the real main window connects through
// its port dialog, identifies the device and shows the stream, with the sensor dashboard open.
// Each time the numeric panel paints its time stamp, and each time the dashboard's acceleration
// chart presents a frame, the newest device time stamp shown there is matched with the moment the
// emulator wrote that frame. Reported: p50, p99 and the worst of these delays, per view and rate,
// with two stations on the way: the frame decoded on the GUI thread, and the chart's lines
// replaced with it (what is left is the scene graph's frame).
//
// Goal: p99 at most 40 ms (the panel refreshes every 20 ms).
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_latency [--rates 100,1000] [--seconds 10]

#include "dashboard_view_probe.h"
#include "device_emulator.h"
#include "form_base.h"
#include "form_base_probe.h"
#include "form_wave_dashboard.h"
#include "imu_parser.h"
#include "live_view_measures.h"
#include "sensor_dashboard_bridge.h"
#include "sensor_data_panel.h"
#include "stream_dispatcher.h"
#include "wave_chart_bridge.h"
#include "wave_plot_series.h"
#include "waveform_data_model.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QMutex>
#include <QQuickItem>
#include <QQuickView>
#include <QSurfaceFormat>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWarmUpMs = 3000;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Shown
{
    quint64 deviceMs;
    qint64 atNs;
};

// Notes the time stamp a label shows each time it paints.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QLabel* label)
        : label_(label)
    {
        label->installEventFilter(this);
    }
    std::vector<Shown> shown;
    bool recording = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == label_ && event->type() == QEvent::Paint && recording) {
            bool ok = false;
            const quint64 ms = label_->text().toULongLong(&ok);
            if (ok)
                shown.push_back({ms, nowNs()});
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLabel* label_;
};

// The newest device time stamp in the lines a chart view hands to the scene graph, and when the
// frame that holds them is presented. The series are replaced on the GUI thread; the render thread
// takes them while the GUI thread waits (synchronisation), then renders and presents.
class FrameWatch
{
public:
    FrameWatch(QQuickView* view, WavePlotSeries* series, const WaveformDataModel* model)
    {
        QObject::connect(series, &WavePlotSeries::pointsReplaced, view, [this, model] {
            const quint64 newest = model->lastTimestampMs();
            replaced_.store(newest);
            if (recording.load()) {
                QMutexLocker lock(&mutex);
                handedOver.push_back({newest, nowNs()});
            }
        });
        QObject::connect(
            view, &QQuickWindow::afterSynchronizing, view,
            [this] {
                const quint64 newest = replaced_.load();
                if (recording.load() && newest != synced_) {
                    QMutexLocker lock(&mutex);
                    syncedAt.push_back({newest, nowNs()});
                }
                synced_ = newest;
            },
            Qt::DirectConnection);
        QObject::connect(
            view, &QQuickWindow::frameSwapped, view,
            [this] {
                if (!recording.load() || synced_ == 0)
                    return;
                QMutexLocker lock(&mutex);
                shown.push_back({synced_, nowNs()});
            },
            Qt::DirectConnection);
    }
    std::atomic<bool> recording{false};
    QMutex mutex;
    // When the chart's lines got the newest sample, and when a frame holding them was presented.
    std::vector<Shown> handedOver;
    std::vector<Shown> syncedAt;
    std::vector<Shown> shown;

private:
    std::atomic<quint64> replaced_{0};
    quint64 synced_ = 0;
};

struct Stats
{
    double p50 = 0, p99 = 0, worst = 0;
    int count = 0;
    int unmatched = 0;
};

Stats delays(const std::vector<Shown>& shown, const QHash<quint64, qint64>& writtenAt)
{
    std::vector<double> ms;
    Stats stats;
    // A value stays on screen across several paints; each showing counts once, the first.
    quint64 last = 0;
    for (const Shown& s : shown) {
        if (s.deviceMs == last)
            continue;
        last = s.deviceMs;
        const auto it = writtenAt.find(s.deviceMs);
        if (it == writtenAt.end()) {
            ++stats.unmatched;
            continue;
        }
        ms.push_back(double(s.atNs - it.value()) / 1e6);
    }
    if (ms.empty())
        return stats;
    std::sort(ms.begin(), ms.end());
    stats.count = int(ms.size());
    stats.p50 = ms[ms.size() / 2];
    stats.p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    stats.worst = ms.back();
    return stats;
}

QLabel* timestampLabel(SensorDataPanel* panel)
{
    // The value label follows its title among the panel's labels.
    const QList<QLabel*> labels = panel->findChildren<QLabel*>();
    for (qsizetype i = 0; i + 1 < labels.size(); ++i) {
        if (labels[i]->text() == QLatin1String("TimeStamp :"))
            return labels[i + 1];
    }
    return nullptr;
}

WavePlotSeries* firstSeriesOf(QQuickView* view, const QString& paneName)
{
    using dashboard_test::ViewProbe;
    return ViewProbe::series(ViewProbe::chartView(ViewProbe(view).item(paneName)), 0);
}

bool measureRate(int rate, int seconds)
{
    DeviceEmulator device;
    device.setModel(DeviceEmulator::Model::Legacy);
    device.setFrameKind(frame_encoder::FrameKind::Full91);
    DeviceEmulator::Settings settings = device.settings();
    settings.rateHz = rate;
    device.setSettings(settings);
    device.setRateHz(rate);
    if (!device.start(QDir::current().filePath(QStringLiteral("tty-latency")))) {
        std::fprintf(stderr, "the emulated device did not start\n");
        return false;
    }

    form_base window;
    FormBaseProbe probe(window);
    QList<mw_test::Box> boxes;
    mw_test::scriptBoxes(window, &boxes);
    window.show();
    qputenv(form_com_select::kExtraPortsVariable, device.portName().toLocal8Bit());
    mw_test::answerPortDialog(probe.portDialog(), device.portName(), QStringLiteral("921600"));
    probe.action("action_serial_open")->trigger();
    if (!QTest::qWaitFor([&] { return probe.firstReadDone() && probe.linkUp(); }, 20000)) {
        std::fprintf(stderr, "the main window did not connect\n");
        return false;
    }
    probe.openSensorDashboard();
    form_wave_dashboard* dashboard = probe.sensorDashboard();
    if (!dashboard || !QTest::qWaitForWindowExposed(dashboard->quickView(), 20000)) {
        std::fprintf(stderr, "the sensor dashboard did not open\n");
        return false;
    }
    QQuickView* view = dashboard->quickView();
    WavePlotSeries* series = nullptr;
    [[maybe_unused]] const bool found =
        QTest::qWaitFor([&] { return (series = firstSeriesOf(view, QStringLiteral("pane_acc"))) != nullptr; }, 20000);
    QLabel* label = timestampLabel(probe.panel());
    if (!series || !label) {
        std::fprintf(stderr, "the views to watch were not found (%s%s)\n", series ? "" : "chart series ",
                     label ? "" : "time stamp label");
        return false;
    }
    PaintWatch panelWatch(label);
    // Where the time goes: the moment the GUI thread has the frame decoded.
    std::vector<Shown> decodedShown;
    bool recordingDecoded = false;
    QObject::connect(probe.dispatcher(), &StreamDispatcher::selectedNodeChanged, &window,
                     [&](const node_data_t& node) {
                         if (recordingDecoded)
                             decodedShown.push_back({node.timestampMs, nowNs()});
                     });
    FrameWatch chartWatch(view, series, dashboard->dashboardBridge()->bridge(QStringLiteral("acc"))->model());

    QTest::qWait(kWarmUpMs);
    device.clearSentFrames();
    panelWatch.recording = true;
    chartWatch.recording = true;
    recordingDecoded = true;
    QTest::qWait(seconds * 1000);
    panelWatch.recording = false;
    chartWatch.recording = false;
    recordingDecoded = false;

    // Each frame's device time stamp, and when the emulator wrote it.
    QHash<quint64, qint64> writtenAt;
    ImuParser parser;
    for (const DeviceEmulator::SentFrame& frame : device.sentFrames()) {
        const DecodedFrame decoded = parser.parseFrame(frame.payload);
        if (!decoded.nodes.isEmpty())
            writtenAt.insert(decoded.nodes.first().timestampMs, frame.writtenNs);
    }
    std::vector<Shown> chartShown;
    std::vector<Shown> chartHandedOver;
    std::vector<Shown> chartSynced;
    {
        QMutexLocker lock(&chartWatch.mutex);
        chartShown = chartWatch.shown;
        chartHandedOver = chartWatch.handedOver;
        chartSynced = chartWatch.syncedAt;
    }
    const Stats decoded = delays(decodedShown, writtenAt);
    std::printf("%5d frames/s  decoded        p50 %6.1f ms  p99 %6.1f ms  worst %6.1f ms  (%d frames)\n", rate,
                decoded.p50, decoded.p99, decoded.worst, decoded.count);
    const Stats panel = delays(panelWatch.shown, writtenAt);
    const Stats lines = delays(chartHandedOver, writtenAt);
    std::printf("%5d frames/s  chart's lines  p50 %6.1f ms  p99 %6.1f ms  worst %6.1f ms  (%d replacements)\n", rate,
                lines.p50, lines.p99, lines.worst, lines.count);
    const Stats synced = delays(chartSynced, writtenAt);
    std::printf("%5d frames/s  scene synced   p50 %6.1f ms  p99 %6.1f ms  worst %6.1f ms  (%d frames)\n", rate,
                synced.p50, synced.p99, synced.worst, synced.count);
    const Stats chart = delays(chartShown, writtenAt);
    std::printf("%5d frames/s  numeric panel  p50 %6.1f ms  p99 %6.1f ms  worst %6.1f ms  (%d values shown)\n", rate,
                panel.p50, panel.p99, panel.worst, panel.count);
    std::printf("%5d frames/s  waveform       p50 %6.1f ms  p99 %6.1f ms  worst %6.1f ms  (%d frames presented)\n",
                rate, chart.p50, chart.p99, chart.worst, chart.count);
    std::fflush(stdout);
    window.close();
    device.stop();
    return panel.count > 0 && chart.count > 0;
}

} // namespace

int main(int argc, char** argv)
{
    live_view_measures::applyProgramStartup(argc, argv);
    // The main window writes its settings and logs into the working directory.
    QTemporaryDir workDir;
    QDir::setCurrent(workDir.path());

    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"rates", "Device frame rates to measure, separated by commas (default 100,1000).", "list",
                      "100,1000"});
    parser.addOption({"seconds", "Measuring period per rate (default 10).", "s", "10"});
    parser.process(app);

    const int seconds = std::max(1, parser.value("seconds").toInt());
    bool ok = true;
    for (const QString& rate : parser.value("rates").split(',', Qt::SkipEmptyParts))
        ok = measureRate(std::max(1, rate.toInt()), seconds) && ok;
    return ok ? 0 : 1;
}
