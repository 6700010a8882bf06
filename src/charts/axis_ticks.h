#pragma once

// Tick placement and tick labels of a chart axis, apart from any drawing so that the rules can be
// checked without a window.
//
// A view's own tick rule gives the finest interval it wants (an upper bound on the tick count).
// When the labels of that interval do not fit beside each other, the next coarser interval of the
// same ladder is taken, until every label fits whole: a label is never cut short.

#include <QList>
#include <QString>

#include <functional>

namespace axis_ticks {

// At most this many major ticks are placed on one axis, whatever the range asks for.
constexpr int kMaxTicks = 500;

struct Tick
{
    double value = 0.0;
    QString label;
};

// Major tick values anchor + k × interval inside [min, max] (ends included, with a tolerance of a
// millionth of the interval), ascending. Empty for an empty or non-finite range or interval.
QList<double> tickValues(double min, double max, double anchor, double interval);

// Values between major ticks, `count` per interval, inside [min, max]; the majors themselves are
// not included.
QList<double> minorTickValues(double min, double max, double anchor, double interval, int count);

// A tick label in a printf-style fixed-point format ("%0.2f", "%.1f", "%5.3f"); any other format
// falls back to "%g". A value that rounds to zero is shown without a minus sign.
QString formatLabel(double value, const QString& format);

// The interval after `interval` on the ladder: the next entry of `steps` (ascending) that is
// larger, or, past its end or for an empty list, the next of 1, 2, 5 times a power of ten.
double nextInterval(double interval, const QList<double>& steps);

// How a set of labels fits along an axis of `lengthPx` pixels showing [min, max]: `extent` gives a
// label's size along the axis (its width on a horizontal axis, its height on a vertical one) and
// `gapPx` the least free space between two neighbours.
struct Fit
{
    double interval = 0.0;
    // The multiple of `interval` the ticks are counted from.
    double anchor = 0.0;
    QList<Tick> ticks;
};

// Starts at `interval` and moves up the ladder until neighbouring labels no longer overlap; the
// ticks of each interval lie on its multiples counted from the anchor's. With a single tick (or
// none) left, the labels fit by definition.
Fit fitTicks(double min, double max, double anchor, double interval, const QList<double>& steps,
             const QString& format, double lengthPx, double gapPx,
             const std::function<double(const QString&)>& extent);

} // namespace axis_ticks
