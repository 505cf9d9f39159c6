#pragma once
#include "data/fielddef.h"

namespace brevio {

/// The declared fields of the focused event's target (cdsAlvo), in their order.
const FieldDefs &alvoFields();

/// The declared field of the alert types that the customer's target action suppresses (cdsNGAAlvo).
const FieldDefs &ngaAlvoFields();

} // namespace brevio
