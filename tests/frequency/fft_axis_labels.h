#pragma once

// The spectrum chart's tick labels as Qt Charts 6.4 lays them out, read without pixels. A QML
// ChartView draws a QChart in a QGraphicsScene that is a child of its item, so the chart, its
// layout and the label text items can be reached from the view. The room a label gets is
// computed here the way the chart's axis layout computes it:
// - the axes are laid out in the chart's content rectangle: its size less the chart margins and
//   the layout's contents margins;
// - a bottom-axis label gets the content width (as a whole number) over the number of tick
//   positions, less 4 px of padding on each side;
// - a left-axis label gets the content's bottom edge (as a whole number; the chart passes it as
//   the axis height) over the number of ticks less the same padding, and the axis width less the
//   title's height, where the axis is as wide as its widest label + 4 + title height + 4 + 2,
//   at most 40 % of the content width;
// - a label's size is the bounding box of a text item with a 0.5 px document margin;
// - a label that does not fit is cut down to "...".

#include <QChart>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsWidget>
#include <QJSValue>
#include <QQuickItem>
#include <QTextDocument>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace fft_axis_labels {

constexpr double kLabelPadding = 4.0;
constexpr double kTitlePadding = 2.0;
// What the view keeps free beside the widest label (its rounding margin).
constexpr double kFitMargin = 1.0;

inline QChart* chartOf(QQuickItem* chartItem)
{
    for (QGraphicsScene* scene : chartItem->findChildren<QGraphicsScene*>()) {
        for (QGraphicsItem* item : scene->items()) {
            if (item->isWidget()) {
                if (auto* chart = qobject_cast<QChart*>(static_cast<QGraphicsWidget*>(item)))
                    return chart;
            }
        }
    }
    return nullptr;
}

inline QRectF contentRect(QChart* chart)
{
    qreal left = 0, top = 0, right = 0, bottom = 0;
    chart->layout()->getContentsMargins(&left, &top, &right, &bottom);
    const QMargins margins = chart->margins();
    return QRectF(QPointF(0, 0), chart->size())
        .adjusted(left + margins.left(), top + margins.top(), -(right + margins.right()), -(bottom + margins.bottom()));
}

// Tick positions of a dynamic axis anchored at 0: the first multiple of the interval at or above
// the minimum, then each the previous plus the interval, up to the maximum (within rounding).
inline QList<double> tickValues(double min, double max, double interval)
{
    QList<double> values;
    if (!(interval > 0) || !(max > min))
        return values;
    double value = 0;
    if (value > min)
        value -= int((value - min) / interval) * interval;
    else
        value += std::ceil((min - value) / interval) * interval;
    while ((value <= max || qFuzzyCompare(value, max)) && values.size() < 1000) {
        values.append(value);
        value += interval;
    }
    return values;
}

inline QStringList tickTexts(const QList<double>& values, double max, const QString& format)
{
    QStringList texts;
    const QByteArray pattern = format.toLatin1();
    for (double value : values) {
        if (value <= max) // the chart prints labels up to the maximum itself
            texts.append(QString::asprintf(pattern.constData(), value));
    }
    return texts;
}

inline QSizeF labelBox(const QFont& font, const QString& text)
{
    QGraphicsTextItem item;
    item.document()->setDocumentMargin(0.5);
    item.setFont(font);
    item.setHtml(text);
    return item.boundingRect().size();
}

struct Fit
{
    int ticks = 0;
    double widest = 0;      // widest label box
    double tallest = 0;     // tallest label box
    double roomWidth = 0;   // what the chart gives one label
    double roomHeight = 0;  // (left axis only)
    bool fits(double margin = 0) const
    {
        return widest + margin <= roomWidth && (roomHeight <= 0 || tallest + margin <= roomHeight);
    }
};

// The room and the label sizes of `axis` (0 frequency, bottom; 1 amplitude, left) with ticks at
// `interval` printed with `format`.
inline Fit measure(QChart* chart, const QValueAxis* axis, bool bottom, double interval, const QString& format)
{
    Fit fit;
    const QList<double> values = tickValues(axis->min(), axis->max(), interval);
    fit.ticks = int(values.size());
    for (const QString& text : tickTexts(values, axis->max(), format)) {
        const QSizeF box = labelBox(axis->labelsFont(), text);
        fit.widest = std::max(fit.widest, box.width());
        fit.tallest = std::max(fit.tallest, box.height());
    }
    if (fit.ticks == 0)
        return fit;
    const QRectF content = contentRect(chart);
    if (bottom) {
        fit.roomWidth = int(content.width()) / double(fit.ticks) - 2 * kLabelPadding;
        return fit;
    }
    const double title = axis->titleText().isEmpty() ? 0.0 : labelBox(axis->titleFont(), axis->titleText()).height();
    const double preferred = fit.widest + kLabelPadding + title + 2 * kTitlePadding + 2.0;
    const double axisWidth = std::min(preferred, double(int(0.4 * content.width())));
    fit.roomWidth = axisWidth - title;
    fit.roomHeight = int(content.bottom()) / double(fit.ticks) - 2 * kLabelPadding;
    return fit;
}

// The tick labels the chart shows (visible text items) beside the plot: below it for the bottom
// axis, left of it for the left axis; the axis titles are not labels.
inline QStringList shownLabels(QChart* chart, bool bottom)
{
    QStringList labels;
    const QRectF plot = chart->plotArea();
    const auto axes = chart->axes();
    for (QGraphicsItem* item : chart->scene()->items()) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty())
            continue;
        const QString plain = text->toPlainText();
        if (std::any_of(axes.begin(), axes.end(), [&](QAbstractAxis* a) { return a->titleText() == plain; }))
            continue;
        const QRectF box = text->sceneBoundingRect();
        if (bottom ? box.top() >= plot.bottom() : box.right() <= plot.left() + 1)
            labels.append(plain);
    }
    return labels;
}

// Checks one axis of the view `root` (FFTChartView): the interval is the tick rule's or a larger
// one of its sequence, never more ticks than the rule's; the labels fit the chart's room; the
// next smaller interval of the sequence would not have fitted (no ticks were dropped without
// need); and the chart shows each label whole. Empty when all holds, else what failed.
inline QString checkAxis(QQuickItem* root, int index)
{
    const auto call = [&](const char* function, double value) {
        QVariant result;
        QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, value));
        return result;
    };
    QQuickItem* chartItem = root->findChild<QQuickItem*>(QStringLiteral("spectrumChart"));
    QChart* chart = chartItem ? chartOf(chartItem) : nullptr;
    auto* axis = qobject_cast<QValueAxis*>(root->property("axisList").value<QJSValue>().property(quint32(index)).toQObject());
    if (!chart || !axis)
        return QStringLiteral("no chart or axis");
    const bool bottom = index == 0;
    const QString name = bottom ? QStringLiteral("frequency") : QStringLiteral("amplitude");
    const QString where = QStringLiteral("%1 axis [%2, %3] at %4:").arg(name).arg(axis->min()).arg(axis->max()).arg(axis->tickInterval());

    const double interval = axis->tickInterval();
    const double rule = call("niceTickInterval", axis->max() - axis->min()).toDouble();
    // The interval is the rule's times 1, 2, 5, 10, 20, 50 ...
    double candidate = rule;
    double previous = 0;
    while (candidate < interval * (1 - 1e-9)) {
        previous = candidate;
        candidate = call("nextNiceInterval", candidate).toDouble();
        if (!(candidate > previous))
            return QStringLiteral("%1 no larger interval after %2").arg(where).arg(previous);
    }
    if (std::abs(candidate - interval) > 1e-9 * interval)
        return QStringLiteral("%1 not the rule's interval %2 or a larger one of its sequence").arg(where).arg(rule);
    const int ruleTicks = int(tickValues(axis->min(), axis->max(), rule).size());

    const Fit fit = measure(chart, axis, bottom, interval, axis->labelFormat());
    if (fit.ticks > ruleTicks)
        return QStringLiteral("%1 %2 ticks, more than the rule's %3").arg(where).arg(fit.ticks).arg(ruleTicks);
    if (fit.ticks > 1 && !fit.fits())
        return QStringLiteral("%1 labels %2 x %3 in a room of %4 x %5")
            .arg(where).arg(fit.widest).arg(fit.tallest).arg(fit.roomWidth).arg(fit.roomHeight);
    if (previous > 0) {
        const QString format = call("tickLabelFormat", previous).toString();
        const Fit denser = measure(chart, axis, bottom, previous, format);
        if (denser.fits(kFitMargin))
            return QStringLiteral("%1 ticks at %2 would have fitted").arg(where).arg(previous);
    }

    const QStringList expected = tickTexts(tickValues(axis->min(), axis->max(), interval), axis->max(), axis->labelFormat());
    const QStringList shown = shownLabels(chart, bottom);
    for (const QString& label : shown) {
        if (!expected.contains(label))
            return QStringLiteral("%1 shows \"%2\", expected one of %3").arg(where, label, expected.join(QLatin1Char(' ')));
    }
    // Every label is shown, but one at an end of the axis may lie beyond the chart's edge.
    if (shown.size() < expected.size() - 1)
        return QStringLiteral("%1 shows %2 of %3").arg(where, shown.join(QLatin1Char(' ')), expected.join(QLatin1Char(' ')));
    return QString();
}

} // namespace fft_axis_labels
