#pragma once
#include <QString>
#include <exception>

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

/// A failure that ended an action: work the operator cancelled is told in an information box (none when the
/// cancel came from closing the window), anything else goes to the default error report.
void showFailure(QWidget *parent, const std::exception &failure);

/// Runs a handler; a failure it does not catch itself is shown by showFailure and the program goes on.
template <class Handler>
void runReported(QWidget *parent, Handler &&handler) noexcept
{
    try {
        handler();
    } catch (const std::exception &e) {
        showFailure(parent, e);
    }
}

} // namespace brevio::messages
