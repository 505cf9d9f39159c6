/*
 * Runs the simulated stored procedures over ODBC against a database seeded in each fixture's
 * SetUp. They are checked for their declared result columns, their rows and order, and the SQL
 * Server errors they raise for bad text. The helpers at the top spell a column as describe()
 * reports it: name, ODBC type code and size. joined() gives rows as pipe-separated text with NULL
 * spelled out.
 */
#include "fixture.h"
#include "statements.h"

namespace brevio::sim::test {
namespace {

// The sizes follow ODBC's column-size rules: 10 digits for an int, and 23 characters for a
// timestamp such as "2026-11-03 08:30:00.000".
QString varchar(const char *name, int size) { return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(SQL_VARCHAR).arg(size); }
QString integer(const char *name) { return QStringLiteral("%1 %2 10").arg(QLatin1String(name)).arg(SQL_INTEGER); }
QString datetime(const char *name) { return QStringLiteral("%1 %2 23").arg(QLatin1String(name)).arg(SQL_TYPE_TIMESTAMP); }
QString real(const char *name) { return QStringLiteral("%1 %2 24").arg(QLatin1String(name)).arg(SQL_REAL); }

// --- SILSPCHECKPOINTDOCUMENTO ---------------------------------------------------------------------------

class CheckPointDocTest : public SimTest {
protected:
    // Document 7 has controls C1 and C6 and a last treatment. Its two history rows are inserted
    // newest first, and row 3 belongs to document 8.
    void SetUp() override
    {
        SimTest::SetUp();
        execute(dir.path(), database, QStringLiteral(
            "INSERT INTO DOCSCLIENTE (CDDOC, NRDOC, NRCONTROLECLIENTE1, NRCONTROLECLIENTE6, DSULTTRATATIVA)"
            " VALUES (7, 'NF 1', 'C1', 'C6', 'Cliente avisado');"
            "INSERT INTO HISTCHECKPOINTDOC VALUES (2, 7, 'Saída do cliente', '2026-11-03 10:00:00.000', 'Curitiba/PR', 'ANA');"
            "INSERT INTO HISTCHECKPOINTDOC VALUES (1, 7, 'Chegada no cliente', '2026-11-03 08:30:00.000', 'Curitiba/PR', 'JOÃO');"
            "INSERT INTO HISTCHECKPOINTDOC VALUES (3, 8, 'Entrega', '2026-11-04 09:00:00.000', 'Joinville/SC', 'ANA')"));
    }
};

TEST_F(CheckPointDocTest, NullDocumentGivesTheDeclaredColumnsAndNoRows)
{
    auto odbc = connected();
    // A NULL document still opens a statement that describes all thirteen columns.
    ASSERT_TRUE(call(*odbc, QStringLiteral("CheckPointDoc"), {std::monostate{}})) << odbc->diagnostics().toStdString();
    const QStringList expected = {
        integer("ID"), varchar("DSCAMPO", 1000), datetime("DATA"), varchar("DSTIPO", 250), varchar("DSOPERADOR", 250),
        integer("CDDOC"), varchar("NRCONTROLECLIENTE1", 20), varchar("NRCONTROLECLIENTE2", 20),
        varchar("NRCONTROLECLIENTE3", 20), varchar("NRCONTROLECLIENTE4", 20), varchar("NRCONTROLECLIENTE5", 20),
        varchar("NRCONTROLECLIENTE6", 20), varchar("DSULTTRATATIVA", 500)};
    EXPECT_EQ(describe(odbc->stmt), expected);
    EXPECT_TRUE(odbc->fetchAll().empty());
}

TEST_F(CheckPointDocTest, DocumentGivesItsOwnRowsOldestFirst)
{
    auto odbc = connected();
    ASSERT_TRUE(call(*odbc, QStringLiteral("CheckPointDoc"), {7})) << odbc->diagnostics().toStdString();
    // Id 1 (08:30) comes before id 2 (10:00), whatever the insert order. Each row carries the
    // document's columns, with controls 2 to 5 as NULL, and document 8's row is left out.
    EXPECT_EQ(joined(odbc->fetchAll()),
              QStringList({"1|Chegada no cliente|2026-11-03 08:30:00.000|Curitiba/PR|JOÃO|7|C1|NULL|NULL|NULL|NULL|C6|Cliente avisado",
                           "2|Saída do cliente|2026-11-03 10:00:00.000|Curitiba/PR|ANA|7|C1|NULL|NULL|NULL|NULL|C6|Cliente avisado"}));
    // An unknown document is not an error; it gives an empty result.
    ASSERT_TRUE(call(*odbc, QStringLiteral("CheckPointDoc"), {99}));
    EXPECT_TRUE(odbc->fetchAll().empty());
}

// --- BREVISPLISTAEVENTOS -----------------------------------------------------------------------------------

class PrincipalTest : public SimTest {
protected:
    // The times of events 2 to 5 sit at the day edges: 2 at 31 October 23:59:59.997, 3 at 1
    // November 00:00, 5 at 3 November 23:59:59 and 4 at 4 November 00:00. Time order is therefore
    // 2, 3, 5, 4, which differs from key order.
    void SetUp() override
    {
        SimTest::SetUp();
        // Trip 1001 on plate ABC1D23 with events at the edges of 1 to 3 November; trip 1002 on another plate.
        execute(dir.path(), database, QStringLiteral(
            "INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA) VALUES (1001, 40, 500, 'São Paulo/SP - Curitiba/PR'),"
            " (1002, 41, 501, 'Campinas/SP - Santos/SP');"
            "INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (71, 1001, 500, 'ABC1D23'), (72, 1002, 501, 'XYZ9876');"
            "INSERT INTO EVENTOS VALUES (1, 'Início de viagem'), (3001, 'Entrada em alvo');"
            "INSERT INTO CIDADE VALUES (3550308, 'São Paulo', 'SP');"
            "INSERT INTO PONTOREFERENCIA VALUES (1, 'Marginal Tietê, Ponte das Bandeiras - São Paulo/SP', -23.5200, -46.6300);"
            "INSERT INTO TIPOALVO VALUES (4, 'Centro de distribuição');"
            "INSERT INTO CADASTROPFJ VALUES (9, 'Atacadão Paulista Ltda');"
            "INSERT INTO ALVO (CDALVO, DSNOMEALVO, CDTPALVO, CDPFJ) VALUES (30, 'CD Vila Maria', 4, 9);"
            "INSERT INTO MONITHISTPOS (CDPOS, CDMONIT, CDVIAG, DTPOS, DTRECEB, VLLAT, VLLONG, FLTIPOPOS, CDCIDADE)"
            " VALUES (900, 71, 1001, '2026-11-01 00:00:00.000', '2026-11-01 00:00:07.000', -23.5475, -46.6361, 0, 3550308);"
            "INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO) VALUES"
            " (5, 71, 1001, 3001, '2026-11-03 23:59:59.000', NULL, NULL),"
            " (4, 71, 1001, 3001, '2026-11-04 00:00:00.000', NULL, NULL),"
            " (3, 71, 1001, 1, '2026-11-01 00:00:00.000', 900, 30),"
            " (2, 71, 1001, 1, '2026-10-31 23:59:59.997', NULL, NULL),"
            " (6, 72, 1002, 1, '2026-11-02 12:00:00.000', NULL, NULL)"));
    }
    /// The CDMONITEVT of each row, in order.
    static QStringList events(Odbc &odbc)
    {
        QStringList keys;
        // Column 1 of each row is CDMONITEVT.
        for (const QStringList &row : odbc.fetchAll()) keys << row[1];
        return keys;
    }
};

TEST_F(PrincipalTest, ColumnsAreTheDeclaredOnesAndAnEventCarriesItsTripPositionAndTarget)
{
    auto odbc = connected();
    // A trip search leaves plate and dates NULL; the procedure gives twenty-four columns in this
    // order.
    ASSERT_TRUE(call(*odbc, principal, {QStringLiteral("1001"), std::monostate{}, std::monostate{}, std::monostate{}}))
        << odbc->diagnostics().toStdString();
    const QStringList expected = {
        varchar("DSEVENTO", 40), integer("CDMONITEVT"), integer("CDMONIT"), integer("CDVIAG"), integer("CDMSG"),
        integer("CDNCONF"), datetime("DTEVT"), datetime("DTPOS"), varchar("REFERENCIA", 150), varchar("NMALVO", 50),
        varchar("DSTPALVO", 40), integer("CDCLI"), integer("CDALVO"), integer("CDTPALVO"), integer("CDEVENTO"),
        varchar("Tipoposicao", 29), integer("CDVEIC"), datetime("DTRECEBPOSVANT"), varchar("DSROTA", 100),
        varchar("CIDADE", 150), varchar("VLLATFORMATADA", 11), varchar("VLLONGFORMATADA", 11), real("VLLAT"),
        real("VLLONG")};
    EXPECT_EQ(describe(odbc->stmt), expected);
    const QStringList rows = joined(odbc->fetchAll());
    ASSERT_EQ(rows.size(), 4);
    // Row 1 is event 3, the only event with a position and a target. The reference point lies
    // about 3.1 km away, written with a decimal comma. The target shows its CADASTROPFJ name
    // rather than its own. -23.5475 gives 0.5475 × 60 = 32.85 minutes, so 32' and 0.85 × 60 = 51".
    // Longitude is padded to three degree digits. VLLAT is a single-precision real, hence
    // -23.5475006.
    EXPECT_EQ(rows[1], QStringLiteral(
        "Início de viagem|3|71|1001|NULL|NULL|2026-11-01 00:00:00.000|2026-11-01 00:00:00.000|"
        "3,1 km de Marginal Tietê, Ponte das Bandeiras - São Paulo/SP|Atacadão Paulista Ltda|Centro de distribuição|"
        "40|30|4|1|Posição em tempo real|500|2026-11-01 00:00:07.000|São Paulo/SP - Curitiba/PR|São Paulo/SP|"
        "23°32'51\"S|046°38'10\"W|-23.5475006|-46.6361008"));
}

struct TripCase {
    const char *text;
    QStringList events;  ///< CDMONITEVT in order, when it succeeds
    int error;           ///< else SQL Server's error number …
    const char *message; ///< … and text
};

// Surrounding blanks, a plus sign and leading zeros are accepted. A comma, letters or a decimal
// point raise error 245, and a value beyond int raises error 248.
TEST_F(PrincipalTest, TripTextIsConvertedAsSqlServerConvertsItToInt)
{
    const QStringList trip1001 = {"2", "3", "5", "4"};
    const TripCase cases[] = {
        {"1001", trip1001, 0, ""},
        {" 1001 ", trip1001, 0, ""},
        {"+1001", trip1001, 0, ""},
        {"0000000000001001", trip1001, 0, ""},
        {"1002", {"6"}, 0, ""},
        {"7", {}, 0, ""},
        {"10,01", {}, 245, "Conversion failed when converting the nvarchar value '10,01' to data type int."},
        {"abc", {}, 245, "Conversion failed when converting the nvarchar value 'abc' to data type int."},
        {"1001.0", {}, 245, "Conversion failed when converting the nvarchar value '1001.0' to data type int."},
        {"99999999999", {}, 248, "The conversion of the nvarchar value '99999999999' overflowed an int column."},
    };
    auto odbc = connected();
    for (const TripCase &c : cases) {
        SCOPED_TRACE(c.text);
        // A trip search ignores whatever plate and dates come with it.
        const bool ran = call(*odbc, principal, {QString::fromUtf8(c.text), QStringLiteral("XYZ9876"),
                                                 QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("2026-11-30 23:59:59")});
        if (c.error) {
            ASSERT_FALSE(ran);
            EXPECT_EQ(odbc->lastNative(), c.error);
            EXPECT_TRUE(odbc->diagnostics().endsWith(QString::fromUtf8(c.message))) << odbc->diagnostics().toStdString();
        } else {
            ASSERT_TRUE(ran) << odbc->diagnostics().toStdString();
            EXPECT_EQ(events(*odbc), c.events);
        }
    }
    // A NUL after the digits is no blank.
    EXPECT_FALSE(call(*odbc, principal, {QStringLiteral("1001") + QChar(u'\0'), std::monostate{}, std::monostate{}, std::monostate{}}));
    // 245 is the same conversion error as for "abc".
    EXPECT_EQ(odbc->lastNative(), 245);
}

struct PlateCase {
    const char *plate, *from, *to;
    QStringList events;
};

// The first case shows both ends included: 1 November 00:00 to 3 November 23:59:59 gives 3 and 5.
// It drops event 2, three milliseconds before the start, and event 4, one second past the end. The
// second case returns 2, 3, 5, 4 in time order, not key order.
TEST_F(PrincipalTest, PlateSearchTakesItsRangeWithBothEndsIncludedInTimeOrder)
{
    const PlateCase cases[] = {
        {"ABC1D23", "2026-11-01 00:00:00", "2026-11-03 23:59:59", {"3", "5"}},
        {"ABC1D23", "2026-10-31 00:00:00", "2026-11-04 23:59:59", {"2", "3", "5", "4"}},
        {"ABC1D23", "2026-11-04 00:00:00", "2026-11-04 23:59:59", {"4"}},
        {"abc1d23", "2026-11-01 00:00:00", "2026-11-01 23:59:59", {"3"}},   // compared without case
        {"ABC1D2 ", "2026-10-01 00:00:00", "2026-11-30 23:59:59", {}},      // a partial plate matches no other
        {"XYZ9876", "2026-11-01 00:00:00", "2026-11-03 23:59:59", {"6"}},
        {"ABC1D23", "2026-11-05 00:00:00", "2026-11-30 23:59:59", {}},
    };
    auto odbc = connected();
    for (const PlateCase &c : cases) {
        SCOPED_TRACE(std::string(c.plate) + " " + c.from + " " + c.to);
        ASSERT_TRUE(call(*odbc, principal, {std::monostate{}, QString::fromUtf8(c.plate), QString::fromUtf8(c.from),
                                            QString::fromUtf8(c.to)}))
            << odbc->diagnostics().toStdString();
        EXPECT_EQ(events(*odbc), c.events);
    }
}

TEST_F(PrincipalTest, NothingGivenOrAPlateWithoutDatesFindsNothing)
{
    auto odbc = connected();
    const std::vector<Param> cases[] = {
        {std::monostate{}, std::monostate{}, std::monostate{}, std::monostate{}},
        {std::monostate{}, QStringLiteral("ABC1D23"), std::monostate{}, std::monostate{}},
    };
    // Neither call is an error; each simply returns no rows.
    for (const auto &params : cases) {
        ASSERT_TRUE(call(*odbc, principal, params)) << odbc->diagnostics().toStdString();
        EXPECT_TRUE(odbc->fetchAll().empty());
    }
    // Dates arrive as text, so a bad month fails at the server's conversion rather than in the
    // caller.
    ASSERT_FALSE(call(*odbc, principal, {std::monostate{}, QStringLiteral("ABC1D23"), QStringLiteral("2026-13-01 00:00:00"),
                                         QStringLiteral("2026-11-30 23:59:59")}));
    EXPECT_EQ(odbc->lastNative(), 242); // month 13 is out of range, as SQL Server says
}

} // namespace
} // namespace brevio::sim::test
