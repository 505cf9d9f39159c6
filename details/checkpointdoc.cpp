#include "ui/frmbrevio.h"

#include "data/clientdataset.h"
#include "details/checkpointdocfields.h"

namespace brevio {

void TfrmBrevio::DeclareCheckPointDocFields() { cdsCheckPointDoc->setFields(checkPointDocFields()); }

void TfrmBrevio::OpenCheckPointDocEmpty()
{
    // Packet size 0: the open takes only the columns (CDDOC travels as null), and the detail link
    // then fetches each document's rows as it becomes current.
    cdsCheckPointDoc->close();
    cdsCheckPointDoc->open();
}

} // namespace brevio
