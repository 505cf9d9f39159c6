#pragma once
#include "sim/server.h"
#include "sim/sqlerror.h"

#include <QHash>
#include <mutex>

namespace brevio::sim {

/// A statement's text as the server compares it: CRLF turned into LF, line breaks at the very end dropped.
QString normalised(const QString &text);

/// True for a batch of SET lines only (connection settings), which a server answers with a bare DONE.
bool onlySettings(const QString &text);
/// The error SQL Server gives for a statement it cannot run: an unknown procedure, object or word.
SqlError unknownStatement(const QString &text);

/// The product statements the server answers, built from sql/ and sim/catalogue/ (catalogue/builtin.cpp).
std::vector<Entry> builtinEntries();

/// Statements known to the server, looked up by exact text (thread-safe).
class Catalogue {
public:
    Catalogue();
    void add(Entry entry);
    /// The entry answering text; a batch of SET lines only (connection settings) gets an empty entry.
    /// Throws the SqlError that SQL Server gives for an unknown procedure or object.
    Entry find(const QString &text) const;
private:
    mutable std::mutex mutex;
    QHash<QString, Entry> entries;
};

} // namespace brevio::sim
