#pragma once
#include "data/fielddef.h"

namespace brevio {

/// The declared fields of a document's checkpoint rows, with their display labels.
const FieldDefs &checkPointDocFields();

} // namespace brevio
