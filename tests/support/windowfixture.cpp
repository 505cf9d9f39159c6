/*
 * Prepares each window test. SetUp starts the simulated centre on the configuration database,
 * addDomain adds catalogue rows pointing back at that server, and startWindow writes brevio.INI
 * and opens the main window on it. TearDown destroys the window before the server it talks to.
 */
#include "windowfixture.h"

#include "config/cipher.h"

#include <QFile>
#include <QTest>

namespace brevio::test {

void WindowTest::SetUp()
{
    startCentre(configDatabase, configLogin, configPassword);
}

void WindowTest::TearDown()
{
    window.reset();
    server.reset();
}

void WindowTest::addDomain(int code, const QString &name, const QString &database, const QString &login,
                           const QString &password)
{
    if (database != configDatabase)
        sim::createDatabase(dir.path(), database, login, password);
    // Test names and logins are plain words, so quoting them into the fixture statement is safe.
    fixture(configDatabase,
            QStringLiteral("INSERT INTO DOMINIO (CDDOMINIO, DSNOMEDOMINIO, DSDATABASENAME, DSSERVERNAME, DSNUMEROIP, "
                           "DSNOMEALIASBDE, DSLOGINBANCO, DSSENHABANCO, FLSITUACAO, FLBASECLIENTE, FLBASEPRODUCAO, "
                           "DSSITEWEBSERVICE) VALUES (%1, '%2', '%3', '127.0.0.1,%4', '127.0.0.1', '%3', '%5', '%6', 1, 0, 1, '')")
                .arg(QString::number(code), name, database, QString::number(server->port()), login,
                     CryptText(password, cipherKey(), true)));
}

void WindowTest::fixture(const QString &database, const QString &sqliteSql) const
{
    sim::execute(dir.path(), database, sqliteSql);
}

TfrmBrevio &WindowTest::startWindow(const QString &layoutFolder)
{
    const QString path = dir.filePath(QStringLiteral("brevio.INI"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The password is written through CryptText and lines end in CRLF. A non-zero windowPort
    // points the window at a relay instead of the server.
    file.write(QStringLiteral("user=sistema\r\nSENHA=%1\r\nSERVIDOR=127.0.0.1,%2\r\nUSUARIO=%3\r\nALIASNAME=%4\r\n")
                   .arg(CryptText(configPassword, cipherKey(), true), QString::number(windowPort ? windowPort : server->port()), configLogin,
                        configDatabase)
                   .toUtf8());
    file.close();
    window = std::make_unique<TfrmBrevio>(path, layoutFolder);
    window->resize(1280, 800);
    window->show();
    // The window is first exposed and then activated, so that keys and focus reach it.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    activate();
    return *window;
}

void WindowTest::activate() const
{
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

} // namespace brevio::test
