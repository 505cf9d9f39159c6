#pragma once
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <functional>
#include <span>

class QButtonGroup;

namespace brevio {

class TVantClientDataSet;

/// The link of a data-aware control to one field of a result set. The control refreshes on open, close, a new
/// current record and any change of rows, for as long as it lives.
class FieldLink {
public:
    void bind(QWidget *control, TVantClientDataSet *dataSet, const QString &field, std::function<void()> refresh);
    /// The current record's value; invalid while the set is closed, has no current record or the value is null.
    QVariant value() const;
    /// The current record's value as the grids show it; empty where value() is invalid.
    QString text() const;

private:
    int fieldIndex() const;

    QPointer<TVantClientDataSet> m_dataSet;
    QString m_field;
};

/// A read-only text editor showing a field as the grids show it, in upper case unless told otherwise.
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

/// A read-only multi-line memo showing a field as the grids show it; its text is whole and scrolls.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    DBMemo(const QString &name, QWidget *parent);
    void bind(TVantClientDataSet *dataSet, const QString &field, bool upperCase = false);

private:
    void refresh();
    FieldLink m_link;
    bool m_upper = false;
};

/// The program's own memo: a bound memo that shows its text in upper case.
class TVantDBMemo : public DBMemo {
    Q_OBJECT
public:
    TVantDBMemo(const QString &name, QWidget *parent) : DBMemo(name, parent) {}
    void bind(TVantClientDataSet *dataSet, const QString &field) { DBMemo::bind(dataSet, field, true); }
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

/// A frame of radio items that shows a field: item i is selected when the value is i; a null or any other
/// value selects none. The operator can neither click nor key an item.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    DBRadioGroup(const QString &name, const QString &title, std::span<const char *const> items, QWidget *parent);
    void bind(TVantClientDataSet *dataSet, const QString &field);
    /// The selected item, -1 for none.
    int selectedItem() const;

private:
    void refresh();
    FieldLink m_link;
    QButtonGroup *m_items;
};

} // namespace brevio
