// Drives one live chart view as the sensor dashboard does and measures it: four channels at
// 1000 samples per second, fed in the small bursts a serial port delivers. Reports the frames the
// window drew per second and the share of wall time the GUI thread was busy (its CPU time), over
// a measuring period after a warm-up. Goal: 30 frames per second or more, GUI thread below 20 %.
//
//   xvfb-run -a -s '-screen 0 1280x1024x24' measure_wave_chart [--seconds N] [--size WxH]
//       [--screenshot file.png]

#include "live_view_measures.h"
#include "shared_qml_engine.h"
#include "wave_chart_bridge.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

constexpr unsigned kSampleRateHz = 1000;
// The port thread hands over what arrived every few milliseconds.
constexpr int kFeedIntervalMs = 4;
constexpr int kWarmUpMs = 2000;

using live_view_measures::apiName;

// Reads the clock of the calling thread, so both readings of a difference have to be taken on the
// GUI thread, as the timer callbacks in main do.
double threadCpuSeconds()
{
    return live_view_measures::clockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

// Sums over all threads of the process, so its share of wall time can exceed 100 % of one core.
double processCpuSeconds()
{
    return live_view_measures::clockSeconds(CLOCK_PROCESS_CPUTIME_ID);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({"seconds", "Measuring period in seconds (default 10).", "s", "10"});
    parser.addOption({"size", "Window size (default 1000x600).", "WxH", "1000x600"});
    parser.addOption({"screenshot", "Save the window as a PNG at the end.", "file"});
    parser.process(app);
    // Text that is not a number converts to 0 and is raised to 1, so the measuring period is never
    // empty.
    const int seconds = std::max(1, parser.value("seconds").toInt());
    const QStringList size = parser.value("size").split('x');
    const QSize windowSize(size.value(0).toInt(), size.value(1).toInt());

    // Declared before host, so it is destroyed after it: the view inside host keeps a plain
    // pointer to this object.
    WaveChartBridge bridge("acc");
    bridge.setFrameRate(kSampleRateHz);

    // The dashboards' way of hosting a view.
    QWidget host;
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* view = new QQuickView(sharedQmlEngine(), nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setColor(Qt::white);
    // Has to precede setSource, because initial properties are applied while the root object is
    // being created.
    view->setInitialProperties({{"backend", QVariant::fromValue<QObject*>(&bridge)}});
    view->setSource(QUrl("qrc:/qml/WaveChartView.qml"));
    if (view->status() == QQuickView::Error) {
        qWarning() << "WaveChartView.qml errors:" << view->errors();
        return 1;
    }
    // The container takes ownership of the view and is itself a child of host, so neither is
    // deleted by hand.
    QWidget* container = QWidget::createWindowContainer(view, &host);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(container);
    host.resize(windowSize.isValid() ? windowSize : QSize(1000, 600));
    host.show();

    // frameSwapped comes from the render thread when the scene graph renders on one.
    std::atomic<long> frames{0};
    // The direct connection counts in the emitting thread. A queued one would post an event to the
    // GUI thread for every frame and add to the load being measured.
    QObject::connect(view, &QQuickWindow::frameSwapped, view, [&frames] { frames.fetch_add(1); },
                     Qt::DirectConnection);
    long notifications = 0;
    QObject::connect(&bridge, &WaveChartBridge::dataChanged, [&notifications] { ++notifications; });

    QElapsedTimer clock;
    clock.start();
    qint64 samplesSent = 0;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feed, &QTimer::timeout, [&] {
        // The number of samples due comes from elapsed time, not from counted ticks, so a late
        // tick catches up and the average rate holds. With 8 samples sent, a tick at 12 ms sends
        // 4; one delayed to 50 ms sends 42.
        const qint64 due = clock.elapsed() * kSampleRateHz / 1000;
        for (; samplesSent < due; ++samplesSent) {
            const double t = double(samplesSent) / kSampleRateHz;
            const float x = float(2.0 * std::sin(2.0 * M_PI * 1.5 * t));
            // A ramp from -2 to 2 that jumps back every 4 seconds, giving the chart a steep edge
            // beside the two smooth waves.
            const float y = float(std::fmod(t, 4.0) - 2.0);
            const float z = float(1.0 + 0.5 * std::cos(2.0 * M_PI * 7.0 * t));
            const float values[4] = {x, y, z, std::sqrt(x * x + y * y + z * z)};
            // The last argument rises by one per sample, which matches a millisecond step only
            // while kSampleRateHz is 1000.
            bridge.pushSample(values, 4, unsigned(1 + samplesSent));
        }
    });
    feed.start(kFeedIntervalMs);

    // Baselines taken when the warm-up ends; the report subtracts them so that loading and the
    // first frames do not count.
    long framesAtStart = 0;
    long notificationsAtStart = 0;
    double guiCpuAtStart = 0.0;
    double processCpuAtStart = 0.0;
    qint64 wallAtStart = 0;
    // Takes its counter and clock readings before it prints or grabs the window, so that this work
    // stays out of the rates. They are divided by the wall time that really passed, not the
    // requested seconds: 1.5 s of GUI CPU over 10 s is 15 %.
    auto report = [&] {
        const double wall = double(clock.nsecsElapsed() - wallAtStart) / 1e9;
        const double guiBusy = (threadCpuSeconds() - guiCpuAtStart) / wall;
        const double processBusy = (processCpuSeconds() - processCpuAtStart) / wall;
        const double fps = double(frames.load() - framesAtStart) / wall;
        const double redraws = double(notifications - notificationsAtStart) / wall;
        // Relies on the loaded QML containing an object whose objectName is waveChart.
        const QRectF plot = view->rootObject()->findChild<QObject*>("waveChart")->property("plotArea").toRectF();

        std::printf("window %dx%d, plot %.0fx%.0f, graphics API %s, series on OpenGL: %s\n",
                    view->width(), view->height(), plot.width(), plot.height(),
                    apiName(view->rendererInterface()->graphicsApi()),
                    view->rendererInterface()->graphicsApi() == QSGRendererInterface::OpenGL ? "yes" : "no");
        // Covers the whole run since the feed clock started, warm-up included, unlike the figures
        // below it: a 10 s period reports about 12000 samples.
        std::printf("fed %lld samples of 4 channels (%.0f per second)\n", samplesSent,
                    double(samplesSent) / (double(clock.elapsed()) / 1000.0));
        std::printf("measured over %.2f s:\n", wall);
        std::printf("  frames drawn per second   %.1f\n", fps);
        std::printf("  data notifications per s  %.1f\n", redraws);
        std::printf("  GUI thread busy           %.1f %%\n", 100.0 * guiBusy);
        std::printf("  whole process CPU         %.1f %% of one core\n", 100.0 * processBusy);
        // Puts the figures out before the window grab, which can take a while.
        std::fflush(stdout);
        if (parser.isSet("screenshot"))
            view->grabWindow().save(parser.value("screenshot"));
        app.quit();
    };
    // The callbacks capture locals of main by reference, which stay alive because main remains in
    // exec until the report quits. The measuring timer is started only after the baselines are
    // stored, so the report cannot run without them.
    QTimer::singleShot(kWarmUpMs, Qt::PreciseTimer, [&] {
        framesAtStart = frames.load();
        notificationsAtStart = notifications;
        guiCpuAtStart = threadCpuSeconds();
        processCpuAtStart = processCpuSeconds();
        wallAtStart = clock.nsecsElapsed();
        QTimer::singleShot(seconds * 1000, Qt::PreciseTimer, report);
    });
    return app.exec();
}
