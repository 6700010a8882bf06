#pragma once

#include "fft_chart_bridge.h"

class QAbstractSeries;

// The spectrum backend as the Qt Charts view needs it: FftChartBridge plus the bulk hand-over of
// the spectra to the view's line series. A point list does not pass through QML (per-point
// appends are far too slow for 4096-point spectra); the view hands its series over instead.
// Kept apart from FftChartBridge so that the analysis builds and is tested without Qt Charts.
class FftChartSeriesBridge : public FftChartBridge
{
    Q_OBJECT

public:
    // Series index of the resultant spectrum in updateSeries; 0 ... 2 are the axes X, Y, Z.
    static constexpr int kResultantSeries = kAxisCount;

    explicit FftChartSeriesBridge(QObject* parent = nullptr);
    ~FftChartSeriesBridge() override;

    // Replaces every point of `series` (an XY series) by the spectrum `index` in one call. Returns
    // the number of points, or -1 when `series` is not an XY series or the index is unknown, in
    // which case the series is left as it is.
    Q_INVOKABLE int updateSeries(QAbstractSeries* series, int index) const;
};
