#pragma once
#include "grid/gridexport.h"

class QIODevice;

namespace brevio {

/// The CSV form of exportGrid, written to out; false when progress cancelled. Throws on a write error.
bool writeCsv(const GridSlice &slice, QIODevice &out, const ExportProgress &progress);

/// One CSV field: quoted (quotes doubled) only when it holds the separator, a quote or a line break.
QString csvField(const QString &text);

} // namespace brevio
