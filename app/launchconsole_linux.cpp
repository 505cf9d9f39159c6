#include "app/launchconsole.h"

namespace brevio {

// The standard streams are the terminal's already.
void useLaunchingConsole() {}

} // namespace brevio
