#pragma once
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <optional>

namespace brevio {

/// Exact decimal with four decimals, held as a signed count of ten-thousandths (the currency form).
struct Decimal {
    qint64 units = 0;
    static constexpr qint64 scale = 10000;

    static Decimal fromDouble(double v);
    /// "[-]digits[.digits]"; digits beyond the fourth decimal are rounded half away from zero.
    static std::optional<Decimal> fromString(QStringView text);
    static std::optional<Decimal> fromLatin1(const char *text, qsizetype length);
    double toDouble() const { return double(units) / scale; }
    /// Shortest form: "12.5", "-3", "0.0001".
    QString toString() const;
    friend bool operator==(Decimal a, Decimal b) { return a.units == b.units; }
};

/// SQL date-time split into its parts; fraction in milliseconds.
struct SqlTimeStamp {
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0, fraction = 0;
    friend bool operator==(const SqlTimeStamp &, const SqlTimeStamp &) = default;
};

/// Date-times are days since 30 December 1899 (the fraction is the time of day), wall-clock values
/// with no time zone: these conversions are plain calendar arithmetic.
double daysFromParts(int year, int month, int day, int hour, int minute, int second, double msec);
SqlTimeStamp timeStampFromDays(double days);
double daysFromTimeStamp(const SqlTimeStamp &ts);
/// A QDateTime in UTC that shows the same wall-clock value (no daylight-saving gap can move it).
QDateTime dateTimeFromDays(double days);
double daysFromDateTime(const QDateTime &dt);

} // namespace brevio

Q_DECLARE_METATYPE(brevio::Decimal)
