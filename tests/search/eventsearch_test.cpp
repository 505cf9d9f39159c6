/*
 * Exercises the event search window through its widgets against a simulated server. SetUp seeds
 * one trip with two monitorings and four events. Each test types criteria and presses Enter or
 * clicks the search button. It then checks the parameters that reached the server, the message
 * boxes, the event list's records, the grid and the detail tabs. The EventSearch helpers find
 * widgets by object name, and tests call clearTrip before typing another trip number into the same
 * editor.
 */
#include "searchfixture.h"

#include "grid/gridcolumns.h"
#include "grid/gridview.h"
#include "search/eventlist.h"

#include <QClipboard>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>

namespace brevio::test {
namespace {

// Events 501 and 502 fall on 5 March and 503 on 7 March, all under monitoring 11. Event 504 falls
// on 8 March under monitoring 12, plate A. Only 501 carries a position and a target. They are
// inserted out of time order, so a list that starts at 501 shows the server's order rather than
// the insertion order.
class EventSearch : public SearchTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs before the inserts below, which go into configDatabase.
        SearchTest::SetUp();
        // Trip 1001 on the vehicle ABC1D23, and a second monitoring of it under the plate A.
        fixture(configDatabase, QStringLiteral(R"(
            INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA) VALUES (1001, 5, 7, 'Curitiba - Santos');
            INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (11, 1001, 7, 'ABC1D23'), (12, 1001, 7, 'A');
            INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3002, 'Entrada em alvo'), (3001, 'Saída de alvo');
            INSERT INTO TIPOALVO (CDTPALVO, DSTPALVO) VALUES (2, 'Cliente');
            INSERT INTO ALVO (CDALVO, DSNOMEALVO, CDTPALVO) VALUES (40, 'Porto de Santos', 2);
            INSERT INTO MONITHISTPOS (CDPOS, CDMONIT, CDVIAG, DTPOS, DTRECEB, VLLAT, VLLONG, FLTIPOPOS)
                VALUES (900, 11, 1001, '2026-03-05 09:59:00.000', '2026-03-05 10:00:30.000', -23.95, -46.33, 0);
            INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO) VALUES
                (503, 11, 1001, 3001, '2026-03-07 08:00:00.000', NULL, NULL),
                (501, 11, 1001, 3002, '2026-03-05 10:00:00.000', 900, 40),
                (502, 11, 1001, 3001, '2026-03-05 12:00:00.000', NULL, NULL),
                (504, 12, 1001, 3001, '2026-03-08 08:00:00.000', NULL, NULL);
        )"));
    }

    QTableView *grid() const { return find<QTableView>(QStringLiteral("gtvPrincipal")); }
    // The counter reads as "current de total", so "1 de 4" is the first of four records.
    QString counter() const { return find<GridView>(QStringLiteral("grdPrincipal"))->counterText(); }
    bool ruleTabEnabled() const
    {
        auto *tabs = find<QTabWidget>(QStringLiteral("pgcInformacoes"));
        // The rule tab is found by its widget rather than by a fixed index, so a reordered tab bar
        // does not change which tab is checked.
        return tabs->isTabEnabled(tabs->indexOf(find<QWidget>(QStringLiteral("tabInformacaoRegra"))));
    }
    void clearTrip()
    {
        // The trip editor is re-read on every pass and emptied by real key presses, so the
        // editor's own key handling runs as it would for an operator.
        while (!trip()->text().isEmpty())
            QTest::keyClick(trip(), Qt::Key_Backspace);
    }
    void searchTrip(const QString &text)
    {
        // Enter starts a search only while the events tab is current, as
        // EnterRunsTheSearchOnlyWhileTheEventsTabIsShown checks.
        type(trip(), text);
        pressEnter();
    }
};

// Every search sends exactly four parameters: trip, plate, start and end. Each one is either text
// or NULL, never a typed number or date.
TEST_F(EventSearch, CriteriaReachTheServerAsText)
{
    struct Case {
        const char *name;
        const char *trip, *plate;
        QDate from, to;
        // The plate is upper-cased, and the dates widen to whole days, from 00:00:00 to 23:59:59.
        QVariantList expected; // cdViag, nrPlaca, dtIni, dtFim; invalid: NULL
    };
    const Case cases[] = {
        {"trip", "1001", "", {}, {}, {QStringLiteral("1001"), {}, {}, {}}},
        {"plate", "", "abc1d23", QDate(2026, 3, 1), QDate(2026, 3, 31),
         {{}, QStringLiteral("ABC1D23"), QStringLiteral("2026-03-01 00:00:00"), QStringLiteral("2026-03-31 23:59:59")}},
        {"one plate position", "", "a", QDate(2026, 3, 8), QDate(2026, 3, 8),
         {{}, QStringLiteral("A      "), QStringLiteral("2026-03-08 00:00:00"), QStringLiteral("2026-03-08 23:59:59")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        start();
        // Only this case's request is counted, because start() and the earlier cases may already
        // have talked to the server.
        server->clearReceived();
        enter(QString::fromLatin1(c.trip), QString::fromLatin1(c.plate), c.from, c.to);
        QTest::mouseClick(find<QToolButton>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
        const auto sent = searches();
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_EQ(sent[0].params.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            const QVariant &value = sent[0].params[size_t(i)].value;
            // An invalid expected value means the parameter must arrive as NULL, not as an empty
            // string.
            if (!c.expected[i].isValid()) {
                EXPECT_TRUE(value.isNull()) << "parameter " << i << ": " << value.toString().toStdString();
                continue;
            }
            // Even the trip number goes as a string; the server converts it, so a bad number fails
            // there (see ServerErrorIsReportedAndLeavesTheListClosed).
            EXPECT_EQ(value.typeId(), QMetaType::QString) << "parameter " << i;
            EXPECT_EQ(value.toString(), c.expected[i].toString()) << "parameter " << i;
        }
        // Each case finds something. The single-letter plate on 8 March matches event 504 of
        // monitoring 12.
        EXPECT_GT(events()->recordCount(), 0);
    }
}

TEST_F(EventSearch, DetailTabsAreEnabledExactlyWhenEventsWereFound)
{
    start();
    EXPECT_FALSE(detailTabs()->isEnabled());

    // Trip 999 matches nothing: one "no events" box, an open but empty list, and disabled tabs.
    searchTrip(QStringLiteral("999"));
    EXPECT_EQ(boxes->texts(), QStringList{noEvents});
    EXPECT_TRUE(events()->isActive());
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_FALSE(detailTabs()->isEnabled());
    EXPECT_FALSE(ruleTabEnabled());

    clearTrip();
    searchTrip(QStringLiteral("1001"));
    EXPECT_EQ(boxes->texts(), QStringList{noEvents}) << "no message when events are found";
    // Trip 1001 gives all four events, with 501 (5 March, 10:00) focused first.
    EXPECT_EQ(grid()->model()->rowCount(), 4);
    EXPECT_EQ(counter(), QStringLiteral("1 de 4"));
    EXPECT_EQ(events()->fieldByName(QStringLiteral("CDMONITEVT")).asInteger(), 501) << "the server's order is kept";
    EXPECT_TRUE(detailTabs()->isEnabled());
    EXPECT_TRUE(ruleTabEnabled());
    // The busy cursor pushed for the search has been popped again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    clearTrip();
    searchTrip(QStringLiteral("998"));
    // The boxes accumulate over the test, so the empty search for 998 adds a second identical
    // message.
    EXPECT_EQ(boxes->texts(), (QStringList{noEvents, noEvents}));
    EXPECT_FALSE(detailTabs()->isEnabled());
}

// A detail of the event list whose fetch fails is reported once, and every listener of the list (the
// grid's current row, its counter, the enabling rules) still agrees with the event the list moved to.
TEST_F(EventSearch, AFailedDetailFetchLeavesEveryListenerOnTheCurrentEvent)
{
    // An event without a trip, between the trip's own: the rule tab follows it.
    fixture(configDatabase, QStringLiteral("INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT) "
                                           "VALUES (505, 11, NULL, 3001, '2026-03-06 08:00:00.000');"));
    start();
    // The documents' checkpoint rows, fetched per record, stand in for a detail of the event list.
    find<TVantClientDataSet>(QStringLiteral("cdsCheckPointDoc"))->setMasterLink(events(), {QStringLiteral("CDMONITEVT")});
    enter({}, QStringLiteral("ABC1D23"), QDate(2026, 3, 1), QDate(2026, 3, 31));
    QTest::mouseClick(find<QToolButton>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    // Sorted by time, plate ABC1D23 gives 501, 502, 505 (6 March) and 503; 504 belongs to plate A.
    ASSERT_EQ(grid()->model()->rowCount(), 4);
    ASSERT_TRUE(ruleTabEnabled());
    ASSERT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();

    // With the table gone, the next per-record fetch of checkpoint rows fails at the server.
    fixture(configDatabase, QStringLiteral("DROP TABLE HISTCHECKPOINTDOC"));
    activate();
    // Row 2 is event 505, the one without a trip.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(grid()->model()->index(2, 0)).center());
    ASSERT_EQ(boxes->boxes().size(), 1u);
    EXPECT_EQ(boxes->boxes()[0].icon, QMessageBox::Critical);
    // The list, the grid's current index, the counter and the rule tab must all show row 2, even
    // though its detail could not be loaded.
    EXPECT_EQ(events()->currentRow(), 2);
    EXPECT_EQ(events()->fieldByName(QStringLiteral("CDMONITEVT")).asInteger(), 505);
    EXPECT_EQ(grid()->currentIndex().row(), 2);
    EXPECT_EQ(counter(), QStringLiteral("3 de 4"));
    EXPECT_FALSE(ruleTabEnabled());
}

TEST_F(EventSearch, FailedValidationLeavesTheListAsItWas)
{
    start();
    searchTrip(QStringLiteral("1001"));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(grid()->model()->index(0, 0)).center());
    // The click focuses row 0 (501), and Down moves to row 1 (502), hence "2 de 4".
    QTest::keyClick(grid(), Qt::Key_Down);
    ASSERT_EQ(counter(), QStringLiteral("2 de 4"));
    server->clearReceived();

    clearTrip();
    // An empty trip and an empty plate fail the first check, so nothing is sent and the list keeps
    // 502 focused.
    pressEnter();
    EXPECT_EQ(boxes->texts(), QStringList{validationMessages[0]});
    EXPECT_TRUE(server->received().empty());
    EXPECT_EQ(events()->recordCount(), 4);
    EXPECT_EQ(events()->fieldByName(QStringLiteral("CDMONITEVT")).asInteger(), 502);
    EXPECT_TRUE(detailTabs()->isEnabled());
}

TEST_F(EventSearch, ServerErrorIsReportedAndLeavesTheListClosed)
{
    start();
    searchTrip(QStringLiteral("1001"));
    ASSERT_TRUE(detailTabs()->isEnabled());

    // The comma passes the editor's filter; the server cannot take the text as a trip number.
    clearTrip();
    // "1,5" is sent as text, so the failure comes from the server's int conversion, not from local
    // validation.
    searchTrip(QStringLiteral("1,5"));
    ASSERT_EQ(boxes->boxes().size(), 1u);
    const SeenBox &report = boxes->boxes()[0];
    EXPECT_EQ(report.icon, QMessageBox::Critical);
    EXPECT_EQ(report.title, QApplication::applicationName());
    EXPECT_TRUE(report.text.contains(QStringLiteral("Conversion failed when converting the nvarchar value '1,5' to data type int.")))
        << report.text.toStdString();
    // After a server error the list is closed rather than left on the previous trip's records.
    EXPECT_FALSE(events()->isActive());
    EXPECT_EQ(grid()->model()->rowCount(), 0);
    EXPECT_TRUE(detailTabs()->isEnabled()) << "the detail tabs keep their state";
    // The busy cursor is popped on the failure path too.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(EventSearch, EnterRunsTheSearchOnlyWhileTheEventsTabIsShown)
{
    start();
    type(trip(), QStringLiteral("1001"));
    find<QTabWidget>(QStringLiteral("pgcInformacoes"))->setCurrentIndex(1);
    // Focus goes back to the trip editor after each tab switch, so both presses land in the same
    // editor and only the current tab differs.
    trip()->setFocus();
    pressEnter();
    EXPECT_TRUE(searches().empty());
    find<QTabWidget>(QStringLiteral("pgcInformacoes"))->setCurrentIndex(0);
    trip()->setFocus();
    pressEnter();
    EXPECT_EQ(searches().size(), 1u);
}

TEST_F(EventSearch, GridShowsTheDeclaredColumnsAndCopiesWhatItShows)
{
    start();
    searchTrip(QStringLiteral("1001"));
    const QHeaderView *header = grid()->horizontalHeader();
    // The columns are listed in visual order, with captions and pixel widths; hidden sections are
    // left out.
    const std::pair<const char *, int> shown[] = {
        {"Evento", 159}, {"Dt. evento", 95}, {"Dt. posição", 116}, {"Dt. chegada Vantrel", 139},
        {"Latitude da posição", 107}, {"Longitude da posição", 118}, {"Referência", 214}, {"Rota", 231},
        {"Alvo", 193}, {"Cidade do evento", 237}, {"Tipo Alvo", 159}, {"Tipo de posição", 173},
    };
    QStringList captions;
    std::vector<std::pair<QString, int>> columns;
    for (int visual = 0; visual < header->count(); ++visual) {
        // Visual positions are mapped to logical sections, so a moved column is checked where it
        // is shown.
        const int section = header->logicalIndex(visual);
        if (!header->isSectionHidden(section))
            columns.emplace_back(grid()->model()->headerData(section, Qt::Horizontal).toString(), header->sectionSize(section));
    }
    ASSERT_EQ(columns.size(), std::size(shown));
    for (size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].first, QString::fromUtf8(shown[i].first));
        // A date-time column is as wide as its values need where the described width cannot show them.
        const int width = i == 1 ? std::max(shown[i].second, dateTimeWidth(*grid(), eventFields()[6])) : shown[i].second;
        EXPECT_EQ(columns[i].second, width) << shown[i].first;
        captions << QString::fromUtf8(shown[i].first);
    }
    // The columns keep their widths: wider together than the grid, they scroll.
    EXPECT_GT(grid()->horizontalScrollBar()->maximum(), 0);

    // The first event, as shown: upper case where declared, the route, city and kind of position as stored.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualRect(grid()->model()->index(0, 0)).center());
    // Ctrl+Shift+C copies the focused row with the captions: one tab-separated line of captions,
    // then one of cells.
    QTest::keyClick(grid(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], captions.join(QLatin1Char('\t')));
    const QStringList cells = lines[1].split(QLatin1Char('\t'));
    ASSERT_EQ(cells.size(), captions.size());
    EXPECT_EQ(cells[0], QStringLiteral("ENTRADA EM ALVO"));
    // Latitude -23.95 becomes 23°, 0.95 × 60 = 57 minutes and 0 seconds, south because it is
    // negative. The quote inside the value is doubled.
    EXPECT_EQ(cells[4], QStringLiteral("\"23°57'00\"\"S\"")) << "quoted, as a spreadsheet reads the quote back";
    EXPECT_EQ(cells[7], QStringLiteral("Curitiba - Santos"));
    EXPECT_EQ(cells[8], QStringLiteral("PORTO DE SANTOS"));
    EXPECT_EQ(cells[10], QStringLiteral("CLIENTE"));
    // FLTIPOPOS 0 is shown as "Posição em tempo real".
    EXPECT_EQ(cells[11], QStringLiteral("Posição em tempo real"));

    // The keyboard moves the focused event.
    QTest::keyClick(grid(), Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End moves to the last record, 504, which becomes current in the list as well as in the
    // grid.
    EXPECT_EQ(counter(), QStringLiteral("4 de 4"));
    EXPECT_EQ(events()->fieldByName(QStringLiteral("CDMONITEVT")).asInteger(), 504);
}

/// The text pdftotext reads from a PDF, in the order it was drawn.
QString pdfText(const QString &path)
{
    QProcess reader;
    // -raw keeps the order of the content stream, and "-" sends the text to standard output.
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    // The checks are EXPECTs, so a timeout or a non-zero exit is recorded and the test goes on
    // with whatever output there was.
    EXPECT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// What the cells paint, read back from a drawing of the list rather than from the delegate.
TEST_F(EventSearch, TheListPaintsTheTextItCopies)
{
    // Event 500, with a new kind, comes first in time on trip 1001, so the list holds five
    // records.
    fixture(configDatabase, QStringLiteral(R"(
        INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3000, 'Início de viagem');
        INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO) VALUES
            (500, 11, 1001, 3000, '2026-03-05 08:00:00.000', NULL, NULL);
    )"));
    start();
    searchTrip(QStringLiteral("1001"));
    ASSERT_EQ(events()->recordCount(), 5);

    // The temporary folder and the PDF are removed when the test ends.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("lista.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(96);
        writer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&writer);
        grid()->render(&painter);
    }
    const QString painted = pdfText(path);
    EXPECT_TRUE(painted.contains(QStringLiteral("INÍCIO DE VIAGEM"))) << painted.toStdString();
    // A mixed-case match would mean a cell painted the stored text instead of the upper-cased text
    // it copies.
    EXPECT_FALSE(painted.contains(QStringLiteral("Início de viagem"), Qt::CaseSensitive));
    EXPECT_TRUE(painted.contains(QStringLiteral("ENTRADA EM ALVO")));
    // Only the cells of upper-case columns: the captions keep their letters.
    EXPECT_TRUE(painted.contains(QStringLiteral("Dt. evento")));
}

TEST_F(EventSearch, TypingAPlateOverATripClosesTheListButKeepsTheDetailTabs)
{
    // The lambdas append each data set's name in signal order, so the log records which sets
    // closed and reopened, and in what order.
    std::vector<QString> log;
    start();
    for (const char *name : {"cdsPrincipal", "cdsDocumentosEncontrados", "cdsCheckPointDoc", "cdsOcorreuBaixa",
                             "cdsRespAutomatica", "cdsAlvo", "cdsNGAAlvo", "cdsAcessVeic"}) {
        auto *ds = find<TVantClientDataSet>(QLatin1String(name));
        QObject::connect(ds, &TVantClientDataSet::closed, [&log, ds] { log.push_back("closed " + ds->objectName()); });
        QObject::connect(ds, &TVantClientDataSet::opened, [&log, ds] { log.push_back("opened " + ds->objectName()); });
    }
    // Blanks pasted into the trip are no trip, so the plate can still be typed, and a plate search runs.
    QApplication::clipboard()->setText(QStringLiteral("  "));
    // The trip editor is emptied before the blanks are pasted, so it holds exactly two blanks.
    type(trip(), {});
    QTest::keyClick(trip(), Qt::Key_V, Qt::ControlModifier);
    enter({}, QStringLiteral("a"), QDate(2026, 3, 8), QDate(2026, 3, 8));
    QTest::mouseClick(find<QToolButton>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    // Plate A on 8 March matches only event 504, and the blank trip is left untouched.
    ASSERT_EQ(events()->recordCount(), 1);
    ASSERT_TRUE(detailTabs()->isEnabled());
    ASSERT_EQ(trip()->text(), QStringLiteral("  "));
    // The operator looks at the rule tab, which the closing list disables but does not leave.
    auto *tabs = find<QTabWidget>(QStringLiteral("pgcInformacoes"));
    // The tab bar is clicked as an operator would click it; index 2 is the rule tab.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(2).center());
    ASSERT_EQ(tabs->currentIndex(), 2);
    // Only what typing into the plate causes is logged and counted from here on.
    log.clear();
    server->clearReceived();

    type(plate(), QStringLiteral("b"));
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(tabs->currentWidget()->objectName(), QStringLiteral("tabInformacaoRegra"));
    EXPECT_FALSE(tabs->isTabEnabled(2));
    // Typing a plate clears the blank trip as well.
    EXPECT_EQ(trip()->text(), QString());
    // The search's focused event had loaded its automatic responses, the detail tab shown.
    EXPECT_EQ(log, (std::vector<QString>{"closed cdsPrincipal", "closed cdsCheckPointDoc", "closed cdsRespAutomatica",
                                         "opened cdsCheckPointDoc"}));
    EXPECT_EQ(server->received().size(), 1u) << "only the checkpoint set, opened empty";
    EXPECT_TRUE(detailTabs()->isEnabled());
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
}

} // namespace
} // namespace brevio::test
