#pragma once
#include "qtprinters.h"
#include "sim/server.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace brevio::test {

/// A simulated centre in a fresh folder, served on an ephemeral loopback port.
class CentreTest : public ::testing::Test {
protected:
    /// Creates the database with its one login, then starts the server over the folder, recording what it receives.
    void startCentre(const QString &database, const QString &login, const QString &password)
    {
        ASSERT_TRUE(dir.isValid());
        sim::createDatabase(dir.path(), database, login, password);
        server = std::make_unique<sim::Server>(dir.path());
        server->recordReceived();
    }

    QTemporaryDir dir;
    std::unique_ptr<sim::Server> server;
};

} // namespace brevio::test
