// The everyday operations of page "Чек": shifts, cash in and out, the
// meter-readings report, continuing a print and the cash drawer.
#include "handler_fixture.h"
#include "utility_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::wstring>;
using Names = std::vector<std::string>;

// One line for code 0; only the shift buttons add a line after it.
const wchar_t kSuccess[] = L"(0) Операция успешно завершена";
// Shown in a box when the cash field is not a number; no call is made.
const wchar_t kCashMessage[] = L"Значение \"Наличные\" должно быть числовое.";

using OperationsTest = HandlerTest;

// The library writes the shift number into argument 1. The number line follows only result 0, even
// though the failing cases write 12 as well; 4294967295 shows the number is read as unsigned
// 32-bit.
TEST_F(OperationsTest, ShiftNumberFollowsASuccessfulResultOnly) {
    const struct {
        TButton TForm1::*button;
        const char* function;
        long long result;
        const char* shift;  // what the library writes
        Lines log;
    } cases[] = {
        {&TForm1::Button4, "talvimar_openshift", 0, "4294967295", {kSuccess, L"Номер смены: 4294967295"}},
        {&TForm1::Button4, "talvimar_openshift", 0, "2147483648", {kSuccess, L"Номер смены: 2147483648"}},
        {&TForm1::Button5, "talvimar_closeshift", 0, "0", {kSuccess, L"Номер смены: 0"}},
        {&TForm1::Button5, "talvimar_closeshift", 2002, "12", {L"(2002) Нет ответа от ККТ"}},
        {&TForm1::Button4, "talvimar_openshift", 2009, "12", {L"(2009) Неизвестная ошибка"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.function << " " << c.result << " " << c.shift);
        StartOver();
        fake_.ScriptResult(c.function, c.result);
        fake_.ScriptOut(c.function, 1, c.shift);
        Press(Form().*c.button);
        EXPECT_EQ(Log(), c.log);
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", c.function}));
        // The library gets the address of a number that starts at 0.
        EXPECT_EQ(Own(1, 1), "0");
        EXPECT_EQ(Form().FLastResult, c.result);
    }
    EXPECT_TRUE(boxes_.empty());
}

// Roubles become whole kopecks: "1,5" is 150, and both "0,015" and "0,025" give 2, so halves do
// not always round up. Spaces around the text and an exponent are accepted, and the limits are
// exactly those of a signed 32-bit number.
TEST_F(OperationsTest, CashFieldInKopecksUnchecked) {
    const struct {
        const wchar_t* text;
        const char* kopecks;
    } cases[] = {
        {L"10", "1000"},
        {L"0", "0"},
        {L"-5", "-500"},
        {L"1,5", "150"},
        {L"0,015", "2"},
        {L"0,025", "2"},
        {L" 2E2 ", "20000"},
        {L"21474836,47", "2147483647"},
        {L"-21474836,48", "-2147483648"},
    };
    const struct {
        TButton TForm1::*button;
        const char* function;
    } buttons[] = {
        {&TForm1::Button10, "talvimar_bringmoney"},
        {&TForm1::Button11, "talvimar_withdrawmoney"},
    };
    for (const auto& button : buttons) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << button.function << " " << testing::PrintToString(std::wstring(c.text)));
            StartOver();
            Form().Edit12.SetText(c.text);
            Press(Form().*button.button);
            ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", button.function}));
            EXPECT_EQ(Own(1, 1), c.kopecks);
            EXPECT_EQ(Log(), Lines{kSuccess});
        }
    }
    EXPECT_TRUE(boxes_.empty());
}

// The separator must be the comma, so "1.5" is refused like text, an empty field or a double sign.
TEST_F(OperationsTest, CashFieldThatIsNoNumberStopsBeforeAnyCall) {
    for (const wchar_t* text : {L"abc", L"", L"10 руб", L"1.5", L"--1"}) {
        for (const TButton* button : {&Form().Button10, &Form().Button11}) {
            StartOver();
            Form().Edit12.SetText(text);
            Press(*button);
            EXPECT_EQ(fake_.CallCount(), 0) << testing::PrintToString(std::wstring(text));
            EXPECT_EQ(BoxTexts(), Lines{kCashMessage});
            EXPECT_TRUE(Log().empty());
        }
    }
}

// With both fields wrong only the cash message appears; once the cash passes, the port is checked,
// and still no call is made.
TEST_F(OperationsTest, CashFieldIsCheckedBeforeTheConnectionFields) {
    Form().Edit12.SetText(L"много");
    Form().Edit2.SetText(L"порт");
    Press(Form().Button10);
    EXPECT_EQ(BoxTexts(), Lines{kCashMessage});

    boxes_.clear();
    Form().Edit12.SetText(L"10");
    Press(Form().Button10);
    EXPECT_EQ(BoxTexts(), Lines{L"Значение \"Порт TCP\" должно быть числовое."});
    EXPECT_EQ(fake_.CallCount(), 0);
}

// Amounts one step beyond 32 bits, or far beyond, pass the connection fields and the log-file
// call, then stop with the range message.
TEST_F(OperationsTest, AmountBeyond32BitsIsRefusedWithItsRangeMessage) {
    for (const wchar_t* text : {L"21474836,48", L"-21474836,49", L"1E12"}) {
        for (const TButton* button : {&Form().Button10, &Form().Button11}) {
            StartOver();
            Form().Edit12.SetText(text);
            Press(*button);
            // The connection fields have passed; no money call follows.
            EXPECT_EQ(fake_.CallNames(), Names{"talvimar_set_logfile"})
                << testing::PrintToString(std::wstring(text));
            EXPECT_EQ(BoxTexts(), Lines{L"Значение \"Наличные\" вне допустимого диапазона."});
            EXPECT_TRUE(Log().empty());
        }
    }
}

// Esc held down sends repeated key-downs, which queue up while the library
// call blocks: only the first one withdraws.
TEST_F(OperationsTest, EscHeldDownWithdrawsOnce) {
    // Shows the window without activating it; page index 1 has to be the one shown for the key to
    // reach Edit12.
    ShowWindow(Form().Handle(), SW_SHOWNA);
    ASSERT_EQ(Form().PageControl1.ActivePageIndex(), 1);
    HWND target = Form().Edit12.Handle();
    // Drains the queue the way a dialog's message loop does, letting the form take dialog keys
    // first.
    const auto pump = [this] {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (Form().ProcessDialogMessage(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    };
    // Bit 30 of lParam is clear for the first key-down. The repeats below set it, and the key-up
    // sets bits 30 and 31.
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    for (int repeat = 0; repeat < 5; ++repeat)
        PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x40010001);
    PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    pump();
    EXPECT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_withdrawmoney"}));
    // The withdrawal takes the cash field as the fixture leaves it, 1000 kopecks.
    EXPECT_EQ(Own(1, 1), "1000");

    // A new press withdraws again.
    PostMessageW(target, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(target, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    pump();
    EXPECT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_withdrawmoney", "talvimar_set_logfile",
                                        "talvimar_withdrawmoney"}));
    EXPECT_EQ(Log(), (Lines{kSuccess, kSuccess}));
}

// Argument 1 is the report kind 1. A failing report logs the utility's text for 2003.
TEST_F(OperationsTest, MeterReadingsReportIsKindOne) {
    for (long long result : {0, 2003}) {
        StartOver();
        fake_.ScriptResult("talvimar_print_report", result);
        Press(Form().Button15);
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_print_report"}));
        EXPECT_EQ(Own(1, 1), "1");
        EXPECT_EQ(Log(), Lines{result == 0 ? kSuccess : L"(2003) Превышен интервал ожидания ответа от ККТ"});
    }
}

// The session number the library writes, 77, is passed to the operation and then to the close. The
// close's own result is never logged.
TEST_F(OperationsTest, ContinuePrintingAndDrawerRunInASession) {
    const struct {
        TButton TForm1::*button;
        const char* function;
    } cases[] = {
        {&TForm1::Button16, "talvimar_repeatprint"},
        {&TForm1::Button19, "talvimar_openbox"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        StartOver();
        fake_.ScriptOut("talvimar_opensession", 1, "77");
        fake_.ScriptResult(c.function, 5);
        fake_.ScriptOut(c.function, 0, std::string(u8"Нет бумаги") + '\0');
        Press(Form().*c.button);
        ASSERT_EQ(fake_.CallNames(),
                  (Names{"talvimar_set_logfile", "talvimar_opensession", c.function, "talvimar_closesession"}));
        EXPECT_EQ(Own(2, 1), "77");
        EXPECT_EQ(Own(3, 1), "77");  // the session that closes
        // One result line: the operation's.
        EXPECT_EQ(Log(), Lines{L"(5) Нет бумаги"});
    }
    EXPECT_TRUE(boxes_.empty());
}

// When the session cannot open, neither the operation nor the close is called. Button16 has
// already set the print wait to 3000 by then, and Button19 leaves it at 9000.
TEST_F(OperationsTest, FailingSessionEndsContinuePrintingAndTheDrawer) {
    const struct {
        TButton TForm1::*button;
        int32_t print_wait_after;
    } cases[] = {
        {&TForm1::Button16, 3000},
        {&TForm1::Button19, 9000},
    };
    for (const auto& c : cases) {
        StartOver();
        Form().FPrintWait = 9000;
        fake_.ScriptResult("talvimar_opensession", 2002);
        Press(Form().*c.button);
        EXPECT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_opensession"}));
        EXPECT_EQ(Log(), Lines{L"(2002) Нет ответа от ККТ"});
        EXPECT_EQ(Form().FPrintWait, c.print_wait_after);
    }
}

// The print wait is reset only after the field checks pass, so a bad timeout leaves it at 9000.
TEST_F(OperationsTest, ContinuePrintingSetsThePrintWaitBackOnceTheFieldsPass) {
    Form().FPrintWait = 9000;
    Press(Form().Button16);
    EXPECT_EQ(Form().FPrintWait, 3000);
    EXPECT_EQ(Log(), Lines{kSuccess});

    // A failed field check stops before: the print wait stays.
    Form().FPrintWait = 9000;
    Form().Edit18.SetText(L"долго");
    Press(Form().Button16);
    EXPECT_EQ(Form().FPrintWait, 9000);
    EXPECT_EQ(BoxTexts(), Lines{L"Значение \"Таймаут\" должно быть числовое."});
}

}  // namespace
