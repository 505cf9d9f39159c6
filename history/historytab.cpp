/*
 * Builds the history tab's widgets and binds them to the checkpoint dataset. The constructor gives
 * the dataset its fields, wraps it in a DataSetModel, creates the search action, and then calls
 * BuildLayout. BuildLayout builds the list area and calls BuildFilterBar and BuildStatePanel. Only
 * after that are the kind check boxes connected to the update handler. The grid shows rows through
 * a NewestFirstModel over that model, while the memos, the radio group and the text editors are
 * bound to the dataset itself by field name.
 */
#include "history/historytab.h"

#include "controls/buttons.h"
#include "controls/dbcontrols.h"
#include "controls/layoutkit.h"
#include "controls/lookwidgets.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "grid/columnfill.h"
#include "grid/gridcolumns.h"
#include "grid/gridview.h"
#include "grid/newestfirst.h"
#include "history/historyfields.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace brevio {

namespace {
// Creates a titled group box with a flat layout and 4-pixel margins, so the memo lambda below can
// add its editor through box->layout().
QGroupBox *framedBox(const char *name, const char *title, QWidget *parent)
{
    auto *box = new QGroupBox(QString::fromUtf8(title), parent);
    box->setObjectName(QString::fromLatin1(name));
    flatLayout(box)->setContentsMargins(4, 4, 4, 4);
    return box;
}

// One row of the state column: the editor's object name, the label's object name, the caption
// shown, and the dataset field the editor is bound to.
struct StateEditor { const char *name; const char *label; const char *caption; const char *field; };

// The current row's dates and operators, top to bottom under the state; all in upper case.
constexpr StateEditor stateEditors[] = {
    {"cxDBTextEdit4", "lblDtConfirmacao", "Dt. confirmação", "DTCONF"},
    {"cxDBTextEdit5", "lblDtCriacao", "Dt. criação", "DTCRIACAO"},
    {"cxDBTextEdit6", "lblDtEnvio", "Dt. envio", "DTENVIADO"},
    {"cxDBTextEdit7", "lblDtRecebimento", "Dt. recebimento", "DTRECEB"},
    {"cxDBTextEdit8", "lblOperadorBaixa", "Operador baixa", "DSOPBAIXA"},
    {"cxDBTextEdit9", "lblOperadorCriacao", "Operador criação", "DSOPINCL"},
};
} // namespace

HistoryTab::HistoryTab(TVantClientDataSet *cdsCheckPoint, CriteriaSource *criteria, QWidget *parent)
    : QWidget(parent), cdsCheckPoint(cdsCheckPoint), m_criteria(criteria)
{
    setObjectName(QStringLiteral("cxTabSheet3"));
    // The action must exist before BuildLayout, because BuildFilterBar hands it to the search
    // button.
    actPesquisarCheckPoint = newAction(QStringLiteral("actPesquisarCheckPoint"), QString(),
                                       QStringLiteral("Pesquisar"), pictures::search, this);
    // The fields are set before BuildLayout, which looks columns up by field name through
    // dtsCheckPoint.
    cdsCheckPoint->setFields(historyFields());
    dtsCheckPoint = new DataSetModel(cdsCheckPoint, this);
    dtsCheckPoint->setObjectName(QStringLiteral("dtsCheckPoint"));
    BuildLayout();

    connect(actPesquisarCheckPoint, &QAction::triggered, this, &HistoryTab::actPesquisarCheckPointExecute);
    // Connected only after BuildLayout has filled m_kindBoxes. Each toggle re-evaluates whether
    // the search may start.
    for (QCheckBox *box : m_kindBoxes)
        connect(box, &QCheckBox::toggled, this, &HistoryTab::actPesquisarCheckPointUpdate);
    // Run once so the action's enabled state matches the checkedAtStart values before any box is
    // toggled.
    actPesquisarCheckPointUpdate();
}

void HistoryTab::BuildLayout()
{
    Panel5 = new Panel(QStringLiteral("Panel5"), this);
    Panel6 = new Panel(QStringLiteral("Panel6"), this);
    // The state column keeps 168 pixels; Panel5 is added with stretch 1, so all other width goes
    // to the list.
    Panel6->setFixedWidth(168);
    QBoxLayout *columns = flatLayout(this, false);
    columns->addWidget(Panel5, 1);
    columns->addWidget(Panel6);

    // Needs Panel5 as Panel8's parent, and Panel8 must exist before it is added to the list layout
    // below.
    BuildFilterBar();

    auto *body = new QWidget(Panel5);
    body->setObjectName(QStringLiteral("pnlHistoricoCorpo"));
    cxGrid1 = new GridView(QStringLiteral("cxGrid1"), QStringLiteral("cxGridDBTableView1"), body);
    cxGrid1->setFooterVisible(true);
    cxGridDBTableView1 = cxGrid1->view();
    // Newest first in the grid itself, whatever order the rows come in; the operator sorts nothing.
    cxGrid1->setModel(new NewestFirstModel(dtsCheckPoint, QStringLiteral("DTEVENTO"), this));
    dtsCheckPoint->attachSelection(cxGridDBTableView1->selectionModel());
    // Sorting is off and the header cannot be clicked, so the NewestFirstModel order is the only
    // one the grid shows.
    cxGridDBTableView1->setSortingEnabled(false);
    cxGridDBTableView1->horizontalHeader()->setSectionsClickable(false);
    std::vector<GridColumn> shown;
    std::vector<ColumnFill::Section> shares;
    for (const ShareColumn &c : historyColumns()) {
        shown.push_back({c.name, c.field, true, true, 0}); // the fill below hands out the widths
        // shown and shares are filled in the same order from historyColumns(). Each share is
        // paired with the dataset model's column for that field.
        shares.push_back({dtsCheckPoint->columnOf(QLatin1String(c.field)), double(c.share)});
    }
    applyGridColumns(*cxGridDBTableView1, *dtsCheckPoint, shown);
    new ColumnFill(cxGridDBTableView1, std::move(shares));

    Panel7 = new Panel(QStringLiteral("Panel7"), body);
    Panel7->setFixedWidth(247);
    grbDescricaoBasica = framedBox("grbDescricaoBasica", " Descrição básica ", Panel7);
    // The basic description keeps 120 pixels; the full description is added with stretch 1 and
    // takes the remaining height.
    grbDescricaoBasica->setFixedHeight(120);
    grbDescricaoCompleta = framedBox("grbDescricaoCompleta", " Descrição completa ", Panel7);
    // Creates a memo inside box, binds it to field on the dataset, and adds it to the layout that
    // framedBox gave the box.
    const auto memo = [this](QGroupBox *box, const char *name, const char *field) {
        auto *m = new TVantDBMemo(QLatin1String(name), box);
        m->bind(cdsCheckPoint, QLatin1String(field));
        box->layout()->addWidget(m);
        return m;
    };
    VantDBMemo1 = memo(grbDescricaoBasica, "VantDBMemo1", "DSDESC");
    VantDBMemo2 = memo(grbDescricaoCompleta, "VantDBMemo2", "DSLONG");
    QBoxLayout *text = flatLayout(Panel7);
    text->addWidget(grbDescricaoBasica);
    text->addWidget(grbDescricaoCompleta, 1);

    QBoxLayout *row = flatLayout(body, false);
    row->addWidget(cxGrid1, 1);
    row->addWidget(Panel7);
    QBoxLayout *list = flatLayout(Panel5);
    list->addWidget(Panel8);
    list->addWidget(body, 1);

    // Built last; it only fills Panel6, which is already placed in the outer row.
    BuildStatePanel();
}

void HistoryTab::BuildFilterBar()
{
    Panel8 = new Panel(QStringLiteral("Panel8"), Panel5);
    Panel8->setFixedHeight(49);
    auto *boxes = new QGridLayout;
    boxes->setContentsMargins(0, 0, 0, 0);
    boxes->setHorizontalSpacing(18);
    boxes->setVerticalSpacing(2);
    // Each box goes to the grid cell given by k.row and k.column. m_kindBoxes keeps the order of
    // kindBoxes(), which the update and search handlers rely on when they match the two by index.
    for (const KindBox &k : kindBoxes()) {
        auto *box = new QCheckBox(QString::fromUtf8(k.caption), Panel8);
        box->setObjectName(QLatin1String(k.name));
        box->setChecked(k.checkedAtStart);
        boxes->addWidget(box, k.row, k.column);
        m_kindBoxes.push_back(box);
    }
    btnPesquisaHist = pictureButton(QStringLiteral("btnPesquisaHist"), Panel8, actPesquisarCheckPoint);
    QBoxLayout *bar = flatLayout(Panel8, false);
    bar->setContentsMargins(8, 3, 3, 3);
    bar->setSpacing(18);
    bar->addLayout(boxes);
    bar->addWidget(btnPesquisaHist);
    bar->addStretch(1);

    // The boxes column by column, the button after the first five, "NC's" last.
    QWidget *previous = m_kindBoxes.front();
    // m_kindBoxes must not be empty here, since front() and back() need a box. When i reaches the
    // last index, the button takes the last box's place. With six boxes, the chain is b0 through
    // b4, then the button; the last box is reached only by the call after the loop.
    for (size_t i = 1; i < m_kindBoxes.size(); ++i) {
        QWidget *next = i + 1 == m_kindBoxes.size() ? static_cast<QWidget *>(btnPesquisaHist) : m_kindBoxes[i];
        setTabOrder(previous, next);
        previous = next;
    }
    setTabOrder(btnPesquisaHist, m_kindBoxes.back());
}

void HistoryTab::BuildStatePanel()
{
    QBoxLayout *column = flatLayout(Panel6);
    column->setContentsMargins(6, 4, 6, 4);
    column->setSpacing(2);
    cxDBRadioGroup1 = new DBRadioGroup(QStringLiteral("cxDBRadioGroup1"), QStringLiteral(" Situação "), commandStates(),
                                       Panel6);
    // The radio group offers the choices from commandStates() and is bound to FLSITUACAO.
    cxDBRadioGroup1->bind(cdsCheckPoint, QStringLiteral("FLSITUACAO"));
    column->addWidget(cxDBRadioGroup1);
    // For each entry, in table order: a 4-pixel gap, a label named e.label, and a DBTextEdit bound
    // to e.field.
    for (const StateEditor &e : stateEditors) {
        column->addSpacing(4);
        column->addWidget(named(new QLabel(QString::fromUtf8(e.caption), Panel6), e.label));
        auto *editor = new DBTextEdit(QLatin1String(e.name), Panel6);
        editor->bind(cdsCheckPoint, QLatin1String(e.field));
        column->addWidget(editor);
    }
    // The stretch keeps the group and the editors at the top of the column.
    column->addStretch(1);
}

} // namespace brevio
