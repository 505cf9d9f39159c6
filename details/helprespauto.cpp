#include "details/helprespauto.h"

#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace brevio {

TfrmHelpRespAuto::TfrmHelpRespAuto(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmHelpRespAuto"));
    setWindowTitle(QStringLiteral("Help - Resposta automática!"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap(QString::fromLatin1(helpRespAutoPicture)));
    // Natural size from the top-left corner: the picture's last columns lie outside until the window is widened.
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setMinimumSize(0, 0);
    Image1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    resize(1134, 462);
}

void ShowHelpRespAuto(QWidget *owner)
{
    // The owner is the window's only owner. The owner may go while the window is up, taking the window with
    // it: exec() notices that, and otherwise frees the window on closing. A local object would then be deleted
    // twice. A failure while showing leaves the window to be freed here, if the owner has not taken it.
    QPointer<TfrmHelpRespAuto> help = new TfrmHelpRespAuto(owner);
    help->setAttribute(Qt::WA_DeleteOnClose);
    const auto freeAfterAFailure = qScopeGuard([&help] { delete help.data(); });
    help->exec();
}

void TfrmHelpRespAuto::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (const QWidget *owner = parentWidget()) {
        QRect frame = frameGeometry();
        frame.moveCenter(owner->frameGeometry().center());
        move(frame.topLeft());
    }
}

} // namespace brevio
