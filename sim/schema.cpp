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
