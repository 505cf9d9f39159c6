/*
 * Builds the rule tab's layout from static tables that give each control's name, caption and bound
 * field. Small helpers make a label, or a text editor bound to a field of the rule, from one table
 * row. Each section builder returns a widget parented to the page or the right panel, and
 * buildRuleView stacks them: the bar and the kind group on top, the lists at the left below them,
 * and the services, intervals and running hours at the right. All controls except the two lists
 * bind to cdsRegra, so its fields must be declared before this runs.
 */
#include "rule/ruleview.h"

#include "controls/dbcontrols.h"
#include "controls/lookwidgets.h"
#include "data/datasetmodel.h"
#include "grid/gridcolumns.h"
#include "grid/gridview.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace brevio {

namespace {
// One row of a control table: the editor's object name, its caption (UTF-8, which may hold
// accents), and the rule field it shows.
struct LabelledEdit {
    const char *name;
    const char *label;
    const char *field;
};

// Captions are decoded as UTF-8 so that texts such as "Valor inicial" or accented words show as
// written. By default the text is left-aligned and vertically centred.
QLabel *label(const char *text, QWidget *parent, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setAlignment(alignment);
    return l;
}

// The object name and the field name are ASCII, so Latin-1 is enough; the editor shows that field
// of the rule set.
DBTextEdit *edit(const char *name, const char *field, TVantClientDataSet *regra, QWidget *parent)
{
    auto *e = new DBTextEdit(QLatin1String(name), parent);
    e->bind(regra, QLatin1String(field));
    return e;
}

// A label above its editor, in cell (row, column) of grid; the label takes the row above.
void addAbove(QGridLayout *grid, int row, int column, const LabelledEdit &def, TVantClientDataSet *regra, QWidget *parent)
{
    grid->addWidget(label(def.label, parent), row, column);
    grid->addWidget(edit(def.name, def.field, regra, parent), row + 1, column);
}

// 1. The rule's bar: the name takes about half the width.
QWidget *ruleBar(QWidget *page, TVantClientDataSet *regra)
{
    static const LabelledEdit edits[] = {
        {"edtRegra", "Regra", "DSNOMEREGRA"},
        {"edtValorInicial", "Valor inicial", "VLINI"},
        {"edtValorFinal", "Valor final", "VLFIM"},
    };
    auto *bar = new Panel(QStringLiteral("pnlRegraTopo"), page);
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(6, 4, 6, 2);
    // Row 0 holds the three captions and row 1 their editors, in columns 0 to 2.
    for (int i = 0; i < 3; ++i)
        addAbove(grid, 0, i, edits[i], regra, bar);
    // Stretches of 2, 1 and 1 make four units, and the name's column gets 2 of them.
    grid->setColumnStretch(0, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return bar;
}

// 2. The kind of rule found: two rows of two.
QWidget *kindOfRule(QWidget *page, TVantClientDataSet *regra)
{
    static const LabelledEdit edits[] = {
        {"cxDBTextEdit10", "Origem", "ORIGEM"},
        {"cxDBTextEdit11", "Destino", "DESTINO"},
        {"cxDBTextEdit12", "Transportadora", "TRANSPORTADORA"},
        {"cxDBTextEdit13", "Embarcador", "EMBARCADOR"},
    };
    // The spaces around the title are part of the box's caption text.
    auto *box = new StyledGroupBox(QStringLiteral("grpTipoRegra"), QStringLiteral(" Tipo de regra encontrada "), page);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < 4; ++i)
        addAbove(grid, i / 2 * 2, i % 2, edits[i], regra, box);
    return box;
}

// 3. The two alert-type lists, each re-sortable by its one column.
QWidget *alertLists(QWidget *page, const RuleDataSets &sets)
{
    // One list's data set, object names, caption, and its single grid column (name, field, shown,
    // upper, width, in eventlist.cpp's order).
    struct List {
        TVantClientDataSet *dataSet;
        const char *labelName, *caption, *gridName, *viewName;
        GridColumn column;
    };
    // Both lists show DSTIPONCONF, 200 pixels wide; they differ only in their data set, names and
    // caption.
    const List lists[] = {
        {sets.cdsNaoGerarAlertaARisco, "lblNaoGerarAlertaARisco", "Não gerar alerta(s) - Dentro da área de risco", "cxGrid2",
         "cxGridDBTableView2", {"cxGridDBTableView2Alerta", "DSTIPONCONF", true, true, 200}},
        {sets.cdsNaoGerarAlerta, "lblNaoGerarAlerta", "Não gerar alerta(s) - Fora da área de risco", "cxGrid3",
         "cxGridDBTableView3", {"cxGridDBTableView3Alerta", "DSTIPONCONF", true, true, 200}},
    };
    auto *column = new Panel(QStringLiteral("pnlRegraListas"), page);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    for (const List &def : lists) {
        QLabel *caption = label(def.caption, column);
        caption->setObjectName(QLatin1String(def.labelName));
        auto *grid = new GridView(QLatin1String(def.gridName), QLatin1String(def.viewName), column);
        caption->setBuddy(grid->view()); // the list's caption, also where its export is named
        grid->setFooterVisible(true);
        // The model and the proxy are parented to the grid, so they are deleted with it.
        auto *model = new DataSetModel(def.dataSet, grid);
        // The server's order until the operator sorts by the column.
        auto *sorted = new QSortFilterProxyModel(grid);
        sorted->setSourceModel(model);
        // Sorting compares the EditRole data the model returns, without regard to case and
        // following the locale's order.
        sorted->setSortRole(Qt::EditRole);
        sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
        sorted->setSortLocaleAware(true);
        grid->setModel(sorted);
        // The columns are applied against the source model, one column through a one-element span;
        // the proxy only reorders rows, so its column indices are the same.
        applyGridColumns(*grid->view(), *model, std::span(&def.column, 1));
        QHeaderView *header = grid->view()->horizontalHeader();
        header->setStretchLastSection(true);
        // Section -1 means no column is sorted. Enabling sorting afterwards sorts by that
        // indicator, so the rows stay in the server's order; if the order of these two lines were
        // reversed, the list could open already sorted.
        header->setSortIndicator(-1, Qt::AscendingOrder);
        grid->view()->setSortingEnabled(true);
        layout->addWidget(caption);
        // A stretch of 1 gives the grid the spare height, while the caption keeps its natural
        // height.
        layout->addWidget(grid, 1);
    }
    return column;
}

// A service row is a bound check box, a caption over a bound editor, or one part of the shared
// bait line.
enum class Item { Check, Edit, Bait };

// Where and how one service control is placed; indented rows are the sub-options under a Cadastro
// check box.
struct ServiceItem {
    Item kind;
    int column;       ///< 0 left, 1 middle, 2 right, 3 the bottom line
    bool indented;
    const char *name;
    const char *caption;
    const char *field;
};

// In order of place, top to bottom within each column; the two bait rows make one line.
constexpr ServiceItem serviceItems[] = {
    {Item::Check, 0, false, "cxDBCheckBox1", "Cadastro de agente", "CADASTROAGENTE"},
    {Item::Check, 0, false, "cxDBCheckBox2", "Cadastro de ajudantes", "CADASTROAJUDANTE"},
    {Item::Check, 0, false, "cxDBCheckBox3", "Cadastro de veículo", "CADASTROVEICULO"},
    {Item::Check, 0, true, "cxDBCheckBox4", "Frota", "VEICULOFROTA"},
    {Item::Check, 0, true, "cxDBCheckBox5", "Agregado", "VEICULOAGREGADO"},
    {Item::Check, 0, true, "cxDBCheckBox6", "Terceiro", "VEICULOTERCEIRO"},
    {Item::Check, 0, false, "cxDBCheckBox7", "Cadastro de motorista", "CADASTROMOTORISTA"},
    {Item::Check, 0, true, "cxDBCheckBox8", "Funcionário", "MOTORISTAFUNCIONARIO"},
    {Item::Check, 0, true, "cxDBCheckBox9", "Agregado", "MOTORISTAAGREGADO"},
    {Item::Check, 0, true, "cxDBCheckBox10", "Terceiro", "MOTORISTATERCEIRO"},
    {Item::Edit, 1, false, "cxDBTextEdit14", "Rastreamento", "DSTPRASTREAMENTO"},
    {Item::Check, 1, false, "cxDBCheckBox11", "Rota", "ROTA"},
    {Item::Check, 1, false, "cxDBCheckBox12", "Cerca eletrônica", "CERCAELETRONICA"},
    {Item::Check, 1, false, "cxDBCheckBox14", "Escolta", "ESCOLTA"},
    {Item::Check, 1, false, "cxDBCheckBox13", "Isca", "ISCA"},
    {Item::Bait, 1, false, "cxDBTextEdit15", "Exige o mínimo de ", "EXIGEMINISCA"},
    {Item::Bait, 1, false, "cxDBTextEdit16", "e deve", "ISCADEVESER"},
    {Item::Check, 1, false, "cxDBCheckBox15", "Comboio", "COMBOIO"},
    {Item::Check, 1, false, "cxDBCheckBox16", "Não requer carreta", "NAOREQUERCARRETA"},
    {Item::Check, 2, false, "cxDBCheckBox17", "Monitoração por telefone", "MONITORACAOTELEFONE"},
    {Item::Check, 2, false, "cxDBCheckBox18", "Viagem logística", "VIAGEMLOGISTICA"},
    {Item::Check, 2, false, "cxDBCheckBox19", "Viagem de escolta", "VIAGEMESCOLTA"},
    {Item::Edit, 3, false, "cxDBTextEdit17", "Operação Zentrova", "OPERACAOZENTROVA"},
    {Item::Edit, 3, false, "cxDBTextEdit18", "Operação do cliente", "DSOPERACAOCLI"},
};

// Three vertical columns fill row 0 of the box's grid, and a second grid spans row 1 for the
// bottom line. serviceItems is walked in its own order, so each item lands below the one listed
// before it in the same column.
QWidget *services(QWidget *parent, TVantClientDataSet *regra)
{
    auto *box = new StyledGroupBox(QStringLiteral("grpServicos"), QStringLiteral(" Serviços "), parent);
    auto *grid = new QGridLayout(box);
    QVBoxLayout *columns[3];
    for (int c = 0; c < 3; ++c) {
        columns[c] = new QVBoxLayout;
        columns[c]->setSpacing(2);
        grid->addLayout(columns[c], 0, c);
    }
    auto *bottom = new QGridLayout;
    // Row 1, column 0, one row high and three columns wide.
    grid->addLayout(bottom, 1, 0, 1, 3);
    // Made by the first Bait item and reused by every later one, so both bait rows share a single
    // line. Because the table is in order, that line sits in the middle column just below the Isca
    // check box.
    QHBoxLayout *baitLine = nullptr;
    // Counts the bottom-line editors: Operação Zentrova takes column 0 and Operação do cliente
    // column 1.
    int bottomColumn = 0;
    // In pixels; used for the vehicle and driver sub-options.
    constexpr int indent = 18;
    for (const ServiceItem &item : serviceItems) {
        switch (item.kind) {
        case Item::Check: {
            auto *check = new DBCheckBox(QLatin1String(item.name), QString::fromUtf8(item.caption), box);
            check->bind(regra, QLatin1String(item.field));
            auto *row = new QHBoxLayout;
            row->addSpacing(item.indented ? indent : 0);
            row->addWidget(check);
            columns[item.column]->addLayout(row);
            break;
        }
        case Item::Edit:
            // Column 3 is the bottom grid, with the caption above the editor. The other columns
            // stack the caption and then the editor.
            if (item.column == 3) {
                addAbove(bottom, 0, bottomColumn++, {item.name, item.caption, item.field}, regra, box);
            } else {
                columns[item.column]->addWidget(label(item.caption, box));
                columns[item.column]->addWidget(edit(item.name, item.field, regra, box));
            }
            break;
        case Item::Bait:
            if (!baitLine) {
                baitLine = new QHBoxLayout;
                columns[item.column]->addLayout(baitLine);
            }
            baitLine->addWidget(label(item.caption, box));
            // With a stretch of 1 the editor takes the line's spare width, and the two captions
            // keep their natural width.
            baitLine->addWidget(edit(item.name, item.field, regra, box), 1);
            break;
        }
    }
    // A final stretch in each column keeps its items packed at the top.
    for (QVBoxLayout *c : columns) c->addStretch();
    return box;
}

// Three rows, each a right-aligned caption, the bound editor, and the word "minutos".
QWidget *signalIntervals(QWidget *parent, TVantClientDataSet *regra)
{
    static const LabelledEdit edits[] = {
        {"cxDBTextEdit19", "Intervalo p/ área de risco:", "INTERVALOAREARISCO"},
        {"cxDBTextEdit20", "Intervalo p/ área normal:", "INTERVALONORMAL"},
        {"cxDBTextEdit21", "Intervalo p/ veículo bloqueado:", "INTERVALOBLOQUEADO"},
    };
    auto *box = new StyledGroupBox(QStringLiteral("grpIntervaloSinal"), QStringLiteral(" Intervalo de sinal "), parent);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(label(edits[i].label, box, Qt::AlignRight | Qt::AlignVCenter), i, 0);
        grid->addWidget(edit(edits[i].name, edits[i].field, regra, box), i, 1);
        grid->addWidget(label("minutos", box), i, 2);
    }
    return box;
}

QWidget *runningHours(QWidget *parent, TVantClientDataSet *regra)
{
    static const LabelledEdit edits[] = {
        {"cxDBTimeEdit1", "Hora inicial: ", "HORAINICIALRODAR"},
        {"cxDBTimeEdit2", "Hora final: ", "HORAFIMRODAR"},
    };
    // Two rows of a caption and a time editor bound to the rule's start and end hours.
    auto *box = new StyledGroupBox(QStringLiteral("grpIntervaloRodar"), QStringLiteral(" Intervalo para rodar "), parent);
    auto *grid = new QGridLayout(box);
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(label(edits[i].label, box, Qt::AlignRight | Qt::AlignVCenter), i, 0);
        auto *time = new DBTimeEdit(QLatin1String(edits[i].name), box);
        time->bind(regra, QLatin1String(edits[i].field));
        grid->addWidget(time, i, 1);
    }
    // The empty row 2 takes the spare height, so the two rows stay at the top of the box.
    grid->setRowStretch(2, 1);
    return box;
}
} // namespace

// The right panel puts the services across both grid columns of row 0, then the intervals and
// running hours side by side in row 1. Below the top sections, the lists and the right panel share
// the width 1 to 2, so the lists get a third of it.
void buildRuleView(QWidget *page, const RuleDataSets &sets)
{
    auto *right = new Panel(QStringLiteral("pnlRegraServicos"), page);
    auto *rightLayout = new QGridLayout(right);
    rightLayout->setContentsMargins(0, 4, 4, 4);
    rightLayout->addWidget(services(right, sets.cdsRegra), 0, 0, 1, 2);
    rightLayout->addWidget(signalIntervals(right, sets.cdsRegra), 1, 0);
    rightLayout->addWidget(runningHours(right, sets.cdsRegra), 1, 1);
    // The empty row 2 takes the panel's spare height, so the groups stay at the top.
    rightLayout->setRowStretch(2, 1);

    auto *below = new QHBoxLayout;
    below->addWidget(alertLists(page, sets), 1);
    below->addWidget(right, 2);

    // A widget holds a single layout, and this one is installed on the page, so the page must not
    // have a layout yet.
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ruleBar(page, sets.cdsRegra));
    layout->addWidget(kindOfRule(page, sets.cdsRegra));
    // A stretch of 1 gives the lists and services all the height the two top sections leave.
    layout->addLayout(below, 1);
}

} // namespace brevio
