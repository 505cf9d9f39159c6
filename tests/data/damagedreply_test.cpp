// Replies no SQL Server sends, from a server standing in for a broken or hostile one: each fails the open with an
// error naming what was wrong, never a result that shows another value.
#include "damagedreplyserver.h"
#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/dataerror.h"
#include "qtprinters.h"
#include "sim/tokens.h"

#include <gtest/gtest.h>

namespace brevio::test {
namespace {

using sim::SqlType;

// One column D declared by typeInfo, one row of value, and the end of the batch.
QByteArray oneValue(const char *typeInfo, const char *value)
{
    return QByteArray::fromHex(QByteArray("810100" "00000000" "0100") + typeInfo + "014400" + "D1" + value
                               + "FD1000C1000100000000000000");
}

struct Open {
    explicit Open(const QByteArray &reply, FieldType type, std::optional<qsizetype> cutAfter = std::nullopt)
        : server(reply, cutAfter)
    {
        connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server.port()), QStringLiteral("operador"),
                            QStringLiteral("Senha-Forte1"), QStringLiteral("centro"));
        connection.connect();
        ds.setObjectName(QStringLiteral("cdsTeste"));
        ds.setCommandText(QStringLiteral("SELECT D FROM T"));
        ds.setFields({{QStringLiteral("D"), type}});
    }
    /// The error text of the open, or the value it showed.
    QString outcome()
    {
        try {
            ds.open();
            return QStringLiteral("opened: ") + ds.fieldByName(QStringLiteral("D")).asString();
        } catch (const DataError &e) {
            EXPECT_FALSE(ds.isActive());
            return e.text();
        }
    }
    DamagedReplyServer server;
    Connection connection;
    TVantClientDataSet ds{&connection};
};

TEST(DamagedReply, AValueNoServerSendsFailsTheOpenNamingTheField)
{
    struct Case {
        const char *name;
        FieldType type;
        const char *typeInfo, *value;
        const char *expected; ///< a part of the error, or of "opened: <value>" for the edges that are valid
    };
    const Case cases[] = {
        {"datetime on the day before 1753", FieldType::DateTime, "6F08", "08452EFFFF00000000", "year 1752"},
        {"datetime in the year 10000", FieldType::DateTime, "6F08", "0880242D0000000000", "year 10000"},
        {"datetime a million days before 1900", FieldType::DateTime, "6F08", "08C0BDF0FF00000000", "outside 1753 to 9999"},
        {"datetime on the first day of 1753", FieldType::DateTime, "6F08", "08462EFFFF00000000", "opened: 01/01/1753"},
        {"datetime on the last day of 9999", FieldType::DateTime, "6F08", "087F242D0000000000", "opened: 31/12/9999"},
        {"datetime whose time of day is a whole day", FieldType::DateTime, "6F08", "080000000000828B01", "25920000 ticks"},
        {"datetime whose time of day is the largest the form holds", FieldType::DateTime, "6F08", "0800000000FFFFFFFF", "a whole day or more"},
        {"datetime at the last tick of a day", FieldType::DateTime, "6F08", "0800000000FF818B01", "opened: 01/01/1900 23:59:59"},
        {"decimal of precision 39", FieldType::BCD, "6A112704", "110101000000000000000000000000000000", "precision of 39"},
        {"bit declared two bytes long", FieldType::Boolean, "6802", "020101", "length of 2 bytes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open open(oneValue(c.typeInfo, c.value), c.type);
        const QString outcome = open.outcome();
        EXPECT_TRUE(outcome.contains(QLatin1String(c.expected))) << outcome.toStdString();
        if (!outcome.startsWith(QLatin1String("opened"))) {
            EXPECT_TRUE(outcome.contains(QLatin1String("cdsTeste")) && outcome.contains(QLatin1String("'D'")))
                << outcome.toStdString();
        }
    }
}

// A DONE with its error bit and no ERROR token after rows (a broken server's way of saying the statement failed)
// fails the open: the rows before it are not the whole result.
TEST(DamagedReply, ABareErrorBitAfterRowsFailsTheOpen)
{
    struct Case { const char *name; int rows; SqlType text; };
    const Case cases[] = {
        {"after one row", 1, SqlType::NVarChar},
        {"inside the first row array", 3, SqlType::NVarChar},
        {"after a whole row array", 1001, SqlType::NVarChar},
        {"with a long text", 3, SqlType::NText},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<sim::Column> columns = {{QStringLiteral("D"), SqlType::Int}, {QStringLiteral("DS"), c.text, 20}};
        sim::TokenWriter reply;
        reply.colMetadata(columns);
        for (int i = 0; i < c.rows; ++i)
            reply.row(columns, {qint64(i), QStringLiteral("texto %1").arg(i)});
        reply.done(sim::DoneToken::Done, sim::done::Error | sim::done::Count, uint64_t(c.rows));
        Open open(reply.buf, FieldType::Integer);
        EXPECT_FALSE(open.outcome().startsWith(QLatin1String("opened")));
    }
}

// FreeTDS 1.3.17 aborts the whole process (odbc_data.c:365, data_generic_set_type_info: "Assertion `0' failed")
// on a column type its protocol layer lets through but its ODBC layer has no description for: a connection that
// closes while a result's column descriptions arrive, just after a nullable type's byte (its length then reads as
// 0), or an int declared three bytes long. No driver setting or call order avoids it: every execution describes
// the result's columns as they arrive, before the driver returns to us.
// To check a new driver: BREVIO_CHECK_DRIVER_ABORT=1 build/bin/data_tests --gtest_filter='DamagedReply.*Abort*';
// it fails once the driver reports these replies as errors instead of aborting.
TEST(DamagedReply, TheDriverAbortsOnAColumnTypeItCannotDescribe)
{
    if (!qEnvironmentVariableIsSet("BREVIO_CHECK_DRIVER_ABORT"))
        GTEST_SKIP() << "FreeTDS 1.3.17 aborts the process on these replies; set BREVIO_CHECK_DRIVER_ABORT=1 to check";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QByteArray twoInts = QByteArray::fromHex("810200000000000100260401440000000000010026040145");
    EXPECT_DEATH(Open(twoInts, FieldType::Integer, 10).outcome(), "data_generic_set_type_info");
    EXPECT_DEATH(Open(oneValue("2603", "03010000"), FieldType::Integer).outcome(), "data_generic_set_type_info");
}

} // namespace
} // namespace brevio::test
