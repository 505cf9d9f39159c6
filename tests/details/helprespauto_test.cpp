#include "details/helprespauto.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

TEST(HelpRespAuto, OnePictureAtItsNaturalSizeFromTheTopLeftOfAWhiteWindow)
{
    QWidget owner;
    TfrmHelpRespAuto help(&owner);
    help.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&help));
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Help - Resposta automática!"));
    EXPECT_EQ(help.size(), QSize(1134, 462)) << "the client area";
    EXPECT_EQ(help.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_NE(help.minimumSize(), help.maximumSize()) << "sizeable";
    EXPECT_TRUE(help.windowFlags() & Qt::WindowMaximizeButtonHint);
    ASSERT_NE(help.Image1, nullptr);
    EXPECT_EQ(help.Image1->objectName(), QStringLiteral("Image1"));
    EXPECT_EQ(help.Image1->geometry(), help.rect()) << "fills the client area";
    EXPECT_EQ(help.Image1->pixmap().size(), QSize(1149, 460));
    EXPECT_FALSE(help.Image1->hasScaledContents());
    EXPECT_EQ(help.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
    // Only the picture: no buttons, no menu.
    EXPECT_EQ(help.findChildren<QWidget *>().size(), 1);
}

} // namespace
} // namespace brevio::test
