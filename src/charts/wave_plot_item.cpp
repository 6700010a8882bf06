/*
 * Draws a waveform plot as scene graph nodes: background, grid, axes and one line per series,
 * while the label texts go to QML as a list. A change of axis, margin, font or size requests a
 * layout, which runs in the polish step, fits the ticks and stores range, plot area and tick
 * values. updatePaintNode then works from these stored values, refilling the frame or a series'
 * mesh when it is marked dirty. With the software renderer one node paints everything with
 * QPainter instead. Painting relies on the layout having run first, since it takes the range from
 * there and not from the axes.
 */
#include "wave_plot_item.h"

#include "axis_ticks.h"
#include "plot_line_mesh.h"
#include "wave_plot_axis.h"
#include "wave_plot_series.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QQuickWindow>
#include <QSGClipNode>
#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGMaterialShader>
#include <QSGRectangleNode>
#include <QSGRenderNode>
#include <QSGRendererInterface>
#include <QQmlEngine>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Tick marks reach this far out of the plot; minor ones half as far.
constexpr double kTickLength = 4.0;
// Between a tick mark's end and its label, and between the labels and the time axis' title.
constexpr double kLabelGap = 3.0;
constexpr double kTitleGap = 1.0;
// Least free room between two neighbouring labels: a word space along the time axis, a few
// pixels between the glyphs of stacked value labels.
constexpr double kHorizontalLabelGap = 8.0;
constexpr double kVerticalLabelGap = 3.0;

// ---- the line material: a flat colour whose coverage comes from the distance to the centre line

class PlotLineMaterial : public QSGMaterial
{
public:
    // Coverage makes the line's edge pixels partly transparent, so blending is needed even for an
    // opaque colour.
    PlotLineMaterial() { setFlag(Blending); }

    // The scene graph tells material classes apart by this address, so all instances have to
    // return the same static object.
    QSGMaterialType* type() const override
    {
        static QSGMaterialType type;
        return &type;
    }

    QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;

    // The renderer compares materials of one type only, which is what makes the cast valid. Zero
    // means that two lines can be drawn with the same uniform values, so each field the shader
    // reads has to take part.
    int compare(const QSGMaterial* other) const override
    {
        const auto* o = static_cast<const PlotLineMaterial*>(other);
        if (color != o->color)
            return color.rgba() < o->color.rgba() ? -1 : 1;
        if (halfWidth != o->halfWidth)
            return halfWidth < o->halfWidth ? -1 : 1;
        return 0;
    }

    QColor color{Qt::black};
    float halfWidth = 1.0f;
};

class PlotLineShader : public QSGMaterialShader
{
public:
    PlotLineShader()
    {
        setShaderFileName(VertexStage, QStringLiteral(":/charts/shaders/plotline.vert.qsb"));
        setShaderFileName(FragmentStage, QStringLiteral(":/charts/shaders/plotline.frag.qsb"));
    }

    // Writes just the parts of the uniform block that changed and returns whether there were any,
    // which tells the renderer if the buffer needs uploading. Without a previous material, colour
    // and width are written in any case.
    bool updateUniformData(RenderState& state, QSGMaterial* newMaterial, QSGMaterial* oldMaterial) override
    {
        // std140: mat4 at 0, two floats at 64 and 68, vec4 at 80.
        QByteArray* buffer = state.uniformData();
        // A vec4 starts at a multiple of 16, so after the float at 68 the bytes 72 to 79 are
        // padding; the colour takes 80 to 95, which makes 96 bytes. These offsets have to match
        // the block declared in both shaders.
        Q_ASSERT(buffer->size() >= 96);
        bool changed = false;
        if (state.isMatrixDirty()) {
            const QMatrix4x4 m = state.combinedMatrix();
            std::memcpy(buffer->data(), m.constData(), 64);
            changed = true;
        }
        if (state.isOpacityDirty()) {
            const float opacity = state.opacity();
            std::memcpy(buffer->data() + 64, &opacity, 4);
            changed = true;
        }
        auto* material = static_cast<PlotLineMaterial*>(newMaterial);
        auto* previous = static_cast<PlotLineMaterial*>(oldMaterial);
        if (!previous || previous->halfWidth != material->halfWidth || previous->color != material->color) {
            std::memcpy(buffer->data() + 68, &material->halfWidth, 4);
            // Premultiplied, as the scene graph blends.
            const QColor c = material->color;
            // Half-transparent pure red, for example, is stored as 0.5, 0, 0, 0.5.
            const float a = float(c.alphaF());
            const float rgba[4] = {float(c.redF()) * a, float(c.greenF()) * a, float(c.blueF()) * a, a};
            std::memcpy(buffer->data() + 80, rgba, 16);
            changed = true;
        }
        return changed;
    }
};

QSGMaterialShader* PlotLineMaterial::createShader(QSGRendererInterface::RenderMode) const
{
    return new PlotLineShader;
}

// The vertex layout: two floats of position at shader location 0, then one float at location 1. It
// must agree with plot_line_mesh::Vertex, whose size is the stride. The set is static because a
// geometry keeps a reference to it, not a copy.
const QSGGeometry::AttributeSet& lineAttributes()
{
    static const QSGGeometry::Attribute attributes[] = {
        QSGGeometry::Attribute::createWithAttributeType(0, 2, QSGGeometry::FloatType, QSGGeometry::PositionAttribute),
        QSGGeometry::Attribute::createWithAttributeType(1, 1, QSGGeometry::FloatType, QSGGeometry::UnknownAttribute),
    };
    static const QSGGeometry::AttributeSet set = {2, sizeof(plot_line_mesh::Vertex), attributes};
    return set;
}

// ---- the node tree

// One pixel column or row per line, on whole pixels, so grid lines stay sharp without
// multisampling.
struct PixelRect
{
    // x1 and y1 are the far edges, one past the last pixel: pixel column 10 runs from x0 = 10 to
    // x1 = 11.
    float x0, y0, x1, y1;
};

// The node starts with no vertices and draws nothing until fillRects gives it some. The ownership
// flags make it delete its geometry and material along with itself.
QSGGeometryNode* makeFlatNode(const QColor& color)
{
    auto* node = new QSGGeometryNode;
    auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
    geometry->setDrawingMode(QSGGeometry::DrawTriangles);
    node->setGeometry(geometry);
    node->setFlag(QSGNode::OwnsGeometry);
    auto* material = new QSGFlatColorMaterial;
    material->setColor(color);
    node->setMaterial(material);
    node->setFlag(QSGNode::OwnsMaterial);
    return node;
}

// Replaces the whole content of a node from makeFlatNode; the material cast depends on that
// origin. An empty list leaves no vertices, which is how a grid disappears.
void fillRects(QSGGeometryNode* node, const std::vector<PixelRect>& rects, const QColor& color)
{
    QSGGeometry* geometry = node->geometry();
    // Each rectangle becomes two triangles with vertices of their own, so 3 rectangles take 18
    // vertices.
    geometry->allocate(int(rects.size()) * 6);
    QSGGeometry::Point2D* v = geometry->vertexDataAsPoint2D();
    for (const PixelRect& r : rects) {
        v[0].set(r.x0, r.y0);
        v[1].set(r.x1, r.y0);
        v[2].set(r.x0, r.y1);
        v[3].set(r.x0, r.y1);
        v[4].set(r.x1, r.y0);
        v[5].set(r.x1, r.y1);
        v += 6;
    }
    auto* material = static_cast<QSGFlatColorMaterial*>(node->material());
    if (material->color() != color) {
        material->setColor(color);
        node->markDirty(QSGNode::DirtyMaterial);
    }
    // The vertices were rewritten in place, which the renderer does not notice by itself.
    node->markDirty(QSGNode::DirtyGeometry);
}

// Keeps pointers to its descendants so that later updates can reach them without walking the tree.
// The tree owns the nodes; these pointers delete nothing. The entries of lines are children of
// clip and share their index with the item's series slots.
class PlotRootNode : public QSGNode
{
public:
    QSGRectangleNode* background = nullptr;
    QSGRectangleNode* plot = nullptr;
    QSGGeometryNode* minorGrid = nullptr;
    QSGGeometryNode* majorGrid = nullptr;
    QSGClipNode* clip = nullptr;
    QSGGeometryNode* axes = nullptr;
    std::vector<QSGGeometryNode*> lines;
};

// ---- the software scene graph: the same picture painted with QPainter

class PaintedPlotNode : public QSGRenderNode
{
public:
    struct Line
    {
        QPolygonF points;
        QColor color;
        double width = 2.0;
    };

    // Paints from the values buildSoftwareNode copied into the node, so the item's own state is
    // not read here.
    void render(const RenderState* state) override
    {
        auto* painter = static_cast<QPainter*>(
            window->rendererInterface()->getResource(window, QSGRendererInterface::PainterResource));
        if (!painter)
            return;
        // The painter belongs to the renderer and serves the rest of the scene too, so clip,
        // transform, opacity and pen have to be put back by the restore at the end.
        painter->save();
        // The clip region is in window coordinates, so it goes in before the item's transform.
        const QRegion* clip = state ? state->clipRegion() : nullptr;
        if (clip && !clip->isEmpty())
            painter->setClipRegion(*clip, Qt::ReplaceClip);
        painter->setTransform(matrix()->toTransform());
        painter->setOpacity(inheritedOpacity());
        painter->fillRect(bounds, background);
        painter->fillRect(plot, plotColor);
        for (const auto& [rects, color] : fills) {
            for (const QRectF& r : rects)
                painter->fillRect(r, color);
        }
        // Cuts the lines to the plot area. Intersecting keeps a clip region set above in force as
        // well.
        painter->setClipRect(plot, Qt::IntersectClip);
        painter->setRenderHint(QPainter::Antialiasing, true);
        for (const Line& line : lines) {
            painter->setPen(QPen(line.color, line.width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
            painter->drawPolyline(line.points);
        }
        // Tick marks and axis lines lie left of and below the plot, where the clip for the lines
        // would hide them.
        painter->setClipping(false);
        for (const QRectF& r : axisRects)
            painter->fillRect(r, axisColor);
        painter->restore();
    }

    // Promises the renderer that painting stays within rect(), so whatever is added to render()
    // has to keep inside the item's bounds.
    RenderingFlags flags() const override { return BoundedRectRendering; }
    QRectF rect() const override { return bounds; }

    QQuickWindow* window = nullptr;
    QRectF bounds;
    QRectF plot;
    QColor background;
    QColor plotColor;
    std::vector<std::pair<std::vector<QRectF>, QColor>> fills;
    std::vector<QRectF> axisRects;
    QColor axisColor;
    std::vector<Line> lines;
};

QRectF toQRect(const PixelRect& r)
{
    return QRectF(QPointF(r.x0, r.y0), QPointF(r.x1, r.y1));
}

// Grid and axis pieces in whole pixels.
struct Frame
{
    std::vector<PixelRect> minorGrid;
    std::vector<PixelRect> majorGrid;
    // Holds the tick marks as well as the two axis lines, as they share one colour.
    std::vector<PixelRect> axes;
};

} // namespace

// ---- the application font

namespace {

// Tells the plots that the application font changed. One filter for all of them: the change is
// announced only to the application object, and a filter there sees every event of the program.
class ApplicationFontWatch : public QObject
{
    Q_OBJECT

public:
    // The first call needs an existing application object, which becomes both the parent and the
    // watched object. Later calls return the same watch.
    static ApplicationFontWatch* instance()
    {
        static ApplicationFontWatch* watch = new ApplicationFontWatch(QCoreApplication::instance());
        return watch;
    }

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter only listens: the base class returns false, so the application still handles
        // the event itself.
        if (watched == parent() && event->type() == QEvent::ApplicationFontChange)
            emit changed();
        return QObject::eventFilter(watched, event);
    }

private:
    explicit ApplicationFontWatch(QObject* application)
        : QObject(application)
    {
        application->installEventFilter(this);
    }
};

} // namespace

// ---- registration

void WavePlotItem::registerQmlTypes()
{
    // Calls after the first one return at once, so each type is registered a single time.
    static bool done = false;
    if (done)
        return;
    done = true;
    qmlRegisterType<WavePlotItem>("Tavik.Charts", 1, 0, "WavePlot");
    qmlRegisterType<WavePlotAxis>("Tavik.Charts", 1, 0, "PlotAxis");
    qmlRegisterType<WavePlotSeries>("Tavik.Charts", 1, 0, "PlotLineSeries");
}

// ---- the item

WavePlotItem::WavePlotItem(QQuickItem* parent)
    : QQuickItem(parent)
{
    // Without this flag the scene graph would not call updatePaintNode for the item.
    setFlag(ItemHasContents);
    // This already requests a layout, but updatePolish holds it back until componentComplete has
    // run.
    takeApplicationFont();
    // A language or font size change sets a new application font.
    connect(ApplicationFontWatch::instance(), &ApplicationFontWatch::changed, this,
            &WavePlotItem::takeApplicationFont);
}

WavePlotItem::~WavePlotItem() = default;

// No clear function is passed, so QML can append and read series but not empty the list. The line
// nodes fit this: updatePaintNode adds nodes for new slots and removes none.
QQmlListProperty<WavePlotSeries> WavePlotItem::seriesProperty()
{
    return QQmlListProperty<WavePlotSeries>(this, nullptr, &WavePlotItem::appendSeries, &WavePlotItem::seriesCount,
                                            &WavePlotItem::seriesAt, nullptr);
}

void WavePlotItem::appendSeries(QQmlListProperty<WavePlotSeries>* list, WavePlotSeries* series)
{
    auto* self = static_cast<WavePlotItem*>(list->object);
    // A null or already listed series is ignored. A second entry would get a slot, a line node and
    // signal connections of its own and be drawn twice.
    if (!series || self->series_.contains(series))
        return;
    self->series_.append(series);
    // series_ answers the QML list while slots_ drives the drawing, so both are appended together
    // to keep the same order. The slot starts dirty, because its line has not been built yet.
    self->slots_.push_back({series, true});
    // The plot is the context object, so the connection ends with it and the captured pointer is
    // not used after its destruction.
    connect(series, &WavePlotSeries::pointsReplaced, self, [self, series] { self->markSeriesDirty(series); });
    connect(series, &WavePlotSeries::appearanceChanged, self, [self, series] { self->markSeriesDirty(series); });
    self->update();
}

qsizetype WavePlotItem::seriesCount(QQmlListProperty<WavePlotSeries>* list)
{
    return static_cast<WavePlotItem*>(list->object)->series_.size();
}

WavePlotSeries* WavePlotItem::seriesAt(QQmlListProperty<WavePlotSeries>* list, qsizetype index)
{
    // An index outside the list yields null.
    return static_cast<WavePlotItem*>(list->object)->series_.value(index);
}

void WavePlotItem::setAxisX(WavePlotAxis* axis)
{
    if (axisX_ == axis)
        return;
    // Drops the connections from the old axis to this plot; otherwise changes of an axis no longer
    // shown would keep requesting layouts.
    if (axisX_)
        disconnect(axisX_, nullptr, this, nullptr);
    axisX_ = axis;
    watchAxis(axis);
    emit axesChanged();
    relayout();
}

void WavePlotItem::setAxisY(WavePlotAxis* axis)
{
    if (axisY_ == axis)
        return;
    if (axisY_)
        disconnect(axisY_, nullptr, this, nullptr);
    axisY_ = axis;
    watchAxis(axis);
    emit axesChanged();
    relayout();
}

// Null is allowed and takes the axis away: the next layout then yields an empty plot area and no
// labels.
void WavePlotItem::watchAxis(WavePlotAxis* axis)
{
    if (axis)
        connect(axis, &WavePlotAxis::changed, this, [this] { relayout(); });
}

// The index is used as it comes, so callers have to pass a valid position in margins_.
void WavePlotItem::setMargin(int index, double value)
{
    if (margins_[index] == value)
        return;
    margins_[index] = value;
    emit marginsChanged();
    relayout();
}

void WavePlotItem::setBackgroundColor(const QColor& color)
{
    if (backgroundColor_ == color)
        return;
    backgroundColor_ = color;
    emit colorsChanged();
    // A fill colour moves nothing, so the frame is refilled without a layout and the series'
    // meshes stay as they are.
    frameDirty_ = true;
    update();
}

void WavePlotItem::setPlotAreaColor(const QColor& color)
{
    if (plotAreaColor_ == color)
        return;
    plotAreaColor_ = color;
    emit colorsChanged();
    frameDirty_ = true;
    update();
}

// Runs once from the constructor and again whenever the application font changes. New fonts have
// other metrics, and the label sizes decide where the plot area begins, hence the layout.
void WavePlotItem::takeApplicationFont()
{
    QFont label = QGuiApplication::font();
    QFont title = label;
    title.setBold(true);
    if (label == labelFont_ && title == titleFont_)
        return;
    labelFont_ = label;
    titleFont_ = title;
    emit fontsChanged();
    relayout();
}


void WavePlotItem::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    // Whatever changed while the plot was hidden is drawn when it is shown again.
    if (change == ItemVisibleHasChanged && value.boolValue)
        markAllDirty();
}

void WavePlotItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Ticks, labels and lines are in the item's own coordinates, so a mere move needs no layout.
    if (newGeometry.size() != oldGeometry.size())
        relayout();
}

void WavePlotItem::componentComplete()
{
    QQuickItem::componentComplete();
    // Until now QML may still have been assigning axes, margins and series. The flag lets
    // updatePolish run the layout, so the first one sees the finished setup.
    complete_ = true;
    relayout();
}

// Only the mesh of this series is rebuilt at the next paint; the frame and the other lines keep
// their geometry.
void WavePlotItem::markSeriesDirty(WavePlotSeries* series)
{
    for (SeriesSlot& slot : slots_) {
        if (slot.series == series)
            slot.dirty = true;
    }
    update();
}

// The line meshes hold pixel positions, not data values, so a moved or resized plot area makes
// each of them stale along with the grid.
void WavePlotItem::markAllDirty()
{
    frameDirty_ = true;
    for (SeriesSlot& slot : slots_)
        slot.dirty = true;
    update();
}

namespace {

// An axis' range as drawn: an empty or inverted one gets a unit around its value, so that it
// still maps to pixels.
std::pair<double, double> drawnRange(const WavePlotAxis* axis)
{
    double lo = axis->min();
    double hi = axis->max();
    // The scales divide by hi - lo, which therefore must not be zero. A NaN or infinite end gives
    // 0 to 1, a range of 5 to 5 becomes 4.5 to 5.5, and an inverted 3 to 1 becomes 2.5 to 3.5.
    if (!std::isfinite(lo) || !std::isfinite(hi))
        return {0.0, 1.0};
    if (!(hi > lo))
        return {lo - 0.5, lo + 0.5};
    return {lo, hi};
}

} // namespace

void WavePlotItem::relayout()
{
    // Laid out once per frame, before it is drawn: the view's bindings read the plot area to
    // choose the ticks, and a layout inside their own update would feed back into them.
    layoutPending_ = true;
    polish();
}

void WavePlotItem::updatePolish()
{
    if (layoutPending_ && complete_) {
        // Cleared before the layout runs: a handler of its signals may change an axis or margin,
        // and the request this makes must survive for the next polish.
        layoutPending_ = false;
        layout();
    }
}

// The value axis is fitted first, because the width of its labels decides where the plot begins,
// and only then is the width for the time axis known. The plot height depends on the font and the
// title alone. With an axis missing or the item without size, the results stay empty, which clears
// the old labels and plot area.
void WavePlotItem::layout()
{
    const QRectF previousPlot = plotArea_;
    QRectF plot;
    QVariantList labels;
    QList<double> xTicks;
    QList<double> yTicks;
    QList<double> xMinor;
    QList<double> yMinor;

    if (axisX_ && axisY_ && width() > 0 && height() > 0) {
        const QFontMetricsF labelMetrics(labelFont_);
        const QFontMetricsF titleMetrics(titleFont_);
        const double labelHeight = labelMetrics.height();
        const QString title = axisX_->titleText();
        const double titleHeight = title.isEmpty() ? 0.0 : titleMetrics.height() + kTitleGap;
        const auto [xMin, xMax] = drawnRange(axisX_);
        const auto [yMin, yMax] = drawnRange(axisY_);
        // The range is kept for painting, so that the lines are mapped with the same range the
        // ticks were placed with.
        xMin_ = xMin;
        xMax_ = xMax;
        yMin_ = yMin;
        yMax_ = yMax;

        // The top value label is centred on its tick and may reach above the plot.
        const double top = std::round(marginTop() + std::max(0.0, labelHeight / 2.0 - marginTop()));
        // The room below the plot is taken by the tick marks, the labels and the title. In an item
        // 200 high with a margin of 4, labels 14 high and no title, the bottom is 200 - 4 - (4 + 3
        // + 14) = 175.
        const double bottom =
            std::round(height() - marginBottom() - (kTickLength + kLabelGap + labelHeight + titleHeight));
        // In an item too low for its labels the bottom comes to lie above the top; the fit then
        // gets a height of zero instead of a negative one.
        const double plotHeight = std::max(0.0, bottom - top);

        // Stacked value labels need room for their glyphs, not for their lines: digits have no
        // descenders and stand lower than the font's ascent.
        auto heightOf = [&labelMetrics](const QString& text) { return labelMetrics.tightBoundingRect(text).height(); };
        // The last argument measures a label along its axis: its height for stacked value labels,
        // its width for time labels further down.
        const axis_ticks::Fit yFit =
            axis_ticks::fitTicks(yMin, yMax, axisY_->tickAnchor(), axisY_->tickInterval(), axisY_->tickSteps(),
                                 axisY_->labelFormat(), plotHeight, kVerticalLabelGap, heightOf);
        // The value labels end at the same x, left of the tick marks, so the widest one sets the
        // room they need.
        double widestY = 0.0;
        for (const axis_ticks::Tick& tick : yFit.ticks)
            widestY = std::max(widestY, labelMetrics.horizontalAdvance(tick.label));

        // Rounded towards the inside of the plot, so that its edges are whole pixels and the
        // labels keep their full room. A margin of 4, labels 30.2 wide, a gap of 3 and a tick of 4
        // give 41.2, so the plot starts at 42.
        double left = std::ceil(marginLeft() + widestY + kLabelGap + kTickLength);
        double right = std::floor(width() - marginRight());
        auto widthOf = [&labelMetrics](const QString& text) { return labelMetrics.horizontalAdvance(text); };
        axis_ticks::Fit xFit;
        // The outer time labels are centred on the plot's ends and may reach into the margins,
        // but not out of the item: the plot gives way where they would, and the ticks are fitted
        // again to the narrower plot.
        for (int pass = 0; pass < 3; ++pass) {
            const double plotWidth = std::max(0.0, right - left);
            xFit = axis_ticks::fitTicks(xMin, xMax, axisX_->tickAnchor(), axisX_->tickInterval(), axisX_->tickSteps(),
                                        axisX_->labelFormat(), plotWidth, kHorizontalLabelGap, widthOf);
            // Without ticks there is no outer label to check, and in a plot without width there is
            // nothing left to narrow.
            if (xFit.ticks.isEmpty() || plotWidth <= 0.0)
                break;
            const double scale = plotWidth / (xMax - xMin);
            const axis_ticks::Tick& first = xFit.ticks.first();
            const axis_ticks::Tick& last = xFit.ticks.last();
            const double firstLeft = left + (first.value - xMin) * scale - widthOf(first.label) / 2.0;
            const double lastRight = left + (last.value - xMin) * scale + widthOf(last.label) / 2.0;
            // How far the outer labels stick out of the item. When the plot ends at 300 in an item
            // 310 wide, a label 40 wide centred on that end reaches 320, which is 10 too far, so
            // the right edge moves to 290.
            const double growLeft = std::max(0.0, -firstLeft);
            const double shrinkRight = std::max(0.0, lastRight - width());
            if (growLeft <= 0.0 && shrinkRight <= 0.0)
                break;
            left = std::ceil(left + growLeft);
            right = std::floor(right - shrinkRight);
        }
        // In a very narrow item the edges can cross. The width is then zero rather than negative,
        // and painting treats such a plot as not ready.
        right = std::max(right, left);
        plot = QRectF(left, top, right - left, bottom - top);

        // These signals go out while the layout is still running, so a handler that reads the plot
        // area still gets the previous one.
        axisX_->setShownTickInterval(xFit.interval);
        axisY_->setShownTickInterval(yFit.interval);
        const double xScale = plot.width() / (xMax - xMin);
        const double yScale = plot.height() / (yMax - yMin);
        // The name carries the alpha value, so a translucent label colour survives the way through
        // a string.
        const QString labelColor = axisX_->labelsColor().name(QColor::HexArgb);
        for (const axis_ticks::Tick& tick : xFit.ticks) {
            xTicks.append(tick.value);
            // Each label is a plain map that QML can read. Its x and y are the point where the
            // text attaches: below the tick mark for times, left of it for values.
            labels.append(QVariantMap{{QStringLiteral("text"), tick.label},
                                      {QStringLiteral("x"), plot.left() + (tick.value - xMin) * xScale},
                                      {QStringLiteral("y"), plot.bottom() + kTickLength + kLabelGap},
                                      {QStringLiteral("align"), QStringLiteral("top")},
                                      {QStringLiteral("color"), labelColor},
                                      {QStringLiteral("title"), false}});
        }
        const QString valueColor = axisY_->labelsColor().name(QColor::HexArgb);
        // Screen y grows downwards, so values are measured up from the bottom edge: in a range of
        // 0 to 10 on a plot 100 high that ends at 200, the value 3 lies at 200 - 30 = 170.
        for (const axis_ticks::Tick& tick : yFit.ticks) {
            yTicks.append(tick.value);
            labels.append(QVariantMap{{QStringLiteral("text"), tick.label},
                                      {QStringLiteral("x"), plot.left() - kTickLength - kLabelGap},
                                      {QStringLiteral("y"), plot.bottom() - (tick.value - yMin) * yScale},
                                      {QStringLiteral("align"), QStringLiteral("right")},
                                      {QStringLiteral("color"), valueColor},
                                      {QStringLiteral("title"), false}});
        }
        if (!title.isEmpty()) {
            labels.append(QVariantMap{{QStringLiteral("text"), title},
                                      {QStringLiteral("x"), plot.center().x()},
                                      {QStringLiteral("y"), plot.bottom() + kTickLength + kLabelGap + labelHeight + kTitleGap},
                                      {QStringLiteral("align"), QStringLiteral("top")},
                                      {QStringLiteral("color"), labelColor},
                                      {QStringLiteral("title"), true}});
        }
        // Minor ticks divide the interval the fit has chosen, not the one set on the axis, so they
        // stay in step with the major ticks when a coarser interval is shown.
        xMinor = axis_ticks::minorTickValues(xMin, xMax, xFit.anchor, xFit.interval, axisX_->minorTickCount());
        yMinor = axis_ticks::minorTickValues(yMin, yMax, yFit.anchor, yFit.interval, axisY_->minorTickCount());
    }

    const bool ticksMoved = xTicks != xTicks_ || yTicks != yTicks_ || xMinor != xMinorTicks_ || yMinor != yMinorTicks_;
    // Ticks and plot area are stored before plotAreaChanged goes out, so that its handlers read
    // the new layout.
    xTicks_ = xTicks;
    yTicks_ = yTicks;
    xMinorTicks_ = xMinor;
    yMinorTicks_ = yMinor;
    plotArea_ = plot;
    if (plot != previousPlot || ticksMoved)
        markAllDirty();
    if (plot != previousPlot)
        emit plotAreaChanged();
    // Equal labels are not announced again, which spares the QML texts a needless update.
    if (labels != labels_) {
        labels_ = labels;
        emit labelsChanged();
    }
}

namespace {

// Turns tick values into pixel rectangles in item coordinates. Both the node tree and the QPainter
// node take their frame from here, so grid and axes match between them.
Frame buildFrame(const QRectF& plot, double xMin, double xMax, double yMin, double yMax, const QList<double>& xTicks,
                 const QList<double>& yTicks, const QList<double>& xMinor, const QList<double>& yMinor)
{
    Frame frame;
    if (plot.width() <= 0 || plot.height() <= 0)
        return frame;
    const float left = float(plot.left());
    const float right = float(plot.right());
    const float top = float(plot.top());
    const float bottom = float(plot.bottom());
    const double xScale = plot.width() / (xMax - xMin);
    const double yScale = plot.height() / (yMax - yMin);
    // The pixel column or row a value falls in, kept inside the plot.
    auto column = [&](double value) {
        // A value at the range's end maps to the right edge, one past the last column: in a plot
        // from 40 to 340 it would give 340 and is held at 339. As the edges are whole pixels, a
        // plot that is not empty is at least one pixel wide, so the bounds of the clamp are in
        // order.
        return float(std::clamp(std::floor(plot.left() + (value - xMin) * xScale), plot.left(), plot.right() - 1));
    };
    auto row = [&](double value) {
        // Likewise the lowest value maps to the bottom edge and is moved up into the last row of
        // the plot.
        return float(std::clamp(std::floor(plot.bottom() - (value - yMin) * yScale), plot.top(), plot.bottom() - 1));
    };
    const float tick = float(kTickLength);
    for (double v : xMinor) {
        const float x = column(v);
        frame.minorGrid.push_back({x, top, x + 1, bottom});
        frame.axes.push_back({x, bottom, x + 1, bottom + tick / 2});
    }
    for (double v : yMinor) {
        const float y = row(v);
        frame.minorGrid.push_back({left, y, right, y + 1});
        frame.axes.push_back({left - tick / 2, y, left, y + 1});
    }
    for (double v : xTicks) {
        const float x = column(v);
        frame.majorGrid.push_back({x, top, x + 1, bottom});
        frame.axes.push_back({x, bottom, x + 1, bottom + tick});
    }
    for (double v : yTicks) {
        const float y = row(v);
        frame.majorGrid.push_back({left, y, right, y + 1});
        frame.axes.push_back({left - tick, y, left, y + 1});
    }
    // The axis lines on the plot's left and bottom edges.
    frame.axes.push_back({left - 1, top, left, bottom + 1});
    // Both lines run one pixel outside the plot, so they cover no data, and they meet in the
    // corner pixel at the lower left.
    frame.axes.push_back({left - 1, bottom, right, bottom + 1});
    return frame;
}

} // namespace

// Called on the render thread while the GUI thread waits, which is why the item's members can be
// read and the dirty flags cleared here. The node returned comes back as old at the next call.
QSGNode* WavePlotItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*)
{
    // The renderer decides which node class old is, and the casts on both paths rely on that.
    if (window() && window()->rendererInterface()->graphicsApi() == QSGRendererInterface::Software)
        return buildSoftwareNode(old);

    auto* root = static_cast<PlotRootNode*>(old);
    if (!root) {
        root = new PlotRootNode;
        root->background = window()->createRectangleNode();
        root->plot = window()->createRectangleNode();
        root->minorGrid = makeFlatNode(Qt::lightGray);
        root->majorGrid = makeFlatNode(Qt::gray);
        root->clip = new QSGClipNode;
        root->clip->setIsRectangular(true);
        auto* clipGeometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 4);
        root->clip->setGeometry(clipGeometry);
        root->clip->setFlag(QSGNode::OwnsGeometry);
        root->axes = makeFlatNode(Qt::darkGray);
        // Children are drawn in the order they are appended: the fills, the minor grid below the
        // major one, the lines, and the axes on top.
        root->appendChildNode(root->background);
        root->appendChildNode(root->plot);
        root->appendChildNode(root->minorGrid);
        root->appendChildNode(root->majorGrid);
        root->appendChildNode(root->clip);
        root->appendChildNode(root->axes);
        // The new nodes hold no frame yet, so it has to be filled in even if nothing had changed.
        frameDirty_ = true;
    }

    const QRectF plot = plotArea_;
    // False before the first layout, without both axes and in an item too small for a plot. Frame
    // and lines are then emptied rather than drawn with a meaningless scale.
    const bool ready = axisX_ && axisY_ && plot.width() > 0 && plot.height() > 0;
    if (frameDirty_) {
        frameDirty_ = false;
        // A transparent fill is left out, not drawn invisibly: under a software renderer every
        // filled pixel costs.
        root->background->setRect(backgroundColor_.alpha() > 0 ? boundingRect() : QRectF());
        root->background->setColor(backgroundColor_);
        root->plot->setRect(plotAreaColor_.alpha() > 0 ? plot : QRectF());
        root->plot->setColor(plotAreaColor_);
        const Frame frame = ready ? buildFrame(plot, xMin_, xMax_, yMin_, yMax_, xTicks_, yTicks_, xMinorTicks_,
                                               yMinorTicks_)
                                  : Frame{};
        // The time axis supplies the grid and axis colours for both directions; the fixed colours
        // stand in when it is missing.
        fillRects(root->minorGrid, frame.minorGrid, axisX_ ? axisX_->minorGridLineColor() : QColor(Qt::lightGray));
        fillRects(root->majorGrid, frame.majorGrid, axisX_ ? axisX_->gridLineColor() : QColor(Qt::gray));
        fillRects(root->axes, frame.axes, axisX_ ? axisX_->color() : QColor(Qt::darkGray));
        // The clip is stored twice and both forms have to agree: the rectangle serves for
        // scissoring, the geometry for cases where the renderer cannot use a plain rectangle.
        root->clip->setClipRect(plot);
        QSGGeometry::updateRectGeometry(root->clip->geometry(), plot);
        root->clip->markDirty(QSGNode::DirtyGeometry);
    }

    // One line node per series slot, in the series' order (later ones drawn on top).
    while (root->lines.size() < slots_.size()) {
        auto* node = new QSGGeometryNode;
        // 32-bit indices, because a long line can need more vertices than 16 bits can number.
        auto* geometry = new QSGGeometry(lineAttributes(), 0, 0, QSGGeometry::UnsignedIntType);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        // Tells the renderer that the data is replaced often, as a live line gets new points all
        // the time.
        geometry->setVertexDataPattern(QSGGeometry::StreamPattern);
        geometry->setIndexDataPattern(QSGGeometry::StreamPattern);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        node->setMaterial(new PlotLineMaterial);
        node->setFlag(QSGNode::OwnsMaterial);
        root->clip->appendChildNode(node);
        root->lines.push_back(node);
    }

    plot_line_mesh::Mapping mapping;
    if (ready) {
        // Scale and offset turn a data value into a pixel with one multiplication and one
        // addition. For times from -10 to 0 on a plot from 50 to 450, sx is 40 and ox is 450, so
        // -10 lands on 50 and 0 on 450.
        mapping.sx = plot.width() / (xMax_ - xMin_);
        mapping.ox = plot.left() - xMin_ * mapping.sx;
        // Negative, since larger values lie higher up. For -1 to 1 on a plot 100 high that ends at
        // 200, sy is -50 and oy is 150, which puts 1 at 100 and -1 at 200.
        mapping.sy = -plot.height() / (yMax_ - yMin_);
        mapping.oy = plot.bottom() - yMin_ * mapping.sy;
    }
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        SeriesSlot& slot = slots_[i];
        // A clean slot keeps the mesh of an earlier frame, so one series' new points cost nothing
        // for the others.
        if (!slot.dirty)
            continue;
        slot.dirty = false;
        QSGGeometryNode* node = root->lines[i];
        QSGGeometry* geometry = node->geometry();
        const WavePlotSeries* series = slot.series;
        // A line needs at least two points. In the other cases segments stays zero and the
        // geometry is emptied, which takes an old line off the screen.
        const bool shown = ready && series && series->isVisible() && series->count() > 1;
        int segments = 0;
        if (shown) {
            // screen_ is scratch space shared by the series: it is filled here and has to be used
            // up by build() before the next slot overwrites it.
            plot_line_mesh::toScreen(series->points().constData(), series->count(), mapping,
                                     plot_line_mesh::kTolerancePx, screen_);
            segments = plot_line_mesh::segmentCount(screen_);
        }
        // build() writes straight into these buffers, so they have to be sized for the same
        // segment count beforehand.
        geometry->allocate(segments * plot_line_mesh::kVerticesPerSegment,
                           segments * plot_line_mesh::kIndicesPerSegment);
        if (segments > 0) {
            auto* material = static_cast<PlotLineMaterial*>(node->material());
            // Holds the line at no less than one pixel wide: a width of 2 gives 1, a width of 0.4
            // gives 0.5.
            const float halfWidth = float(std::max(0.5, series->width() / 2.0));
            if (material->color != series->color() || material->halfWidth != halfWidth) {
                material->color = series->color();
                material->halfWidth = halfWidth;
                node->markDirty(QSGNode::DirtyMaterial);
            }
            plot_line_mesh::build(screen_, halfWidth, static_cast<plot_line_mesh::Vertex*>(geometry->vertexData()),
                                  geometry->indexDataAsUInt());
        }
        // Needed for an emptied geometry too, or the renderer would go on showing the old line.
        node->markDirty(QSGNode::DirtyGeometry);
    }
    return root;
}

// Copies the whole picture into the node at each call, without looking at the dirty flags, because
// render() paints everything anew anyway.
QSGNode* WavePlotItem::buildSoftwareNode(QSGNode* old)
{
    auto* node = static_cast<PaintedPlotNode*>(old);
    if (!node) {
        node = new PaintedPlotNode;
        node->window = window();
    }
    const QRectF plot = plotArea_;
    const bool ready = axisX_ && axisY_ && plot.width() > 0 && plot.height() > 0;
    node->bounds = boundingRect();
    node->plot = plot;
    node->background = backgroundColor_;
    node->plotColor = plotAreaColor_;
    // The lists are emptied first, so a plot that is not ready shows just its two background
    // fills.
    node->fills.clear();
    node->axisRects.clear();
    node->lines.clear();
    if (ready) {
        const Frame frame = buildFrame(plot, xMin_, xMax_, yMin_, yMax_, xTicks_, yTicks_, xMinorTicks_, yMinorTicks_);
        std::vector<QRectF> minor;
        std::vector<QRectF> major;
        for (const PixelRect& r : frame.minorGrid)
            minor.push_back(toQRect(r));
        for (const PixelRect& r : frame.majorGrid)
            major.push_back(toQRect(r));
        // render() paints the fills in list order, so the major grid comes second and covers the
        // minor one where they cross.
        node->fills.emplace_back(std::move(minor), axisX_->minorGridLineColor());
        node->fills.emplace_back(std::move(major), axisX_->gridLineColor());
        for (const PixelRect& r : frame.axes)
            node->axisRects.push_back(toQRect(r));
        node->axisColor = axisX_->color();
        // The same mapping as for the line nodes, but every point is passed on and QPainter does
        // the stroking.
        const double sx = plot.width() / (xMax_ - xMin_);
        const double sy = -plot.height() / (yMax_ - yMin_);
        for (const SeriesSlot& slot : slots_) {
            const WavePlotSeries* series = slot.series;
            if (!series || !series->isVisible() || series->count() < 2)
                continue;
            PaintedPlotNode::Line line;
            line.color = series->color();
            line.width = series->width();
            line.points.reserve(series->count());
            for (const QPointF& p : series->points()) {
                // A value far outside the range is held at a million pixels, which keeps the
                // coordinates within what the painter can handle. The clip to the plot hides that
                // part of the line.
                line.points.append(QPointF(plot.left() + (p.x() - xMin_) * sx,
                                           std::clamp(plot.bottom() + (p.y() - yMin_) * sy, -1e6, 1e6)));
            }
            node->lines.push_back(std::move(line));
        }
    }
    // Everything has just been copied, so no slot has an update outstanding.
    for (SeriesSlot& slot : slots_)
        slot.dirty = false;
    frameDirty_ = false;
    // A render node has no geometry of its own to mark; this flag tells the renderer that its
    // content changed and must be painted again.
    node->markDirty(QSGNode::DirtyMaterial);
    return node;
}

#include "wave_plot_item.moc"
