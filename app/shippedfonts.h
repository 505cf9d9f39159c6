#pragma once

namespace brevio {

/// Makes the faces the look is measured with (Carlito, Liberation Sans) known to the toolkit where the system
/// does not provide them; called once, after the application object exists.
void loadShippedFonts();

} // namespace brevio
