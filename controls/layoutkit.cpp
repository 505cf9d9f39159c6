/*
 * Small helpers that build tab sets, pages and margin-free box layouts, and enable or disable a
 * tab without moving the tab shown.
 */
#include "controls/layoutkit.h"

#include <QBoxLayout>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>

namespace brevio {

QBoxLayout *flatLayout(QWidget *parent, bool vertical)
{
    auto *layout = new QBoxLayout(vertical ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight, parent);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

QTabWidget *tabSetIn(QWidget *parent, const QString &name)
{
    auto *tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    // The layout built with parent is set on parent, which Qt refuses when parent already has a
    // layout.
    flatLayout(parent)->addWidget(tabs);
    return tabs;
}

void setTabEnabledInPlace(QTabWidget &tabs, QWidget *page, bool enabled)
{
    // Qt leaves a tab that it disables for another one.
    QTabBar *bar = tabs.tabBar();
    // With the bar's signals blocked, the page stack and other listeners never see the brief move
    // away from the shown tab and back.
    const QSignalBlocker blocker(bar);
    const int shown = bar->currentIndex();
    tabs.setTabEnabled(tabs.indexOf(page), enabled);
    bar->setCurrentIndex(shown);
}

QWidget *addTab(QTabWidget *tabs, const QString &name, const QString &caption)
{
    auto *page = new QWidget(tabs);
    page->setObjectName(name);
    tabs->addTab(page, caption);
    return page;
}

} // namespace brevio
