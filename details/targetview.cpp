/*
 * Builds the target page's widgets into a given page: a top panel with three labelled editors, a
 * grid of suppressed alert types, and a coordinates panel with three more editors. addRow lays out
 * each trio as labels over editors in equal-width columns, and binds each editor to one field of
 * the target data set. The grid owns its model. The lower row gives the grid one part of the width
 * and the coordinates two.
 */
#include "details/targetview.h"

#include "controls/dbcontrols.h"
#include "controls/lookwidgets.h"
#include "data/datasetmodel.h"
#include "grid/gridcolumns.h"
#include "grid/gridview.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

namespace brevio {

namespace {
// One editor's label name, caption, editor name and bound field, as addRow reads them.
struct TargetEdit {
    const char *labelName;
    const char *label;
    const char *name;
    const char *field;
};

// Each label stands above its editor, left to right.
void addRow(QWidget *parent, const TargetEdit (&edits)[3], TVantClientDataSet *alvo)
{
    auto *grid = new QGridLayout(parent);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(1);
    // Exactly three entries, matching the array size in the parameter's type.
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(QString::fromUtf8(edits[i].label), parent);
        label->setObjectName(QLatin1String(edits[i].labelName));
        auto *edit = new DBTextEdit(QLatin1String(edits[i].name), parent);
        edit->bind(alvo, QLatin1String(edits[i].field));
        grid->addWidget(label, 0, i);
        grid->addWidget(edit, 1, i);
        grid->setColumnStretch(i, 1);
    }
}

constexpr TargetEdit strip[] = {
    {"Label3", "Alvo", "cxDBTextEdit1", "NOMEALVO"},
    {"Label4", "Tipo", "cxDBTextEdit2", "DSTPALVO"},
    {"Label5", "Dt. alteração", "cxDBTextEdit3", "DTALTER"},
};
constexpr TargetEdit centre[] = {
    {"Label34", "Latitude", "cxDBTextEdit22", "VLLAT"},
    {"Label35", "Longitude", "cxDBTextEdit23", "VLLONG"},
    {"Label36", "Raio", "cxDBTextEdit24", "VLRAIO"},
};
// One column, shown in upper case and 200 wide, which the header then stretches to the grid's
// width.
constexpr GridColumn suppressed[] = {{"gtvNGAAlvoDSTIPONCONF", "DSTIPONCONF", true, true, 200}};
} // namespace

void buildTargetView(QWidget *page, TVantClientDataSet *alvo, TVantClientDataSet *ngaAlvo)
{
    auto *top = new Panel(QStringLiteral("pnlAlvoTopo"), page);
    addRow(top, strip, alvo);

    auto *grid = new GridView(QStringLiteral("grdNGAAlvo"), QStringLiteral("gtvNGAAlvo"), page);
    auto *model = new DataSetModel(ngaAlvo, grid);
    grid->setModel(model);
    model->attachSelection(grid->view()->selectionModel());
    applyGridColumns(*grid->view(), *model, suppressed);
    grid->view()->horizontalHeader()->setStretchLastSection(true);

    auto *coordinates = new Panel(QStringLiteral("pnlAlvoCoordenadas"), page);
    auto *area = new QVBoxLayout(coordinates);
    area->setContentsMargins(0, 0, 0, 0);
    auto *row = new Panel(QStringLiteral("pnlAlvoCentro"), coordinates);
    addRow(row, centre, alvo);
    area->addWidget(row);
    // The stretch keeps the centre's row at the top of the panel instead of spreading it down the
    // panel's height.
    area->addStretch();

    auto *below = new QHBoxLayout;
    below->addWidget(grid, 1);
    below->addWidget(coordinates, 2);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    // The stretch factor of 1 gives the lower row all the height the top strip leaves.
    layout->addLayout(below, 1);
}

} // namespace brevio
