/*
 * Tests for the exact four-place Decimal and for the day-count date conversions. Most tests run a
 * table of inputs through one parse or conversion and check the resulting value. Where it applies,
 * they also check the printed text and that reading that text back gives the same value. A Decimal
 * here is a magnitude counted in ten-thousandths plus a separate sign flag, so Decimal{12345678,
 * true} is -1234.5678. The tests reach it from text, from the driver's scaled numeric form, from a
 * signed 64-bit unit count, from doubles and from QVariants converted for a BCD field, and they
 * also check its ordering.
 */
#include "data/dataerror.h"
#include "data/fieldvalue.h"
#include "data/values.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace brevio {

// Failures show the number, not the struct's bytes.
void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString().toStdString(); }

namespace {

// Rounding to four places is half away from zero. "0.00005" becomes magnitude 1 and prints as
// "0.0001". "-0.00001" rounds to magnitude 0 with the sign cleared. The range ends at
// maxMagnitude, printed 999999999999999.9999, while the magnitude 9223372036854775808, one past
// the signed 64-bit maximum, is still held in either sign.
TEST(Decimal, ParsesAndPrintsTheWholeRangeOfDecimal19_4Exactly)
{
    struct Case {
        const char *text;
        std::optional<Decimal> value;
        const char *printed;
    };
    const Case cases[] = {
        {"0", Decimal{}, "0"},
        {"-0.00001", Decimal{}, "0"}, // rounds to a zero that is not negative
        {"-1234.5678", Decimal{12345678, true}, "-1234.5678"},
        {"12.5", Decimal{125000, false}, "12.5"},
        {" 3 ", Decimal{30000, false}, "3"},
        {"0.00005", Decimal{1, false}, "0.0001"},
        {"-922337203685477.5808", Decimal{9223372036854775808ull, true}, "-922337203685477.5808"},
        {"922337203685477.5808", Decimal{9223372036854775808ull, false}, "922337203685477.5808"},
        {"999999999999999.9999", Decimal{Decimal::maxMagnitude, false}, "999999999999999.9999"},
        {"-999999999999999.9999", Decimal{Decimal::maxMagnitude, true}, "-999999999999999.9999"},
        {"-999999999999999.99994", Decimal{Decimal::maxMagnitude, true}, "-999999999999999.9999"},
        {"999999999999999.99995", std::nullopt, ""}, // rounds out of the range
        {"1000000000000000", std::nullopt, ""},
        {"18446744073709551616", std::nullopt, ""}, // would wrap a 64-bit count
        {"1.2.3", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"-", std::nullopt, ""},
        {"x", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::fromString(QString::fromLatin1(c.text));
        // ASSERT ends the whole test on a mismatch, so *c.value below is only read when both sides
        // hold a value.
        ASSERT_EQ(d.has_value(), c.value.has_value());
        if (!d)
            continue;
        EXPECT_EQ(*d, *c.value);
        EXPECT_EQ(d->toString(), QLatin1String(c.printed));
        // Reading the printed text back must give the same optional, so toString never prints
        // something fromString reads differently.
        EXPECT_EQ(Decimal::fromString(d->toString()), d) << "printed and read back";
    }
}

// The driver's numeric form carries its own scale, 0 to 38, and up to 128 bits.
TEST(Decimal, FromTheNumericFormRoundsBeyondFourPlacesAndRefusesWhatDoesNotFit)
{
    struct Case {
        ScaledNumber number;
        const char *text;
        std::optional<Decimal> value;
    };
    constexpr quint64 tenTo19 = 10000000000000000000ull;
    // The fields are the low 64 bits, the part above them, the scale and the sign. For example,
    // {12345, 0, 5} is 0.12345, and dropping its fifth place rounds to magnitude 1235.
    // {99999999999999999, 0, 2} is 999999999999999.99, which at four places is magnitude
    // 9999999999999999900, that is maxMagnitude − 99.
    const Case cases[] = {
        {{0, 0, 0, false}, "0", Decimal{}},
        {{7, 0, 0, true}, "-7", Decimal{70000, true}},
        {{123, 0, 4, false}, "0.0123", Decimal{123, false}},
        {{12345, 0, 5, false}, "0.12345", Decimal{1235, false}},        // half away from zero
        {{12345, 0, 5, true}, "-0.12345", Decimal{1235, true}},
        {{12344999, 0, 8, false}, "0.12344999", Decimal{1234, false}},
        {{4, 0, 5, true}, "-0.00004", Decimal{}},                        // a zero that is not negative
        {{Decimal::maxMagnitude, 0, 4, false}, "999999999999999.9999", Decimal{Decimal::maxMagnitude, false}},
        {{99999999999999999ull, 0, 2, false}, "999999999999999.99", Decimal{Decimal::maxMagnitude - 99, false}},
        {{tenTo19 - 1, 9, 5, false}, "1760206966633859.64543", std::nullopt}, // 9·2^64 + 10^19 − 1
        {{1000000000000000ull, 0, 0, false}, "1000000000000000", std::nullopt},
        {{7766279631452241915ull, 5, 5, false}, "999999999999999.99995", std::nullopt}, // rounds out of range
        {{1, 0, 39, false}, nullptr, std::nullopt},
    };
    for (const Case &c : cases) {
        // SCOPED_TRACE needs a label, so the row without text is named by its scale, which lies
        // outside 0 to 38 and is refused.
        SCOPED_TRACE(c.text ? c.text : "scale 39");
        EXPECT_EQ(Decimal::fromScaled(c.number), c.value);
        if (c.text) {
            // ScaledNumber prints its own digits, which keeps each row's label and number in
            // agreement.
            EXPECT_EQ(c.number.toString(), QLatin1String(c.text));
        }
    }
}

// Units are ten-thousandths as a signed 64-bit count. The lowest count has magnitude 2^63 and is
// held as a negative value. Positive 2^63 and a negative maxMagnitude do not fit a qint64, so
// units() gives nullopt for them.
TEST(Decimal, CurrencyFormHoldsWhatFitsASigned64BitCountOnly)
{
    constexpr qint64 lowest = std::numeric_limits<qint64>::min(), highest = std::numeric_limits<qint64>::max();
    for (const qint64 units : {lowest, lowest + 1, qint64(-12345678), qint64(0), highest}) {
        SCOPED_TRACE(units);
        EXPECT_EQ(Decimal::fromUnits(units).units(), units);
    }
    EXPECT_EQ(Decimal::fromUnits(lowest), (Decimal{9223372036854775808ull, true}));
    EXPECT_EQ((Decimal{9223372036854775808ull, false}).units(), std::nullopt);
    EXPECT_EQ((Decimal{Decimal::maxMagnitude, true}).units(), std::nullopt);
}

TEST(Decimal, FromDoubleRoundsAndRefusesWhatLiesBeyondTheRange)
{
    // -2.00005 becomes magnitude 20001, rounded half away from zero, and 123456789012.5 becomes
    // 1234567890125000 ten-thousandths.
    EXPECT_EQ(Decimal::fromDouble(-2.00005), (Decimal{20001, true}));
    EXPECT_EQ(Decimal::fromDouble(-0.00001), Decimal{});
    EXPECT_EQ(Decimal::fromDouble(123456789012.5), (Decimal{1234567890125000, false}));
    // 1e15 is the first whole number past the range, and NaN has no value, so both are refused.
    EXPECT_EQ(Decimal::fromDouble(1e15), std::nullopt);
    EXPECT_EQ(Decimal::fromDouble(std::nan("")), std::nullopt);
}

// Whatever kind a value arrives as, an exact decimal field holds it to the ten-thousandth or refuses it by name.
TEST(Decimal, ConvertedFromEveryNumericKindExactlyOrRefusedNamingTheField)
{
    // intMin has no positive int counterpart, so its expected magnitude is built as an unsigned
    // 2147483648 · 10000.
    constexpr int intMin = std::numeric_limits<int>::min(), intMax = std::numeric_limits<int>::max();
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char *what;
        QVariant value;
        std::optional<Decimal> converted; // nullopt: refused
    };
    const Case cases[] = {
        {"int", -5, Decimal{50000, true}},
        {"int 0", 0, Decimal{}},
        {"lowest int", intMin, Decimal{quint64(2147483648) * 10000, true}},
        {"highest int", intMax, Decimal{quint64(intMax) * 10000, false}},
        {"double", -1234.5678, Decimal{12345678, true}},
        // half away from zero on the number the double reads as, as for its text
        {"double 1.00185", 1.00185, Decimal{10019, false}},
        {"double 0.00015", 0.00015, Decimal{2, false}},
        {"double -2.00005", -2.00005, Decimal{20001, true}},
        {"double -0.00004", -0.00004, Decimal{}},
        {"double -0", -0.0, Decimal{}},
        // beyond 2^53 ten-thousandths, where scaling the double would lose the last place
        {"double 999999999999.0001", 999999999999.0001, Decimal{9999999999990001, false}},
        {"double -987654321098.7653", -987654321098.7653, Decimal{9876543210987653, true}},
        {"highest double below the range", 999999999999999.9, Decimal{9999999999999999000ull, false}},
        {"double at the range's end", 1e15, std::nullopt},
        {"double far beyond", -1e300, std::nullopt},
        {"NaN", std::nan(""), std::nullopt},
        {"infinity", inf, std::nullopt},
        {"-infinity", -inf, std::nullopt},
        {"text", QStringLiteral(" -12.34565 "), Decimal{123457, true}},
        {"text beyond the range", QStringLiteral("1000000000000000"), std::nullopt},
        {"text no number", QStringLiteral("12,5"), std::nullopt},
        {"decimal", QVariant::fromValue(Decimal{Decimal::maxMagnitude, true}), Decimal{Decimal::maxMagnitude, true}},
        {"null", QVariant(), std::nullopt},
    };
    const QString field = QStringLiteral("VLTOTAL");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // An invalid QVariant stands for SQL null, and it must come back null instead of throwing.
        if (!c.value.isValid()) {
            EXPECT_FALSE(convertValue(FieldType::BCD, c.value, field).isValid()) << "null stays null";
            continue;
        }
        // For a refused row, any returned value is a failure and is shown through valueText. The
        // DataError thrown must name the field in quotes.
        if (!c.converted) {
            try {
                const QVariant v = convertValue(FieldType::BCD, c.value, field);
                ADD_FAILURE() << "held as '" << valueText(v).toStdString() << "'";
            } catch (const DataError &e) {
                EXPECT_TRUE(e.text().contains(QLatin1String("'VLTOTAL'"))) << e.what();
            }
            continue;
        }
        const QVariant v = convertValue(FieldType::BCD, c.value, field);
        // Comparing metatype names checks that the field holds a Decimal, not a double or a string
        // that compares equal.
        EXPECT_STREQ(v.typeName(), QMetaType::fromType<Decimal>().name());
        EXPECT_EQ(v.value<Decimal>(), *c.converted);
    }
}

// The expected order is negatives by falling magnitude, then zero, then positives by rising
// magnitude. Checking both directions for each pair proves that < is strict.
TEST(Decimal, OrdersBySignThenMagnitude)
{
    const Decimal ordered[] = {{Decimal::maxMagnitude, true}, {5, true}, {}, {5, false}, {Decimal::maxMagnitude, false}};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
    }
}

// A day count is whole days since 1899-12-30 plus the time as a fraction of a day. For example,
// 1900-01-01 12:00 is 2 days plus 0.5.
TEST(DateTimeDays, CountFromThe30thOfDecember1899WithoutTimeZones)
{
    struct Case {
        SqlTimeStamp ts;
        double days;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1900, 1, 1, 12, 0, 0, 0}, 2.5},
        {{2024, 2, 29, 13, 45, 59, 997}, 45351 + (13 * 3600 + 45 * 60 + 59.997) / 86400},
        {{2018, 11, 4, 0, 30, 0, 0}, 43408 + 0.5 / 24}, // a daylight-saving gap in Brazil
    };
    // In this zone, 00:30 on 2018-11-04 falls inside a daylight-saving gap. A conversion that went
    // through local time would move it, and the hour check below would catch that.
    qputenv("TZ", "America/Sao_Paulo");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_NEAR(daysFromTimeStamp(c.ts), c.days, 1e-9);
        // The exact struct must come back, including 997 ms, so the fraction survives to the
        // millisecond.
        EXPECT_EQ(timeStampFromDays(c.days), c.ts);
        const QDateTime dt = dateTimeFromDays(c.days);
        EXPECT_EQ(dt.time().hour(), c.ts.hour);
        EXPECT_NEAR(daysFromDateTime(dt), c.days, 1e-9);
    }
    // qunsetenv removes TZ; it does not restore a value that was set before this test.
    qunsetenv("TZ");
}

} // namespace
} // namespace brevio
