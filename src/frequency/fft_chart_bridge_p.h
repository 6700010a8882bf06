#pragma once

// Helpers shared by the source files of FftChartBridge; not part of its interface.

#include "fft_chart_bridge.h"

#include <QLatin1String>
#include <QString>

#include <algorithm>
#include <cmath>

namespace fft_bridge {

// The backend's change rule for doubles: Qt's fuzzy comparison of 1 + a and 1 + b, so that
// values near 0 compare sensibly.
inline bool nearlyEqual(double a, double b)
{
    const double p = 1.0 + a;
    const double q = 1.0 + b;
    return std::abs(p - q) * 1e12 <= std::min(std::abs(p), std::abs(q));
}

// Every number in the backend's texts: fixed-point with 2 decimals.
inline QString fixed2(double value)
{
    return QString::number(value, 'f', 2);
}

inline const char* const kAxisNames[FftChartBridge::kAxisCount] = {"X", "Y", "Z"};

inline QString axisName(int axis)
{
    return axis >= 0 && axis < FftChartBridge::kAxisCount ? QLatin1String(kAxisNames[axis]) : QString();
}

// The preset a stored index stands for; anything but 1 and 2 is General.
int normalizedPresetIndex(int index);
QString presetName(int presetIndex);
FftAlarmRule presetRule(int presetIndex);

} // namespace fft_bridge
