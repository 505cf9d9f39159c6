// A statement that receives nothing from the server for the site's longest wait is cancelled as if the operator had
// pressed "Cancelar", and the connection serves on, or is made anew when the server is gone for good.
#include "damagedreplyserver.h"
#include "datafixture.h"
#include "data/dataerror.h"
#include "relay.h"

namespace brevio::test {
namespace {

const QString statement = QStringLiteral("SELECT N FROM POUCOS");

class Silence : public DataTest {
protected:
    std::unique_ptr<TVantClientDataSet> few(Connection &c)
    {
        server->addEntry({statement, QStringLiteral("SELECT 7 AS N"), {{QStringLiteral("N"), sim::SqlType::Int}}});
        auto ds = std::make_unique<TVantClientDataSet>(&c);
        ds->setObjectName(QStringLiteral("cdsPoucos"));
        ds->setCommandText(statement);
        ds->setFields({{QStringLiteral("N"), FieldType::Integer}});
        return ds;
    }
    static SiteSettings shortWait()
    {
        SiteSettings site;
        site.silenceSeconds = 1;
        return site;
    }
    /// The open's failure, which must be the server's silence.
    static void expectSilence(TVantClientDataSet &ds)
    {
        try {
            ds.open();
            ADD_FAILURE() << "the open ended without a failure";
        } catch (const ServerSilent &e) {
            EXPECT_EQ(e.text(), QStringLiteral("O servidor parou de responder: a pesquisa foi cancelada."));
        }
        EXPECT_FALSE(ds.isActive());
    }
};

// The server holds its reply but answers the driver's cancel: the same connection answers the next statement.
TEST_F(Silence, AServerThatHoldsItsReplyIsCancelledAndTheConnectionServesOn)
{
    Connection c;
    setLogin(c, login, secret, centre);
    c.setSite(shortWait());
    c.connect();
    auto ds = few(c);
    server->holdReplies(true);
    expectSilence(*ds);
    server->holdReplies(false);
    ds->open();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("N")).asInteger(), 7);
}

// Nothing passes any more, the cancel included: the connection is given up and the next statement makes it anew.
TEST_F(Silence, AConnectionGoneSilentIsCancelledAndMadeAnew)
{
    Relay relay(server->port());
    Connection c;
    c.setLogin(QStringLiteral("127.0.0.1,%1").arg(relay.port()), login, secret, centre);
    c.setSite(shortWait());
    c.connect();
    auto ds = few(c);
    relay.forward(false);
    expectSilence(*ds);
    relay.forward(true);
    ds->open();
    EXPECT_EQ(ds->fieldByName(QStringLiteral("N")).asInteger(), 7);
    EXPECT_EQ(relay.connections(), 2);
}

// A reply that promises more and sends nothing after it (a DONE with its "more" bit) no longer holds the
// connection's thread for ever.
TEST_F(Silence, AReplyThatPromisesMoreAndStopsIsCancelled)
{
    const QByteArray promisesMore = QByteArray::fromHex("810100" "00000000" "0100" "2604" "014E00" "D1" "0407000000"
                                                        "FD0100C1000100000000000000");
    DamagedReplyServer damaged(promisesMore);
    Connection c;
    c.setLogin(QStringLiteral("127.0.0.1,%1").arg(damaged.port()), login, secret, centre);
    c.setSite(shortWait());
    c.connect();
    TVantClientDataSet ds(&c);
    ds.setObjectName(QStringLiteral("cdsPoucos"));
    ds.setCommandText(statement);
    ds.setFields({{QStringLiteral("N"), FieldType::Integer}});
    expectSilence(ds);
}

} // namespace
} // namespace brevio::test
