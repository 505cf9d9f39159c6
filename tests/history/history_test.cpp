/*
 * Tests the history tab of the search window against the simulated server. It checks which
 * statement and parameters a search sends and which kinds enable it. It also checks how rows are
 * ordered and counted, how the detail panels follow the focused row (also under the quick filter),
 * that the panels are read-only, and how invalid criteria, a server error and the layout behave.
 * SetUp seeds the configuration database, and each test then calls start or startOnHistory, fills
 * the criteria with enter and presses Enter. Helpers find widgets by object name, read a cell as
 * its delegate shows it and pick the history statements out of what the server received.
 */
#include "searchfixture.h"

#include "grid/gridview.h"
#include "controls/dbcontrols.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <map>
#include <numeric>

namespace brevio::test {
namespace {

// Trip 500 ran on monitoring 51 (plate ABC1D23, earlier) and 52 (XYZ9A87, current). Its records, newest first:
// a command of state 3, a message in lower case past 300 characters, a command of an unknown state, an alert with
// its operators, a checkpoint, and ABC1D23's earlier message.
class HistoryView : public SearchTest {
protected:
    void SetUp() override
    {
        // SearchTest::SetUp runs first so configDatabase and the fixture helper are ready before
        // the rows are inserted.
        SearchTest::SetUp();
        // The %1 in the messages insert is replaced with longMessage through arg; as a member
        // initialised at construction, longMessage is already set here though declared below.
        fixture(configDatabase, QStringLiteral(
            "INSERT INTO OP (CDOP, DSNOMEOP) VALUES (1, 'ana.souza'), (2, 'Bruno Lima');"
            "INSERT INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES (5, 'Desvio de rota', 50);"
            "INSERT INTO VIAGEM (CDVIAG, CDMONITVIAG, DTINI, DTFIM) VALUES (500, 52, '2026-11-02 08:00:00.000', '2026-11-02 18:00:00.000');"
            "INSERT INTO MONITORACAO (CDMONIT, CDVIAG, NRPLACAVEIC, DTINIMONIT, DTFIMMONIT, FLSITUACAO, CDOP) VALUES"
            " (51, 500, 'ABC1D23', '2026-11-02 07:30:00.000', '2026-11-02 12:00:00.000', 0, 1),"
            " (52, 500, 'XYZ9A87', '2026-11-02 12:00:00.000', NULL, 1, 2);"
            "INSERT INTO VIAGHISTCAVALO (CDVIAG, CDMONIT) VALUES (500, 51), (500, 52);"
            "INSERT INTO CMDVEIC (CDCMDVEIC, CDMONIT, CDVIAG, DTCOMANDO, FLTIPOCMD, DSCOMANDO, DTINCL, DTENVIO, DTRECEBVEIC,"
            " DTCONFCENTRAL, CDOP, FLSITUACAO) VALUES"
            " (10, 52, 500, '2026-11-02 17:00:00.000', 3, 'Bloqueio', '2026-11-02 16:59:00.000', '2026-11-02 17:00:05.000',"
            "  '2026-11-02 17:00:09.000', '2026-11-02 17:01:00.000', 2, 3),"
            " (11, 52, 500, '2026-11-02 15:00:00.000', 3, 'Sirene', NULL, NULL, NULL, NULL, 2, 7);"
            "INSERT INTO MENSAGENS (CDMSG, CDMONIT, CDVIAG, FLTIPOMSG, DSMSG, DTRECEB) VALUES"
            " (20, 52, 500, 0, '%1', '2026-11-02 16:00:00.000'),"
            " (21, 51, 500, 0, 'saída do cliente', '2026-11-02 09:00:00.000');"
            "INSERT INTO NCONF (CDNCONF, CDTPNCONF, MMNCONF, CDOPINCL, CDOPBAIXA, DTBAIXA) VALUES"
            " (40, 5, 'saiu da rota', 1, 2, '2026-11-02 14:30:00.000');"
            "INSERT INTO MONITNCONF (CDMONIT, CDNCONF, CDVIAG, CDOP, DTINCL) VALUES (52, 40, 500, 1, '2026-11-02 14:00:00.000');"
            "INSERT INTO MONITCHECKPOINT (CDMONITCHECKPOINT, CDMONIT, DTCHECKPOINT, DSDESC, CDOP) VALUES"
            " (1, 52, '2026-11-02 13:00:00.000', 'contato com o motorista', 2);")
                                    .arg(longMessage));
    }
    // 17 characters plus 320 x's, 337 in all, which is past the 300 at which the list and the
    // short text cut a message.
    const QString longMessage = QStringLiteral("parado na serra, ") + QStringLiteral("x").repeated(320);

    QWidget *historyTab() const { return find<QWidget>(QStringLiteral("cxTabSheet3")); }
    GridView *grid() const { return find<GridView>(QStringLiteral("cxGrid1")); }
    QTableView *view() const { return find<QTableView>(QStringLiteral("cxGridDBTableView1")); }
    QToolButton *button() const { return find<QToolButton>(QStringLiteral("btnPesquisaHist")); }
    QCheckBox *box(const char *name) const { return find<QCheckBox>(QLatin1String(name)); }
    // The history's client dataset; tests move its cursor directly to check that the grid follows.
    TVantClientDataSet *history() const { return find<TVantClientDataSet>(QStringLiteral("cdsCheckPoint")); }
    QString text(const char *name) const
    {
        // Tries a QPlainTextEdit of that name first and falls back to a QLineEdit, so one helper
        // reads both the memos and the text edits.
        if (auto *memo = window->findChild<QPlainTextEdit *>(QLatin1String(name))) return memo->toPlainText();
        return find<QLineEdit>(QLatin1String(name))->text();
    }
    // -1 when no radio item is selected.
    int situation() const { return find<DBRadioGroup>(QStringLiteral("cxDBRadioGroup1"))->selectedItem(); }

    void showHistory()
    {
        auto *tabs = find<QTabWidget>(QStringLiteral("pgcInformacoes"));
        // Clicks the tab on the bar rather than setting it; ASSERT_EQ in this void helper returns
        // only from the helper, not from the calling test.
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(tabs->indexOf(historyTab())).center());
        ASSERT_EQ(tabs->currentWidget(), historyTab());
    }
    // Clicks six pixels in from the left, vertically centred, which toggles the box.
    void click(QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2)); }
    /// Starts the window with every kind checked, on the history tab.
    void startOnHistory()
    {
        start();
        showHistory();
        // Only unchecked boxes are clicked, since each click toggles.
        for (QCheckBox *b : historyTab()->findChildren<QCheckBox *>())
            if (!b->isChecked()) click(b);
    }
    /// The history statements that reached the server.
    std::vector<sim::Received> historySearches() const
    {
        // The exact text a history search sends: the CheckPoint statement converted to positional
        // parameters; a received statement counts only if it matches this in full.
        const QString statement = sql::toPositional(sql::statementText(QStringLiteral("CheckPoint")), true).text;
        std::vector<sim::Received> found;
        for (const sim::Received &r : server->received())
            if (r.text == statement) found.push_back(r);
        return found;
    }
    /// The grid's shown text of a row under a caption, as its column's delegate writes it.
    QString cell(int row, const QString &caption) const
    {
        // Finds the column by its header caption, then formats the value with that column's
        // delegate and the view's locale, so dates come out as the grid shows them.
        QAbstractItemModel *m = view()->model();
        for (int s = 0; s < m->columnCount(); ++s)
            if (m->headerData(s, Qt::Horizontal).toString() == caption) {
                auto *delegate = qobject_cast<QStyledItemDelegate *>(view()->itemDelegateForIndex(m->index(row, s)));
                return delegate->displayText(m->index(row, s).data(), view()->locale());
            }
        // An unknown caption fails the test but still returns an empty string so the caller
        // carries on.
        ADD_FAILURE() << "no column " << caption.toStdString();
        return {};
    }
    // -1 when the view has no current index.
    int currentRow() const { return view()->currentIndex().row(); }
};

TEST_F(HistoryView, CriteriaAndKindsReachTheServerAndTheDatesAreConvertedWithAStyle)
{
    struct Case {
        const char *name;
        const char *trip, *plate;
        QDate from, to;
        QVariantList expected; // the ten parameters; invalid: NULL
    };
    // Each list holds ten entries: null variants must reach the server as NULL, and the last six
    // are integers 0 or 1. The plate is typed in lower case and must arrive in capitals, and the
    // dates go as text covering whole days, from 00:00:00 to 23:59:59.
    const Case cases[] = {
        {"trip", "500", "", {}, {}, {QStringLiteral("500"), {}, {}, {}, 0, 1, 0, 1, 1, 0}},
        {"plate", "", "abc1d23", QDate(2026, 11, 1), QDate(2026, 11, 30),
         {{}, QStringLiteral("ABC1D23"), QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("2026-11-30 23:59:59"), 0, 1, 0, 1, 1, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        showHistory();
        // Clearing the received statements after the tab is shown means only this case's search is
        // counted.
        server->clearReceived();
        enter(QString::fromLatin1(c.trip), QString::fromLatin1(c.plate), c.from, c.to);
        pressEnter();
        const auto sent = historySearches();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].params.size(), 10u);
        for (int i = 0; i < 10; ++i) {
            SCOPED_TRACE(i);
            // Nullness is checked for every parameter, and the value only where one is expected.
            EXPECT_EQ(sent[0].params[size_t(i)].value.isNull(), c.expected[i].isNull());
            if (!c.expected[i].isNull()) {
                EXPECT_EQ(sent[0].params[size_t(i)].value, c.expected[i]);
            }
        }
        // The texts stay as the criteria encode them; the batch reads them in one form whatever the login's language.
        EXPECT_TRUE(sent[0].text.contains(QStringLiteral("@DTINI DATETIME = CONVERT(DATETIME, @P3, 120)")));
        // Index 2 is @P3, the start date; it must be declared as nvarchar text for the CONVERT
        // with style 120 to parse it.
        EXPECT_TRUE(sent[0].params[2].declaredType.startsWith(QStringLiteral("nvarchar"), Qt::CaseInsensitive));
        // searches() holds the event-list queries; a history search must add none.
        EXPECT_TRUE(searches().empty()) << "the event list is not searched";
    }
}

TEST_F(HistoryView, APlateSearchUnderAPortugueseLoginFindsTheSameRows)
{
    // The login's language is set in the configuration before the window starts, and the plate
    // search must still find the one earlier message.
    sim::setLoginLanguage(dir.path(), configDatabase, configLogin, QStringLiteral("Português"));
    startOnHistory();
    enter({}, QStringLiteral("ABC1D23"), QDate(2026, 11, 1), QDate(2026, 11, 30));
    pressEnter();
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(grid()->footerText(), QStringLiteral("Total: 1"));
    // The message is stored in lower case and shown in capitals.
    EXPECT_EQ(cell(0, QStringLiteral("Descrição")), QStringLiteral("SAÍDA DO CLIENTE"));
    EXPECT_EQ(cell(0, QStringLiteral("Status monitoração")), QStringLiteral("MONIT. HISTÓRICO"));
}

TEST_F(HistoryView, TheSearchIsEnabledByAnyKindButNcsAlone)
{
    start();
    showHistory();
    // At start: "Mensagens", "Check Point" and "Comandos" are checked.
    const std::map<QString, bool> atStart = {{"ckbPosicoes", false}, {"ckbMensagens", true}, {"ckbCheckPoint", true},
                                             {"ckbComandos", true}, {"ckbAlertas", false}, {"ckbNC", false}};
    // Checks the default states first, then unchecks the checked ones so that no kind is left.
    for (const auto &[name, checked] : atStart) EXPECT_EQ(box(name.toLatin1())->isChecked(), checked) << name.toStdString();
    EXPECT_TRUE(button()->isEnabled());
    for (const auto &[name, checked] : atStart)
        if (checked) click(box(name.toLatin1()));
    EXPECT_FALSE(button()->isEnabled()) << "no kind";
    struct Case { const char *box; bool enables; };
    const Case cases[] = {{"ckbPosicoes", true}, {"ckbMensagens", true}, {"ckbCheckPoint", true}, {"ckbComandos", true},
                          {"ckbAlertas", true}, {"ckbNC", false}};
    // Each box is checked alone and then unchecked again, so every case starts from no kind; NC's
    // alone must not enable the search.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.box);
        click(box(c.box));
        EXPECT_EQ(button()->isEnabled(), c.enables);
        click(box(c.box));
    }
}

TEST_F(HistoryView, RowsComeNewestFirstWithTheirCountAndThePanelsFollowTheFocusedRow)
{
    startOnHistory();
    enter(QStringLiteral("500"));
    pressEnter();
    // Six records across both monitorings of the trip.
    EXPECT_EQ(grid()->footerText(), QStringLiteral("Total: 6"));
    const QStringList kinds = {"COMANDO ENVIADO", "MENSAGEM RECEBIDA", "COMANDO ENVIADO", "ALERTA", "CHECK POINT",
                               "MENSAGEM RECEBIDA"};
    // Newest first across all kinds, with the earlier monitoring's message last.
    for (int row = 0; row < 6; ++row) EXPECT_EQ(cell(row, QStringLiteral("Tipo")), kinds[row]) << row;
    EXPECT_EQ(cell(0, QStringLiteral("Dt. Check")), QStringLiteral("02/11/2026 17:00:00"));
    EXPECT_EQ(cell(5, QStringLiteral("Dt. Check")), QStringLiteral("02/11/2026 09:00:00"));
    EXPECT_EQ(cell(5, QStringLiteral("Status monitoração")), QStringLiteral("MONIT. HISTÓRICO"));
    EXPECT_EQ(cell(4, QStringLiteral("Viagem")), QString()) << "a checkpoint has no trip";

    // The expected state item and panel texts for each row; a nullptr basic marks the long
    // message, which is checked against longMessage instead.
    struct Expected {
        int situation;
        const char *basic, *full, *created, *confirmed, *byWhom, *writtenOffBy;
    };
    const Expected rows[] = {
        {3, "BLOQUEIO", "", "02/11/2026 16:59:00", "02/11/2026 17:01:00", "", ""},
        {-1, nullptr, nullptr, "", "", "", ""},                   // the long message: no state
        {-1, "SIRENE", "", "", "", "", ""},                       // state 7 selects no item
        {-1, "DESVIO DE ROTA", "SAIU DA ROTA", "", "", "ANA.SOUZA", "BRUNO LIMA"},
        {-1, "CONTATO COM O MOTORISTA", "", "", "", "", ""},
    };
    // The first row is current after the search, so the loop starts there and moves down with the
    // arrow key, checking the panels at each step.
    ASSERT_EQ(currentRow(), 0);
    view()->setFocus();
    for (int row = 0; row < int(std::size(rows)); ++row) {
        SCOPED_TRACE(row);
        const Expected &e = rows[row];
        EXPECT_EQ(situation(), e.situation);
        if (e.basic) {
            EXPECT_EQ(text("VantDBMemo1"), QString::fromUtf8(e.basic));
            EXPECT_EQ(text("VantDBMemo2"), QString::fromUtf8(e.full));
        } else {
            // Cut at 300 in the list and the short text, whole in the full text; all in capitals.
            EXPECT_EQ(text("VantDBMemo1"), longMessage.left(300).toUpper());
            EXPECT_EQ(text("VantDBMemo2"), longMessage.toUpper());
        }
        EXPECT_EQ(text("cxDBTextEdit5"), QString::fromUtf8(e.created));
        EXPECT_EQ(text("cxDBTextEdit4"), QString::fromUtf8(e.confirmed));
        EXPECT_EQ(text("cxDBTextEdit9"), QString::fromUtf8(e.byWhom));
        EXPECT_EQ(text("cxDBTextEdit8"), QString::fromUtf8(e.writtenOffBy));
        QTest::keyClick(view(), Qt::Key_Down);
    }
}

// The grid shows the history newest first through its quick filter: a row clicked or reached by key in the
// filtered list is the record the panels show, and the record moved by code is the row the grid focuses.
TEST_F(HistoryView, UnderTheQuickFilterThePanelsFollowTheRowShown)
{
    startOnHistory();
    enter(QStringLiteral("500"));
    pressEnter();
    view()->setFocus();
    // Ctrl+F on the grid opens its quick filter line, which must take focus.
    QTest::keyClick(view(), Qt::Key_F, Qt::ControlModifier);
    auto *line = find<QLineEdit>(QStringLiteral("cxGridDBTableView1Filtro"));
    ASSERT_TRUE(line->hasFocus());
    // Typing "comando" leaves only the two command rows.
    QTest::keyClicks(line, QStringLiteral("comando"));
    ASSERT_EQ(view()->model()->rowCount(), 2);
    const QRect second = view()->visualRect(view()->model()->index(1, 0));
    // Clicks the second filtered row; the current row read back is its position in the filtered
    // list.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(text("VantDBMemo1"), QStringLiteral("SIRENE"));
    QTest::keyClick(view(), Qt::Key_Up);
    EXPECT_EQ(currentRow(), 0);
    EXPECT_EQ(text("VantDBMemo1"), QStringLiteral("BLOQUEIO"));

    history()->moveTo(history()->recordCount() - 1); // the oldest record, which the filter hides
    // Escape clears the filter, and the grid must then focus the record moved to by code: the
    // sixth and oldest row.
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(currentRow(), 5);
    EXPECT_EQ(text("VantDBMemo1"), QStringLiteral("SAÍDA DO CLIENTE"));
}

TEST_F(HistoryView, TheTextsCanNeitherBeTypedNorTheStateClicked)
{
    startOnHistory();
    enter(QStringLiteral("500"));
    pressEnter();
    for (const char *name : {"VantDBMemo1", "VantDBMemo2"}) {
        auto *memo = find<QPlainTextEdit>(QLatin1String(name));
        memo->setFocus();
        QTest::keyClicks(memo, QStringLiteral("abc"));
        // Typed keys change neither memo: the short text stays the first command's, and the full
        // text stays empty.
        EXPECT_EQ(text(name), name == QLatin1String("VantDBMemo1") ? QStringLiteral("BLOQUEIO") : QString());
    }
    auto *item = find<QWidget>(QStringLiteral("cxDBRadioGroup1Item0"));
    // Clicking the first radio item leaves the state at the record's own value, 3.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    EXPECT_EQ(situation(), 3);
}

TEST_F(HistoryView, InvalidCriteriaLeaveTheRowsAndOnlyItsOwnSearchTouchesTheHistory)
{
    startOnHistory();
    enter(QStringLiteral("500"));
    pressEnter();
    ASSERT_EQ(grid()->footerText(), QStringLiteral("Total: 6"));
    view()->setFocus();
    // Moves to the second row, the long message, so the end of the test can show the cursor did
    // not move.
    QTest::keyClick(view(), Qt::Key_Down);

    // The event search, a change of criteria and a failed validation leave the history as it was.
    server->clearReceived();
    QTest::mouseClick(find<QToolButton>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    activate();
    while (!trip()->text().isEmpty()) QTest::keyClick(trip(), Qt::Key_Backspace);
    type(plate(), QStringLiteral("ABC1D23"));
    showHistory();
    plate()->setFocus();
    // Enter with a plate but no start date must fail validation with a message instead of
    // searching.
    pressEnter();
    activate();
    EXPECT_EQ(boxes->texts().last(), QStringLiteral("A data inicial deve ser preenchida!"));
    // No history statement was sent, and the dataset, count, current row and panel text are all as
    // they were before.
    EXPECT_TRUE(historySearches().empty());
    EXPECT_TRUE(history()->isActive());
    EXPECT_EQ(grid()->footerText(), QStringLiteral("Total: 6"));
    EXPECT_EQ(currentRow(), 1);
    EXPECT_EQ(text("VantDBMemo1"), longMessage.left(300).toUpper());
}

TEST_F(HistoryView, AServerErrorLeavesTheHistoryEmptyAndTheCursorAsItWas)
{
    startOnHistory();
    enter(QStringLiteral("500"));
    pressEnter();
    activate();
    // Appending ",1" gives the trip text 500,1, which the server rejects; its error message must
    // quote that value.
    QTest::keyClicks(trip(), QStringLiteral(",1"));
    pressEnter();
    activate();
    ASSERT_FALSE(boxes->texts().isEmpty());
    EXPECT_TRUE(boxes->texts().last().contains(QStringLiteral("'500,1'"))) << boxes->texts().last().toStdString();
    // After the error the dataset is closed, the grid is empty, the panels are cleared and no
    // override cursor remains.
    EXPECT_FALSE(history()->isActive());
    EXPECT_EQ(view()->model()->rowCount(), 0);
    EXPECT_EQ(text("VantDBMemo1"), QString());
    EXPECT_EQ(situation(), -1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(HistoryView, TheBarAndTheGridAreLaidOutAsDeclared)
{
    start();
    showHistory();
    // Tab order through the filter bar: the boxes column by column, the button, then "NC's".
    QStringList order;
    QWidget *w = box("ckbPosicoes");
    // Walks seven stops of the focus chain from the first box, skipping widgets that take no
    // focus, to record the tab order.
    for (int i = 0; i < 7; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
        order << w->objectName();
    }
    EXPECT_EQ(order, QStringList({"ckbPosicoes", "ckbMensagens", "ckbCheckPoint", "ckbComandos", "ckbAlertas",
                                  "btnPesquisaHist", "ckbNC"}));
    // The search button is a fixed 42 by 42 icon with its caption as a tooltip.
    EXPECT_EQ(button()->size(), QSize(42, 42));
    EXPECT_EQ(button()->toolTip(), QStringLiteral("Pesquisar"));
    EXPECT_TRUE(button()->text().isEmpty() || button()->toolButtonStyle() == Qt::ToolButtonIconOnly);
    EXPECT_EQ(box("ckbNC")->text(), QStringLiteral("NC's"));

    // Five columns in the proportion 49 : 49 : 191 : 35 : 33, filling the width as the window changes.
    for (const QSize size : {QSize(1280, 800), QSize(1600, 900), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QTest::qWait(20);
        QHeaderView *header = view()->horizontalHeader();
        QStringList captions;
        std::vector<int> widths;
        // Visits the header sections in visual order, maps each to its logical column and skips
        // hidden ones.
        for (int v = 0; v < header->count(); ++v) {
            const int s = header->logicalIndex(v);
            if (header->isSectionHidden(s)) continue;
            captions << view()->model()->headerData(s, Qt::Horizontal).toString();
            widths.push_back(header->sectionSize(s));
        }
        EXPECT_EQ(captions, QStringList({"Dt. Check", "Tipo", "Descrição", "Viagem", "Status monitoração"}));
        ASSERT_EQ(widths.size(), 5u);
        // The widths must sum exactly to the viewport width. Each share must be within 0.005 of
        // its weight over 357, the sum of the weights; for example, the description column's 191
        // gives about 0.535.
        EXPECT_EQ(std::accumulate(widths.begin(), widths.end(), 0), view()->viewport()->width());
        const int shares[] = {49, 49, 191, 35, 33};
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(double(widths[i]) / view()->viewport()->width(), shares[i] / 357.0, 0.005) << i;
        // No horizontal scroll bar at any of the sizes.
        EXPECT_FALSE(view()->horizontalScrollBar()->isVisible());
    }
    // No search has run in this test, so the footer counts zero.
    EXPECT_EQ(grid()->footerText(), QStringLiteral("Total: 0"));
}

} // namespace
} // namespace brevio::test
