// The spectrum window as its user and the main window see it: the controls and their limits, the
// texts and a language switch, the worker thread across show, hide and close, a known signal
// fed through appendData that ends as a spectrum with its peak where it belongs, whole axis
// labels at every zoom of the window's default size in English and Japanese, and the controls'
// texts whole in every language.

#include "app_language_manager.h"
#include "fft.h"
#include "fft_chart_bridge.h"
#include "form_fftchart.h"
#include "fft_axis_labels.h"
#include "test_language.h"
#include "test_main_widgets.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QThread>
#include <QTimer>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// Upper limit for the waits on a condition. They return as soon as the condition holds, so a
// generous limit costs time only in a test that is failing.
constexpr int kWaitMs = 15000;
constexpr double kPi = 3.14159265358979323846;

// Finds a child by object name and by type, and ends the program when there is none, so callers
// use the result without a null check. The default type, QWidget, lets code that walks a mixed
// list of controls look them up by name alone.
template<typename T = QWidget>
T* child(const form_fftchart& form, const char* name)
{
    T* widget = form.findChild<T*>(QLatin1String(name));
    // QVERIFY cannot stand here, because on failure it returns without a value and this function
    // must return one. qFatal ends the whole test program, not just the current test.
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

// The timer is recognised by its interval, since it is looked up without a name. The first match
// wins, so a second direct child timer with the same interval would make the result ambiguous.
// Returns null when none matches, and the callers do not check for that.
QTimer* tickTimer(const form_fftchart& form)
{
    // Direct children only, so that timers belonging to the controls inside the window are not
    // taken for the analysis tick.
    for (QTimer* timer : form.findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (timer->interval() == form_fftchart::kTickIntervalMs)
            return timer;
    }
    return nullptr;
}

// Shows the window for the first time or again, and succeeds only when it is exposed and its
// worker thread and chart backend exist. Tests that use those pointers call this first, because
// they are null before the first show and after a close.
bool showWindow(form_fftchart& form)
{
    form.show();
    return QTest::qWaitForWindowExposed(&form, kWaitMs) && form.fftThread() && form.chartBackend();
}

// Puts the same three values into the acceleration and the angular velocity, so a test feeds the
// same signal whichever quantity is selected.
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
    // The container of the QML view is taken to be the last item of the layout. If the layout is
    // absent or empty this stays null, and the plain grab is returned without the chart.
    QWidget* container = layout && layout->count() > 0 ? layout->itemAt(layout->count() - 1)->widget() : nullptr;
    if (container && form.chartView()) {
        QPainter painter(&image);
        const QImage chart = form.chartView()->grabWindow();
        // The container's origin is mapped into window coordinates because it may sit inside
        // nested parents. Drawing into a target rectangle also scales the view's image to the
        // container's size, should the two differ.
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

// The top row, left to right.
constexpr const char* kRowControls[] = {"label_2",       "CB_fft_cal_point", "CB_type",   "label_y_axis_max",
                                        "SB_y_axis_max", "label_window",     "CB_window", "label_hold",
                                        "CB_hold",       "BTN_start"};

// Fills the option by hand because QComboBox::initStyleOption is protected. The text is a
// parameter, so an item that is not the current one can be measured too.
QStyleOptionComboBox comboOption(const QComboBox* box, const QString& text)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.currentText = text;
    option.subControls = QStyle::SC_All;
    return option;
}

// The controls of the top row whose text would not show whole, each with what it needs: a combo
// must hold its widest item with the style's frame and arrow (as its size hint counts them) and
// its current text in its text field, a button its text, the spin box its longest value, a label
// its text; and each lies inside the window.
QStringList cutControls(const form_fftchart& form)
{
    QStringList cut;
    // Records a control only when it needs more than it has, so an exact fit passes. A 118 px wide
    // combo that needs 120 px is reported as: CB_type "Angular Velocity": 120 px in 118.
    const auto report = [&](const QWidget* widget, const QString& text, int needed, int has) {
        if (needed > has)
            cut.append(QStringLiteral("%1 \"%2\": %3 px in %4").arg(widget->objectName(), text).arg(needed).arg(has));
    };
    for (const char* name : {"CB_fft_cal_point", "CB_type", "CB_window", "CB_hold"}) {
        const QComboBox* box = combo(form, name);
        const QFontMetrics metrics(box->font());
        // Measures each item and not just the current one, so a combo that would be cut after
        // another choice is found without choosing it.
        for (const QString& text : items(box)) {
            const QStyleOptionComboBox option = comboOption(box, text);
            const QSize contents(metrics.horizontalAdvance(text), metrics.height());
            // The style adds its frame and arrow to the bare text size, and that total is compared
            // with the full width of the box.
            report(box, text, box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, box).width(),
                   box->width());
        }
        // Second check of the combo, from the other side: the style says how wide the text field
        // really is at the present geometry. The total width can be enough while the field itself
        // is narrower than the text, so both checks are needed.
        QStyleOptionComboBox option = comboOption(box, box->currentText());
        option.rect = box->rect();
        const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
        report(box, box->currentText(), metrics.horizontalAdvance(box->currentText()), field.width());
    }
    const auto* button = child<QPushButton>(form, "BTN_start");
    QStyleOptionButton buttonOption;
    buttonOption.initFrom(button);
    buttonOption.text = button->text();
    const QFontMetrics buttonMetrics(button->font());
    const QSize buttonText(buttonMetrics.horizontalAdvance(button->text()), buttonMetrics.height());
    report(button, button->text(),
           button->style()->sizeFromContents(QStyle::CT_PushButton, &buttonOption, buttonText, button).width(),
           button->width());
    const auto* spin = child<QDoubleSpinBox>(form, "SB_y_axis_max");
    // The current text serves only the message. The needed width comes from the spin box's own
    // size hint, which is worked out from its range and not from the value shown now.
    report(spin, spin->text(), spin->minimumSizeHint().width(), spin->width());
    for (const char* name : {"label_2", "label_y_axis_max", "label_window", "label_hold"}) {
        const auto* label = child<QLabel>(form, name);
        // contentsRect leaves out the label's margins, so the text is compared with the room it is
        // really drawn in.
        report(label, label->text(), QFontMetrics(label->font()).horizontalAdvance(label->text()),
               label->contentsRect().width());
    }
    // A control can be wide enough and still be pushed over the window's edge, so position is
    // checked apart from width. isVisible is false while the window is hidden, so the form must be
    // shown before this function is called.
    for (const char* name : kRowControls) {
        const QWidget* widget = child(form, name);
        const QRect inWindow(widget->mapTo(&form, QPoint(0, 0)), widget->size());
        if (!widget->isVisible() || !form.rect().contains(inWindow))
            cut.append(QStringLiteral("%1 outside the window").arg(widget->objectName()));
    }
    return cut;
}

// Marks every text of the window's translation context, so that a retranslation shows.
class MarkingTranslator : public QTranslator
{
public:
    // No translation file is loaded, so the base class would report an empty translator.
    // installTranslator then returns false and sends no language change, and the window would
    // never retranslate.
    bool isEmpty() const override { return false; }
    // Wraps the source text in angle brackets, so "Hann" becomes "<Hann>". For another context it
    // returns a null string, which makes Qt go on to the next translator and at last to the source
    // text.
    QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation)
        Q_UNUSED(n)
        if (qstrcmp(context, "form_fftchart") != 0)
            return QString();
        // The source is read as UTF-8 because the chart titles contain a dash outside ASCII.
        return QStringLiteral("<") + QString::fromUtf8(source) + QStringLiteral(">");
    }
};

} // namespace

// Each test builds its own window, so no selection or sample passes from one test to the next. A
// slot whose name ends in _data supplies the rows for the slot of the same name without that
// ending.
class TestFormFftChart : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this before each test function, and before each row of a test with data.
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
    void zoomedAxisLabelsStayWhole_data();
    void zoomedAxisLabelsStayWhole();
    void controlRowShowsEveryTextWhole_data();
    void controlRowShowsEveryTextWhole();
};

// The patterns hold only until the end of the current test function, so they are set here anew
// each time and not once for the whole run.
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
    // Compared with the form's own text and not with a literal, so this checks that the label
    // shows the guide, whatever its wording is.
    QCOMPARE(child<QLabel>(form, "label_chart_guide")->text(), form.currentChartInteractionGuide());
    QCOMPARE(combo(form, "CB_window")->toolTip(), QStringLiteral("Select the window function applied before the FFT."));

    // Nothing heavy exists before the first show.
    QVERIFY(!form.fftThread());
    QVERIFY(!form.fftWorker());
    QVERIFY(!form.chartBackend());
    QVERIFY(!form.isChartInitialized());
    // The timer itself already exists after construction and is merely stopped. The thread, the
    // worker and the backend above do not exist yet.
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
    // The former 16000 lies above the new limit of 4000. A value merely clamped to the range would
    // read 4000, so 2000 shows that the quantity's own maximum was loaded.
    QCOMPARE(spin->value(), 2000.0);
    QCOMPARE(backend->chartTitle(), QStringLiteral("FFT \u2014 Angular Velocity (deg/s)"));
    QCOMPARE(backend->valueAxisTitle(), QStringLiteral("Value (deg/s)"));
    QCOMPARE(backend->yAxisMax(), 2000.0);

    // Each quantity keeps its own maximum.
    spin->setValue(1500);
    combo(form, "CB_type")->setCurrentIndex(0);
    // The range was narrowed to 4000 and 1500 was typed in between. If either had leaked into the
    // stored acceleration maximum, 16000 would not come back.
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
    // Both spies are made after the window is shown, so signals sent while it opens are not
    // counted.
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
    // Changing the amplitude maximum must not ask for an axis reset, or the user would lose the
    // frequency zoom with each step of the spin box.
    QCOMPARE(resets.count(), 0);
}

void TestFormFftChart::startRunsOneTickAtOnceAndPauseStops()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    auto* button = child<QPushButton>(form, "BTN_start");
    QSignalSpy requests(&form, &form_fftchart::start_fft_cal);
    QSignalSpy resets(form.chartBackend(), &FftChartBridge::xAxisResetRequested);
    // Gives the analysis one sample to work on. None is added later, so the ticks that follow run
    // on this same sample.
    form.appendData(sample(0, 0, 1, 10), 100);

    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(button->text(), QStringLiteral("Pause"));
    QVERIFY(tickTimer(form)->isActive());
    // One request for each of the three axes makes a batch. The count is read without returning to
    // the event loop, so the click itself must have run the tick.
    QCOMPARE(requests.count(), 3);  // at once, before any timer tick
    QCOMPARE(resets.count(), 1);
    // The click accounts for just one batch, so a second finished one proves that the timer
    // carries on.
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
    // Each control appears once with the window shown and once hidden. The chosen index differs
    // from the control's default in each row, since setting the current index again would send no
    // change.
    for (bool shown : {true, false}) {
        const char* state = shown ? "shown" : "hidden";
        // The sizes start at 8 and double, so index 9 is 8 * 2^9 = 4096. The default of 512 is
        // index 6.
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
    // Runs one tick without pressing Start. The form lives in this thread, so the call is direct,
    // and since the timer stays stopped the batch count ends at exactly 1.
    QMetaObject::invokeMethod(&form, "onTimer50ms");
    QTRY_VERIFY_WITH_TIMEOUT(form.measuredBatchCount() == 1, kWaitMs);
    // A spectrum holds half as many points as the transform has samples: the default size of 512
    // gives 256.
    QCOMPARE(form.chartBackend()->getPoints(0).size(), 256);
    if (!shown)
        form.hide();
    // Made after the first batch and after hiding, so it counts only what the control change below
    // causes.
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
        // While shown, one change asks for one axis reset and drops the samples, the sample rate,
        // the batch count and the drawn points, because old results do not fit the new setting.
        QCOMPARE(resets.count(), 1);
        QVERIFY(form.timestampSamples().isEmpty());
        QCOMPARE(form.sampleRate(), 0);
        QCOMPARE(form.measuredBatchCount(), 0);
        QVERIFY(form.chartBackend()->getPoints(0).isEmpty());
        // Read straight after the change with no wait, so the worker must have its new size and
        // window by the time setCurrentIndex returns.
        QCOMPARE(form.fftWorker()->size(), form.fftSize());
        QCOMPARE(int(form.fftWorker()->windowType()), form.windowTypeIndex());
    } else {
        QCOMPARE(resets.count(), 0);
        // Hidden, the new selection is stored but the analysis is left alone: the five samples
        // from 10 to 50 ms, the rate of 100 and the drawn points all stay.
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
    // QPointer turns null when its object is deleted, so the checks after the close can see that
    // the objects are gone without touching freed memory.
    QPointer<QThread> thread = form.fftThread();
    QPointer<FftTrans> worker = form.fftWorker();
    QPointer<FftChartBridge> backend = form.chartBackend();
    QPointer<QQuickView> view = form.chartView();
    QVERIFY(thread->isRunning());
    QVERIFY(thread != QThread::currentThread());
    // The worker's slots run in the thread it belongs to, so this is what keeps the calculation
    // off the interface thread.
    QCOMPARE(worker->thread(), thread.data());
    QVERIFY(view);

    // Hidden (the link went down): everything is kept.
    form.appendData(sample(0, 0, 1, 10), 100);
    form.hide();
    QVERIFY(thread && thread->isRunning());
    // The same objects are expected and not merely some non-null ones: hiding must neither delete
    // nor rebuild them.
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
    // Started on purpose before the close, so that the checks below can show the close stopping
    // the timer and putting the button back to Start.
    QTest::mouseClick(child<QPushButton>(form, "BTN_start"), Qt::LeftButton);
    QVERIFY(tickTimer(form)->isActive());

    form.close();
    // Checked with no event loop in between, so close must have ended and deleted the thread
    // before it returned.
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
    // This is a new worker, made after the close. It must be given the stored selections, since
    // the combo boxes did not change and send no signal that would pass them on.
    QCOMPARE(form.fftWorker()->size(), 1024);
    QCOMPARE(form.fftWorker()->windowType(), FftWindowType::Blackman);
    QCOMPARE(form.holdModeIndex(), 1);
    QCOMPARE(form.chartBackend()->fftSize(), 1024);
    QCOMPARE(form.chartBackend()->windowName(), QStringLiteral("Blackman"));

    // The main window deletes it without a close: the destructor joins the thread too.
    auto owned = std::make_unique<form_fftchart>();
    QVERIFY(showWindow(*owned));
    QPointer<QThread> ownedThread = owned->fftThread();
    // Destroys a window that is still shown. Deleting a QThread that is still running aborts the
    // program, so the destructor has to end the thread first.
    owned.reset();
    QVERIFY(ownedThread.isNull());
}

void TestFormFftChart::closeWaitsForACalculationInProgress()
{
    form_fftchart form;
    QVERIFY(showWindow(form));
    // The largest size is chosen to give the worker the longest calculation, and the loop below
    // fills the whole window of 8192 samples at 1 ms steps, which matches the rate of 1000.
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("8192"));
    for (int i = 0; i < 8192; ++i)
        form.appendData(sample(std::sin(i * 0.1f), 0, 1, uint32_t(i + 1)), 1000);
    QPointer<FftTrans> worker = form.fftWorker();
    QMetaObject::invokeMethod(&form, "onTimer50ms");
    // Checks that the tick really started a batch, without which the close below would have
    // nothing to wait for.
    QVERIFY(form.isBatchInFlight());
    form.close();
    QVERIFY(worker.isNull());
    QVERIFY(!form.isBatchInFlight());
    // Whatever the worker answered before it ended is stale now.
    QCoreApplication::processEvents();
    // A late answer delivered by processEvents must not be counted, or results from before the
    // close would show up in the next session.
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

    // Made after hiding, so the requests sent by the click on Start are not counted.
    QSignalSpy requests(&form, &form_fftchart::start_fft_cal);
    form.appendData(sample(0.1f, 0, 1, 110), 100);
    // Six requests are two full batches of three axes, so the timer has ticked more than once
    // while hidden.
    QTRY_VERIFY_WITH_TIMEOUT(requests.count() >= 6, kWaitMs);
    // The sample at 110 ms came while the window was hidden and is not taken in. The ticks go on
    // with the ten samples from 10 to 100 ms, and the list in the last request has the same
    // length.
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
    // Each selection differs from its default, so a retranslation that refills the combo boxes and
    // falls back to the first item would be noticed.
    combo(form, "CB_fft_cal_point")->setCurrentText(QStringLiteral("2048"));
    combo(form, "CB_type")->setCurrentIndex(1);
    combo(form, "CB_window")->setCurrentIndex(1);
    combo(form, "CB_hold")->setCurrentIndex(2);
    child<QDoubleSpinBox>(form, "SB_y_axis_max")->setValue(1234);
    for (uint32_t t = 10; t <= 50; t += 10)
        form.appendData(sample(1, 2, 3, t), 100);

    MarkingTranslator translator;
    // The checks below rely on the language change that a successful install sends, so a refusal
    // has to stop the test here.
    QVERIFY(QCoreApplication::installTranslator(&translator));
    QTRY_COMPARE_WITH_TIMEOUT(form.windowTitle(), QStringLiteral("<FFT Analysis>"), kWaitMs);

    QCOMPARE(combo(form, "CB_type")->currentText(), QStringLiteral("<Angular Velocity>"));
    QCOMPARE(items(combo(form, "CB_window")).first(), QStringLiteral("<Rectangular>"));
    QCOMPARE(combo(form, "CB_hold")->currentText(), QStringLiteral("<Avg Hold>"));
    QCOMPARE(child<QLabel>(form, "label_hold")->text(), QStringLiteral("<Hold:>"));
    // Only the beginning is compared, because the rest of this text carries measured numbers.
    QVERIFY(child<QLabel>(form, "label_frq")->text().startsWith(QLatin1String("<Sample Frequency:")));
    QVERIFY(child<QLabel>(form, "label_chart_guide")->toolTip().startsWith(QLatin1String("<Hover")));
    QCOMPARE(child<QPushButton>(form, "BTN_start")->text(), QStringLiteral("<Start>"));
    // The unit is translated together with its leading space, so the mark stands before the space.
    QCOMPARE(child<QDoubleSpinBox>(form, "SB_y_axis_max")->suffix(), QStringLiteral("< deg/s>"));
    QCOMPARE(form.chartBackend()->chartTitle(), QStringLiteral("<FFT \u2014 Angular Velocity (deg/s)>"));
    QCOMPARE(form.chartBackend()->windowName(), QStringLiteral("<Hann>"));

    // Same selections, same maxima; the analysis starts afresh and the size never passed as 0.
    QCOMPARE(combo(form, "CB_fft_cal_point")->currentText(), QStringLiteral("2048"));
    QCOMPARE(form.fftSize(), 2048);
    QCOMPARE(form.fftWorker()->size(), 2048);
    // The sample buffer must keep the selected size as well. If refilling the size box had passed
    // on an empty choice, the capacity could differ although the box shows 2048 again.
    QCOMPARE(form.axisSamples(0).capacity, 2048);
    QCOMPARE(int(form.quantityIndex()), 1);
    QCOMPARE(form.windowTypeIndex(), 1);
    QCOMPARE(form.holdModeIndex(), 2);
    QCOMPARE(child<QDoubleSpinBox>(form, "SB_y_axis_max")->value(), 1234.0);
    QCOMPARE(form.chartBackend()->yAxisMax(), 1234.0);
    QVERIFY(form.timestampSamples().isEmpty());

    // Removing the translator sends a second language change, which tests the way back to the
    // source texts.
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
    // A bin is 400 / 1024 = 0.390625 Hz wide here, so 50 Hz is exactly bin 128. Anyone changing
    // size, rate or frequency in a row with the 1e-3 tolerance must keep the tone on a whole bin.
    QTest::newRow("acc y, Hann") << 0 << 1 << "Hann" << 1024 << 400 << 1 << 50.0 << 0.2 << 1e-3 << false;
    // 100 / 256 is again 0.390625 Hz, which puts 12.5 Hz on bin 32. The amplitude of 300 is in
    // deg/s and is compared unscaled.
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
    // The controls are set before any sample is fed, because a change while the window is shown
    // drops the samples collected so far.
    combo(form, "CB_type")->setCurrentIndex(quantity);
    combo(form, "CB_window")->setCurrentIndex(window);
    combo(form, "CB_fft_cal_point")->setCurrentText(QString::number(size));
    // Accelerations go in as g and are shown in mG, so 0.5 g is expected as 500. Angular velocity
    // keeps its unit.
    const double scale = quantity == 0 ? 1000.0 : 1.0;
    // Leaves room above the peak, so it can be seen whole in the screenshot: 0.5 g gives an axis
    // maximum of 750 mG.
    child<QDoubleSpinBox>(form, "SB_y_axis_max")->setValue(amplitude * scale * 1.5);

    // The device's own time stamps; more samples than the window holds, so the oldest slide out.
    for (int i = 0; i < size + 37; ++i) {
        float v[3] = {0, 0, 0};
        v[axis] = float(amplitude * std::sin(2.0 * kPi * frequency * i / rate));
        // The constant goes to the axis two places on, modulo three, which is never the axis of
        // the tone. For X it is Z.
        if (gravity)
            v[(axis + 2) % 3] = 1.0f;
        // Stamps are whole milliseconds starting at 1000. At a rate of 400 the 2.5 ms step is cut
        // to whole numbers, giving 1000, 1002, 1005, 1007, so the steps alternate between 2 and 3
        // ms.
        form.appendData(sample(v[0], v[1], v[2], uint32_t(1000 + (i * 1000) / rate)), rate);
    }
    QTest::mouseClick(child<QPushButton>(form, "BTN_start"), Qt::LeftButton);
    FftChartBridge* backend = form.chartBackend();
    QTRY_VERIFY_WITH_TIMEOUT(form.measuredBatchCount() >= 1, kWaitMs);
    // The second click pauses the timer, so no further tick is started while the results are read.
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
    // The tolerance also tells the kinds of row apart. A tone on a bin must be found to within
    // 1e-6 Hz. The 123.4 Hz tone lies near bin 252.7, where a bin is 1000 / 2048 = 0.488 Hz, so it
    // may be off by one bin width.
    QVERIFY2(std::fabs(backend->dominantPeakFrequency() - frequency) <= (tolerance < 0.01 ? 1e-6 : bin),
             qPrintable(QString::number(backend->dominantPeakFrequency(), 'f', 6)));
    const double expected = amplitude * scale;
    // Relative to the expected value: 500 mG with 1e-3 allows 0.5 mG either way, and 50 mG with
    // 0.15 allows 7.5 mG.
    QVERIFY2(std::fabs(backend->dominantPeakAmplitude() - expected) <= tolerance * expected,
             qPrintable(QString::number(backend->dominantPeakAmplitude(), 'f', 6)));

    // Turns the row's name into a file name: "acc x, Blackman, off-bin" becomes
    // "acc-x-blackman-off-bin".
    const QString name = QString::fromLatin1(QTest::currentDataTag())
                             .toLower()
                             .replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-"));
    saveScreenshot(form, QStringLiteral("form_fftchart-") + name);
}

void TestFormFftChart::zoomedAxisLabelsStayWhole_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "EN";
    QTest::newRow("Japanese") << "JA";
}

// The window at its default 800 x 600, opened after a language switch (so the chart takes that
// language's font), zoomed with the wheel as a user reads a spectrum: at every step each tick
// label of both axes is whole, with no more ticks than the tick rule's.
void TestFormFftChart::zoomedAxisLabelsStayWhole()
{
    QFETCH(QString, language);
    const tavik_test::InterfaceLanguage interfaceLanguage(language);
    QVERIFY(interfaceLanguage.ok());

    form_fftchart form;
    QVERIFY(showWindow(form));
    QCOMPARE(form.size(), QSize(800, 600));
    FftChartBridge* backend = form.chartBackend();
    const double nyquist = 100;
    const double bin = nyquist / 256;
    QList<QPointF> points;
    // A bell-shaped peak of height 8200 around 55.5 Hz, given straight to the backend. Start is
    // not pressed in this test, so no calculated spectrum replaces it.
    for (int k = 0; k < 256; ++k)
        points.append(QPointF(k * bin, 8200 * std::exp(-std::pow((k * bin - 55.5) / 3.0, 2.0))));
    // The figures agree with each other: 200 / 512 = 0.390625 Hz is the bin, and half of 200 is
    // the Nyquist frequency of 100. The frame data and the three axes are set first and then
    // committed together.
    backend->setFrameMeta({512, 200, bin, nyquist, QStringLiteral("Hann")});
    for (int axis = 0; axis < 3; ++axis)
        backend->setFftResult(axis, points, nyquist);
    backend->commitResults();

    QQuickView* view = form.chartView();
    QQuickItem* root = view->rootObject();
    QQuickItem* surface = root->findChild<QQuickItem*>(QStringLiteral("chartSurface"));
    QChart* chart = fft_axis_labels::chartOf(root->findChild<QQuickItem*>(QStringLiteral("spectrumChart")));
    // The items are found by their QML object names, so renaming one of them in the document ends
    // the test here and not with a null pointer further on.
    QVERIFY(surface && chart);
    // The chart draws in the language's font.
    for (QAbstractAxis* axis : chart->axes())
        QCOMPARE(axis->labelsFont().family(), AppLanguageManager::instance()->resolvedFontFamily());

    const auto wheelAtCentre = [&](Qt::KeyboardModifiers modifiers) {
        QVariant plot;
        // The plot area is asked for at each turn of the wheel, because it can move when the axis
        // labels change their width.
        QMetaObject::invokeMethod(root, "plotAreaBounds", Q_RETURN_ARG(QVariant, plot));
        const QPointF at = surface->mapToScene(plot.toRectF().center());
        // An angle delta of 120 is one notch of an ordinary wheel. The event is sent directly to
        // the view, so the real mouse pointer plays no part.
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(view, &event);
    };
    const auto labelsWhole = [&](const QString& step) {
        QString failure;
        // Polls, because the labels may be laid out only some time after the zoom. The second axis
        // is looked at once the first is whole, and the last failure is kept for the warning.
        const bool whole = QTest::qWaitFor([&] {
            failure = fft_axis_labels::checkAxis(root, 0);
            if (failure.isEmpty())
                failure = fft_axis_labels::checkAxis(root, 1);
            return failure.isEmpty();
        }, kWaitMs);
        if (!whole)
            qWarning().noquote() << step << failure;
        // Saved whether the check passed or not, so a failing step can be looked at as well.
        saveScreenshot(form, QStringLiteral("axis-labels-%1-%2").arg(language.toLower(), step));
        return whole;
    };

    QVERIFY(labelsWhole(QStringLiteral("full")));
    // Ctrl and the wheel: the frequency axis, from 100 Hz down to its smallest span of 1.5625 Hz.
    // On the way the rule's own ticks would be cut (0.5 Hz over 6.25 Hz, 0.2 Hz over 3.125 Hz).
    int thinned = 0;
    // Six steps halve the span from 100 Hz to 100 / 64 = 1.5625 Hz, passing 6.25 Hz after the
    // fourth and 3.125 Hz after the fifth.
    for (int step = 1; step <= 6; ++step) {
        wheelAtCentre(Qt::ControlModifier);
        QVERIFY(labelsWhole(QStringLiteral("frequency-%1").arg(step)));
        QVariant rule;
        const double span = root->property("xViewMax").toDouble() - root->property("xViewMin").toDouble();
        QMetaObject::invokeMethod(root, "niceTickInterval", Q_RETURN_ARG(QVariant, rule), Q_ARG(QVariant, span));
        // Adds 1 when the chart's tick interval is wider than the plain rule gives for this span,
        // that is, when ticks were left out to keep the labels whole.
        thinned += chart->axes(Qt::Horizontal).first()->property("tickInterval").toDouble() > rule.toDouble();
    }
    // Without at least one such step the labels would have fitted anyway, and the thinning of
    // ticks would have gone untested.
    QVERIFY(thinned > 0);
    QCOMPARE(root->property("xViewMax").toDouble() - root->property("xViewMin").toDouble(), 1.5625);
    // The wheel alone: the amplitude axis, down to spans with decimals.
    for (int step = 1; step <= 14; ++step) {
        // No modifier is held, so the same wheel notch now acts on the amplitude axis while the
        // frequency axis stays at its smallest span.
        wheelAtCentre(Qt::NoModifier);
        QVERIFY(labelsWhole(QStringLiteral("amplitude-%1").arg(step)));
    }
}

void TestFormFftChart::controlRowShowsEveryTextWhole_data()
{
    QTest::addColumn<QString>("language");
    for (const char* language : {"EN", "CN", "TC", "JA", "KO"})
        QTest::newRow(language) << language;
}

// At the default 800 x 600, in each language's texts and font, every control of the top row shows
// its text whole, whichever item is chosen and in either state of the Start button; and so it
// stays when the language is switched while the window is open.
void TestFormFftChart::controlRowShowsEveryTextWhole()
{
    QFETCH(QString, language);
    const tavik_test::InterfaceLanguage interfaceLanguage(language);
    QVERIFY(interfaceLanguage.ok());
    AppLanguageManager* manager = AppLanguageManager::instance();

    form_fftchart form;
    QVERIFY(showWindow(form));
    QCOMPARE(form.size(), QSize(800, 600));
    // The first look is at the row as it opens, with the default items and the button on Start.
    QStringList cut = cutControls(form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));

    combo(form, "CB_type")->setCurrentIndex(1);
    combo(form, "CB_fft_cal_point")->setCurrentIndex(10);
    QTest::mouseClick(child<QPushButton>(form, "BTN_start"), Qt::LeftButton);
    // Makes sure the button has changed, so that the loops below measure the row with the Pause
    // text. The expected text comes from the installed translation, which lets one line serve each
    // language.
    QCOMPARE(child<QPushButton>(form, "BTN_start")->text(), QCoreApplication::translate("form_fftchart", "Pause"));
    for (int window = 0; window < combo(form, "CB_window")->count(); ++window) {
        combo(form, "CB_window")->setCurrentIndex(window);
        for (int hold = 0; hold < combo(form, "CB_hold")->count(); ++hold) {
            combo(form, "CB_hold")->setCurrentIndex(hold);
            // A new text only posts a layout request. Delivering it here brings the geometry up to
            // date before it is measured, with no timed wait.
            QCoreApplication::sendPostedEvents();  // the layout settles
            cut = cutControls(form);
            QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("window %1, hold %2: ").arg(window).arg(hold)
                                               + cut.join(QStringLiteral("; "))));
            // One picture from within the loops is enough. The one after them shows the last
            // window together with the last hold mode.
            if (window == 1 && hold == 0)
                saveScreenshot(form, QStringLiteral("control-row-%1-hann-live").arg(language.toLower()));
        }
    }
    saveScreenshot(form, QStringLiteral("control-row-%1-flat-top-avg-hold").arg(language.toLower()));

    // Switched while open: the texts change under the same controls.
    for (const char* other : {"EN", "CN", "TC", "JA", "KO"}) {
        QVERIFY(manager->setLanguage(QLatin1String(other)));
        // The quantity was set to index 1 above, so its translated name shows when the new texts
        // have arrived. The expected text is looked up anew at each poll.
        QTRY_COMPARE_WITH_TIMEOUT(combo(form, "CB_type")->currentText(),
                                  QCoreApplication::translate("form_fftchart", "Angular Velocity"), kWaitMs);
        QCoreApplication::sendPostedEvents();
        // The window must not grow to make room for longer texts, or the check below would pass on
        // a wider row than the default size offers.
        QCOMPARE(form.size(), QSize(800, 600));
        cut = cutControls(form);
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 after %2: ").arg(QLatin1String(other), language)
                                           + cut.join(QStringLiteral("; "))));
    }

    // With room for it, one line in the controls' order.
    QVERIFY(manager->setLanguage(language));
    QTRY_COMPARE_WITH_TIMEOUT(combo(form, "CB_type")->currentText(),
                              QCoreApplication::translate("form_fftchart", "Angular Velocity"), kWaitMs);
    form.resize(1200, 600);
    QTRY_COMPARE_WITH_TIMEOUT(form.width(), 1200, kWaitMs);
    QCoreApplication::sendPostedEvents();
    const QWidget* previous = nullptr;
    for (const char* name : kRowControls) {
        const QWidget* widget = child(form, name);
        if (previous) {
            // One pixel is allowed because the centres of controls with odd and even heights round
            // differently.
            QVERIFY(std::abs(widget->geometry().center().y() - previous->geometry().center().y()) <= 1);
            // QRect::right is x + width - 1, so neighbours that touch still pass and an overlap of
            // one pixel fails. geometry is relative to the parent, so the comparison requires the
            // controls to share one.
            QCOMPARE_GT(widget->x(), previous->geometry().right());
        }
        previous = widget;
    }
    cut = cutControls(form);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its moc output
// has to be included below, after the declaration.
TAVIK_TEST_MAIN_WIDGETS(TestFormFftChart)
#include "tst_form_fftchart.moc"
