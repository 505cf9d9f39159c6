#include "data/dataerror.h"
#include "data/datasetmodel.h"
#include "datafixture.h"
#include "modalwatcher.h"

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>

namespace brevio::test {
namespace {

using sim::SqlType;

const QString detailStatement = QStringLiteral("SELECT ID, CDDOC, DSCAMPO FROM CP WHERE CDDOC = :CDDOC");

// Documents 10, 20, 30 with checkpoint rows, and 40 without any.
class DetailTest : public DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        fixture(QStringLiteral("CREATE TABLE DOC(CDDOC INTEGER); INSERT INTO DOC VALUES(10),(20),(30),(40);"
                               "CREATE TABLE CP(ID INTEGER, CDDOC INTEGER, DSCAMPO TEXT);"
                               "INSERT INTO CP VALUES(1,10,'a'),(2,10,'b'),(3,20,'c'),(4,30,'d'),(5,30,'e'),(6,30,'f');"));
        master = dataSet(QStringLiteral("SELECT CDDOC FROM DOC ORDER BY CDDOC"), QStringLiteral("SELECT CDDOC FROM DOC ORDER BY CDDOC"),
                         {{QStringLiteral("CDDOC"), SqlType::Int}});
        detail = dataSet(detailStatement, QStringLiteral("SELECT ID, CDDOC, DSCAMPO FROM CP WHERE CDDOC = ?1 ORDER BY ID DESC"),
                         {{QStringLiteral("ID"), SqlType::Int}, {QStringLiteral("CDDOC"), SqlType::Int}, {QStringLiteral("DSCAMPO"), SqlType::VarChar, 20}},
                         {Param(QStringLiteral("CDDOC"), ParamType::Integer)});
        detail->setIndexFieldNames({QStringLiteral("CDDOC")});
        detail->setMasterLink(master.get(), {QStringLiteral("CDDOC")});
        detail->setPacketSize(0);
    }
    /// The CDDOC of each request for the detail statement since the last clear; -1 for null.
    QList<int> detailRequests() const
    {
        QList<int> out;
        for (const sim::Received &r : server->received())
            if (r.text == sql::toPositional(detailStatement, true).text)
                out << (r.params.at(0).value.isNull() ? -1 : r.params.at(0).value.toInt());
        return out;
    }
    QList<int> shownIds() const
    {
        QList<int> ids;
        for (int r = 0; r < detail->recordCount(); ++r)
            ids << detail->valueAt(r, 0).toInt();
        return ids;
    }

    std::unique_ptr<TVantClientDataSet> master, detail;
};

TEST_F(DetailTest, EachDocumentIsFetchedOnceUntilTheDetailCloses)
{
    detail->open();
    ASSERT_EQ(detailRequests().size(), 1);
    EXPECT_EQ(detailRequests()[0], -1) << "opened with its own null parameter";
    EXPECT_EQ(detail->recordCount(), 0) << "and no rows kept";

    server->clearReceived();
    master->open(); // A
    EXPECT_EQ(shownIds(), (QList<int>{2, 1}));
    EXPECT_EQ(detail->recNo(), 1);
    master->next(); // B
    EXPECT_EQ(shownIds(), (QList<int>{3}));
    master->next(); // C
    EXPECT_EQ(shownIds(), (QList<int>{6, 5, 4}));
    master->first(); // A again, from what is held
    EXPECT_EQ(shownIds(), (QList<int>{2, 1}));
    EXPECT_EQ(detailRequests(), (QList<int>{10, 20, 30}));

    server->clearReceived();
    master->last(); // a document without rows is asked for each time
    master->first();
    master->last();
    EXPECT_EQ(detailRequests(), (QList<int>{40, 40}));
    EXPECT_EQ(detail->recordCount(), 0);

    master->close();
    EXPECT_EQ(detail->recordCount(), 0) << "no document is current: the rows held show for none";
    master->open();
    EXPECT_EQ(shownIds(), (QList<int>{2, 1}));

    server->clearReceived();
    detail->close();
    detail->open();
    master->open();
    EXPECT_EQ(detailRequests(), (QList<int>{-1, 10})) << "closing forgot the rows";
}

// A document whose last storage chunk holds only nulls, after a whole chunk of values, and then another document's
// values held after them.
TEST_F(DetailTest, ValuesOfADocumentFollowTheNullsOfAnother)
{
    constexpr int valued = int(Column::chunkRows), nulls = 8;
    fixture(QStringLiteral("UPDATE CP SET ID = NULL, DSCAMPO = NULL WHERE CDDOC = 10;"
                           "WITH RECURSIVE r(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM r WHERE x < %1) "
                           "INSERT INTO CP SELECT CASE WHEN x > %2 THEN 100 + x END, 10, CASE WHEN x > %2 THEN 'z' || x END FROM r")
                .arg(valued + nulls - 2).arg(nulls - 2));
    detail->open();
    master->open();
    ASSERT_EQ(detail->recordCount(), valued + nulls);
    master->next();
    ASSERT_EQ(detail->recordCount(), 1);
    EXPECT_EQ(detail->GetIntValue(QStringLiteral("ID")), 3);
    EXPECT_EQ(detail->GetStrValue(QStringLiteral("DSCAMPO")), QStringLiteral("c"));
    master->first();
    detail->moveTo(valued - 1);
    EXPECT_EQ(detail->GetStrValue(QStringLiteral("DSCAMPO")), QStringLiteral("z%1").arg(nulls - 1));
    for (int row = valued; row < valued + nulls; ++row) {
        detail->moveTo(row);
        EXPECT_TRUE(detail->IsFieldNull(QStringLiteral("ID")));
        EXPECT_TRUE(detail->IsFieldNull(QStringLiteral("DSCAMPO")));
    }
}

TEST_F(DetailTest, OpeningTheDetailUnderAnOpenMasterFetchesItsCurrentRecord)
{
    master->open();
    master->next();
    server->clearReceived();
    detail->open();
    EXPECT_EQ(detailRequests().size(), 2);
    EXPECT_EQ(shownIds(), (QList<int>{3}));
}

// Moving the master posts a pending edit of the detail, as moving the detail itself does.
TEST_F(DetailTest, MovingTheMasterPostsThePendingEdit)
{
    detail->open();
    master->open();
    detail->edit();
    detail->SetStrValue(QStringLiteral("DSCAMPO"), QStringLiteral("z"));
    master->next();
    EXPECT_EQ(detail->state(), TVantClientDataSet::State::Browse);
    master->prior();
    EXPECT_EQ(detail->GetStrValue(QStringLiteral("DSCAMPO")), QStringLiteral("z"));
}

// A failed fetch for the new master record leaves the detail open and empty, never on a stale record.
TEST_F(DetailTest, AFailedFetchLeavesNoCurrentRecord)
{
    detail->open();
    master->open();
    ASSERT_EQ(detail->GetIntValue(QStringLiteral("ID")), 2);
    fixture(QStringLiteral("DROP TABLE CP"));
    EXPECT_THROW(master->next(), DataError);
    EXPECT_EQ(master->recNo(), 2) << "the move stands; only the detail failed";
    EXPECT_TRUE(detail->isActive());
    EXPECT_FALSE(detail->hasCurrentRecord());
    EXPECT_EQ(detail->recordCount(), 0);
    EXPECT_EQ(detail->GetIntValue(QStringLiteral("ID")), 0);
}

// A focus move whose detail fetch fails is reported, not thrown through the selection's signal; the
// focus stays on the master's record and keeps following it. Both models keep Qt's contract throughout.
TEST_F(DetailTest, AFailedFetchFromTheFocusIsReportedAndTheFocusKeepsFollowing)
{
    DataSetModel model(master.get()), detailModel(detail.get());
    QAbstractItemModelTester masterTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester detailTester(&detailModel, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QItemSelectionModel selection(&model);
    model.attachSelection(&selection);
    detail->open();
    master->open();
    fixture(QStringLiteral("DROP TABLE CP"));
    const ModalWatcher boxes;
    selection.setCurrentIndex(model.index(1, 0), QItemSelectionModel::ClearAndSelect);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(master->currentRow(), 1);
    EXPECT_EQ(selection.currentIndex().row(), 1);
    EXPECT_EQ(detailModel.rowCount(), 0);
    master->first(); // document 10, held: no request
    EXPECT_EQ(selection.currentIndex().row(), 0);
    EXPECT_EQ(detailModel.rowCount(), 2);
}

} // namespace
} // namespace brevio::test
