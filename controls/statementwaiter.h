#pragma once

namespace brevio {

/// Installs how the window's thread waits for the connection's work: the windows keep painting, the operator's
/// keys and clicks on them are dropped, not queued, and after a moment a small display shows the rows fetched so
/// far with "Cancelar" (Esc too). A window closed meanwhile has the work cancelled and closes once it ended.
void installStatementWait();

/// True while the window's thread waits for the connection: what runs from its event loop meanwhile must not
/// start other work of the window.
bool waitingForStatement();

/// True once after work was cancelled because its window was being closed: nobody is left to tell.
bool takeCancelByClose();

/// How long the server has to acknowledge a cancel before the connection is dropped (5 s unless a test shortens it).
void setCancelAcknowledgeMilliseconds(int milliseconds);

} // namespace brevio
