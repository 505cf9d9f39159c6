#pragma once
#include <QString>

class QTabWidget;
class QWidget;
class QBoxLayout;

namespace brevio {

/// A tab set named name, filling parent.
QTabWidget *tabSetIn(QWidget *parent, const QString &name);
/// Appends a page named name with caption to tabs.
QWidget *addTab(QTabWidget *tabs, const QString &name, const QString &caption);
/// Enables or disables page's tab without changing the tab shown, which only the operator chooses.
void setTabEnabledInPlace(QTabWidget &tabs, QWidget *page, bool enabled);
/// A vertical (vertical true) or horizontal layout on parent without margins or spacing.
QBoxLayout *flatLayout(QWidget *parent, bool vertical = true);

/// widget, named name.
template <typename W> W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace brevio
