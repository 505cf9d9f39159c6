/*
 * Tests the write-off tab's three grids against a small fixture on the simulated server. The tests
 * cover the declared columns, the display text, the documents grid with the nearest document
 * first, and checkpoint rows fetched for each chosen document. SetUp seeds one domain and the
 * tables, starts the window and brings the tab forward, and then each test opens the documents or
 * write-off result set itself with fixed parameters. The helpers read what a view paints through
 * its delegates, list the visible captions in visual order, count the checkpoint statements the
 * server received, and click a row's first visible cell.
 */
#include "data/clientdataset.h"
#include "data/dataerror.h"
#include "grid/gridview.h"
#include "sql/statement.h"
#include "windowfixture.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace brevio::test {
namespace {

// Trip 1001's three documents near (-23.5, -46.625), two with checkpoint rows, and one write-off at 10:15:30.003.
class WriteOffView : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        addDomain(1, QStringLiteral("Transportes"), configDatabase, configLogin, configPassword);
        // Document 1 lies about 0.0001° from the search point and has two checkpoint rows,
        // document 2 lies about 0.005° away with one, and document 3 lies farthest with none; only
        // document 1 has a write-off, at the moment the write-off test asks for.
        fixture(configDatabase, QStringLiteral(
            "INSERT INTO CADASTROPFJ (CDPFJ, DSNOME) VALUES (9, 'Atacadão Paulista Ltda');"
            "INSERT INTO ALVO (CDALVO, DSNOMEALVO, CDPFJ) VALUES (30, 'CD Vila Maria', 9);"
            "INSERT INTO DOCSCLIENTE (CDDOC, NRDOC, CDPFJ, DSNOME, VLLAT, VLLONG, FLSITUACAO) VALUES"
            " (1, 'nf perto', 9, 'x', -23.5001, -46.6251, 1), (2, 'nf longe', NULL, 'Mercado Bom Preço', -23.505, -46.63, 1),"
            " (3, 'nf sem histórico', NULL, 'Casa das Rações', -23.509, -46.634, 1);"
            "INSERT INTO DOCSVIAGEM (CDDOC, CDVIAG) VALUES (1, 1001), (2, 1001), (3, 1001);"
            "INSERT INTO HISTCHECKPOINTDOC (ID, CDDOC, DSCAMPO, DATA, DSTIPO, DSOPERADOR) VALUES"
            " (1, 1, 'Documento incluído', '2026-11-03 08:00:00.000', 'São Paulo/SP', 'ana'),"
            " (2, 1, 'Entrega realizada', '2026-11-03 10:20:00.000', 'Curitiba/PR', 'joão'),"
            " (3, 2, 'Chegada no destinatário', '2026-11-03 10:00:00.000', 'Curitiba/PR', 'ana');"
            "INSERT INTO HISTBAIXADOCUMENTO (ID, CDVIAG, NRDOC, DTPOS, VLLAT, VLLONG, VLRAIO, CDALVO, DSEVENTOOCORRIDO) VALUES"
            " (1, 1001, 'nf perto', '2026-11-03 10:15:30.003', -23.5, -46.625, 250, 30, 'Baixa no alvo')"));
        startWindow();
        // As after a search that found events, with the write-off tab in front; its rules would load from the
        // focused event, so the tests open the result sets themselves afterwards.
        auto *details = find<QTabWidget>(QStringLiteral("pgcPrincipal"));
        // No search has run, so the tab set is enabled here; index 1 puts the write-off page in
        // front.
        details->setEnabled(true);
        details->setCurrentIndex(1);
        documents = find<TVantClientDataSet>(QStringLiteral("cdsDocumentosEncontrados"));
        writeOffs = find<TVantClientDataSet>(QStringLiteral("cdsOcorreuBaixa"));
    }
    void openDocuments() const
    {
        documents->close();
        // The point and trip match the fixture's rows; every call closes first, so new parameters
        // take effect on open.
        documents->paramByName(QStringLiteral("CDCLI")).setAsInteger(40);
        documents->paramByName(QStringLiteral("CDALVO")).setAsInteger(0);
        documents->paramByName(QStringLiteral("VLLAT")).setAsFloat(-23.5f);
        documents->paramByName(QStringLiteral("VLLONG")).setAsFloat(-46.625f);
        documents->paramByName(QStringLiteral("CDVIAG")).setAsInteger(1001);
        documents->open();
    }
    /// The shown text of a view, row by row, its visible columns in their visual order joined with '|'.
    QStringList shown(const char *viewName) const
    {
        auto *view = find<QTableView>(QLatin1String(viewName));
        QStringList rows;
        for (int row = 0; row < view->model()->rowCount(); ++row) {
            QStringList cells;
            for (int visual = 0; visual < view->horizontalHeader()->count(); ++visual) {
                // logicalIndex maps a visual position back to its model column, so moved columns
                // come out in screen order.
                const int section = view->horizontalHeader()->logicalIndex(visual);
                const QModelIndex index = view->model()->index(row, section);
                if (!view->isColumnHidden(section))
                    cells << qobject_cast<QStyledItemDelegate *>(view->itemDelegateForIndex(index))->displayText(index.data(), QLocale());
            }
            rows << cells.join(u'|');
        }
        return rows;
    }
    QStringList captions(const char *viewName, QHeaderView::ResizeMode *mode = nullptr) const
    {
        auto *view = find<QTableView>(QLatin1String(viewName));
        QStringList out;
        QHeaderView *header = view->horizontalHeader();
        for (int visual = 0; visual < header->count(); ++visual) {
            const int section = header->logicalIndex(visual);
            if (header->isSectionHidden(section)) continue;
            out << view->model()->headerData(section, Qt::Horizontal).toString();
            // The loop overwrites mode on every visible section, so the caller gets the last
            // visible section's mode as the header's mode.
            if (mode) *mode = header->sectionResizeMode(section);
        }
        return out;
    }
    QList<int> checkpointRequests() const
    {
        // The statement is put in the same positional form the client sends, so only checkpoint
        // requests match r.text; a null first parameter is recorded as -1.
        const QString text = sql::toPositional(sql::statementText(QStringLiteral("CheckPointDoc")), true).text;
        QList<int> out;
        for (const sim::Received &r : server->received())
            if (r.text == text) out << (r.params.at(0).value.isNull() ? -1 : r.params.at(0).value.toInt());
        return out;
    }
    void clickRow(const char *viewName, int row) const
    {
        auto *view = find<QTableView>(QLatin1String(viewName));
        QHeaderView *header = view->horizontalHeader();
        int visual = 0;
        // Leading hidden columns are skipped so the click lands on a visible cell; the loop needs
        // at least one column to be shown.
        while (header->isSectionHidden(header->logicalIndex(visual)))
            ++visual;
        const QRect cell = view->visualRect(view->model()->index(row, header->logicalIndex(visual)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    }

    TVantClientDataSet *documents = nullptr, *writeOffs = nullptr;
};

TEST_F(WriteOffView, TheThreeViewsShowTheirDeclaredColumns)
{
    QHeaderView::ResizeMode mode{};
    EXPECT_EQ(captions("gtvDocumentosEncontrados", &mode),
              QStringList({"Documento", "Destinatário", "Latitude de inclusão", "Longitude de inclusão", "Distância",
                           "Dt. chegada", "Dt. ini. carreg", "Dt. fim carreg", "Dt. saída"}));
    EXPECT_EQ(mode, QHeaderView::Interactive) << "fixed widths, not following the window";
    EXPECT_EQ(captions("gtvEventosDoc", &mode), QStringList({"Tipo", "Dt. inclusão", "Local", "Operador"}));
    EXPECT_EQ(mode, QHeaderView::Stretch) << "sharing the view's width";
    EXPECT_EQ(captions("gtvOcorrenciaBaixa", &mode),
              QStringList({"Documento", "Alvo", "Evento ocorrido", "Dt. posição", "Latitude", "Longitude", "Raio"}));
    EXPECT_EQ(mode, QHeaderView::Stretch);
    for (const char *view : {"gtvDocumentosEncontrados", "gtvEventosDoc", "gtvOcorrenciaBaixa"})
        EXPECT_EQ(find<QTableView>(QLatin1String(view))->editTriggers(), QAbstractItemView::NoEditTriggers) << view;
}

// The checkpoint rows shown are the chosen document's; each document's rows are asked for once.
TEST_F(WriteOffView, DocumentsNearestFirstWithTheChosenDocumentsCheckpoints)
{
    // Received statements are cleared so that checkpointRequests counts only what opening the
    // documents causes.
    server->clearReceived();
    openDocuments();
    const QStringList rows = shown("gtvDocumentosEncontrados");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("NF PERTO|ATACADÃO PAULISTA LTDA|23°30'00\"S|046°37'30\"W|")))
        << rows[0].toStdString() << " — upper case, but the coordinates as the server wrote them";
    EXPECT_TRUE(rows[1].startsWith(QStringLiteral("NF LONGE|MERCADO BOM PREÇO|"))) << rows[1].toStdString();
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("NF SEM HISTÓRICO|"))) << rows[2].toStdString();
    EXPECT_EQ(find<GridView>(QStringLiteral("glvDocumentosEncontrados"))->counterText(), QStringLiteral("1 de 3"));
    // The open fetched checkpoint rows only for document 1, the current record after the open.
    EXPECT_EQ(checkpointRequests(), QList<int>({1}));
    EXPECT_EQ(shown("gtvEventosDoc").size(), 2);
    EXPECT_TRUE(shown("gtvEventosDoc").at(1).startsWith(QStringLiteral("ENTREGA REALIZADA|"))) << shown("gtvEventosDoc").at(1).toStdString();
    EXPECT_TRUE(shown("gtvEventosDoc").at(1).endsWith(QStringLiteral("|CURITIBA/PR|JOÃO")));

    clickRow("gtvDocumentosEncontrados", 1);
    // Moving to row 1 sends exactly one more request, for document 2.
    EXPECT_EQ(checkpointRequests(), QList<int>({1, 2}));
    ASSERT_EQ(shown("gtvEventosDoc").size(), 1);
    EXPECT_TRUE(shown("gtvEventosDoc").at(0).startsWith(QStringLiteral("CHEGADA NO DESTINATÁRIO|")));

    // Document 3 also makes a request but gets no rows; going back to row 0 adds no request,
    // because document 1's rows were kept from the first fetch.
    clickRow("gtvDocumentosEncontrados", 2);
    EXPECT_TRUE(shown("gtvEventosDoc").isEmpty()) << "a document without checkpoint rows shows none";
    clickRow("gtvDocumentosEncontrados", 0);
    EXPECT_EQ(checkpointRequests(), QList<int>({1, 2, 3})) << "the first document's rows are held";
    EXPECT_EQ(shown("gtvEventosDoc").size(), 2);
    EXPECT_EQ(find<GridView>(QStringLiteral("glvEventosDoc"))->counterText(), QStringLiteral("1 de 2"));
}

TEST_F(WriteOffView, AFailedDocumentsOpenLeavesNoCheckpointRowsOnScreen)
{
    openDocuments();
    clickRow("gtvDocumentosEncontrados", 1);
    ASSERT_EQ(shown("gtvEventosDoc").size(), 1) << "both documents' rows are now held";

    // With the trip table dropped, the next documents query fails on the server, so openDocuments
    // throws DataError.
    fixture(configDatabase, QStringLiteral("DROP TABLE DOCSVIAGEM"));
    EXPECT_THROW(openDocuments(), DataError);
    EXPECT_TRUE(shown("gtvDocumentosEncontrados").isEmpty());
    EXPECT_TRUE(shown("gtvEventosDoc").isEmpty()) << "rows held for documents no longer listed";
    // The counter of the checkpoint grid is emptied along with its rows.
    EXPECT_EQ(find<GridView>(QStringLiteral("glvEventosDoc"))->counterText(), QStringLiteral("0 de 0"));
}

TEST_F(WriteOffView, WriteOffsOfTheMomentInTheirGrid)
{
    find<QTabWidget>(QStringLiteral("pgcDetalheBaixa"))->setCurrentIndex(1);
    writeOffs->close();
    writeOffs->paramByName(QStringLiteral("CDVIAG")).setAsInteger(1001);
    // The time matches the fixture's write-off down to the millisecond, and it is passed through
    // daysFromDateTime before being set.
    writeOffs->paramByName(QStringLiteral("DTPOS")).setAsDateTime(
        daysFromDateTime(QDateTime(QDate(2026, 11, 3), QTime(10, 15, 30, 3), Qt::UTC)));
    writeOffs->open();
    const QStringList rows = shown("gtvOcorrenciaBaixa");
    ASSERT_EQ(rows.size(), 1);
    // The second column shows the name reached from site 30 through its owner 9, though the
    // write-off row stores only the site code; the row ends with the radius 250.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("NF PERTO|ATACADÃO PAULISTA LTDA|BAIXA NO ALVO|"))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral("|250"))) << rows[0].toStdString();
    EXPECT_EQ(find<GridView>(QStringLiteral("grdOcorrenciaBaixa"))->counterText(), QStringLiteral("1 de 1"));
}

} // namespace
} // namespace brevio::test
