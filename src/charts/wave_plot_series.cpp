/*
 * Holds one line's look and points, announcing restyling and new data through separate signals so
 * that a listener can tell them apart.
 */
#include "wave_plot_series.h"

WavePlotSeries::WavePlotSeries(QObject* parent)
    : QObject(parent)
{
}

void WavePlotSeries::setName(const QString& name)
{
    if (name_ == name)
        return;
    // Stored before the signal, so directly connected slots read the new name.
    name_ = name;
    emit appearanceChanged();
}

void WavePlotSeries::setColor(const QColor& color)
{
    if (color_ == color)
        return;
    color_ = color;
    emit appearanceChanged();
}

void WavePlotSeries::setWidth(double width)
{
    // Compared exactly: a NaN width never equals itself and signals every time.
    if (width_ == width)
        return;
    width_ = width;
    emit appearanceChanged();
}

void WavePlotSeries::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    emit appearanceChanged();
}

void WavePlotSeries::replace(const QList<QPointF>& points)
{
    // Not compared with the old points: even an equal or empty list is announced.
    points_ = points;
    emit pointsReplaced();
}
