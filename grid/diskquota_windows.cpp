#include "grid/diskquota.h"

namespace brevio {

// The C runtime reports a full quota as a full disk (ENOSPC), which the list of failures names already.
const int diskQuotaExceeded = -1;

} // namespace brevio
