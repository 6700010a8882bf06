// The spectrum window built without its QML document (this test links no QML resources): the
// view fails to load, which is reported once, and everything else goes on working.

#include "fft_chart_bridge.h"
#include "form_fftchart.h"
#include "test_main_widgets.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>

class TestFormFftChartNoView : public QObject
{
    Q_OBJECT

private slots:
    void missingViewIsReportedOnceAndTheWindowWorksOn();
};

void TestFormFftChartNoView::missingViewIsReportedOnceAndTheWindowWorksOn()
{
    const QRegularExpression report(QStringLiteral("^FFTChartView\\.qml errors:"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("FFTChartView\\.qml: No such file")));
    QTest::ignoreMessage(QtWarningMsg, report);
    QTest::failOnWarning(report);

    form_fftchart form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 10000));
    QVERIFY(form.isChartInitialized());  // an empty area where the chart would be
    QVERIFY(form.chartBackend());

    for (uint32_t t = 10; t <= 200; t += 10) {
        node_data_t node;
        node.timestampMs = t;
        form.appendData(node, 100);
    }
    QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("BTN_start")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(form.measuredBatchCount() >= 1, 10000);
    QCOMPARE(form.chartBackend()->getPoints(0).size(), 256);
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("label_frq"))->text(),
             QStringLiteral("Sample Frequency:100Hz, RMSE of Norm:0.00"));

    // A second show builds nothing new and so reports nothing new.
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form, 10000));
}

TAVIK_TEST_MAIN_WIDGETS(TestFormFftChartNoView)
#include "tst_form_fftchart_noview.moc"
