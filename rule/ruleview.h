#pragma once
#include "rule/ruleload.h"

class QWidget;

namespace brevio {

/// Builds the rule tab's controls into page, every one named as the manual names it and bound to the rule's result
/// sets (whose fields must be declared): the rule's bar, the kind of rule found, the two alert-type lists, the
/// services, the signal intervals and the running hours. Every control is read-only.
void buildRuleView(QWidget *page, const RuleDataSets &sets);

} // namespace brevio
