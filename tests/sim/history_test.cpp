/*
 * Exercises the CheckPoint history statement against a database that SetUp seeds with trips 500
 * and 501, their monitorings and every kind of record. params builds the ten call parameters in
 * the statement's marker order: trip, plate, from, to, then six kind switches. The trip and plate
 * helpers fill one branch and leave the other empty. history calls the statement and fetches its
 * rows, and brief shrinks each row to time, kind, monitoring and monitoring label so whole result
 * lists compare as strings. The tests cover branch choice, ordering and numbering, column contents
 * and declared types, error numbers, and date parsing under login languages. The file ends with
 * direct checks of sqlServerDateTime and sqlServerConvertDateTime.
 */
#include "fixture.h"
#include "sim/functions.h"
#include "statements.h"

#include <map>

namespace brevio::sim::test {
namespace {

const QString checkPoint = QStringLiteral("CheckPoint");

/// Which kinds a search asks for, in the order of the statement's markers.
struct Kinds { int positions = 0, checkpoints = 0, alerts = 0, messages = 0, commands = 0, ncs = 0; };
// Every kind switched on.
constexpr Kinds all{1, 1, 1, 1, 1, 1};

// Each Kinds field becomes an int parameter, where 0 leaves that kind out. An empty Param is sent
// for a criterion not given.
std::vector<Param> params(Param trip, Param plate, Param from, Param to, Kinds k)
{
    return {trip, plate, from, to, k.positions, k.checkpoints, k.alerts, k.messages, k.commands, k.ncs};
}
std::vector<Param> trip(const char *text, Kinds k) { return params(QString::fromUtf8(text), {}, {}, {}, k); }
std::vector<Param> plate(const char *plate, const char *from, const char *to, Kinds k)
{
    return params({}, QString::fromUtf8(plate), QString::fromUtf8(from), QString::fromUtf8(to), k);
}

// Result columns by position.
enum : int { CDHIST, DTEVENTO, DSTPEVENTO, DSDESC, DSLONG, DTCRIACAO, DTENVIADO, DTRECEB, DTLIDO, DTCONF, CDOP, VLLAT, VLLONG,
             DSVLLAT, DSVLLONG, FLIGNICAO, CDOPINCL, DTINCL, CDOPBAIXA, DTBAIXA, DSOPINCL, DSOPBAIXA, CDNCONF, DTPOS,
             FLSITUACAO, CDVIAG, CDMONIT, DSTIPOMONITORACAO, CDTPNCONF };

// Trip 500 ran on two tractor units: monitoring 51 (ABC1D23, earlier) and 52 (XYZ9A87, current); VIAGHISTCAVALO
// lists 52 twice. Trip 501 has no VIAGHISTCAVALO row, only planned times and no current monitoring: VIAGMONIT gives
// it monitoring 53 (ABC1D23 again). ABC1D23's current monitoring 54 began on 20 November, outside most ranges.
class HistoryTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        // The long texts check the cuts. The checkpoint is 999 'c' plus 'Xfim' (1003 chars), cut
        // to 1000 ending 'cX'. The command is 99 'k' plus 'Yfim', cut to 100 ending 'kY'. The
        // message is 299 'm' plus 'Zfim da mensagem', cut to 300 in DSDESC but whole in DSLONG.
        const QString longCheckpoint = QStringLiteral("c").repeated(999) + QStringLiteral("Xfim");
        const QString longCommand = QStringLiteral("k").repeated(99) + QStringLiteral("Yfim");
        const QString longMessage = QStringLiteral("m").repeated(299) + QStringLiteral("Zfim da mensagem");
        // The seed sets traps. Checkpoints 3 and 4 lie 3 ms after trip 500's DTFIM and 3 ms before
        // its DTINI. NC 45 has a type TIPONCONF lacks. Position 60 lies about 1.1 km from
        // reference point 1, while position 61 is far from both points. Message 20's receipt, not
        // its creation, times its row. VIAGHISTCAVALO repeats monitoring 52, yet the trip cases
        // expect 52's records once.
        execute(dir.path(), database, QStringLiteral(
            "INSERT INTO OP (CDOP, DSNOMEOP) VALUES (1, 'ana.souza'), (2, 'BRUNO LIMA'), (3, 'CARLA');"
            "INSERT INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES (5, 'Desvio de rota', 50),"
            " (26, 'Botão de pânico', 100), (27, 'Parada em área de risco', 199), (30, 'Classe duzentos', 200),"
            " (31, 'Classe noventa e nove', 99);"
            "INSERT INTO VIAGEM (CDVIAG, CDMONITVIAG, DTPREVINI, DTPREVFIM, DTINI, DTFIM) VALUES"
            " (500, 52, '2026-11-02 07:00:00.000', '2026-11-02 20:00:00.000', '2026-11-02 08:00:00.000', '2026-11-02 18:00:00.000'),"
            " (501, NULL, '2026-11-05 00:00:00.000', '2026-11-05 23:59:59.000', NULL, NULL);"
            "INSERT INTO MONITORACAO (CDMONIT, CDVIAG, NRPLACAVEIC, DTINIMONIT, DTFIMMONIT, FLSITUACAO, CDOP) VALUES"
            " (51, 500, 'ABC1D23', '2026-11-02 07:30:00.000', '2026-11-02 12:00:00.000', 0, 1),"
            " (52, 500, 'XYZ9A87', '2026-11-02 12:00:00.000', NULL, 1, 2),"
            " (53, 501, 'ABC1D23', '2026-11-05 00:00:00.000', '2026-11-06 00:00:00.000', 0, 3),"
            " (54, 502, 'ABC1D23', '2026-11-20 00:00:00.000', NULL, 1, 3);"
            "INSERT INTO VIAGHISTCAVALO (CDVIAG, CDMONIT) VALUES (500, 51), (500, 52), (500, 52);"
            "INSERT INTO VIAGMONIT (CDVIAG, CDMONIT) VALUES (500, 52), (501, 53), (502, 54);"
            "INSERT INTO MONITCHECKPOINT (CDMONITCHECKPOINT, CDMONIT, DTCHECKPOINT, DSDESC, CDOP) VALUES"
            " (1, 51, '2026-11-02 08:00:00.000', 'Saída liberada', 1),"
            " (2, 52, '2026-11-02 18:00:00.000', '%1', 2),"
            " (3, 52, '2026-11-02 18:00:00.003', 'depois do fim', 2),"
            " (4, 51, '2026-11-02 07:59:59.997', 'antes do início', 1),"
            " (5, 53, '2026-11-05 10:00:00.000', 'Viagem planejada', 3),"
            " (6, 54, '2026-11-25 10:00:00.000', 'Monitoração atual', 3);"
            "INSERT INTO CMDVEIC (CDCMDVEIC, CDMONIT, CDVIAG, DTCOMANDO, FLTIPOCMD, DSCOMANDO, DTINCL, DTENVIO, DTRECEBVEIC,"
            " DTCONFCENTRAL, CDOP, FLSITUACAO) VALUES"
            " (10, 52, 500, '2026-11-02 13:00:00.000', 0, 'Texto ao motorista', '2026-11-02 12:59:00.000',"
            "  '2026-11-02 13:00:05.000', '2026-11-02 13:00:09.000', '2026-11-02 13:01:00.000', 2, 3),"
            " (11, 52, 500, '2026-11-02 13:10:00.000', 1, 'Bloqueio', NULL, NULL, NULL, NULL, 2, 0),"
            " (12, 52, 500, '2026-11-02 13:20:00.000', 2, 'Macro 7', NULL, NULL, NULL, NULL, 2, NULL),"
            " (13, 52, 500, '2026-11-02 13:30:00.000', 3, 'Sirene', NULL, NULL, NULL, NULL, 2, 4),"
            " (14, 52, 500, '2026-11-02 13:40:00.000', NULL, '%2', NULL, NULL, NULL, NULL, 2, 5);"
            "INSERT INTO MENSAGENS (CDMSG, CDMONIT, CDVIAG, FLTIPOMSG, DSMSG, DTCRIACAO, DTRECEB, DTLEITURA, CDOP) VALUES"
            " (20, 51, 500, 0, 'Parado para almoço', '2026-11-02 11:00:00.000', '2026-11-02 11:00:04.000', '2026-11-02 11:02:00.000', 1),"
            " (21, 51, 500, 1, 'Macro de início', NULL, '2026-11-02 08:05:00.000', NULL, 1),"
            " (22, 52, 500, 2, 'Evento de porta', NULL, '2026-11-02 14:00:00.000', NULL, 2),"
            " (23, 52, 500, 3, '%3', NULL, '2026-11-02 15:00:00.000', NULL, 2),"
            " (24, 54, 502, 0, 'Mensagem atual', NULL, '2026-11-25 11:00:00.000', NULL, 3);"
            "INSERT INTO NCONF (CDNCONF, CDTPNCONF, MMNCONF, CDOPINCL, CDOPBAIXA, DTBAIXA) VALUES"
            " (40, 5, 'Saiu da rota', 1, 2, '2026-11-02 10:30:00.000'), (41, 26, 'Pânico acionado', 3, NULL, NULL),"
            " (42, 27, 'Parada em área de risco', 1, 1, '2026-11-02 16:30:00.000'), (43, 30, 'Classe 200', 2, NULL, NULL),"
            " (44, 31, 'Classe 99', 2, NULL, NULL), (45, 999, 'Sem tipo', 2, NULL, NULL);"
            "INSERT INTO MONITNCONF (CDMONIT, CDNCONF, CDVIAG, CDOP, DTINCL) VALUES"
            " (51, 40, 500, 1, '2026-11-02 10:00:00.000'), (52, 41, 500, 3, '2026-11-02 16:00:00.000'),"
            " (52, 42, 500, 1, '2026-11-02 16:10:00.000'), (52, 43, 500, 2, '2026-11-02 16:20:00.000'),"
            " (52, 44, 500, 2, '2026-11-02 16:30:00.000'), (52, 45, 500, 2, '2026-11-02 16:40:00.000');"
            "INSERT INTO PONTOREFERENCIA VALUES (1, 'Praça de pedágio km 30', -25.0, -49.0), (2, 'Trevo de Registro', -24.5, -47.8);"
            "INSERT INTO MONITHISTPOS (CDPOS, CDMONIT, CDVIAG, DTPOS, DTRECEB, DTINCL, VLLAT, VLLONG, FLIGNICAO) VALUES"
            " (60, 51, 500, '2026-11-02 09:00:00.000', '2026-11-02 09:00:06.000', '2026-11-02 09:00:07.000', -25.01, -49.0, 1),"
            " (61, 52, 500, '2026-11-02 17:00:00.000', '2026-11-02 17:00:06.000', '2026-11-02 17:00:07.000', -10.0, -40.0, 0);")
                    .arg(longCheckpoint, longCommand, longMessage));
    }

    /// The rows of a history search, or a failure with the diagnostics.
    std::vector<QStringList> history(Odbc &odbc, const std::vector<Param> &p)
    {
        // Failures are EXPECTs, so a failed call still returns whatever fetchAll yields and the
        // comparison that follows shows the difference.
        EXPECT_TRUE(call(odbc, checkPoint, p)) << odbc.diagnostics().toStdString();
        return odbc.fetchAll();
    }
    /// "DTEVENTO|DSTPEVENTO|CDMONIT|DSTIPOMONITORACAO" of each row.
    static QStringList brief(const std::vector<QStringList> &rows)
    {
        QStringList out;
        for (const QStringList &r : rows)
            out << QStringList{r[DTEVENTO].mid(5, 14), r[DSTPEVENTO], r[CDMONIT], r[DSTIPOMONITORACAO]}.join(u'|');
        return out;
    }
};

// One search and its expected rows in brief form; an empty list means no rows.
struct Case {
    const char *name;
    std::vector<Param> params;
    QStringList rows; ///< brief form, in order
};

TEST_F(HistoryTest, EachBranchGathersItsMonitoringsRangeAndCurrentMonitoring)
{
    // Single-kind switch sets: checkpoints alone, or messages alone.
    const Kinds checkpoints{0, 1, 0, 0, 0, 0}, messages{0, 0, 0, 1, 0, 0};
    // Trip 500's range is DTINI to DTFIM. The checkpoint exactly at 18:00:00.000 is inside, while
    // the ones at 18:00:00.003 and 07:59:59.997 are not.
    const QStringList trip500 = {"11-02 18:00:00|CHECK POINT|52|ATUAL", "11-02 08:00:00|CHECK POINT|51|MONIT. HISTÓRICO"};
    const Case cases[] = {
        // Both range ends are included; the records just outside them are not.
        {"trip", trip("500", checkpoints), trip500},
        {"trip with blanks around it", trip(" 500 ", checkpoints), trip500},
        {"a trip ignores the dates that come with it",
         params(QStringLiteral("500"), {}, QStringLiteral("2020-01-01 00:00:00"), QStringLiteral("2020-01-01 23:59:59"), checkpoints),
         trip500},
        {"no VIAGHISTCAVALO row: VIAGMONIT, planned times, no current monitoring", trip("501", checkpoints),
         {"11-05 10:00:00|CHECK POINT|53|MONIT. HISTÓRICO"}},
        {"a trip VIAGEM does not know", trip("999", checkpoints), {}},
        {"trip zero", trip("0", checkpoints), {}},
        {"plate: overlapping and current monitorings, records within the range",
         plate("ABC1D23", "2026-11-01 00:00:00", "2026-11-30 23:59:59", checkpoints),
         {"11-25 10:00:00|CHECK POINT|54|ATUAL", "11-05 10:00:00|CHECK POINT|53|MONIT. HISTÓRICO",
          "11-02 08:00:00|CHECK POINT|51|MONIT. HISTÓRICO", "11-02 07:59:59|CHECK POINT|51|MONIT. HISTÓRICO"}},
        {"plate in lower case with trailing blanks", plate("abc1d23  ", "2026-11-05 00:00:00", "2026-11-05 23:59:59", checkpoints),
         {"11-05 10:00:00|CHECK POINT|53|MONIT. HISTÓRICO"}},
        {"the current monitoring is taken outside the range, its records are not",
         plate("ABC1D23", "2026-11-24 00:00:00", "2026-11-25 10:59:59", messages), {}},
        {"the current monitoring alone", plate("ABC1D23", "2026-11-24 00:00:00", "2026-11-25 23:59:59", messages),
         {"11-25 11:00:00|MENSAGEM RECEBIDA|54|ATUAL"}},
        {"plate of the current tractor: the day's range, not the trip's", plate("XYZ9A87", "2026-11-02 00:00:00", "2026-11-02 23:59:59", checkpoints),
         {"11-02 18:00:00|CHECK POINT|52|ATUAL", "11-02 18:00:00|CHECK POINT|52|ATUAL"}},
        {"a plate without monitorings", plate("ZZZ9Z99", "2026-11-01 00:00:00", "2026-11-30 23:59:59", all), {}},
        {"a partial plate matches no other", plate("ABC1D2 ", "2026-11-01 00:00:00", "2026-11-30 23:59:59", all), {}},
        {"a blank plate is none", plate("       ", "2026-11-01 00:00:00", "2026-11-30 23:59:59", all), {}},
        {"nothing given", params({}, {}, {}, {}, all), {}},
        {"no kind asked for", trip("500", {}), {}},
    };
    // One connection serves every case; each call starts on a new statement through call.
    auto odbc = connected();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(brief(history(*odbc, c.params)), c.rows);
    }
}

TEST_F(HistoryTest, KindsComeNewestFirstWithTheirLabelsAndNcClassesGiveASecondRow)
{
    auto odbc = connected();
    const auto rows = history(*odbc, trip("500", all));
    // Only alerts whose class is 100 or 199 get an NC ENVIADA row; classes 50, 99 and 200 do not.
    // NC 45, whose type is unknown, yields no row at all.
    EXPECT_EQ(brief(rows), QStringList({
        "11-02 18:00:00|CHECK POINT|52|ATUAL",
        "11-02 17:00:00|POSIÇÃO|52|ATUAL",
        "11-02 16:30:00|ALERTA|52|ATUAL",          // class 99: no NC row
        "11-02 16:20:00|ALERTA|52|ATUAL",          // class 200: no NC row
        "11-02 16:10:00|ALERTA|52|ATUAL",          // class 199: and an NC row
        "11-02 16:10:00|NC ENVIADA|52|ATUAL",
        "11-02 16:00:00|ALERTA|52|ATUAL",          // class 100: and an NC row
        "11-02 16:00:00|NC ENVIADA|52|ATUAL",
        "11-02 15:00:00|MENSAGEM RECEBIDA|52|ATUAL", // FLTIPOMSG 3
        "11-02 14:00:00|EVENTO RECEBIDO|52|ATUAL",
        "11-02 13:40:00|COMANDO ENVIADO|52|ATUAL",   // FLTIPOCMD null
        "11-02 13:30:00|COMANDO ENVIADO|52|ATUAL",
        "11-02 13:20:00|MACRO ENVIADA|52|ATUAL",
        "11-02 13:10:00|COMANDO ENVIADO|52|ATUAL",   // FLTIPOCMD 1
        "11-02 13:00:00|MENSAGEM ENVIADA|52|ATUAL",
        "11-02 11:00:04|MENSAGEM RECEBIDA|51|MONIT. HISTÓRICO",
        "11-02 10:00:00|ALERTA|51|MONIT. HISTÓRICO", // class 50
        "11-02 09:00:00|POSIÇÃO|51|MONIT. HISTÓRICO",
        "11-02 08:05:00|MACRO RECEBIDA|51|MONIT. HISTÓRICO",
        "11-02 08:00:00|CHECK POINT|51|MONIT. HISTÓRICO",
    }));
    // CDHIST numbers the rows kind by kind in the batch's order (checkpoints, commands, messages, alerts, NCs,
    // positions), newest first within a kind.
    QStringList numbered;
    // left(3) keeps the space in 'NC ENVIADA', hence 'NC '.
    for (const QStringList &r : rows) numbered << r[CDHIST] + u' ' + r[DSTPEVENTO].left(3);
    // Numbering by kind, newest first within each: checkpoints 1 and 2; commands 13:40 to 13:00
    // take 3 to 7; messages 8 to 11; alerts 16:30 to 10:00 take 12 to 16; NCs 16:10 and 16:00 take
    // 17 and 18; positions 19 and 20. The final order is by time.
    EXPECT_EQ(numbered, QStringList({"1 CHE", "19 POS", "12 ALE", "13 ALE", "14 ALE", "17 NC ", "15 ALE", "18 NC ", "8 MEN",
                                     "9 EVE", "3 COM", "4 COM", "5 MAC", "6 COM", "7 MEN", "10 MEN", "16 ALE", "20 POS",
                                     "11 MAC", "2 CHE"}));
}

TEST_F(HistoryTest, EachKindFillsItsColumnsWithTextsCutAndOperatorsNamed)
{
    auto odbc = connected();
    std::map<QString, QStringList> byTime;
    for (const QStringList &r : history(*odbc, trip("500", all)))
        byTime[r[DTEVENTO].mid(11, 8) + u' ' + r[DSTPEVENTO]] = r;
    auto row = [&](const char *key) {
        // operator[] yields an empty list for a missing key, which the size check of 29 then
        // reports.
        const QStringList r = byTime[QString::fromUtf8(key)];
        EXPECT_EQ(r.size(), 29) << key;
        return r;
    };
    const QString null = QStringLiteral("NULL");

    const QStringList checkpoint = row("18:00:00 CHECK POINT");
    EXPECT_EQ(checkpoint[DSDESC].size(), 1000);
    EXPECT_TRUE(checkpoint[DSDESC].endsWith(QStringLiteral("cX")));
    // A checkpoint has no long text, trip or status: DSLONG, CDVIAG and FLSITUACAO come back NULL.
    EXPECT_EQ((QStringList{checkpoint[DSLONG], checkpoint[CDOP], checkpoint[CDVIAG], checkpoint[FLSITUACAO]}),
              (QStringList{null, "2", null, null}));

    const QStringList sent = row("13:00:00 MENSAGEM ENVIADA");
    EXPECT_EQ((QStringList{sent[DSDESC], sent[DTCRIACAO], sent[DTENVIADO], sent[DTRECEB], sent[DTCONF], sent[CDOP],
                           sent[FLSITUACAO], sent[CDVIAG], sent[DSLONG]}),
              (QStringList{"Texto ao motorista", "2026-11-02 12:59:00.000", "2026-11-02 13:00:05.000",
                           "2026-11-02 13:00:09.000", "2026-11-02 13:01:00.000", "2", "3", "500", null}));
    // 99 'k' plus 'Y' is exactly the 100-character cut of 'Yfim'.
    EXPECT_EQ(row("13:40:00 COMANDO ENVIADO")[DSDESC], QStringLiteral("k").repeated(99) + u'Y');
    // A command whose FLSITUACAO is NULL keeps NULL rather than a default.
    EXPECT_EQ(row("13:20:00 MACRO ENVIADA")[FLSITUACAO], null);

    const QStringList message = row("15:00:00 MENSAGEM RECEBIDA");
    EXPECT_EQ(message[DSDESC], QStringLiteral("m").repeated(299) + u'Z');
    EXPECT_EQ(message[DSLONG], QStringLiteral("m").repeated(299) + QStringLiteral("Zfim da mensagem"));
    const QStringList lunch = row("11:00:04 MENSAGEM RECEBIDA");
    // The message row carries its operator's code in CDOP, but DSOPINCL stays NULL.
    EXPECT_EQ((QStringList{lunch[DTCRIACAO], lunch[DTRECEB], lunch[DTLIDO], lunch[CDOP], lunch[DSOPINCL]}),
              (QStringList{"2026-11-02 11:00:00.000", "2026-11-02 11:00:04.000", "2026-11-02 11:02:00.000", "1", null}));

    // Alerts and NCs carry the non-conformity's text and the names of who recorded and wrote it off.
    for (const char *key : {"10:00:00 ALERTA"}) {
        const QStringList alert = row(key);
        // DTINCL comes from MONITNCONF. CDOPINCL, CDOPBAIXA and DTBAIXA come from NCONF, and the
        // two names are looked up in OP by those codes.
        EXPECT_EQ((QStringList{alert[DSDESC], alert[DSLONG], alert[CDOP], alert[CDOPINCL], alert[DTINCL], alert[CDOPBAIXA],
                               alert[DTBAIXA], alert[DSOPINCL], alert[DSOPBAIXA], alert[CDNCONF], alert[CDVIAG]}),
                  (QStringList{"Desvio de rota", "Saiu da rota", "1", "1", "2026-11-02 10:00:00.000", "2",
                               "2026-11-02 10:30:00.000", "ana.souza", "BRUNO LIMA", "40", "500"}));
    }
    for (const char *key : {"16:00:00 ALERTA", "16:00:00 NC ENVIADA"}) {
        const QStringList nc = row(key);
        // The panic NC is not yet written off: its write-off name and date are NULL on both the
        // alert and its NC row.
        EXPECT_EQ((QStringList{nc[DSDESC], nc[DSLONG], nc[DSOPINCL], nc[DSOPBAIXA], nc[DTBAIXA]}),
                  (QStringList{"Botão de pânico", "Pânico acionado", "CARLA", null, null})) << key;
    }

    // A position is described by its nearest reference point within 50 km, with the monitoring's operator.
    const QStringList position = row("09:00:00 POSIÇÃO");
    // Position 60 at (-25.01, -49.0) is 0.01 degrees of latitude from point 1, about 1.1 km,
    // written with a decimal comma. CDOP is monitoring 51's operator.
    EXPECT_EQ((QStringList{position[DSDESC], position[DTRECEB], position[DTCRIACAO], position[DTPOS], position[FLIGNICAO],
                           position[CDOP], position[DSLONG], position[DSVLLAT], position[CDTPNCONF]}),
              (QStringList{"1,1 km de Praça de pedágio km 30", "2026-11-02 09:00:06.000", "2026-11-02 09:00:07.000",
                           "2026-11-02 09:00:00.000", "1", "1", null, null, null}));
    // Compared as a double, so the text may carry any formatting of -25.01.
    EXPECT_EQ(position[VLLAT].toDouble(), -25.01);
    // Position 61 at (-10, -40) has no reference point within 50 km, so its description is NULL.
    EXPECT_EQ(row("17:00:00 POSIÇÃO")[DSDESC], null);
}

TEST_F(HistoryTest, ColumnsAreTheDeclaredOnesAndNoRowCountComesBeforeThem)
{
    auto odbc = connected();
    ASSERT_TRUE(call(*odbc, checkPoint, trip("500", all))) << odbc->diagnostics().toStdString();
    // The first result is the rows: SET NOCOUNT ON keeps the counts of the gathering statements away.
    const QStringList columns = describe(odbc->stmt);
    ASSERT_EQ(columns.size(), 29);
    EXPECT_EQ(columns[DSDESC], QStringLiteral("DSDESC %1 1000").arg(SQL_VARCHAR));
    EXPECT_EQ(columns[DSLONG].section(u' ', 0, 1), QStringLiteral("DSLONG %1").arg(SQL_LONGVARCHAR));
    EXPECT_EQ(columns[VLLAT], QStringLiteral("VLLAT %1 53").arg(SQL_DOUBLE));
    EXPECT_EQ(columns[FLSITUACAO], QStringLiteral("FLSITUACAO %1 5").arg(SQL_SMALLINT));
    EXPECT_EQ(columns[DSTIPOMONITORACAO], QStringLiteral("DSTIPOMONITORACAO %1 16").arg(SQL_VARCHAR));
    // Exactly the 20 rows, then SQLMoreResults finds no further result, so no count trails them
    // either.
    EXPECT_EQ(odbc->fetchAll().size(), 20u);
    EXPECT_EQ(SQLMoreResults(odbc->stmt), SQL_NO_DATA);
}

TEST_F(HistoryTest, ServerErrorsOfTheCriteriaSurface)
{
    auto odbc = connected();
    // '10,01' cannot convert to the trip's number: SQL Server's conversion error 245.
    EXPECT_FALSE(call(*odbc, checkPoint, trip("10,01", all)));
    EXPECT_EQ(odbc->lastNative(), 245);
    // A day-first date fails under CONVERT style 120 with error 241, which SQL Server raises when
    // a date cannot be read from text.
    EXPECT_FALSE(call(*odbc, checkPoint, plate("ABC1D23", "01/11/2026 00:00:00", "2026-11-30 23:59:59", all)));
    EXPECT_EQ(odbc->lastNative(), 241);
}

// The batch's dates travel as text "yyyy-MM-dd hh:mm:ss". Converted implicitly, a login whose language orders days
// before months (Portuguese, French, British) would read them as year, day, month; CONVERT with style 120 reads them
// alike under every language.
TEST_F(HistoryTest, DatesAreReadAlikeWhateverTheLoginsLanguage)
{
    const QString portuguese = QStringLiteral("operador_pt");
    // A second login on the same database, whose language reads dates day first.
    createDatabase(dir.path(), database, portuguese, password);
    setLoginLanguage(dir.path(), database, portuguese, QStringLiteral("Português"));
    // Answers the driver's parameterized CAST with sqlserver_datetime, which reads the text by the
    // session's date order.
    server->addEntry({QStringLiteral("SELECT CAST(@P1 AS DATETIME)"), QStringLiteral("SELECT sqlserver_datetime(?1)"),
                      {{QStringLiteral("DT"), SqlType::DateTime}}});
    auto english = connected();
    Odbc pt;
    ASSERT_TRUE(pt.connect(driverString(server->port(), portuguese, password, database))) << pt.diagnostics().toStdString();

    struct Implicit { const char *text; const char *english, *portuguese; };
    // Read day first, '2026-11-01' becomes January 11, and '2026-11-30' has month 30, giving error
    // 242 (out of range). Forms with 'T' and the unseparated form read alike under both languages.
    const Implicit implicit[] = {
        {"2026-11-01 00:00:00", "2026-11-01 00:00:00.000", "2026-01-11 00:00:00.000"},
        {"2026-11-30 23:59:59", "2026-11-30 23:59:59.000", "242"},
        {"2026-11-01T00:00:00", "2026-11-01 00:00:00.000", "2026-11-01 00:00:00.000"},
        {"20261101", "2026-11-01 00:00:00.000", "2026-11-01 00:00:00.000"},
    };
    // Returns the cast's text, or the native error number when execution fails, so both compare in
    // one column.
    auto cast = [](Odbc &odbc, const char *text) {
        odbc.newStatement();
        const QString value = QString::fromUtf8(text);
        SQLLEN indicator = SQL_NTS;
        // The column size is the length in UTF-16 units. SQL_NTS relies on the null terminator
        // that utf16() provides.
        SQLBindParameter(odbc.stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, SQLULEN(value.size()), 0,
                         const_cast<char16_t *>(reinterpret_cast<const char16_t *>(value.utf16())), 0, &indicator);
        if (!ok(SQLExecDirectW(odbc.stmt, wide(QStringLiteral("SELECT CAST(? AS DATETIME)")), SQL_NTS)))
            return QString::number(odbc.lastNative());
        const auto rows = odbc.fetchAll();
        return rows.empty() ? QString() : rows[0][0];
    };
    for (const Implicit &c : implicit) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(cast(*english, c.text), QString::fromUtf8(c.english));
        EXPECT_EQ(cast(pt, c.text), QString::fromUtf8(c.portuguese));
    }

    // The history of a plate over November finds the same rows under both logins.
    const auto search = plate("ABC1D23", "2026-11-01 00:00:00", "2026-11-30 23:59:59", all);
    const QStringList underEnglish = brief(history(*english, search));
    // Nine rows under either login: monitoring 51 gives two checkpoints, a position, two messages
    // and an alert (6); 53 gives one checkpoint; 54 gives a checkpoint and a message.
    EXPECT_EQ(underEnglish.size(), 9);
    EXPECT_EQ(brief(history(pt, search)), underEnglish);
}

TEST(SqlServerDateTime, ReadsTextAsTheLoginsDateOrderDoes)
{
    // Error numbers stand in the expected column when sqlServerDateTime throws: 242 for
    // out-of-range parts (month 13, 29 February 2026, hour 25), 241 for text that is no date.
    struct Case { const char *text; DateOrder order; const char *expected; };
    const Case cases[] = {
        {"2026-11-01 00:00:00", DateOrder::Mdy, "2026-11-01 00:00:00.000"},
        {"2026-11-01 00:00:00", DateOrder::Ymd, "2026-11-01 00:00:00.000"},
        {"2026-11-01 00:00:00", DateOrder::Dmy, "2026-01-11 00:00:00.000"},
        {"2026-11-30 23:59:59", DateOrder::Dmy, "242"},
        {"2026-13-01 00:00:00", DateOrder::Mdy, "242"},
        {"2026-02-29", DateOrder::Mdy, "242"},
        {"11/01/2026", DateOrder::Mdy, "2026-11-01 00:00:00.000"},
        {"11/01/2026", DateOrder::Dmy, "2026-01-11 00:00:00.000"},
        {"2026-11-01T08:30:15.5", DateOrder::Dmy, "2026-11-01 08:30:15.500"},
        {"20261101 08:30", DateOrder::Dmy, "2026-11-01 08:30:00.000"},
        {" 2026-11-01 08:30:00.250 ", DateOrder::Mdy, "2026-11-01 08:30:00.250"},
        {"ontem", DateOrder::Mdy, "241"},
        {"2026-11-01 25:00:00", DateOrder::Mdy, "242"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString got;
        try {
            // Milliseconds are printed too, so '15.5' shows as .500 and the trimmed ' ...
            // 08:30:00.250 ' keeps .250.
            got = sqlServerDateTime(QString::fromUtf8(c.text), c.order).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        } catch (const SqlError &e) {
            got = QString::number(e.number);
        }
        EXPECT_EQ(got, QString::fromUtf8(c.expected));
    }
    // Style 120 reads 'yyyy-MM-dd hh:mm:ss' whatever the date order, and gives a UTC QDateTime.
    EXPECT_EQ(sqlServerConvertDateTime(QStringLiteral("2026-11-30 23:59:59"), 120), QDateTime(QDate(2026, 11, 30), QTime(23, 59, 59), Qt::UTC));
    // A day-first text is rejected under style 120 with an SqlError rather than being reordered.
    EXPECT_THROW(sqlServerConvertDateTime(QStringLiteral("30/11/2026"), 120), SqlError);
}

} // namespace
} // namespace brevio::sim::test
