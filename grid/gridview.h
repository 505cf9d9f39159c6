#pragma once
#include <QMetaObject>
#include <QWidget>

class QAbstractItemModel;
class QLabel;
class QLineEdit;
class QTableView;

namespace brevio {

class GridFilterModel;
class GridLookDelegate;

/// A grid: a table view with, under it, an optional footer ("Total: N") and a navigator bar whose
/// counter reads the navigator mask with [RecordIndex] (current row counted from 1, 0 without one)
/// and [RecordCount]. Works over any item model; the current row is the selection model's.
/// The widget carries the grid's name, its table view the view's name. Ctrl+F opens a filter line
/// above the view (the view's name followed by "Filtro") that keeps the rows containing its text, also
/// through a sort; Escape clears it, and a new result set closes it. The view's model is then a proxy of
/// the bound model.
class GridView : public QWidget {
    Q_OBJECT
public:
    GridView(const QString &gridName, const QString &viewName, QWidget *parent);

    QTableView *view() const { return m_view; }

    /// Binds the view to model (nullptr unbinds). Whenever the model holds rows and no row is
    /// current, the first row becomes current, as a data-aware grid keeps a focused record; over a
    /// result set's model the result set decides.
    void setModel(QAbstractItemModel *model);

    /// 0 for a view bound to a result set, which the uniform look styles; other values opt out.
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    void setFooterVisible(bool visible);
    void setNavigatorVisible(bool visible);
    void setNavigatorMask(const QString &mask);
    void setIndicatorVisible(bool visible);
    /// Paints cells, headers, background and footer with the template style sheet.
    void useTemplateSheet();

    /// Shows the filter line and gives it the focus.
    void openFilter();

    QString counterText() const;
    QString footerText() const;
    /// The selection's count, sum and average at the right of the navigator bar.
    QString summaryText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refreshBars();
    void keepCurrentRow();
    void closeFilter();
    void applyFilter(const QString &text);

    QTableView *m_view;
    QLabel *m_footer;
    QWidget *m_navigator;
    QLabel *m_counter;
    QLabel *m_summary;
    QLineEdit *m_filterLine;
    GridFilterModel *m_filter;
    GridLookDelegate *m_lookDelegate = nullptr;
    QString m_mask;
    int m_tag = 0;
    QList<QMetaObject::Connection> m_modelConnections;
};

/// A grid named gridName (its view viewName) filling page.
GridView *gridFilling(QWidget *page, const char *gridName, const char *viewName);

} // namespace brevio
