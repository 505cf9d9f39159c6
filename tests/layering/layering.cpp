#include "rooms.h"

#include <algorithm>
#include <fstream>
#include <regex>

namespace brevio::layering {

namespace {
namespace fs = std::filesystem;

/// The room a path relative to the root lies in: the one with the longest folder that holds it.
const Room *roomOf(const std::string &path)
{
    const Room *found = nullptr;
    for (const Room &room : rooms()) {
        const std::string folder = std::string(room.folder) + '/';
        if (path.starts_with(folder) && (!found || folder.size() > std::string(found->folder).size() + 1))
            found = &room;
    }
    return found;
}

/// Why from may not include to, or empty when it may.
std::string refusal(const Room &from, const Room *to)
{
    if (!to)
        return "includes a folder that is no room";
    if (to == &from)
        return {};
    const std::string names = std::string(from.folder) + " includes " + to->folder;
    if (to->line != Line::Shared && to->line != from.line)
        return names + ", which the " + (from.line == Line::Product ? "product" : "simulated centre") + " never links";
    if (to->level == from.level)
        return names + ", a room of its own level";
    if (to->level > from.level)
        return names + ", a room above it";
    return {};
}

bool isSource(const fs::path &file)
{
    const auto extension = file.extension();
    return extension == ".h" || extension == ".cpp";
}
} // namespace

std::vector<std::string> misplacedIncludes(const fs::path &root)
{
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::vector<std::string> found;
    for (const Room &room : rooms()) {
        if (!fs::exists(root / room.folder))
            continue;
        std::vector<fs::path> files;
        for (const auto &entry : fs::recursive_directory_iterator(root / room.folder))
            if (entry.is_regular_file() && isSource(entry.path()))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path &file : files) {
            const std::string path = fs::relative(file, root).generic_string();
            if (roomOf(path) != &room)
                continue; // a subfolder that is a room of its own
            std::ifstream in(file);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                const std::string target = match[1];
                // A name without a folder is a neighbour in the same folder.
                if (target.find('/') == std::string::npos)
                    continue;
                if (const std::string why = refusal(room, roomOf(target)); !why.empty())
                    found.push_back(path + ":" + std::to_string(number) + ": " + why + " (\"" + target + "\")");
            }
        }
    }
    return found;
}

} // namespace brevio::layering
