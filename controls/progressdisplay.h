#pragma once
#include <QWidget>

class QLabel;

namespace brevio {

/// The small window shown while the server works: the rows fetched so far, or the step of longer work, and
/// "Cancelar".
class ProgressDisplay : public QWidget {
    Q_OBJECT
public:
    explicit ProgressDisplay(QWidget *over);
    void showRows(long long rows);
    void showText(const QString &text);

signals:
    void cancelClicked();

private:
    QLabel *m_text;
};

} // namespace brevio
