/*
 * Tests the trip detail window against a simulated SQL server. SetUp fills the database with one
 * trip and its events, answers other views' statements with fixed queries, starts the window and
 * clears the server's log of received statements. Each test drives the window with key presses,
 * clicks and data set moves. It then checks which statements reached the server and in what order,
 * through reopened and requests, and what the grids display through their delegates.
 */
#include "windowfixture.h"

#include "controls/dateedit.h"
#include "data/chains.h"
#include "details/helprespauto.h"
#include "grid/gridview.h"
#include "sql/statement.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>

namespace brevio::test {
namespace {

using sim::SqlType;

// Trip 1001 of customer 40 on vehicle 700: events 1 (a panic button with two actions), 2 and 3 (none), in this order.
// Documents 81, 82 and 83 near every event, each with checkpoint rows.
class DetailWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addDomain(1, QStringLiteral("Araucaria"), configDatabase, configLogin, configPassword);
        // Events 1 and 3 share event type 19, whose plan has responses 11 (with command 5) and 12
        // (without); only event 1 has action rows. Document 83 has two checkpoint rows, 81 and 82
        // have one each.
        fixture(configDatabase, QStringLiteral(
            "INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC) VALUES (1001, 40, 700);"
            "INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (71, 1001, 700, 'ABC1D23');"
            "INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (19, 'Botão de pânico acionado'), (3002, 'Saída de alvo');"
            "INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT) VALUES"
            " (1, 71, 1001, 19, '2026-11-03 10:00:00.000'), (2, 71, 1001, 3002, '2026-11-03 11:00:00.000'),"
            " (3, 71, 1001, 19, '2026-11-03 12:00:00.000');"
            "INSERT INTO CMD (CDCOMANDO, DSCMD) VALUES (5, 'Bloquear ignição');"
            "INSERT INTO PLANORESPAUTO (CDPLANORESPAUTO, CDGERRISCOCLI) VALUES (1, NULL);"
            "INSERT INTO RESPAUTO (CDRESPAUTO, CDPLANORESPAUTO, CDEVENTO, CDCOMANDO, NRSEQ, NRSUBSEQ, NRTEMPO)"
            " VALUES (11, 1, 19, 5, 1, 0, 0), (12, 1, 19, NULL, 2, 0, 5);"
            "INSERT INTO EVENTOACAO (CDEVTACAO, CDMONITEVT, CDRESPAUTO, DTEXEC, FLSITUACAO) VALUES"
            " (501, 1, 11, '2026-11-03 10:00:40.000', 2), (502, 1, 12, NULL, 0);"
            "INSERT INTO TIPOACESSORIO (CDTPACESS, DSTPACESS) VALUES (1, 'Isca eletrônica'), (2, 'Antena satelital');"
            "INSERT INTO ACESSVEIC (CDACESSVEIC, CDVEIC, CDTPACESS) VALUES (1, 700, 1), (2, 700, 2);"
            "CREATE TABLE DOCS_TESTE (CDDOC INTEGER);"
            "INSERT INTO DOCS_TESTE VALUES (81), (82), (83);"
            "INSERT INTO HISTCHECKPOINTDOC (ID, CDDOC, DSCAMPO) VALUES (1, 81, 'Documento incluído'),"
            " (2, 82, 'Documento incluído'), (3, 83, 'Documento incluído'), (4, 83, 'Entrega realizada');"));
        // The views of documents, write-offs and target are others'; their statements only need an answer here,
        // with the columns those views declare.
        const auto text = [](const char *name, int size) { return sim::Column{QLatin1String(name), SqlType::VarChar, size}; };
        // text declares a VarChar of the given size; of declares a typed column without a size.
        const auto of = [](const char *name, SqlType type) { return sim::Column{QLatin1String(name), type}; };
        // Each document row carries CDDOC and "NF " followed by CDDOC as NRDOC, in CDDOC order;
        // the eleven selected values match the eleven declared columns.
        answer("DocumentosEncontrados",
               QStringLiteral("SELECT NULL, NULL, CDDOC, 'NF ' || CDDOC, NULL, NULL, NULL, NULL, NULL, NULL, NULL "
                              "FROM DOCS_TESTE ORDER BY CDDOC"),
               {of("CDPFJ", SqlType::Int), of("DISTANCIA", SqlType::Real), of("CDDOC", SqlType::Int), text("NRDOC", 20),
                text("DESTINATARIO", 50), of("DTCHEGADACLI", SqlType::DateTime), of("DTINICARREG", SqlType::DateTime),
                of("DTFIMCARREG", SqlType::DateTime), of("DTSAIDACLI", SqlType::DateTime), text("VLLAT", 11),
                text("VLLONG", 11)});
        // WHERE 0 yields no rows, but the result still carries the declared columns.
        answer("OcorreuBaixa", QStringLiteral("SELECT 1, 1, '', NULL, 1, '', '' WHERE 0"),
               {of("VLLAT", SqlType::Real), of("VLLONG", SqlType::Real), text("NRDOC", 20), of("DTPOS", SqlType::DateTime),
                of("VLRAIO", SqlType::Int), text("ALVO", 50), text("DSEVENTOOCORRIDO", 500)});
        answer("Alvo", QStringLiteral("SELECT '', '', NULL, '', '', 1 WHERE 0"),
               {text("NOMEALVO", 50), text("DSTPALVO", 40), of("DTALTER", SqlType::DateTime), text("VLLAT", 11),
                text("VLLONG", 11), of("VLRAIO", SqlType::Int)});
        answer("NGAAlvo", QStringLiteral("SELECT '' WHERE 0"), {text("DSTIPONCONF", 50)});
        startWindow();
        // Cleared so that each test sees only the statements its own actions cause.
        server->clearReceived();
    }
    void answer(const char *root, const QString &implementation, std::vector<sim::Column> columns)
    {
        // Registered under the statement text as the window sends it, so the server matches it
        // exactly.
        server->addEntry({text(QLatin1String(root)), implementation, std::move(columns)});
    }
    // Gives the statement text in the form that reaches the server; registration and the matching
    // in reopened and requests both use it.
    static QString text(const QString &root) { return sql::toPositional(sql::statementText(root), true).text; }

    void searchTrip()
    {
        auto *trip = find<QLineEdit>(QStringLiteral("edtViagem"));
        trip->setFocus();
        QTest::keyClicks(trip, QStringLiteral("1001"));
        QTest::keyClick(trip, Qt::Key_Return);
        // A message box after the search means the search failed; its texts are shown with the
        // failure.
        ASSERT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
        // Focus moves to the event grid so that down and up move the focused event.
        grid()->setFocus();
    }
    QTableView *grid() const { return find<QTableView>(QStringLiteral("gtvPrincipal")); }
    void down() { QTest::keyClick(grid(), Qt::Key_Down); }
    void up() { QTest::keyClick(grid(), Qt::Key_Up); }
    /// Clicks a tab of a tab set, as the operator would.
    void click(const char *tabSet, int index)
    {
        QTabBar *bar = find<QTabWidget>(QLatin1String(tabSet))->tabBar();
        // A real mouse click at the tab's centre, so the tab bar handles it as an operator's
        // switch.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(bar->currentIndex(), index);
    }
    /// The result sets whose statements reached the server since the last clear, in order.
    QStringList reopened() const
    {
        QStringList roots;
        for (const sim::Received &r : server->received())
            for (const ChainDef &c : chainDefs())
                if (r.text == text(QLatin1String(c.root)))
                    roots << QLatin1String(c.root);
        return roots;
    }
    /// The first parameter of each request for root's statement, -1 for null.
    QList<int> requests(const char *root) const
    {
        QList<int> keys;
        for (const sim::Received &r : server->received())
            if (r.text == text(QLatin1String(root)))
                keys << (r.params.at(0).value.isNull() ? -1 : r.params.at(0).value.toInt());
        return keys;
    }
    TVantClientDataSet *dataSet(const char *name) const { return find<TVantClientDataSet>(QLatin1String(name)); }
    QStringList shown(const char *view, int column) const
    {
        QStringList cells;
        auto *table = find<QTableView>(QLatin1String(view));
        // Texts come from the column's delegate, so they match what the grid paints, such as upper
        // case; a column without a QStyledItemDelegate gives an empty list.
        const auto *delegate = qobject_cast<QStyledItemDelegate *>(table->itemDelegateForColumn(column));
        for (int r = 0; delegate && r < table->model()->rowCount(); ++r)
            cells << delegate->displayText(table->model()->index(r, column).data(Qt::DisplayRole), QLocale());
        return cells;
    }
};

TEST_F(DetailWindow, MovingThroughTheEventsReloadsWhatTheTabsShow)
{
    searchTrip();
    EXPECT_EQ(reopened(), QStringList({"Principal", "RespAutomatica"})) << "the first event becomes focused";
    EXPECT_EQ(find<GridView>(QStringLiteral("grdRespAutomatica"))->counterText(), QStringLiteral("1 de 2"));

    server->clearReceived();
    down();
    up();
    // Moving to event 2 and back to event 1 asks for responses of 2, then of 1.
    EXPECT_EQ(requests("RespAutomatica"), QList<int>({2, 1}));
    EXPECT_EQ(reopened(), QStringList({"RespAutomatica", "RespAutomatica"}));

    // "Situação da execução" and "O que ocorreu neste evento?": responses and write-offs.
    click("pgcPrincipal", 1);
    click("pgcDetalheBaixa", 1);
    click("pgcPrincipal", 0);
    EXPECT_EQ(requests("RespAutomatica").last(), 1) << "coming back reloads the focused event's responses";
    server->clearReceived();
    down();
    // On the second tab, moving to another event reloads both its responses and its write-offs.
    EXPECT_EQ(reopened(), QStringList({"RespAutomatica", "OcorreuBaixa"}));

    // "Informações sobre Alvo" with both inner sets on their second tab.
    click("pgcSitRespAuto", 1);
    click("pgcPrincipal", 2);
    server->clearReceived();
    down();
    // With the target tab shown and both inner sets on their second tabs, one move reloads four
    // sets, the accessories keyed by vehicle 700.
    EXPECT_EQ(reopened(), QStringList({"OcorreuBaixa", "NGAAlvo", "Alvo", "AcessVeic"}));
    EXPECT_EQ(requests("AcessVeic"), QList<int>({700}));

    // Moved to their first tabs, the inner sets reload nothing.
    server->clearReceived();
    click("pgcPrincipal", 0);
    click("pgcSitRespAuto", 0);
    click("pgcPrincipal", 1);
    click("pgcDetalheBaixa", 0);
    // Switching back reloads only what the visible tabs show; the checkpoints of document 81 are
    // not asked for again.
    EXPECT_EQ(reopened(), QStringList({"RespAutomatica", "DocumentosEncontrados"})) << "81's checkpoints are held";
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

TEST_F(DetailWindow, ResponsesAndAccessoriesAsTheirGridsShowThem)
{
    searchTrip();
    auto *responses = find<QTableView>(QStringLiteral("gtvRespAutomatica"));
    QStringList captions;
    // Walks the columns in visual order and skips hidden ones, so captions read as the operator
    // sees them.
    for (int visual = 0; visual < responses->horizontalHeader()->count(); ++visual) {
        const int section = responses->horizontalHeader()->logicalIndex(visual);
        if (!responses->isColumnHidden(section))
            captions << responses->model()->headerData(section, Qt::Horizontal).toString();
    }
    EXPECT_EQ(captions, QStringList({"Dt. execução do RA", "Dt. inclusão do RA", "Processo especial", "Situação", "Evento",
                                     "Comando", "Seq.", "Sub seq.", "Dt. alteração R.A.", "Tempo", "Tipo de alvo",
                                     "Regra de GR"}));
    // Index 16 is a logical column, which is hidden from captions but still rendered through its
    // delegate.
    EXPECT_EQ(shown("gtvRespAutomatica", 16), QStringList({"GENÉRICA", "GENÉRICA"}));
    EXPECT_EQ(shown("gtvRespAutomatica", 8), QStringList({"BOTÃO DE PÂNICO ACIONADO", "BOTÃO DE PÂNICO ACIONADO"}));
    EXPECT_EQ(shown("gtvRespAutomatica", 9), QStringList({"BLOQUEAR IGNIÇÃO", ""})) << "upper case, empty without command";
    EXPECT_EQ(responses->horizontalHeader()->sectionResizeMode(2), QHeaderView::Interactive) << "fixed widths";

    click("pgcSitRespAuto", 1);
    auto *accessories = find<QTableView>(QStringLiteral("gtvAcessVeic"));
    EXPECT_EQ(shown("gtvAcessVeic", 0), QStringList({"ANTENA SATELITAL", "ISCA ELETRÔNICA"}));
    EXPECT_EQ(find<GridView>(QStringLiteral("grdAcessVeic"))->counterText(), QStringLiteral("1 de 2"));
    EXPECT_EQ(accessories->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch) << "shares the view's width";

    down();   // an event without responses; the accessories stay the vehicle's
    click("pgcSitRespAuto", 0);
    EXPECT_EQ(find<GridView>(QStringLiteral("grdRespAutomatica"))->counterText(), QStringLiteral("0 de 0"));
}

TEST_F(DetailWindow, EachDocumentsCheckpointsAreFetchedOnceUntilTheEventListCloses)
{
    searchTrip();
    click("pgcPrincipal", 1);
    TVantClientDataSet *documents = dataSet("cdsDocumentosEncontrados");
    TVantClientDataSet *checkpoints = dataSet("cdsCheckPointDoc");
    // Moving to 82 and 83 and back to 81 fetches each document's checkpoints once.
    documents->next();
    documents->next();
    documents->first();
    EXPECT_EQ(requests("CheckPointDoc"), QList<int>({81, 82, 83})) << "once a document, not again for the first";
    EXPECT_EQ(checkpoints->recordCount(), 1);

    server->clearReceived();
    down();
    documents->last();
    // Document 83 has two checkpoint rows.
    EXPECT_EQ(checkpoints->recordCount(), 2);
    EXPECT_EQ(requests("DocumentosEncontrados").size(), 1);
    // The next event finds documents 81–83 again and reuses their checkpoints.
    EXPECT_TRUE(requests("CheckPointDoc").isEmpty()) << "the same documents in the next event";

    // Typing a plate over the trip closes the details and drops what was held; the next search fetches again.
    auto *trip = find<QLineEdit>(QStringLiteral("edtViagem"));
    auto *plate = find<QLineEdit>(QStringLiteral("edtVeiculo"));
    trip->setFocus();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(trip, Qt::Key_Backspace);
    QApplication::clipboard()->setText(QStringLiteral(" "));
    QTest::keyClick(trip, Qt::Key_V, Qt::ControlModifier);   // blanks are no trip: a plate can be typed over them
    plate->setFocus();
    QTest::keyClicks(plate, QStringLiteral("ABC1D23"));
    EXPECT_TRUE(trip->text().isEmpty());
    // Passes whether the checkpoint set is closed or left empty.
    EXPECT_FALSE(checkpoints->isActive() && checkpoints->recordCount() > 0);
    // Both date edits are set to the day of the fixture's events, so the plate search finds them.
    find<DateEdit>(QStringLiteral("edtDataInicial"))->setValue(QDate(2026, 11, 3));
    find<DateEdit>(QStringLiteral("edtDataFinal"))->setValue(QDate(2026, 11, 3));
    server->clearReceived();
    QTest::keyClick(plate, Qt::Key_Return);
    EXPECT_EQ(reopened().mid(0, 2), QStringList({"Principal", "DocumentosEncontrados"}));
    // After the cache was dropped, only the focused first document is fetched again.
    EXPECT_EQ(requests("CheckPointDoc"), QList<int>({81}));
    EXPECT_EQ(checkpoints->recordCount(), 1);
}

TEST_F(DetailWindow, HelpButtonOpensAFreshModalPictureOverTheWindow)
{
    // Two rounds check that each click opens a new window and frees it afterwards.
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        bool seen = false;
        // A zero-delay timer fires inside the modal loop the click starts, so the checks run while
        // the window is up, and close ends the loop.
        QTimer::singleShot(0, [&] {
            auto *help = qobject_cast<TfrmHelpRespAuto *>(QApplication::activeModalWidget());
            ASSERT_NE(help, nullptr);
            seen = true;
            EXPECT_EQ(help->parent(), window.get());
            EXPECT_EQ(help->windowModality(), Qt::ApplicationModal);
            EXPECT_EQ(help->size(), QSize(1134, 462));
            EXPECT_EQ(help->Image1->pixmap().size(), QSize(1149, 460));
            // The centres may differ by up to 2 pixels, which allows for rounding in the centring.
            EXPECT_LE((help->frameGeometry().center() - window->frameGeometry().center()).manhattanLength(), 2);
            help->close();
        });
        QTest::mouseClick(find<QToolButton>(QStringLiteral("btnHelpRespAuto")), Qt::LeftButton);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(window->findChildren<TfrmHelpRespAuto *>().isEmpty()) << "freed after";
    }
}

} // namespace
} // namespace brevio::test
