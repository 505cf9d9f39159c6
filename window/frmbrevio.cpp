#include "window/frmbrevio.h"

#include "controls/messages.h"
#include "controls/statementwaiter.h"
#include "window/rememberedpieces.h"

#include <QCloseEvent>
#include <QPointer>
#include <QShowEvent>

namespace brevio {

TfrmBrevio::TfrmBrevio(const QString &configPath, const QString &layoutFolder, QWidget *parent)
    : QMainWindow(parent), chains(new Chains(&scnPrincipal, this)), cdsPrincipal(cds("Principal")),
      m_configPath(configPath)
{
    setObjectName(QStringLiteral("frmBrevio"));
    setWindowTitle(QStringLiteral("Brevio"));
    BuildLayout();
    ConnectRooms();
    FormCreate();
    m_layout = new RememberedLayout(this, rememberedPieces(*this), LayoutStore(layoutFolder));
}

TfrmBrevio::~TfrmBrevio()
{
    // Qt deletes children in the order they were made, and the result sets came first. The widgets over them (the
    // work area with its grids and their models, the track window) only point at them, so they go before.
    QList<QPointer<QWidget>> widgets;
    for (QObject *child : children())
        if (child->isWidgetType())
            widgets << static_cast<QWidget *>(child);
    for (const QPointer<QWidget> &widget : std::as_const(widgets))
        delete widget.data();
}

TVantClientDataSet *TfrmBrevio::cds(const char *root) const { return chains->dataSet(QLatin1String(root)); }

void TfrmBrevio::showAtStart()
{
    if (m_layout->windowRestored())
        show();
    else
        showMaximized();
}

void TfrmBrevio::btnRestaurarLayoutClick()
{
    m_layout->restoreBuiltSizes();
    showMaximized(); // as the window first opens
}

void TfrmBrevio::closeEvent(QCloseEvent *event)
{
    // Work under way is cancelled first; the window closes once it has ended.
    if (cancelWaitForClose(this)) {
        event->ignore();
        return;
    }
    // A layout that cannot be written is reported; the window closes all the same.
    messages::runReported(this, [this] { m_layout->save(); });
    QMainWindow::closeEvent(event);
}

void TfrmBrevio::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

} // namespace brevio
