/*
 * Keeps the statements the simulator answers in a hash keyed by normalised text, guarded by a
 * mutex for concurrent sessions. find either returns a copy of the matching entry, or an empty
 * entry for a batch of SET lines only. Otherwise it throws an SqlError shaped after SQL Server's
 * answer, naming the procedure, object or first word it could not use.
 */
#include "sim/catalogue.h"

#include <QRegularExpression>

namespace brevio::sim {

QString normalised(const QString &text)
{
    QString s = text;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Only trailing breaks go, and a lone CR inside the text stays. For example, "SELECT
    // 1\r\n\r\n" becomes "SELECT 1".
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char('\r')))
        s.chop(1);
    return s;
}

Catalogue::Catalogue()
{
    for (Entry &e : builtinEntries())
        add(std::move(e));
}

void Catalogue::add(Entry entry)
{
    const QString key = normalised(entry.statement);
    std::lock_guard lock(mutex);
    // QHash::insert replaces an existing key, so the later of two entries with the same text is
    // the one kept.
    entries.insert(key, std::move(entry));
}

bool onlySettings(const QString &text)
{
    // A line matches when it is blank or starts with SET followed by a word character. At least
    // one non-blank line is required, so an empty batch is not treated as settings.
    static const QRegularExpression setLine(QStringLiteral("^\\s*(set\\s+\\w.*)?$"), QRegularExpression::CaseInsensitiveOption);
    bool any = false;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (!setLine.match(line).hasMatch()) return false;
        any = any || !line.trimmed().isEmpty();
    }
    return any;
}

SqlError unknownStatement(const QString &text)
{
    static const QRegularExpression exec(QStringLiteral("^\\s*exec(?:ute)?\\s+([^\\s;]+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression from(QStringLiteral("\\bfrom\\s+([\\w.\\[\\]#]+)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression word(QStringLiteral("\\S+"));
    // An EXEC form is checked first, then a FROM clause, and the first word is the fallback.
    if (const auto m = exec.match(text); m.hasMatch())
        return {2812, QStringLiteral("Could not find stored procedure '%1'.").arg(m.captured(1)), 16, 62};
    if (const auto m = from.match(text); m.hasMatch())
        return {208, QStringLiteral("Invalid object name '%1'.").arg(m.captured(1)), 16, 1};
    return {102, QStringLiteral("Incorrect syntax near '%1'.").arg(word.match(text).captured(0)), 15, 1};
}

Entry Catalogue::find(const QString &text) const
{
    const QString key = normalised(text);
    {
        std::lock_guard lock(mutex);
        // The lock covers only the lookup, and the entry is returned by copy.
        if (const auto it = entries.constFind(key); it != entries.cend())
            return *it;
    }
    if (onlySettings(key))
        return Entry{text, {}, {}};
    throw unknownStatement(key);
}

} // namespace brevio::sim
