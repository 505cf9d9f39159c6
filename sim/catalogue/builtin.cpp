/*
 * Lists the product statements the simulator answers and builds their catalogue entries. Each
 * table row names a statement file under sql/, the SQLite file in the resource tree that
 * implements it, and the result columns the entry reports. builtinEntries converts each
 * statement's text with sql::toPositional and uses that converted text as the key. It reads the
 * implementation from the resources and then adds one entry of its own for SELECT @@VERSION. A
 * missing implementation file throws, so building the list, and with it the Catalogue constructor,
 * fails rather than skipping a statement.
 */
#include "sim/catalogue.h"
#include "sql/statement.h"

#include <QFile>
#include <stdexcept>

namespace brevio::sim {

namespace {
struct BuiltIn {
    const char *statement;      ///< sql/<statement>.sql, the product's own text
    const char *implementation; ///< sim/catalogue/<implementation>.sql, its SQLite stand-in
    // Columns are listed in result order, each with its name and SqlType. VarChar columns carry
    // one further value, and Decimal columns a 0 followed by two more.
    std::vector<Column> columns;
};

using enum SqlType;

const std::vector<BuiltIn> &builtIns()
{
    // As a function-local static, the table is built once, on first call, and its initialisation
    // is thread-safe under C++11 rules.
    static const std::vector<BuiltIn> table = {
        {"Dominio", "Dominio",
         {{"CDDOMINIO", Int}, {"DSNOMEDOMINIO", VarChar, 50}, {"DSDATABASENAME", VarChar, 50},
          {"DSSERVERNAME", VarChar, 50}, {"DSNUMEROIP", VarChar, 25}, {"DSNOMEALIASBDE", VarChar, 50},
          {"DSLOGINBANCO", VarChar, 25}, {"DSSENHABANCO", VarChar, 50}, {"FLSITUACAO", SmallInt},
          {"FLBASECLIENTE", SmallInt}, {"FLBASEPRODUCAO", Bit}, {"DSSITEWEBSERVICE", VarChar, 200}}},
        {"Principal", "Principal",
         {{"DSEVENTO", VarChar, 40}, {"CDMONITEVT", Int}, {"CDMONIT", Int}, {"CDVIAG", Int}, {"CDMSG", Int},
          {"CDNCONF", Int}, {"DTEVT", DateTime}, {"DTPOS", DateTime}, {"REFERENCIA", VarChar, 150},
          {"NMALVO", VarChar, 50}, {"DSTPALVO", VarChar, 40}, {"CDCLI", Int}, {"CDALVO", Int}, {"CDTPALVO", Int},
          {"CDEVENTO", Int}, {"Tipoposicao", VarChar, 29}, {"CDVEIC", Int}, {"DTRECEBPOSVANT", DateTime},
          {"DSROTA", VarChar, 100}, {"CIDADE", VarChar, 150}, {"VLLATFORMATADA", VarChar, 11},
          {"VLLONGFORMATADA", VarChar, 11}, {"VLLAT", Real}, {"VLLONG", Real}}},
        {"CheckPointDoc", "CheckPointDoc",
         {{"ID", Int}, {"DSCAMPO", VarChar, 1000}, {"DATA", DateTime}, {"DSTIPO", VarChar, 250},
          {"DSOPERADOR", VarChar, 250}, {"CDDOC", Int}, {"NRCONTROLECLIENTE1", VarChar, 20},
          {"NRCONTROLECLIENTE2", VarChar, 20}, {"NRCONTROLECLIENTE3", VarChar, 20}, {"NRCONTROLECLIENTE4", VarChar, 20},
          {"NRCONTROLECLIENTE5", VarChar, 20}, {"NRCONTROLECLIENTE6", VarChar, 20}, {"DSULTTRATATIVA", VarChar, 500}}},
        {"RespAutomatica", "RespAutomatica",
         {{"CDEVTACAO", Int}, {"DTPROC", DateTime}, {"DTEXEC", DateTime}, {"CDMACRO", Int}, {"CDCOMANDO", Int},
          {"DTINCL", DateTime}, {"DSPROCESP", VarChar, 50}, {"SITUACAO", VarChar, 100}, {"DSEVENTO", VarChar, 40},
          {"DSCMD", VarChar, 40}, {"NRSEQ", SmallInt}, {"NRSUBSEQ", Int}, {"DTALTER", DateTime}, {"NRTEMPO", SmallInt},
          {"DSTPALVO", VarChar, 40}, {"CDPLANORESPAUTO", Int}, {"DSNOMEREGRA", VarChar, 50}}},
        {"AcessVeic", "AcessVeic", {{"DSTPACESS", VarChar, 40}, {"DTINCL", DateTime}, {"DTALTER", DateTime}}},
        {"DocumentosEncontrados", "DocumentosEncontrados",
         {{"CDPFJ", Int}, {"DISTANCIA", Real}, {"CDDOC", Int}, {"NRDOC", VarChar, 20}, {"DESTINATARIO", VarChar, 50},
          {"DTCHEGADACLI", DateTime}, {"DTINICARREG", DateTime}, {"DTFIMCARREG", DateTime}, {"DTSAIDACLI", DateTime},
          {"VLLAT", VarChar, 11}, {"VLLONG", VarChar, 11}}},
        {"OcorreuBaixa", "OcorreuBaixa",
         {{"VLLAT", Real}, {"VLLONG", Real}, {"NRDOC", VarChar, 20}, {"DTPOS", DateTime}, {"VLRAIO", Int},
          {"ALVO", VarChar, 50}, {"DSEVENTOOCORRIDO", VarChar, 500}}},
        {"Alvo", "Alvo",
         {{"NOMEALVO", VarChar, 50}, {"DSTPALVO", VarChar, 40}, {"DTALTER", DateTime}, {"VLLAT", VarChar, 11},
          {"VLLONG", VarChar, 11}, {"VLRAIO", Int}}},
        {"NGAAlvo", "NGAAlvo", {{"DSTIPONCONF", VarChar, 50}}},
        {"Regra", "Regra",
         {{"DSNOMEREGRA", VarChar, 50}, {"VLINI", Decimal, 0, 19, 4}, {"VLFIM", Decimal, 0, 19, 4},
          {"ORIGEM", VarChar, 250}, {"DESTINO", VarChar, 250}, {"TRANSPORTADORA", VarChar, 250},
          {"EMBARCADOR", VarChar, 250}, {"CADASTROAGENTE", SmallInt}, {"CDTIPORASTREAMENTO", Int},
          {"DSTPRASTREAMENTO", VarChar, 50}, {"CADASTROAJUDANTE", SmallInt}, {"ROTA", SmallInt},
          {"MONITORACAOTELEFONE", SmallInt}, {"VIAGEMLOGISTICA", SmallInt}, {"VIAGEMESCOLTA", SmallInt},
          {"CERCAELETRONICA", SmallInt}, {"ESCOLTA", SmallInt}, {"CADASTROVEICULO", SmallInt},
          {"MOTORISTAAGREGADO", SmallInt}, {"MOTORISTAFUNCIONARIO", SmallInt}, {"MOTORISTATERCEIRO", SmallInt},
          {"ISCA", SmallInt}, {"EXIGEMINISCA", SmallInt}, {"ISCADEVESER", VarChar, 36}, {"SEGUNDORASTREADOR", SmallInt},
          {"COMBOIO", SmallInt}, {"CADASTROMOTORISTA", SmallInt}, {"VEICULOFROTA", SmallInt},
          {"VEICULOAGREGADO", SmallInt}, {"VEICULOTERCEIRO", SmallInt}, {"NAOREQUERCARRETA", Int},
          {"OPERACAOZENTROVA", SmallInt}, {"DSOPERACAOCLI", VarChar, 50}, {"INTERVALOAREARISCO", Int},
          {"INTERVALONORMAL", Int}, {"INTERVALOBLOQUEADO", SmallInt}, {"HORAINICIALRODAR", DateTime},
          {"HORAFIMRODAR", DateTime}, {"CDGERRISCOCLI", Int}, {"DSNAOGERARALERTAARISCO", Text},
          {"DSNAOGERARALERTAS", Text}}},
        // The two alert lists send the same text; either row answers both.
        {"NaoGerarAlertaARisco", "NaoGerarAlerta", {{"DSTIPONCONF", VarChar, 50}}},
        {"NaoGerarAlerta", "NaoGerarAlerta", {{"DSTIPONCONF", VarChar, 50}}},
        {"CheckPoint", "CheckPoint",
         {{"CDHIST", Int}, {"DTEVENTO", DateTime}, {"DSTPEVENTO", VarChar, 20}, {"DSDESC", VarChar, 1000}, {"DSLONG", Text},
          {"DTCRIACAO", DateTime}, {"DTENVIADO", DateTime}, {"DTRECEB", DateTime}, {"DTLIDO", DateTime},
          {"DTCONF", DateTime}, {"CDOP", Int}, {"VLLAT", Float}, {"VLLONG", Float}, {"DSVLLAT", VarChar, 15},
          {"DSVLLONG", VarChar, 15}, {"FLIGNICAO", Int}, {"CDOPINCL", Int}, {"DTINCL", DateTime}, {"CDOPBAIXA", Int},
          {"DTBAIXA", DateTime}, {"DSOPINCL", VarChar, 50}, {"DSOPBAIXA", VarChar, 50}, {"CDNCONF", Int},
          {"DTPOS", DateTime}, {"FLSITUACAO", SmallInt}, {"CDVIAG", Int}, {"CDMONIT", Int},
          {"DSTIPOMONITORACAO", VarChar, 16}, {"CDTPNCONF", Int}}},
    };
    return table;
}

QString implementationText(const char *name)
{
    // The implementation is read from the Qt resource system, so it must be compiled into the
    // binary under this path.
    QFile file(QStringLiteral(":/sim/catalogue/%1.sql").arg(QLatin1String(name)));
    // A failed open is reported by the file name so the missing resource is easy to find.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("implementation file sim/catalogue/") + name + ".sql is missing");
    // The whole file becomes the entry's implementation text, decoded as UTF-8.
    return QString::fromUtf8(file.readAll());
}
} // namespace

std::vector<Entry> builtinEntries()
{
    std::vector<Entry> entries;
    // The entries follow the table's order, and the catalogue's add keeps the last one when two
    // texts coincide.
    for (const BuiltIn &b : builtIns()) {
        // The converted text, not the raw file, is what clients' statements are matched against
        // after normalisation.
        const QString text = sql::toPositional(sql::statementText(QLatin1String(b.statement)), true).text;
        // An implementation may be shared by several rows, as with the two alert lists, and is
        // read again for each.
        entries.push_back({text, implementationText(b.implementation), b.columns});
    }
    // What clients ask a server to learn what it is: this one names itself and its engine, in SQL Server's column.
    entries.push_back({QStringLiteral("SELECT @@VERSION"),
                       QStringLiteral("SELECT 'brevio-centre-sim - 16.0.0.1 (X64), simulated centre on SQLite ' || sqlite_version()"),
                       {{QString(), SqlType::NVarChar, 300}}});
    // The @@VERSION entry's implementation is SQLite SQL: || concatenates, and sqlite_version()
    // adds the engine's version when the query runs. Its single column has an empty name.
    return entries;
}

} // namespace brevio::sim
