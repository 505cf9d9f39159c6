/*
 * Checks how the simulated server handles operating-system resources and a few reply details. The
 * server and its ODBC clients share one process, so the helpers can inspect this process's own
 * descriptors, cap its descriptor limit for a scope and read its CPU time. The tests cover
 * close-on-exec on accepted sockets, cleanup when startup runs out of descriptors, and refusal
 * when no thread can be created. They also cover waiting rather than spinning at the descriptor
 * limit, bounded recording of received statements, cutting of long error messages, numeric
 * overflow, the procedure name in ERROR tokens and the reported version.
 */
#include "fixture.h"
#include "raw_tds.h"

#include <QDir>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace brevio::sim::test {
namespace {

using namespace std::chrono_literals;

// The descriptors of this process that are connections the server accepted on port.
std::vector<int> acceptedSockets(quint16 port)
{
    // Client and server share the process, so both ends of each connection appear among these
    // descriptors.
    std::vector<int> fds;
    for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System)) {
        const int fd = name.toInt();
        sockaddr_in local{}, peer{};
        socklen_t len = sizeof local, peerLen = sizeof peer;
        // Keeps sockets whose local end is on port and that have a peer: the listening socket has
        // no peer and client ends carry the client's own local port, leaving the accepted
        // connections. Descriptors that are not sockets fail getsockname and are skipped.
        if (::getsockname(fd, reinterpret_cast<sockaddr *>(&local), &len) == 0 && local.sin_family == AF_INET
            && ntohs(local.sin_port) == port && ::getpeername(fd, reinterpret_cast<sockaddr *>(&peer), &peerLen) == 0)
            fds.push_back(fd);
    }
    return fds;
}

int lowestFreeDescriptor()
{
    // POSIX gives a new descriptor the lowest free number, so opening and closing one reveals that
    // number.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::close(probe);
    return probe;
}

/// While alive, no descriptor at or above limit can be opened.
class DescriptorLimit {
public:
    // Lowers only the soft limit, keeps the hard one and saves the old pair for the destructor;
    // with limit = first + 1 exactly one more descriptor, numbered first, can be opened.
    explicit DescriptorLimit(rlim_t limit)
    {
        ::getrlimit(RLIMIT_NOFILE, &m_saved);
        const rlimit lowered{limit, m_saved.rlim_max};
        ::setrlimit(RLIMIT_NOFILE, &lowered);
    }
    // Restores the saved limits, so the cap ends with the object's scope.
    ~DescriptorLimit() { ::setrlimit(RLIMIT_NOFILE, &m_saved); }
private:
    rlimit m_saved{};
};

// CPU time of the whole process, all threads included, in milliseconds.
double processCpuMs()
{
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

TEST_F(SimTest, AcceptedConnectionsAreNotInheritedByChildProcesses)
{
    auto odbc = connected();
    const auto fds = acceptedSockets(server->port());
    // The client end has the client's own port, so exactly one descriptor is expected: the
    // server's accepted end.
    ASSERT_EQ(fds.size(), 1u);
    // With FD_CLOEXEC set the descriptor is closed on exec, so a child process does not inherit
    // the connection.
    EXPECT_TRUE(::fcntl(fds[0], F_GETFD) & FD_CLOEXEC);
}

TEST(SimServer, AStartFailingForWantOfDescriptorsLeavesNoneOpen)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own checks need the descriptors this test takes away";
#endif
    QTemporaryDir dir;
    const int first = lowestFreeDescriptor();
    {
        const DescriptorLimit limit(rlim_t(first) + 1); // the listening socket, and no room for the wake-up pipe
        // Starting must throw when the server cannot get every descriptor it needs.
        EXPECT_THROW(Server{dir.path()}, std::runtime_error);
    }
    // Back to first: the listening socket opened before the failure was closed again.
    EXPECT_EQ(lowestFreeDescriptor(), first);
}

// A client the server has no thread for is turned away; the next one is served.
TEST_F(SimTest, AConnectionWithoutAThreadIsRefusedAndTheServerGoesOn)
{
    pthread_attr_t saved, huge;
    // Saved so the defaults can be restored before the next connection needs a thread.
    ASSERT_EQ(::pthread_getattr_default_np(&saved), 0);
    ASSERT_EQ(::pthread_getattr_default_np(&huge), 0);
    ASSERT_EQ(::pthread_attr_setstacksize(&huge, size_t(1) << 50), 0); // more than the address space
    ASSERT_EQ(::pthread_setattr_default_np(&huge), 0);
    bool refused = false;
    {
        RawTds raw(server->port());
        // With new default-attribute threads failing, the server is expected to close this client
        // within the wait.
        refused = raw.closedByServer(5000);
    }
    ::pthread_setattr_default_np(&saved);
    ::pthread_attr_destroy(&huge);
    ::pthread_attr_destroy(&saved);
    // Restoring came first, so the connection below can be served normally.
    EXPECT_TRUE(refused);
    auto odbc = connected();
    EXPECT_TRUE(run(*odbc, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << odbc->diagnostics().toStdString();
}

// Out of descriptors the waiting client stays queued; the server pauses between tries and serves it once
// descriptors are free again.
TEST_F(SimTest, AtTheDescriptorLimitTheServerWaitsInsteadOfSpinning)
{
    // Optional so the client can be created inside the limited scope and still be used after the
    // limit is lifted.
    std::optional<RawTds> raw;
    double cpuMs = 0;
    {
        const DescriptorLimit limit(rlim_t(lowestFreeDescriptor()) + 1); // room for the client's socket only
        // The client's socket takes the last free descriptor, leaving none for the server to
        // accept with.
        raw.emplace(server->port());
        const double before = processCpuMs();
        // Over one second at the limit, the whole process may use at most 100 ms of CPU.
        std::this_thread::sleep_for(1s);
        cpuMs = processCpuMs() - before;
    }
    EXPECT_LT(cpuMs, 100.0) << "the accept loop spins";
    // Once the limit is gone, the client that stayed queued can log in.
    EXPECT_TRUE(raw->logIn(login, password, database));
}

TEST(SimServer, RecordsNothingUnlessAsked)
{
    // Builds its own server without the fixture and never calls recordReceived.
    QTemporaryDir dir;
    createDatabase(dir.path(), database, login, password);
    Server server(dir.path());
    Odbc odbc;
    ASSERT_TRUE(odbc.connect(driverString(server.port(), login, password, database))) << odbc.diagnostics().toStdString();
    odbc.newStatement();
    EXPECT_TRUE(ok(SQLExecDirectW(odbc.stmt, wide(QStringLiteral("EXEC SPRETORNADOMINIOS 1")), SQL_NTS)));
    EXPECT_TRUE(server.received().empty());
}

TEST_F(SimTest, RecordingKeepsTheLatestStatementsWithinItsByteLimit)
{
    server->recordReceived(5000); // two of the short statements, or the long one alone
    auto odbc = connected();
    const QString statements[] = {QStringLiteral("SELECT '%1' AS A").arg(QString(1000, u'a')),
                                  QStringLiteral("SELECT '%1' AS B").arg(QString(1000, u'b')),
                                  QStringLiteral("SELECT '%1' AS C").arg(QString(3000, u'c'))};
    for (const QString &text : statements) {
        // Results are ignored; only what the server recorded matters here.
        run(*odbc, text);
        odbc->newStatement();
    }
    auto received = server->received();
    // The long statement pushes both short ones out.
    ASSERT_EQ(received.size(), 1u) << "only the latest fits";
    EXPECT_EQ(received[0].text, statements[2]);

    // After clearing, the two short statements fit together and are kept oldest first.
    server->clearReceived();
    run(*odbc, statements[0]);
    odbc->newStatement();
    run(*odbc, statements[1]);
    received = server->received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].text, statements[0]);
}

// A message is cut as SQL Server cuts it, and the reply stream stays in step.
TEST_F(SimTest, AVeryLongErrorMessageIsCutAndTheConnectionGoesOn)
{
    // hex of a 35000-byte zero blob is 70000 '0' characters.
    server->addEntry({QStringLiteral("EXEC LONGO"), QStringLiteral("SELECT sqlserver_error(50000, hex(zeroblob(35000)))"),
                      {{"X", SqlType::Int}}});
    auto odbc = connected();
    EXPECT_FALSE(run(*odbc, QStringLiteral("EXEC LONGO")));
    // Room for 8192 characters, far beyond the 2047 that the expected tail alone needs.
    std::vector<SQLWCHAR> message(8192);
    SQLWCHAR state[6];
    SQLINTEGER native = 0;
    SQLSMALLINT length = 0;
    ASSERT_TRUE(ok(SQLGetDiagRecW(SQL_HANDLE_STMT, odbc->stmt, 1, state, &native, message.data(),
                                  SQLSMALLINT(message.size()), &length)));
    EXPECT_EQ(native, 50000);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(message.data()), length);
    // The tail check and the absence of 2045 zeros in a row together pin the cut at exactly 2044
    // zeros followed by "...".
    EXPECT_TRUE(text.endsWith(QString(2044, u'0') + QStringLiteral("..."))) << text.right(20).toStdString();
    EXPECT_FALSE(text.contains(QString(2045, u'0')));
    odbc->newStatement();
    EXPECT_TRUE(run(*odbc, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << odbc->diagnostics().toStdString();
}

// Real numbers beyond what a column holds fail as SQL Server's overflow, never as a converted garbage value.
TEST_F(SimTest, NumbersBeyondAColumnsRangeOverflow)
{
    // A nonzero error is the expected native number and value is then null; error 0 means value is
    // the expected text.
    struct Case { const char *what; const char *select; SqlType type; const char *value; int error; };
    // For decimal(19,4) 15 digits fit before the point, so '1000000000000000' with 16 overflows;
    // '0.00005' rounds at the fourth decimal to 0.0001; sqlserver_decimal(999.95, 4, 1) rounds to
    // 1000.0, five digits for a precision of four, so 8115.
    const Case cases[] = {
        {"float beyond 64 bits into int", "SELECT 1e300", SqlType::Int, nullptr, 8115},
        {"float beyond 64 bits into smallint", "SELECT -1e19", SqlType::SmallInt, nullptr, 8115},
        {"float beyond 128 bits into decimal", "SELECT 1e40", SqlType::Decimal, nullptr, 8115},
        {"float beyond 64 bits into decimal", "SELECT 1e25", SqlType::Decimal, nullptr, 8115},
        {"float beyond 64 bits into bit", "SELECT 1e300", SqlType::Bit, "1", 0},
        {"a fraction into bit", "SELECT 0.5", SqlType::Bit, "1", 0},
        {"float truncated by sqlserver_int", "SELECT sqlserver_int(-3.9)", SqlType::Int, "-3", 0},
        {"float beyond int in sqlserver_int", "SELECT sqlserver_int(3e9)", SqlType::Float, nullptr, 8115},
        {"float beyond 64 bits in sqlserver_int", "SELECT sqlserver_int(-1e300)", SqlType::Float, nullptr, 8115},
        // decimal(19,4): text is read exactly and rounded half away from zero past the scale, like a REAL
        {"text with every digit of decimal(19,4)", "SELECT '-999999999999999.9999'", SqlType::Decimal,
         "-999999999999999.9999", 0},
        {"text rounded past the scale", "SELECT '0.00005'", SqlType::Decimal, "0.0001", 0},
        {"real rounded half away from zero", "SELECT -0.00005", SqlType::Decimal, "-0.0001", 0},
        {"text beyond the precision", "SELECT '1000000000000000'", SqlType::Decimal, nullptr, 8115},
        {"integer beyond the precision", "SELECT -1000000000000000", SqlType::Decimal, nullptr, 8115},
        // a DECIMAL variable's assignment, as integer units
        {"sqlserver_decimal rounds half away from zero", "SELECT sqlserver_decimal(-2.5, 3, 0)", SqlType::Int, "-3", 0},
        {"sqlserver_decimal overflows its precision", "SELECT sqlserver_decimal(999.95, 4, 1)", SqlType::Int, nullptr, 8115},
    };
    auto odbc = connected();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString statement = QStringLiteral("EXEC NUMERO%1").arg(++n);
        // Each case gets its own statement name and an entry with one column V of type c.type; the
        // trailing 0, 19, 4 give the decimal(19,4) the cases describe.
        server->addEntry({statement, QLatin1String(c.select), {{"V", c.type, 0, 19, 4}}});
        SQLRETURN rc = SQLExecDirectW(odbc->stmt, wide(statement), SQL_NTS);
        if (c.error) {
            while (ok(rc)) { // the error comes with the result's row
                // Fetches until the row raises the error, then moves on through further results
                // until one fails or none are left.
                while (ok(rc = SQLFetch(odbc->stmt))) {}
                if (rc != SQL_ERROR) rc = SQLMoreResults(odbc->stmt);
            }
            ASSERT_EQ(rc, SQL_ERROR);
            EXPECT_EQ(odbc->lastNative(), c.error) << odbc->diagnostics().toStdString();
        } else {
            ASSERT_TRUE(ok(rc)) << odbc->diagnostics().toStdString();
            const auto rows = odbc->fetchAll();
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(rows[0][0], QLatin1String(c.value));
        }
        odbc->newStatement();
    }
}

// The procedure name of the first ERROR token of a reply (token AA: length, number, state, class, message,
// server, procedure, line).
QString errorProcedure(const QByteArray &reply)
{
    // The first 0xAA byte in the reply is taken as the start of the token.
    const qsizetype at = reply.indexOf(char(0xAA));
    if (at < 0) return QStringLiteral("no error");
    // Skips the token byte and its 2-byte length (3 bytes), the 4-byte number, then one byte each
    // for state and class.
    qsizetype p = at + 3 + 4 + 2;
    auto u16 = [&](qsizetype i) { return int(uint8_t(reply[i])) | int(uint8_t(reply[i + 1])) << 8; };
    // The message has a 2-byte character count, then UTF-16 text at two bytes per character.
    p += 2 + 2 * u16(p);                 // message
    // The server name has a one-byte character count.
    p += 1 + 2 * uint8_t(reply[p]);      // server
    const int chars = uint8_t(reply[p]); // procedure
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(reply.constData() + p + 1), chars);
}

TEST_F(SimTest, AnErrorRaisedInsideAProcedureNamesIt)
{
    server->addEntry({QStringLiteral("EXEC dbo.FALHA 1"), QStringLiteral("SELECT sqlserver_error(50000, 'falhou')"),
                      {{"X", SqlType::Int}}});
    // The procedure name is expected without its schema, and empty when the error comes from the
    // batch itself or from a missing procedure.
    const struct { const char *what; QString text; QString procedure; } cases[] = {
        {"raised inside the procedure", QStringLiteral("EXEC dbo.FALHA 1"), QStringLiteral("FALHA")},
        {"no such procedure", QStringLiteral("EXEC NENHUMA 1"), QString()},
        {"the batch's own statement", QStringLiteral("SELECT * FROM NADA"), QString()},
    };
    // A raw connection, so each reply can be read as bytes.
    RawTds raw(server->port());
    ASSERT_TRUE(raw.logIn(login, password, database));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        raw.send(0x01, RawTds::batch(c.text));
        const auto reply = raw.readMessage();
        ASSERT_TRUE(reply);
        EXPECT_EQ(errorProcedure(*reply), c.procedure);
    }
}

TEST_F(SimTest, TheServerTellsItsVersion)
{
    auto odbc = connected();
    ASSERT_TRUE(run(*odbc, QStringLiteral("SELECT @@VERSION"))) << odbc->diagnostics().toStdString();
    const auto rows = odbc->fetchAll();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0][0].startsWith(QLatin1String("brevio-centre-sim - 16.0.0.1 (X64)"))) << rows[0][0].toStdString();
}

} // namespace
} // namespace brevio::sim::test
