#pragma once
#include <QString>
#include <exception>
#include <functional>

namespace brevio {

/// Where a slot of the data layer sends a failure it stops: the application installs its default
/// error report here, so that the data layer shows no boxes of its own.
void setFailureReport(std::function<void(const std::exception &failure)> report);

/// Sends failure to the installed report; without one, its text to the log.
void reportFailure(const std::exception_ptr &failure) noexcept;

} // namespace brevio
