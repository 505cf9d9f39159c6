/*
 * Describes one alarm event for the report: a title and a place from the event row, then the
 * tables of every section in alarmSections() order. Each section runs its chain's statement on a
 * dataset made once per root and reused, with parameters taken from the event row or, for a
 * section in perRow, from each row of the result it follows. A run is remembered by section, title
 * and parameter values, so a repeated run within the same AlarmDetails copies the earlier tables,
 * followers' tables included, instead of opening the dataset.
 */
#include "report/reportparts.h"

#include "data/chains.h"
#include "data/clientdataset.h"
#include "data/values.h"
#include "report/alarmsections.h"
#include "report/rowvalues.h"

namespace brevio::report {

namespace {

constexpr int pairsPerLine = 3;

void assign(Param &param, const RowValues &source, const ParamSource &how)
{
    const QString field = QLatin1String(how.field);
    switch (how.source) {
    // The number is cut to 32 bits.
    case Source::Integer: param.setAsInteger(qint32(source.number(field))); break;
    case Source::Float: param.setAsFloat(source.number(field)); break;
    case Source::DateTime: param.setAsDateTime(source.number(field)); break;
    // For example, a field holding 3002 gives 0, and 3001 or any other value gives 1.
    case Source::EntSai: param.setAsInteger(source.number(field) == 3002 ? 0 : 1); break;
    case Source::Text: param.setAsString(source.text(field)); break;
    }
}

QString shownValue(const RowValues &row, const SectionColumn &column, bool upper)
{
    const QString field = QLatin1String(column.field);
    QString text;
    switch (column.shown) {
    case Shown::Text: text = row.shown(field); break;
    // Only exactly 1 gives "Sim"; any other number gives "Não".
    case Shown::Flag: text = row.number(field) == 1 ? QStringLiteral("Sim") : QStringLiteral("Não"); break;
    case Shown::Time:
        // A null time stays empty, so it also gets no unit.
        if (!row.isNull(field))
            text = dateTimeFromDays(row.number(field)).toString(QStringLiteral("HH:mm"));
        break;
    }
    // Flags and times keep their own case; only text follows the section's upper setting.
    if (upper && column.shown == Shown::Text)
        text = text.toUpper();
    // Empty values stay blank instead of showing a bare unit.
    if (column.unit && !text.isEmpty())
        text += QString::fromUtf8(column.unit);
    return text;
}

Table rowsTable(const AlarmSection &section, const TVantClientDataSet &result)
{
    Table table;
    for (const SectionColumn &column : section.columns)
        table.columns.push_back({QString::fromUtf8(column.caption), column.share});
    for (int row = 0; row < result.recordCount(); ++row) {
        QStringList cells;
        for (const SectionColumn &column : section.columns)
            cells << shownValue(RowValues(result, row), column, section.upper);
        table.rows.push_back(cells);
    }
    return table;
}

Table pairsTable(const AlarmSection &section, const TVantClientDataSet &result)
{
    Table table;
    table.headed = false;
    // Six columns: each pair is a caption column of share 1.3 followed by a value column of share
    // 1.7.
    for (int pair = 0; pair < pairsPerLine; ++pair) {
        table.columns.push_back({QString(), 1.3, true});
        table.columns.push_back({QString(), 1.7});
    }
    // Each result row starts a new line. For example, seven columns fill two lines of three pairs,
    // and a third line with one pair and four empty cells.
    for (int row = 0; row < result.recordCount(); ++row) {
        QStringList line;
        for (const SectionColumn &column : section.columns) {
            line << QString::fromUtf8(column.caption) << shownValue(RowValues(result, row), column, section.upper);
            if (line.size() == 2 * pairsPerLine)
                table.rows.push_back(std::exchange(line, {}));
        }
        if (!line.isEmpty()) {
            while (line.size() < 2 * pairsPerLine)
                line << QString();
            table.rows.push_back(line);
        }
    }
    return table;
}

} // namespace

TVantClientDataSet &AlarmDetails::dataSet(const char *root)
{
    // A root not seen yet adds a null slot in the map, which is filled here, so each root gets one
    // dataset.
    TVantClientDataSet *&made = m_dataSets[QLatin1String(root)];
    if (!made)
        made = standaloneDataSet(&m_connection, QLatin1String(root), &m_owner);
    return *made;
}

void AlarmDetails::run(const AlarmSection &section, const RowValues &source, Alarm &alarm)
{
    TVantClientDataSet &result = dataSet(section.root);
    // Closed before its parameters change; it is opened again only when the cache has no answer.
    result.close();
    QString title = QString::fromUtf8(section.title);
    if (section.titleField) {
        const QString named = source.shown(QLatin1String(section.titleField));
        title = title.arg(section.upper ? named.toUpper() : named);
    }
    Asked asked{&section, title, {}};
    for (const ParamSource &param : section.params) {
        Param &value = result.paramByName(QLatin1String(param.param));
        assign(value, source, param);
        // The parameters' texts, together with the section and title, form the key of the cache.
        asked.values << value.value().toString();
    }
    // Alarms of one trip mostly share their rule, target and documents: a section already run with the same values
    // gives its tables again without asking the server.
    const size_t first = alarm.tables.size();
    // A hit gives every table the earlier run added, followers' tables included, in the same
    // order.
    if (const auto known = m_known.find(asked); known != m_known.end()) {
        alarm.tables.insert(alarm.tables.end(), known->second.begin(), known->second.end());
        return;
    }
    result.open();

    Table table = section.layout == Layout::Pairs ? pairsTable(section, result) : rowsTable(section, result);
    table.title = title;
    table.empty = QString::fromUtf8(section.empty);
    alarm.tables.push_back(std::move(table));
    // The sections that follow a row read it from this result, which none of them runs again.
    for (int row = 0; row < result.recordCount(); ++row)
        for (const AlarmSection *follower : section.perRow)
            run(*follower, RowValues(result, row), alarm);
    // The slice from first covers this section's table and all that its followers added after it.
    m_known.emplace(std::move(asked), std::vector<Table>(alarm.tables.begin() + qsizetype(first), alarm.tables.end()));
}

Alarm AlarmDetails::describe(const RowValues &event)
{
    Alarm alarm;
    alarm.title = QStringLiteral("%1 — %2").arg(event.shown(QStringLiteral("DSEVENTO")).toUpper(),
                                                event.shown(QStringLiteral("DTEVT")));
    QStringList place;
    // Empty parts are skipped, so no separator appears twice or at an end.
    for (const char *field : {"REFERENCIA", "CIDADE", "NMALVO"})
        if (const QString text = event.shown(QLatin1String(field)); !text.isEmpty())
            place << text.toUpper();
    alarm.place = place.join(QStringLiteral(" · "));
    for (const AlarmSection *section : alarmSections())
        run(*section, event, alarm);
    return alarm;
}

} // namespace brevio::report
