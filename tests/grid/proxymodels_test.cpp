#include "data/datasetmodel.h"
#include "datafixture.h"
#include "grid/gridfilter.h"
#include "grid/newestfirst.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace brevio::test {
namespace {

using sim::SqlType;

QStringList column(const QAbstractItemModel &model, int column)
{
    QStringList texts;
    for (int r = 0; r < model.rowCount(); ++r)
        texts << model.index(r, column).data().toString();
    return texts;
}

// The grid's two proxies stacked as the history stacks them, each watched by Qt's model tester through opening,
// filtering, a value changed in place, closing and reopening.
TEST_F(DataTest, TheNewestFirstOrderAndTheQuickFilterKeepTheModelContract)
{
    fixture(QStringLiteral(
        "CREATE TABLE H(CD INTEGER, DT TEXT, DS TEXT);"
        "INSERT INTO H VALUES(1,'2026-03-01 10:00:00.000','Desvio de rota'),(2,NULL,'Posição'),"
        "(3,'2026-03-02 08:00:00.000','Parada'),(4,'2026-03-01 10:00:00.000','desvio DE ROTA'),(5,'2026-02-27 23:59:59.000','Saída');"));
    auto ds = dataSet(QStringLiteral("SELECT CD, DT, DS FROM H WHERE CD <= :n"),
                      QStringLiteral("SELECT CD, DT, DS FROM H WHERE CD <= ?1 ORDER BY CD"),
                      {{QStringLiteral("CD"), SqlType::Int}, {QStringLiteral("DT"), SqlType::DateTime},
                       {QStringLiteral("DS"), SqlType::VarChar, 30}},
                      {Param(QStringLiteral("n"), ParamType::Integer, 5)});
    ds->setFields({{QStringLiteral("CD"), FieldType::Integer},
                   {QStringLiteral("DT"), FieldType::DateTime},
                   {QStringLiteral("DS"), FieldType::Text, 30}});
    DataSetModel model(ds.get());
    NewestFirstModel newest(&model, QStringLiteral("DT"));
    GridFilterModel filter(nullptr);
    filter.setSourceModel(&newest);
    using Mode = QAbstractItemModelTester::FailureReportingMode;
    QAbstractItemModelTester newestTester(&newest, Mode::Fatal);
    QAbstractItemModelTester filterTester(&filter, Mode::Fatal);

    ds->open();
    EXPECT_EQ(column(newest, 0), (QStringList{"3", "1", "4", "5", "2"})) << "newest first, ties as sent, null last";
    filter.setFilter(QStringLiteral("desvio"), {2});
    EXPECT_EQ(column(filter, 0), (QStringList{"1", "4"}));

    ds->moveTo(3);
    ds->edit();
    ds->SetStrValue(QStringLiteral("DS"), QStringLiteral("Desvio corrigido"));
    ds->post();
    EXPECT_EQ(column(filter, 2), (QStringList{"Desvio de rota", "Desvio corrigido"}));

    ds->close();
    EXPECT_EQ(filter.rowCount(), 0);
    ds->paramByName(QStringLiteral("n")).setAsInteger(3);
    ds->open();
    EXPECT_EQ(column(filter, 0), (QStringList{"3", "1", "2"})) << "a new result set starts unfiltered";
    filter.setFilter(QStringLiteral("PARADA"), {2});
    EXPECT_EQ(column(filter, 0), (QStringList{"3"}));
    filter.setFilter(QString(), {2});
    EXPECT_EQ(column(filter, 0), (QStringList{"3", "1", "2"}));
}

// A sort below the quick filter moves its rows without changing them: the filter keeps the same rows in their new
// order, and an index held on one of them follows it. A change of layout that is not a sort may have changed rows or
// columns: the filter then gives way.
// Typed texts, each after the one before as an operator types, narrowing or not: case and accents folded within
// Latin-1 and beyond, a match never running from one column or row into the next, and the rows found mapped both
// ways.
TEST(GridFilterText, FindsTheRowsHoldingTheTypedText)
{
    QStandardItemModel rows;
    const char *cells[][2] = {{"São Paulo", "Ação"}, {"Łódź", "5 µm"}, {"Carga 🚚", "ab"}, {"cd", "SAO"}, {"x", "Saída"}};
    for (const auto &row : cells)
        rows.appendRow({new QStandardItem(QString::fromUtf8(row[0])), new QStandardItem(QString::fromUtf8(row[1]))});
    GridFilterModel filter(nullptr);
    filter.setSourceModel(&rows);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    struct Case { const char *typed; std::vector<int> rows; };
    const Case cases[] = {
        {"s", {0, 3, 4}}, {"sa", {0, 3, 4}}, {"sao", {0, 3}}, {"SÃO P", {0}}, {"sa", {0, 3, 4}}, {"acao", {0}},
        {"ŁÓDŹ", {1}}, {"μm", {1}}, {"🚚", {2}}, {"abcd", {}}, {"bc", {}}, {"a ab", {}}, {" x ", {4}}, {"", {0, 1, 2, 3, 4}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        filter.setFilter(QString::fromUtf8(c.typed), {0, 1});
        std::vector<int> found;
        for (int r = 0; r < filter.rowCount(); ++r)
            found.push_back(filter.mapToSource(filter.index(r, 1)).row());
        EXPECT_EQ(found, c.rows);
        for (int source = 0; source < rows.rowCount(); ++source) {
            const QModelIndex shown = filter.mapFromSource(rows.index(source, 1));
            const auto at = std::find(c.rows.begin(), c.rows.end(), source);
            EXPECT_EQ(shown.isValid() ? shown.row() : -1, at == c.rows.end() ? -1 : int(at - c.rows.begin())) << source;
        }
    }
}

TEST(GridFilterOverASort, KeepsItsRowsThroughASortAndGivesWayToAnyOtherLayoutChange)
{
    QStandardItemModel rows;
    for (const char *text : {"Desvio de rota", "Parada", "desvio de percurso", "Saída", "Desvio curto"})
        rows.appendRow(new QStandardItem(QString::fromUtf8(text)));
    QSortFilterProxyModel sorted;
    sorted.setSourceModel(&rows);
    GridFilterModel filter(nullptr);
    filter.setSourceModel(&sorted);
    QAbstractItemModelTester tester(&filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy dropped(&filter, &GridFilterModel::filterDropped);

    filter.setFilter(QStringLiteral("desvio"), {0});
    const QPersistentModelIndex held = filter.index(1, 0);
    ASSERT_EQ(held.data().toString(), QStringLiteral("desvio de percurso"));
    sorted.sort(0, Qt::DescendingOrder);
    EXPECT_EQ(column(filter, 0), (QStringList{"desvio de percurso", "Desvio de rota", "Desvio curto"}));
    EXPECT_EQ(held.row(), 0);
    sorted.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(filter, 0), (QStringList{"Desvio curto", "Desvio de rota", "desvio de percurso"}));
    EXPECT_EQ(held.row(), 2);
    filter.setFilter(QStringLiteral("desvio de"), {0});
    EXPECT_EQ(column(filter, 0), (QStringList{"Desvio de rota", "desvio de percurso"})) << "narrowed after the sort";
    EXPECT_EQ(dropped.count(), 0);

    sorted.invalidate();
    EXPECT_FALSE(filter.isFiltering());
    EXPECT_EQ(filter.rowCount(), 5);
    EXPECT_EQ(dropped.count(), 1);
}

} // namespace
} // namespace brevio::test
