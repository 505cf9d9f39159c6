#pragma once
#include <QString>

namespace brevio::sim {

/// An error the way SQL Server reports it; answered with an ERROR token and DONE(ERROR).
struct SqlError {
    int number;
    QString message;
    int severity = 16;
    int state = 1;
};

} // namespace brevio::sim
