#pragma once
#include <QtGlobal>
#include <thread>

namespace brevio::test {

/// A loopback listener that takes connections and never finishes a login.
class StalledServer {
public:
    enum class Stage {
        Silent,       ///< accepts and never answers
        PreloginOnly, ///< answers the pre-login, then nothing
    };
    explicit StalledServer(Stage stage);
    ~StalledServer();
    StalledServer(const StalledServer &) = delete;
    StalledServer &operator=(const StalledServer &) = delete;
    quint16 port() const { return m_port; }

private:
    void answerPrelogin();
    int m_listenFd = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

} // namespace brevio::test
