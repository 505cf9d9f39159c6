#pragma once
#include <QString>

namespace brevio::sim {

/// An error the way SQL Server reports it; answered with an ERROR token and DONE(ERROR).
struct SqlError {
    int number;
    QString message;
    int severity = 16;
    int state = 1;
    QString procedure = {}; ///< the stored procedure it was raised in; empty for a batch's own statements
};

} // namespace brevio::sim
