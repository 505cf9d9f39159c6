/*
 * Checks that each declared column type reaches an ODBC client with the right described type and
 * rendering, and that the product's domain-catalogue statement returns the rows seeded into
 * SQLite. Each type case registers its own statement with the server, backed by a SQLite query
 * that yields the case's value and then a NULL. The test runs it on one shared connection,
 * describes the column, fetches both rows and closes the cursor before the next case.
 */
#include "fixture.h"

namespace brevio::sim::test {
namespace {

using enum SqlType;

// One row of the type table: the column the server declares, the SQLite source of the value, and
// what the client should see.
struct TypeCase {
    Column column;
    QString sqlite;        ///< the value's SQLite expression
    SQLSMALLINT odbcType;  ///< as the driver describes the column
    QString text;          ///< as the driver renders the value
};

// Expected text of the two long cases, whose SQLite printf repeats 'x' 100000 times through the
// precision of %c.
const QString hundredThousandX(100000, QLatin1Char('x'));

TEST_F(SimTest, EveryDeclaredColumnTypeAndItsNullReachTheClient)
{
    // The second Decimal case shows a value with fewer digits padded to four fractional places,
    // 2.5 becoming 2.5000.
    const TypeCase cases[] = {
        {{"V", Int}, "-2147483648", SQL_INTEGER, "-2147483648"},
        {{"V", SmallInt}, "-32768", SQL_SMALLINT, "-32768"},
        {{"V", Bit}, "1", SQL_BIT, "1"},
        {{"V", Real}, "1.5", SQL_REAL, "1.5"},
        {{"V", Float}, "-0.125", SQL_DOUBLE, "-0.125"},
        {{"V", Decimal, 0, 19, 4}, "'-123456789012345.6789'", SQL_NUMERIC, "-123456789012345.6789"},
        {{"V", Decimal, 0, 19, 4}, "2.5", SQL_NUMERIC, "2.5000"},
        {{"V", DateTime}, "'2024-02-29 23:59:59.997'", SQL_TYPE_TIMESTAMP, "2024-02-29 23:59:59.997"},
        {{"V", DateTime}, "'1899-12-30 00:00:00.000'", SQL_TYPE_TIMESTAMP, "1899-12-30 00:00:00.000"},
        // wall-clock values inside the daylight-saving gaps of São Paulo (2018) and Sydney (2026)
        {{"V", DateTime}, "'2018-11-04 00:30:00.000'", SQL_TYPE_TIMESTAMP, "2018-11-04 00:30:00.000"},
        {{"V", DateTime}, "'2026-10-04T02:30:00'", SQL_TYPE_TIMESTAMP, "2026-10-04 02:30:00.000"},
        {{"V", VarChar, 50}, "'Araucária Ipê €'", SQL_VARCHAR, "Araucária Ipê €"},
        {{"V", NVarChar, 50}, "'Jacarandá 漢字'", SQL_WVARCHAR, "Jacarandá 漢字"},
        {{"V", NVarChar, 0}, "printf('%.*c', 100000, 'x')", SQL_WVARCHAR, hundredThousandX},
        {{"V", VarChar, 0}, "'ação'", SQL_VARCHAR, "ação"},
        {{"V", Text}, "'texto ç'", SQL_LONGVARCHAR, "texto ç"},
        {{"V", NText}, "printf('%.*c', 100000, 'x')", SQL_WLONGVARCHAR, hundredThousandX},
    };
    auto odbc = connected();
    int n = 0;
    for (const TypeCase &c : cases) {
        SCOPED_TRACE(c.sqlite.left(40).toStdString());
        // Numbered so that each case's entry has a statement text of its own, for example "SELECT
        // 'type case 3'".
        const QString statement = QStringLiteral("SELECT 'type case %1'").arg(++n);
        // The UNION ALL adds a NULL row after the value, which is why exactly two rows are
        // expected below.
        server->addEntry({statement, QStringLiteral("SELECT %1 UNION ALL SELECT NULL").arg(c.sqlite), {c.column}});
        ASSERT_TRUE(run(*odbc, statement)) << odbc->diagnostics().toStdString();
        SQLWCHAR name[16];
        SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        // A 16-character name buffer is plenty for the one-letter column name "V".
        ASSERT_TRUE(ok(SQLDescribeColW(odbc->stmt, 1, name, 16, &nameLength, &type, &size, &digits, &nullable)));
        EXPECT_EQ(QString::fromUtf16(reinterpret_cast<char16_t *>(name), nameLength), QStringLiteral("V"));
        EXPECT_EQ(type, c.odbcType);
        const auto rows = odbc->fetchAll();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0][0], c.text);
        EXPECT_EQ(rows[1][0], QStringLiteral("NULL"));
        // Frees the cursor before the next case executes on the same statement handle.
        SQLCloseCursor(odbc->stmt);
    }
}

TEST_F(SimTest, CatalogueOfDomainsComesFromTheProductsOwnStatement)
{
    // The rows are inserted with code 2 first, so the expected order below comes from the
    // statement and not from insertion order.
    execute(dir.path(), database,
            QStringLiteral("INSERT INTO DOMINIO VALUES (2, 'Logística Ipê', 'ipe', '127.0.0.1,1', '127.0.0.1', 'A', 'l', 'B0', 1, 1, 0, 'w');"
                           "INSERT INTO DOMINIO VALUES (1, 'Transportes Araucária', 'centro', 'h', NULL, NULL, 'u', '', 0, 0, 1, NULL)"));
    auto odbc = connected();
    ASSERT_TRUE(run(*odbc, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << odbc->diagnostics().toStdString();
    const auto rows = odbc->fetchAll();
    ASSERT_EQ(rows.size(), 2u);
    // Row 1's empty string renders as nothing between two bars, while its NULLs render as NULL.
    EXPECT_EQ(rows[0].join(QLatin1Char('|')), QStringLiteral("1|Transportes Araucária|centro|h|NULL|NULL|u||0|0|1|NULL"));
    EXPECT_EQ(rows[1].join(QLatin1Char('|')), QStringLiteral("2|Logística Ipê|ipe|127.0.0.1,1|127.0.0.1|A|l|B0|1|1|0|w"));
}

} // namespace
} // namespace brevio::sim::test
