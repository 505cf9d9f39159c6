/*
 * Opens the product's main window on a generated demo centre and gives tests helpers to click tabs
 * and save screenshots.
 */
#include "demowindow.h"
#include "sim/demo/demo.h"

#include <QDir>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace brevio::test {

void DemoWindowTest::SetUp()
{
    // The server must start before pointDemoAt, because the demo is pointed at the port that the
    // server was given.
    sim::writeDemo(demo.path());
    server = std::make_unique<sim::Server>(demo.path());
    sim::pointDemoAt(demo.path(), QStringLiteral("127.0.0.1,%1").arg(server->port()));
    openWindow();
}

void DemoWindowTest::openWindow()
{
    window = std::make_unique<TfrmBrevio>(QDir(demo.path()).filePath(QStringLiteral("brevio.INI")), layoutFolder);
    window->resize(1280, 800);
    window->show();
    // The window has to be exposed before activation can be requested and awaited.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    activate();
}

void DemoWindowTest::activate() const
{
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

void DemoWindowTest::clickTab(const char *tabSet, int index) const
{
    QTabBar *bar = child<QTabWidget>(tabSet)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void DemoWindowTest::save(const QString &name, QImage *shot, QWidget *what) const
{
    const QString dir = QStringLiteral(BREVIO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    QTest::qWait(50); // let the bars take their new sizes before the picture
    // Grabs the given widget, or the whole window when none is given.
    const QImage picture = (what ? what : window.get())->grab().toImage();
    EXPECT_TRUE(picture.save(dir + QLatin1Char('/') + name));
    if (shot)
        *shot = picture;
}

} // namespace brevio::test
