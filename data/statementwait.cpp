/*
 * Holds the one installed StatementWait in a function-local static that setStatementWait
 * overwrites and statementWait returns.
 */
#include "data/statementwait.h"

namespace brevio {

namespace {
StatementWait &installedWait()
{
    static StatementWait wait;
    return wait;
}
} // namespace

void setStatementWait(StatementWait wait) { installedWait() = std::move(wait); }

const StatementWait &statementWait() { return installedWait(); }

} // namespace brevio
