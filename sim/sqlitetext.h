#pragma once
#include <QString>
#include <sqlite3.h>

namespace brevio::sim {

/// A SQLite value's text whole, by its length: a NUL inside it is a character, as in the server's strings.
inline QString sqliteText(sqlite3_value *v)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
}

/// Makes text a function's result.
inline void setSqliteText(sqlite3_context *ctx, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_result_text(ctx, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace brevio::sim
