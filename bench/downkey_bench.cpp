// How long one Down key in the event list takes with "Resposta automática" shown, on the demo centre served
// in-process, against a baseline run side by side: the bare reopen of the responses for the same events through
// a connection of its own. A ratio near 1 says the statement's round trip is what a key costs.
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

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
    server.recordReceived(); // the statements a key sends are what this counts
    const QString address = QStringLiteral("127.0.0.1,%1").arg(server.port());
    sim::pointDemoAt(demo.path(), address);

    TfrmBrevio window(QDir(demo.path()).filePath(QStringLiteral("brevio.INI")));
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    auto *trip = window.findChild<QLineEdit *>(QStringLiteral("edtViagem"));
    trip->setFocus();
    QTest::keyClicks(trip, QStringLiteral("1001"));
    QTest::keyClick(trip, Qt::Key_Return);
    auto *events = window.findChild<QTableView *>(QStringLiteral("gtvPrincipal"));
    const int rows = events->model()->rowCount();
    events->setFocus();

    const QString responses = sql::toPositional(sql::statementText(QStringLiteral("RespAutomatica")), true).text;
    std::vector<double> keys;
    std::vector<int> monitEvts;
    int statements = 0;
    for (int round = 0; round < rounds; ++round) {
        for (int i = 1; i < rows; ++i) {
            server.clearReceived();
            QElapsedTimer t;
            t.start();
            QTest::keyClick(events, round % 2 ? Qt::Key_Up : Qt::Key_Down);
            keys.push_back(ms(t));
            for (const sim::Received &r : server.received()) {
                ++statements;
                if (r.text == responses && round == 0)
                    monitEvts.push_back(r.params.at(0).value.toInt());
            }
        }
    }

    // The baseline: the responses of the same events, reopened bare.
    Connection connection;
    connection.setLogin(address, QStringLiteral("brevio"), QStringLiteral("Araucaria-2024"), QStringLiteral("centro"));
    connection.connect();
    Chains chains(&connection);
    TVantClientDataSet &bare = *chains.dataSet(QStringLiteral("RespAutomatica"));
    bare.setFields(respAutomaticaFields());
    std::vector<double> reopens;
    for (int round = 0; round < rounds && !monitEvts.empty(); ++round)
        for (int monitEvt : monitEvts) {
            QElapsedTimer t;
            t.start();
            bare.close();
            bare.paramByName(QStringLiteral("CDMONITEVT")).setAsInteger(monitEvt);
            bare.open();
            reopens.push_back(ms(t));
        }

    std::printf("trip 1001: %d events, %zu Down/Up keys, %.2f statements a key\n", rows, keys.size(),
                double(statements) / double(keys.size()));
    if (reopens.empty()) {
        std::printf("down key %.2f ms (median); no responses were reloaded\n", median(keys));
        return 1;
    }
    const double key = median(keys), reopen = median(reopens);
    std::printf("down key %.2f ms (median, max %.2f), bare responses reopen %.2f ms (median)\n", key,
                *std::max_element(keys.begin(), keys.end()), reopen);
    std::printf("key/reopen ratio %.2f\n", key / reopen);
    return 0;
}
