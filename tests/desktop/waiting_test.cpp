#include "controls/statementwaiter.h"
#include "desktopfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

namespace brevio::test {
namespace {

class Waiting : public DesktopTest {
protected:
    QLineEdit *trip() const { return child<QLineEdit>("edtViagem"); }
};

// Enter pressed again and again while the server holds the answer runs the search once: the keys pressed during
// the wait are dropped, not queued for after it.
TEST_F(Waiting, EnterFiveTimesRunsOneSearch)
{
    retype(trip(), QStringLiteral("1001"));
    server->holdReplies(true);
    Script script;
    script.then([this] {
              for (int i = 0; i < 5; ++i)
                  input.key(Qt::Key_Return);
          })
        .waitFor(QStringLiteral("the progress display"), [] { return progressDisplay() != nullptr; })
        .then([this] { server->holdReplies(false); })
        .waitFor(QStringLiteral("the search's end"), [] { return !waitingForStatement(); });
    ASSERT_TRUE(script.run()) << script.failed().toStdString();
    // a click and a key after them are taken only once every key before them was
    input.click(trip());
    input.key(Qt::Key_End);
    input.type(QStringLiteral("9"));
    ASSERT_TRUE(waitUntil([this] { return trip()->text().endsWith(u'9'); }))
        << trip()->text().toStdString() << " focus " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
        << " active " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none")
        << " boxes " << boxes->texts().join(u'\n').toStdString();
    EXPECT_EQ(statementsHeard(QStringLiteral("Principal")), 1);
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();
}

} // namespace
} // namespace brevio::test
