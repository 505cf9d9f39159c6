// The server's side of one connection fed arbitrary bytes, as a client could send them: framing, pre-login,
// login, batches, RPCs and attentions. Whatever comes, the connection ends without a crash; the seeds log in,
// so mutations reach the requests.
#include "sim/server.h"
#include "sim/session.h"

#include <QTemporaryDir>
#include <cstdint>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace brevio::sim;

namespace {
struct Centre {
    Centre()
    {
        createDatabase(dir.path(), QStringLiteral("centro"), QStringLiteral("fuzz"), QStringLiteral("fuzz"));
        shared.dataDir = dir.path();
        shared.tls = std::make_unique<TlsContext>(); // a pre-login that asks for encryption leads into a handshake
    }
    QTemporaryDir dir;
    Shared shared;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static Centre centre;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return 0;
    // The client's bytes, then its end of sending; meanwhile its replies are read and dropped, so neither side
    // waits on the other.
    std::thread sender([&] {
        for (size_t sent = 0; sent < size;) {
            const ssize_t n = ::send(ends[1], data + sent, size - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        ::shutdown(ends[1], SHUT_WR);
    });
    std::thread reader([&] {
        char sink[4096];
        while (::recv(ends[1], sink, sizeof sink, 0) > 0) {}
    });
    serveConnection(ends[0], centre.shared);
    ::shutdown(ends[0], SHUT_RDWR);
    sender.join();
    reader.join();
    ::close(ends[0]);
    ::close(ends[1]);
    return 0;
}
