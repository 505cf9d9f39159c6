/*
 * Tests how the main window picks and shows its domain at start, and how the domain selector stays
 * tied to the cdsDominio catalogue. At start, domain 1 becomes current and is named in the label
 * and the selector, while every statement still goes to the configuration's database. Without a
 * domain 1, nothing is selected. Moving through the selector by mouse or by keys moves only the
 * catalogue's current record and sends no statement, and moving the record moves the selector
 * back.
 */
#include "domainfixture.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QApplication>

namespace brevio::test {
namespace {

using StartDomain = DomainTest;

TEST_F(StartDomain, SelectsAndNamesDomainOneWhileStayingOnTheConfiguredDatabase)
{
    // Domain 1 is neither the first row nor the configuration's database.
    addDomain(0, QStringLiteral("Homologação"), QStringLiteral("homolog"), QStringLiteral("homolog"), QStringLiteral("h0m0l0g"));
    addDomain(1, QStringLiteral("Matriz São Paulo"), QStringLiteral("matriz"), QStringLiteral("matriz"), QStringLiteral("M4triz!"));
    addDomain(2, QStringLiteral("Filial Norte"), QStringLiteral("norte"), QStringLiteral("norte"), QStringLiteral("N0rte"));
    startWindow();

    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
    EXPECT_EQ(currentDomain(), 1);
    EXPECT_EQ(label(), QStringLiteral("Matriz São Paulo"));
    // The selector shows names in upper case, while the label keeps the stored spelling.
    EXPECT_EQ(selector()->currentText(), QStringLiteral("MATRIZ SÃO PAULO"));
    EXPECT_EQ(selector()->count(), 3);
    EXPECT_FALSE(selector()->isEditable());

    // The checkpoint set opens empty after the selection, still on the configuration's database.
    auto *checkPoints = dataSet("cdsCheckPointDoc");
    EXPECT_TRUE(checkPoints->isActive());
    EXPECT_EQ(checkPoints->recordCount(), 0);
    const auto received = server->received();
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back().text, checkPointStatement);
    ASSERT_EQ(received.back().params.size(), 1u);
    EXPECT_TRUE(received.back().params[0].value.isNull());
    // Every statement up to here, the checkpoint one included, ran on the configuration's
    // database, even though domain 1 names another.
    for (const sim::Received &r : received)
        EXPECT_EQ(r.database, configDatabase) << r.text.toStdString();
}

TEST_F(StartDomain, WithoutDomainOneTheSelectorIsEmpty)
{
    struct Case {
        const char *name;
        QStringList domains; // keys 2, 3, … in this order
        QString label;
    } cases[] = {
        {"no domain 1", {QStringLiteral("Filial Norte"), QStringLiteral("Filial Sul")}, QStringLiteral("Filial Norte")},
        {"empty catalogue", {}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The catalogue is emptied and the watcher renewed on each pass, so neither case sees the
        // other's domains or boxes.
        fixture(configDatabase, QStringLiteral("DELETE FROM DOMINIO"));
        boxes = std::make_unique<ModalWatcher>();
        for (int i = 0; i < c.domains.size(); ++i)
            addDomain(i + 2, c.domains[i], configDatabase, configLogin, configPassword);
        startWindow();
        EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();
        EXPECT_EQ(selector()->currentIndex(), -1);
        EXPECT_EQ(selector()->currentText(), QString());
        // With no domain 1, the label still shows the first row's name while the selector shows
        // nothing; with an empty catalogue, both are empty.
        EXPECT_EQ(label(), c.label);
        EXPECT_EQ(selector()->count(), c.domains.size());
    }
}

TEST_F(StartDomain, ChoosingAnEntryMovesOnlyTheCatalogue)
{
    addDomain(1, QStringLiteral("Matriz"), configDatabase, configLogin, configPassword);
    addDomain(2, QStringLiteral("Filial Norte"), QStringLiteral("norte"), QStringLiteral("norte"), QStringLiteral("N0rte"));
    addDomain(3, QStringLiteral("Filial Sul"), QStringLiteral("sul"), QStringLiteral("sul"), QStringLiteral("5ul"));
    startWindow();
    server->clearReceived();
    QComboBox *combo = selector();
    QAbstractItemView *list = combo->view();

    // by mouse: drop the list down and click the third entry
    QTest::mouseClick(combo, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    QTest::qWait(QApplication::doubleClickInterval() + 50); // a popup ignores a release that follows its opening
    // Index 2 is the third entry, the domain with key 3.
    const QRect third = list->visualRect(list->model()->index(2, combo->modelColumn()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !list->window()->isVisible(); }));
    EXPECT_EQ(combo->currentText(), QStringLiteral("FILIAL SUL"));
    EXPECT_EQ(currentDomain(), 3);

    // by keys: none drops the list down
    struct Step { QTest::KeyAction action; Qt::Key key; const char *text; int domain; } steps[] = {
        {QTest::Click, Qt::Key_Up, "", 2},
        {QTest::Click, Qt::Key_M, "m", 1},
        {QTest::Click, Qt::Key_Down, "", 2},
        {QTest::Click, Qt::Key_Space, " ", 2},
        {QTest::Click, Qt::Key_F, "f", 3},
    };
    // Starting from domain 3, Up goes to 2, M jumps to the entry starting with M (domain 1), Down
    // goes to 2, Space leaves it there, and F finds domain 3.
    combo->setFocus();
    for (const Step &s : steps) {
        QTest::qWait(QApplication::keyboardInputInterval() + 50); // each letter starts a search of its own
        QTest::sendKeyEvent(s.action, combo, s.key, QString::fromLatin1(s.text), Qt::NoModifier);
        EXPECT_FALSE(list->window()->isVisible()) << s.text << int(s.key);
        EXPECT_EQ(currentDomain(), s.domain) << s.text << int(s.key);
        // After each key, the selector's row and the catalogue's current row are the same.
        EXPECT_EQ(combo->currentIndex(), dataSet("cdsDominio")->currentRow());
    }

    // and in the other direction, the catalogue's current record is the entry shown
    dataSet("cdsDominio")->moveTo(0);
    EXPECT_EQ(combo->currentText(), QStringLiteral("MATRIZ"));

    EXPECT_EQ(label(), QStringLiteral("Matriz"));
    // No statement reached the server since clearReceived, so choosing an entry does not
    // reconnect.
    EXPECT_TRUE(server->received().empty());
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join('\n').toStdString();

    // The list's model stays sound while the catalogue closes and opens again.
    QAbstractItemModelTester tester(combo->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    dataSet("cdsDominio")->close();
    // Closing the catalogue leaves no entry selected, and reopening selects its first record
    // again.
    EXPECT_EQ(combo->currentIndex(), -1);
    dataSet("cdsDominio")->open();
    EXPECT_EQ(combo->currentText(), QStringLiteral("MATRIZ"));
}

} // namespace
} // namespace brevio::test
