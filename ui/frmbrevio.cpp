#include "ui/frmbrevio.h"

#include <QShowEvent>

namespace brevio {

TfrmBrevio::TfrmBrevio(const QString &configPath, QWidget *parent)
    : QMainWindow(parent), m_configPath(configPath)
{
    setObjectName(QStringLiteral("frmBrevio"));
    setWindowTitle(QStringLiteral("Brevio"));
    BuildLayout();
    FormCreate();
}

TfrmBrevio::~TfrmBrevio() = default;

void TfrmBrevio::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

} // namespace brevio
