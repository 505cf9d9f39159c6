#include "controls/dateedit.h"

#include "controls/datetext.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOption>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

namespace brevio {

namespace {

const QString kFormat = QStringLiteral("dd/MM/yyyy");

/// Refuses a keystroke or paste that could no longer become a date, telling when it would close a date that
/// does not exist; lets a date be typed in steps.
class TypedDateValidator : public QValidator {
public:
    TypedDateValidator(QObject *parent, std::function<void(const QString &)> impossible)
        : QValidator(parent), m_impossible(std::move(impossible))
    {
    }
    State validate(QString &input, int &) const override
    {
        switch (readTypedDate(input).state) {
        case TypedDate::Invalid:
            return Invalid;
        case TypedDate::Impossible:
            m_impossible(input);
            return Invalid;
        case TypedDate::Partial:
            return input.isEmpty() ? Acceptable : Intermediate;
        case TypedDate::Complete:
            break;
        }
        return Acceptable;
    }

private:
    std::function<void(const QString &)> m_impossible;
};

/// The drop-down arrow of the style, as the button that opens the calendar.
QIcon arrowIcon(const QWidget &editor)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.initFrom(&editor);
    option.rect = pixmap.rect();
    editor.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, &editor);
    return QIcon(pixmap);
}

struct Step {
    int key;
    int days;
    int months;
};
constexpr Step kSteps[] = {
    {Qt::Key_Up, 1, 0}, {Qt::Key_Down, -1, 0}, {Qt::Key_PageUp, 0, 1}, {Qt::Key_PageDown, 0, -1}};

} // namespace

DateEdit::DateEdit(const QString &name, QWidget *parent) : QLineEdit(parent), m_calendar(new QCalendarWidget(this))
{
    setObjectName(name);
    setMaxLength(kFormat.size());
    setValidator(new TypedDateValidator(this, [this](const QString &typed) {
        // Said where it is typed: a digit that vanished without a word reads as a slip of the finger.
        QToolTip::showText(mapToGlobal(QPoint(0, height())), QStringLiteral("Data inexistente: %1").arg(typed), this);
        QApplication::beep();
    }));
    connect(this, &QLineEdit::textChanged, this, &DateEdit::takeText);

    m_calendar->setWindowFlags(Qt::Popup);
    m_calendar->setMinimumDate(emptyDate().addDays(1));
    m_calendar->hide();
    for (auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated})
        connect(m_calendar, signal, this, [this](QDate picked) {
            m_calendar->hide();
            setValue(picked);
            setFocus(Qt::PopupFocusReason);
        });
    QAction *open = addAction(arrowIcon(*this), QLineEdit::TrailingPosition);
    connect(open, &QAction::triggered, this, &DateEdit::showCalendar);
}

void DateEdit::setValue(const QDate &value)
{
    setText(value.isValid() && value > emptyDate() ? value.toString(kFormat) : QString());
}

void DateEdit::takeText(const QString &text)
{
    const TypedDate typed = readTypedDate(text);
    const QDate value = typed.state == TypedDate::Complete ? typed.date : QDate();
    markHalfTyped();
    if (value == m_value)
        return;
    m_value = value;
    emit dateChanged(m_value);
}

void DateEdit::markHalfTyped()
{
    // Left half-typed, the text would pass for a date that a search reads as none: it shows as not one.
    const bool half = !hasFocus() && !text().isEmpty() && readTypedDate(text()).state != TypedDate::Complete;
    if (half == m_halfTyped.has_value())
        return;
    QPalette shown = palette();
    if (half)
        m_halfTyped = shown.color(QPalette::Text);
    shown.setColor(QPalette::Text, half ? QColor(Qt::red) : *m_halfTyped);
    if (!half)
        m_halfTyped.reset();
    setPalette(shown);
    setToolTip(half ? QStringLiteral("Data incompleta: a pesquisa a lê como vazia") : QString());
}

void DateEdit::showCalendar()
{
    const QDate shown = isEmpty() ? m_today() : m_value;
    m_calendar->setSelectedDate(shown);
    m_calendar->setCurrentPage(shown.year(), shown.month());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(rect().bottomLeft()));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

bool DateEdit::step(const QKeyEvent &event)
{
    const auto found = std::find_if(std::begin(kSteps), std::end(kSteps),
                                    [&event](const Step &s) { return s.key == event.key(); });
    if (found == std::end(kSteps) || event.modifiers() != Qt::NoModifier)
        return false;
    // Only a date the operator typed or picked moves; an empty or half-typed one stays as it is.
    const QDate next = m_value.addDays(found->days).addMonths(found->months);
    if (!isEmpty() && next > emptyDate())
        setValue(next);
    return true;
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool opensCalendar = event->key() == Qt::Key_F4 ||
                               (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier);
    if (opensCalendar) {
        showCalendar();
        event->accept();
        return;
    }
    if (step(*event)) {
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // A whole date reads the same however it was typed; a half-typed one stays for the operator to finish.
    if (!isEmpty() && text() != m_value.toString(kFormat))
        setValue(m_value);
    markHalfTyped();
}

void DateEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    markHalfTyped();
}

} // namespace brevio
