/*
 * Runs the simulated centre server from the command line. It parses the options, optionally writes
 * demo data into the data directory, and starts a Server, with TLS through a certificate identity
 * or the chosen TLS mode. It then points the demo configuration at the bound address and prints a
 * listening line. The main thread then blocks until SIGINT or SIGTERM, after which the server goes
 * out of scope and the program exits with 0.
 */
#include "sim/demo/demo.h"
#include "sim/server.h"

#include <QCoreApplication>
#include <csignal>
#include <cstdio>
#include <exception>
#include <pthread.h>

namespace {
int usage()
{
    std::fprintf(stderr, "usage: brevio-centre-sim (--data DIR | --demo DIR) [--port N] [--address A]\n"
                         "       [--no-tls | --certificate CHAIN.pem --key KEY.pem]\n");
    // Exit code 2 means bad usage; code 1 is kept for runtime failures.
    return 2;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QString data, address = QStringLiteral("127.0.0.1");
    bool demo = false;
    auto tls = brevio::sim::Tls::Offered;
    brevio::sim::TlsIdentity identity;
    uint port = 14330;
    const QStringList args = QCoreApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &option = args[i];
        // This is the only option without a value.
        if (option == QLatin1String("--no-tls")) {
            tls = brevio::sim::Tls::None;
            continue;
        }
        // An option that needs a value but appears last on the line is a usage error.
        if (i + 1 >= args.size()) return usage();
        const QString value = args[++i];
        bool ok = true;
        if (option == QLatin1String("--data") || option == QLatin1String("--demo")) {
            data = value;
            // When both --data and --demo are given, the last one decides both the directory and
            // the mode.
            demo = option == QLatin1String("--demo");
        } else if (option == QLatin1String("--port")) {
            port = value.toUInt(&ok);
            ok = ok && port <= 65535;
        } else if (option == QLatin1String("--address")) {
            address = value;
        } else if (option == QLatin1String("--certificate")) {
            identity.certificateChainFile = value;
        } else if (option == QLatin1String("--key")) {
            identity.keyFile = value;
        } else {
            return usage();
        }
        if (!ok) return usage();
    }
    // Giving either the certificate or the key requires both of them, and rules out --no-tls.
    const bool presented = !identity.certificateChainFile.isEmpty() || !identity.keyFile.isEmpty();
    if (data.isEmpty() || (presented && (identity.certificateChainFile.isEmpty() || identity.keyFile.isEmpty()
                                         || tls == brevio::sim::Tls::None)))
        return usage();

    // Every thread inherits the blocked signals, so only sigwait below sees them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // The mask is set before any thread exists.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        if (demo) brevio::sim::writeDemo(data);
        // A certificate identity takes precedence over the TLS mode; without one, the mode is
        // Offered unless --no-tls was given.
        brevio::sim::Server server = presented ? brevio::sim::Server(data, address, quint16(port), identity)
                                               : brevio::sim::Server(data, address, quint16(port), tls);
        // This uses server.port(), the port actually bound, rather than the option's value.
        if (demo) brevio::sim::pointDemoAt(data, QStringLiteral("%1,%2").arg(address).arg(server.port()));
        // Only once the demo's configuration file is in place: scripts wait for this line before reading it.
        std::printf("brevio-centre-sim listening on %s:%u\n", qPrintable(address), unsigned(server.port()));
        std::fflush(stdout);
        int signal = 0;
        // sigwait returns on the first of the two blocked signals.
        sigwait(&stop, &signal);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "brevio-centre-sim: %s\n", e.what());
        // This catches failures from writeDemo, the Server constructor and pointDemoAt.
        return 1;
    }
    return 0;
}
