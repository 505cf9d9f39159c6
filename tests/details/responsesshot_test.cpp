/*
 * Drives the main window over a demo centre served by a simulated server, using the keyboard and
 * mouse as an operator would. It checks the grids' counters on the responses and accessories views
 * and saves screenshots of both. The ModalWatcher collects any message box shown meanwhile, and
 * the test ends by requiring that none appeared.
 */
#include "grid/gridview.h"
#include "modalwatcher.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "window/frmbrevio.h"

#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

// The responses tab on the demo centre, moved through with the keyboard as an operator would; also renders
// build-folder/screenshots/responses*.png for a look by eye and for the README.
TEST(DemoResponses, TripOnesEventsShowTheirResponsesAndTheVehiclesAccessories)
{
    QTemporaryDir demo;
    // The demo is written first and the server started on it; only then are the demo's settings
    // pointed at the server's port.
    sim::writeDemo(demo.path());
    sim::Server server(demo.path());
    sim::pointDemoAt(demo.path(), QStringLiteral("127.0.0.1,%1").arg(server.port()));
    ModalWatcher boxes;
    TfrmBrevio window(QDir(demo.path()).filePath(QStringLiteral("brevio.INI")));
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto child = [&window](const char *name) { return window.findChild<QWidget *>(QLatin1String(name)); };
    const auto counter = [&window](const char *grid) {
        return window.findChild<GridView *>(QLatin1String(grid))->counterText();
    };
    const auto save = [&window](const char *name) {
        const QString dir = QStringLiteral(BREVIO_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(dir));
        // Processes events for 50 ms before grabbing the window.
        QTest::qWait(50);
        EXPECT_TRUE(window.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
    };

    auto *trip = static_cast<QLineEdit *>(child("edtViagem"));
    trip->setFocus();
    QTest::keyClicks(trip, QStringLiteral("1001"));
    // Enter runs the search for the typed trip.
    QTest::keyClick(trip, Qt::Key_Return);
    auto *events = child("gtvPrincipal");
    // With the events grid focused, each Down key moves the focused event and refreshes the
    // responses.
    events->setFocus();
    // 120001 "Início de viagem" has none; 120002 "Perda de sinal" two; 120005 "Desvio de rota" four.
    EXPECT_EQ(counter("grdRespAutomatica"), QStringLiteral("0 de 0"));
    QTest::keyClick(events, Qt::Key_Down);
    EXPECT_EQ(counter("grdRespAutomatica"), QStringLiteral("1 de 2"));
    // Three more Down keys reach the fifth of the trip's 18 events.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(events, Qt::Key_Down);
    EXPECT_EQ(counter("grdPrincipal"), QStringLiteral("5 de 18"));
    EXPECT_EQ(counter("grdRespAutomatica"), QStringLiteral("1 de 4"));
    save("responses.png");

    QTabBar *inner = window.findChild<QTabWidget *>(QStringLiteral("pgcSitRespAuto"))->tabBar();
    // Clicking the second inner tab shows the vehicle's accessories.
    QTest::mouseClick(inner, Qt::LeftButton, {}, inner->tabRect(1).center());
    EXPECT_EQ(counter("grdAcessVeic"), QStringLiteral("1 de 3"));
    save("accessories.png");
    // On failure the message lists the texts of the boxes.
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace brevio::test
