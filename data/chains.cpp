/*
 * Declares the thirteen query chains, each a statement root with typed parameters, ordering, an
 * optional master link and a packet size, and builds TVantClientDataSets from them. Chains creates
 * one result set per definition in table order, then wires master links in a second pass once
 * every set exists. Because m_all and chainDefs() share positions, dataSet finds a set from its
 * definition's place in the table. standaloneDataSet builds a set from the same definition but
 * sets no ordering, packet size or link.
 */
#include "data/chains.h"
#include "data/dataerror.h"

namespace brevio {

namespace {
using T = ParamType;
// allRows, the packet size of every chain except the one detail.
constexpr int all = TVantClientDataSet::allRows;
// the trip criteria, shared by the event list, the history and the domain catalogue
std::vector<ParamDecl> criteria(int trip)
{
    // Only cdViag gets an initial value, the trip passed in; the other three start as an invalid
    // QVariant, that is, null.
    return {{"cdViag", T::Integer, trip}, {"nrPlaca", T::Text, {}}, {"dtIni", T::Text, {}}, {"dtFim", T::Text, {}}};
}
// Takes a by value and appends b, so the CheckPoint entry can extend the shared criteria without
// changing them.
std::vector<ParamDecl> operator+(std::vector<ParamDecl> a, const std::vector<ParamDecl> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
} // namespace

const std::vector<ChainDef> &chainDefs()
{
    // Built once on first call. The order matters, since Chains pairs m_all with this vector by
    // position. CheckPointDoc is the only detail: packet size 0, ordered by CDDOC and linked on
    // CDDOC to DocumentosEncontrados, so its rows are fetched per master record.
    static const std::vector<ChainDef> table = {
        {"Principal", criteria(1233), {}, nullptr, {}, all},
        {"RespAutomatica", {{"CDMONITEVT", T::Integer, {}}}, {}, nullptr, {}, all},
        {"DocumentosEncontrados",
         {{"CDCLI", T::Integer, {}}, {"CDALVO", T::Integer, {}}, {"VLLAT", T::Decimal, {}}, {"VLLONG", T::Decimal, {}},
          {"CDVIAG", T::Integer, {}}},
         {}, nullptr, {}, all},
        {"CheckPointDoc", {{"CDDOC", T::Integer, {}}}, {"CDDOC"}, "DocumentosEncontrados", {"CDDOC"}, 0},
        {"OcorreuBaixa", {{"CDVIAG", T::Integer, {}}, {"DTPOS", T::DateTime, {}, true}}, {}, nullptr, {}, all},
        {"Alvo", {{"cdCli", T::Integer, {}}, {"cdAlvo", T::Integer, {}}}, {}, nullptr, {}, all},
        {"NGAAlvo", {{"CDCLI", T::Integer, {}}, {"FLENTSAI", T::Integer, {}}, {"CDTPALVO", T::Integer, {}}}, {}, nullptr, {}, all},
        {"AcessVeic", {{"cdVeic", T::Integer, {}}}, {}, nullptr, {}, all},
        {"CheckPoint",
         criteria(12334701)
             + std::vector<ParamDecl>{{"FLPOSICAO", T::Integer, {}}, {"FLCHECKPOINT", T::Integer, {}}, {"FLALERTA", T::Integer, {}},
                                      {"FLMENSAGEM", T::Integer, {}}, {"FLCOMANDO", T::Integer, {}}, {"FLNC", T::Integer, {}}},
         {}, nullptr, {}, all},
        {"Regra", {{"cdViag", T::Integer, 0}, {"dtEvt", T::DateTime, {}}}, {}, nullptr, {}, all},
        {"NaoGerarAlertaARisco", {{"dsNaoGerarAlerta", T::Text, {}}}, {}, nullptr, {}, all},
        {"NaoGerarAlerta", {{"dsNaoGerarAlerta", T::Text, {}}}, {}, nullptr, {}, all},
        {"Dominio", criteria(1233), {}, nullptr, {}, all},
    };
    return table;
}

namespace {
/// The chain's result set with its statement and parameters.
TVantClientDataSet *newDataSet(Connection *connection, const ChainDef &def, QObject *parent)
{
    // The parent owns the new set through QObject parenting.
    auto *ds = new TVantClientDataSet(connection, parent);
    ds->setObjectName(QStringLiteral("cds") + QLatin1String(def.root));
    ds->setStatementRoot(QLatin1String(def.root));
    std::vector<Param> params;
    for (const ParamDecl &p : def.params) {
        params.emplace_back(QLatin1String(p.name), p.type, p.initial);
        // Only OcorreuBaixa's DTPOS declares asDatetime.
        params.back().setTravelsAsDatetime(p.asDatetime);
    }
    ds->setParams(std::move(params));
    return ds;
}

// Case-insensitive linear search; the reference returned points into the static table, which
// dataSet relies on.
const ChainDef &chainDef(const QString &root)
{
    for (const ChainDef &def : chainDefs())
        if (root.compare(QLatin1String(def.root), Qt::CaseInsensitive) == 0)
            return def;
    throw DataError(QStringLiteral("No query chain with the root '%1'").arg(root));
}
} // namespace

TVantClientDataSet *standaloneDataSet(Connection *connection, const QString &root, QObject *parent)
{
    return newDataSet(connection, chainDef(root), parent);
}

Chains::Chains(Connection *connection, QObject *parent) : QObject(parent)
{
    for (const ChainDef &def : chainDefs()) {
        TVantClientDataSet *ds = newDataSet(connection, def, this);
        ds->setIndexFieldNames(def.indexFields);
        ds->setPacketSize(def.packetSize);
        m_all.push_back(ds);
    }
    // A second pass because dataSet(master) needs every set already in m_all; a masterRoot missing
    // from the table would make the constructor throw DataError.
    for (size_t i = 0; i < m_all.size(); ++i)
        if (const char *master = chainDefs()[i].masterRoot)
            m_all[i]->setMasterLink(dataSet(QLatin1String(master)), chainDefs()[i].masterFields);
}

TVantClientDataSet *Chains::dataSet(const QString &root) const
{
    // The found definition's offset from the table start is its index in m_all. Example:
    // "checkpointdoc" matches the fourth entry, offset 3, so m_all[3].
    return m_all[size_t(&chainDef(root) - chainDefs().data())];
}

} // namespace brevio
