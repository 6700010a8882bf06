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
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_dashboards --floor
//
// --compare runs the renderer's floor and every view in turn, each in a process of its own, for
// a few rounds, and prints one table: frames drawn per second, whole-process CPU, CPU per drawn
// frame and its ratio to the floor's of the same round (medians over the rounds), and memory.
// Per-frame ratios hold across machines and loads where absolute figures do not.
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_dashboards --compare [--rounds 3] [--seconds 10]

#include "dashboard_stream_rig.h"
#include "form_wave_dashboard.h"
#include "form_wireless_dashboard.h"
#include "live_view_measures.h"
#include "renderer_floor.h"
#include "sensor_dashboard_bridge.h"
#include "wave_chart_bridge.h"
#include "wave_plot_item.h"
#include "wireless_gateway_dashboard_bridge.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

using live_view_measures::apiName;
using live_view_measures::clockSeconds;
using live_view_measures::residentMiB;

constexpr int kWarmUpMs = 3000;
constexpr int kMemorySampleMs = 1000;

struct Row
{
    const char* key;
    const char* name;
    QStringList arguments;
};

struct Result
{
    double fps = 0.0;
    double cpu = 0.0;
    double rss = 0.0;
    bool ok = false;
};

Result runOne(const QString& program, const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    Result result;
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return result;
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        if (!line.startsWith("RESULT "))
            continue;
        for (const QByteArray& field : line.mid(7).split(' ')) {
            const QList<QByteArray> kv = field.split('=');
            if (kv.size() != 2)
                continue;
            if (kv[0] == "fps")
                result.fps = kv[1].toDouble();
            else if (kv[0] == "cpu")
                result.cpu = kv[1].toDouble();
            else if (kv[0] == "rss")
                result.rss = kv[1].toDouble();
        }
        result.ok = result.fps > 0.0;
    }
    return result;
}

double median(QList<double> values)
{
    if (values.isEmpty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

int runComparison(const QString& program, int rounds, int seconds, const QStringList& only)
{
    const QStringList common{QStringLiteral("--seconds"), QString::number(seconds)};
    // The dashboards render without multisampling (WavePlotItem::kSurfaceSamples); their floor
    // is the one of that format. The floor in the program's own format is shown beside it.
    const QList<Row> all = {
        {"floor", "renderer floor, 25 panes, dashboards' format",
         {QStringLiteral("--floor"), QStringLiteral("--samples"), QString::number(WavePlotItem::kSurfaceSamples)}},
        {"floor6", "renderer floor, 25 panes, program's format", {QStringLiteral("--floor")}},
        {"sensor", "sensor dashboard, 6 charts, 1000 frames/s",
         {QStringLiteral("--dashboard"), QStringLiteral("sensor"), QStringLiteral("--rate"), QStringLiteral("1000")}},
        {"gateway62", "gateway dashboard, 25 nodes of 0x62, 100 frames/s",
         {QStringLiteral("--dashboard"), QStringLiteral("gateway"), QStringLiteral("--kind"), QStringLiteral("62")}},
        {"gateway63", "gateway dashboard, 25 nodes of 0x63, 100 frames/s",
         {QStringLiteral("--dashboard"), QStringLiteral("gateway"), QStringLiteral("--kind"), QStringLiteral("63")}},
    };
    // Both floors always run: every ratio is taken to them.
    QList<Row> rows;
    for (const Row& row : all) {
        if (rows.size() < 2 || only.isEmpty() || only.contains(QLatin1String(row.key)))
            rows.append(row);
    }
    QList<QList<Result>> results(rows.size());
    for (int round = 0; round < rounds; ++round) {
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const Result r = runOne(program, rows[i].arguments + common);
            if (!r.ok) {
                std::fprintf(stderr, "%s: the measurement failed\n", rows[i].name);
                return 1;
            }
            results[i].append(r);
            std::fprintf(stderr, "round %d: %s: %.1f frames/s, %.0f %% CPU\n", round + 1, rows[i].name, r.fps, r.cpu);
        }
    }
    std::printf("%d rounds of %d s, medians. Per frame: %% of one core per drawn frame per second; x floor: per "
                "frame over the floor's of the same round, in the dashboards' format and in the program's.\n",
                rounds, seconds);
    std::printf("%-52s %9s %7s %10s %8s %8s %6s\n", "view", "frames/s", "CPU %", "per frame", "x floor", "x floor6",
                "MiB");
    for (qsizetype i = 0; i < rows.size(); ++i) {
        QList<double> fps, cpu, perFrame, ratio, ratio6, rss;
        for (int round = 0; round < rounds; ++round) {
            const Result& r = results[i][round];
            const double cost = r.cpu / r.fps;
            fps.append(r.fps);
            cpu.append(r.cpu);
            perFrame.append(cost);
            ratio.append(cost / (results[0][round].cpu / results[0][round].fps));
            ratio6.append(cost / (results[1][round].cpu / results[1][round].fps));
            rss.append(r.rss);
        }
        std::printf("%-52s %9.1f %7.0f %10.2f %8.2f %8.2f %6.0f\n", rows[i].name, median(fps), median(cpu),
                    median(perFrame), median(ratio), median(ratio6), median(rss));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application object, as the program's start-up does; --samples measures with
    // another count.
    live_view_measures::applyProgramStartup(argc, argv);

    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"dashboard", "sensor or gateway (default gateway).", "name", "gateway"});
    parser.addOption({"floor", "Measure the renderer's floor instead: a bare Qt Quick window of 25 panes whose "
                               "text and one line change every 30 ms."});
    parser.addOption({"nodes", "Gateway nodes per frame (default 25).", "n", "25"});
    parser.addOption({"kind", "Gateway frame family, 62 or 63 (default 62).", "hex", "62"});
    parser.addOption({"rate", "Frames per second from the device (default 100).", "hz", "100"});
    parser.addOption({"seconds", "Measuring period in seconds (default 30).", "s", "30"});
    parser.addOption({"size", "Window size (default 1280x1000).", "WxH", "1280x1000"});
    parser.addOption({"samples", "Surface samples of the program's default format (default 6, as the program); "
                                 "the dashboards ask for their own.", "n", "6"});
    parser.addOption({"screenshot", "Save the view as a PNG at the end.", "file"});
    parser.addOption({"compare", "Measure the floor and every view in turn and print one table."});
    parser.addOption({"rounds", "Rounds of --compare (default 3).", "n", "3"});
    parser.addOption({"views", "Views --compare measures besides the floor (default all): sensor, gateway62, "
                               "gateway63, separated by commas.", "list"});
    parser.process(app);

    if (parser.isSet("compare"))
        return runComparison(QCoreApplication::applicationFilePath(), std::max(1, parser.value("rounds").toInt()),
                             parser.isSet("seconds") ? std::max(1, parser.value("seconds").toInt()) : 10,
                             parser.value("views").split(',', Qt::SkipEmptyParts));

    const bool floorMode = parser.isSet("floor");
    const bool gatewayMode = parser.value("dashboard") != QLatin1String("sensor");
    const int nodes = std::clamp(parser.value("nodes").toInt(), 1, 255);
    const int rate = std::max(1, parser.value("rate").toInt());
    const int seconds = std::max(1, parser.value("seconds").toInt());
    const QStringList size = parser.value("size").split('x');
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());

    std::unique_ptr<form_wave_dashboard> sensor;
    std::unique_ptr<form_wireless_dashboard> gateway;
    std::unique_ptr<QQuickView> floorView;
    QQuickView* view = nullptr;
    DashboardStreamRig rig;
    const QSize shownSize = windowSize.isValid() ? windowSize : QSize(1280, 1000);
    if (floorMode) {
        floorView.reset(renderer_floor::show(shownSize));
        view = floorView.get();
    } else {
        QWidget* window = nullptr;
        if (gatewayMode) {
            gateway = std::make_unique<form_wireless_dashboard>(nullptr);
            window = gateway.get();
            view = gateway->quickView();
        } else {
            sensor = std::make_unique<form_wave_dashboard>(nullptr);
            window = sensor.get();
            view = sensor->quickView();
        }
        window->resize(shownSize);
        window->show();

        rig.attach(sensor.get(), gateway.get());
        if (gatewayMode) {
            rig.device.setFrameKind(parser.value("kind") == QLatin1String("63")
                                        ? frame_encoder::FrameKind::Gateway63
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
        const double guiBusy = (clockSeconds(CLOCK_THREAD_CPUTIME_ID) - guiCpuAtStart) / wall;
        const double processBusy = (clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - processCpuAtStart) / wall;
        const double fps = double(frames.load() - framesAtStart) / wall;
        const double published = double(rig.framesPublished - publishedAtStart) / wall;
        const double rss = residentMiB();

        std::printf("%s, window %dx%d (%d samples), graphics API %s, render loop %s\n",
                    floorMode ? "renderer floor" : gatewayMode ? "gateway dashboard" : "sensor dashboard",
                    view->width(), view->height(), view->format().samples(),
                    apiName(view->rendererInterface()->graphicsApi()),
                    qEnvironmentVariableIsSet("QSG_RENDER_LOOP") ? qPrintable(qEnvironmentVariable("QSG_RENDER_LOOP"))
                                                                 : "default");
        if (floorMode)
            std::printf("%d panes, text and one line each changed every %d ms\n", renderer_floor::kPanes,
                        renderer_floor::kIntervalMs);
        else if (gatewayMode)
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
        std::printf("RESULT fps=%.3f cpu=%.3f rss=%.1f\n", fps, 100.0 * processBusy, rssMax);
        std::fflush(stdout);
        if (parser.isSet("screenshot"))
            view->grabWindow().save(parser.value("screenshot"));
        rig.stop();
        app.quit();
    };

    QTimer::singleShot(kWarmUpMs, Qt::PreciseTimer, [&] {
        framesAtStart = frames.load();
        publishedAtStart = rig.framesPublished;
        guiCpuAtStart = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
        processCpuAtStart = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        wallAtStart = clock.nsecsElapsed();
        memory.start(kMemorySampleMs);
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, report);
    });
    return app.exec();
}
