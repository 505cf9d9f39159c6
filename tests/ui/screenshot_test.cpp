#include "modalwatcher.h"
#include "sim/demo.h"
#include "sim/server.h"
#include "ui/frmbrevio.h"
#include "ui/gridview.h"

#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

// Renders the window on the demo centre, as first seen and after a trip search, into
// build-folder/screenshots/ for a look by eye and for the README.
TEST(Screenshot, MainWindowOnTheDemoCentre)
{
    QTemporaryDir demo;
    sim::writeDemo(demo.path());
    sim::Server server(demo.path());
    sim::pointDemoAt(demo.path(), QStringLiteral("127.0.0.1,%1").arg(server.port()));

    ModalWatcher boxes;
    TfrmBrevio window(QDir(demo.path()).filePath(QStringLiteral("brevio.INI")));
    window.resize(1280, 800);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QString dir = QStringLiteral(BREVIO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    const QImage first = window.grab().toImage();
    EXPECT_EQ(first.size(), QSize(1280, 800));
    EXPECT_TRUE(first.save(dir + QStringLiteral("/main-window-start.png")));

    auto *trip = window.findChild<QLineEdit *>(QStringLiteral("edtViagem"));
    ASSERT_NE(trip, nullptr);
    QTest::keyClicks(trip, QStringLiteral("1001"));
    QTest::keyClick(trip, Qt::Key_Return);
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(window.findChild<GridView *>(QStringLiteral("grdPrincipal"))->counterText(), QStringLiteral("1 de 18"));
    QTest::qWait(50); // let the bars take their new sizes before the picture
    EXPECT_TRUE(window.grab().save(dir + QStringLiteral("/main-window.png")));
}

} // namespace
} // namespace brevio::test
