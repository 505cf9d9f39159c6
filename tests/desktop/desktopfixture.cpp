/*
 * Fixture code for the desktop tests. The demo centre's files are written once into a temporary
 * folder. Each test then starts a simulated server that records what it receives, puts a relay in
 * front of it and points the demo's configuration at the relay. Finally it opens the main window
 * from that configuration and waits until the window is active. Helpers find the progress display
 * among the top-level widgets, count received statements and retype editors through the X input.
 */
#include "desktopfixture.h"

#include "sim/demo/demo.h"
#include "sql/statement.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace brevio::test {

void DesktopTest::SetUpTestSuite()
{
    // demo is static and never reset here, so later suites in the same process reuse the folder.
    if (demo)
        return;
    demo = new QTemporaryDir;
    sim::writeDemo(demo->path());
}

void DesktopTest::SetUp()
{
    server = std::make_unique<sim::Server>(demo->path());
    server->recordReceived();
    relay = std::make_unique<Relay>(server->port());
    // This runs before the window is made, because the window is given the configuration file's
    // path.
    sim::pointDemoAt(demo->path(), QStringLiteral("127.0.0.1,%1").arg(relay->port()));
    window = std::make_unique<TfrmBrevio>(QDir(demo->path()).filePath(QStringLiteral("brevio.INI")));
    window->resize(1280, 800);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 30000));
}

void DesktopTest::TearDown()
{
    // Teardown runs in the reverse of the setup order: the window before the relay it talks
    // through, and the relay before the server it forwards to.
    window.reset();
    relay.reset();
    server.reset();
}

QWidget *DesktopTest::progressDisplay()
{
    // Shown for Qt at once, it takes clicks only once the X server has mapped it where Qt placed it.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("progressDisplay") && w->isVisible() && w->windowHandle()
            && w->windowHandle()->isExposed())
            return w;
    return nullptr;
}

QPushButton *DesktopTest::cancelButton()
{
    QWidget *display = progressDisplay();
    return display ? display->findChild<QPushButton *>(QStringLiteral("cancelButton")) : nullptr;
}

QString DesktopTest::progressText()
{
    QWidget *display = progressDisplay();
    QLabel *label = display ? display->findChild<QLabel *>() : nullptr;
    return label ? label->text() : QString();
}

int DesktopTest::statementsHeard(const QString &statementName) const
{
    // The server receives the statement in positional form, so each received text is compared with
    // that form, and each exact match counts once.
    const QString text = sql::toPositional(sql::statementText(statementName), true).text;
    int heard = 0;
    for (const sim::Received &r : server->received())
        heard += r.text == text;
    return heard;
}

void DesktopTest::retype(QWidget *editor, const QString &text)
{
    input.click(editor);
    ASSERT_TRUE(waitUntil([this, editor] { return input.hasKeyboard(editor); })) << "the window has no keyboard";
    ASSERT_TRUE(waitUntil([editor] { return editor->hasFocus(); })) << "the click gave the editor no focus";
    input.key(Qt::Key_End);
    auto *line = qobject_cast<QLineEdit *>(editor);
    // The cursor goes to End, then one Backspace is sent per character held. An editor that is not
    // a QLineEdit gets nothing erased.
    for (qsizetype n = line ? line->text().size() : 0; n > 0; --n)
        input.key(Qt::Key_Backspace);
    input.type(text);
    if (line) {
        // The typed keys arrive through the X server later, so the test waits for the text to
        // show.
        ASSERT_TRUE(waitUntil([line, text] { return line->text() == text; })) << "typed " << text.toStdString();
    }
}

} // namespace brevio::test
