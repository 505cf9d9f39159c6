/*
 * Keeps the rules a LaunchRequest must satisfy and defines its stream format. refusal() runs a
 * fixed list of checks, first each field's form and then the combinations of fields, and returns
 * the first failing message or an empty string. Both readCommandLine and the hand-over server
 * apply it to a request. The stream operators write and read the five fields in one fixed order,
 * which both ends must share.
 */
#include "launch/launchrequest.h"

#include "data/tripnumber.h"

#include <QDataStream>
#include <QRegularExpression>

namespace brevio {

namespace {

QString refusedValue(const char *option, const char *expected, const QString &value)
{
    // For example: --de espera uma data como 01/11/2026, não "x".
    return QStringLiteral("%1 espera %2, não \"%3\".").arg(QLatin1String(option), QString::fromUtf8(expected), value);
}

/// What a date editor holds: a day after the zero of the date-time scale, with a year of four digits at most.
bool editorDate(const QDate &date)
{
    // A null date counts as not given. Otherwise the date must be after 30/12/1899, so 31/12/1899
    // passes and 30/12/1899 does not.
    return date.isNull() || (date > QDate(1899, 12, 30) && date <= QDate(9999, 12, 31));
}

} // namespace

QString LaunchRequest::tripRefusal(const QString &text)
{
    return isTripNumber(text) ? QString() : refusedValue("--viagem", "o número da viagem, só algarismos, até 2147483647", text);
}

QString LaunchRequest::refusal() const
{
    // The plate as the command line stores it: the mask's letters and digits, the hyphen dropped.
    static const QRegularExpression storedPlate(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Z]{3}[0-9][A-Z0-9][0-9]{2}")));
    struct Check {
        bool fails;
        QString why;
    };
    // Every message is built, but only the first failing check is returned. Field checks come
    // before combinations, so trip "12" with plate "abc" reports the plate, not the pairing.
    const Check checks[] = {
        {!trip.isEmpty() && !isTripNumber(trip), tripRefusal(trip)},
        {!plate.isEmpty() && !storedPlate.match(plate).hasMatch(),
         refusedValue("--placa", "uma placa como ABC1D23 ou ABC-1D23", plate)},
        {!editorDate(start), refusedValue("--de", "uma data como 01/11/2026", start.toString(QStringLiteral("dd/MM/yyyy")))},
        {!editorDate(end), refusedValue("--ate", "uma data como 01/11/2026", end.toString(QStringLiteral("dd/MM/yyyy")))},
        {!domain.isEmpty() && domain.trimmed().isEmpty(), QStringLiteral("--dominio espera o nome de um domínio.")},
        {!trip.isEmpty() && (!plate.isEmpty() || !start.isNull() || !end.isNull()),
         QStringLiteral("--viagem não vai com --placa, --de ou --ate: a pesquisa é por viagem ou por placa.")},
        {plate.isEmpty() && (!start.isNull() || !end.isNull()),
         QStringLiteral("--de e --ate são as datas de uma pesquisa por placa: falta --placa.")},
    };
    for (const Check &check : checks)
        if (check.fails)
            return check.why;
    return {};
}

QDataStream &operator<<(QDataStream &stream, const LaunchRequest &request)
{
    // The order is trip, plate, start, end, domain; operator>> must read the fields in exactly
    // this order.
    return stream << request.trip << request.plate << request.start << request.end << request.domain;
}

QDataStream &operator>>(QDataStream &stream, LaunchRequest &request)
{
    return stream >> request.trip >> request.plate >> request.start >> request.end >> request.domain;
}

} // namespace brevio
