#include "window_fixture.h"

#include <QHeaderView>
#include <QTableView>

namespace brevio::test {
namespace {

using GridTextTest = MainWindowTest;

/// What a cell or caption of width pixels shows of text, elided as the view elides it.
QString shown(const QFontMetrics &metrics, const QString &text, int width)
{
    return metrics.elidedText(text, Qt::ElideRight, width);
}

TEST_F(GridTextTest, DescribedColumnsHoldTheirUsualContent)
{
    auto *view = child<QTableView>("gtvPrincipal");
    QHeaderView *header = view->horizontalHeader();
    // Cells: text 2 pixels in from each edge and the grid line; captions: the sheet's padding and border.
    const int cellMargins = 2 * 2 + 1;
    const int captionMargins = 2 * 4 + 1;
    const QFontMetrics cells(view->font());
    const QFontMetrics captions(header->font());

    struct Case {
        int section;
        const char *content;
        const char *cellShows;
        const char *caption;
    };
    const Case cases[] = {
        {6, "01/09/2026 06:00:00", "01/09/2026 06:00", "Dt. evento"},
        {7, "01/09/2026 06:10:41", "01/09/2026 06:10:41", "Dt. posição"},
        {17, "01/09/2026 06:10:52", "01/09/2026 06:10:52", "Dt. chegada Vantrel"},
        {20, "23°33'02\"S", "23°33'02\"S", "Latitude da posição"},
        {21, "046°38'00\"W", "046°38'00\"W", "Longitude da posição"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        ASSERT_EQ(view->model()->headerData(c.section, Qt::Horizontal).toString(), QString::fromUtf8(c.caption));
        const int width = header->sectionSize(c.section);
        EXPECT_TRUE(shown(cells, QString::fromUtf8(c.content), width - cellMargins).startsWith(QString::fromUtf8(c.cellShows)));
        EXPECT_EQ(shown(captions, QString::fromUtf8(c.caption), width - captionMargins), QString::fromUtf8(c.caption));
    }
}

TEST_F(GridTextTest, CaptionsElideWithTheFontTheyArePaintedIn)
{
    for (const char *name : {"gtvPrincipal", "gtvRespAutomatica", "gtvNGAAlvo"}) {
        SCOPED_TRACE(name);
        QHeaderView *header = child<QTableView>(name)->horizontalHeader();
        EXPECT_EQ(header->textElideMode(), Qt::ElideRight);
        // The sheet sets no font, so the font the header measures with is the one it paints in.
        EXPECT_FALSE(header->styleSheet().contains(QLatin1String("font")));
        EXPECT_TRUE(header->font().bold());
        EXPECT_EQ(header->font().pointSize(), 9);
    }
}

} // namespace
} // namespace brevio::test
