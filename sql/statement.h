#pragma once
#include <QString>
#include <QStringList>

namespace brevio::sql {

/// The text of sql/<name>.sql exactly as stored (compiled in as :/sql/<name>.sql).
/// Throws std::runtime_error naming the file when it is not there.
QString statementText(const QString &name);

struct PositionalStatement {
    QString text;        ///< the statement with each :name marker replaced
    QStringList markers; ///< marker names in order of appearance, without the colon
};

/// Replaces every ":name" marker outside string literals, quoted names and comments,
/// by "?" (numbered false, as the product sends it to ODBC) or by "@P1", "@P2", …
/// (numbered true, as an ODBC driver passes it on to the server).
PositionalStatement toPositional(const QString &text, bool numbered);

} // namespace brevio::sql
