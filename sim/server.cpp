#include "sim/server.h"

namespace brevio::sim {

struct Server::Impl {};

void createDatabase(const QString &, const QString &, const QString &, const QString &) {}
void execute(const QString &, const QString &, const QString &) {}

Server::Server(const QString &, const QString &, quint16) : d(std::make_unique<Impl>()) {}
Server::~Server() = default;
quint16 Server::port() const { return 0; }
void Server::addEntry(Entry) {}
std::vector<Received> Server::received() const { return {}; }
void Server::clearReceived() {}

} // namespace brevio::sim
