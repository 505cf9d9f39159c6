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

} // namespace brevio::sim
