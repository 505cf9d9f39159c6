/*
 * Sends pointer and keyboard input to the X server through XTEST, on a connection the constructor
 * opens and the destructor closes. A click converts a point in widget coordinates to screen
 * coordinates, moves the pointer there, then presses and releases a button. For a key, the Qt key
 * code becomes an X keysym and then a keycode, and the key's press and release sit between presses
 * and releases of the held modifiers. Each public call that sends events ends with XSync.
 * hasKeyboard reads the server's input focus on the same connection.
 */
#include "xinput.h"

#include <QWidget>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <stdexcept>

namespace brevio::test {

namespace {
// Pairs a Qt key code with the X keysym it is sent as.
struct KeyName {
    int qt;
    KeySym x;
};
// Keys outside the letter, digit and F1–F12 ranges; Key_Enter is sent as the keypad Enter, and
// PageUp/PageDown go by their X names Prior/Next.
constexpr KeyName namedKeys[] = {
    {Qt::Key_Return, XK_Return}, {Qt::Key_Enter, XK_KP_Enter}, {Qt::Key_Escape, XK_Escape}, {Qt::Key_Tab, XK_Tab},
    {Qt::Key_Backspace, XK_BackSpace}, {Qt::Key_Delete, XK_Delete}, {Qt::Key_Space, XK_space},
    {Qt::Key_Up, XK_Up}, {Qt::Key_Down, XK_Down}, {Qt::Key_Left, XK_Left}, {Qt::Key_Right, XK_Right},
    {Qt::Key_Home, XK_Home}, {Qt::Key_End, XK_End}, {Qt::Key_PageUp, XK_Prior}, {Qt::Key_PageDown, XK_Next},
    {Qt::Key_Menu, XK_Menu},
};

// Relies on both Qt and X numbering letters, digits and F1–F12 contiguously, so an offset carries
// over: Qt::Key_C is Key_A + 2, giving XK_a + 2, which is XK_c.
KeySym keySymOf(int qtKey)
{
    // Letters always map to the lower-case keysym, so upper case comes only from a held Shift.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return XK_a + KeySym(qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return XK_0 + KeySym(qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        return XK_F1 + KeySym(qtKey - Qt::Key_F1);
    for (const KeyName &k : namedKeys)
        if (k.qt == qtKey)
            return k.x;
    // An unknown key throws rather than sending nothing.
    throw std::invalid_argument("a key the test input does not know");
}
} // namespace

XInput::XInput() : m_display(XOpenDisplay(nullptr))
{
    if (!m_display)
        throw std::runtime_error("cannot open the X display");
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor)) {
        // A throwing constructor never runs the destructor, so the connection is closed here.
        XCloseDisplay(m_display);
        throw std::runtime_error("the X server has no XTEST extension");
    }
}

XInput::~XInput()
{
    XCloseDisplay(m_display);
}

void XInput::moveTo(QPoint global)
{
    // Screen -1 means the screen the pointer is on; x and y are screen pixels.
    XTestFakeMotionEvent(m_display, -1, global.x(), global.y(), CurrentTime);
    XSync(m_display, False);
}

void XInput::click(const QWidget *widget, Qt::MouseButton button)
{
    clickAt(widget, widget->rect().center(), button);
}

void XInput::clickAt(const QWidget *widget, QPoint at, Qt::MouseButton button)
{
    // Right is button 3 and middle is 2; any other button, Left included, is sent as 1.
    const unsigned x11Button = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    moveTo(widget->mapToGlobal(at));
    XTestFakeButtonEvent(m_display, x11Button, True, CurrentTime);
    XTestFakeButtonEvent(m_display, x11Button, False, CurrentTime);
    XSync(m_display, False);
}

void XInput::keyCode(unsigned keycode, bool down)
{
    // Does not sync; callers sync once after the whole sequence.
    XTestFakeKeyEvent(m_display, keycode, down ? True : False, CurrentTime);
}

void XInput::modifiers(Qt::KeyboardModifiers held, bool down)
{
    // Only the left Shift, Control and Alt keys are sent; any other flag in held is ignored.
    const std::pair<Qt::KeyboardModifier, KeySym> keys[] = {
        {Qt::ShiftModifier, XK_Shift_L}, {Qt::ControlModifier, XK_Control_L}, {Qt::AltModifier, XK_Alt_L}};
    for (const auto &[modifier, sym] : keys)
        if (held & modifier)
            keyCode(XKeysymToKeycode(m_display, sym), down);
}

void XInput::key(int qtKey, Qt::KeyboardModifiers held)
{
    // Translated before any modifier goes down, so an unknown key throws without leaving a
    // modifier pressed.
    const unsigned code = XKeysymToKeycode(m_display, keySymOf(qtKey));
    modifiers(held, true);
    keyCode(code, true);
    keyCode(code, false);
    modifiers(held, false);
    XSync(m_display, False);
}

void XInput::type(const QString &text)
{
    for (const QChar c : text) {
        // a printable ASCII character is its own keysym
        if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            throw std::invalid_argument("the test input types printable ASCII only");
        const KeySym sym = c.unicode();
        const KeyCode code = XKeysymToKeycode(m_display, sym);
        // Shift is needed when the key's unshifted symbol (group 0, level 0) differs from the
        // wanted one: 'A' (0x41) sits on the key whose level 0 symbol is XK_a (0x61), so Shift is
        // held, while 'a' and space need none.
        const bool shifted = XkbKeycodeToKeysym(m_display, code, 0, 0) != sym;
        modifiers(shifted ? Qt::ShiftModifier : Qt::NoModifier, true);
        keyCode(code, true);
        keyCode(code, false);
        modifiers(shifted ? Qt::ShiftModifier : Qt::NoModifier, false);
    }
    XSync(m_display, False);
}

} // namespace brevio::test

namespace brevio::test {

bool XInput::hasKeyboard(const QWidget *widget) const
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // Compares with the native id of the widget's top-level window, so focus on any other X window
    // gives false.
    return focus == Window(widget->window()->winId());
}

} // namespace brevio::test
