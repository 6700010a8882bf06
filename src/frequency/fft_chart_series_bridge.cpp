#include "fft_chart_series_bridge.h"

#include <QAbstractSeries>
#include <QXYSeries>

FftChartSeriesBridge::FftChartSeriesBridge(QObject* parent)
    : FftChartBridge(parent)
{
}

FftChartSeriesBridge::~FftChartSeriesBridge() = default;

int FftChartSeriesBridge::updateSeries(QAbstractSeries* series, int index) const
{
    auto* xy = qobject_cast<QXYSeries*>(series);
    if (!xy || index < 0 || index > kResultantSeries)
        return -1;
    // The lists are implicitly shared: the series takes the backend's points without a copy.
    const QList<QPointF> points = index == kResultantSeries ? getResultantPoints() : getPoints(index);
    xy->replace(points);
    return int(points.size());
}
