#include "data/failurereport.h"

#include <QtGlobal>

namespace brevio {

namespace {
std::function<void(const QString &)> &installed()
{
    static std::function<void(const QString &)> report;
    return report;
}
} // namespace

void setFailureReport(std::function<void(const QString &text)> report) { installed() = std::move(report); }

void reportFailure(const std::exception_ptr &failure) noexcept
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        const QString text = QString::fromUtf8(e.what());
        if (installed())
            installed()(text);
        else
            qWarning("%s", qUtf8Printable(text));
    }
}

} // namespace brevio
