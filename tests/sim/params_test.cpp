/*
 * Sends parameters through ODBC to the simulated server and checks both ends: what the server
 * recorded (declared type, value, database, statement text) and what the mapped SQLite query sees.
 * Each ParamCase is bound as a raw byte buffer with its ODBC C and SQL types. One table therefore
 * covers integers, floats, decimals, timestamps and narrow, wide and long text, each also sent as
 * NULL. A second test checks that a DECIMAL(18,4) variable takes a decimal parameter exactly, and
 * that an overflow gives SQL Server's error.
 */
#include "fixture.h"

#include <QDateTime>
#include <cstring>

namespace brevio::sim::test {
namespace {

// One parameter type. cType, sqlType, size and digits go straight to SQLBindParameter.
struct ParamCase {
    const char *what;
    SQLSMALLINT cType, sqlType;
    SQLULEN size;
    SQLSMALLINT digits;
    QByteArray buffer;       ///< the bound value's bytes
    QString declared;        ///< the type the driver declares, as it writes it
    QVariant received;       ///< the value as the server took it in
    QString echoed;          ///< SQLite's view of the bound value
};

// The object's bytes in host order, as a C buffer of that type expects.
template<class T> QByteArray bytesOf(const T &v) { return QByteArray(reinterpret_cast<const char *>(&v), sizeof v); }
// Includes the terminating zero ((size + 1) units) so that SQL_NTS can find the end.
QByteArray wideBytes(const QString &s) { return QByteArray(reinterpret_cast<const char *>(s.utf16()), (s.size() + 1) * 2); }

// 20000 characters, longer than one 4095-character piece of fetchAll(), so its echo is read in
// several pieces.
const QString longText = QString(20000, QLatin1Char('y'));
// The same instant as the timestamp struct in the test, with 997 ms, in UTC.
const QDateTime leapMoment(QDate(2024, 2, 29), QTime(13, 45, 59, 997), Qt::UTC);

// Binds each case as @P1 of "SELECT ?" and reads back what the server made of it. The statement itself
// travels as an NTEXT parameter of sp_executesql, so that encoding is covered by every case.
TEST_F(SimTest, ParametersOfEveryTypeAndTheirNullsArriveAsSent)
{
    // The fraction field counts nanoseconds: 997000000 is 997 ms, matching the three digits the
    // case declares.
    const SQL_TIMESTAMP_STRUCT stamp{2024, 2, 29, 13, 45, 59, 997000000};
    const ParamCase cases[] = {
        {"int", SQL_C_SLONG, SQL_INTEGER, 0, 0, bytesOf(int32_t(-42)), "INT", -42, "integer:-42"},
        {"smallint", SQL_C_SSHORT, SQL_SMALLINT, 0, 0, bytesOf(int16_t(7)), "SMALLINT", 7, "integer:7"},
        {"bit", SQL_C_BIT, SQL_BIT, 0, 0, bytesOf(uint8_t(1)), "BIT", true, "integer:1"},
        {"float", SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, bytesOf(2.5), "FLOAT", 2.5, "real:2.5"},
        {"real", SQL_C_FLOAT, SQL_REAL, 0, 0, bytesOf(0.25f), "REAL", 0.25, "real:0.25"},
        {"decimal", SQL_C_CHAR, SQL_DECIMAL, 19, 4, QByteArray("-1234.5678"), "DECIMAL(19,4)", QStringLiteral("-1234.5678"),
         "text:-1234.5678"},
        {"decimal of 38 digits", SQL_C_CHAR, SQL_DECIMAL, 38, 10, QByteArray("-1234567890123456789012345678.9012345678"),
         "DECIMAL(38,10)", QStringLiteral("-1234567890123456789012345678.9012345678"),
         "text:-1234567890123456789012345678.9012345678"},
        {"decimal below one", SQL_C_CHAR, SQL_DECIMAL, 19, 4, QByteArray("0.05"), "DECIMAL(19,4)", QStringLiteral("0.0500"),
         "text:0.0500"},
        {"datetime", SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, bytesOf(stamp), "DATETIME2", leapMoment,
         "text:2024-02-29 13:45:59.997"},
        {"nvarchar", SQL_C_WCHAR, SQL_WVARCHAR, 50, 0, wideBytes("Ipê €"), "NVARCHAR(50)", QStringLiteral("Ipê €"), "text:Ipê €"},
        {"varchar", SQL_C_CHAR, SQL_VARCHAR, 50, 0, QByteArray("abc"), "VARCHAR(50)", QStringLiteral("abc"), "text:abc"},
        {"long text", SQL_C_WCHAR, SQL_WLONGVARCHAR, SQLULEN(longText.size()), 0, wideBytes(longText), "NVARCHAR(MAX)",
         longText, "text:" + longText},
    };
    // Maps the statement the driver sends to an SQLite query that returns 'type:value'. A NULL
    // echoes as 'null:', since typeof gives 'null' and coalesce gives an empty string.
    server->addEntry({QStringLiteral("SELECT @P1"), QStringLiteral("SELECT typeof(?1) || ':' || coalesce(?1, '')"),
                      {{"V", SqlType::NVarChar, 0}}});
    auto odbc = connected();
    for (const ParamCase &c : cases) {
        for (const bool null : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (null ? " null" : ""));
            server->clearReceived();
            odbc->newStatement();
            // A copy, because SQLBindParameter needs a writable pointer that stays valid until the
            // statement runs.
            QByteArray buffer = c.buffer;
            // Character buffers are terminated and read up to the zero. For fixed-size C types
            // ODBC takes the length from the type, so 0 only fills the slot.
            SQLLEN indicator = null ? SQL_NULL_DATA : c.cType == SQL_C_CHAR ? SQL_NTS : c.cType == SQL_C_WCHAR ? SQL_NTS : 0;
            ASSERT_TRUE(ok(SQLBindParameter(odbc->stmt, 1, SQL_PARAM_INPUT, c.cType, c.sqlType, c.size, c.digits,
                                            buffer.data(), buffer.size(), &indicator)));
            ASSERT_TRUE(run(*odbc, QStringLiteral("SELECT ?"))) << odbc->diagnostics().toStdString();
            const auto rows = odbc->fetchAll();
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][0], null ? QStringLiteral("null:") : c.echoed);

            const auto received = server->received();
            ASSERT_EQ(received.size(), 1u);
            EXPECT_EQ(received[0].database, database);
            // The driver rewrites the ? marker to @P1, and the entry must match that text.
            EXPECT_EQ(received[0].text, QStringLiteral("SELECT @P1"));
            ASSERT_EQ(received[0].params.size(), 1u);
            const ReceivedParam &p = received[0].params[0];
            EXPECT_EQ(p.declaredType.toUpper(), c.declared);
            EXPECT_EQ(p.value.isNull(), null);
            // The type is compared even for NULL, so a null must still arrive typed and not as an
            // invalid QVariant.
            EXPECT_EQ(p.value.typeId(), c.received.typeId());
            if (!null) {
                EXPECT_EQ(p.value, c.received);
            }
        }
    }
}

// One decimal bound as text with its own precision and scale. In each case exactly one of units
// and error is set.
struct DecimalCase {
    const char *what;
    const char *value;
    SQLULEN precision;
    SQLSMALLINT scale;
    const char *units;   ///< what sqlserver_decimal(@P1, 18, 4) makes of it, or nullptr
    const char *error;   ///< else the error
};

// A batch's DECIMAL variable takes a decimal parameter digit for digit, and overflows as SQL Server says.
TEST_F(SimTest, DecimalParametersAreReadExactly)
{
    // 12345678901234.5678 times 10^4 is 123456789012345678, more digits than a double holds
    // exactly. -1.23455 at scale 4 rounds to -1.2346, giving -12346. 123456789012345.5 has 15
    // integer digits, where DECIMAL(18,4) keeps only 14.
    const DecimalCase cases[] = {
        {"18 digits, past a double's", "12345678901234.5678", 18, 4, "123456789012345678", nullptr},
        {"rounded half away from zero", "-1.23455", 19, 5, "-12346", nullptr},
        {"beyond the variable's precision", "123456789012345.5", 17, 1, nullptr,
         "Arithmetic overflow error converting numeric to data type numeric."},
    };
    // The mapped query returns the value scaled by 10^4 as integer text, as units records it.
    server->addEntry({QStringLiteral("DECLARE @V DECIMAL(18, 4) SET @V = @P1 SELECT @V"),
                      QStringLiteral("SELECT CAST(sqlserver_decimal(?1, 18, 4) AS TEXT)"), {{"V", SqlType::NVarChar, 0}}});
    auto odbc = connected();
    for (const DecimalCase &c : cases) {
        SCOPED_TRACE(c.what);
        odbc->newStatement();
        QByteArray buffer(c.value);
        SQLLEN indicator = SQL_NTS;
        ASSERT_TRUE(ok(SQLBindParameter(odbc->stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, c.precision, c.scale,
                                        buffer.data(), buffer.size() + 1, &indicator)));
        const bool ran = run(*odbc, QStringLiteral("DECLARE @V DECIMAL(18, 4) SET @V = ? SELECT @V"));
        if (c.error) {
            EXPECT_FALSE(ran);
            // newStatement() made a statement, so the native code is read from the statement's
            // record 1.
            EXPECT_EQ(odbc->lastNative(), 8115);
            EXPECT_TRUE(odbc->diagnostics().contains(QLatin1String(c.error))) << odbc->diagnostics().toStdString();
            continue;
        }
        ASSERT_TRUE(ran) << odbc->diagnostics().toStdString();
        const auto rows = odbc->fetchAll();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][0], QLatin1String(c.units));
    }
}

} // namespace
} // namespace brevio::sim::test
