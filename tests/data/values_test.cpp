#include "data/values.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace brevio {
namespace {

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
        EXPECT_EQ(Decimal::fromLatin1(c.text, qsizetype(strlen(c.text))), d);
        ASSERT_EQ(d.has_value(), c.value.has_value());
        if (!d)
            continue;
        EXPECT_EQ(*d, *c.value);
        EXPECT_EQ(d->toString(), QLatin1String(c.printed));
        EXPECT_EQ(Decimal::fromString(d->toString()), d) << "printed and read back";
    }
}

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
    EXPECT_EQ(Decimal::fromDouble(-2.00005), (Decimal{20001, true}));
    EXPECT_EQ(Decimal::fromDouble(-0.00001), Decimal{});
    EXPECT_EQ(Decimal::fromDouble(123456789012.5), (Decimal{1234567890125000, false}));
    EXPECT_EQ(Decimal::fromDouble(1e15), std::nullopt);
    EXPECT_EQ(Decimal::fromDouble(std::nan("")), std::nullopt);
}

TEST(Decimal, OrdersBySignThenMagnitude)
{
    const Decimal ordered[] = {{Decimal::maxMagnitude, true}, {5, true}, {}, {5, false}, {Decimal::maxMagnitude, false}};
    for (size_t i = 0; i + 1 < std::size(ordered); ++i) {
        EXPECT_TRUE(ordered[i] < ordered[i + 1]) << i;
        EXPECT_FALSE(ordered[i + 1] < ordered[i]) << i;
    }
}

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
    qputenv("TZ", "America/Sao_Paulo");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_NEAR(daysFromTimeStamp(c.ts), c.days, 1e-9);
        EXPECT_EQ(timeStampFromDays(c.days), c.ts);
        const QDateTime dt = dateTimeFromDays(c.days);
        EXPECT_EQ(dt.time().hour(), c.ts.hour);
        EXPECT_NEAR(daysFromDateTime(dt), c.days, 1e-9);
    }
    qunsetenv("TZ");
}

} // namespace
} // namespace brevio
