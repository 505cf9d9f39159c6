#pragma once

namespace brevio {

/// Makes what the program prints go to the terminal it was launched from, where it has one of its own only
/// through its parent (a Windows desktop program); called before the first line printed.
void useLaunchingConsole();

} // namespace brevio
