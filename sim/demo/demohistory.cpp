/*
 * Fills the history tables of a domain's trips, which must already be written. HistoryWriter first
 * adds the centre's operators and moves MONITORACAO's operator codes into their key range. It then
 * reads each trip with its events and their positions. For each trip it writes a tractor row,
 * interpolated positions, the events' messages and NCs, and random messages, commands, checkpoints
 * and manual NCs. The engine is seeded from the centre, so the same trips give the same rows.
 * Domain 1 also gets a two-week trip whose positions are generated by one SQL statement.
 */
#include "sim/database.h"
#include "sim/demo/demodata.h"
#include "sim/rows.h"

#include <QDateTime>
#include <QVariant>
#include <algorithm>
#include <map>
#include <random>
#include <sqlite3.h>
#include <stdexcept>

namespace brevio::sim {

namespace {
// The demo's fixed present: a non-conformity is only written off at a time before it.
const QDateTime demoNow(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);

QVariant stamp(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }
// Both functions use text with milliseconds. setTimeSpec reinterprets the parsed clock time as
// UTC, so secsTo and comparisons with demoNow involve no local offset.
QDateTime fromStamp(const char *text)
{
    QDateTime t = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    t.setTimeSpec(Qt::UTC);
    return t;
}

// below(n) takes the engine's 32-bit output modulo n, so n must be positive. between includes both
// ends, so between(1, 3) gives 1, 2 or 3. chance(p) scales the output into [0, 1) and compares it
// with p.
struct Random {
    std::mt19937 engine;
    int below(int n) { return int(engine() % unsigned(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(double p) { return engine() / 4294967296.0 < p; }
    template<class T, size_t N> const T &pick(const T (&v)[N]) { return v[size_t(below(int(N)))]; }
};

/// One prepared query, stepped row by row.
class Query {
public:
    // Throws with SQLite's message when the SQL fails to prepare. The destructor finalizes the
    // statement, and copying is deleted so that happens only once.
    Query(sqlite3 *db, const char *sql) : db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    }
    ~Query() { sqlite3_finalize(stmt); }
    Query(const Query &) = delete;
    Query &operator=(const Query &) = delete;
    bool next() { return sqlite3_step(stmt) == SQLITE_ROW; }
    int integer(int c) const { return sqlite3_column_int(stmt, c); }
    bool isNull(int c) const { return sqlite3_column_type(stmt, c) == SQLITE_NULL; }
    double real(int c) const { return sqlite3_column_double(stmt, c); }
    QDateTime time(int c) const { return isNull(c) ? QDateTime() : fromStamp(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))); }
private:
    sqlite3 *db;
    sqlite3_stmt *stmt = nullptr;
};

// Event codes that this file treats specially: macros is keyed on the first three, and
// writePositions skips the gap that starts at PerdaSinal.
enum Code { Inicio = 1, Chegada = 2, ParadaProgramada = 10, PerdaSinal = 13 };

// message and nonConformity are null QVariants when the event's CDMSG or CDNCONF is NULL.
// positionAt, lat and lon come from the event's MONITHISTPOS row.
struct RecordedEvent { int code; QDateTime at; QVariant message, nonConformity; QDateTime positionAt; double lat, lon; };
struct Trip { int cdViag, cdMonit; QDateTime start, end; std::vector<RecordedEvent> events; };

// What the vehicle's macros, sensors and driver send, and what the centre sends and notes.
const std::map<int, const char *> macros = {
    {Inicio, "MACRO 01 - INÍCIO DE VIAGEM. Carga conferida e lacrada."},
    {Chegada, "MACRO 05 - CHEGADA NO CLIENTE. Aguardando liberação para descarga."},
    {ParadaProgramada, "MACRO 03 - PARADA PARA ABASTECIMENTO E DESCANSO."},
};
const char *const driverTexts[] = {
    "Trânsito lento na serra, previsão de atraso de 40 minutos.", "Parado para almoço no posto combinado.",
    "Chuva forte no trecho, reduzindo a velocidade.", "Fila na balança rodoviária.",
    "Pneu furado, troca em andamento no acostamento.",
};
const char *const longDriverText =
    "Bom dia central. Informo que saí do cliente com atraso de uma hora porque a nota fiscal veio com o peso errado e "
    "foi preciso emitir uma carta de correção. A carga foi conferida pelo conferente do cliente e o lacre número "
    "004512 foi colocado na minha presença. Sigo pela rota combinada e faço a primeira parada no posto homologado. "
    "Qualquer novidade aviso pelo teclado. Obrigado.";
const char *const keyboardTexts[] = {"Teclado: solicito contato telefônico.", "Teclado: senha de desbloqueio recebida."};

struct CommandText { int kind; const char *text; }; ///< FLTIPOCMD, -1 for none
const CommandText commandTexts[] = {
    {0, "Favor informar a previsão de chegada."}, {0, "Evite paradas fora dos pontos de apoio."},
    {2, "Macro 12 - Solicitação de parada"}, {2, "Macro 20 - Confirmação de rota"}, {3, "Bloqueio de ignição"},
    {3, "Desbloqueio de ignição"}, {3, "Acionar sirene"}, {1, "Solicitar posição"}, {-1, "Destravar baú"},
};
const char *const checkpointTexts[] = {
    "Contato telefônico com o motorista: viagem normal.", "Motorista confirmou parada para descanso.",
    "Cliente informado do atraso na entrega.", "Verificada a parada: motorista aguardando liberação da balança.",
    "Conferida a rota com o motorista após aviso de desvio.",
};
// TIPONCONF codes for NCs that operators record, which are drawn uniformly.
constexpr int manualNcTypes[] = {28, 29, 31, 32, 34, 39};

// The alert type each alerting event raises (codes of the demo's TIPONCONF).
int alertType(int eventCode)
{
    switch (eventCode) {
    case 11: return 1;  // Parada não programada
    case 12: return 2;  // Desvio de rota
    case 13: return 3;  // Perda de sinal
    case 15: return 4;  // Excesso de velocidade
    case 18: return 26; // Abertura de porta do baú: an NC of class 100
    case 19: return 27; // Botão de pânico: an NC of class 110
    default: return 5;  // Tempo de parada excedido
    }
}

class HistoryWriter {
public:
    // The engine is seeded with the centre's seed XORed with a constant. The history is therefore
    // repeatable for each centre, but its draws are not the same sequence as an engine seeded with
    // c.seed itself.
    HistoryWriter(sqlite3 *db, const DemoCentre &c)
        : db(db), c(c), random{std::mt19937(c.seed ^ 0x48495354u)},
          op(db, "OP", "CDOP, DSNOMEOP"),
          cavalo(db, "VIAGHISTCAVALO", "CDVIAG, CDMONIT, DTINCL"),
          position(db, "MONITHISTPOS", "CDPOS, CDMONIT, CDVIAG, DTPOS, DTRECEB, DTINCL, VLLAT, VLLONG, FLIGNICAO, FLTIPOPOS"),
          message(db, "MENSAGENS", "CDMSG, CDMONIT, CDVIAG, FLTIPOMSG, DSMSG, DTCRIACAO, DTRECEB, DTLEITURA, CDOP"),
          command(db, "CMDVEIC", "CDCMDVEIC, CDMONIT, CDVIAG, DTCOMANDO, FLTIPOCMD, DSCOMANDO, DTINCL, DTENVIO, DTRECEBVEIC, "
                                 "DTCONFCENTRAL, CDOP, FLSITUACAO"),
          checkpoint(db, "MONITCHECKPOINT", "CDMONITCHECKPOINT, CDMONIT, DTCHECKPOINT, DSDESC, CDOP"),
          nconf(db, "NCONF", "CDNCONF, CDTPNCONF, MMNCONF, CDOPINCL, CDOPBAIXA, DTBAIXA"),
          monitNconf(db, "MONITNCONF", "CDMONIT, CDNCONF, CDVIAG, CDOP, DTINCL")
    {
    }

    void run()
    {
        for (size_t i = 0; i < c.operators.size(); ++i) op.add({operatorKey(int(i)), QString::fromUtf8(c.operators[i])});
        // The monitorings' operators become the centre's operators of this domain.
        exec(db, QStringLiteral("UPDATE MONITORACAO SET CDOP = CDOP + %1 WHERE CDOP BETWEEN 1 AND %2")
                     .arg(operatorKey(0) - 1).arg(c.operators.size()));
        for (Trip &trip : trips()) writeTrip(trip);
        // Domain 1 is recognised by its tripBase. The long trip comes last because its keys are
        // one past the highest trip and monitoring already present.
        if (c.tripBase == demoCentre(1).tripBase) writeLongTrip();
    }

private:
    int operatorKey(int i) const { return c.keyBase + 701 + i; }
    int someOperator() { return operatorKey(random.below(int(c.operators.size()))); }
    // Position keys are keyBase × 100 plus a running count, so keyBase 100000 gives 10000001
    // first. writeLongTrip advances the same count past its whole block.
    qint64 positionKey() { return qint64(c.keyBase) * 100 + ++positions; }

    // Trips come in CDVIAG order, each indexed by its monitoring. Events arrive grouped by
    // monitoring in time order, with CDMONITEVT breaking ties. An event whose monitoring has no
    // trip is dropped, and the inner join drops any event without a position.
    std::vector<Trip> trips()
    {
        std::vector<Trip> out;
        Query t(db, "SELECT V.CDVIAG, M.CDMONIT, V.DTINI, V.DTFIM FROM VIAGEM V "
                    "JOIN MONITORACAO M ON M.CDMONIT = V.CDMONITVIAG ORDER BY V.CDVIAG");
        std::map<int, size_t> byMonitoring;
        while (t.next()) {
            // If two trips name the same monitoring, only the later trip's index is kept, so it
            // receives the events.
            byMonitoring[t.integer(1)] = out.size();
            out.push_back({t.integer(0), t.integer(1), t.time(2), t.time(3), {}});
        }
        Query e(db, "SELECT E.CDMONIT, E.CDEVENTO, E.DTEVT, E.CDMSG, E.CDNCONF, P.DTPOS, P.VLLAT, P.VLLONG FROM MONITEVT E "
                    "JOIN MONITHISTPOS P ON P.CDPOS = E.CDPOS ORDER BY E.CDMONIT, E.DTEVT, E.CDMONITEVT");
        while (e.next()) {
            const auto found = byMonitoring.find(e.integer(0));
            if (found == byMonitoring.end()) continue;
            out[found->second].events.push_back({e.integer(1), e.time(2), e.isNull(3) ? QVariant() : QVariant(e.integer(3)),
                                                 e.isNull(4) ? QVariant() : QVariant(e.integer(4)), e.time(5), e.real(6), e.real(7)});
        }
        return out;
    }

    void writeTrip(const Trip &trip)
    {
        if (trip.events.empty()) return;
        // A trip with no DTFIM is treated as ending at its last event.
        const QDateTime start = trip.start, end = trip.end.isValid() ? trip.end : trip.events.back().at;
        // One trip of each domain lost its tractor history; its monitorings come from VIAGMONIT alone.
        if (trip.cdViag != c.tripBase + 1) cavalo.add({trip.cdViag, trip.cdMonit, stamp(start)});
        writePositions(trip);
        for (const RecordedEvent &e : trip.events) writeEventRecords(trip, e);
        // span is at least 60 seconds. within() places a time between 0.1% and 99.9% of it, so on
        // a 10000-second trip a draw of 500 lands 5000 seconds after the start.
        const qint64 span = std::max<qint64>(60, start.secsTo(end));
        auto within = [&] { return start.addSecs(qint64(random.between(1, 999)) * span / 1000); };

        for (int n = random.between(1, 3); n > 0; --n) {
            const QDateTime at = within();
            const int kind = random.below(12);
            // One message in twelve carries the long text and another one in twelve a keyboard
            // text stored as FLTIPOMSG 3. The rest carry a driver text as type 0.
            const QString text = QString::fromUtf8(kind == 0 ? longDriverText : kind == 1 ? random.pick(keyboardTexts) : random.pick(driverTexts));
            // 85% of messages are read, 30 to 600 seconds after they arrive. Each was created 5 to
            // 40 seconds before it arrived.
            const QVariant read = random.chance(0.85) ? stamp(at.addSecs(random.between(30, 600))) : QVariant();
            message.add({c.keyBase + 45000 + ++messages, trip.cdMonit, trip.cdViag, kind == 1 ? 3 : 0, text,
                         stamp(at.addSecs(-random.between(5, 40))), stamp(at), read, someOperator()});
        }
        // Every command state, and none, on every trip.
        const QVariant states[] = {0, 1, 2, 3, 4, 5, QVariant()};
        for (const QVariant &state : states) {
            const QDateTime at = within();
            const CommandText &cmd = commandTexts[random.below(int(std::size(commandTexts)))];
            const int s = state.isNull() ? -1 : state.toInt();
            const QDateTime sent = at.addSecs(random.between(2, 15)), received = sent.addSecs(random.between(3, 40));
            // A null state becomes -1 and gets none of the later dates. States 1 to 4 are dated as
            // sent, 2 and 3 as received by the vehicle, and only 3 as confirmed by the centre.
            command.add({c.keyBase + 30000 + ++commands, trip.cdMonit, trip.cdViag, stamp(at), cmd.kind < 0 ? QVariant() : QVariant(cmd.kind),
                         QString::fromUtf8(cmd.text), stamp(at.addSecs(-random.between(10, 90))),
                         s >= 1 && s != 5 ? stamp(sent) : QVariant(), s == 2 || s == 3 ? stamp(received) : QVariant(),
                         s == 3 ? stamp(received.addSecs(random.between(20, 300))) : QVariant(), someOperator(), state});
        }
        for (int n = random.between(1, 3); n > 0; --n)
            checkpoint.add({c.keyBase + 40000 + ++checkpoints, trip.cdMonit, stamp(within()),
                            QString::fromUtf8(random.pick(checkpointTexts)), someOperator()});
        // About 30% of trips also get one manual NC at a time within the trip.
        if (random.chance(0.3)) {
            const QDateTime at = within();
            writeNonConformity(trip, c.keyBase + 95000 + ++manualNcs, manualNcTypes[random.below(int(std::size(manualNcTypes)))], at,
                               QStringLiteral("Registrada pelo operador após contato com o motorista."));
        }
    }

    // A position every five minutes on the way between the events' own positions; none while the signal is lost.
    void writePositions(const Trip &trip)
    {
        // Interpolates linearly between consecutive events' positions. A gap of 1000 seconds gets
        // points at 300, 600 and 900 seconds, that is 0.3, 0.6 and 0.9 of the way between the two
        // coordinates. A gap of 300 seconds or less gets none.
        for (size_t i = 0; i + 1 < trip.events.size(); ++i) {
            const RecordedEvent &a = trip.events[i], &b = trip.events[i + 1];
            if (a.code == PerdaSinal) continue;
            const qint64 gap = a.positionAt.secsTo(b.positionAt);
            for (qint64 s = 300; s < gap; s += 300) {
                const double f = double(s) / double(gap);
                const QDateTime at = a.positionAt.addSecs(s);
                // Each position is received 4 to 12 seconds after it is taken and included one
                // second after that.
                const QDateTime received = at.addSecs(random.between(4, 12));
                position.add({positionKey(), trip.cdMonit, trip.cdViag, stamp(at), stamp(received), stamp(received.addSecs(1)),
                              a.lat + (b.lat - a.lat) * f, a.lon + (b.lon - a.lon) * f, 1, 0});
            }
        }
    }

    void writeEventRecords(const Trip &trip, const RecordedEvent &e)
    {
        // The event's message is written under the event's own CDMSG as type 1. Its text is the
        // macro for the event's code, or the generic driver notice when the code has no macro.
        if (!e.message.isNull()) {
            const auto macro = macros.find(e.code);
            message.add({e.message, trip.cdMonit, trip.cdViag, 1,
                         QString::fromUtf8(macro == macros.end() ? "MACRO 09 - AVISO DO MOTORISTA." : macro->second),
                         stamp(e.at.addSecs(-25)), stamp(e.at.addSecs(-3)), stamp(e.at.addSecs(random.between(40, 400))),
                         someOperator()});
        }
        // An event with an NC gets a tracker notice of type 2, with no creation or read date. Its
        // NC is written under the event's CDNCONF, with the type alertType picks, 10 to 60 seconds
        // after the event.
        if (!e.nonConformity.isNull()) {
            message.add({c.keyBase + 45000 + ++messages, trip.cdMonit, trip.cdViag, 2,
                         QStringLiteral("EVENTO %1 RECEBIDO DO RASTREADOR.").arg(e.code), QVariant(), stamp(e.at.addSecs(-2)),
                         QVariant(), someOperator()});
            writeNonConformity(trip, e.nonConformity.toInt(), alertType(e.code), e.at.addSecs(random.between(10, 60)),
                               QStringLiteral("Alerta gerado pelo evento %1. Tratativa: contato com o motorista, situação normalizada.")
                                   .arg(e.code));
        }
    }

    void writeNonConformity(const Trip &trip, int key, int type, const QDateTime &at, const QString &text)
    {
        // The write-off falls 5 to 90 minutes after the NC. An NC gets a write-off operator and
        // date only when that time is before demoNow, and then in 80% of cases.
        const QDateTime off = at.addSecs(60 * random.between(5, 90));
        const bool writtenOff = off < demoNow && random.chance(0.8);
        const int recordedBy = someOperator();
        nconf.add({key, type, text, recordedBy, writtenOff ? QVariant(someOperator()) : QVariant(),
                   writtenOff ? stamp(off) : QVariant()});
        // Links the NC to the trip's monitoring, with the operator who recorded it and its time.
        monitNconf.add({trip.cdMonit, key, trip.cdViag, recordedBy, stamp(at)});
    }

    // The long trip of domain 1: a distribution circuit of two weeks whose tracker reports every 12 seconds,
    // written by one statement so that its positions cost little.
    void writeLongTrip()
    {
        // When a table is empty, max is NULL, the sum stays NULL and integer() reads 0.
        Query keys(db, "SELECT max(V.CDVIAG) + 1, max(M.CDMONIT) + 1 FROM VIAGEM V, MONITORACAO M");
        keys.next();
        const int cdViag = keys.integer(0), cdMonit = keys.integer(1), vehicle = c.keyBase + 990;
        const QDateTime start(QDate(2026, 10, 5), QTime(6, 0), Qt::UTC), end = start.addDays(14);
        // One exec inserts the trip, its monitoring, their VIAGMONIT link and the tractor row. The
        // planned times equal the actual start and end.
        exec(db, QStringLiteral(
            "INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, CDMONITVIAG, DSROTA, DTPREVINI, DTPREVFIM, DTINI, DTFIM) "
            "VALUES (%1, %2, %3, %4, 'São Paulo/SP - Porto Alegre/RS', '%5', '%6', '%5', '%6');"
            "INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC, DTINIMONIT, DTFIMMONIT, FLSITUACAO, CDOP) "
            "VALUES (%4, %1, %3, 'MRA7E00', '%5', '%6', 0, %7);"
            "INSERT INTO VIAGMONIT (CDVIAG, CDMONIT) VALUES (%1, %4);"
            "INSERT INTO VIAGHISTCAVALO (CDVIAG, CDMONIT, DTINCL) VALUES (%1, %4, '%5');")
                     .arg(cdViag).arg(c.keyBase + 1).arg(vehicle).arg(cdMonit)
                     .arg(stamp(start).toString(), stamp(end).toString()).arg(operatorKey(0)));
        // 100800 reports 12 seconds apart span exactly 14 days. i / 14400 picks one of the 7 legs,
        // each lasting 48 hours, and i % 14400 gives the fraction along it. Latitude wobbles by up
        // to 0.002 degrees with a period of 360 reports. Ignition is off for the first 40 of every
        // 600 reports. Each report is received 5 to 11 seconds after it is taken.
        constexpr int longTripPositions = 100800;
        const qint64 firstPosition = positionKey();
        // Reserves the block: firstPosition used one number, so later positionKey calls continue
        // past firstPosition + 100799.
        positions += longTripPositions - 1;
        // São Paulo, Curitiba, Florianópolis, Porto Alegre and back: each leg takes a seventh of the positions.
        exec(db, QStringLiteral(
            "WITH RECURSIVE leg(k, lat0, lon0, lat1, lon1) AS (VALUES"
            " (0, -23.5505, -46.6333, -25.4284, -49.2733), (1, -25.4284, -49.2733, -27.5954, -48.5480),"
            " (2, -27.5954, -48.5480, -30.0346, -51.2177), (3, -30.0346, -51.2177, -29.1681, -51.1794),"
            " (4, -29.1681, -51.1794, -26.3045, -48.8487), (5, -26.3045, -48.8487, -25.4284, -49.2733),"
            " (6, -25.4284, -49.2733, -23.5505, -46.6333)),"
            " n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %5 - 1) "
            "INSERT INTO MONITHISTPOS (CDPOS, CDMONIT, CDVIAG, DTPOS, DTRECEB, DTINCL, VLLAT, VLLONG, FLIGNICAO, FLTIPOPOS) "
            "SELECT %1 + i, %2, %3, strftime('%Y-%m-%d %H:%M:%f', '%4', '+' || (i * 12) || ' seconds'),"
            " strftime('%Y-%m-%d %H:%M:%f', '%4', '+' || (i * 12 + 5 + i % 7) || ' seconds'),"
            " strftime('%Y-%m-%d %H:%M:%f', '%4', '+' || (i * 12 + 6 + i % 7) || ' seconds'),"
            " lat0 + (lat1 - lat0) * (i % 14400) / 14400.0 + ((i % 360) - 180) / 90000.0,"
            " lon0 + (lon1 - lon0) * (i % 14400) / 14400.0, CASE WHEN i % 600 < 40 THEN 0 ELSE 1 END, 0"
            " FROM n JOIN leg ON leg.k = i / 14400")
                     .arg(firstPosition).arg(cdMonit).arg(cdViag).arg(start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))).arg(longTripPositions));
        // A day's worth of the centre's and the driver's records along it.
        const Trip trip{cdViag, cdMonit, start, end, {}};
        // One round of records per day starts an hour after the start, 14 in all. Each round has a
        // message, a command confirmed by the centre, a checkpoint an hour later, and on 40% of
        // days a manual NC two hours later.
        for (QDateTime day = start.addSecs(3600); day < end; day = day.addDays(1)) {
            const QDateTime at = day.addSecs(random.between(0, 20 * 3600));
            message.add({c.keyBase + 45000 + ++messages, cdMonit, cdViag, 0, QString::fromUtf8(random.pick(driverTexts)),
                         stamp(at.addSecs(-20)), stamp(at), stamp(at.addSecs(90)), someOperator()});
            command.add({c.keyBase + 30000 + ++commands, cdMonit, cdViag, stamp(at.addSecs(600)), 0,
                         QStringLiteral("Favor confirmar a próxima parada."), stamp(at.addSecs(560)), stamp(at.addSecs(605)),
                         stamp(at.addSecs(620)), stamp(at.addSecs(700)), someOperator(), 3});
            checkpoint.add({c.keyBase + 40000 + ++checkpoints, cdMonit, stamp(at.addSecs(3600)),
                            QString::fromUtf8(random.pick(checkpointTexts)), someOperator()});
            if (random.chance(0.4))
                writeNonConformity(trip, c.keyBase + 95000 + ++manualNcs, manualNcTypes[random.below(int(std::size(manualNcTypes)))],
                                   at.addSecs(7200), QStringLiteral("Registrada pelo operador no circuito de distribuição."));
        }
    }

    sqlite3 *db;
    const DemoCentre &c;
    Random random;
    // One Rows writer per history table. The counters number each table's keys above its keyBase
    // offset: 30000 for commands, 40000 for checkpoints, 45000 for messages and 95000 for manual
    // NCs.
    Rows op, cavalo, position, message, command, checkpoint, nconf, monitNconf;
    qint64 positions = 0;
    int messages = 0, commands = 0, checkpoints = 0, manualNcs = 0;
};
} // namespace

void writeDemoHistory(sqlite3 *db, const DemoCentre &centre)
{
    HistoryWriter(db, centre).run();
}

} // namespace brevio::sim
