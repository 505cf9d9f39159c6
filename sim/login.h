#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

namespace brevio::sim {

struct Login {
    uint32_t tdsVersion = 0;
    uint32_t packetSize = 0; ///< 0: the server's choice
    bool featureExtension = false;
    QString user;
    QString password;
    QString database;
};

/// The answer to PRELOGIN: version, and encryption not supported.
QByteArray preloginReply();
/// Throws ProtocolError on a malformed LOGIN7.
Login parseLogin(const QByteArray &payload);
/// The packet size SQL Server grants for a requested one: 4096 when the client leaves it to the server,
/// else the request within 512 … 32,767.
int grantedPacketSize(uint32_t requested);
/// The tokens that accept a login into database, granting packetSize (oldPacketSize is the one in use).
QByteArray loginReply(const Login &login, const QString &database, int packetSize, int oldPacketSize);

} // namespace brevio::sim
