#include "controls/progressdisplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace brevio {

namespace {
QString cancellingText(int secondsLeft)
{
    if (secondsLeft < 0)
        return QStringLiteral("Cancelando…");
    return QStringLiteral("Cancelando… sem resposta do servidor, a conexão será encerrada em %1 s").arg(secondsLeft);
}
} // namespace

ProgressDisplay::ProgressDisplay(QWidget *over)
    : QDialog(over, Qt::Dialog | Qt::FramelessWindowHint), m_text(new QLabel(this)),
      m_cancel(new QPushButton(QStringLiteral("Cancelar"), this))
{
    setObjectName(QStringLiteral("progressDisplay"));
    // Every window, not only the one it stands over: nothing else may start while the connection works.
    setWindowModality(Qt::ApplicationModal);
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    auto *row = new QHBoxLayout(this);
    row->addWidget(m_text, 1);
    row->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressDisplay::cancelClicked);
    // As wide from the start as its longest text will be, so that it never moves sideways as its count grows.
    const QFontMetrics metrics(m_text->font());
    int widest = 0;
    for (const QString &text : {QStringLiteral("Aguardando o servidor…"),
                                QStringLiteral("%1 registros lidos").arg(QLocale().toString(888888888)),
                                cancellingText(88)})
        widest = std::max(widest, metrics.horizontalAdvance(text));
    m_text->setMinimumWidth(widest);
    showRows(0);
    adjustSize();
}

void ProgressDisplay::showRows(long long rows)
{
    showText(rows == 0 ? QStringLiteral("Aguardando o servidor…")
                       : QStringLiteral("%1 registros lidos").arg(QLocale().toString(rows)));
}

void ProgressDisplay::showText(const QString &text)
{
    if (text == m_text->text())
        return;
    m_text->setText(text);
    // A step's text longer than any foreseen widens the box, which keeps its left edge.
    if (sizeHint().width() > width())
        resize(sizeHint().width(), height());
}

void ProgressDisplay::showCancelling(int secondsLeft)
{
    m_cancel->setEnabled(false);
    showText(cancellingText(secondsLeft));
}

void ProgressDisplay::reject()
{
    emit cancelClicked();
}

} // namespace brevio
