/*
 * Builds the report's header as pairs of label and value. Each entry of headerLines pairs a label
 * with a function that reads a HeaderSources bundle of the subject, the event list and the alarm
 * count, and headerFacts calls them in table order. Two helpers work values out of the list's
 * visible rows: the distinct codes of a field and the span of the event dates.
 */
#include "report/reportparts.h"

#include "data/clientdataset.h"
#include "data/fieldvalue.h"
#include "data/values.h"
#include "report/rowvalues.h"

#include <QLocale>
#include <set>

namespace brevio::report {

namespace {

// The three values are bundled so each header line can be a plain function pointer: the lambdas in
// headerLines capture nothing.
struct HeaderSources {
    const ReportSubject &subject;
    const TVantClientDataSet &events;
    int alarms;
};

/// Every value of a whole-number field that the rows hold, each once, in ascending order.
QString distinctCodes(const TVantClientDataSet &events, const char *field)
{
    // The set drops repeats and sorts, so codes 12, 7, 12 give "7, 12". Null values are skipped,
    // and each value is truncated to a whole number.
    std::set<qint64> codes;
    const int index = events.fieldByName(QLatin1String(field)).index();
    // The loop walks the rows the list shows, and storageRow maps each one to where the column
    // stores it.
    for (int row = 0; row < events.recordCount(); ++row)
        if (const std::optional<double> code = events.column(index).numberAt(events.storageRow(row)))
            codes.insert(qint64(*code));
    QStringList texts;
    for (const qint64 code : codes)
        texts << QString::number(code);
    return texts.join(QStringLiteral(", "));
}

/// The first and the last moment of the events, as the list shows them.
QString period(const TVantClientDataSet &events)
{
    const int index = events.fieldByName(QStringLiteral("DTEVT")).index();
    std::optional<double> first, last;
    for (int row = 0; row < events.recordCount(); ++row)
        if (const std::optional<double> at = events.column(index).numberAt(events.storageRow(row))) {
            // On the first date, value_or yields that date itself, so first and last start from
            // real values.
            first = std::min(first.value_or(*at), *at);
            last = std::max(last.value_or(*at), *at);
        }
    // When no row has a date, the value is empty.
    if (!first)
        return {};
    return QStringLiteral("%1 a %2").arg(valueText(dateTimeFromDays(*first)), valueText(dateTimeFromDays(*last)));
}

struct HeaderLine {
    const char *label;
    QString (*value)(const HeaderSources &);
};

// Entries appear in the header in this order.
const HeaderLine headerLines[] = {
    {"Domínio", [](const HeaderSources &s) { return s.subject.domain; }},
    {"Pesquisa", [](const HeaderSources &s) { return s.subject.search; }},
    {"Veículo (código)", [](const HeaderSources &s) { return distinctCodes(s.events, "CDVEIC"); }},
    {"Cliente (código)", [](const HeaderSources &s) { return distinctCodes(s.events, "CDCLI"); }},
    {"Período dos eventos", [](const HeaderSources &s) { return period(s.events); }},
    {"Eventos", [](const HeaderSources &s) {
         // Both counts use the default locale's number format.
         return QStringLiteral("%1, dos quais %2 com não conformidade (alarmes)")
             .arg(QLocale().toString(s.events.recordCount()), QLocale().toString(s.alarms));
     }},
    // The wall clock's reading, never moved through a time zone.
    {"Gerado em", [](const HeaderSources &s) { return s.subject.producedAt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }},
    {"Gerado por", [](const HeaderSources &s) { return s.subject.user; }},
    {"Versão do programa", [](const HeaderSources &) { return QStringLiteral("Brevio " BREVIO_VERSION); }},
};

} // namespace

std::vector<Fact> headerFacts(const ReportSubject &subject, const TVantClientDataSet &events, int alarms)
{
    const HeaderSources sources{subject, events, alarms};
    std::vector<Fact> facts;
    for (const HeaderLine &line : headerLines)
        facts.push_back({QString::fromUtf8(line.label), line.value(sources)});
    return facts;
}

} // namespace brevio::report
