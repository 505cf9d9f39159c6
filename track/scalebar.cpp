/*
 * Picks the longest length of 1, 2 or 5 times a power of ten metres that fits in maxPixels, and
 * labels it in m or km.
 */
#include "track/scalebar.h"

#include <cmath>

namespace brevio::track {

ScaleBar roundScaleBar(double metresPerPixel, double maxPixels)
{
    const double most = metresPerPixel * maxPixels;
    const double power = std::pow(10.0, std::floor(std::log10(most)));
    double metres = power;
    // At 3.2 m/px and 160 px, most is 512 and power is 100; 5×100 fits, giving 500 m over 156.25
    // px.
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= most) {
            metres = step * power;
            break;
        }
    ScaleBar bar{metres, metres / metresPerPixel, {}};
    bar.label = metres >= 1000 ? QStringLiteral("%1 km").arg(metres / 1000) : QStringLiteral("%1 m").arg(metres);
    return bar;
}

} // namespace brevio::track
