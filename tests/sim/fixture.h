#pragma once
#include "odbc.h"
#include "sim/server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os) { *os << v.typeName() << ' ' << v.toString().toStdString(); }

namespace brevio::sim::test {

inline const QString database = QStringLiteral("centro");
inline const QString login = QStringLiteral("operador");
inline const QString password = QStringLiteral("Senha-Forte1");

/// A server on an ephemeral port over one fresh database.
class SimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        createDatabase(dir.path(), database, login, password);
        server = std::make_unique<Server>(dir.path());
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

    QTemporaryDir dir;
    std::unique_ptr<Server> server;
};

} // namespace brevio::sim::test
