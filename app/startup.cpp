/*
 * Leaves the window's create and show handlers empty, closes it from the exit button, and turns a
 * termination request into a flag and a deferred quit.
 */
#include "ui/frmbrevio.h"

#include <QCoreApplication>

namespace brevio {

void TfrmBrevio::FormCreate() {}

void TfrmBrevio::FormShow() {}

void TfrmBrevio::btnSairClick() { close(); }

void TfrmBrevio::requestTermination()
{
    m_terminationRequested = true;
    // Queued, so the quit runs once the event loop handles it rather than inside the caller.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace brevio
