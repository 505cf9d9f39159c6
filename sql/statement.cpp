/*
 * Loads SQL statement text compiled into the Qt resources and rewrites its ":name" markers into
 * positional ones. toPositional walks the text one character at a time. At each position, skipSpan
 * first decides whether a comment, string literal, quoted name or bracketed name starts there;
 * such spans are copied whole, so any colons inside them are never taken as markers. Only outside
 * those spans does a colon followed by a name become a marker.
 */
#include "sql/statement.h"

#include <QFile>
#include <stdexcept>

namespace brevio::sql {

QString statementText(const QString &name)
{
    QFile file(QStringLiteral(":/sql/%1.sql").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("statement file sql/" + name.toStdString() + ".sql is missing");
    return QString::fromUtf8(file.readAll());
}

namespace {
bool isNameStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

// Length of the literal, quoted name or comment starting at i, or 0 when none starts there.
qsizetype skipSpan(const QString &s, qsizetype i)
{
    const QChar c = s.at(i);
    const QChar next = i + 1 < s.size() ? s.at(i + 1) : QChar();
    auto until = [&](QStringView end, qsizetype from) {
        const qsizetype j = s.indexOf(end, from);
        // Length from i up to and including the terminator, or to the end of the text when it is
        // never closed: for "--x\ny" at i 0, the newline is found at 3 and the span is 4.
        return (j < 0 ? s.size() : j + end.size()) - i;
    };
    if (c == QLatin1Char('-') && next == QLatin1Char('-'))
        return until(u"\n", i + 2);
    if (c == QLatin1Char('/') && next == QLatin1Char('*'))
        return until(u"*/", i + 2);
    if (c == QLatin1Char('[')) // names in brackets may hold colons
        return until(u"]", i + 1);
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // a doubled quote inside the literal stands for one quote
        qsizetype j = i + 1;
        while (j < s.size()) {
            if (s.at(j) == c) {
                // For 'it''s', the doubled quote at 3 moves j past both quotes and the literal
                // goes on.
                if (j + 1 < s.size() && s.at(j + 1) == c) { j += 2; continue; }
                return j + 1 - i;
            }
            ++j;
        }
        // An unclosed literal swallows the rest of the text, so no later marker is replaced.
        return s.size() - i;
    }
    return 0;
}
} // namespace

PositionalStatement toPositional(const QString &text, bool numbered)
{
    PositionalStatement out;
    out.text.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        // Spans are tried first, so ":x" inside '…' or [a:x] stays as written.
        if (const qsizetype span = skipSpan(text, i)) {
            out.text += QStringView(text).mid(i, span);
            i += span;
            continue;
        }
        const QChar c = text.at(i);
        // A colon not followed by a letter or underscore, as in "::" or ":1", is copied as plain
        // text.
        if (c == QLatin1Char(':') && i + 1 < text.size() && isNameStart(text.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < text.size() && isNameChar(text.at(j)))
                ++j;
            out.markers.append(text.mid(i + 1, j - i - 1));
            // The count is taken after the append, so the first marker becomes @P1; a repeated
            // name such as ":cd … :cd" gets @P1 and @P2 and appears twice in markers.
            out.text += numbered ? QStringLiteral("@P%1").arg(out.markers.size()) : QStringLiteral("?");
            i = j;
            continue;
        }
        out.text += c;
        ++i;
    }
    return out;
}

} // namespace brevio::sql
