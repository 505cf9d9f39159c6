// Fetch speed and memory of TVantClientDataSet against a bare ODBC loop, over a wide mixed-type result that a
// streaming responder encoded once and only writes: the client, not the server, is what is timed, by the CPU of
// every thread of the process less the responder's (the result set fetches on its connection's thread). Then the
// first open in a fresh process against the reopens that follow one, in processes of their own, alternating. The
// program's own application object runs it, and every thread of every process runs on one processor, since the
// machine's two need not run at the same speed.
#include "measure.h"

#include "app/application.h"

#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/processmemory.h"
#include "sim/streamer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sql.h>
#include <sqlext.h>
#include <vector>

using namespace brevio;

namespace {

const QString statement = QStringLiteral(
    "SELECT ID, PEQ, F, D, D2, DT, VC, NV, FL, R, CDCLI FROM LARGA WHERE ID <= :n ORDER BY ID");
constexpr int maxRows = 200000;

struct Col {
    const char *name;
    sim::SqlType sqlType;
    int size;
    FieldType field;
    SQLSMALLINT cType; ///< what the bare loop binds: the cheapest form of each type that the driver gets right
    SQLLEN bytes;      ///< bound element size in the bare loop
    int rawBytes;      ///< the value's own size (text: per character, added per row)
    int precision = 0, scale = 0; ///< decimals only
};
const Col columns[] = {
    {"ID", sim::SqlType::Int, 0, FieldType::Integer, SQL_C_SLONG, 4, 4},
    {"PEQ", sim::SqlType::SmallInt, 0, FieldType::SmallInt, SQL_C_SSHORT, 2, 2},
    {"F", sim::SqlType::Float, 0, FieldType::Float, SQL_C_DOUBLE, 8, 8},
    {"D", sim::SqlType::Decimal, 0, FieldType::BCD, SQL_C_BINARY, sizeof(SQL_NUMERIC_STRUCT), 9, 19, 4}, // its numeric form
    {"D2", sim::SqlType::Decimal, 0, FieldType::BCD, SQL_C_BINARY, sizeof(SQL_NUMERIC_STRUCT), 5, 9, 2},
    {"DT", sim::SqlType::DateTime, 0, FieldType::DateTime, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), 8},
    {"VC", sim::SqlType::VarChar, 50, FieldType::Text, SQL_C_WCHAR, 102, 1},
    {"NV", sim::SqlType::NVarChar, 100, FieldType::Text, SQL_C_WCHAR, 202, 2},
    {"FL", sim::SqlType::Bit, 0, FieldType::Boolean, SQL_C_BIT, 1, 1},
    {"R", sim::SqlType::Real, 0, FieldType::Single, SQL_C_FLOAT, 4, 4},
    {"CDCLI", sim::SqlType::Int, 0, FieldType::Integer, SQL_C_SLONG, 4, 4},
};

// Row i of the result: every type, text with and without accents, a third of one column null.
std::vector<sim::Cell> row(int i)
{
    const qint64 x = i + 1;
    const qint64 units = x * 123; // x × 0.0123
    const QString nv = x % 3 == 0 ? QStringLiteral("Descrição do evento %1").arg(x)
                                   : QStringLiteral("Posição recebida em São Paulo");
    return {x, x % 30000, x * 1.25,
            QStringLiteral("%1.%2").arg(units / 10000).arg(units % 10000, 4, 10, QLatin1Char('0')),
            QStringLiteral("%1.%2").arg(x % 100000).arg(x % 100, 2, 10, QLatin1Char('0')),
            QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(60 * x).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
            QStringLiteral("ABC%1 rota %2").arg(1000 + x % 9000).arg(x % 97),
            x % 3 == 2 ? sim::Cell{} : sim::Cell{nv}, x % 2, x * 0.5, x % 5000};
}

// Columns bound once, 1,000 rows a fetch, values left in the bound arrays (a checksum keeps them read).
void bareFetch(SQLHDBC dbc, int rows, long long &checksum)
{
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    SQLINTEGER n = rows;
    SQLLEN nInd = 0;
    SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &n, 0, &nInd);
    constexpr SQLULEN arraySize = 1000;
    SQLULEN fetched = 0;
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(arraySize), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    std::vector<std::vector<unsigned char>> buffers;
    std::vector<std::vector<SQLLEN>> indicators;
    for (const Col &c : columns) {
        buffers.emplace_back(size_t(c.bytes) * arraySize);
        indicators.emplace_back(arraySize);
    }
    const QString text = QString(statement).replace(QLatin1String(":n"), QLatin1String("?"));
    if (!SQL_SUCCEEDED(SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(text.utf16())), SQL_NTS)))
        qFatal("bare execute failed");
    for (size_t i = 0; i < std::size(columns); ++i)
        SQLBindCol(stmt, SQLUSMALLINT(i + 1), columns[i].cType, buffers[i].data(), columns[i].bytes, indicators[i].data());
    while (SQL_SUCCEEDED(SQLFetch(stmt)))
        for (SQLULEN r = 0; r < fetched; ++r)
            checksum += indicators[0][r] + buffers[0][r * 4];
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
}

void ourFetch(TVantClientDataSet &ds, int rows)
{
    ds.close();
    ds.paramByName(QStringLiteral("n")).setAsInteger(rows);
    ds.open();
    if (ds.recordCount() != rows)
        qFatal("fetched %d rows, not %d", ds.recordCount(), rows);
}

// The values' own sizes: fixed types as stored by the server, text one or two bytes a character.
double rawBytesPerRow(TVantClientDataSet &ds)
{
    double total = 0;
    for (int row = 0; row < ds.recordCount(); ++row)
        for (size_t c = 0; c < std::size(columns); ++c) {
            const Column &col = ds.column(int(c));
            const qsizetype at = ds.storageRow(row);
            if (col.isNull(at))
                continue;
            if (columns[c].field == FieldType::Text)
                total += columns[c].rawBytes * col.textAt(at).size();
            else
                total += columns[c].rawBytes;
        }
    return total / ds.recordCount();
}

std::vector<sim::Column> described()
{
    std::vector<sim::Column> out;
    for (const Col &c : columns)
        out.push_back({QLatin1String(c.name), c.sqlType, c.size, c.precision, c.scale});
    return out;
}

/// A result set over LARGA on a connection to the responder at port.
struct Larga {
    Connection connection;
    TVantClientDataSet ds{&connection};
    explicit Larga(quint16 port)
    {
        connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(port), QStringLiteral("bench"), QStringLiteral("bench"),
                            QStringLiteral("centro"));
        connection.connect();
        ds.setObjectName(QStringLiteral("cdsLarga"));
        ds.setCommandText(statement);
        ds.setParams({Param(QStringLiteral("n"), ParamType::Integer)});
        FieldDefs fields;
        for (const Col &c : columns)
            fields.push_back({QLatin1String(c.name), c.field, c.size});
        ds.setFields(fields);
    }
};

// In a process of its own, on the processor given: the client CPU of the first open of maxRows rows, or of a
// reopen (the median of five after an untimed first open).
int openInFreshProcess(bool first)
{
    // The program has its window up before the operator's first search: the toolkit's own start (fonts, style) is
    // behind it, and no part of that open.
    QWidget window;
    window.show();
    QCoreApplication::processEvents();
    auto clientCpu = [](const sim::Streamer &server) { return bench::processCpuSeconds() - server.cpuSeconds(); };
    const sim::Streamer server(described(), maxRows, row);
    Larga larga(server.port());
    if (first) {
        const double start = clientCpu(server);
        ourFetch(larga.ds, maxRows);
        std::printf("%.6f\n", clientCpu(server) - start);
        return 0;
    }
    ourFetch(larga.ds, maxRows);
    std::vector<double> reopens;
    for (int i = 0; i < 5; ++i) {
        const double start = clientCpu(server);
        ourFetch(larga.ds, maxRows);
        reopens.push_back(clientCpu(server) - start);
    }
    std::printf("%.6f\n", bench::median(reopens));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Each round reopens the result set, as the program does, which keeps the freed rows' memory at hand.
    keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A child measuring one open is told the processor to run on: the parent's.
    const int asked = argc > 2 ? QByteArray(argv[2]).toInt() : -1;
    const int processor = bench::pinToOneProcessor(asked);
    Application app(argc, argv);
    for (const bool first : {true, false})
        if (app.arguments().value(1) == (first ? QLatin1String("--first-open") : QLatin1String("--reopen")))
            return openInFreshProcess(first);
    const sim::Streamer server(described(), maxRows, row);
    Larga larga(server.port());
    TVantClientDataSet &ds = larga.ds;
    auto clientCpu = [&server] { return bench::processCpuSeconds() - server.cpuSeconds(); };

    long long checksum = 0;
    double ratio = 0, ratioLow = 0, ratioHigh = 0, bareTotal = 0, serverDuringBare = 0;
    for (const int rows : {10000, maxRows}) {
        // Each round times both side by side; the median round's ratio shrugs off rounds another process disturbed.
        std::vector<double> ours, bare, ratios;
        for (int round = 0; round < 11; ++round) {
            const double serverBefore = server.cpuSeconds();
            double start = clientCpu();
            bareFetch(static_cast<SQLHDBC>(larga.connection.handle()), rows, checksum);
            bare.push_back(clientCpu() - start);
            serverDuringBare += server.cpuSeconds() - serverBefore;
            bareTotal += bare.back();
            start = clientCpu();
            ourFetch(ds, rows);
            ours.push_back(clientCpu() - start);
            ratios.push_back(ours.back() / bare.back());
        }
        std::printf("%7d rows: TVantClientDataSet %9.0f rows/s, bare ODBC %9.0f rows/s (median, per second of the client's CPU)\n",
                    rows, rows / bench::median(ours), rows / bench::median(bare));
        ratio = bench::median(ratios);
        ratioLow = *std::min_element(ratios.begin(), ratios.end());
        ratioHigh = *std::max_element(ratios.begin(), ratios.end());
    }
    const double serverShare = serverDuringBare / bareTotal;
    std::printf("the server used %.0f %% as much CPU as the bare loops: %s\n", 100 * serverShare,
                serverShare < 0.25 ? "the client is the bottleneck" : "the server may be the bottleneck, the ratio means little");
    const double held = double(ds.heldBytes()) / ds.recordCount();
    const double raw = rawBytesPerRow(ds);
    std::printf("held %.1f bytes per row, raw values %.1f bytes per row (checksum %lld)\n", held, raw, checksum);
    std::printf("fetch ratio %.2f (median of the rounds' ratios, from %.2f to %.2f; goal: at most 1.05) memory ratio %.2f\n",
                ratio, ratioLow, ratioHigh, held / raw);

    // Fresh processes a side, one of each in turn, so that a spell of a slow machine falls on both sides alike.
    std::vector<double> sides[2], pairRatios;
    for (int process = 0; process < 2 * 7; ++process) {
        const bool first = process % 2 == 0;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {first ? QStringLiteral("--first-open") : QStringLiteral("--reopen"), QString::number(processor)});
        if (!child.waitForFinished(120000) || child.exitCode() != 0)
            return bench::measuredNothing("a process measuring an open failed");
        bool read = false;
        const double seconds = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&read);
        if (!read)
            return bench::measuredNothing("a process measuring an open printed no figure");
        sides[first ? 0 : 1].push_back(seconds);
        if (!first)
            pairRatios.push_back(sides[0].back() / seconds);
    }
    const auto [low, high] = std::minmax_element(pairRatios.begin(), pairRatios.end());
    std::printf("first open in a fresh process %.3f s, reopen %.3f s of client CPU (medians of %zu processes each)\n",
                bench::median(sides[0]), bench::median(sides[1]), sides[0].size());
    std::printf("first open in a fresh process / reopen: %.2f (median of the pairs' ratios, from %.2f to %.2f; goal: at "
                "most 1.15)\n",
                bench::median(pairRatios), *low, *high);
    std::printf("every thread of every process on processor %d\n", processor);
    bench::printLoadAverage();
    return 0;
}
