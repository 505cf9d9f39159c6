/*
 * Runs the event list and history statements against the demo centre's trips and plates, and
 * checks that each demo database sees only its own trips and fleet. DemoTest shares one demo
 * server for the whole suite through DemoCentreTest and only adapts domain to C strings. The two
 * configuration tests work on fresh temporary directories instead. One calls pointDemoAt twice
 * while a reader still holds the first file open. The other launches the standalone simulator and
 * compares the port on its first output line with the port in brevio.INI.
 */
#include "fixture.h"
#include "statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace brevio::sim::test {
namespace {

// The demo's well-known trips and plates, as sim/README.md lists them.
class DemoTest : public DemoCentreTest {
protected:
    // Forwards to the QString overload, which records a test failure, not an exception, if the
    // connection is refused.
    static std::unique_ptr<Odbc> domain(const char *login, const char *password, const char *database)
    {
        return DemoCentreTest::domain(QLatin1String(login), QLatin1String(password), QLatin1String(database));
    }
};

// One call to the event list: its four parameters (trip, plate, from, to), the exact row count,
// and, when not null, the DSEVENTO expected on the first and last rows.
struct Search {
    std::vector<Param> params;
    int events;
    const char *first, *last; ///< DSEVENTO of the first and the last row, when the range holds whole trips
};

TEST_F(DemoTest, WellKnownTripsAndPlatesOfTheMainDomain)
{
    // A trip search leaves plate and dates empty; a plate search leaves the trip empty and gives
    // November's range. The ABC1234 range cuts through trips, so its end rows are left unchecked
    // (nullptr).
    const Search searches[] = {
        {{QStringLiteral("1001"), {}, {}, {}}, 18, "Início de viagem", "Fim de viagem"},
        {{{}, QStringLiteral("ABC1D23"), QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("2026-11-30 23:59:59")}, 132,
         "Início de viagem", "Fim de viagem"},
        {{{}, QStringLiteral("ABC1234"), QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("2026-11-30 23:59:59")}, 133,
         nullptr, nullptr},
    };
    auto odbc = domain("brevio", "Araucaria-2024", "centro");
    for (const Search &s : searches) {
        ASSERT_TRUE(call(*odbc, principal, s.params)) << odbc->diagnostics().toStdString();
        const auto rows = odbc->fetchAll();
        ASSERT_EQ(int(rows.size()), s.events);
        // Column 6 is compared as text, so the order check holds only while its values are
        // fixed-width times that sort lexically.
        for (size_t i = 1; i < rows.size(); ++i) EXPECT_LE(rows[i - 1][6], rows[i][6]) << "in event time order";
        if (s.first) {
            EXPECT_EQ(rows.front()[0], QString::fromUtf8(s.first));
            EXPECT_EQ(rows.back()[0], QString::fromUtf8(s.last));
        }
    }
    // Trip 1001 again, to read columns 18 and 19 of its first row: the route text and its starting
    // city.
    ASSERT_TRUE(call(*odbc, principal, {QStringLiteral("1001"), {}, {}, {}}));
    const auto trip = odbc->fetchAll();
    EXPECT_EQ(trip.front()[18], QStringLiteral("São Paulo/SP - Curitiba/PR"));
    EXPECT_EQ(trip.front()[19], QStringLiteral("São Paulo/SP"));

    // The first trip carries documents with their checkpoint history.
    ASSERT_TRUE(call(*odbc, QStringLiteral("CheckPointDoc"), {160001}));
    // Seven checkpoints are expected; the '|' on both sides of each match keeps a longer field
    // from satisfying it.
    const QStringList checkpoints = joined(odbc->fetchAll());
    ASSERT_EQ(checkpoints.size(), 7);
    EXPECT_TRUE(checkpoints.front().contains(QStringLiteral("|Documento incluído|"))) << checkpoints.front().toStdString();
    EXPECT_TRUE(checkpoints.back().contains(QStringLiteral("|Entrega realizada|"))) << checkpoints.back().toStdString();
}

TEST_F(DemoTest, EachDomainHasItsOwnTripsAndFleet)
{
    struct Domain { const char *login, *password, *database, *trip, *plate; };
    const Domain domains[] = {
        {"ipe_consulta", "IpeAmarelo#7", "ipe", "2001", "NEX1E45"},
        {"jacaranda_gr", "Jacaranda*Roxo3", "jacaranda", "3001", "JCR3A71"},
    };
    // Each domain must find its own trip and plate, but never the main domain's trip 1001 or plate
    // ABC1D23, even over a range wider than its own September search.
    for (const Domain &d : domains) {
        SCOPED_TRACE(d.database);
        // A fresh connection per domain, since the database is fixed when connecting.
        auto odbc = domain(d.login, d.password, d.database);
        ASSERT_TRUE(call(*odbc, principal, {QString::fromLatin1(d.trip), {}, {}, {}}));
        EXPECT_FALSE(odbc->fetchAll().empty());
        ASSERT_TRUE(call(*odbc, principal, {QStringLiteral("1001"), {}, {}, {}}));
        EXPECT_TRUE(odbc->fetchAll().empty());
        ASSERT_TRUE(call(*odbc, principal, {{}, QString::fromLatin1(d.plate), QStringLiteral("2026-09-01 00:00:00"),
                                            QStringLiteral("2026-09-30 23:59:59")}));
        EXPECT_FALSE(odbc->fetchAll().empty());
        ASSERT_TRUE(call(*odbc, principal, {{}, QStringLiteral("ABC1D23"), QStringLiteral("2026-09-01 00:00:00"),
                                            QStringLiteral("2026-12-31 23:59:59")}));
        EXPECT_TRUE(odbc->fetchAll().empty());
    }
}

// The history's well-known searches (sim/README.md, "The trip history").
TEST_F(DemoTest, HistoryOfTheFirstTripThePlateWithTwoMonitoringsAndTheLongTrip)
{
    auto odbc = domain("brevio", "Araucaria-2024", "centro");
    // Appends the six kind switches to the criteria: positions as given, and every other kind on.
    // It then calls CheckPoint and returns all rows.
    auto history = [&](std::vector<Param> criteria, int positions) {
        for (int kind : {positions, 1, 1, 1, 1, 1}) criteria.push_back(kind);
        EXPECT_TRUE(call(*odbc, QStringLiteral("CheckPoint"), criteria)) << odbc->diagnostics().toStdString();
        return odbc->fetchAll();
    };
    // Counts the rows whose given column equals the value exactly, comparing as UTF-8 text.
    auto count = [](const std::vector<QStringList> &rows, int column, const char *value) {
        return std::count_if(rows.begin(), rows.end(), [&](const QStringList &r) { return r[column] == QString::fromUtf8(value); });
    };

    const auto trip = history({QStringLiteral("1001"), {}, {}, {}}, 1);
    EXPECT_EQ(trip.size(), 143u);
    // Column 1 must not increase, compared as text: newest event first.
    for (size_t i = 1; i < trip.size(); ++i) EXPECT_GE(trip[i - 1][1], trip[i][1]) << "newest first";
    for (const char *kind : {"CHECK POINT", "POSIÇÃO", "ALERTA", "MENSAGEM RECEBIDA", "MACRO RECEBIDA", "EVENTO RECEBIDO",
                             "MENSAGEM ENVIADA"})
        EXPECT_GT(count(trip, 2, kind), 0) << kind;
    // Among the rows whose kind contains 'ENVIAD' (sent messages, commands, macros, NCs), each
    // value of column 24 from 0 to 5, and NULL, appears exactly once.
    for (const char *state : {"0", "1", "2", "3", "4", "5", "NULL"})
        EXPECT_EQ(std::count_if(trip.begin(), trip.end(), [&](const QStringList &r) {
                      return r[2].contains(QStringLiteral("ENVIAD")) && r[24] == QLatin1String(state); }), 1) << state;
    // Every one of the 143 rows is labelled ATUAL in column 27, so all of trip 1001's records fall
    // on its current monitoring.
    EXPECT_EQ(count(trip, 27, "ATUAL"), qsizetype(trip.size()));

    // Positions are off here (0); early December's range must still reach both a current and an
    // earlier monitoring of this plate.
    const auto plate = history({{}, QStringLiteral("ABC1234"), QStringLiteral("2026-12-01 00:00:00"),
                                QStringLiteral("2026-12-12 23:59:59")}, 0);
    EXPECT_GT(count(plate, 27, "ATUAL"), 0);
    EXPECT_GT(count(plate, 27, "MONIT. HISTÓRICO"), 0);

    // Only bounds are checked for the long trip: between 100,800 and 101,500 rows.
    const auto longTrip = history({QStringLiteral("1390"), {}, {}, {}}, 1);
    EXPECT_GT(longTrip.size(), 100800u);
    EXPECT_LT(longTrip.size(), 101500u);
}

// Whoever reads the configuration file while the server rewrites it gets a whole file, the old one or the new.
TEST(DemoConfiguration, IsReplacedWholeNeverRewrittenInPlace)
{
    // Shows the file is replaced, not rewritten. A handle opened before the second pointDemoAt
    // still reads the first port, while a fresh open reads the second.
    QTemporaryDir dir;
    createDatabase(dir.path(), QStringLiteral("centro"), QStringLiteral("brevio"), QStringLiteral("x"));
    pointDemoAt(dir.path(), QStringLiteral("127.0.0.1,1111"));
    QFile reader(QDir(dir.path()).filePath(QStringLiteral("brevio.INI")));
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    pointDemoAt(dir.path(), QStringLiteral("127.0.0.1,2222"));
    // The expected lines end in CRLF and include the login and alias written by createDatabase,
    // not only the server address.
    EXPECT_TRUE(reader.readAll().contains("SERVIDOR=127.0.0.1,1111\r\nUSUARIO=brevio\r\nALIASNAME=centro\r\n"));
    QFile current(reader.fileName());
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_TRUE(current.readAll().contains("SERVIDOR=127.0.0.1,2222"));
}

// Scripts copy the configuration file once the server says it listens: by then the file names this run.
TEST(DemoConfiguration, IsInPlaceWhenTheServerSaysItListens)
{
    QTemporaryDir dir;
    writeDemo(dir.path());
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("brevio.INI"));
    QFile stale(ini);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The stale file names port 1. By the time the listening line appears, it must name the port
    // actually bound.
    stale.write("SERVIDOR=127.0.0.1,1\r\n");
    stale.close();

    QProcess sim;
    sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/brevio-centre-sim"),
              {QStringLiteral("--demo"), dir.path(), QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(sim.waitForStarted());
    // Waits until a whole line can be read, or until 30 seconds pass without output.
    while (!sim.canReadLine() && sim.waitForReadyRead(30000)) {}
    const QString line = QString::fromLatin1(sim.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith(QLatin1String("brevio-centre-sim listening on 127.0.0.1:"))) << line.toStdString();
    QFile config(ini);
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_TRUE(config.readAll().contains("SERVIDOR=127.0.0.1," + line.section(u':', -1).toLatin1() + "\r\n"));
    // The simulator runs until terminated; waitForFinished confirms it exited.
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished());
}

} // namespace
} // namespace brevio::sim::test
