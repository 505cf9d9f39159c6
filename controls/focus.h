#pragma once
#include <QWidget>

namespace brevio {

/// Gives the widget the keyboard focus when it can take it: shown, enabled and accepting focus.
inline void focusIfPossible(QWidget *widget)
{
    if (widget->isVisible() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus();
}

} // namespace brevio
