/*
 * Checks and encodes the criteria bar's search fields. ValidateSearchCriteria reads the criteria
 * once and runs a fixed table of checks. It shows the first failing check's message and moves
 * focus to the field at fault. EncodeSearchCriteria writes the same criteria into the dataset
 * before it is opened.
 */
#include "search/criteriabar.h"

#include "controls/dateedit.h"
#include "controls/focus.h"
#include "controls/messages.h"
#include "data/tripnumber.h"
#include "data/values.h"
#include "search/criteria.h"

#include <QLineEdit>
#include <cmath>

namespace brevio {

namespace {
// Every check in the table below is evaluated up front, so this can be called on empty dates. An
// invalid date gives -1.
double days(const QDate &date) { return date.isValid() ? daysFromParts(date.year(), date.month(), date.day(), 0, 0, 0, 0) : -1; }
} // namespace

int CriteriaBar::DaysBetweenDates(double first, double second)
{
    constexpr qint64 msecsPerDay = 86'400'000;
    const qint64 a = std::llround(first * msecsPerDay);
    const qint64 b = std::llround(second * msecsPerDay);
    return int(std::abs(a - b) / msecsPerDay);
}

bool CriteriaBar::ValidateSearchCriteria()
{
    const SearchCriteria c = ReadSearchCriteria();
    const bool plate = c.plateGiven();
    struct Step {
        bool fails;
        const char *message;
        QWidget *focus;
    };
    // The first failing step is reported; the plate's steps are checked only when a plate is given.
    const Step steps[] = {
        {!c.tripGiven() && !plate, "A viagem ou a placa deve ser informada!", edtViagem},
        // The server would answer a number it cannot hold with an overflow error, in English.
        {c.tripGiven() && beyondTripNumbers(c.trip), "O número da viagem não pode passar de 2147483647!", edtViagem},
        {plate && !c.startGiven(), "A data inicial deve ser preenchida!", edtDataInicial},
        {plate && !c.endGiven(), "A data final deve ser preenchida!", edtDataFinal},
        {plate && c.start > c.end, "A data inicial não pode ser maior que a data final!", edtDataFinal},
        {plate && DaysBetweenDates(days(c.start), days(c.end)) > 31, "O limite de data é 31 dias!", edtDataInicial},
    };
    // This loop reports at most one message per search attempt.
    for (const Step &step : steps) {
        if (!step.fails)
            continue;
        // The messages contain accented letters, hence UTF-8.
        messages::showInformation(window(), QString::fromUtf8(step.message));
        focusIfPossible(step.focus);
        return false;
    }
    return true;
}

void CriteriaBar::EncodeSearchCriteria(TVantClientDataSet &dataSet) const
{
    encodeSearchCriteria(ReadSearchCriteria(), dataSet);
}

} // namespace brevio
