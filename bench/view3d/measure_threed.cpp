// Measures the 3D window live, in one of three ways.
//
// Stream (the default): the program's main window connects to the device emulator (a module
// streaming full records on a pseudo-terminal) through its port dialog, identifies it and opens
// the 3D window from its menu; from then on its port thread, decoder, dispatcher and 20 ms view
// timer feed the 3D window as they do for a user. With --alone a loop of the same kind feeds the
// 3D window without the main window. Over a measuring period after a warm-up it reports the
// window's redraw ticks and the frames its stage drew per second, the GUI thread's busy share
// (its CPU time over wall time), the whole process's CPU and the render thread's time per frame.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_threed --rate 1000 [--seconds 30] [--alone]
//       [--size WxH] [--samples N] [--screenshot file.png]
//
// Load (--load file): the window's Load File reads the file while the pose turns; it reports how
// long the model took to settle and the longest the GUI thread stalled meanwhile.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_threed --load model.obj
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_threed --sphere 1000000   (a generated one)
//
// Models (--models): the stage draws generated models (a smooth closed surface, about two
// triangles per vertex) of growing vertex counts while the pose turns on every view tick. Each
// size is drawn for a measuring period; the largest size whose frames still come at the redraw
// rate is the bound the window's model loading enforces.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_threed --models [--seconds 4]
//       [--from 2000] [--to 3200000] [--keep 0.95] [--runs 3] [--refine 3]

#include "attitude_backend.h"
#include "attitude_convention.h"
#include "device_emulator.h"
#include "form_base_probe.h"
#include "form_threed.h"
#include "imu_parser.h"
#include "obj_mesh_loader.h"
#include "qx_uart_port.h"
#include "stream_dispatcher.h"

#include "live_view_measures.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTemporaryDir>
#include <QTimer>
#include <QtMath>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int kViewTimerMs = form_base::kViewTickMs; // the main window's view refresh
constexpr int kWarmUpMs = 3000;
constexpr int kBaud = 921600;
constexpr OrientationPreset kPreset = OrientationPreset::RfuEnu312;

using live_view_measures::apiName;
using live_view_measures::clockSeconds;

double nowSeconds()
{
    return clockSeconds(CLOCK_MONOTONIC);
}

// The window's stage: the one view whose scene reads this window's backend.
QQuickView* stageOf(const form_threed& window)
{
    QObject* backend = window.findChild<AttitudeBackend*>();
    for (QWindow* candidate : QGuiApplication::allWindows()) {
        auto* view = qobject_cast<QQuickView*>(candidate);
        if (view && view->rootObject() && view->rootObject()->property("backend").value<QObject*>() == backend)
            return view;
    }
    return nullptr;
}

// Frames the stage drew and the render thread's time on each (from the start of the frame's
// synchronisation to its swap), recorded where the render loop emits them.
class FrameCounter
{
public:
    struct Stats
    {
        long frames = 0;
        double meanMs = 0, medianMs = 0, p90Ms = 0, worstMs = 0;
    };

    void attach(QQuickView* view)
    {
        QObject::connect(view, &QQuickWindow::beforeSynchronizing, view, [this] { startNs_ = nowNs(); },
                         Qt::DirectConnection);
        QObject::connect(view, &QQuickWindow::frameSwapped, view, [this] {
            const float spentMs = float(nowNs() - startNs_.load()) / 1e6f;
            const std::lock_guard<std::mutex> lock(mutex_);
            ++frames_;
            spentMs_.push_back(spentMs);
        }, Qt::DirectConnection);
    }

    long frames() const
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        return frames_;
    }

    // Forgets the frame times so far (the count goes on).
    void restart()
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        spentMs_.clear();
    }

    // Of the frames since the last restart.
    Stats stats() const
    {
        std::vector<float> spent;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            spent = spentMs_;
        }
        Stats result;
        result.frames = long(spent.size());
        if (spent.empty())
            return result;
        std::sort(spent.begin(), spent.end());
        double sum = 0;
        for (float v : spent)
            sum += v;
        result.meanMs = sum / double(spent.size());
        result.medianMs = spent[spent.size() / 2];
        result.p90Ms = spent[std::min(spent.size() - 1, spent.size() * 9 / 10)];
        result.worstMs = spent.back();
        return result;
    }

private:
    static long long nowNs() { return qint64(nowSeconds() * 1e9); }

    mutable std::mutex mutex_;
    long frames_ = 0;
    std::vector<float> spentMs_;
    std::atomic<long long> startNs_{0};
};

// The main window's part: every 20 ms, when a new frame has come, the selected node's attitude
// normalised for the preset goes to the window.
class StreamFeed
{
public:
    StreamFeed(form_threed* window, DeviceEmulator* device)
        : device_(device)
        , window_(window)
    {
        QObject::connect(&viewTimer_, &QTimer::timeout, [this] { refresh(); });
    }

    bool start()
    {
        if (!device_->start())
            return false;
        port_ = std::make_unique<QxUartPort>();
        QObject::connect(port_.get(), &QxUartPort::kbootRecv, &dispatcher, [this](const QByteArray& payload) {
            dispatcher.setMeasuredFrameRate(port_->framesPerSecond());
            dispatcher.publishFrame(parser_.parseFrame(payload));
            ++framesPublished;
        });
        dispatcher.setLinkConnected(true);
        viewTimer_.start(kViewTimerMs);
        return port_->openUART(device_->portName(), kBaud);
    }

    void stop()
    {
        viewTimer_.stop();
        if (port_) {
            port_->closeUART();
            port_.reset();
        }
        device_->stop();
    }

    StreamDispatcher dispatcher;
    qint64 framesPublished = 0;

private:
    void refresh()
    {
        const StreamSnapshot& snapshot = dispatcher.snapshot();
        const DecodedFrame& frame = dispatcher.currentFrame();
        const int index = snapshot.selectedNodeIndex;
        if (!snapshot.hasSelectedNode || !dispatcher.hasCurrentSelectedNode() || index < 0
            || index >= frame.nodes.size() || frame.seq == lastSequence_)
            return;
        lastSequence_ = frame.seq;
        const NormalizedAttitude attitude = attitude_convention::normalizeAttitude(frame.nodes.at(index), kPreset);
        if (attitude.valid)
            window_->setAttitude(attitude);
    }

    DeviceEmulator* device_;
    form_threed* window_;
    ImuParser parser_;
    std::unique_ptr<QxUartPort> port_;
    QTimer viewTimer_;
    uint64_t lastSequence_ = 0;
};

// A pose that turns a little on every view tick, so that every redraw tick has something new.
class TurningFeed
{
public:
    explicit TurningFeed(form_threed* window)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this, window] {
            step_ += 1.0f;
            NormalizedAttitude attitude;
            attitude.valid = true;
            attitude.eulerDeg = QVector3D(20.0f * std::sin(step_ * 0.05f), 15.0f, std::fmod(step_ * 2.0f, 360.0f));
            attitude.quaternion = attitude_convention::toDisplayQuaternion(
                attitude.eulerDeg.x(), attitude.eulerDeg.y(), attitude.eulerDeg.z(), kPreset);
            window->setAttitude(attitude);
        });
        timer_.start(kViewTimerMs);
    }

private:
    QTimer timer_;
    float step_ = 0.0f;
};

// A closed, smooth surface of about `vertices` vertices and twice as many triangles: a sphere of
// latitude rings with shared corners, about as large on the stage as the sample models. No
// normals in the file: the reader computes them, as for most exported files.
bool writeSphere(const QString& path, int vertices)
{
    const int columns = std::max(8, int(std::sqrt(double(vertices) * 2.0)));
    const int rings = std::max(3, vertices / columns);
    const double radius = 6.0;
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!out)
        return false;
    std::vector<char> buffer(1 << 20);
    std::setvbuf(out, buffer.data(), _IOFBF, buffer.size());
    for (int r = 0; r < rings; ++r) {
        const double theta = M_PI * (double(r) + 0.5) / double(rings);
        for (int c = 0; c < columns; ++c) {
            const double phi = 2.0 * M_PI * double(c) / double(columns);
            std::fprintf(out, "v %.4f %.4f %.4f\n", radius * std::sin(theta) * std::cos(phi),
                         radius * std::cos(theta), radius * std::sin(theta) * std::sin(phi));
        }
    }
    for (int r = 0; r + 1 < rings; ++r) {
        for (int c = 0; c < columns; ++c) {
            const int a = r * columns + c + 1;
            const int b = r * columns + (c + 1) % columns + 1;
            const int d = a + columns;
            const int e = b + columns;
            std::fprintf(out, "f %d %d %d\nf %d %d %d\n", a, d, b, b, d, e);
        }
    }
    return std::fclose(out) == 0;
}

struct Options
{
    int rate = 1000;
    int seconds = 30;
    QSize size{1093, 848};
    bool models = false;
    bool alone = false;
    int from = 2000;
    int to = 3200000;
    double keep = 0.95;
    int runs = 3;
    int refine = 3;
    QString screenshot;
    QString load;
};

void printHeader(const char* what, QQuickView* stage, int samplesAsked)
{
    std::printf("%s, window stage %dx%d (%d samples asked, %d granted), graphics API %s, render loop %s\n", what,
                stage->width(), stage->height(), samplesAsked, stage->format().samples(),
                apiName(stage->rendererInterface()->graphicsApi()),
                qEnvironmentVariableIsSet("QSG_RENDER_LOOP") ? qPrintable(qEnvironmentVariable("QSG_RENDER_LOOP"))
                                                             : "default");
}

int measureStream(QApplication& app, const Options& options, int samples)
{
    // Declared before the windows: the render thread reports into them until the stage is gone.
    FrameCounter counter;
    std::atomic<long> ticks{0};
    // Intervals between redraw ticks (GUI thread), to tell a late timer from a slow frame.
    double lastTickS = 0;
    double longestTickGapS = 0;

    // The whole program: the main window connects to the emulated module through its port dialog,
    // identifies it and opens the 3D window from its menu; its view timer feeds the 3D window.
    DeviceEmulator device;
    DeviceEmulator::Settings settings = device.settings();
    settings.rateHz = options.rate;
    device.setSettings(settings);
    device.setFrameKind(frame_encoder::FrameKind::Full91);
    device.setRateHz(options.rate);
    std::unique_ptr<form_base> mainWindow;
    std::unique_ptr<form_threed> alone;
    std::unique_ptr<StreamFeed> feed;
    form_threed* window = nullptr;
    if (options.alone) {
        alone = std::make_unique<form_threed>();
        window = alone.get();
        feed = std::make_unique<StreamFeed>(window, &device);
        // At rate 0 nothing streams: what an idle window draws.
        if (options.rate > 0 && !feed->start()) {
            std::fprintf(stderr, "the emulated device did not start\n");
            return 1;
        }
    } else {
        if (!device.start()) {
            std::fprintf(stderr, "the emulated device did not start\n");
            return 1;
        }
        mainWindow = std::make_unique<form_base>();
        QList<mw_test::Box> boxes;
        mw_test::scriptBoxes(*mainWindow, &boxes);
        mainWindow->show();
        mw_test::connectThroughDialog(*mainWindow, device.portName());
        FormBaseProbe probe(*mainWindow);
        if (!probe.linkUp() || !probe.productInfoKnown()) {
            std::fprintf(stderr, "the main window did not connect to the emulated device\n");
            return 1;
        }
        probe.action("action3D_view")->trigger();
        window = probe.threed();
    }
    window->resize(options.size);
    window->show();
    QQuickView* stage = stageOf(*window);
    if (!stage) {
        std::fprintf(stderr, "the 3D window has no stage\n");
        return 1;
    }
    counter.attach(stage);
    QObject::connect(window->findChild<AttitudeBackend*>(), &AttitudeBackend::orientationChanged,
                     [&] {
                         ticks.fetch_add(1);
                         const double now = nowSeconds();
                         if (lastTickS > 0)
                             longestTickGapS = std::max(longestTickGapS, now - lastTickS);
                         lastTickS = now;
                     });
    qint64 payloads = 0;
    QObject* port = options.alone ? nullptr : FormBaseProbe(*mainWindow).port();
    if (port)
        QObject::connect(static_cast<QxUartPort*>(port), &QxUartPort::kbootRecv, window, [&payloads] { ++payloads; });

    long framesAtStart = 0;
    long ticksAtStart = 0;
    qint64 publishedAtStart = 0;
    double guiAtStart = 0, processAtStart = 0, wallAtStart = 0;
    auto published = [&] { return feed ? feed->framesPublished : payloads; };
    QTimer::singleShot(kWarmUpMs, Qt::PreciseTimer, [&] {
        counter.restart();
        framesAtStart = counter.frames();
        ticksAtStart = ticks.load();
        longestTickGapS = 0;
        publishedAtStart = published();
        guiAtStart = clockSeconds(CLOCK_THREAD_CPUTIME_ID);
        processAtStart = clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
        wallAtStart = nowSeconds();
        QTimer::singleShot(options.seconds * 1000, Qt::PreciseTimer, [&] {
            const double wall = nowSeconds() - wallAtStart;
            const long frames = counter.frames() - framesAtStart;
            const FrameCounter::Stats spent = counter.stats();
            printHeader(options.alone ? "3D window alone" : "3D window beside the main window", stage, samples);
            std::printf("device: 0x91, %d frames per second; view timer %d ms, window redraw timer %d ms\n",
                        options.rate, kViewTimerMs, form_threed::kReplotIntervalMs);
            std::printf("measured over %.2f s:\n", wall);
            std::printf("  frames received per second %.1f\n", double(published() - publishedAtStart) / wall);
            std::printf("  redraw ticks per second    %.1f (longest interval %.1f ms)\n",
                        double(ticks.load() - ticksAtStart) / wall, 1000.0 * longestTickGapS);
            std::printf("  frames drawn per second    %.1f\n", double(frames) / wall);
            std::printf("  time per frame, sync to swap %.1f ms median, %.1f ms mean, %.1f ms p90, %.1f ms worst\n",
                        spent.medianMs, spent.meanMs, spent.p90Ms, spent.worstMs);
            const double gui = clockSeconds(CLOCK_THREAD_CPUTIME_ID) - guiAtStart;
            const double process = clockSeconds(CLOCK_PROCESS_CPUTIME_ID) - processAtStart;
            std::printf("  GUI thread busy            %.1f %%\n", 100.0 * gui / wall);
            std::printf("  whole process CPU          %.1f %% of one core\n", 100.0 * process / wall);
            // Holds across loads where the rates do not: a loaded machine draws fewer frames.
            std::printf("  CPU per drawn frame        %.1f ms (whole process), %.1f ms (GUI thread)\n",
                        frames > 0 ? 1000.0 * process / double(frames) : 0.0,
                        frames > 0 ? 1000.0 * gui / double(frames) : 0.0);
            std::fflush(stdout);
            if (!options.screenshot.isEmpty())
                stage->grabWindow().save(options.screenshot);
            app.quit();
        });
    });
    const int result = app.exec();
    if (feed)
        feed->stop();
    if (mainWindow)
        mainWindow->close();
    return result;
}

// Runs the event loop for `ms`.
void runFor(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int measureModels(const Options& options, int samples)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    FrameCounter counter; // before the window: the render thread reports into it
    form_threed window;
    window.resize(options.size);
    window.show();
    QQuickView* stage = stageOf(window);
    AttitudeBackend* backend = window.findChild<AttitudeBackend*>();
    if (!stage || !backend) {
        std::fprintf(stderr, "the 3D window has no stage\n");
        return 1;
    }
    counter.attach(stage);
    TurningFeed feed(&window);
    runFor(kWarmUpMs);

    const double redrawRate = 1000.0 / form_threed::kReplotIntervalMs;
    printHeader("3D window, generated models", stage, samples);
    std::printf("a model keeps the redraw rate when it is drawn at %.0f %% of %.1f frames/s or more, in the best\n"
                "of %d runs (other processes on the machine slow the renderer down now and then)\n",
                100.0 * options.keep, redrawRate, options.runs);
    std::printf("%10s %10s %9s %9s %22s\n", "vertices", "triangles", "file MiB", "frames/s",
                "ms per frame: median p90");

    // Each run draws the model for the measuring period; the best run counts.
    auto measure = [&]() -> std::pair<double, FrameCounter::Stats> {
        double bestFps = 0;
        FrameCounter::Stats best;
        for (int run = 0; run < options.runs; ++run) {
            runFor(1000);
            counter.restart();
            const long framesAtStart = counter.frames();
            const double wallStart = nowSeconds();
            runFor(options.seconds * 1000);
            const double fps = double(counter.frames() - framesAtStart) / (nowSeconds() - wallStart);
            if (fps > bestFps) {
                bestFps = fps;
                best = counter.stats();
            }
        }
        return {bestFps, best};
    };
    auto report = [](int vertices, int triangles, double fileMiB, double fps, const FrameCounter::Stats& spent) {
        std::printf("%10d %10d %9.1f %9.1f %14.1f %7.1f\n", vertices, triangles, fileMiB, fps, spent.medianMs,
                    spent.p90Ms);
        std::fflush(stdout);
    };

    const auto [empty, emptySpent] = measure();
    report(0, 0, 0.0, empty, emptySpent);
    int kept = 0;
    int missed = 0;
    // Draws a model of about `target` vertices: whether it keeps the rate, and its vertex count
    // (0 when the scene could not draw it).
    auto drawModel = [&](int target, bool* keeps) -> int {
        const QString path = dir.filePath(QStringLiteral("sphere_%1.obj").arg(target));
        if (!writeSphere(path, target)) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(path));
            return 0;
        }
        // Read here and held while the stage draws it, so that the scene's geometry takes this
        // read and the counts are known.
        QString reason;
        std::shared_ptr<const ObjMeshData> mesh = ObjMeshLoader::load(path, &reason);
        QObject* holder = stage->rootObject()->findChild<QObject*>(QStringLiteral("objRuntimeLoader"));
        if (mesh)
            backend->setObjSource(QUrl::fromLocalFile(path));
        int vertices = 0;
        if (mesh && holder && holder->property("status").toInt() == 1) { // Ready
            const auto [fps, spent] = measure();
            report(mesh->vertexCount, mesh->triangleCount, double(QFileInfo(path).size()) / (1024.0 * 1024.0), fps,
                   spent);
            *keeps = fps >= options.keep * redrawRate;
            vertices = mesh->vertexCount;
        } else {
            std::printf("%10d: the scene did not draw the model %s\n", target, qPrintable(reason));
        }
        backend->setObjSource(QUrl());
        mesh.reset();
        ObjMeshLoader::clearCache();
        QFile::remove(path);
        return vertices;
    };

    // Doubling up to the first size that misses the rate, then halving the step between the last
    // size kept and that one.
    int keptTarget = 0;
    int missedTarget = 0;
    for (int target = options.from; target <= options.to; target *= 2) {
        bool keeps = false;
        const int vertices = drawModel(target, &keeps);
        if (vertices == 0)
            return 1;
        if (!keeps) {
            missed = vertices;
            missedTarget = target;
            break;
        }
        kept = vertices;
        keptTarget = target;
    }
    for (int step = 0; step < options.refine && missedTarget > 0 && missedTarget - keptTarget > 1; ++step) {
        const int target = (keptTarget + missedTarget) / 2;
        bool keeps = false;
        const int vertices = drawModel(target, &keeps);
        if (vertices == 0)
            return 1;
        if (keeps) {
            kept = vertices;
            keptTarget = target;
        } else {
            missed = vertices;
            missedTarget = target;
        }
    }
    std::printf("empty stage: %.1f frames/s\n", empty);
    if (missed > 0)
        std::printf("bound: the redraw rate holds up to %d vertices and is missed at %d\n", kept, missed);
    else
        std::printf("bound: the redraw rate holds up to %d vertices, the largest size measured\n", kept);
    std::fflush(stdout);
    if (!options.screenshot.isEmpty())
        stage->grabWindow().save(options.screenshot);
    return 0;
}

// Chooses `path` through the window's Load File while the pose turns, and reports how long the
// model took to settle, whether it was taken, and how the window kept up meanwhile: the longest
// the GUI thread left a 5 ms timer waiting, and the frames drawn.
int measureLoad(const Options& options, int samples)
{
    FrameCounter counter; // before the window: the render thread reports into it
    form_threed window;
    QString refusal;
    form_threed::Prompts prompts;
    prompts.openFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return options.load; };
    prompts.warning = [&](QWidget*, const QString&, const QString& text) { refusal = text; };
    window.setPrompts(prompts);
    window.resize(options.size);
    window.show();
    QQuickView* stage = stageOf(window);
    AttitudeBackend* backend = window.findChild<AttitudeBackend*>();
    auto* status = window.findChild<QLabel*>(QStringLiteral("LabelModelStatus"));
    auto* load = window.findChild<QPushButton*>(QStringLiteral("BNTLoad"));
    if (!stage || !backend || !status || !load) {
        std::fprintf(stderr, "the 3D window has no stage\n");
        return 1;
    }
    counter.attach(stage);
    TurningFeed feed(&window);
    runFor(kWarmUpMs);

    QElapsedTimer sinceTick;
    qint64 longestGapMs = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        longestGapMs = std::max(longestGapMs, sinceTick.restart());
    });
    const QUrl before = backend->objSource();
    const long framesBefore = counter.frames();
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    probe.start(5);
    load->click();
    const qint64 clickMs = clock.elapsed();
    bool shot = options.screenshot.isEmpty();
    while (!status->isHidden() && clock.elapsed() < 600000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The window as the X server shows it, a moment into the read.
        if (!shot && clock.elapsed() > 300) {
            window.screen()->grabWindow(0).copy(window.frameGeometry()).save(options.screenshot);
            shot = true;
        }
    }
    const double settledS = double(clock.elapsed()) / 1000.0;
    const double fps = double(counter.frames() - framesBefore) / std::max(settledS, 1e-3);
    probe.stop();

    printHeader("3D window, loading a model", stage, samples);
    std::printf("file: %s (%.1f MiB)\n", qPrintable(options.load),
                double(QFileInfo(options.load).size()) / (1024.0 * 1024.0));
    std::printf("  the click returned after     %lld ms\n", static_cast<long long>(clickMs));
    std::printf("  settled after                %.2f s\n", settledS);
    std::printf("  longest GUI thread stall     %lld ms (a 5 ms timer's longest wait)\n",
                static_cast<long long>(longestGapMs));
    std::printf("  frames drawn per second      %.1f while loading\n", fps);
    if (!refusal.isEmpty())
        std::printf("  refused: %s\n", qPrintable(refusal));
    else if (backend->objSource() != before)
        std::printf("  loaded: the stage shows %s\n", qPrintable(backend->objSource().toString()));
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // Before the application object, as the program's start-up does.
    live_view_measures::applyProgramStartup(argc, argv);

    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"rate", "Frames per second from the device (default 1000; with --alone, 0 streams nothing).",
                      "hz", "1000"});
    parser.addOption({"seconds", "Measuring period in seconds (default 30; per run of a model size 4).", "s"});
    parser.addOption({"size", "Window size (default 1093x848, the window's own).", "WxH", "1093x848"});
    parser.addOption({"samples", "Surface samples of the window (default 6, as the program).", "n", "6"});
    parser.addOption({"alone", "Without the main window: a loop of its own hands the 3D window the attitudes."});
    parser.addOption({"models", "Draw generated models of growing vertex counts and find the bound."});
    parser.addOption({"from", "Smallest model, in vertices (default 2000); each next one doubles.", "n", "2000"});
    parser.addOption({"to", "Largest model, in vertices (default 3200000).", "n", "3200000"});
    parser.addOption({"keep", "Share of the redraw rate a model must keep (default 0.95).", "x", "0.95"});
    parser.addOption({"runs", "Runs per model size, the best one counts (default 3).", "n", "3"});
    parser.addOption({"refine", "Sizes tried between the last one kept and the first one missed (default 3).", "n",
                      "3"});
    parser.addOption({"load", "Load this model file through the window's Load File and report how the window kept up.",
                      "file"});
    parser.addOption({"sphere", "Load a generated model of about this many vertices (as --load does).", "n"});
    parser.addOption({"screenshot", "Save the stage as a PNG at the end.", "file"});
    parser.process(app);

    Options options;
    options.models = parser.isSet("models");
    options.alone = parser.isSet("alone");
    options.rate = std::max(0, parser.value("rate").toInt());
    options.seconds = std::max(1, parser.isSet("seconds") ? parser.value("seconds").toInt() : options.models ? 4 : 30);
    const QStringList size = parser.value("size").split('x');
    if (QSize wanted(size.value(0).toInt(), size.value(1).toInt()); wanted.isValid())
        options.size = wanted;
    options.from = std::max(100, parser.value("from").toInt());
    options.to = std::max(options.from, parser.value("to").toInt());
    options.keep = std::clamp(parser.value("keep").toDouble(), 0.1, 1.0);
    options.runs = std::max(1, parser.value("runs").toInt());
    options.refine = std::max(0, parser.value("refine").toInt());
    options.screenshot = parser.value("screenshot");
    options.load = parser.value("load");

    QTemporaryDir sphereDir;
    if (parser.isSet("sphere")) {
        options.load = sphereDir.filePath(QStringLiteral("sphere.obj"));
        if (!writeSphere(options.load, std::max(100, parser.value("sphere").toInt()))) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(options.load));
            return 1;
        }
    }
    const int samples = QSurfaceFormat::defaultFormat().samples();
    if (!options.load.isEmpty())
        return measureLoad(options, samples);
    return options.models ? measureModels(options, samples) : measureStream(app, options, samples);
}
