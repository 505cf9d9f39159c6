#include "controls/progressdisplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace brevio {

ProgressDisplay::ProgressDisplay(QWidget *over)
    : QWidget(over, Qt::Tool | Qt::FramelessWindowHint), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("progressDisplay"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto *cancel = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *row = new QHBoxLayout(this);
    row->addWidget(m_text, 1);
    row->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &ProgressDisplay::cancelClicked);
    showRows(0);
    adjustSize();
    if (over)
        move(over->geometry().center() - rect().center());
}

void ProgressDisplay::showRows(long long rows)
{
    showText(QStringLiteral("Aguardando o servidor… %1 registros lidos").arg(QLocale().toString(rows)));
}

void ProgressDisplay::showText(const QString &text)
{
    if (text == m_text->text())
        return;
    m_text->setText(text);
    // A longer text than the first widens the display rather than being cut.
    if (sizeHint().width() <= width())
        return;
    resize(sizeHint().width(), height());
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

} // namespace brevio
