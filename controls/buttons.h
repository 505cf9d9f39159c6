#pragma once
#include <QString>

class QAction;
class QIcon;
class QObject;
class QToolButton;
class QWidget;

namespace brevio {

/// Pictures stored with the program (ui/pictures/).
namespace pictures {
inline constexpr char search[] = ":/pictures/search.png"; ///< a document under a magnifying glass
inline constexpr char help[] = ":/pictures/help.png";     ///< a white question mark on a blue disc
inline constexpr char exit[] = ":/pictures/exit.png";     ///< an open door with a red arrow pointing in
} // namespace pictures

/// An action named name with caption, hint (its tooltip) and, unless picture is nullptr, a picture.
QAction *newAction(const QString &name, const QString &caption, const QString &hint, const char *picture,
                   QObject *parent);

/// A square 42-pixel button that shows a picture and no text; it takes the focus like any button.
/// With an action, the button runs it and shows the action's picture and hint.
QToolButton *pictureButton(const QString &name, QWidget *parent, QAction *action = nullptr,
                           const char *picture = nullptr);

/// A text button that runs action and shows its caption, and its hint as a tooltip.
QToolButton *actionButton(const QString &name, QWidget *parent, QAction *action);
/// A text button without a tooltip, for a feature's own click handler.
QToolButton *textButton(const QString &name, const QString &text, QWidget *parent);

} // namespace brevio
