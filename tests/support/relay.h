#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <mutex>
#include <thread>

namespace brevio::test {

/// A loopback relay in front of a server: it forwards one client's bytes both ways, keeps a copy of
/// everything it forwarded, and can stop forwarding to play a connection gone silent.
class Relay {
public:
    explicit Relay(quint16 serverPort);
    ~Relay();
    Relay(const Relay &) = delete;
    Relay &operator=(const Relay &) = delete;
    quint16 port() const { return m_port; }
    /// Stopped, holds what arrives from either side instead of passing it on, as a connection gone silent.
    void forward(bool on) { m_forwarding = on; }
    /// Every byte forwarded so far, in both directions.
    QByteArray recorded() const;
    /// The clients that reached the server through the relay so far.
    int connections() const { return m_connections; }

private:
    void serve();
    int m_listenFd = -1;
    int m_wake[2] = {-1, -1};
    quint16 m_port = 0;
    quint16 m_serverPort = 0;
    std::atomic<bool> m_forwarding = true;
    std::atomic<int> m_connections = 0;
    mutable std::mutex m_mutex;
    QByteArray m_recorded;
    std::thread m_thread;
};

} // namespace brevio::test
