#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

namespace brevio::sim {

class TlsContext;
class TlsSession;

enum PacketType : uint8_t { SqlBatch = 0x01, Rpc = 0x03, Reply = 0x04, Attention = 0x06, Login7 = 0x10, Prelogin = 0x12 };

struct Message { uint8_t type; QByteArray payload; };

/// TDS packet framing on one connected socket: whole messages in, replies split at the packet size out; in the
/// clear, or inside TLS once startTls() has run.
class PacketIo {
public:
    explicit PacketIo(int fd);
    ~PacketIo();
    /// The next whole message; nullopt when the peer closed between messages. Throws ProtocolError.
    std::optional<Message> read();
    /// True when bytes are waiting, without blocking.
    bool readable() const;
    void write(uint8_t type, const QByteArray &payload);
    /// Answers the client's TLS handshake, which both sides carry in PRELOGIN messages; from then on the packets
    /// travel inside TLS records sent straight on the socket. Throws ProtocolError, and then the packets are
    /// still in the clear.
    void startTls(const TlsContext &context);
    /// Packets in the clear again, as after a login that alone was encrypted (neither side closes TLS).
    void stopTls();
    int packetSize = 4096;
    qsizetype maxMessage = 0; ///< longer messages are a ProtocolError
private:
    bool readFully(char *into, size_t n, bool eofAllowed);
    /// From the socket itself, TLS or not.
    bool receive(char *into, size_t n, bool eofAllowed);
    /// Reads one whole TLS record from the socket into the session; false when the peer closed before it.
    bool nextRecord(bool eofAllowed);
    void send(const QByteArray &bytes);
    int fd;
    std::unique_ptr<TlsSession> tls;
};

} // namespace brevio::sim
