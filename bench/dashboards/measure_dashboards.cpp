// Measures one dashboard window live: the device emulator streams on a pseudo-terminal, the port
// thread frames the bytes, the decoder and dispatcher run on the GUI thread and the dashboard is
// fed the way the main window feeds it. Over a measuring period after a warm-up it reports the
// frames the window drew per second, the share of wall time the GUI thread was busy (its CPU
// time), the whole process's CPU and the resident memory.
//
// Goals: 30 frames per second or more, GUI thread below 50 %, resident memory below 400 MB with
// 25 gateway nodes.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_dashboards --dashboard gateway --nodes 25
//       --rate 100 [--kind 62|63] [--seconds 30] [--size WxH] [--samples N] [--screenshot file.png]
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_dashboards --dashboard sensor --rate 1000

#include "dashboard_stream_rig.h"
#include "form_wave_dashboard.h"
#include "form_wireless_dashboard.h"
#include "sensor_dashboard_bridge.h"
#include "wave_chart_bridge.h"
#include "wireless_gateway_dashboard_bridge.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QSurfaceFormat>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace {

constexpr int kWarmUpMs = 3000;
constexpr int kMemorySampleMs = 1000;

double cpuSeconds(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Resident set size in MiB, from the kernel's own accounting of this process.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0.0;
}

const char* apiName(QSGRendererInterface::GraphicsApi api)
{
    switch (api) {
    case QSGRendererInterface::Software: return "software";
    case QSGRendererInterface::OpenGL: return "OpenGL";
    case QSGRendererInterface::Vulkan: return "Vulkan";
    default: return "other";
    }
}

} // namespace

// The program asks every window for this many samples; --samples measures with another count.
constexpr int kProgramSurfaceSamples = 6;

int main(int argc, char** argv)
{
    // Before the application object, as the program's start-up does.
    int samples = kProgramSurfaceSamples;
    for (int i = 1; i + 1 < argc; ++i) {
        if (qstrcmp(argv[i], "--samples") == 0)
            samples = std::max(0, atoi(argv[i + 1]));
    }
    QSurfaceFormat format;
    format.setSamples(samples);
    QSurfaceFormat::setDefaultFormat(format);

    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"dashboard", "sensor or gateway (default gateway).", "name", "gateway"});
    parser.addOption({"nodes", "Gateway nodes per frame (default 25).", "n", "25"});
    parser.addOption({"kind", "Gateway frame family, 62 or 63 (default 62).", "hex", "62"});
    parser.addOption({"rate", "Frames per second from the device (default 100).", "hz", "100"});
    parser.addOption({"seconds", "Measuring period in seconds (default 30).", "s", "30"});
    parser.addOption({"size", "Window size (default 1280x1000).", "WxH", "1280x1000"});
    parser.addOption({"samples", "Surface samples of the window (default 6, as the program).", "n", "6"});
    parser.addOption({"screenshot", "Save the view as a PNG at the end.", "file"});
    parser.process(app);

    const bool gatewayMode = parser.value("dashboard") != QLatin1String("sensor");
    const int nodes = std::clamp(parser.value("nodes").toInt(), 1, 255);
    const int rate = std::max(1, parser.value("rate").toInt());
    const int seconds = std::max(1, parser.value("seconds").toInt());
    const QStringList size = parser.value("size").split('x');
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());

    std::unique_ptr<form_wave_dashboard> sensor;
    std::unique_ptr<form_wireless_dashboard> gateway;
    QWidget* window = nullptr;
    QQuickView* view = nullptr;
    if (gatewayMode) {
        gateway = std::make_unique<form_wireless_dashboard>(nullptr);
        window = gateway.get();
        view = gateway->quickView();
    } else {
        sensor = std::make_unique<form_wave_dashboard>(nullptr);
        window = sensor.get();
        view = sensor->quickView();
    }
    window->resize(windowSize.isValid() ? windowSize : QSize(1280, 1000));
    window->show();

    DashboardStreamRig rig;
    rig.attach(sensor.get(), gateway.get());
    if (gatewayMode) {
        rig.device.setFrameKind(parser.value("kind") == QLatin1String("63") ? frame_encoder::FrameKind::Gateway63
                                                                             : frame_encoder::FrameKind::Gateway62);
        rig.device.setNodeCount(nodes);
    } else {
        rig.device.setFrameKind(frame_encoder::FrameKind::Full91);
    }
    rig.device.setRateHz(rate);
    if (!rig.start()) {
        std::fprintf(stderr, "the emulated device did not start\n");
        return 1;
    }

    // frameSwapped comes from the render thread when the scene graph renders on one.
    std::atomic<long> frames{0};
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [&frames] { frames.fetch_add(1); },
                     Qt::DirectConnection);

    QElapsedTimer clock;
    clock.start();
    long framesAtStart = 0;
    qint64 publishedAtStart = 0;
    double guiCpuAtStart = 0.0;
    double processCpuAtStart = 0.0;
    qint64 wallAtStart = 0;
    double rssMin = 1e12;
    double rssMax = 0.0;

    QTimer memory;
    QObject::connect(&memory, &QTimer::timeout, [&] {
        const double rss = residentMiB();
        rssMin = std::min(rssMin, rss);
        rssMax = std::max(rssMax, rss);
    });

    auto report = [&] {
        const double wall = double(clock.nsecsElapsed() - wallAtStart) / 1e9;
        const double guiBusy = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - guiCpuAtStart) / wall;
        const double processBusy = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuAtStart) / wall;
        const double fps = double(frames.load() - framesAtStart) / wall;
        const double published = double(rig.framesPublished - publishedAtStart) / wall;
        const double rss = residentMiB();

        std::printf("%s dashboard, window %dx%d (%d samples), graphics API %s, render loop %s\n",
                    gatewayMode ? "gateway" : "sensor", view->width(), view->height(), view->format().samples(),
                    apiName(view->rendererInterface()->graphicsApi()),
                    qEnvironmentVariableIsSet("QSG_RENDER_LOOP") ? qPrintable(qEnvironmentVariable("QSG_RENDER_LOOP"))
                                                                 : "default");
        if (gatewayMode)
            std::printf("device: 0x%s, %d nodes per frame, %d frames per second; panes shown %d\n",
                        qPrintable(parser.value("kind")), nodes, rate, gateway->dashboardBridge()->nodeCount());
        else
            std::printf("device: 0x91, %d samples per second; panes shown %d\n", rate,
                        sensor->dashboardBridge()->selectedCount());
        std::printf("measured over %.2f s:\n", wall);
        std::printf("  frames decoded per second  %.1f\n", published);
        std::printf("  frames drawn per second    %.1f\n", fps);
        std::printf("  GUI thread busy            %.1f %%\n", 100.0 * guiBusy);
        std::printf("  whole process CPU          %.1f %% of one core\n", 100.0 * processBusy);
        std::printf("  resident memory            %.1f MiB at the end (%.1f .. %.1f while measuring)\n", rss,
                    rssMin, rssMax);
        std::fflush(stdout);
        if (parser.isSet("screenshot"))
            view->grabWindow().save(parser.value("screenshot"));
        rig.stop();
        app.quit();
    };

    QTimer::singleShot(kWarmUpMs, Qt::PreciseTimer, [&] {
        framesAtStart = frames.load();
        publishedAtStart = rig.framesPublished;
        guiCpuAtStart = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
        processCpuAtStart = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
        wallAtStart = clock.nsecsElapsed();
        memory.start(kMemorySampleMs);
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, report);
    });
    return app.exec();
}
