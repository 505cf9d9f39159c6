/*
 * Fills a centre's automatic-response data: catalogues of commands, special processes and risk
 * rules, four response plans with their sequenced entries, the actions taken for alarm events
 * already stored in MONITEVT, and the accessory types fitted to vehicles. writeDemoResponses runs
 * one ResponseWriter inside a transaction. run writes the catalogues first because writeActions
 * looks up entries by index in planEntries, which writeCatalogues fills. Every draw comes from one
 * mt19937 through hand-written distributions, so the same centre and the same stored trips give
 * the same rows. Keys are the centre's keyBase plus small numbers, following the trips writer's
 * layout for customers and vehicles.
 */
#include "sim/demo/demorespauto.h"
#include "sim/database.h"
#include "sim/demo/demodata.h"
#include "sim/rows.h"

#include <QDateTime>
#include <QVariant>
#include <algorithm>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace brevio::sim {

namespace {
// Same text pattern as the trips writer's stamps and as the parse in writeActions. All three must
// stay in step, or QDateTime::fromString returns an invalid time.
QVariant stamp(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

// Event codes of the trips (demotrips.cpp) that the plans answer; 17 is a code the centre no longer lists.
enum Event { ParadaNaoProgramada = 11, Desvio = 12, PerdaSinal = 13, Excesso = 15, RetiredEvent = 17,
             // Events are matched by number against the stored CDEVENTO, so these values must
             // equal the trips writer's event codes.
             PortaAberta = 18, Panico = 19, TempoParada = 20 };
// Each value other than NoCommand is the 1-based position of its text in commands[] and becomes a
// key through key(). NoCommand becomes NULL through optional().
enum Command { NoCommand = 0, Bloquear = 1, Sirene = 2, TravarBau = 3, Mensagem = 4, Posicao = 5, Desbloquear = 6 };
// Each value other than NoProcess is the 1-based position of its text in processes[], keyed in the
// same way as commands.
enum Process { NoProcess = 0, ContatoMotorista = 1, ProntaResposta = 2, ComunicarCliente = 3, Policia = 4 };
// Stored as FLSITUACAO. writeAction draws only these four values.
enum Situation { Aguardando = 0, Executada = 2, Falha = 3, Cancelada = 4 };

// Order matters: text i is stored under key(i + 1), which must line up with its Command value.
constexpr const char *commands[] = {"Bloquear ignição", "Acionar sirene", "Travar baú", "Enviar mensagem ao teclado",
                                    "Solicitar posição", "Desbloquear ignição"};
// Stored in the same way as commands: text i goes under key(i + 1), matching its Process value.
constexpr const char *processes[] = {"Contato com o motorista", "Acionamento de pronta resposta",
                                     "Comunicar o cliente", "Acionar autoridade policial"};
// Plan 4 belongs to no risk rule: its actions show the generic rule.
constexpr const char *rules[] = {"GR Carga de alto valor", "GR Alimentos perecíveis", "GR Eletroeletrônicos"};
// Plans 1 to 3 take their names and rule keys from rules[0..2]. The generic plan comes after them
// and stores a NULL rule.
constexpr int genericPlan = 4;

/// One entry of a response plan: the event it answers, in sequence, with its command and waiting time.
struct Entry {
    int plan;          ///< 1..4
    int event;
    // seq orders the steps of one plan and event. subSeq tells apart entries sharing a seq: panic
    // step 2 has subSeq 0 and 1.
    int seq, subSeq;
    int command;       ///< NoCommand: none
    int targetType;    ///< 0: none (TIPOALVO codes of the trips)
    // writeAction also delays the action's inclusion time by this many minutes.
    int minutes;       ///< NRTEMPO
    int process;       ///< the special process its actions usually take, NoProcess: none
};

// The plans of the three rules answer the same alarms; the generic plan only the gravest.
std::vector<Entry> entries()
{
    // Twelve entries for each rule plan give 36, then five generic entries and one retired-event
    // entry, 42 in all. Position i in this list becomes the RESPAUTO key key(i + 1), and
    // writeActions relies on that position.
    std::vector<Entry> list;
    for (int plan = 1; plan <= 3; ++plan) {
        const Entry own[] = {
            {plan, Desvio, 1, 0, Mensagem, 0, 0, ContatoMotorista},
            {plan, Desvio, 2, 0, Posicao, 0, 2, NoProcess},
            {plan, Desvio, 3, 0, Bloquear, 0, 10, ComunicarCliente},
            {plan, Panico, 1, 0, Sirene, 0, 0, ProntaResposta},
            {plan, Panico, 2, 0, Bloquear, 0, 0, ProntaResposta},
            {plan, Panico, 2, 1, TravarBau, 0, 1, Policia},
            {plan, PerdaSinal, 1, 0, Posicao, 0, 5, NoProcess},
            {plan, PerdaSinal, 2, 0, NoCommand, 0, 15, ContatoMotorista},
            {plan, Excesso, 1, 0, Mensagem, 0, 0, NoProcess},
            {plan, PortaAberta, 1, 0, TravarBau, 3, 0, ContatoMotorista},
            {plan, TempoParada, 1, 0, Mensagem, 0, 15, NoProcess},
            {plan, ParadaNaoProgramada, 1, 0, Mensagem, 3, 5, NoProcess},
        };
        list.insert(list.end(), std::begin(own), std::end(own));
    }
    // The retired-event entry sits in this array but belongs to plan 1. Its code has no share in
    // alarms, so only the special case in writeActions ever writes an action for it.
    const Entry generic[] = {
        {genericPlan, Desvio, 1, 0, Mensagem, 0, 0, NoProcess},
        {genericPlan, Panico, 1, 0, Sirene, 0, 0, ProntaResposta},
        {genericPlan, PerdaSinal, 1, 0, Posicao, 0, 5, NoProcess},
        {genericPlan, Excesso, 1, 0, Mensagem, 0, 0, NoProcess},
        {genericPlan, PortaAberta, 1, 0, TravarBau, 0, 0, NoProcess},
        // answers an event that was taken out of EVENTOS: its actions are never listed
        {1, RetiredEvent, 4, 0, Sirene, 0, 0, NoProcess},
    };
    list.insert(list.end(), std::begin(generic), std::end(generic));
    return list;
}

/// How often an event of a code gets its plan's actions.
struct Alarm { int event; double share; };
// Events whose code is not listed here never get actions. A share of 1.0 always passes chance(),
// because drawn values are below 1. For example, an overspeed event is acted on only when its draw
// is under 0.35.
constexpr Alarm alarms[] = {{Desvio, 1.0}, {Panico, 1.0}, {PerdaSinal, 1.0}, {Excesso, 0.35}, {PortaAberta, 0.6},
                            {TempoParada, 0.4}, {ParadaNaoProgramada, 0.25}};

// The two numbers count back from firstDay, in days, to the type's inclusion and to its last
// change.
constexpr struct { const char *description; int daysBefore; int changedDaysBefore; } accessoryTypes[] = {
    {"Antena satelital", 900, 120},   {"Bloqueador de ignição", 1400, 300}, {"Botão de pânico", 1400, 45},
    {"Câmera de cabine", 500, 500},   {"Isca eletrônica", 700, 60},         {"Rastreador GPRS", 1600, 200},
    {"Sensor de engate", 650, 90},    {"Sensor de porta do baú", 1200, 30}, {"Teclado de mensagens", 1500, 400},
    {"Trava de baú eletrônica", 800, 150},
};

// Same fixed first day as the trips writer. Plan-entry and accessory dates are counted back from
// it.
const QDateTime firstDay(QDate(2026, 9, 1), QTime(0, 0), Qt::UTC);

struct Random {
    std::mt19937 engine;
    // Reduces the raw engine output by modulo, so results depend only on mt19937's standardised
    // sequence. high must be at least low. For example, between(2, 5) takes engine() % 4 and adds
    // 2.
    int between(int low, int high) { return low + int(engine() % unsigned(high - low + 1)); }
    // Dividing by 2^32 gives a value in [0, 1). A p of 1 or more always passes, and 0 never does.
    bool chance(double p) { return engine() / 4294967296.0 < p; }
};

class ResponseWriter {
public:
    // Seeded with c.seed + 11, giving a reproducible stream separate from the trips writer's,
    // which is seeded with c.seed.
    ResponseWriter(sqlite3 *db, const DemoCentre &c) : db(db), c(c), random{std::mt19937(c.seed + 11)} {}

    void run()
    {
        // The order is required: writeActions indexes planEntries, which writeCatalogues fills.
        // All three steps share one random stream, so reordering them also changes every drawn
        // value.
        writeCatalogues();
        writeActions();
        writeAccessories();
    }

private:
    int key(int n) const { return c.keyBase + n; }
    // A zero code becomes NULL, and any other code becomes its key.
    QVariant optional(int code) const { return code ? QVariant(key(code)) : QVariant(); }

    void writeCatalogues()
    {
        Rows cmd(db, "CMD", "CDCOMANDO, DSCMD");
        for (int i = 0; i < int(std::size(commands)); ++i) cmd.add({key(i + 1), QString::fromUtf8(commands[i])});
        Rows process(db, "PROCESPEC", "CDPROCESP, DSPROCESP");
        for (int i = 0; i < int(std::size(processes)); ++i) process.add({key(i + 1), QString::fromUtf8(processes[i])});
        Rows rule(db, "GERRISCOCLI", "CDGERRISCOCLI, DSNOMEREGRA");
        // Risk rules here are keyed from keyBase + 900, so plan p (1 to 3) points at keyBase + 900
        // + p - 1.
        for (int i = 0; i < int(std::size(rules)); ++i) rule.add({key(900 + i), QString::fromUtf8(rules[i])});
        Rows plan(db, "PLANORESPAUTO", "CDPLANORESPAUTO, DSPLANORESPAUTO, CDGERRISCOCLI");
        for (int p = 1; p <= genericPlan; ++p)
            plan.add({key(p), p == genericPlan ? QStringLiteral("Plano da central") : QString::fromUtf8(rules[p - 1]),
                      p == genericPlan ? QVariant() : QVariant(key(900 + p - 1))});
        Rows entry(db, "RESPAUTO", "CDRESPAUTO, CDPLANORESPAUTO, CDEVENTO, CDCOMANDO, CDTPALVO, NRSEQ, NRSUBSEQ, DTALTER, NRTEMPO");
        planEntries = entries();
        for (size_t i = 0; i < planEntries.size(); ++i) {
            const Entry &e = planEntries[i];
            // Each entry takes a change time 20 to 600 days before firstDay, at a random second of
            // that day. The event code and the target type are stored raw, not offset by keyBase,
            // because the trips writer stores EVENTOS and TIPOALVO under plain codes.
            entry.add({key(int(i) + 1), key(e.plan), e.event, optional(e.command),
                       e.targetType ? QVariant(e.targetType) : QVariant(), e.seq, e.subSeq,
                       stamp(firstDay.addDays(-random.between(20, 600)).addSecs(random.between(0, 86399))), e.minutes});
        }
    }

    // Each customer answers with its rule's plan, the last one with the centre's generic plan; the gravest
    // alarms also run the generic plan now and then.
    int planOf(int customer) const
    {
        // Customer keys are keyBase + 1 + index, as in the trips writer, so index is the position
        // in c.customers. With 4 customers, indexes 0, 1 and 2 get plans 1, 2 and 3, and index 3
        // gets the generic plan. With 5 customers, index 3 gets plan 1 and index 4 the generic
        // plan.
        const int index = customer - c.keyBase - 1;
        return index == int(c.customers.size()) - 1 ? genericPlan : 1 + index % 3;
    }

    void writeActions()
    {
        Rows action(db, "EVENTOACAO", "CDEVTACAO, CDMONITEVT, CDRESPAUTO, CDPROCESP, DTPROC, DTEXEC, CDMACRO, CDCOMANDO, "
                                      "DTINCL, FLSITUACAO");
        sqlite3_stmt *stmt = nullptr;
        // Reads every stored event with its trip's customer and trip key, in event-key order, so
        // the random draws happen in a fixed order and the output repeats. A prepare failure
        // throws with SQLite's message.
        if (sqlite3_prepare_v2(db, "SELECT E.CDMONITEVT, E.CDEVENTO, E.DTEVT, V.CDCLI, E.CDVIAG FROM MONITEVT E "
                                   "JOIN VIAGEM V ON V.CDVIAG = E.CDVIAG ORDER BY E.CDMONITEVT", -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        // Ensures the retired-event action is written at most once per centre.
        bool retiredWritten = false;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int monitEvt = sqlite3_column_int(stmt, 0), event = sqlite3_column_int(stmt, 1);
            QDateTime at = QDateTime::fromString(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 2))),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            // fromString gives a local time. setTimeSpec keeps the same date and time fields but
            // marks them UTC, matching how the trips writer stamped them.
            at.setTimeSpec(Qt::UTC);
            // Events without an alarm share are skipped without any draw. For a listed event,
            // chance() consumes a draw even at share 1.0, which keeps the stream aligned from run
            // to run.
            const auto alarm = std::find_if(std::begin(alarms), std::end(alarms), [event](const Alarm &a) { return a.event == event; });
            if (alarm == std::end(alarms) || !random.chance(alarm->share))
                continue;
            const int plan = planOf(sqlite3_column_int(stmt, 3));
            // Only panic and route deviation can add the generic plan, with a 30% chance, and
            // never for a customer already on it. The chance draw happens only after the first two
            // tests pass.
            const bool alsoGeneric = plan != genericPlan && (event == Panico || event == Desvio) && random.chance(0.3);
            // Scans every entry in list order, so one event's actions come out plan by plan and
            // then by seq. For example, a panic on plan 2 with alsoGeneric writes plan 2's three
            // panic entries and then the generic plan's one.
            for (size_t i = 0; i < planEntries.size(); ++i) {
                const Entry &e = planEntries[i];
                if (e.event == event && (e.plan == plan || (alsoGeneric && e.plan == genericPlan)))
                    writeAction(action, monitEvt, int(i), at);
            }
            // The first route deviation of the domain's first trip also ran the entry of the retired event.
            if (!retiredWritten && event == Desvio && sqlite3_column_int(stmt, 4) == c.tripBase) {
                retiredWritten = true;
                // entries() always contains the retired-event entry, so the search finds it, and
                // its position gives both its index and its key.
                const auto retired = std::find_if(planEntries.begin(), planEntries.end(),
                                                  [](const Entry &e) { return e.event == RetiredEvent; });
                writeAction(action, monitEvt, int(retired - planEntries.begin()), at);
            }
        }
        sqlite3_finalize(stmt);
    }

    // Inclusion follows the event by 2 to 20 seconds plus the entry's minutes, and processing
    // follows inclusion by 1 to 6 seconds. Execution, 1 to 40 seconds after processing, is stored
    // only for executed or failed actions. For example, a 10-minute step with a 5-second draw is
    // included 605 seconds after its event.
    void writeAction(Rows &action, int monitEvt, int entryIndex, const QDateTime &eventAt)
    {
        const Entry &e = planEntries[size_t(entryIndex)];
        const QDateTime included = eventAt.addSecs(random.between(2, 20) + 60 * e.minutes);
        const QDateTime processed = included.addSecs(random.between(1, 6));
        const int roll = random.between(1, 100);
        // The roll splits 82/10/5/3 percent: 1 to 82 gives Executada, 90 gives Falha, 95 gives
        // Cancelada and 99 gives Aguardando.
        const int situation = roll <= 82 ? Executada : roll <= 92 ? Falha : roll <= 97 ? Cancelada : Aguardando;
        const bool executed = situation == Executada || situation == Falha;
        // Values in a braced list are evaluated left to right, so the draws inside it always run
        // in the same order. Action keys run from keyBase + 1 across all events. The process is
        // filled 80% of the time when the entry has one, and CDMACRO only for panic events, drawn
        // from 30 to 39.
        action.add({key(++actions), monitEvt, key(entryIndex + 1),
                    e.process && random.chance(0.8) ? QVariant(key(e.process)) : QVariant(),
                    stamp(processed), executed ? stamp(processed.addSecs(random.between(1, 40))) : QVariant(),
                    e.event == Panico ? QVariant(random.between(30, 39)) : QVariant(), optional(e.command),
                    stamp(included), situation});
    }

    // Most vehicles carry a few accessories; the second has one whose type was deleted, the last carries none.
    void writeAccessories()
    {
        Rows type(db, "TIPOACESSORIO", "CDTPACESS, DSTPACESS, DTINCL, DTALTER");
        for (int i = 0; i < int(std::size(accessoryTypes)); ++i) {
            const auto &t = accessoryTypes[i];
            // Inclusion and change times fall between 28800 and 64800 seconds into their day, that
            // is, from 08:00 to 18:00.
            const QDateTime included = firstDay.addDays(-t.daysBefore).addSecs(random.between(28800, 64800));
            type.add({key(i + 1), QString::fromUtf8(t.description), stamp(included),
                      stamp(firstDay.addDays(-t.changedDaysBefore).addSecs(random.between(28800, 64800)))});
        }
        Rows fitted(db, "ACESSVEIC", "CDACESSVEIC, CDVEIC, CDTPACESS");
        int fittings = 0;
        // Stops at vehicles - 1, so the last vehicle gets no fittings.
        for (int v = 0; v < c.vehicles - 1; ++v) {
            const int vehicle = c.keyBase + 900 + v;   // the trips' vehicle keys
            std::vector<int> types;
            for (int i = 1; i <= int(std::size(accessoryTypes)); ++i) types.push_back(i);
            // Hand-written Fisher–Yates from the top index down, drawing between(0, i), so the
            // order depends only on the engine's sequence.
            for (size_t i = types.size() - 1; i > 0; --i)   // std::shuffle's steps are not fixed by the standard
                std::swap(types[i], types[size_t(random.between(0, int(i)))]);
            // Keeps the first 2 to 5 shuffled types, so a vehicle never carries the same type
            // twice.
            types.resize(size_t(random.between(2, 5)));
            for (int t : types) fitted.add({key(++fittings), vehicle, key(t)});
            // key(99) has no TIPOACESSORIO row, since types only take keys 1 to 10.
            if (v == 1) fitted.add({key(++fittings), vehicle, key(99)});
        }
    }

    sqlite3 *db;
    const DemoCentre &c;
    Random random;
    // Filled by writeCatalogues and then read by index in writeActions and writeAction.
    std::vector<Entry> planEntries;
    // Running count behind the EVENTOACAO keys.
    int actions = 0;
};
} // namespace

void writeDemoResponses(sqlite3 *db, const DemoCentre &centre)
{
    // All rows of one run go into a single transaction.
    exec(db, QStringLiteral("BEGIN"));
    ResponseWriter(db, centre).run();
    exec(db, QStringLiteral("COMMIT"));
}

} // namespace brevio::sim
