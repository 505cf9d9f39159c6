#include "details/helprespauto.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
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

/// Shows the help window over owner as the window's button does and hands it to act once it is up.
QPointer<TfrmHelpRespAuto> showHelp(QWidget *owner, const std::function<void(TfrmHelpRespAuto &)> &act)
{
    QPointer<TfrmHelpRespAuto> shown;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto *help = qobject_cast<TfrmHelpRespAuto *>(QApplication::activeModalWidget())) {
            poll.stop();
            shown = help;
            act(*help);
        }
    });
    poll.start(10);
    ShowHelpRespAuto(owner);
    EXPECT_FALSE(poll.isActive()) << "the window was never shown";
    return shown;
}

TEST(HelpRespAuto, ShowsModallyCentredOverItsOwnerAndIsFreedOnClosing)
{
    QWidget owner;
    owner.setGeometry(40, 30, 1280, 800);
    owner.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
    const QPointer<TfrmHelpRespAuto> shown = showHelp(&owner, [&owner](TfrmHelpRespAuto &help) {
        EXPECT_EQ(help.parentWidget(), &owner);
        EXPECT_EQ(help.frameGeometry().center(), owner.frameGeometry().center());
        QTest::keyClick(&help, Qt::Key_Escape);
    });
    EXPECT_TRUE(shown.isNull());
}

// The owner may go while the window is up (its children with it): the window then goes once, with the owner.
TEST(HelpRespAuto, AnOwnerGoneWhileTheWindowIsUpTakesTheWindowWithIt)
{
    auto *owner = new QWidget;
    owner->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(owner));
    const QPointer<TfrmHelpRespAuto> shown = showHelp(owner, [owner](TfrmHelpRespAuto &) { delete owner; });
    EXPECT_TRUE(shown.isNull());
}

} // namespace
} // namespace brevio::test
