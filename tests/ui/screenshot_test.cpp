#include "window_fixture.h"

#include "ui/gridview.h"

#include <QDir>
#include <QStandardItemModel>
#include <QTabWidget>

namespace brevio::test {
namespace {

// Renders the window as the operator first sees it, with a few rows in the event grid,
// for a look by eye: build-folder/screenshots/main-window.png.
TEST_F(MainWindowTest, ScreenshotOfTheMainWindow)
{
    QStandardItemModel events(0, 4);
    events.setHorizontalHeaderLabels({"Evento", "Dt. evento", "Dt. posição", "Referência"});
    for (int r = 0; r < 6; ++r)
        events.appendRow({new QStandardItem(QString("EVENTO %1").arg(r + 1)),
                          new QStandardItem("01/03/2024 10:0" + QString::number(r)),
                          new QStandardItem("01/03/2024 10:0" + QString::number(r)),
                          new QStandardItem("PRÓXIMO A CAMPINAS - SP")});
    child<GridView>("grdPrincipal")->setModel(&events);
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
    child<GridView>("grdPrincipal")->setModel(nullptr);
}

} // namespace
} // namespace brevio::test
