#include "window_fixture.h"

#include <QDir>
#include <QTabWidget>

namespace brevio::test {
namespace {

// Renders the window as the operator first sees it, for a look by eye:
// build-folder/screenshots/main-window.png (and the other tabs beside it).
TEST_F(MainWindowTest, ScreenshotOfTheMainWindow)
{
    QTest::qWait(0);

    const QImage shot = window->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1280, 800));
    const QString dir = QStringLiteral(BREVIO_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(dir));
    EXPECT_TRUE(shot.save(dir + "/main-window.png"));

    // The other tabs and an enabled detail tab set, for the same look by eye.
    auto *tabs = child<QTabWidget>("pgcInformacoes");
    for (int i = 1; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        EXPECT_TRUE(window->grab().save(dir + QString("/main-window-tab%1.png").arg(i + 1)));
    }
    tabs->setCurrentIndex(0);
    child("pgcPrincipal")->setEnabled(true);
    EXPECT_TRUE(window->grab().save(dir + "/main-window-details.png"));
}

} // namespace
} // namespace brevio::test
