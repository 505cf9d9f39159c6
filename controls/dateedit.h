#pragma once
#include <QDate>
#include <QLineEdit>
#include <QColor>
#include <functional>
#include <optional>

class QCalendarWidget;

namespace brevio {

/// A date-only editor that can also be empty, typed as an operator types a date: day, month and year
/// with or without "/" ("01/11/2026", "1/11/2026", "01112026", "1/11/26" for 2026), or over a selected date.
/// It holds a date only once the text is a whole date that exists; until then it is empty, and it never
/// fills in a date the operator did not type or pick. A keystroke closing a date that does not exist is
/// refused with a word under the editor; text left half-typed shows in red. Up and Down step a held date by a day, Page Up and
/// Page Down by a month; the wheel, easily turned in passing, changes nothing. Alt+Down or F4 opens the
/// calendar, where a picked date is taken over at once.
class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    DateEdit(const QString &name, QWidget *parent);

    /// The zero of the date-time scale: an editor holds only dates after it.
    static QDate emptyDate() { return QDate(1899, 12, 30); }

    bool isEmpty() const { return !m_value.isValid(); }
    /// The date held, or a null QDate when empty.
    QDate value() const { return m_value; }
    /// Shows the date; a null date or one not after emptyDate() empties the editor.
    void setValue(const QDate &value);

    /// The clock whose today picks the month that the calendar of an empty editor opens on.
    void setClock(std::function<QDate()> today) { m_today = std::move(today); }
    QCalendarWidget *calendarWidget() const { return m_calendar; }
    void showCalendar();

signals:
    /// The date held changed; null when the editor became empty.
    void dateChanged(const QDate &value);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void takeText(const QString &text);
    bool step(const QKeyEvent &event);
    void markHalfTyped();

    QDate m_value;
    std::optional<QColor> m_halfTyped; ///< the text's own colour while a half-typed text shows in red
    QCalendarWidget *m_calendar;
    std::function<QDate()> m_today = &QDate::currentDate;
};

} // namespace brevio
