#pragma once

// Looks into a dashboard's live QML scene the way a user sees it: panes, their chart views and
// series, labels, buttons; clicks on them; saves screenshots on request.

#include <QDir>
#include <QImage>
#include <QJSValue>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>
#include <QString>
#include <QtTest>

#include "wave_plot_series.h"

#include <functional>

namespace dashboard_test {

// Every item below `item` (depth first, in stacking order) that `accept` takes.
inline void collectItems(QQuickItem* item, const std::function<bool(QQuickItem*)>& accept, QList<QQuickItem*>& out)
{
    if (!item)
        return;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children) {
        if (accept(child))
            out.append(child);
        collectItems(child, accept, out);
    }
}

class ViewProbe
{
public:
    explicit ViewProbe(QQuickView* view)
        : view_(view)
    {
    }

    QQuickItem* root() const { return view_ ? view_->rootObject() : nullptr; }

    QQuickItem* item(const QString& name) const
    {
        QList<QQuickItem*> found;
        collectItems(root(), [&](QQuickItem* i) { return i->objectName() == name; }, found);
        return found.value(0);
    }

    // Visible items whose object name starts with `prefix`, in stacking order.
    QList<QQuickItem*> items(const QString& prefix) const
    {
        QList<QQuickItem*> found;
        collectItems(root(), [&](QQuickItem* i) { return i->objectName().startsWith(prefix) && i->isVisible(); },
                     found);
        return found;
    }

    QList<QQuickItem*> panes() const { return items(QStringLiteral("pane_")); }

    // The chart view inside a pane: the item that carries the series list.
    static QQuickItem* chartView(QQuickItem* pane)
    {
        QList<QQuickItem*> found;
        collectItems(pane, [](QQuickItem* i) { return i->property("seriesList").isValid(); }, found);
        return found.value(0);
    }

    static QObject* backendOf(QQuickItem* pane)
    {
        QQuickItem* chart = chartView(pane);
        return chart ? chart->property("backend").value<QObject*>() : nullptr;
    }

    static WavePlotSeries* series(QQuickItem* chartView, int channel)
    {
        if (!chartView)
            return nullptr;
        const QJSValue list = chartView->property("seriesList").value<QJSValue>();
        return qobject_cast<WavePlotSeries*>(list.property(quint32(channel)).toQObject());
    }

    // Points the view has handed to the first series of a pane's chart.
    static int pointsShown(QQuickItem* pane)
    {
        WavePlotSeries* first = series(chartView(pane), 0);
        return first ? int(first->count()) : -1;
    }

    QString text(const QString& name) const
    {
        QQuickItem* i = item(name);
        return i ? i->property("text").toString() : QString();
    }

    bool visible(const QString& name) const
    {
        QQuickItem* i = item(name);
        return i && i->isVisible();
    }

    void click(QQuickItem* target) const
    {
        QVERIFY(target);
        const QPointF centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(view_, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    }

    QRectF sceneRect(QQuickItem* target) const
    {
        return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    }

    // Set TAVIK_CHART_SCREENSHOTS to a directory to look at what the tests saw. The charts draw
    // their axes some frames after they are created, so a picture waits a moment for them.
    void screenshot(const QString& name) const
    {
        const QString dir = qEnvironmentVariable("TAVIK_CHART_SCREENSHOTS");
        if (dir.isEmpty() || !view_)
            return;
        QTest::qWait(1000);
        view_->grabWindow().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }

private:
    QPointer<QQuickView> view_;
};

} // namespace dashboard_test
