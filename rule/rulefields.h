#pragma once
#include "data/fielddef.h"

namespace brevio {

/// The 41 declared fields of the rule in force (cdsRegra), in their order; flags are 16-bit integers.
const FieldDefs &regraFields();

/// The declared field of either list of alert types that a rule does not raise.
const FieldDefs &naoGerarAlertaFields();

} // namespace brevio
