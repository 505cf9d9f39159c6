#pragma once
#include <QString>

namespace brevio::track {

/// A scale bar of a round length (1, 2 or 5 times a power of ten metres).
struct ScaleBar {
    double metres = 0;
    double pixels = 0;
    QString label; ///< "500 m", "2 km"
};

/// The longest round length that fits in maxPixels at metresPerPixel.
ScaleBar roundScaleBar(double metresPerPixel, double maxPixels);

} // namespace brevio::track
