#pragma once

namespace brevio {

class TVantClientDataSet;

/// What a search reads of the top bar's criteria, handed to the tabs that search by them.
class CriteriaSource {
public:
    /// Shows the first failing check's message and moves the focus; false ends the calling action.
    virtual bool ValidateSearchCriteria() = 0;
    /// Fills cdViag, nrPlaca, dtIni and dtFim of dataSet from the criteria editors.
    virtual void EncodeSearchCriteria(TVantClientDataSet &dataSet) const = 0;

protected:
    ~CriteriaSource() = default;
};

} // namespace brevio
