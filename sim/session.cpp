/*
 * Plays SQL Server's side of one client connection: a PRELOGIN with optional TLS, a LOGIN7 checked
 * against the accounts of a database file, then a loop of SQL batches and remote procedure calls.
 * Each answer goes through answer(), which streams token packets as they fill. Every statement
 * passes through runStatement, which records it in Shared, holds it while Shared.holding is set,
 * looks it up in the catalogue and runs it with the Executor on the session's SQLite connection.
 * Cancellation rests on interruptWanted, which the executor and the hold loop poll: it reads any
 * message that arrived meanwhile. An Attention there means cancel; anything else marks the session
 * broken and ends it. Prepared statements are kept per session in a map keyed by handles counted
 * from 1.
 */
#include "sim/session.h"
#include "sim/database.h"
#include "sim/executor.h"
#include "sim/functions.h"
#include "sim/login.h"
#include "sim/packet.h"
#include "sim/rpc.h"

#include <QDir>
#include <QRegularExpression>
#include <chrono>
#include <thread>
#include <map>
#include <sqlite3.h>

namespace brevio::sim {

namespace {
// Numeric procedure ids sent in place of a name; call treats an id of 0 as a call by name.
enum Proc : int { ExecuteSql = 10, Prepare = 11, Execute = 12, PrepExec = 13, Unprepare = 15 };

// Procedures that clients may also call by name.
const std::map<QString, int> procByName = {
    {QStringLiteral("sp_executesql"), ExecuteSql}, {QStringLiteral("sp_prepare"), Prepare},
    {QStringLiteral("sp_execute"), Execute}, {QStringLiteral("sp_prepexec"), PrepExec},
    {QStringLiteral("sp_unprepare"), Unprepare},
};

// A prepared statement: its text and the parameter declaration list, from which runStatement takes
// each value's declared type.
struct Prepared { QString text; QString declarations; };

class Session {
public:
    // nextSpid is atomic, so sessions accepted on different threads still get distinct numbers.
    Session(int fd, Shared &shared) : io(fd), shared(shared) { io.spid = shared.nextSpid++; }
    void run();
private:
    bool logIn();
    /// Ends a login with its errors and DONE(ERROR).
    void refuse(std::initializer_list<SqlError> errors);
    void batch(const QByteArray &payload);
    void rpc(const QByteArray &payload);
    /// One remote procedure call's tokens up to its final DONEPROC. Throws SqlError or Interrupted.
    void call(TokenWriter &out, const RpcRequest &request);
    /// Runs text with the values, recording what arrived. Throws SqlError or Interrupted.
    void runStatement(TokenWriter &out, const QString &text, const QString &declarations,
                      const std::vector<RpcParam> &params, size_t firstValue, uint8_t doneToken);
    bool interruptWanted();
    void reply(const QByteArray &tokens) { io.write(Reply, tokens); }
    /// Sends what produce writes as one reply, streamed as its packets fill. A request cancelled meanwhile gets its
    /// reply ended before Interrupted goes on.
    template<class Produce> void answer(Produce produce);

    PacketIo io;
    Shared &shared;
    Database db;
    QString database;
    // Set at login. Clients with tdsVersion 0x72000000 or above put an ALL_HEADERS block before
    // each batch and RPC payload, which is skipped.
    bool allHeaders = true;
    // Set when an Attention arrived during the current request; reset for each message.
    bool attention = false;
    // Set when something other than an Attention arrived mid-request, or reading failed. The
    // session then sends no acknowledgement and ends.
    bool broken = false;
    std::unique_ptr<Executor> executor;
    std::map<int, Prepared> prepared;
    // Only ever incremented, so a handle is never reused within a session, even after
    // sp_unprepare.
    int nextHandle = 1;
};

void Session::refuse(std::initializer_list<SqlError> errors)
{
    TokenWriter out;
    for (const SqlError &e : errors) out.error(e);
    out.done(DoneToken::Done, done::Error);
    reply(out.buf);
}

bool Session::logIn()
{
    io.maxMessage = 64 * 1024; // a stranger gets no large buffers
    auto prelogin = io.read();
    if (!prelogin) return false;
    if (prelogin->type != Prelogin) throw ProtocolError("expected PRELOGIN");
    // The client's wish is weighed against whether the server has a TLS context at all.
    const Encryption encryption = encryptionAnswer(requestedEncryption(prelogin->payload), shared.tls != nullptr);
    reply(preloginReply(encryption));
    // TLS begins right after the prelogin reply, so the LOGIN7 that follows arrives encrypted.
    if (encryption != Encryption::NotSupported)
        io.startTls(*shared.tls);
    auto message = io.read();
    if (!message) return false;
    if (message->type != Login7) throw ProtocolError("expected LOGIN7");
    if (encryption == Encryption::Off)
        io.stopTls(); // the client left TLS behind its login: the reply and the session go in the clear
    const Login login = parseLogin(message->payload);
    allHeaders = login.tdsVersion >= 0x72000000;

    QString name = login.database;
    if (name.isEmpty()) { // the first database that knows the login stands in for its default database
        const QStringList files = QDir(shared.dataDir).entryList({QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
        for (const QString &file : files) {
            // chopped(7) drops ".sqlite", e.g. "centre.sqlite" gives "centre". The files are
            // listed in name order, so the first name in that order whose accounts accept the
            // login wins.
            const QString candidate = file.chopped(7);
            if (accountAccepts(openDatabase(shared.dataDir, candidate).get(), login.user, login.password)) {
                name = candidate;
                break;
            }
        }
    }
    const QString loginFailed = QStringLiteral("Login failed for user '%1'.").arg(login.user);
    const SqlError refused{18456, loginFailed, 14};
    // Neither a database named by the client nor any file that accepts the login.
    if (name.isEmpty()) { refuse({refused}); return false; }
    try {
        db = openDatabase(shared.dataDir, name);
    } catch (const std::runtime_error &) {
        // SQL Server follows the database's error with the login's own; a client counts on the second to give up
        refuse({{4060, QStringLiteral("Cannot open database \"%1\" requested by the login. The login failed.").arg(name), 11},
                refused});
        return false;
    }
    if (!accountAccepts(db.get(), login.user, login.password)) { refuse({refused}); return false; }
    database = name;
    // The callback lets a long-running statement notice a cancel or a broken client while it runs.
    executor = std::make_unique<Executor>(db.get(), [this] { return interruptWanted(); });
    const QString language = accountLanguage(db.get(), login.user);
    // A language without a known date order falls back to month-day-year.
    setDateOrder(db.get(), languageDateOrder(language).value_or(DateOrder::Mdy));

    const int packetSize = grantedPacketSize(login.packetSize);
    reply(loginReply(login, database, language, packetSize, io.packetSize));
    // The login reply still goes out at the old packet size; only later messages use the granted
    // size.
    io.packetSize = packetSize;
    io.maxMessage = 64 * 1024 * 1024;
    return true;
}

// Returns false only when nothing is waiting to be read. Otherwise it consumes one message and
// returns true, with attention or broken telling which case it was; a message that ends the stream
// or fails to parse counts as broken.
bool Session::interruptWanted()
{
    if (!io.readable()) return false;
    try {
        const auto message = io.read();
        attention = message && message->type == Attention;
    } catch (const ProtocolError &) {
        attention = false;
    }
    broken = !attention;
    return true;
}

void Session::runStatement(TokenWriter &out, const QString &text, const QString &declarations,
                           const std::vector<RpcParam> &params, size_t firstValue, uint8_t doneToken)
{
    // Types pair with values by position. For example, sp_executesql with params [text, "@a int,
    // @b nvarchar(10)", 1, "x"] and firstValue 2 records (int, 1) and (nvarchar(10), "x"). A value
    // with no declaration gets an empty type.
    const QStringList types = declaredTypes(declarations);
    Received received{database, text, {}};
    for (size_t i = firstValue; i < params.size(); ++i) {
        const auto n = qsizetype(i - firstValue);
        received.params.push_back({n < types.size() ? types[n] : QString(), params[i].value});
    }
    // The statement is recorded before the hold and before the lookup, so one that waits, is
    // unknown or fails still shows in received().
    shared.record(received);
    // a held reply plays a server that takes its time; the client's attention still ends it at once
    while (shared.holding) {
        if (interruptWanted()) throw Interrupted{};
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const Entry entry = shared.catalogue.find(text);
    try {
        executor->run(out, entry, received.params, doneToken);
    } catch (SqlError &e) {
        // an error raised inside a procedure names it, as SQL Server's do
        static const QRegularExpression exec(QStringLiteral("^\\s*exec(?:ute)?\\s+([\\w.]+)"), QRegularExpression::CaseInsensitiveOption);
        // "EXEC dbo.GetItems @x" captures "dbo.GetItems", and the last section keeps "GetItems". A
        // procedure name the executor already set is kept.
        if (const auto m = exec.match(text); m.hasMatch() && e.procedure.isEmpty())
            e.procedure = m.captured(1).section(QLatin1Char('.'), -1);
        // The same object is rethrown, so the procedure name set above reaches the caller.
        throw;
    }
}

template<class Produce> void Session::answer(Produce produce)
{
    TokenWriter out;
    // Leaves room for the 8-byte header of each packet.
    out.packetPayload = io.packetSize - 8;
    // Full packets go out as they fill, marked not last, so a long result is not built whole in
    // memory.
    out.stream = [this](QByteArray &pending) { io.writePackets(Reply, pending, false); };
    try {
        produce(out);
    } catch (const Interrupted &) {
        if (!broken) { // the acknowledgement follows in a message of its own, as SQL Server sends it
            out.done(DoneToken::Done, done::Final);
            io.writePackets(Reply, out.buf, true);
        }
        // Rethrown so that run either acknowledges the attention or ends a broken session.
        throw;
    }
    // The remainder goes out as the last packet of the reply.
    io.writePackets(Reply, out.buf, true);
}

void Session::batch(const QByteArray &payload)
{
    Reader r(payload);
    if (allHeaders) skipAllHeaders(r);
    // The batch text is UTF-16, two bytes per code unit, so an odd byte count cannot be text.
    if ((payload.size() - r.pos) % 2) throw ProtocolError("odd batch length");
    const QString text = r.utf16((payload.size() - r.pos) / 2);
    answer([&](TokenWriter &out) {
        try {
            runStatement(out, text, {}, {}, 0, DoneToken::Done);
            // An empty buffer means nothing answered the batch, so a single final DONE stands in
            // for it.
            if (out.buf.isEmpty()) out.done(DoneToken::Done, done::Final);
            else out.clearLastMore();
        } catch (const SqlError &e) {
            out.error(e);
            out.done(DoneToken::Done, done::Error);
        }
    });
}

// The statement must arrive as a string. If it is missing or of another type, the call fails with
// error 201.
QString textParam(const std::vector<RpcParam> &params, size_t i)
{
    if (i >= params.size() || params[i].value.typeId() != QMetaType::QString)
        throw SqlError{201, QStringLiteral("Procedure or function expects parameter '@statement', which was not supplied.")};
    return params[i].value.toString();
}

int handleParam(const std::vector<RpcParam> &params)
{
    if (params.empty()) throw SqlError{201, QStringLiteral("Procedure or function expects parameter '@handle', which was not supplied.")};
    // A NULL handle converts to 0. Handles start at 1, so 0 never finds a prepared statement.
    return params[0].value.toInt();
}

void Session::call(TokenWriter &out, const RpcRequest &request)
{
    const auto &p = request.params;
    int proc = request.procId;
    // A procId of 0 means the call is by name; an unknown name maps to -1 and falls to the default
    // case.
    if (proc == 0) {
        const auto it = procByName.find(request.procName);
        proc = it == procByName.end() ? -1 : it->second;
    }
    switch (proc) {
    case ExecuteSql: {
        // sp_executesql layout: p[0] is the text, p[1] the declarations when present, and the
        // values follow.
        const bool declared = p.size() > 1;
        runStatement(out, textParam(p, 0), declared ? p[1].value.toString() : QString(), p, declared ? 2 : 1, DoneInProc);
        out.returnStatus(0);
        break;
    }
    case PrepExec: {
        // sp_prepexec layout: p[0] is the handle output, p[1] the declarations, p[2] the text, and
        // the values start at 3. The handle is stored before the statement runs, so it stays valid
        // even if the run fails.
        const Prepared statement{textParam(p, 2), p[1].value.toString()};
        const int handle = nextHandle++;
        prepared[handle] = statement;
        runStatement(out, statement.text, statement.declarations, p, 3, DoneInProc);
        out.returnStatus(0);
        // The new handle goes back as an output value under the name of the client's first
        // parameter.
        out.returnValueInt(0, p[0].name, handle);
        break;
    }
    case Prepare: {
        // Nothing runs here; the client gets only the catalogue's columns, if the statement has
        // any, together with the new handle.
        const Prepared statement{textParam(p, 2), p.size() > 1 ? p[1].value.toString() : QString()};
        const Entry entry = shared.catalogue.find(statement.text);
        const int handle = nextHandle++;
        prepared[handle] = statement;
        if (!entry.columns.empty()) out.colMetadata(entry.columns);
        out.returnStatus(0);
        out.returnValueInt(0, p[0].name, handle);
        break;
    }
    case Execute: {
        const auto it = prepared.find(handleParam(p));
        if (it == prepared.end())
            throw SqlError{8179, QStringLiteral("Could not find prepared statement with handle %1.").arg(handleParam(p))};
        // sp_execute layout: p[0] is the handle and the values follow it.
        runStatement(out, it->second.text, it->second.declarations, p, 1, DoneInProc);
        out.returnStatus(0);
        break;
    }
    case Unprepare:
        // Erasing an unknown handle does nothing, and the call still succeeds.
        prepared.erase(handleParam(p));
        out.returnStatus(0);
        break;
    default:
        throw SqlError{2812, QStringLiteral("Could not find stored procedure '%1'.").arg(request.procName), 16, 62};
    }
}

void Session::rpc(const QByteArray &payload)
{
    // Parsed outside answer, so a malformed call throws ProtocolError out of run and ends the
    // connection without a reply.
    const RpcRequest request = parseRpc(payload, allHeaders);
    answer([&](TokenWriter &out) {
        try {
            call(out, request);
            out.done(DoneProc, done::Final);
        } catch (const SqlError &e) {
            out.error(e);
            out.done(DoneProc, done::Error);
        }
    });
}

void Session::run()
{
    if (!logIn()) return;
    // A null message means the client has gone, which ends the session normally.
    while (auto message = io.read()) {
        attention = broken = false;
        try {
            switch (message->ignore ? uint8_t(Attention) : message->type) { // a request given up is cancelled unread
            case SqlBatch: batch(message->payload); break;
            case Rpc: rpc(message->payload); break;
            case Attention: break;
            default: throw ProtocolError("unexpected message type");
            }
        } catch (const Interrupted &) {
            // A broken stream cannot be answered further, so the session ends here.
            if (broken) return;
            attention = true;
        }
        // An Attention message, a request marked ignore, or a request cancelled mid-answer each
        // gets DONE(ATTN) as a message of its own, after the final DONE that answer already sent.
        if (message->type == Attention || message->ignore || attention) {
            TokenWriter out;
            out.done(DoneToken::Done, done::Attention);
            reply(out.buf);
        }
    }
}
} // namespace

// Any exception ends only this client; the server thread that called this then shuts the socket
// down.
void serveConnection(int fd, Shared &shared)
{
    try {
        Session(fd, shared).run();
    } catch (const std::exception &) {
        // A malformed request or a vanished client ends this connection only.
    }
}

} // namespace brevio::sim
