#pragma once
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <optional>

namespace brevio {

/// Exact decimal with four decimals: a sign and a count of ten-thousandths, so that every decimal(19,4)
/// value (up to ±999,999,999,999,999.9999) is held exactly. Zero is never negative.
/// An exact number in the driver's numeric form: a magnitude of up to 128 bits and its count of decimals (0–38).
struct ScaledNumber {
    quint64 low = 0, high = 0;
    int scale = 0;
    bool negative = false;
    /// All its decimals written out: "-12.3400" for 123400 at scale 4.
    QString toString() const;
};

struct Decimal {
    static constexpr quint64 scale = 10000;
    static constexpr quint64 maxMagnitude = 9999999999999999999ull; ///< 10^19 − 1 ten-thousandths
    quint64 magnitude = 0;
    bool negative = false;

    /// From the currency form, a signed count of ten-thousandths.
    static Decimal fromUnits(qint64 units);
    /// Its shortest decimal digits rounded half away from zero, as the text of the number would be;
    /// nullopt beyond the decimal(19,4) range, infinite or not a number.
    static std::optional<Decimal> fromDouble(double v);
    /// "[-]digits[.digits]"; digits beyond the fourth decimal are rounded half away from zero.
    /// nullopt when it is no such text or lies beyond the decimal(19,4) range.
    static std::optional<Decimal> fromString(QStringView text);
    /// Decimals beyond the fourth rounded half away from zero; nullopt beyond the decimal(19,4) range.
    static std::optional<Decimal> fromScaled(const ScaledNumber &n);
    /// The currency form; nullopt beyond the range of a signed 64-bit count.
    std::optional<qint64> units() const;
    double toDouble() const { return (negative ? -1.0 : 1.0) * double(magnitude) / double(scale); }
    /// Shortest form: "12.5", "-3", "0.0001".
    QString toString() const;
    friend bool operator==(Decimal a, Decimal b) = default;
    friend bool operator<(Decimal a, Decimal b)
    {
        if (a.negative != b.negative)
            return a.negative;
        return a.negative ? b.magnitude < a.magnitude : a.magnitude < b.magnitude;
    }
};

/// SQL date-time split into its parts; fraction in milliseconds.
struct SqlTimeStamp {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, fraction = 0;
    friend bool operator==(const SqlTimeStamp &, const SqlTimeStamp &) = default;
};

/// Date-times are days since 30 December 1899 (the fraction is the time of day), wall-clock values
/// with no time zone: these conversions are plain calendar arithmetic.
double daysFromParts(int year, int month, int day, int hour, int minute, int second, double msec);
/// Whole days from 30 December 1899 to a date.
qint64 dayNumber(int year, int month, int day);
double daysFromParts(qint64 dayNumber, int hour, int minute, int second, double msec);
SqlTimeStamp timeStampFromDays(double days);
double daysFromTimeStamp(const SqlTimeStamp &ts);
/// A QDateTime in UTC that shows the same wall-clock value (no daylight-saving gap can move it).
QDateTime dateTimeFromDays(double days);
double daysFromDateTime(const QDateTime &dt);

} // namespace brevio

Q_DECLARE_METATYPE(brevio::Decimal)
