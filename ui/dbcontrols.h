#pragma once
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <functional>

namespace brevio {

class TVantClientDataSet;

/// Runs refresh now and whenever dataSet opens, closes, moves to another record or changes its rows, for as long
/// as receiver lives.
void followCurrentRecord(TVantClientDataSet *dataSet, QObject *receiver, const std::function<void()> &refresh);

/// The link of a data-aware control to one field of a result set: the value of the current record, invalid while
/// the set is closed, has no row or the value is null. The control refreshes on open, close, a new current record
/// and any change of rows.
class FieldLink {
public:
    void bind(QWidget *control, TVantClientDataSet *dataSet, const QString &field, std::function<void()> refresh);
    QVariant value() const;

private:
    QPointer<TVantClientDataSet> m_dataSet;
    QString m_field;
};

/// A read-only text editor showing a field's text (numbers as digits, decimals in their plain form), in upper case
/// unless told otherwise.
class DBTextEdit : public QLineEdit {
    Q_OBJECT
public:
    DBTextEdit(const QString &name, QWidget *parent);
    void bind(TVantClientDataSet *dataSet, const QString &field, bool upperCase = true);

private:
    void refresh();
    FieldLink m_link;
    bool m_upper = true;
};

/// A check box that shows a flag field: checked for 1, unchecked for 0 or null; the operator cannot change it.
class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    DBCheckBox(const QString &name, const QString &caption, QWidget *parent);
    void bind(TVantClientDataSet *dataSet, const QString &field);

private:
    void refresh();
    FieldLink m_link;
};

/// A read-only time editor without spin buttons showing the hours and minutes of a date-time field; blank while
/// there is no value.
class DBTimeEdit : public QDateTimeEdit {
    Q_OBJECT
public:
    DBTimeEdit(const QString &name, QWidget *parent);
    void bind(TVantClientDataSet *dataSet, const QString &field);

protected:
    QString textFromDateTime(const QDateTime &dateTime) const override;

private:
    void refresh();
    FieldLink m_link;
    bool m_blank = true;
};

} // namespace brevio
