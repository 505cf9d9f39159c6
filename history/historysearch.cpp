#include "history/historytab.h"

#include "controls/busycursor.h"
#include "controls/criteriasource.h"
#include "controls/focus.h"
#include "controls/messages.h"
#include "data/clientdataset.h"
#include "history/historyfields.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>

namespace brevio {

void HistoryTab::actPesquisarCheckPointExecute()
{
    messages::runReported(window(), [this] { SearchHistory(); });
}

void HistoryTab::actPesquisarCheckPointUpdate()
{
    // "NC's" alone asks for nothing that the search could start from.
    bool any = false;
    for (size_t i = 0; i < m_kindBoxes.size(); ++i)
        any = any || (kindBoxes()[i].enablesSearch && m_kindBoxes[i]->isChecked());
    actPesquisarCheckPoint->setEnabled(any);
}

void HistoryTab::SearchHistory()
{
    // Leaving the editor hands over what was typed in it before the criteria are read.
    focusIfPossible(btnPesquisaHist);
    if (!m_criteria->ValidateSearchCriteria())
        return;
    const BusyCursor busy;
    cdsCheckPoint->close();
    m_criteria->EncodeSearchCriteria(*cdsCheckPoint);
    for (const char *parameter : kindParameterOrder())
        for (size_t i = 0; i < m_kindBoxes.size(); ++i)
            if (QLatin1String(kindBoxes()[i].parameter) == QLatin1String(parameter))
                cdsCheckPoint->paramByName(QLatin1String(parameter)).setAsInteger(m_kindBoxes[i]->isChecked() ? 1 : 0);
    cdsCheckPoint->open();
}

} // namespace brevio
