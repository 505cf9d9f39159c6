#pragma once
#include <functional>
#include <vector>

namespace brevio {

class TVantClientDataSet;

/// What sets a detail reload off.
enum class Trigger { FocusedEventChanged, PrincipalChanged, SitRespAutoChanged, DetalheBaixaChanged, AlvoBeforeOpen };

/// The tab set whose active index a rule tests; Always tests nothing.
enum class TabSet { Always, Principal, SitRespAuto, DetalheBaixa };

/// How a parameter takes its value from the focused event.
enum class Source {
    Integer,  ///< the field as a 32-bit integer
    Float,    ///< the single-precision field widened exactly to a double
    DateTime, ///< the field as a date-time, to the millisecond
    EntSai,   ///< 0 when the field is exactly 3002 (leaving a target), else 1
};

struct ParamRule {
    const char *param; ///< matched without regard to case
    const char *field; ///< of the focused event
    Source source;
};

/// One reopen: when trigger fires and tabSet shows index, close the result set cds<root>, assign its
/// parameters from the focused event and open it.
struct RefreshRule {
    Trigger trigger;
    TabSet tabSet;
    int index;
    const char *root;
    std::vector<ParamRule> params;
};

/// Every rule, in the order a trigger's rules are tested.
const std::vector<RefreshRule> &refreshRules();

/// Runs the refresh rules over result sets found by their names (cds<root>), reading the focused event
/// from cdsPrincipal and the active tabs through activeIndex. Installs itself as cdsAlvo's before-open hook.
class DetailRefresh {
public:
    /// Throws std::logic_error when a result set the rules name is not among dataSets.
    DetailRefresh(const std::vector<TVantClientDataSet *> &dataSets, std::function<int(TabSet)> activeIndex);

    /// Tests the trigger's rules in order and reopens where one holds. An open that fails throws, so the
    /// later rules of the run are not tested and the failed result set stays closed.
    void run(Trigger trigger) const;

private:
    void reopen(const RefreshRule &rule) const;
    TVantClientDataSet &dataSet(const char *root) const;

    std::vector<TVantClientDataSet *> m_dataSets;
    const TVantClientDataSet &m_focused;
    std::function<int(TabSet)> m_activeIndex;
};

} // namespace brevio
