/*
 * Tests cancelling a statement while its rows are still arriving. CancelOnFirstRows replaces the
 * process-wide statement wait with a polling loop that cancels once rows exist, and it restores
 * the saved wait when it goes out of scope. The test expects open() to throw Cancelled part-way
 * through the fetch and to leave the data set closed. The same connection must then return the
 * whole result on a second open.
 */
#include "datafixture.h"
#include "data/dataerror.h"
#include "data/statementwait.h"

#include <thread>

namespace brevio::test {
namespace {

// Waits as the window does, but cancels as soon as the first rows have arrived.
class CancelOnFirstRows {
public:
    // The current wait is saved before being replaced so the destructor can put it back; copying
    // is deleted because each copy would restore it again.
    CancelOnFirstRows() : m_saved(statementWait())
    {
        setStatementWait({[this](Pending &pending) {
                              while (!pending.finished()) {
                                  // rowsAtCancel starting at -1 makes the cancel happen once, on
                                  // the first poll that sees rows; the loop keeps polling until
                                  // pending reports finished.
                                  if (pending.rows() > 0 && rowsAtCancel < 0) {
                                      rowsAtCancel = pending.rows();
                                      pending.cancel();
                                  }
                                  std::this_thread::sleep_for(std::chrono::microseconds(200));
                              }
                          },
                          {}});
    }
    ~CancelOnFirstRows() { setStatementWait(m_saved); }
    CancelOnFirstRows(const CancelOnFirstRows &) = delete;
    CancelOnFirstRows &operator=(const CancelOnFirstRows &) = delete;
    long long rowsAtCancel = -1;

private:
    StatementWait m_saved;
};

TEST_F(DataTest, ACancelDuringTheFetchClosesTheResultAndTheConnectionServesOn)
{
    // 400000 generated rows keep the fetch running long enough for the cancel to land between its
    // first and last rows.
    constexpr int total = 400000;
    auto many = dataSet(QStringLiteral("SELECT N FROM MUITOS"),
                        QStringLiteral("WITH RECURSIVE S(N) AS (SELECT 1 UNION ALL SELECT N + 1 FROM S WHERE N < %1) SELECT N FROM S").arg(total),
                        {{QStringLiteral("N"), sim::SqlType::Int}});
    {
        // Scoped so the saved wait is back in place before the data set is opened again.
        CancelOnFirstRows waiting;
        EXPECT_THROW(many->open(), Cancelled);
        EXPECT_GT(waiting.rowsAtCancel, 0);
        EXPECT_LT(waiting.rowsAtCancel, total) << "cancelled while the rows were arriving";
    }
    EXPECT_FALSE(many->isActive());
    many->open();
    EXPECT_EQ(many->recordCount(), total) << "the connection answers the next statement whole";
}

} // namespace
} // namespace brevio::test
