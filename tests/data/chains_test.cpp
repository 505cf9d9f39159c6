/*
 * Tests Chains, which declares thirteen named data sets with their parameters, master links,
 * packet size and ordering. The first test reads the declarations without connecting and checks
 * parameter types and initial values. The second opens the domain chain against the simulated
 * server and checks that it sends its own statement text with no parameters.
 */
#include "data/chains.h"
#include "data/dataerror.h"
#include "datafixture.h"

namespace brevio::test {
namespace {

TEST(Chains, TheThirteenResultSetsAreDeclaredAsTabled)
{
    Connection connection;
    Chains chains(&connection);
    ASSERT_EQ(chains.all().size(), 13u);
    struct Case {
        const char *root, *param;
        ParamType type;
        QVariant initial;
    };
    const Case cases[] = {
        {"Principal", "CDVIAG", ParamType::Integer, 1233},
        {"Principal", "dtFim", ParamType::Text, {}},
        {"CheckPoint", "cdViag", ParamType::Integer, 12334701},
        {"CheckPoint", "flnc", ParamType::Integer, {}},
        {"Regra", "cdViag", ParamType::Integer, 0},
        {"Regra", "dtEvt", ParamType::DateTime, {}},
        {"DocumentosEncontrados", "VLLONG", ParamType::Decimal, {}},
        {"Alvo", "cdAlvo", ParamType::Integer, {}},
        {"NaoGerarAlerta", "dsNaoGerarAlerta", ParamType::Text, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.root) + "." + c.param);
        // Data sets are looked up by their root name; the object name adds a "cds" prefix, as
        // CheckPointDoc shows.
        const Param &p = chains.dataSet(QLatin1String(c.root))->paramByName(QLatin1String(c.param));
        EXPECT_EQ(p.type(), c.type);
        EXPECT_EQ(p.value(), c.initial);
    }
    TVantClientDataSet *checkpoints = chains.dataSet(QStringLiteral("CheckPointDoc"));
    EXPECT_EQ(checkpoints->objectName(), QStringLiteral("cdsCheckPointDoc"));
    EXPECT_EQ(checkpoints->master(), chains.dataSet(QStringLiteral("DocumentosEncontrados")));
    EXPECT_EQ(checkpoints->packetSize(), 0);
    EXPECT_EQ(checkpoints->indexFieldNames(), QStringList{QStringLiteral("CDDOC")});
    // An undeclared name throws DataError instead of returning null.
    EXPECT_THROW(chains.dataSet(QStringLiteral("Nenhum")), DataError);
}

// The catalogue statement has no markers: its four declared parameters never travel.
TEST_F(DataTest, TheDomainChainRunsItsOwnStatementFile)
{
    Chains chains(&connection);
    TVantClientDataSet *domains = chains.dataSet(QStringLiteral("Dominio"));
    // Clearing first means the one received statement can only be the one sent by open().
    server->clearReceived();
    domains->open();
    ASSERT_EQ(server->received().size(), 1u);
    EXPECT_EQ(server->received()[0].text, sql::statementText(QStringLiteral("Dominio")));
    EXPECT_TRUE(server->received()[0].params.empty());
    EXPECT_FALSE(domains->fields().empty());
}

} // namespace
} // namespace brevio::test
