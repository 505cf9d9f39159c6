#include "details/helprespauto.h"

#include <QLabel>
#include <QVBoxLayout>
#include <memory>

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
    const auto help = std::make_unique<TfrmHelpRespAuto>(owner);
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
