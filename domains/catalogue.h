#pragma once
#include "data/fielddef.h"

namespace brevio {

/// The domain catalogue's declared fields, in the order the server's procedure returns them.
const FieldDefs &domainCatalogueFields();

} // namespace brevio
