/*
 * Turns an Enter that no child took into a button click: installed on its parent window, the
 * filter clicks the focused button unless it is checkable, or else the button of the first entry
 * whose page is the tab shown.
 */
#include "controls/defaultbuttons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <algorithm>

namespace brevio {

DefaultButtons::DefaultButtons(QTabWidget *tabs, QList<Entry> entries, QObject *parent)
    : QObject(parent), m_tabs(tabs), m_entries(std::move(entries))
{
}

QAbstractButton *DefaultButtons::defaultButton() const
{
    if (!m_tabs)
        return nullptr;
    const QWidget *page = m_tabs->currentWidget();
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [page](const Entry &e) { return e.page == page; });
    return it == m_entries.end() ? nullptr : it->button;
}

bool DefaultButtons::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses that every child let through reach the window itself.
    if (event->type() != QEvent::KeyPress || watched != parent())
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Enter with Shift, Ctrl or Alt goes on to the window untouched; only the keypad flag is
    // allowed.
    if (!enter || (key->modifiers() & ~Qt::KeypadModifier))
        return false;
    auto *focused = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (focused && focused->isCheckable())
        focused = nullptr; // check boxes and radio buttons leave Enter to the default button
    QAbstractButton *target = focused ? focused : defaultButton();
    if (target && target->isEnabled() && target->isVisible())
        target->click();
    // Enter is consumed even when nothing is clicked, as on a tab without an entry or with a
    // disabled or hidden button.
    return true;
}

} // namespace brevio
