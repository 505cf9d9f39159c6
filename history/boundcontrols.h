#pragma once
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <span>

class QButtonGroup;

namespace brevio {

class DataSetModel;

/// Read-only controls bound to one field of a data source: each shows the field's value in the current record
/// of the data source's result set, as its grids show it, and blank while the result set has no current record.
/// They follow every move of the current record, and the result set's opening and closing.

/// A single-line text editor showing the field as the grids show it; upper case shows the text in capitals.
class ModelTextEdit : public QLineEdit {
    Q_OBJECT
public:
    ModelTextEdit(const QString &name, DataSetModel *source, const QString &field, bool upperCase, QWidget *parent);
};

/// A multi-line memo; its text is whole and scrolls. Upper case shows the text in capitals.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget *owner);
    void setCharacterCaseUpper(bool upper);
    void bind(DataSetModel *source, const QString &field);
private:
    void refresh();
    DataSetModel *m_source = nullptr;
    QString m_field;
    bool m_upper = false;
};

/// A frame of radio items: item i is selected when the field's value is values[i]; a null or any other
/// value selects none.
class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    DBRadioGroup(const QString &name, const QString &title, std::span<const char *const> items, DataSetModel *source,
                 const QString &field, QWidget *parent);
    /// The selected item, -1 for none.
    int selectedItem() const;
private:
    QButtonGroup *m_items;
};

} // namespace brevio
