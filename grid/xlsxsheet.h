#pragma once
#include "grid/gridexport.h"

namespace brevio {

/// The XLSX form of exportGrid, written to path (replaced); false when progress cancelled, the file then
/// being of no use. Throws std::runtime_error when the workbook cannot be written.
bool writeXlsx(const GridSlice &slice, const QString &path, const ExportProgress &progress);

} // namespace brevio
