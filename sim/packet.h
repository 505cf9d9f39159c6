#pragma once
#include <QByteArray>
#include <cstdint>
#include <optional>

namespace brevio::sim {

enum PacketType : uint8_t { SqlBatch = 0x01, Rpc = 0x03, Reply = 0x04, Attention = 0x06, Login7 = 0x10, Prelogin = 0x12 };

struct Message { uint8_t type; QByteArray payload; };

/// TDS packet framing on one connected socket: whole messages in, replies split at the packet size out.
class PacketIo {
public:
    explicit PacketIo(int fd) : fd(fd) {}
    /// The next whole message; nullopt when the peer closed between messages. Throws ProtocolError.
    std::optional<Message> read();
    /// True when bytes are waiting, without blocking.
    bool readable() const;
    void write(uint8_t type, const QByteArray &payload);
    int packetSize = 4096;
    qsizetype maxMessage = 0; ///< longer messages are a ProtocolError
private:
    bool readFully(char *into, size_t n, bool eofAllowed);
    int fd;
};

} // namespace brevio::sim
