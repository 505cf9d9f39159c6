/*
 * Gives a table view its context menu and key shortcuts for copying, selecting all, filtering and
 * exporting. One table drives both the menu's actions and the event filter's key matching, so a
 * key and its menu entry run the same function. Exports ask for a path through a replaceable asker
 * and then write the view's rows behind a cancellable progress dialog. Failures in writing are
 * handed to the failure report instead of propagating.
 */
#include "grid/gridactions.h"

#include "data/failurereport.h"
#include "grid/exportdialog.h"
#include "grid/exportnames.h"
#include "grid/gridcopy.h"
#include "grid/gridexport.h"
#include "grid/gridslice.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTableView>
#include <iterator>

namespace brevio {

namespace {

// One menu entry: its object name, caption, shortcut, whether a separator precedes it, and what it
// runs on the grid's actions.
struct GridActionEntry {
    const char *name;
    const char *text;
    QKeyCombination key; ///< Qt::Key_unknown: none
    bool separatorBefore;
    void (*run)(const GridActions &);
};

// The order here is the menu's order and the order in which the filter matches keys.
const GridActionEntry gridActionEntries[] = {
    {"actCopiar", "Copiar", Qt::CTRL | Qt::Key_C, false, [](const GridActions &a) { a.copy(false); }},
    {"actCopiarComCabecalhos", "Copiar com cabeçalhos", Qt::CTRL | Qt::SHIFT | Qt::Key_C, false,
     [](const GridActions &a) { a.copy(true); }},
    {"actSelecionarTudo", "Selecionar tudo", Qt::CTRL | Qt::Key_A, false, [](const GridActions &a) { a.selectAll(); }},
    {"actFiltrar", "Filtrar…", Qt::CTRL | Qt::Key_F, false, [](const GridActions &a) { a.openFilter(); }},
    {"actExportarCsv", "Exportar para CSV…", Qt::Key_unknown, true, [](const GridActions &a) { a.exportTo(false); }},
    {"actExportarExcel", "Exportar para Excel…", Qt::Key_unknown, false, [](const GridActions &a) { a.exportTo(true); }},
};

// What an export format needs from its dialog: title, suffix appended to the suggested name, and
// name filter.
struct ExportKind {
    ExportFormat format;
    const char *title;
    const char *suffix;
    const char *filter;
};

// Indexed by exportTo as excel ? 1 : 0, so CSV must stay first.
const ExportKind exportKinds[] = {
    {ExportFormat::Csv, "Exportar para CSV", ".csv", "Arquivos CSV (*.csv)"},
    {ExportFormat::Xlsx, "Exportar para Excel", ".xlsx", "Pastas de trabalho do Excel (*.xlsx)"},
};

// A function-local static, built on first use and shared by every grid.
ExportPathAsker &exportPathAsker()
{
    static ExportPathAsker asker;
    return asker;
}

} // namespace

QString askExportPath(QWidget *parent, const QString &title, const QString &suggested, const QString &filter)
{
    // An empty std::function converts to false, so clearing the asker falls through to the dialog.
    if (exportPathAsker())
        return exportPathAsker()(parent, title, suggested, filter);
    // The bare suggested name is placed in the documents folder; askSavePath falls back to home
    // when that folder does not exist.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return askSavePath(parent, title, QDir(folder).filePath(suggested), filter);
}

void setExportPathAsker(ExportPathAsker asker) { exportPathAsker() = std::move(asker); }

// Owned by the view as its QObject parent, along with the menu, so all of it goes when the view
// does.
GridActions::GridActions(QTableView *view, std::function<void()> openFilter)
    : QObject(view), m_view(view), m_menu(new QMenu(view)), m_openFilter(std::move(openFilter))
{
    m_menu->setObjectName(view->objectName() + QStringLiteral("Menu"));
    for (const GridActionEntry &entry : gridActionEntries) {
        if (entry.separatorBefore)
            m_menu->addSeparator();
        QAction *action = m_menu->addAction(QString::fromUtf8(entry.text));
        action->setObjectName(QLatin1String(entry.name));
        if (entry.key.key() != Qt::Key_unknown)
            action->setShortcut(QKeySequence(entry.key)); // shown in the menu; the keys come through the filter
        // Binds the shortcut to the menu widget, so that in the view only the event filter answers
        // these keys.
        action->setShortcutContext(Qt::WidgetShortcut);
        // The entry's function is captured by value, so the lambda needs nothing from the table
        // when it fires.
        connect(action, &QAction::triggered, this, [this, run = entry.run] { run(*this); });
    }
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    // The request's point is in viewport coordinates, hence the mapping through the viewport.
    connect(view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_view->viewport()->mapToGlobal(at)); });
    view->installEventFilter(this);
}

bool GridActions::eventFilter(QObject *watched, QEvent *event)
{
    // ShortcutOverride is handled too: accepting it makes Qt deliver the key to the view as a
    // KeyPress rather than to any application shortcut with the same keys.
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    const QKeyCombination pressed = static_cast<QKeyEvent *>(event)->keyCombination();
    // Shift+F10 opens the menu as the Menu key does, over the focused cell.
    if (pressed == QKeyCombination(Qt::SHIFT | Qt::Key_F10)) {
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            const QRect cell = m_view->visualRect(m_view->currentIndex());
            // With no current index the rectangle is invalid and the menu opens at the viewport's
            // top-left.
            m_menu->popup(m_view->viewport()->mapToGlobal(cell.isValid() ? cell.center() : QPoint()));
        }
        return true;
    }
    for (const GridActionEntry &entry : gridActionEntries) {
        // The whole combination is compared, so Ctrl+Shift+C does not run the Ctrl+C entry.
        if (entry.key.key() == Qt::Key_unknown || entry.key != pressed)
            continue;
        event->accept();
        // Actions run only on the KeyPress, so a key accepted as an override runs once, not twice.
        if (event->type() == QEvent::KeyPress)
            entry.run(*this);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The clipboard takes ownership of the mime data it is given.
void GridActions::copy(bool withCaptions) const
{
    // Without a selection the clipboard keeps what it held.
    if (QMimeData *cells = selectedCells(*m_view, withCaptions))
        QGuiApplication::clipboard()->setMimeData(cells);
}

void GridActions::selectAll() const { m_view->selectAll(); }

void GridActions::exportTo(bool excel) const
{
    const ExportKind &kind = exportKinds[excel ? 1 : 0];
    const QString title = QString::fromUtf8(kind.title);
    // A suggested name such as "Viagem 1001 - Passageiros" + ".xlsx".
    const QString path = askExportPath(m_view->window(), title, exportFileName(*m_view) + QLatin1String(kind.suffix),
                                       QString::fromUtf8(kind.filter));
    if (path.isEmpty())
        return;

    // A range of 0 to 0 shows a busy bar until the first progress call sets the real maximum.
    QProgressDialog progress(QStringLiteral("Exportando para %1…").arg(QFileInfo(path).fileName()),
                             QStringLiteral("Cancelar"), 0, 0, m_view->window());
    progress.setWindowTitle(title);
    // A dialog sized to its bar alone had its title cut by the frame ("Export… Excel").
    progress.setMinimumWidth(progress.fontMetrics().horizontalAdvance(title) + 160);
    progress.setWindowModality(Qt::WindowModal);
    // Exports finishing within 400 ms never show the dialog.
    progress.setMinimumDuration(400);
    try {
        // The callback returns false once the operator cancels, which tells exportGrid to stop and
        // leave the target as it was.
        exportGrid(GridSlice::rowsOf(*m_view), kind.format, path, [&progress](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            return !progress.wasCanceled();
        });
    } catch (...) {
        // Any exception, not only std::exception, is reported here and not rethrown, so the
        // triggering action returns normally.
        reportFailure(std::current_exception());
    }
}

} // namespace brevio
