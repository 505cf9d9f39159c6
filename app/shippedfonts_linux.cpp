#include "app/shippedfonts.h"

namespace brevio {

// Debian's font packages install the faces for every program, and fontconfig finds them.
void loadShippedFonts() {}

} // namespace brevio
