#pragma once
#include <QDateEdit>

namespace brevio {

/// A date-only editor that can also be empty. The empty state is the minimum date
/// (30 December 1899, the zero of the date-time scale), shown as blank text, so that
/// "filled" means exactly "holds a date later than that zero".
class DateEdit : public QDateEdit {
    Q_OBJECT
public:
    DateEdit(const QString &name, QWidget *parent);

    static QDate emptyDate() { return QDate(1899, 12, 30); }

    bool isEmpty() const { return date() <= emptyDate(); }
    /// The date held, or a null QDate when empty.
    QDate value() const { return isEmpty() ? QDate() : date(); }
    /// Sets the date; a null or out-of-range date empties the editor.
    void setValue(const QDate &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace brevio
