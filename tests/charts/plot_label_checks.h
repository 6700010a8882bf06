#pragma once

// Checks on the tick labels of a live chart view, by the geometry of the text items the user sees:
// every label lies inside the view, none overlaps another, and none is cut short.

#include <QFont>
#include <QFontMetricsF>
#include <QList>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace plot_label_checks {

inline QList<QQuickItem*> labelItems(QQuickItem* chartView)
{
    QList<QQuickItem*> found;
    if (!chartView)
        return found;
    for (QQuickItem* child : chartView->childItems()) {
        const QString name = child->objectName();
        if ((name == QLatin1String("tickLabel") || name == QLatin1String("axisTitle")) && child->isVisible())
            found.append(child);
    }
    return found;
}

inline QRectF labelRect(QQuickItem* label)
{
    // The text's own extent, not the item's: an item narrower than its text would cut it.
    return QRectF(label->x(), label->y(), label->property("implicitWidth").toReal(),
                  label->property("implicitHeight").toReal());
}

// Where the label's glyphs are drawn: what two labels must not share.
inline QRectF glyphRect(QQuickItem* label)
{
    const QFontMetricsF metrics(label->property("font").value<QFont>());
    const QRectF tight = metrics.tightBoundingRect(label->property("text").toString());
    return tight.translated(label->x(), label->y() + label->property("baselineOffset").toReal());
}

// An empty list when the labels are whole and apart; otherwise one line per fault.
inline QStringList labelFaults(QQuickItem* chartView)
{
    QStringList faults;
    const QList<QQuickItem*> labels = labelItems(chartView);
    if (labels.isEmpty())
        faults << QStringLiteral("no labels");
    const QRectF bounds(0, 0, chartView->width(), chartView->height());
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QString text = labels[i]->property("text").toString();
        const QRectF r = labelRect(labels[i]);
        // A hair of rounding at the edges is not a cut.
        if (!bounds.adjusted(-0.5, -0.5, 0.5, 0.5).contains(r))
            faults << QStringLiteral("\"%1\" leaves the view").arg(text);
        if (labels[i]->property("truncated").toBool() || labels[i]->width() + 0.5 < r.width())
            faults << QStringLiteral("\"%1\" is cut").arg(text);
        const QRectF glyphs = glyphRect(labels[i]);
        for (qsizetype j = i + 1; j < labels.size(); ++j) {
            if (glyphs.intersects(glyphRect(labels[j])))
                faults << QStringLiteral("\"%1\" overlaps \"%2\"").arg(text, labels[j]->property("text").toString());
        }
    }
    return faults;
}

} // namespace plot_label_checks
