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

/// The values of PRELOGIN's encryption option.
enum class Encryption : uint8_t { Off = 0x00, On = 0x01, NotSupported = 0x02, Required = 0x03 };

/// The encryption a client's PRELOGIN asks for; NotSupported when it does not say. Throws ProtocolError on a
/// malformed option table.
Encryption requestedEncryption(const QByteArray &prelogin);
/// What a SQL Server that can encrypt but does not insist answers: Off (its login alone is encrypted) to Off, On
/// (the whole session) to On or Required, NotSupported to NotSupported. Without TLS, always NotSupported.
Encryption encryptionAnswer(Encryption requested, bool tlsOffered);
/// The answer to PRELOGIN: version and encryption.
QByteArray preloginReply(Encryption answer = Encryption::NotSupported);
/// Throws ProtocolError on a malformed LOGIN7.
Login parseLogin(const QByteArray &payload);
/// The packet size SQL Server grants for a requested one: 4096 when the client leaves it to the server,
/// else the request within 512 … 32,767.
int grantedPacketSize(uint32_t requested);
/// The tokens that accept a login into database under the login's language, granting packetSize (oldPacketSize is
/// the one in use).
QByteArray loginReply(const Login &login, const QString &database, const QString &language, int packetSize,
                      int oldPacketSize);

} // namespace brevio::sim
