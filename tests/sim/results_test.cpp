/*
 * Exercises how the simulated server's replies look through the ODBC driver. It covers
 * implementations that yield row counts before a final result, a prepared statement run several
 * times, a reply of thousands of rows, a batch of session settings, and errors raised at different
 * points of a reply. Each test registers entries that map a client statement to the SQL
 * implementing it and to the columns it reports, then connects through the fixture. Each test then
 * checks the driver-side results and, where recorded, what the server received. Several tests end
 * by running another statement to show the connection is still usable.
 */
#include "fixture.h"

namespace brevio::sim::test {
namespace {

using enum SqlType;

// Starts at -1 and the return code is ignored, so a failing call shows up as -1 in the assertion.
SQLLEN rowCount(SQLHSTMT stmt)
{
    SQLLEN n = -1;
    SQLRowCount(stmt, &n);
    return n;
}

// As with rowCount, -1 means the call itself failed.
SQLSMALLINT columnCount(SQLHSTMT stmt)
{
    SQLSMALLINT n = -1;
    SQLNumResultCols(stmt, &n);
    return n;
}

// Temporary tables, data changes and an earlier query before the last: the client walks counts to the result.
TEST_F(SimTest, ClientWalksIntermediateRowCountsToTheLastResult)
{
    server->addEntry({QStringLiteral("EXEC LOTE"),
                      QStringLiteral("CREATE TEMP TABLE T (X INTEGER);\n"
                                     "INSERT INTO T VALUES (1), (2), (3);\n"
                                     "SELECT * FROM T WHERE X > 1;\n"
                                     "UPDATE T SET X = X * 10 WHERE X < 3;\n"
                                     "SELECT X FROM T ORDER BY X"),
                      {{"X", Int}}});
    auto odbc = connected();
    for (int run = 0; run < 2; ++run) { // the second run finds no leftover table and the stream in step
        SCOPED_TRACE(run);
        ASSERT_TRUE(this->run(*odbc, QStringLiteral("EXEC LOTE"))) << odbc->diagnostics().toStdString();
        // The three counts come from the INSERT (3 rows), the earlier SELECT (X of 2 and 3,
        // reported only as a count with no columns) and the UPDATE (X of 1 and 2); the CREATE
        // reports none.
        const SQLLEN counts[] = {3, 2, 2};
        for (const SQLLEN expected : counts) {
            EXPECT_EQ(columnCount(odbc->stmt), 0);
            EXPECT_EQ(rowCount(odbc->stmt), expected);
            ASSERT_EQ(SQLMoreResults(odbc->stmt), SQL_SUCCESS);
        }
        ASSERT_EQ(columnCount(odbc->stmt), 1);
        const auto rows = odbc->fetchAll();
        ASSERT_EQ(rows.size(), 3u);
        // After the update T holds 10, 20 and 3, so the ordered rows 3, 10, 20 concatenate to
        // "31020".
        EXPECT_EQ(rows[0][0] + rows[1][0] + rows[2][0], QStringLiteral("31020"));
        EXPECT_EQ(SQLMoreResults(odbc->stmt), SQL_NO_DATA);
    }
}

// What FreeTDS sends for a prepared statement: sp_prepare to describe, sp_prepexec, sp_execute, sp_unprepare.
TEST_F(SimTest, PreparedStatementIsDescribedRunAndRerun)
{
    // The entry is keyed by the text as the server receives it, with @P1 where the client wrote ?;
    // the implementation names the same parameter ?1.
    server->addEntry({QStringLiteral("SELECT @P1 + 1"), QStringLiteral("SELECT ?1 + 1"), {{"N", Int}}});
    auto odbc = connected();
    ASSERT_TRUE(ok(SQLPrepareW(odbc->stmt, wide(QStringLiteral("SELECT ? + 1")), SQL_NTS)));
    int32_t value = 0;
    SQLLEN indicator = 0;
    ASSERT_TRUE(ok(SQLBindParameter(odbc->stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &value, 0, &indicator)));
    // The prepared statement already reports its one column before any execute.
    EXPECT_EQ(columnCount(odbc->stmt), 1);
    for (const int32_t v : {41, 99, 7}) {
        value = v;
        ASSERT_TRUE(ok(SQLExecute(odbc->stmt))) << odbc->diagnostics().toStdString();
        const auto rows = odbc->fetchAll();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], QString::number(v + 1));
        // Closing the cursor lets the next SQLExecute reuse the prepared statement.
        SQLCloseCursor(odbc->stmt);
    }
    odbc->freeStatement();
    const auto received = server->received();
    // Three executions give three recorded requests, each with its single parameter declared as
    // INT, the last carrying 7.
    ASSERT_EQ(received.size(), 3u);
    for (size_t i = 0; i < received.size(); ++i) {
        ASSERT_EQ(received[i].params.size(), 1u);
        EXPECT_EQ(received[i].params[0].declaredType.toUpper(), QStringLiteral("INT"));
    }
    EXPECT_EQ(received[2].params[0].value, QVariant(7));
    odbc->newStatement();
    EXPECT_TRUE(run(*odbc, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << odbc->diagnostics().toStdString();
}

TEST_F(SimTest, LargeReplyIsSplitIntoPacketsAndArrivesWhole)
{
    server->addEntry({QStringLiteral("EXEC MUITAS"),
                      QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
                                     "SELECT I, printf('linha %040d', I) FROM N"),
                      {{"I", Int}, {"S", NVarChar, 60}}});
    auto odbc = connected();
    ASSERT_TRUE(run(*odbc, QStringLiteral("EXEC MUITAS")));
    const auto rows = odbc->fetchAll();
    ASSERT_EQ(rows.size(), 5000u);
    // Each string is "linha " followed by the row number zero-padded to 40 digits; checking row
    // 5000 shows the end of the reply arrived intact.
    EXPECT_EQ(rows[4999][1], QStringLiteral("linha %1").arg(5000, 40, 10, QLatin1Char('0')));
}

// Other clients set their session options in one batch right after the login.
TEST_F(SimTest, BatchOfSessionSettingsIsAcknowledged)
{
    auto odbc = connected();
    const QString settings = QStringLiteral("set textsize 2147483647\r\nset quoted_identifier on\r\nset xact_abort off\r\n");
    // one DONE without a count: nothing to report, not even a row count
    EXPECT_EQ(SQLExecDirectW(odbc->stmt, wide(settings), SQL_NTS), SQL_NO_DATA) << odbc->diagnostics().toStdString();
    // The recorded text keeps the batch exactly, CRLF line ends included.
    EXPECT_EQ(server->received().at(0).text, settings);
}

// One error scenario: what labels the trace, statement is sent as is, native is the expected
// native error number and text must appear somewhere in the diagnostics.
struct ErrorCase {
    const char *what;
    QString statement;
    SQLINTEGER native;
    QString text;
};

TEST_F(SimTest, ErrorsSurfaceWithTheirTextAndTheConnectionGoesOn)
{
    // These fail in different places: a conversion inside the SQL, an error raised after a first
    // SELECT has produced a result, and a text value returned for a column declared INT.
    server->addEntry({QStringLiteral("EXEC CONVERTE"), QStringLiteral("SELECT sqlserver_int('12A')"), {{"N", Int}}});
    server->addEntry({QStringLiteral("EXEC FALHA"), QStringLiteral("SELECT 1; SELECT sqlserver_error(50000, 'Falhou à toa.')"), {{"N", Int}}});
    server->addEntry({QStringLiteral("EXEC COLUNA"), QStringLiteral("SELECT 'abc'"), {{"N", Int}}});
    const ErrorCase cases[] = {
        {"unknown procedure", "EXEC SPNAOEXISTE 1, 'x'", 2812, "Could not find stored procedure 'SPNAOEXISTE'."},
        {"unknown table", "SELECT * FROM VIAGEM (NOLOCK)", 208, "Invalid object name 'VIAGEM'."},
        {"not a statement", "bogus", 102, "Incorrect syntax near 'bogus'."},
        {"conversion in the implementation", "EXEC CONVERTE", 245,
         "Conversion failed when converting the nvarchar value '12A' to data type int."},
        {"raised after an earlier result", "EXEC FALHA", 50000, "Falhou à toa."},
        {"value unfit for its column", "EXEC COLUNA", 245,
         "Conversion failed when converting the varchar value 'abc' to data type int."},
    };
    auto odbc = connected();
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh statement per case, so the state of a previous failure does not carry over.
        odbc->newStatement();
        SQLRETURN rc = SQLExecDirectW(odbc->stmt, wide(c.statement), SQL_NTS);
        while (ok(rc)) { // the error may come after a row count or with a result's rows
            if (columnCount(odbc->stmt) > 0)
                while (ok(rc = SQLFetch(odbc->stmt))) {}
            // After the fetch loop rc is SQL_NO_DATA or SQL_ERROR, and without columns it is still
            // the execute's success; all but SQL_ERROR move on to the next result. Running out of
            // results ends with SQL_NO_DATA, which fails the assertion below.
            if (rc != SQL_ERROR) rc = SQLMoreResults(odbc->stmt);
        }
        ASSERT_EQ(rc, SQL_ERROR);
        EXPECT_EQ(odbc->lastNative(), c.native);
        EXPECT_TRUE(odbc->diagnostics().contains(c.text)) << odbc->diagnostics().toStdString();
        odbc->newStatement();
        // The same connection must still answer after each error.
        EXPECT_TRUE(run(*odbc, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << odbc->diagnostics().toStdString();
    }
}

} // namespace
} // namespace brevio::sim::test
