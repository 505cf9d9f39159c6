/*
 * Exercises TfrmBrevio's start-up against the simulated centre that SetUp starts, and against a
 * few servers that fail on purpose. Each test writes an initialization file, creates a
 * ModalWatcher before constructing the window so that boxes raised inside the constructor are
 * caught, and then checks terminationRequested, the boxes shown and the file's bytes. The cases
 * cover a missing or unwritable file, the rewrite of user=sa in place or through a link, failed
 * and stalled logins, a cancelled login, and statements that outlive the login timeout.
 * Connection's login timeout is a static setting, so every test that changes it restores 15 on the
 * way out.
 */
#include "centrefixture.h"
#include "config/cipher.h"
#include "data/connection.h"
#include "modalwatcher.h"
#include "progresswatch.h"
#include "stalledserver.h"
#include "window/frmbrevio.h"

#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <optional>
#include <sql.h>
#include <sqlext.h>
#include <thread>
#include <sys/fsuid.h>
#include <unistd.h>

using namespace brevio;

namespace {

// The centre is started with these values and configLines writes them into the file, so a file
// built from them connects unless a case alters one of them.
const QString database = QStringLiteral("centro");
const QString login = QStringLiteral("operador");
const QString password = QStringLiteral("Senha-Forte1");
// The only box expected when the file is missing or cannot be rewritten.
const QString firstMessage = QStringLiteral("Não foi possível localizar o arquivo de inicialização!");

class Startup : public test::CentreTest {
protected:
    void SetUp() override { startCentre(database, login, password); }

    QByteArray configLines(const QString &user, const QString &pw, const QString &db, quint16 port = 0) const
    {
        return QStringLiteral("[BREVIO]\r\nuser=%1\r\nSENHA=%2\r\nSERVIDOR=127.0.0.1,%3\r\nUSUARIO=%4\r\nALIASNAME=%5\r\n")
            .arg(user, CryptText(pw, cipherKey(), true), QString::number(port ? port : server->port()), login, db)
            .toLatin1();
    }
    // A failed ASSERT in this helper returns from the helper only, not from the calling test.
    void writeConfig(const QByteArray &bytes) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    QByteArray readConfig() const
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
        // instead of throwing.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lies in the fixture's temporary folder, which the permission tests lock and unlock.
    QString path = dir.filePath(QStringLiteral("brevio.INI"));
};


// A user other than sa starts with no box and leaves the file exactly as written.
TEST_F(Startup, ConnectsWithTheDecipheredPasswordAndKeepsTheFile)
{
    const QByteArray config = configLines(QStringLiteral("joao"), password, database);
    writeConfig(config);
    test::ModalWatcher boxes;
    TfrmBrevio window(path);
    EXPECT_FALSE(window.terminationRequested());
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(readConfig(), config);
}

// Tests run as root, whom a read-only folder does not stop; an operator's account is stopped. Checking
// permissions with an unprivileged file-system identity, on this thread only, makes the folder refuse the
// temporary file for real.
class AsOperator {
public:
    // Only the file-system identity changes, so the process's real and effective ids stay root and
    // the destructor can restore them.
    AsOperator() { setfsgid(nobody); setfsuid(nobody); }
    // Puts the real uid and gid back as the file-system identity, undoing the constructor once the
    // scope ends.
    ~AsOperator() { setfsuid(getuid()); setfsgid(getgid()); }
    AsOperator(const AsOperator &) = delete;
    AsOperator &operator=(const AsOperator &) = delete;
private:
    static constexpr unsigned nobody = 65534;
};

// Read and search bits for everyone and no write bit: no one but root can create a file inside.
const auto readableFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
    | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
// Read and write for everyone with no execute bit, as used for the file itself.
const auto writableByAll = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
    | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;

// In all three cases the start must end with exactly one untitled-icon box carrying the first
// message, and a file that existed must keep its bytes.
TEST_F(Startup, MissingOrUnwritableFileEndsTheProgram)
{
    struct Case { const char *name; bool create; bool readOnlyFile; bool readOnlyFolder; } cases[] = {
        {"missing file", false, false, false},
        {"sa in a read-only file", true, true, false},
        {"sa in a writable file of a read-only folder", true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no file, which the first case relies on.
        QFile::remove(path);
        if (c.create) {
            writeConfig(configLines(QStringLiteral("sa"), password, database));
            // Only the owner may read, so the file offers no write bit to anyone.
            QFile::setPermissions(path, c.readOnlyFile ? QFileDevice::ReadOwner : writableByAll);
        }
        // This case runs as root, without AsOperator, so the folder's refusal can only come from
        // its permission bits.
        if (c.readOnlyFolder)
            QFile::setPermissions(dir.path(), readableFolder);
        test::ModalWatcher boxes;
        {
            TfrmBrevio window(path);
            EXPECT_TRUE(window.terminationRequested());
        }
        // Restored before any ASSERT, because a failing ASSERT leaves the test body and would
        // otherwise leave the folder locked for the next case and for clean-up.
        QFile::setPermissions(dir.path(), readableFolder | QFileDevice::WriteOwner);
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("Processo de Inicialização"));
        EXPECT_EQ(boxes.boxes()[0].text, firstMessage);
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::NoIcon);
        if (c.create) {
            EXPECT_EQ(readConfig(), configLines(QStringLiteral("sa"), password, database)) << "the file is untouched";
        }
        // Gives the owner write again so the next case's remove and rewrite are not refused.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// A folder that only the operator may not write (another user's, its owner's write bit set) is not read-only:
// the file is rewritten in place, as the folder refuses the temporary file.
TEST_F(Startup, SaInAWritableFileOfAnotherUsersFolderIsRewrittenInPlace)
{
    writeConfig(configLines(QStringLiteral("sa"), password, database));
    ASSERT_TRUE(QFile::setPermissions(path, writableByAll));
    // Only the owner, root, may write the folder, so the lowered identity cannot create a file
    // there.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), readableFolder | QFileDevice::WriteOwner));
    test::ModalWatcher boxes;
    {
        // The file-system identity is lowered only for the probe and the window, then restored
        // before the checks below.
        AsOperator operatorRights;
        // Proves the setup: if this identity could still create files, the in-place path would not
        // be exercised.
        ASSERT_FALSE(QFile(dir.filePath(QStringLiteral("probe"))).open(QIODevice::WriteOnly)) << "the folder takes new files";
        TfrmBrevio window(path);
        EXPECT_FALSE(window.terminationRequested());
    }
    EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'|').toStdString();
    // Only the user value changes, from sa to sistema; every other byte of the file stays the
    // same.
    EXPECT_EQ(readConfig(), configLines(QStringLiteral("sistema"), password, database));
    // Any temporary file left beside the original would match this pattern and fail the check.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("brevio.INI*")}, QDir::Files), QStringList{QStringLiteral("brevio.INI")})
        << "no temporary file left";
}

// The installed program reads its file through a link into the administrator's folder: the link is followed to
// read and to rewrite, the rewrite happens beside the file it leads to, and the link stays a link. The link's own
// folder is the program's, which no operator writes.
TEST_F(Startup, AFileReachedThroughALinkIsRewrittenWhereItLies)
{
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    const auto writableFolder = readableFolder | QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // Only the first case may be rewritten; each of the others must end the start with the first
    // message.
    struct Case { const char *name; std::optional<QFileDevice::Permissions> file; QFileDevice::Permissions folder; bool rewritten; } cases[] = {
        {"a file and folder the operator may write", writableByAll, writableFolder, true},
        {"a file marked read-only", readOnly, writableFolder, false},
        {"the administrator's file and folder", readOnly | QFileDevice::WriteOwner, readableFolder | QFileDevice::WriteOwner, false},
        {"no file where the link leads", std::nullopt, writableFolder, false},
    };
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("lib")) && root.mkdir(QStringLiteral("etc")));
    const QString link = root.filePath(QStringLiteral("lib/brevio.INI"));
    const QString target = root.filePath(QStringLiteral("etc/brevio.INI"));
    // Creates the link at lib/brevio.INI pointing to etc/brevio.INI.
    ASSERT_TRUE(QFile::link(target, link));
    // QDir::System is included so that a broken symlink is listed too.
    const auto namesIn = [&](const char *folder) { return QDir(root.filePath(QString::fromLatin1(folder))).entryList(QDir::Files | QDir::System); };
    const QByteArray sa = configLines(QStringLiteral("sa"), password, database);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        if (c.file) {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(sa);
            file.close();
            ASSERT_TRUE(QFile::setPermissions(target, *c.file));
        }
        // Set on every case, because the restore below leaves etc writable by all.
        ASSERT_TRUE(QFile::setPermissions(root.filePath(QStringLiteral("etc")), c.folder));
        // Since lib is read-only, any temporary file would have to go beside the target in etc,
        // not beside the link.
        ASSERT_TRUE(QFile::setPermissions(root.filePath(QStringLiteral("lib")), readableFolder));
        ASSERT_TRUE(QFile::setPermissions(dir.path(), readableFolder | QFileDevice::WriteOwner));
        test::ModalWatcher boxes;
        {
            AsOperator operatorRights;
            TfrmBrevio window(link);
            // The start ends exactly in the cases where no rewrite is expected.
            EXPECT_EQ(window.terminationRequested(), !c.rewritten);
        }
        // Reopened before any ASSERT, so the next case can remove and create the target even after
        // a failure here.
        QFile::setPermissions(root.filePath(QStringLiteral("etc")), writableFolder);
        QFile::setPermissions(root.filePath(QStringLiteral("lib")), writableFolder);
        QFile file(target);
        if (c.rewritten) {
            EXPECT_TRUE(boxes.boxes().empty()) << boxes.texts().join(u'|').toStdString();
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), configLines(QStringLiteral("sistema"), password, database));
        } else {
            EXPECT_EQ(boxes.texts(), QStringList{firstMessage});
            if (c.file) {
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(file.readAll(), sa) << "the file is untouched";
            }
        }
        // A link replaced by a regular file would report an empty target, so this fails if the
        // rewrite swapped the link for a copy.
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << "the link stays a link to the same file";
        EXPECT_EQ(namesIn("lib"), QStringList{QStringLiteral("brevio.INI")});
        // etc holds the file only when the case created it; the dangling-link case must not create
        // one.
        EXPECT_EQ(namesIn("etc"), c.file ? QStringList{QStringLiteral("brevio.INI")} : QStringList())
            << "no temporary file left, and none made";
    }
}

TEST_F(Startup, UserSaIsRewrittenAsSistemaOnly)
{
    // Key case does not matter and the key is written back in lower case; the value must be
    // exactly "sa", since SA, Sa and a trailing space are left alone. The empty row drops the
    // line, and the file must then stay without one.
    struct Case { const char *userLine; const char *expectedLine; } cases[] = {
        {"user=sa", "user=sistema"},
        {"USER=sa", "user=sistema"},
        {"user=SA", "user=SA"},
        {"user=Sa", "user=Sa"},
        {"user=sa ", "user=sa "},
        {"", ""},
    };
    for (const auto &c : cases) {
        QByteArray config = configLines(QStringLiteral("x"), password, database);
        // An empty userLine removes the whole line, CRLF included, instead of leaving a blank
        // line.
        config.replace("user=x\r\n", c.userLine[0] ? QByteArray(c.userLine) + "\r\n" : QByteArray());
        writeConfig(config);
        test::ModalWatcher boxes;
        TfrmBrevio window(path);
        // No variant stops the start; only the file's contents differ.
        EXPECT_FALSE(window.terminationRequested()) << c.userLine;
        QByteArray expected = configLines(QStringLiteral("x"), password, database);
        expected.replace("user=x\r\n", c.expectedLine[0] ? QByteArray(c.expectedLine) + "\r\n" : QByteArray());
        EXPECT_EQ(readConfig(), expected) << c.userLine;
    }
}

TEST_F(Startup, FailedConnectionNamesTheDatabaseAndTheClientError)
{
    QTemporaryDir emptyDir;
    quint16 closedPort = 0;
    {
        // Only the port is kept once this block ends and the server is destroyed.
        sim::Server stopped(emptyDir.path());
        closedPort = stopped.port();
    }
    // An empty clientText matches any fourth line, so those cases rely on the isEmpty check below.
    struct Case { const char *name; QByteArray config; const char *clientText; } cases[] = {
        {"wrong host", configLines(QStringLiteral("x"), password, database, closedPort), ""},
        {"wrong login", configLines(QStringLiteral("x"), password, database).replace("USUARIO=operador", "USUARIO=intruso"),
         "Login failed for user 'intruso'"},
        {"wrong password", configLines(QStringLiteral("x"), QStringLiteral("errada"), database), "Login failed"},
        {"wrong database", configLines(QStringLiteral("x"), password, QStringLiteral("outra")), ""},
    };
    for (const auto &c : cases) {
        writeConfig(c.config);
        test::ModalWatcher boxes;
        TfrmBrevio window(path);
        EXPECT_TRUE(window.terminationRequested()) << c.name;
        ASSERT_EQ(boxes.boxes().size(), 1u) << c.name;
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information) << c.name;
        // The box has four CRLF-separated lines: the database line, two fixed hints and the
        // client's error text.
        const QStringList lines = boxes.boxes()[0].text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 4) << c.name;
        // Takes the text after ALIASNAME= without its trailing CRLF; for the wrong-database case
        // this gives "outra", not the fixture's database.
        const QString alias = QString::fromLatin1(c.config).section(QStringLiteral("ALIASNAME="), 1).trimmed();
        EXPECT_EQ(lines[0], QStringLiteral("Não foi possível conectar com a base de dados da ") + alias);
        EXPECT_EQ(lines[1], QStringLiteral("Verificar se está liberado o IP e Porta de acesso no firewall da empresa."));
        EXPECT_EQ(lines[2], QStringLiteral("Verificar se o cabo de rede está devidamente conectado."));
        EXPECT_FALSE(lines[3].isEmpty()) << c.name;
        EXPECT_TRUE(lines[3].contains(QLatin1String(c.clientText))) << c.name << ": " << lines[3].toStdString();
        // Checked in every case, although only the wrong-password case uses "errada".
        EXPECT_FALSE(lines[3].contains(QStringLiteral("errada"))) << "the password never appears";
    }
}

// Shortens the login timeout to 1 second for one scope and sets it back to 15 when the scope ends.
struct ShortLoginTimeout {
    ShortLoginTimeout() { Connection::setLoginTimeout(1); }
    ~ShortLoginTimeout() { Connection::setLoginTimeout(15); }
};

// A server that takes the connection and then stalls must not hold the start for ever: the login gives up.
TEST_F(Startup, AStalledServerEndsTheLoginWithTheDriversTimeout)
{
    const ShortLoginTimeout shortTimeout;
    const test::StalledServer::Stage stages[] = {test::StalledServer::Stage::Silent,
                                                 test::StalledServer::Stage::PreloginOnly};
    // Silent leaves the connection unaccepted, while PreloginOnly answers the pre-login and then
    // only reads; both must end with the driver's timeout.
    for (const auto stage : stages) {
        SCOPED_TRACE(stage == test::StalledServer::Stage::Silent ? "silent" : "answers the pre-login only");
        // Built inside the loop, so its destructor closes the listener and joins its thread before
        // the next stage.
        test::StalledServer stalled(stage);
        writeConfig(configLines(QStringLiteral("x"), password, database, stalled.port()));
        test::ModalWatcher boxes;
        TfrmBrevio window(path);
        EXPECT_TRUE(window.terminationRequested());
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Information);
        const QStringList lines = boxes.boxes()[0].text.split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[0], QStringLiteral("Não foi possível conectar com a base de dados da ") + database);
        EXPECT_TRUE(lines[3].contains(QLatin1String("Timeout expired"))) << lines[3].toStdString();
    }
}

// A login that the server never answers can be cancelled long before its timeout; start-up then ends as
// for a failed connection.
TEST_F(Startup, ALoginCancelledEndsTheStartWithTheSecondMessage)
{
    // long enough to tell the cancel from the timeout, short enough that the abandoned login ends soon after
    Connection::setLoginTimeout(4);
    // Restores the timeout even when an ASSERT below leaves the test early.
    const auto restore = qScopeGuard([] { Connection::setLoginTimeout(15); });
    // Answers the pre-login and then stays silent, so the login waits until the cancel or the 4
    // second timeout.
    test::StalledServer stalled(test::StalledServer::Stage::PreloginOnly);
    writeConfig(configLines(QStringLiteral("x"), password, database, stalled.port()));
    test::ModalWatcher boxes;
    bool cancelled = false;
    // Clicks Cancel as soon as the progress display appears during the window's constructor.
    test::whenProgressShows([&cancelled](QWidget *display) {
        cancelled = true;
        QTest::mouseClick(display->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    });
    QElapsedTimer clock;
    clock.start();
    TfrmBrevio window(path);
    EXPECT_TRUE(cancelled);
    // With a 4 second timeout, finishing under 2 seconds shows that the cancel ended the login,
    // not the timeout.
    EXPECT_LT(clock.elapsed(), 2000) << "long before the login timeout";
    EXPECT_TRUE(window.terminationRequested());
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const QStringList lines = boxes.boxes()[0].text.split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Não foi possível conectar com a base de dados da ") + database);
    // The fourth line is the fixed cancel text, not a driver error.
    EXPECT_EQ(lines[3], QStringLiteral("A conexão com o servidor foi cancelada."));
}

// The login timeout is the login's alone: a statement runs as long as it takes (here until it is cancelled).
TEST_F(Startup, StatementsHaveNoTimeout)
{
    const ShortLoginTimeout shortTimeout;
    const QString slow = QStringLiteral("EXEC DEMORADO");
    // Recurses up to 5,000,000,000 rows, so the statement is still running when the cancel arrives
    // after 2.5 seconds.
    server->addEntry({slow, QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000000000) "
                                           "SELECT count(*) FROM N"), {{QStringLiteral("N"), sim::SqlType::Int}}});
    Connection connection;
    connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server->port()), login, password, database);
    connection.connect();
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    ASSERT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle(), &stmt)));
    // ODBC allows SQLCancel on a statement from another thread while SQLExecDirectW blocks on this
    // one.
    std::thread canceller([stmt] {
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        SQLCancel(stmt);
    });
    const auto started = std::chrono::steady_clock::now();
    // Passes the QString's UTF-16 buffer directly, which requires SQLWCHAR to be a 16-bit type.
    const SQLRETURN rc = SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(slow.utf16())), SQL_NTS);
    const auto ran = std::chrono::steady_clock::now() - started;
    canceller.join();
    // Five SQLSTATE characters plus a terminating zero.
    SQLWCHAR state[6] = {};
    SQLGetDiagRecW(SQL_HANDLE_STMT, stmt, 1, state, nullptr, nullptr, 0, nullptr);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    EXPECT_EQ(rc, SQL_ERROR);
    // HYT00 is ODBC's SQLSTATE for an expired timeout, so the error must come from the cancel
    // instead.
    EXPECT_NE(QString::fromUtf16(reinterpret_cast<const char16_t *>(state)), QStringLiteral("HYT00")) << "timed out";
    // At least 2 seconds, well past the 1 second login timeout, so no login timeout was applied to
    // the statement.
    EXPECT_GE(ran, std::chrono::seconds(2));
}

} // namespace
