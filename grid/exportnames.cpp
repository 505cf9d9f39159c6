/*
 * Builds the names an export is offered under. A grid's caption is found from the widgets around
 * its view. That caption is turned into a worksheet name, or joined with the search's subject into
 * a file name. Empty parts are dropped, and refused characters become '-'.
 */
#include "grid/exportnames.h"

#include "data/clientdataset.h"
#include "data/datasetmodel.h"
#include "data/searchkey.h"

#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>

namespace brevio {

namespace {

// Spreadsheets refuse longer worksheet names.
constexpr int sheetNameMax = 31;

/// The parts that are there, joined into a name that any file system takes.
QString fileNameOf(const QStringList &parts)
{
    // Windows' refused file-name characters plus every control character, so the name holds on any
    // file system.
    static const QRegularExpression refused(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QStringList present;
    for (const QString &part : parts)
        if (!part.isEmpty())
            present << part;
    // Replacing after joining also cleans the separators' neighbours; for example {"", "A/B"}
    // gives "A-B" and {"Viagem 1001", "Passageiros"} gives "Viagem 1001 - Passageiros";
    // simplified() collapses runs of whitespace.
    const QString name = present.join(QStringLiteral(" - ")).replace(refused, QStringLiteral("-")).simplified();
    return name.isEmpty() ? QStringLiteral("Brevio") : name;
}

} // namespace

QString gridCaption(const QWidget &view)
{
    // Buddies are searched across the whole window, because a label need not share the view's
    // parent; the first match wins, with its '&' mnemonic marker removed.
    for (const QLabel *label : view.window()->findChildren<QLabel *>())
        if (label->buddy() == &view)
            return label->text().remove(QLatin1Char('&'));
    for (const QWidget *w = view.parentWidget(); w; w = w->parentWidget()) {
        if (const auto *box = qobject_cast<const QGroupBox *>(w); box && !box->title().isEmpty())
            return box->title().remove(QLatin1Char('&'));
        // A tab widget keeps its pages inside an internal stacked widget, so a page's grandparent
        // is the tab widget itself.
        const QWidget *stack = w->parentWidget();
        const auto *tabs = stack && qobject_cast<const QStackedWidget *>(stack)
                               ? qobject_cast<const QTabWidget *>(stack->parentWidget())
                               : nullptr;
        if (tabs && tabs->indexOf(const_cast<QWidget *>(w)) >= 0)
            return tabs->tabText(tabs->indexOf(const_cast<QWidget *>(w))).remove(QLatin1Char('&'));
    }
    return {};
}

QString sheetName(const QString &caption)
{
    static const QRegularExpression refused(QStringLiteral("[\\[\\]:*?/\\\\]"));
    // Trimmed again after the cut, so that 31 characters ending in a space do not keep it.
    const QString name = QString(caption).replace(refused, QStringLiteral("-")).simplified().left(sheetNameMax).trimmed();
    return name.isEmpty() ? QStringLiteral("Planilha1") : name;
}

QString searchFileName(const TVantClientDataSet &searched, const QString &caption)
{
    return fileNameOf({SearchKey::of(searched).fileSubject(), caption});
}

QString exportFileName(const QTableView &view)
{
    // Null when the view's model is not over a data set; the name is then the caption alone.
    const DataSetModel *model = DataSetModel::behind(view.model());
    return fileNameOf({model ? SearchKey::of(*model->dataSet()).fileSubject() : QString(), gridCaption(view)});
}

} // namespace brevio
