/*
 * Builds named QActions and QToolButtons. Every button comes from button(), which sets the object
 * name and the focus policy, and the three public kinds differ only in what they show and how they
 * are sized.
 */
#include "controls/buttons.h"

#include <QAction>
#include <QToolButton>

namespace brevio {

namespace {
QToolButton *button(const QString &name, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    // StrongFocus lets both Tab and a click give a button the focus.
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}
} // namespace

QAction *newAction(const QString &name, const QString &caption, const QString &hint, const char *picture,
                   QObject *parent)
{
    auto *action = new QAction(caption, parent);
    action->setObjectName(name);
    action->setToolTip(hint);
    // With a nullptr picture the action gets no icon.
    if (picture)
        action->setIcon(QIcon(QString::fromLatin1(picture)));
    return action;
}

QToolButton *pictureButton(const QString &name, QWidget *parent, QAction *action, const char *picture)
{
    QToolButton *b = button(name, parent);
    if (action)
        b->setDefaultAction(action);
    // Set after the default action, so an explicit picture replaces the action's icon on this
    // button.
    if (picture)
        b->setIcon(QIcon(QString::fromLatin1(picture)));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(32, 32));
    // 42 pixels around a 32-pixel icon leave a 5-pixel margin on each side.
    b->setFixedSize(42, 42);
    return b;
}

QToolButton *actionButton(const QString &name, QWidget *parent, QAction *action)
{
    QToolButton *b = button(name, parent);
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

QToolButton *textButton(const QString &name, const QString &text, QWidget *parent)
{
    QToolButton *b = button(name, parent);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace brevio
