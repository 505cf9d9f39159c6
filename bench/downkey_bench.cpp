// How long one Down (or Up) key in the event list takes with "Resposta automática" shown, on the demo centre served
// in-process, against a baseline run in the same rounds: the bare reopen of the responses for the same events
// through a connection of its own. Each key must reload the responses with exactly one statement. A ratio near 1
// says the statement's round trip is what a key costs.
#include "measure.h"

#include "data/chains.h"
#include "data/connection.h"
#include "data/processmemory.h"
#include "details/respautomaticafields.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "sql/statement.h"
#include "window/frmbrevio.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace brevio;

namespace {

constexpr int rounds = 10;

double ms(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e6; }

} // namespace

int main(int argc, char **argv)
{
    // Every key and the baseline reopen the responses, as the program does, which keeps the freed rows' memory at hand.
    keepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir demo;
    sim::writeDemo(demo.path());
    sim::Server server(demo.path());
    server.recordReceived(); // the statements a key sends are what this checks
    const QString address = QStringLiteral("127.0.0.1,%1").arg(server.port());
    sim::pointDemoAt(demo.path(), address);

    TfrmBrevio window(QDir(demo.path()).filePath(QStringLiteral("brevio.INI")));
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return bench::measuredNothing("the window was not shown");
    auto *trip = window.findChild<QLineEdit *>(QStringLiteral("edtViagem"));
    trip->setFocus();
    QTest::keyClicks(trip, QStringLiteral("1001"));
    QTest::keyClick(trip, Qt::Key_Return);
    auto *events = window.findChild<QTableView *>(QStringLiteral("gtvPrincipal"));
    const int rows = events->model()->rowCount();
    if (rows < 2)
        return bench::measuredNothing("trip 1001 shows fewer than two events");
    events->setFocus();

    Connection connection;
    connection.setLogin(address, QStringLiteral("brevio"), QStringLiteral("Araucaria-2024"), QStringLiteral("centro"));
    connection.connect();
    Chains chains(&connection);
    TVantClientDataSet &bare = *chains.dataSet(QStringLiteral("RespAutomatica"));
    bare.setFields(respAutomaticaFields());

    const QString responses = sql::toPositional(sql::statementText(QStringLiteral("RespAutomatica")), true).text;
    std::vector<double> allKeys, ratios;
    int statements = 0, keysWithoutOneReload = 0;
    for (int round = 0; round < rounds; ++round) {
        // Down through the list, then Up back, each key timed until the responses are shown.
        std::vector<double> keys, reopens;
        std::vector<int> monitEvts;
        for (int i = 1; i < rows; ++i) {
            server.clearReceived();
            QElapsedTimer t;
            t.start();
            QTest::keyClick(events, round % 2 ? Qt::Key_Up : Qt::Key_Down);
            keys.push_back(ms(t));
            int reloads = 0;
            for (const sim::Received &r : server.received()) {
                ++statements;
                if (r.text == responses) {
                    ++reloads;
                    monitEvts.push_back(r.params.at(0).value.toInt());
                }
            }
            keysWithoutOneReload += reloads == 1 ? 0 : 1;
        }
        // The baseline: the responses of the same events, reopened bare.
        for (int monitEvt : monitEvts) {
            QElapsedTimer t;
            t.start();
            bare.close();
            bare.paramByName(QStringLiteral("CDMONITEVT")).setAsInteger(monitEvt);
            bare.open();
            reopens.push_back(ms(t));
        }
        allKeys.insert(allKeys.end(), keys.begin(), keys.end());
        if (!reopens.empty())
            ratios.push_back(bench::median(keys) / bench::median(reopens));
    }

    std::printf("trip 1001: %d events, %zu Down/Up keys, %.2f statements a key\n", rows, allKeys.size(),
                double(statements) / double(allKeys.size()));
    if (keysWithoutOneReload > 0) {
        std::printf("%d keys did not reload the responses with exactly one statement\n", keysWithoutOneReload);
        return bench::measuredNothing("the keys did not reload the responses as the program should");
    }
    std::printf("down key %.2f ms (median, max %.2f); every key reloaded the responses with one statement\n",
                bench::median(allKeys), *std::max_element(allKeys.begin(), allKeys.end()));
    std::printf("key/reopen ratio %.2f (median of %zu rounds' ratios of medians)\n", bench::median(ratios), ratios.size());
    bench::printLoadAverage();
    return 0;
}
