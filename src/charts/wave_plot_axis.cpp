/*
 * Each setter stores its value through one template and emits the shared changed() signal, on
 * which the plot holding the axis lays itself out again.
 */
#include "wave_plot_axis.h"

WavePlotAxis::WavePlotAxis(QObject* parent)
    : QObject(parent)
{
}

template <typename T> void WavePlotAxis::assign(T& field, const T& value)
{
    // An equal value stops here, so a binding that evaluates to the same result starts no new
    // layout.
    if (field == value)
        return;
    field = value;
    emit changed();
}

void WavePlotAxis::setMin(double value) { assign(min_, value); }
void WavePlotAxis::setMax(double value) { assign(max_, value); }
void WavePlotAxis::setTickAnchor(double value) { assign(tickAnchor_, value); }
void WavePlotAxis::setTickInterval(double value) { assign(tickInterval_, value); }
void WavePlotAxis::setTickSteps(const QList<double>& steps) { assign(tickSteps_, steps); }
void WavePlotAxis::setMinorTickCount(int count) { assign(minorTickCount_, count); }
void WavePlotAxis::setLabelFormat(const QString& format) { assign(labelFormat_, format); }
void WavePlotAxis::setTitleText(const QString& text) { assign(titleText_, text); }
void WavePlotAxis::setColor(const QColor& color) { assign(color_, color); }
void WavePlotAxis::setLabelsColor(const QColor& color) { assign(labelsColor_, color); }
void WavePlotAxis::setGridLineColor(const QColor& color) { assign(gridLineColor_, color); }
void WavePlotAxis::setMinorGridLineColor(const QColor& color) { assign(minorGridLineColor_, color); }

// The plot calls this from inside its layout. The separate signal matters: changed() would ask for
// another layout each time the interval moves.
void WavePlotAxis::setShownTickInterval(double interval)
{
    if (shownTickInterval_ == interval)
        return;
    shownTickInterval_ = interval;
    emit shownTickIntervalChanged();
}
