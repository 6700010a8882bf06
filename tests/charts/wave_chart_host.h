#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QWidget>

class QQuickItem;
class QQuickView;
class WavePlotAxis;
class WavePlotSeries;

// Hosts one chart view the way the dashboards do: a QQuickView on the shared engine, the backend
// as an initial property, embedded in a widget through a window container.
class WaveChartHost
{
public:
    WaveChartHost(QObject* backend, QSize size, bool showTitle = true);
    ~WaveChartHost();

    // Shows the host and waits until the view is exposed; false when the view did not load.
    bool show();

    QWidget* widget() { return &host_; }
    QQuickView* view() const { return view_; }
    QQuickItem* root() const;
    QObject* chart() const;
    WavePlotAxis* timeAxis() const;
    WavePlotAxis* valueAxis() const;
    WavePlotSeries* series(int channel) const;
    QRectF plotArea() const;

    double property(const char* name) const;
    QImage grab() const;

private:
    QWidget host_;
    QQuickView* view_ = nullptr;
};
