/*
 * Builds the demo centre's SQLite databases, one per domain, and points the product at a running
 * server. writeDemo compares the main database's user_version with demoVersion. When they differ,
 * it deletes and recreates each domain's file, fills it with trips, responses, write-offs, alerts
 * and rules, and then registers every domain in the main database's DOMINIO table. pointDemoAt
 * opens that existing main database, so it has to run after writeDemo. It updates the DOMINIO rows
 * and writes brevio.INI with the main domain's login and encrypted password.
 */
#include "sim/demo/demo.h"
#include "config/cipher.h"
#include "sim/database.h"
#include "sim/demo/demodata.h"
#include "sim/demo/demorespauto.h"
#include "sim/rows.h"
#include "sim/server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sqlite3.h>
#include <stdexcept>

namespace brevio::sim {

namespace {
// One domain's catalogue row: its code and name, the database file name (which also gives the BDE
// alias), and the login and plain password that createDatabase is given. The same password is
// stored encrypted in DOMINIO, alongside the flag values and the web service site.
struct DemoDomain {
    int code;
    const char *name;
    const char *database;
    const char *login;
    const char *password;
    int situacao;
    int baseCliente;
    bool baseProducao;
    const char *site;
};

// Domain 1 lives in the main database, which the configuration file names.
constexpr DemoDomain domains[] = {
    {1, "Transportes Araucária", "centro", "brevio", "Araucaria-2024", 1, 0, true, "https://ws.araucaria.example/rastreio"},
    {2, "Logística Ipê", "ipe", "ipe_consulta", "IpeAmarelo#7", 1, 1, true, "https://ws.ipe.example/rastreio"},
    {3, "Cargas Jacarandá", "jacaranda", "jacaranda_gr", "Jacaranda*Roxo3", 1, 1, false, "https://ws.jacaranda.example/rastreio"},
};
const DemoDomain &mainDomain = domains[0];

// Raised whenever the schema or the generated data change, so an older demo folder is written anew.
constexpr int demoVersion = 7;

int writtenDemoVersion(const QString &dir)
{
    if (!QFileInfo::exists(databasePath(dir, QLatin1String(mainDomain.database))))
        return 0;
    const Database db = openDatabase(dir, QLatin1String(mainDomain.database));
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db.get(), "PRAGMA user_version", -1, &stmt, nullptr);
    const int version = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return version;
}

void insertDomains(sqlite3 *db)
{
    // DSSERVERNAME and DSNUMEROIP are left empty here for pointDemoAt to fill. The alias is
    // BREVIO_ plus the upper-cased database name, for example BREVIO_IPE.
    Rows dominio(db, "DOMINIO", "CDDOMINIO, DSNOMEDOMINIO, DSDATABASENAME, DSSERVERNAME, DSNUMEROIP, DSNOMEALIASBDE, "
                                "DSLOGINBANCO, DSSENHABANCO, FLSITUACAO, FLBASECLIENTE, FLBASEPRODUCAO, DSSITEWEBSERVICE");
    for (const DemoDomain &d : domains)
        dominio.add({d.code, QString::fromUtf8(d.name), QLatin1String(d.database), QString(), QString(),
                     QStringLiteral("BREVIO_") + QString::fromLatin1(d.database).toUpper(), QLatin1String(d.login),
                     CryptText(QString::fromLatin1(d.password), cipherKey(), true), d.situacao, d.baseCliente,
                     d.baseProducao, QLatin1String(d.site)});
}
} // namespace

void writeDemo(const QString &dir)
{
    if (writtenDemoVersion(dir) == demoVersion)
        return;
    for (const DemoDomain &d : domains) {
        // Each domain's file is deleted before createDatabase, so a file from an older version is
        // not reused.
        QFile::remove(databasePath(dir, QLatin1String(d.database)));
        createDatabase(dir, QLatin1String(d.database), QLatin1String(d.login), QLatin1String(d.password));
        const Database db = openDatabase(dir, QLatin1String(d.database));
        writeDemoTrips(db.get(), demoCentre(d.code));
        writeDemoResponses(db.get(), demoCentre(d.code));
        writeDemoWriteOffs(db.get(), demoCentre(d.code));
        // The alerts and the rules are written inside one transaction and committed together.
        exec(db.get(), QStringLiteral("BEGIN"));
        writeDemoAlerts(db.get(), demoCentre(d.code));
        writeDemoRules(db.get(), demoCentre(d.code));
        exec(db.get(), QStringLiteral("COMMIT"));
    }
    const Database db = openDatabase(dir, QLatin1String(mainDomain.database));
    insertDomains(db.get());
    // Last, so an interrupted writing is written again at the next start.
    exec(db.get(), QStringLiteral("PRAGMA user_version = %1").arg(demoVersion));
}

void pointDemoAt(const QString &dir, const QString &server)
{
    const Database db = openDatabase(dir, QLatin1String(mainDomain.database));
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db.get(), "UPDATE DOMINIO SET DSSERVERNAME = ?1, DSNUMEROIP = ?2", -1, &stmt, nullptr);
    const QByteArray host = server.toUtf8();
    const QByteArray ip = server.section(QLatin1Char(','), 0, 0).toUtf8();
    sqlite3_bind_text(stmt, 1, host.constData(), int(host.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, ip.constData(), int(ip.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    // A failed update throws before brevio.INI is touched, so the catalogue and the INI file never
    // point at different servers.
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db.get()));

    // Key=value lines are encoded as Latin-1 and each ends with CR LF. The main domain's password
    // is encrypted with the same key and mode as in DOMINIO.
    const QString lines[] = {
        QStringLiteral("user=sistema"),
        QStringLiteral("SENHA=") + CryptText(QString::fromLatin1(mainDomain.password), cipherKey(), true),
        QStringLiteral("SERVIDOR=") + server,
        QStringLiteral("USUARIO=") + QLatin1String(mainDomain.login),
        QStringLiteral("ALIASNAME=") + QLatin1String(mainDomain.database),
    };
    QByteArray text;
    for (const QString &line : lines)
        text += line.toLatin1() + "\r\n";
    // Replaced whole, so whoever copies the file meanwhile gets the old one or the new one, never a part.
    QSaveFile ini(QDir(dir).filePath(QStringLiteral("brevio.INI")));
    if (!ini.open(QIODevice::WriteOnly) || ini.write(text) != text.size() || !ini.commit())
        throw std::runtime_error("cannot write " + ini.fileName().toStdString());
}

} // namespace brevio::sim
