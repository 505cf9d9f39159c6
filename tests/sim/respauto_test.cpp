/*
 * Runs the named statements RespAutomatica and AcessVeic through ODBC against the simulated server
 * and checks their result columns and rows. RespAutomaticaTest seeds events, commands, target
 * types, plans, entries and actions. Their gaps (a missing event, a missing rule, NULL references)
 * decide which rows appear and which cells are NULL or a default text. The accessory test checks
 * ordering under the server's collation, with a missing type first. DemoResponsesTest replays
 * named cases against the demo centre's data, comparing one column of each row.
 */
#include "fixture.h"
#include "statements.h"

namespace brevio::sim::test {
namespace {

// Builds 'name type size' text; for example column("NRSEQ", SQL_SMALLINT, 5) gives 'NRSEQ 5 5',
// the form in which each expected column is compared.
QString column(const char *name, int type, int size) { return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(type).arg(size); }

// --- the automatic responses of a monitoring event -----------------------------------------------------------------

const QString respAutomatica = QStringLiteral("RespAutomatica");

class RespAutomaticaTest : public SimTest {
protected:
    void SetUp() override
    {
        // dir and database are used by the inserts below, so the base setup runs first.
        SimTest::SetUp();
        // Plan 1 belongs to rule 900, plan 2 to none. Entry 13 answers event 17, which EVENTOS lacks.
        execute(dir.path(), database, QStringLiteral(
            "INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (12, 'Desvio de rota'), (19, 'Botão de pânico acionado');"
            "INSERT INTO CMD (CDCOMANDO, DSCMD) VALUES (5, 'Bloquear ignição');"
            "INSERT INTO TIPOALVO (CDTPALVO, DSTPALVO) VALUES (3, 'Posto de combustível');"
            "INSERT INTO PROCESPEC (CDPROCESP, DSPROCESP) VALUES (2, 'Acionamento de pronta resposta');"
            "INSERT INTO GERRISCOCLI (CDGERRISCOCLI, DSNOMEREGRA) VALUES (900, 'GR Carga de alto valor');"
            "INSERT INTO PLANORESPAUTO (CDPLANORESPAUTO, CDGERRISCOCLI) VALUES (1, 900), (2, NULL);"
            "INSERT INTO RESPAUTO (CDRESPAUTO, CDPLANORESPAUTO, CDEVENTO, CDCOMANDO, CDTPALVO, NRSEQ, NRSUBSEQ, DTALTER, NRTEMPO)"
            " VALUES (11, 1, 19, 5, 3, 2, 1, '2026-05-04 10:20:30.450', 15), (12, 2, 12, NULL, NULL, 1, 0, NULL, 0),"
            " (13, 1, 17, 5, NULL, 4, 0, NULL, 0);"
            "INSERT INTO EVENTOACAO (CDEVTACAO, CDMONITEVT, CDRESPAUTO, CDPROCESP, DTPROC, DTEXEC, CDMACRO, CDCOMANDO, DTINCL, FLSITUACAO)"
            " VALUES (501, 7, 11, 2, '2026-11-03 10:00:05.000', '2026-11-03 10:00:40.123', 31, 5, '2026-11-03 10:00:02.000', 2),"
            " (502, 7, 12, NULL, '2026-11-03 10:00:06.000', NULL, NULL, NULL, '2026-11-03 10:00:03.000', 0),"
            " (503, 7, 13, NULL, NULL, NULL, NULL, NULL, NULL, 2),"
            " (504, 8, 12, NULL, NULL, NULL, NULL, NULL, NULL, 1)"));
    }
};

TEST_F(RespAutomaticaTest, ActionsOfTheEventWithTheirEntryPlanRuleAndSituation)
{
    auto odbc = connected();
    // Event 7 owns actions 501 to 503, while 504 belongs to event 8.
    ASSERT_TRUE(call(*odbc, respAutomatica, {7})) << odbc->diagnostics().toStdString();
    const QStringList expected = {
        column("CDEVTACAO", SQL_INTEGER, 10), column("DTPROC", SQL_TYPE_TIMESTAMP, 23),
        column("DTEXEC", SQL_TYPE_TIMESTAMP, 23), column("CDMACRO", SQL_INTEGER, 10), column("CDCOMANDO", SQL_INTEGER, 10),
        column("DTINCL", SQL_TYPE_TIMESTAMP, 23), column("DSPROCESP", SQL_VARCHAR, 50), column("SITUACAO", SQL_VARCHAR, 100),
        column("DSEVENTO", SQL_VARCHAR, 40), column("DSCMD", SQL_VARCHAR, 40), column("NRSEQ", SQL_SMALLINT, 5),
        column("NRSUBSEQ", SQL_INTEGER, 10), column("DTALTER", SQL_TYPE_TIMESTAMP, 23), column("NRTEMPO", SQL_SMALLINT, 5),
        column("DSTPALVO", SQL_VARCHAR, 40), column("CDPLANORESPAUTO", SQL_INTEGER, 10), column("DSNOMEREGRA", SQL_VARCHAR, 50)};
    // 17 columns, with the ODBC types and sizes the driver reports.
    EXPECT_EQ(describe(odbc->stmt), expected);
    // 503 is missing: its entry's event is not in EVENTOS. 502's plan has no rule and its entry no command or target
    // type, nor the action a special process.
    EXPECT_EQ(joined(odbc->fetchAll()),
              QStringList({"501|2026-11-03 10:00:05.000|2026-11-03 10:00:40.123|31|5|2026-11-03 10:00:02.000|"
                           "Acionamento de pronta resposta|Executada com sucesso|Botão de pânico acionado|Bloquear ignição|"
                           "2|1|2026-05-04 10:20:30.450|15|Posto de combustível|1|GR Carga de alto valor",
                           "502|2026-11-03 10:00:06.000|NULL|NULL|NULL|2026-11-03 10:00:03.000|NULL|Aguardando execução|"
                           "Desvio de rota|NULL|1|0|NULL|0|NULL|2|GENÉRICA"}));
    // An event without actions and a monostate Param both give an empty result instead of an
    // error.
    for (const Param &none : {Param(9), Param(std::monostate{})}) {
        ASSERT_TRUE(call(*odbc, respAutomatica, {none}));
        EXPECT_TRUE(odbc->fetchAll().empty());
    }
}

TEST_F(RespAutomaticaTest, SituationTextsFollowTheFlag)
{
    // Flags 0 to 5 map to their own texts, any other value maps to the unknown text, and a NULL
    // flag gives a NULL cell.
    const std::pair<const char *, const char *> cases[] = {
        {"0", "Aguardando execução"}, {"1", "Em execução"}, {"2", "Executada com sucesso"}, {"3", "Falha na execução"},
        {"4", "Cancelada pelo operador"}, {"5", "Expirada"}, {"6", "Situação desconhecida"},
        {"-1", "Situação desconhecida"}, {"NULL", "NULL"}};
    auto odbc = connected();
    for (const auto &[flag, text] : cases) {
        SCOPED_TRACE(flag);
        // 504 is the only action of event 8, so the call below returns exactly its row.
        execute(dir.path(), database, QStringLiteral("UPDATE EVENTOACAO SET FLSITUACAO = %1 WHERE CDEVTACAO = 504").arg(QLatin1String(flag)));
        ASSERT_TRUE(call(*odbc, respAutomatica, {8})) << odbc->diagnostics().toStdString();
        const auto rows = odbc->fetchAll();
        ASSERT_EQ(rows.size(), 1u);
        // Column 7 is SITUACAO, after CDEVTACAO, DTPROC, DTEXEC, CDMACRO, CDCOMANDO, DTINCL and
        // DSPROCESP.
        EXPECT_EQ(rows[0][7], QString::fromUtf8(text));
    }
}

// --- the accessories of a vehicle -------------------------------------------------------------------------------

const QString acessVeic = QStringLiteral("AcessVeic");

TEST_F(SimTest, AccessoriesOfAVehicleByDescriptionWithAMissingTypeFirst)
{
    // Vehicle 500 links to type 99, which TIPOACESSORIO lacks. Vehicle 501 mixes a lower-case
    // initial and an accented one.
    execute(dir.path(), database, QStringLiteral(
        "INSERT INTO TIPOACESSORIO (CDTPACESS, DSTPACESS, DTINCL, DTALTER) VALUES"
        " (1, 'Trava de baú eletrônica', '2024-01-02 08:00:00.000', '2025-06-07 09:10:11.000'),"
        " (2, 'Antena satelital', '2023-03-04 14:00:00.000', NULL), (3, 'Isca eletrônica', NULL, NULL),"
        " (4, 'alarme sonoro', NULL, NULL), (5, 'Ísca de carga', NULL, NULL);"
        "INSERT INTO ACESSVEIC (CDACESSVEIC, CDVEIC, CDTPACESS) VALUES (1, 500, 1), (2, 500, 2), (3, 500, 99), (4, 501, 3),"
        " (5, 501, 4), (6, 501, 5)"));
    auto odbc = connected();
    ASSERT_TRUE(call(*odbc, acessVeic, {500})) << odbc->diagnostics().toStdString();
    EXPECT_EQ(describe(odbc->stmt), QStringList({column("DSTPACESS", SQL_VARCHAR, 40), column("DTINCL", SQL_TYPE_TIMESTAMP, 23),
                                                 column("DTALTER", SQL_TYPE_TIMESTAMP, 23)}));
    // The link to the missing type 99 comes first as an all-NULL row, followed by the others in
    // description order.
    EXPECT_EQ(joined(odbc->fetchAll()),
              QStringList({"NULL|NULL|NULL", "Antena satelital|2023-03-04 14:00:00.000|NULL",
                           "Trava de baú eletrônica|2024-01-02 08:00:00.000|2025-06-07 09:10:11.000"}));
    // The server's collation ignores case and weighs accents after the letters: lower case and accented initials
    // take their letter's place.
    ASSERT_TRUE(call(*odbc, acessVeic, {501})) << odbc->diagnostics().toStdString();
    // Without accents, 'isca de carga' sorts before 'isca eletronica' ('d' before 'e'), so the
    // accent on Ísca does not push it after its unaccented neighbour.
    EXPECT_EQ(joined(odbc->fetchAll()),
              QStringList({"alarme sonoro|NULL|NULL", "Ísca de carga|NULL|NULL", "Isca eletrônica|NULL|NULL"}));
    // Vehicle 502 has no accessories. It and a monostate Param both yield no rows.
    for (const Param &none : {Param(502), Param(std::monostate{})}) {
        ASSERT_TRUE(call(*odbc, acessVeic, {none}));
        EXPECT_TRUE(odbc->fetchAll().empty());
    }
}

// --- the demo centre's cases, as sim/README.md names them --------------------------------------------------------

class DemoResponsesTest : public DemoCentreTest {
protected:
    // Each call opens a new connection to the centre's database through domain().
    static std::unique_ptr<Odbc> centre()
    {
        return domain(QStringLiteral("brevio"), QStringLiteral("Araucaria-2024"), QStringLiteral("centro"));
    }
};

struct DemoCase {
    const char *what;
    const QString statement;
    int key;              ///< CDMONITEVT or CDVEIC
    QStringList cells;    ///< one cell of each row
    int cell;             ///< the column those cells come from
};

TEST_F(DemoResponsesTest, WellKnownEventsAndVehicles)
{
    // Cells 16 and 9 are DSNOMEREGRA and DSCMD, and cell 0 for AcessVeic is DSTPACESS. An empty
    // list expects no rows, whatever the cell.
    const DemoCase cases[] = {
        {"trip 1001, first \"Desvio de rota\": its rule's three steps and the generic one; the retired event's is not listed",
         respAutomatica, 120005,
         {"GR Alimentos perecíveis", "GR Alimentos perecíveis", "GR Alimentos perecíveis", "GENÉRICA"}, 16},
        {"trip 1001, \"Perda de sinal\": the second step has no command", respAutomatica, 120002,
         {"Solicitar posição", "NULL"}, 9},
        {"trip 1001, \"Início de viagem\": a routine event has none", respAutomatica, 120001, {}, 0},
        {"trip 1005, \"Desvio de rota\": the last customer's plan has no rule", respAutomatica, 120078, {"GENÉRICA"}, 16},
        {"ABC1D23 (trip 1001)", acessVeic, 100900, {"Bloqueador de ignição", "Botão de pânico", "Rastreador GPRS"}, 0},
        {"ABC1234 (trip 1011): one accessory's type is missing", acessVeic, 100901,
         {"NULL", "Botão de pânico", "Isca eletrônica", "Rastreador GPRS", "Sensor de engate", "Trava de baú eletrônica"}, 0},
        {"the vehicle of trip 1013 carries none", acessVeic, 100911, {}, 0},
    };
    auto odbc = centre();
    for (const DemoCase &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(call(*odbc, c.statement, {c.key})) << odbc->diagnostics().toStdString();
        QStringList cells;
        // The collected cells are compared as an ordered list, so both the row count and the row
        // order are checked.
        for (const QStringList &row : odbc->fetchAll()) cells << row[c.cell];
        EXPECT_EQ(cells, c.cells);
    }
}

} // namespace
} // namespace brevio::sim::test
