#include "data/clientdataset.h"
#include "demowindow.h"
#include "grid/gridactions.h"
#include "grid/gridslice.h"
#include "report/gathering.h"
#include "progresswatch.h"
#include "searchfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace brevio::test {
namespace {

/// Text with no blanks and ligatures undone: how a cell's text compares with what the PDF holds wherever it wraps.
QString bare(const QString &text)
{
    QString out = text.normalized(QString::NormalizationForm_KC);
    out.removeIf([](QChar c) { return c.isSpace(); });
    return out;
}

/// The PDF's text as pdftotext reads it in the order it was drawn, bare.
QString pdfText(const QString &path)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(30000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return bare(QString::fromUtf8(reader.readAllStandardOutput()));
}

/// A grid as the window shows it, bare: its title and its shown columns' captions (the title alone when it has
/// no rows), then each row, in the order on screen.
QStringList shownGrid(const QString &title, const QTableView *view)
{
    const GridSlice grid = GridSlice::rowsOf(*view);
    QStringList lines{title};
    for (int column = 0; column < grid.columnCount() && grid.rowCount() > 0; ++column)
        lines.front() += grid.caption(column);
    for (int row = 0; row < grid.rowCount(); ++row) {
        lines << QString();
        for (int column = 0; column < grid.columnCount(); ++column)
            lines.back() += grid.shownText(row, column);
    }
    for (QString &line : lines)
        line = bare(line);
    return lines;
}

/// Each piece follows the one before in text. A table's rows are kept whole, while a page break may come
/// between them.
void expectInOrder(const QString &text, const QStringList &pieces)
{
    qsizetype at = 0;
    for (const QString &piece : pieces) {
        at = text.indexOf(piece, at);
        if (at < 0)
            return ADD_FAILURE() << "missing, or out of order: " << piece.toStdString();
        at += piece.size();
    }
}

/// The trip report of the demo centre's window, asked for as an operator does.
class TripReportTest : public DemoWindowTest {
protected:
    void SetUp() override
    {
        DemoWindowTest::SetUp();
        window->setClock([] { return QDateTime(QDate(2026, 11, 20), QTime(14, 30, 5), Qt::UTC); });
        setExportPathAsker([this](QWidget *, const QString &title, const QString &suggested, const QString &filter) {
            asked = {title, suggested, filter};
            // In place of the dialog, which gives a bare name the suggested name's suffix.
            return QFileInfo(answer).suffix().isEmpty() ? answer + QStringLiteral(".pdf") : answer;
        });
    }
    void TearDown() override { setExportPathAsker({}); }

    QToolButton *reportButton() const { return child<QToolButton>("btnRelatorio"); }
    TVantClientDataSet *events() const { return child<TVantClientDataSet>("cdsPrincipal"); }
    void searchTrip(const QString &trip) const
    {
        auto *edit = child<QLineEdit>("edtViagem");
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(4, edit->height() / 2));
        QTest::keyClick(edit, Qt::Key_End);
        for (qsizetype n = edit->text().size(); n > 0; --n)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, trip);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    QTemporaryDir out;
    QString answer = out.filePath(QStringLiteral("relatório"));
    QString written = answer + QStringLiteral(".pdf");
    QStringList asked;
};

// Every row of the list as the grid shows it, and for each alarm event the responses the detail tab lists and the
// rule with its alert types that the rule tab shows at the event's time, each under its own alarm.
TEST_F(TripReportTest, TheReportHoldsTheTripsEventsAndEachAlarmsDetails)
{
    EXPECT_EQ(reportButton()->text(), QStringLiteral("Relatório da viagem"));
    EXPECT_EQ(reportButton()->parentWidget(), child<QToolButton>("btnTrajeto")->parentWidget());
    EXPECT_FALSE(reportButton()->isEnabled());
    searchTrip(QStringLiteral("1001"));
    ASSERT_TRUE(reportButton()->isEnabled());
    QTest::mouseClick(reportButton(), Qt::LeftButton);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(asked, (QStringList{QStringLiteral("Relatório da viagem"), QStringLiteral("Viagem 1001 - Relatório da viagem.pdf"),
                                  QStringLiteral("Documentos PDF (*.pdf)")}));
    ASSERT_TRUE(QFile::exists(written));
    const QString text = pdfText(written);
    // The first page, for a look by eye and for the README.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(BREVIO_SCREENSHOT_DIR)));
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-singlefile"),
                                 QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), written,
                                 QStringLiteral(BREVIO_SCREENSHOT_DIR "/trip-report")}),
              0);

    for (const QString &fact : {QStringLiteral("DomínioTransportes Araucária"), QStringLiteral("PesquisaViagem 1001"),
                                QStringLiteral("Gerado em20/11/2026 14:30:05"), QStringLiteral("Gerado por") + report::systemUserName(),
                                QStringLiteral("Versão do programaBrevio 2.")})
        EXPECT_TRUE(text.contains(bare(fact))) << fact.toStdString();
    expectInOrder(text, shownGrid(QStringLiteral("Eventos da viagem"), child<QTableView>("gtvPrincipal")));

    std::vector<int> alarms;
    for (int row = 0; row < events()->recordCount(); ++row)
        if (events()->valueAt(row, events()->fieldIndex("CDNCONF")).toInt() > 0)
            alarms.push_back(row);
    ASSERT_EQ(alarms.size(), 7u);
    const qsizetype detailsStart = text.indexOf(bare(QStringLiteral("Alarme 1 de 7:")));
    ASSERT_GT(detailsStart, 0);
    const QStringList parts = text.mid(detailsStart).split(QRegularExpression(QStringLiteral("Alarme\\d+de7:")), Qt::SkipEmptyParts);
    ASSERT_EQ(parts.size(), 7);
    for (size_t i = 0; i < alarms.size(); ++i) {
        SCOPED_TRACE(i + 1);
        activate();
        events()->moveTo(alarms[i]);
        clickTab("pgcInformacoes", 2);
        const auto *responses = child<QTableView>("gtvRespAutomatica");
        EXPECT_GT(responses->model()->rowCount(), 0);
        expectInOrder(parts[qsizetype(i)],
                      shownGrid(QStringLiteral("Respostas automáticas"), responses)
                          + QStringList{bare(QStringLiteral("Regra") + child<QLineEdit>("edtRegra")->text())}
                          + shownGrid(QStringLiteral("Não gerar alerta(s) - Dentro da área de risco"),
                                      child<QTableView>("cxGridDBTableView2"))
                          + shownGrid(QStringLiteral("Não gerar alerta(s) - Fora da área de risco"),
                                      child<QTableView>("cxGridDBTableView3")));
        clickTab("pgcInformacoes", 0);
    }
}

// Cancelled with the button or Esc while the server holds its answer, or refused by the system, the report leaves
// nothing where it was to be written, and a file already there stays as it was; the next report is written.
TEST_F(TripReportTest, ACancelledOrFailedReportWritesNothing)
{
    searchTrip(QStringLiteral("1001"));
    struct Case {
        const char *name;
        std::function<void(QWidget *display)> cancel; ///< while the server holds its answers; none: it answers
        QString answer;
        QByteArray before; ///< the file at the path beforehand; none when empty
        QString box;
    } cases[] = {
        {"Cancelar", [](QWidget *display) {
             EXPECT_EQ(display->findChild<QLabel *>()->text(), QStringLiteral("Relatório da viagem: alarme 1 de 7…"));
             QTest::mouseClick(display->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
         }, answer, {}, QStringLiteral("O relatório foi cancelado.")},
        {"Esc over an earlier report", [](QWidget *display) { QTest::keyClick(display, Qt::Key_Escape); }, answer,
         "an earlier report", QStringLiteral("O relatório foi cancelado.")},
        {"a folder that does not exist", {}, out.filePath(QStringLiteral("nenhuma/relatório.pdf")), {},
         QStringLiteral("Não foi possível gravar o arquivo %1: a pasta não existe")
             .arg(QDir::toNativeSeparators(out.filePath(QStringLiteral("nenhuma/relatório.pdf"))))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        const QString path = answer.endsWith(QLatin1String(".pdf")) ? answer : written;
        for (const QString &name : QDir(out.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(out.filePath(name));
        if (!c.before.isEmpty()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.before);
        }
        const qsizetype seen = boxes.texts().size();
        if (c.cancel) {
            server->holdReplies(true);
            whenProgressShows(c.cancel);
        }
        activate();
        QTest::mouseClick(reportButton(), Qt::LeftButton);
        server->holdReplies(false);
        EXPECT_EQ(boxes.texts().mid(seen), QStringList{c.box});
        if (c.before.isEmpty()) {
            EXPECT_FALSE(QFile::exists(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), c.before);
        }
        EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), c.before.isEmpty() ? 0 : 1)
            << "no temporary file left behind";
    }
    answer = out.filePath(QStringLiteral("relatório"));
    activate();
    QTest::mouseClick(reportButton(), Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(written));
}

// An alarm event near three documents of its trip: each document's history under it, in the documents' order, and
// the write-off stamped at the event's position time; the routine event beside it has no section.
class AlarmDocuments : public SearchTest {};

TEST_F(AlarmDocuments, EachDocumentNearTheAlarmCarriesItsOwnHistory)
{
    start();
    fixture(configDatabase, QStringLiteral(R"(
        INSERT INTO VIAGEM (CDVIAG, CDCLI, CDVEIC, DSROTA) VALUES (1001, 40, 7, 'São Paulo - Curitiba');
        INSERT INTO MONITORACAO (CDMONIT, CDVIAG, CDVEIC, NRPLACAVEIC) VALUES (11, 1001, 7, 'ABC1D23');
        INSERT INTO EVENTOS (CDEVENTO, DSEVENTO) VALUES (3001, 'Parada não programada'), (3005, 'Saída de alvo');
        INSERT INTO MONITHISTPOS (CDPOS, CDMONIT, CDVIAG, DTPOS, DTRECEB, VLLAT, VLLONG, FLTIPOPOS)
            VALUES (900, 11, 1001, '2026-11-03 10:15:30.003', '2026-11-03 10:15:40.000', -23.5, -46.625, 0);
        INSERT INTO MONITEVT (CDMONITEVT, CDMONIT, CDVIAG, CDEVENTO, DTEVT, CDPOS, CDALVO, CDNCONF) VALUES
            (501, 11, 1001, 3001, '2026-11-03 10:16:00.000', 900, NULL, 77),
            (502, 11, 1001, 3005, '2026-11-03 11:00:00.000', 900, NULL, NULL);
        INSERT INTO CADASTROPFJ (CDPFJ, DSNOME) VALUES (9, 'Atacadão Paulista Ltda');
        INSERT INTO ALVO (CDALVO, DSNOMEALVO, CDPFJ) VALUES (30, 'CD Vila Maria', 9);
        INSERT INTO DOCSCLIENTE (CDDOC, NRDOC, CDPFJ, DSNOME, VLLAT, VLLONG, FLSITUACAO) VALUES
            (1, 'nf perto', 9, 'x', -23.5001, -46.6251, 1), (2, 'nf longe', NULL, 'Mercado Bom Preço', -23.505, -46.63, 1),
            (3, 'nf sem histórico', NULL, 'Casa das Rações', -23.509, -46.634, 1);
        INSERT INTO DOCSVIAGEM (CDDOC, CDVIAG) VALUES (1, 1001), (2, 1001), (3, 1001);
        INSERT INTO HISTCHECKPOINTDOC (ID, CDDOC, DSCAMPO, DATA, DSTIPO, DSOPERADOR) VALUES
            (1, 1, 'Documento incluído', '2026-11-03 08:00:00.000', 'São Paulo/SP', 'ana'),
            (2, 1, 'Entrega realizada', '2026-11-03 10:20:00.000', 'Curitiba/PR', 'joão'),
            (3, 2, 'Chegada no destinatário', '2026-11-03 10:00:00.000', 'Curitiba/PR', 'ana');
        INSERT INTO HISTBAIXADOCUMENTO (ID, CDVIAG, NRDOC, DTPOS, VLLAT, VLLONG, VLRAIO, CDALVO, DSEVENTOOCORRIDO) VALUES
            (1, 1001, 'nf perto', '2026-11-03 10:15:30.003', -23.5, -46.625, 250, 30, 'Baixa no alvo');
    )"));
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("relatório.pdf"));
    setExportPathAsker([&](QWidget *, const QString &, const QString &, const QString &) { return path; });
    type(trip(), QStringLiteral("1001"));
    pressEnter();
    QTest::mouseClick(find<QToolButton>(QStringLiteral("btnRelatorio")), Qt::LeftButton);
    setExportPathAsker({});
    EXPECT_TRUE(boxes->texts().isEmpty()) << boxes->texts().join(u'\n').toStdString();

    const QString text = pdfText(path);
    EXPECT_FALSE(text.contains(bare(QStringLiteral("Alarme 2"))));
    expectInOrder(text, {bare(QStringLiteral("Alarme 1 de 1: PARADA NÃO PROGRAMADA — 03/11/2026 10:16:00")),
                         bare(QStringLiteral("Documentos encontrados no evento")), bare(QStringLiteral("NF PERTO")),
                         bare(QStringLiteral("NF LONGE")), bare(QStringLiteral("NF SEM HISTÓRICO")),
                         bare(QStringLiteral("Histórico do documento NF PERTO")),
                         bare(QStringLiteral("DOCUMENTO INCLUÍDO 03/11/2026 08:00:00 SÃO PAULO/SP ANA")),
                         bare(QStringLiteral("ENTREGA REALIZADA 03/11/2026 10:20:00 CURITIBA/PR JOÃO")),
                         bare(QStringLiteral("Histórico do documento NF LONGE")),
                         bare(QStringLiteral("CHEGADA NO DESTINATÁRIO 03/11/2026 10:00:00 CURITIBA/PR ANA")),
                         bare(QStringLiteral("Histórico do documento NF SEM HISTÓRICO")),
                         bare(QStringLiteral("Nenhum registro no histórico do documento.")),
                         bare(QStringLiteral("O que ocorreu neste evento?")),
                         bare(QStringLiteral("NF PERTO ATACADÃO PAULISTA LTDA BAIXA NO ALVO 03/11/2026 10:15:30"))});
}

} // namespace
} // namespace brevio::test
