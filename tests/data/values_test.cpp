#include "data/values.h"

#include <gtest/gtest.h>

namespace brevio {
namespace {

TEST(Decimal, ParsesAndPrintsExactly)
{
    struct Case {
        const char *text;
        std::optional<qint64> units;
        const char *printed;
    };
    const Case cases[] = {
        {"0", 0, "0"},
        {"-1234.5678", -12345678, "-1234.5678"},
        {"12.5", 125000, "12.5"},
        {" 3 ", 30000, "3"},
        {"0.00005", 1, "0.0001"},
        {"-922337203685477.5808", std::numeric_limits<qint64>::min(), "-922337203685477.5808"},
        {"1.2.3", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"x", std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::fromString(QString::fromLatin1(c.text));
        ASSERT_EQ(d.has_value(), c.units.has_value());
        if (!d)
            continue;
        EXPECT_EQ(d->units, *c.units);
        EXPECT_EQ(d->toString(), QLatin1String(c.printed));
        EXPECT_EQ(Decimal::fromLatin1(c.text, qsizetype(strlen(c.text)))->units, *c.units);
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
