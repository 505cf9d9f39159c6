/*
 * Checks DetailRefresh, which takes a trigger and the active tab of each tab set and from them
 * picks the detail result sets to reopen, their order and the parameters it copies from the
 * focused event. SetUp starts a simulated centre holding trip 500 and answers the statements of
 * views not under test with a one-column select. It then logs in, builds the Chains, opens the
 * event list for the trip and clears the server's log, so each test sees only its own requests.
 * Tests set tab indices with show(), call run() and read the log back: reopened() maps requests to
 * chain roots in order, and sent() returns the last parameters sent for one root.
 */
#include "centrefixture.h"
#include "data/chains.h"
#include "data/connection.h"
#include "details/refreshrules.h"
#include "details/respautomaticafields.h"
#include "search/eventlist.h"
#include "sql/statement.h"

#include <QDateTime>

namespace brevio::test {
namespace {

using sim::SqlType;

// The same name creates the centre and is the database the connection logs into, so the two must
// agree.
const QString database = QStringLiteral("centro");

// Trip 500 of customer 40 on vehicle 700: events 1 to 5 in this order, with the event codes the target hook tests;
// event 1 at target 30 (type 4) with a position to the millisecond, event 2 without target, event 3 without position.
class RefreshRulesTest : public CentreTest {
protected:
    void SetUp() override
    {
        startCentre(database, QStringLiteral("operador"), QStringLiteral("Senha-Forte1"));
        // Event 1 gets position 900, whose time carries milliseconds (.237), so the write-off
        // moment's round trip is checked to the millisecond. Events 4 and 5 have event code 0 and
        // NULL, and events 3 to 5 have no position or target.
        sim::execute(dir.path(), database, QStringLiteral(
            "INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC) VALUES (500, 40, 700);"
            "INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (71, 500, 700, 'ABC1D23');"
            "INSERT INTO TIPOALVO (CDTPALVO, DSTPALVO) VALUES (4, 'Centro de distribuição');"
            "INSERT INTO ALVO (CDALVO, DSNOMEALVO, CDTPALVO) VALUES (30, 'CD Curitiba/PR', 4);"
            "INSERT INTO MONITHISTPOS (CDPOS, CDMONIT, CDVIAG, DTPOS, VLLAT, VLLONG) VALUES"
            " (900, 71, 500, '2026-11-03 09:59:41.237', -23.5475, -46.6361),"
            " (901, 71, 500, '2026-11-03 11:00:00.000', -25.4284, -49.2733);"
            "INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO) VALUES"
            " (1, 71, 500, 3002, '2026-11-03 10:00:00.000', 900, 30),"
            " (2, 71, 500, 3001, '2026-11-03 11:00:00.000', 901, NULL),"
            " (3, 71, 500, 3003, '2026-11-03 12:00:00.000', NULL, NULL),"
            " (4, 71, 500, 0, '2026-11-03 13:00:00.000', NULL, NULL),"
            " (5, 71, 500, NULL, '2026-11-03 14:00:00.000', NULL, NULL)"));
        // Statements whose result sets other views own: the rules only need them answered.
        for (const char *root : {"DocumentosEncontrados", "OcorreuBaixa", "Alvo", "NGAAlvo"})
            answer(root, QStringLiteral("SELECT 1 AS N"));
        // The host is built from the simulated server's port, which is known only after
        // startCentre, so the login must follow it.
        connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server->port()), QStringLiteral("operador"),
                            QStringLiteral("Senha-Forte1"), database);
        connection.connect();
        chains = std::make_unique<Chains>(&connection);
        events()->setFields(eventFields());
        chains->dataSet(QStringLiteral("RespAutomatica"))->setFields(respAutomaticaFields());
        chains->dataSet(QStringLiteral("AcessVeic"))->setFields(acessVeicFields());
        // The lambda reads tabs at call time, so the indices that show() writes after construction
        // are what each later run sees.
        refresh = std::make_unique<DetailRefresh>(chains->all(), [this](TabSet set) { return tabs[int(set)]; });
        events()->paramByName(QStringLiteral("cdViag")).setAsString(QStringLiteral("500"));
        events()->open();
        // Drops the requests made while opening the event list, so reopened() and sent() count
        // only what the tests trigger.
        server->clearReceived();
    }
    void answer(const char *root, const QString &implementation)
    {
        // The entry is keyed on the exact positional text the server receives and answers with one
        // Int column N. The failing-open test relies on a later entry for the same root taking
        // effect over an earlier one.
        server->addEntry({text(QLatin1String(root)), implementation, {{QStringLiteral("N"), SqlType::Int}}});
    }
    // Converting to positional form produces the same text the server logs, so the comparisons in
    // reopened() and sent() match the requests.
    static QString text(const QString &root) { return sql::toPositional(sql::statementText(root), true).text; }
    TVantClientDataSet *events() const { return chains->dataSet(QStringLiteral("Principal")); }
    TVantClientDataSet *dataSet(const char *root) const { return chains->dataSet(QLatin1String(root)); }
    void focus(int cdMonitEvt)
    {
        // Walks from the first row until CDMONITEVT matches; the id must be in the open list, as
        // the loop has no other exit.
        for (events()->first(); events()->GetIntValue(QStringLiteral("CDMONITEVT")) != cdMonitEvt; events()->next()) {}
    }
    void show(int principal, int sitRespAuto, int detalheBaixa)
    {
        tabs[int(TabSet::Principal)] = principal;
        tabs[int(TabSet::SitRespAuto)] = sitRespAuto;
        tabs[int(TabSet::DetalheBaixa)] = detalheBaixa;
    }
    /// The result sets whose statements reached the server since the last clear, in order.
    QStringList reopened() const
    {
        QStringList roots;
        // For each logged request in order, appends every chain root whose statement has that
        // text; requests for statements outside chainDefs add nothing.
        for (const sim::Received &r : server->received())
            for (const ChainDef &c : chainDefs())
                if (r.text == text(QLatin1String(c.root)))
                    roots << QLatin1String(c.root);
        return roots;
    }
    /// The parameters of the last request for root's statement.
    std::vector<sim::ReceivedParam> sent(const char *root) const
    {
        const std::vector<sim::Received> all = server->received();
        // Scanning from the end makes the latest request for root win, since a test may send the
        // same statement several times.
        for (auto r = all.rbegin(); r != all.rend(); ++r)
            if (r->text == text(QLatin1String(root)))
                return r->params;
        // An absent root records a failure and returns an empty list rather than stopping the
        // test.
        ADD_FAILURE() << root << " was not sent";
        return {};
    }
    static QList<QVariant> values(const std::vector<sim::ReceivedParam> &params)
    {
        QList<QVariant> out;
        for (const sim::ReceivedParam &p : params) out << p.value;
        return out;
    }

    Connection connection;
    std::unique_ptr<Chains> chains;
    std::unique_ptr<DetailRefresh> refresh;
    // One slot per TabSet value, read through the lambda given to DetailRefresh; show() sets three
    // of them.
    int tabs[4] = {0, 0, 0, 0};
};

// One run: the trigger, the three tab indices shown at the time, and the roots expected to reach
// the server, in order.
struct TabCase {
    Trigger trigger;
    int principal, sitRespAuto, detalheBaixa;
    QStringList reopened;
};

// The write-off moment travels as ISO text, which the server reads as datetime ticks.
QVariant asMoment(const QDateTime &dt) { return dt.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")); }

TEST_F(RefreshRulesTest, EachTriggerReopensWhatTheActiveTabsShowInOrder)
{
    using enum Trigger;
    // The target page reopens the suppressed alert types before the target itself.
    const QStringList target = {"NGAAlvo", "Alvo"};
    // Read off the table: principal tab 0 shows RespAutomatica, 1 the documents and 2 the target
    // pair; SitRespAuto tab 1 adds AcessVeic and DetalheBaixa tab 1 adds OcorreuBaixa. A change of
    // one tab set reopens only that set's visible view, and nothing when it is hidden. A focus
    // change reopens all three, putting the documents before the write-offs but the write-offs
    // before the target pair.
    const TabCase cases[] = {
        {FocusedEventChanged, 0, 0, 0, {"RespAutomatica"}},
        {FocusedEventChanged, 0, 0, 1, {"RespAutomatica", "OcorreuBaixa"}},
        {FocusedEventChanged, 2, 1, 1, QStringList{"OcorreuBaixa"} + target + QStringList{"AcessVeic"}},
        {FocusedEventChanged, 1, 1, 0, {"DocumentosEncontrados", "AcessVeic"}},
        {FocusedEventChanged, 1, 0, 1, {"DocumentosEncontrados", "OcorreuBaixa"}},
        {PrincipalChanged, 0, 1, 1, {"RespAutomatica"}},
        {PrincipalChanged, 1, 1, 1, {"DocumentosEncontrados"}},
        {PrincipalChanged, 2, 1, 1, target},
        {SitRespAutoChanged, 0, 0, 1, {}},
        {SitRespAutoChanged, 0, 1, 1, {"AcessVeic"}},
        {DetalheBaixaChanged, 1, 1, 0, {}},
        {DetalheBaixaChanged, 1, 1, 1, {"OcorreuBaixa"}},
    };
    // Every case runs on event 2; only which requests are sent is checked here, not their values.
    focus(2);
    for (const TabCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "trigger " << int(c.trigger) << " tabs " << c.principal << c.sitRespAuto
                                        << c.detalheBaixa);
        show(c.principal, c.sitRespAuto, c.detalheBaixa);
        // Clearing per case keeps one run's requests out of the next case's expectation.
        server->clearReceived();
        refresh->run(c.trigger);
        EXPECT_EQ(reopened(), c.reopened);
    }
}

TEST_F(RefreshRulesTest, ParametersTravelWithTheFocusedEventsValuesAndTypes)
{
    focus(1);
    show(1, 1, 1);
    // Principal 1 with both inner tabs on sends the documents, write-offs and accessories. The two
    // principal changes then add the target pair and RespAutomatica, so all six roots have been
    // sent with event 1 focused.
    refresh->run(Trigger::FocusedEventChanged);
    show(2, 0, 0);
    refresh->run(Trigger::PrincipalChanged);
    show(0, 0, 0);
    refresh->run(Trigger::PrincipalChanged);

    // Position 900's time, in UTC, which must come back with its .237 milliseconds.
    const QDateTime dtPos(QDate(2026, 11, 3), QTime(9, 59, 41, 237), Qt::UTC);
    // The single-precision coordinates widened exactly, not rounded to their decimal text.
    const double lat = double(-23.5475f), lon = double(-46.6361f);
    // Worked values for event 1: RespAutomatica takes event id 1; the documents take customer 40,
    // target 30, latitude, longitude and trip 500; the write-offs take trip 500 and the position
    // time. Alvo takes customer and target; NGAAlvo takes customer, 0 for event code 3002, and
    // target type 4; AcessVeic takes vehicle 700.
    EXPECT_EQ(values(sent("RespAutomatica")), QList<QVariant>({1}));
    EXPECT_EQ(values(sent("DocumentosEncontrados")), QList<QVariant>({40, 30, lat, lon, 500}));
    EXPECT_EQ(values(sent("OcorreuBaixa")), QList<QVariant>({500, asMoment(dtPos)}));
    EXPECT_EQ(values(sent("Alvo")), QList<QVariant>({40, 30}));
    EXPECT_EQ(values(sent("NGAAlvo")), QList<QVariant>({40, 0, 4}));
    EXPECT_EQ(values(sent("AcessVeic")), QList<QVariant>({700}));
    // Integer keys are declared as int parameters.
    for (const char *root : {"RespAutomatica", "Alvo", "NGAAlvo", "AcessVeic"})
        for (const sim::ReceivedParam &p : sent(root))
            EXPECT_EQ(p.declaredType.toLower(), QStringLiteral("int")) << root;
    const auto documents = sent("DocumentosEncontrados");
    EXPECT_EQ(documents.at(2).declaredType.toLower(), QStringLiteral("float")) << "a double, never a BCD number";
    EXPECT_EQ(documents.at(3).declaredType.toLower(), QStringLiteral("float"));
}

// The values the rules are expected to send for one focused event.
struct EventCase {
    int cdMonitEvt;   ///< 0: no current event (the list closed)
    int flEntSai;
    int cdAlvo;
    double vlLat;
    QDateTime dtPos;
};

TEST_F(RefreshRulesTest, NullFieldsAndAMissingEventReadAsZero)
{
    // The moment a zero day count stands for; a missing position time is sent as this.
    const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);
    // Event 1 has everything; event 2 lacks a target, so it sends 0; events 3 to 5 lack a
    // position, so latitude and time read as zero; 0 closes the list. The entry-or-exit value is 0
    // only for event 1's code 3002, and 1 for codes 3001, 3003, 0, NULL and for no event at all.
    const EventCase cases[] = {
        {1, 0, 30, double(-23.5475f), QDateTime(QDate(2026, 11, 3), QTime(9, 59, 41, 237), Qt::UTC)},
        {2, 1, 0, double(-25.4284f), QDateTime(QDate(2026, 11, 3), QTime(11, 0), Qt::UTC)},
        {3, 1, 0, 0.0, zero},
        {4, 1, 0, 0.0, zero},
        {5, 1, 0, 0.0, zero},
        {0, 1, 0, 0.0, zero},
    };
    // With principal 1 and DetalheBaixa 1, the focus change sends the documents and the
    // write-offs.
    show(1, 0, 1);
    for (const EventCase &c : cases) {
        SCOPED_TRACE(c.cdMonitEvt);
        if (c.cdMonitEvt)
            focus(c.cdMonitEvt);
        else
            events()->close();
        server->clearReceived();
        refresh->run(Trigger::FocusedEventChanged);
        // Switching to the target tab sends NGAAlvo and Alvo through PrincipalChanged; show(1, 0,
        // 1) then restores the tabs for the next case.
        show(2, 0, 1);
        refresh->run(Trigger::PrincipalChanged);
        show(1, 0, 1);
        EXPECT_EQ(sent("NGAAlvo").at(1).value, QVariant(c.flEntSai));
        EXPECT_EQ(sent("Alvo").at(1).value, QVariant(c.cdAlvo));
        // The documents take the same target value as Alvo, with NULL also becoming 0.
        EXPECT_EQ(sent("DocumentosEncontrados").at(1).value, QVariant(c.cdAlvo));
        EXPECT_EQ(sent("DocumentosEncontrados").at(2).value, QVariant(c.vlLat));
        EXPECT_EQ(sent("OcorreuBaixa").at(1).value, asMoment(c.dtPos));
    }
}

TEST_F(RefreshRulesTest, AFailingOpenStopsTheRunAndStaysClosed)
{
    const QString failure = QStringLiteral("SELECT sqlserver_error(50000, 'Falha simulada')");
    focus(1);
    show(1, 1, 1);
    // A first run with all tabs on opens AcessVeic while vehicle 700 has no accessories.
    refresh->run(Trigger::FocusedEventChanged);
    ASSERT_EQ(dataSet("AcessVeic")->recordCount(), 0);
    // Adding an accessory makes a reopened AcessVeic show one row, which tells a set that was
    // reopened apart from one that kept its old contents.
    sim::execute(dir.path(), database, QStringLiteral("INSERT INTO TIPOACESSORIO (CDTPACESS, DSTPACESS) VALUES (1, 'Isca');"
                                                      "INSERT INTO ACESSVEIC (CDACESSVEIC, CDVEIC, CDTPACESS) VALUES (1, 700, 1)"));
    // From now on the documents' statement raises a server error, and the documents come first in
    // a focus change with principal 1.
    answer("DocumentosEncontrados", failure);
    server->clearReceived();
    EXPECT_THROW(refresh->run(Trigger::FocusedEventChanged), std::exception);
    EXPECT_EQ(reopened(), QStringList({"DocumentosEncontrados"})) << "the write-offs and accessories are not tested";
    // The failing set ends closed, while the sets after it in the run keep their state.
    EXPECT_FALSE(dataSet("DocumentosEncontrados")->isActive());
    EXPECT_TRUE(dataSet("OcorreuBaixa")->isActive()) << "keeps what it held";
    EXPECT_EQ(dataSet("AcessVeic")->recordCount(), 0) << "keeps what it held";

    // The suppressed alert types failing keep the target closed, and stop the run there too.
    answer("NGAAlvo", failure);
    // Principal 2 and SitRespAuto 1 make the focus change's order NGAAlvo, Alvo, AcessVeic.
    show(2, 1, 0);
    server->clearReceived();
    EXPECT_THROW(refresh->run(Trigger::FocusedEventChanged), std::exception);
    EXPECT_EQ(reopened(), QStringList({"NGAAlvo"}));
    EXPECT_FALSE(dataSet("NGAAlvo")->isActive());
    // Alvo was never sent, yet it is closed as well.
    EXPECT_FALSE(dataSet("Alvo")->isActive());

    // Restoring the answer lets the same run go through, and AcessVeic now reads the accessory
    // inserted above.
    answer("NGAAlvo", QStringLiteral("SELECT 1 AS N"));
    server->clearReceived();
    refresh->run(Trigger::FocusedEventChanged);
    EXPECT_EQ(reopened(), QStringList({"NGAAlvo", "Alvo", "AcessVeic"}));
    EXPECT_EQ(dataSet("AcessVeic")->recordCount(), 1);
}

} // namespace
} // namespace brevio::test
