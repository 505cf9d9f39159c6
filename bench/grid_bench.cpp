// The grid's navigation at 200,000 rows: Down, PageDown, Ctrl+End (then Ctrl+Home back) and a column resize, each
// until the window has painted, in the product's grid (its look, navigator and counter, over a result set's model
// kept in step with the current record) against a plain QTableView over a QStandardItemModel holding the same
// display texts, and against that view selecting whole rows, whose every move repaints two rows whole as the
// look's focused row does. All are shown at the same size and column widths, taking turns in each round.
#include "measure.h"

#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/datasetmodel.h"
#include "data/processmemory.h"
#include "grid/gridview.h"
#include "sim/streamer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <functional>

using namespace brevio;

namespace {

constexpr int rows = 200000;
constexpr int rounds = 15;
// Every view, the grid's included, is shown at this size, so each paints the same number of rows
// and columns.
const QSize size(1000, 600);

// One column's description for both sides: the responder's type and size, and the result set's
// field of the same name.
struct Col {
    const char *name;
    sim::SqlType sqlType;
    int size;
    FieldType field;
};
const Col columns[] = {
    {"CDEVT", sim::SqlType::Int, 0, FieldType::Integer},
    {"DTEVENTO", sim::SqlType::DateTime, 0, FieldType::DateTime},
    {"DSEVENTO", sim::SqlType::VarChar, 50, FieldType::Text},
    {"NRPLACA", sim::SqlType::VarChar, 7, FieldType::Text},
    {"DSCIDADE", sim::SqlType::VarChar, 40, FieldType::Text},
    {"VLLAT", sim::SqlType::Float, 0, FieldType::Float},
    {"VLLONG", sim::SqlType::Float, 0, FieldType::Float},
    {"CDVIAG", sim::SqlType::Int, 0, FieldType::Integer},
};

// For example, i = 7 gives event "Entrada em alvo" (7 % 5 = 2), plate "ABC7D07", city "Curitiba"
// (7 / 5 % 6 = 1) and trip 1000; each row is 37 seconds after the last.
std::vector<sim::Cell> row(int i)
{
    const char *events[] = {"Desvio de rota", "Parada não programada", "Entrada em alvo", "Saída de alvo", "Posição"};
    const char *cities[] = {"São Paulo", "Curitiba", "Santos", "Campinas", "Joinville", "Londrina"};
    return {qint64(i + 1),
            QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::UTC).addSecs(37LL * i).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")),
            QString::fromUtf8(events[i % 5]), QStringLiteral("ABC%1D%2").arg(i % 10).arg(i % 100, 2, 10, QLatin1Char('0')),
            QString::fromUtf8(cities[i / 5 % 6]), -23.5 - i * 1e-5, -46.6 + i * 1e-5, qint64(1000 + i / 500)};
}

// Wall-clock milliseconds of the action, from the timer's nanoseconds divided by 1e6.
double ms(const std::function<void()> &action)
{
    QElapsedTimer timer;
    timer.start();
    action();
    return double(timer.nsecsElapsed()) / 1e6;
}

// One key in a view, until every update it asked for has been painted.
void press(QTableView *view, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(view, key, modifiers);
    // The click is delivered at once, but the view's repaints are queued; running them here puts
    // the painting inside the timed span.
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    keepFreedMemory();
    // The offscreen platform is used unless the caller chose one, so the bench needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Both lists come from the one table, so the responder's columns and the result set's fields
    // agree in order and type.
    std::vector<sim::Column> described;
    FieldDefs fields;
    for (const Col &c : columns) {
        described.push_back({QLatin1String(c.name), c.sqlType, c.size});
        fields.push_back({QLatin1String(c.name), c.field, c.size});
    }
    const sim::Streamer server(described, rows, row);
    Connection connection;
    connection.setLogin(QStringLiteral("127.0.0.1,%1").arg(server.port()), QStringLiteral("bench"), QStringLiteral("bench"),
                        QStringLiteral("centro"));
    connection.connect();
    TVantClientDataSet ds(&connection);
    ds.setObjectName(QStringLiteral("cdsEventos"));
    ds.setCommandText(QStringLiteral("SELECT CDEVT, DTEVENTO, DSEVENTO, NRPLACA, DSCIDADE, VLLAT, VLLONG, CDVIAG FROM EVENTOS"));
    ds.setFields(fields);
    ds.open();
    // Without all 200,000 rows the grid would scroll over fewer rows than the plain views, and no
    // figure is printed.
    if (ds.recordCount() != rows)
        return bench::measuredNothing("the result set did not hold every row");
    DataSetModel model(&ds);

    GridView ours(QStringLiteral("cxGrid"), QStringLiteral("gtvEventos"), nullptr);
    ours.useTemplateSheet();
    ours.setNavigatorVisible(true);
    ours.setModel(&model);
    // The selection model of the grid's own view drives the result set's current record, so each
    // move also moves the record.
    model.attachSelection(ours.view()->selectionModel());
    ours.resize(size);
    ours.show();

    // The plain views paint the very strings the grid's model displays: 200,000 × 8 = 1,600,000
    // items, filled before any timing.
    QStandardItemModel texts(rows, int(std::size(columns)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < int(std::size(columns)); ++c)
            texts.setItem(r, c, new QStandardItem(model.index(r, c).data().toString()));
    QTableView plain, plainRows;
    plainRows.setSelectionBehavior(QAbstractItemView::SelectRows);
    for (QTableView *view : {&plain, &plainRows}) {
        view->setModel(&texts);
        // Sized to the grid's inner view rather than its window, which also holds the navigator
        // and counter, and given the grid's column widths.
        view->resize(ours.view()->size());
        view->show();
        for (int c = 0; c < int(std::size(columns)); ++c)
            view->horizontalHeader()->resizeSection(c, ours.view()->horizontalHeader()->sectionSize(c));
        if (!QTest::qWaitForWindowExposed(view))
            return bench::measuredNothing("a plain view was not shown");
    }
    if (!QTest::qWaitForWindowExposed(&ours))
        return bench::measuredNothing("the grid was not shown");
    // Each view gets focus, so the key clicks reach it, and starts at the first cell, so the first
    // Down and PageDown move from the top.
    for (QTableView *view : {ours.view(), &plain, &plainRows}) {
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        QCoreApplication::processEvents();
    }

    struct Action {
        const char *name;
        std::function<void(QTableView *, int round)> run;
    };
    const Action actions[] = {
        {"Down", [](QTableView *v, int) { press(v, Qt::Key_Down); }},
        {"PageDown", [](QTableView *v, int) { press(v, Qt::Key_PageDown); }},
        {"Ctrl+End", [](QTableView *v, int round) { press(v, round % 2 ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier); }},
        {"column resize", [](QTableView *v, int round) {
             // Column 2 widens by 20 in even rounds and narrows by 20 in odd ones, so its width
             // comes back every two rounds.
             v->horizontalHeader()->resizeSection(2, v->horizontalHeader()->sectionSize(2) + (round % 2 ? -20 : 20));
             QCoreApplication::processEvents();
         }},
    };
    std::printf("%d rows, %zu columns; times are medians of %d rounds, ratios the medians of the rounds' ratios\n", rows,
                std::size(columns), rounds);
    double worst = 0, worstRows = 0;
    for (const Action &a : actions) {
        std::vector<double> oursMs, plainMs, rowsMs, ratios, rowRatios;
        for (int round = 0; round < rounds; ++round) {
            // Whichever goes later finds the caches as the others left them: each goes first in turn.
            QTableView *views[] = {ours.view(), &plain, &plainRows};
            double times[3] = {};
            for (int turn = 0; turn < 3; ++turn) {
                // The start rotates: round 0 runs grid, plain, rows; round 1 runs plain, rows,
                // grid. With 15 rounds, each view goes first five times; times is indexed by view,
                // not by turn.
                const int v = (turn + round) % 3;
                times[v] = ms([&] { a.run(views[v], round); });
            }
            oursMs.push_back(times[0]), plainMs.push_back(times[1]), rowsMs.push_back(times[2]);
            // Both ratios are taken per round, so a round slowed for every view still yields a
            // fair ratio.
            ratios.push_back(times[0] / times[1]), rowRatios.push_back(times[0] / times[2]);
        }
        const double ratio = bench::median(ratios), rowRatio = bench::median(rowRatios);
        // Only the worst action's median ratio is reported against the goal.
        worst = std::max(worst, ratio), worstRows = std::max(worstRows, rowRatio);
        std::printf("%-14s grid %.2f ms, plain QTableView %.2f ms (ratio %.2f), selecting rows %.2f ms (ratio %.2f)\n", a.name,
                    bench::median(oursMs), bench::median(plainMs), ratio, bench::median(rowsMs), rowRatio);
    }
    // A negative row means the grid's moves left no current cell, so its times would not reflect
    // real navigation.
    if (ours.view()->currentIndex().row() < 0)
        return bench::measuredNothing("the grid lost its current row");
    std::printf("grid ratio %.2f against the plain view, %.2f against it selecting rows (the worst action's; goal: at most 1.3)\n",
                worst, worstRows);
    bench::printLoadAverage();
    return 0;
}
