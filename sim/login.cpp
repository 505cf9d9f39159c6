/*
 * Carries a TDS connection through pre-login and login. requestedEncryption reads the client's
 * PRELOGIN option table, encryptionAnswer picks the reply, and preloginReply encodes it.
 * parseLogin takes the version, packet size and credentials out of LOGIN7, and loginReply builds
 * the tokens that accept the login at the size grantedPacketSize chose. The functions share no
 * state; a caller uses them in the handshake's order.
 */
#include "sim/login.h"
#include "sim/tokens.h"

#include <algorithm>

namespace brevio::sim {

namespace {
enum PreloginOption : uint8_t { VersionOption = 0x00, EncryptionOption = 0x01, Terminator = 0xFF };
}

// Walks the option table until the terminator. Each entry is an option byte, a big-endian offset
// from the payload's start and a length. Only the first non-empty encryption entry counts, and any
// value outside the enum's four is NotSupported.
Encryption requestedEncryption(const QByteArray &prelogin)
{
    Reader table(prelogin);
    for (uint8_t option = table.u8(); option != Terminator; option = table.u8()) {
        const uint16_t offset = table.u16be();
        const uint16_t length = table.u16be();
        if (option != EncryptionOption || length == 0)
            continue;
        switch (Reader(prelogin, offset).u8()) {
        case uint8_t(Encryption::Off): return Encryption::Off;
        case uint8_t(Encryption::On): return Encryption::On;
        case uint8_t(Encryption::Required): return Encryption::Required;
        default: return Encryption::NotSupported;
        }
    }
    return Encryption::NotSupported;
}

Encryption encryptionAnswer(Encryption requested, bool tlsOffered)
{
    if (!tlsOffered || requested == Encryption::NotSupported) return Encryption::NotSupported;
    return requested == Encryption::Off ? Encryption::Off : Encryption::On;
}

QByteArray preloginReply(Encryption answer)
{
    // Two entries of five bytes plus the terminator byte make 11. The version's 6 bytes start at
    // 11, which puts the encryption byte at 17.
    constexpr uint16_t tableSize = 2 * 5 + 1;
    Writer w;
    w.u8(VersionOption); w.u16be(tableSize); w.u16be(6);
    w.u8(EncryptionOption); w.u16be(tableSize + 6); w.u16be(1);
    w.u8(Terminator);
    w.bytes(QByteArray::fromHex("100000000000"));
    w.u8(uint8_t(answer));
    return w.buf;
}

Login parseLogin(const QByteArray &payload)
{
    Reader r(payload);
    Login login;
    const uint32_t length = r.u32();
    // The declared length must fit in the payload and cover the 94-byte fixed part that holds the
    // offset pairs read below.
    if (length > uint32_t(payload.size()) || length < 94)
        throw ProtocolError("bad LOGIN7 length");
    login.tdsVersion = r.u32();
    login.packetSize = r.u32();
    r.skip(12);                      // client program version, process id, connection id
    r.skip(3);                       // option flags 1, 2, type flags
    login.featureExtension = r.u8() & 0x10;
    // Each field is an offset/length pair at a fixed position, and the length counts UTF-16
    // characters, so there are twice as many bytes. The password's bytes are XORed and their
    // nibbles swapped before the copy.
    auto field = [&](int at, bool scrambled = false) {
        Reader pair(payload, at);
        const uint16_t offset = pair.u16();
        const uint16_t chars = pair.u16();
        Reader text(payload, offset);
        QByteArray bytes = text.bytes(qsizetype(chars) * 2);
        if (scrambled)
            for (char &b : bytes) {
                const auto x = uint8_t(uint8_t(b) ^ 0xA5);
                b = char(((x << 4) & 0xF0) | (x >> 4));
            }
        QString s(chars, Qt::Uninitialized);
        std::memcpy(s.data(), bytes.constData(), size_t(bytes.size()));
        return s;
    };
    login.user = field(40);
    login.password = field(44, true);
    login.database = field(68);
    return login;
}

int grantedPacketSize(uint32_t requested)
{
    // For example, 100 becomes 512, 65535 becomes 32767 and 8000 stays 8000.
    return requested == 0 ? 4096 : int(std::clamp<uint32_t>(requested, 512, 32767));
}

QByteArray loginReply(const Login &login, const QString &database, const QString &language, int packetSize,
                      int oldPacketSize)
{
    TokenWriter out;
    out.envChange(1, database, QStringLiteral("master"));
    out.message(false, 5701, 2, 0, QStringLiteral("Changed database context to '%1'.").arg(database));
    out.envChangeCollation();
    out.envChange(2, language, QString());
    out.message(false, 5703, 1, 0, QStringLiteral("Changed language setting to %1.").arg(language));
    out.loginAck(login.tdsVersion);
    // A client at TDS 7.4 or later that asked for a feature extension gets an acknowledgement
    // token that lists no features, only its terminator.
    if (login.tdsVersion >= 0x74000004 && login.featureExtension) { out.u8(0xAE); out.u8(0xFF); }
    out.envChange(4, QString::number(packetSize), QString::number(oldPacketSize));
    out.done(DoneToken::Done, done::Final);
    return out.buf;
}

} // namespace brevio::sim
