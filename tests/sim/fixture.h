#pragma once
#include "centrefixture.h"
#include "odbc.h"
#include "sim/demo/demo.h"
#include "sim/server.h"

#include <QTemporaryDir>

#include <memory>

namespace brevio::sim::test {

inline const QString database = QStringLiteral("centro");
inline const QString login = QStringLiteral("operador");
inline const QString password = QStringLiteral("Senha-Forte1");
/// The event list's statement, by its file's name.
inline const QString principal = QStringLiteral("Principal");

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

/// The demo centre written once and served for a whole suite.
class DemoCentreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        writeDemo(dir->path());
        server = new Server(dir->path());
    }
    static void TearDownTestSuite()
    {
        delete server;
        delete dir;
        server = nullptr, dir = nullptr;
    }
    /// A client connected to one of the demo's databases.
    static std::unique_ptr<Odbc> domain(const QString &login, const QString &password, const QString &database)
    {
        auto odbc = std::make_unique<Odbc>();
        EXPECT_TRUE(odbc->connect(driverString(server->port(), login, password, database)))
            << odbc->diagnostics().toStdString();
        return odbc;
    }
    inline static QTemporaryDir *dir = nullptr;
    inline static Server *server = nullptr;
};

} // namespace brevio::sim::test
