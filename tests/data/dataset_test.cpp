/*
 * Tests a client data set against a simulated server, backed by tables that each test seeds with
 * `fixture`. `dataSet` takes the statement the data set sends, a second form of it, the columns
 * the server declares with their SQL types and any parameters. `setFields` then names the fields
 * the data set expects. An open checks these fields against the columns and fails naming any that
 * is missing or unfit. Rows are then read through the typed getters, and writes need `edit` first
 * and `post` or `cancel` after.
 */
#include "data/dataerror.h"
#include "datafixture.h"

#include <QMap>

namespace brevio::test {
namespace {

using sim::SqlType;

// `ORDER BY ID` keeps the fully valued row first and the all-null row last, which the tests rely
// on when they call `last()`.
const QString allTypes = QStringLiteral("SELECT ID, PEQ, FL, R, F, D, DT, VC, NV, LONGO, NLONGO FROM TIPOS ORDER BY ID");
const QString longText = QString(20000, QLatin1Char('y'));
// 30000 euro signs, followed by "fim" so that any loss at the end shows in the comparison.
const QString longUnicode = QString(30000, QChar(0x20AC)) + QStringLiteral("fim");

class DataSetTest : public DataTest {
protected:
    // Row 1 fills every column, with a leap-day date-time and milliseconds. Row 2 sets only ID, so
    // each of its other columns is null.
    void SetUp() override
    {
        DataTest::SetUp();
        fixture(QStringLiteral(
                    "CREATE TABLE TIPOS(ID INTEGER, PEQ INTEGER, FL INTEGER, R REAL, F REAL, D REAL, DT TEXT, VC TEXT, NV TEXT, "
                    "LONGO TEXT, NLONGO TEXT);"
                    "INSERT INTO TIPOS VALUES(1, -7, 1, 0.25, 2.5, -1234.5678, '2024-02-29 13:45:59.997', 'abc', 'Ipê €', "
                    "'%1', '%2');"
                    "INSERT INTO TIPOS(ID) VALUES(2);")
                    .arg(longText, longUnicode));
    }
    // Declares the columns with SQL types, then declares a field of the matching field type for
    // each one. Tests that pass another statement keep the same eleven columns.
    std::unique_ptr<TVantClientDataSet> types(const QString &statement = allTypes)
    {
        auto ds = dataSet(statement, statement,
                          {{QStringLiteral("ID"), SqlType::Int},
                           {QStringLiteral("PEQ"), SqlType::SmallInt},
                           {QStringLiteral("FL"), SqlType::Bit},
                           {QStringLiteral("R"), SqlType::Real},
                           {QStringLiteral("F"), SqlType::Float},
                           {QStringLiteral("D"), SqlType::Decimal, 0, 19, 4},
                           {QStringLiteral("DT"), SqlType::DateTime},
                           {QStringLiteral("VC"), SqlType::VarChar, 50},
                           {QStringLiteral("NV"), SqlType::NVarChar, 100},
                           {QStringLiteral("LONGO"), SqlType::Text},
                           {QStringLiteral("NLONGO"), SqlType::NVarChar, 0}});
        // The text sizes 50 and 100 match the declared lengths of the VC and NV columns.
        ds->setFields({{QStringLiteral("ID"), FieldType::Integer},
                       {QStringLiteral("PEQ"), FieldType::SmallInt},
                       {QStringLiteral("FL"), FieldType::Boolean},
                       {QStringLiteral("R"), FieldType::Single},
                       {QStringLiteral("F"), FieldType::Float},
                       {QStringLiteral("D"), FieldType::BCD},
                       {QStringLiteral("DT"), FieldType::DateTime},
                       {QStringLiteral("VC"), FieldType::Text, 50},
                       {QStringLiteral("NV"), FieldType::Text, 100},
                       {QStringLiteral("LONGO"), FieldType::Memo},
                       {QStringLiteral("NLONGO"), FieldType::Memo}});
        return ds;
    }
};

TEST_F(DataSetTest, EveryTypeComesThroughWhole)
{
    auto ds = types();
    ds->open();
    ASSERT_EQ(ds->recordCount(), 2);
    // The lowercase "id" still finds the ID field, so field lookup here ignores case.
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("id")), 1);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("PEQ")), -7);
    EXPECT_TRUE(ds->BooleanValue[QStringLiteral("FL")]);
    EXPECT_EQ(ds->GetFloatValue(QStringLiteral("R")), 0.25);
    EXPECT_EQ(ds->FloatValue[QStringLiteral("F")], 2.5);
    EXPECT_EQ(ds->GetBCDValue(QStringLiteral("D")).toString(), QStringLiteral("-1234.5678"));
    // As currency the decimal comes back as an integer scaled by 10^4: -1234.5678 × 10000 =
    // -12345678.
    EXPECT_EQ(ds->GetCurrencyValue(QStringLiteral("D")), -12345678);
    EXPECT_EQ(ds->GetSQLTimeStampValue(QStringLiteral("DT")), (SqlTimeStamp{2024, 2, 29, 13, 45, 59, 997}));
    EXPECT_EQ(ds->GetStrValue(QStringLiteral("VC")), QStringLiteral("abc"));
    EXPECT_EQ(ds->StrValue[QStringLiteral("NV")], QStringLiteral("Ipê €"));
    EXPECT_EQ(ds->GetStrValue(QStringLiteral("LONGO")), longText);
    EXPECT_EQ(ds->GetStrValue(QStringLiteral("NLONGO")), longUnicode);
    EXPECT_EQ(ds->fieldByName(QStringLiteral("ID")).asString(), QStringLiteral("1"));
    // The date-time text has the form day/month/year hours:minutes:seconds, and the 997
    // milliseconds are dropped rather than rounded up to :46.
    EXPECT_EQ(ds->fieldByName(QStringLiteral("DT")).asString(), QStringLiteral("29/02/2024 13:45:59"));

    // a long value between bound columns
    const QString middle = QStringLiteral("SELECT ID, NLONGO, VC FROM TIPOS ORDER BY ID");
    // The NText column sits between two ordinary ones, so VC has to be read correctly after a long
    // value. No `setFields` is called, so the fields come from the columns.
    auto mixed = dataSet(middle, middle,
                         {{QStringLiteral("ID"), SqlType::Int}, {QStringLiteral("NLONGO"), SqlType::NText},
                          {QStringLiteral("VC"), SqlType::VarChar, 50}});
    mixed->open();
    EXPECT_EQ(mixed->GetStrValue(QStringLiteral("NLONGO")), longUnicode);
    EXPECT_EQ(mixed->GetStrValue(QStringLiteral("VC")), QStringLiteral("abc"));
    mixed->next();
    EXPECT_TRUE(mixed->IsFieldNull(QStringLiteral("NLONGO")));
    // With no declared fields, an NText column becomes a Memo field.
    EXPECT_EQ(mixed->fields()[1].type, FieldType::Memo);
}

// Null, closed and empty all read as 0, the zero date-time and the empty text.
TEST_F(DataSetTest, NullClosedAndEmptyReadAsZero)
{
    // Three sources of empty values: the null row reached by `last()`, a set never opened, and a
    // set whose `WHERE ID = 0` matches no row.
    auto nullRow = types();
    nullRow->open();
    nullRow->last();
    auto closed = types();
    auto empty = types(QStringLiteral("SELECT ID, PEQ, FL, R, F, D, DT, VC, NV, LONGO, NLONGO FROM TIPOS WHERE ID = 0"));
    empty->open();
    const std::pair<const char *, TVantClientDataSet *> cases[] = {{"null", nullRow.get()}, {"closed", closed.get()}, {"empty", empty.get()}};
    for (const auto &[what, ds] : cases) {
        SCOPED_TRACE(what);
        for (const FieldDef &f : ds->fields()) {
            SCOPED_TRACE(f.name.toStdString());
            // Row 2 has ID 2, so in the null row only ID holds a value.
            if (ds == nullRow.get() && f.name == QLatin1String("ID"))
                continue; // the key of the null row
            const Field field = ds->fieldByName(f.name);
            EXPECT_TRUE(ds->IsFieldNull(f.name));
            // Text and memo fields read as an empty string; only the other types are checked as
            // numbers.
            if (f.type == FieldType::Text || f.type == FieldType::Memo) {
                EXPECT_EQ(field.asString(), QString());
                continue;
            }
            EXPECT_EQ(field.asInteger(), 0);
            EXPECT_EQ(field.asFloat(), 0.0);
            if (f.type == FieldType::DateTime || f.type == FieldType::Float) {
                EXPECT_EQ(field.asDateTime(), 0.0);
            }
        }
    }
    EXPECT_FALSE(closed->hasCurrentRecord());
    EXPECT_FALSE(empty->hasCurrentRecord());
    // `recNo` is 0 with no rows, while the first row is 1, so it counts from 1.
    EXPECT_EQ(empty->recNo(), 0);
}

TEST_F(DataSetTest, AMissingOrUnfitFieldFailsTheOpenNamingIt)
{
    struct Case {
        const char *what;
        FieldDefs fields;
        const char *named;
    };
    const Case cases[] = {
        {"missing", {{QStringLiteral("ID"), FieldType::Integer}, {QStringLiteral("CDVIAG"), FieldType::Integer}}, "'CDVIAG'"},
        {"text read as integer", {{QStringLiteral("VC"), FieldType::Integer}}, "'VC'"},
        {"integer read as date-time", {{QStringLiteral("ID"), FieldType::DateTime}}, "'ID'"},
        {"decimal read as text", {{QStringLiteral("D"), FieldType::Text, 10}}, "'D'"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto ds = types();
        // Replaces the fields from `types()`, so the open is checked against these fields alone.
        ds->setFields(c.fields);
        try {
            ds->open();
            ADD_FAILURE() << "opened";
        } catch (const DataError &e) {
            EXPECT_TRUE(e.text().contains(QLatin1String(c.named))) << e.what();
            // The error must start with the data set's name, "cdsTeste" here, and must also name
            // the field.
            EXPECT_TRUE(e.text().startsWith(QLatin1String("cdsTeste"))) << e.what();
        }
        // A failed open leaves the set closed, with no rows held.
        EXPECT_FALSE(ds->isActive());
        EXPECT_EQ(ds->recordCount(), 0);
    }
}

TEST_F(DataSetTest, TheRowsAreThoseOfTheBatchsLastQuery)
{
    // The statements are separated by line breaks. Only the final SELECT gives rows, and its count
    // of 3 is the two seeded rows plus the inserted one.
    const QString batch = QStringLiteral("UPDATE TIPOS SET PEQ = PEQ\nINSERT INTO TIPOS(ID) VALUES (3)\nSELECT COUNT(*) AS N FROM TIPOS");
    auto ds = dataSet(batch, QStringLiteral("UPDATE TIPOS SET PEQ = PEQ; INSERT INTO TIPOS(ID) VALUES (3); SELECT COUNT(*) AS N FROM TIPOS"),
                      {{QStringLiteral("N"), SqlType::Int}});
    ds->open();
    ASSERT_EQ(ds->recordCount(), 1);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("N")), 3);
    // No fields were declared, so the single field comes from the result's single column.
    ASSERT_EQ(ds->fields().size(), 1u) << "undeclared fields come from the columns";
    EXPECT_EQ(ds->fields()[0].type, FieldType::Integer);
}

TEST_F(DataSetTest, AServerErrorSurfacesWithItsTextAndLeavesTheSetClosed)
{
    // No `setFields` is called here, and no statement form is given for this text.
    TVantClientDataSet ds(&connection);
    ds.setCommandText(QStringLiteral("SELECT X FROM NENHUMA"));
    try {
        ds.open();
        ADD_FAILURE() << "opened";
    } catch (const DataError &e) {
        EXPECT_TRUE(e.text().contains(QLatin1String("Invalid object name 'NENHUMA'."))) << e.what();
    }
    EXPECT_FALSE(ds.isActive());
}

TEST_F(DataSetTest, OpenAndCloseAreIdempotentAndEveryOpenRunsTheStatementAgain)
{
    // `:n` is sent as `?1`, and n = 2 matches only the row with ID 2.
    auto ds = dataSet(QStringLiteral("SELECT ID FROM TIPOS WHERE ID >= :n"), QStringLiteral("SELECT ID FROM TIPOS WHERE ID >= ?1"),
                      {{QStringLiteral("ID"), SqlType::Int}}, {Param(QStringLiteral("n"), ParamType::Integer, 2)});
    int opened = 0, closed = 0;
    QObject::connect(ds.get(), &TVantClientDataSet::opened, [&] { ++opened; });
    QObject::connect(ds.get(), &TVantClientDataSet::closed, [&] { ++closed; });
    server->clearReceived();
    ds->open();
    // Opening an open set neither contacts the server again nor emits `opened`.
    ds->open();
    EXPECT_EQ(server->received().size(), 1u);
    EXPECT_EQ(ds->recordCount(), 1);
    ds->close();
    // Closing a closed set emits no `closed`, so the signals count only real changes: three opens
    // and two closes.
    ds->close();
    EXPECT_EQ(server->received().size(), 1u) << "closing does not contact the server";
    ds->open();
    EXPECT_EQ(server->received().size(), 2u);
    EXPECT_EQ(server->received().back().params.at(0).value, QVariant(2)) << "parameters keep their values";
    ds->close();
    // The parameter was declared as "n" and is found as "N".
    ds->paramByName(QStringLiteral("N")).setAsInteger(1);
    ds->open();
    EXPECT_EQ(ds->recordCount(), 2);
    EXPECT_EQ(opened, 3);
    EXPECT_EQ(closed, 2);
}

TEST_F(DataSetTest, NavigationStaysWithinTheRows)
{
    fixture(QStringLiteral("INSERT INTO TIPOS(ID) VALUES(3)"));
    auto ds = types();
    ds->open();
    EXPECT_EQ(ds->recNo(), 1);
    // Moving before the first row stays on it, and `next()` after `last()` stays on the third row.
    ds->prior();
    EXPECT_EQ(ds->recNo(), 1);
    ds->next();
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("ID")), 2);
    ds->last();
    ds->next();
    EXPECT_EQ(ds->recNo(), 3);
    // `moveTo` takes a row counted from 0 and clamps a negative one to the first row.
    ds->moveTo(-5);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("ID")), 1);
}

TEST_F(DataSetTest, OrderingFieldsSortTheRowsNullsFirst)
{
    // The VC values are now 'abc' (ID 1), null (ID 2), 'b' (ID 3) and 'a' (ID 4).
    fixture(QStringLiteral("INSERT INTO TIPOS(ID, VC) VALUES(3, 'b'), (4, 'a')"));
    auto ds = types();
    ds->setIndexFieldNames({QStringLiteral("VC")});
    ds->open();
    QList<int> ids;
    for (int r = 0; r < ds->recordCount(); ++r) {
        ds->moveTo(r);
        ids << ds->GetIntValue(QStringLiteral("ID"));
    }
    EXPECT_EQ(ids, (QList<int>{2, 4, 1, 3})); // null, 'a', 'abc', 'b'
}

TEST_F(DataSetTest, WritesNeedTheEditStateAndPostOrCancel)
{
    auto ds = types();
    // `edit()` on a closed set throws.
    EXPECT_THROW(ds->edit(), DataError);
    ds->open();
    // Writes while browsing throw; they need the edit state.
    EXPECT_THROW(ds->SetIntValue(QStringLiteral("ID"), 9), DataError);
    EXPECT_THROW(ds->ClearField(QStringLiteral("VC")), DataError);

    ds->edit();
    ds->IntValue[QStringLiteral("ID")] = 9;
    ds->SetStrValue(QStringLiteral("VC"), QStringLiteral("çà"));
    ds->ClearField(QStringLiteral("NV"));
    ds->SetDateTimeValue(QStringLiteral("DT"), 2.5);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("ID")), 9);
    // `OldValue` gives the row's value from before the edit.
    EXPECT_EQ(ds->OldValue(QStringLiteral("ID")), QVariant(1));
    EXPECT_TRUE(ds->IsFieldNull(QStringLiteral("NV")));
    ds->post();
    EXPECT_EQ(ds->state(), TVantClientDataSet::State::Browse);
    EXPECT_EQ(ds->GetIntValue(QStringLiteral("ID")), 9);
    EXPECT_EQ(ds->GetStrValue(QStringLiteral("VC")), QStringLiteral("çà"));
    EXPECT_EQ(ds->GetDateTimeValue(QStringLiteral("DT")), 2.5);
    EXPECT_EQ(ds->GetStrValue(QStringLiteral("LONGO")), longText) << "other values untouched";

    ds->edit();
    // The change is made only to be dropped by `cancel`, which restores the decimal shown below.
    ds->SetCurrencyValue(QStringLiteral("D"), 5);
    ds->cancel();
    EXPECT_EQ(ds->GetBCDValue(QStringLiteral("D")).toString(), QStringLiteral("-1234.5678"));
    ds->next();
    // Row 2's VC was null and stays so; the edit of row 1 did not leak into it.
    EXPECT_EQ(ds->GetStrValue(QStringLiteral("VC")), QString()) << "the next row kept its value";
}

// Changing the order while a record is being edited posts the edit to that record, not to the new first row.
TEST_F(DataSetTest, APendingEditStaysWithItsRecordWhenTheOrderChanges)
{
    // The rows sorted by VC become ID 2 (null), ID 3 ('a') and ID 1 ('abc'), so the new first row
    // is not the edited one.
    fixture(QStringLiteral("INSERT INTO TIPOS(ID, VC) VALUES(3, 'a')"));
    auto ds = types();
    ds->open();
    ds->edit();
    ds->SetStrValue(QStringLiteral("NV"), QStringLiteral("novo"));
    ds->setIndexFieldNames({QStringLiteral("VC")});
    // Changing the order posted the edit, leaving the browse state.
    EXPECT_EQ(ds->state(), TVantClientDataSet::State::Browse);
    // Values are keyed by ID so the check does not depend on the new order.
    QMap<int, QString> nv;
    for (int r = 0; r < ds->recordCount(); ++r) {
        ds->moveTo(r);
        nv[ds->GetIntValue(QStringLiteral("ID"))] = ds->GetStrValue(QStringLiteral("NV"));
    }
    EXPECT_EQ(nv, (QMap<int, QString>{{1, QStringLiteral("novo")}, {2, QString()}, {3, QString()}}));
}

TEST_F(DataSetTest, CreateDataSetTakesTheStatementsColumnsWithoutRows)
{
    auto ds = dataSet(QStringLiteral("SELECT ID, VC FROM TIPOS WHERE ID = :id"), QStringLiteral("SELECT ID, VC FROM TIPOS WHERE ID = ?1"),
                      {{QStringLiteral("ID"), SqlType::Int}, {QStringLiteral("VC"), SqlType::VarChar, 50}},
                      {Param(QStringLiteral("id"), ParamType::Integer, 1)});
    // This field is not among the statement's columns; `CreateDataSet` replaces it with the
    // columns.
    ds->setFields({{QStringLiteral("OUTRO"), FieldType::Integer}});
    server->clearReceived();
    ds->CreateDataSet();
    // `CreateDataSet` sends the statement once to learn its columns and keeps none of its rows.
    EXPECT_EQ(server->received().size(), 1u);
    ASSERT_EQ(ds->fields().size(), 2u);
    EXPECT_EQ(ds->fields()[1].name, QStringLiteral("VC"));
    EXPECT_EQ(ds->fields()[1].type, FieldType::Text);
    // The VarChar(50) column becomes a Text field of size 50.
    EXPECT_EQ(ds->fields()[1].size, 50);
    EXPECT_TRUE(ds->isActive());
    EXPECT_EQ(ds->recordCount(), 0);

    // With no statement, `CreateDataSet` opens on the declared fields alone. The missing row then
    // reads as 0.
    TVantClientDataSet bare(&connection);
    bare.setFields({{QStringLiteral("A"), FieldType::Integer}});
    bare.CreateDataSet();
    EXPECT_TRUE(bare.isActive());
    EXPECT_EQ(bare.GetIntValue(QStringLiteral("A")), 0);
}

} // namespace
} // namespace brevio::test
