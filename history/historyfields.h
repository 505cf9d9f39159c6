#pragma once
#include "data/fielddef.h"

#include <span>

namespace brevio {

/// The 29 fields of the trip history, in the order the history declares them, with their display labels.
const FieldDefs &historyFields();

/// One column of the history grid: its width is a share of the grid's, which the columns always fill together.
struct ShareColumn {
    const char *name;  ///< the column's own name, e.g. "cxGridDBTableView1DTEVENTO"
    const char *field;
    int share;
};

/// The history grid's five columns, in the order shown.
std::span<const ShareColumn> historyColumns();

/// One of the six kind check boxes and the integer parameter it sets to 1 or 0.
struct KindBox {
    const char *name;
    const char *caption;
    bool checkedAtStart;
    const char *parameter;
    bool enablesSearch; ///< counts for enabling the history search
    int row, column;    ///< place in the filter bar
};

/// The kind check boxes in tab order; the parameters are set in the order of kindParameterOrder().
std::span<const KindBox> kindBoxes();
/// The kind parameters in the order the search sets them.
std::span<const char *const> kindParameterOrder();

/// The command states of the " Situação " radio group, in their order: item i is selected by FLSITUACAO i.
std::span<const char *const> commandStates();

} // namespace brevio
