#pragma once

#include "fft_chart_bridge.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QStringList>


namespace spectrum_test {

// A spectrum as the worker sends it: amplitudes at 0, df, 2 df, ...
inline QList<QPointF> spectrum(double df, const QList<double>& amplitudes)
{
    QList<QPointF> points;
    for (qsizetype k = 0; k < amplitudes.size(); ++k)
        points.append(QPointF(k * df, amplitudes[k]));
    return points;
}

inline QList<QPointF> silent(double df, int count)
{
    return spectrum(df, QList<double>(count, 0.0));
}

// One batch the way the spectrum window delivers it: three axes, then one commit.
inline void commit(FftChartBridge& bridge, const QList<QPointF>& x, const QList<QPointF>& y,
                   const QList<QPointF>& z, double maxFreq = 0.0)
{
    bridge.setFftResult(0, x, maxFreq);
    bridge.setFftResult(1, y, maxFreq);
    bridge.setFftResult(2, z, maxFreq);
    bridge.commitResults();
}

// A single clean peak of `amplitude` at `frequency` (a whole number of Hz) on one axis, silence on
// the others: the parabola through a peak with equal neighbours leaves it where it is, so the
// dominant peak is exactly (frequency, amplitude).
inline void commitPeak(FftChartBridge& bridge, int axis, int frequency, double amplitude, int bins = 301)
{
    QList<double> amplitudes(bins, 0.0);
    if (frequency > 0 && frequency < bins - 1)
        amplitudes[frequency] = amplitude;
    QList<QPointF> axes[3] = {silent(1.0, bins), silent(1.0, bins), silent(1.0, bins)};
    axes[axis] = spectrum(1.0, amplitudes);
    commit(bridge, axes[0], axes[1], axes[2], bins - 1);
}

// The backend's signals by name, in the order they were emitted.
class SignalLog
{
public:
    explicit SignalLog(FftChartBridge& bridge)
    {
        add(bridge, &FftChartBridge::fftDataChanged, "fftDataChanged");
        add(bridge, &FftChartBridge::chartTitleChanged, "chartTitleChanged");
        add(bridge, &FftChartBridge::viewConfigChanged, "viewConfigChanged");
        add(bridge, &FftChartBridge::xAxisResetRequested, "xAxisResetRequested");
        add(bridge, &FftChartBridge::frameMetaChanged, "frameMetaChanged");
        add(bridge, &FftChartBridge::peakAnalysisChanged, "peakAnalysisChanged");
        add(bridge, &FftChartBridge::analysisSummaryChanged, "analysisSummaryChanged");
        add(bridge, &FftChartBridge::alarmPresetChanged, "alarmPresetChanged");
        add(bridge, &FftChartBridge::alarmStateChanged, "alarmStateChanged");
        add(bridge, &FftChartBridge::telemetryChanged, "telemetryChanged");
        add(bridge, &FftChartBridge::exportStateChanged, "exportStateChanged");
    }

    QStringList names;

    int count(const char* name) const { return int(names.count(QLatin1String(name))); }
    void clear() { names.clear(); }

private:
    template<typename Signal>
    void add(FftChartBridge& bridge, Signal signal, const char* name)
    {
        QObject::connect(&bridge, signal, &context_, [this, name] { names.append(QLatin1String(name)); });
    }

    QObject context_; // ends the connections with the log
};

} // namespace spectrum_test
