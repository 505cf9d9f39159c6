/*
 * Looks up keys by scanning the lines in order, and both value() and setValue() go through
 * indexOf. Only the first line carrying a key is read, replaced or removed, and later duplicates
 * stay as they are.
 */
#include "config/keyvaluelist.h"

namespace brevio {

qsizetype KeyValueList::indexOf(const QString &key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines.at(i);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Only the text before the first "=" is compared, so "Name=x" matches the key "NAME".
        if (eq >= 0 && QStringView(line).left(eq).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString KeyValueList::value(const QString &key) const
{
    const qsizetype i = indexOf(key);
    if (i < 0)
        return {};
    const QString &line = m_lines.at(i);
    // Everything after the first "=" is the value: "A=b=c" gives "b=c".
    return line.mid(line.indexOf(QLatin1Char('=')) + 1);
}

void KeyValueList::setValue(const QString &key, const QString &value)
{
    const qsizetype i = indexOf(key);
    if (value.isEmpty()) {
        if (i >= 0)
            m_lines.removeAt(i);
    } else if (i >= 0) {
        // The line is rebuilt from the caller's spelling of the key, so the key's case in the file
        // can change.
        m_lines[i] = key + QLatin1Char('=') + value;
    } else {
        m_lines.append(key + QLatin1Char('=') + value);
    }
}

} // namespace brevio
