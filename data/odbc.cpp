#include "data/odbc.h"
#include "data/dataerror.h"

#include <QStringList>

namespace brevio::odbc {

SQLHENV environment()
{
    static const SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        if (!succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h)))
            throw DataError(QStringLiteral("The ODBC environment could not be created"));
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QStringList lines;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6];
        SQLINTEGER native = 0;
        SQLWCHAR message[2048];
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, message,
                                            SQLSMALLINT(std::size(message)), &length);
        if (!succeeded(rc))
            break;
        lines << fromWide(message, qMin<qsizetype>(length, std::size(message) - 1));
    }
    return lines.join(QLatin1Char('\n'));
}

namespace {
bool anyState(SQLSMALLINT handleType, SQLHANDLE handle, std::initializer_list<const char16_t *> states)
{
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!succeeded(SQLGetDiagRecW(handleType, handle, i, state, &native, nullptr, 0, &length)))
            return false;
        for (const char16_t *s : states)
            if (std::equal(s, s + 5, state))
                return true;
    }
}

// The states of a connection that is gone: link failure, no connection, server rejected the link.
bool connectionGone(SQLSMALLINT handleType, SQLHANDLE handle)
{
    return anyState(handleType, handle, {u"08S01", u"08003", u"08007"});
}
} // namespace

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char *fallback)
{
    if (succeeded(rc))
        return;
    // The driver's own count of the time without a byte from the server ran out, and it cancelled the statement.
    if (anyState(handleType, handle, {u"HYT00"}))
        throw ServerSilent(QStringLiteral("O servidor parou de responder: a pesquisa foi cancelada."));
    const QString text = diagnostics(handleType, handle);
    if (connectionGone(handleType, handle))
        throw ConnectionLost(text);
    throw DataError(text.isEmpty() ? QString::fromUtf8(fallback) : text);
}

namespace {
// Class 01 is a warning (an informational message of the server comes as 01000); every other class is an error.
// No record at all is one too: the driver flags a row array that a bare error bit of the server ended that way.
bool errorAmongRecords(SQLSMALLINT handleType, SQLHANDLE handle)
{
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        if (!succeeded(SQLGetDiagRecW(handleType, handle, i, state, &native, nullptr, 0, &length)))
            return i == 1;
        if (!(state[0] == u'0' && state[1] == u'1'))
            return true;
    }
}
} // namespace

void checkNoError(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char *fallback)
{
    check(rc, handleType, handle, fallback);
    if (rc == SQL_SUCCESS_WITH_INFO && errorAmongRecords(handleType, handle))
        check(SQL_ERROR, handleType, handle, fallback);
}

Statement::Statement(SQLHDBC dbc)
{
    odbc::check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_handle), SQL_HANDLE_DBC, dbc, "No statement handle");
}

Statement::~Statement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, m_handle);
}

} // namespace brevio::odbc
