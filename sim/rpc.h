#pragma once
#include "sim/wire.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace brevio::sim {

struct RpcParam {
    QString name;
    bool output = false;
    QVariant value; ///< null QVariant of the type's metatype for NULL
};

struct RpcRequest {
    int procId = 0;   ///< 0 when called by name
    QString procName; ///< lower-case
    std::vector<RpcParam> params;
};

/// Skips the ALL_HEADERS block that TDS 7.2+ requests start with.
void skipAllHeaders(Reader &r);
/// allHeaders: the client speaks TDS 7.2 or later. Throws ProtocolError.
RpcRequest parseRpc(const QByteArray &payload, bool allHeaders);

/// The declared types of "@P1 NVARCHAR(100),@P2 INT" as written, in order.
QStringList declaredTypes(const QString &declarations);

} // namespace brevio::sim
