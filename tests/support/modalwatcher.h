#pragma once
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <vector>

namespace brevio::test {

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QSize size; ///< as laid out on screen
};

/// While alive, answers every modal message box with a real Enter key press and records what it showed.
class ModalWatcher : public QObject {
public:
    ModalWatcher();
    const std::vector<SeenBox> &boxes() const { return m_boxes; }
    /// The texts of the boxes seen, in order.
    QStringList texts() const;

private:
    void poll();
    QTimer m_timer;
    std::vector<SeenBox> m_boxes;
};

} // namespace brevio::test
