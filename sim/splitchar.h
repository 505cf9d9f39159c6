#pragma once

struct sqlite3;

namespace brevio::sim {

/// The centre's table function F_SPLITCHAR(text, separator) on one connection: one row per piece in the column STR,
/// cut as the classic T-SQL loop over CHARINDEX cuts (a NULL or empty text gives no rows; see sim/README.md).
void registerSplitChar(sqlite3 *db);

/// The collation SQLSERVER: text compared as SQL_Latin1_General_CP1_CI_AS compares it (case ignored, accents
/// ordered right after their letter, trailing blanks ignored), for ORDER BY and DISTINCT of implementations.
void registerServerCollation(sqlite3 *db);

} // namespace brevio::sim
