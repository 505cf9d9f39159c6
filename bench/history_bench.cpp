// The history of the demo's long trip (about 101,000 rows with positions): Enter on the history tab until the rows
// are shown, against a bare ODBC loop that fetches the same statement's rows in bound row arrays from the same
// in-process server in the same run. Both include the server's work; the bare loop's execute call, which returns
// once the server has gathered and encoded the whole reply, measures that share.
#include "data/connection.h"
#include "data/processmemory.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "sql/statement.h"
#include "window/frmbrevio.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <sql.h>
#include <sqlext.h>
#include <vector>

using namespace brevio;

namespace {

const QString longTrip = QStringLiteral("1390");

double seconds(const QElapsedTimer &t) { return double(t.nsecsElapsed()) / 1e9; }

struct Bare { double total, execute; long long rows; };

// Every result column bound once in row arrays of 1,000 (text as wide characters, long text in 8 KB), the same
// ten parameters the window sends.
Bare bareFetch(quint16 port)
{
    Connection connection;
    connection.params().setValue(QStringLiteral("HostName"), QStringLiteral("127.0.0.1,%1").arg(port));
    connection.params().setValue(QStringLiteral("User_Name"), QStringLiteral("brevio"));
    connection.params().setValue(QStringLiteral("PASSWORD"), QStringLiteral("Araucaria-2024"));
    connection.params().setValue(QStringLiteral("DATABASE"), QStringLiteral("centro"));
    connection.connect();
    const auto dbc = static_cast<SQLHDBC>(connection.handle());

    QElapsedTimer timer;
    timer.start();
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    QString trip = longTrip;
    SQLLEN tripInd = SQL_NTS, nullInd = SQL_NULL_DATA, kindInd = 0;
    SQLINTEGER one = 1;
    SQLBindParameter(stmt, 1, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 4000, 0,
                     const_cast<char16_t *>(reinterpret_cast<const char16_t *>(trip.utf16())), 0, &tripInd);
    for (SQLUSMALLINT p = 2; p <= 4; ++p)
        SQLBindParameter(stmt, p, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 4000, 0, nullptr, 0, &nullInd);
    for (SQLUSMALLINT p = 5; p <= 10; ++p)
        SQLBindParameter(stmt, p, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &one, 0, &kindInd);
    const QString text = sql::toPositional(sql::statementText(QStringLiteral("CheckPoint")), false).text;
    if (!SQL_SUCCEEDED(SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(text.utf16())), SQL_NTS)))
        qFatal("bare execute failed");
    const double execute = seconds(timer);

    constexpr SQLULEN arraySize = 1000;
    SQLULEN fetched = 0;
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(arraySize), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt, &count);
    std::vector<std::vector<unsigned char>> buffers(static_cast<size_t>(count));
    std::vector<std::vector<SQLLEN>> indicators(static_cast<size_t>(count), std::vector<SQLLEN>(arraySize));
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
        case SQL_LONGVARCHAR: bytes = 8192; break;
        default: bytes = SQLLEN(size + 1) * 2; break;
        }
        buffers[size_t(c - 1)].resize(size_t(bytes) * arraySize);
        SQLBindCol(stmt, c, cType, buffers[size_t(c - 1)].data(), bytes, indicators[size_t(c - 1)].data());
    }
    long long rows = 0;
    while (SQL_SUCCEEDED(SQLFetch(stmt)))
        rows += qint64(fetched);
    const double total = seconds(timer);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return {total, execute, rows};
}

template <class T> T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found) qFatal("no %s in the window", name);
    return found;
}

// Enter in the trip editor while the history tab is shown, until the grid has painted its rows.
double windowSearch(TfrmBrevio &window, int &rows)
{
    auto *trip = child<QLineEdit>(window, "edtViagem");
    auto *grid = child<QTableView>(window, "cxGridDBTableView1");
    trip->setFocus();
    QElapsedTimer timer;
    timer.start();
    QTest::keyClick(trip, Qt::Key_Return);
    grid->viewport()->repaint();
    const double s = seconds(timer);
    rows = grid->model()->rowCount();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    // Each round reopens the history, as the program does, which keeps the freed rows' memory at hand.
    keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    sim::writeDemo(dir.path());
    sim::Server server(dir.path());
    sim::pointDemoAt(dir.path(), QStringLiteral("127.0.0.1,%1").arg(server.port()));

    TfrmBrevio window(QDir(dir.path()).filePath(QStringLiteral("brevio.INI")));
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window was not shown");
    child<QTabWidget>(window, "pgcInformacoes")->setCurrentWidget(child<QWidget>(window, "cxTabSheet3"));
    for (const char *box : {"ckbPosicoes", "ckbMensagens", "ckbCheckPoint", "ckbComandos", "ckbAlertas", "ckbNC"})
        child<QCheckBox>(window, box)->setChecked(true);
    QTest::keyClicks(child<QLineEdit>(window, "edtViagem"), longTrip);

    // Best of five, alternating: the server's time varies with the machine's load, and the best runs of each
    // are the ones it disturbed least.
    double ours = 1e9;
    Bare bare{1e9, 1e9, 0};
    int rows = 0;
    for (int round = 0; round < 5; ++round) {
        const Bare b = bareFetch(server.port());
        bare = {std::min(bare.total, b.total), std::min(bare.execute, b.execute), b.rows};
        ours = std::min(ours, windowSearch(window, rows));
    }
    if (rows != bare.rows) qFatal("the window shows %d rows, the bare loop fetched %lld", rows, bare.rows);
    std::printf("%d rows of trip %s: window %.3f s, bare ODBC %.3f s\n", rows, qPrintable(longTrip), ours, bare.total);
    std::printf("server share (execute until the reply is ready): %.3f s = %.0f%% of the bare loop, %.0f%% of the window\n",
                bare.execute, 100 * bare.execute / bare.total, 100 * bare.execute / ours);
    std::printf("client share (beyond the server's best): window %.3f s, bare ODBC %.3f s\n", ours - bare.execute,
                bare.total - bare.execute);
    std::printf("history ratio %.2f\n", ours / bare.total);
    return 0;
}
