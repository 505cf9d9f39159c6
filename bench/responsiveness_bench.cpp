// How the window serves the operator while the server's answer arrives: the longest gap between two repaints of
// the main window during a 200,000-row fetch and during the demo's longest history search (the server costs next to
// nothing here: it runs in-process on loopback), against the same work with the window's thread blocked until the
// rows are in, as statements ran before; and the time from a click on "Cancelar" to a usable window, against a bare
// SQLCancel from a second thread on a bare ODBC statement held by the same server.
#include "controls/statementwaiter.h"
#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/statementwait.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "sql/statement.h"
#include "window/frmbrevio.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <sql.h>
#include <sqlext.h>
#include <thread>

using namespace brevio;

namespace {

constexpr int fetchRows = 200000;
const QString manyRows = QStringLiteral("SELECT N, TEXTO FROM MUITOS");

// The longest time between two paints of any widget of the window, while alive; a timer asks each visible widget
// for a repaint every few milliseconds, as a blinking caret or a moving mouse would.
class RepaintGaps : public QObject {
public:
    explicit RepaintGaps(QWidget *window) : m_window(window)
    {
        qApp->installEventFilter(this);
        m_clock.start();
        // a widget's own update paints it; the window's alone does not reach the children covering it
        QObject::connect(&m_ticks, &QTimer::timeout, window, [window] {
            for (QWidget *w : window->findChildren<QWidget *>())
                if (w->isVisible())
                    w->update();
        });
        m_ticks.start(5);
    }
    ~RepaintGaps() override { qApp->removeEventFilter(this); }
    RepaintGaps(const RepaintGaps &) = delete;
    RepaintGaps &operator=(const RepaintGaps &) = delete;
    double longestMs() const { return std::max(m_longest, double(m_clock.nsecsElapsed() - m_last) / 1e6); }
    int paints = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && o->isWidgetType() && static_cast<QWidget *>(o)->window() == m_window) {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, double(now - m_last) / 1e6);
            m_last = now;
            ++paints;
        }
        return false;
    }

private:
    QWidget *m_window;
    QTimer m_ticks;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    double m_longest = 0;
};

template <class T> T *child(QWidget &window, const char *name)
{
    T *found = window.findChild<T *>(QLatin1String(name));
    if (!found) qFatal("no %s in the window", name);
    return found;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

struct Gap { double longestMs; double totalMs; int paints; };

// One piece of work measured with the window's thread waiting as installed (ours) or blocked (before).
template <class Work> Gap measure(QWidget &window, bool blocked, Work work)
{
    const StatementWait saved = statementWait();
    if (blocked)
        setStatementWait({});
    QTest::qWait(30); // the repaints of what came before are done
    RepaintGaps gaps(&window);
    QElapsedTimer total;
    total.start();
    work();
    const Gap g{gaps.longestMs(), double(total.nsecsElapsed()) / 1e6, gaps.paints};
    setStatementWait(saved);
    return g;
}

Connection &benchConnection(quint16 port)
{
    static Connection connection;
    connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(port), QStringLiteral("brevio"),
                        QStringLiteral("Araucaria-2024"), QStringLiteral("centro"));
    connection.connect();
    return connection;
}

// A bare statement held by the server, cancelled from a second thread: the driver's own cancel round trip.
double bareCancelMs(SQLHDBC dbc)
{
    SQLHSTMT stmt;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
    QElapsedTimer sinceCancel;
    std::thread canceller([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        sinceCancel.start();
        SQLCancel(stmt);
    });
    SQLExecDirectW(stmt, const_cast<SQLWCHAR *>(reinterpret_cast<const SQLWCHAR *>(manyRows.utf16())), SQL_NTS);
    const double ms = double(sinceCancel.nsecsElapsed()) / 1e6;
    canceller.join();
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return ms;
}

// Clicks "Cancelar" as soon as the progress display shows; the time until the window's thread is back.
double windowCancelMs(TVantClientDataSet &ds)
{
    QElapsedTimer sinceClick;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("progressDisplay") && w->isVisible() && !sinceClick.isValid()) {
                sinceClick.start();
                QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
            }
    });
    poll.start(10);
    try {
        ds.open();
    } catch (const std::exception &) {
        // the cancel is the expected way out
    }
    return sinceClick.isValid() ? double(sinceClick.nsecsElapsed()) / 1e6 : -1;
}

double loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').value(0).toDouble() : -1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installStatementWait();
    QTemporaryDir dir;
    sim::writeDemo(dir.path());
    sim::Server server(dir.path());
    sim::pointDemoAt(dir.path(), QStringLiteral("127.0.0.1,%1").arg(server.port()));
    server.addEntry({manyRows,
                     QStringLiteral("WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < %1) "
                                    "SELECT N, 'linha ' || N AS TEXTO FROM S").arg(fetchRows),
                     {{QStringLiteral("N"), sim::SqlType::Int}, {QStringLiteral("TEXTO"), sim::SqlType::VarChar, 40}}});

    TfrmBrevio window(QDir(dir.path()).filePath(QStringLiteral("brevio.INI")));
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) qFatal("the window was not shown");
    child<QTabWidget>(window, "pgcInformacoes")->setCurrentWidget(child<QWidget>(window, "cxTabSheet3"));
    for (const char *box : {"ckbPosicoes", "ckbMensagens", "ckbCheckPoint", "ckbComandos", "ckbAlertas", "ckbNC"})
        child<QCheckBox>(window, box)->setChecked(true);
    auto *trip = child<QLineEdit>(window, "edtViagem");
    QTest::keyClicks(trip, QStringLiteral("1390"));
    auto *history = child<QTableView>(window, "cxGridDBTableView1");

    Connection &connection = benchConnection(server.port());
    TVantClientDataSet ds(&connection);
    ds.setCommandText(manyRows);
    auto fetch = [&] {
        ds.close();
        ds.open();
        if (ds.recordCount() != fetchRows) qFatal("fetched %d rows", ds.recordCount());
    };
    auto search = [&] {
        trip->setFocus();
        QTest::keyClick(trip, Qt::Key_Return);
        if (history->model()->rowCount() < 100000) qFatal("the history shows %d rows", history->model()->rowCount());
    };

    std::vector<double> fetchOurs, fetchBefore, fetchRatio, searchOurs, searchBefore, searchRatio, cancelOurs, cancelBare,
        cancelRatio, fetchTotal, searchTotal;
    int paints = 0;
    for (int round = 0; round < 5; ++round) {
        const Gap fo = measure(window, false, fetch), fb = measure(window, true, fetch);
        const Gap so = measure(window, false, search), sb = measure(window, true, search);
        paints += fo.paints + so.paints;
        fetchOurs.push_back(fo.longestMs), fetchBefore.push_back(fb.longestMs), fetchRatio.push_back(fo.longestMs / fb.longestMs);
        searchOurs.push_back(so.longestMs), searchBefore.push_back(sb.longestMs), searchRatio.push_back(so.longestMs / sb.longestMs);
        fetchTotal.push_back(fo.totalMs), searchTotal.push_back(so.totalMs);

        server.holdReplies(true);
        const double bare = bareCancelMs(static_cast<SQLHDBC>(connection.handle()));
        ds.close();
        const double ours = windowCancelMs(ds);
        server.holdReplies(false);
        if (ours < 0) qFatal("the progress display never showed");
        cancelOurs.push_back(ours), cancelBare.push_back(bare), cancelRatio.push_back(ours / std::max(bare, 0.001));
    }
    if (paints == 0) {
        std::fprintf(stderr, "no repaint was measured\n");
        return 1;
    }
    std::printf("load average %.2f\n", loadAverage());
    std::printf("%d-row fetch (%.0f ms): longest repaint gap %.1f ms, window blocked as before %.1f ms, ratio %.3f\n",
                fetchRows, median(fetchTotal), median(fetchOurs), median(fetchBefore), median(fetchRatio));
    std::printf("history of trip 1390 (%d rows, %.0f ms): longest repaint gap %.1f ms, window blocked as before %.1f ms, ratio %.3f\n",
                history->model()->rowCount(), median(searchTotal), median(searchOurs), median(searchBefore), median(searchRatio));
    std::printf("click on Cancelar to a usable window %.1f ms, bare SQLCancel %.1f ms, ratio %.2f\n", median(cancelOurs),
                median(cancelBare), median(cancelRatio));
    return 0;
}
