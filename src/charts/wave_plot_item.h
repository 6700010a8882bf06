#pragma once

#include "wave_plot_axis.h"
#include "wave_plot_series.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QPointer>
#include <QQmlListProperty>
#include <QQuickItem>
#include <QRectF>
#include <QVariantList>

#include <vector>

// A live line chart drawn straight into the scene graph (QML type WavePlot): background, plot
// area, grid, axes and lines are a handful of geometry nodes. Only what changed is rebuilt: the
// lines when their points are replaced, the grid when a tick moves, so a chart that follows its
// newest sample on a fixed time axis costs one line upload per redraw. The tick labels are
// published in `labels` for the view to show as text items.
//
// The plot area is what remains inside the margins once the tick labels, the tick marks and the
// time axis' title have their room; labels are spaced by the axes' tick ladders so that none
// overlaps another or is cut short.
class WavePlotItem : public QQuickItem
{
    Q_OBJECT
    Q_PROPERTY(WavePlotAxis* axisX READ axisX WRITE setAxisX NOTIFY axesChanged)
    Q_PROPERTY(WavePlotAxis* axisY READ axisY WRITE setAxisY NOTIFY axesChanged)
    Q_PROPERTY(QQmlListProperty<WavePlotSeries> series READ seriesProperty)
    Q_PROPERTY(double marginTop READ marginTop WRITE setMarginTop NOTIFY marginsChanged)
    Q_PROPERTY(double marginBottom READ marginBottom WRITE setMarginBottom NOTIFY marginsChanged)
    Q_PROPERTY(double marginLeft READ marginLeft WRITE setMarginLeft NOTIFY marginsChanged)
    Q_PROPERTY(double marginRight READ marginRight WRITE setMarginRight NOTIFY marginsChanged)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor plotAreaColor READ plotAreaColor WRITE setPlotAreaColor NOTIFY colorsChanged)
    // The application's font (family and size follow the language and the font size menu); the
    // time axis' title in bold.
    Q_PROPERTY(QFont labelFont READ labelFont NOTIFY fontsChanged)
    Q_PROPERTY(QFont titleFont READ titleFont NOTIFY fontsChanged)
    Q_PROPERTY(QRectF plotArea READ plotArea NOTIFY plotAreaChanged)
    // One map per label: "text", "color", "title" (bool), and where it goes: "x", "y" with
    // "align" "top" (centred under the point) or "right" (right end and middle at the point).
    Q_PROPERTY(QVariantList labels READ labels NOTIFY labelsChanged)
    Q_CLASSINFO("DefaultProperty", "series")

public:
    explicit WavePlotItem(QQuickItem* parent = nullptr);
    ~WavePlotItem() override;

    // A window of plots, text and rounded rectangles needs no multisampling: the plot smooths
    // its own lines and Qt Quick the rectangles' corners, while a software renderer pays for
    // every sample of every pixel on every frame. The dashboards' views ask for this many.
    static constexpr int kSurfaceSamples = 0;

    // Makes the plot types known to QML as the module "Tavik.Charts".
    static void registerQmlTypes();

    WavePlotAxis* axisX() const { return axisX_; }
    WavePlotAxis* axisY() const { return axisY_; }
    void setAxisX(WavePlotAxis* axis);
    void setAxisY(WavePlotAxis* axis);
    QQmlListProperty<WavePlotSeries> seriesProperty();
    const QList<WavePlotSeries*>& seriesList() const { return series_; }

    double marginTop() const { return margins_[0]; }
    double marginBottom() const { return margins_[1]; }
    double marginLeft() const { return margins_[2]; }
    double marginRight() const { return margins_[3]; }
    void setMarginTop(double value) { setMargin(0, value); }
    void setMarginBottom(double value) { setMargin(1, value); }
    void setMarginLeft(double value) { setMargin(2, value); }
    void setMarginRight(double value) { setMargin(3, value); }

    QColor backgroundColor() const { return backgroundColor_; }
    QColor plotAreaColor() const { return plotAreaColor_; }
    void setBackgroundColor(const QColor& color);
    void setPlotAreaColor(const QColor& color);
    QFont labelFont() const { return labelFont_; }
    QFont titleFont() const { return titleFont_; }

    QRectF plotArea() const { return plotArea_; }
    QVariantList labels() const { return labels_; }

signals:
    void axesChanged();
    void marginsChanged();
    void colorsChanged();
    void fontsChanged();
    void plotAreaChanged();
    void labelsChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;
    void updatePolish() override;

private:
    struct SeriesSlot
    {
        QPointer<WavePlotSeries> series;
        bool dirty = true;
    };

    static void appendSeries(QQmlListProperty<WavePlotSeries>* list, WavePlotSeries* series);
    static qsizetype seriesCount(QQmlListProperty<WavePlotSeries>* list);
    static WavePlotSeries* seriesAt(QQmlListProperty<WavePlotSeries>* list, qsizetype index);

    void setMargin(int index, double value);
    void watchAxis(WavePlotAxis* axis);
    // Asks for a new layout before the next frame.
    void relayout();
    // Lays out the plot area, the ticks and the labels; marks what moved for redrawing.
    void layout();
    void markSeriesDirty(WavePlotSeries* series);
    void markAllDirty();
    void takeApplicationFont();

    QSGNode* buildSoftwareNode(QSGNode* old);

    QPointer<WavePlotAxis> axisX_;
    QPointer<WavePlotAxis> axisY_;
    QList<WavePlotSeries*> series_;
    std::vector<SeriesSlot> slots_;
    double margins_[4] = {0.0, 0.0, 0.0, 0.0};
    QColor backgroundColor_{Qt::white};
    QColor plotAreaColor_{Qt::white};
    QFont labelFont_;
    QFont titleFont_;

    QRectF plotArea_;
    QVariantList labels_;
    QList<double> xTicks_;
    QList<double> yTicks_;
    QList<double> xMinorTicks_;
    QList<double> yMinorTicks_;
    // The ranges the ticks and lines were laid out for.
    double xMin_ = 0.0;
    double xMax_ = 1.0;
    double yMin_ = 0.0;
    double yMax_ = 1.0;
    // Scratch room for a line's points in pixels, kept to spare an allocation per redraw.
    std::vector<QPointF> screen_;
    bool frameDirty_ = true;
    bool layoutPending_ = false;
    bool complete_ = false;
};
