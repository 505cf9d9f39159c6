/*
 * Carries a search asked for at launch into the window. RunLaunchRequest keeps it as the one
 * pending request and tries it at once. RunPendingLaunch restarts a 200 ms single-shot timer while
 * a modal box is open or a statement runs. LaunchSearch then repeats the operator's steps: the
 * domain switch button, then the events tab's search button.
 */
#include "window/frmbrevio.h"

#include "controls/messages.h"
#include "controls/statementwaiter.h"
#include "domains/domainselector.h"
#include "search/criteriabar.h"
#include "search/eventstab.h"

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

namespace brevio {

void TfrmBrevio::RunLaunchRequest(const LaunchRequest &request)
{
    // Overwrites any request still waiting, so only the newest one runs; the timer is made only on
    // the first call.
    m_pendingLaunch = request;
    if (!m_launchWait) {
        m_launchWait = new QTimer(this);
        m_launchWait->setSingleShot(true);
        m_launchWait->setInterval(200);
        connect(m_launchWait, &QTimer::timeout, this, &TfrmBrevio::RunPendingLaunch);
    }
    RunPendingLaunch();
}

void TfrmBrevio::RunPendingLaunch()
{
    // An open box or a statement under way belongs to an action that must end before another starts.
    if (QApplication::activeModalWidget() || waitingForStatement()) {
        m_launchWait->start();
        return;
    }
    if (!m_pendingLaunch)
        return;
    // Taking the request out before running it means a later timer tick finds nothing pending and
    // returns.
    const LaunchRequest request = *std::exchange(m_pendingLaunch, std::nullopt);
    messages::runReported(this, [&] { LaunchSearch(request); });
}

void TfrmBrevio::LaunchSearch(const LaunchRequest &request)
{
    if (!request.domain.isEmpty()) {
        if (!domains->ChooseDomain(request.domain)) {
            messages::showInformation(this, QStringLiteral("O domínio \"%1\" não está na lista de domínios.").arg(request.domain));
            return;
        }
        domains->switchButton()->click();
        if (m_terminationRequested) // the switch failed, and the program ends
            return;
    }
    if (!request.asksSearch())
        return;
    pgcInformacoes->setCurrentWidget(events);
    criteria->Enter(request.trip, request.plate, request.start, request.end);
    events->searchButton()->click();
}

void TfrmBrevio::BringToFront()
{
    // Only the minimised bit is cleared, so a window that was maximised comes back maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    show();
    raise();
    activateWindow();
}

} // namespace brevio
