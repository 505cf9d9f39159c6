#pragma once
#include "rule/ruleload.h"

#include <QWidget>

namespace brevio {

/// The risk rule tab: the rule's editors and kind across the top, the two lists of alert types not
/// raised (inside and outside the risk area) on the left, services and intervals on the right.
class RuleTab : public QWidget {
    Q_OBJECT
public:
    RuleTab(const RuleDataSets &dataSets, QWidget *parent);

    /// Loads the rule in force for trip cdViag at dtEvt and its two lists (see loadRule); errors propagate.
    void LoadRule(qint32 cdViag, double dtEvt);

private:
    RuleDataSets m_dataSets;
};

} // namespace brevio
