#pragma once
#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;
typedef struct _XDisplay Display;

namespace brevio::test {

/// Input a person gives, sent through the X server with the XTEST extension on a connection of its own: it
/// reaches the program the way a real mouse and keyboard do, through the platform's window layer. Each call
/// returns once the X server has taken the events; the program sees them when its event loop runs.
class XInput {
public:
    XInput(); ///< on $DISPLAY; throws when it cannot be opened or lacks XTEST
    ~XInput();
    XInput(const XInput &) = delete;
    XInput &operator=(const XInput &) = delete;

    void moveTo(QPoint global);
    /// Moves the pointer to the widget's centre (or to at, in its own coordinates) and clicks there.
    void click(const QWidget *widget, Qt::MouseButton button = Qt::LeftButton);
    void clickAt(const QWidget *widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
    /// Presses and releases a key (Qt::Key_Return, Qt::Key_A, Qt::Key_F10 …) with the modifiers held.
    void key(int qtKey, Qt::KeyboardModifiers modifiers = {});
    /// Types printable ASCII text key by key, with Shift where a character needs it.
    void type(const QString &text);
    /// True while the X server sends the keyboard's keys to the window of widget: the window manager hands the
    /// focus over in its own time, and a key sent before goes elsewhere.
    bool hasKeyboard(const QWidget *widget) const;

private:
    void keyCode(unsigned keycode, bool down);
    void modifiers(Qt::KeyboardModifiers held, bool down);
    Display *m_display = nullptr;
};

} // namespace brevio::test
