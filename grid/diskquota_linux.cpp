/*
 * Names the platform's error number for a write over quota.
 */
#include "grid/diskquota.h"

#include <cerrno>

namespace brevio {

const int diskQuotaExceeded = EDQUOT;

} // namespace brevio
