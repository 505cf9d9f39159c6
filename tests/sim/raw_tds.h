#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace brevio::sim::test {

/// A hand-driven TDS client on a plain socket, for what ODBC cannot send (bad packets, timed attention).
class RawTds {
public:
    explicit RawTds(quint16 port);
    ~RawTds();
    void send(uint8_t type, const QByteArray &payload, uint8_t status = 0x01);
    void sendBytes(const QByteArray &bytes);
    /// The next whole reply message; nullopt when the server closed the connection or nothing came in time.
    std::optional<QByteArray> readMessage(int timeoutMs = 10000);
    /// The next packet, its 8-byte header included; nullopt as readMessage.
    std::optional<QByteArray> readPacket(int timeoutMs = 10000);
    /// True when the server closes the connection within the time.
    bool closedByServer(int timeoutMs = 10000);
    /// PRELOGIN and LOGIN7; the login reply's payload.
    std::optional<QByteArray> logIn(const QString &login, const QString &password, const QString &database);
    static QByteArray login7(const QString &login, const QString &password, const QString &database);
    static QByteArray batch(const QString &text); ///< ALL_HEADERS and the text
private:
    bool readExactly(char *into, int n, int timeoutMs);
    int fd = -1;
};

} // namespace brevio::sim::test
