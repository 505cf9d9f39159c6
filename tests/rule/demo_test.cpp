/*
 * Checks the demo centre's rule history and its target alert suppression through the data layer,
 * with no window. One simulated server, built once per suite from the written demo files, serves
 * every test. Each test opens its own connection, chains and rule data sets against that server.
 * query lets a test put any SQL to the server by registering it under a fresh statement, and
 * ruleAt loads the rule for a trip at a given moment, leaving that rule's row in sets for further
 * field checks.
 */
#include "centrefixture.h"
#include "data/chains.h"
#include "data/connection.h"
#include "details/targetfields.h"
#include "rule/rulefields.h"
#include "rule/ruleload.h"
#include "sim/demo/demo.h"
#include "sql/statement.h"

namespace brevio::test {
namespace {

// The demo's rules and target actions as sim/README.md describes them, on domain 1.
class DemoRuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        sim::writeDemo(dir->path());
        server = new sim::Server(dir->path());
    }
    // The server is deleted before the folder it was started on.
    static void TearDownTestSuite()
    {
        delete server;
        delete dir;
    }
    void SetUp() override
    {
        // The server listens on the loopback address at its own port; chains and the rule sets are
        // built on this connection, so they come after connect.
        connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server->port()), QStringLiteral("brevio"),
                            QStringLiteral("Araucaria-2024"), QStringLiteral("centro"));
        connection.connect();
        chains = std::make_unique<Chains>(&connection);
        sets = ruleDataSets(*chains);
    }
    /// The rows of a test statement (first column as text) that the server answers with implementation.
    QStringList query(const QString &implementation)
    {
        // The counter gives each call its own table, so each registered entry matches one
        // statement: the first call asks for TESTE_1, the second for TESTE_2. The entry maps that
        // statement's positional form to the implementation SQL and declares one VarChar column of
        // 100 named X, which is read back as text.
        const QString statement = QStringLiteral("SELECT X FROM TESTE_%1").arg(++queries);
        server->addEntry({sql::toPositional(statement, true).text, implementation, {{QStringLiteral("X"), sim::SqlType::VarChar, 100}}});
        TVantClientDataSet ds(&connection);
        ds.setCommandText(statement);
        ds.open();
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r) out << ds.valueAt(r, 0).toString();
        return out;
    }
    QString ruleAt(int trip, const QString &wallClock)
    {
        // The text is parsed without a zone and rebuilt as UTC before daysFromDateTime turns it
        // into days for loadRule; the rule name is then read from the loaded rule row.
        const QDateTime t = QDateTime::fromString(wallClock, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        loadRule(sets, trip, daysFromDateTime(QDateTime(t.date(), t.time(), Qt::UTC)));
        return sets.cdsRegra->GetStrValue(QStringLiteral("DSNOMEREGRA"));
    }

    static QTemporaryDir *dir;
    static sim::Server *server;
    Connection connection;
    std::unique_ptr<Chains> chains;
    RuleDataSets sets{};
    int queries = 0;
};
QTemporaryDir *DemoRuleTest::dir = nullptr;
sim::Server *DemoRuleTest::server = nullptr;

TEST_F(DemoRuleTest, TripOnesRuleChangesTwiceAtTheMomentOfTwoOfItsEvents)
{
    // Only history rows stamped at exactly one of the trip's event times count, ordered by time,
    // so changes[0] is the earlier change. Each value is fed back to ruleAt, which parses it with
    // the yyyy-MM-dd HH:mm:ss.zzz pattern, so the server's text must come back in that form.
    const QStringList changes = query(QStringLiteral(
        "SELECT H.DTINCL FROM VIAGHISTREGRAGR H WHERE H.CDVIAG = 1001 AND H.DTINCL IN (SELECT DTEVT FROM MONITEVT "
        "WHERE CDVIAG = 1001) ORDER BY H.DTINCL"));
    ASSERT_EQ(changes.size(), 2);
    const QString first = ruleAt(1001, QStringLiteral("2026-09-01 06:00:00.000"));
    const QString second = ruleAt(1001, changes[0]);
    // third is loaded last, so sets still hold the trip's final rule for the two field checks that
    // follow; any later ruleAt call replaces it.
    const QString third = ruleAt(1001, changes[1]);
    // The last rule of the trip tracks with an inactive kind and checks bait devices with an unknown value.
    EXPECT_EQ(sets.cdsRegra->GetStrValue(QStringLiteral("DSTPRASTREAMENTO")), QString());
    EXPECT_TRUE(sets.cdsRegra->IsFieldNull(QStringLiteral("ISCADEVESER")));
    EXPECT_FALSE(first.isEmpty());
    // One second before the first change the first rule must still apply: the time is parsed,
    // stepped back and formatted again in the same pattern.
    EXPECT_EQ(ruleAt(1001, QDateTime::fromString(changes[0], QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).addSecs(-1)
                               .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))), first);
    EXPECT_NE(second, first);
    EXPECT_NE(third, second);
    EXPECT_NE(third, first);
    EXPECT_EQ(ruleAt(1003, QStringLiteral("2026-12-01 00:00:00.000")), QString()) << "trip 1003 has no shipper";
    EXPECT_FALSE(ruleAt(1005, QStringLiteral("2026-12-01 00:00:00.000")).isEmpty()) << "a change to rule 0 counts as none";
}

TEST_F(DemoRuleTest, TripOnesTargetsSuppressDifferentAlertTypesOnEntryAndExit)
{
    // The customer, the kind and the target type of trip 1001's "Saída de alvo" and "Entrada em alvo".
    const QStringList events = query(QStringLiteral(
        "SELECT V.CDCLI || ' ' || (E.CDEVENTO <> 3002) || ' ' || A.CDTPALVO FROM MONITEVT E "
        "JOIN VIAGEM V ON V.CDVIAG = E.CDVIAG JOIN ALVO A ON A.CDALVO = E.CDALVO "
        "WHERE E.CDVIAG = 1001 AND E.CDEVENTO IN (3001, 3002) ORDER BY E.CDEVENTO"));
    ASSERT_EQ(events.size(), 2);
    TVantClientDataSet *nga = chains->dataSet(QStringLiteral("NGAAlvo"));
    nga->setFields(ngaAlvoFields());
    std::vector<QStringList> lists;
    for (const QString &event : events) {
        // p holds the customer, the flag (0 for event 3002, 1 for 3001) and the target type; ORDER
        // BY CDEVENTO makes lists[0] the list for 3001.
        const QStringList p = event.split(QLatin1Char(' '));
        // The data set is closed before its parameters change, so that open runs the statement
        // again with the new values.
        nga->close();
        nga->paramByName(QStringLiteral("CDCLI")).setAsInteger(p[0].toInt());
        nga->paramByName(QStringLiteral("FLENTSAI")).setAsInteger(p[1].toInt());
        nga->paramByName(QStringLiteral("CDTPALVO")).setAsInteger(p[2].toInt());
        nga->open();
        QStringList rows;
        for (int r = 0; r < nga->recordCount(); ++r) rows << nga->valueAt(r, 0).toString();
        lists.push_back(rows);
    }
    EXPECT_GE(lists[0].size(), 3);
    EXPECT_GE(lists[1].size(), 3);
    EXPECT_NE(lists[0], lists[1]);
}

} // namespace
} // namespace brevio::test
