// Twips, the unit of every place and size the window keeps: 1440 to the
// inch, shown on a screen by its logical DPI.
#pragma once

#include <cmath>

namespace zb {

constexpr double kTwipsPerInch = 1440.0;

inline int TwipsToPx(double twips, int dpi) { return static_cast<int>(std::lround(twips * dpi / kTwipsPerInch)); }
inline double PxToTwips(int px, int dpi) { return std::round(px * kTwipsPerInch / dpi); }

}  // namespace zb
