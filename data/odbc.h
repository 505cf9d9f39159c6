#pragma once
#include "data/odbcapi.h"

#include <QString>

namespace brevio::odbc {

/// The process-wide ODBC 3 environment.
SQLHENV environment();

/// The diagnostic messages of a handle, one per line.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle);

/// Throws DataError with the handle's diagnostics (or fallback when the driver gave none) unless rc succeeded.
void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char *fallback);
/// As check, and also when a call that succeeded "with information" carries an error among its records: the
/// driver reports a server error that follows rows (a conversion failing at row N) that way, and a server's bare
/// error bit after rows as such a call without any record.
void checkNoError(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char *fallback);

inline bool succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

inline const SQLWCHAR *wide(const QString &s) { return reinterpret_cast<const SQLWCHAR *>(s.utf16()); }
inline QString fromWide(const SQLWCHAR *s, qsizetype chars)
{
    return QString(reinterpret_cast<const QChar *>(s), chars);
}

/// Owns one statement handle.
class Statement {
public:
    explicit Statement(SQLHDBC dbc);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;
    SQLHSTMT handle() const { return m_handle; }
    void check(SQLRETURN rc, const char *fallback) const { odbc::check(rc, SQL_HANDLE_STMT, m_handle, fallback); }
    void checkNoError(SQLRETURN rc, const char *fallback) const
    {
        odbc::checkNoError(rc, SQL_HANDLE_STMT, m_handle, fallback);
    }

private:
    SQLHSTMT m_handle = SQL_NULL_HSTMT;
};

} // namespace brevio::odbc
