#pragma once
#include <QString>

namespace brevio {

/// Why a file could not be written, in the operator's language: the common causes told by the system's error
/// number (a full disk, a missing folder, no permission), any other by the platform's own text.
QString writeFailureReason(int errorNumber, const QString &platformText);

} // namespace brevio
