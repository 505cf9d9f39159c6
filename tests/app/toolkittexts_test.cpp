#include "qtprinters.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

/// The application object that every test runs under is the program's own, so these are the texts the
/// operator sees.
TEST(ToolkitTexts, AreInPortuguese)
{
    QLineEdit editor;
    std::unique_ptr<QMenu> menu(editor.createStandardContextMenu());
    QStringList actions;
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            actions << action->text().section(u'\t', 0, 0);
    EXPECT_EQ(actions, (QStringList{"&Desfazer", "&Refazer", "Recor&tar", "&Copiar", "C&olar", "Excluir",
                                    "Selecionar tudo"}));

    QMessageBox box(QMessageBox::Question, QStringLiteral("Brevio"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Sim"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Cancelar"));

    QCalendarWidget calendar;
    EXPECT_EQ(calendar.locale().standaloneMonthName(2), QStringLiteral("fevereiro"));
}

} // namespace
} // namespace brevio::test
