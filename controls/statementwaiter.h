#pragma once
#include <QString>
#include <memory>

namespace brevio {

/// Installs how the window's thread waits for the connection's work: the windows keep painting, the operator's
/// keys and clicks on them are dropped, not queued, and after a moment a small display shows the rows fetched so
/// far with "Cancelar" (Esc too). A window closed meanwhile has the work cancelled and closes once it ended.
void installStatementWait();

/// Work of many statements that the operator waits for as one, such as gathering a report: one gate and one
/// progress display for all of its statements, the display naming the step that runs. "Cancelar" or Esc stops the
/// running statement and the work; a window closed meanwhile has the work cancelled and closes once it ended.
class StatementSteps {
public:
    StatementSteps();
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

/// True once after work was cancelled because its window was being closed: nobody is left to tell.
bool takeCancelByClose();

/// How long the server has to acknowledge a cancel before the connection is dropped (5 s unless a test shortens it).
void setCancelAcknowledgeMilliseconds(int milliseconds);

} // namespace brevio
