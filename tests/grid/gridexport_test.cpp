/*
 * Exercises grid export outside the window. A GridView over a QStandardItemModel holding typed
 * values is sliced with GridSlice::rowsOf and written by exportGrid, writeCsv or writeXlsx. The
 * files are then read back: CSV as raw bytes, .xlsx through openpyxl in a Python subprocess that
 * returns JSON. The fixture's hidden column and moved column check that every export follows the
 * view's visible order. Further tests cover the selection summary, texts that look like formulas,
 * disk-full and missing-folder errors, names derived from search criteria and captions, and
 * cancellation that leaves no partial file.
 */
#include "data/clientdataset.h"
#include "data/connection.h"
#include "data/datasetmodel.h"
#include "data/fieldvalue.h"
#include "data/values.h"
#include "grid/csvwriter.h"
#include "grid/exportnames.h"
#include "grid/gridexport.h"
#include "grid/gridslice.h"
#include "grid/gridview.h"
#include "grid/xlsxsheet.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QProcess>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace brevio::test {
namespace {

/// Reads an .xlsx with openpyxl, a reader we did not write, and hands back what it found.
QJsonObject readWorkbook(const QString &path)
{
    // Loads the active sheet and prints one JSON object. For each cell it gives the value, with
    // date-times in ISO form, and the Python type name, which tells numbers, date-times and empty
    // cells apart. It also gives each cell's number format and boldness, the frozen pane, each
    // used column's width by letter, and the sheet title.
    static const char *script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for row in ws.iter_rows():
    rows.append([{"value": (c.value.isoformat() if hasattr(c.value, "isoformat") else c.value),
                  "type": type(c.value).__name__, "format": c.number_format, "bold": bool(c.font.b)} for c in row])
widths = [ws.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width for i in range(ws.max_column)]
print(json.dumps({"rows": rows, "freeze": ws.freeze_panes, "widths": widths, "sheet": ws.title}))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    // EXPECT is used instead of ASSERT, which gtest allows only in functions returning void. A
    // failed run leaves an empty object, so the caller's checks fail on missing keys.
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

/// Raw values in the edit role and their text in the display role, as the result sets' model gives them for
/// fields of these types.
class TypedModel : public QStandardItemModel {
public:
    // For the display role the edit-role value is turned into text with displayText, using the
    // type listed for its column. The list is indexed by column and matches the fixture's five
    // columns; other roles pass straight through.
    QVariant data(const QModelIndex &index, int role) const override
    {
        static const FieldType types[] = {FieldType::Text, FieldType::Text, FieldType::Single, FieldType::DateTime,
                                          FieldType::Integer};
        return role == Qt::DisplayRole
                   ? QVariant(displayText(FieldDef{QString(), types[index.column()]}, QStandardItemModel::data(index, Qt::EditRole)))
                   : QStandardItemModel::data(index, role);
    }
};

/// A grid over typed values: text that needs quoting, 32-bit floats widened to doubles as fetched, a date-time
/// that lies in a summer-time gap of the zone the test runs under, a null, a hidden column and a column moved by
/// the operator.
class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        // tzset makes the C library read the changed TZ. TearDown unsets it and calls tzset again,
        // so later tests get the default zone back.
        qputenv("TZ", "Europe/Berlin"); // 29/03/2026 02:30 does not exist there
        tzset();
        model.setHorizontalHeaderLabels({QStringLiteral("Evento"), QStringLiteral("Oculta"), QStringLiteral("Valor"),
                                         QStringLiteral("Quando"), QStringLiteral("Qtd.")});
        // 1234.5 is exact as a float; -25.4284 is not, so its widened double differs from the
        // number shown, and the shown number is what the exports must write.
        addRow(QStringLiteral("Desvio; rota \"B\""), double(1234.5f), dateTimeFromDays(daysFromParts(2026, 3, 29, 2, 30, 15, 0)), 7);
        addRow(QStringLiteral("Parada"), double(-25.4284f), QVariant(), QVariant());
        grid.setModel(&model);
        grid.view()->horizontalHeader()->setSectionHidden(1, true);
        // With 'Oculta' hidden and 'Qtd.' moved, the visible order is Evento, Qtd., Valor, Quando,
        // and both exports must follow it.
        grid.view()->horizontalHeader()->moveSection(4, 1); // "Qtd." dragged next to "Evento"
        grid.view()->horizontalHeader()->resizeSection(0, 140);
    }
    void TearDown() override
    {
        qunsetenv("TZ");
        tzset();
    }
    void addRow(const QString &text, const QVariant &value, const QVariant &when, const QVariant &count)
    {
        // Five items per row in logical column order, each value set in the edit role; column 1
        // always holds 'x'.
        QList<QStandardItem *> items;
        for (const QVariant &v : {QVariant(text), QVariant(QStringLiteral("x")), value, when, count}) {
            auto *item = new QStandardItem;
            item->setData(v, Qt::EditRole);
            items << item;
        }
        model.appendRow(items);
    }
    QString path(const char *name) const { return dir.filePath(QLatin1String(name)); }

    TypedModel model;
    GridView grid{QStringLiteral("grdTeste"), QStringLiteral("gtvTeste"), nullptr};
    QTemporaryDir dir;
};

TEST_F(GridExport, CsvIsWhatABrazilianSpreadsheetReads)
{
    // The expected file: a UTF-8 byte-order mark, ';' between cells, CRLF line ends, a decimal
    // comma without a thousands separator, the date-time in day/month/year form as held, and empty
    // text for nulls. The cell holding ';' and quotes is quoted, with its quotes doubled.
    ASSERT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Csv, path("a.csv"), {}));
    QFile file(path("a.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromUtf8("\xEF\xBB\xBF"
                                         "Evento;Qtd.;Valor;Quando\r\n"
                                         "\"Desvio; rota \"\"B\"\"\";7;1234,5;29/03/2026 02:30:15\r\n"
                                         "Parada;;-25,4284;\r\n"));
}

TEST_F(GridExport, XlsxHoldsTypedCellsUnderABoldFrozenCaptionRow)
{
    ASSERT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Xlsx, path("a.xlsx"), {}));
    const QJsonObject book = readWorkbook(path("a.xlsx"));
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    // The caption row and the two records.
    ASSERT_EQ(rows.size(), 3);
    const auto cell = [&rows](int r, int c) { return rows[r].toArray()[c].toObject(); };
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(cell(0, c)[QStringLiteral("bold")].toBool()) << c;
    EXPECT_EQ(cell(0, 1)[QStringLiteral("value")].toString(), QStringLiteral("Qtd."));
    EXPECT_EQ(cell(1, 0)[QStringLiteral("value")].toString(), QStringLiteral("Desvio; rota \"B\""));
    // Qtd. sits in the second column, as moved, and holds a number rather than text.
    EXPECT_EQ(cell(1, 1)[QStringLiteral("value")].toDouble(), 7);
    EXPECT_EQ(cell(1, 2)[QStringLiteral("value")].toDouble(), 1234.5);
    // The wall-clock value as stored, though the zone the test runs under skips that hour.
    EXPECT_EQ(cell(1, 3)[QStringLiteral("type")].toString(), QStringLiteral("datetime"));
    EXPECT_EQ(cell(1, 3)[QStringLiteral("value")].toString(), QStringLiteral("2026-03-29T02:30:15"));
    EXPECT_EQ(cell(1, 3)[QStringLiteral("format")].toString(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    EXPECT_EQ(cell(2, 2)[QStringLiteral("value")].toDouble(), -25.4284) << "the number the grid shows, not the widened float";
    EXPECT_EQ(cell(2, 3)[QStringLiteral("type")].toString(), QStringLiteral("NoneType"));
    // Freezing at A2 keeps row 1, the captions, in view.
    EXPECT_EQ(book[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    // As wide as the longest value shown (and a margin): the text of 17 characters, the date-time whole.
    const QJsonArray widths = book[QStringLiteral("widths")].toArray();
    EXPECT_NEAR(widths[0].toDouble(), 19.0, 1.0);
    EXPECT_GE(widths[3].toDouble(), 20.0);
    EXPECT_EQ(book[QStringLiteral("sheet")].toString(), QStringLiteral("Planilha1")) << "a grid without caption";
}

TEST_F(GridExport, SeveralSelectedRowsAreWhatIsExported)
{
    // A third record with only its first column set.
    model.appendRow(new QStandardItem(QStringLiteral("Terceira")));
    const auto lines = [this](const char *name) {
        EXPECT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Csv, path(name), {}));
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // Drops the caption line. The rest keeps each record's '\r' and ends with an empty piece
        // after the last '\n', so three records give four pieces.
        return file.readAll().split('\n').mid(1);
    };
    grid.view()->selectRow(1);
    EXPECT_EQ(lines("one.csv").size(), 4) << "one selected row is only the focused record: every row goes";

    QItemSelectionModel *selection = grid.view()->selectionModel();
    // Rows 1 and 2 are selected whole, and only those two are written.
    selection->select(QItemSelection(model.index(1, 0), model.index(2, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(lines("two.csv"), QList<QByteArray>({"Parada;;-25,4284;\r", "Terceira;;;\r", ""}));
}

TEST_F(GridExport, TheSummaryCountsRowsAndSumsTheMeasuresOfTheFocusedColumn)
{
    EXPECT_EQ(grid.summaryText(), QString()) << "the focused row alone is no selection";
    QItemSelectionModel *selection = grid.view()->selectionModel();
    // Makes row 1 current in the given column without touching the selection, then selects rows 0
    // and 1 whole.
    const auto focus = [&](int column) {
        selection->setCurrentIndex(model.index(1, column), QItemSelectionModel::NoUpdate);
        selection->select(QItemSelection(model.index(0, 0), model.index(1, 4)),
                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return grid.summaryText();
    };
    // Rows are counted, not cells; only the focused column is summed, and only when it holds measures.
    EXPECT_EQ(focus(2), QStringLiteral("Contagem: 2   Soma: 1.209,07   Média: 604,54"));
    EXPECT_EQ(focus(4), QStringLiteral("Contagem: 2")) << "integers are codes and counts, never summed";
    EXPECT_EQ(focus(0), QStringLiteral("Contagem: 2"));
    // A single selected row gives no summary, just as the focused row alone does.
    selection->select(model.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.summaryText(), QString());

    // A new result set takes the summary with the rows it replaces.
    focus(2);
    // Removing every row empties the summary, although the selection had rows.
    model.removeRows(0, model.rowCount());
    EXPECT_EQ(grid.summaryText(), QString());
}

// A server's text must not become a formula that the spreadsheet runs, nor a NUL cut the cell or the file.
TEST_F(GridExport, TextsThatWouldRunAsFormulasStayText)
{
    const struct {
        QString text;
        const char *csv;
    } cases[] = {
        {QStringLiteral("=HYPERLINK(\"http://x\";\"clique\")"), "\"'=HYPERLINK(\"\"http://x\"\";\"\"clique\"\")\""},
        {QStringLiteral("+55 41"), "'+55 41"},
        {QStringLiteral("-fim"), "'-fim"},
        {QStringLiteral("@SUM(A1)"), "'@SUM(A1)"},
        {QStringLiteral("\tx"), "'\tx"},
        {QStringLiteral("\rx"), "\"'\rx\""},
        {QStringLiteral("a") + QChar(0) + QStringLiteral("b"), "a\xEF\xBF\xBD" "b"},
        {QStringLiteral("a=b"), "a=b"},
    };
    model.removeRows(0, model.rowCount());
    for (const auto &c : cases)
        addRow(c.text, double(-1.5f), QVariant(), -3);
    ASSERT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Csv, path("f.csv"), {}));
    QFile file(path("f.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray csv = file.readAll();
    EXPECT_FALSE(csv.contains('\0'));
    // Records start after the CRLF that ends the caption line.
    const QByteArray rows = csv.mid(csv.indexOf("\r\n") + 2);
    int at = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.csv);
        // Numbers are untouched, negative ones too.
        const QByteArray line = QByteArray(c.csv) + ";-3;-1,5;\r\n";
        EXPECT_EQ(rows.mid(at, line.size()), line);
        at += int(line.size());
    }

    ASSERT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Xlsx, path("f.xlsx"), {}));
    const QJsonArray sheet = readWorkbook(path("f.xlsx"))[QStringLiteral("rows")].toArray();
    // One sheet row per case, plus the caption.
    ASSERT_EQ(sheet.size(), int(std::size(cases)) + 1);
    const auto cell = [&sheet](int r) { return sheet[r].toArray()[0].toObject(); };
    // Row 1 holds the first case, the formula text, stored as it stands.
    EXPECT_EQ(cell(1)[QStringLiteral("value")].toString(), cases[0].text) << "a text, never a formula";
    // Row 7 holds the seventh case, the text with a NUL.
    EXPECT_EQ(cell(7)[QStringLiteral("value")].toString(), QStringLiteral("a\uFFFDb")) << "kept whole past the NUL";
}

TEST_F(GridExport, AFullDiskSaysSoInPortuguese)
{
    const GridSlice slice = GridSlice::rowsOf(*grid.view());
    const auto failure = [](const std::function<void()> &write) {
        try {
            write();
        } catch (const std::runtime_error &e) {
            return QString::fromUtf8(e.what());
        }
        return QStringLiteral("no error");
    };
    // /dev/full can be opened but fails every write for lack of space. Unbuffered mode makes the
    // failure come at the write rather than at a later flush.
    QFile full(QStringLiteral("/dev/full"));
    ASSERT_TRUE(full.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // writeCsv is handed the open device and writeXlsx only its path; both must throw with the
    // Portuguese message.
    EXPECT_EQ(failure([&] { writeCsv(slice, full, {}); }), QStringLiteral("o disco está cheio"));
    EXPECT_EQ(failure([&] { writeXlsx(slice, full.fileName(), {}); }), QStringLiteral("o disco está cheio"));
}

// An export says what it holds: the criteria its result set was searched with and the grid's caption, in the
// file's name and (the caption) in the sheet's name, within what file and sheet names may hold.
TEST_F(GridExport, AnExportIsNamedAfterWhatItHolds)
{
    // The dataset is never opened; only its parameters are read, so an unconnected Connection is
    // enough here.
    Connection unused;
    TVantClientDataSet dataSet(&unused);
    dataSet.setParams({Param(QStringLiteral("cdViag"), ParamType::Integer, QVariant()),
                       Param(QStringLiteral("nrPlaca"), ParamType::Text, QVariant()),
                       Param(QStringLiteral("dtIni"), ParamType::Text, QVariant()),
                       Param(QStringLiteral("dtFim"), ParamType::Text, QVariant())});
    DataSetModel records(&dataSet);
    QTabWidget tabs;
    auto *page = new QWidget;
    tabs.addTab(new QWidget, QStringLiteral("Eventos da viagem"));
    tabs.addTab(page, QStringLiteral("Histórico CMD / Mensagens / Check Point"));
    auto *listed = new GridView(QStringLiteral("grdLista"), QStringLiteral("gtvLista"), page);
    listed->setModel(&records);
    const auto set = [&dataSet](const char *name, const QString &value) {
        dataSet.paramByName(QLatin1String(name)).setAsString(value);
    };

    // With every criterion null, the name is the tab's caption with each '/' replaced by '-'.
    EXPECT_EQ(exportFileName(*listed->view()), QStringLiteral("Histórico CMD - Mensagens - Check Point"));
    set("nrPlaca", QStringLiteral("ABC1D23"));
    set("dtIni", QStringLiteral("2026-11-01 00:00:00"));
    set("dtFim", QStringLiteral("2026-11-30 23:59:59"));
    // The plate and the period come before the caption, with the dates in day-month-year form
    // joined by hyphens and the times dropped.
    EXPECT_EQ(exportFileName(*listed->view()),
              QStringLiteral("Placa ABC1D23 de 01-11-2026 a 30-11-2026 - Histórico CMD - Mensagens - Check Point"));
    set("cdViag", QStringLiteral("1390")); // the trip travels as text
    // With a trip set, the name holds the trip alone, and the plate and period are left out.
    EXPECT_EQ(exportFileName(*listed->view()), QStringLiteral("Viagem 1390 - Histórico CMD - Mensagens - Check Point"));

    // A caption beside the grid names it before the tab does.
    auto *caption = new QLabel(QStringLiteral("Não gerar alerta(s) - Fora da área de risco"), page);
    // The label becomes the view's buddy, which gridCaption prefers over the tab.
    caption->setBuddy(listed->view());
    EXPECT_EQ(gridCaption(*listed->view()), caption->text());

    // The slashes are replaced, then the name is cut to 31 characters, the limit on sheet names.
    // An empty caption gives the default name.
    EXPECT_EQ(sheetName(QStringLiteral("Histórico CMD / Mensagens / Check Point")), QStringLiteral("Histórico CMD - Mensagens - Che"));
    EXPECT_EQ(sheetName(QString()), QStringLiteral("Planilha1"));
    ASSERT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Xlsx, path("s.xlsx"), {}));
    EXPECT_EQ(readWorkbook(path("s.xlsx"))[QStringLiteral("sheet")].toString(), QStringLiteral("Planilha1"));
    // Parenting the fixture's grid to the page lets its tab caption name the sheet. It is taken
    // out again before tabs is destroyed, which would otherwise delete the member grid as one of
    // its children.
    grid.setParent(page);
    EXPECT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Xlsx, path("t.xlsx"), {})); // no early return: the tab holds the fixture's grid
    EXPECT_EQ(readWorkbook(path("t.xlsx"))[QStringLiteral("sheet")].toString(), QStringLiteral("Histórico CMD - Mensagens - Che"));
    grid.setParent(nullptr);
}

TEST_F(GridExport, NothingIsWrittenHalf)
{
    for (const ExportFormat format : {ExportFormat::Csv, ExportFormat::Xlsx}) {
        SCOPED_TRACE(int(format));
        QFile earlier(path("earlier"));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("kept");
        earlier.close();
        // Cancelled once the rows have started: the earlier file stays, no piece is left beside it.
        int calls = 0;
        EXPECT_FALSE(exportGrid(GridSlice::rowsOf(*grid.view()), format, path("earlier"),
                                [&calls](int, int) { return ++calls < 2; }));
        ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
        EXPECT_EQ(earlier.readAll(), QByteArray("kept"));
        earlier.close();
        // Hidden files are listed too, so a leftover temporary file would show up.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("earlier")});
    }
    // A folder that does not exist: the operator's message names the file.
    try {
        // A failed write throws rather than returning false; ADD_FAILURE runs only if nothing was
        // thrown.
        exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Csv, path("nada/a.csv"), {});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo "))) << e.what();
    }
}

} // namespace
} // namespace brevio::test
