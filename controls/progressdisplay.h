#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

namespace brevio {

/// The small box shown while the server works: the rows read so far, or the step of longer work, and "Cancelar".
/// It is modal, so the platform itself keeps the operator's input from every other window while it shows; Esc
/// and "Cancelar" ask for the cancel, which it then shows under way.
class ProgressDisplay : public QDialog {
    Q_OBJECT
public:
    explicit ProgressDisplay(QWidget *over);
    /// "Aguardando o servidor…" until the first row arrives, then the rows read.
    void showRows(long long rows);
    void showText(const QString &text);
    /// The cancel is under way: the button is disabled; with a countdown, the seconds left before the connection
    /// is dropped (none while the server is still given time to answer).
    void showCancelling(int secondsLeft = -1);

    /// Esc asks for the cancel; the box stays until the work has ended.
    void reject() override;

signals:
    void cancelClicked();

private:
    QLabel *m_text;
    QPushButton *m_cancel;
};

} // namespace brevio
