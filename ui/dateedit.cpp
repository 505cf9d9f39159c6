#include "ui/dateedit.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

namespace brevio {

DateEdit::DateEdit(const QString &name, QWidget *parent) : QDateEdit(parent)
{
    setObjectName(name);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(emptyDate());
    setSpecialValueText(QStringLiteral(" "));
    setDate(emptyDate());
    calendarWidget()->installEventFilter(this);
}

bool DateEdit::eventFilter(QObject *watched, QEvent *event)
{
    // An empty editor opens its calendar on the current month, not on the zero date's.
    if (watched == calendarWidget() && event->type() == QEvent::Show && isEmpty()) {
        const QDate today = QDate::currentDate();
        calendarWidget()->setCurrentPage(today.year(), today.month());
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateEdit::setValue(const QDate &value)
{
    setDate(value.isValid() && value > emptyDate() ? value : emptyDate());
}

bool DateEdit::focusNextPrevChild(bool next)
{
    // Tab leaves the editor, as in every other editor of the window, instead of stepping
    // through the day, month and year.
    return QWidget::focusNextPrevChild(next);
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    // Deleting the whole text empties the editor.
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (erase && (isEmpty() || lineEdit()->selectedText() == text())) {
        setValue(QDate());
        event->accept();
        return;
    }
    // Typing into an empty editor starts from today's date, with the typed digit in the day.
    if (isEmpty() && !event->text().isEmpty() && event->text().front().isDigit()) {
        setDate(QDate::currentDate());
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(event);
}

} // namespace brevio
