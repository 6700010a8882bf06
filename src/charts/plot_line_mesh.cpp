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

// Drops the points of one run of finite pixels that lie within `tolerance` of the line kept
// instead. Each kept segment starts at a kept point (the anchor); the points after it stay in one
// segment while some direction from the anchor passes within `tolerance` of all of them (a cone
// of directions narrowed by each point) and none lies back towards the anchor.
void simplifyRun(const std::vector<QPointF>& run, double tolerance, std::vector<QPointF>& out)
{
    if (run.empty())
        return;
    const std::size_t start = out.size();
    out.push_back(run.front());
    QPointF anchor = run.front();
    QPointF candidate = anchor;
    bool haveCone = false;
    // The cone's right and left edge directions (unit vectors); the cone is narrower than a half
    // turn, so "inside" is on the left of the right edge and on the right of the left edge.
    double rx = 0.0, ry = 0.0, lx = 0.0, ly = 0.0;
    double farthest = 0.0;

    for (std::size_t i = 1; i < run.size(); ++i) {
        const QPointF p = run[i];
        bool restarted = false;
        for (;;) {
            const double dx = p.x() - anchor.x();
            const double dy = p.y() - anchor.y();
            const double distance = std::hypot(dx, dy);
            if (distance <= tolerance) {
                // Within reach of the anchor itself; it may still be the run's last point.
                if (!haveCone)
                    candidate = p;
                else if (distance + tolerance < farthest)
                    goto restart;
                break;
            }
            {
                const double ux = dx / distance;
                const double uy = dy / distance;
                const double s = tolerance / distance;
                const double c = std::sqrt(1.0 - s * s);
                // The directions that pass within `tolerance` of p: u turned by ±asin(s).
                const double prx = ux * c + uy * s, pry = -ux * s + uy * c;
                const double plx = ux * c - uy * s, ply = ux * s + uy * c;
                if (!haveCone) {
                    rx = prx, ry = pry, lx = plx, ly = ply;
                    haveCone = true;
                    farthest = distance;
                    candidate = p;
                    break;
                }
                const bool inside = cross(rx, ry, ux, uy) >= 0.0 && cross(ux, uy, lx, ly) >= 0.0;
                if (inside && distance + tolerance >= farthest) {
                    if (cross(rx, ry, prx, pry) > 0.0)
                        rx = prx, ry = pry;
                    if (cross(plx, ply, lx, ly) > 0.0)
                        lx = plx, ly = ply;
                    farthest = std::max(farthest, distance);
                    candidate = p;
                    break;
                }
            }
        restart:
            // p leaves the cone: the line turns at the last point that fitted.
            if (restarted) {
                // Cannot happen (p is then the first point beyond a fresh anchor), but never loop.
                candidate = p;
                break;
            }
            out.push_back(candidate);
            anchor = candidate;
            haveCone = false;
            farthest = 0.0;
            restarted = true;
        }
    }
    // A run of one point still ends in a point of its own: it is drawn as a dot.
    if (candidate != out.back() || out.size() - start == 1)
        out.push_back(candidate);
}

} // namespace

void toScreen(const QPointF* points, int count, const Mapping& mapping, double tolerancePx,
              std::vector<QPointF>& screen)
{
    screen.clear();
    std::vector<QPointF> run;
    run.reserve(std::size_t(std::max(0, count)));
    auto flush = [&] {
        simplifyRun(run, tolerancePx, screen);
        run.clear();
    };
    for (int i = 0; i < count; ++i) {
        const double x = points[i].x() * mapping.sx + mapping.ox;
        const double y = points[i].y() * mapping.sy + mapping.oy;
        if (!std::isfinite(x) || !std::isfinite(y)) {
            if (!run.empty()) {
                flush();
                screen.push_back(kBreak);
            }
            continue;
        }
        run.emplace_back(std::clamp(x, -kPixelLimit, kPixelLimit), std::clamp(y, -kPixelLimit, kPixelLimit));
    }
    flush();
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
