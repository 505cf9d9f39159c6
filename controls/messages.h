#pragma once
#include <QString>

class QWidget;

/// The program's modal boxes, each with one OK button.
namespace brevio::messages {

/// The text as a box shows it. A box wraps at spaces only, so a longer run without one (a typed number, a path)
/// may break anywhere; a run too long for any screen keeps its two ends around a note of its length.
QString boxText(const QString &text);

/// A plain box with a title and no icon.
void showPlain(QWidget *parent, const QString &title, const QString &text);
/// An information box.
void showInformation(QWidget *parent, const QString &text);
/// The application's default error report: an error box titled with the application's title.
void showErrorReport(QWidget *parent, const QString &text);

/// Runs a handler; a failure it does not catch itself goes to the default error report and the program goes on.
template <class Handler>
void runReported(QWidget *parent, Handler &&handler) noexcept
{
    try {
        handler();
    } catch (const std::exception &e) {
        showErrorReport(parent, QString::fromUtf8(e.what()));
    }
}

} // namespace brevio::messages
