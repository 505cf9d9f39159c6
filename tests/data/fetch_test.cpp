/*
 * Tests how opening a result set turns what the simulated server sends into held values: decimals
 * at every scale and at the edges of their range, date-times in 1/300-second ticks, long and wide
 * text, nulls across storage chunks, and server errors that arrive after some rows. Each test
 * builds a result set with the fixture's dataSet. It passes the client statement, a statement
 * whose rows the simulated server returns, and the column types that server declares. It then may
 * narrow the fields, opens, and reads with moveTo or next. Opens that must fail go through
 * expectOpenFails, which also checks that the set stays inactive.
 */
#include "data/dataerror.h"
#include "data/execute.h"
#include "data/fieldvalue.h"
#include "datafixture.h"

#include <sql.h>
#include <sqlext.h>

namespace brevio::test {
namespace {

using sim::SqlType;

// The open fails with a DataError whose text holds every one of parts.
void expectOpenFails(TVantClientDataSet &ds, std::initializer_list<const char *> parts)
{
    // The open is expected to throw, so reaching the next line means it returned normally, and
    // that alone fails the test.
    try {
        ds.open();
        ADD_FAILURE() << "opened";
    } catch (const DataError &e) {
        // Each fragment is checked on its own, so the order in which the message mentions them
        // does not matter; e.what() in the output shows the whole text.
        for (const char *part : parts)
            EXPECT_TRUE(e.text().contains(QLatin1String(part))) << e.what();
    }
    // This is checked on both paths, so an open that throws must also leave the result set closed
    // rather than half-open.
    EXPECT_FALSE(ds.isActive());
}

// Every extreme of a DECIMAL(19,4) must come back digit for digit: the largest magnitude of both
// signs, two other large values of both signs, and the smallest nonzero step of both signs.
TEST_F(DataTest, DecimalsCrossTheWholeDecimal19_4RangeExactly)
{
    const char *values[] = {"999999999999999.9999", "-999999999999999.9999", "-922337203685477.5808", "922337203685477.5808",
                            "0.0001", "-0.0001"};
    QString rows;
    for (const char *v : values)
        rows += QStringLiteral("%1SELECT '%2'").arg(rows.isEmpty() ? QString() : QStringLiteral(" UNION ALL "), QLatin1String(v));
    auto ds = dataSet(QStringLiteral("SELECT 'decimal range' AS D"), rows, {{QStringLiteral("D"), SqlType::Decimal, 0, 19, 4}});
    // Declaring the field as BCD makes the comparison go through the exact Decimal rather than a
    // floating-point value.
    ds->setFields({{QStringLiteral("D"), FieldType::BCD}});
    ds->open();
    ASSERT_EQ(ds->recordCount(), int(std::size(values)));
    // Rows come back in the order the UNION ALL lists them, so the cursor walks the values array
    // in step, with one next per value.
    for (const char *v : values) {
        SCOPED_TRACE(v);
        EXPECT_EQ(ds->GetBCDValue(QStringLiteral("D")).toString(), QString::fromLatin1(v));
        ds->next();
    }
}

// Decimals of every scale the server declares land in the field's four places, rounded half away from zero.
TEST_F(DataTest, DecimalsOfAnyScaleArriveRoundedToFourPlaces)
{
    struct Case {
        const char *sent;
        SqlType type;
        int precision, scale;
        const char *held;
    };
    // Traced: -0.12345 has a 5 in the fifth place, so it rounds away from zero to -0.1235. 0.00004
    // is below half a step and becomes 0. -25.4000000012 loses its extra places and shows without
    // trailing zeros as -25.4.
    const Case cases[] = {
        {"42", SqlType::Decimal, 10, 0, "42"},
        {"-0.12345", SqlType::Decimal, 28, 8, "-0.1235"},
        {"-25.4000000012", SqlType::Decimal, 15, 10, "-25.4"},
        {"0.00004", SqlType::Decimal, 9, 5, "0"},
        {"123456789012345.67", SqlType::Decimal, 38, 2, "123456789012345.67"},
    };
    // Each case gets a fresh result set, so each declared precision and scale is read on its own.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent);
        auto ds = dataSet(QStringLiteral("SELECT 'scaled decimal' AS D"), QStringLiteral("SELECT '%1'").arg(QLatin1String(c.sent)),
                          {{QStringLiteral("D"), c.type, 0, c.precision, c.scale}});
        ds->setFields({{QStringLiteral("D"), FieldType::BCD}});
        ds->open();
        ASSERT_EQ(ds->recordCount(), 1);
        EXPECT_EQ(ds->GetBCDValue(QStringLiteral("D")).toString(), QLatin1String(c.held));
    }
}

// A decimal that the field cannot hold is an error naming the field, never a zero.
TEST_F(DataTest, ADecimalBeyondTheFieldsRangeFailsTheOpenNamingTheField)
{
    // The value has 20 integer digits, more than the field can hold, so the open must fail instead
    // of storing anything.
    auto ds = dataSet(QStringLiteral("SELECT 'wide decimal' AS VLTOTAL"), QStringLiteral("SELECT '12345678901234567890.5'"),
                      {{QStringLiteral("VLTOTAL"), SqlType::Decimal, 0, 28, 4}});
    ds->setFields({{QStringLiteral("VLTOTAL"), FieldType::BCD}});
    // The message must carry cdsTeste, the field name and the value exactly as the server sent it.
    expectOpenFails(*ds, {"cdsTeste", "VLTOTAL", "12345678901234567890.5"});
}

// A server error after some rows (a conversion failing at row N, as SQL Server reports it: the rows so far, then
// the error) fails the open with the server's message: a failure never looks like a shorter result.
TEST_F(DataTest, AServerErrorAfterRowsFailsTheOpen)
{
    // failingRow is the first x that raises the error, so rows 1 to failingRow - 1 arrive before
    // it. longText turns the second column into NText, so the error must also surface on the path
    // that reads long text.
    struct Case { const char *name; int failingRow; bool longText; } cases[] = {
        {"at the first row", 1, false},
        {"inside the first row array", 3, false},
        {"after a whole row array", 1001, false},
        {"with a long text", 3, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recursive query yields x from 1 to 1500, and sqlserver_error makes the simulated
        // server report error 245 once x reaches failingRow. For example, failingRow 3 delivers
        // rows 1 and 2, then the error.
        auto ds = dataSet(QStringLiteral("SELECT 'error after rows %1' AS N").arg(c.name),
                          QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1500) "
                                         "SELECT CASE WHEN x < %1 THEN x ELSE sqlserver_error(245, "
                                         "'Conversion failed when converting the varchar value ''x'' to data type int.') END, "
                                         "'texto ' || x FROM c").arg(c.failingRow),
                          {{QStringLiteral("N"), SqlType::Int},
                           {QStringLiteral("DS"), c.longText ? SqlType::NText : SqlType::NVarChar, 20}});
        // Only the server's message is checked. Even with rows already delivered, the open must
        // fail rather than return a shorter result.
        expectOpenFails(*ds, {"Conversion failed when converting the varchar value"});
    }
}

// Rows beyond one chunk of storage, with nulls and wide text on both sides of the boundaries.
TEST_F(DataTest, ManyRowsKeepEveryValueAcrossStorageChunks)
{
    constexpr int rows = 2500;
    // Each column has its own pattern. DOBRO is null on every 7th row. DS is null on every 5th row
    // and otherwise alternates a Latin and a wide prefix. VL carries x both as its integer part
    // and as its four decimal places.
    auto ds = dataSet(QStringLiteral("SELECT 'many rows' AS N"),
                      QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                                     "SELECT x, CASE WHEN x % 7 = 0 THEN NULL ELSE x * 2 END, "
                                     "CASE WHEN x % 5 = 0 THEN NULL WHEN x % 2 = 0 THEN 'São ' || x ELSE '漢 ' || x END, "
                                     "printf('%d.%04d', x, x) FROM c").arg(rows),
                      {{QStringLiteral("N"), SqlType::Int},
                       {QStringLiteral("DOBRO"), SqlType::Int},
                       {QStringLiteral("DS"), SqlType::NVarChar, 20},
                       {QStringLiteral("VL"), SqlType::Decimal, 0, 19, 4}});
    ds->open();
    ASSERT_EQ(ds->recordCount(), rows);
    for (int row = 0; row < rows; ++row) {
        const int x = row + 1;
        // moveTo takes an absolute row, so each value is read from whichever chunk holds it rather
        // than through a running cursor.
        ds->moveTo(row);
        SCOPED_TRACE(x);
        ASSERT_EQ(ds->GetIntValue(QStringLiteral("N")), x);
        ASSERT_EQ(ds->IsFieldNull(QStringLiteral("DOBRO")), x % 7 == 0);
        // A null integer reads as 0, so only IsFieldNull tells a null apart from a stored zero.
        ASSERT_EQ(ds->GetIntValue(QStringLiteral("DOBRO")), x % 7 == 0 ? 0 : 2 * x);
        ASSERT_EQ(ds->IsFieldNull(QStringLiteral("DS")), x % 5 == 0);
        ASSERT_EQ(ds->GetStrValue(QStringLiteral("DS")),
                  x % 5 == 0 ? QString() : QStringLiteral("%1 %2").arg(x % 2 == 0 ? QStringLiteral("São") : QStringLiteral("漢")).arg(x));
        // Traced for x = 12: printf gives "12.0012", and 12 * 10000 + 12 = 120012 units of 1/10000
        // is the same 12.0012.
        ASSERT_EQ(ds->GetBCDValue(QStringLiteral("VL")), Decimal::fromUnits(x * 10000LL + x));
    }
}

// Date-times arrive as the server holds them, in ticks of 1/300 second, with the milliseconds SQL Server shows for
// them, across the whole range and on both sides of the day the held days count from.
TEST_F(DataTest, DateTimesArriveWithTheMillisecondsTheServerShows)
{
    struct Case { const char *sent, *shown; };
    // Traced: .002 is 0.6 of a tick, which rounds to one tick and shows as .003. .005 is 1.5
    // ticks, which rounds to two and shows as .007. .010 is exactly three ticks. 23:59:59.999 is
    // 299.7 ticks into the second, which rounds to a whole second and rolls into the next day.
    const Case cases[] = {
        {"1753-01-01 00:00:00.000", "1753-01-01 00:00:00.000"},
        {"9999-12-31 23:59:59.997", "9999-12-31 23:59:59.997"},
        {"1899-12-30 00:00:00.003", "1899-12-30 00:00:00.003"},
        {"1899-12-29 23:59:59.997", "1899-12-29 23:59:59.997"},
        {"2024-02-29 12:00:00.002", "2024-02-29 12:00:00.003"},
        {"2024-02-29 12:00:00.005", "2024-02-29 12:00:00.007"},
        {"2024-02-29 12:00:00.010", "2024-02-29 12:00:00.010"},
        {"2024-02-29 23:59:59.999", "2024-03-01 00:00:00.000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent);
        auto ds = dataSet(QStringLiteral("SELECT 'datetime %1' AS DT").arg(QLatin1String(c.sent)),
                          QStringLiteral("SELECT '%1'").arg(QLatin1String(c.sent)), {{QStringLiteral("DT"), SqlType::DateTime}});
        ds->setFields({{QStringLiteral("DT"), FieldType::DateTime}});
        ds->open();
        ASSERT_EQ(ds->recordCount(), 1);
        // The expected stamp is parsed from shown, so both checks compare against the displayed
        // value, not the text that was sent.
        const QDateTime shown = QDateTime::fromString(QLatin1String(c.shown), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        // This is exact equality on the held day count: the stored double must equal what
        // daysFromParts gives for the shown parts.
        EXPECT_EQ(ds->GetDateTimeValue(QStringLiteral("DT")),
                  daysFromParts(shown.date().year(), shown.date().month(), shown.date().day(), shown.time().hour(),
                                shown.time().minute(), shown.time().second(), shown.time().msec()));
        // Converting back and formatting must reproduce the shown text, milliseconds included.
        EXPECT_EQ(dateTimeFromDays(ds->GetDateTimeValue(QStringLiteral("DT"))).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
                  QLatin1String(c.shown));
    }
}

// Long text arrives whole at any length, in the row it belongs to: up to what a row array holds for it, and beyond
// (the result then read again row by row), among shorter values and nulls on both sides of a row array's end.
TEST_F(DataTest, LongTextArrivesWholeAtAnyLength)
{
    struct Case { const char *name; SqlType type; int size; int length; const char *last; };
    // The lengths straddle boundTextChars (exactly it, one more, and three times it), and the last
    // characters range from plain to wide.
    const Case cases[] = {
        {"text as long as a row array holds", SqlType::Text, 0, boundTextChars, "x"},
        {"text one character longer", SqlType::Text, 0, boundTextChars + 1, "ç"},
        {"ntext far longer, ending wide", SqlType::NText, 0, 3 * boundTextChars, "漢"},
        {"varchar(max) one character longer", SqlType::VarChar, 0, boundTextChars + 1, "y"},
    };
    // Only row 1200 carries the long text. The rows around it are short or null, so the long value
    // must land in its own row between them.
    constexpr int rows = 1500, longRow = 1200;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // replace(hex(zeroblob(n)), '00', 'x') yields n 'x' characters. With n = length - 1, plus
        // the last character, the value is exactly length characters long.
        auto ds = dataSet(QStringLiteral("SELECT '%1' AS N").arg(QLatin1String(c.name)),
                          QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < %1) "
                                         "SELECT x, CASE WHEN x %% 7 = 0 THEN NULL WHEN x = %2 "
                                         "THEN replace(hex(zeroblob(%3)), '00', 'x') || '%4' ELSE 'texto ' || x END FROM r")
                              .replace(QLatin1String("%%"), QLatin1String("%"))
                              .arg(rows).arg(longRow).arg(c.length - 1).arg(QString::fromUtf8(c.last)),
                          {{QStringLiteral("N"), SqlType::Int}, {QStringLiteral("DS"), c.type, c.size}});
        ds->open();
        ASSERT_EQ(ds->recordCount(), rows);
        for (int row = 0; row < rows; ++row) {
            const int x = row + 1;
            ds->moveTo(row);
            ASSERT_EQ(ds->GetIntValue(QStringLiteral("N")), x);
            // Every 7th row is null, and 1200 is not a multiple of 7, so the long row always has a
            // value.
            ASSERT_EQ(ds->IsFieldNull(QStringLiteral("DS")), x % 7 == 0) << x;
            if (x == longRow) {
                ASSERT_EQ(ds->GetStrValue(QStringLiteral("DS")), QString(c.length - 1, QLatin1Char('x')) + QString::fromUtf8(c.last));
            } else if (x % 7 != 0) {
                ASSERT_EQ(ds->GetStrValue(QStringLiteral("DS")), QStringLiteral("texto %1").arg(x));
            }
        }
    }
}

// Whole storage chunks of nulls, a number's and a text's, before, between and after values; then an edit of a null.
TEST_F(DataTest, ChunksOfNullsKeepTheValuesAroundThem)
{
    // chunk is Column::chunkRows, so the runs of nulls start and stop exactly on storage chunk
    // boundaries.
    constexpr int rows = 3000, chunk = int(Column::chunkRows);
    // VL is null outside rows chunk + 1 to 2 * chunk, and DS is null exactly inside them. Each
    // column therefore has whole chunks of nulls where the other has values.
    auto ds = dataSet(QStringLiteral("SELECT 'chunks of nulls' AS N"),
                      QStringLiteral("WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < %1) "
                                     "SELECT x, CASE WHEN x <= %2 OR x > %3 THEN NULL ELSE x END, "
                                     "CASE WHEN x > %2 AND x <= %3 THEN NULL ELSE 'São ' || x END FROM r")
                          .arg(rows).arg(chunk).arg(2 * chunk),
                      {{QStringLiteral("N"), SqlType::Int}, {QStringLiteral("VL"), SqlType::Int}, {QStringLiteral("DS"), SqlType::VarChar, 20}});
    ds->open();
    ASSERT_EQ(ds->recordCount(), rows);
    // Checks one row against the pattern. A null integer reads as 0 and a null text reads as an
    // empty QString.
    auto check = [&](int row) {
        const int x = row + 1;
        const bool numbers = x > chunk && x <= 2 * chunk;
        ds->moveTo(row);
        ASSERT_EQ(ds->GetIntValue(QStringLiteral("N")), x);
        ASSERT_EQ(ds->IsFieldNull(QStringLiteral("VL")), !numbers) << x;
        ASSERT_EQ(ds->GetIntValue(QStringLiteral("VL")), numbers ? x : 0) << x;
        ASSERT_EQ(ds->GetStrValue(QStringLiteral("DS")), numbers ? QString() : QStringLiteral("São %1").arg(x)) << x;
    };
    for (int row = 0; row < rows; ++row)
        check(row);

    // Each change goes through edit, set and post in that order.
    for (const int row : {5, rows - 1}) {
        ds->moveTo(row);
        ds->edit();
        ds->SetIntValue(QStringLiteral("VL"), -row);
        ds->post();
    }
    // The neighbours of the edited rows must still match the fetched pattern, so an edit touches
    // only its own cell.
    for (const int row : {4, 6, rows - 2}) {
        SCOPED_TRACE(row);
        check(row);
    }
    // The edited cells then read back their new negative values.
    ds->moveTo(5);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("VL")), -5);
    ds->moveTo(rows - 1);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("VL")), -(rows - 1));
}

// Text is held one byte a character only while every character fits one: a single wide one anywhere, at any
// length, keeps the whole value as it came.
TEST_F(DataTest, TextKeepsEveryCharacterWhereverAWideOneFalls)
{
    // values collects each plain prefix plus three copies with a wide character at its start,
    // middle and end; rows holds one SELECT per value.
    QStringList values, rows;
    for (const int length : {1, 7, 8, 9, 15, 16, 17, 33}) {
        const QString plain = QStringLiteral("ção-0123456789abcdefghijklmnopqrstuvwxyz").left(length);
        values << plain;
        // For length 1 all three positions are 0, so the same value appears three times. This is
        // harmless because rows are compared in order.
        for (const int at : {0, length / 2, length - 1}) {
            QString wide = plain;
            // QChar(0x6F22) does not fit in one byte, so the whole value can no longer be held one
            // byte a character.
            wide[at] = QChar(0x6F22);
            values << wide;
        }
    }
    for (const QString &v : values)
        rows << QStringLiteral("SELECT '%1'").arg(v);
    auto ds = dataSet(QStringLiteral("SELECT 'texts' AS DS"), rows.join(QStringLiteral(" UNION ALL ")),
                      {{QStringLiteral("DS"), SqlType::NVarChar, 40}});
    ds->open();
    ASSERT_EQ(ds->recordCount(), values.size());
    for (const QString &v : values) {
        SCOPED_TRACE(v.toStdString());
        EXPECT_EQ(ds->GetStrValue(QStringLiteral("DS")), v);
        ds->next();
    }
}

// Some drivers answer "no data" to the execute when the batch's first statement changed no rows.
TEST_F(DataTest, ABatchWhoseFirstStatementChangesNoRowsStillGivesItsResult)
{
    // The table is empty, so the UPDATE changes no rows.
    fixture(QStringLiteral("CREATE TABLE VAZIA(ID INTEGER);"));
    auto ds = dataSet(QStringLiteral("SELECT 'after an update of nothing' AS V"),
                      QStringLiteral("UPDATE VAZIA SET ID = 1 WHERE ID = 2; SELECT 42"), {{QStringLiteral("V"), SqlType::Int}});
    // Even so, the open has to move past the UPDATE to the SELECT's result and find its single
    // row.
    ds->open();
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("V")), 42);
}

// Markers are matched to parameters by name, whatever the case or the declaration order. A marker
// with no parameter fails the open with an error that names it.
TEST_F(DataTest, MarkersAreBoundByNameAndAMarkerWithoutAParameterIsNamed)
{
    // ?1 and ?2 take the markers in statement order, :Segundo first. The parameters are declared
    // primeiro then segundo, so A = 2 and B = 1 hold only if binding goes by name.
    auto ds = dataSet(QStringLiteral("SELECT :Segundo AS A, :PRIMEIRO AS B"), QStringLiteral("SELECT ?1, ?2"),
                      {{QStringLiteral("A"), SqlType::Int}, {QStringLiteral("B"), SqlType::Int}},
                      {Param(QStringLiteral("primeiro"), ParamType::Integer, 1), Param(QStringLiteral("segundo"), ParamType::Integer, 2)});
    ds->open();
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("A")), 2);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("B")), 1);

    // No parameter matches :cdVeic, and nrPlaca is declared but unused, so the error must name the
    // marker with its colon.
    auto missing = dataSet(QStringLiteral("SELECT :cdViag AS A, :cdVeic AS B"), QStringLiteral("SELECT ?1, ?2"),
                           {{QStringLiteral("A"), SqlType::Int}, {QStringLiteral("B"), SqlType::Int}},
                           {Param(QStringLiteral("cdViag"), ParamType::Integer, 1), Param(QStringLiteral("nrPlaca"), ParamType::Text)});
    expectOpenFails(*missing, {"cdsTeste", ":cdVeic"});
}

TEST_F(DataTest, TheServerGrantsTheLargePacketsTheConnectionAsksFor)
{
    SQLUINTEGER size = 0;
    // The ODBC call fills a 32-bit unsigned value read from the live connection. It must equal
    // Connection::packetSize.
    ASSERT_TRUE(SQL_SUCCEEDED(SQLGetConnectAttr(static_cast<SQLHDBC>(connection.handle()), SQL_ATTR_PACKET_SIZE, &size, 0, nullptr)));
    EXPECT_EQ(size, SQLUINTEGER(Connection::packetSize));
}

// Date-times are wall-clock values: one inside a daylight-saving gap of São Paulo (2018) or Sydney (2026) is as
// good as any other, whatever the machine's zone (this test also runs under both zones).
TEST_F(DataTest, DateTimesInADaylightSavingGapComeThroughAsStored)
{
    // Each stamp is a wall-clock time that does not exist in one of the two zones, so a trip
    // through local time would shift or reject it.
    const char *stamps[] = {"2018-11-04 00:30:00.000", "2026-10-04 02:30:00.000"};
    auto ds = dataSet(QStringLiteral("SELECT 'gap' AS DT"),
                      QStringLiteral("SELECT '%1' UNION ALL SELECT '%2'").arg(QLatin1String(stamps[0]), QLatin1String(stamps[1])),
                      {{QStringLiteral("DT"), SqlType::DateTime}});
    ds->setFields({{QStringLiteral("DT"), FieldType::DateTime}});
    ds->open();
    // The parts must come back unchanged, the hour included.
    const SqlTimeStamp expected[] = {{2018, 11, 4, 0, 30, 0, 0}, {2026, 10, 4, 2, 30, 0, 0}};
    for (const SqlTimeStamp &ts : expected) {
        EXPECT_EQ(ds->GetSQLTimeStampValue(QStringLiteral("DT")), ts);
        ds->next();
    }
    // convertValue parses user text in both day-first and ISO forms, with or without a time and
    // milliseconds.
    const struct {
        const char *text;
        QDateTime wallClock;
    } texts[] = {
        {"04/11/2018 00:30:00", QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC)},
        {"04/11/2018", QDateTime(QDate(2018, 11, 4), QTime(0, 0), Qt::UTC)},
        {"2026-10-04 02:30:00", QDateTime(QDate(2026, 10, 4), QTime(2, 30), Qt::UTC)},
        {"2026-10-04 02:30:00.250", QDateTime(QDate(2026, 10, 4), QTime(2, 30, 0, 250), Qt::UTC)},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(t.text);
        // The expected values are UTC QDateTime, so the machine's zone plays no part in the
        // comparison and a gap hour cannot move them.
        EXPECT_EQ(convertValue(FieldType::DateTime, QString::fromLatin1(t.text), QStringLiteral("DTEVT")), QVariant(t.wallClock));
    }
}

} // namespace
} // namespace brevio::test
