/*
 * Tests how parameters reach the simulated server: the type each is declared with, its value or
 * null, the type switch caused by setting text, lookup by name regardless of case, and statements
 * without markers. ParamTest::sent opens a one-marker statement and returns the single parameter
 * the server recorded. Before returning, it checks that the marker arrived rewritten as @P1.
 */
#include "data/dataerror.h"
#include "datafixture.h"

namespace brevio::test {
namespace {

using sim::SqlType;

// The parameter as the server received it for a one-marker statement.
class ParamTest : public DataTest {
protected:
    // Precondition: params holds at least one entry, and the first one's name becomes the
    // statement's only marker. The received list is cleared just before the open, so only this
    // open's request is inspected.
    sim::ReceivedParam sent(std::vector<Param> params)
    {
        const QString marker = params.at(0).name();
        auto ds = dataSet(QStringLiteral("SELECT :%1 AS V").arg(marker), QStringLiteral("SELECT 1 AS V"),
                          {{QStringLiteral("V"), SqlType::Int}}, std::move(params));
        server->clearReceived();
        ds->open();
        const auto received = server->received();
        EXPECT_EQ(received.size(), 1u);
        EXPECT_EQ(received.back().text, QStringLiteral("SELECT @P1 AS V"));
        EXPECT_EQ(received.back().params.size(), 1u);
        return received.back().params.at(0);
    }
};

TEST_F(ParamTest, EachTypeAndItsNullArriveAsSet)
{
    // leap is 2024-02-29 13:45:59.997 as a day count, so the date-time case checks milliseconds on
    // a leap day.
    const double leap = daysFromTimeStamp({2024, 2, 29, 13, 45, 59, 997});
    struct Case {
        const char *what;
        Param param;
        QString declared;
        QVariant value; ///< as the server took it in
    };
    Param decimal(QStringLiteral("v"), ParamType::Decimal);
    // The decimal must reach the server as its exact digits in text, not as a floating-point
    // number.
    decimal.setAsBCD(*Decimal::fromString(u"-1234.5678"));
    const Case cases[] = {
        {"integer", Param(QStringLiteral("v"), ParamType::Integer, -42), "INT", -42},
        {"text", Param(QStringLiteral("v"), ParamType::Text, QStringLiteral("Ipê €")), "NVARCHAR(4000)", QStringLiteral("Ipê €")},
        {"decimal", decimal, "DECIMAL(19,4)", QStringLiteral("-1234.5678")}, // the exact digits
        {"float", Param(QStringLiteral("v"), ParamType::Float, 2.5), "FLOAT", 2.5},
        {"date-time", Param(QStringLiteral("v"), ParamType::DateTime, leap), "DATETIME2",
         QDateTime(QDate(2024, 2, 29), QTime(13, 45, 59, 997), Qt::UTC)},
    };
    for (const Case &c : cases) {
        for (const bool null : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (null ? " null" : ""));
            // Each case runs twice from a copy, first with its value and then cleared to null, so
            // c.param stays intact for the check on type.
            Param p = c.param;
            if (null)
                p.clear();
            EXPECT_EQ(p.type(), c.param.type()) << "clearing keeps the type";
            const sim::ReceivedParam r = sent({p});
            EXPECT_EQ(r.declaredType.toUpper(), c.declared);
            EXPECT_EQ(r.value.isNull(), null);
            // Even a null carries the value's type, so the server sees the same declared type
            // either way.
            EXPECT_EQ(r.value.typeId(), c.value.typeId());
            if (!null) {
                EXPECT_EQ(r.value, c.value);
            }
        }
    }
}

// The trip number travels as text although the parameter is declared as an integer.
TEST_F(ParamTest, TextOnAnIntegerParameterMakesItATextParameterForGood)
{
    Param trip(QStringLiteral("cdViag"), ParamType::Integer, 1233);
    EXPECT_EQ(sent({trip}).value, QVariant(1233));
    // Setting text switches the parameter to Text, and it stays Text after clear, so the null is
    // then sent as NVARCHAR(4000).
    trip.setAsString(QStringLiteral("0042"));
    EXPECT_EQ(trip.type(), ParamType::Text);
    const sim::ReceivedParam asText = sent({trip});
    EXPECT_EQ(asText.declaredType.toUpper(), QStringLiteral("NVARCHAR(4000)"));
    EXPECT_EQ(asText.value, QVariant(QStringLiteral("0042")));
    trip.clear();
    const sim::ReceivedParam cleared = sent({trip});
    EXPECT_EQ(cleared.declaredType.toUpper(), QStringLiteral("NVARCHAR(4000)"));
    EXPECT_TRUE(cleared.value.isNull());
}

TEST_F(DataTest, ParametersAreFoundWhateverTheCaseAndUnknownNamesAreNamed)
{
    auto ds = dataSet(QStringLiteral("SELECT :CDMONITEVT AS V"), QStringLiteral("SELECT ?1 AS V"), {{QStringLiteral("V"), SqlType::Int}},
                      {Param(QStringLiteral("CDMONITEVT"), ParamType::Integer)});
    // Lookup ignores case, so cdMonitEvt finds CDMONITEVT; the field V is read as v in the same
    // way.
    ds->paramByName(QStringLiteral("cdMonitEvt")).setAsInteger(7);
    ds->open();
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("v")), 7);
    try {
        // An unknown name throws a DataError whose text names it.
        ds->paramByName(QStringLiteral("cdViagem"));
        ADD_FAILURE() << "found";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("cdViagem")));
    }
}

// A statement without markers goes as a plain batch, whatever parameters are declared.
TEST_F(DataTest, AStatementWithoutMarkersSendsNoParameters)
{
    auto ds = dataSet(QStringLiteral("SELECT 5 AS V"), QStringLiteral("SELECT 5 AS V"), {{QStringLiteral("V"), SqlType::Int}},
                      {Param(QStringLiteral("cdViag"), ParamType::Integer, 1233)});
    // After clearing, there is exactly one request from this open. It carries no parameters even
    // though cdViag is declared.
    server->clearReceived();
    ds->open();
    ASSERT_EQ(server->received().size(), 1u);
    EXPECT_EQ(server->received()[0].text, QStringLiteral("SELECT 5 AS V"));
    EXPECT_TRUE(server->received()[0].params.empty());
}

} // namespace
} // namespace brevio::test
