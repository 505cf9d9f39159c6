// A day at the desk: thousands of operator actions drawn from a fixed seed, in one process, on the demo centre
// served in-process, through the program's own application object and window. For each tenth of the run it prints
// the process's resident memory, threads, open descriptors and the median time of an action; the goal is a last
// tenth that holds as much memory (within 5 %), threads and descriptors as the second, and acts as fast (within 10 %).
// `--actions N` (10,000 by default); with `--check` it exits non-zero when an action failed or a thread or a
// descriptor was left behind, which is how the short run serves as a test.
#include "measure.h"

#include "app/application.h"
#include "controls/dateedit.h"
#include "data/processmemory.h"
#include "grid/gridactions.h"
#include "sim/demo/demo.h"
#include "sim/server.h"
#include "window/frmbrevio.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdio>
#include <malloc.h>
#include <random>
#include <sqlite3.h>
#include <unistd.h>

using namespace brevio;

namespace {

long long entriesIn(const char *dir)
{
    return QDir(QLatin1String(dir)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size();
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

/// Answers every message box as the operator would, with Enter, and keeps what it said.
class BoxAnswerer : public QObject {
public:
    BoxAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                QTest::keyClick(box, Qt::Key_Return);
            }
        });
        m_timer.start(10);
    }
    QStringList texts;

private:
    QTimer m_timer;
};

struct Tenth {
    double memory;
    double heapInUse; ///< MB the allocator has handed out and not had back
    double serverCaches; ///< MB of it that the in-process centre's SQLite holds (its page caches), not the program
    long long threads, descriptors;
    double msPerAction;
};

class Desk {
public:
    Desk(TfrmBrevio &window, QString exports) : w(window), m_exports(std::move(exports)) {}

    template <class T> T *child(const char *name) const { return w.findChild<T *>(QLatin1String(name)); }
    QTableView *events() const { return child<QTableView>("gtvPrincipal"); }

    void clickTab(const char *tabSet, int index) const
    {
        QTabBar *bar = child<QTabWidget>(tabSet)->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    }
    void retype(QLineEdit *edit, const QString &text) const
    {
        edit->setFocus();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void searchTrip(int trip) const
    {
        clickTab("pgcInformacoes", 0);
        // the trip editor takes keys again once the plate and both dates are cleared, at the next idle pass
        retype(child<QLineEdit>("edtVeiculo"), QString());
        child<DateEdit>("edtDataInicial")->setValue({});
        child<DateEdit>("edtDataFinal")->setValue({});
        QCoreApplication::processEvents();
        retype(child<QLineEdit>("edtViagem"), QString::number(trip));
        QTest::keyClick(child<QLineEdit>("edtViagem"), Qt::Key_Return);
    }
    void searchPlate(const QString &plate) const
    {
        clickTab("pgcInformacoes", 0);
        retype(child<QLineEdit>("edtViagem"), QString());
        QCoreApplication::processEvents();
        retype(child<QLineEdit>("edtVeiculo"), plate);
        retype(child<QLineEdit>("edtDataInicial"), QStringLiteral("01112026"));
        retype(child<QLineEdit>("edtDataFinal"), QStringLiteral("30112026"));
        QTest::keyClick(child<QLineEdit>("edtDataFinal"), Qt::Key_Return);
    }
    void keys(Qt::Key key, int count) const
    {
        clickTab("pgcInformacoes", 0);
        events()->setFocus();
        for (int i = 0; i < count; ++i)
            QTest::keyClick(events(), key);
    }
    void history(int kind) const
    {
        static const char *const boxes[] = {"ckbPosicoes", "ckbMensagens", "ckbCheckPoint", "ckbComandos", "ckbAlertas", "ckbNC"};
        clickTab("pgcInformacoes", 1);
        for (int i = 0; i < int(std::size(boxes)); ++i)
            child<QCheckBox>(boxes[i])->setChecked(i == kind);
        QTest::mouseClick(child<QToolButton>("btnPesquisaHist"), Qt::LeftButton);
        clickTab("pgcInformacoes", 0);
    }
    void quickFilter() const
    {
        keys(Qt::Key_Home, 1);
        QTest::keyClick(events(), Qt::Key_F, Qt::ControlModifier);
        if (QWidget *filter = QApplication::focusWidget()) {
            QTest::keyClicks(filter, QStringLiteral("desvio"));
            QTest::keyClick(filter, Qt::Key_Escape);
        }
    }
    void exportAndReport(int n) const
    {
        const QString csv = QDir(m_exports).filePath(QStringLiteral("lista%1.csv").arg(n));
        const QString pdf = QDir(m_exports).filePath(QStringLiteral("relatorio%1.pdf").arg(n));
        setExportPathAsker([&](QWidget *, const QString &, const QString &, const QString &) { return csv; });
        if (QMenu *menu = child<QMenu>("gtvPrincipalMenu"))
            if (QAction *exportCsv = menu->findChild<QAction *>(QStringLiteral("actExportarCsv")))
                exportCsv->trigger();
        setExportPathAsker([&](QWidget *, const QString &, const QString &, const QString &) { return pdf; });
        if (auto *report = child<QToolButton>("btnRelatorio"); report && report->isEnabled())
            QTest::mouseClick(report, Qt::LeftButton);
        setExportPathAsker({});
        QFile::remove(csv);
        QFile::remove(pdf);
    }
    void switchDomain(int index) const
    {
        auto *domains = child<QComboBox>("cmbDominios");
        domains->setCurrentIndex(index);
        QTest::mouseClick(child<QToolButton>("cxButton1"), Qt::LeftButton);
    }
    int rows() const { return events()->model()->rowCount(); }

private:
    TfrmBrevio &w;
    QString m_exports;
};

} // namespace

int main(int argc, char **argv)
{
    keepFreedMemory(); // as the program's own start does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    int actions = 10000;
    if (const qsizetype at = args.indexOf(QStringLiteral("--actions")); at >= 0 && at + 1 < args.size())
        actions = args[at + 1].toInt();
    const bool check = args.contains(QStringLiteral("--check"));
    // One kind of action alone (0-9 the ordinary ones, 10 export and report, 11 domain switch, 12 lost server),
    // to tell which one holds on to memory.
    int only = -1;
    if (const qsizetype at = args.indexOf(QStringLiteral("--only")); at >= 0 && at + 1 < args.size())
        only = args[at + 1].toInt();
    if (actions < 100)
        return bench::measuredNothing("fewer than 100 actions asked for");

    QTemporaryDir demo, exports;
    sim::writeDemo(demo.path());
    auto server = std::make_unique<sim::Server>(demo.path());
    const quint16 port = server->port();
    sim::pointDemoAt(demo.path(), QStringLiteral("127.0.0.1,%1").arg(port));
    BoxAnswerer answerer;
    TfrmBrevio window(QDir(demo.path()).filePath(QStringLiteral("brevio.INI")));
    if (window.terminationRequested())
        return bench::measuredNothing("the window did not start");
    window.resize(1280, 800);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return bench::measuredNothing("the window was not shown");
    Desk desk(window, exports.path());

    // Trips of each domain, the long trip of two weeks of positions left out; plates with rows in November.
    struct Domain { int firstTrip, lastTrip; const char *plate; };
    const Domain domains[] = {{1001, 1389, "ABC1D23"}, {2001, 2290, "NEX1E45"}};
    int domain = 0;
    std::mt19937 random(20261213);
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };

    const int tenth = actions / 10;
    std::vector<double> times;
    std::vector<Tenth> tenths;
    int emptySearches = 0, searches = 0, plateSearches = 0, emptyPlates = 0, losses = 0;
    // The operator's first search: the history and the detail tabs have a trip to show from then on.
    desk.searchTrip(domains[domain].firstTrip);
    const qsizetype boxesBefore = answerer.texts.size();
    for (int n = 1; n <= actions; ++n) {
        QElapsedTimer clock;
        clock.start();
        enum { Export = 10, Switch, Loss };
        const int kind = pick(0, 9);
        const int action = only >= 0 ? only
                         : n % 100 == 0 ? Export
                         : n % tenth == tenth / 2 ? Switch
                         : n % tenth == tenth * 3 / 4 ? Loss : kind;
        switch (action) {
        case Export:
            desk.exportAndReport(n);
            break;
        case Switch:
            domain = 1 - domain;
            desk.switchDomain(domain);
            desk.searchTrip(domains[domain].firstTrip);
            break;
        case Loss:
            // the server goes away and comes back on the same address; the next search reconnects
            server.reset();
            server = std::make_unique<sim::Server>(demo.path(), QStringLiteral("127.0.0.1"), port);
            ++losses;
            desk.searchTrip(pick(domains[domain].firstTrip, domains[domain].lastTrip));
            break;
        case 0: case 1:
            ++searches;
            desk.searchTrip(pick(domains[domain].firstTrip, domains[domain].lastTrip));
            emptySearches += desk.rows() == 0 ? 1 : 0;
            break;
        case 2:
            ++plateSearches;
            desk.searchPlate(QLatin1String(domains[domain].plate));
            emptyPlates += desk.rows() == 0 ? 1 : 0;
            break;
        case 3: case 4: desk.keys(Qt::Key_Down, pick(1, 8)); break;
        case 5: desk.keys(Qt::Key_PageDown, 1); break;
        case 6: desk.clickTab("pgcPrincipal", pick(0, desk.child<QTabWidget>("pgcPrincipal")->count() - 1)); break;
        case 7: desk.history(pick(0, 5)); break;
        case 8: desk.quickFilter(); break;
        default: desk.keys(Qt::Key_C, 0); QTest::keyClick(desk.events(), Qt::Key_C, Qt::ControlModifier); break;
        }
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        if (n % tenth == 0) {
            QCoreApplication::processEvents();
            tenths.push_back({residentMegabytes(), double(mallinfo2().uordblks) / (1024.0 * 1024.0),
                              double(sqlite3_memory_used()) / (1024.0 * 1024.0), entriesIn("/proc/self/task"), entriesIn("/proc/self/fd"), bench::median(times)});
            times.clear();
            const Tenth &t = tenths.back();
            std::printf("actions %6d: resident %6.1f MB (heap in use %5.1f MB, %5.1f MB of it the server's SQLite), threads %lld, "
                        "descriptors %lld, %.2f ms an action (median)\n", n, t.memory, t.heapInUse, t.serverCaches, t.threads,
                        t.descriptors, t.msPerAction);
            std::fflush(stdout);
        }
    }
    // Each loss shows the operator one box; nothing else may ask anything.
    const QStringList boxes = answerer.texts.mid(boxesBefore);
    const auto lost = std::count_if(boxes.begin(), boxes.end(), [](const QString &t) {
        return t.startsWith(QStringLiteral("A conexão com o servidor foi perdida."));
    });
    std::printf("%d trip searches (%d without rows), %d plate searches (%d without rows), %d losses of the server, "
                "%lld boxes (%lld of a lost server)\n", searches, emptySearches, plateSearches, emptyPlates, losses,
                (long long)boxes.size(), (long long)lost);
    for (const QString &text : boxes)
        if (!text.startsWith(QStringLiteral("A conexão com o servidor foi perdida.")))
            std::printf("unexpected box: %s\n", qPrintable(text.left(200)));
    if (tenths.size() < 3)
        return bench::measuredNothing("fewer than three tenths measured");
    const Tenth &second = tenths[1], &last = tenths.back();
    const double memory = last.memory / second.memory, time = last.msPerAction / second.msPerAction;
    const double programHeap = (last.heapInUse - last.serverCaches) / (second.heapInUse - second.serverCaches);
    std::printf("last tenth / second: resident memory %.3f (goal: at most 1.05; the program's heap without the server's "
                "SQLite %.3f), time an action %.3f (goal: at most 1.10), threads %lld/%lld, descriptors %lld/%lld (goal: "
                "equal)\n", memory, programHeap, time, last.threads, second.threads, last.descriptors, second.descriptors);
    bench::printLoadAverage();
    const bool actionsWorked = boxes.size() == lost && emptySearches == 0 && emptyPlates < plateSearches;
    const bool nothingLeft = last.threads == second.threads && last.descriptors == second.descriptors;
    if (check && !(actionsWorked && nothingLeft))
        return bench::measuredNothing(actionsWorked ? "a thread or a descriptor was left behind" : "an action failed");
    return 0;
}
