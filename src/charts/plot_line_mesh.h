#pragma once

// Triangles that draw a polyline of a given width with soft edges, for a renderer without
// multisampling. Every segment becomes one quad of two triangles: the segment's rectangle, widened
// by half a pixel on each side for the soft edge and lengthened by the half width at both ends so
// that neighbouring quads cover the joint whatever its angle. Each vertex carries its signed
// distance from the centre line, from which the fragment shader takes the coverage.
//
// Before that the points are taken to pixels and every point the line passes within a quarter of
// a pixel of anyway is dropped: a smooth or zoomed-out signal then costs the renderer a few long
// segments instead of two per pixel column, and the picture does not change.
//
// Apart from the scene graph so that the geometry can be checked without a window.

#include <QPointF>

#include <cstdint>
#include <vector>

namespace plot_line_mesh {

struct Vertex
{
    float x;
    float y;
    // Signed distance from the centre line in pixels: ±(half width + 0.5) on the quad's sides.
    float edge;
};

// Data coordinates to pixels: px = x × sx + ox, py = y × sy + oy.
struct Mapping
{
    double sx = 1.0;
    double ox = 0.0;
    double sy = 1.0;
    double oy = 0.0;
};

constexpr int kVerticesPerSegment = 4;
constexpr int kIndicesPerSegment = 6;
// The farthest a dropped point may lie from the line drawn instead.
constexpr double kTolerancePx = 0.25;

// The points in pixels, each run of finite points simplified to within `tolerancePx`; a point
// that is not finite (in data or in pixels) ends a run and is kept as a NaN break.
void toScreen(const QPointF* points, int count, const Mapping& mapping, double tolerancePx,
              std::vector<QPointF>& screen);

// Segments `build` draws for screen points: those between two points of one run.
int segmentCount(const std::vector<QPointF>& screen);

// Writes kVerticesPerSegment × segmentCount vertices and kIndicesPerSegment × segmentCount
// indices (the first vertex numbered `firstIndex`); returns the segments written.
int build(const std::vector<QPointF>& screen, float halfWidth, Vertex* vertices, std::uint32_t* indices,
          std::uint32_t firstIndex = 0);

} // namespace plot_line_mesh
