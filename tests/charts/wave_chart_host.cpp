/*
 * Loads a QML chart into a QQuickView embedded in a plain widget and gives tests C++ access to
 * what it built. The constructor does all the loading; the getters then look up the root item, and
 * from it the chart, axes and series, afresh on each call. A failed load leaves no root, so these
 * lookups give null or an empty rectangle.
 */
#include "wave_chart_host.h"

#include "shared_qml_engine.h"
#include "wave_plot_axis.h"
#include "wave_plot_series.h"

#include <QJSValue>
#include <QQuickItem>
#include <QQuickView>
#include <QVBoxLayout>
#include <QtTest>

WaveChartHost::WaveChartHost(QObject* backend, QSize size, bool showTitle)
{
    auto* layout = new QVBoxLayout(&host_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    view_ = new QQuickView(sharedQmlEngine(), nullptr);
    view_->setResizeMode(QQuickView::SizeRootObjectToView);
    view_->setColor(Qt::white);
    // Must precede setSource(), which creates the root object with these values already set for
    // its first bindings.
    view_->setInitialProperties({{QStringLiteral("backend"), QVariant::fromValue(backend)},
                                 {QStringLiteral("showTitle"), showTitle}});
    view_->setSource(QUrl(QStringLiteral("qrc:/qml/WaveChartView.qml")));
    if (view_->status() == QQuickView::Error)
        qWarning() << "WaveChartView.qml errors:" << view_->errors();

    // The container takes ownership of the view, and host_ owns the container, so the defaulted
    // destructor frees both.
    QWidget* container = QWidget::createWindowContainer(view_, &host_);
    container->setFocusPolicy(Qt::StrongFocus);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addWidget(container);
    host_.resize(size);
}

WaveChartHost::~WaveChartHost() = default;

bool WaveChartHost::show()
{
    if (!root())
        return false;
    host_.show();
    // Waits on the embedded view, not host_; a 10 s time-out also gives false.
    return QTest::qWaitForWindowExposed(view_, 10000);
}

QQuickItem* WaveChartHost::root() const
{
    return view_->rootObject();
}

QObject* WaveChartHost::chart() const
{
    return root() ? root()->findChild<QObject*>(QStringLiteral("waveChart")) : nullptr;
}

WavePlotAxis* WaveChartHost::timeAxis() const
{
    return chart() ? chart()->property("axisX").value<WavePlotAxis*>() : nullptr;
}

WavePlotAxis* WaveChartHost::valueAxis() const
{
    return chart() ? chart()->property("axisY").value<WavePlotAxis*>() : nullptr;
}

WavePlotSeries* WaveChartHost::series(int channel) const
{
    if (!root())
        return nullptr;
    // An index past the end yields undefined, hence null: channel 4 of a four-entry list, for
    // example.
    const QJSValue list = root()->property("seriesList").value<QJSValue>();
    return qobject_cast<WavePlotSeries*>(list.property(quint32(channel)).toQObject());
}

QRectF WaveChartHost::plotArea() const
{
    return chart() ? chart()->property("plotArea").toRectF() : QRectF();
}

double WaveChartHost::property(const char* name) const
{
    return root()->property(name).toDouble();
}

QImage WaveChartHost::grab() const
{
    return view_->grabWindow();
}
