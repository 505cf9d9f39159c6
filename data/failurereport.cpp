/*
 * Holds one report function in a function-local static, set by setFailureReport, and hands each
 * failure, rethrown to reach its std::exception, to that function or else to the Qt warning log.
 */
#include "data/failurereport.h"

#include <QtGlobal>

namespace brevio {

namespace {
std::function<void(const std::exception &)> &installed()
{
    static std::function<void(const std::exception &)> report;
    return report;
}
} // namespace

void setFailureReport(std::function<void(const std::exception &failure)> report) { installed() = std::move(report); }

void reportFailure(const std::exception_ptr &failure) noexcept
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        if (installed())
            installed()(e);
        else
            qWarning("%s", e.what());
    }
}

} // namespace brevio
