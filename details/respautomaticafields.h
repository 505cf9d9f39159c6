#pragma once
#include "data/fielddef.h"
#include "grid/gridcolumns.h"

#include <span>

namespace brevio {

/// The 17 fields of the automatic responses of an event, in the statement's order, with their labels.
const FieldDefs &respAutomaticaFields();

/// The responses grid's columns, one per field in the same order; the last is gtvRespAutomaticaColumn1.
std::span<const GridColumn> respAutomaticaColumns();

/// The 3 fields of a vehicle's accessories.
const FieldDefs &acessVeicFields();

/// The accessories grid's 3 columns.
std::span<const GridColumn> acessVeicColumns();

} // namespace brevio
