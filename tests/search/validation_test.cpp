/*
 * Checks the search criteria before anything is sent: each case fills the trip, plate and date
 * editors and presses Enter. A case without a message must raise no validation message and send
 * exactly one search. Otherwise exactly that one message is shown, nothing is sent, the busy
 * cursor is gone and focus sits on the named editor. Boxes that are not validation messages are
 * ignored, so a "no events" reply cannot fail a passing case.
 */
#include "searchfixture.h"

namespace brevio::test {
namespace {

struct ValidationCase {
    const char *name;
    const char *trip;
    const char *plate;
    QDate start, end;
    const char *message; ///< nullptr: the criteria pass and the search reaches the server
    // The object name of the widget that must hold focus after the message; unused when message is
    // null.
    const char *focus;
};

// Google Test prints a failing parameter by its case name instead of its raw bytes.
void PrintTo(const ValidationCase &c, std::ostream *os) { *os << c.name; }

class Validation : public SearchTest, public ::testing::WithParamInterface<ValidationCase> {};

TEST_P(Validation, FirstFailingCheckIsReportedAndTheSearchEnds)
{
    const ValidationCase &c = GetParam();
    start();
    enter(QString::fromUtf8(c.trip), QString::fromUtf8(c.plate), c.start, c.end);
    pressEnter();

    QStringList shown;
    // Messages outside validationMessages, such as the empty-result box, are filtered out.
    for (const QString &text : boxes->texts())
        if (validationMessages.contains(text))
            shown << text;
    if (!c.message) {
        EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        EXPECT_EQ(searches().size(), 1u);
        return;
    }
    EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(searches().empty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The window's focus widget: the box may still be handing the activation back.
    QWidget *focus = find<QWidget>(QString::fromLatin1(c.focus));
    QWidget *focused = window->focusWidget();
    // A child of the named editor also counts as focused.
    EXPECT_TRUE(focused == focus || focus->isAncestorOf(focused))
        << "focus on " << (focused ? focused->objectName().toStdString() : "nothing");
}

// Shared start date for the date-range cases.
const QDate march1(2026, 3, 1);

// 2147483647 is the largest int; leading zeros do not count towards the limit. 1 March to 1 April
// spans 31 days and passes; 2 April makes 32. 15 December to 16 January is also 32 days, across
// the year. A start after the end focuses the end date, while a range that is too long focuses the
// start date.
INSTANTIATE_TEST_SUITE_P(
    Cases, Validation,
    ::testing::Values(
        ValidationCase{"NothingGiven", "", "", {}, {}, "A viagem ou a placa deve ser informada!", "edtViagem"},
        ValidationCase{"TripOnly", "4711", "", {}, {}, nullptr, nullptr},
        ValidationCase{"LargestTripNumber", "2147483647", "", {}, {}, nullptr, nullptr},
        ValidationCase{"LeadingZerosCountForNothing", "0002147483647", "", {}, {}, nullptr, nullptr},
        ValidationCase{"TripBeyondEveryTripNumber", "2147483648", "", {}, {}, "O número da viagem não pode passar de 2147483647!",
                       "edtViagem"},
        ValidationCase{"TwentyDigitTrip", "12345678901234567890", "", {}, {},
                       "O número da viagem não pode passar de 2147483647!", "edtViagem"},
        ValidationCase{"PlateWithoutDates", "", "abc1d23", {}, {}, "A data inicial deve ser preenchida!", "edtDataInicial"},
        ValidationCase{"PlateWithStartOnly", "", "abc1d23", march1, {}, "A data final deve ser preenchida!", "edtDataFinal"},
        ValidationCase{"OnePlatePositionCountsAsAPlate", "", "a", {}, {}, "A data inicial deve ser preenchida!",
                       "edtDataInicial"},
        ValidationCase{"StartAfterEnd", "", "abc1d23", march1.addDays(1), march1,
                       "A data inicial não pode ser maior que a data final!", "edtDataFinal"},
        ValidationCase{"EqualDates", "", "abc1d23", march1, march1, nullptr, nullptr},
        ValidationCase{"ThirtyOneDays", "", "abc1d23", march1, QDate(2026, 4, 1), nullptr, nullptr},
        ValidationCase{"ThirtyTwoDays", "", "abc1d23", march1, QDate(2026, 4, 2), "O limite de data é 31 dias!",
                       "edtDataInicial"},
        ValidationCase{"ThirtyTwoDaysAcrossAYear", "", "abc1d23", QDate(2025, 12, 15), QDate(2026, 1, 16),
                       "O limite de data é 31 dias!", "edtDataInicial"}),
    [](const ::testing::TestParamInfo<ValidationCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace brevio::test
