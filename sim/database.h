#pragma once
#include <QString>
#include <memory>

struct sqlite3;

namespace brevio::sim {

struct SqliteCloser { void operator()(sqlite3 *db) const; };
using Database = std::unique_ptr<sqlite3, SqliteCloser>;

QString databasePath(const QString &dataDir, const QString &name);
/// Opens an existing database file, or creates it when create is set. Throws std::runtime_error.
Database openDatabase(const QString &dataDir, const QString &name, bool create = false);
/// Runs SQL without results. Throws std::runtime_error with SQLite's message.
void exec(sqlite3 *db, const QString &sql);

/// Adds or replaces a login; only a salted hash of the password is kept.
void setAccount(sqlite3 *db, const QString &login, const QString &password);
/// Login names match without regard to case, passwords exactly.
bool accountAccepts(sqlite3 *db, const QString &login, const QString &password);
/// Sets the language of an existing login (SQL Server's name of it). Throws std::runtime_error when the login is unknown.
void setAccountLanguage(sqlite3 *db, const QString &login, const QString &language);
/// The language of a login ("us_english" unless set).
QString accountLanguage(sqlite3 *db, const QString &login);

} // namespace brevio::sim
