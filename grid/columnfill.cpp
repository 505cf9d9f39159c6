#include "grid/columnfill.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>

namespace brevio {

ColumnFill::ColumnFill(QTableView *view, std::vector<Section> sections)
    : QObject(view), m_view(view), m_sections(std::move(sections))
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_viewport = view->viewport();
    m_viewport->installEventFilter(this);
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (m_fitting) return;
        for (Section &s : m_sections)
            if (s.section == section) s.share = qMax(1, width);
        // The others make room, or take it, in their own proportion.
        for (Section &s : m_sections)
            if (s.section != section) s.share = qMax(1, m_view->horizontalHeader()->sectionSize(s.section));
        fit();
    });
    fit();
}

bool ColumnFill::eventFilter(QObject *watched, QEvent *event)
{
    // Compared with the pointer kept, not asked of the view: the viewport still sends events while the view dies.
    if (watched == m_viewport && event->type() == QEvent::Resize) fit();
    return QObject::eventFilter(watched, event);
}

void ColumnFill::fit()
{
    const QScopedValueRollback<bool> fitting(m_fitting, true);
    double total = 0;
    for (const Section &s : m_sections) total += s.share;
    const int width = m_view->viewport()->width();
    if (total <= 0 || width <= 0) return;
    // Rounded at each running sum, so the widths add up to the whole.
    double before = 0;
    for (const Section &s : m_sections) {
        const int from = int(before / total * width + 0.5);
        before += s.share;
        m_view->horizontalHeader()->resizeSection(s.section, int(before / total * width + 0.5) - from);
    }
}

} // namespace brevio
