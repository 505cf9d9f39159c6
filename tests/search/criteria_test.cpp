/*
 * Checks the search window's criterion editors through simulated keys, mouse clicks and clipboard
 * use: what the trip and plate editors accept, how an overlong trip is reported, and how typing
 * into one criterion enables or disables the others. Each test starts the window with start and
 * reaches the editors through the fixture's accessors. Message boxes are read from the fixture's
 * box recorder.
 */
#include "searchfixture.h"

#include <QClipboard>
#include <QSignalSpy>

namespace brevio::test {
namespace {

using Criteria = SearchTest;

TEST_F(Criteria, TripEditorTakesDigitsAndCommasAndLeavesPasteUnfiltered)
{
    start();
    // Only digits and commas are kept. The letter, blank, semicolon, minus and dot of 12a ;-.3,4
    // are dropped, leaving 123,4.
    type(trip(), QStringLiteral("12a ;-.3,4"));
    // Key events with no key code carry non-ASCII text, a zero-width space among them, and none of
    // it is accepted.
    for (const QString &text : {QStringLiteral("é"), QStringLiteral("€"), QStringLiteral("😀"), QStringLiteral("\u200B")})
        QTest::sendKeyEvent(QTest::Click, trip(), Qt::Key_unknown, text, Qt::NoModifier);
    EXPECT_EQ(trip()->text(), QStringLiteral("123,4"));

    // Ctrl+A types nothing but selects the whole text.
    QTest::keyClick(trip(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(trip()->text(), QStringLiteral("123,4"));
    EXPECT_EQ(trip()->selectedText(), QStringLiteral("123,4"));
    QTest::keyClick(trip(), Qt::Key_End);

    // Ctrl+Z and Ctrl+Backspace are refused like any other character: no undo, no word deleted.
    QTest::keyClick(trip(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(trip(), Qt::Key_Backspace, Qt::ControlModifier);
    // The 5 lands at the end, showing that the refused shortcuts changed neither the text nor the
    // cursor.
    QTest::keyClick(trip(), Qt::Key_5);
    EXPECT_EQ(trip()->text(), QStringLiteral("123,45"));

    // Backspace, Ctrl+X, Ctrl+C and Ctrl+V work; pasted text is taken as it is.
    QTest::keyClick(trip(), Qt::Key_Backspace);
    QTest::keyClick(trip(), Qt::Key_Home);
    // Shift+Right from Home selects the first character, so Ctrl+X cuts 1 and leaves 23,4.
    QTest::keyClick(trip(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(trip(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(trip()->text(), QStringLiteral("23,4"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1"));
    QTest::keyClick(trip(), Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(trip(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("23,4"));
    QApplication::clipboard()->setText(QStringLiteral("7 viagem"));
    QTest::keyClick(trip(), Qt::Key_End);
    QTest::keyClick(trip(), Qt::Key_V, Qt::ControlModifier);
    // The pasted 7 viagem keeps its blank and letters, which typing would have dropped.
    EXPECT_EQ(trip()->text(), QStringLiteral("23,47 viagem"));

    // The editor has no length limit.
    trip()->clear();
    // All 40,000 pasted characters arrive, none cut off.
    QApplication::clipboard()->setText(QString(40'000, u'9'));
    QTest::keyClick(trip(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(trip()->text().size(), 40'000);
}

TEST_F(Criteria, AnOverlongTripIsReportedInABoxThatFitsTheScreen)
{
    start();
    // Not a number beyond the trip numbers, which the window refuses itself: text the server is left to refuse.
    QApplication::clipboard()->setText(QString(5'000, u'9') + QStringLiteral(",5"));
    trip()->setFocus();
    QTest::keyClick(trip(), Qt::Key_V, Qt::ControlModifier);
    pressEnter();
    ASSERT_EQ(boxes->boxes().size(), 1u);
    const SeenBox &box = boxes->boxes()[0];
    // Despite the long text, the box must fit within the primary screen's available area.
    const QSize screen = QGuiApplication::primaryScreen()->availableSize();
    EXPECT_LE(box.size.width(), screen.width());
    EXPECT_LE(box.size.height(), screen.height());
    EXPECT_TRUE(box.text.contains(QStringLiteral(" caracteres) "))) << box.text.toStdString();
}

TEST_F(Criteria, PlateEditorFollowsItsMaskInUpperCase)
{
    start();
    // Underscores mark the empty positions and the dash is fixed: three positions, a dash, then
    // four more.
    EXPECT_EQ(plate()->displayText(), QStringLiteral("___-____"));
    type(plate(), QStringLiteral("abc"));
    EXPECT_EQ(plate()->displayText(), QStringLiteral("ABC-____"));
    QTest::keyClicks(plate(), QStringLiteral("1d23"));
    EXPECT_EQ(plate()->displayText(), QStringLiteral("ABC-1D23"));
}

TEST_F(Criteria, PlateEditorRefusesWhatDoesNotFitThePositionUnderTheCursor)
{
    struct Case {
        int clickAt; // position clicked into
        const char *keys;
        const char *shown;
        bool given;
    };
    // Position 4 is the first after the dash and takes a digit. The last case shows that position
    // 5 takes a letter, X, and position 6 a digit. A refused key does not move the cursor on.
    const Case cases[] = {
        {4, "abc1d23", "___-1D23", true}, // letters do not fit the first digit: refused, not moved on
        {0, "1234", "___-____", false},   // nor digits the letters
        {0, "abc-1d23", "ABC-1D23", true},
        {0, "abcd", "ABC-____", true},
        {0, "ab1c", "ABC-____", true},
        {0, "abc12", "ABC-12__", true},
        {5, "x7", "___-_X7_", true},
    };
    start();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        plate()->clear();
        activate();
        // The cursor rectangle of the target position is read first. The cursor is then reset to 0
        // so that only the click can put it there.
        plate()->setCursorPosition(c.clickAt);
        const QPoint at = plate()->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        plate()->setCursorPosition(0);
        QTest::mouseClick(plate(), Qt::LeftButton, {}, at);
        ASSERT_EQ(plate()->cursorPosition(), c.clickAt);
        QTest::keyClicks(plate(), QString::fromLatin1(c.keys));
        EXPECT_EQ(plate()->displayText(), QString::fromLatin1(c.shown));
        // Any filled plate position disables the trip editor, and a plate left empty keeps it
        // enabled.
        EXPECT_EQ(trip()->isEnabled(), !c.given) << "the trip editor is disabled exactly when a plate is given";
    }

    // Only plain letters make a plate.
    plate()->clear();
    plate()->setCursorPosition(0);
    // ç is refused although it is a letter; only plain A to Z letters are taken.
    QTest::sendKeyEvent(QTest::Click, plate(), Qt::Key_unknown, QStringLiteral("ç"), Qt::NoModifier);
    EXPECT_EQ(plate()->displayText(), QStringLiteral("___-____"));

    // Pasted text goes in as if typed.
    for (const auto &[pasted, shown] : {std::pair{"1234", "___-____"}, std::pair{"abc1d23", "ABC-1D23"}}) {
        plate()->clear();
        plate()->setCursorPosition(0);
        QApplication::clipboard()->setText(QString::fromLatin1(pasted));
        // Pasted digits at position 0 are refused just as typed ones are.
        QTest::keyClick(plate(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(plate()->displayText(), QString::fromLatin1(shown)) << pasted;
    }
}

TEST_F(Criteria, EnabledStatesFollowWhatIsTyped)
{
    struct State {
        bool trip, plate, dates, ruleTab;
    };
    auto state = [this] {
        auto *tabs = find<QTabWidget>(QStringLiteral("pgcInformacoes"));
        // dates is true only when both date editors are enabled. ruleTab reads the enabled state
        // of the tab holding tabInformacaoRegra.
        return State{trip()->isEnabled(), plate()->isEnabled(),
                     startDate()->isEnabled() && endDate()->isEnabled(),
                     tabs->isTabEnabled(tabs->indexOf(find<QWidget>(QStringLiteral("tabInformacaoRegra"))))};
    };
    auto expectState = [&](State expected, const char *when) {
        const State s = state();
        EXPECT_EQ(s.trip, expected.trip) << when;
        EXPECT_EQ(s.plate, expected.plate) << when;
        EXPECT_EQ(s.dates, expected.dates) << when;
        EXPECT_EQ(s.ruleTab, expected.ruleTab) << when;
    };

    start();
    // No search is run in this test, so the rule tab stays disabled throughout.
    expectState({true, true, true, false}, "nothing typed");
    type(trip(), QStringLiteral("7"));
    // A trip disables the plate and both dates.
    expectState({true, false, false, false}, "one digit in the trip");
    QTest::keyClick(trip(), Qt::Key_Backspace);
    expectState({true, true, true, false}, "the digit deleted");

    // Blanks that reached the trip editor by pasting are no trip.
    QApplication::clipboard()->setText(QStringLiteral("  "));
    QTest::keyClick(trip(), Qt::Key_V, Qt::ControlModifier);
    // Two pasted blanks count as no trip. The two Backspaces then empty the editor for the plate
    // step.
    expectState({true, true, true, false}, "blanks pasted into the trip");
    QTest::keyClick(trip(), Qt::Key_Backspace);
    QTest::keyClick(trip(), Qt::Key_Backspace);

    type(plate(), QStringLiteral("K"));
    // A plate disables only the trip editor; the dates stay enabled.
    expectState({false, true, true, false}, "one plate position");
    QTest::keyClick(plate(), Qt::Key_Backspace);
    expectState({true, true, true, false}, "the plate emptied");

    // A single date given through enter disables the trip editor but leaves the plate and dates
    // enabled.
    enter({}, {}, QDate(2026, 3, 1));
    expectState({false, true, true, false}, "one date");
}

TEST_F(Criteria, WithoutADomainShownNoCriterionCanBeTyped)
{
    // With start(false) the trip, plate and both date editors are all disabled.
    start(false);
    for (QWidget *editor : {static_cast<QWidget *>(trip()), static_cast<QWidget *>(plate()),
                            static_cast<QWidget *>(startDate()), static_cast<QWidget *>(endDate())})
        EXPECT_FALSE(editor->isEnabled()) << editor->objectName().toStdString();
}

} // namespace
} // namespace brevio::test
