#pragma once
#include <QString>

namespace brevio {

class TVantClientDataSet;

/// The criteria a list was last searched with, as its parameters carry them: a trip, or a plate with its
/// first and last day. Two lists with equal keys show the same trip or the same plate over the same days.
struct SearchKey {
    QString trip, plate, start, end;

    static SearchKey of(const TVantClientDataSet &list);
    bool operator==(const SearchKey &) const = default;
    /// "Viagem 1001", or "Placa ABC1D23, 01/11/2026 a 30/11/2026".
    QString caption() const;
    /// As a file name may say it: "Viagem 1001", or "Placa ABC1D23 de 01-11-2026 a 30-11-2026"; empty while the
    /// plate or either day is missing.
    QString fileSubject() const;
};

} // namespace brevio
