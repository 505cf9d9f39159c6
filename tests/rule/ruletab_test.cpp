/*
 * Drives the search window's rule tab through the GUI. SetUp seeds trip 1001, whose three events
 * straddle a rule change at the second one, searches for it and asserts that three events are
 * listed. The tests click tabs, move through the event grid with keys, and read editors, check
 * boxes and grids as they are displayed. Rule and list statements are picked out of the server's
 * received statements by their positional text, so a test can check when a load happens and with
 * which trip, time and list text. Errors are read from the message boxes recorded by the fixture.
 */
#include "searchfixture.h"

#include "controls/dbcontrols.h"
#include "grid/gridview.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTabBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <set>

namespace brevio::test {
namespace {

// Trip 1001 with events at 08:00, 10:00 and 12:00 runs under rule 10 and changes to rule 11 at 10:00.
class RuleTab : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // Trip 1002 has no shipper and no history row, which the not-found test relies on. Rule 10
        // is linked only to an origin city and a shipper. Rule 11 has NULL tracking and operation
        // codes and its own memo lists '3' and '1|2'.
        fixture(configDatabase, QStringLiteral(R"(
            INSERT INTO CIDADE VALUES (3550308, 'São Paulo', 'SP'), (4106902, 'Curitiba', 'PR');
            INSERT INTO CADASTROPFJ (CDPFJ, DSNOME) VALUES (50, 'Transportadora Alfa'), (60, 'Embarcador Beta');
            INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA, CDCIDORIG, CDCIDDEST, CDTRANSP, CDEMBARCADOR, CDGERRISCOCLI)
                VALUES (1001, 60, 7, 'São Paulo/SP - Curitiba/PR', 3550308, 4106902, 50, 60, 10),
                       (1002, 60, 7, 'Curitiba/PR - São Paulo/SP', 4106902, 3550308, 50, NULL, 10);
            INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (11, 1001, 7, 'ABC1D23'), (12, 1002, 7, 'ABC1D23');
            INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (1, 'Início de viagem'), (12, 'Desvio de rota');
            INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT) VALUES
                (501, 11, 1001, 1, '2026-09-01 08:00:00.000'), (502, 11, 1001, 12, '2026-09-01 10:00:00.000'),
                (503, 11, 1001, 12, '2026-09-01 12:00:00.000'), (601, 12, 1002, 1, '2026-09-03 08:00:00.000');
            INSERT INTO VIAGHISTREGRAGR (CDVIAGHISTREGRAGR, CDVIAG, CDGERRISCOCLI, DTINCL) VALUES (1, 1001, 11, '2026-09-01 10:00:00.000');
            INSERT INTO TIPORASTREAMENTO VALUES (1, 'Rastreador satelital', 1);
            INSERT INTO OPERACAOCLIENTE VALUES (7, 'Distribuição');
            INSERT INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES (1, 'Desvio de rota', 10),
                (2, 'Perda de sinal', 20), (3, 'Abertura de porta', 40);
            INSERT INTO GERRISCOCLI (CDGERRISCOCLI, DSNOMEREGRA, VLINI, VLFIM, CDTIPORASTREAMENTO, CDOPERACAOCLI,
                FLTPVALIDAISCA, VLMINISCA, FLCADAGENTE, FLCADVEIC, FLVEICFROTA, FLROTA, FLCERCA, FLISCA, FLMOTAGREGADO,
                FLNAOREQUERCARRETA, FLOPERAEMBARQUE, VLINTERVMONITRISCO, VLINTERVMONITNORM, VLINTERVMONITBLOQ,
                DTRODARINI, DTRODARFIM, DSNAOGERARALERTAARISCO, DSNAOGERARALERTAS) VALUES
                (10, 'Regra própria', 150000.01, 500000, 1, 7, 1, 2, 1, 1, 1, 1, 0, 1, NULL, 1, 0, 10, 30, 5,
                 '1900-01-01 06:00:00.000', '1900-01-01 22:30:00.000', '1|3|99', '2'),
                (11, 'Troca da viagem', 0, 80000.5, NULL, NULL, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 15, 60, 10,
                 NULL, NULL, '3', '1|2');
            INSERT INTO GERRISCOCLIORI VALUES (10, 3550308); INSERT INTO GERRISCOCLIEMB VALUES (10, 60);
        )"));
        start();
        type(trip(), QStringLiteral("1001"));
        pressEnter();
        ASSERT_EQ(events()->recordCount(), 3);
    }

    // Returns the top tab set, which holds both the events page and the rule page.
    QTabWidget *top() const { return find<QTabWidget>(QStringLiteral("pgcInformacoes")); }
    /// Clicks the tab of the top tab set, as the operator would.
    void showTab(const char *name)
    {
        QTabBar *bar = top()->tabBar();
        // indexOf takes the page widget, so callers name the page object and not the tab's
        // caption.
        const int index = top()->indexOf(find<QWidget>(QLatin1String(name)));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        ASSERT_EQ(top()->currentIndex(), index);
    }
    /// Focuses an event of the list with the keyboard, from the first one.
    void focusEvent(int row)
    {
        // The event grid sits on cxTabSheet2, so showing that page also hides the rule tab.
        // Ctrl+Home then puts the focus on row 0, whatever row had it before.
        showTab("cxTabSheet2");
        QTableView *grid = find<QTableView>(QStringLiteral("gtvPrincipal"));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < row; ++i) QTest::keyClick(grid, Qt::Key_Down);
        // The asserted row is the events data set's current row, not just the view's, so the rule
        // load sees this event.
        ASSERT_EQ(events()->currentRow(), row);
    }
    QString text(const char *editor) const { return find<QLineEdit>(QLatin1String(editor))->text(); }
    /// The text an editor or a time editor shows.
    QString shown(const char *name) const
    {
        // Time editors are spin boxes. Their text is trimmed before it is returned so that padding
        // does not affect the comparison.
        if (auto *time = window->findChild<QAbstractSpinBox *>(QLatin1String(name)))
            return time->text().trimmed();
        return text(name);
    }
    QStringList rows(const char *view) const
    {
        QStringList out;
        // As the grid shows them.
        QTableView *table = find<QTableView>(QLatin1String(view));
        for (int r = 0; r < table->model()->rowCount(); ++r) {
            const QModelIndex index = table->model()->index(r, 0);
            // The item delegate formats the edit-role value, giving the text as it is displayed,
            // e.g. upper case, rather than the raw stored name.
            auto *delegate = qobject_cast<QStyledItemDelegate *>(table->itemDelegateForIndex(index));
            out << delegate->displayText(index.data(Qt::EditRole), QLocale());
        }
        return out;
    }
    QString footer(const char *grid) const { return find<GridView>(QLatin1String(grid))->footerText(); }
    /// The rule statements that reached the server, as "<statement> <parameters>".
    QStringList ruleRequests() const
    {
        // Each named statement is converted the way it reaches the server, so a received statement
        // is matched by exact text. Received statements of any other kind are left out of the
        // result.
        const QString regra = sql::toPositional(sql::statementText(QStringLiteral("Regra")), true).text;
        const QString lista = sql::toPositional(sql::statementText(QStringLiteral("NaoGerarAlerta")), true).text;
        QStringList out;
        for (const sim::Received &r : server->received()) {
            // A Regra line holds the trip number, the declared type of the time parameter and its
            // value to the millisecond, e.g. Regra 1001 DATETIME2 2026-09-01 08:00:00.000.
            if (r.text == regra)
                out << QStringLiteral("Regra %1 %2 %3").arg(r.params[0].value.toInt()).arg(r.params[1].declaredType,
                    r.params[1].value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
            else if (r.text == lista)
                out << QStringLiteral("Lista '%1'").arg(r.params[0].value.toString());
        }
        return out;
    }
};

TEST_F(RuleTab, OnlyBecomingActiveLoadsTheRuleOfTheFocusedEvent)
{
    // Clearing just before the tab is shown proves that the search itself did not load a rule.
    server->clearReceived();
    showTab("tabInformacaoRegra");
    // The 08:00 event is focused after the search. It comes before the 10:00 change, so rule 10 is
    // loaded and its two memo texts are asked for.
    EXPECT_EQ(ruleRequests(), QStringList({"Regra 1001 DATETIME2 2026-09-01 08:00:00.000", "Lista '1|3|99'", "Lista '2'"}));
    EXPECT_EQ(text("edtRegra"), QStringLiteral("REGRA PRÓPRIA"));

    // Neither a change of focused event nor another tab reloads it.
    server->clearReceived();
    // Focusing the 10:00 event while the rule tab is hidden, then showing a third page, sends
    // nothing.
    focusEvent(1);
    showTab("cxTabSheet3");
    EXPECT_EQ(ruleRequests(), QStringList());
    showTab("tabInformacaoRegra");
    // The 10:00 change is in force for an event at exactly 10:00, so rule 11 and its lists '3' and
    // '1|2' are loaded.
    EXPECT_EQ(ruleRequests(), QStringList({"Regra 1001 DATETIME2 2026-09-01 10:00:00.000", "Lista '3'", "Lista '1|2'"}));
    EXPECT_EQ(text("edtRegra"), QStringLiteral("TROCA DA VIAGEM"));
    // Neither load raised a message box.
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(RuleTab, ControlsShowTheRuleAndNoneCanBeChanged)
{
    showTab("tabInformacaoRegra");
    // Text values show in upper case, and the initial amount shows with a decimal comma for the
    // stored 150000.01.
    const std::pair<const char *, const char *> texts[] = {
        {"edtRegra", "REGRA PRÓPRIA"}, {"edtValorInicial", "150000,01"}, {"edtValorFinal", "500000"},
        {"cxDBTextEdit10", "SÃO PAULO/SP"}, {"cxDBTextEdit11", ""}, {"cxDBTextEdit12", ""},
        {"cxDBTextEdit13", "EMBARCADOR BETA"}, {"cxDBTextEdit14", "RASTREADOR SATELITAL"}, {"cxDBTextEdit15", "2"},
        {"cxDBTextEdit16", "VALIDAR E BLOQUEAR EMISSÃO DA AE"}, {"cxDBTextEdit17", "0"},
        {"cxDBTextEdit18", "DISTRIBUIÇÃO"}, {"cxDBTextEdit19", "10"}, {"cxDBTextEdit20", "30"},
        {"cxDBTextEdit21", "5"}, {"cxDBTimeEdit1", "06:00"}, {"cxDBTimeEdit2", "22:30"},
    };
    for (const auto &[name, expected] : texts)
        EXPECT_EQ(shown(name), QString::fromUtf8(expected)) << name;
    // Checked for 1, unchecked for 0 and for null (cxDBCheckBox9).
    const std::set<int> checked = {1, 3, 4, 11, 13, 16};
    for (int i = 1; i <= 19; ++i)
        EXPECT_EQ(find<QCheckBox>(QStringLiteral("cxDBCheckBox%1").arg(i))->isChecked(), checked.count(i) > 0) << i;
    // Each list keeps its data set's order by name, and each footer counts the rows shown.
    EXPECT_EQ(rows("cxGridDBTableView2"), QStringList({"ABERTURA DE PORTA", "DESVIO DE ROTA"})) << "99 is no type";
    EXPECT_EQ(footer("cxGrid2"), QStringLiteral("Total: 2"));
    EXPECT_EQ(rows("cxGridDBTableView3"), QStringList{"PERDA DE SINAL"});
    EXPECT_EQ(footer("cxGrid3"), QStringLiteral("Total: 1"));
    // A list with rows always has one focused, as every bound grid.
    EXPECT_EQ(find<GridView>(QStringLiteral("cxGrid2"))->counterText(), QStringLiteral("1 de 2"));
    EXPECT_EQ(find<GridView>(QStringLiteral("cxGrid3"))->counterText(), QStringLiteral("1 de 1"));

    // Every editor is read-only, the bait line's included, and the check boxes ignore clicks and keys.
    QWidget *tab = find<QWidget>(QStringLiteral("tabInformacaoRegra"));
    // Line edits whose parent is a spin box belong to the time editors, which the next loop checks
    // through the spin boxes themselves.
    for (QLineEdit *edit : tab->findChildren<QLineEdit *>()) {
        // A grid's quick-filter line is the operator's search box, not a value of the rule.
        if (!qobject_cast<QAbstractSpinBox *>(edit->parentWidget()) && !edit->objectName().endsWith(QLatin1String("Filtro"))) {
            EXPECT_TRUE(edit->isReadOnly()) << edit->objectName().toStdString();
        }
    }
    for (QAbstractSpinBox *time : tab->findChildren<QAbstractSpinBox *>())
        EXPECT_TRUE(time->isReadOnly()) << time->objectName().toStdString();
    auto *bait = find<QLineEdit>(QStringLiteral("cxDBTextEdit15"));
    // A click and a typed 9 leave the read-only editor showing its stored 2.
    QTest::mouseClick(bait, Qt::LeftButton);
    QTest::keyClicks(bait, QStringLiteral("9"));
    EXPECT_EQ(bait->text(), QStringLiteral("2"));
    auto *rota = find<QCheckBox>(QStringLiteral("cxDBCheckBox11"));
    // The click is sent at cxDBCheckBox11's centre, and the box must stay checked.
    QTest::mouseClick(tab, Qt::LeftButton, {}, rota->mapTo(tab, rota->rect().center()));
    EXPECT_TRUE(rota->isChecked());
}

TEST_F(RuleTab, ListsSortByTheirColumnWhenTheOperatorAsks)
{
    showTab("tabInformacaoRegra");
    QHeaderView *header = find<QTableView>(QStringLiteral("cxGridDBTableView2"))->horizontalHeader();
    // Clicks land 10 pixels into the first column's header section, at half the header's height.
    // The first click sorts ascending, which matches the loaded order; the second sorts
    // descending, and a third returns to ascending.
    const int x = header->sectionViewportPosition(0) + 10;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(rows("cxGridDBTableView2"), QStringList({"DESVIO DE ROTA", "ABERTURA DE PORTA"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    EXPECT_EQ(rows("cxGridDBTableView2"), QStringList({"ABERTURA DE PORTA", "DESVIO DE ROTA"}));
}

// The list sorts below the grid's quick filter: the filter stays on its rows, in the new order.
TEST_F(RuleTab, AFilteredListSortsItsFilteredRows)
{
    // A fourth alert type whose name also starts with Desvio gives the filter two matching rows.
    fixture(configDatabase, QStringLiteral(R"(
        INSERT INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES (4, 'Desvio de percurso', 10);
        UPDATE GERRISCOCLI SET DSNAOGERARALERTAARISCO = '1|2|3|4' WHERE CDGERRISCOCLI = 10;
    )"));
    showTab("tabInformacaoRegra");
    auto *list = find<QTableView>(QStringLiteral("cxGridDBTableView2"));
    ASSERT_EQ(rows("cxGridDBTableView2").size(), 4);
    list->setFocus();
    // Ctrl+F in the list opens its quick-filter line, named after the table view with Filtro
    // appended. Lower-case "desvio" matches the upper-case names shown.
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    auto *line = find<QLineEdit>(QStringLiteral("cxGridDBTableView2Filtro"));
    QTest::keyClicks(line, QStringLiteral("desvio"));
    ASSERT_EQ(rows("cxGridDBTableView2"), QStringList({"DESVIO DE PERCURSO", "DESVIO DE ROTA"}));
    // Down in the filter line, then Down in the list, leaves the second filtered row focused, as
    // the first expected counter 2 de 2 confirms.
    QTest::keyClick(line, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down); // "DESVIO DE ROTA" is the focused row

    auto *grid = find<GridView>(QStringLiteral("cxGrid2"));
    QHeaderView *header = list->horizontalHeader();
    const QPoint caption(header->sectionViewportPosition(0) + 10, header->height() / 2);
    // Each click on the caption applies the next sort: first ascending, then descending. The
    // counter's first number follows DESVIO DE ROTA from 2 to 1, while the filter text and the
    // total of 2 stay.
    const struct {
        QStringList rows;
        QString counter;
    } sorts[] = {
        {{"DESVIO DE PERCURSO", "DESVIO DE ROTA"}, QStringLiteral("2 de 2 (filtrado de 4)")},
        {{"DESVIO DE ROTA", "DESVIO DE PERCURSO"}, QStringLiteral("1 de 2 (filtrado de 4)")},
    };
    for (const auto &sort : sorts) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
        EXPECT_EQ(rows("cxGridDBTableView2"), sort.rows);
        EXPECT_TRUE(line->isVisible());
        EXPECT_EQ(line->text(), QStringLiteral("desvio"));
        EXPECT_EQ(grid->counterText(), sort.counter) << "the focused row follows its record";
        EXPECT_EQ(footer("cxGrid2"), QStringLiteral("Total: 2"));
    }

    // Escape gives every row back, in the order chosen.
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(rows("cxGridDBTableView2"),
              QStringList({"PERDA DE SINAL", "DESVIO DE ROTA", "DESVIO DE PERCURSO", "ABERTURA DE PORTA"}));
    EXPECT_FALSE(line->isVisible());
}

TEST_F(RuleTab, ARuleNotFoundBlanksTheControlsAndAsksTheListsWithAnEmptyText)
{
    // The rule tab is shown once and then left for the events page, so the new trip's rule is
    // loaded only when the tab is shown again.
    showTab("tabInformacaoRegra");
    showTab("cxTabSheet2");
    type(trip(), QString());
    QTest::keyClick(trip(), Qt::Key_End);
    // Four Backspaces after End remove the four digits of 1001 before 1002 is typed.
    for (int i = 0; i < 4; ++i) QTest::keyClick(trip(), Qt::Key_Backspace);
    QTest::keyClicks(trip(), QStringLiteral("1002"));
    pressEnter();
    ASSERT_EQ(events()->recordCount(), 1);
    server->clearReceived();
    showTab("tabInformacaoRegra");
    // No rule is found for trip 1002, yet both lists are still asked for, each with an empty text.
    EXPECT_EQ(ruleRequests(), QStringList({"Regra 1002 DATETIME2 2026-09-03 08:00:00.000", "Lista ''", "Lista ''"}));
    for (const char *name : {"edtRegra", "edtValorInicial", "cxDBTextEdit13", "cxDBTextEdit15", "cxDBTimeEdit1"})
        EXPECT_EQ(shown(name), QString()) << name;
    // A blank rule row leaves the check boxes unchecked.
    EXPECT_FALSE(find<QCheckBox>(QStringLiteral("cxDBCheckBox1"))->isChecked());
    // Total: 0 shows that the list was emptied rather than kept from rule 10.
    EXPECT_EQ(footer("cxGrid2"), QStringLiteral("Total: 0"));
    EXPECT_TRUE(boxes->texts().isEmpty());
}

TEST_F(RuleTab, AServerErrorEndsTheLoadAndTheListsNotReachedKeepTheirRows)
{
    // This first show loads rule 10, filling the second list with its '2' type.
    showTab("tabInformacaoRegra");
    // Rule 11's list inside risk areas turns unreadable: that list fails, the other keeps rule 10's rows.
    fixture(configDatabase, QStringLiteral("UPDATE GERRISCOCLI SET DSNAOGERARALERTAARISCO = '3|x' WHERE CDGERRISCOCLI = 11"));
    // The 10:00 event is under rule 11, whose risk-area memo is now the broken one.
    focusEvent(1);
    showTab("tabInformacaoRegra");
    // Exactly one message box carries the server's conversion error.
    ASSERT_EQ(boxes->texts().size(), 1);
    EXPECT_TRUE(boxes->texts()[0].contains(QStringLiteral("Conversion failed when converting the nvarchar value 'x'")))
        << boxes->texts()[0].toStdString();
    activate();
    // The rule row still shows rule 11, because the failure came after it. The first list is
    // empty, and the second keeps rule 10's PERDA DE SINAL because it was never asked.
    EXPECT_EQ(text("edtRegra"), QStringLiteral("TROCA DA VIAGEM"));
    EXPECT_EQ(rows("cxGridDBTableView2"), QStringList());
    EXPECT_EQ(rows("cxGridDBTableView3"), QStringList{"PERDA DE SINAL"});

    // The rule statement itself fails: its controls are blank and both lists keep what they showed.
    fixture(configDatabase, QStringLiteral("DROP TABLE VIAGHISTREGRAGR"));
    focusEvent(0);
    showTab("tabInformacaoRegra");
    // Boxes accumulate: the second failure adds a box to the first.
    EXPECT_EQ(boxes->texts().size(), 2);
    activate();
    EXPECT_EQ(text("edtRegra"), QString());
    EXPECT_EQ(rows("cxGridDBTableView3"), QStringList{"PERDA DE SINAL"});
}

} // namespace
} // namespace brevio::test
