/*
 * Helpers for the sim tests that run a named statement with bound parameters and render result
 * metadata and rows as strings for comparison.
 */
#include "statements.h"
#include "sql/statement.h"

#include <cstring>

namespace brevio::sim::test {

bool call(Odbc &odbc, const QString &name, const std::vector<Param> &params)
{
    odbc.newStatement();
    // Sized before binding and never resized, since ODBC reads bound parameter buffers through
    // these pointers when the statement executes.
    std::vector<QByteArray> buffers(params.size());
    std::vector<SQLLEN> indicators(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const auto n = SQLUSMALLINT(i + 1);
        if (const auto *text = std::get_if<QString>(&params[i])) {
            // UTF-16 copy including the terminating null.
            buffers[i] = QByteArray(reinterpret_cast<const char *>(text->utf16()), (text->size() + 1) * 2);
            indicators[i] = SQLLEN(text->size() * 2); // by length, so a NUL inside travels too
            // The column size is at least 1, so an empty string still declares a valid size.
            SQLBindParameter(odbc.stmt, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, std::max<SQLULEN>(1, text->size()),
                             0, buffers[i].data(), buffers[i].size(), &indicators[i]);
        } else {
            buffers[i] = QByteArray(sizeof(int32_t), '\0');
            // A value that is neither a string nor an int is sent as NULL.
            if (const auto *v = std::get_if<int>(&params[i])) std::memcpy(buffers[i].data(), v, sizeof(int32_t));
            else indicators[i] = SQL_NULL_DATA;
            SQLBindParameter(odbc.stmt, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, buffers[i].data(), 0,
                             &indicators[i]);
        }
    }
    // The named statement's text is converted to positional markers before running.
    const QString text = sql::toPositional(sql::statementText(name), false).text;
    return ok(SQLExecDirectW(odbc.stmt, wide(text), SQL_NTS));
}

QStringList describe(SQLHSTMT stmt)
{
    QStringList out;
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt, &count);
    for (SQLUSMALLINT c = 1; c <= count; ++c) {
        SQLWCHAR name[64];
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(stmt, c, name, 64, &length, &type, &size, &digits, &nullable);
        // Each column as "name type size", where type is the ODBC SQL type number.
        out << QStringLiteral("%1 %2 %3").arg(QString::fromUtf16(reinterpret_cast<char16_t *>(name), length)).arg(type).arg(size);
    }
    return out;
}

QStringList joined(const std::vector<QStringList> &rows)
{
    QStringList out;
    // Each row's values joined with '|', one string per row.
    for (const QStringList &row : rows) out << row.join(QLatin1Char('|'));
    return out;
}

} // namespace brevio::sim::test
