// The whole road into the spectrum: a simulated device streams full records through a pseudo
// terminal, the real port thread, decoder and dispatcher hand the selected node to appendData
// as the main window does, and the window's worker turns the device's slow sway into a spectrum
// whose dominant peak lies at the sway's frequency. Every ninth frame carries NaN and infinity,
// which must not show anywhere.

#include "device_emulator.h"
#include "fft_chart_bridge.h"
#include "form_fftchart.h"
#include "imu_parser.h"
#include "qx_uart_port.h"
#include "stream_dispatcher.h"
#include "test_main_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

// 512 samples at 100 Hz take 5.1 s to arrive; a loaded machine gets ample slack.
constexpr int kFillTimeoutMs = 60000;
constexpr int kWaitMs = 15000;

} // namespace

class TestFormFftChartStream : public QObject
{
    Q_OBJECT

private slots:
    void emulatedDeviceSwayEndsAsTheDominantPeak();
};

void TestFormFftChartStream::emulatedDeviceSwayEndsAsTheDominantPeak()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("FFTChartView\\.qml errors")));
    // The emulated device sways on acceleration x and y with 0.2 g at 0.5 Hz (z: 1 g and 0.05 g
    // at 1 Hz), at 100 frames per second.
    constexpr int kRateHz = 100;
    constexpr double kSwayHz = 0.5;
    constexpr double kSwayMg = 200.0;
    registerStreamMetaTypes();
    DeviceEmulator device;
    device.setFrameKind(frame_encoder::FrameKind::Full91);
    device.setRateHz(kRateHz);
    device.setNonFiniteEvery(9);
    QVERIFY(device.start());

    form_fftchart form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, kWaitMs));
    QCOMPARE(form.fftSize(), 512);

    ImuParser parser;
    StreamDispatcher dispatcher;
    auto port = std::make_unique<QxUartPort>();
    QxUartPort* portPtr = port.get();
    connect(portPtr, &QxUartPort::kbootRecv, &dispatcher, [&, portPtr](const QByteArray& payload) {
        dispatcher.setMeasuredFrameRate(portPtr->framesPerSecond());
        dispatcher.publishFrame(parser.parseFrame(payload));
    });
    connect(&dispatcher, &StreamDispatcher::selectedNodeChanged, &form, [&](const node_data_t& node) {
        form.appendData(node, int(dispatcher.snapshot().measuredFrameRate));
    });
    QVERIFY(port->openUART(device.portName(), 921600));

    QTRY_VERIFY_WITH_TIMEOUT(form.timestampSamples().isFull(), kFillTimeoutMs);
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BTN_start")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(form.measuredBatchCount() >= 2, kWaitMs);
    port->closeUART();

    // The device's time stamps (10 ms apart) give the rate until the port has counted a second of
    // frames; from then on the count rules, which wanders a little when frames arrive in bursts.
    const QList<double> stamps = form.timestampSamples().toList();
    for (qsizetype i = 1; i < stamps.size(); ++i)
        QVERIFY(stamps[i] > stamps[i - 1]);
    FftChartBridge* backend = form.chartBackend();
    QVERIFY2(std::abs(backend->sampleRate() - kRateHz) <= kRateHz / 7,
             qPrintable(QString::number(backend->sampleRate())));

    // 512 samples hold 2.56 sway periods: the peak lies within a bin (0.2 Hz) of the sway, its
    // amplitude within the scalloping of the rectangular window.
    const QString axis = backend->dominantPeakAxis();
    QVERIFY2(axis == QLatin1String("X") || axis == QLatin1String("Y"), qPrintable(axis));
    const double bin = double(kRateHz) / form.fftSize();
    QVERIFY2(std::fabs(backend->dominantPeakFrequency() - kSwayHz) <= bin,
             qPrintable(QString::number(backend->dominantPeakFrequency())));
    QVERIFY2(backend->dominantPeakAmplitude() > 0.6 * kSwayMg && backend->dominantPeakAmplitude() < 1.1 * kSwayMg,
             qPrintable(QString::number(backend->dominantPeakAmplitude())));

    // The faulty frames reached the window as zeros: every spectrum and figure stays finite.
    for (int a = 0; a < 3; ++a) {
        for (const QPointF& p : backend->getPoints(a))
            QVERIFY(std::isfinite(p.y()));
    }
    QVERIFY(std::isfinite(form.normRmse()));
    const QString status = form.findChild<QLabel*>(QStringLiteral("label_frq"))->text();
    QVERIFY2(!status.contains(QLatin1String("nan"), Qt::CaseInsensitive), qPrintable(status));
    QVERIFY2(!status.contains(QLatin1String("inf"), Qt::CaseInsensitive), qPrintable(status));
}

TAVIK_TEST_MAIN_WIDGETS(TestFormFftChartStream)
#include "tst_form_fftchart_stream.moc"
