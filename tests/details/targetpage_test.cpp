/*
 * Checks the target detail page: six read-only editors bound to cdsAlvo, a grid listing
 * cdsNGAAlvo's suppressed alert types, and how the page lays them out. SetUp inserts trip 1001
 * with two events at two targets plus the customer's suppression rules, starts the window,
 * searches the trip and clicks the third detail tab. load() then reopens both result sets with
 * chosen parameters, replacing what the focused event loaded, so a test can show any target,
 * entry-or-exit kind and target type. editors() and suppressed() read back what the widgets
 * display.
 */
#include "searchfixture.h"

#include "grid/gridview.h"

#include <QLabel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QHeaderView>
#include <QTableView>

namespace brevio::test {
namespace {

// Trip 1001 leaves the customer's distribution centre (owned by a registered person, linked twice to customer 5)
// and enters a receiver's site (no owner); customer 5 suppresses different alert types on entry and on exit.
class TargetPageTest : public SearchTest {
protected:
    void SetUp() override
    {
        SearchTest::SetUp();
        // ALVOACAO holds the codes per customer, target type and entry-or-exit kind as
        // pipe-separated text; the second row mixes spaces, an empty item and a repeated code.
        fixture(configDatabase, QStringLiteral(R"(
            INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA) VALUES (1001, 5, 7, 'São Paulo/SP - Curitiba/PR');
            INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (11, 1001, 7, 'ABC1D23');
            INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3001, 'Entrada em alvo'), (3002, 'Saída de alvo');
            INSERT INTO TIPOALVO VALUES (1, 'Centro de distribuição'), (2, 'Cliente');
            INSERT INTO CADASTROPFJ (CDPFJ, DSNOME) VALUES (9, 'Atacadão Paulista Ltda');
            INSERT INTO ALVO VALUES (30, 'CD Vila Maria', 1, 9, '2026-03-04 10:20:30.000', -23.5475, -46.6361, 300),
                                    (31, 'Supermercados Pinhão - Curitiba/PR', 2, NULL, '2025-12-01 08:00:00.000', -25.4411, -49.2617, 250);
            INSERT INTO ALVOCLIENTE (CDALVO, CDCLI) VALUES (30, 5), (30, 5), (31, 5);
            INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDALVO) VALUES
                (501, 11, 1001, 3002, '2026-09-01 08:00:00.000', 30), (502, 11, 1001, 3001, '2026-09-01 14:00:00.000', 31);
            INSERT INTO TIPONCONF (CDTPNCONF, DSTIPONCONF, CDCLASSENCONF) VALUES (1, 'Desvio de rota', 10),
                (2, 'Parada não programada', 10), (3, 'Perda de sinal', 20), (25, 'Perda de sinal', 20), (14, 'Atraso', 50);
            INSERT INTO ALVOACAO (CDALVOACAO, CDCLI, CDTPALVO, FLTPENTSAI, FLTIPORELAC, DSNAOGERARALERTAS) VALUES
                (1, 5, 1, 0, 0, '1|2|'), (2, 5, 2, 1, 0, ' 3 |25||14|14');
        )"));
        start();
        type(trip(), QStringLiteral("1001"));
        pressEnter();
        // Both events of trip 1001 are listed before the tab is chosen.
        ASSERT_EQ(events()->recordCount(), 2);
        QTabBar *bar = detailTabs()->tabBar();
        // Index 2 is the target page; the assert confirms the click landed there.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        ASSERT_EQ(detailTabs()->currentIndex(), 2);
    }
    TVantClientDataSet *alvo() const { return find<TVantClientDataSet>(QStringLiteral("cdsAlvo")); }
    TVantClientDataSet *ngaAlvo() const { return find<TVantClientDataSet>(QStringLiteral("cdsNGAAlvo")); }
    /// Opens the two result sets for an event's customer, target, kind and target type.
    void load(int cdCli, int cdAlvo, int flEntSai, int cdTpAlvo)
    {
        // Parameters are set while the set is closed and take effect on the open that follows.
        alvo()->close();
        alvo()->paramByName(QStringLiteral("cdCli")).setAsInteger(cdCli);
        alvo()->paramByName(QStringLiteral("cdAlvo")).setAsInteger(cdAlvo);
        alvo()->open();
        // The target's hook reloaded the list for the focused event; these values replace it.
        ngaAlvo()->close();
        ngaAlvo()->paramByName(QStringLiteral("CDCLI")).setAsInteger(cdCli);
        ngaAlvo()->paramByName(QStringLiteral("FLENTSAI")).setAsInteger(flEntSai);
        ngaAlvo()->paramByName(QStringLiteral("CDTPALVO")).setAsInteger(cdTpAlvo);
        ngaAlvo()->open();
    }
    /// The six editors' texts, strip first.
    QStringList editors() const
    {
        QStringList out;
        for (const char *name : {"cxDBTextEdit1", "cxDBTextEdit2", "cxDBTextEdit3", "cxDBTextEdit22", "cxDBTextEdit23",
                                 "cxDBTextEdit24"})
            out << find<QLineEdit>(QLatin1String(name))->text();
        return out;
    }
    /// The suppressed alert types as the grid shows them.
    QStringList suppressed() const
    {
        QTableView *view = find<QTableView>(QStringLiteral("gtvNGAAlvo"));
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex index = view->model()->index(r, 0);
            // The grid's delegate formats the raw value, so the test sees the displayed text,
            // upper case included, not the stored one.
            auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegateForIndex(index));
            out << delegate->displayText(index.data(Qt::EditRole), QLocale());
        }
        return out;
    }
};

TEST_F(TargetPageTest, EditorsShowTheTargetsFirstRowInUpperCaseAndAreEmptyWithoutOne)
{
    // Six empty texts, one per editor.
    const QStringList empty(6, QString());
    alvo()->close();
    EXPECT_EQ(editors(), empty) << "closed";
    // Customer 5, target 30, kind 0 and target type 1, as event 501 would load them.
    load(5, 30, 0, 1);
    // The duplicated ALVOCLIENTE link (30, 5) yields two rows, and the editors show the first.
    EXPECT_EQ(alvo()->recordCount(), 2) << "once per link row";
    // In order: the owner's registered name, the type description, the change date as
    // day/month/year, both coordinates as degrees, minutes and seconds with hemisphere, and the
    // radius, all in upper case.
    EXPECT_EQ(editors(), QStringList({"ATACADÃO PAULISTA LTDA", "CENTRO DE DISTRIBUIÇÃO", "04/03/2026 10:20:30",
                                      "23°32'51\"S", "046°38'10\"W", "300"}));
    // Codes 1 and 2, from the rule for type 1 and kind 0.
    EXPECT_EQ(suppressed(), QStringList({"DESVIO DE ROTA", "PARADA NÃO PROGRAMADA"}));
    EXPECT_EQ(find<GridView>(QStringLiteral("grdNGAAlvo"))->counterText(), QStringLiteral("1 de 2"));

    // Target 31 has no owner.
    load(5, 31, 1, 2);
    EXPECT_EQ(editors()[0], QStringLiteral("SUPERMERCADOS PINHÃO - CURITIBA/PR")) << "its own name without an owner";
    // The rule ' 3 |25||14|14' gives two rows: 3 and 25 share a description and 14 is repeated,
    // and each shows once, in alphabetical order.
    EXPECT_EQ(suppressed(), QStringList({"ATRASO", "PERDA DE SINAL"}));

    // Target 0 matches no ALVO row.
    load(5, 0, 1, 2);
    EXPECT_EQ(editors(), empty) << "an event without a target";
    EXPECT_EQ(suppressed(), QStringList({"ATRASO", "PERDA DE SINAL"})) << "still looked up for the target type";
    for (const char *name : {"cxDBTextEdit1", "cxDBTextEdit3", "cxDBTextEdit24"})
        EXPECT_TRUE(find<QLineEdit>(QLatin1String(name))->isReadOnly()) << name;
}

TEST_F(TargetPageTest, StripAcrossTheTopGridAtTheLeftCentreAtTheRight)
{
    QWidget *page = find<QWidget>(QStringLiteral("tabInfAlvo"));
    const auto box = [&](const char *name) {
        QWidget *w = find<QWidget>(QLatin1String(name));
        return QRect(w->mapTo(page, QPoint(0, 0)), w->size());
    };
    // Labels above their editors, left to right, in both rows.
    const std::pair<const char *, const char *> pairs[] = {
        {"Label3", "cxDBTextEdit1"}, {"Label4", "cxDBTextEdit2"}, {"Label5", "cxDBTextEdit3"},
        {"Label34", "cxDBTextEdit22"}, {"Label35", "cxDBTextEdit23"}, {"Label36", "cxDBTextEdit24"}};
    for (size_t i = 0; i < std::size(pairs); ++i) {
        SCOPED_TRACE(pairs[i].first);
        // Each label ends above its editor's top, with 2 pixels of slack.
        EXPECT_LT(box(pairs[i].first).bottom(), box(pairs[i].second).top() + 2);
        // Pairs 0 and 3 start a row of three; every other editor must sit to the right of the
        // previous one.
        if (i % 3) {
            EXPECT_GT(box(pairs[i].second).left(), box(pairs[i - 1].second).right());
        }
    }
    EXPECT_EQ(find<QLabel>(QStringLiteral("Label5"))->text(), QStringLiteral("Dt. alteração"));
    const QRect grid = box("grdNGAAlvo");
    EXPECT_GT(grid.top(), box("cxDBTextEdit1").bottom());
    EXPECT_LE(grid.left(), 2);
    // The grid takes about a third of the page's width, within 0.05.
    EXPECT_NEAR(double(grid.width()) / page->width(), 1.0 / 3, 0.05);
    EXPECT_GT(box("cxDBTextEdit22").left(), grid.right());
    // The right-hand column starts above the grid's vertical middle.
    EXPECT_LT(box("cxDBTextEdit22").top(), grid.center().y());
    QTableView *view = find<QTableView>(QStringLiteral("gtvNGAAlvo"));
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Não gerar alerta(s)"));
    EXPECT_EQ(view->horizontalHeader()->sectionSize(0), view->viewport()->width()) << "as wide as the view";
}

} // namespace
} // namespace brevio::test
