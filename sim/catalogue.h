#pragma once
#include "sim/server.h"
#include "sim/sqlerror.h"

#include <QHash>
#include <mutex>

namespace brevio::sim {

/// A statement's text as the server compares it: CRLF turned into LF, line breaks at the very end dropped.
QString normalised(const QString &text);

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
