#include "axis_ticks.h"

#include <QRegularExpression>

#include <cmath>

namespace axis_ticks {

namespace {

bool usable(double min, double max, double interval)
{
    return std::isfinite(min) && std::isfinite(max) && std::isfinite(interval) && interval > 0.0 && max >= min;
}

// Index of the first tick at or above `min`, as a double so that far anchors cannot overflow.
double firstIndex(double min, double anchor, double interval)
{
    return std::ceil((min - anchor) / interval - 1e-6);
}

} // namespace

QList<double> tickValues(double min, double max, double anchor, double interval)
{
    QList<double> values;
    if (!usable(min, max, interval) || !std::isfinite(anchor))
        return values;
    const double first = firstIndex(min, anchor, interval);
    const double last = std::floor((max - anchor) / interval + 1e-6);
    if (last - first + 1 > kMaxTicks)
        return values;
    for (double k = first; k <= last; k += 1.0) {
        double value = anchor + k * interval;
        // Sums of inexact intervals land a hair off zero and would read "-0.00".
        if (std::abs(value) < interval * 1e-9)
            value = 0.0;
        values.append(value);
    }
    return values;
}

QList<double> minorTickValues(double min, double max, double anchor, double interval, int count)
{
    QList<double> values;
    if (count <= 0 || !usable(min, max, interval) || !std::isfinite(anchor))
        return values;
    const double step = interval / (count + 1);
    const double first = firstIndex(min, anchor, step);
    const double last = std::floor((max - anchor) / step + 1e-6);
    if (last - first + 1 > kMaxTicks * (count + 1))
        return values;
    for (double k = first; k <= last; k += 1.0) {
        // Every (count + 1)-th position is a major tick.
        if (std::fmod(std::abs(k), double(count + 1)) == 0.0)
            continue;
        values.append(anchor + k * step);
    }
    return values;
}

QString formatLabel(double value, const QString& format)
{
    static const QRegularExpression fixed(QStringLiteral("^%[-+ 0#]*\\d*\\.?(\\d*)f$"));
    const QRegularExpressionMatch match = fixed.match(format);
    if (!match.hasMatch())
        return QString::number(value, 'g', 6);
    // "%0.f" and "%f" are C's zero and six decimals.
    const QString digits = match.captured(1);
    const int decimals = format.contains('.') ? std::min(digits.toInt(), 17) : 6;
    QString text = QString::number(value, 'f', decimals);
    // Rounding to the shown decimals may leave only a sign: "-0.00" reads as a value below zero.
    static const QRegularExpression negativeZero(QStringLiteral("^-0(\\.0*)?$"));
    if (negativeZero.match(text).hasMatch())
        text.remove(0, 1);
    return text;
}

double nextInterval(double interval, const QList<double>& steps)
{
    for (double step : steps) {
        if (step > interval * (1.0 + 1e-9))
            return step;
    }
    if (!(interval > 0.0) || !std::isfinite(interval))
        return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(interval) + 1e-9));
    const double mantissa = interval / magnitude;
    if (mantissa < 2.0 - 1e-9)
        return 2.0 * magnitude;
    if (mantissa < 5.0 - 1e-9)
        return 5.0 * magnitude;
    return 10.0 * magnitude;
}

Fit fitTicks(double min, double max, double anchor, double interval, const QList<double>& steps,
             const QString& format, double lengthPx, double gapPx,
             const std::function<double(const QString&)>& extent)
{
    Fit fit;
    fit.interval = interval;
    fit.anchor = anchor;
    if (!usable(min, max, interval))
        return fit;
    const double span = max - min;
    // A ladder that never ends (the decades) is still walked only as far as one tick.
    for (int guard = 0; guard < 64; ++guard) {
        // Ticks stay on multiples of the interval they are spaced by: a coarser interval than the
        // rule's is anchored on its own multiples (50s at 0 and 50, not at -40 and 10).
        const double snapped = std::floor(anchor / fit.interval + 1e-9) * fit.interval;
        fit.anchor = std::isfinite(snapped) ? snapped : anchor;
        const QList<double> values = tickValues(min, max, fit.anchor, fit.interval);
        fit.ticks.clear();
        double widest = 0.0;
        for (double value : values) {
            Tick tick{value, formatLabel(value, format)};
            widest = std::max(widest, extent(tick.label));
            fit.ticks.append(tick);
        }
        const double spacingPx = span > 0.0 ? fit.interval / span * lengthPx : 0.0;
        // Too many ticks for the axis to place at all count as not fitting.
        const bool tooMany = values.isEmpty() && span / fit.interval > kMaxTicks;
        if (!tooMany && (fit.ticks.size() <= 1 || widest + gapPx <= spacingPx))
            return fit;
        fit.interval = nextInterval(fit.interval, steps);
    }
    return fit;
}

} // namespace axis_ticks
