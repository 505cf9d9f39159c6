#pragma once
#include <QObject>
#include <functional>

namespace brevio {

/// Passes each character typed into a widget to a handler, which may replace it by the null character
/// to refuse it (the key press is then dropped, except Ctrl+A's, which still selects all). Keys that type no
/// character are not affected; Ctrl
/// with a letter types its control character (Ctrl+C is 3) and Ctrl+Backspace types DEL (127), as in a Windows editor.
class KeyPressFilter : public QObject {
public:
    using Handler = std::function<void(QChar &key)>;
    KeyPressFilter(QObject *watched, Handler handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_handler;
};

} // namespace brevio
