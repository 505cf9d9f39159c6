#pragma once
#include <QDate>
#include <QString>

class QLineEdit;

namespace brevio {

class TVantClientDataSet;

/// The search criteria as the four editors hold them at one moment.
struct SearchCriteria {
    QString trip;  ///< the trip editor's text, as typed
    QString plate; ///< the plate editor's eight characters, blanks where nothing was typed
    QDate start;   ///< null when the editor is empty
    QDate end;

    bool tripGiven() const;
    /// One filled position is enough.
    bool plateGiven() const;
    bool startGiven() const { return start.isValid(); }
    bool endGiven() const { return end.isValid(); }
};

/// Blanks and control characters removed at both ends.
QString trimmedText(const QString &text);

/// A masked editor's text with every position kept: unfilled ones are blanks, separators stay.
QString maskedText(const QLineEdit &editor);

/// A domain is shown when the selector's display text, trimmed, is not empty.
bool domainShown(const QString &selectorText);

/// Fills cdViag, nrPlaca, dtIni and dtFim of a result set that declares them: the trip text alone
/// (the rest null) when a trip is given, else the plate without its hyphen and the day range
/// from 00:00:00 to 23:59:59. Every value travels as text.
void encodeSearchCriteria(const SearchCriteria &criteria, TVantClientDataSet &dataSet);

} // namespace brevio
