#pragma once
#include <QString>
#include <QStringList>
#include <sql.h>
#include <sqlext.h>

namespace brevio::sim::test {

QString driverString(quint16 port, const QString &login, const QString &password, const QString &database);

/// One ODBC connection through unixODBC and FreeTDS, wide-character calls only.
class Odbc {
public:
    Odbc();
    ~Odbc();
    /// False with diagnostics() filled when the driver refuses.
    bool connect(const QString &connectionString);
    SQLHSTMT newStatement();
    void freeStatement();
    /// "SQLSTATE native message" lines of the last failure on the statement (or the connection when none).
    QString diagnostics() const;
    SQLINTEGER lastNative() const;
    QString currentDatabase() const;
    /// The current result's rows, each cell as text ("NULL" for null).
    std::vector<QStringList> fetchAll();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
private:
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
};

SQLWCHAR *wide(const QString &text); ///< valid until the next call in this thread
bool ok(SQLRETURN rc);

} // namespace brevio::sim::test
