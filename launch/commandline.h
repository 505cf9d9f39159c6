#pragma once
#include "launch/launchrequest.h"

#include <QStringList>
#include <optional>

namespace brevio {

/// What the program's arguments ask for: a search to run, or a text to print and an exit code.
struct CommandLine {
    LaunchRequest request;
    std::optional<int> exitCode; ///< set when the program only prints and ends: 0 after the help, 2 for bad arguments
    QString text;                ///< the help, for the standard output; or what is wrong, for the error output
};

/// Reads the program's arguments, arguments[0] being the program itself. An option's value is refused when its
/// editor would not take it, and a trip together with a plate or dates, which the editors never hold together.
CommandLine readCommandLine(const QStringList &arguments);

} // namespace brevio
