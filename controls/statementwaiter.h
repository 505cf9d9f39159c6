#pragma once
#include <QString>
#include <memory>

class QWidget;

namespace brevio {

/// Installs how the window's thread waits for the connection's work: the windows keep painting; the operator's
/// input waits in the platform's queue for a moment, and if the work lasts longer a small modal display shows the
/// rows read so far with "Cancelar" (Esc too), from when on the platform drops what is meant for the other windows.
void installStatementWait();

/// Work of many statements that the operator waits for as one, such as gathering a report: one progress display
/// for all of its statements, naming the step that runs. "Cancelar" or Esc stops the running statement and the
/// work; the main window closed meanwhile has the work cancelled and closes once it ended.
class StatementSteps {
public:
    /// cancelledText is what the operator is told when the work was cancelled between two statements.
    explicit StatementSteps(const QString &cancelledText);
    ~StatementSteps();
    StatementSteps(const StatementSteps &) = delete;
    StatementSteps &operator=(const StatementSteps &) = delete;

    /// Names the step about to run and lets the display paint and take a cancel; throws Cancelled once the
    /// operator cancelled.
    void step(const QString &text);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

/// True while the window's thread waits for the connection, or for work of many statements between them: what
/// runs from its event loop meanwhile must not start other work of the window.
bool waitingForStatement();

/// For the main window's close: while work is waited for, cancels it, and closes window again once the work
/// ended; true then, and the close is to be refused for now. False when nothing is waited for.
bool cancelWaitForClose(QWidget *window);

/// True once after work was cancelled because its window was being closed: nobody is left to tell.
bool takeCancelByClose();

/// How long the server has to acknowledge a cancel before the connection is dropped (5 s unless a test shortens it).
void setCancelAcknowledgeMilliseconds(int milliseconds);

} // namespace brevio
