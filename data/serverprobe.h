#pragma once
#include <QString>

namespace brevio {

/// What a server showed of its encryption to a client that asked for it and stopped before any login.
struct ServerProbe {
    enum class Outcome {
        CannotEncrypt,      ///< the server said it does not encrypt
        CertificateRefused, ///< its certificate does not chain to the authorities or does not name the host
        Accepted,           ///< encrypted with a certificate that passes the check (or none was asked)
        Unknown,            ///< unreachable, or it stopped answering before telling
    };
    Outcome outcome = Outcome::Unknown;
    QString reason; ///< for CertificateRefused: why, in the operator's words
};

/// Connects to host ("host" or "host,port"), sends a PRELOGIN asking for encryption and, when the server offers
/// it, carries the TLS handshake inside PRELOGIN packets as the driver does, then checks the certificate the
/// server presented against the PEM authorities (unchecked when empty) and the host's name. Waits at most
/// timeoutSeconds for each step. Tells why the driver refused a connection, which it does not say itself.
ServerProbe probeServer(const QString &host, const QString &authorities, int timeoutSeconds);

} // namespace brevio
