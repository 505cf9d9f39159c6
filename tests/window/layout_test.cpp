/*
 * Checks the main window's fixed layout on the window the MainWindowTest fixture supplies. It
 * covers the names and classes of named widgets, the order and titles of tab pages, design sizes,
 * the splitter's limits, and where top-bar controls sit in narrow and wide windows. It also covers
 * tooltips, the Tab order and the exit button. Widgets are found by object name through child()
 * and findChild, so renaming a widget in the window breaks these checks. Each test stands alone on
 * a fresh window.
 */
#include "window_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

namespace brevio::test {
namespace {

using LayoutTest = MainWindowTest;

// Each name must exist and inherit the expected class. A missing name stops the test at the
// ASSERT, and a wrong class is reported with its real class name.
TEST_F(LayoutTest, NamedComponentsCarryTheirNamesAndKinds)
{
    struct Case {
        const char *name;
        const char *kind;
    };
    // Namespaced kinds are spelled out in full, as brevio::DateEdit, because inherits() compares
    // meta-object class names as strings.
    const Case cases[] = {
        {"Panel1", "QFrame"}, {"Panel2", "QFrame"}, {"Panel5", "QFrame"}, {"Panel6", "QFrame"},
        {"Panel7", "QFrame"}, {"Panel8", "QFrame"}, {"Panel9", "QFrame"}, {"Panel10", "QFrame"},
        {"Label1", "QLabel"}, {"Label7", "QLabel"}, {"cxLabel1", "QLabel"}, {"cxLabel2", "QLabel"},
        {"cxLabel3", "QLabel"}, {"lblDominioAtual", "QLabel"},
        {"edtViagem", "QLineEdit"}, {"edtVeiculo", "QLineEdit"},
        {"edtDataInicial", "brevio::DateEdit"}, {"edtDataFinal", "brevio::DateEdit"}, {"cmbDominios", "QComboBox"},
        {"cxButton1", "QToolButton"}, {"btnHelpRespAuto", "QToolButton"}, {"btnSair", "QToolButton"},
        {"btnPesquisar", "QToolButton"}, {"btnPesquisaHist", "QToolButton"},
        {"actPesquisar", "QAction"}, {"actTrocarDominio", "QAction"}, {"actPesquisarCheckPoint", "QAction"},
        {"pgcInformacoes", "QTabWidget"}, {"pgcPrincipal", "QTabWidget"},
        {"pgcSitRespAuto", "QTabWidget"}, {"pgcDetalheBaixa", "QTabWidget"},
        {"Splitter1", "QSplitter"},
        {"grdPrincipal", "brevio::GridView"}, {"grdRespAutomatica", "brevio::GridView"},
        {"grdAcessVeic", "brevio::GridView"}, {"grdOcorrenciaBaixa", "brevio::GridView"},
        {"grdNGAAlvo", "brevio::GridView"}, {"cxGrid1", "brevio::GridView"},
        {"cxGrid2", "brevio::GridView"}, {"cxGrid3", "brevio::GridView"},
        {"grdDocumentosEncontrados", "QSplitter"},
        {"gtvPrincipal", "QTableView"}, {"gtvRespAutomatica", "QTableView"}, {"gtvAcessVeic", "QTableView"},
        {"gtvDocumentosEncontrados", "QTableView"}, {"gtvEventosDoc", "QTableView"},
        {"gtvOcorrenciaBaixa", "QTableView"}, {"gtvNGAAlvo", "QTableView"},
        {"cxGridDBTableView1", "QTableView"}, {"cxGridDBTableView2", "QTableView"},
        {"cxGridDBTableView3", "QTableView"},
        {"grbDescricaoBasica", "QGroupBox"}, {"grbDescricaoCompleta", "QGroupBox"},
    };
    for (const Case &c : cases) {
        const QObject *object = window->findChild<QObject *>(QString::fromLatin1(c.name));
        ASSERT_NE(object, nullptr) << c.name;
        // inherits() accepts subclasses too, so a widget derived from the named kind passes.
        EXPECT_TRUE(object->inherits(c.kind)) << c.name << " is " << object->metaObject()->className();
    }
    EXPECT_EQ(window->windowTitle(), "Brevio");
    EXPECT_EQ(child<QLabel>("cxLabel3")->text(), "Versão: 02.31224-68 (Pollywogs)");
    EXPECT_EQ(child<QToolButton>("cxButton1")->text(), "Trocar");
}

// For each tab set, checks the page objects and titles in index order and that the first page is
// current at start.
TEST_F(LayoutTest, TabSetsHoldTheirPagesInOrder)
{
    struct Case {
        const char *tabSet;
        std::vector<std::pair<const char *, const char *>> pages;
    };
    const Case cases[] = {
        {"pgcInformacoes",
         {{"cxTabSheet2", "Eventos da viagem"},
          {"cxTabSheet3", "Histórico CMD / Mensagens / Check Point"},
          {"tabInformacaoRegra", "Informações sobre regra de GR"}}},
        {"pgcPrincipal",
         {{"tabRespAutomatica", "Resposta automática"},
          {"tabBaixaDocumentos", "Baixa de documento"},
          {"tabInfAlvo", "Informações sobre Alvo"}}},
        {"pgcSitRespAuto",
         {{"tabExecucaoRespAuto", "Situação da execução"}, {"tabAcessVeic", "Acessório do veículo"}}},
        {"pgcDetalheBaixa",
         {{"cxTabSheet1", "Documentos encontrados no evento"},
          {"tabDivergenciaDoc", "O que ocorreu neste evento?"}}},
    };
    for (const Case &c : cases) {
        auto *tabs = child<QTabWidget>(c.tabSet);
        ASSERT_NE(tabs, nullptr);
        // The count is asserted first so the index loop below never reads past c.pages.
        ASSERT_EQ(tabs->count(), int(c.pages.size())) << c.tabSet;
        for (int i = 0; i < tabs->count(); ++i) {
            EXPECT_EQ(tabs->widget(i)->objectName(), QString::fromLatin1(c.pages[i].first)) << c.tabSet;
            // fromUtf8 because the titles carry accented letters.
            EXPECT_EQ(tabs->tabText(i), QString::fromUtf8(c.pages[i].second)) << c.tabSet;
        }
        EXPECT_EQ(tabs->currentIndex(), 0) << c.tabSet;
    }
}

// The detail tab set is shown but disabled at start, while the main grid is already enabled.
TEST_F(LayoutTest, DetailTabsAreShownButDisabledAtStart)
{
    auto *details = child<QTabWidget>("pgcPrincipal");
    EXPECT_TRUE(details->isVisible());
    EXPECT_FALSE(details->isEnabled());
    EXPECT_TRUE(child("grdPrincipal")->isEnabled());
}

TEST_F(LayoutTest, TopBarAndUpperPaneHaveTheirDesignSizes)
{
    // Exact design heights in pixels; any layout or margin change shifts them.
    EXPECT_EQ(child("Panel1")->height(), 47);
    EXPECT_EQ(child("Panel10")->height(), 48);
    EXPECT_EQ(child("Panel9")->height(), 387);
    EXPECT_EQ(child<QSplitter>("Splitter1")->handleWidth(), 3);
    for (const char *name : {"btnPesquisar", "btnPesquisaHist", "btnHelpRespAuto", "btnSair"})
        EXPECT_EQ(child(name)->size(), QSize(42, 42)) << name;
    auto *domainLabel = child("lblDominioAtual");
    // 24 is about half of Panel1's 47-pixel height.
    EXPECT_GE(domainLabel->geometry().top(), 24) << "in the strip's lower half";
}

// Drags the splitter handle up and down past both limits. Neither pane may shrink below 300 pixels
// or collapse.
TEST_F(LayoutTest, SplitterKeepsBothPanesAtLeast300PixelsHigh)
{
    auto *splitter = child<QSplitter>("Splitter1");
    QWidget *handle = splitter->handle(1);
    QWidget *upper = child("Panel9");
    QWidget *lower = child("pgcPrincipal");
    EXPECT_EQ(handle->cursor().shape(), Qt::SizeVerCursor);

    // The handle moves with the drag, so each drag starts from where it lies now.
    int heightWhileDragging = 0;
    // Presses one pixel below the handle's top edge, moves by dy, and reads the upper pane's
    // height before release, so it tests that the panes resize during the drag, not only on
    // release.
    const auto drag = [&](int dy) {
        // A y of 1 keeps the grip inside the 3-pixel handle.
        const QPoint grip(handle->width() / 2, 1);
        QTest::mousePress(handle, Qt::LeftButton, {}, grip);
        QTest::mouseMove(handle, grip + QPoint(0, dy));
        heightWhileDragging = upper->height();
        QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(0, dy));
    };

    const int start = upper->height();
    drag(-40);
    EXPECT_NEAR(heightWhileDragging, start - 40, 1) << "the panes follow the bar while it is dragged";
    EXPECT_NEAR(upper->height(), start - 40, 1);

    // Dragging 500 pixels up goes beyond the limit, so the upper pane stops at exactly 300 instead
    // of collapsing.
    drag(-500);
    EXPECT_EQ(upper->height(), 300);
    EXPECT_TRUE(upper->isVisible());

    // 1000 pixels down pushes against the lower limit, where pgcPrincipal stops at 300.
    drag(+1000);
    EXPECT_EQ(lower->height(), 300);
    EXPECT_TRUE(lower->isVisible());
    EXPECT_FALSE(splitter->childrenCollapsible());
}

TEST_F(LayoutTest, ANarrowWindowKeepsTheBarsControlsApart)
{
    window->showNormal();
    window->resize(600, 700);
    // qWait(0) lets pending events run so the layout applies the resize before geometry is read.
    QTest::qWait(0);
    QWidget *bar = child("Panel1");
    // If the window were narrower than the bar's minimum, the bar would be clipped and the
    // positions below would mean nothing.
    ASSERT_GE(window->width(), bar->minimumWidth()) << "the window is no narrower than its bar";
    const auto inBar = [&](const char *name) {
        QWidget *w = child(name);
        // Maps each control's rectangle into bar coordinates so controls in nested panels compare
        // on one axis.
        return QRect(w->mapTo(bar, QPoint(0, 0)), w->size());
    };
    auto *version = child<QLabel>("cxLabel3");
    // Works out where the version text itself is drawn: its advance width, aligned inside the
    // label's rectangle by the label's alignment. The label's box may reach further left than its
    // text.
    const QRect versionText = QStyle::alignedRect(Qt::LeftToRight, version->alignment(),
        QSize(version->fontMetrics().horizontalAdvance(version->text()), version->height()), inBar("cxLabel3"));
    // The left group ends at cxButton1, and both the version text and the restore button must
    // start to its right.
    const int leftEnd = inBar("cxButton1").right();
    EXPECT_LT(leftEnd, versionText.left());
    EXPECT_LT(leftEnd, inBar("btnRestaurarLayout").left());
}

TEST_F(LayoutTest, RightAnchoredControlsFollowTheRightEdgeOfAWideWindow)
{
    window->resize(1900, 800);
    QTest::qWait(0);
    QWidget *bar = child("Panel1");
    ASSERT_EQ(bar->width(), window->width());
    auto *exit = child("btnSair");
    auto *help = child("btnHelpRespAuto");
    auto *version = child<QLabel>("cxLabel3");

    // The exit button keeps a 4-pixel gap to the bar's right edge at a width of 1900.
    EXPECT_EQ(exit->geometry().right(), bar->width() - 4);
    EXPECT_LT(help->geometry().right(), exit->geometry().left());
    // Help sits within the last 100 pixels, showing that it follows the right edge rather than
    // staying at its left position.
    EXPECT_GT(help->geometry().left(), bar->width() - 100);
    EXPECT_LT(version->geometry().right(), help->geometry().left());
    // The version label keeps its fixed width of 206 and aligns its text right, so the text also
    // hugs the help button.
    EXPECT_EQ(version->width(), 206);
    EXPECT_TRUE(version->alignment() & Qt::AlignRight);

    // These controls keep their left positions: at a width of 1900 every one ends before x = 800.
    const char *leftAnchored[] = {"edtViagem", "edtVeiculo", "edtDataInicial", "edtDataFinal",
                                  "cmbDominios", "cxButton1"};
    int widest = 0;
    for (const char *name : leftAnchored) {
        EXPECT_LT(child(name)->geometry().right(), 800) << name;
        widest = std::max(widest, child(name)->width());
    }
    // The domain combo must be the widest of the left group.
    EXPECT_EQ(child("cmbDominios")->width(), widest);
}

TEST_F(LayoutTest, TooltipsOnTheThreeSearchAndSwitchButtonsOnly)
{
    struct Case {
        const char *button;
        const char *tooltip;
    };
    const Case cases[] = {{"btnPesquisar", "Pesquisar registro"}, {"btnPesquisaHist", "Pesquisar"},
                          {"cxButton1", "Trocar domínio"}, {"btnSair", ""}, {"btnHelpRespAuto", ""}};
    for (const Case &c : cases)
        EXPECT_EQ(child(c.button)->toolTip(), QString::fromUtf8(c.tooltip)) << c.button;

    // and the sign of a session in the clear, which says what it means only there
    const QStringList withTooltip = {"btnPesquisar", "btnPesquisaHist", "cxButton1", "imgSemCriptografia"};
    // Every other widget in the window must have an empty tooltip, so any new tooltip needs adding
    // to withTooltip.
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!withTooltip.contains(w->objectName())) {
            EXPECT_TRUE(w->toolTip().isEmpty()) << w->objectName().toStdString();
        }
    }
}

TEST_F(LayoutTest, TabKeyWalksTheTopBarInItsOrder)
{
    const char *order[] = {"edtViagem", "edtVeiculo", "edtDataInicial", "edtDataFinal",
                           "cmbDominios", "cxButton1", "btnSair", "btnHelpRespAuto"};
    // Focus starts in the trip field; each pass checks the focus owner and then presses Tab.
    child("edtViagem")->setFocus();
    for (const char *name : order) {
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        // A date editor hands the focus to its inner line edit.
        QWidget *focused = QApplication::focusWidget();
        // Climbs to the nearest ancestor with an object name, so the unnamed inner editor of a
        // date field reports as edtDataInicial or edtDataFinal.
        while (focused && focused->objectName().isEmpty())
            focused = focused->parentWidget();
        EXPECT_EQ(focused->objectName().toStdString(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    // The layout's restore button is outside the described order: Tab never stops on it.
    for (int i = 0; i < 80; ++i) {
        // 80 further presses give the focus chain room to come round again; the message tells
        // after how many presses the restore button took focus.
        ASSERT_NE(QApplication::focusWidget(), child("btnRestaurarLayout")) << "after " << i << " more Tabs";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(LayoutTest, ExitButtonClosesTheWindow)
{
    // A click on the exit button must leave the window hidden.
    QTest::mouseClick(child("btnSair"), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace brevio::test
