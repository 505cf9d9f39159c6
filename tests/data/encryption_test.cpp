#include "cleartext.h"
#include "datafixture.h"
#include "data/dataerror.h"
#include "relay.h"

namespace brevio::test {
namespace {

// What an eavesdropper on the link must not read: the password, the statement, its value and the row it brings.
const QString secretStatement = QStringLiteral("SELECT DSOBSERVACAO FROM SIGILO WHERE NRPLACA = :placa");
const QString secretPlate = QStringLiteral("QZX9Y87");
const QString secretNote = QStringLiteral("Escolta armada na saída");

struct EncryptionCase {
    const char *what;
    sim::Tls tls;
    QString password;
    bool logsIn;
    bool inClear;
    int connections; ///< through the relay
};

// The whole session is encrypted whenever the server can encrypt; a server that cannot is still reached, in the
// clear, after the encrypted attempt it refused; a refused login is never tried again.
TEST_F(DataTest, TheSessionIsEncryptedWheneverTheServerCanAndReachedInTheClearOtherwise)
{
    const EncryptionCase cases[] = {
        {"a server that can encrypt", sim::Tls::Offered, secret, true, false, 1},
        {"a server without TLS", sim::Tls::None, secret, true, true, 2},
        {"a wrong password, encrypted", sim::Tls::Offered, QStringLiteral("Errada-123"), false, false, 1},
    };
    const sim::Entry entry{sql::toPositional(secretStatement, true).text,
                           QStringLiteral("SELECT '%1' AS DSOBSERVACAO WHERE ?1 = '%2'").arg(secretNote, secretPlate),
                           {{QStringLiteral("DSOBSERVACAO"), sim::SqlType::NVarChar, 40}}};
    for (const EncryptionCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<sim::Server> plain;
        sim::Server *target = server.get();
        if (c.tls == sim::Tls::None) {
            plain = std::make_unique<sim::Server>(dir.path(), QStringLiteral("127.0.0.1"), 0, sim::Tls::None);
            target = plain.get();
        }
        target->addEntry(entry);
        Relay relay(target->port());
        {
            Connection linked;
            linked.setLogin(QStringLiteral("127.0.0.1,%1").arg(relay.port()), login, c.password, centre);
            try {
                linked.connect();
                EXPECT_TRUE(c.logsIn);
            } catch (const DataError &e) {
                EXPECT_FALSE(c.logsIn) << e.what();
                EXPECT_TRUE(e.text().contains(QLatin1String("Login failed"))) << e.what();
            }
            if (c.logsIn) {
                TVantClientDataSet ds(&linked);
                ds.setObjectName(QStringLiteral("cdsSigilo"));
                ds.setCommandText(secretStatement);
                ds.setParams({Param(QStringLiteral("placa"), ParamType::Text, secretPlate)});
                ds.open();
                ASSERT_EQ(ds.recordCount(), 1);
                EXPECT_EQ(ds.fieldByName(QStringLiteral("DSOBSERVACAO")).asString(), secretNote);
            }
        }
        const QByteArray wire = relay.recorded();
        EXPECT_EQ(wire.contains(passwordInClear(c.password)), c.inClear && c.logsIn);
        for (const QString &text : {QStringLiteral("FROM SIGILO"), secretPlate, secretNote})
            EXPECT_EQ(wire.contains(textInClear(text)), c.inClear && c.logsIn) << text.toStdString();
        EXPECT_EQ(relay.connections(), c.connections);
    }
}

} // namespace
} // namespace brevio::test
