/*
 * Checks loadRule against a simulated server seeded by SetUp. For a trip and an event time,
 * loadRule runs one rule statement and then two list statements, filling cdsRegra and the two
 * alert-type data sets of the RuleDataSets taken from a connected Chains. SetUp writes the trips,
 * the rule history, the rules and their city, carrier and shipper links, then connects and builds
 * the data sets once. Each test calls loadRule on those same sets, so rows left by an earlier call
 * stay visible to later checks. The tests cover which rule is in force, the fields and texts of
 * the rule row, what a failure part-way leaves in each set, and exact decimal amounts.
 */
#include "centrefixture.h"
#include "data/chains.h"
#include "data/connection.h"
#include "data/dataerror.h"
#include "rule/ruleload.h"
#include "sql/statement.h"

namespace brevio::test {
namespace {

// Turns a wall-clock text in yyyy-MM-dd HH:mm:ss.zzz form into the day count loadRule takes,
// keeping the milliseconds. The first test sends 0.0 when no time is given and reads it back as
// 1899-12-30 00:00:00.000, so that date is day zero of this count.
double at(const char *wallClock)
{
    const QDateTime t = QDateTime::fromString(QLatin1String(wallClock), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    return daysFromParts(t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
                         t.time().second(), t.time().msec());
}

// Trip 1 runs under rule 10 and changes to 11 at 10:00 and to 12 at 12:00; trip 2 has no shipper and changes to 11
// at 11:00; trip 3's carrier has no register row; trip 4 has no cities; trip 6 records a change to rule 0.
class RegraTest : public CentreTest {
protected:
    // Builds the shared state in order: a fresh centre database with its login, the seed rows, a
    // live connection and the rule data sets. setLogin reads server->port(), and ruleDataSets
    // needs the Chains made on the connected connection.
    void SetUp() override
    {
        startCentre(QStringLiteral("centro"), QStringLiteral("operador"), QStringLiteral("Senha-Forte1"));
        // Trip 6's history row points at rule 0, which has no GERRISCOCLI row, and trip 3's
        // carrier 51 has no CADASTROPFJ row. Rule 11 is linked only to a destination city and rule
        // 12 to nothing, so their expected texts are mostly empty. Rule 13 carries FLTPVALIDAISCA
        // 3, which the bait test expects to give a null text.
        sim::execute(dir.path(), QStringLiteral("centro"), QStringLiteral(
            "INSERT INTO CIDADE VALUES (3550308, 'São Paulo', 'SP'), (4106902, 'Curitiba', 'PR');"
            "INSERT INTO CADASTROPFJ (CDPFJ, DSNOME) VALUES (50, 'Transportadora Alfa'), (60, 'Embarcador Beta');"
            "INSERT INTO VIAGEM (CDVIAG, CDCIDORIG, CDCIDDEST, CDTRANSP, CDEMBARCADOR, CDGERRISCOCLI) VALUES"
            " (1, 3550308, 4106902, 50, 60, 10), (2, 3550308, 4106902, 50, NULL, 10), (3, 3550308, 4106902, 51, 60, 10),"
            " (4, NULL, NULL, 50, 60, 10), (6, 3550308, 4106902, 50, 60, 10);"
            "INSERT INTO VIAGHISTREGRAGR (CDVIAGHISTREGRAGR, CDVIAG, CDGERRISCOCLI, DTINCL) VALUES"
            " (1, 1, 12, '2026-09-01 12:00:00.000'), (2, 1, 11, '2026-09-01 10:00:00.000'),"
            " (3, 2, 11, '2026-09-01 11:00:00.000'), (4, 6, 0, '2026-09-01 10:00:00.000');"
            "INSERT INTO TIPORASTREAMENTO VALUES (1, 'Rastreador satelital', 1), (2, 'Rastreador RF', 0);"
            "INSERT INTO OPERACAOCLIENTE VALUES (7, 'Distribuição');"
            "INSERT INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES (1, 'Desvio de rota', 10),"
            " (2, 'Perda de sinal', 20), (3, 'Abertura de porta', 40);"
            "INSERT INTO GERRISCOCLI (CDGERRISCOCLI, DSNOMEREGRA, VLINI, VLFIM, CDTIPORASTREAMENTO, CDOPERACAOCLI,"
            " FLTPVALIDAISCA, VLMINISCA, FLROTA, FLCERCA, FLNAOREQUERCARRETA, FLOPERAEMBARQUE, FL2RASTREADOR,"
            " VLINTERVMONITRISCO, VLINTERVMONITNORM, VLINTERVMONITBLOQ, DTRODARINI, DTRODARFIM,"
            " DSNAOGERARALERTAARISCO, DSNAOGERARALERTAS) VALUES"
            " (10, 'Regra própria', 150000.01, 500000, 1, 7, 0, 2, 1, 0, 1, 1, 1, 10, 30, 5,"
            "  '1900-01-01 06:00:00.000', '1900-01-01 22:30:00.000', '1|3|99', '2'),"
            " (11, 'Primeira troca', 0, 80000.5, 2, NULL, 1, 0, 0, 1, 0, 0, 0, 15, 60, 10, NULL, NULL, NULL, ''),"
            " (12, 'Segunda troca', 0, 1, NULL, NULL, 2, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            "  '3', '1|2'),"
            " (13, 'Isca fora da tabela', 0, 1, NULL, NULL, 3, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,"
            "  NULL, NULL, NULL);"
            "INSERT INTO GERRISCOCLIORI VALUES (10, 3550308); INSERT INTO GERRISCOCLIDEST VALUES (10, 4106902);"
            "INSERT INTO GERRISCOCLITRANSP VALUES (10, 50); INSERT INTO GERRISCOCLIEMB VALUES (10, 60);"
            "INSERT INTO GERRISCOCLIDEST VALUES (11, 4106902);"));
        // The server address is host and port joined by a comma, built from the simulated server's
        // port.
        connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server->port()), QStringLiteral("operador"),
                            QStringLiteral("Senha-Forte1"), QStringLiteral("centro"));
        connection.connect();
        chains = std::make_unique<Chains>(&connection);
        sets = ruleDataSets(*chains);
    }

    // Reads column 0 of every record as text, in the data set's own order, so the list checks
    // compare both the names and their order.
    static QStringList rows(const TVantClientDataSet *ds)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) out << ds->valueAt(r, 0).toString();
        return out;
    }

    // Chains is given a pointer to this connection. Members are destroyed in reverse order, so
    // sets and chains go before connection.
    Connection connection;
    std::unique_ptr<Chains> chains;
    RuleDataSets sets{};
};

// One row of the first test's table: the rule row and the four texts loadRule must give for a trip
// at a time.
struct RuleCase {
    int trip;
    const char *at;     ///< the event's time; nullptr: none (the zero date-time)
    int rule;           ///< CDGERRISCOCLI in force, 0: no row
    const char *texts;  ///< ORIGEM|DESTINO|TRANSPORTADORA|EMBARCADOR
};

TEST_F(RegraTest, TheLatestChangeAtOrBeforeTheEventCountsElseTheTripsOwnRuleWhenCarrierAndShipperAreRegistered)
{
    // Trip 1's history lists the 12:00 change before the 10:00 one, so the lookup must go by
    // DTINCL and not by row order. 09:59:59.997 checks that the last milliseconds before a change
    // still give the trip's own rule 10. Trip 6 shows that a change to rule 0 does not count and
    // the trip's own rule applies. Trip 99 has no VIAGEM row at all.
    const RuleCase cases[] = {
        {1, "2026-09-01 09:59:59.997", 10, "São Paulo/SP|Curitiba/PR|Transportadora Alfa|Embarcador Beta"},
        {1, "2026-09-01 10:00:00.000", 11, "|Curitiba/PR||"},    // a change at the event's very time is in force
        {1, "2026-09-01 11:59:59.000", 11, "|Curitiba/PR||"},
        {1, "2026-09-01 12:00:00.000", 12, "|||"},
        {1, "2026-09-02 08:00:00.000", 12, "|||"},
        {1, nullptr, 10, "São Paulo/SP|Curitiba/PR|Transportadora Alfa|Embarcador Beta"},
        {2, "2026-09-01 09:00:00.000", 0, ""},                  // no shipper: no fallback
        {2, "2026-09-01 11:30:00.000", 11, "|||"},               // … and no texts
        {3, "2026-09-01 09:00:00.000", 0, ""},                  // a carrier without a register row
        {4, "2026-09-01 09:00:00.000", 10, "||Transportadora Alfa|Embarcador Beta"},
        {6, "2026-09-01 11:00:00.000", 10, "São Paulo/SP|Curitiba/PR|Transportadora Alfa|Embarcador Beta"}, // rule 0
        {99, "2026-09-01 11:00:00.000", 0, ""},
    };
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(QStringLiteral("trip %1 at %2").arg(c.trip).arg(QLatin1String(c.at ? c.at : "none")).toStdString());
        // Clearing before each load leaves received() holding only this load's statements.
        server->clearReceived();
        loadRule(sets, c.trip, c.at ? at(c.at) : 0.0);
        const std::vector<sim::Received> received = server->received();
        // Every load sends exactly three statements, even when no rule is found: the rule
        // statement with trip and time, then the two list statements.
        ASSERT_EQ(received.size(), 3u);
        ASSERT_EQ(received[0].params.size(), 2u);
        EXPECT_EQ(received[0].params[0].value, QVariant(c.trip));
        // A null at is sent as the zero day count, which reads back as 1899-12-30 00:00:00.000.
        const QDateTime sent = received[0].params[1].value.toDateTime();
        EXPECT_EQ(sent.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                  QLatin1String(c.at ? c.at : "1899-12-30 00:00:00.000"));
        // With no rule row, both list statements are still sent, each with an empty text as its
        // only parameter.
        if (!c.rule) {
            EXPECT_EQ(sets.cdsRegra->recordCount(), 0);
            EXPECT_EQ(received[1].params[0].value, QVariant(QString())) << "asked with an empty text";
            EXPECT_EQ(received[2].params[0].value, QVariant(QString()));
            continue;
        }
        ASSERT_EQ(sets.cdsRegra->recordCount(), 1);
        EXPECT_EQ(sets.cdsRegra->GetIntValue(QStringLiteral("CDGERRISCOCLI")), c.rule);
        QStringList texts;
        // The four texts are joined with | so that each case compares as one string. An empty part
        // between bars is a link with no row for the rule in force.
        for (const char *f : {"ORIGEM", "DESTINO", "TRANSPORTADORA", "EMBARCADOR"})
            texts << sets.cdsRegra->GetStrValue(QLatin1String(f));
        EXPECT_EQ(texts.join(QLatin1Char('|')), QString::fromUtf8(c.texts));
    }
}

TEST_F(RegraTest, TheRuleRowCarriesItsFieldsAndItsTwoAlertLists)
{
    // At 09:00 trip 1 is still under its own rule 10, which is the rule with every column set in
    // the seed.
    loadRule(sets, 1, at("2026-09-01 09:00:00.000"));
    const TVantClientDataSet &r = *sets.cdsRegra;
    // 41 counts every field the rule statement returns, including the joined names and computed
    // texts read below.
    EXPECT_EQ(r.fields().size(), 41u);
    EXPECT_EQ(r.GetStrValue(QStringLiteral("DSNOMEREGRA")), QStringLiteral("Regra própria"));
    // VLINI 150000.01 comes back as its decimal text without trailing zeros, and VLFIM 500000
    // without decimal places.
    EXPECT_EQ(r.GetBCDValue(QStringLiteral("VLINI")).toString(), QStringLiteral("150000.01"));
    EXPECT_EQ(r.GetBCDValue(QStringLiteral("VLFIM")).toString(), QStringLiteral("500000"));
    EXPECT_EQ(r.GetStrValue(QStringLiteral("DSTPRASTREAMENTO")), QStringLiteral("Rastreador satelital"));
    EXPECT_EQ(r.GetStrValue(QStringLiteral("DSOPERACAOCLI")), QStringLiteral("Distribuição"));
    // FLTPVALIDAISCA 0 gives an empty but non-null ISCADEVESER, unlike value 3 in the bait test.
    EXPECT_EQ(r.GetStrValue(QStringLiteral("ISCADEVESER")), QString());
    EXPECT_FALSE(r.IsFieldNull(QStringLiteral("ISCADEVESER"))) << "0 gives the empty text, not null";
    // The minimum, flag and interval columns of GERRISCOCLI appear under other field names with
    // their stored values: VLMINISCA 2 as EXIGEMINISCA, FLROTA 1 as ROTA, FLCERCA 0 as
    // CERCAELETRONICA, VLINTERVMONITBLOQ 5 as INTERVALOBLOQUEADO.
    EXPECT_EQ(r.GetIntValue(QStringLiteral("EXIGEMINISCA")), 2);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("ROTA")), 1);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("CERCAELETRONICA")), 0);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("NAOREQUERCARRETA")), 1);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("OPERACAOZENTROVA")), 1);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("SEGUNDORASTREADOR")), 1);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("INTERVALOAREARISCO")), 10);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("INTERVALONORMAL")), 30);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("INTERVALOBLOQUEADO")), 5);
    EXPECT_EQ(r.GetIntValue(QStringLiteral("CDTIPORASTREAMENTO")), 1);
    // DTRODARINI and DTRODARFIM are stored on 1900-01-01, so only the time of day is compared.
    EXPECT_EQ(dateTimeFromDays(r.GetDateTimeValue(QStringLiteral("HORAINICIALRODAR"))).time(), QTime(6, 0));
    EXPECT_EQ(dateTimeFromDays(r.GetDateTimeValue(QStringLiteral("HORAFIMRODAR"))).time(), QTime(22, 30));
    // The memo text itself is passed through unchanged; only the list data sets resolve its codes.
    EXPECT_EQ(r.GetStrValue(QStringLiteral("DSNAOGERARALERTAARISCO")), QStringLiteral("1|3|99"));
    // '1|3|99' gives two rows because 99 has no TIPONCONF row. The names found come back sorted by
    // name, 3 before 1, not in the memo's order.
    EXPECT_EQ(rows(sets.cdsNaoGerarAlertaARisco), QStringList({"Abertura de porta", "Desvio de rota"})) << "99 is unknown";
    EXPECT_EQ(rows(sets.cdsNaoGerarAlerta), QStringList{"Perda de sinal"});
}

// text is the expected ISCADEVESER, and null says whether it must be a database null rather than
// an empty text.
struct BaitCase { int trip; const char *at; const char *text; bool null; };

TEST_F(RegraTest, BaitCheckTextsAndAnInactiveTrackingKind)
{
    // Trip 7 runs under rule 13, whose FLTPVALIDAISCA is 3. It has no cities, but its row still
    // loads because its carrier and shipper are registered.
    sim::execute(dir.path(), QStringLiteral("centro"), QStringLiteral(
        "INSERT INTO VIAGEM (CDVIAG, CDTRANSP, CDEMBARCADOR, CDGERRISCOCLI) VALUES (7, 50, 60, 13)"));
    // Trip 1 is under rule 10 (flag 0) at 09:00, rule 11 (flag 1) at 10:30 and rule 12 (flag 2) at
    // 12:30. Each flag value gives its own text, and 3 gives null.
    const BaitCase cases[] = {
        {1, "2026-09-01 09:00:00.000", "", false},
        {1, "2026-09-01 10:30:00.000", "VALIDAR E BLOQUEAR EMISSÃO DA AE", false},
        {1, "2026-09-01 12:30:00.000", "VALIDAR E NÃO BLOQUEAR EMISSÃO DA AE", false},
        {7, "2026-09-01 12:30:00.000", "", true},
    };
    for (const BaitCase &c : cases) {
        SCOPED_TRACE(c.text);
        loadRule(sets, c.trip, at(c.at));
        ASSERT_EQ(sets.cdsRegra->recordCount(), 1);
        EXPECT_EQ(sets.cdsRegra->GetStrValue(QStringLiteral("ISCADEVESER")), QString::fromUtf8(c.text));
        EXPECT_EQ(sets.cdsRegra->IsFieldNull(QStringLiteral("ISCADEVESER")), c.null);
    }
    // Rule 11 uses tracking kind 2, whose TIPORASTREAMENTO row has 0 in its last column, so the
    // code arrives without a name. Rule 11's DSNAOGERARALERTAARISCO is NULL, and the risk-area
    // list comes back empty.
    loadRule(sets, 1, at("2026-09-01 10:30:00.000"));
    EXPECT_EQ(sets.cdsRegra->GetIntValue(QStringLiteral("CDTIPORASTREAMENTO")), 2);
    EXPECT_TRUE(sets.cdsRegra->IsFieldNull(QStringLiteral("DSTPRASTREAMENTO"))) << "an inactive kind gives no name";
    EXPECT_TRUE(sets.cdsNaoGerarAlertaARisco->isEmpty()) << "a null memo is asked as an empty text";
}

TEST_F(RegraTest, AnErrorEndsTheLoadAndTheListsNotReachedKeepTheirRows)
{
    // At 12:30 trip 1 is under rule 12, so the second list holds rule 12's '1|2' types. These are
    // the rows the failed loads below must leave in place.
    loadRule(sets, 1, at("2026-09-01 12:30:00.000"));
    ASSERT_EQ(rows(sets.cdsNaoGerarAlerta), QStringList({"Desvio de rota", "Perda de sinal"}));
    // The rule's stored list turns unreadable: the first list fails and the second keeps the last rule's rows.
    sim::execute(dir.path(), QStringLiteral("centro"),
                 QStringLiteral("UPDATE GERRISCOCLI SET DSNAOGERARALERTAARISCO = '1|x' WHERE CDGERRISCOCLI = 10"));
    // At 09:00 the rule is rule 10 again, so its broken memo reaches the first list statement and
    // loadRule throws there.
    EXPECT_THROW(loadRule(sets, 1, at("2026-09-01 09:00:00.000")), DataError);
    // The rule statement finished before the failure, so cdsRegra stays open on rule 10. The
    // risk-area list is closed, and the second list is never asked.
    EXPECT_TRUE(sets.cdsRegra->isActive());
    EXPECT_FALSE(sets.cdsNaoGerarAlertaARisco->isActive());
    EXPECT_EQ(rows(sets.cdsNaoGerarAlerta), QStringList({"Desvio de rota", "Perda de sinal"}));
    // A failing rule statement leaves the rule closed and both lists as they were.
    connection.disconnect();
    EXPECT_THROW(loadRule(sets, 1, at("2026-09-01 09:00:00.000")), DataError);
    EXPECT_FALSE(sets.cdsRegra->isActive());
    EXPECT_EQ(rows(sets.cdsNaoGerarAlerta), QStringList({"Desvio de rota", "Perda de sinal"}));
}

// The amounts are decimal(19,4) on the server: every digit of the widest ones arrives, a text with more places
// is rounded as SQL Server converts it, and one beyond 19 digits fails as SQL Server's overflow.
TEST_F(RegraTest, TheRuleAmountsArriveExactlyAsDecimal19_4)
{
    // stored is the text written into both amount columns; held is the decimal text loadRule must
    // return for it.
    struct Case { const char *stored, *held; };
    // The first three keep all their digits, up to 19 in total. At four places a half at the fifth
    // place rounds up, so 0.00005 becomes 0.0001, while -0.00004 becomes 0 with no sign kept.
    const Case cases[] = {
        {"12345678901234.5678", "12345678901234.5678"},
        {"999999999999999.9999", "999999999999999.9999"},
        {"-922337203685477.5808", "-922337203685477.5808"},
        {"0.00005", "0.0001"},
        {"-0.00004", "0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // The same text goes into VLINI and VLFIM, so one load checks both amounts.
        sim::execute(dir.path(), QStringLiteral("centro"),
                     QStringLiteral("UPDATE GERRISCOCLI SET VLINI = '%1', VLFIM = '%1' WHERE CDGERRISCOCLI = 10")
                         .arg(QLatin1String(c.stored)));
        loadRule(sets, 1, at("2026-09-01 09:00:00.000"));
        ASSERT_EQ(sets.cdsRegra->recordCount(), 1);
        EXPECT_EQ(sets.cdsRegra->GetBCDValue(QStringLiteral("VLINI")).toString(), QLatin1String(c.held));
        EXPECT_EQ(sets.cdsRegra->GetBCDValue(QStringLiteral("VLFIM")).toString(), QLatin1String(c.held));
    }
    // 1000000000000000 has 16 integer digits. With the 4 decimal places that makes 20 digits, one
    // more than decimal(19,4) holds.
    sim::execute(dir.path(), QStringLiteral("centro"),
                 QStringLiteral("UPDATE GERRISCOCLI SET VLFIM = '1000000000000000' WHERE CDGERRISCOCLI = 10"));
    // The failure must come from loadRule as a DataError carrying the server's arithmetic-overflow
    // message. A load that succeeds is reported as a test failure.
    try {
        loadRule(sets, 1, at("2026-09-01 09:00:00.000"));
        ADD_FAILURE() << "a 20-digit amount loaded";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("Arithmetic overflow error"))) << e.what();
    }
}

} // namespace
} // namespace brevio::test
