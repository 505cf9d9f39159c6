/*
 * Tests DataSetModel, the item model that shows a result set in a view. Its rows and columns
 * follow open, close, edits and field declarations. Cells show values formatted for the user,
 * while the edit role gives the raw value. The current row is kept in step with an attached
 * selection model in both directions. QAbstractItemModelTester watches the model's change signals
 * throughout and stops the test at the first inconsistency.
 */
#include "data/datasetmodel.h"
#include "datafixture.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

namespace brevio::test {
namespace {

using sim::SqlType;

TEST_F(DataTest, TheModelFollowsTheResultSetAndTheViewsFocus)
{
    // Row 2 is null apart from its key, so the empty display of nulls is checked on a real row.
    fixture(QStringLiteral("CREATE TABLE EV(CDEV INTEGER, DTPOS TEXT, VL REAL, DS TEXT);"
                           "INSERT INTO EV VALUES(1,'2024-01-02 03:04:05.000',1.5,'um'),(2,NULL,NULL,NULL),(3,'2024-05-06 00:00:00.000',-2,'três');"));
    // The client statement uses :n and the simulated one uses ?1. With n = 3, all three rows pass.
    auto ds = dataSet(QStringLiteral("SELECT CDEV, DTPOS, VL, DS FROM EV WHERE CDEV <= :n ORDER BY CDEV"),
                      QStringLiteral("SELECT CDEV, DTPOS, VL, DS FROM EV WHERE CDEV <= ?1 ORDER BY CDEV"),
                      {{QStringLiteral("CDEV"), SqlType::Int}, {QStringLiteral("DTPOS"), SqlType::DateTime},
                       {QStringLiteral("VL"), SqlType::Decimal, 0, 19, 4}, {QStringLiteral("DS"), SqlType::VarChar, 20}},
                      {Param(QStringLiteral("n"), ParamType::Integer, 3)});
    // Each FieldDef gives a name, type and size, then an optional label and display format. VL has
    // a format but no label, so its header falls back to the field name.
    ds->setFields({{QStringLiteral("CDEV"), FieldType::Integer, 0, QStringLiteral("Evento")},
                   {QStringLiteral("DTPOS"), FieldType::DateTime, 0, QStringLiteral("Posição"), QStringLiteral("dd/MM/yy HH:mm")},
                   {QStringLiteral("VL"), FieldType::BCD, 0, {}, QStringLiteral("0.00")},
                   {QStringLiteral("DS"), FieldType::Text, 20}});
    // The model is built before the open, so it starts empty and has to react to the open itself.
    DataSetModel model(ds.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QItemSelectionModel selection(&model);
    // This ties the view's current index to the result set's current row. Without it, neither
    // cursor moves nor view changes would reach the other side.
    model.attachSelection(&selection);

    EXPECT_EQ(model.rowCount(), 0);
    ds->open();
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), 4);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Posição")));
    EXPECT_EQ(model.headerData(2, Qt::Horizontal), QVariant(QStringLiteral("VL")));
    EXPECT_EQ(model.data(model.index(0, 1)), QVariant(QStringLiteral("02/01/24 03:04")));
    // The format 0.00 gives two places, written with the locale's decimal comma, so 1.5 shows as
    // 1,50.
    EXPECT_EQ(model.data(model.index(0, 2)), QVariant(QStringLiteral("1,50")));
    // The edit role returns the held Decimal: 15000 units of 1/10000 is 1.5.
    EXPECT_EQ(model.data(model.index(0, 2), Qt::EditRole).value<Decimal>(), Decimal::fromUnits(15000)) << "raw values for sorting and copying";
    EXPECT_EQ(model.data(model.index(1, 1)), QVariant(QString())) << "null shows empty";
    EXPECT_EQ(model.data(model.index(2, 3)), QVariant(QStringLiteral("três")));
    EXPECT_EQ(selection.currentIndex().row(), 0);

    // Moving the cursor moves the selection's current index, and setting the current index moves
    // the cursor.
    ds->moveTo(2);
    EXPECT_EQ(selection.currentIndex().row(), 2);
    selection.setCurrentIndex(model.index(1, 3), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(ds->currentRow(), 1);

    ds->edit();
    ds->SetStrValue(QStringLiteral("DS"), QStringLiteral("dois"));
    ds->post();
    // After post, the model shows the new text without a reopen.
    EXPECT_EQ(model.data(model.index(1, 3)), QVariant(QStringLiteral("dois")));

    // Closing empties the model and clears the current index, so no view keeps an index into rows
    // that are gone.
    ds->close();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_FALSE(selection.currentIndex().isValid());
    // A parameter change takes effect on the next open: with n = 1, only the row with CDEV 1
    // passes.
    ds->paramByName(QStringLiteral("n")).setAsInteger(1);
    ds->open();
    EXPECT_EQ(model.rowCount(), 1);
}

// A number shows as the user's locale writes it (decimal comma, no grouping) and at its own precision: a
// 32-bit float with its own shortest digits, not those of the double it is widened to, a double without the
// noise beyond 15 significant digits, an exact decimal exactly.
TEST_F(DataTest, NumbersShowInTheUsersLocaleAtTheirOwnPrecision)
{
    const struct {
        const char *column;
        const char *stored;
        const char *shown;
    } cases[] = {
        {"R", "-25.4284", "-25,4284"},
        {"R", "189.701522827148", "189,70152"},
        {"R", "0.1", "0,1"},
        {"R", "16777216", "16777216"},
        {"F", "150000.01", "150000,01"},
        {"F", "0.1 + 0.2", "0,3"},
        {"F", "0.0000001", "0,0000001"},
        {"F", "-1234567.891", "-1234567,891"},
        {"D", "150000.01", "150000,01"},
        {"D", "-0.0025", "-0,0025"},
        {"I", "1001", "1001"},
        {"I", "-123456", "-123456"},
    };
    QString rows;
    // Each INSERT fills only its own column, so ordering by ID matches the cases array and the
    // other columns stay null.
    for (const auto &c : cases)
        rows += QStringLiteral("INSERT INTO NUM(%1) VALUES(%2);").arg(QLatin1String(c.column), QLatin1String(c.stored));
    fixture(QStringLiteral("CREATE TABLE NUM(ID INTEGER PRIMARY KEY, R REAL, F REAL, D REAL, I INTEGER);") + rows);
    const QString statement = QStringLiteral("SELECT R, F, D, I FROM NUM ORDER BY ID");
    auto ds = dataSet(statement, statement,
                      {{QStringLiteral("R"), SqlType::Real}, {QStringLiteral("F"), SqlType::Float},
                       {QStringLiteral("D"), SqlType::Decimal, 0, 19, 4}, {QStringLiteral("I"), SqlType::Int}});
    ds->setFields({{QStringLiteral("R"), FieldType::Single}, {QStringLiteral("F"), FieldType::Float},
                   {QStringLiteral("D"), FieldType::BCD}, {QStringLiteral("I"), FieldType::Integer}});
    DataSetModel model(ds.get());
    ds->open();
    ASSERT_EQ(model.rowCount(), int(std::size(cases)));
    for (int row = 0; row < model.rowCount(); ++row) {
        const auto &c = cases[row];
        SCOPED_TRACE(std::string(c.column) + " " + c.stored);
        // columnOf finds the column by field name, so each case reads only the cell it filled.
        const int column = model.columnOf(QLatin1String(c.column));
        EXPECT_EQ(model.data(model.index(row, column)).toString(), QString::fromLatin1(c.shown));
    }
    // The result set keeps the value as fetched: the float widened, the double whole.
    EXPECT_EQ(model.data(model.index(0, 0), Qt::EditRole).toDouble(), double(-25.4284f));
    EXPECT_EQ(model.data(model.index(5, 1), Qt::EditRole).toDouble(), 0.1 + 0.2);
}

// Features declare their fields on a result set that a grid already shows, before it is ever opened.
TEST_F(DataTest, TheModelTakesUpFieldsDeclaredWhileTheResultSetIsClosed)
{
    fixture(QStringLiteral("CREATE TABLE EV(CDEV INTEGER, DS TEXT, VL REAL); INSERT INTO EV VALUES(1,'um',1.5);"));
    auto ds = dataSet(QStringLiteral("SELECT CDEV, DS, VL FROM EV"), QStringLiteral("SELECT CDEV, DS, VL FROM EV"),
                      {{QStringLiteral("CDEV"), SqlType::Int}, {QStringLiteral("DS"), SqlType::VarChar, 20},
                       {QStringLiteral("VL"), SqlType::Decimal, 0, 19, 4}});
    // Three field definitions are reused in different sets. Only vl carries a label, Valor.
    const FieldDef cdev{QStringLiteral("CDEV"), FieldType::Integer}, ds20{QStringLiteral("DS"), FieldType::Text, 20},
        vl{QStringLiteral("VL"), FieldType::BCD, 0, QStringLiteral("Valor")};
    ds->setFields({cdev});
    DataSetModel model(ds.get());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto header = [&model](int section) { return model.headerData(section, Qt::Horizontal).toString(); };

    // While the set is closed, each setFields reshapes the model's columns at once. Headers use
    // the label when there is one, otherwise the field name.
    ds->setFields({cdev, ds20, vl});
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(header(2), QStringLiteral("Valor"));
    ds->setFields({ds20});
    ASSERT_EQ(model.columnCount(), 1);
    EXPECT_EQ(header(0), QStringLiteral("DS"));

    ds->open();
    EXPECT_EQ(model.data(model.index(0, 0)), QVariant(QStringLiteral("um")));
    // While the set is open, new fields wait for the next open, so the rows on screen keep the
    // columns they were built with.
    ds->setFields({vl, cdev}); // for the next open: the rows shown keep their fields
    EXPECT_EQ(model.columnCount(), 1);
    ds->close();
    ds->open();
    ASSERT_EQ(model.columnCount(), 2);
    // VL has no display format here, so 1.5 shows as 1,5 and CDEV follows it as 1.
    EXPECT_EQ(model.data(model.index(0, 0)), QVariant(QStringLiteral("1,5")));
    EXPECT_EQ(model.data(model.index(0, 1)), QVariant(QStringLiteral("1")));
}

} // namespace
} // namespace brevio::test
