/*
 * Keeps the detail result sets in step with the focused event. A table of rules says, for each
 * trigger, which result set to reopen when a given tab shows a given index, and which parameters
 * it takes from the principal row. DetailRefresh looks up every named result set at construction,
 * so a missing name fails at once rather than at the first reload. run walks the table in order,
 * and each rule that holds closes its result set, assigns the parameters and opens it again. The
 * hook installed on cdsAlvo runs the AlvoBeforeOpen rule, which reopens cdsNGAAlvo.
 */
#include "details/refreshrules.h"

#include "data/clientdataset.h"

#include <stdexcept>

namespace brevio {

const std::vector<RefreshRule> &refreshRules()
{
    using enum Trigger;
    using enum TabSet;
    using S = Source;
    // Each entry names the parameter, the principal field it reads, and how that field is
    // converted.
    static const std::vector<ParamRule> responses = {{"cdMonitEvt", "CDMONITEVT", S::Integer}};
    static const std::vector<ParamRule> documents = {{"CDCLI", "CDCLI", S::Integer}, {"CDALVO", "CDALVO", S::Integer},
                                                     {"VLLAT", "VLLAT", S::Float}, {"VLLONG", "VLLONG", S::Float},
                                                     {"CDVIAG", "CDVIAG", S::Integer}};
    static const std::vector<ParamRule> writeOffs = {{"CDVIAG", "CDVIAG", S::Integer}, {"DTPOS", "DTPOS", S::DateTime}};
    static const std::vector<ParamRule> target = {{"CDCLI", "CDCLI", S::Integer}, {"CDALVO", "CDALVO", S::Integer}};
    static const std::vector<ParamRule> accessories = {{"cdVeic", "CDVEIC", S::Integer}};
    // FLENTSAI is not a principal field: it is derived from CDEVENTO through EntSai.
    static const std::vector<ParamRule> suppressed = {{"CDCLI", "CDCLI", S::Integer}, {"CDTPALVO", "CDTPALVO", S::Integer},
                                                      {"FLENTSAI", "CDEVENTO", S::EntSai}};
    // Order matters: run reopens in table order, and an open that throws leaves the later rules of
    // that trigger untested.
    static const std::vector<RefreshRule> rules = {
        // The focus rule's five independent tests; the write-offs and the accessories follow their inner
        // tab alone, whatever the detail tab set shows.
        {FocusedEventChanged, Principal, 0, "RespAutomatica", responses},
        {FocusedEventChanged, Principal, 1, "DocumentosEncontrados", documents},
        {FocusedEventChanged, DetalheBaixa, 1, "OcorreuBaixa", writeOffs},
        {FocusedEventChanged, Principal, 2, "Alvo", target},
        {FocusedEventChanged, SitRespAuto, 1, "AcessVeic", accessories},
        // Bringing the responses back reloads them too: rows kept from an earlier event would pass for
        // the focused one's.
        {PrincipalChanged, Principal, 0, "RespAutomatica", responses},
        {PrincipalChanged, Principal, 1, "DocumentosEncontrados", documents},
        {PrincipalChanged, Principal, 2, "Alvo", target},
        // The first inner tabs were kept current by the focus rule while their outer tab was shown.
        {SitRespAutoChanged, SitRespAuto, 1, "AcessVeic", accessories},
        {DetalheBaixaChanged, DetalheBaixa, 1, "OcorreuBaixa", writeOffs},
        {AlvoBeforeOpen, Always, 0, "NGAAlvo", suppressed},
    };
    return rules;
}

DetailRefresh::DetailRefresh(const std::vector<TVantClientDataSet *> &dataSets, std::function<int(TabSet)> activeIndex)
    : m_dataSets(dataSets), m_focused(dataSet("Principal")), m_activeIndex(std::move(activeIndex))
{
    // The result is discarded; the lookup is there only so a missing result set throws now.
    for (const RefreshRule &rule : refreshRules())
        dataSet(rule.root);
    // The hook keeps this pointer, so the DetailRefresh must outlive any opening of cdsAlvo.
    dataSet("Alvo").setBeforeOpen([this](TVantClientDataSet &) { run(Trigger::AlvoBeforeOpen); });
}

TVantClientDataSet &DetailRefresh::dataSet(const char *root) const
{
    // "Alvo" is looked up as "cdsAlvo". The search is linear and takes the first result set with
    // that object name.
    const QString name = QStringLiteral("cds") + QLatin1String(root);
    for (TVantClientDataSet *ds : m_dataSets)
        if (ds->objectName() == name)
            return *ds;
    throw std::logic_error("the detail refresh rules have no " + name.toStdString());
}

void DetailRefresh::run(Trigger trigger) const
{
    for (const RefreshRule &rule : refreshRules())
        if (rule.trigger == trigger && (rule.tabSet == TabSet::Always || m_activeIndex(rule.tabSet) == rule.index))
            reopen(rule);
}

void DetailRefresh::reopen(const RefreshRule &rule) const
{
    TVantClientDataSet &reopened = dataSet(rule.root);
    // Closed before the parameters change, so the open below runs the query with the new values.
    reopened.close();
    for (const ParamRule &p : rule.params) {
        Param &param = reopened.paramByName(QLatin1String(p.param));
        const QString field = QLatin1String(p.field);
        switch (p.source) {
        case Source::Integer: param.setAsInteger(m_focused.GetIntValue(field)); break;
        case Source::Float: param.setAsFloat(m_focused.GetFloatValue(field)); break;
        case Source::DateTime: param.setAsDateTime(m_focused.GetDateTimeValue(field)); break;
        // A CDEVENTO of exactly 3002 gives 0, and any other value gives 1.
        case Source::EntSai: param.setAsInteger(m_focused.GetIntValue(field) == 3002 ? 0 : 1); break;
        }
    }
    reopened.open();
}

} // namespace brevio
