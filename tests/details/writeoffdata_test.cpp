/*
 * Opens the DocumentosEncontrados and OcorreuBaixa result sets directly against a simulated
 * centre, setting parameters as the refresh rules set them. It checks the rows, the display
 * columns and the requests the server logged. The data puts documents at the edges of the search
 * squares around the position (-23.5, -46.625) and around target 30. It adds targets missing a
 * radius or a centre, or with a centre too large for the column, and stamps write-offs at
 * milliseconds that datetime stores only as thirds of hundredths. The last test checks the
 * simulated server's datetime comparison, which the write-off tests rely on.
 */
#include "centrefixture.h"
#include "data/chains.h"
#include "data/connection.h"
#include "data/dataerror.h"
#include "details/checkpointdocfields.h"
#include "details/writeofffields.h"
#include "sim/functions.h"
#include "sql/statement.h"

namespace brevio::test {
namespace {

// The centre's name, used to create it and as the login's database.
const QString centre = QStringLiteral("centro");

// Trip 1001 (customer 40) with documents around the position (-23.5, -46.625) and around target 30,
// whose centre is (-23.6, -46.7) and radius 250 m; its write-offs stamped at 2026-11-03 10:15:30 and nearby.
class WriteOffDataTest : public CentreTest {
protected:
    void SetUp() override
    {
        startCentre(centre, QStringLiteral("operador"), QStringLiteral("Senha-Forte1"));
        // Target 31 is absent from ALVO, document 7 belongs to trip 1002, and write-offs 1, 2 and
        // 7 differ only in ID and letter case.
        sim::execute(dir.path(), centre, QStringLiteral(
            "INSERT INTO CADASTROPFJ (CDPFJ, DSNOME) VALUES (9, 'Atacadão Paulista Ltda');"
            "INSERT INTO ALVO (CDALVO, DSNOMEALVO, CDPFJ, VLLATCENTRO, VLLONGCENTRO, VLRAIO) VALUES"
            " (30, 'CD Vila Maria', 9, -23.6, -46.7, 250), (32, 'Sem raio', NULL, -23.5, -46.625, NULL),"
            " (33, 'Sem centro', NULL, NULL, -46.625, 500), (34, 'Posto Graal', NULL, -23.5, -46.625, 1000),"
            " (35, 'Fora de escala', NULL, 123456.0, -46.625, 1000);"
            "INSERT INTO ALVOCLIENTE (CDALVO, CDCLI, VLTEMPOMINBAIXADOC) VALUES (30, 40, 15);"
            "INSERT INTO DOCSCLIENTE (CDDOC, NRDOC, CDPFJ, DSNOME, VLLAT, VLLONG, FLSITUACAO, DTCHEGADACLI) VALUES"
            " (1, 'NF perto', 9, 'Nome no documento', -23.5001, -46.6251, 1, '2026-11-03 08:30:00.000'),"
            " (2, 'NF longe', 99, 'Mercado Bom Preço', -23.505, -46.63, 1, NULL),"
            " (3, 'NF borda', NULL, 'Casa das Rações', -23.50944, -46.625, 0, NULL),"
            " (4, 'NF fora', NULL, 'Fora', -23.50945, -46.625, 1, NULL),"
            " (5, 'NF cancelada', NULL, 'Cancelada', -23.5002, -46.625, 10, NULL),"
            " (6, 'NF sem situação', NULL, 'Nula', -23.5003, -46.625, NULL, NULL),"
            " (7, 'NF outra viagem', NULL, 'Outra', -23.5004, -46.625, 1, NULL),"
            " (8, 'NF canto', NULL, 'Canto', -23.509, -46.634, 1, NULL),"
            " (10, 'NF alvo borda', NULL, 'Alvo borda', -23.60236, -46.7, 1, NULL),"
            " (11, 'NF alvo fora', NULL, 'Alvo fora', -23.6024, -46.7, 1, NULL),"
            " (12, 'NF alvo centro', NULL, 'Alvo centro', -23.6, -46.7, 1, NULL),"
            // Only inside the square of -23.5505f (-23.550500869750977) because the batch rounds it to -23.5505008698.
            " (20, 'NF arredondada', NULL, 'Arredondada', -23.55994086978, -46.625, 1, NULL);"
            "INSERT INTO DOCSVIAGEM (CDDOC, CDVIAG) VALUES (1, 1001), (2, 1001), (3, 1001), (4, 1001), (5, 1001),"
            " (6, 1001), (7, 1002), (8, 1001), (10, 1001), (11, 1001), (12, 1001), (20, 1001);"
            "INSERT INTO HISTBAIXADOCUMENTO (ID, CDVIAG, NRDOC, DTPOS, VLLAT, VLLONG, VLRAIO, CDALVO, DSEVENTOOCORRIDO) VALUES"
            " (1, 1001, 'NF 1', '2026-11-03 10:15:30.003', -23.6, -46.7, 250, 30, 'Baixa no alvo'),"
            " (2, 1001, 'NF 1', '2026-11-03 10:15:30.003', -23.6, -46.7, 250, 30, 'Baixa no alvo'),"
            " (3, 1001, 'NF 2', '2026-11-03 10:15:30.007', -23.5, -46.625, 1000, 34, 'Baixa no posto'),"
            " (4, 1001, 'NF 3', '2026-11-03 10:15:30.000', -23.5, -46.625, 1000, NULL, 'Baixa sem alvo'),"
            " (5, 1002, 'NF 9', '2026-11-03 10:15:30.003', -23.5, -46.625, 1000, NULL, 'Outra viagem'),"
            " (6, 1001, 'NF 4', '2026-11-03 10:15:30.010', -23.5, -46.625, 1000, NULL, 'Centésimo'),"
            " (7, 1001, 'nf 1', '2026-11-03 10:15:30.003', -23.6, -46.7, 250, 30, 'BAIXA NO ALVO')"));
        // The login host comes from the server's port, which is known only after startCentre.
        connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server->port()), QStringLiteral("operador"),
                            QStringLiteral("Senha-Forte1"), centre);
        connection.connect();
        chains = std::make_unique<Chains>(&connection);
        // Field definitions are attached before either set is opened.
        documents()->setFields(documentosEncontradosFields());
        writeOffs()->setFields(ocorreuBaixaFields());
    }
    TVantClientDataSet *documents() const { return chains->dataSet(QStringLiteral("DocumentosEncontrados")); }
    TVantClientDataSet *writeOffs() const { return chains->dataSet(QStringLiteral("OcorreuBaixa")); }

    /// Opens the documents as the focus rule does, from an event's single-precision position.
    void openDocuments(int cdAlvo, float lat, float lon, int cdViag = 1001)
    {
        // The customer is always 40; the coordinates go through setAsFloat from single precision,
        // as an event's position does.
        TVantClientDataSet *ds = documents();
        ds->close();
        ds->paramByName(QStringLiteral("CDCLI")).setAsInteger(40);
        ds->paramByName(QStringLiteral("CDALVO")).setAsInteger(cdAlvo);
        ds->paramByName(QStringLiteral("VLLAT")).setAsFloat(lat);
        ds->paramByName(QStringLiteral("VLLONG")).setAsFloat(lon);
        ds->paramByName(QStringLiteral("CDVIAG")).setAsInteger(cdViag);
        ds->open();
    }
    QStringList column(TVantClientDataSet *ds, const char *field) const
    {
        QStringList out;
        // Each value becomes text, with a NULL reading as an empty string, as the CDPFJ column
        // shows.
        for (int row = 0; row < ds->recordCount(); ++row)
            out << ds->valueAt(row, ds->fieldIndex(QLatin1String(field))).toString();
        return out;
    }

    Connection connection;
    std::unique_ptr<Chains> chains;
};

TEST_F(WriteOffDataTest, DocumentsInsideTheSquareNearestFirst)
{
    struct Case {
        const char *what;
        int cdAlvo;
        float lat, lon;
        QStringList documents;
    };
    // The four trip 1001 documents inside the square around the event's position, nearest first.
    const QStringList aroundEvent = {"NF perto", "NF longe", "NF borda", "NF canto"};
    // Target 31 has no ALVO row, so it falls back to the event's position like target 0; a target
    // missing its radius or centre lists nothing.
    const Case cases[] = {
        // Half-side 1000 / 105984 = 0.0094353 kept as 0.00944: the edge at -23.50944 is in, -23.50945 is out;
        // cancelled, NULL situation and another trip's documents are not listed; the corner is, though beyond 1 km.
        {"no target", 0, -23.5f, -46.625f, aroundEvent},
        {"target not found", 31, -23.5f, -46.625f, aroundEvent},
        // 250 / 105984 = 0.0023588 kept as 0.00236; the event's own position plays no part.
        {"target", 30, -23.5f, -46.625f, {"NF alvo centro", "NF alvo borda"}},
        {"target with a NULL radius", 32, -23.5f, -46.625f, {}},
        {"target with a NULL centre", 33, -23.5f, -46.625f, {}},
        {"coordinate rounded to ten places", 0, -23.5505f, -46.625f, {"NF arredondada"}},
        {"another trip", 0, -23.5f, -46.625f, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        server->clearReceived();
        // Only the "another trip" case asks for trip 1003, to which no document is linked.
        openDocuments(c.cdAlvo, c.lat, c.lon, qstrcmp(c.what, "another trip") == 0 ? 1003 : 1001);
        EXPECT_EQ(column(documents(), "NRDOC"), c.documents);

        const auto received = server->received();
        // One open sends exactly one request.
        ASSERT_EQ(received.size(), 1u);
        EXPECT_EQ(received[0].text, sql::toPositional(sql::statementText(QStringLiteral("DocumentosEncontrados")), true).text);
        ASSERT_EQ(received[0].params.size(), 5u);
        // The declared types in parameter order: customer, target, latitude, longitude, trip.
        const QStringList types = {"INT", "INT", "FLOAT", "FLOAT", "INT"};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(received[0].params[i].declaredType.toUpper(), types[qsizetype(i)]) << i;
        EXPECT_EQ(received[0].params[1].value, c.cdAlvo);
        // The single-precision coordinate travels widened exactly, with no rounding of its own.
        EXPECT_EQ(received[0].params[2].value.toDouble(), double(c.lat));
    }
}

TEST_F(WriteOffDataTest, DocumentRowsCarryTheAddresseeDistanceAndDisplayCoordinates)
{
    // Target 0 at the event's position gives the four rows of aroundEvent.
    openDocuments(0, -23.5f, -46.625f);
    EXPECT_EQ(column(documents(), "DESTINATARIO"),
              QStringList({"Atacadão Paulista Ltda", "Mercado Bom Preço", "Casa das Rações", "Canto"}))
        << "the registered name, else the name on the document (no row for CDPFJ 99, or no CDPFJ)";
    EXPECT_EQ(column(documents(), "CDPFJ"), QStringList({"9", "99", "", ""}));
    // For example, -23.505 is 23° plus 0.005°, which is 18", hence 23°30'18"S; -46.625 is 46° plus
    // 0.625°, which is 37.5', shown as 37'30" with the degrees padded to three digits.
    EXPECT_EQ(column(documents(), "VLLAT"), QStringList({"23°30'00\"S", "23°30'18\"S", "23°30'34\"S", "23°30'32\"S"}));
    EXPECT_EQ(column(documents(), "VLLONG"), QStringList({"046°37'30\"W", "046°37'48\"W", "046°37'30\"W", "046°38'02\"W"}));
    documents()->first();
    EXPECT_EQ(documents()->fieldByName(QStringLiteral("DTCHEGADACLI")).value(),
              QDateTime(QDate(2026, 11, 3), QTime(8, 30), Qt::UTC));
    // The third row is NF borda, 0.00944° of latitude from the event.
    documents()->next();
    documents()->next();
    // Metres on the sphere from the event's position: 0.00944° of latitude.
    EXPECT_NEAR(documents()->fieldByName(QStringLiteral("DISTANCIA")).asFloat(), 1049.67, 0.05);

    // With target 30 the first row is NF alvo centro, at the target's centre itself.
    openDocuments(30, -23.5f, -46.625f);
    EXPECT_EQ(documents()->fieldByName(QStringLiteral("DISTANCIA")).asFloat(), 0.0) << "measured from the target's centre";
}

TEST_F(WriteOffDataTest, AServerErrorWhileOpeningLeavesTheDocumentsClosed)
{
    // A successful open comes first, so the check below sees the failure close a set that had
    // rows.
    openDocuments(0, -23.5f, -46.625f);
    ASSERT_TRUE(documents()->isActive());
    try {
        // Target 35's centre latitude, 123456.0, does not fit DECIMAL(15, 10).
        openDocuments(35, -23.5f, -46.625f);
        FAIL() << "a centre beyond DECIMAL(15, 10) overflows";
    } catch (const DataError &e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("Arithmetic overflow"))) << e.what();
    }
    // The set ends closed and empty rather than keeping the rows of the earlier open.
    EXPECT_FALSE(documents()->isActive());
    EXPECT_EQ(documents()->recordCount(), 0);
}

// The event's position time reaches the client rounded to the millisecond (.003 for tick 1) and goes back as the
// DTPOS parameter; the write-off stamped with that datetime must be found, however its ticks fall.
TEST_F(WriteOffDataTest, WriteOffsOfTheExactMomentOnce)
{
    // One moment's milliseconds and the write-off documents expected for it.
    struct Case {
        int msec;
        QStringList documents;
    };
    const Case cases[] = {
        // two identical rows and one that differs only in case, shown once (the server's collation ignores case);
        // another trip's row at the same moment is not listed
        {3, {"NF 1"}},
        {7, {"NF 2"}},
        {0, {"NF 3"}},
        {10, {"NF 4"}},
        {5, {"NF 2"}},  // .005 is read as datetime's .007, as SQL Server rounds it
        {1, {"NF 3"}},  // and .001 as .000
        {13, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.msec);
        server->clearReceived();
        // The set is closed before the parameters change, so the open below sends them.
        writeOffs()->close();
        writeOffs()->paramByName(QStringLiteral("CDVIAG")).setAsInteger(1001);
        const QDateTime moment(QDate(2026, 11, 3), QTime(10, 15, 30, c.msec), Qt::UTC);
        // The parameter takes the moment as a day count, converted by daysFromDateTime.
        writeOffs()->paramByName(QStringLiteral("DTPOS")).setAsDateTime(daysFromDateTime(moment));
        writeOffs()->open();
        EXPECT_EQ(column(writeOffs(), "NRDOC"), c.documents);

        const auto received = server->received();
        ASSERT_EQ(received.size(), 1u);
        ASSERT_EQ(received[0].params.size(), 2u);
        EXPECT_EQ(received[0].params[0].value, 1001);
        // The moment is declared as 23-character text rather than a datetime, so the server
        // converts it with datetime's own rounding.
        EXPECT_EQ(received[0].params[1].declaredType.toUpper(), QStringLiteral("NVARCHAR(23)"));
        // The text carries exactly the milliseconds set, for example .005 in the case that finds
        // NF 2.
        EXPECT_EQ(received[0].params[1].value, moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz")));
    }
    // Reopening at .003 exposes the columns of the single NF 1 row.
    writeOffs()->close();
    writeOffs()->paramByName(QStringLiteral("DTPOS")).setAsDateTime(daysFromDateTime(QDateTime(QDate(2026, 11, 3), QTime(10, 15, 30, 3), Qt::UTC)));
    writeOffs()->open();
    ASSERT_EQ(writeOffs()->recordCount(), 1);
    // ALVO holds the registered name of target 30's owner.
    EXPECT_EQ(writeOffs()->fieldByName(QStringLiteral("ALVO")).asString(), QStringLiteral("Atacadão Paulista Ltda"));
    EXPECT_EQ(writeOffs()->fieldByName(QStringLiteral("VLRAIO")).asInteger(), 250);
    EXPECT_EQ(writeOffs()->fieldByName(QStringLiteral("DTPOS")).value(),
              QDateTime(QDate(2026, 11, 3), QTime(10, 15, 30, 3), Qt::UTC));
    // The latitude is compared in single precision.
    EXPECT_FLOAT_EQ(float(writeOffs()->fieldByName(QStringLiteral("VLLAT")).asFloat()), -23.6f);
}

// Bound as the driver's own DATETIME2, the parameter would widen the datetime column exactly (compatibility level
// 130 on): tick 1 is .0033333, no longer .003, so only whole hundredths would match.
TEST_F(WriteOffDataTest, TheDriversDatetime2WouldMissTheThirdsOfHundredths)
{
    Param &dtPos = writeOffs()->paramByName(QStringLiteral("DTPOS"));
    // Without datetime travel the parameter is bound as DATETIME2, as the declared type checked
    // below shows.
    dtPos.setTravelsAsDatetime(false);
    for (const int msec : {3, 7, 0}) {
        SCOPED_TRACE(msec);
        server->clearReceived();
        writeOffs()->close();
        writeOffs()->paramByName(QStringLiteral("CDVIAG")).setAsInteger(1001);
        dtPos.setAsDateTime(daysFromDateTime(QDateTime(QDate(2026, 11, 3), QTime(10, 15, 30, msec), Qt::UTC)));
        writeOffs()->open();
        EXPECT_EQ(server->received().at(0).params.at(1).declaredType.toUpper(), QStringLiteral("DATETIME2"));
        // Only the whole-hundredth moment .000 finds its write-off, NF 3.
        EXPECT_EQ(writeOffs()->recordCount(), msec == 0 ? 1 : 0);
    }
}

// sqlServerDateTimeEquals compares a column's datetime text with a parameter under the parameter's
// declared type; a NULL parameter gives std::nullopt.
TEST(SqlServerDateTimeEquals, FollowsTheParametersDeclaredType)
{
    struct Case {
        const char *column, *type;
        QVariant param;
        std::optional<bool> equal;
    };
    const auto at = [](int msec) { return QVariant(QDateTime(QDate(2026, 11, 3), QTime(10, 15, 30, msec), Qt::UTC)); };
    // A plain DATETIME2 widens the column's .003 to .0033333 and misses; datetime2(3) keeps .003
    // and matches; .010 is a whole hundredth either way. Text read as datetime rounds .002 to
    // .003, and a column at 23:59:59.999 equals the next midnight, since datetime stores .999 as
    // the next day's .000.
    const Case cases[] = {
        {"2026-11-03 10:15:30.003", "DATETIME2", at(3), false},
        {"2026-11-03 10:15:30.003", "datetime2(3)", at(3), true},
        {"2026-11-03 10:15:30.010", "DATETIME2", at(10), true},
        {"2026-11-03 10:15:30.007", "DATETIME", at(7), true},
        {"2026-11-03 10:15:30.007", "DATETIME", at(3), false},
        {"2026-11-03 10:15:30.003", "NVARCHAR(23)", QStringLiteral("2026-11-03T10:15:30.002"), true},
        {"2026-11-03 23:59:59.999", "NVARCHAR(23)", QStringLiteral("2026-11-04T00:00:00.000"), true},
        {"2026-11-03 10:15:30.003", "DATETIME2", QVariant(QMetaType(QMetaType::QDateTime)), std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.type);
        EXPECT_EQ(sim::sqlServerDateTimeEquals(QLatin1String(c.column), QLatin1String(c.type), c.param), c.equal);
    }
}

} // namespace
} // namespace brevio::test
