/*
 * Converts numbers and date-times between driver and application forms. A Decimal is an unsigned
 * count of ten-thousandths plus a sign. Every input is brought to four decimals, rounded half away
 * from zero and refused past maxMagnitude, and zero is stored unsigned. Date-times are double days
 * from 30 December 1899, built with civilDays and read back through QDate.
 */
#include "data/values.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace brevio {

Decimal Decimal::fromUnits(qint64 units)
{
    // Negating units + 1 before widening keeps the minimum qint64 from overflowing: -5 gives 4,
    // then 5 with the sign set; zero takes no sign.
    return {units < 0 ? quint64(-(units + 1)) + 1 : quint64(units), units < 0};
}

std::optional<Decimal> Decimal::fromDouble(double v)
{
    // Rounded from the shortest digits that read back as v, the number it stands for: the binary value of
    // 1.00185 lies just below the half, and scaling by 10^4 loses the last place beyond 2^53 ten-thousandths.
    if (!std::isfinite(v) || std::fabs(v) >= 1e16) // far beyond the range: not worth writing out
        return std::nullopt;
    // The 'f' format writes no exponent, which fromString would reject.
    return fromString(QString::number(v, 'f', QLocale::FloatingPointShortest));
}

std::optional<qint64> Decimal::units() const
{
    constexpr quint64 limit = quint64(std::numeric_limits<qint64>::max());
    // Magnitudes reach 10^19 - 1, past the 2^63 - 1 a qint64 holds; only a negative magnitude of
    // exactly 2^63 still fits, as the minimum.
    if (magnitude <= limit)
        return negative ? -qint64(magnitude) : qint64(magnitude);
    if (negative && magnitude == limit + 1)
        return std::numeric_limits<qint64>::min();
    return std::nullopt;
}

namespace {
// Trims only plain spaces and takes one optional sign and at most one point. Any other character,
// a second point or no digit at all fails: "5." and ".5" pass, "1 2" does not.
std::optional<Decimal> parseDecimal(const char16_t *text, qsizetype length)
{
    qsizetype i = 0;
    while (i < length && text[i] == ' ')
        ++i;
    while (length > i && text[length - 1] == ' ')
        --length;
    bool negative = false;
    if (i < length && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    quint64 magnitude = 0;
    int decimals = -1;
    bool digits = false, roundUp = false;
    for (; i < length; ++i) {
        const auto c = text[i];
        if (c == '.' && decimals < 0) {
            decimals = 0;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            // Only the fifth decimal decides the rounding and later ones are skipped, so "0.00005"
            // becomes one ten-thousandth while "0.000049" becomes zero.
            if (decimals >= 4) {
                if (decimals++ == 4)
                    roundUp = c >= '5';
                continue;
            }
            const auto digit = quint64(c - '0');
            if (magnitude > (Decimal::maxMagnitude - digit) / 10)
                return std::nullopt;
            magnitude = magnitude * 10 + digit;
            if (decimals >= 0)
                ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    // Pads to four decimals: "12.5" holds 125 with one decimal and becomes 125000.
    for (int d = qMax(decimals, 0); d < 4; ++d) {
        if (magnitude > Decimal::maxMagnitude / 10)
            return std::nullopt;
        magnitude *= 10;
    }
    // Rounding up from maxMagnitude would leave the range, so that input fails.
    if (roundUp && magnitude++ == Decimal::maxMagnitude)
        return std::nullopt;
    return Decimal{magnitude, negative && magnitude != 0};
}
} // namespace

std::optional<Decimal> Decimal::fromString(QStringView text)
{
    return parseDecimal(text.utf16(), text.size());
}

namespace {
using Wide = unsigned __int128;
Wide wide(const ScaledNumber &n) { return Wide(n.high) << 64 | n.low; }
Wide powerOfTen(int e)
{
    Wide p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}
} // namespace

std::optional<Decimal> Decimal::fromScaled(const ScaledNumber &n)
{
    if (n.scale < 0 || n.scale > 38)
        return std::nullopt;
    Wide m = wide(n);
    if (n.scale <= 4) {
        const Wide factor = powerOfTen(4 - n.scale);
        if (m > Wide(maxMagnitude) / factor)
            return std::nullopt;
        m *= factor;
    } else {
        const Wide divisor = powerOfTen(n.scale - 4);
        // Rounds half up on the magnitude, so away from zero once signed: 1234550 at scale 6
        // leaves 50 of 100 and becomes 12346.
        const bool roundUp = m % divisor >= divisor / 2;
        m = m / divisor + roundUp;
        if (m > maxMagnitude)
            return std::nullopt;
    }
    return Decimal{quint64(m), n.negative && m != 0};
}

QString ScaledNumber::toString() const
{
    QByteArray digits;
    // Keeps at least scale + 1 digits so a zero stands before the point: 5 at scale 3 gives
    // "0005", then "0.005".
    for (Wide m = wide(*this); m != 0 || digits.size() <= scale; m /= 10)
        digits.prepend(char('0' + int(m % 10)));
    if (scale > 0)
        digits.insert(digits.size() - scale, '.');
    return QString::fromLatin1(negative ? '-' + digits : digits);
}

QString Decimal::toString() const
{
    // Whole part, then four fraction digits with trailing zeros dropped: 125000 gives "12" and
    // "5000", so "12.5"; 1 gives "0.0001".
    QString text = QString::number(magnitude / scale);
    if (const quint64 fraction = magnitude % scale) {
        QString f = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + text : text;
}

namespace {
// Days from 1 March of year 0 in the proleptic Gregorian calendar (H. Hinnant's civil algorithm).
qint64 civilDays(qint64 y, unsigned m, unsigned d)
{
    // January and February count in the year before, so each leap day falls at the end of a
    // March-based year.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe);
}
// dayNumber subtracts this, so 30 December 1899 is day 0 and 1 January 1900 is day 2.
const qint64 zeroDay = civilDays(1899, 12, 30);
constexpr qint64 msPerDay = 86400000;
} // namespace

qint64 dayNumber(int year, int month, int day)
{
    return civilDays(year, unsigned(month), unsigned(day)) - zeroDay;
}

double daysFromParts(qint64 dayNumber, int hour, int minute, int second, double msec)
{
    return double(dayNumber) + ((hour * 3600.0 + minute * 60.0 + second) * 1000.0 + msec) / msPerDay;
}

double daysFromParts(int year, int month, int day, int hour, int minute, int second, double msec)
{
    return daysFromParts(dayNumber(year, month, day), hour, minute, second, msec);
}

SqlTimeStamp timeStampFromDays(double days)
{
    const qint64 ms = std::llround(days * msPerDay);
    qint64 day = ms / msPerDay, rest = ms % msPerDay;
    // Steps back a day so the time of day stays positive: -0.25 gives day -1, 29 December 1899, at
    // 18:00.
    if (rest < 0) {
        rest += msPerDay;
        --day;
    }
    const QDate date = QDate(1899, 12, 30).addDays(day);
    return {date.year(), date.month(), date.day(), int(rest / 3600000), int(rest / 60000 % 60),
            int(rest / 1000 % 60), int(rest % 1000)};
}

double daysFromTimeStamp(const SqlTimeStamp &ts)
{
    return daysFromParts(ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, ts.fraction);
}

QDateTime dateTimeFromDays(double days)
{
    const SqlTimeStamp ts = timeStampFromDays(days);
    return QDateTime(QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, ts.fraction), Qt::UTC);
}

double daysFromDateTime(const QDateTime &dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    // Reads the date and time as dt holds them, converting no zone, so it undoes dateTimeFromDays.
    return daysFromParts(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

} // namespace brevio
