/*
 * Gives a masked line editor stricter typing: each key press and each pasted character goes only
 * to the next position to fill, if it fits there, instead of the toolkit skipping ahead. On every
 * character the mask is parsed afresh into a list of positions, each either a test for what it
 * takes or a fixed character, and type() walks that list from the cursor.
 */
#include "controls/maskedit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

namespace brevio {

namespace {

bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

/// The toolkit's mask characters that stand for a position to fill, and what each position takes.
struct PositionKind {
    char16_t maskChar;
    bool (*fits)(QChar);
};
// Upper and lower case mask characters take the same characters here; whether a position must be
// filled plays no part.
constexpr PositionKind kKinds[] = {
    {u'A', isAsciiLetter},
    {u'a', isAsciiLetter},
    {u'N', [](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); }},
    {u'n', [](QChar c) { return isAsciiLetter(c) || isAsciiDigit(c); }},
    {u'X', [](QChar c) { return c.isPrint() && !c.isSpace(); }},
    {u'x', [](QChar c) { return c.isPrint() && !c.isSpace(); }},
    {u'9', isAsciiDigit},
    {u'0', isAsciiDigit},
    {u'D', [](QChar c) { return c >= u'1' && c <= u'9'; }},
    {u'd', [](QChar c) { return c >= u'1' && c <= u'9'; }},
    {u'#', [](QChar c) { return isAsciiDigit(c) || c == u'+' || c == u'-'; }},
    {u'H', [](QChar c) { return isAsciiDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f'); }},
    {u'h', [](QChar c) { return isAsciiDigit(c) || (c.toLower() >= u'a' && c.toLower() <= u'f'); }},
    {u'B', [](QChar c) { return c == u'0' || c == u'1'; }},
    {u'b', [](QChar c) { return c == u'0' || c == u'1'; }},
};

/// One position of the editor's text: either one to fill, or a fixed character.
struct Position {
    bool (*fits)(QChar) = nullptr;
    QChar fixed;
};

/// The positions that a mask such as ">AAA-0N00;_" lays out; case marks take no position.
QList<Position> positionsOf(const QString &inputMask)
{
    // Everything from the last semicolon on, the blank character, is cut off; a mask without one
    // is used whole. For ">AAA-0N00;_" the text read is ">AAA-0N00", which gives eight positions.
    const QString mask = inputMask.left(inputMask.lastIndexOf(u';') < 0 ? inputMask.size() : inputMask.lastIndexOf(u';'));
    QList<Position> positions;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        const QChar m = mask[i];
        if (m == u'>' || m == u'<' || m == u'!')
            continue;
        // A backslash makes the next character fixed; a backslash at the very end is kept as a
        // fixed character itself.
        if (m == u'\\' && i + 1 < mask.size()) {
            positions.append({nullptr, mask[++i]});
            continue;
        }
        const auto kind = std::find_if(std::begin(kKinds), std::end(kKinds),
                                       [m](const PositionKind &k) { return k.maskChar == m.unicode(); });
        positions.append(kind == std::end(kKinds) ? Position{nullptr, m} : Position{kind->fits, {}});
    }
    return positions;
}

} // namespace

MaskEdit::MaskEdit(QWidget *parent) : QLineEdit(parent) {}

bool MaskEdit::type(QChar c)
{
    const QList<Position> positions = positionsOf(inputMask());
    // Typing over a selection starts at its start, where the selection's removal below leaves the
    // cursor.
    qsizetype at = hasSelectedText() ? selectionStart() : cursorPosition();
    // Fixed characters are passed over unless c is that character; the first position to fill
    // stops the walk whether or not c fits it.
    while (at < positions.size() && !positions[at].fits && positions[at].fixed != c)
        ++at;
    if (at >= positions.size())
        return false;
    if (!positions[at].fits) { // the fixed character itself, typed where it stands
        setCursorPosition(int(at + 1));
        return true;
    }
    // A character that does not fit is refused here, not carried on to a later position.
    if (!positions[at].fits(c))
        return false;
    if (hasSelectedText())
        del();
    setCursorPosition(int(at));
    insert(QString(c));
    return true;
}

void MaskEdit::pasteTyped()
{
    const QString text = QApplication::clipboard()->text();
    for (QChar c : text)
        type(c);
}

void MaskEdit::keyPressEvent(QKeyEvent *event)
{
    if (inputMask().isEmpty() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event == QKeySequence::Paste) {
        pasteTyped();
        event->accept();
        return;
    }
    const QString text = event->text();
    const bool typed = text.size() == 1 && text[0].isPrint() &&
                       !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    type(text[0]);
    event->accept();
}

} // namespace brevio
