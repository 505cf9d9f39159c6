#pragma once
#include <QByteArray>
#include <cstdint>
#include <memory>
#include <optional>

namespace brevio::sim {

class TlsContext;
class TlsSession;

enum PacketType : uint8_t { SqlBatch = 0x01, Rpc = 0x03, Reply = 0x04, Attention = 0x06, Login7 = 0x10, Prelogin = 0x12 };

struct Message {
    uint8_t type;
    QByteArray payload;
    bool ignore = false; ///< the client gave the message up while sending it (status bit 0x02 on its last packet)
};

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
    /// Sends the whole packets of a message that is still being produced, leaving at least one byte in pending
    /// for the message's last packet; last sends everything, ending the message.
    void writePackets(uint8_t type, QByteArray &pending, bool last);
    /// Answers the client's TLS handshake, which both sides carry in PRELOGIN messages; from then on the packets
    /// travel inside TLS records sent straight on the socket. Throws ProtocolError, and then the packets are
    /// still in the clear.
    void startTls(const TlsContext &context);
    /// Packets in the clear again, as after a login that alone was encrypted (neither side closes TLS).
    void stopTls();
    int packetSize = 4096;
    uint16_t spid = 0;       ///< the session's id in every packet header, as the server numbers its sessions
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
    uint8_t packetId = 1; ///< of the next packet of the message being written
};

} // namespace brevio::sim
