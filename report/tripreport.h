#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace brevio::report {

/// One column of a report table: its caption and its share of the table's width.
struct Column {
    QString caption;
    double share = 1;
    bool label = false; ///< a column of labels, set apart from the values beside it
};

/// A table of the report: a title over it, its columns and its rows as shown. Without rows it shows empty instead.
struct Table {
    QString title;
    std::vector<Column> columns;
    std::vector<QStringList> rows;
    QString empty;
    bool headed = true; ///< false: the columns' captions are not shown
};

/// An alarm event of the list (one with a non-conformity) and what the centre held about it.
struct Alarm {
    QString title;
    QString place; ///< where it happened, as the list says
    std::vector<Table> tables;
};

/// A line of the report's header.
struct Fact {
    QString label;
    QString value;
};

/// What the report of a trip holds, every value already in the text it is shown as.
struct TripReport {
    QString subject; ///< the search: "Viagem 1001", "Placa ABC1D23, 01/11/2026 a 30/11/2026"
    std::vector<Fact> header;
    Table events;
    std::vector<Alarm> alarms;
};

} // namespace brevio::report
