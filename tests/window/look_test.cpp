/*
 * Checks the uniform look the main window gives its grids and labels, and the GridView kit on its
 * own. The window tests read each bound grid's navigator, counter and row indicator, and the
 * labels' frames and colours. They also check that ApplyUniformLook changes nothing on a second
 * run and leaves grids with another tag alone. GridViewTest hosts one grid beside a line edit and
 * fills a QStandardItemModel. It checks the counter, footer and cell colours as the current row,
 * row count and focus change. The last test reads the template style sheet directly.
 */
#include "window_fixture.h"

#include "controls/styles.h"
#include "grid/gridview.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace brevio::test {
namespace {

// Ten bound grids. The first test compares the window's GridView count with this array, so a new
// grid must be listed here.
const char *const kBoundViews[] = {"grdRespAutomatica", "grdAcessVeic", "glvDocumentosEncontrados",
                                   "glvEventosDoc", "grdOcorrenciaBaixa", "grdNGAAlvo", "grdPrincipal",
                                   "cxGrid1", "cxGrid3", "cxGrid2"};

using UniformLookTest = MainWindowTest;

TEST_F(UniformLookTest, EveryBoundGridHasANavigatorCounterAndNoIndicatorFromTheStart)
{
    for (const char *name : kBoundViews) {
        auto *grid = child<GridView>(name);
        // The navigator is named after the view plus "Navigator". isVisibleTo(grid) judges
        // visibility relative to the grid, so grids on hidden tab pages still count.
        EXPECT_TRUE(grid->findChild<QWidget *>(grid->view()->objectName() + "Navigator")->isVisibleTo(grid)) << name;
        EXPECT_EQ(grid->counterText(), "0 de 0") << name;
        EXPECT_FALSE(grid->view()->verticalHeader()->isVisibleTo(grid)) << name;
    }
    // Equal counts mean no GridView in the window escapes the look.
    EXPECT_EQ(window->findChildren<GridView *>().size(), std::size(kBoundViews));
}

TEST_F(UniformLookTest, LabelsGoTransparentPanelsTakeTheParentColourPlainLabelsKeepTheirLook)
{
    for (const char *name : {"cxLabel1", "cxLabel2", "cxLabel3", "lblDominioAtual"}) {
        EXPECT_FALSE(child<QLabel>(name)->autoFillBackground()) << name;
        EXPECT_EQ(child<QLabel>(name)->frameShape(), QFrame::NoFrame) << name;
    }
    EXPECT_EQ(child<QLabel>("cxLabel3")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_TRUE(child<QLabel>("cxLabel3")->font().bold());
    for (const char *name : {"Panel1", "Panel2", "Panel9", "Panel10", "Panel8"}) {
        QWidget *panel = child(name);
        // Each panel's window colour must match its parent's, so the white window colour shows
        // through.
        EXPECT_EQ(panel->palette().color(QPalette::Window), panel->parentWidget()->palette().color(QPalette::Window))
            << name;
    }
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(Qt::white));
}

TEST_F(UniformLookTest, RunningTheLookAgainChangesNothing)
{
    // The first run comes before the snapshot, so both snapshots are taken after at least one run.
    window->ApplyUniformLook();
    const QImage once = window->grab().toImage();
    const QString counter = child<GridView>("grdPrincipal")->counterText();
    const auto *delegate = child<QTableView>("gtvPrincipal")->itemDelegate();
    window->ApplyUniformLook();
    EXPECT_EQ(window->grab().toImage(), once);
    EXPECT_EQ(child<GridView>("grdPrincipal")->counterText(), counter);
    // The same delegate pointer means the second run installed no new delegate.
    EXPECT_EQ(child<QTableView>("gtvPrincipal")->itemDelegate(), delegate);
}

TEST(GridViewKit, NavigatorIsOffUntilTheLookShowsIt)
{
    // A grid built without the look: navigator hidden and row indicator shown.
    GridView grid("grdPlain", "gtvPlain", nullptr);
    EXPECT_FALSE(grid.findChild<QWidget *>("gtvPlainNavigator")->isVisibleTo(&grid));
    EXPECT_TRUE(grid.view()->verticalHeader()->isVisibleTo(&grid));
}

TEST_F(UniformLookTest, GridWithAnotherTagKeepsItsOwnLook)
{
    auto *own = new GridView("grdOwn", "gtvOwn", window->centralWidget());
    // Tag 1 marks the grid to be skipped, so it keeps its delegate and indicator and gets no
    // counter text.
    own->setTag(1);
    const auto *delegate = own->view()->itemDelegate();
    window->ApplyUniformLook();
    EXPECT_EQ(own->view()->itemDelegate(), delegate);
    EXPECT_TRUE(own->view()->verticalHeader()->isVisibleTo(own));
    EXPECT_TRUE(own->counterText().isEmpty());
}

// The grid kit on its own, over a plain item model.
class GridViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host.resize(400, 300);
        auto *layout = new QVBoxLayout(&host);
        // The line edit gives a second focus target for the idle-selection colours.
        other = new QLineEdit(&host);
        grid = new GridView("grdTest", "gtvTest", &host);
        layout->addWidget(other);
        layout->addWidget(grid);
        grid->useTemplateSheet();
        // The placeholders become the current row number and the row count, as in "3 de 25".
        grid->setNavigatorMask("[RecordIndex] de [RecordCount]");
        grid->setNavigatorVisible(true);
        grid->setIndicatorVisible(false);
        grid->setFooterVisible(true);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // The host must be the active window, or the focus changes in the tests would not take
        // effect.
        host.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
    }

    void fill(int rows)
    {
        // clear() also drops the columns, hence the column count is set again.
        model.clear();
        model.setColumnCount(3);
        for (int r = 0; r < rows; ++r)
            model.appendRow({new QStandardItem(QString("a%1").arg(r)), new QStandardItem("b"), new QStandardItem("c")});
    }

    QColor cellColour(int row, int column)
    {
        const QRect cell = grid->view()->visualRect(grid->view()->model()->index(row, column));
        const QImage image = grid->view()->viewport()->grab().toImage();
        // Samples 2 pixels inside the cell's right edge at mid-height, past the text drawn from
        // the left and clear of the grid line.
        return image.pixelColor(cell.right() - 2, cell.center().y());
    }

    QWidget host;
    QLineEdit *other = nullptr;
    GridView *grid = nullptr;
    QStandardItemModel model;
};

TEST_F(GridViewTest, CounterAndFooterFollowTheCurrentRowAndTheRowCount)
{
    EXPECT_EQ(grid->counterText(), "0 de 0");
    fill(25);
    grid->setModel(&model);
    // Setting a model with rows makes row 1 current, giving "1 de 25".
    EXPECT_EQ(grid->counterText(), "1 de 25") << "a grid with rows keeps one current";
    EXPECT_EQ(grid->footerText(), "Total: 25");

    grid->view()->setFocus();
    QTest::keyClick(grid->view(), Qt::Key_Down);
    QTest::keyClick(grid->view(), Qt::Key_Down);
    // Two Down presses from row 1 reach row 3.
    EXPECT_EQ(grid->counterText(), "3 de 25");

    // Rows 11 to 15 go, all below the current row 3, so it stays "3" while the count drops from 25
    // to 20.
    model.removeRows(10, 5);
    EXPECT_EQ(grid->counterText(), "3 de 20");
    EXPECT_EQ(grid->footerText(), "Total: 20");

    // fill(0) empties the model and the counter falls back to "0 de 0"; refilling makes row 1
    // current again.
    fill(0);
    EXPECT_EQ(grid->counterText(), "0 de 0");
    EXPECT_EQ(grid->footerText(), "Total: 0");
    fill(4);
    EXPECT_EQ(grid->counterText(), "1 de 4");
    grid->setModel(nullptr);
    EXPECT_EQ(grid->counterText(), "0 de 0");
}

TEST_F(GridViewTest, FocusedCellKeepsCellColoursTheRestOfTheRowShowsTheSelection)
{
    fill(3);
    grid->setModel(&model);
    const QColor white(Qt::white), focusedSelection(0xFFFFE1), idleSelection(0xA4C4EB);
    grid->view()->setFocus();
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {},
                      grid->view()->visualRect(grid->view()->model()->index(1, 1)).center());
    // Confirms the click landed on the middle cell before colours are read.
    ASSERT_EQ(grid->view()->currentIndex(), grid->view()->model()->index(1, 1));
    ASSERT_TRUE(grid->view()->hasFocus());
    // The focused cell keeps the plain white cell colour while the rest of its row shows the
    // focused selection colour.
    EXPECT_EQ(cellColour(1, 1), white);
    EXPECT_EQ(cellColour(1, 0), focusedSelection);
    EXPECT_EQ(cellColour(1, 2), focusedSelection);
    EXPECT_EQ(cellColour(0, 0), white);
    EXPECT_EQ(cellColour(2, 2), white);

    other->setFocus();
    // With focus in the line edit, the row turns the inactive selection colour and the current
    // cell stays white.
    EXPECT_EQ(cellColour(1, 0), idleSelection);
    EXPECT_EQ(cellColour(1, 1), white);

    const QImage viewport = grid->view()->viewport()->grab().toImage();
    // The bottom-right corner lies below the three rows, so it shows the grid's background colour.
    EXPECT_EQ(viewport.pixelColor(viewport.width() - 3, viewport.height() - 3), QColor(0xECF7FD)) << "background";
    const QImage header = grid->view()->horizontalHeader()->grab().toImage();
    EXPECT_EQ(header.pixelColor(10, 3), QColor(0xB1CDF1));
}

TEST(GridStyles, SheetAssignsTheTemplateStylesToTheGridParts)
{
    const QPalette palette;
    // Background values are compared as rgb() numbers, while text colours come from text(palette).
    EXPECT_EQ(templateStyle(GridPart::Header).background, QColor(0xB1CDF1).rgb());
    EXPECT_EQ(templateStyle(GridPart::Header).pointSize, 9);
    EXPECT_TRUE(templateStyle(GridPart::Header).bold);
    EXPECT_EQ(templateStyle(GridPart::Footer).text(palette), QColor(0x000080));
    EXPECT_TRUE(templateStyle(GridPart::Footer).bold);
    EXPECT_EQ(templateStyle(GridPart::Inactive).background, QColor(0xA4C4EB).rgb());
    // Inactive text follows the palette's window text colour instead of a fixed colour.
    EXPECT_EQ(templateStyle(GridPart::Inactive).text(palette), palette.color(QPalette::WindowText));
    // No striping: even and odd rows look like the plain cells.
    for (GridPart part : {GridPart::ContentEven, GridPart::ContentOdd}) {
        EXPECT_EQ(templateStyle(part).background, templateStyle(GridPart::Content).background);
        EXPECT_EQ(templateStyle(part).text(palette), QColor(Qt::black));
    }
    for (const GridSheetEntry &entry : gssTemplate)
        EXPECT_NO_THROW(templateStyle(entry.part));
}

} // namespace
} // namespace brevio::test
