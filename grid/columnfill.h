#pragma once
#include <QObject>
#include <vector>

class QTableView;

namespace brevio {

/// Keeps some columns of a table view filling its width together: in the proportion of their shares at first,
/// of their widths once the operator has resized one. The view never scrolls sideways.
class ColumnFill : public QObject {
    Q_OBJECT
public:
    struct Section { int section; double share; };
    ColumnFill(QTableView *view, std::vector<Section> sections);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QTableView *m_view;
    QObject *m_viewport;
    std::vector<Section> m_sections;
    bool m_fitting = false;
};

} // namespace brevio
