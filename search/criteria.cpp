/*
 * Turns editor contents into search criteria and result-set parameters. trimmedText strips blanks
 * and control characters at both ends. maskedText reads a masked editor with every position kept.
 * encodeSearchCriteria writes either the trip alone or the plate and the day range.
 */
#include "search/criteria.h"

#include "data/clientdataset.h"

#include <QLineEdit>

namespace brevio {

namespace {
// Code points 0 to 32: every C0 control character and the space.
bool isBlankOrControl(QChar c) { return c.unicode() <= ' '; }
} // namespace

QString trimmedText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    // Only the two indices move; a single copy is made at the end. For " 12\t" the result is "12",
    // and an empty or all-blank text gives an empty string.
    while (begin < end && isBlankOrControl(text[begin]))
        ++begin;
    while (end > begin && isBlankOrControl(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString maskedText(const QLineEdit &editor)
{
    // The display keeps every position; the mask's blank character cannot be typed into a position
    // that takes letters or digits, so each one found is an unfilled position.
    QString text = editor.displayText();
    const QString mask = editor.inputMask();
    // The blank character follows the last ';'. With ">AAA-0N00;_" it is '_'. Without a ';', or
    // with nothing after it, the display text is returned unchanged.
    const qsizetype separator = mask.lastIndexOf(QLatin1Char(';'));
    if (separator >= 0 && separator + 1 < mask.size())
        text.replace(mask[separator + 1], QLatin1Char(' '));
    return text;
}

bool domainShown(const QString &selectorText) { return !trimmedText(selectorText).isEmpty(); }

bool SearchCriteria::tripGiven() const { return !trimmedText(trip).isEmpty(); }

// With the plate mask, an untouched editor reads "   -    ", which trims to "-". Any typed
// character makes the trimmed text differ from "-".
bool SearchCriteria::plateGiven() const { return trimmedText(plate) != QLatin1String("-"); }

void encodeSearchCriteria(const SearchCriteria &criteria, TVantClientDataSet &dataSet)
{
    if (criteria.tripGiven()) {
        dataSet.paramByName(QStringLiteral("cdViag")).setAsString(criteria.trip);
        for (const char *name : {"nrPlaca", "dtIni", "dtFim"})
            dataSet.paramByName(QLatin1String(name)).clear();
        return;
    }
    dataSet.paramByName(QStringLiteral("cdViag")).clear();
    // Skips the hyphen at position 3: "ABC-1D23" gives "ABC" + "1D23", which is "ABC1D23".
    dataSet.paramByName(QStringLiteral("nrPlaca")).setAsString(criteria.plate.left(3) + criteria.plate.mid(4, 4));
    const QString day = QStringLiteral("yyyy-MM-dd");
    // For example, 1 November 2026 to 30 November 2026 gives "2026-11-01 00:00:00" and "2026-11-30
    // 23:59:59".
    dataSet.paramByName(QStringLiteral("dtIni")).setAsString(criteria.start.toString(day) + QStringLiteral(" 00:00:00"));
    dataSet.paramByName(QStringLiteral("dtFim")).setAsString(criteria.end.toString(day) + QStringLiteral(" 23:59:59"));
}

} // namespace brevio
