/*
 * Checks the front end's platform-independent logic with GoogleTest: reading and stepping spin
 * values, the timing of a held arrow, what one tick computes and writes, how the presenter drives
 * a form, and the help text. Most checks run a table of cases in a loop, with SCOPED_TRACE naming
 * the case that failed. Time is passed in as plain millisecond numbers, so nothing here sleeps or
 * needs a real timer. The presenter is driven through a fake view that logs what it is told, and
 * the tests compare that log entry by entry, so order matters as much as content.
 */
#include "arrow_repeat.h"
#include "fill_text.h"
#include "language.h"
#include "presenter.h"
#include "spin_rules.h"
#include "tick.h"
#include "usage_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Widens one char to one UTF-16 unit, which gives the same text only for ASCII; a multi-byte UTF-8
// character would come out as several wrong units.
std::u16string Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

TEST(SpinRules, TextReadsAsANumberOnlyWhenItIsOne) {
    struct TCase {
        std::string_view Text;
        std::optional<int> Value;
    };
    // INT_MAX and INT_MIN are the last values that still parse. One past either end gives no value
    // rather than a wrapped or clamped one, and so do a lone sign and spaces on either side.
    const TCase cases[] = {
        {"30", 30},
        {"0", 0},
        {"-5", -5},
        {"+7", 7},
        {"007", 7},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"1,5", std::nullopt},
        {"abc", std::nullopt},
        {" 4", std::nullopt},
        {"4 ", std::nullopt},
        {"--4", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(ParseSpinText(c.Text), c.Value);
        // The Windows field reads its text as UTF-16.
        EXPECT_EQ(ParseSpinText(std::u16string_view(Wide(c.Text))), c.Value);
    }
    // Digits of other scripts are no decimal digits here.
    EXPECT_EQ(ParseSpinText(std::u16string_view(u"\u0663\u0660")), std::nullopt);
}

TEST(SpinRules, ValuesAreHeldToTheRangeAndStepsStopAtItsEnds) {
    struct TCase {
        TSpinRange Range;
        int Value;
        int Steps;
        int Stepped;
    };
    // Steps is a signed count multiplied by the increment: 5 steps of 512 from 1024 would reach
    // 3584, and the range holds that to 1024. The last two rows add an increment of INT_MAX next
    // to the end of int, so the sum has to be formed in something wider than int before it is
    // limited.
    const TCase cases[] = {
        {{0, 100, 1}, 30, 1, 31},
        {{0, 100, 1}, 100, 1, 100},
        {{0, 100, 1}, 0, -1, 0},
        {{1800, 2800, 200}, 2600, 1, 2800},
        {{1800, 2800, 200}, 2800, 1, 2800},
        {{1800, 2800, 200}, 1800, -1, 1800},
        {{512, 1024, 512}, 512, 1, 1024},
        {{512, 1024, 512}, 1024, 5, 1024},
        {{3, 5, 1}, 2, 0, 3},  // a value written below the range comes up to it
        {{3, 5, 1}, 9, 0, 5},
        // Equal limits hold nothing back, yet nothing wraps past what an int holds.
        {{0, 0, 1}, 41, 1, 42},
        {{INT_MAX, INT_MAX, INT_MAX}, INT_MAX - 1, 1, INT_MAX},
        {{INT_MIN, INT_MIN, INT_MAX}, INT_MIN + 1, -1, INT_MIN},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Range.MinValue << ".." << c.Range.MaxValue << " by "
                                          << c.Range.Increment << ": " << c.Value << " + " << c.Steps);
        // With zero steps this is a plain clamp, which is how the two {3, 5, 1} rows bring 2 up to
        // 3 and 9 down to 5.
        EXPECT_EQ(StepSpin(c.Range, c.Value, c.Steps), c.Stepped);
    }
    // The value must stay 64 bits wide until it is compared: INT_MAX + 5 cut to 32 bits would turn
    // negative and clamp to 0 instead of 100.
    EXPECT_EQ(ClampSpin({0, 100, 1}, std::int64_t{INT_MAX} + 5), 100);
    EXPECT_EQ(ClampSpin({0, 100, 1}, -7), 0);
}

// The first flag is the up arrow and the second the down arrow, so at 100 the up arrow goes off
// and at 0 the down arrow does. Text that is no number leaves both on, and so do equal limits,
// because they hold nothing back.
TEST(SpinRules, AnArrowIsEnabledWhileItCanMoveTheValue) {
    const TSpinRange percent{0, 100, 1};
    EXPECT_EQ(ArrowsEnabled(percent, 30), (TArrowsEnabled{true, true}));
    EXPECT_EQ(ArrowsEnabled(percent, 100), (TArrowsEnabled{false, true}));
    EXPECT_EQ(ArrowsEnabled(percent, 0), (TArrowsEnabled{true, false}));
    EXPECT_EQ(ArrowsEnabled(percent, std::nullopt), (TArrowsEnabled{true, true}));
    EXPECT_EQ(ArrowsEnabled({5, 5, 1}, 5), (TArrowsEnabled{true, true}));
}

// One event fed to a held arrow, and the step it must give.
struct TEvent {
    enum { Press, Move, Release, Elapse, Cancel } Kind;
    std::int64_t NowMs = 0;  // Press and Elapse
    bool OnArrow = true;     // Move and Release; Press: the direction is up when true
    // The step expected from Release or Elapse. It stays 0 for the other kinds, since they return
    // nothing.
    int Step = 0;
};

// Feeds the events in order to a single arrow, so each one sees the state left by those before it.
// A script must end with a release or a cancel, because the arrow is expected to be idle
// afterwards with no step due.
void Replay(const char* name, const std::vector<TEvent>& events) {
    SCOPED_TRACE(name);
    TArrowRepeat arrow;
    int index = 0;
    for (const TEvent& e : events) {
        // The position counts from 0, so a failure tells which event of the script went wrong.
        SCOPED_TRACE(index++);
        int step = 0;
        switch (e.Kind) {
            case TEvent::Press:
                arrow.Press(e.OnArrow ? 1 : -1, e.NowMs);
                break;
            case TEvent::Move:
                arrow.Move(e.OnArrow);
                break;
            case TEvent::Release:
                step = arrow.Release(e.OnArrow);
                break;
            case TEvent::Elapse:
                step = arrow.Elapse(e.NowMs);
                break;
            case TEvent::Cancel:
                arrow.Cancel();
                break;
        }
        EXPECT_EQ(step, e.Step);
    }
    EXPECT_FALSE(arrow.Held());
    EXPECT_FALSE(arrow.NextDueMs());
}

TEST(ArrowRepeat, HeldArrowsStepOnTheirTimeAndOnceMoreOnRelease) {
    using E = TEvent;
    Replay("a click steps once, on release", {{E::Press, 0}, {E::Release, 0, true, 1}});
    Replay("released off the arrow: no step",
           {{E::Press, 0}, {E::Move, 0, false}, {E::Release, 0, false, 0}});
    Replay("the down arrow steps down", {{E::Press, 0, false}, {E::Release, 0, true, -1}});
    // Pressed at 1000, the first step is due at 1000 + 400 = 1400, hence nothing at 1399. That
    // step makes the next one due at 1500, hence nothing at 1499. Release adds its own step even
    // after repeats.
    Replay("nothing before 400 ms, then every 100 ms", {{E::Press, 1000},
                                                        {E::Elapse, 1399, true, 0},
                                                        {E::Elapse, 1400, true, 1},
                                                        {E::Elapse, 1499, true, 0},
                                                        {E::Elapse, 1500, true, 1},
                                                        {E::Elapse, 1600, true, 1},
                                                        {E::Release, 0, true, 1}});
    // Moving off does not end the hold: back on the arrow, the step at 500 comes without a fresh
    // 400 ms wait.
    Replay("off the arrow the time runs on without steps", {{E::Press, 0},
                                                            {E::Move, 0, false},
                                                            {E::Elapse, 400, true, 0},
                                                            {E::Move, 0, true},
                                                            {E::Elapse, 500, true, 1},
                                                            {E::Release, 0, true, 1}});
    // The next step is counted from the late call, 2000 + 100 = 2100, not from the missed schedule
    // of 400, 500 and so on, by which 2099 would already be overdue.
    Replay("a late timer gives one step, not the lost ones", {{E::Press, 0},
                                                              {E::Elapse, 2000, true, 1},
                                                              {E::Elapse, 2099, true, 0},
                                                              {E::Elapse, 2100, true, 1},
                                                              {E::Cancel}});
    Replay("cancelled: no step on release and none due",
           {{E::Press, 0}, {E::Cancel}, {E::Elapse, 1000, true, 0}, {E::Release, 0, true, 0}});
    // Had the second press been taken, the direction would be down and the first step due at 700,
    // so the up step at 400 shows that neither changed.
    Replay("a second press while held is ignored",
           {{E::Press, 0}, {E::Press, 300, false}, {E::Elapse, 400, true, 1}, {E::Release, 0, true, 1}});
}

TEST(ArrowRepeat, TheTimerIsToldWhenTheNextStepIsDue) {
    TArrowRepeat arrow;
    arrow.Press(1, 50);
    // 50 + 400.
    EXPECT_EQ(arrow.NextDueMs(), 450);
    EXPECT_TRUE(arrow.Sunken());
    arrow.Move(false);
    EXPECT_FALSE(arrow.Sunken());
    EXPECT_TRUE(arrow.Held());
    (void)arrow.Elapse(460);
    // 460 + 100: the interval runs from the call, not from the due time of 450, and the due time
    // moves on even though the pointer is off the arrow and no step was given.
    EXPECT_EQ(arrow.NextDueMs(), 560);
}

// Compares control names and texts as one ordered list, so a changed write order fails just as a
// changed text does. A result without text would show up as "(keeps)". The figures can be checked
// by hand: 1800 raised by 30 percent is 2340, and 4 times 260 is 1040.
TEST(Tick, TheDefaultsGiveTheWindowsFirstResultsInItsOrder) {
    const TTick tick = RunTick(TickInput(true, 30, 1800, 512));
    ASSERT_FALSE(tick.Unreal);
    EXPECT_EQ(tick.HttMultiplier, 4);
    std::vector<std::pair<std::string_view, std::string>> written;
    for (const TShownResult& shown : kTickWrites)
        written.emplace_back(shown.Control, std::string(tick.Text(shown.Field).value_or("(keeps)")));
    const std::vector<std::pair<std::string_view, std::string>> expected = {
        {"Label17", "2340 МГц"}, {"Label18", "215 МГц"},  {"Label11", "166 МГц"},
        {"CSpinEdit1", "4"},     {"Label19", "1040 МГц"}, {"Label21", "260 МГц"},
        {"Label12", "3-3-3-8"},  {"Label7", "Норма"},     {"Label8", "алюминиевый/боксовый кулер"},
        {"Label23", "3900+"},
    };
    EXPECT_EQ(written, expected);
}

// insert reports false for a duplicate, which catches a result or a control listed twice. The
// final size check catches a result that has no control at all.
TEST(Tick, EveryResultIsShownOnceInAControlOfItsOwn) {
    std::set<TResultField> fields;
    std::set<std::string_view> controls;
    for (const TShownResult& shown : kTickWrites) {
        EXPECT_TRUE(fields.insert(shown.Field).second) << InfoOf(shown.Field).Name;
        EXPECT_TRUE(controls.insert(shown.Control).second) << shown.Control;
    }
    EXPECT_EQ(fields.size(), kResultFields.size());
}

TEST(Tick, WhatTheResultLacksKeepsItsText) {
    struct TCase {
        const char* Name;
        TOverclockInput Input;
        bool Unreal;
        // The results that must come back without a text, so that their controls are left as they
        // were.
        std::set<TResultField> Kept;
    };
    std::set<TResultField> all;
    for (const TResultFieldInfo& info : kResultFields) all.insert(info.Field);
    const TCase cases[] = {
        {"a board with the 4x link", TickInput(false, 42, 1800, 512), false, {}},
        {"a cache with no rating", TickInput(true, 30, 1800, 768), false, {TResultField::Rating}},
        {"past every cooling", TickInput(true, 101, 1800, 512), false, {TResultField::Cooling}},
        {"unreal", TickInput(true, 141, 1800, 512), true, all},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TTick tick = RunTick(c.Input);
        EXPECT_EQ(tick.Unreal, c.Unreal);
        // Checked in both directions: a listed result that has a text fails, and so does an
        // unlisted one that lacks it.
        for (const TResultFieldInfo& info : kResultFields)
            EXPECT_EQ(!tick.Text(info.Field).has_value(), c.Kept.count(info.Field) == 1) << info.Name;
    }
    // The multiplier field gets the multiplier as computed; clamping it is the field's job.
    EXPECT_EQ(RunTick(TickInput(false, 42, 1800, 512)).HttMultiplier, 2);
}

// RunTick takes the calculation as an optional second argument, which lets a throwing one stand
// in. The exception must pass through as it is, not turn into an unreal result.
TEST(Tick, AFaultyCalculationReachesTheCaller) {
    const TCalculate faulty = [](const TOverclockInput&) -> TOverclockResult {
        throw std::runtime_error("fault");
    };
    EXPECT_THROW((void)RunTick(TickInput(true, 30, 1800, 512), faulty), std::runtime_error);
}

// A window as the presenter sees it: inputs to read, and a log of what it was told.
class TFakeView : public TFormView {
public:
    TOverclockInput Inputs = TickInput(true, 30, 1800, 512);
    // What ShowUnrealBox returns: true when the box is already closed by the time the call
    // returns, false when it stays open.
    bool BoxClosesOnReturn = false;
    bool BoxThrows = false;
    std::vector<std::string> Log;

    TOverclockInput ReadInputs() override { return Inputs; }
    // Writes the percentage back into Inputs as a real field would, so the next tick reads the
    // reset value unless a test sets it again.
    void ResetPercent(int Percent) override {
        Inputs.Percent = Percent;
        Log.push_back("percent " + std::to_string(Percent));
    }
    bool ShowUnrealBox(std::string_view Message) override {
        Log.push_back("box " + std::string(Message));
        // Thrown after logging, so the attempt to open the box still shows in the log.
        if (BoxThrows) throw std::runtime_error("no box");
        return BoxClosesOnReturn;
    }
    void SetMultiplier(std::int32_t Value) override { Log.push_back("CSpinEdit1 " + std::to_string(Value)); }
    void SetResult(std::size_t Place, std::string_view Text) override {
        // Place is an index into kTickWrites; at() throws on one out of range instead of reading
        // past the table.
        Log.push_back(std::string(kTickWrites.at(Place).Control) + " " + std::string(Text));
    }
};

TEST(WindowTick, ARealResultIsWrittenInTheWindowsOrder) {
    TFakeView view;
    TFormPresenter presenter;
    presenter.Tick(view);
    const std::vector<std::string> expected = {
        "Label17 2340 МГц", "Label18 215 МГц",  "Label11 166 МГц",
        "CSpinEdit1 4",     "Label19 1040 МГц", "Label21 260 МГц",
        "Label12 3-3-3-8",  "Label7 Норма",     "Label8 алюминиевый/боксовый кулер",
        "Label23 3900+",
    };
    EXPECT_EQ(view.Log, expected);
}

TEST(WindowTick, AnUnrealOverclockResetsThePercentageAndOpensOneBoxAtATime) {
    struct TCase {
        const char* Name;
        bool ClosesOnReturn;
        std::vector<std::string> SecondTick;  // while the percentage is unreal again
    };
    const std::string box = "box " + std::string(UnrealMessage());
    const TCase cases[] = {
        // A box with a loop of its own is closed when the next tick comes: it opens again.
        {"closed on return", true, {"percent 30", box}},
        // A box that stays open is not opened a second time.
        {"left open", false, {"percent 30"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFakeView view;
        view.BoxClosesOnReturn = c.ClosesOnReturn;
        view.Inputs = TickInput(true, 141, 1800, 512);
        TFormPresenter presenter;
        presenter.Tick(view);
        // The percentage is reset before the box opens, so the inputs are already real again while
        // the box is up. No results are written on an unreal tick.
        EXPECT_EQ(view.Log, (std::vector<std::string>{"percent 30", box}));
        view.Log.clear();
        // The first tick put the percentage back to 30; without this the second tick would be a
        // real one and write results instead.
        view.Inputs.Percent = 141;
        presenter.Tick(view);
        EXPECT_EQ(view.Log, c.SecondTick);
        // Once the window says it closed, the next unreal tick opens it again.
        presenter.UnrealBoxClosed();
        view.Log.clear();
        view.Inputs.Percent = 141;
        // In the "closed on return" case UnrealBoxClosed came with no box open, and that must
        // change nothing.
        presenter.Tick(view);
        EXPECT_EQ(view.Log, (std::vector<std::string>{"percent 30", box}));
    }
}

// The exception reaches the caller, but the open mark must not outlive it: a box still counted as
// open would keep later unreal ticks from showing one.
TEST(WindowTick, ABoxThatFailsToOpenLeavesNoneCountedOpen) {
    TFakeView view;
    view.Inputs = TickInput(true, 141, 1800, 512);
    view.BoxThrows = true;
    TFormPresenter presenter;
    EXPECT_THROW(presenter.Tick(view), std::runtime_error);
    EXPECT_FALSE(presenter.UnrealBoxOpen());
}

}  // namespace

TEST(Usage, TheHelpNamesTheProgramTheSummaryAndEachOptionInOneColumn) {
    const std::string help = UsageText("razg");
    // rfind from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(help.rfind("Usage: razg [options]\n", 0), 0u) << help;
    EXPECT_NE(help.find(Text(TText::HelpSummary)), std::string::npos) << help;
    // npos means no column is known yet; the first option sets it and the later ones are compared
    // with it.
    std::size_t column = std::string::npos;
    for (const TUsageOption& option : kUsageOptions) {
        // The spaces around the names keep a match from ending inside a longer option name.
        const std::string names = "  " + UsageNames(option) + " ";
        const std::size_t at = help.find(names);
        ASSERT_NE(at, std::string::npos) << names << " in\n" << help;
        // The start of the option's line, from which the column is measured. On the very first
        // line rfind gives npos, and adding 1 wraps it to 0.
        const std::size_t line = help.rfind('\n', at) + 1;
        // The placeholder has to be filled as the help fills it, or the search would look for a
        // literal {codes}. Searching from the names onward finds the text that follows them, not
        // an earlier equal one.
        const std::string said = Fill(option.Text, {{"codes", LanguageCodes()}});
        const std::size_t text = help.find(said, at);
        ASSERT_NE(text, std::string::npos) << said;
        if (column == std::string::npos) column = text - line;
        EXPECT_EQ(text - line, column) << "the texts start in one column";
    }
    EXPECT_EQ(help.back(), '\n');
    EXPECT_NE(help.find("\n  -h, --help "), std::string::npos) << help;
    EXPECT_NE(help.find("\n  --lang <LANG> "), std::string::npos) << help;
    // --lang offers every language the build has: its codes are not written in a text.
    EXPECT_NE(help.find(LanguageCodes()), std::string::npos) << help;
    EXPECT_EQ(help.find("{codes}"), std::string::npos) << help;
}
