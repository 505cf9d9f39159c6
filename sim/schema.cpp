#include "sim/schema.h"
#include "sim/database.h"

namespace brevio::sim {

namespace {
struct Table { const char *name; const char *columns; };

// The centre's tables as the statements read them; types follow the file representation
// (integers and bits INTEGER, real numbers REAL, text and date-times TEXT).
constexpr Table tables[] = {
    {"DOMINIO", "CDDOMINIO INTEGER PRIMARY KEY, DSNOMEDOMINIO TEXT, DSDATABASENAME TEXT, DSSERVERNAME TEXT, "
                "DSNUMEROIP TEXT, DSNOMEALIASBDE TEXT, DSLOGINBANCO TEXT, DSSENHABANCO TEXT, FLSITUACAO INTEGER, "
                "FLBASECLIENTE INTEGER, FLBASEPRODUCAO INTEGER, DSSITEWEBSERVICE TEXT"},
    // Trips, the monitorings of a vehicle (plate) that follow them, and the events recorded on a monitoring.
    {"VIAGEM", "CDVIAG INTEGER PRIMARY KEY, CDCLI INTEGER, CDVEIC INTEGER, CDMONITVIAG INTEGER, DSROTA TEXT, "
               "DTPREVINI TEXT, DTPREVFIM TEXT, DTINI TEXT, DTFIM TEXT"},
    {"MONITORACAO", "CDMONIT INTEGER PRIMARY KEY, CDVIAG INTEGER, CDVEIC INTEGER, NRPLACAVEIC TEXT, DTINIMONIT TEXT, "
                    "DTFIMMONIT TEXT, FLSITUACAO INTEGER, CDOP INTEGER"},
    {"VIAGMONIT", "CDVIAG INTEGER, CDMONIT INTEGER, PRIMARY KEY (CDVIAG, CDMONIT)"},
    {"EVENTOS", "CDEVENTO INTEGER PRIMARY KEY, DSEVENTO TEXT"},
    {"MONITEVT", "CDMONITEVT INTEGER PRIMARY KEY, CDMONIT INTEGER, CDVIAG INTEGER, CDEVENTO INTEGER, DTEVT TEXT, "
                 "CDPOS INTEGER, CDALVO INTEGER, CDMSG INTEGER, CDNCONF INTEGER"},
    // Positions received from the vehicles; FLTIPOPOS is the kind of position (see the event list).
    {"MONITHISTPOS", "CDPOS INTEGER PRIMARY KEY, CDMONIT INTEGER, CDVIAG INTEGER, DTPOS TEXT, DTRECEB TEXT, "
                     "DTINCL TEXT, VLLAT REAL, VLLONG REAL, FLIGNICAO INTEGER, FLTIPOPOS INTEGER, CDCIDADE INTEGER"},
    {"CIDADE", "CDCIDADE INTEGER PRIMARY KEY, NMCIDADE TEXT, SGUF TEXT"},
    // Reference points that positions are described by (GETREFMAISPROXIMO).
    {"PONTOREFERENCIA", "CDPONTOREF INTEGER PRIMARY KEY, DSPONTOREF TEXT, VLLAT REAL, VLLONG REAL"},
    // Targets: registered places with a centre and a radius in metres.
    {"TIPOALVO", "CDTPALVO INTEGER PRIMARY KEY, DSTPALVO TEXT"},
    {"ALVO", "CDALVO INTEGER PRIMARY KEY, DSNOMEALVO TEXT, CDTPALVO INTEGER, CDPFJ INTEGER, DTALTER TEXT, "
             "VLLATCENTRO REAL, VLLONGCENTRO REAL, VLRAIO INTEGER"},
    {"ALVOCLIENTE", "CDALVO INTEGER, CDCLI INTEGER, VLTEMPOMINBAIXADOC INTEGER"},
    // The register of persons (customers, addressees, targets' owners).
    {"CADASTROPFJ", "CDPFJ INTEGER PRIMARY KEY, DSNOME TEXT"},
    // Customer documents carried on trips.
    {"DOCSCLIENTE", "CDDOC INTEGER PRIMARY KEY, NRDOC TEXT, CDCLI INTEGER, CDPFJ INTEGER, DSNOME TEXT, "
                    "DTCHEGADACLI TEXT, DTINICARREG TEXT, DTFIMCARREG TEXT, DTSAIDACLI TEXT, VLLAT REAL, VLLONG REAL, "
                    "FLSITUACAO INTEGER, NRCONTROLECLIENTE1 TEXT, NRCONTROLECLIENTE2 TEXT, NRCONTROLECLIENTE3 TEXT, "
                    "NRCONTROLECLIENTE4 TEXT, NRCONTROLECLIENTE5 TEXT, NRCONTROLECLIENTE6 TEXT, DSULTTRATATIVA TEXT"},
    {"DOCSVIAGEM", "CDDOC INTEGER, CDVIAG INTEGER, PRIMARY KEY (CDDOC, CDVIAG)"},
    // A document's checkpoint history (entries made by operators or devices along the way).
    {"HISTCHECKPOINTDOC", "ID INTEGER PRIMARY KEY, CDDOC INTEGER NOT NULL, DSCAMPO TEXT, DATA TEXT, DSTIPO TEXT, "
                          "DSOPERADOR TEXT"},
    // The server's own logins, not part of the centre's data.
    {"SIM_LOGIN", "DSLOGIN TEXT PRIMARY KEY COLLATE NOCASE, DSHASH TEXT NOT NULL"},
    // Document write-offs recorded along a trip, stamped with the position time of the event they were made at.
    {"HISTBAIXADOCUMENTO", "ID INTEGER PRIMARY KEY, CDVIAG INTEGER, CDDOC INTEGER, NRDOC TEXT, DTPOS TEXT, VLLAT REAL, "
                           "VLLONG REAL, VLRAIO INTEGER, CDALVO INTEGER, DSEVENTOOCORRIDO TEXT"},
};
} // namespace

void createSchema(sqlite3 *db)
{
    for (const Table &t : tables)
        exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(QLatin1String(t.name), QLatin1String(t.columns)));
}

} // namespace brevio::sim
