#include "ui/frmbrevio.h"

namespace brevio {

void TfrmBrevio::OpenCheckPointDocEmpty() {}

} // namespace brevio
