#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <mutex>
#include <optional>
#include <thread>

namespace brevio::test {

/// A loopback server standing in for a broken or hostile one: it logs any client in as the simulated centre does
/// and answers every request with the same reply tokens, whatever they hold. With cutAfter, it sends only the
/// reply's first cutAfter bytes, in a packet that promises more, and then closes the connection normally.
class DamagedReplyServer {
public:
    explicit DamagedReplyServer(QByteArray reply, std::optional<qsizetype> cutAfter = std::nullopt);
    ~DamagedReplyServer();
    DamagedReplyServer(const DamagedReplyServer &) = delete;
    DamagedReplyServer &operator=(const DamagedReplyServer &) = delete;
    quint16 port() const { return m_port; }

private:
    void serveAll();
    void serve(int fd);
    QByteArray m_reply;
    std::optional<qsizetype> m_cutAfter;
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::mutex m_mutex;
    int m_clientFd = -1; ///< the connection being served, shut down by the destructor
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace brevio::test
