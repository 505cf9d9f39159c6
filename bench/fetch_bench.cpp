// Fetch speed and memory of TVantClientDataSet against a bare ODBC loop, over a wide mixed-type result that a
// streaming responder encoded once and only writes: the client, not the server, is what is timed.
#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/processmemory.h"
#include "sim/streamer.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sql.h>
#include <sqlext.h>
#include <vector>

using namespace brevio;

namespace {

const QString statement = QStringLiteral(
    "SELECT ID, PEQ, F, D, DT, VC, NV, FL, R, CDCLI FROM LARGA WHERE ID <= :n ORDER BY ID");
constexpr int maxRows = 200000;

struct Col {
    const char *name;
    sim::SqlType sqlType;
    int size;
    FieldType field;
    SQLSMALLINT cType; ///< what the bare loop binds: the cheapest form of each type that the driver gets right
    SQLLEN bytes;      ///< bound element size in the bare loop
    int rawBytes;      ///< the value's own size (text: per character, added per row)
};
const Col columns[] = {
    {"ID", sim::SqlType::Int, 0, FieldType::Integer, SQL_C_SLONG, 4, 4},
    {"PEQ", sim::SqlType::SmallInt, 0, FieldType::SmallInt, SQL_C_SSHORT, 2, 2},
    {"F", sim::SqlType::Float, 0, FieldType::Float, SQL_C_DOUBLE, 8, 8},
    {"D", sim::SqlType::Decimal, 0, FieldType::BCD, SQL_C_BINARY, sizeof(SQL_NUMERIC_STRUCT), 9}, // its numeric form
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
            QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC).addSecs(60 * x).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
            QStringLiteral("ABC%1 rota %2").arg(1000 + x % 9000).arg(x % 97),
            x % 3 == 2 ? sim::Cell{} : sim::Cell{nv}, x % 2, x * 0.5, x % 5000};
}

// CPU time of the calling thread: on a shared machine, waiting for a core is no cost of the client's.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Columns bound once, 1,000 rows a fetch, values left in the bound arrays (a checksum keeps them read).
double bareFetch(SQLHDBC dbc, int rows, long long &checksum)
{
    const double start = cpuSeconds();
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
    const QString text = QStringLiteral("SELECT ID, PEQ, F, D, DT, VC, NV, FL, R, CDCLI FROM LARGA WHERE ID <= ? ORDER BY ID");
    if (!SQL_SUCCEEDED(SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(text.utf16())), SQL_NTS)))
        qFatal("bare execute failed");
    for (size_t i = 0; i < std::size(columns); ++i)
        SQLBindCol(stmt, SQLUSMALLINT(i + 1), columns[i].cType, buffers[i].data(), columns[i].bytes, indicators[i].data());
    while (SQL_SUCCEEDED(SQLFetch(stmt)))
        for (SQLULEN r = 0; r < fetched; ++r)
            checksum += indicators[0][r] + buffers[0][r * 4];
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return cpuSeconds() - start;
}

double ourFetch(TVantClientDataSet &ds, int rows)
{
    ds.close();
    ds.paramByName(QStringLiteral("n")).setAsInteger(rows);
    const double start = cpuSeconds();
    ds.open();
    const double s = cpuSeconds() - start;
    if (ds.recordCount() != rows)
        qFatal("fetched %d rows, not %d", ds.recordCount(), rows);
    return s;
}

double median(std::vector<double> v)
{
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

// The values' own sizes: fixed types as stored by the server, text one or two bytes a character.
double rawBytesPerRow(TVantClientDataSet &ds)
{
    double total = 0;
    for (int row = 0; row < ds.recordCount(); ++row)
        for (size_t c = 0; c < std::size(columns); ++c) {
            const Column &col = ds.column(int(c));
            const qsizetype at = ds.storageRow(row);
            if (columns[c].field == FieldType::Text)
                total += col.isNull(at) ? 0 : columns[c].rawBytes * col.textAt(at).size();
            else
                total += columns[c].rawBytes;
        }
    return total / ds.recordCount();
}

} // namespace

int main(int argc, char **argv)
{
    // Each round reopens the result set, as the program does, which keeps the freed rows' memory at hand.
    keepFreedMemory();
    QCoreApplication app(argc, argv);
    std::vector<sim::Column> described;
    FieldDefs fields;
    for (const Col &c : columns) {
        const bool decimal = c.sqlType == sim::SqlType::Decimal;
        described.push_back({QLatin1String(c.name), c.sqlType, c.size, decimal ? 19 : 0, decimal ? 4 : 0});
        fields.push_back({QLatin1String(c.name), c.field, c.size});
    }
    const sim::Streamer server(described, maxRows, row);

    Connection connection;
    connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server.port()), QStringLiteral("bench"), QStringLiteral("bench"),
                        QStringLiteral("centro"));
    connection.connect();
    TVantClientDataSet ds(&connection);
    ds.setObjectName(QStringLiteral("cdsLarga"));
    ds.setCommandText(statement);
    ds.setParams({Param(QStringLiteral("n"), ParamType::Integer)});
    ds.setFields(fields);

    long long checksum = 0;
    double ratio = 0, bareTotal = 0, serverDuringBare = 0;
    for (const int rows : {10000, maxRows}) {
        // Each round times both side by side; the median round's ratio shrugs off rounds another process disturbed.
        std::vector<double> ours, bare, ratios;
        for (int round = 0; round < 11; ++round) {
            const double serverBefore = server.cpuSeconds();
            bare.push_back(bareFetch(static_cast<SQLHDBC>(connection.handle()), rows, checksum));
            serverDuringBare += server.cpuSeconds() - serverBefore;
            bareTotal += bare.back();
            ours.push_back(ourFetch(ds, rows));
            ratios.push_back(ours.back() / bare.back());
        }
        std::printf("%7d rows: TVantClientDataSet %9.0f rows/s, bare ODBC %9.0f rows/s (median, per second of the client's CPU)\n",
                    rows, rows / median(ours), rows / median(bare));
        ratio = median(ratios);
    }
    const double serverShare = serverDuringBare / bareTotal;
    std::printf("the server used %.0f %% as much CPU as the bare loops: %s\n", 100 * serverShare,
                serverShare < 0.25 ? "the client is the bottleneck" : "the server may be the bottleneck, the ratio means little");
    const double held = double(ds.heldBytes()) / ds.recordCount();
    const double raw = rawBytesPerRow(ds);
    std::printf("held %.1f bytes per row, raw values %.1f bytes per row (checksum %lld)\n", held, raw, checksum);
    std::printf("fetch ratio %.2f memory ratio %.2f\n", ratio, held / raw);
    return 0;
}
