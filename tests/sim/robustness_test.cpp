/*
 * Sends broken or interrupted traffic to the simulated server and checks that only the offending
 * connection suffers. Raw byte-level clients forge malformed packets, attention messages and
 * abandoned requests. ODBC connections opened through the fixture then show that other sessions,
 * and later requests on the same session, are still served. The slow entry gives the attention,
 * timeout and concurrency tests something to interrupt. Those tests first wait until the server
 * has recorded the request, so the interruption lands while it runs.
 */
#include "fixture.h"
#include "raw_tds.h"

#include <atomic>
#include <thread>

namespace brevio::sim::test {
namespace {

// Counts for minutes unless interrupted.
const Entry slow{QStringLiteral("EXEC DEMORADO"),
                 QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000000000) "
                                "SELECT count(*) FROM N"),
                 {{"N", SqlType::Int}}};

// One malformed input: bytes are written raw, after a completed login when afterLogin is set and
// on a bare connection otherwise.
struct MalformedCase {
    const char *what;
    QByteArray bytes;
    bool afterLogin;
};

// Wraps payload in an 8-byte header: type, a status byte, the big-endian length, then four fixed
// bytes; a non-negative length replaces the computed size so the header can lie about it.
QByteArray packet(uint8_t type, const QByteArray &payload, int length = -1)
{
    // A 3-byte payload gives l = 11; packet(0x12, {}, 4) claims 4 bytes, fewer than the header
    // itself.
    const int l = length < 0 ? int(payload.size() + 8) : length;
    QByteArray p;
    p.append(char(type)).append(char(1)).append(char(l >> 8)).append(char(l & 0xFF)).append(QByteArray::fromHex("00000100"));
    return p + payload;
}

TEST_F(SimTest, MalformedRequestsCloseOnlyTheirOwnConnection)
{
    // Opened first and used after every case to show the server still serves a connection that did
    // nothing wrong.
    auto bystander = connected();
    QByteArray hugeOffsets = RawTds::login7(login, password, database);
    hugeOffsets[40] = char(0xF0); // user name offset far past the end
    hugeOffsets[41] = char(0xFF);
    // An empty batch followed by parameter bytes, sent as an RPC message body in the overrun case.
    const QByteArray rpcOverrun = RawTds::batch(QString()) + QByteArray::fromHex("FFFF0A000000" "0000" "E7401F") ;
    const MalformedCase cases[] = {
        {"packet shorter than its header", packet(0x12, {}, 4), false},
        {"login before prelogin", packet(0x10, RawTds::login7(login, password, database)), false},
        {"login fields outside the packet", packet(0x12, QByteArray(8, '\0')) + packet(0x10, hugeOffsets), false},
        {"truncated login", packet(0x12, QByteArray(8, '\0')) + packet(0x10, QByteArray(20, '\x7F')), false},
        {"unknown message type", packet(0x55, "xyz"), true},
        {"batch of odd length", packet(0x01, RawTds::batch(QStringLiteral("x")) + "z"), true},
        {"absurd ALL_HEADERS length", packet(0x01, QByteArray::fromHex("FFFFFF7F") + "abcd"), true},
        {"parameter running past the end", packet(0x03, rpcOverrun), true},
        {"parameter of an unknown type", packet(0x03, RawTds::batch(QString()) + QByteArray::fromHex("FFFF0A000000" "0000" "F1")), true},
    };
    for (const MalformedCase &c : cases) {
        SCOPED_TRACE(c.what);
        RawTds raw(server->port());
        if (c.afterLogin) {
            ASSERT_TRUE(raw.logIn(login, password, database));
        }
        raw.sendBytes(c.bytes);
        // The server itself must drop the malformed connection within the wait.
        EXPECT_TRUE(raw.closedByServer(1500));
        EXPECT_TRUE(run(*bystander, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << bystander->diagnostics().toStdString();
        // Each round starts the bystander on a fresh statement.
        bystander->newStatement();
    }
    { // a client that leaves in the middle of a packet
        RawTds raw(server->port());
        ASSERT_TRUE(raw.logIn(login, password, database));
        // Only the first 20 bytes of the packet go out before the client leaves at the end of the
        // block.
        raw.sendBytes(packet(0x01, RawTds::batch(QStringLiteral("EXEC SPRETORNADOMINIOS 1"))).left(20));
    }
    // A new connection after the abandoned one must still be accepted and served.
    auto fresh = connected();
    EXPECT_TRUE(run(*fresh, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << fresh->diagnostics().toStdString();
}

// The DONE that ends a reply: its token and status.
std::pair<uint8_t, uint16_t> lastDone(const QByteArray &reply)
{
    // Returns {0, 0} when the reply is too short to hold a 13-byte DONE; otherwise the token is
    // the first of the last 13 bytes and the status the little-endian 16 bits after it.
    if (reply.size() < 13) return {0, 0};
    const QByteArray done = reply.right(13);
    return {uint8_t(done[0]), uint16_t(uint8_t(done[1]) | (uint8_t(done[2]) << 8))};
}

TEST_F(SimTest, AttentionEndsTheRunningRepliesAndIsAcknowledgedInAMessageOfItsOwn)
{
    const QByteArray acknowledgement("fd20000000" "0000000000000000");
    server->addEntry(slow);
    RawTds raw(server->port());
    ASSERT_TRUE(raw.logIn(login, password, database));
    raw.send(0x01, RawTds::batch(slow.statement));
    // Busy-waits until the server has recorded the batch, so the attention arrives while the
    // statement runs rather than before it.
    while (server->received().empty())
        std::this_thread::yield();
    raw.send(0x06, {});
    const auto ended = raw.readMessage();
    ASSERT_TRUE(ended);
    // The interrupted reply ends with a DONE token of status 0, and the acknowledgement follows as
    // a separate message.
    EXPECT_EQ(lastDone(*ended), std::make_pair(uint8_t(0xFD), uint16_t(0))) << ended->toHex().toStdString();
    EXPECT_EQ(raw.readMessage().value_or("none").toHex(), acknowledgement);

    raw.send(0x06, {}); // between requests, only the acknowledgement
    EXPECT_EQ(raw.readMessage().value_or("none").toHex(), acknowledgement);

    raw.send(0x01, RawTds::batch(QStringLiteral("EXEC SPRETORNADOMINIOS 1")));
    const auto next = raw.readMessage();
    ASSERT_TRUE(next);
    EXPECT_EQ(uint8_t(next->at(0)), 0x81); // COLMETADATA: the next request is answered normally
}

TEST_F(SimTest, ARequestGivenUpWhileBeingSentIsAcknowledgedAsCancelled)
{
    RawTds raw(server->port());
    ASSERT_TRUE(raw.logIn(login, password, database));
    const QByteArray request = RawTds::batch(QStringLiteral("EXEC SPRETORNADOMINIOS 1"));
    // The first half goes in a packet whose status byte is 0x00, so the message is left
    // unfinished.
    raw.send(0x01, request.left(request.size() / 2), 0x00);
    raw.send(0x01, {}, 0x03); // the last packet, with the bit that tells the server to ignore the message
    EXPECT_EQ(raw.readMessage().value_or("none").toHex(), QByteArray("fd20000000" "0000000000000000"));

    // The same request sent whole afterwards gets a normal reply.
    raw.send(0x01, request);
    const auto next = raw.readMessage();
    ASSERT_TRUE(next);
    EXPECT_EQ(uint8_t(next->at(0)), 0x81);
}

TEST_F(SimTest, QueryTimeoutOfTheDriverCancelsThroughAttention)
{
    server->addEntry(slow);
    auto odbc = connected();
    // The ODBC query timeout is in seconds, so the slow statement times out after about one.
    SQLSetStmtAttr(odbc->stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(1), 0);
    EXPECT_EQ(SQLExecDirectW(odbc->stmt, wide(slow.statement), SQL_NTS), SQL_ERROR);
    // The driver reports the timeout as SQLSTATE HYT00 at the start of its diagnostics.
    EXPECT_TRUE(odbc->diagnostics().startsWith(QLatin1String("HYT00"))) << odbc->diagnostics().toStdString();
    odbc->newStatement();
    EXPECT_TRUE(run(*odbc, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << odbc->diagnostics().toStdString();
}

TEST_F(SimTest, EachConnectionIsServedWhileAnotherOneWorks)
{
    server->addEntry(slow);
    auto busy = connected();
    // Atomic because the worker thread writes them while the main thread reads.
    std::atomic<SQLRETURN> busyResult = SQL_SUCCESS;
    std::atomic<bool> busyDone = false;
    std::thread worker([&] {
        busyResult = SQLExecDirectW(busy->stmt, wide(slow.statement), SQL_NTS);
        busyDone = true;
    });
    // Waits until the slow statement has reached the server before opening the second connection.
    while (server->received().empty())
        std::this_thread::yield();
    auto other = connected();
    EXPECT_TRUE(run(*other, QStringLiteral("EXEC SPRETORNADOMINIOS 1"))) << other->diagnostics().toStdString();
    EXPECT_EQ(other->fetchAll().size(), 0u);
    // The slow statement is still running after the other connection was served.
    EXPECT_FALSE(busyDone);
    SQLCancel(busy->stmt); // from another thread the driver sends an attention
    worker.join();
    // The cancelled statement ends in SQL_ERROR.
    EXPECT_EQ(busyResult, SQL_ERROR);
}

} // namespace
} // namespace brevio::sim::test
