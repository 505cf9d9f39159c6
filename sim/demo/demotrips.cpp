/*
 * Generates one centre's simulated history. First come catalogues of cities, event types and
 * target types, customer and addressee registrations, and reference points along each route. Then,
 * for each planned trip, it writes trip and monitoring rows, the events raised with their
 * positions, the targets reached, and customer documents with checkpoints. The constructor builds
 * the ways from the centre's routes, schedule lays each vehicle's trips end to end up to demoNow,
 * and writeTrip expands each trip through tripEvents, writeEvent and writeDocuments. Every draw
 * comes from one mt19937 seeded with the centre's seed through hand-written distributions, so a
 * centre always yields the same rows.
 */
#include "sim/database.h"
#include "sim/demo/demodata.h"
#include "sim/rows.h"

#include <QDateTime>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <sqlite3.h>

namespace brevio::sim {

namespace {
const QDateTime firstDay(QDate(2026, 9, 1), QTime(0, 0), Qt::UTC);
// Nothing later than demoNow is written. Events past it are dropped, leaving those trips
// unfinished.
const QDateTime demoNow(QDate(2026, 12, 12), QTime(12, 0), Qt::UTC);

// std::mt19937's sequence is fixed by the standard; the distributions are not, so they are done here.
struct Random {
    std::mt19937 engine;
    // Modulo of the raw 32-bit output. n must be positive.
    int below(int n) { return int(engine() % unsigned(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    double unit() { return engine() / 4294967296.0; }
    double within(double low, double high) { return low + unit() * (high - low); }
    bool chance(double p) { return unit() < p; }
    // v must not be empty.
    template<class T> const T &pick(const std::vector<T> &v) { return v[size_t(below(int(v.size())))]; }
};

// The same text pattern is parsed back by the responses writer.
QVariant stamp(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

enum Code {
    Inicio = 1, Chegada = 2, Fim = 3, ParadaProgramada = 10, ParadaNaoProgramada = 11, Desvio = 12, PerdaSinal = 13,
    RetornoSinal = 14, Excesso = 15, IgnicaoDesligada = 16, PortaAberta = 18, Panico = 19, TempoParada = 20,
    EntradaAlvo = 3001, SaidaAlvo = 3002,
};

struct EventType {
    int code;
    const char *description;
    int weight;     ///< how often it happens on the way (0: only where a trip puts it)
    bool alert;     ///< raises a non-conformity
    bool macro;     ///< comes from a message the driver sent
};

// Weights sum to 55, so a candidate on the way picks a type with probability weight / 55: panic 1
// in 55, overspeed 10 in 55. Weight-0 types appear only where tripEvents places them.
constexpr EventType eventTypes[] = {
    {Inicio, "Início de viagem", 0, false, true},
    {Chegada, "Chegada no destino", 0, false, true},
    {Fim, "Fim de viagem", 0, false, false},
    {ParadaProgramada, "Parada programada", 8, false, true},
    {ParadaNaoProgramada, "Parada não programada", 10, true, false},
    {Desvio, "Desvio de rota", 6, true, false},
    {PerdaSinal, "Perda de sinal", 7, true, false},
    {RetornoSinal, "Retorno de sinal", 0, false, false},
    {Excesso, "Excesso de velocidade", 10, true, false},
    {IgnicaoDesligada, "Ignição desligada fora de alvo", 6, false, false},
    {PortaAberta, "Abertura de porta do baú", 4, true, false},
    {Panico, "Botão de pânico acionado", 1, true, false},
    {TempoParada, "Tempo de parada excedido", 3, true, false},
    {EntradaAlvo, "Entrada em alvo", 0, false, false},
    {SaidaAlvo, "Saída de alvo", 0, false, false},
};

const EventType &eventType(int code)
{
    // code must be one of eventTypes' codes.
    return *std::find_if(std::begin(eventTypes), std::end(eventTypes), [code](const EventType &t) { return t.code == code; });
}

enum TargetType { CentroDistribuicao = 1, Cliente = 2, Posto = 3 };
constexpr struct { int code; const char *description; } targetTypes[] = {
    {CentroDistribuicao, "Centro de distribuição"}, {Cliente, "Cliente"}, {Posto, "Posto de combustível"}};

const std::vector<const char *> stationBrands = {"Posto Graal", "Posto Rodoserv", "Posto Trevão", "Posto Arco-Íris",
                                                 "Posto Fronteira"};
const std::vector<const char *> landmarks = {"Praça de pedágio", "Posto da PRF", "Balança rodoviária", "Trevo",
                                             "Ponte sobre o rio", "Base de atendimento da concessionária"};
const std::vector<const char *> handlingNotes = {
    "Cliente confirmou o recebimento da carga.", "Aguardando agendamento de descarga.",
    "Motorista orientado a seguir para o destino.", "Canhoto digitalizado e conferido.",
    "Divergência de volumes informada pelo destinatário."};

// Great-circle distance by the haversine formula on a sphere of 6371 km. min(1, ...) keeps asin's
// argument in range when rounding pushes it just above 1.
double distanceKm(double lat1, double lon1, double lat2, double lon2)
{
    constexpr double rad = M_PI / 180.0;
    const double a = std::pow(std::sin((lat2 - lat1) * rad / 2), 2)
        + std::cos(lat1 * rad) * std::cos(lat2 * rad) * std::pow(std::sin((lon2 - lon1) * rad / 2), 2);
    return 2 * 6371.0 * std::asin(std::min(1.0, std::sqrt(a)));
}

const DemoCity &nearestCity(double lat, double lon)
{
    const auto &cities = demoCities();
    // Computes both distances on each comparison. Ties keep the earlier city in the list.
    return *std::min_element(cities.begin(), cities.end(), [&](const DemoCity &a, const DemoCity &b) {
        return distanceKm(lat, lon, a.lat, a.lon) < distanceKm(lat, lon, b.lat, b.lon);
    });
}

// The responses and rules writers rely on this "Name/UF" form: assignTrips matches it against
// CIDADE's name and UF joined by '/'.
QString cityUf(const DemoCity &c) { return QStringLiteral("%1/%2").arg(QString::fromUtf8(c.name), QLatin1String(c.uf)); }

// A route's way as a gentle arc between its cities; f runs from 0 (origin) to 1 (destination).
struct Way {
    const DemoCity *from, *to;
    double bend;
    // Road length is taken as 1.25 times the straight-line distance.
    double km() const { return distanceKm(from->lat, from->lon, to->lat, to->lon) * 1.25; }
    // Interpolates linearly in degrees, then pushes the point along the unit normal by bend *
    // sin(pi f) + aside. The bulge is zero at both ends and reaches bend at f = 0.5: with bend
    // 0.2, at(0.5) lies 0.2 degrees off the straight line.
    std::pair<double, double> at(double f, double aside = 0) const
    {
        const double dLat = to->lat - from->lat, dLon = to->lon - from->lon;
        const double length = std::hypot(dLat, dLon);
        const double off = bend * std::sin(M_PI * f) + aside;
        return {from->lat + dLat * f - dLon / length * off, from->lon + dLon * f + dLat / length * off};
    }
    QString name() const { return cityUf(*from) + QStringLiteral(" - ") + cityUf(*to); }
};

// route indexes ways. start is when the vehicle leaves.
struct PlannedTrip { int vehicle; size_t route; bool reversed; QDateTime start; };

struct Event {
    QDateTime at;
    int code;
    // 0 means no target and is written as NULL.
    int target = 0;
    std::pair<double, double> where;
    int positionKind = 0;        ///< FLTIPOPOS
    qint64 positionLead = 20;    ///< seconds from the position to the event
    qint64 receivedAfter = 6;    ///< seconds from the position to its arrival at the centre
};

// Writes one centre; every key is offset by the centre's keyBase so the domains never share one.
class CentreWriter {
public:
    // Draw order is fixed: each route's bend, within ±0.35 degrees, and its landmarks come before
    // the plate draws. Reordering these steps shifts every later random value. Cities, event types
    // and target types keep their plain codes, while customers take keyBase + 1 + i and addressees
    // keyBase + 101 + i.
    CentreWriter(sqlite3 *db, const DemoCentre &c)
        : c(c), random{std::mt19937(c.seed)},
          viagem(db, "VIAGEM", "CDVIAG, CDCLI, CDVEIC, CDMONITVIAG, DSROTA, DTPREVINI, DTPREVFIM, DTINI, DTFIM"),
          monitoracao(db, "MONITORACAO", "CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC, DTINIMONIT, DTFIMMONIT, FLSITUACAO, CDOP"),
          viagMonit(db, "VIAGMONIT", "CDVIAG, CDMONIT"),
          monitEvt(db, "MONITEVT", "CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO, CDMSG, CDNCONF"),
          position(db, "MONITHISTPOS", "CDPOS, CDMONIT, CDVIAG, DTPOS, DTRECEB, DTINCL, VLLAT, VLLONG, FLIGNICAO, FLTIPOPOS, CDCIDADE"),
          alvo(db, "ALVO", "CDALVO, DSNOMEALVO, CDTPALVO, CDPFJ, DTALTER, VLLATCENTRO, VLLONGCENTRO, VLRAIO"),
          alvoCliente(db, "ALVOCLIENTE", "CDALVO, CDCLI, VLTEMPOMINBAIXADOC"),
          pfj(db, "CADASTROPFJ", "CDPFJ, DSNOME"),
          reference(db, "PONTOREFERENCIA", "CDPONTOREF, DSPONTOREF, VLLAT, VLLONG"),
          document(db, "DOCSCLIENTE", "CDDOC, NRDOC, CDCLI, CDPFJ, DSNOME, DTCHEGADACLI, DTINICARREG, DTFIMCARREG, DTSAIDACLI, "
                                      "VLLAT, VLLONG, FLSITUACAO, NRCONTROLECLIENTE1, NRCONTROLECLIENTE2, NRCONTROLECLIENTE3, "
                                      "DSULTTRATATIVA"),
          docsViagem(db, "DOCSVIAGEM", "CDDOC, CDVIAG"),
          checkpoint(db, "HISTCHECKPOINTDOC", "ID, CDDOC, DSCAMPO, DATA, DSTIPO, DSOPERADOR")
    {
        Rows cidade(db, "CIDADE", "CDCIDADE, NMCIDADE, SGUF");
        for (const DemoCity &city : demoCities()) cidade.add({city.code, QString::fromUtf8(city.name), QLatin1String(city.uf)});
        Rows eventos(db, "EVENTOS", "CDEVENTO, DSEVENTO");
        for (const EventType &t : eventTypes) eventos.add({t.code, QString::fromUtf8(t.description)});
        Rows tipoAlvo(db, "TIPOALVO", "CDTPALVO, DSTPALVO");
        for (const auto &t : targetTypes) tipoAlvo.add({t.code, QString::fromUtf8(t.description)});
        for (size_t i = 0; i < c.customers.size(); ++i) pfj.add({customerKey(i), QString::fromUtf8(c.customers[i])});
        for (size_t i = 0; i < c.addressees.size(); ++i) pfj.add({addresseeKey(i), QString::fromUtf8(c.addressees[i])});
        for (const DemoRoute &r : c.routes) {
            ways.push_back({&demoCity(r.from), &demoCity(r.to), random.within(-0.35, 0.35)});
            addLandmarks(ways.back());
        }
        // The first vehicles take the centre's fixed plates, and the rest get drawn ones.
        for (int v = 0; v < c.vehicles; ++v)
            plates.push_back(size_t(v) < c.fixedPlates.size() ? QString::fromLatin1(c.fixedPlates[size_t(v)]) : newPlate());
    }

    void run()
    {
        std::vector<PlannedTrip> plan = schedule();
        for (size_t i = 0; i < plan.size(); ++i) writeTrip(c.tripBase + int(i), int(i), plan[i]);
    }

private:
    int customerKey(size_t i) const { return c.keyBase + 1 + int(i); }
    int addresseeKey(size_t i) const { return c.keyBase + 101 + int(i); }
    int vehicleKey(int v) const { return c.keyBase + 900 + v; }

    // Three letters from c.plateLetters, a digit, then a letter (60% of the time) or a digit, then
    // two zero-padded digits. For example, with letters "ABC" a draw could give "CAB4F07".
    // plateLetters must not be empty.
    QString newPlate()
    {
        const QByteArray letters(c.plateLetters);
        QString plate;
        for (int i = 0; i < 3; ++i) plate += QLatin1Char(letters[random.below(int(letters.size()))]);
        plate += QString::number(random.below(10));
        plate += random.chance(0.6) ? QChar(QLatin1Char(char('A' + random.below(26)))) : QChar(QLatin1Char(char('0' + random.below(10))));
        return plate + QStringLiteral("%1").arg(random.below(100), 2, 10, QLatin1Char('0'));
    }

    void addLandmarks(const Way &way)
    {
        // One landmark per full 45 km of road, spaced evenly between the ends: a 200 km way gets
        // 4, at f = 0.2, 0.4, 0.6 and 0.8, each labelled with its km mark.
        const int count = int(way.km() / 45);
        for (int i = 1; i <= count; ++i) {
            const double f = double(i) / (count + 1);
            const auto [lat, lon] = way.at(f);
            reference.add({c.keyBase + 1000 + ++references,
                           QStringLiteral("%1 km %2 - %3").arg(QString::fromUtf8(random.pick(landmarks))).arg(int(f * way.km()))
                               .arg(way.name()),
                           lat, lon});
        }
        for (const DemoCity *city : {way.from, way.to}) {
            // A city shared by several routes gets its centre and access points only once.
            if (!referencedCities.insert(city->code).second) continue;
            reference.add({c.keyBase + 1000 + ++references, QStringLiteral("Centro de ") + cityUf(*city), city->lat, city->lon});
            reference.add({c.keyBase + 1000 + ++references, QStringLiteral("Trevo de acesso a ") + cityUf(*city),
                           city->lat + 0.035, city->lon - 0.03});
        }
    }

    // Each vehicle runs its trips one after the other; the numbers follow the starts.
    std::vector<PlannedTrip> schedule()
    {
        std::vector<PlannedTrip> plan;
        for (int v = 0; v < c.vehicles; ++v) {
            // Vehicle 0 starts 6 hours into firstDay on route 0, not reversed. Every other vehicle
            // starts at least 8 hours in, so this trip sorts first and becomes tripBase, the trip
            // the rules and responses writers single out.
            QDateTime t = firstDay.addSecs(v == 0 ? 6 * 3600 : random.between(8, 96) * 3600);
            bool first = v == 0;
            while (t < demoNow) {
                const size_t route = first ? 0 : size_t(random.below(int(ways.size())));
                const bool reversed = !first && random.chance(0.5);
                plan.push_back({v, route, reversed, t});
                // The next start follows after the driving hours at 62 km/h plus 4, then 20 to 110
                // hours and 0 to 59 minutes of rest. A 310 km way gives 9 hours before the rest.
                const double hours = ways[route].km() / 62.0 + 4;
                t = t.addSecs(qint64(hours * 3600) + random.between(20, 110) * 3600 + random.between(0, 59) * 60);
                first = false;
            }
        }
        // The stable sort keeps vehicle order on equal starts. A trip's position here becomes its
        // offset from tripBase.
        std::stable_sort(plan.begin(), plan.end(), [](const PlannedTrip &a, const PlannedTrip &b) { return a.start < b.start; });
        return plan;
    }

    // Creates the ALVO row under keyBase + 500 + n on first use of key, and links target and
    // customer once per pair. The link's minimum time is NULL 30% of the time, otherwise 10, 15 or
    // 30. Repeat visits draw nothing.
    int target(std::map<std::pair<size_t, int>, int> &known, std::pair<size_t, int> key, const QString &name, int type,
               QVariant owner, double lat, double lon, int radius, int customer)
    {
        auto found = known.find(key);
        if (found == known.end()) {
            found = known.emplace(key, c.keyBase + 500 + int(++targets)).first;
            alvo.add({found->second, name, type, owner, stamp(firstDay.addDays(-random.between(30, 400))), lat, lon, radius});
        }
        if (linked.insert({found->second, customer}).second)
            alvoCliente.add({found->second, customer, random.chance(0.3) ? QVariant() : QVariant(random.pick(std::vector{10, 15, 30}))});
        return found->second;
    }

    void writeTrip(int cdViag, int index, const PlannedTrip &p)
    {
        Way way = ways[p.route];
        // Swapping the ends and negating bend makes the reversed way trace the same physical arc.
        if (p.reversed) std::swap(way.from, way.to), way.bend = -way.bend;
        const size_t customer = size_t(random.below(int(c.customers.size())));
        const int cdCli = customerKey(customer);
        // The addressee depends only on the destination city's code modulo the addressee count, so
        // every trip into a city serves the same addressee.
        const size_t addressee = size_t(way.to->code) % c.addressees.size();
        // Distribution centres are shared per customer and city. Destination sites are shared per
        // city (first key element 0), and each customer still gets its own link.
        const int origin = target(distributionCentres, {customer, way.from->code},
                                  QStringLiteral("CD ") + cityUf(*way.from), CentroDistribuicao, cdCli,
                                  way.from->lat + 0.012, way.from->lon + 0.009, 300, cdCli);
        const double siteLat = way.to->lat - 0.011, siteLon = way.to->lon + 0.014;
        const int destination = target(sites, {0, way.to->code},
                                       QStringLiteral("%1 - %2").arg(QString::fromUtf8(c.addressees[addressee]), cityUf(*way.to)),
                                       Cliente, QVariant(), siteLat, siteLon, 250, cdCli);

        const double km = way.km();
        // Drive time is the km at 62 km/h plus 1.5 hours: 310 km gives 6.5 hours, or 23400
        // seconds.
        const qint64 drive = qint64((km / 62.0 + 1.5) * 3600);
        const QDateTime start = p.start;
        const QDateTime arrival = start.addSecs(drive);
        std::vector<Event> events = tripEvents(way, p.route, start, drive, origin, destination, cdCli);
        std::erase_if(events, [](const Event &e) { return e.at > demoNow; });
        // A trip counts as finished only when its last remaining event is Fim.
        const bool finished = !events.empty() && events.back().code == Fim;

        const int cdMonit = c.keyBase + 10000 + index;
        // The planned start is 0 to 90 minutes before the actual one, and the planned end 60
        // minutes before to 120 minutes after the computed arrival.
        viagem.add({cdViag, cdCli, vehicleKey(p.vehicle), cdMonit, way.name(),
                    stamp(start.addSecs(-60 * random.between(0, 90))), stamp(arrival.addSecs(60 * random.between(-60, 120))),
                    stamp(start), finished ? stamp(events.back().at) : QVariant()});
        // Monitoring opens 30 minutes before the start and, when finished, closes 10 minutes after
        // the last event. CDOP is 1-based within c.operators.
        monitoracao.add({cdMonit, cdViag, vehicleKey(p.vehicle), plates[size_t(p.vehicle)], stamp(start.addSecs(-1800)),
                         finished ? stamp(events.back().at.addSecs(600)) : QVariant(), finished ? 0 : 1,
                         1 + random.below(int(c.operators.size()))});
        viagMonit.add({cdViag, cdMonit});
        for (const Event &e : events) writeEvent(e, cdViag, cdMonit);
        // An unfinished trip passes an invalid arrival, which suppresses its arrival and delivery
        // checkpoints and its handling note.
        writeDocuments(cdViag, cdCli, addressee, way, start, finished ? arrival : QDateTime(), siteLat, siteLon);
    }

    std::vector<Event> tripEvents(const Way &way, size_t route, const QDateTime &start, qint64 drive, int origin,
                                  int destination, int cdCli)
    {
        std::vector<Event> events;
        events.push_back({start, Inicio, origin, way.at(0)});
        events.push_back({start.addSecs(60 * random.between(10, 40)), SaidaAlvo, origin, way.at(0.003)});
        int weights = 0;
        for (const EventType &t : eventTypes) weights += t.weight;
        // Draws 0 to 33 candidate fractions in [0.04, 0.93) and sorts them, so events on the way
        // come out in order along the route.
        const int wanted = random.between(0, 33);
        std::vector<double> at;
        for (int i = 0; i < wanted; ++i) at.push_back(random.within(0.04, 0.93));
        std::sort(at.begin(), at.end());
        QDateTime silentUntil;   // nothing is heard from a vehicle between losing and regaining the signal
        std::set<int> stopsMade;
        // Stops once wanted events follow the first two. A signal loss adds two events, so fewer
        // candidates may be used.
        for (size_t i = 0; i < at.size() && events.size() < size_t(wanted) + 2; ++i) {
            int roll = random.below(weights);
            // Weighted pick: subtract each weight until roll goes negative. Roll 20 passes planned
            // stop (8) and unplanned stop (10), leaving 2, and lands on route deviation (6).
            // Zero-weight types are stepped over.
            const EventType *type = std::begin(eventTypes);
            while ((roll -= type->weight) >= 0) ++type;
            const QDateTime when = start.addSecs(qint64(at[i] * double(drive)));
            // Candidates inside a signal gap are dropped, after their type was already drawn.
            if (silentUntil.isValid() && when <= silentUntil) continue;
            Event e{when, type->code, 0, way.at(at[i])};
            switch (type->code) {
            case ParadaProgramada: {
                // At most one planned stop per half of the trip, placed at 0.35 or 0.70 of the way
                // whatever the drawn fraction. A second pick in the same half is skipped.
                const int stop = at[i] < 0.5 ? 1 : 2;
                if (!stopsMade.insert(stop).second) continue;
                const auto where = way.at(stop * 0.35);
                e.where = where;
                // The station is shared per route and stop, and named with brand (route + stop) %
                // 5 and the city nearest the stop.
                e.target = target(stations, {route, stop},
                                  QStringLiteral("%1 - %2").arg(QString::fromUtf8(stationBrands[(route + size_t(stop)) % stationBrands.size()]),
                                                                cityUf(nearestCity(where.first, where.second))),
                                  Posto, QVariant(), where.first, where.second, 150, cdCli);
                break;
            }
            case ParadaNaoProgramada: if (random.chance(0.2)) e.positionKind = 2; break;
            // Deviations are pushed 0.05 to 0.15 degrees off the way, to either side.
            case Desvio: e.where = way.at(at[i], random.within(0.05, 0.15) * (random.chance(0.5) ? 1 : -1)); break;
            case Excesso: if (random.chance(0.15)) e.positionKind = 3; break;
            // The loss position is 10 to 20 minutes old when reported. The return follows 15 to 90
            // minutes later, at the fraction advanced by the gap's share of the drive, capped at
            // 0.95. A 3600-second gap on a 23400-second drive adds about 0.154.
            case PerdaSinal: {
                e.positionLead = 60 * random.between(10, 20);
                const qint64 gap = 60 * random.between(15, 90);
                Event back{when.addSecs(gap), RetornoSinal, 0, way.at(std::min(0.95, at[i] + double(gap) / double(drive)))};
                back.positionKind = 1;
                back.positionLead = 60 * random.between(2, 10);
                back.receivedAfter = back.positionLead;
                silentUntil = back.at;
                // The loss is pushed here, and e becomes the return, which the push below adds.
                // silentUntil then drops candidates up to the return.
                events.push_back(e);
                e = back;
                break;
            }
            default: break;
            }
            events.push_back(e);
        }
        const QDateTime arrival = start.addSecs(drive);
        // The destination is entered 5 to 20 minutes before arrival.
        events.push_back({arrival.addSecs(-60 * random.between(5, 20)), EntradaAlvo, destination, way.at(0.998)});
        events.push_back({arrival, Chegada, destination, way.at(1)});
        events.push_back({arrival.addSecs(60 * random.between(60, 240)), Fim, destination, way.at(1)});
        // Stable sort, so events with equal times keep the order they were pushed in.
        std::stable_sort(events.begin(), events.end(), [](const Event &a, const Event &b) { return a.at < b.at; });
        return events;
    }

    void writeEvent(const Event &e, int cdViag, int cdMonit)
    {
        // The position and the event share this key.
        const int key = c.keyBase + 20000 + ++eventCount;
        const QDateTime positionAt = e.at.addSecs(-e.positionLead);
        // With the default lead and delay, the position is 20 seconds before the event and
        // received 5 to 14 seconds before it, and it is included 1 second after receipt.
        const QDateTime received = positionAt.addSecs(e.receivedAfter + random.between(0, 9));
        const auto [lat, lon] = e.where;
        const bool ignitionOff = e.code == IgnicaoDesligada || e.code == ParadaProgramada || e.code == Fim;
        position.add({key, cdMonit, cdViag, stamp(positionAt), stamp(received), stamp(received.addSecs(1)), lat, lon,
                      ignitionOff ? 0 : 1, e.positionKind, nearestCity(lat, lon).code});
        const EventType &type = eventType(e.code);
        // Macro types get message keys from keyBase + 80000, and alert types get non-conformity
        // keys from keyBase + 90000.
        monitEvt.add({key, cdMonit, cdViag, e.code, stamp(e.at), key, e.target ? QVariant(e.target) : QVariant(),
                      type.macro ? QVariant(c.keyBase + 80000 + ++messages) : QVariant(),
                      type.alert ? QVariant(c.keyBase + 90000 + ++nonConformities) : QVariant()});
    }

    void writeDocuments(int cdViag, int cdCli, size_t addressee, const Way &way, const QDateTime &start,
                        const QDateTime &arrival, double siteLat, double siteLon)
    {
        // Writes 1 to 3 documents per trip, keyed from keyBase + 60000.
        const int count = random.between(1, 3);
        for (int n = 0; n < count; ++n) {
            const int cdDoc = c.keyBase + 60000 + ++documents;
            // The vehicle reaches the customer 150 to 300 minutes before the start. Loading begins
            // 20 to 50 minutes later and ends 15 to 40 minutes before the start.
            const QDateTime arrived = start.addSecs(-60 * random.between(150, 300));
            const QDateTime loading = arrived.addSecs(60 * random.between(20, 50));
            const QDateTime loaded = start.addSecs(-60 * random.between(15, 40));
            const QString addresseeName = QString::fromUtf8(c.addressees[addressee]);
            // The PFJ key is filled 60% of the time, FLSITUACAO is 10 in 5% of documents and 1
            // otherwise, and the third control number appears 30% of the time.
            document.add({cdDoc, QStringLiteral("NF %1").arg(random.between(10000000, 99999999)), cdCli,
                          random.chance(0.6) ? QVariant(addresseeKey(addressee)) : QVariant(),
                          addresseeName + QStringLiteral(" - ") + cityUf(*way.to),
                          stamp(arrived), stamp(loading), stamp(loaded), stamp(start),
                          siteLat + random.within(-0.002, 0.002), siteLon + random.within(-0.002, 0.002),
                          random.chance(0.05) ? 10 : 1,
                          QStringLiteral("PED-%1").arg(random.between(100000, 999999)),
                          QStringLiteral("ROM-%1").arg(random.between(10000, 99999)),
                          random.chance(0.3) ? QVariant(QStringLiteral("LOTE-%1").arg(random.between(1000, 9999))) : QVariant(),
                          arrival.isValid() && random.chance(0.7) ? QVariant(QString::fromUtf8(random.pick(handlingNotes))) : QVariant()});
            docsViagem.add({cdDoc, cdViag});
            const QString origin = cityUf(*way.from), destination = cityUf(*way.to);
            // place refers to origin or destination, which outlive steps.
            struct Step { const char *kind; QDateTime at; const QString &place; };
            const Step steps[] = {
                {"Documento incluído", arrived.addSecs(-3600 * random.between(2, 20)), origin},
                {"Chegada no cliente", arrived, origin},
                {"Início de carregamento", loading, origin},
                {"Fim de carregamento", loaded, origin},
                {"Saída do cliente", start, origin},
                {"Chegada no destinatário", arrival, destination},
                {"Entrega realizada", arrival.isValid() ? arrival.addSecs(60 * random.between(40, 200)) : QDateTime(), destination},
            };
            for (const Step &s : steps) {
                // Steps with invalid times or times after demoNow are skipped, so unfinished trips
                // record no arrival or delivery.
                if (!s.at.isValid() || s.at > demoNow) continue;
                checkpoint.add({c.keyBase + 70000 + ++checkpoints, cdDoc, QString::fromUtf8(s.kind), stamp(s.at), s.place,
                                QString::fromUtf8(random.pick(c.operators))});
            }
        }
    }

    const DemoCentre &c;
    Random random;
    Rows viagem, monitoracao, viagMonit, monitEvt, position, alvo, alvoCliente, pfj, reference, document, docsViagem, checkpoint;
    std::vector<Way> ways;
    std::vector<QString> plates;
    // Target caches: distribution centres keyed by (customer, city code), sites by (0, city code),
    // stations by (route, stop).
    std::map<std::pair<size_t, int>, int> distributionCentres, sites, stations;
    // Target and customer pairs already written to ALVOCLIENTE.
    std::set<std::pair<int, int>> linked;
    std::set<int> referencedCities;
    // Running counts behind the generated keys.
    int references = 0, eventCount = 0, messages = 0, nonConformities = 0, documents = 0, checkpoints = 0;
    size_t targets = 0;
};
} // namespace

void writeDemoTrips(sqlite3 *db, const DemoCentre &centre)
{
    exec(db, QStringLiteral("BEGIN"));
    CentreWriter(db, centre).run();
    // writeDemoHistory runs inside the same transaction, after every trip row is added.
    writeDemoHistory(db, centre);
    exec(db, QStringLiteral("COMMIT"));
}

} // namespace brevio::sim
