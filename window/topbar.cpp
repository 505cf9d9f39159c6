#include "window/frmbrevio.h"

#include "controls/buttons.h"
#include "controls/lookwidgets.h"
#include "controls/styles.h"
#include "domains/domainselector.h"
#include "search/criteriabar.h"

#include <QEvent>
#include <QLabel>
#include <QStyle>
#include <algorithm>
#include <QToolButton>

namespace brevio {

namespace {

/// Keeps children at a fixed distance from their parent's right edge.
class RightAnchors : public QObject {
public:
    struct Anchor {
        QWidget *widget;
        int gap; ///< from the widget's right edge to the parent's
    };
    RightAnchors(QWidget *parent, QList<Anchor> anchors) : QObject(parent), m_anchors(std::move(anchors))
    {
        parent->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QWidget *>(watched)->width();
            for (const Anchor &a : std::as_const(m_anchors))
                a.widget->move(width - a.gap - a.widget->width(), a.widget->y());
        }
        return false;
    }

private:
    QList<Anchor> m_anchors;
};

void paintText(QWidget *widget, Qt::GlobalColor color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

void TfrmBrevio::BuildTopBar()
{
    QWidget *bar = Panel1;
    criteria = new CriteriaBar(bar);
    domains = new DomainSelector(scnPrincipal, cds("Dominio"), bar);
    imgSemCriptografia = new QLabel(bar);
    imgSemCriptografia->setObjectName(QStringLiteral("imgSemCriptografia"));
    imgSemCriptografia->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(20, 20));
    imgSemCriptografia->setToolTip(QStringLiteral("A sessão com o servidor não está criptografada: o que o Brevio envia "
                                                  "e recebe, inclusive a senha, pode ser lido na rede."));
    imgSemCriptografia->setAccessibleName(QStringLiteral("Sessão sem criptografia"));
    imgSemCriptografia->hide();
    // Every connect tells, the start, a domain switch and a reconnect after a lost server alike.
    scnPrincipal.setConnectedHandler([this](bool encrypted) { imgSemCriptografia->setVisible(!encrypted); });
    cxLabel3 = new StyledLabel(QStringLiteral("cxLabel3"), QStringLiteral("Versão: 02.31224-68 (Pollywogs)"), bar);
    cxLabel3->setFont(boldFont("Segoe UI"));
    cxLabel3->setAlignment(Qt::AlignRight | Qt::AlignTop);
    paintText(cxLabel3, Qt::red);
    btnRestaurarLayout = new QToolButton(bar);
    btnRestaurarLayout->setObjectName(QStringLiteral("btnRestaurarLayout"));
    btnRestaurarLayout->setText(QStringLiteral("Restaurar layout padrão"));
    // Not in the bar's keyboard order: the mouse reaches it, and a click leaves the focus where it was.
    btnRestaurarLayout->setFocusPolicy(Qt::NoFocus);
    btnHelpRespAuto = pictureButton(QStringLiteral("btnHelpRespAuto"), bar, nullptr, pictures::help);
    btnSair = pictureButton(QStringLiteral("btnSair"), bar, nullptr, pictures::exit);

    // Left-anchored, in the design's 964-pixel-wide bar; the criteria and the domain selector place their own.
    cxLabel3->setGeometry(664, 4, 206, 14);
    // Right of the domain's switch button, on its line.
    imgSemCriptografia->setGeometry(domains->x() + 322, 21, 20, 20);
    // Under the version label, right-aligned with it: the free corner of the bar, next to the help button.
    const int restoreWidth = btnRestaurarLayout->sizeHint().width();
    btnRestaurarLayout->setGeometry(870 - restoreWidth, 21, restoreWidth, 22);
    btnHelpRespAuto->setGeometry(874, 2, 42, 42);
    btnSair->setGeometry(919, 2, 42, 42);
    new RightAnchors(bar, {{cxLabel3, 94}, {btnRestaurarLayout, 94}, {btnHelpRespAuto, 48}, {btnSair, 3}});
    // The right-anchored group must never slide over the domain selector: the bar, and with it the window,
    // is at least as wide as both side by side.
    const int version = cxLabel3->fontMetrics().horizontalAdvance(cxLabel3->text());
    bar->setMinimumWidth(std::max(domains->geometry().right(), imgSemCriptografia->geometry().right()) + 1 + 8
                         + std::max(version, restoreWidth) + 94);

    const QList<QWidget *> order = criteria->focusOrder() + domains->focusOrder() + QList<QWidget *>{btnSair, btnHelpRespAuto};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

} // namespace brevio
