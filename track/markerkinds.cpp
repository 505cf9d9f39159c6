/*
 * Holds the marker kinds in one static table in order of precedence and gives an event the index
 * of the first kind whose test takes it.
 */
#include "track/markerkinds.h"

namespace brevio::track {

std::span<const MarkerKind> markerKinds()
{
    static constexpr MarkerKind kinds[] = {
        {"Alarme (não conformidade)", qRgb(0xd3, 0x2f, 0x2f), [](const EventFacts &e) { return e.nonConformity > 0; }},
        {"Alvo", qRgb(0x1e, 0x63, 0xd6), [](const EventFacts &e) { return e.target > 0; }},
        {"Rotina", qRgb(0x8a, 0x8f, 0x96), [](const EventFacts &) { return true; }},
    };
    return kinds;
}

int markerKindOf(const EventFacts &facts)
{
    const std::span<const MarkerKind> kinds = markerKinds();
    // The last kind is never tested because it is the fallback: nonConformity 3 and target 1 give
    // index 0, and both at zero give 2.
    for (size_t k = 0; k + 1 < kinds.size(); ++k)
        if (kinds[k].takes(facts))
            return int(k);
    return int(kinds.size()) - 1;
}

} // namespace brevio::track
