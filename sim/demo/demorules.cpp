/*
 * Writes a centre's risk-management rules and the catalogues they refer to, then ties the
 * already-stored trips to rules, cities, carriers and shippers and records a few rule changes. run
 * first fills tracking kinds, customer operations and carrier registrations, then writes one rule
 * for each RuleKind per customer, each with its restriction lists. Only after that does it update
 * VIAGEM and add VIAGHISTREGRAGR rows, steps that read VIAGEM, CIDADE and MONITEVT, so the trips
 * writer must already have run. Rule keys follow keyBase + 1 + customer * kinds + kind, a layout
 * the trip update repeats in SQL.
 */
#include "sim/database.h"
#include "sim/demo/demodata.h"
#include "sim/rows.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace brevio::sim {

namespace {
struct TrackingKind { int code; const char *description; bool active; };
constexpr TrackingKind trackingKinds[] = {
    {1, "Rastreador satelital", true}, {2, "Rastreador GPRS", true}, {3, "Rastreador híbrido GPRS e satélite", true},
    {4, "Rastreador RF (descontinuado)", false},
};

// Operation codes are position + 1 and are not offset by keyBase, so RuleKind::operation refers to
// them directly.
constexpr const char *operations[] = {"Distribuição", "Transferência entre CDs", "Coleta fracionada", "Exportação via porto"};

// Carrier i is registered under keyBase + 201 + i.
constexpr const char *carriers[] = {"Rodoviário Pinheiral Ltda", "Expresso Cerrado Transportes S.A.", "TransNorte Cargas Ltda"};

// One kind of rule. services and unset name the flag columns that are 1 and NULL (the others are 0); the running
// hours are times of day; restricts: O origins, D destinations, T carriers, E shippers listed.
struct RuleKind {
    const char *name;
    // Cargo value range. The sensitive kind starts at 150000.01, one cent past the general kind's
    // end.
    double from, to;
    // A CDTIPORASTREAMENTO value taken from trackingKinds' codes.
    int tracking;
    const char *services;
    // Names listed here are written as NULL even if services also lists them, because writeRule
    // checks unset first.
    const char *unset;
    int minBait;
    QVariant baitCheck;   ///< FLTPVALIDAISCA
    int operation;        ///< 0: none
    int riskInterval, normalInterval, blockedInterval;
    const char *runFrom, *runTo;
    // Pipe-separated event codes, stored as text in DSNAOGERARALERTAARISCO and DSNAOGERARALERTAS.
    const char *alertsInRisk, *alerts;
    const char *restricts;
};

const std::vector<RuleKind> &ruleKinds()
{
    // Built once. Its size, five, fixes the key layout in ruleKey, assignTrips and writeChanges,
    // so adding a kind renumbers every rule key. The night-transfer kind runs from a later hour to
    // an earlier one, across midnight, and has a NULL bait check. The reverse-logistics kind uses
    // tracking code 4, the inactive kind.
    static const std::vector<RuleKind> kinds = {
        {"Carga geral até R$ 150 mil", 0, 150000, 2, "FLROTA FLCADMOT FLMOTFUNCIONARIO FLMOTAGREGADO FLCADVEIC FLVEICFROTA",
         "", 0, 0, 1, 15, 30, 10, "05:00", "22:00", "1|4|99|12", "2|7|13", "OD"},
        {"Carga sensível de R$ 150 mil a 500 mil", 150000.01, 500000, 3,
         "FLROTA FLCERCA FLISCA FLCADMOT FLMOTFUNCIONARIO FLCADVEIC FLVEICFROTA FLVEICAGREGADO FLMONITFONE FLCADAGENTE",
         "", 1, 1, 2, 10, 20, 5, "06:00", "20:00", "1|2|3|25|6|77", "7|13|18", "ODTE"},
        {"Alto valor acima de R$ 500 mil", 500000.01, 5000000, 1,
         "FLROTA FLCERCA FLISCA FLESCOLTA FLVIAGEMESCOLTA FLCOMBOIO FLCADMOT FLMOTFUNCIONARIO FLCADVEIC FLVEICFROTA "
         "FL2RASTREADOR FLCADAGENTE FLCADAJUD FLOPERAEMBARQUE",
         "", 2, 2, 4, 5, 15, 5, "07:00", "18:30", "1|2|5|6|11|19|21|24", "5|6|19", "TE"},
        {"Logística reversa", 0, 80000.5, 4, "FLVIAGEMLOGISTICA FLNAOREQUERCARRETA FLMOTTERCEIRO FLVEICTERCEIRO",
         "FLROTA FLCERCA", 0, 3, 3, 30, 60, 15, "00:00", "23:59", "", "2|7|8|17|88", ""},
        {"Transferência noturna", 0, 300000, 2, "FLROTA FLISCA FLCADMOT FLMOTAGREGADO FLCADVEIC FLVEICAGREGADO",
         "", 1, QVariant(), 2, 10, 30, 10, "19:00", "05:30", "4|12|13", "", "O"},
    };
    return kinds;
}

// Every rule row gets all 21 of these columns. A flag named in neither services nor unset is
// written as 0, and a services name missing from this list is never written.
constexpr const char *flagColumns[] = {
    "FLCADAGENTE", "FLCADAJUD", "FLROTA", "FLMONITFONE", "FLVIAGEMLOGISTICA", "FLVIAGEMESCOLTA", "FLCERCA", "FLESCOLTA",
    "FLCADVEIC", "FLMOTAGREGADO", "FLMOTFUNCIONARIO", "FLMOTTERCEIRO", "FLISCA", "FL2RASTREADOR", "FLCOMBOIO",
    "FLCADMOT", "FLVEICFROTA", "FLVEICAGREGADO", "FLVEICTERCEIRO", "FLNAOREQUERCARRETA", "FLOPERAEMBARQUE"};

// Stores a time of day as a datetime on the fixed day prefix, appending ":00.000" for seconds and
// milliseconds. hhmm must be in HH:MM form.
QVariant timeOfDay(const char *hhmm) { return QStringLiteral("1900-01-01 %1:00.000").arg(QLatin1String(hhmm)); }

class RuleWriter {
public:
    RuleWriter(sqlite3 *db, const DemoCentre &c) : db(db), c(c) {}

    void run()
    {
        Rows tracking(db, "TIPORASTREAMENTO", "CDTPRASTREAMENTO, DSTPRASTREAMENTO, FLATIVO");
        for (const TrackingKind &k : trackingKinds) tracking.add({k.code, QString::fromUtf8(k.description), k.active ? 1 : 0});
        Rows operation(db, "OPERACAOCLIENTE", "CDOPERACAOCLI, DSOPERACAOCLI");
        for (int i = 0; i < int(std::size(operations)); ++i) operation.add({i + 1, QString::fromUtf8(operations[i])});
        Rows pfj(db, "CADASTROPFJ", "CDPFJ, DSNOME");
        for (int i = 0; i < int(std::size(carriers)); ++i) pfj.add({carrierKey(i), QString::fromUtf8(carriers[i])});
        // Customer-major order: customer 0's five rules take keys keyBase + 1 to 5, customer 1's
        // take keyBase + 6 to 10, and so on.
        for (size_t customer = 0; customer < c.customers.size(); ++customer)
            for (size_t kind = 0; kind < ruleKinds().size(); ++kind)
                writeRule(ruleKey(customer, kind), int(customer), ruleKinds()[kind]);
        // Runs after every rule exists, because the trip update points trips at rule keys and
        // writeChanges reads the first trip's events.
        assignTrips();
        writeChanges();
    }

private:
    int carrierKey(int i) const { return c.keyBase + 201 + i; }
    // Example: ruleKey(2, 3) = keyBase + 1 + 2 * 5 + 3 = keyBase + 14.
    int ruleKey(size_t customer, size_t kind) const { return c.keyBase + 1 + int(customer * ruleKinds().size() + kind); }

    void writeRule(int key, int customer, const RuleKind &k)
    {
        // Columns and values are parallel lists bound by position. Each flag below appends one to
        // each list, keeping their lengths equal.
        QStringList columns = {"CDGERRISCOCLI", "DSNOMEREGRA", "CDCLI", "VLINI", "VLFIM", "CDTIPORASTREAMENTO", "VLMINISCA",
                               "FLTPVALIDAISCA", "CDOPERACAOCLI", "VLINTERVMONITRISCO", "VLINTERVMONITNORM",
                               "VLINTERVMONITBLOQ", "DTRODARINI", "DTRODARFIM", "DSNAOGERARALERTAARISCO",
                               "DSNAOGERARALERTAS"};
        // CDCLI is keyBase + 1 + customer, the customer key the trips writer uses. An operation of
        // 0 becomes NULL.
        QVariantList values = {key, QString::fromUtf8(k.name), c.keyBase + 1 + customer, k.from, k.to, k.tracking,
                               k.minBait, k.baitCheck, k.operation ? QVariant(k.operation) : QVariant(), k.riskInterval,
                               k.normalInterval, k.blockedInterval, timeOfDay(k.runFrom), timeOfDay(k.runTo),
                               QLatin1String(k.alertsInRisk), QLatin1String(k.alerts)};
        // Splitting on spaces and dropping empty parts makes an empty string give an empty list.
        const QStringList on = QString::fromLatin1(k.services).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QStringList unset = QString::fromLatin1(k.unset).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const char *flag : flagColumns) {
            const QString name = QLatin1String(flag);
            columns << name;
            // unset wins over services. For example, the reverse-logistics kind writes NULL to
            // FLROTA and FLCERCA and 1 to its four listed flags.
            values << (unset.contains(name) ? QVariant() : QVariant(on.contains(name) ? 1 : 0));
        }
        insert("GERRISCOCLI", columns, values);
        const QString restricts = QLatin1String(k.restricts);
        // The lists only need to exist for the rule's texts to show; any entry will do.
        if (restricts.contains(QLatin1Char('O'))) insert("GERRISCOCLIORI", {"CDGERRISCOCLI", "CDCIDADE"}, {key, demoCities()[0].code});
        // The destination list takes the second demo city, and the origin list the first.
        if (restricts.contains(QLatin1Char('D'))) insert("GERRISCOCLIDEST", {"CDGERRISCOCLI", "CDCIDADE"}, {key, demoCities()[1].code});
        if (restricts.contains(QLatin1Char('T'))) insert("GERRISCOCLITRANSP", {"CDGERRISCOCLI", "CDPFJ"}, {key, carrierKey(0)});
        // The shipper list holds the rule's own customer key.
        if (restricts.contains(QLatin1Char('E'))) insert("GERRISCOCLIEMB", {"CDGERRISCOCLI", "CDPFJ"}, {key, c.keyBase + 1 + customer});
    }

    // Builds one INSERT with numbered ?N markers and binds the values by position. A failed
    // prepare or step throws with SQLite's message, and after a step the statement is finalized
    // before the throw.
    void insert(const char *table, const QStringList &columns, const QVariantList &values)
    {
        QStringList markers;
        for (int i = 1; i <= columns.size(); ++i) markers << QStringLiteral("?%1").arg(i);
        const QByteArray sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), markers.join(QStringLiteral(", ")))
                                   .toUtf8();
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        for (int i = 0; i < values.size(); ++i) bind(stmt, i + 1, values[i]);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
    }

    // Nulls bind as NULL, ints as 64-bit integers and doubles as reals. Every other type is bound
    // as UTF-8 text that SQLite copies (SQLITE_TRANSIENT), which matters because the QByteArray is
    // local.
    static void bind(sqlite3_stmt *stmt, int i, const QVariant &v)
    {
        if (v.isNull()) { sqlite3_bind_null(stmt, i); return; }
        if (v.typeId() == QMetaType::Int) { sqlite3_bind_int64(stmt, i, v.toLongLong()); return; }
        if (v.typeId() == QMetaType::Double) { sqlite3_bind_double(stmt, i, v.toDouble()); return; }
        const QByteArray text = v.toString().toUtf8();
        sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }

    // Every trip runs under one of its customer's rules, carried by one of the carriers, shipped by its customer;
    // the third trip has no shipper and the fourth a carrier without a registration row.
    void assignTrips()
    {
        const int kinds = int(ruleKinds().size());
        // One UPDATE covers all trips. The origin and destination are cut from DSROTA's "City/UF -
        // City/UF" text and matched against CIDADE's name and UF joined by '/', and a text with no
        // matching row leaves NULL. Carriers cycle by CDVIAG % 3. The rule is the customer's rule
        // of kind CDVIAG % 5: for example, a trip whose key % 5 is 2 and whose customer has index
        // 2 gets keyBase + 1 + 10 + 2.
        exec(db, QStringLiteral(
            "UPDATE VIAGEM SET "
            " CDCIDORIG = (SELECT CDCIDADE FROM CIDADE WHERE NMCIDADE || '/' || SGUF = substr(DSROTA, 1, instr(DSROTA, ' - ') - 1)),"
            " CDCIDDEST = (SELECT CDCIDADE FROM CIDADE WHERE NMCIDADE || '/' || SGUF = substr(DSROTA, instr(DSROTA, ' - ') + 3)),"
            " CDTRANSP = CASE WHEN CDVIAG = %1 + 3 THEN %2 + 299 ELSE %2 + 201 + CDVIAG % %3 END,"
            " CDEMBARCADOR = CASE WHEN CDVIAG = %1 + 2 THEN NULL ELSE CDCLI END,"
            " CDGERRISCOCLI = %2 + 1 + (CDCLI - %2 - 1) * %4 + CDVIAG % %4")
                 .arg(c.tripBase).arg(c.keyBase).arg(int(std::size(carriers))).arg(kinds));
    }

    // The first trip's rule changes twice while it runs, each time at the moment of one of its events (a quarter and
    // two thirds of the way through them); the fifth trip records a change to rule 0 at its start, which counts as none.
    void writeChanges()
    {
        const std::vector<QString> times = eventTimes(c.tripBase);
        const int kinds = int(ruleKinds().size());
        const int customer = firstCustomer();
        Rows change(db, "VIAGHISTREGRAGR", "CDVIAGHISTREGRAGR, CDVIAG, CDGERRISCOCLI, DTINCL");
        // Positions of the two changes among the sorted event times. With 12 events they fall at
        // indexes 3 and 8.
        const size_t at[] = {times.size() / 4, times.size() * 2 / 3};
        // Change i moves the trip to its customer's rule of kind (tripBase + 1 + i) % 5, the two
        // kinds after the one assignTrips gave it. These rows take keys keyBase + 1 and keyBase +
        // 2, and the row below takes keyBase + 3.
        for (int i = 0; i < 2; ++i)
            change.add({c.keyBase + 1 + i, c.tripBase, c.keyBase + 1 + customer * kinds + (c.tripBase + 1 + i) % kinds,
                        times[at[i]]});
        // Copies DTINI in SQL, so the row's time equals the start the trips writer stored.
        exec(db, QStringLiteral("INSERT INTO VIAGHISTREGRAGR (CDVIAGHISTREGRAGR, CDVIAG, CDGERRISCOCLI, DTINCL) "
                                "SELECT %1, CDVIAG, 0, DTINI FROM VIAGEM WHERE CDVIAG = %2")
                     .arg(c.keyBase + 3).arg(c.tripBase + 4));
    }

    // Returns the trip's event times as stored text in ascending order. The zero-padded pattern,
    // year first, sorts chronologically.
    std::vector<QString> eventTimes(int trip) const
    {
        std::vector<QString> times;
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT DTEVT FROM MONITEVT WHERE CDVIAG = ?1 ORDER BY DTEVT", -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, trip);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            times.push_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        if (times.size() < 5) throw std::runtime_error("the first demo trip has too few events for its rule changes");
        return times;
    }

    // Recovers the first trip's customer index in c.customers from its key, or returns 0 when the
    // trip row is absent.
    int firstCustomer() const
    {
        sqlite3_stmt *stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT CDCLI FROM VIAGEM WHERE CDVIAG = ?1", -1, &stmt, nullptr);
        sqlite3_bind_int(stmt, 1, c.tripBase);
        const int customer = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int(stmt, 0) - c.keyBase - 1 : 0;
        sqlite3_finalize(stmt);
        return customer;
    }

    sqlite3 *db;
    const DemoCentre &c;
};
} // namespace

// Adds rows without opening a transaction of its own.
void writeDemoRules(sqlite3 *db, const DemoCentre &centre) { RuleWriter(db, centre).run(); }

} // namespace brevio::sim
