/*
 * Adds two SQLite extensions to a connection. One is an eponymous virtual table, F_SPLITCHAR, that
 * yields the pieces of a text cut at a separator; the other is the collation SQLSERVER. bestIndex
 * maps the query's equality constraints on the hidden text and separator columns into filter's
 * arguments. filter cuts the whole text once into the cursor's list, and next, eof, column and
 * rowid walk that list by row index. The collation compares decomposed, case-folded texts without
 * trailing blanks, first by their base letters and then with the accents.
 */
#include "sim/splitchar.h"
#include "sim/sqlitetext.h"

#include <QString>
#include <QStringList>
#include <sqlite3.h>

namespace brevio::sim {

namespace {
// The pieces as the usual T-SQL split function cuts them: it walks while the start lies within LEN(text), which
// ignores trailing blanks, so an empty or blank text gives nothing and a trailing separator no empty last piece.
QStringList split(const QString &text, const QString &separator)
{
    // The trimmed length bounds only the loop; pieces are cut from the full text. For "a,b, " with
    // ",", length is 4, the pieces are "a" and "b", and start reaches 4 with no empty last piece.
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == QLatin1Char(' ')) --length;
    QStringList pieces;
    qsizetype start = 0;
    while (start < length) {
        // An empty separator never matches, so the whole rest of the text becomes one piece.
        qsizetype end = separator.isEmpty() ? -1 : text.indexOf(separator, start);
        // A separator found only past length, inside the ignored blanks, counts as not found.
        if (end < 0 || end > length) end = length;
        pieces << text.mid(start, end - start);
        // The step is at least one, so an empty separator still ends the loop.
        start = end + qMax(separator.size(), qsizetype(1));
    }
    return pieces;
}

// Matches the column order of the declared table, so a column number doubles as the argv position
// plus one.
enum ColumnIndex { Str, TextArgument, SeparatorArgument };

struct Cursor {
    sqlite3_vtab_cursor base;
    QStringList pieces;
    QString text, separator;
    qsizetype row = 0;
};

int connect(sqlite3 *db, void *, int, const char *const *, sqlite3_vtab **out, char **)
{
    // The hidden columns make the table callable as F_SPLITCHAR(text, separator).
    const int rc = sqlite3_declare_vtab(db, "CREATE TABLE x(STR TEXT, text HIDDEN, separator HIDDEN)");
    if (rc != SQLITE_OK) return rc;
    *out = static_cast<sqlite3_vtab *>(sqlite3_malloc(sizeof(sqlite3_vtab)));
    if (!*out) return SQLITE_NOMEM;
    **out = sqlite3_vtab{};
    return SQLITE_OK;
}

int disconnect(sqlite3_vtab *table)
{
    sqlite3_free(table);
    return SQLITE_OK;
}

// Both arguments are required: the plan must hand over the text and the separator, in this order.
int bestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    int found = 0;
    for (int i = 0; i < info->nConstraint; ++i) {
        const auto &c = info->aConstraint[i];
        if (c.iColumn != TextArgument && c.iColumn != SeparatorArgument) continue;
        // Returning SQLITE_CONSTRAINT tells SQLite that this plan cannot be used.
        if (!c.usable || c.op != SQLITE_INDEX_CONSTRAINT_EQ) return SQLITE_CONSTRAINT;
        // The text column (1) lands in argv[0] and the separator (2) in argv[1], the order filter
        // reads them in.
        info->aConstraintUsage[i].argvIndex = c.iColumn;
        // filter applies the equality itself, so SQLite need not check it again.
        info->aConstraintUsage[i].omit = 1;
        found |= 1 << c.iColumn;
    }
    // Both bits, 2 and 4 (6 in all), must be set, or no plan exists.
    if (found != ((1 << TextArgument) | (1 << SeparatorArgument))) return SQLITE_CONSTRAINT;
    info->estimatedCost = 10;
    return SQLITE_OK;
}

int open(sqlite3_vtab *, sqlite3_vtab_cursor **out)
{
    *out = &(new Cursor{})->base;
    return SQLITE_OK;
}

Cursor *cursorOf(sqlite3_vtab_cursor *c) { return reinterpret_cast<Cursor *>(c); }

int close(sqlite3_vtab_cursor *c)
{
    delete cursorOf(c);
    return SQLITE_OK;
}

int filter(sqlite3_vtab_cursor *c, int, const char *, int argc, sqlite3_value **argv)
{
    Cursor *cursor = cursorOf(c);
    // SQLite may filter the same cursor again with new arguments, so the previous pieces are
    // dropped first. A NULL argument then leaves no rows.
    cursor->row = 0;
    cursor->pieces.clear();
    if (argc < 2 || sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return SQLITE_OK;
    cursor->text = sqliteText(argv[0]);
    cursor->separator = sqliteText(argv[1]);
    cursor->pieces = split(cursor->text, cursor->separator);
    return SQLITE_OK;
}

int next(sqlite3_vtab_cursor *c)
{
    ++cursorOf(c)->row;
    return SQLITE_OK;
}

int eof(sqlite3_vtab_cursor *c) { return cursorOf(c)->row >= cursorOf(c)->pieces.size(); }

int column(sqlite3_vtab_cursor *c, sqlite3_context *ctx, int i)
{
    const Cursor *cursor = cursorOf(c);
    switch (i) {
    // STR gives the current piece; the hidden columns echo the arguments.
    case Str: setSqliteText(ctx, cursor->pieces[cursor->row]); break;
    case TextArgument: setSqliteText(ctx, cursor->text); break;
    default: setSqliteText(ctx, cursor->separator); break;
    }
    return SQLITE_OK;
}

int rowid(sqlite3_vtab_cursor *c, sqlite3_int64 *id)
{
    *id = cursorOf(c)->row + 1;
    return SQLITE_OK;
}

// Eponymous only (no xCreate): the function is there on every connection without a CREATE VIRTUAL TABLE.
const sqlite3_module splitCharModule = [] {
    // Value-initialised, so every callback not set here stays null, xUpdate included, which keeps
    // the table read-only.
    sqlite3_module m{};
    m.xConnect = connect;
    m.xBestIndex = bestIndex;
    m.xDisconnect = disconnect;
    // There is no storage behind the table, so destroying it only frees the struct, as
    // disconnecting does.
    m.xDestroy = disconnect;
    m.xOpen = open;
    m.xClose = close;
    m.xFilter = filter;
    m.xNext = next;
    m.xEof = eof;
    m.xColumn = column;
    m.xRowid = rowid;
    return m;
}();

// Primary order: the letters without accents and case; then the accents; case alone never tells two texts apart.
QString withoutTrailingBlanks(const void *data, int bytes)
{
    // The collation is registered as UTF-8, and the byte count bounds the text.
    QString s = QString::fromUtf8(static_cast<const char *>(data), bytes);
    qsizetype end = s.size();
    while (end > 0 && s[end - 1] == QLatin1Char(' ')) --end;
    s.truncate(end);
    return s;
}

// Drops the combining marks of a decomposed text, e.g. "é" decomposed as "e" plus U+0301 gives
// "e".
QString baseLetters(const QString &decomposed)
{
    QString base;
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) base += c;
    return base;
}

int compareServer(void *, int aBytes, const void *a, int bBytes, const void *b)
{
    const QString left = withoutTrailingBlanks(a, aBytes).normalized(QString::NormalizationForm_D).toCaseFolded();
    const QString right = withoutTrailingBlanks(b, bBytes).normalized(QString::NormalizationForm_D).toCaseFolded();
    // "Éa " against "ea": both base forms are "ea", so the primary order ties. The full forms then
    // differ at U+0301 against "a", which puts "Éa" after "ea". "A" against "a" folds to equal,
    // giving 0.
    if (const int primary = baseLetters(left).compare(baseLetters(right)))
        return primary;
    return left.compare(right);
}
} // namespace

void registerSplitChar(sqlite3 *db) { sqlite3_create_module(db, "F_SPLITCHAR", &splitCharModule, nullptr); }

void registerServerCollation(sqlite3 *db)
{
    sqlite3_create_collation(db, "SQLSERVER", SQLITE_UTF8, nullptr, compareServer);
}

} // namespace brevio::sim
