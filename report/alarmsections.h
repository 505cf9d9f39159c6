#pragma once
#include <vector>

namespace brevio::report {

/// How a parameter takes its value from a row: of the event list, or of the section it follows.
enum class Source {
    Integer,  ///< the field as a 32-bit integer
    Float,    ///< the field's number widened exactly to a double
    DateTime, ///< the field's date-time, to the millisecond
    EntSai,   ///< 0 when the field is exactly 3002 (leaving a target), else 1
    Text,     ///< the field's text
};

/// A parameter of a section's statement and where its value comes from; a null field reads as 0, the zero
/// date-time or the empty text.
struct ParamSource {
    const char *param; ///< matched without regard to case
    const char *field;
    Source source;
};

/// How a value is shown.
enum class Shown {
    Text, ///< as the grids show it
    Flag, ///< "Sim" when it holds 1, else "Não", as a check box shows it
    Time, ///< hours and minutes
};

/// A field a section shows.
struct SectionColumn {
    const char *field;
    const char *caption;
    double share = 1;           ///< of the table's width
    Shown shown = Shown::Text;
    const char *unit = nullptr; ///< written after a value
};

enum class Layout {
    Rows,  ///< a table with a row for each row of the result
    Pairs, ///< each row of the result as its captions beside their values, a few pairs a line
};

/// One statement run for an alarm event, or for each row of the section it follows, and how its result is shown.
struct AlarmSection {
    const char *title;      ///< %1 takes titleField of the row the parameters come from
    const char *root;       ///< the chain whose statement and parameters it runs
    std::vector<ParamSource> params;
    std::vector<SectionColumn> columns;
    const char *empty;      ///< shown when the result has no row
    Layout layout = Layout::Rows;
    bool upper = true;      ///< text in upper case, as the detail views show it (not the flags' words)
    const char *titleField = nullptr;
    std::vector<const AlarmSection *> perRow{}; ///< run for each row of the result, with their parameters from it
};

/// The sections that describe an alarm event, in the order shown.
const std::vector<const AlarmSection *> &alarmSections();

/// What the risk rule shows, in the order of its tab: its texts, its services' flags, its intervals and hours.
const std::vector<SectionColumn> &ruleItems();

} // namespace brevio::report
