#pragma once

// What the renderer itself costs for a dashboard-sized window: a bare Qt Quick window holding 25
// panes whose text and one line change every 30 ms. The dashboards' drawing cost is reported
// against this floor.

#include <QSize>

class QQuickView;

namespace renderer_floor {

constexpr int kPanes = 25;
constexpr int kIntervalMs = 30;

// Shows the floor window at the given size; the caller owns it.
QQuickView* show(const QSize& size);

} // namespace renderer_floor
