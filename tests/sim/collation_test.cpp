/*
 * Checks the SQLSERVER collation: case is ignored, trailing blanks are ignored, leading blanks and
 * accents are not, and accented letters sort beside their plain letter. Each case's SELECT is
 * registered as the server's answer to a throwaway statement, which is then run and fetched.
 */
#include "fixture.h"

namespace brevio::sim::test {
namespace {

// Texts compared under the collation SQLSERVER, as SQL_Latin1_General_CP1_CI_AS compares them: case ignored,
// accents weighed after the letters, trailing blanks ignored.
TEST_F(SimTest, TextComparesAsTheServersCaseInsensitiveAccentSensitiveCollation)
{
    struct Case { const char *what, *select, *expected; };
    const Case cases[] = {
        {"case alone tells no texts apart", "SELECT 'Trava baú' = 'TRAVA BAÚ' COLLATE SQLSERVER", "1"},
        {"trailing blanks are ignored", "SELECT 'abc   ' = 'ABC' COLLATE SQLSERVER", "1"},
        {"leading blanks are not", "SELECT ' abc' = 'abc' COLLATE SQLSERVER", "0"},
        {"an accent tells texts apart", "SELECT 'Area' = 'Área' COLLATE SQLSERVER", "0"},
        {"an accented letter sorts with its letter",
         "SELECT group_concat(column1, '|') FROM (SELECT column1 FROM (VALUES ('b'), ('Área'), ('alarme'), ('Arvore'),"
         " ('AREA')) ORDER BY column1 COLLATE SQLSERVER)",
         "alarme|AREA|Área|Arvore|b"},
        {"groups ignore case and trailing blanks",
         "SELECT group_concat(n, '|') FROM (SELECT count(*) AS n FROM (VALUES ('Baú'), ('BAÚ  '), ('bau'), ('Bau'))"
         " GROUP BY column1 COLLATE SQLSERVER ORDER BY column1 COLLATE SQLSERVER)",
         "2|2"},
    };
    auto odbc = connected();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own statement text ('collation case 1', 'collation case 2', ...), so
        // each registered entry answers a different statement on the same connection.
        const QString statement = QStringLiteral("SELECT 'collation case %1'").arg(++n);
        // The single NVarChar(100) column carries every expected value as text, whether a '1'/'0'
        // comparison result or a '|'-joined list.
        server->addEntry({statement, QString::fromUtf8(c.select), {{"V", SqlType::NVarChar, 100}}});
        ASSERT_TRUE(run(*odbc, statement)) << odbc->diagnostics().toStdString();
        const auto rows = odbc->fetchAll();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], QString::fromUtf8(c.expected));
        // The cursor is closed so the same statement handle can execute the next case; ODBC
        // refuses to execute on a handle whose cursor is still open.
        SQLCloseCursor(odbc->stmt);
    }
}

} // namespace
} // namespace brevio::sim::test
