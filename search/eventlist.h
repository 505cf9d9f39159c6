#pragma once
#include "data/fielddef.h"
#include "grid/gridcolumns.h"

#include <span>

namespace brevio {

/// The 24 fields of the trip event list, in the order the server returns them, with their labels.
const FieldDefs &eventFields();

/// The event grid's 17 columns, in the order shown.
std::span<const GridColumn> eventColumns();

} // namespace brevio
