#pragma once
#include <QVariant>
#include <initializer_list>

struct sqlite3;
struct sqlite3_stmt;

namespace brevio::sim {

/// Inserts rows into one table through one prepared statement. Values in the file representation: integers and
/// bools INTEGER, doubles REAL, anything else its text, a null QVariant NULL. Throws std::runtime_error.
class Rows {
public:
    Rows(sqlite3 *db, const char *table, const char *columns); ///< columns: "A, B, C"
    ~Rows();
    Rows(const Rows &) = delete;
    Rows &operator=(const Rows &) = delete;
    void add(std::initializer_list<QVariant> values);
private:
    sqlite3 *db;
    sqlite3_stmt *stmt = nullptr;
};

} // namespace brevio::sim
