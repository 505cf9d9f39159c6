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
};
} // namespace

void createSchema(sqlite3 *db)
{
    for (const Table &t : tables)
        exec(db, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(QLatin1String(t.name), QLatin1String(t.columns)));
}

} // namespace brevio::sim
