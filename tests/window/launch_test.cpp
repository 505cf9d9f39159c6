/*
 * Drives the main window's launch entry point, RunLaunchRequest, the way a command line or a later
 * launch hands it a search. Each test checks that the request is typed into the search fields and
 * checked like a search typed by hand. The fixture seeds one trip in the configuration database
 * and another in a second domain's database, then starts the window. Tests then read back the
 * modal boxes, the statements the simulated server received and the events list. The last tests
 * check that a request waits for an open box or a statement under way, and that only the newest
 * waiting request runs.
 */
#include "searchfixture.h"

#include "controls/dateedit.h"

#include <QLabel>
#include <QMessageBox>
#include <QTabWidget>

namespace brevio::test {
namespace {

// SQL template for one trip with its monitoring, one event type and one event, where %1 is the
// trip code. The same text seeds trip 1001 in the configuration database and trip 2001 in the
// second domain's database, so a search's hits tell which database answered.
const char *const oneTrip = R"(
    INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA) VALUES (%1, 5, 7, 'Curitiba - Santos');
    INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (11, %1, 7, 'ABC1D23');
    INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3001, 'Saída de alvo');
    INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT) VALUES (501, 11, %1, 3001, '2026-11-05 12:00:00.000');
)";

/// A search handed to the window, as the command line or a later launch asks for it.
class LaunchSearch : public SearchTest {
protected:
    // Order matters: the base SetUp comes first, then both databases are seeded and the second
    // domain is registered, and start() comes last so the window opens with both domains and their
    // data in place.
    void SetUp() override
    {
        SearchTest::SetUp();
        fixture(configDatabase, QString::fromLatin1(oneTrip).arg(1001));
        // Registers the second domain over the "ipe" database; a later test names it in capitals
        // to show the name is matched regardless of case.
        addDomain(2, QStringLiteral("Logística Ipê"), QStringLiteral("ipe"), QStringLiteral("ipe"), QStringLiteral("Ipe#2"));
        fixture(QStringLiteral("ipe"), QString::fromLatin1(oneTrip).arg(2001));
        start();
    }

    // Outer tab set: index 0 is the trip's events page and index 1 the history page, as the layout
    // tests check.
    QTabWidget *mainTabs() const { return find<QTabWidget>(QStringLiteral("pgcInformacoes")); }
    QString domainLabel() const { return find<QLabel>(QStringLiteral("lblDominioAtual"))->text(); }
    /// The operator's work before a request: the history tab in front (the criteria are the last case's).
    void workAlready()
    {
        // Index 1 puts the history page in front, so each case can show that the request brings
        // page 0 back. Clearing the server's record lets searches() count only the statement this
        // request sends.
        mainTabs()->setCurrentIndex(1);
        server->clearReceived();
    }
};

TEST_F(LaunchSearch, RunsAsTypedInTheEventsTabWithTheSameChecks)
{
    // Case fields: sent lists the expected statement parameters in order; box is the one expected
    // message, or null when none is expected.
    struct Case {
        const char *name;
        LaunchRequest request;
        QVariantList sent; // cdViag, nrPlaca, dtIni, dtFim (invalid: NULL); empty: no search
        const char *box;
    };
    // Two requests are accepted and search silently. Three are refused before any statement and
    // show their own box. Trip 9 is sent but finds nothing, so it sends one statement and also
    // shows a box.
    const Case cases[] = {
        {"trip", {.trip = QStringLiteral("1001")}, {QStringLiteral("1001"), {}, {}, {}}, nullptr},
        {"plate and dates", {.plate = QStringLiteral("ABC1D23"), .start = QDate(2026, 11, 1), .end = QDate(2026, 11, 30)},
         {{}, QStringLiteral("ABC1D23"), QStringLiteral("2026-11-01 00:00:00"), QStringLiteral("2026-11-30 23:59:59")},
         nullptr},
        {"plate without an end", {.plate = QStringLiteral("ABC1D23"), .start = QDate(2026, 11, 1)}, {},
         "A data final deve ser preenchida!"},
        {"more than 31 days", {.plate = QStringLiteral("ABC1D23"), .start = QDate(2026, 10, 1), .end = QDate(2026, 11, 30)},
         {}, "O limite de data é 31 dias!"},
        {"dates without a plate", {.start = QDate(2026, 11, 1), .end = QDate(2026, 11, 30)}, {},
         "A viagem ou a placa deve ser informada!"},
        {"trip that finds nothing", {.trip = QStringLiteral("9")}, {QStringLiteral("9"), {}, {}, {}},
         "Não foi encontrado dados com os critérios de pesquisa."},
    };
    type(plate(), QStringLiteral("XYZ9")); // the trip editor is disabled, and the first request types a trip
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        workAlready();
        // A fresh watcher per case so texts() holds only the boxes this case opened.
        boxes = std::make_unique<ModalWatcher>();
        window->RunLaunchRequest(c.request);
        // Refused requests are checked too: every case must end with the events page in front.
        EXPECT_EQ(mainTabs()->currentIndex(), 0);
        EXPECT_EQ(boxes->texts(), c.box ? QStringList{QString::fromUtf8(c.box)} : QStringList());
        const auto sent = searches();
        // An empty sent means no statement at all; otherwise exactly one, whose parameters are
        // compared below.
        ASSERT_EQ(sent.size(), c.sent.isEmpty() ? 0u : 1u);
        if (!c.sent.isEmpty()) {
            QVariantList values;
            for (const sim::ReceivedParam &p : sent[0].params)
                values << (p.value.isNull() ? QVariant() : p.value);
            EXPECT_EQ(values, c.sent);
        }
        if (!c.sent.isEmpty()) { // a refused search leaves the list as it was, as it does when typed
            // Trip 1001 has one seeded event, so an accepted search lists 1 row; the not-found
            // case shows a box and lists 0.
            EXPECT_EQ(events()->recordCount(), c.box ? 0 : 1);
        }
        activate();
    }
}

// The request names the domain in capitals, yet the switch succeeds. The label shows the
// registered spelling, and the one statement goes to that domain's database, where it finds trip
// 2001, which is seeded only there.
TEST_F(LaunchSearch, SwitchesToTheDomainNamedThenSearchesThere)
{
    window->RunLaunchRequest({.trip = QStringLiteral("2001"), .domain = QStringLiteral("LOGÍSTICA IPÊ")});
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
    EXPECT_EQ(domainLabel(), QStringLiteral("Logística Ipê"));
    const auto sent = searches();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].database, QStringLiteral("ipe"));
    EXPECT_EQ(events()->recordCount(), 1);
}

TEST_F(LaunchSearch, ADomainNotInTheListStopsBeforeAnySwitchOrSearch)
{
    // Cleared so that received().empty() below reflects this request alone.
    server->clearReceived();
    // The name only starts like a registered one, so it must be refused rather than matched by
    // prefix.
    window->RunLaunchRequest({.trip = QStringLiteral("1001"), .domain = QStringLiteral("Logística Ipê Sul")});
    EXPECT_EQ(boxes->texts(), QStringList{QStringLiteral("O domínio \"Logística Ipê Sul\" não está na lista de domínios.")});
    EXPECT_TRUE(server->received().empty());
    // The trip field stays empty, showing that the domain is checked before the trip is typed.
    EXPECT_EQ(trip()->text(), QString());
}

TEST_F(LaunchSearch, WaitsForTheBoxOfTheSearchBeforeAndKeepsOnlyTheLatest)
{
    // The box of a search that found nothing is open when two requests arrive; the operator then answers it.
    boxes.reset();
    // Expected to end at 1: only the trip 9 statement ran while its box was open.
    std::size_t searchesWhileOpen = 0;
    QTimer answer;
    // Polls every 5 ms until the not-found box is the active modal widget, then stops so it acts
    // once. It queues two requests, records how many statements went out, and presses Enter to
    // answer the box.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        answer.stop();
        window->RunLaunchRequest({.trip = QStringLiteral("5")});
        window->RunLaunchRequest({.trip = QStringLiteral("1001")});
        searchesWhileOpen = searches().size();
        QTest::keyClick(box, Qt::Key_Enter);
    });
    answer.start(5);
    // The timer fires while this call is still showing the not-found box for trip 9.
    window->RunLaunchRequest({.trip = QStringLiteral("9")});
    EXPECT_EQ(searchesWhileOpen, 1u);
    QTRY_COMPARE(searches().size(), 2u);
    // The second statement is for trip 1001, so the waiting trip 5 request was dropped in favour
    // of the newer one; the single row confirms trip 1001 ran.
    EXPECT_EQ(searches()[1].params[0].value, QStringLiteral("1001"));
    EXPECT_EQ(events()->recordCount(), 1);
}

TEST_F(LaunchSearch, WaitsForTheStatementUnderWay)
{
    // Held replies keep the plate search's statement under way until the timer releases them.
    server->holdReplies(true);
    std::size_t searchesWhileHeld = 0;
    // After 300 ms, while the first statement is still held, a trip request arrives. The count is
    // taken before the replies are released.
    QTimer::singleShot(300, [&] {
        window->RunLaunchRequest({.trip = QStringLiteral("1001")});
        searchesWhileHeld = searches().size();
        server->holdReplies(false);
    });
    window->RunLaunchRequest({.plate = QStringLiteral("ABC1D23"), .start = QDate(2026, 11, 1), .end = QDate(2026, 11, 30)});
    // One statement means the trip request did not send while the plate search was pending.
    EXPECT_EQ(searchesWhileHeld, 1u);
    QTRY_COMPARE(searches().size(), 2u);
    EXPECT_EQ(searches()[1].params[0].value, QStringLiteral("1001"));
    EXPECT_EQ(events()->recordCount(), 1);
    // No box: neither the plate search nor the later trip search was refused or failed.
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'|').toStdString();
}

TEST_F(LaunchSearch, ALaterLaunchBringsTheMinimisedWindowToTheFront)
{
    window->showMinimized();
    QTRY_VERIFY(window->isMinimized());
    // BringToFront must both restore the minimised window and make it the active window.
    window->BringToFront();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

} // namespace
} // namespace brevio::test
