#pragma once
#include "centrefixture.h"
#include "odbc.h"

#include <memory>

namespace brevio::sim::test {

inline const QString database = QStringLiteral("centro");
inline const QString login = QStringLiteral("operador");
inline const QString password = QStringLiteral("Senha-Forte1");

/// A server on an ephemeral port over one fresh database.
class SimTest : public brevio::test::CentreTest {
protected:
    void SetUp() override
    {
        startCentre(database, login, password);
    }
    QString connectionString() const { return driverString(server->port(), login, password, database); }
    /// A connected ODBC client with a statement handle ready.
    std::unique_ptr<Odbc> connected()
    {
        auto odbc = std::make_unique<Odbc>();
        EXPECT_TRUE(odbc->connect(connectionString())) << odbc->diagnostics().toStdString();
        odbc->newStatement();
        return odbc;
    }
    /// Runs text without parameters; the diagnostics on failure.
    static bool run(Odbc &odbc, const QString &text) { return ok(SQLExecDirectW(odbc.stmt, wide(text), SQL_NTS)); }
};

} // namespace brevio::sim::test
