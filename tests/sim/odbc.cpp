/*
 * Wraps one ODBC environment, one connection and at most one statement handle, using only the
 * wide-character API, and turns results and diagnostics into Qt strings. The constructor allocates
 * the environment and then the connection, and connect() opens it. newStatement() replaces any
 * earlier statement. diagnostics() and lastNative() read from the statement when one exists and
 * from the connection otherwise. fetchAll() drains the current result set as text, and the
 * destructor releases the handles in reverse order.
 */
#include "odbc.h"

#include <vector>

namespace brevio::sim::test {

QString driverString(quint16 port, const QString &login, const QString &password, const QString &database)
{
    // The multi-argument arg() fills %2 to %4 in one pass, so a login or password that contains
    // '%3' is not substituted again.
    return QStringLiteral("DRIVER={FreeTDS};SERVER=127.0.0.1;PORT=%1;UID=%2;PWD=%3;DATABASE=%4;TDS_Version=7.4")
        .arg(port).arg(login, password, database);
}

bool ok(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

SQLWCHAR *wide(const QString &text)
{
    // One buffer per thread, overwritten by each call. std::u16string keeps a terminating zero
    // after data(), which SQL_NTS relies on.
    thread_local std::u16string buffer;
    buffer.assign(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
    return reinterpret_cast<SQLWCHAR *>(buffer.data());
}

Odbc::Odbc()
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // ODBC requires the version to be set on the environment before a connection handle is
    // allocated from it.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
}

Odbc::~Odbc()
{
    // Statement, then connection, then environment: each child handle is freed before its parent.
    // Return codes are not checked.
    freeStatement();
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

bool Odbc::connect(const QString &connectionString)
{
    // With SQL_DRIVER_NOPROMPT and no output buffer, the driver refuses instead of asking for
    // missing values.
    return ok(SQLDriverConnectW(dbc, nullptr, wide(connectionString), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT));
}

SQLHSTMT Odbc::newStatement()
{
    // Only one statement lives at a time, so diagnostics() and fetchAll() refer to the newest.
    freeStatement();
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    return stmt;
}

void Odbc::freeStatement()
{
    if (stmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    // Reset so that a second call, or the destructor after an explicit free, does not free the
    // handle twice.
    stmt = SQL_NULL_HSTMT;
}

QString Odbc::diagnostics() const
{
    // Once a statement exists, its diagnostics are read; freeStatement() switches reading back to
    // the connection.
    const SQLSMALLINT type = stmt != SQL_NULL_HSTMT ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
    const SQLHANDLE handle = stmt != SQL_NULL_HSTMT ? SQLHANDLE(stmt) : SQLHANDLE(dbc);
    QStringList lines;
    // Records are numbered from 1. The loop stops at the first number SQLGetDiagRecW no longer
    // returns successfully.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6], message[1024];
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!ok(SQLGetDiagRecW(type, handle, i, state, &native, message, 1024, &length))) break;
        // Each line is 'SQLSTATE native message', with the state taken as exactly five characters.
        lines << QStringLiteral("%1 %2 %3").arg(QString::fromUtf16(reinterpret_cast<char16_t *>(state), 5))
                     .arg(native).arg(QString::fromUtf16(reinterpret_cast<char16_t *>(message), length));
    }
    return lines.join(QLatin1Char('\n'));
}

SQLINTEGER Odbc::lastNative() const
{
    const SQLSMALLINT type = stmt != SQL_NULL_HSTMT ? SQL_HANDLE_STMT : SQL_HANDLE_DBC;
    const SQLHANDLE handle = stmt != SQL_NULL_HSTMT ? SQLHANDLE(stmt) : SQLHANDLE(dbc);
    SQLINTEGER native = 0;
    // Only record 1 is read. native stays 0 when there is no record.
    SQLGetDiagFieldW(type, handle, 1, SQL_DIAG_NATIVE, &native, 0, nullptr);
    return native;
}

QString Odbc::currentDatabase() const
{
    SQLWCHAR name[129];
    SQLINTEGER length = 0;
    if (!ok(SQLGetConnectAttrW(dbc, SQL_ATTR_CURRENT_CATALOG, name, sizeof name, &length))) return {};
    // length comes back in bytes, so it is halved to count UTF-16 units. A failed call yields an
    // empty string.
    return QString::fromUtf16(reinterpret_cast<char16_t *>(name), length / 2);
}

std::vector<QStringList> Odbc::fetchAll()
{
    std::vector<QStringList> rows;
    SQLSMALLINT columns = 0;
    SQLNumResultCols(stmt, &columns);
    while (ok(SQLFetch(stmt))) {
        QStringList row;
        for (SQLUSMALLINT c = 1; c <= columns; ++c) {
            QString value;
            SQLLEN indicator = 0;
            // Each piece holds up to 4095 characters plus the terminating zero the driver writes.
            std::vector<char16_t> chunk(4096);
            SQLRETURN rc;
            while (ok(rc = SQLGetData(stmt, c, SQL_C_WCHAR, chunk.data(), SQLLEN(chunk.size() * 2), &indicator))) {
                if (indicator == SQL_NULL_DATA) { value = QStringLiteral("NULL"); break; }
                // When the value is larger than the buffer, or its size is unknown, the piece is
                // the full buffer minus the terminator; otherwise indicator gives the remaining
                // bytes. For example, 20000 characters (40000 bytes) arrive as four pieces of 4095
                // characters and a last piece of 3620.
                const qsizetype got = indicator == SQL_NO_TOTAL || indicator >= SQLLEN(chunk.size() * 2)
                    ? qsizetype(chunk.size() - 1) : qsizetype(indicator / 2);
                value += QString::fromUtf16(chunk.data(), got);
                // SQL_SUCCESS_WITH_INFO means the value was truncated, so the loop asks for the
                // next piece. SQL_NO_DATA also ends the loop.
                if (rc == SQL_SUCCESS) break;
            }
            row << value;
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace brevio::sim::test
