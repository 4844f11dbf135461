// The close of a check on either page: the five sums, the texts, the print
// wait as time-out and the agent controls of page "Чек".
#include "check_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace fake_utility;
using Names = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

struct ClosePage {
    const char* name;
    TButton TForm1::*close;
    // cash, cashless, prepayment, credit, counter-provision
    TEdit TForm1::*sums[5];  // cash, cashless, prepayment, credit, counter-provision
    // The other page's sum edits; each test fills them with invalid text to show that closing this
    // page never reads them.
    TEdit TForm1::*other_sums[5];
    bool sends_texts;  // the contact and the extra information of page "Чек"
};

const ClosePage kPages[] = {
    {"Чек",
     &TForm1::Button7,
     {&TForm1::Edit12, &TForm1::Edit13, &TForm1::Edit14, &TForm1::Edit15, &TForm1::Edit16},
     {&TForm1::Edit20, &TForm1::Edit21, &TForm1::Edit22, &TForm1::Edit23, &TForm1::Edit24},
     true},
    {"Коррекция",
     &TForm1::Button13,
     {&TForm1::Edit20, &TForm1::Edit21, &TForm1::Edit22, &TForm1::Edit23, &TForm1::Edit24},
     {&TForm1::Edit12, &TForm1::Edit13, &TForm1::Edit14, &TForm1::Edit15, &TForm1::Edit16},
     false},
};

using CheckCloseTest = CheckTest;

TEST_F(CheckCloseTest, FiveSumsOfItsPageInKopecks) {
    // The comma is the decimal separator: "0,5" gives 50 kopecks, "1e3" gives 100000, and
    // "922337203685477,58" gives 92233720368547758.
    const wchar_t* const texts[5] = {L"10", L"0,5", L"1e3", L"-1", L"922337203685477,58"};
    const char* const kopecks[5] = {"1000", "50", "100000", "-100", "92233720368547758"};
    for (const ClosePage& page : kPages) {
        fake_.Reset();
        Form().Memo2.Lines.Clear();
        for (int i = 0; i < 5; ++i) {
            (Form().*page.sums[i]).SetText(texts[i]);
            (Form().*page.other_sums[i]).SetText(L"x");  // not read
        }
        Form().Edit11.SetText(L"покупатель@почта.рф");
        Form().Edit17.SetText(L"Доп. текст");
        Form().FPrintWait = 9000;
        fake_.ScriptOut("talvimar_opensession", 1, "9");
        Press(Form().*page.close);
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_closecheck",
                                            "talvimar_closesession"}))
            << page.name;
        // talvimar_closecheck receives the session handle, the contact, the five sums in order,
        // the extra text, and an output area of kAreaBytes zeros; page "Коррекция" sends both
        // texts empty.
        std::vector<std::string> close = {"9", page.sends_texts ? u8"покупатель@почта.рф" : ""};
        close.insert(close.end(), kopecks, kopecks + 5);
        close.push_back(page.sends_texts ? u8"Доп. текст" : "");
        close.push_back(std::string(kAreaBytes, '\0'));
        for (size_t k = 0; k < close.size(); ++k)
            EXPECT_EQ(Own(2, static_cast<int>(k) + 1), close[k]) << page.name << ", closecheck argument " << k + 1;
        EXPECT_EQ(Own(3, 1), "9") << page.name;
        // Starts at call 1, which skips talvimar_set_logfile; every later call must carry
        // FPrintWait as its time-out.
        for (int i = 1; i < fake_.CallCount(); ++i)
            EXPECT_EQ(Conn(i, kConnTimeout), "9000") << page.name << ", " << fake_.CallName(i);
        EXPECT_EQ(Log(), Lines{L"(0) Операция успешно завершена"}) << page.name;
        EXPECT_EQ(Form().FPrintWait, 9000) << page.name;
        // Puts valid numbers back into the edits this page had marked with "x".
        for (TEdit TForm1::*sum : page.other_sums)
            (Form().*sum).SetText(L"0");
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(CheckCloseTest, SumChecksInTheirOrder) {
    const wchar_t* const labels[] = {L"Наличные", L"Безналичными", L"Зачетом аванса", L"В кредит",
                                     L"Встречным предоставлением"};
    for (const ClosePage& page : kPages) {
        for (TEdit TForm1::*sum : page.sums)
            (Form().*sum).SetText(L"1.0");  // not the user's separator
        Form().Edit2.SetText(L"");
        for (int i = 0; i < 5; ++i) {
            boxes_.clear();
            Press(Form().*page.close);
            EXPECT_EQ(BoxTexts(), Lines{L"Значение \"" + std::wstring(labels[i]) + L"\" должно быть числовое."})
                << page.name;
            (Form().*page.sums[i]).SetText(L"1,0");
        }
        // Then the connection fields.
        boxes_.clear();
        // With all sums valid, the empty TCP port (Edit2) fails next, and no library call is made.
        Press(Form().*page.close);
        EXPECT_EQ(BoxTexts(), Lines{L"Значение \"Порт TCP\" должно быть числовое."}) << page.name;
        EXPECT_EQ(fake_.CallCount(), 0) << page.name;
        Form().Edit2.SetText(L"49152");
    }
}

TEST_F(CheckCloseTest, SuccessfulCloseEnablesTheAgentControls) {
    const struct {
        const char* fails;  // function scripted to fail, or null
        int enabled;
        size_t closes;  // calls of talvimar_closecheck
    } cases[] = {{nullptr, 1, 1}, {"talvimar_closecheck", 0, 1}, {"talvimar_opensession", 0, 0}};
    for (const ClosePage& page : kPages) {
        for (const auto& c : cases) {
            const std::string what = std::string(page.name) + ", " + (c.fails ? c.fails : "success");
            fake_.Reset();
            // Button6 opens a sales check, which disables the agent controls.
            Press(Form().Button6);  // a sales open disables them
            ASSERT_EQ(AgentControlsEnabled(), 0) << what;
            if (c.fails)
                fake_.ScriptResult(c.fails, 2001);
            Press(Form().*page.close);
            // Only a fully successful close enables them again.
            EXPECT_EQ(AgentControlsEnabled(), c.enabled) << what;
            EXPECT_EQ(Form().FLastResult, c.fails ? 2001 : 0) << what;
            EXPECT_EQ(FindAll("talvimar_closecheck").size(), c.closes) << what;
            Form().SetAgentControlsEnabled(true);
        }
        // When no sales check disabled them they stay enabled.
        fake_.Reset();
        // No sales check was opened in between, and the controls remain enabled.
        Press(Form().*page.close);
        EXPECT_EQ(AgentControlsEnabled(), 1) << page.name;
    }
}

}  // namespace
