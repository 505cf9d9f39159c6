/*
 * Drives the main window with mouse and keyboard events. It checks that the layout the operator
 * changes comes back in the next window: grid column order and widths, splitter positions and
 * window geometry, kept in layout.json in a folder of the window's own. It also checks that
 * damaged or stale entries fall back to the built layout piece by piece, that restoring the built
 * layout deletes the file, and that the configuration file is never written. Helpers read the
 * shown columns from a header and drag header borders, headers and splitter handles through QTest.
 * RememberedLayoutTest uses a one-domain centre; DemoLayoutTest uses the demo centre to reach a
 * splitter inside nested tabs.
 */
#include "demowindow.h"
#include "windowfixture.h"

#include "data/datasetmodel.h"
#include "grid/gridcolumns.h"
#include "history/historyfields.h"
#include "search/eventlist.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QHeaderView>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <optional>

namespace brevio::test {
namespace {

// A shown column as its field name and pixel width; the defaulted == lets whole column lists be
// compared.
struct Column {
    QString field;
    int width;
    bool operator==(const Column &) const = default;
};
using Columns = std::vector<Column>;

// googletest calls this to print a Column in failure messages, as field:width.
void PrintTo(const Column &c, std::ostream *os) { *os << c.field.toStdString() << ':' << c.width; }

/// The shown columns of a grid, in the order shown.
Columns shownColumns(const QTableView *view)
{
    const QHeaderView *header = view->horizontalHeader();
    Columns columns;
    // Walks visual positions and maps each to its logical section, so the list follows the order
    // left by drags; hidden sections are skipped, and fields are read through FieldNameRole rather
    // than the header title.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (!header->isSectionHidden(section))
            columns.push_back({view->model()->headerData(section, Qt::Horizontal, DataSetModel::FieldNameRole).toString(),
                               header->sectionSize(section)});
    }
    return columns;
}

/// The event grid's shown columns as the window is built with them.
/// The described widths, a date-time column widened where they cannot show its values in view's font.
Columns builtEventColumns(const QTableView *view)
{
    // Each shown column of eventColumns gets its FieldDef looked up by name. A date-time column
    // takes the larger of its declared width and dateTimeWidth in the view's font, so a declared
    // width too narrow for its values is expected widened.
    Columns columns;
    for (const GridColumn &c : eventColumns()) {
        if (!c.shown)
            continue;
        const auto field = std::find_if(eventFields().begin(), eventFields().end(),
                                        [&c](const FieldDef &f) { return f.name == QLatin1String(c.field); });
        const int width = field->type == FieldType::DateTime ? std::max(c.width, dateTimeWidth(*view, *field)) : c.width;
        columns.push_back({QLatin1String(c.field), width});
    }
    return columns;
}

int sectionOf(const QTableView *view, const char *field)
{
    // Returns -1 when no section carries the field.
    for (int section = 0; section < view->model()->columnCount(); ++section)
        if (view->model()->headerData(section, Qt::Horizontal, DataSetModel::FieldNameRole) == QLatin1String(field))
            return section;
    return -1;
}

/// Drags the right border of field's header by dx pixels, as the operator widens a column.
void dragColumnBorder(QTableView *view, const char *field, int dx)
{
    QHeaderView *header = view->horizontalHeader();
    const int section = sectionOf(view, field);
    // The press point is one pixel inside the section's right edge, at mid height, in viewport
    // coordinates, so it lands on the resize border even when the header is scrolled.
    const QPoint border(header->sectionViewportPosition(section) + header->sectionSize(section) - 1, header->height() / 2);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, border);
    // Moves halfway and then the full dx before releasing there, so the section is resized by dx.
    QTest::mouseMove(header->viewport(), border + QPoint(dx / 2, 0));
    QTest::mouseMove(header->viewport(), border + QPoint(dx, 0));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, border + QPoint(dx, 0));
}

/// Drags field's header onto the header of before, which makes room for it.
void dragColumnOnto(QTableView *view, const char *field, const char *before)
{
    QHeaderView *header = view->horizontalHeader();
    // Takes a point 8 pixels inside the section's left edge, not its centre, so it stays on that
    // header for narrow columns too.
    const auto middle = [&](const char *name) {
        const int section = sectionOf(view, name);
        return QPoint(header->sectionViewportPosition(section) + 8, header->height() / 2);
    };
    const QPoint from = middle(field), to = middle(before);
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, from);
    // Moves in four quarter steps from one header to the other before releasing on the target.
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(header->viewport(), from + (to - from) * step / 4);
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, to);
}

/// Drags a splitter's first handle by dy pixels.
void dragSplitter(QSplitter *splitter, int dy)
{
    QWidget *handle = splitter->handle(1);
    // The grip is one pixel below the handle's top edge and centred across it; a vertical drag of
    // dy moves the pane border by dy.
    const QPoint grip(handle->width() / 2, 1);
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(0, dy));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, dy));
}

/// The main window on a one-domain centre, its layout kept in a folder of the test's own that the window
/// has to create.
class RememberedLayoutTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addDomain(1, QStringLiteral("Centro de teste"), configDatabase, configLogin, configPassword);
    }

    // The Brevio subfolder of a fresh temporary folder does not exist when a test starts, so the
    // window must create it to save.
    QString folder() const { return layouts.filePath(QStringLiteral("Brevio")); }
    QString layoutFile() const { return QDir(folder()).filePath(QStringLiteral("layout.json")); }
    QString configFile() const { return dir.filePath(QStringLiteral("brevio.INI")); }

    void open()
    {
        // The window reads and writes its layout in folder(); settle gives freshly shown pieces
        // time to take their sizes.
        startWindow(folder());
        settle();
    }
    /// Closes the window as the operator does, with its exit button, and opens a new one on the same folder.
    void closeAndReopen()
    {
        // The exit button closes the window, which is when the layout is written; reset destroys
        // it before a new one opens on the same folder.
        QTest::mouseClick(child<QToolButton>("btnSair"), Qt::LeftButton);
        window.reset();
        open();
    }
    void writeLayout(const QByteArray &bytes) const
    {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(layoutFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    /// Lets the pieces just shown take their remembered sizes.
    static void settle() { QTest::qWait(30); }
    void clickTab(int index) const
    {
        QTabBar *bar = child<QTabWidget>("pgcInformacoes")->tabBar();
        // Clicks the centre of the tab's rectangle in pgcInformacoes' bar, as the operator would.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        settle();
    }
    template <typename T = QWidget> T *child(const char *name) const { return find<T>(QString::fromLatin1(name)); }
    // The height of the upper pane, the first size of Splitter1.
    int upperPane() const { return child<QSplitter>("Splitter1")->sizes().at(0); }
    std::vector<bool> kindBoxStates() const
    {
        std::vector<bool> states;
        for (const KindBox &k : kindBoxes())
            states.push_back(child<QCheckBox>(k.name)->isChecked());
        return states;
    }
    /// Checks the history grid's columns share its width in the proportion of its declared shares.
    void expectBuiltHistoryShares() const
    {
        const Columns columns = shownColumns(child<QTableView>("cxGridDBTableView1"));
        int total = 0, shares = 0;
        for (const Column &c : columns)
            total += c.width;
        for (const ShareColumn &c : historyColumns())
            shares += c.share;
        ASSERT_EQ(columns.size(), historyColumns().size());
        for (size_t i = 0; i < columns.size(); ++i) {
            EXPECT_EQ(columns[i].field, QLatin1String(historyColumns()[i].field));
            EXPECT_NEAR(columns[i].width, double(historyColumns()[i].share) * total / shares, 1.0) << i;
        }
    }

    QTemporaryDir layouts;
};

TEST_F(RememberedLayoutTest, WhatTheOperatorChangedComesBackInTheNextWindow)
{
    open();
    auto *events = child<QTableView>("gtvPrincipal");
    // The first window has no file to read, so it must show the built columns before anything is
    // changed.
    ASSERT_EQ(shownColumns(events), builtEventColumns(events));
    dragColumnBorder(events, "DSEVENTO", 60);
    dragColumnOnto(events, "REFERENCIA", "DTEVT");
    dragSplitter(child<QSplitter>("Splitter1"), -40);
    const Columns changedEvents = shownColumns(events);
    ASSERT_NE(changedEvents, builtEventColumns(events));
    // After the drags DSEVENTO comes first, 60 pixels wider than its built width, and REFERENCIA
    // comes second.
    EXPECT_EQ(changedEvents[0], (Column{QStringLiteral("DSEVENTO"), 159 + 60}));
    EXPECT_EQ(changedEvents[1].field, QStringLiteral("REFERENCIA"));
    const int upper = upperPane();
    // The upper pane is 40 pixels shorter than its built 387, within a pixel.
    EXPECT_NEAR(upper, 387 - 40, 1);

    clickTab(1);
    // The kind boxes are recorded after tab 1 is shown, then two are toggled; the reopened window
    // must show them as recorded, not as toggled.
    const std::vector<bool> startKinds = kindBoxStates();
    QTest::mouseClick(child<QCheckBox>("ckbPosicoes"), Qt::LeftButton);
    QTest::mouseClick(child<QCheckBox>("ckbMensagens"), Qt::LeftButton);
    ASSERT_NE(kindBoxStates(), startKinds);
    auto *history = child<QTableView>("cxGridDBTableView1");
    const int description = shownColumns(history)[2].width;
    dragColumnBorder(history, "DSDESC", -80);
    const Columns changedHistory = shownColumns(history);
    // The description column must be more than 40 pixels narrower, so its kept width cannot be
    // mistaken for the built one.
    ASSERT_LT(changedHistory[2].width, description - 40);

    closeAndReopen();
    EXPECT_TRUE(QFileInfo::exists(layoutFile()));
    EXPECT_EQ(shownColumns(child<QTableView>("gtvPrincipal")), changedEvents);
    EXPECT_EQ(upperPane(), upper);
    EXPECT_EQ(kindBoxStates(), startKinds) << "the kinds asked for are a search's, not the layout's";
    clickTab(1);
    const Columns keptHistory = shownColumns(child<QTableView>("cxGridDBTableView1"));
    ASSERT_EQ(keptHistory.size(), changedHistory.size());
    for (size_t i = 0; i < keptHistory.size(); ++i)
        EXPECT_NEAR(keptHistory[i].width, changedHistory[i].width, 1) << i;
    // No message box may have been shown while the layout was saved and read back.
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

TEST_F(RememberedLayoutTest, TheWindowOpensAsTheOperatorLeftItAndMaximisedTheFirstTime)
{
    struct Case {
        const char *name;
        std::optional<QRect> normal; ///< nothing: left maximised
    };
    const Case cases[] = {{"normal", QRect(40, 30, 1200, 800)}, {"maximised", std::nullopt}};
    open();
    window.reset();
    {
        // A window built straight on the folder and shown with showAtStart must come up maximised;
        // each window lives in its own block so it is destroyed before the next is built.
        TfrmBrevio first(configFile(), folder());
        first.showAtStart();
        EXPECT_TRUE(first.isMaximized()) << "without a layout file";
    }

    for (const Case &c : cases) {
        {
            TfrmBrevio before(configFile(), folder());
            before.show();
            // Each case leaves the window either at a normal rectangle or maximised, then closes
            // it so the layout is written.
            if (c.normal)
                before.setGeometry(*c.normal);
            else
                before.showMaximized();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&before));
            before.close();
        }
        TfrmBrevio after(configFile(), folder());
        after.showAtStart();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&after));
        // showAtStart must bring back the mode left, and for a normal window its exact rectangle.
        EXPECT_EQ(after.isMaximized(), !c.normal) << c.name;
        if (c.normal) {
            EXPECT_EQ(after.geometry(), *c.normal) << c.name;
        }
    }
}

TEST_F(RememberedLayoutTest, ADamagedOrStaleFileLeavesTheBuiltLayoutPieceByPiece)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    };
    // The stale case names a geometry far off-screen with a string for maximized, three splitter
    // sizes, a string for a grid, widths of zero, below zero and 1e9, an unknown field, a bare
    // number in a column list, kind-box values and an unknown key. None of it may be applied.
    const Case cases[] = {
        {"cut short", R"({"Splitter1": [200, 400], "gtvPrincipal": [{"field": "DSEVEN)"},
        {"not text", QByteArray("\x00\xff\xfe{\x01", 5)},
        {"no object", "[1, 2, 3]"},
        {"stale", R"({
            "frmBrevio": {"x": 20000, "y": 20000, "width": 1000, "height": 700, "maximized": "yes"},
            "Splitter1": [100, 200, 300],
            "grdDocumentosEncontrados": "wide",
            "gtvPrincipal": [{"field": "CDVIAG", "width": 300}, {"field": "DSEVENTO", "width": 0},
                             {"field": "SEMCAMPO", "width": 90}, {"field": "DTEVT", "width": 1e9}, 7],
            "cxGridDBTableView1": [{"field": "DSDESC", "width": -5}],
            "ckbPosicoes": "true", "ckbNC": 1, "ckbAlertas": true,
            "outraCoisa": {"a": 1}
         })"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeLayout(c.bytes);
        open();
        // Each case must yield the built layout: not at the off-screen rectangle, not maximised,
        // the upper pane at 387, the built event columns with CDVIAG still hidden and no editing,
        // and the history columns at their shares.
        EXPECT_FALSE(window->geometry().intersects(QRect(20000, 20000, 1000, 700)));
        EXPECT_FALSE(window->isMaximized());
        EXPECT_EQ(upperPane(), 387);
        auto *events = child<QTableView>("gtvPrincipal");
        EXPECT_EQ(shownColumns(events), builtEventColumns(events));
        EXPECT_TRUE(events->horizontalHeader()->isSectionHidden(sectionOf(events, "CDVIAG")));
        EXPECT_EQ(events->editTriggers(), QAbstractItemView::NoEditTriggers);
        clickTab(1);
        expectBuiltHistoryShares();
        EXPECT_FALSE(child<QCheckBox>("ckbPosicoes")->isChecked());
        EXPECT_FALSE(child<QCheckBox>("ckbNC")->isChecked());
        EXPECT_FALSE(child<QCheckBox>("ckbAlertas")->isChecked()) << "kind boxes are never read from the file";
        // Destroys the window without the exit button before the next case writes its file.
        window.reset();
    }

    // A file that cannot be read at all is no file.
    ASSERT_TRUE(QFile::remove(layoutFile()));
    // A folder made at the layout file's path cannot be opened as a file, so the window must start
    // with the built layout.
    ASSERT_TRUE(QDir().mkpath(layoutFile()));
    open();
    EXPECT_EQ(upperPane(), 387);
    EXPECT_EQ(shownColumns(child<QTableView>("gtvPrincipal")), builtEventColumns(child<QTableView>("gtvPrincipal")));
}

TEST_F(RememberedLayoutTest, AFileNamingSomeColumnsReordersThemAmongTheirOwnPlacesOnly)
{
    // The file names three columns. CDVIAG stays hidden because builtEventColumns leaves it out.
    // DSTPALVO and DTEVT swap places and take the named widths, while every column the file does
    // not name keeps its built place and width.
    writeLayout(R"({"gtvPrincipal": [{"field": "DSTPALVO", "width": 80}, {"field": "DTEVT", "width": 95},
                                     {"field": "CDVIAG", "width": 50}]})");
    open();
    Columns expected = builtEventColumns(child<QTableView>("gtvPrincipal"));
    const auto at = [&](const char *field) {
        return std::find_if(expected.begin(), expected.end(), [&](const Column &c) { return c.field == QLatin1String(field); });
    };
    at("DSTPALVO")->width = 80;
    // 95 is kept although it is below what dateTimeWidth would give: an operator's width is not
    // widened again.
    at("DTEVT")->width = 95; // narrowed by the operator, though its values need more
    std::iter_swap(at("DSTPALVO"), at("DTEVT"));
    EXPECT_EQ(shownColumns(child<QTableView>("gtvPrincipal")), expected);
}

TEST_F(RememberedLayoutTest, RestoringTheBuiltLayoutBringsBackItsSizesAndForgetsTheFile)
{
    writeLayout(R"({"Splitter1": [400, 300], "gtvPrincipal": [{"field": "DTPOS", "width": 300},
                   {"field": "DSEVENTO", "width": 40}]})");
    open();
    auto *events = child<QTableView>("gtvPrincipal");
    // Shows the file was applied first, with the upper pane at 400 and DTPOS first at 300, so
    // restoring has something to undo.
    ASSERT_EQ(upperPane(), 400);
    ASSERT_EQ(shownColumns(events)[0], (Column{QStringLiteral("DTPOS"), 300}));
    clickTab(1);
    dragColumnBorder(child<QTableView>("cxGridDBTableView1"), "DTEVENTO", 70);
    QTest::mouseClick(child<QCheckBox>("ckbAlertas"), Qt::LeftButton);

    auto *restore = child<QToolButton>("btnRestaurarLayout");
    EXPECT_EQ(restore->text(), QStringLiteral("Restaurar layout padrão"));
    // Restoring gives the built history shares, deletes the file and keeps the ckbAlertas choice;
    // on tab 0 the upper pane and event columns are back as built.
    QTest::mouseClick(restore, Qt::LeftButton);
    expectBuiltHistoryShares();
    EXPECT_FALSE(QFileInfo::exists(layoutFile()));
    EXPECT_TRUE(child<QCheckBox>("ckbAlertas")->isChecked()) << "a choice, not a size";
    clickTab(0);
    EXPECT_EQ(upperPane(), 387);
    EXPECT_EQ(shownColumns(events), builtEventColumns(events));

    // After closing and reopening, the built layout is still shown, and no message box has been
    // shown.
    closeAndReopen();
    EXPECT_EQ(upperPane(), 387);
    EXPECT_EQ(shownColumns(child<QTableView>("gtvPrincipal")), builtEventColumns(child<QTableView>("gtvPrincipal")));
    clickTab(1);
    expectBuiltHistoryShares();
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();

    window->showNormal();
    window->setGeometry(60, 50, 1100, 760);
    // Restoring also maximises a window left normal, as it first opens.
    QTest::mouseClick(child<QToolButton>("btnRestaurarLayout"), Qt::LeftButton);
    EXPECT_TRUE(window->isMaximized()) << "as the window first opens";
}

TEST_F(RememberedLayoutTest, TheProgramsConfigurationFileIsNeverWritten)
{
    open();
    QFile config(configFile());
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    // Records the configuration file's contents and modification time, and the .INI, .ini and
    // .json files beside it and beside the program, before a change is saved.
    const QByteArray before = config.readAll();
    config.close();
    const QDateTime modified = QFileInfo(configFile()).lastModified();
    const QStringList files = {QStringLiteral("*.INI"), QStringLiteral("*.ini"), QStringLiteral("*.json")};
    const QStringList nextToConfig = QDir(dir.path()).entryList(files, QDir::Files);
    const QStringList nextToProgram = QDir(QCoreApplication::applicationDirPath()).entryList(files, QDir::Files);

    dragSplitter(child<QSplitter>("Splitter1"), -30);
    QTest::mouseClick(child<QToolButton>("btnSair"), Qt::LeftButton);

    EXPECT_TRUE(QFileInfo::exists(layoutFile()));
    ASSERT_TRUE(config.open(QIODevice::ReadOnly));
    EXPECT_EQ(config.readAll(), before);
    EXPECT_EQ(QFileInfo(configFile()).lastModified(), modified);
    EXPECT_EQ(QDir(dir.path()).entryList(files, QDir::Files), nextToConfig);
    // Only layout.json may have been written: the configuration file and both folder listings must
    // be unchanged.
    EXPECT_EQ(QDir(QCoreApplication::applicationDirPath()).entryList(files, QDir::Files), nextToProgram);
}

TEST_F(RememberedLayoutTest, ALayoutThatCannotBeWrittenIsReportedAndTheWindowClosesAllTheSame)
{
    // A plain file at the folder's path keeps the window from creating the folder, so saving the
    // layout fails.
    QFile blocker(folder()); // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    open();
    dragSplitter(child<QSplitter>("Splitter1"), -30);
    QTest::mouseClick(child<QToolButton>("btnSair"), Qt::LeftButton);
    // The window still closes and shows a single critical box whose text mentions the layout.
    EXPECT_FALSE(window->isVisible());
    ASSERT_EQ(boxes->boxes().size(), 1u);
    EXPECT_EQ(boxes->boxes()[0].icon, QMessageBox::Critical);
    EXPECT_TRUE(boxes->texts()[0].contains(QStringLiteral("layout"))) << boxes->texts()[0].toStdString();
}

/// The window on the demo centre, whose trips have documents: the documents' splitter sits in a tab inside a
/// tab, laid out only when the operator first opens it.
class DemoLayoutTest : public DemoWindowTest {
protected:
    // Points the demo window's layout folder at this fixture's temporary folder before the fixture
    // opens the window.
    DemoLayoutTest() { layoutFolder = layouts.path(); }

    /// Finds trip 1001's events and opens "Baixa de documento" on the first.
    QSplitter *documentsSplitter() const
    {
        // Types trip 1001 and presses Return, switches pgcPrincipal to its second tab, then waits
        // 30 ms so the documents splitter is laid out.
        auto *trip = child<QLineEdit>("edtViagem");
        trip->setFocus();
        QTest::keyClicks(trip, QStringLiteral("1001"));
        QTest::keyClick(trip, Qt::Key_Return);
        clickTab("pgcPrincipal", 1);
        QTest::qWait(30);
        return child<QSplitter>("grdDocumentosEncontrados");
    }

    QTemporaryDir layouts;
};

TEST_F(DemoLayoutTest, TheDocumentsSplitterIsKeptAndRestoredOnceItsTabIsOpened)
{
    QSplitter *splitter = documentsSplitter();
    const QList<int> built = splitter->sizes();
    ASSERT_EQ(built.size(), 2);
    dragSplitter(splitter, 30);
    const QList<int> moved = splitter->sizes();
    // The drag only has to gain more than 10 pixels, since the lower grid stops it at its least
    // height.
    ASSERT_GT(moved[0], built[0] + 10) << "the lower grid stops the drag at its least height";

    QTest::mouseClick(child<QToolButton>("btnSair"), Qt::LeftButton);
    // The reopened window must give the dragged sizes back only once the tab is opened again.
    openWindow();
    splitter = documentsSplitter();
    EXPECT_EQ(splitter->sizes(), moved);

    QTest::mouseClick(child<QToolButton>("btnRestaurarLayout"), Qt::LeftButton);
    // Restoring must bring back the sizes first laid out, with no message box shown.
    EXPECT_EQ(splitter->sizes(), built);
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'\n').toStdString();
}

} // namespace
} // namespace brevio::test
