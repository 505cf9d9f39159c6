#include "fixture.h"
#include "statements.h"

namespace brevio::sim::test {
namespace {

// Alert types with two codes of one description, an accented one that sorts among the A's, and a code 0.
const QString alertTypes = QStringLiteral(
    "INSERT INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES"
    " (0, 'Código zero', 10), (1, 'Desvio de rota', 10), (2, 'Parada não programada', 10), (3, 'Perda de sinal', 20),"
    " (25, 'Perda de sinal', 20), (5, 'Abertura de porta', 40), (7, 'Ignição desligada', 30), (8, 'Área de risco', 10);");

QStringList texts(Odbc &odbc)
{
    QStringList out;
    for (const QStringList &row : odbc.fetchAll()) out << row.join(QLatin1Char('|'));
    return out;
}

struct ListCase {
    std::vector<Param> params;
    QStringList rows;
    const char *error = nullptr; ///< SQL Server's message when it fails (245)
};

void expectCases(Odbc &odbc, const QString &statement, const std::vector<ListCase> &cases)
{
    for (const ListCase &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rows));
        const bool ran = call(odbc, statement, c.params);
        if (c.error) {
            ASSERT_FALSE(ran) << texts(odbc).join(QLatin1Char(';')).toStdString();
            EXPECT_EQ(odbc.lastNative(), 245);
            EXPECT_TRUE(odbc.diagnostics().endsWith(QString::fromUtf8(c.error))) << odbc.diagnostics().toStdString();
        } else {
            ASSERT_TRUE(ran) << odbc.diagnostics().toStdString();
            EXPECT_EQ(texts(odbc), c.rows);
        }
    }
}

// --- the target and the alert types its customer's target action suppresses --------------------------------

class TargetTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        execute(dir.path(), database, alertTypes + QStringLiteral(
            "INSERT INTO TIPOALVO VALUES (1, 'Centro de distribuição'), (3, 'Posto de combustível');"
            "INSERT INTO CADASTROPFJ (CDPFJ, DSNOME) VALUES (9, 'Atacadão Paulista Ltda');"
            "INSERT INTO ALVO VALUES (30, 'CD Vila Maria', 1, 9, '2026-03-04 10:20:30.000', -23.5475, -46.6361, 300),"
            " (31, 'Posto Graal - Registro/SP', 3, NULL, '2025-12-01 08:00:00.000', -24.4877, -47.8442, 150),"
            " (32, 'Pátio sem dono', 3, 99, NULL, NULL, NULL, NULL);"
            "INSERT INTO ALVOCLIENTE (CDALVO, CDCLI) VALUES (30, 40), (30, 40), (30, 41), (31, 41);"
            // Customer 40, target type 1: two entry actions (the higher relation wins) and one exit action.
            "INSERT INTO ALVOACAO (CDALVOACAO, CDCLI, CDTPALVO, FLTPENTSAI, FLTIPORELAC, DSNAOGERARALERTAS) VALUES"
            " (1, 40, 1, 1, 0, '1|2'), (2, 40, 1, 1, 5, ' 3 | 25||2|2|8 '), (3, 40, 1, 0, 0, '5'),"
            " (4, 40, 2, 1, 0, ''), (5, 40, 3, 1, 0, NULL), (6, 40, 4, 1, 0, ' | |'), (7, 40, 5, 1, 0, '1|x1'),"
            " (8, 41, 1, 1, 0, '7');"));
    }
};

TEST_F(TargetTest, TargetComesOncePerLinkRowOfTheCustomerNamedAfterItsRegisteredOwner)
{
    auto odbc = connected();
    ASSERT_TRUE(call(*odbc, QStringLiteral("Alvo"), {40, 30})) << odbc->diagnostics().toStdString();
    EXPECT_EQ(describe(odbc->stmt),
              QStringList({"NOMEALVO 12 50", "DSTPALVO 12 40", "DTALTER 93 23", "VLLAT 12 11", "VLLONG 12 11", "VLRAIO 4 10"}));
    const QString cdVilaMaria = QStringLiteral(
        "Atacadão Paulista Ltda|Centro de distribuição|2026-03-04 10:20:30.000|23°32'51\"S|046°38'10\"W|300");
    EXPECT_EQ(texts(*odbc), QStringList({cdVilaMaria, cdVilaMaria}));
    expectCases(*odbc, QStringLiteral("Alvo"), {
        {{41, 30}, {cdVilaMaria}},
        {{42, 30}, {cdVilaMaria}},   // a customer without a link still sees the target
        {{41, 31}, {"Posto Graal - Registro/SP|Posto de combustível|2025-12-01 08:00:00.000|24°29'16\"S|047°50'39\"W|150"}},
        {{40, 32}, {"Pátio sem dono|Posto de combustível|NULL|NULL|NULL|NULL"}}, // owner without a register row
        {{40, 0}, {}},               // an event without a target
        {{std::monostate{}, 31}, {"Posto Graal - Registro/SP|Posto de combustível|2025-12-01 08:00:00.000|24°29'16\"S|047°50'39\"W|150"}},
    });
}

TEST_F(TargetTest, SuppressedAlertTypesFollowTheCustomerTheTargetTypeAndTheKind)
{
    auto odbc = connected();
    // Parameters: the customer, the kind (1 entry, 0 exit), the target type.
    ASSERT_TRUE(call(*odbc, QStringLiteral("NGAAlvo"), {40, 1, 1})) << odbc->diagnostics().toStdString();
    EXPECT_EQ(describe(odbc->stmt), QStringList{"DSTIPONCONF 12 50"});
    // Trimmed, empty pieces dropped, one row per description, in SQL Server's case- and accent-aware order.
    EXPECT_EQ(texts(*odbc), QStringList({"Área de risco", "Parada não programada", "Perda de sinal"}));
    expectCases(*odbc, QStringLiteral("NGAAlvo"), {
        {{40, 0, 1}, {"Abertura de porta"}},
        {{41, 1, 1}, {"Ignição desligada"}},
        {{40, 1, 2}, {}},   // an empty list
        {{40, 1, 3}, {}},   // a missing list
        {{40, 1, 4}, {}},   // blanks and separators only
        {{40, 1, 9}, {}},   // no target action
        {{40, std::monostate{}, 1}, {}},
        {{40, 1, 5}, {}, "Conversion failed when converting the nvarchar value 'x1' to data type int."},
    });
}

// --- the rule's alert lists, cut by F_SPLITCHAR ---------------------------------------------------------------

class AlertListTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        execute(dir.path(), database, alertTypes);
    }
};

TEST_F(AlertListTest, EveryPieceIsConvertedToIntAsSqlServerConvertsIt)
{
    auto odbc = connected();
    const QString text = QStringLiteral("NaoGerarAlerta");
    ASSERT_TRUE(call(*odbc, text, {QStringLiteral("8|1")})) << odbc->diagnostics().toStdString();
    EXPECT_EQ(describe(odbc->stmt), QStringList{"DSTIPONCONF 12 50"});
    EXPECT_EQ(texts(*odbc), QStringList({"Área de risco", "Desvio de rota"}));
    expectCases(*odbc, text, {
        {{QStringLiteral("")}, {}},
        {{QStringLiteral("   ")}, {}},                                    // the split ignores trailing blanks
        {{std::monostate{}}, {}},
        {{QStringLiteral("1|99|5|77")}, {"Abertura de porta", "Desvio de rota"}}, // unknown codes left out
        {{QStringLiteral("3|25")}, {"Perda de sinal", "Perda de sinal"}},        // no DISTINCT here
        {{QStringLiteral(" 1 |2|")}, {"Desvio de rota", "Parada não programada"}}, // no empty last piece
        {{QStringLiteral("1||2")}, {"Código zero", "Desvio de rota", "Parada não programada"}}, // '' is 0
        {{QStringLiteral("|7")}, {"Código zero", "Ignição desligada"}},
        {{QStringLiteral("1|x")}, {}, "Conversion failed when converting the nvarchar value 'x' to data type int."},
        {{QStringLiteral("1|2.5")}, {}, "Conversion failed when converting the nvarchar value '2.5' to data type int."},
    });
    // The other list sends the same statement.
    ASSERT_TRUE(call(*odbc, QStringLiteral("NaoGerarAlertaARisco"), {QStringLiteral("7")}));
    EXPECT_EQ(texts(*odbc), QStringList{"Ignição desligada"});
}

} // namespace
} // namespace brevio::sim::test
