#pragma once

#include <QColor>

// The waveform channel colours, shared by every chart and dashboard so that a quantity's axes
// look the same everywhere.
namespace ChartColors {

inline const QColor kAxisX = QColor(171, 34, 29);
inline const QColor kAxisY = QColor(13, 139, 77);
inline const QColor kAxisZ = QColor(65, 83, 175);
inline const QColor kAxisW = QColor(Qt::gray);
inline const QColor kNorm = QColor(Qt::black);

} // namespace ChartColors
