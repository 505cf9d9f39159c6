#include "ui/frmbrevio.h"

namespace brevio {

void TfrmBrevio::SelectStartDomain() {}

} // namespace brevio
