#pragma once
#include <QString>

namespace brevio {

/// Why a file could not be written, in the operator's language: the common causes told by the system's error
/// number (a full disk, a missing folder, no permission), any other by the platform's own text.
QString writeFailureReason(int errorNumber, const QString &platformText);

/// Throws std::runtime_error telling the operator that the file at path could not be written, and why.
[[noreturn]] void failWriting(const QString &path, const QString &reason);

} // namespace brevio
