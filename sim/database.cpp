/*
 * Wraps SQLite for the simulator. It opens one file per database name under the data directory and
 * runs plain SQL. It also manages the SIM_LOGIN table of accounts, holding each login's salted
 * SHA-256 password hash and its language. Statements with parameters go through prepare, which
 * binds every value as text. Each caller steps and finalizes the statement and turns SQLite
 * failures into std::runtime_error.
 */
#include "sim/database.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace brevio::sim {

// sqlite3_close_v2 accepts null, so a handle from a failed open can still be passed here.
void SqliteCloser::operator()(sqlite3 *db) const { sqlite3_close_v2(db); }

QString databasePath(const QString &dataDir, const QString &name)
{
    return QDir(dataDir).filePath(name + QStringLiteral(".sqlite"));
}

Database openDatabase(const QString &dataDir, const QString &name, bool create)
{
    // Letters, digits and underscores only, so a name cannot add a directory or extension to the
    // path.
    static const QRegularExpression safeName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!safeName.match(name).hasMatch())
        throw std::runtime_error("not a database name: " + name.toStdString());
    const QString path = databasePath(dataDir, name);
    if (!create && !QFileInfo::exists(path))
        throw std::runtime_error("no database file " + path.toStdString());
    // mkpath also creates missing parent directories, and succeeds if the directory already
    // exists.
    if (create)
        QDir().mkpath(dataDir);
    sqlite3 *raw = nullptr;
    // NOMUTEX opens the connection in SQLite's multi-thread mode, where one connection must not be
    // used by two threads at once.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &raw, flags, nullptr);
    // sqlite3_open_v2 can return a handle even on failure, so db takes it before rc is checked,
    // and the throw releases it.
    Database db(raw);
    if (rc != SQLITE_OK)
        throw std::runtime_error("cannot open " + path.toStdString() + ": " + sqlite3_errstr(rc));
    // A locked database is retried for up to 5000 ms before a statement fails with SQLITE_BUSY.
    sqlite3_busy_timeout(raw, 5000);
    return db;
}

void exec(sqlite3 *db, const QString &sql)
{
    char *error = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec's own message is preferred, and sqlite3_free accepts the null it leaves on
        // some failures.
        const std::string message = error ? error : sqlite3_errmsg(db);
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

namespace {
QString passwordHash(const QString &login, const QString &password)
{
    // The login is lowercased inside the hash, so its case does not change the hash, while the
    // password's case does.
    const QByteArray salted = "brevio-centre-sim/" + login.toLower().toUtf8() + '/' + password.toUtf8();
    // The digest is stored as 64 lowercase hex characters.
    return QString::fromLatin1(QCryptographicHash::hash(salted, QCryptographicHash::Sha256).toHex());
}

// Prepares sql with the texts bound to ?1, ?2 …; the caller steps and finalizes.
sqlite3_stmt *prepare(sqlite3 *db, const char *sql, const QStringList &values)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray v = values[i].toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because v is freed at the
        // end of each iteration.
        sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    return stmt;
}
} // namespace

void setAccount(sqlite3 *db, const QString &login, const QString &password)
{
    sqlite3_stmt *stmt = prepare(db, "INSERT OR REPLACE INTO SIM_LOGIN (DSLOGIN, DSHASH) VALUES (?1, ?2)",
                                 {login, passwordHash(login, password)});
    const int rc = sqlite3_step(stmt);
    // The statement is finalized before rc is tested, so it is freed on the error path too.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
}

bool accountAccepts(sqlite3 *db, const QString &login, const QString &password)
{
    sqlite3_stmt *stmt = prepare(db, "SELECT DSHASH FROM SIM_LOGIN WHERE DSLOGIN = ?1", {login});
    bool accepted = false;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        accepted = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))) == passwordHash(login, password);
    sqlite3_finalize(stmt);
    return accepted;
}

void setAccountLanguage(sqlite3 *db, const QString &login, const QString &language)
{
    sqlite3_stmt *stmt = prepare(db, "UPDATE SIM_LOGIN SET DSLANGUAGE = ?2 WHERE DSLOGIN = ?1", {login, language});
    const int rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db));
    // The update succeeds without touching a row when the login is absent, so that case is
    // reported here.
    if (sqlite3_changes(db) == 0)
        throw std::runtime_error("no login " + login.toStdString());
}

QString accountLanguage(sqlite3 *db, const QString &login)
{
    sqlite3_stmt *stmt = prepare(db, "SELECT DSLANGUAGE FROM SIM_LOGIN WHERE DSLOGIN = ?1", {login});
    // This default applies only when the login has no row. A row whose DSLANGUAGE is NULL yields
    // an empty string instead.
    QString language = QStringLiteral("us_english");
    if (sqlite3_step(stmt) == SQLITE_ROW)
        language = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return language;
}

} // namespace brevio::sim
