#include "launch/launchrequest.h"

#include <QDataStream>

namespace brevio {

QDataStream &operator<<(QDataStream &stream, const LaunchRequest &request)
{
    return stream << request.trip << request.plate << request.start << request.end << request.domain;
}

QDataStream &operator>>(QDataStream &stream, LaunchRequest &request)
{
    return stream >> request.trip >> request.plate >> request.start >> request.end >> request.domain;
}

} // namespace brevio
