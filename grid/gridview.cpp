/*
 * Puts a grid's table view between a quick-filter line above and a footer and record navigator
 * below, and keeps them in step with the model. Every model is shown through one GridFilterModel,
 * whose filter is set from the line's text on each change; when the filter model drops its filter,
 * the line is emptied and hidden. Resets, row and layout changes of the filter model, and moves of
 * the current index refresh the counter, footer and selection summary, and give the view a current
 * row when it has none.
 */
#include "grid/gridview.h"

#include "controls/layoutkit.h"
#include "controls/styles.h"
#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "grid/gridactions.h"
#include "grid/gridfilter.h"
#include "grid/gridlook.h"
#include "grid/gridtableview.h"
#include "grid/selectionsummary.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace brevio {

GridView::GridView(const QString &gridName, const QString &viewName, QWidget *parent)
    : QWidget(parent), m_view(new GridTableView(this)), m_footer(new QLabel(this)),
      m_navigator(new QWidget(this)), m_counter(new QLabel(m_navigator)), m_summary(new QLabel(m_navigator)), m_filterLine(new QLineEdit(this)),
      m_filter(new GridFilterModel(this))
{
    setObjectName(gridName);
    m_view->setObjectName(viewName);
    m_footer->setObjectName(viewName + QStringLiteral("Footer"));
    m_navigator->setObjectName(viewName + QStringLiteral("Navigator"));
    m_counter->setObjectName(viewName + QStringLiteral("Counter"));
    m_summary->setObjectName(viewName + QStringLiteral("Resumo"));

    // Views are read-only lists with a focused row; cells are never edited.
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_view->setAlternatingRowColors(false);
    m_view->setWordWrap(false);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The grid and the filter line both report to eventFilter, which handles focus repaints,
    // Escape and the Down key.
    m_view->installEventFilter(this);
    new GridActions(m_view, [this] { openFilter(); });

    m_filterLine->setObjectName(viewName + QStringLiteral("Filtro"));
    m_filterLine->setPlaceholderText(QStringLiteral("Filtrar linhas que contenham…"));
    m_filterLine->setClearButtonEnabled(true);
    m_filterLine->installEventFilter(this);
    m_filterLine->hide();
    connect(m_filterLine, &QLineEdit::textChanged, this, &GridView::applyFilter);
    // A new result set comes unfiltered: the line goes with the filter it held.
    connect(m_filter, &GridFilterModel::filterDropped, this, [this] {
        const bool typing = m_filterLine->hasFocus();
        {
            // Blocked so that clearing does not emit textChanged into applyFilter, which would
            // reset the filter model again right after it dropped its filter.
            const QSignalBlocker quiet(m_filterLine);
            m_filterLine->clear();
        }
        m_filterLine->hide();
        // Focus moves only when the line had it, so typing does not go on into a hidden line.
        if (typing)
            m_view->setFocus(Qt::OtherFocusReason);
    });

    m_footer->setContentsMargins(6, 2, 6, 2);
    m_footer->setAutoFillBackground(true);
    m_footer->hide();

    auto *navLayout = new QHBoxLayout(m_navigator);
    navLayout->setContentsMargins(4, 2, 4, 2);
    navLayout->addWidget(m_counter);
    navLayout->addStretch();
    navLayout->addWidget(m_summary);
    m_navigator->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterLine);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_navigator);
    // Fills the bars once before any model is set; with no model the footer reads Total: 0.
    refreshBars();
}

void GridView::setModel(QAbstractItemModel *model)
{
    for (const auto &c : std::as_const(m_modelConnections))
        disconnect(c);
    m_modelConnections.clear();
    // Taken before setModel, which gives the view a new selection model without deleting the old
    // one; the old one is deleted here only when the view is its parent.
    QItemSelectionModel *previous = m_view->selectionModel();
    // The view always shows the model through the quick filter, which passes every row while it is empty.
    m_filter->setSourceModel(model);
    m_view->setModel(model ? m_filter : nullptr);
    if (previous && previous->parent() == m_view)
        delete previous;
    if (model) {
        // A change of the filter model's rows can leave the view without a current index, so a row
        // is chosen again before the bars are redrawn.
        const auto changed = [this] { keepCurrentRow(); refreshBars(); };
        m_modelConnections = {
            connect(m_filter, &QAbstractItemModel::modelReset, this, changed),
            connect(m_filter, &QAbstractItemModel::rowsInserted, this, changed),
            connect(m_filter, &QAbstractItemModel::rowsRemoved, this, changed),
            connect(m_filter, &QAbstractItemModel::layoutChanged, this, changed),
            connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    &GridView::refreshBars),
            connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                    [this] { m_summary->setText(selectionSummary(*m_view)); }),
        };
    }
    keepCurrentRow();
    refreshBars();
}

void GridView::keepCurrentRow()
{
    QAbstractItemModel *model = m_view->model();
    // Nothing is done while the view already has a current cell, or when it has no rows to choose
    // from.
    if (!model || m_view->currentIndex().isValid() || model->rowCount() == 0)
        return;
    // A result set keeps its own current record: one owner decides the row, and the view shows it. Only
    // when the filter hides that record does the first row shown become current.
    QModelIndex row = model->index(0, 0);
    // When a DataSetModel stands behind the view's model, its data set's current row is mapped to
    // the shown row; a negative current row leaves the view without one.
    if (const DataSetModel *records = DataSetModel::behind(model)) {
        const int current = records->dataSet()->currentRow();
        if (current < 0)
            return;
        if (const QModelIndex shown = DataSetModel::shownIndexOf(model, records->index(current, 0)); shown.isValid())
            row = shown;
    }
    // The whole row becomes current and selected, clearing any earlier selection.
    m_view->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void GridView::setFooterVisible(bool visible) { m_footer->setVisible(visible); }

void GridView::setNavigatorVisible(bool visible) { m_navigator->setVisible(visible); }

void GridView::setNavigatorMask(const QString &mask)
{
    // The mask's [RecordIndex] and [RecordCount] are replaced on every refresh, so a new mask
    // shows at once.
    m_mask = mask;
    refreshBars();
}

void GridView::setIndicatorVisible(bool visible) { m_view->verticalHeader()->setVisible(visible); }

void GridView::useTemplateSheet()
{
    if (!m_lookDelegate) {
        // The delegate is made once; later calls only set the palette and fonts again.
        m_lookDelegate = new GridLookDelegate(m_view);
        m_view->setItemDelegate(m_lookDelegate);
    }
    QPalette palette = m_view->palette();
    palette.setColor(QPalette::Base, QColor::fromRgb(templateStyle(GridPart::Background).background));
    m_view->setPalette(palette);
    const QFont cellFont = templateStyle(GridPart::Content).font();
    m_view->setFont(cellFont);
    // Row height is the cell font's line height plus 5 pixels, for example 13 + 5 = 18.
    m_view->verticalHeader()->setDefaultSectionSize(QFontMetrics(cellFont).height() + 5);
    // Captions elide like cells; a font given in the sheet instead would be measured with the header's
    // own and clipped mid-letter.
    m_view->horizontalHeader()->setFont(templateStyle(GridPart::Header).font());
    m_view->horizontalHeader()->setTextElideMode(Qt::ElideRight);
    m_view->horizontalHeader()->setStyleSheet(templateHeaderSheet());

    const GridStyle &footer = templateStyle(GridPart::Footer);
    QPalette footerPalette = m_footer->palette();
    footerPalette.setColor(QPalette::Window, QColor::fromRgb(footer.background));
    // The footer's text colour is taken from its palette after the new background is set in it.
    footerPalette.setColor(QPalette::WindowText, footer.text(footerPalette));
    m_footer->setPalette(footerPalette);
    m_footer->setFont(footer.font());
}

QString GridView::counterText() const { return m_counter->text(); }

QString GridView::footerText() const { return m_footer->text(); }

QString GridView::summaryText() const { return m_summary->text(); }

void GridView::refreshBars()
{
    const QAbstractItemModel *model = m_view->model();
    const int count = model ? model->rowCount() : 0;
    const QModelIndex current = m_view->currentIndex();
    // The counter is 1-based and shows 0 with no current row: current row 4 of 10 under the mask
    // "[RecordIndex] de [RecordCount]" reads "5 de 10".
    const int index = current.isValid() ? current.row() + 1 : 0;
    m_counter->setText(QString(m_mask)
                           .replace(QLatin1String("[RecordIndex]"), QString::number(index))
                           .replace(QLatin1String("[RecordCount]"), QString::number(count)));
    // While filtering, the count is of the rows shown and the source's own count follows, as in "5
    // de 10 (filtrado de 250)".
    if (m_filter->isFiltering())
        m_counter->setText(m_counter->text()
                           + QStringLiteral(" (filtrado de %1)").arg(m_filter->sourceModel()->rowCount()));
    // The footer total counts the rows shown, so it follows the filter too.
    m_footer->setText(QStringLiteral("Total: %1").arg(count));
    // Also after a new result set or a move to another column, which change no selection.
    m_summary->setText(selectionSummary(*m_view));
}

void GridView::openFilter()
{
    m_filterLine->show();
    m_filterLine->setFocus(Qt::ShortcutFocusReason);
    // Selecting the text lets a new filter be typed over the last one.
    m_filterLine->selectAll();
}

void GridView::closeFilter()
{
    // Clearing emits textChanged, so applyFilter runs with an empty text and the filter model
    // shows every row again.
    m_filterLine->clear();
    m_filterLine->hide();
    m_view->setFocus(Qt::OtherFocusReason);
}

void GridView::applyFilter(const QString &text)
{
    std::vector<int> columns;
    const QHeaderView *header = m_view->horizontalHeader();
    // Only the visible columns are searched, in the order shown; a column hidden or moved since
    // the last call makes setFilter read the rows' texts again.
    for (int visual = 0; visual < header->count(); ++visual)
        if (const int section = header->logicalIndex(visual); !header->isSectionHidden(section))
            columns.push_back(section);
    m_filter->setFilter(text, columns);
}

bool GridView::eventFilter(QObject *watched, QEvent *event)
{
    // The selection colours depend on whether the grid has the focus.
    if (watched == m_view && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        m_view->viewport()->update();
    // Escape in the filter line, or on the grid while it filters, gives every row back.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
        && (watched == m_filterLine || (watched == m_view && m_filterLine->isVisible()))) {
        // The event is consumed, so neither the view nor the line handles Escape itself.
        closeFilter();
        return true;
    }
    if (watched == m_filterLine && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        // Down in the filter line hands the focus to the grid and is consumed, leaving the filter
        // as typed.
        m_view->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

GridView *gridFilling(QWidget *page, const char *gridName, const char *viewName)
{
    auto *grid = new GridView(QString::fromLatin1(gridName), QString::fromLatin1(viewName), page);
    // The grid fills the page through the layout that flatLayout gives for it, and has the page as
    // its parent.
    flatLayout(page)->addWidget(grid);
    return grid;
}

} // namespace brevio
