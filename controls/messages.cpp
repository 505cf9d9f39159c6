/*
 * Shows the program's modal boxes, first passing their text through boxText, which splits it at
 * white space, lets each run break every 60 characters and cuts runs beyond 480 characters to
 * their two ends around a count. showFailure sorts a failure into a silent cancel, a cancel told
 * as information, or an error report.
 */
#include "controls/messages.h"
#include "controls/statementwaiter.h"
#include "data/dataerror.h"

#include <QApplication>
#include <QMessageBox>

namespace brevio::messages {

namespace {
constexpr qsizetype kLine = 60;     // characters a box shows on a line at the least
constexpr qsizetype kLongest = 480; // beyond some eight lines, a run says how long it is instead
constexpr QChar kMayBreak(0x200B);  // zero-width space: a place to break a line, invisible otherwise

QString wrapped(QStringView run)
{
    QString out;
    // A run of 130 characters becomes 60, a break mark, 60, a break mark and 10.
    for (qsizetype at = 0; at < run.size(); at += kLine) {
        if (at)
            out += kMayBreak;
        out += run.mid(at, kLine);
    }
    return out;
}

QString shownRun(QStringView run)
{
    if (run.size() <= kLongest)
        return wrapped(run);
    // For a run of 1000 characters the first 240 and the last 240 are kept, each wrapped, around a
    // note of the length 1000.
    const qsizetype end = kLongest / 2;
    return wrapped(run.first(end)) + QStringLiteral("… (%1 caracteres) …").arg(run.size()) + wrapped(run.last(end));
}

void show(QWidget *parent, QMessageBox::Icon icon, const QString &title, const QString &text)
{
    QMessageBox box(icon, title, boxText(text), QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.exec();
}
} // namespace

QString boxText(const QString &text)
{
    QString out;
    qsizetype start = 0;
    // The loop runs one past the end so the last run is emitted too; each white-space character is
    // copied as it was, so line breaks stay.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !text.at(i).isSpace())
            continue;
        out += shownRun(QStringView(text).mid(start, i - start));
        if (i < text.size())
            out += text.at(i);
        start = i + 1;
    }
    return out;
}

void showPlain(QWidget *parent, const QString &title, const QString &text)
{
    show(parent, QMessageBox::NoIcon, title, text);
}

void showInformation(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Information, QStringLiteral("Informação"), text);
}

void showErrorReport(QWidget *parent, const QString &text)
{
    show(parent, QMessageBox::Critical, QApplication::applicationName(), text);
}

} // namespace brevio::messages

namespace brevio::messages {

void showFailure(QWidget *parent, const std::exception &failure)
{
    if (dynamic_cast<const Cancelled *>(&failure)) {
        if (!takeCancelByClose())
            showInformation(parent, QString::fromUtf8(failure.what()));
        return;
    }
    showErrorReport(parent, QString::fromUtf8(failure.what()));
}

} // namespace brevio::messages
