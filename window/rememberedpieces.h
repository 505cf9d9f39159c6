#pragma once
#include "layout/rememberedlayout.h"

#include <vector>

namespace brevio {

/// What the main window remembers of the operator's layout: its geometry, its splitters, the history's kind
/// boxes and the columns of every grid it holds, under the grid view's name.
std::vector<RememberedPiece> rememberedPieces(const QWidget &window);

} // namespace brevio
