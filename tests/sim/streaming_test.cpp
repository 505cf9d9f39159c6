#include "fixture.h"
#include "raw_tds.h"

namespace brevio::sim::test {
namespace {

// Counts for hours: any row that reaches the client left before the last one was produced.
const Entry endless{QStringLiteral("EXEC SEMFIM"),
                    QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000000000) "
                                   "SELECT I FROM N"),
                    {{"I", SqlType::Int}}};

TEST_F(SimTest, RowsLeaveInPacketsWhileTheQueryRunsAndACancelStopsIt)
{
    server->addEntry(endless);
    RawTds raw(server->port());
    ASSERT_TRUE(raw.logIn(login, password, database));
    raw.send(0x01, RawTds::batch(endless.statement));
    const auto first = raw.readPacket();
    ASSERT_TRUE(first);
    EXPECT_EQ(uint8_t(first->at(0)), 0x04);
    EXPECT_EQ(first->at(1) & 0x01, 0) << "the reply goes on";
    EXPECT_EQ(first->size(), 4096) << "a full packet";
    EXPECT_NE(uint8_t(first->at(4)) << 8 | uint8_t(first->at(5)), 0) << "the session's id in the header";
    EXPECT_EQ(uint8_t(first->at(8)), 0x81); // COLMETADATA, then rows

    raw.send(0x06, {});
    const auto rest = raw.readMessage();
    ASSERT_TRUE(rest) << "the reply ends";
    EXPECT_EQ(raw.readMessage().value_or("none").toHex(), QByteArray("fd20000000" "0000000000000000"))
        << "the acknowledgement comes only once the query stopped, the session's one thread being free again";
    raw.send(0x01, RawTds::batch(QStringLiteral("EXEC SPRETORNADOMINIOS 1")));
    const auto next = raw.readMessage();
    ASSERT_TRUE(next);
    EXPECT_EQ(uint8_t(next->at(0)), 0x81);
}

TEST_F(SimTest, TheDriverFetchesRowsOfAResultStillBeingProducedAndClosesItMidway)
{
    server->addEntry(endless);
    auto odbc = connected();
    // Without streaming the execution would wait for a reply that never comes: fail then rather than hang.
    SQLSetStmtAttr(odbc->stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(30), 0);
    ASSERT_TRUE(run(*odbc, endless.statement)) << odbc->diagnostics().toStdString();
    SQLINTEGER value = 0;
    SQLLEN indicator = 0;
    ASSERT_TRUE(ok(SQLBindCol(odbc->stmt, 1, SQL_C_SLONG, &value, 0, &indicator)));
    for (SQLINTEGER expected = 1; expected <= 20000; ++expected) {
        ASSERT_TRUE(ok(SQLFetch(odbc->stmt))) << odbc->diagnostics().toStdString();
        ASSERT_EQ(value, expected);
    }
    // Closing a result with rows unread sends an attention, and the driver reads until it is acknowledged.
    EXPECT_TRUE(ok(SQLFreeStmt(odbc->stmt, SQL_CLOSE))) << odbc->diagnostics().toStdString();
    odbc->newStatement();
    EXPECT_TRUE(run(*odbc, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << odbc->diagnostics().toStdString();
}

} // namespace
} // namespace brevio::sim::test
