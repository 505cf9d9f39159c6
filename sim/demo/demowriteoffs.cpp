#include "sim/database.h"
#include "sim/demo/demodata.h"
#include "sim/rows.h"

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <cmath>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace brevio::sim {

namespace {
// A delivery or stop event at a target, with the target's square as the documents statement draws it.
struct TargetEvent {
    int trip, code, position, target, radius;
    QString dtPos;
    double lat, lon;            ///< the event's own position
    double centreLat, centreLon;
};

constexpr int chegada = 2, fim = 3, paradaProgramada = 10;

std::vector<TargetEvent> targetEvents(sqlite3 *db)
{
    sqlite3_stmt *stmt = nullptr;
    const char *query =
        "SELECT E.CDVIAG, E.CDEVENTO, E.CDPOS, A.CDALVO, A.VLRAIO, P.DTPOS, P.VLLAT, P.VLLONG, A.VLLATCENTRO, A.VLLONGCENTRO"
        "  FROM MONITEVT E JOIN MONITHISTPOS P ON P.CDPOS = E.CDPOS JOIN ALVO A ON A.CDALVO = E.CDALVO"
        " WHERE E.CDEVENTO IN (2, 3, 10) ORDER BY E.CDVIAG, E.DTEVT, E.CDMONITEVT";
    if (sqlite3_prepare_v2(db, query, -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<TargetEvent> events;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        events.push_back({sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1), sqlite3_column_int(stmt, 2),
                          sqlite3_column_int(stmt, 3), sqlite3_column_int(stmt, 4),
                          QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 5))),
                          sqlite3_column_double(stmt, 6), sqlite3_column_double(stmt, 7), sqlite3_column_double(stmt, 8),
                          sqlite3_column_double(stmt, 9)});
    sqlite3_finalize(stmt);
    return events;
}

// The trip's documents at the event's target that are not cancelled, by number.
std::vector<std::pair<int, QString>> deliveredDocuments(sqlite3 *db, const TargetEvent &e, double half)
{
    sqlite3_stmt *stmt = nullptr;
    const char *query = "SELECT DC.CDDOC, DC.NRDOC FROM DOCSCLIENTE DC JOIN DOCSVIAGEM DV ON DV.CDDOC = DC.CDDOC"
                        " WHERE DV.CDVIAG = ?1 AND abs(DC.VLLAT - ?2) <= ?4 AND abs(DC.VLLONG - ?3) <= ?4"
                        " AND DC.FLSITUACAO = 1 ORDER BY DC.CDDOC";
    if (sqlite3_prepare_v2(db, query, -1, &stmt, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_bind_int(stmt, 1, e.trip);
    sqlite3_bind_double(stmt, 2, e.centreLat);
    sqlite3_bind_double(stmt, 3, e.centreLon);
    sqlite3_bind_double(stmt, 4, half);
    std::vector<std::pair<int, QString>> documents;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        documents.emplace_back(sqlite3_column_int(stmt, 0), QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 1))));
    sqlite3_finalize(stmt);
    return documents;
}

// The documents statement's square: the centre kept to ten decimal places, the half-side to five.
QVariant stamp(const QDateTime &t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

qint64 units10(double v) { return std::llround(v * 1e10L); }
qint64 halfUnits10(int radius) { return std::llround(radius * 1e5L / 105984) * 100000; }
double degrees(qint64 units) { return double(units) / 1e10; }

class WriteOffWriter {
public:
    WriteOffWriter(sqlite3 *db, const DemoCentre &c)
        : db(db), c(c), random(c.seed ^ 0x5eedu),
          document(db, "DOCSCLIENTE", "CDDOC, NRDOC, CDCLI, CDPFJ, DSNOME, DTCHEGADACLI, DTSAIDACLI, VLLAT, VLLONG, FLSITUACAO"),
          docsViagem(db, "DOCSVIAGEM", "CDDOC, CDVIAG"),
          checkpoint(db, "HISTCHECKPOINTDOC", "ID, CDDOC, DSCAMPO, DATA, DSTIPO, DSOPERADOR"),
          writeOff(db, "HISTBAIXADOCUMENTO", "ID, CDVIAG, CDDOC, NRDOC, DTPOS, VLLAT, VLLONG, VLRAIO, CDALVO, DSEVENTOOCORRIDO")
    {
    }

    void run()
    {
        for (const TargetEvent &e : targetEvents(db)) {
            const int index = e.trip - c.tripBase;
            if (e.code == chegada) arrival(e, index);
            else if (e.code == paradaProgramada) stop(e, index);
            else if (e.code == fim && index % 5 == 0) proofOfDelivery(e, index);
        }
    }

private:
    // A position time whose milliseconds fall on a datetime tick of its own: .003, .007 or .000.
    QString withMilliseconds(const TargetEvent &e, int msec)
    {
        const QString moment = e.dtPos.left(20) + QStringLiteral("%1").arg(msec, 3, 10, QLatin1Char('0'));
        exec(db, QStringLiteral("UPDATE MONITHISTPOS SET DTPOS = '%1' WHERE CDPOS = %2").arg(moment).arg(e.position));
        return moment;
    }

    // At the receiver's site: the trip's documents are written off at the arrival, one of them twice on every
    // fourth trip; around the site, documents just outside the square, on its edge, of no situation, cancelled,
    // and of the next trip, each on some of the trips (all of them on a domain's first trip).
    void arrival(const TargetEvent &e, int index)
    {
        const QString moment = withMilliseconds(e, std::vector{3, 7, 0}[size_t(index % 3)]);
        const qint64 half = halfUnits10(e.radius);
        const std::vector<std::pair<int, QString>> delivered = deliveredDocuments(db, e, degrees(half));
        if (index % 10 != 9)
            for (size_t i = 0; i < delivered.size(); ++i)
                for (int copy = 0; copy < (i == 0 && index % 4 == 0 ? 2 : 1); ++copy)
                    writeOff.add({c.keyBase + 40000 + ++writeOffs, e.trip, delivered[i].first, delivered[i].second, moment,
                                  e.lat, e.lon, e.radius, e.target, QStringLiteral("Documento baixado na chegada ao destinatário")});
        const qint64 lat = units10(e.centreLat), lon = units10(e.centreLon);
        if (index % 2 == 0) addDocument(e.trip, moment, degrees(lat + half + 3000000), degrees(lon), 1, true, "Fora do raio");
        if (index % 5 == 0) addDocument(e.trip, moment, degrees(lat - half), degrees(lon + half / 2), 1, true, "Na borda do raio");
        if (index % 7 == 0) addDocument(e.trip, moment, degrees(lat + half / 3), degrees(lon), QVariant(), false, "Sem situação");
        if (index % 6 == 0) addDocument(e.trip, moment, degrees(lat), degrees(lon - half / 3), 10, false, "Cancelada");
        if (index % 8 == 0) addDocument(e.trip + 1, moment, degrees(lat - half / 4), degrees(lon), 1, false, "Da viagem seguinte");
    }

    // At a fuel station on every third trip: a document delivered there, written off at the stop.
    void stop(const TargetEvent &e, int index)
    {
        const QString moment = withMilliseconds(e, index % 2 == 0 ? 7 : 0);
        if (index % 3 != 0) return;
        const int cdDoc = addDocument(e.trip, moment, e.centreLat + 0.0004, e.centreLon - 0.0003, 1, false, "Entrega no posto");
        writeOff.add({c.keyBase + 40000 + ++writeOffs, e.trip, cdDoc, lastNumber, moment, e.lat, e.lon, e.radius, e.target,
                      QStringLiteral("Documento baixado em parada programada")});
    }

    // The proof of delivery arrives with the end of the trip, at a whole second.
    void proofOfDelivery(const TargetEvent &e, int index)
    {
        const QString moment = withMilliseconds(e, 0);
        const auto delivered = deliveredDocuments(db, e, degrees(halfUnits10(e.radius)));
        if (delivered.empty() || index % 10 == 9) return;
        writeOff.add({c.keyBase + 40000 + ++writeOffs, e.trip, delivered[0].first, delivered[0].second, moment, e.lat, e.lon,
                      e.radius, e.target, QStringLiteral("Comprovante de entrega recebido")});
    }

    // A document with its customer's name on it; the addressee's register key, when wanted, has no row in
    // CADASTROPFJ, so the name on the document shows. Most get two checkpoint rows.
    int addDocument(int trip, const QString &moment, double lat, double lon, const QVariant &situation,
                    bool unregisteredAddressee, const char *note)
    {
        const QDateTime arrived = QDateTime::fromString(moment.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        const QDateTime included = arrived.addSecs(-3600 * int(6 + random() % 30));
        const int cdDoc = c.keyBase + 64000 + ++documents;
        lastNumber = QStringLiteral("NF %1").arg(10000000 + int(random() % 90000000u));
        document.add({cdDoc, lastNumber, QVariant(), unregisteredAddressee ? QVariant(c.keyBase + 99) : QVariant(),
                      QStringLiteral("%1 (%2)").arg(QString::fromUtf8(c.addressees[size_t(documents) % c.addressees.size()]),
                                                    QString::fromUtf8(note)),
                      stamp(included.addSecs(1800)), stamp(included.addSecs(5400)), lat, lon, situation});
        docsViagem.add({cdDoc, trip});
        if (documents % 4 != 0)
            for (const auto &[kind, at] : {std::pair{"Documento incluído", included}, std::pair{"Chegada no destinatário", arrived}})
                checkpoint.add({c.keyBase + 78000 + ++checkpoints, cdDoc, QString::fromUtf8(kind), stamp(at),
                                QString::fromUtf8(note), QString::fromUtf8(c.operators[size_t(checkpoints) % c.operators.size()])});
        return cdDoc;
    }

    sqlite3 *db;
    const DemoCentre &c;
    std::mt19937 random;
    Rows document, docsViagem, checkpoint, writeOff;
    QString lastNumber;
    int documents = 0, checkpoints = 0, writeOffs = 0;
};
} // namespace

void writeDemoWriteOffs(sqlite3 *db, const DemoCentre &centre)
{
    exec(db, QStringLiteral("BEGIN"));
    WriteOffWriter(db, centre).run();
    exec(db, QStringLiteral("COMMIT"));
}

} // namespace brevio::sim
