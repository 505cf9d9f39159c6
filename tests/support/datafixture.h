#pragma once
#include "centrefixture.h"
#include "data/clientdataset.h"
#include "data/connection.h"
#include "sql/statement.h"

#include <memory>

namespace brevio::test {

inline const QString centre = QStringLiteral("centro");
inline const QString login = QStringLiteral("operador");
inline const QString secret = QStringLiteral("Senha-Forte1");

/// A simulated server on an ephemeral port over one fresh database, and a connection to it.
class DataTest : public CentreTest {
protected:
    void SetUp() override
    {
        startCentre(centre, login, secret);
        setLogin(connection, login, secret, centre);
        connection.connect();
    }
    void setLogin(Connection &c, const QString &user, const QString &password, const QString &database) const
    {
        c.setLogin(QStringLiteral("127.0.0.1,%1").arg(server->port()), user, password, database);
    }
    void fixture(const QString &sqliteSql) const { sim::execute(dir.path(), centre, sqliteSql); }
    /// A result set on a test statement (":name" markers) that the server answers with implementation.
    std::unique_ptr<TVantClientDataSet> dataSet(const QString &statement, const QString &implementation,
                                                std::vector<sim::Column> columns, std::vector<Param> params = {})
    {
        server->addEntry({sql::toPositional(statement, true).text, implementation, std::move(columns)});
        auto ds = std::make_unique<TVantClientDataSet>(&connection);
        ds->setObjectName(QStringLiteral("cdsTeste"));
        ds->setCommandText(statement);
        ds->setParams(std::move(params));
        return ds;
    }

    Connection connection;
};

} // namespace brevio::test
