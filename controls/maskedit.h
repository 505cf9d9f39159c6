#pragma once
#include <QLineEdit>

namespace brevio {

/// A text editor with the toolkit's input mask that refuses a character which does not fit the position
/// under the cursor, where the toolkit would skip ahead to a position that takes it. A fixed character of
/// the mask under the cursor is stepped over. Text pasted with the keyboard is taken as if typed.
class MaskEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskEdit(QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    /// Puts c at the position under the cursor (past fixed characters) if it fits there.
    bool type(QChar c);
    void pasteTyped();
};

} // namespace brevio
