#include "fixture.h"
#include "sql/statement.h"

#include <variant>

namespace brevio::sim::test {
namespace {

using Param = std::variant<std::monostate, int, QString>; ///< monostate: a NULL integer

/// Runs the product's statement sql/<name>.sql with its markers bound in order, as the product binds them.
bool call(Odbc &odbc, const QString &name, const std::vector<Param> &params)
{
    odbc.newStatement();
    static thread_local std::vector<QByteArray> buffers;
    static thread_local std::vector<SQLLEN> indicators;
    buffers.assign(params.size(), {});
    indicators.assign(params.size(), 0);
    for (size_t i = 0; i < params.size(); ++i) {
        const auto n = SQLUSMALLINT(i + 1);
        if (const auto *text = std::get_if<QString>(&params[i])) {
            buffers[i] = QByteArray(reinterpret_cast<const char *>(text->utf16()), (text->size() + 1) * 2);
            indicators[i] = SQL_NTS;
            SQLBindParameter(odbc.stmt, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, std::max<SQLULEN>(1, text->size()),
                             0, buffers[i].data(), buffers[i].size(), &indicators[i]);
        } else {
            buffers[i] = QByteArray(sizeof(int32_t), '\0');
            if (const auto *v = std::get_if<int>(&params[i])) std::memcpy(buffers[i].data(), v, sizeof(int32_t));
            else indicators[i] = SQL_NULL_DATA;
            SQLBindParameter(odbc.stmt, n, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, buffers[i].data(), 0,
                             &indicators[i]);
        }
    }
    const QString text = sql::toPositional(sql::statementText(name), false).text;
    return ok(SQLExecDirectW(odbc.stmt, wide(text), SQL_NTS));
}

/// "NAME type size" of each result column as the driver describes it.
QStringList describe(SQLHSTMT stmt)
{
    QStringList out;
    SQLSMALLINT count = 0;
    SQLNumResultCols(stmt, &count);
    for (SQLUSMALLINT c = 1; c <= count; ++c) {
        SQLWCHAR name[64];
        SQLSMALLINT length = 0, type = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        SQLDescribeColW(stmt, c, name, 64, &length, &type, &size, &digits, &nullable);
        out << QStringLiteral("%1 %2 %3").arg(QString::fromUtf16(reinterpret_cast<char16_t *>(name), length)).arg(type).arg(size);
    }
    return out;
}

QString varchar(const char *name, int size) { return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(SQL_VARCHAR).arg(size); }
QString integer(const char *name) { return QStringLiteral("%1 %2 10").arg(QLatin1String(name)).arg(SQL_INTEGER); }
QString datetime(const char *name) { return QStringLiteral("%1 %2 23").arg(QLatin1String(name)).arg(SQL_TYPE_TIMESTAMP); }

QStringList joined(const std::vector<QStringList> &rows)
{
    QStringList out;
    for (const QStringList &row : rows) out << row.join(QLatin1Char('|'));
    return out;
}

// --- SILSPCHECKPOINTDOCUMENTO ---------------------------------------------------------------------------

class CheckPointDocTest : public SimTest {
protected:
    void SetUp() override
    {
        SimTest::SetUp();
        execute(dir.path(), database, QStringLiteral(
            "INSERT INTO DOCSCLIENTE (CDDOC, NRDOC, NRCONTROLECLIENTE1, NRCONTROLECLIENTE6, DSULTTRATATIVA)"
            " VALUES (7, 'NF 1', 'C1', 'C6', 'Cliente avisado');"
            "INSERT INTO HISTCHECKPOINTDOC VALUES (2, 7, 'Saída do cliente', '2026-11-03 10:00:00.000', 'Curitiba/PR', 'ANA');"
            "INSERT INTO HISTCHECKPOINTDOC VALUES (1, 7, 'Chegada no cliente', '2026-11-03 08:30:00.000', 'Curitiba/PR', 'JOÃO');"
            "INSERT INTO HISTCHECKPOINTDOC VALUES (3, 8, 'Entrega', '2026-11-04 09:00:00.000', 'Joinville/SC', 'ANA')"));
    }
};

TEST_F(CheckPointDocTest, NullDocumentGivesTheDeclaredColumnsAndNoRows)
{
    auto odbc = connected();
    ASSERT_TRUE(call(*odbc, QStringLiteral("CheckPointDoc"), {std::monostate{}})) << odbc->diagnostics().toStdString();
    const QStringList expected = {
        integer("ID"), varchar("DSCAMPO", 1000), datetime("DATA"), varchar("DSTIPO", 250), varchar("DSOPERADOR", 250),
        integer("CDDOC"), varchar("NRCONTROLECLIENTE1", 20), varchar("NRCONTROLECLIENTE2", 20),
        varchar("NRCONTROLECLIENTE3", 20), varchar("NRCONTROLECLIENTE4", 20), varchar("NRCONTROLECLIENTE5", 20),
        varchar("NRCONTROLECLIENTE6", 20), varchar("DSULTTRATATIVA", 500)};
    EXPECT_EQ(describe(odbc->stmt), expected);
    EXPECT_TRUE(odbc->fetchAll().empty());
}

TEST_F(CheckPointDocTest, DocumentGivesItsOwnRowsOldestFirst)
{
    auto odbc = connected();
    ASSERT_TRUE(call(*odbc, QStringLiteral("CheckPointDoc"), {7})) << odbc->diagnostics().toStdString();
    EXPECT_EQ(joined(odbc->fetchAll()),
              QStringList({"1|Chegada no cliente|2026-11-03 08:30:00.000|Curitiba/PR|JOÃO|7|C1|NULL|NULL|NULL|NULL|C6|Cliente avisado",
                           "2|Saída do cliente|2026-11-03 10:00:00.000|Curitiba/PR|ANA|7|C1|NULL|NULL|NULL|NULL|C6|Cliente avisado"}));
    ASSERT_TRUE(call(*odbc, QStringLiteral("CheckPointDoc"), {99}));
    EXPECT_TRUE(odbc->fetchAll().empty());
}

} // namespace
} // namespace brevio::sim::test
