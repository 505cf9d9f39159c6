/*
 * Drives the main event grid of the search window through its menu, keys and export paths, and
 * checks what the operator gets: clipboard text and HTML, CSV and Excel files, column widths,
 * keyboard moves, the save dialog and the quick filter. SetUp seeds one trip with three events,
 * searches for it and clicks the second row, so every test starts with event 502 current. Widgets
 * are reached by object name. Exports go through setExportPathAsker, which a test may point at a
 * fixed path so that no dialog opens. Tests that need the real dialog inspect it from a timer
 * while the triggered action waits in it.
 */
#include "searchfixture.h"

#include "data/datasetmodel.h"
#include "grid/gridactions.h"
#include "grid/gridfilter.h"
#include "grid/gridview.h"

#include <QAbstractItemView>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

namespace brevio::test {
namespace {

/// The event grid after a search for trip 1001 with three events.
class GridActionsTest : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // Event 3002 belongs to two records, 501 and 503, so a filter on its text keeps two of the
        // three rows. The text of event 3001 holds a semicolon, which CSV must quote.
        fixture(configDatabase, QStringLiteral(R"(
            INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA) VALUES (1001, 5, 7, 'Curitiba - Santos');
            INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (11, 1001, 7, 'ABC1D23');
            INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3002, 'Desvio de rota'), (3001, 'Parada; longa');
            INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO) VALUES
                (501, 11, 1001, 3002, '2026-03-05 10:00:00.000', NULL, NULL),
                (502, 11, 1001, 3001, '2026-03-05 12:00:00.000', NULL, NULL),
                (503, 11, 1001, 3002, '2026-03-07 08:00:00.000', NULL, NULL);
        )"));
        start();
        type(trip(), QStringLiteral("1001"));
        // Return in the focused trip field runs the search. A fatal failure on the row count skips
        // the test body, since every test assumes these three rows.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(grid()->model()->rowCount(), 3);
        activate();
        // Clicking row 1 makes event 502 current; the copy, menu-position and filter tests start
        // from it.
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(1));
    }
    void TearDown() override
    {
        // The asker a test sets captures that test's locals by reference, so it is cleared before
        // a later test could reach it.
        setExportPathAsker({});
        SearchTest::TearDown();
    }
    QTableView *grid() const { return find<QTableView>(QStringLiteral("gtvPrincipal")); }
    QPoint cellCentre(int row) const { return grid()->visualRect(grid()->model()->index(row, 0)).center(); }
    // Actions are looked up by object name among the children of the grid's context menu, so they
    // can be triggered without opening the menu.
    QAction *action(const char *name) const
    {
        return find<QMenu>(QStringLiteral("gtvPrincipalMenu"))->findChild<QAction *>(QLatin1String(name));
    }
    // Splitting on '\n' and dropping empty pieces ignores a trailing line break. A cell holding
    // its own line break would be split as well, which is why the quoting test reads the clipboard
    // whole.
    QStringList clipboardLines() const
    {
        return QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

TEST_F(GridActionsTest, TheRightButtonOpensTheMenuOfEveryGrid)
{
    QStringList shown;
    // A zero-delay timer fires on the next pass of whatever event loop is running, a blocking
    // menu's own loop or the qWait below. It records each item as its text, a space and its
    // shortcut, or '-' for a separator, then closes the menu. An item without a shortcut therefore
    // ends in a bare space, as the export entries do.
    QTimer::singleShot(0, [&shown] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        // With no popup open nothing is recorded, and the comparison below fails.
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            shown << (action->isSeparator() ? QStringLiteral("-") : action->text() + QLatin1Char(' ') + action->shortcut().toString());
        menu->close();
    });
    // A mouse-reason context event at the first cell of row 0, carrying its position in viewport
    // coordinates and in global coordinates, sent straight to the viewport.
    QContextMenuEvent click(QContextMenuEvent::Mouse, cellCentre(0), grid()->viewport()->mapToGlobal(cellCentre(0)));
    QApplication::sendEvent(grid()->viewport(), &click);
    QTest::qWait(50);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Copiar Ctrl+C"), QStringLiteral("Copiar com cabeçalhos Ctrl+Shift+C"),
                                  QStringLiteral("Selecionar tudo Ctrl+A"), QStringLiteral("Filtrar… Ctrl+F"),
                                  QStringLiteral("-"),
                                  QStringLiteral("Exportar para CSV… "), QStringLiteral("Exportar para Excel… ")}));
    // Every grid of the window has it, also those of the detail tabs.
    for (const char *view : {"gtvRespAutomatica", "gtvAcessVeic", "gtvOcorrenciaBaixa", "gtvNGAAlvo"})
        EXPECT_NE(window->findChild<QMenu *>(QLatin1String(view) + QStringLiteral("Menu")), nullptr) << view;
}

TEST_F(GridActionsTest, ShiftF10OpensTheMenuOverTheFocusedCell)
{
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_F10, Qt::ShiftModifier);
    // The popup is read as soon as the key returns, so this path must leave the menu open without
    // blocking; the test closes it by hand.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_EQ(menu, find<QMenu>(QStringLiteral("gtvPrincipalMenu")));
    // The menu opens at the centre of the current cell, row 1 column 0 from SetUp's click, in
    // global coordinates.
    EXPECT_EQ(menu->pos(), grid()->viewport()->mapToGlobal(cellCentre(1)));
    menu->close();
}

TEST_F(GridActionsTest, KeysCopyTheSelectionWithOrWithoutCaptions)
{
    // Ctrl+C alone copies only the current record, event 502, as tab-separated upper-case display
    // text with no caption line.
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    QStringList lines = clipboardLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("PARADA; LONGA\t05/03/2026 12:00:00\t"))) << lines[0].toStdString();

    QTest::keyClick(grid(), Qt::Key_A, Qt::ControlModifier);
    // After Ctrl+A, Ctrl+Shift+C adds the caption line: one caption plus three records gives four
    // lines, the last of them event 503.
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    lines = clipboardLines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Evento\tDt. evento\tDt. posição\t")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("DESVIO DE ROTA\t07/03/2026 08:00:00"))) << lines[3].toStdString();
}

// A cell holding a tab, a quote or a line break goes back into one cell of a spreadsheet, from the clipboard
// and from a CSV file.
TEST_F(GridActionsTest, CopiedAndExportedCellsKeepTheirColumns)
{
    // Records 501 and 503 both get a text holding a tab, a quoted B and a line break. A new search
    // fetches it again, and clicking row 0 makes 501 current.
    fixture(configDatabase, QStringLiteral("UPDATE EVENTOS SET DSEVENTO = 'Desvio' || char(9) || '\"B\"' || char(10) || 'fim' "
                                           "WHERE CDEVENTO = 3002;"));
    type(trip(), QString());
    pressEnter();
    ASSERT_EQ(grid()->model()->rowCount(), 3);
    activate();
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, cellCentre(0));
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    // The plain text quotes the whole cell and doubles the inner quotes, keeping the tab and the
    // line break inside it. The HTML keeps the tab, escapes the quotes and turns the break into
    // <br>.
    EXPECT_TRUE(copied->text().startsWith(QStringLiteral("\"DESVIO\t\"\"B\"\"\nFIM\"\t05/03/2026 10:00:00\t")))
        << copied->text().toStdString();
    EXPECT_TRUE(copied->html().contains(QStringLiteral("<tr><td>DESVIO\t&quot;B&quot;<br>FIM</td><td>05/03/2026 10:00:00</td>")))
        << copied->html().toStdString();

    QTemporaryDir dir;
    // Returning a fixed path skips the dialog. The CSV separates cells with ';' and ends records
    // with CRLF, so the CRLF before the quoted cell shows that it starts a record of its own.
    setExportPathAsker([&](QWidget *, const QString &, const QString &, const QString &) { return dir.filePath(QStringLiteral("e.csv")); });
    action("actExportarCsv")->trigger();
    QFile file(dir.filePath(QStringLiteral("e.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("\r\n\"DESVIO\t\"\"B\"\"\nFIM\";05/03/2026 10:00:00;"));
}

// The described 95 pixels cannot show "05/03/2026 10:00:00" whole: the column takes what its values need, in
// whatever font the grid has, and the operator may still narrow it.
TEST_F(GridActionsTest, DateTimeColumnsShowTheirValuesWhole)
{
    const int section = DataSetModel::behind(grid()->model())->columnOf(QStringLiteral("DTEVT"));
    QHeaderView *header = grid()->horizontalHeader();
    // Computes the width the values need: each row's size hint for the cell plus one pixel,
    // keeping the widest. It is evaluated again after the font change, because the hints follow
    // the font.
    const auto needed = [&] {
        int width = 0;
        for (int row = 0; row < grid()->model()->rowCount(); ++row)
            width = std::max(width, grid()->sizeHintForIndex(grid()->model()->index(row, section)).width() + 1);
        return width;
    };
    // 0 leaves the grid's font as it is. 14 switches to 14 points of the same family, which a
    // width fixed once for the first font would not fit.
    for (const int points : {0, 14}) {
        SCOPED_TRACE(points);
        if (points)
            grid()->setFont(QFont(grid()->font().family(), points));
        EXPECT_GE(header->sectionSize(section), needed());
    }
    // Narrowing below what the values need is accepted as set, so no minimum width is enforced.
    header->resizeSection(section, 60);
    EXPECT_EQ(header->sectionSize(section), 60);
}

// Ctrl+End goes down to the last record and stays in the column being read, without scrolling sideways.
TEST_F(GridActionsTest, CtrlEndKeepsTheFocusedColumn)
{
    const int section = DataSetModel::behind(grid()->model())->columnOf(QStringLiteral("DTPOS"));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {},
                      grid()->visualRect(grid()->model()->index(0, section)).center());
    ASSERT_EQ(grid()->currentIndex().column(), section);
    QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid()->currentIndex().row(), 2);
    EXPECT_EQ(grid()->currentIndex().column(), section);
    EXPECT_EQ(grid()->horizontalScrollBar()->value(), 0);
    // Collects the rows that are wholly selected. Expecting exactly the reached row checks that
    // the key moved the selection along with the current index.
    const auto selectedRows = [this] {
        QList<int> rows;
        for (const QModelIndex &index : grid()->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    };
    EXPECT_EQ(selectedRows(), QList<int>{2}) << "the row reached is the one selected";
    QTest::keyClick(grid(), Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_EQ(grid()->currentIndex().column(), section);
    EXPECT_EQ(selectedRows(), QList<int>{0});
}

TEST_F(GridActionsTest, ExportAsksWhereAndWritesEveryRow)
{
    QTemporaryDir dir;
    QString asked;
    // Records the title and the suggested file name the asker receives. The suggested name is
    // built from the trip criterion and the tab caption, plus the format's suffix.
    setExportPathAsker([&](QWidget *, const QString &title, const QString &suggested, const QString &) {
        asked = title + QLatin1Char('|') + suggested;
        return dir.filePath(QStringLiteral("eventos.csv"));
    });
    action("actExportarCsv")->trigger();
    EXPECT_EQ(asked, QStringLiteral("Exportar para CSV|Viagem 1001 - Eventos da viagem.csv"));
    QFile file(dir.filePath(QStringLiteral("eventos.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    // Splitting on '\n' gives the caption, three records and the empty piece after the last line
    // break. The second record, event 502, is quoted because its text holds ';'.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[2].startsWith("\"PARADA; LONGA\";05/03/2026 12:00:00;")) << lines[2].toStdString();

    // A refused write goes to the error report; the grid goes on.
    setExportPathAsker([&](QWidget *, const QString &, const QString &, const QString &) {
        // A file under a folder that does not exist, so the write fails.
        return dir.filePath(QStringLiteral("nada/eventos.xlsx"));
    });
    action("actExportarExcel")->trigger();
    // The fixture's message box watcher records exactly one report.
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts()[0].startsWith(QStringLiteral("Não foi possível gravar o arquivo "))) << boxes->texts()[0].toStdString();
}

TEST_F(GridActionsTest, TheSaveDialogSpeaksPortuguese)
{
    QTemporaryDir dir;
    // A folder, and a file with a set modification time, put a folder row and a date into the
    // dialog's list, so the kind and date columns are checked too.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("pasta")));
    QFile old(dir.filePath(QStringLiteral("antigo.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.setFileTime(QDateTime(QDate(2025, 12, 15), QTime(10, 0)), QFileDevice::FileModificationTime);
    old.close();
    QStringList texts;
    // Fires while the action's trigger waits in the modal dialog. A failed ASSERT in here leaves
    // only the lambda, not the test.
    QTimer::singleShot(100, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(dir.path());
        QTest::qWait(500); // the folder is read in the background
        // Gathers the window title, the visible labels, the visible buttons' texts and tooltips,
        // and every item of every combo box.
        texts << dialog->windowTitle();
        for (auto *label : dialog->findChildren<QLabel *>())
            if (label->isVisible())
                texts << label->text();
        for (auto *button : dialog->findChildren<QAbstractButton *>())
            if (button->isVisible())
                texts << button->text() << button->toolTip();
        for (auto *combo : dialog->findChildren<QComboBox *>())
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        // Every column of the folder list, captions and rows: kinds and dates too.
        for (auto *view : dialog->findChildren<QAbstractItemView *>()) {
            if (!view->isVisible())
                continue;
            QAbstractItemModel *m = view->model();
            for (int c = 0; c < m->columnCount(view->rootIndex()); ++c) {
                texts << m->headerData(c, Qt::Horizontal).toString();
                for (int r = 0; r < m->rowCount(view->rootIndex()); ++r)
                    texts << m->index(r, c, view->rootIndex()).data().toString();
            }
        }
        dialog->reject();
    });
    action("actExportarCsv")->trigger();
    const QString all = texts.join(QLatin1Char('|'));
    // 'Pasta' is capitalised, so it is not the name of the folder created as 'pasta'. The file's
    // time is expected in day/month/year order.
    EXPECT_TRUE(texts.contains(QStringLiteral("Pasta"))) << all.toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("15/12/2025 10:00"))) << all.toStdString();
    // Case-sensitive whole words of the stock English dialog and the English month abbreviations.
    // On failure the message shows the first match and all the texts gathered.
    static const QRegularExpression english(QStringLiteral(
        "\\b(Folder|Drive|File|Look in|File name|Files of type|Save|Cancel|Name|Size|Type|Date Modified|Back|Forward|"
        "Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)\\b"));
    EXPECT_FALSE(english.match(all).hasMatch()) << english.match(all).captured().toStdString() << " in " << all.toStdString();
}

TEST_F(GridActionsTest, WithoutADocumentsFolderTheSaveDialogOpensHomeWithTheBareName)
{
    QTemporaryDir home; // no Documents folder in it
    const QByteArray oldHome = qgetenv("HOME");
    // HOME is changed before the trigger so that the dialog's start folder is worked out from the
    // empty home. It is restored once the dialog has closed.
    qputenv("HOME", home.path().toLocal8Bit());
    QString folder, name;
    QTimer::singleShot(100, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        folder = dialog->directory().absolutePath();
        // The name field is expected to hold a bare name with its suffix and no folder part.
        name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        dialog->reject();
    });
    action("actExportarCsv")->trigger();
    qputenv("HOME", oldHome);
    EXPECT_EQ(folder, QDir(home.path()).absolutePath());
    EXPECT_TRUE(name.endsWith(QStringLiteral(".csv"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();
}

// A bare name is given the suffix by the dialog, before it asks about a file of that name: never after it closed.
TEST_F(GridActionsTest, ABareNameOverAnExistingFileIsConfirmedByTheDialog)
{
    QTemporaryDir dir;
    QFile old(dir.filePath(QStringLiteral("eventos.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    bool typed = false;
    // A repeating 10 ms timer rather than a single shot, since the dialog appears only after the
    // trigger; the typed flag makes it act once.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || typed)
            return;
        typed = true;
        dialog->setDirectory(dir.path());
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        name->selectAll();
        // Types the name without a suffix over the suggested one.
        QTest::keyClicks(name, QStringLiteral("eventos"));
        // The confirmation the dialog raises is answered by the box watcher with its default, "No".
        QTest::keyClick(name, Qt::Key_Return);
        // Ends the dialog after the declined overwrite, so that the trigger returns.
        dialog->reject();
    });
    answer.start(10);
    action("actExportarCsv")->trigger();
    ASSERT_TRUE(typed);
    // The single box recorded is the dialog's question, naming the file with its added suffix; no
    // export error follows it.
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts()[0].contains(QStringLiteral("eventos.csv"))) << boxes->texts()[0].toStdString();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The unchanged contents show that nothing was written.
    EXPECT_EQ(old.readAll(), QByteArray("antigo"));
}

TEST_F(GridActionsTest, QuickFilterKeepsMatchingRowsAndTheFocusedEventInStep)
{
    // The counter reads the current position, the rows shown and, while filtering, the total. The
    // focused event is read from the events dataset, not from the view.
    const auto counter = [this] { return find<GridView>(QStringLiteral("grdPrincipal"))->counterText(); };
    const auto focusedEvent = [this] { return events()->fieldByName(QStringLiteral("CDMONITEVT")).asInteger(); };
    ASSERT_EQ(focusedEvent(), 502);
    QTest::keyClick(grid(), Qt::Key_F, Qt::ControlModifier);
    auto *line = find<QLineEdit>(QStringLiteral("gtvPrincipalFiltro"));
    ASSERT_TRUE(line->hasFocus());
    // Case and accents aside; the focused event was filtered out, so the first one shown takes the focus.
    QTest::keyClicks(line, QStringLiteral("ROTÁ"));
    // 'ROTÁ' folds to 'rota' and matches the two records of event 3002, so 501 becomes current at
    // position 1 of 2.
    EXPECT_EQ(counter(), QStringLiteral("1 de 2 (filtrado de 3)"));
    EXPECT_EQ(focusedEvent(), 501);
    QTest::keyClick(line, Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Down);
    EXPECT_EQ(counter(), QStringLiteral("2 de 2 (filtrado de 3)"));
    // The two Down presses leave the second shown row, event 503, current, and Ctrl+C copies that
    // record.
    EXPECT_EQ(focusedEvent(), 503);
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("DESVIO DE ROTA\t07/03/2026")));

    // A text no row holds, then Escape: every row again, the focused event kept.
    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("x"));
    // 'ROTÁx' matches nothing: the counter shows 0 of 0, and with no row to take the focus the
    // current event stays 503.
    EXPECT_EQ(counter(), QStringLiteral("0 de 0 (filtrado de 3)"));
    EXPECT_EQ(focusedEvent(), 503);
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_FALSE(line->isVisible());
    // Escape hides the line and drops the filter, so the counter loses its filtered note.
    EXPECT_EQ(counter(), QStringLiteral("3 de 3"));
    EXPECT_EQ(focusedEvent(), 503);
}

TEST_F(GridActionsTest, ANewSearchClosesTheFilterLineAndShowsEveryRow)
{
    QTest::keyClick(grid(), Qt::Key_F, Qt::ControlModifier);
    auto *line = find<QLineEdit>(QStringLiteral("gtvPrincipalFiltro"));
    QTest::keyClicks(line, QStringLiteral("rota"));
    // 'rota' keeps two of the three rows before the new search runs.
    ASSERT_EQ(grid()->model()->rowCount(), 2);
    type(trip(), QString());
    pressEnter();
    EXPECT_EQ(grid()->model()->rowCount(), 3);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(line->text(), QString());
}

TEST(GridFilterText, FoldsCaseAndAccents)
{
    // Lower case with accents removed: ç becomes c, ã becomes a and ÿ becomes y, while spaces and
    // plain letters are unchanged.
    EXPECT_EQ(foldedText(QStringLiteral("Ação DESVIO São Paulo ÿ")), QStringLiteral("acao desvio sao paulo y"));
}

} // namespace
} // namespace brevio::test
