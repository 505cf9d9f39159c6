#include "rooms.h"

#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace fs = std::filesystem;
using brevio::layering::misplacedIncludes;

namespace {
// Ends every report with a newline, so a failing EXPECT_EQ against "" prints all reports one per
// line.
std::string joined(const std::vector<std::string> &lines)
{
    std::string text;
    for (const std::string &line : lines)
        text += line + '\n';
    return text;
}

class Tree {
public:
    // Names the root by process id so test processes running at once do not share a tree. Because
    // a Tree is built inside each loop pass and its destructor removes the root, every case starts
    // from an empty tree.
    Tree() : m_root(fs::temp_directory_path() / ("brevio-layering-" + std::to_string(::getpid()))) {}
    ~Tree() { fs::remove_all(m_root); }
    void write(const std::string &path, const std::string &text)
    {
        fs::create_directories((m_root / path).parent_path());
        // The temporary ofstream is flushed and closed at the end of the statement, before
        // misplacedIncludes reads the file.
        std::ofstream(m_root / path) << text;
    }
    const fs::path &root() const { return m_root; }

private:
    fs::path m_root;
};
} // namespace

TEST(Layering, EveryIncludeOfTheProductAndTheSimulatorPointsDown)
{
    // Scans the tree at BREVIO_SOURCE_DIR; every misplaced include would appear in the failure
    // message.
    EXPECT_EQ(joined(misplacedIncludes(BREVIO_SOURCE_DIR)), "");
}

TEST(Layering, IncludesThatGoUpSidewaysOrAcrossAreNamedWithTheirFileAndLine)
{
    struct Case {
        const char *file;
        const char *include;
        const char *expected; ///< empty: allowed
    };
    // The allowed cases are an include down a level, a shared room from either line, sim reaching
    // config, and a file in a non-room subfolder of details including its own room. sim/server.cpp
    // including sim/demo/demo.h is reported as sim including sim/demo, because the longest
    // matching folder decides the room.
    const Case cases[] = {
        {"data/column.cpp", "config/keyvaluelist.h", ""},
        {"window/wiring.cpp", "search/criteriabar.h", ""},
        {"sim/demo/demo.cpp", "sim/server.h", ""},
        {"sim/rpc.cpp", "config/cp1252.h", ""},
        {"details/helppicture/draw.cpp", "details/detailtabs.h", ""},
        {"data/column.cpp", "grid/gridview.h", "data/column.cpp:2: data includes grid, a room above it"},
        {"controls/dbcontrols.cpp", "app/application.h", "controls/dbcontrols.cpp:2: controls includes app, a room above it"},
        {"history/historysearch.cpp", "search/criteriabar.h",
         "history/historysearch.cpp:2: history includes search, a room of its own level"},
        {"sim/server.cpp", "sim/demo/demo.h", "sim/server.cpp:2: sim includes sim/demo, a room above it"},
        {"data/execute.cpp", "sim/server.h", "data/execute.cpp:2: data includes sim, which the product never links"},
        {"sim/executor.cpp", "data/column.h", "sim/executor.cpp:2: sim includes data, which the simulated centre never links"},
        {"track/geo.cpp", "tests/support/qtprinters.h", "track/geo.cpp:2: includes a folder that is no room"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " → " + c.include);
        Tree tree;
        tree.write(c.file, std::string("// one include\n#include \"") + c.include + "\"\n#include <vector>\n");
        const std::vector<std::string> found = misplacedIncludes(tree.root());
        // An empty expected string means the include is allowed and nothing may be reported.
        if (*c.expected == '\0') {
            EXPECT_EQ(joined(found), "");
        } else {
            ASSERT_EQ(found.size(), 1u) << joined(found);
            EXPECT_EQ(found[0], std::string(c.expected) + " (\"" + c.include + "\")");
        }
    }
}
