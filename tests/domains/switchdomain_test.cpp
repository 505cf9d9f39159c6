/*
 * Tests the switch to another domain: choosing domain 2 in the selector and pressing the switch
 * button reconnects to that domain's database and resets the window. SetUp adds domain 1 on the
 * configuration's database and domain 2 on its own database. switchToDomainTwo gets there by
 * keyboard and a click, and dirtyTheWindow leaves tabs, dates and a search behind for the reset to
 * clear. A catalogue entry that cannot connect shows one message and asks the program to end
 * without a reset; a login cancelled from the progress display keeps domain 1 and the window as
 * they were.
 */
#include "domainfixture.h"

#include "config/cipher.h"
#include "controls/dateedit.h"
#include "grid/gridview.h"
#include "progresswatch.h"
#include "relay.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

namespace brevio::test {
namespace {

// These are the three detail tab sets that the reset returns to their first tab.
const QString detailTabSets[] = {QStringLiteral("pgcPrincipal"), QStringLiteral("pgcSitRespAuto"),
                                 QStringLiteral("pgcDetalheBaixa")};

class SwitchDomain : public DomainTest {
protected:
    void SetUp() override
    {
        DomainTest::SetUp();
        addDomain(1, QStringLiteral("Matriz"), configDatabase, configLogin, configPassword);
        addDomain(2, QStringLiteral("Filial Norte"), QStringLiteral("norte"), QStringLiteral("norte"), northPassword);
    }

    /// Chooses domain 2 with the keyboard and presses the switch button.
    void switchToDomainTwo()
    {
        QComboBox *combo = selector();
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        // An ASSERT inside a void helper returns only from the helper, so after a failure here the
        // switch button is not pressed, yet the test goes on.
        ASSERT_EQ(currentDomain(), 2);
        QTest::mouseClick(find<QToolButton>(QStringLiteral("cxButton1")), Qt::LeftButton);
    }

    /// Moves the tab sets off their first tab and runs a plate search, as an operator's work would;
    /// the search finds nothing, so the event list is left open and empty.
    void dirtyTheWindow()
    {
        for (const QString &name : detailTabSets)
            find<QTabWidget>(name)->setCurrentIndex(1);
        find<DateEdit>(QStringLiteral("edtDataInicial"))->setValue(QDate(2026, 3, 1));
        find<DateEdit>(QStringLiteral("edtDataFinal"))->setValue(QDate(2026, 3, 20));
        auto *plate = find<QLineEdit>(QStringLiteral("edtVeiculo"));
        plate->setFocus();
        QTest::keyClicks(plate, QStringLiteral("ABC1D23"));
        QTest::mouseClick(find<QToolButton>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
        // A fresh watcher and activate() make the later checks see only the switch's own boxes and
        // run on the active window.
        boxes = std::make_unique<ModalWatcher>();
        activate();
    }

    static inline const QString northPassword = QStringLiteral("N0rte#24");
};

TEST_F(SwitchDomain, ResetsTheWindowAndReconnectsToTheChosenDomain)
{
    startWindow();
    const QString emptyPlate = find<QLineEdit>(QStringLiteral("edtVeiculo"))->text();
    dirtyTheWindow();
    ASSERT_TRUE(dataSet("cdsPrincipal")->isActive());
    // Before the switch, the event search ran on the configuration's database, centro.
    ASSERT_EQ(databasesOf(QStringLiteral("exec BREVISPLISTAEVENTOS @P1, @P2, @P3, @P4")), "centro");
    server->clearReceived();

    switchToDomainTwo();

    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    EXPECT_FALSE(window->terminationRequested());
    for (const QString &name : detailTabSets)
        EXPECT_EQ(find<QTabWidget>(name)->currentIndex(), 0) << name.toStdString();
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtViagem"))->text(), QString());
    // The plate editor is compared with its text at start rather than with an empty string, since
    // the reset returns it to that text.
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("edtVeiculo"))->text(), emptyPlate);
    EXPECT_TRUE(find<DateEdit>(QStringLiteral("edtDataInicial"))->isEmpty());
    EXPECT_TRUE(find<DateEdit>(QStringLiteral("edtDataFinal"))->isEmpty());
    EXPECT_FALSE(dataSet("cdsPrincipal")->isActive());
    EXPECT_TRUE(dataSet("cdsCheckPointDoc")->isActive());
    EXPECT_EQ(dataSet("cdsCheckPointDoc")->recordCount(), 0);
    EXPECT_EQ(label(), QStringLiteral("Filial Norte"));
    EXPECT_EQ(selector()->currentText(), QStringLiteral("FILIAL NORTE"));
    // After a plate search the trip editor was disabled when the switch began: the focus stays.
    EXPECT_EQ(QApplication::focusWidget(), find<QToolButton>(QStringLiteral("cxButton1")));

    // The checkpoint set was reopened on the new database.
    EXPECT_EQ(databasesOf(checkPointStatement), "norte");

    // The uniform look holds: every grid still ends in its counter.
    const QRegularExpression counter(QStringLiteral("^\\d+ de \\d+$"));
    // Each grid's counter must still read as "n de m" after the reset.
    for (const GridView *grid : window->findChildren<GridView *>())
        EXPECT_TRUE(counter.match(grid->counterText()).hasMatch()) << grid->objectName().toStdString();
}

TEST_F(SwitchDomain, TripEditorTakesTheFocusWhenItWasEnabled)
{
    startWindow();
    auto *trip = find<QLineEdit>(QStringLiteral("edtViagem"));
    trip->setFocus();
    QTest::keyClicks(trip, QStringLiteral("1001"));

    switchToDomainTwo();

    EXPECT_EQ(trip->text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), trip);
}

TEST_F(SwitchDomain, AWrongCatalogueEntryEndsTheProgram)
{
    // The server is started and destroyed inside a scope, so its port is known but no longer
    // accepts connections.
    quint16 closedPort = 0;
    {
        QTemporaryDir elsewhere;
        sim::Server stopped(elsewhere.path());
        closedPort = stopped.port();
    }
    struct Case {
        const char *field;
        QString value;
    } cases[] = {
        {"DSSENHABANCO", CryptText(QStringLiteral("errada"), cipherKey(), true)},
        {"DSLOGINBANCO", QStringLiteral("intruso")},
        {"DSDATABASENAME", QStringLiteral("inexistente")},
        {"DSSERVERNAME", QStringLiteral("127.0.0.1,%1").arg(closedPort)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        boxes = std::make_unique<ModalWatcher>();
        // Each pass first restores domain 2 to a working entry, with the password stored encrypted
        // under the cipher key, and then breaks one field, so each case tests a single wrong
        // field.
        fixture(configDatabase, QStringLiteral("UPDATE DOMINIO SET DSSENHABANCO = '%1', DSLOGINBANCO = 'norte', "
                                               "DSDATABASENAME = 'norte', DSSERVERNAME = '127.0.0.1,%2' WHERE CDDOMINIO = 2")
                                    .arg(CryptText(northPassword, cipherKey(), true), QString::number(server->port())));
        fixture(configDatabase, QStringLiteral("UPDATE DOMINIO SET %1 = '%2' WHERE CDDOMINIO = 2").arg(c.field, c.value));
        startWindow();
        // Moving this tab off its first page lets the checks below see that a failed switch leaves
        // the window as it was.
        find<QTabWidget>(QStringLiteral("pgcSitRespAuto"))->setCurrentIndex(1);

        switchToDomainTwo();

        ASSERT_EQ(boxes->boxes().size(), 1u);
        EXPECT_EQ(boxes->boxes()[0].text, QStringLiteral("Não foi possível alterar o domínio!"));
        EXPECT_EQ(boxes->boxes()[0].icon, QMessageBox::Information);
        EXPECT_TRUE(window->terminationRequested());
        // The window is not reset.
        EXPECT_EQ(label(), QStringLiteral("Matriz"));
        EXPECT_EQ(find<QTabWidget>(QStringLiteral("pgcSitRespAuto"))->currentIndex(), 1);
    }
}

// A cancel is not a failure: the window goes on with the domain it had, and says so.
TEST_F(SwitchDomain, ALoginCancelledKeepsTheDomainInUse)
{
    // Domain 2 points at a relay in front of the server; with forward(false), the login has to
    // wait, which the check on escaped below relies on.
    Relay relay(server->port());
    fixture(configDatabase,
            QStringLiteral("UPDATE DOMINIO SET DSSERVERNAME = '127.0.0.1,%1' WHERE CDDOMINIO = 2").arg(relay.port()));
    startWindow();
    find<QTabWidget>(QStringLiteral("pgcSitRespAuto"))->setCurrentIndex(1);
    relay.forward(false);

    bool escaped = false;
    // Pressing Escape on the progress display cancels the login that is waiting.
    whenProgressShows([&escaped](QWidget *display) {
        escaped = true;
        QTest::keyClick(display, Qt::Key_Escape);
    });
    switchToDomainTwo();

    ASSERT_TRUE(escaped) << "the login never waited";
    EXPECT_FALSE(window->terminationRequested());
    EXPECT_EQ(boxes->texts(),
              QStringList{QStringLiteral("A troca de domínio foi cancelada. O domínio de trabalho continua sendo Matriz.")});
    EXPECT_EQ(label(), QStringLiteral("Matriz"));
    EXPECT_EQ(selector()->currentText(), QStringLiteral("MATRIZ"));
    // Domain 1 stays current in the catalogue as well as in the label and the selector.
    EXPECT_EQ(currentDomain(), 1);
    EXPECT_EQ(find<QTabWidget>(QStringLiteral("pgcSitRespAuto"))->currentIndex(), 1) << "the window is not reset";

    // The domain in use still answers: the next search reconnects to its database.
    activate();
    boxes = std::make_unique<ModalWatcher>();
    server->clearReceived();
    auto *trip = find<QLineEdit>(QStringLiteral("edtViagem"));
    trip->setFocus();
    QTest::keyClicks(trip, QStringLiteral("1001"));
    QTest::mouseClick(find<QToolButton>(QStringLiteral("btnPesquisar")), Qt::LeftButton);
    EXPECT_EQ(databasesOf(QStringLiteral("exec BREVISPLISTAEVENTOS @P1, @P2, @P3, @P4")), "centro");

    // And the switch can be tried again once the server answers.
    relay.forward(true);
    activate();
    boxes = std::make_unique<ModalWatcher>();
    switchToDomainTwo();
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(label(), QStringLiteral("Filial Norte"));
}

} // namespace
} // namespace brevio::test
