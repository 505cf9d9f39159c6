/*
 * Polls every 5 ms for an active modal message box, records its title, text, icon and size, then
 * dismisses it with Enter.
 */
#include "modalwatcher.h"

#include <QApplication>
#include <QTest>

namespace brevio::test {

ModalWatcher::ModalWatcher()
{
    connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
    m_timer.start(5);
}

QStringList ModalWatcher::texts() const
{
    QStringList out;
    for (const auto &box : m_boxes)
        out << box.text;
    return out;
}

void ModalWatcher::poll()
{
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Recorded before the key press, which closes the box.
    m_boxes.push_back({box->windowTitle(), box->text(), box->icon(), box->size()});
    QTest::keyClick(box, Qt::Key_Enter);
}

} // namespace brevio::test
