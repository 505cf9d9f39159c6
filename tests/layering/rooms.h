#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace brevio::layering {

/// Rooms whose code only the product runs, only the simulated centre runs, or both.
enum class Line { Shared, Product, Simulator };

/// One room: a folder of the source tree (a subfolder that is a room of its own is not part of it) and its level.
/// A room may include its own headers and those of rooms of a lower level on its line or on the shared one.
struct Room {
    const char *folder;
    int level;
    Line line;
};

/// The rooms, lowest first; rooms of one level are features and never include each other.
inline const std::vector<Room> &rooms()
{
    static const std::vector<Room> table = {
        {"config", 0, Line::Shared},
        {"sql", 1, Line::Shared},
        {"data", 2, Line::Product},
        {"launch", 3, Line::Product},
        {"controls", 3, Line::Product},
        {"grid", 4, Line::Product},
        {"layout", 5, Line::Product},
        {"domains", 6, Line::Product},
        {"search", 6, Line::Product},
        {"details", 6, Line::Product},
        {"history", 6, Line::Product},
        {"rule", 6, Line::Product},
        {"track", 6, Line::Product},
        {"report", 6, Line::Product},
        {"window", 7, Line::Product},
        {"app", 8, Line::Product},
        {"sim", 2, Line::Simulator},
        {"sim/demo", 3, Line::Simulator},
        {"sim/app", 4, Line::Simulator},
    };
    return table;
}

/// Every include in the rooms under root that goes up, sideways between two rooms of one level, across from one
/// line to the other, or to a folder that is no room, as "file:line: why".
std::vector<std::string> misplacedIncludes(const std::filesystem::path &root);

} // namespace brevio::layering
