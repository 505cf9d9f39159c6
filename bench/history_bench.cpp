// The history of the demo's long trip (about 101,000 rows with positions): Enter on the history tab until the rows
// are shown, against a bare ODBC loop that fetches the same reply with every column bound once in row arrays of
// 1,000. The simulated centre's reply is recorded once and then replayed by a streaming responder, which costs next
// to nothing, so both sides are timed by the client's CPU alone, alternating, the median of the rounds' ratios.
// The window reaches the responder through a domain of its own, as an operator switches domains. The program's own
// application object installs the wait the operator's searches go through; the whole process, both sides and the
// responders, runs on one processor, since the machine's two need not run at the same speed.
#include "measure.h"

#include "app/application.h"

#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/processmemory.h"
#include "sim/catalogue.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "sim/streamer.h"
#include "sql/statement.h"
#include "window/frmbrevio.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <sql.h>
#include <sqlext.h>
#include <vector>

using namespace brevio;

namespace {

const QString longTrip = QStringLiteral("1390");
constexpr int rounds = 9;

QString historyStatement() { return sql::toPositional(sql::statementText(QStringLiteral("CheckPoint")), false).text; }

// The ten parameters the window sends: the trip, no plate or dates, every kind.
struct HistoryParams {
    QString trip = longTrip;
    SQLLEN tripInd = SQL_NTS, nullInd = SQL_NULL_DATA, kindInd = 0;
    SQLINTEGER one = 1;
    void bind(SQLHSTMT stmt)
    {
        SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 4000, 0,
                         const_cast<char16_t *>(reinterpret_cast<const char16_t *>(trip.utf16())), 0, &tripInd);
        for (SQLUSMALLINT p = 2; p <= 4; ++p)
            SQLBindParameter(stmt, p, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 4000, 0, nullptr, 0, &nullInd);
        for (SQLUSMALLINT p = 5; p <= 10; ++p)
            SQLBindParameter(stmt, p, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &one, 0, &kindInd);
    }
};

SQLHSTMT execute(Connection &connection)
{
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, static_cast<SQLHDBC>(connection.handle()), &stmt);
    HistoryParams params;
    params.bind(stmt);
    const QString text = historyStatement();
    if (!SQL_SUCCEEDED(SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(text.utf16())), SQL_NTS)))
        qFatal("the history statement failed");
    return stmt;
}

void connectTo(Connection &connection, quint16 port)
{
    connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(port), QStringLiteral("brevio"), QStringLiteral("Araucaria-2024"),
                        QStringLiteral("centro"));
    connection.connect();
}

// The simulated centre's reply, read once value by value: the rows to replay.
std::vector<std::vector<sim::Cell>> recordReply(quint16 port, const std::vector<sim::Column> &columns)
{
    Connection connection;
    connectTo(connection, port);
    const SQLHSTMT stmt = execute(connection);
    std::vector<std::vector<sim::Cell>> rows;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        std::vector<sim::Cell> cells;
        for (size_t c = 0; c < columns.size(); ++c) {
            const auto column = SQLUSMALLINT(c + 1);
            SQLLEN ind = 0;
            switch (columns[c].type) {
            case sim::SqlType::Int: case sim::SqlType::SmallInt: case sim::SqlType::Bit: {
                SQLBIGINT v = 0;
                SQLGetData(stmt, column, SQL_C_SBIGINT, &v, 0, &ind);
                cells.emplace_back(qint64(v));
                break;
            }
            case sim::SqlType::Real: case sim::SqlType::Float: {
                double v = 0;
                SQLGetData(stmt, column, SQL_C_DOUBLE, &v, 0, &ind);
                cells.emplace_back(v);
                break;
            }
            case sim::SqlType::DateTime: {
                SQL_TIMESTAMP_STRUCT t{};
                SQLGetData(stmt, column, SQL_C_TYPE_TIMESTAMP, &t, 0, &ind);
                const QDateTime at(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, int(t.fraction / 1000000)));
                cells.emplace_back(at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")));
                break;
            }
            default: {
                QString text;
                char16_t chunk[4096];
                SQLRETURN rc;
                while (SQL_SUCCEEDED(rc = SQLGetData(stmt, column, SQL_C_WCHAR, chunk, sizeof chunk, &ind)) && ind != SQL_NULL_DATA) {
                    const SQLLEN got = ind == SQL_NO_TOTAL || ind >= SQLLEN(sizeof chunk) ? SQLLEN(std::size(chunk) - 1) : ind / 2;
                    text += QStringView(chunk, got);
                    if (rc == SQL_SUCCESS)
                        break;
                }
                cells.emplace_back(text);
                break;
            }
            }
            if (ind == SQL_NULL_DATA)
                cells.back() = std::monostate{};
        }
        rows.push_back(std::move(cells));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

// The values' own sizes: fixed types as the server holds them, text one byte a character (two for Unicode
// types), nothing for a null.
double rawBytesPerRow(const std::vector<std::vector<sim::Cell>> &rows, const std::vector<sim::Column> &columns)
{
    double total = 0;
    for (const auto &row : rows)
        for (size_t c = 0; c < columns.size(); ++c) {
            if (std::holds_alternative<std::monostate>(row[c]))
                continue;
            switch (columns[c].type) {
            case sim::SqlType::Int: case sim::SqlType::Real: total += 4; break;
            case sim::SqlType::SmallInt: total += 2; break;
            case sim::SqlType::Bit: total += 1; break;
            case sim::SqlType::Float: case sim::SqlType::DateTime: total += 8; break;
            case sim::SqlType::Decimal: total += 9; break;
            case sim::SqlType::VarChar: case sim::SqlType::Text: total += double(std::get<QString>(row[c]).size()); break;
            case sim::SqlType::NVarChar: case sim::SqlType::NText: total += 2.0 * double(std::get<QString>(row[c]).size()); break;
            }
        }
    return total / double(rows.size());
}

// Every column bound once in row arrays of 1,000: numbers and date-times in their C types, text as wide
// characters in buffers of the declared length, a long text's as long as the longest value of this reply (the loop
// fails rather than cut one short). The buffers are left unwritten, as the driver fills what it needs.
long long bareFetch(Connection &connection, SQLULEN longestText)
{
    const SQLHSTMT stmt = execute(connection);
    constexpr SQLULEN arraySize = 1000;
    SQLULEN fetched = 0;
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(arraySize), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt, &count);
    std::vector<std::unique_ptr<unsigned char[]>> buffers(static_cast<size_t>(count));
    std::vector<std::vector<SQLLEN>> indicators(static_cast<size_t>(count), std::vector<SQLLEN>(arraySize));
    std::vector<SQLLEN> textBytes(static_cast<size_t>(count));
    for (SQLUSMALLINT c = 1; c <= count; ++c) {
        SQLSMALLINT type = 0, digits = 0, nullable = 0, nameLength = 0;
        SQLULEN size = 0;
        SQLWCHAR name[64];
        SQLDescribeColW(stmt, c, name, 64, &nameLength, &type, &size, &digits, &nullable);
        SQLSMALLINT cType = SQL_C_WCHAR;
        SQLLEN bytes = 0;
        switch (type) {
        case SQL_INTEGER: cType = SQL_C_SLONG, bytes = 4; break;
        case SQL_SMALLINT: cType = SQL_C_SSHORT, bytes = 2; break;
        case SQL_DOUBLE: case SQL_FLOAT: cType = SQL_C_DOUBLE, bytes = 8; break;
        case SQL_TYPE_TIMESTAMP: cType = SQL_C_TYPE_TIMESTAMP, bytes = sizeof(SQL_TIMESTAMP_STRUCT); break;
        case SQL_LONGVARCHAR: case SQL_WLONGVARCHAR: bytes = SQLLEN(longestText + 1) * 2, textBytes[size_t(c - 1)] = bytes; break;
        default: bytes = SQLLEN(size + 1) * 2, textBytes[size_t(c - 1)] = bytes; break;
        }
        buffers[size_t(c - 1)] = std::make_unique_for_overwrite<unsigned char[]>(size_t(bytes) * arraySize);
        SQLBindCol(stmt, c, cType, buffers[size_t(c - 1)].get(), bytes, indicators[size_t(c - 1)].data());
    }
    long long rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(stmt))) {
        for (size_t c = 0; c < textBytes.size(); ++c)
            for (SQLULEN r = 0; textBytes[c] && r < fetched; ++r)
                if (indicators[c][r] == SQL_NO_TOTAL || indicators[c][r] >= textBytes[c])
                    qFatal("the bare loop cut a text short");
        rows += qint64(fetched);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows;
}

template <class T> T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found) qFatal("no %s in the window", name);
    return found;
}

// Enter in the trip editor while the history tab is shown, until the grid has painted its rows.
void windowSearch(TfrmBrevio &window, int &rows)
{
    auto *trip = child<QLineEdit>(window, "edtViagem");
    auto *grid = child<QTableView>(window, "cxGridDBTableView1");
    trip->setFocus();
    QTest::keyClick(trip, Qt::Key_Return);
    grid->viewport()->repaint();
    rows = grid->model()->rowCount();
}

} // namespace

int main(int argc, char **argv)
{
    // Each round reopens the history, as the program does, which keeps the freed rows' memory at hand.
    keepFreedMemory();
    const int processor = bench::pinToOneProcessor();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTemporaryDir dir;
    sim::writeDemo(dir.path());
    sim::Server server(dir.path());
    sim::pointDemoAt(dir.path(), QStringLiteral("127.0.0.1,%1").arg(server.port()));

    // Every statement of the product gets an empty result of its own columns; the history, the recorded rows.
    const QString history = sim::normalised(sql::toPositional(sql::statementText(QStringLiteral("CheckPoint")), true).text);
    std::vector<sim::StreamedResult> results;
    std::vector<std::vector<sim::Cell>> recorded;
    std::vector<sim::Column> historyColumns;
    for (const sim::Entry &e : sim::builtinEntries()) {
        results.push_back({e.statement, e.columns, 0, {}});
        if (sim::normalised(e.statement) == history) {
            historyColumns = e.columns;
            recorded = recordReply(server.port(), e.columns);
            results.back().rows = int(recorded.size());
            results.back().row = [&recorded](int i) { return recorded[size_t(i)]; };
        }
    }
    if (recorded.empty())
        return bench::measuredNothing("the simulated centre gave no history rows to record");
    SQLULEN longestText = 0;
    for (const auto &row : recorded)
        for (const sim::Cell &cell : row)
            if (const QString *text = std::get_if<QString>(&cell))
                longestText = std::max(longestText, SQLULEN(text->size()));
    // A responder serves one connection at a time: one for the window, one for the bare loop.
    const sim::Streamer replay(results), bareReplay(results);
    sim::execute(dir.path(), QStringLiteral("centro"),
                 QStringLiteral("UPDATE DOMINIO SET DSSERVERNAME = '127.0.0.1,%1' WHERE CDDOMINIO = 2").arg(replay.port()));

    TfrmBrevio window(QDir(dir.path()).filePath(QStringLiteral("brevio.INI")));
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return bench::measuredNothing("the window was not shown");
    child<QComboBox>(window, "cmbDominios")->setCurrentIndex(1);
    child<QAction>(window, "actTrocarDominio")->trigger();
    child<QTabWidget>(window, "pgcInformacoes")->setCurrentWidget(child<QWidget>(window, "cxTabSheet3"));
    for (const char *box : {"ckbPosicoes", "ckbMensagens", "ckbCheckPoint", "ckbComandos", "ckbAlertas", "ckbNC"})
        child<QCheckBox>(window, box)->setChecked(true);
    QTest::keyClicks(child<QLineEdit>(window, "edtViagem"), longTrip);

    server.recordReceived(); // from now on the simulated centre must hear nothing of the history

    Connection bareConnection;
    connectTo(bareConnection, bareReplay.port());
    std::vector<double> ours, bare, ratios, oursWall;
    int rows = 0;
    long long bareRows = 0;
    // The process's CPU less the responders': the window's thread, the link's thread and the bare loop's.
    auto clientCpu = [&] { return bench::processCpuSeconds() - replay.cpuSeconds() - bareReplay.cpuSeconds(); };
    for (int round = 0; round < rounds; ++round) {
        double start = clientCpu();
        bareRows = bareFetch(bareConnection, longestText);
        bare.push_back(clientCpu() - start);
        QElapsedTimer wall;
        wall.start();
        start = clientCpu();
        windowSearch(window, rows);
        ours.push_back(clientCpu() - start);
        oursWall.push_back(double(wall.nsecsElapsed()) / 1e9);
        ratios.push_back(ours.back() / bare.back());
    }
    if (rows != qsizetype(recorded.size()) || bareRows != qsizetype(recorded.size())) {
        std::printf("the window shows %d rows and the bare loop fetched %lld of the %zu replayed\n", rows, bareRows,
                    recorded.size());
        return bench::measuredNothing("the window did not show the replayed history");
    }
    for (const sim::Received &r : server.received())
        if (sim::normalised(r.text) == history)
            return bench::measuredNothing("the window searched the simulated centre, not the replayed reply");
    auto *cdsCheckPoint = window.findChild<TVantClientDataSet *>(QStringLiteral("cdsCheckPoint"));
    const double held = double(cdsCheckPoint->heldBytes()) / rows;
    const double raw = rawBytesPerRow(recorded, historyColumns);
    std::printf("%d rows of trip %s replayed: window %.3f s, bare ODBC %.3f s of client CPU (medians of %d rounds; "
                "window %.3f s by the wall clock)\n",
                rows, qPrintable(longTrip), bench::median(ours), bench::median(bare), rounds, bench::median(oursWall));
    std::printf("held %.1f bytes per row, raw values %.1f bytes per row\n", held, raw);
    std::printf("history ratio %.2f (median of the rounds' ratios, from %.2f to %.2f; goal: at most 1.15) memory ratio %.2f "
                "(goal: at most 1.3)\n",
                bench::median(ratios), *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), held / raw);
    std::printf("every thread on processor %d\n", processor);
    bench::printLoadAverage();
    return 0;
}
