#pragma once
#include <QString>
#include <functional>

namespace brevio {

class GridSlice;

enum class ExportFormat { Csv, Xlsx };

/// Told the rows written so far and the total every exportProgressStep rows; answering false cancels.
using ExportProgress = std::function<bool(int done, int total)>;
inline constexpr int exportProgressStep = 500;

/// Writes slice to path in format, whole or not at all: the file is written beside path under another
/// name and only then takes path's place. CSV: ';' separated, UTF-8 with a byte-order mark, CRLF lines,
/// values quoted only when needed, cells as shown with a decimal comma in numbers. XLSX: numbers as
/// numbers, date-times as dates, a bold frozen caption row, the grid's column widths. Returns false
/// when progress cancelled, leaving path untouched. Throws std::runtime_error with the operator's
/// message when the file cannot be written.
bool exportGrid(const GridSlice &slice, ExportFormat format, const QString &path, const ExportProgress &progress);

} // namespace brevio
