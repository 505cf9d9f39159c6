#pragma once
// The ODBC API, after what the platform's ODBC headers need before them (odbcplatform.h, in this room's folder for
// the platform that CMake puts on the include path).
#include "odbcplatform.h"
#include <sql.h>
#include <sqlext.h>
