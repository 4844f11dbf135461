// The quick check: open, add and close in one press, the reset after a
// failed step, and a raised message that ends it at once.
#include "check_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace fake_utility;
using Names = std::vector<std::string>;

// These are the call sequences of the separate steps; each step opens and closes its own session.
// The open's two set_value calls carry the customer name and INN.
const Names kOpen = {"talvimar_set_logfile", "talvimar_opensession", "talvimar_set_value",
                     "talvimar_set_value",   "talvimar_opencheck",   "talvimar_closesession"};
const Names kAdd = {"talvimar_set_logfile", "talvimar_opensession", "talvimar_addgoods", "talvimar_closesession"};
const Names kClose = {"talvimar_set_logfile", "talvimar_opensession", "talvimar_closecheck", "talvimar_closesession"};
const Names kReset = {"talvimar_set_logfile", "talvimar_opensession", "talvimar_resetcheck", "talvimar_closesession"};

// Concatenates the sequences in the given order, keeping duplicates.
Names Joined(std::initializer_list<Names> parts) {
    Names all;
    for (const Names& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

using QuickCheckTest = CheckTest;

// Button14 runs open, add and close. When a step fails the remaining steps are skipped and a reset
// runs in a session of its own. FLastResult is 0 after a successful reset, and 2006 when the
// reset's session fails too.
TEST_F(QuickCheckTest, StepsAndTheResetOfAFailedOne) {
    // A session that fails to open leaves only these two calls; no closesession follows.
    const Names kSessionOnly = {"talvimar_set_logfile", "talvimar_opensession"};
    const struct {
        const char* fails;  // function scripted to fail, or null
        Names calls;
        int32_t last_result;  // of the reset, when it ran
    } cases[] = {
        {nullptr, Joined({kOpen, kAdd, kClose}), 0},
        {"talvimar_opencheck", Joined({kOpen, kReset}), 0},
        {"talvimar_addgoods", Joined({kOpen, kAdd, kReset}), 0},
        {"talvimar_closecheck", Joined({kOpen, kAdd, kClose, kReset}), 0},
        // The open's session fails, and so does the reset's.
        {"talvimar_opensession", Joined({kSessionOnly, kSessionOnly}), 2006},
    };
    for (const auto& c : cases) {
        // Reset also drops the failure scripted for the previous case, so each case fails only its
        // own function.
        fake_.Reset();
        // The controls are enabled beforehand because the open disables them. In the opensession
        // case the open never gets that far.
        Form().SetAgentControlsEnabled(true);
        Form().Edit18.SetText(L"2000");
        if (c.fails)
            fake_.ScriptResult(c.fails, 2006);
        ScriptPosition(1, 100);
        Press(Form().Button14);
        const char* what = c.fails ? c.fails : "no failure";
        EXPECT_EQ(fake_.CallNames(), c.calls) << what;
        // Enabled by the close or by the reset.
        EXPECT_EQ(AgentControlsEnabled(), 1) << what;
        EXPECT_EQ(Form().FLastResult, c.last_result) << what;
    }
    EXPECT_TRUE(boxes_.empty());
}

// The close runs with the print wait set by its add: the field's 2000 plus 1500 for one position
// gives 3500. The open used the field's 2000, and the close leaves 3500 in place.
TEST_F(QuickCheckTest, CloseRunsWithThePrintWaitOfItsAdd) {
    Form().Edit18.SetText(L"2000");
    ScriptPosition(1, 100);
    Press(Form().Button14);
    const int close = fake_.Find("talvimar_closecheck");
    ASSERT_GE(close, 0);
    EXPECT_EQ(Conn(close, kConnTimeout), "3500");
    EXPECT_EQ(Conn(fake_.Find("talvimar_opencheck"), kConnTimeout), "2000");
    EXPECT_EQ(Form().FPrintWait, 3500);
}

// A message raised by a field check ends the quick check at once, and no reset follows. A bad
// price stops it after the open, and an empty Edit13 stops it after the add. A supplier INN of
// "-1" stops it inside the open's session, which still closes before any set_value call.
TEST_F(QuickCheckTest, RaisedMessageEndsItWithoutReset) {
    const struct {
        const char* what;
        TEdit TForm1::*edit;
        const wchar_t* text;
        Names calls;
        const wchar_t* shown;
    } cases[] = {
        {"price not a number", &TForm1::Edit7, L"десять", kOpen, L"Значение \"Цена\" должно быть числовое."},
        {"sum not a number", &TForm1::Edit13, L"", Joined({kOpen, kAdd}),
         L"Значение \"Безналичными\" должно быть числовое."},
        {"supplier's INN not digits",
         &TForm1::Edit35,
         L"-1",
         {"talvimar_set_logfile", "talvimar_opensession", "talvimar_closesession"},
         L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр."},
    };
    for (const auto& c : cases) {
        fake_.Reset();
        boxes_.clear();
        Form().SetAgentControlsEnabled(true);
        // Valid agent values and agent type 5 are set so that only the field overridden below
        // fails.
        FillValidAgentEdits();
        ChooseAgentType(5);
        Form().Edit7.SetText(L"1");
        Form().Edit13.SetText(L"0");
        (Form().*c.edit).SetText(c.text);
        Press(Form().Button14);
        EXPECT_EQ(fake_.CallNames(), c.calls) << c.what;
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{c.shown}) << c.what;
    }
}

// A ticked CheckBox1 with a blank contact is refused before set_logfile, so the fake records no
// call at all.
TEST_F(QuickCheckTest, ContactRuleStopsBeforeAnyLibraryCall) {
    Form().CheckBox1.SetChecked(true);
    Form().Edit11.SetText(L" ");
    Press(Form().Button14);
    EXPECT_EQ(fake_.CallCount(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"При расчетах в интернет заполнить Email или телефон абонента."});
}

}  // namespace
