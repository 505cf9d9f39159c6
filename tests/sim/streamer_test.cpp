#include "odbc.h"
#include "sim/streamer.h"

#include <gtest/gtest.h>

namespace brevio::sim::test {
namespace {

// A responder holding results by statement answers each with all its rows, whatever the parameters, through the
// driver's batch and sp_executesql alike; settings pass, and anything else gets the server's error.
TEST(Streamer, AnswersEachStatementItHoldsWithItsWholeResult)
{
    const std::vector<Column> columns = {{QStringLiteral("N"), SqlType::Int}, {QStringLiteral("DS"), SqlType::Text}};
    const Streamer streamer({{QStringLiteral("SELECT N, DS FROM T WHERE N > @P1"), columns, 3,
                              [](int i) { return std::vector<Cell>{qint64(i), i == 1 ? Cell{} : Cell{QStringLiteral("texto")}}; }},
                             {QStringLiteral("SELECT 1"), {{QStringLiteral("UM"), SqlType::Int}}, 1,
                              [](int) { return std::vector<Cell>{qint64(1)}; }}});
    Odbc odbc;
    ASSERT_TRUE(odbc.connect(driverString(streamer.port(), QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z"))))
        << odbc.diagnostics().toStdString();
    odbc.newStatement();
    SQLINTEGER two = 2; // a cap for a responder of one result; nothing here
    SQLLEN twoInd = 0;
    ASSERT_TRUE(ok(SQLBindParameter(odbc.stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &two, 0, &twoInd)));
    ASSERT_TRUE(ok(SQLExecDirectW(odbc.stmt, wide(QStringLiteral("SELECT N, DS FROM T WHERE N > ?")), SQL_NTS)))
        << odbc.diagnostics().toStdString();
    const std::vector<QStringList> rows = odbc.fetchAll();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1], (QStringList{QStringLiteral("1"), QStringLiteral("NULL")}));
    EXPECT_EQ(rows[2], (QStringList{QStringLiteral("2"), QStringLiteral("texto")}));

    odbc.freeStatement();
    odbc.newStatement();
    ASSERT_TRUE(ok(SQLExecDirectW(odbc.stmt, wide(QStringLiteral("SELECT 1")), SQL_NTS)));
    EXPECT_EQ(odbc.fetchAll().size(), 1u);
    odbc.freeStatement();
    odbc.newStatement();
    EXPECT_NE(SQLExecDirectW(odbc.stmt, wide(QStringLiteral("set textsize 2147483647")), SQL_NTS), SQL_ERROR);
    odbc.freeStatement();
    odbc.newStatement();
    EXPECT_FALSE(ok(SQLExecDirectW(odbc.stmt, wide(QStringLiteral("SELECT X FROM OUTRA")), SQL_NTS)));
    EXPECT_TRUE(odbc.diagnostics().contains(QLatin1String("Invalid object name 'OUTRA'"))) << odbc.diagnostics().toStdString();
}

} // namespace
} // namespace brevio::sim::test
