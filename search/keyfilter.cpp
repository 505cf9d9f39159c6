#include "search/keyfilter.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <optional>

namespace brevio {

namespace {

std::optional<QChar> typedCharacter(const QKeyEvent &event)
{
    const int key = event.key();
    const Qt::KeyboardModifiers mods = event.modifiers();
    if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(char16_t(key - Qt::Key_A + 1));
    if (key == Qt::Key_Backspace) // with Ctrl it types DEL
        return QChar(char16_t(mods & Qt::ControlModifier ? 127 : 8));
    // Enter, Escape and Tab reach the window (default button, focus order) before they would become
    // characters; Delete and the movement keys type nothing.
    const QString text = event.text();
    if (text.isEmpty() || text.front().category() == QChar::Other_Control)
        return std::nullopt;
    return text.front();
}

} // namespace

KeyPressFilter::KeyPressFilter(QObject *watched, Handler handler) : QObject(watched), m_handler(std::move(handler))
{
    watched->installEventFilter(this);
}

bool KeyPressFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    std::optional<QChar> key = typedCharacter(*static_cast<QKeyEvent *>(event));
    if (!key)
        return false;
    m_handler(*key);
    // Ctrl+A's character refused, the editor still selects all: a command, not something typed.
    if (key->isNull() && static_cast<QKeyEvent *>(event)->matches(QKeySequence::SelectAll))
        return false;
    return key->isNull();
}

} // namespace brevio
