#pragma once
#include <QDate>
#include <QString>

class QDataStream;

namespace brevio {

/// A search asked for when the program is launched: a trip, or a plate with its dates, optionally in a domain.
/// Each value is one the operator could type into its editor; checking the search as a whole is the window's.
struct LaunchRequest {
    QString trip{};   ///< digits; empty when no trip is asked for
    QString plate{};  ///< seven characters without the hyphen, upper case; empty when none
    QDate start{};    ///< null when not given
    QDate end{};      ///< null when not given
    QString domain{}; ///< a name from the domain list; empty keeps the window's domain

    /// Any criterion given: there is a search to run, and not only a domain to switch to.
    bool asksSearch() const { return !trip.isEmpty() || !plate.isEmpty() || !start.isNull() || !end.isNull(); }
    bool isEmpty() const { return !asksSearch() && domain.isEmpty(); }
    bool operator==(const LaunchRequest &) const = default;

    /// Why the request holds a value its editor would not take, or criteria the editors never hold together, in
    /// the command line's words; empty when it holds neither. The command line and the hand-over both check so.
    QString refusal() const;
    /// Why text given for the trip is no trip number, as refusal() words it; empty when it is one.
    static QString tripRefusal(const QString &text);
};

QDataStream &operator<<(QDataStream &stream, const LaunchRequest &request);
QDataStream &operator>>(QDataStream &stream, LaunchRequest &request);

} // namespace brevio
