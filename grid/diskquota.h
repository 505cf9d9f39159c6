#pragma once

namespace brevio {

/// The error number of a write that ran past the user's disk quota; -1 where the platform reports it otherwise.
extern const int diskQuotaExceeded;

} // namespace brevio
