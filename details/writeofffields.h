#pragma once
#include "data/fielddef.h"
#include "grid/gridcolumns.h"

#include <span>

namespace brevio {

/// The documents near an event, in the declared order (not the statement's: fields are matched by name).
const FieldDefs &documentosEncontradosFields();
/// The write-offs of an event's moment.
const FieldDefs &ocorreuBaixaFields();

/// The documents grid's columns, in the order shown; widths are fixed.
std::span<const GridColumn> documentosEncontradosColumns();
/// A document's checkpoint rows under the documents grid; the shown columns share the view's width.
std::span<const GridColumn> eventosDocColumns();
/// The write-offs grid's columns; they share the view's width.
std::span<const GridColumn> ocorrenciaBaixaColumns();

} // namespace brevio
