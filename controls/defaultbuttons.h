#pragma once
#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QTabWidget;
class QWidget;

namespace brevio {

/// Enter, when no child takes it, clicks the focused button if the focus is on a button,
/// else the default button of the tab shown in tabs (a tab without one does nothing).
/// Install on the window.
class DefaultButtons : public QObject {
    Q_OBJECT
public:
    struct Entry {
        QWidget *page;
        QAbstractButton *button;
    };
    DefaultButtons(QTabWidget *tabs, QList<Entry> entries, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractButton *defaultButton() const;

    QPointer<QTabWidget> m_tabs;
    QList<Entry> m_entries;
};

} // namespace brevio
