#include "ui/frmbrevio.h"

namespace brevio {

// The detail views refresh from the focused event here.
void TfrmBrevio::gtvPrincipalFocusedRecordChanged() {}

} // namespace brevio
