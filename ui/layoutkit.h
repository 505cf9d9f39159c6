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
/// A vertical (vertical true) or horizontal layout on parent without margins or spacing.
QBoxLayout *flatLayout(QWidget *parent, bool vertical = true);

} // namespace brevio
