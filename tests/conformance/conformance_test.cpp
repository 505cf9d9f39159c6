/*
 * Runs an independent Node client built on tedious against the simulated server, then repeats the
 * same steps through FreeTDS over ODBC and compares the results. The steps are a login, two
 * refused logins, a typed parameterised query, and cancels before and during a result.
 * installClient prepares the client in an install folder. The script prints one JSON object per
 * step on standard output. For its slow statement, it announces "running" and waits for "go" on
 * standard input before cancelling. The test sends "go" only once the server has received that
 * statement. The server entries are added before the script starts, so both clients find them.
 */
#include "../sim/fixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <map>
#include <set>
#include <thread>

namespace brevio::sim::test {
namespace {

const QString source = QStringLiteral(BREVIO_CONFORMANCE_SOURCE);
const QString install = QStringLiteral(BREVIO_CONFORMANCE_INSTALL);
// These files are copied into the install folder on every run, so edits to the script take effect
// even when the installed modules are reused.
const QStringList installed = {QStringLiteral("package.json"), QStringLiteral("package-lock.json"),
                               QStringLiteral(".npmrc"), QStringLiteral("steps.cjs")};

// Counts for minutes unless cancelled: nothing to send before it ends.
const Entry slow{QStringLiteral("EXEC DEMORADO"),
                 QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000000000) "
                                "SELECT count(*) FROM N"),
                 {{"N", SqlType::Int}}};
// Counts for hours, a row at a time.
const Entry endless{QStringLiteral("EXEC SEMFIM"),
                    QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000000000) "
                                   "SELECT I FROM N"),
                    {{"I", SqlType::Int}}};
// The server answers both spellings of the typed statement by running this text with the four
// parameters in order, so tedious and FreeTDS get the same columns.
const QString typedImplementation = QStringLiteral("SELECT ?1 + 1, ?2, ?3, ?4");
const std::vector<Column> typedColumns = {{"N", SqlType::Int}, {"T", SqlType::NVarChar, 10},
                                          {"D", SqlType::Decimal, 0, 19, 4}, {"DT", SqlType::DateTime}};

QString readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

/// Why the independent client cannot run here, or an empty text once it is installed.
QString installClient()
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    const QString npm = QStandardPaths::findExecutable(QStringLiteral("npm"));
    if (node.isEmpty() || npm.isEmpty())
        return QStringLiteral("node or npm is not installed (scripts/setup installs Debian's nodejs and npm)");
    QProcess version;
    version.start(node, {QStringLiteral("--version")});
    version.waitForFinished(60000);
    // Version output such as "v18.17.0" loses its "v" and splits into 18, 17 and 0.
    const QStringList parts = QString::fromLatin1(version.readAllStandardOutput()).trimmed().mid(1).split(QLatin1Char('.'));
    if (parts.size() < 2 || parts[0].toInt() < 18 || (parts[0].toInt() == 18 && parts[1].toInt() < 17))
        return QStringLiteral("node %1 is older than the pinned tedious needs (18.17)").arg(parts.join(QLatin1Char('.')));

    QDir().mkpath(install);
    const QString lock = readAll(source + QStringLiteral("/package-lock.json"));
    // npm ci runs again only when the lock file differs from the one last installed or tedious is
    // missing.
    const bool current = readAll(install + QStringLiteral("/installed-lock.json")) == lock
        && QFile::exists(install + QStringLiteral("/node_modules/tedious/package.json"));
    for (const QString &file : installed) {
        // QFile::copy does not overwrite an existing file, so the old copy is removed first.
        QFile::remove(install + QLatin1Char('/') + file);
        if (!QFile::copy(source + QLatin1Char('/') + file, install + QLatin1Char('/') + file))
            return QStringLiteral("cannot copy %1 into %2").arg(file, install);
    }
    if (current) return {};
    QProcess ci;
    ci.setWorkingDirectory(install);
    ci.setProcessChannelMode(QProcess::MergedChannels);
    ci.start(npm, {QStringLiteral("ci"), QStringLiteral("--no-audit"), QStringLiteral("--no-fund")});
    if (!ci.waitForFinished(10 * 60 * 1000) || ci.exitStatus() != QProcess::NormalExit || ci.exitCode() != 0)
        return QStringLiteral("npm ci could not install the pinned client: %1")
            .arg(QString::fromUtf8(ci.readAll()).trimmed().right(600));
    QFile stamp(install + QStringLiteral("/installed-lock.json"));
    // The stamp is written only after a successful npm ci, so a failed install is tried again on
    // the next run.
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(lock.toUtf8()) != lock.toUtf8().size())
        return QStringLiteral("cannot write %1").arg(stamp.fileName());
    return {};
}

/// The natives of an ODBC failure's records, without the driver's own (0).
std::set<int> natives(const QString &diagnostics)
{
    std::set<int> numbers;
    for (const QString &line : diagnostics.split(QLatin1Char('\n')))
        if (const int n = line.section(QLatin1Char(' '), 1, 1).toInt(); n != 0) numbers.insert(n);
    return numbers;
}

std::set<int> natives(const QJsonValue &errors)
{
    std::set<int> numbers;
    for (const QJsonValue &n : errors.toArray()) numbers.insert(n.toInt());
    return numbers;
}

std::string compact(const QJsonValue &v)
{
    // QJsonDocument holds only an array or an object, so the value is wrapped first; the compact
    // text compares exactly and prints readably on failure.
    return QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact).toStdString();
}

class ConformanceTest : public SimTest {
protected:
    /// Runs the typed statement through FreeTDS on a fresh statement: outcome, columns, rows.
    QJsonObject typedThroughFreeTds(Odbc &odbc)
    {
        odbc.newStatement();
        SQLINTEGER number = 41;
        const QString text = QStringLiteral("Ipê €");
        std::u16string wideText(reinterpret_cast<const char16_t *>(text.utf16()), size_t(text.size()));
        QByteArray decimal("12345.6789");
        // The fraction is 500,000,000 nanoseconds, which appears as ".500" in the expected row.
        SQL_TIMESTAMP_STRUCT stamp{2026, 9, 1, 6, 0, 0, 500000000};
        // SQL_NTS marks the text and decimal buffers as zero-terminated, as both std::u16string
        // and QByteArray data are; the fixed-size integer and timestamp use none.
        SQLLEN nts = SQL_NTS, none = 0;
        SQLBindParameter(odbc.stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &number, 0, &none);
        SQLBindParameter(odbc.stmt, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 10, 0, wideText.data(), 0, &nts);
        SQLBindParameter(odbc.stmt, 3, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_DECIMAL, 19, 4, decimal.data(), 0, &nts);
        SQLBindParameter(odbc.stmt, 4, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &stamp, 0, &none);
        if (!run(odbc, QStringLiteral("SELECT ? + 1 AS N, ? AS T, ? AS D, ? AS DT")))
            return {{"outcome", odbc.diagnostics()}};
        // Both decimal codes map to one name, because a driver may report either; an unknown type
        // stays a number, so a mismatch shows it.
        static const std::map<SQLSMALLINT, QString> typeNames = {
            {SQL_INTEGER, "IntN"}, {SQL_WVARCHAR, "NVarChar"}, {SQL_DECIMAL, "DecimalN"}, {SQL_NUMERIC, "DecimalN"},
            {SQL_TYPE_TIMESTAMP, "DateTimeN"}};
        QJsonArray columns;
        SQLSMALLINT count = 0;
        SQLNumResultCols(odbc.stmt, &count);
        for (SQLUSMALLINT c = 1; c <= count; ++c) {
            SQLWCHAR name[64];
            SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeColW(odbc.stmt, c, name, 64, &length, &type, &size, &digits, &nullable);
            const auto known = typeNames.find(type);
            columns.append(QJsonObject{{"name", QString::fromUtf16(reinterpret_cast<char16_t *>(name), length)},
                                       {"type", known == typeNames.end() ? QString::number(type) : known->second},
                                       {"nullable", nullable == SQL_NULLABLE}});
        }
        QJsonArray rows;
        for (const QStringList &row : odbc.fetchAll()) rows.append(QJsonArray::fromStringList(row));
        return {{"outcome", "ok"}, {"columns", columns}, {"rows", rows}};
    }

    QString outcome(Odbc &odbc, SQLRETURN rc)
    {
        if (ok(rc)) return QStringLiteral("ok");
        // HY008 is ODBC's SQLSTATE for a cancelled operation; any other failure is reported with
        // its full diagnostics.
        return odbc.diagnostics().startsWith(QLatin1String("HY008")) ? QStringLiteral("cancelled") : odbc.diagnostics();
    }
};

TEST_F(ConformanceTest, TediousAndFreeTdsSeeTheSameServer)
{
    if (const QString why = installClient(); !why.isEmpty())
        GTEST_SKIP() << why.toStdString();
    server->addEntry(slow);
    server->addEntry(endless);
    // Named parameters, as tedious sends them, and @P markers, as an ODBC driver passes on "?"
    // markers, lead to the same implementation and columns.
    server->addEntry({QStringLiteral("SELECT @NUM + 1 AS N, @TXT AS T, @DEC AS D, @DT AS DT"), typedImplementation, typedColumns});
    server->addEntry({QStringLiteral("SELECT @P1 + 1 AS N, @P2 AS T, @P3 AS D, @P4 AS DT"), typedImplementation, typedColumns});

    // The password travels in the environment, never on a command line that other users can list.
    QProcess node;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BREVIO_PORT"), QString::number(server->port()));
    environment.insert(QStringLiteral("BREVIO_LOGIN"), login);
    environment.insert(QStringLiteral("BREVIO_PASSWORD"), password);
    environment.insert(QStringLiteral("BREVIO_DATABASE"), database);
    node.setProcessEnvironment(environment);
    node.setWorkingDirectory(install);
    node.start(QStandardPaths::findExecutable(QStringLiteral("node")), {QStringLiteral("steps.cjs")});
    ASSERT_TRUE(node.waitForStarted());
    // The script cancels its slow statement once told that the server runs it.
    QByteArray output;
    bool told = false;
    while (node.state() != QProcess::NotRunning) {
        // Waits at most a second per round, so the loop also notices when the process ends.
        node.waitForReadyRead(1000);
        output += node.readAllStandardOutput();
        if (!told && output.contains("\"step\":\"running\"")) {
            auto running = [&] {
                for (const Received &r : server->received())
                    if (r.text == slow.statement) return true;
                return false;
            };
            // Holds "go" until the server holds the slow statement, so the cancel reaches a
            // statement that is already running rather than one still on its way.
            while (!running())
                std::this_thread::yield();
            node.write("go\n");
            told = true;
        }
    }
    // Collects whatever the script wrote between the last read and its exit.
    output += node.readAllStandardOutput();
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    std::map<QString, QJsonObject> tedious;
    for (const QByteArray &line : output.split('\n'))
        if (!line.trimmed().isEmpty()) {
            const QJsonObject step = QJsonDocument::fromJson(line).object();
            // Each line is one step object keyed by its "step" name; a later line with the same
            // name would replace an earlier one.
            tedious[step.value("step").toString()] = step;
        }
    // "running" only signals that it is time to send "go", so it is not one of the compared steps.
    tedious.erase(QStringLiteral("running"));
    // Six steps: login, wrong password, missing database, typed sp_executesql, cancel before the
    // first row, and cancel mid-stream.
    ASSERT_EQ(tedious.size(), 6u);

    { // login
        SCOPED_TRACE("login");
        Odbc odbc;
        ASSERT_TRUE(odbc.connect(connectionString())) << odbc.diagnostics().toStdString();
        EXPECT_EQ(tedious["login"]["outcome"].toString(), "ok");
        EXPECT_EQ(tedious["login"]["database"].toString(), odbc.currentDatabase());
    }
    const struct { const char *step; QString password, database; std::set<int> errors; } refusals[] = {
        {"wrong password", password + QLatin1Char('x'), database, {18456}},
        {"missing database", password, QStringLiteral("nenhuma"), {4060, 18456}},
    };
    for (const auto &r : refusals) {
        SCOPED_TRACE(r.step);
        Odbc odbc;
        // Each refused login uses the same server and login, changing only the password or the
        // database name.
        EXPECT_FALSE(odbc.connect(driverString(server->port(), login, r.password, r.database)));
        EXPECT_EQ(natives(odbc.diagnostics()), r.errors) << odbc.diagnostics().toStdString();
        EXPECT_EQ(tedious[r.step]["outcome"].toString(), "refused");
        // a lone transient error would make tedious try again: each error once means it gave up at once
        EXPECT_EQ(tedious[r.step]["errors"].toArray().size(), qsizetype(r.errors.size()));
        EXPECT_EQ(natives(tedious[r.step]["errors"]), r.errors);
    }

    auto odbc = connected();
    { // the typed call: the same columns, types, nullability and values
        SCOPED_TRACE("typed sp_executesql");
        QJsonObject freeTds = typedThroughFreeTds(*odbc);
        EXPECT_EQ(freeTds["outcome"].toString(), "ok");
        // 41 + 1 gives 42; the decimal and the timestamp keep four and three fractional digits.
        EXPECT_EQ(freeTds["rows"].toArray(), QJsonArray({QJsonArray({"42", "Ipê €", "12345.6789", "2026-09-01 06:00:00.500"})}));
        for (const char *field : {"outcome", "columns", "rows"})
            EXPECT_EQ(compact(tedious["typed sp_executesql"][field]), compact(freeTds[field])) << field;
    }
    { // a cancel while the statement works, before any row
        SCOPED_TRACE("cancel before the first row");
        odbc->newStatement();
        std::atomic<SQLRETURN> rc = SQL_SUCCESS;
        // Clears earlier statements, so the wait below ends only when this statement arrives.
        server->clearReceived();
        // SQLExecDirectW blocks until the statement ends, so it runs on a worker thread while this
        // thread cancels it.
        std::thread worker([&] { rc = SQLExecDirectW(odbc->stmt, wide(slow.statement), SQL_NTS); });
        while (server->received().empty())
            std::this_thread::yield();
        SQLCancel(odbc->stmt);
        worker.join();
        const QJsonObject t = tedious["cancel before the first row"];
        EXPECT_EQ(outcome(*odbc, rc), "cancelled");
        EXPECT_EQ(t["outcome"].toString(), "cancelled");
        EXPECT_EQ(t["rows"].toInt(), 0);
        // The same statement handle must still run a query after the cancel, just as tedious's
        // "next" step must.
        EXPECT_EQ(typedThroughFreeTds(*odbc)["outcome"].toString(), "ok");
        EXPECT_EQ(t["next"].toString(), "ok");
    }
    { // a cancel after 5,000 rows of a result the server is still producing
        SCOPED_TRACE("cancel mid-stream");
        odbc->newStatement();
        ASSERT_TRUE(run(*odbc, endless.statement)) << odbc->diagnostics().toStdString();
        SQLINTEGER value = 0;
        SQLLEN indicator = 0;
        SQLBindCol(odbc->stmt, 1, SQL_C_SLONG, &value, 0, &indicator);
        int rows = 0;
        while (rows < 5000 && ok(SQLFetch(odbc->stmt))) ++rows;
        EXPECT_TRUE(ok(SQLCancel(odbc->stmt))) << odbc->diagnostics().toStdString();
        const QJsonObject t = tedious["cancel mid-stream"];
        EXPECT_EQ(t["outcome"].toString(), "cancelled");
        // Both clients must stop after the same number of rows.
        EXPECT_EQ(t["rows"].toInt(), rows);
        EXPECT_EQ(t["last"].toString(), QString::number(value));
        EXPECT_EQ(typedThroughFreeTds(*odbc)["outcome"].toString(), "ok");
        EXPECT_EQ(t["next"].toString(), "ok");
    }
}

} // namespace
} // namespace brevio::sim::test
