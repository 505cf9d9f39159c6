#include "data/searchkey.h"

#include "data/clientdataset.h"

#include <QDate>

namespace brevio {

namespace {
QString textOf(const TVantClientDataSet &list, const char *name)
{
    const Param *param = list.params().find(QLatin1String(name));
    return param && !param->isNull() ? param->value().toString().trimmed() : QString();
}

/// "2026-11-01 00:00:00" as the operator typed it: the text itself, never through a clock or a zone.
QString dayOf(const QString &sent)
{
    return sent.size() < 10 ? sent : sent.mid(8, 2) + u'/' + sent.mid(5, 2) + u'/' + sent.left(4);
}

/// A day as a file name may hold it, without slashes; a text that is no day stays as it is.
QString fileDayOf(const QString &sent)
{
    const QDate day = QDate::fromString(sent.left(10), QStringLiteral("yyyy-MM-dd"));
    return day.isValid() ? day.toString(QStringLiteral("dd-MM-yyyy")) : sent;
}
} // namespace

SearchKey SearchKey::of(const TVantClientDataSet &list)
{
    return {textOf(list, "cdViag"), textOf(list, "nrPlaca"), textOf(list, "dtIni"), textOf(list, "dtFim")};
}

QString SearchKey::caption() const
{
    if (!trip.isEmpty())
        return QStringLiteral("Viagem %1").arg(trip);
    return QStringLiteral("Placa %1, %2 a %3").arg(plate, dayOf(start), dayOf(end));
}

QString SearchKey::fileSubject() const
{
    if (!trip.isEmpty())
        return QStringLiteral("Viagem %1").arg(trip);
    if (plate.isEmpty() || start.isEmpty() || end.isEmpty())
        return {};
    return QStringLiteral("Placa %1 de %2 a %3").arg(plate, fileDayOf(start), fileDayOf(end));
}

} // namespace brevio
