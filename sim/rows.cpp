/*
 * Builds an INSERT with one placeholder per listed column and reuses the prepared statement for
 * every add(); the destructor finalizes it.
 */
#include "sim/rows.h"

#include <sqlite3.h>
#include <stdexcept>

namespace brevio::sim {

Rows::Rows(sqlite3 *db, const char *table, const char *columns) : db(db)
{
    // Counts commas, so "A, B, C" gives 3 and the text ends in VALUES (?, ?, ?).
    const qsizetype count = QByteArray(columns).count(',') + 1;
    QByteArray sql = QByteArray("INSERT INTO ") + table + " (" + columns + ") VALUES (?";
    for (qsizetype i = 1; i < count; ++i) sql += ", ?";
    sql += ")";
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
}

Rows::~Rows() { sqlite3_finalize(stmt); }

void Rows::add(std::initializer_list<QVariant> values)
{
    int i = 0;
    for (const QVariant &v : values) {
        ++i;
        // Placeholders are numbered from 1, in the order of the values.
        if (v.isNull()) { sqlite3_bind_null(stmt, i); continue; }
        switch (v.typeId()) {
        case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Bool: sqlite3_bind_int64(stmt, i, v.toLongLong()); break;
        case QMetaType::Double: sqlite3_bind_double(stmt, i, v.toDouble()); break;
        default: {
            const QByteArray text = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the text, which dies at the end of this block.
            sqlite3_bind_text(stmt, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        }
    }
    const int rc = sqlite3_step(stmt);
    // The reset comes before the check, so the statement can step again after a failed row.
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
}

} // namespace brevio::sim
