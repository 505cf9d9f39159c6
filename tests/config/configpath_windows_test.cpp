/*
 * On Windows the executable's extension, in either letter case, is replaced by ".INI", keeping the
 * rest of the path and its letter case.
 */
#include "config/configfile.h"

#include <gtest/gtest.h>

TEST(ConfigurationFile, PathNextToTheExecutable)
{
    struct Case { const char *name; const char *executable; const char *file; } cases[] = {
        {"lower-case extension", "C:/Program Files/Brevio/brevio.exe", "C:/Program Files/Brevio/brevio.INI"},
        {"upper-case extension", "D:/GR/BREVIO.EXE", "D:/GR/BREVIO.INI"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Spaces in the folder name are kept in the derived path.
        EXPECT_EQ(brevio::ConfigurationFile::pathForExecutable(QString::fromUtf8(c.executable)),
                  QString::fromUtf8(c.file));
    }
}
