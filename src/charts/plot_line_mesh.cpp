#include "plot_line_mesh.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace plot_line_mesh {

namespace {

// Far outside any plot, yet exact enough in float: a value zoomed far off screen stays a line
// that leaves the plot in the right direction.
constexpr double kPixelLimit = 1e6;

bool isBreak(const QPointF& p)
{
    return std::isnan(p.x());
}

const QPointF kBreak(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());

double cross(double ax, double ay, double bx, double by)
{
    return ax * by - ay * bx;
}

// Drops the points of a run of finite pixels that lie within `tolerance` of the line kept instead,
// point by point as they come. Each kept segment starts at a kept point (the anchor); the points
// after it stay in one segment while some direction from the anchor passes within `tolerance` of
// all of them (a cone of directions narrowed by each point) and none lies back towards the anchor.
class RunSimplifier
{
public:
    RunSimplifier(double tolerance, std::vector<QPointF>& out)
        : tolerance_(tolerance)
        , out_(out)
    {
    }

    void push(const QPointF& p)
    {
        if (!running_) {
            running_ = true;
            start_ = out_.size();
            out_.push_back(p);
            anchor_ = candidate_ = p;
            haveCone_ = false;
            return;
        }
        if (fits(p))
            return;
        // p leaves the cone: the line turns at the last point that fitted.
        out_.push_back(candidate_);
        anchor_ = candidate_;
        haveCone_ = false;
        // A fresh anchor takes any point (p is its first), so this only guards against a loop.
        if (!fits(p))
            candidate_ = p;
    }

    // Ends the run with its last point; a run of one point still ends in a point of its own and
    // is drawn as a dot.
    void finish()
    {
        if (!running_)
            return;
        running_ = false;
        if (candidate_ != out_.back() || out_.size() - start_ == 1)
            out_.push_back(candidate_);
    }

private:
    // Takes p into the segment from the anchor; false when the line has to turn before it.
    bool fits(const QPointF& p)
    {
        const double dx = p.x() - anchor_.x();
        const double dy = p.y() - anchor_.y();
        const double distance = std::hypot(dx, dy);
        if (distance <= tolerance_) {
            // Within reach of the anchor itself; it may still be the run's last point.
            if (!haveCone_) {
                candidate_ = p;
                return true;
            }
            return distance + tolerance_ >= farthest_;
        }
        const double ux = dx / distance;
        const double uy = dy / distance;
        const double s = tolerance_ / distance;
        const double c = std::sqrt(1.0 - s * s);
        // The directions that pass within `tolerance` of p: u turned by ±asin(s).
        const double prx = ux * c + uy * s, pry = -ux * s + uy * c;
        const double plx = ux * c - uy * s, ply = ux * s + uy * c;
        if (!haveCone_) {
            rx_ = prx, ry_ = pry, lx_ = plx, ly_ = ply;
            haveCone_ = true;
            farthest_ = distance;
            candidate_ = p;
            return true;
        }
        const bool inside = cross(rx_, ry_, ux, uy) >= 0.0 && cross(ux, uy, lx_, ly_) >= 0.0;
        if (!inside || distance + tolerance_ < farthest_)
            return false;
        if (cross(rx_, ry_, prx, pry) > 0.0)
            rx_ = prx, ry_ = pry;
        if (cross(plx, ply, lx_, ly_) > 0.0)
            lx_ = plx, ly_ = ply;
        farthest_ = std::max(farthest_, distance);
        candidate_ = p;
        return true;
    }

    const double tolerance_;
    std::vector<QPointF>& out_;
    bool running_ = false;
    std::size_t start_ = 0;
    QPointF anchor_;
    QPointF candidate_;
    bool haveCone_ = false;
    // The cone's right and left edge directions (unit vectors); the cone is narrower than a half
    // turn, so "inside" is on the left of the right edge and on the right of the left edge.
    double rx_ = 0.0, ry_ = 0.0, lx_ = 0.0, ly_ = 0.0;
    double farthest_ = 0.0;
};

} // namespace

void toScreen(const QPointF* points, int count, const Mapping& mapping, double tolerancePx,
              std::vector<QPointF>& screen)
{
    screen.clear();
    RunSimplifier run(tolerancePx, screen);
    bool broken = false;
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x() * mapping.sx + mapping.ox;
        const double y = points[i].y() * mapping.sy + mapping.oy;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            if (!screen.empty() && !broken) {
                run.finish();
                screen.push_back(kBreak);
                broken = true;
            }
            continue;
        }
        broken = false;
        run.push(QPointF(std::clamp(x, -kPixelLimit, kPixelLimit), std::clamp(y, -kPixelLimit, kPixelLimit)));
    }
    run.finish();
}

int segmentCount(const std::vector<QPointF>& screen)
{
    int segments = 0;
    for (std::size_t i = 1; i < screen.size(); ++i) {
        if (!isBreak(screen[i]) && !isBreak(screen[i - 1]))
            ++segments;
    }
    return segments;
}

int build(const std::vector<QPointF>& screen, float halfWidth, Vertex* vertices, std::uint32_t* indices,
          std::uint32_t firstIndex)
{
    const double side = double(halfWidth) + 0.5;
    const double cap = halfWidth;
    int segments = 0;
    for (std::size_t i = 1; i < screen.size(); ++i) {
        const QPointF a = screen[i - 1];
        const QPointF b = screen[i];
        if (isBreak(a) || isBreak(b))
            continue;
        double dx = b.x() - a.x();
        double dy = b.y() - a.y();
        const double length = std::hypot(dx, dy);
        // A segment without length still draws its dot, in any direction.
        double ux = 1.0, uy = 0.0;
        if (length > 1e-9) {
            ux = dx / length;
            uy = dy / length;
        }
        const double nx = -uy * side;
        const double ny = ux * side;
        const double ax = a.x() - ux * cap;
        const double ay = a.y() - uy * cap;
        const double bx = b.x() + ux * cap;
        const double by = b.y() + uy * cap;
        Vertex* v = vertices + segments * kVerticesPerSegment;
        v[0] = {float(ax + nx), float(ay + ny), float(side)};
        v[1] = {float(ax - nx), float(ay - ny), float(-side)};
        v[2] = {float(bx + nx), float(by + ny), float(side)};
        v[3] = {float(bx - nx), float(by - ny), float(-side)};
        std::uint32_t* index = indices + segments * kIndicesPerSegment;
        const std::uint32_t base = firstIndex + std::uint32_t(segments * kVerticesPerSegment);
        index[0] = base;
        index[1] = base + 1;
        index[2] = base + 2;
        index[3] = base + 2;
        index[4] = base + 1;
        index[5] = base + 3;
        ++segments;
    }
    return segments;
}

} // namespace plot_line_mesh
