// The spectrum window as its user and the main window see it: the controls and their limits, the
// texts and a language switch, the worker thread across show, hide and close, and a known signal
// fed through appendData that ends as a spectrum with its peak where it belongs.

#include "fft.h"
#include "fft_chart_bridge.h"
#include "form_fftchart.h"
#include "test_main_widgets.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QQuickView>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kWaitMs = 15000;
constexpr double kPi = 3.14159265358979323846;

template<typename T = QWidget>
T* child(const form_fftchart& form, const char* name)
{
    T* widget = form.findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("no child %s", name);
    return widget;
}

QComboBox* combo(const form_fftchart& form, const char* name)
{
    return child<QComboBox>(form, name);
}

QStringList items(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list.append(box->itemText(i));
    return list;
}

QTimer* tickTimer(const form_fftchart& form)
{
    for (QTimer* timer : form.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == form_fftchart::kTickIntervalMs)
            return timer;
    }
    return nullptr;
}

bool showWindow(form_fftchart& form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form, kWaitMs) && form.fftThread() && form.chartBackend();
}

node_data_t sample(float x, float y, float z, uint32_t timestampMs)
{
    node_data_t node;
    node.timestampMs = timestampMs;
    node.acc[0] = node.gyr[0] = x;
    node.acc[1] = node.gyr[1] = y;
    node.acc[2] = node.gyr[2] = z;
    return node;
}

// The window with its QML view painted in (a widget grab leaves the window container empty).
QImage windowImage(form_fftchart& form)
{
    QImage image = form.grab().toImage();
    const auto* layout = form.findChild<QLayout*>(QStringLiteral("LayoutChart"));
    QWidget* container = layout && layout->count() > 0 ? layout->itemAt(layout->count() - 1)->widget() : nullptr;
    if (container && form.chartView()) {
        QPainter painter(&image);
        const QImage chart = form.chartView()->grabWindow();
        painter.drawImage(QRect(container->mapTo(&form, QPoint(0, 0)), container->size()), chart);
    }
    return image;
}

// Set TAVIK_SPECTRUM_SCREENSHOTS to a directory to look at what the tests saw.
void saveScreenshot(form_fftchart& form, const QString& name)
{
    const QString dir = qEnvironmentVariable("TAVIK_SPECTRUM_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QTest::qWait(200);  // let the view draw what it was given
    windowImage(form).save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Marks every text of the window's translation context, so that a retranslation shows.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "form_fftchart") != 0)
            return QString();
        return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
    }
};

} // namespace

class TestFormFftChart : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void constructedWindowIsATopLevelWithTheDefaults();
    void quantitySwitchChangesLimitsAndTitles();
    void amplitudeMaximumGoesToTheBackendWithoutAxisReset();
    void startRunsOneTickAtOnceAndPauseStops();
    void controlChangesResetTheAnalysisOnlyWhileShown_data();
    void controlChangesResetTheAnalysisOnlyWhileShown();
    void workerThreadLivesFromShowToClose();
    void closeWaitsForACalculationInProgress();
    void runningTimerKeepsTickingWhileHidden();
    void languageSwitchRetranslatesAndKeepsTheSelections();
    void knownSignalEndsAsItsPeak_data();
    void knownSignalEndsAsItsPeak();
};

void TestFormFftChart::init()
{
    // The view must load in every test: a broken document or backend hand-over fails here.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("FFTChartView\\.qml errors")));
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qrc:/qml/")));
}

void TestFormFftChart::constructedWindowIsATopLevelWithTheDefaults()
{
    form_fftchart form;
    QVERIFY(form.isWindow());
    QCOMPARE(form.windowTitle(), QStringLiteral("FFT Analysis"));
    QCOMPARE(form.objectName(), QStringLiteral("form_fftchart"));
    QCOMPARE(form.minimumSize(), QSize(800, 600));

    QCOMPARE(items(combo(form, "CB_fft_cal_point")),
             QStringList({"8", "16", "32", "64", "128", "256", "512", "1024", "2048", "4096", "8192"}));
    QCOMPARE(combo(form, "CB_fft_cal_point")->currentText(), QStringLiteral("512"));
    QCOMPARE(form.fftSize(), 512);
    QCOMPARE(items(combo(form, "CB_type")), QStringList({"Acceleration", "Angular Velocity"}));
    QCOMPARE(items(combo(form, "CB_window")), QStringList({"Rectangular", "Hann", "Hamming", "Blackman", "Flat Top"}));
    QCOMPARE(items(combo(form, "CB_hold")), QStringList({"Live", "Max Hold", "Avg Hold"}));
    QCOMPARE(combo(form, "CB_type")->currentIndex(), 0);
    QCOMPARE(combo(form, "CB_window")->currentIndex(), 0);
    QCOMPARE(combo(form, "CB_hold")->currentIndex(), 0);

    auto* spin = child<QDoubleSpinBox>(form, "SB_y_axis_max");
    QCOMPARE(spin->minimum(), 1.0);
    QCOMPARE(spin->maximum(), 32000.0);
    QCOMPARE(spin->singleStep(), 100.0);
    QCOMPARE(spin->suffix(), QStringLiteral(" mG"));
    QCOMPARE(spin->value(), 16000.0);

    QCOMPARE(child<QPushButton>(form, "BTN_start")->text(), QStringLiteral("Start"));
    QCOMPARE(child<QLabel>(form, "label_frq")->text(), QStringLiteral("Sample Frequency:0Hz, RMSE of Norm:0.00"));
    QCOMPARE(child<QLabel>(form, "label_hold")->text(), QStringLiteral("Hold:"));
    QCOMPARE(child<QLabel>(form, "label_2")->text(), QStringLiteral("Sample points:"));
    QCOMPARE(child<QLabel>(form, "label_window")->text(), QStringLiteral("Window:"));
    QCOMPARE(child<QLabel>(form, "label_y_axis_max")->text(), QStringLiteral("Amplitude Max:"));
    QCOMPARE(child<QLabel>(form, "label_chart_guide")->text(), form.currentChartInteractionGuide());
    QCOMPARE(combo(form, "CB_window")->toolTip(), QStringLiteral("Select the window function applied before the FFT."));

    // Nothing heavy exists before the first show.
    QVERIFY(!form.fftThread());
    QVERIFY(!form.fftWorker());
    QVERIFY(!form.chartBackend());
    QVERIFY(!form.isChartInitialized());
    QVERIFY(!tickTimer(form)->isActive());
}

void TestFormFftChart::quantitySwitchChangesLimitsAndTitles()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    FftChartBridge* backend = form.chartBackend();
    auto* spin = child<QDoubleSpinBox>(form, "SB_y_axis_max");
    QCOMPARE(backend->chartTitle(), QStringLiteral("FFT \u2014 Acceleration (mG)"));
    QCOMPARE(backend->valueAxisTitle(), QStringLiteral("Value (mG)"));
    QCOMPARE(backend->yAxisMax(), 16000.0);

    combo(form, "CB_type")->setCurrentIndex(1);
    QCOMPARE(spin->minimum(), 1.0);
    QCOMPARE(spin->maximum(), 4000.0);
    QCOMPARE(spin->singleStep(), 10.0);
    QCOMPARE(spin->suffix(), QStringLiteral(" deg/s"));
    QCOMPARE(spin->value(), 2000.0);
    QCOMPARE(backend->chartTitle(), QStringLiteral("FFT \u2014 Angular Velocity (deg/s)"));
    QCOMPARE(backend->valueAxisTitle(), QStringLiteral("Value (deg/s)"));
    QCOMPARE(backend->yAxisMax(), 2000.0);

    // Each quantity keeps its own maximum.
    spin->setValue(1500);
    combo(form, "CB_type")->setCurrentIndex(0);
    QCOMPARE(spin->value(), 16000.0);
    QCOMPARE(spin->maximum(), 32000.0);
    QCOMPARE(backend->yAxisMax(), 16000.0);
    combo(form, "CB_type")->setCurrentIndex(1);
    QCOMPARE(spin->value(), 1500.0);
    QCOMPARE(backend->yAxisMax(), 1500.0);
}

void TestFormFftChart::amplitudeMaximumGoesToTheBackendWithoutAxisReset()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    FftChartBridge* backend = form.chartBackend();
    auto* spin = child<QDoubleSpinBox>(form, "SB_y_axis_max");
    QSignalSpy config(backend, &FftChartBridge::viewConfigChanged);
    QSignalSpy resets(backend, &FftChartBridge::xAxisResetRequested);

    spin->setValue(16000);  // the stored value: nothing to do
    QCOMPARE(config.count(), 0);
    spin->setValue(1200);
    QCOMPARE(backend->yAxisMax(), 1200.0);
    QCOMPARE(form.currentYAxisMax(), 1200.0);
    QCOMPARE(config.count(), 1);
    spin->setValue(99999);  // the spin box keeps to the hard limit
    QCOMPARE(backend->yAxisMax(), 32000.0);
    QCOMPARE(resets.count(), 0);
}

void TestFormFftChart::startRunsOneTickAtOnceAndPauseStops()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    auto* button = child<QPushButton>(form, "BTN_start");
    QSignalSpy requests(&form, &form_fftchart::start_fft_cal);
    QSignalSpy resets(form.chartBackend(), &FftChartBridge::xAxisResetRequested);
    form.appendData(sample(0, 0, 1, 10), 100);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Pause"));
    QVERIFY(tickTimer(form)->isActive());
    QCOMPARE(requests.count(), 3);  // at once, before any timer tick
    QCOMPARE(resets.count(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(form.measuredBatchCount() >= 2, kWaitMs);  // and then on the timer

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Start"));
    QVERIFY(!tickTimer(form)->isActive());
}

void TestFormFftChart::controlChangesResetTheAnalysisOnlyWhileShown_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("shown");
    for (bool shown : {true, false}) {
        const char* state = shown ? "shown" : "hidden";
        QTest::addRow("size, %s", state) << "CB_fft_cal_point" << 9 << shown;
        QTest::addRow("quantity, %s", state) << "CB_type" << 1 << shown;
        QTest::addRow("window, %s", state) << "CB_window" << 4 << shown;
        QTest::addRow("hold, %s", state) << "CB_hold" << 2 << shown;
    }
}

void TestFormFftChart::controlChangesResetTheAnalysisOnlyWhileShown()
{
    QFETCH(QString, control);
    QFETCH(int, index);
    QFETCH(bool, shown);
    form_fftchart form;
    QVERIFY(showWindow(form));
    for (uint32_t t = 10; t <= 50; t += 10)
        form.appendData(sample(0.1f, 0.2f, 1.0f, t), 100);
    QMetaObject::invokeMethod(&form, "onTimer50ms");
    QTRY_VERIFY_WITH_TIMEOUT(form.measuredBatchCount() == 1, kWaitMs);
    QCOMPARE(form.chartBackend()->getPoints(0).size(), 256);
    if (!shown)
        form.hide();
    QSignalSpy resets(form.chartBackend(), &FftChartBridge::xAxisResetRequested);

    combo(form, qPrintable(control))->setCurrentIndex(index);

    if (control == QLatin1String("CB_fft_cal_point"))
        QCOMPARE(form.fftSize(), 4096);
    else if (control == QLatin1String("CB_type"))
        QCOMPARE(int(form.quantityIndex()), 1);
    else if (control == QLatin1String("CB_window"))
        QCOMPARE(form.windowTypeIndex(), 4);
    else
        QCOMPARE(form.holdModeIndex(), 2);

    if (shown) {
        QCOMPARE(resets.count(), 1);
        QVERIFY(form.timestampSamples().isEmpty());
        QCOMPARE(form.sampleRate(), 0);
        QCOMPARE(form.measuredBatchCount(), 0);
        QVERIFY(form.chartBackend()->getPoints(0).isEmpty());
        QCOMPARE(form.fftWorker()->size(), form.fftSize());
        QCOMPARE(int(form.fftWorker()->windowType()), form.windowTypeIndex());
    } else {
        QCOMPARE(resets.count(), 0);
        QCOMPARE(form.timestampSamples().count, 5);
        QCOMPARE(form.sampleRate(), 100);
        QCOMPARE(form.chartBackend()->getPoints(0).size(), 256);
        // The next show takes the stored selection.
        QVERIFY(showWindow(form));
        QVERIFY(form.timestampSamples().isEmpty());
        QCOMPARE(form.fftWorker()->size(), form.fftSize());
        QCOMPARE(int(form.fftWorker()->windowType()), form.windowTypeIndex());
    }
}

void TestFormFftChart::workerThreadLivesFromShowToClose()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    QPointer<QThread> thread = form.fftThread();
    QPointer<FftTrans> worker = form.fftWorker();
    QPointer<FftChartBridge> backend = form.chartBackend();
    QPointer<QQuickView> view = form.chartView();
    QVERIFY(thread->isRunning());
    QVERIFY(thread != QThread::currentThread());
    QCOMPARE(worker->thread(), thread.data());
    QVERIFY(view);

    // Hidden (the link went down): everything is kept.
    form.appendData(sample(0, 0, 1, 10), 100);
    form.hide();
    QVERIFY(thread && thread->isRunning());
    QCOMPARE(form.fftWorker(), worker.data());
    QCOMPARE(form.chartView(), view.data());
    // Shown again: the same worker and view, the analysis restarted.
    QVERIFY(showWindow(form));
    QCOMPARE(form.fftThread(), thread.data());
    QCOMPARE(form.chartBackend(), backend.data());
    QVERIFY(form.timestampSamples().isEmpty());

    // Selections made before a close hold after it.
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("1024"));
    combo(form, "CB_window")->setCurrentIndex(3);
    combo(form, "CB_hold")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(form, "BTN_start"), Qt::LeftButton);
    QVERIFY(tickTimer(form)->isActive());

    form.close();
    QVERIFY(thread.isNull());
    QVERIFY(worker.isNull());  // deleted with its thread's end
    QVERIFY(backend.isNull());
    QVERIFY(view.isNull());
    QVERIFY(!form.fftThread());
    QVERIFY(!form.isChartInitialized());
    QVERIFY(!tickTimer(form)->isActive());

    QVERIFY(showWindow(form));
    QVERIFY(form.fftThread()->isRunning());
    QVERIFY(form.isChartInitialized());
    QCOMPARE(child<QPushButton>(form, "BTN_start")->text(), QStringLiteral("Start"));
    QVERIFY(!tickTimer(form)->isActive());
    QCOMPARE(form.fftWorker()->size(), 1024);
    QCOMPARE(form.fftWorker()->windowType(), FftWindowType::Blackman);
    QCOMPARE(form.holdModeIndex(), 1);
    QCOMPARE(form.chartBackend()->fftSize(), 1024);
    QCOMPARE(form.chartBackend()->windowName(), QStringLiteral("Blackman"));

    // The main window deletes it without a close: the destructor joins the thread too.
    auto owned = std::make_unique<form_fftchart>();
    QVERIFY(showWindow(*owned));
    QPointer<QThread> ownedThread = owned->fftThread();
    owned.reset();
    QVERIFY(ownedThread.isNull());
}

void TestFormFftChart::closeWaitsForACalculationInProgress()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("8192"));
    for (int i = 0; i < 8192; ++i)
        form.appendData(sample(std::sin(i * 0.1f), 0, 1, uint32_t(i + 1)), 1000);
    QPointer<FftTrans> worker = form.fftWorker();
    QMetaObject::invokeMethod(&form, "onTimer50ms");
    QVERIFY(form.isBatchInFlight());
    form.close();
    QVERIFY(worker.isNull());
    QVERIFY(!form.isBatchInFlight());
    // Whatever the worker answered before it ended is stale now.
    QCoreApplication::processEvents();
    QCOMPARE(form.measuredBatchCount(), 0);
}

void TestFormFftChart::runningTimerKeepsTickingWhileHidden()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    for (uint32_t t = 10; t <= 100; t += 10)
        form.appendData(sample(0.1f, 0, 1, t), 100);
    QTest::mouseClick(child<QPushButton>(form, "BTN_start"), Qt::LeftButton);
    form.hide();

    QSignalSpy requests(&form, &form_fftchart::start_fft_cal);
    form.appendData(sample(0.1f, 0, 1, 110), 100);
    QTRY_VERIFY_WITH_TIMEOUT(requests.count() >= 6, kWaitMs);
    QCOMPARE(form.timestampSamples().count, 10);
    QCOMPARE(requests.last().at(3).value<QList<double>>().size(), 10);

    // Shown again it is still running, on fresh data.
    QVERIFY(showWindow(form));
    QVERIFY(tickTimer(form)->isActive());
    QCOMPARE(child<QPushButton>(form, "BTN_start")->text(), QStringLiteral("Pause"));
    QVERIFY(form.timestampSamples().isEmpty());
}

void TestFormFftChart::languageSwitchRetranslatesAndKeepsTheSelections()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("2048"));
    combo(form, "CB_type")->setCurrentIndex(1);
    combo(form, "CB_window")->setCurrentIndex(1);
    combo(form, "CB_hold")->setCurrentIndex(2);
    child<QDoubleSpinBox>(form, "SB_y_axis_max")->setValue(1234);
    for (uint32_t t = 10; t <= 50; t += 10)
        form.appendData(sample(1, 2, 3, t), 100);

    MarkingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE_WITH_TIMEOUT(form.windowTitle(), QStringLiteral("<FFT Analysis>"), kWaitMs);

    QCOMPARE(combo(form, "CB_type")->currentText(), QStringLiteral("<Angular Velocity>"));
    QCOMPARE(items(combo(form, "CB_window")).first(), QStringLiteral("<Rectangular>"));
    QCOMPARE(combo(form, "CB_hold")->currentText(), QStringLiteral("<Avg Hold>"));
    QCOMPARE(child<QLabel>(form, "label_hold")->text(), QStringLiteral("<Hold:>"));
    QVERIFY(child<QLabel>(form, "label_frq")->text().startsWith(QLatin1String("<Sample Frequency:")));
    QVERIFY(child<QLabel>(form, "label_chart_guide")->toolTip().startsWith(QLatin1String("<Hover")));
    QCOMPARE(child<QPushButton>(form, "BTN_start")->text(), QStringLiteral("<Start>"));
    QCOMPARE(child<QDoubleSpinBox>(form, "SB_y_axis_max")->suffix(), QStringLiteral("< deg/s>"));
    QCOMPARE(form.chartBackend()->chartTitle(), QStringLiteral("<FFT \u2014 Angular Velocity (deg/s)>"));
    QCOMPARE(form.chartBackend()->windowName(), QStringLiteral("<Hann>"));

    // Same selections, same maxima; the analysis starts afresh and the size never passed as 0.
    QCOMPARE(combo(form, "CB_fft_cal_point")->currentText(), QStringLiteral("2048"));
    QCOMPARE(form.fftSize(), 2048);
    QCOMPARE(form.fftWorker()->size(), 2048);
    QCOMPARE(form.axisSamples(0).capacity, 2048);
    QCOMPARE(int(form.quantityIndex()), 1);
    QCOMPARE(form.windowTypeIndex(), 1);
    QCOMPARE(form.holdModeIndex(), 2);
    QCOMPARE(child<QDoubleSpinBox>(form, "SB_y_axis_max")->value(), 1234.0);
    QCOMPARE(form.chartBackend()->yAxisMax(), 1234.0);
    QVERIFY(form.timestampSamples().isEmpty());

    QCoreApplication::removeTranslator(&translator);
    QTRY_COMPARE_WITH_TIMEOUT(form.windowTitle(), QStringLiteral("FFT Analysis"), kWaitMs);
    QCOMPARE(combo(form, "CB_type")->currentText(), QStringLiteral("Angular Velocity"));
}

void TestFormFftChart::knownSignalEndsAsItsPeak_data()
{
    QTest::addColumn<int>("quantity");
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("amplitude");  // in g or deg/s
    QTest::addColumn<double>("tolerance");  // relative, of the amplitude
    QTest::addColumn<bool>("gravity");      // 1 g on another axis

    // Bin-centred tones: every window gives the exact amplitude back (the coherent gain is undone
    // and the neighbours are symmetric), so the peak is exact. Only the rectangular window keeps
    // a constant out of bin 1; the others spread it there, where it would be the highest peak.
    QTest::newRow("acc x, rectangular") << 0 << 0 << "Rectangular" << 512 << 200 << 0 << 25.0 << 0.5 << 1e-3 << true;
    QTest::newRow("acc y, Hann") << 0 << 1 << "Hann" << 1024 << 400 << 1 << 50.0 << 0.2 << 1e-3 << false;
    QTest::newRow("gyr z, flat top") << 1 << 4 << "Flat Top" << 256 << 100 << 2 << 12.5 << 300.0 << 1e-3 << false;
    // Between two bins: within a bin of the tone, the amplitude within the window's scalloping.
    QTest::newRow("acc x, Blackman, off-bin")
        << 0 << 3 << "Blackman" << 2048 << 1000 << 0 << 123.4 << 0.05 << 0.15 << false;
}

void TestFormFftChart::knownSignalEndsAsItsPeak()
{
    QFETCH(int, quantity);
    QFETCH(int, window);
    QFETCH(QString, windowName);
    QFETCH(int, size);
    QFETCH(int, rate);
    QFETCH(int, axis);
    QFETCH(double, frequency);
    QFETCH(double, amplitude);
    QFETCH(double, tolerance);
    QFETCH(bool, gravity);

    form_fftchart form;
    form.resize(1100, 700);
    QVERIFY(showWindow(form));
    combo(form, "CB_type")->setCurrentIndex(quantity);
    combo(form, "CB_window")->setCurrentIndex(window);
    combo(form, "CB_fft_cal_point")->setCurrentText(QString::number(size));
    const double scale = quantity == 0 ? 1000.0 : 1.0;
    child<QDoubleSpinBox>(form, "SB_y_axis_max")->setValue(amplitude * scale * 1.5);

    // The device's own time stamps; more samples than the window holds, so the oldest slide out.
    for (int i = 0; i < size + 37; ++i) {
        float v[3] = {0, 0, 0};
        v[axis] = float(amplitude * std::sin(2.0 * kPi * frequency * i / rate));
        if (gravity)
            v[(axis + 2) % 3] = 1.0f;
        form.appendData(sample(v[0], v[1], v[2], uint32_t(1000 + (i * 1000) / rate)), rate);
    }
    QTest::mouseClick(child<QPushButton>(form, "BTN_start"), Qt::LeftButton);
    FftChartBridge* backend = form.chartBackend();
    QTRY_VERIFY_WITH_TIMEOUT(form.measuredBatchCount() >= 1, kWaitMs);
    QTest::mouseClick(child<QPushButton>(form, "BTN_start"), Qt::LeftButton);

    QCOMPARE(backend->fftSize(), size);
    QCOMPARE(backend->sampleRate(), rate);
    QCOMPARE(backend->frequencyResolution(), double(rate) / size);
    QCOMPARE(backend->nyquistFrequency(), rate * 0.5);
    QCOMPARE(backend->windowName(), windowName);
    QCOMPARE(backend->getPoints(axis).size(), size / 2);

    const char* names[3] = {"X", "Y", "Z"};
    QCOMPARE(backend->dominantPeakAxis(), QLatin1String(names[axis]));
    const double bin = double(rate) / size;
    QVERIFY2(std::fabs(backend->dominantPeakFrequency() - frequency) <= (tolerance < 0.01 ? 1e-6 : bin),
             qPrintable(QString::number(backend->dominantPeakFrequency(), 'f', 6)));
    const double expected = amplitude * scale;
    QVERIFY2(std::fabs(backend->dominantPeakAmplitude() - expected) <= tolerance * expected,
             qPrintable(QString::number(backend->dominantPeakAmplitude(), 'f', 6)));

    const QString name = QString::fromLatin1(QTest::currentDataTag())
                             .toLower()
                             .replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    saveScreenshot(form, QStringLiteral("form_fftchart-") + name);
}

TAVIK_TEST_MAIN_WIDGETS(TestFormFftChart)
#include "tst_form_fftchart.moc"
