/*
 * On Linux the configuration path is the executable's path with ".INI" appended.
 */
#include "config/configfile.h"

#include <gtest/gtest.h>

TEST(ConfigurationFile, PathNextToTheExecutable)
{
    EXPECT_EQ(brevio::ConfigurationFile::pathForExecutable(QStringLiteral("/opt/brevio/brevio")),
              QStringLiteral("/opt/brevio/brevio.INI"));
}
