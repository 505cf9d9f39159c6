#include "data/fieldvalue.h"
#include "data/values.h"
#include "grid/gridexport.h"
#include "grid/gridslice.h"
#include "grid/gridview.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>

namespace brevio::test {
namespace {

/// Reads an .xlsx with openpyxl, a reader we did not write, and hands back what it found.
QJsonObject readWorkbook(const QString &path)
{
    static const char *script = R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
rows = []
for row in ws.iter_rows():
    rows.append([{"value": (c.value.isoformat() if hasattr(c.value, "isoformat") else c.value),
                  "type": type(c.value).__name__, "format": c.number_format, "bold": bool(c.font.b)} for c in row])
widths = [ws.column_dimensions[openpyxl.utils.get_column_letter(i + 1)].width for i in range(ws.max_column)]
print(json.dumps({"rows": rows, "freeze": ws.freeze_panes, "widths": widths}))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

/// Raw values in the edit role and their text in the display role, as the result sets' model gives them.
class TypedModel : public QStandardItemModel {
public:
    QVariant data(const QModelIndex &index, int role) const override
    {
        return role == Qt::DisplayRole ? QVariant(valueText(QStandardItemModel::data(index, Qt::EditRole)))
                                       : QStandardItemModel::data(index, role);
    }
};

/// A grid over typed values: text that needs quoting, numbers, a date-time that lies in a summer-time
/// gap of the zone the test runs under, a null, a hidden column and a column moved by the operator.
class GridExport : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Europe/Berlin"); // 29/03/2026 02:30 does not exist there
        tzset();
        model.setHorizontalHeaderLabels({QStringLiteral("Evento"), QStringLiteral("Oculta"), QStringLiteral("Valor"),
                                         QStringLiteral("Quando"), QStringLiteral("Qtd.")});
        addRow(QStringLiteral("Desvio; rota \"B\""), 1234.5, dateTimeFromDays(daysFromParts(2026, 3, 29, 2, 30, 15, 0)), 7);
        addRow(QStringLiteral("Parada"), -0.0025, QVariant(), QVariant());
        grid.setModel(&model);
        grid.view()->horizontalHeader()->setSectionHidden(1, true);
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
    ASSERT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Csv, path("a.csv"), {}));
    QFile file(path("a.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QString::fromUtf8("\xEF\xBB\xBF"
                                         "Evento;Qtd.;Valor;Quando\r\n"
                                         "\"Desvio; rota \"\"B\"\"\";7;1234,5;29/03/2026 02:30:15\r\n"
                                         "Parada;;-0,0025;\r\n"));
}

TEST_F(GridExport, XlsxHoldsTypedCellsUnderABoldFrozenCaptionRow)
{
    ASSERT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Xlsx, path("a.xlsx"), {}));
    const QJsonObject book = readWorkbook(path("a.xlsx"));
    const QJsonArray rows = book[QStringLiteral("rows")].toArray();
    ASSERT_EQ(rows.size(), 3);
    const auto cell = [&rows](int r, int c) { return rows[r].toArray()[c].toObject(); };
    for (int c = 0; c < 4; ++c)
        EXPECT_TRUE(cell(0, c)[QStringLiteral("bold")].toBool()) << c;
    EXPECT_EQ(cell(0, 1)[QStringLiteral("value")].toString(), QStringLiteral("Qtd."));
    EXPECT_EQ(cell(1, 0)[QStringLiteral("value")].toString(), QStringLiteral("Desvio; rota \"B\""));
    EXPECT_EQ(cell(1, 1)[QStringLiteral("value")].toDouble(), 7);
    EXPECT_EQ(cell(1, 2)[QStringLiteral("value")].toDouble(), 1234.5);
    // The wall-clock value as stored, though the zone the test runs under skips that hour.
    EXPECT_EQ(cell(1, 3)[QStringLiteral("type")].toString(), QStringLiteral("datetime"));
    EXPECT_EQ(cell(1, 3)[QStringLiteral("value")].toString(), QStringLiteral("2026-03-29T02:30:15"));
    EXPECT_EQ(cell(1, 3)[QStringLiteral("format")].toString(), QStringLiteral("dd/mm/yyyy hh:mm:ss"));
    EXPECT_EQ(cell(2, 2)[QStringLiteral("value")].toDouble(), -0.0025);
    EXPECT_EQ(cell(2, 3)[QStringLiteral("type")].toString(), QStringLiteral("NoneType"));
    EXPECT_EQ(book[QStringLiteral("freeze")].toString(), QStringLiteral("A2"));
    EXPECT_NEAR(book[QStringLiteral("widths")].toArray()[0].toDouble(), 20.0, 1.0); // 140 pixels
}

TEST_F(GridExport, SeveralSelectedRowsAreWhatIsExported)
{
    model.appendRow(new QStandardItem(QStringLiteral("Terceira")));
    const auto lines = [this](const char *name) {
        EXPECT_TRUE(exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Csv, path(name), {}));
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll().split('\n').mid(1);
    };
    grid.view()->selectRow(1);
    EXPECT_EQ(lines("one.csv").size(), 4) << "one selected row is only the focused record: every row goes";

    QItemSelectionModel *selection = grid.view()->selectionModel();
    selection->select(QItemSelection(model.index(1, 0), model.index(2, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(lines("two.csv"), QList<QByteArray>({"Parada;;-0,0025;\r", "Terceira;;;\r", ""}));
}

TEST_F(GridExport, SelectedCellsAreCountedAndTheirNumbersSummed)
{
    EXPECT_EQ(grid.summaryText(), QString()) << "the focused row alone is no selection";
    QItemSelectionModel *selection = grid.view()->selectionModel();
    selection->select(QItemSelection(model.index(0, 0), model.index(1, 4)), QItemSelectionModel::ClearAndSelect);
    // Two rows of four shown columns; "Valor" and "Qtd." hold numbers: 1234.5, -0.0025 and 7.
    EXPECT_EQ(grid.summaryText(), QStringLiteral("Contagem: 8   Soma: 1.241,50   Média: 413,83"));
    selection->select(model.index(1, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EXPECT_EQ(grid.summaryText(), QString());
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
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("earlier")});
    }
    // A folder that does not exist: the operator's message names the file.
    try {
        exportGrid(GridSlice::rowsOf(*grid.view()), ExportFormat::Csv, path("nada/a.csv"), {});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(QStringLiteral("Não foi possível gravar o arquivo "))) << e.what();
    }
}

} // namespace
} // namespace brevio::test
