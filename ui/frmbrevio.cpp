/*
 * Creates the main window's data chains, builds its widgets and runs the start sequence, then runs
 * FormShow when the window is shown.
 */
#include "ui/frmbrevio.h"

#include <QShowEvent>

namespace brevio {

TfrmBrevio::TfrmBrevio(const QString &configPath, QWidget *parent)
    : QMainWindow(parent), chains(new Chains(&scnPrincipal, this)), cdsPrincipal(cds("Principal")),
      m_configPath(configPath)
{
    setObjectName(QStringLiteral("frmBrevio"));
    setWindowTitle(QStringLiteral("Brevio"));
    BuildLayout();
    ConnectRooms();
    FormCreate();
}

TfrmBrevio::~TfrmBrevio() = default;

TVantClientDataSet *TfrmBrevio::cds(const char *root) const { return chains->dataSet(QLatin1String(root)); }

void TfrmBrevio::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Shows that come from the window system are spontaneous; only shows the program asks for run
    // FormShow.
    if (!event->spontaneous())
        FormShow();
}

} // namespace brevio
