// What the connection fields of the top panel bring to the library: the
// checks of LoadConnectionParams, the connection record and the session
// pattern.
#include "app_errors.h"
#include "connection_fixture.h"
#include "talvimar_api.h"
#include "utility_calls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace fake_utility;

// Boxes show this message with a full stop appended.
const wchar_t kPortMessage[] = L"Значение \"Порт TCP\" должно быть числовое";
const wchar_t kTimeoutMessage[] = L"Значение \"Таймаут\" должно быть числовое";

class ConnectionTest : public FormTest {
protected:
    void SetUp() override {
        FormTest::SetUp();
        OpenForm();
        // Calls made while the form was created are forgotten, so each test's records start with
        // its own presses.
        fake_.Reset();
    }

    // A press of a button whose operation runs without a session: the
    // connection fields, then one library call, then its result line; all
    // inside the application's error handler, as an event runs.
    void PressSessionless() {
        // The form's routines are called directly, not through a button, with the status query as
        // the one library call.
        RunEventHandler([this] {
            Form().LoadConnectionParams();
            Form().ReportResult(talvimar_getstatus(&Form().FConnection, &Form().FStatus));
        });
    }

    // A press of a button whose operation runs in a session.
    bool PressWithSession(const std::function<int32_t(TECR_CONNECTION*, int32_t)>& call = talvimar_openbox) {
        bool opened = false;
        // If the field check raises, RunSessionOperation never runs and opened stays false.
        RunEventHandler([&] {
            Form().LoadConnectionParams();
            opened = Form().RunSessionOperation(call);
        });
        return opened;
    }

    // Entry k of the connection as the last call received it.
    std::string Conn(int k) { return fake_.Arg(fake_.CallCount() - 1, k); }

    // Same as HandlerTest::BoxTexts, for this fixture derived straight from FormTest.
    std::vector<std::wstring> BoxTexts() {
        std::vector<std::wstring> texts;
        for (const ShownBox& box : boxes_)
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(ConnectionTest, FieldsReachTheLibraryWithTheLogFileName) {
    Form().Edit1.SetText(L"192.168.10.20");
    Form().Edit2.SetText(L"5555");
    Form().Edit3.SetText(L"ключ");
    Form().Edit4.SetText(L"кассир");
    Form().Edit5.SetText(L"secret");
    Form().Edit18.SetText(L"7000");
    PressSessionless();

    EXPECT_TRUE(boxes_.empty());
    // Each press first hands over the log file name, then makes its call; Conn reads the
    // connection from that last call.
    ASSERT_EQ(fake_.CallNames(), (std::vector<std::string>{"talvimar_set_logfile", "talvimar_getstatus"}));
    EXPECT_EQ(fake_.Arg(0, 0), "kesta.log");
    EXPECT_EQ(Conn(kConnAddress), "192.168.10.20");
    EXPECT_EQ(Conn(kConnPort), "5555");
    // Cyrillic text reaches the library as UTF-8 bytes.
    EXPECT_EQ(Conn(kConnDevicePassword), u8"ключ");
    EXPECT_EQ(Conn(kConnLogin), u8"кассир");
    EXPECT_EQ(Conn(kConnPassword), "secret");
    EXPECT_EQ(Conn(kConnTimeout), "7000");
    // These entries have no field on the form: the buffer size arrives as 5120, and the reserved
    // buffer and message head arrive as zero bytes.
    EXPECT_EQ(Conn(kConnMessageBufferSize), "5120");
    EXPECT_EQ(Conn(kConnReservedBuffer), std::string(255, '\0'));
    EXPECT_EQ(Conn(kConnMessageHead), std::string(kMessageHeadBytes, '\0'));
}

TEST_F(ConnectionTest, PortTakesTheLowSixteenBitsOfTheInteger) {
    const struct {
        const wchar_t* text;
        const char* port;
    } cases[] = {
        {L"70000", "4464"}, {L"-1", "65535"}, {L" 8080", "8080"}, {L"$FF", "255"},
        {L"0x10", "16"},    {L"x10", "16"},   {L"65536", "0"},    {L"$FFFF0050", "80"},
    };
    // The text is read as a signed 32-bit integer and the port keeps its low 16 bits: 70000 is
    // 0x11170, whose low half 0x1170 is 4464; -1 is 0xFFFFFFFF, giving 65535; $FFFF0050 gives
    // 0x0050, which is 80.
    for (const auto& c : cases) {
        fake_.Reset();
        Form().Edit2.SetText(c.text);
        PressSessionless();
        EXPECT_EQ(Conn(kConnPort), c.port) << ::testing::PrintToString(std::wstring(c.text));
    }
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ConnectionTest, TimeoutTakesAnySigned32BitValue) {
    const struct {
        const wchar_t* text;
        const char* timeout;
    } cases[] = {{L"-5", "-5"}, {L"$FFFFFFFF", "-1"}, {L"2147483647", "2147483647"}, {L"  0", "0"}};
    // Unlike the port, the whole 32-bit value is kept, so $FFFFFFFF arrives as -1.
    for (const auto& c : cases) {
        fake_.Reset();
        Form().Edit18.SetText(c.text);
        PressSessionless();
        EXPECT_EQ(Conn(kConnTimeout), c.timeout) << ::testing::PrintToString(std::wstring(c.text));
    }
}

TEST_F(ConnectionTest, BadPortStopsBeforeAnyLibraryCall) {
    // Each text fails the integer check: a trailing blank, nothing, letters, a value past 32 bits
    // or a bare prefix. The box appears and the library is not called, not even for the log file
    // name.
    const wchar_t* const bad[] = {L"8080 ", L"", L"80a", L"abc", L"70000000000", L"0x"};
    for (const wchar_t* text : bad) {
        fake_.Reset();
        boxes_.clear();
        Form().Edit2.SetText(text);
        PressSessionless();
        EXPECT_EQ(fake_.CallCount(), 0) << ::testing::PrintToString(std::wstring(text));
        // The box list is compared whole, so no second box may appear.
        EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{std::wstring(kPortMessage) + L"."});
    }
    // Nothing reported: the log stays empty.
    EXPECT_EQ(Form().Memo2.Lines.Count(), 0);
}

TEST_F(ConnectionTest, BadPortAndTimeoutShowOnlyThePortMessage) {
    Form().Edit2.SetText(L"порт");
    Form().Edit18.SetText(L"долго");
    // The port is checked before the time-out, so only its message appears and no session is
    // tried.
    EXPECT_FALSE(PressWithSession());
    EXPECT_EQ(fake_.CallCount(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{std::wstring(kPortMessage) + L"."});
}

TEST_F(ConnectionTest, BadTimeoutStopsAtItsStep) {
    // A first press fills the record; a second one with a bad time-out stops
    // after the password: the connection password is not copied again and no
    // log file name is handed over.
    Form().Edit3.SetText(L"first");
    PressSessionless();
    fake_.Reset();
    Form().Edit1.SetText(L"10.9.9.9");
    Form().Edit3.SetText(L"second");
    Form().Edit5.SetText(L"new-password");
    Form().Edit18.SetText(L"3000 ");
    PressSessionless();
    EXPECT_EQ(fake_.CallCount(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{std::wstring(kTimeoutMessage) + L"."});
    EXPECT_STREQ(Form().FConnection.Address, "10.9.9.9");
    EXPECT_STREQ(Form().FConnection.PasswordBuffer, "new-password");
    EXPECT_STREQ(Form().FConnection.DevicePasswordBuffer, "first");
    // Timeout is compared with 3000 in the record although the text "3000 " failed its check.
    EXPECT_EQ(Form().FConnection.Timeout, 3000);
}

TEST_F(ConnectionTest, TextsAreCutAtWholeCharacters) {
    const std::wstring ascii60(60, L'a');
    const std::wstring cyrillic60(60, L'ж');  // two bytes each
    std::string cyrillic49;
    for (int i = 0; i < 49; ++i)
        cyrillic49 += u8"ж";
    std::string cyrillic22;
    for (int i = 0; i < 22; ++i)
        cyrillic22 += u8"ж";
    // Limits are in UTF-8 bytes and never split a character. The address keeps 45 bytes, so 60
    // two-byte Cyrillic letters give 22 (44 bytes; a 23rd would need 46). Login, password and
    // connection password keep 98, so 49 letters fit. 97 ASCII plus я (99 bytes) drops the я, and
    // 96 ASCII plus the 3-byte euro sign (99 bytes) drops the euro sign.
    const struct {
        TEdit TForm1::*edit;
        const wchar_t* text_of;  // what the case puts in
        std::wstring text;
        int entry;
        std::string expected;
    } cases[] = {
        {&TForm1::Edit1, L"address of 60 ASCII characters", ascii60, kConnAddress, std::string(45, 'a')},
        {&TForm1::Edit1, L"address of exactly 45 bytes", std::wstring(45, L'b'), kConnAddress, std::string(45, 'b')},
        {&TForm1::Edit1, L"address of 60 Cyrillic letters", cyrillic60, kConnAddress, cyrillic22},
        {&TForm1::Edit4, L"login of 60 Cyrillic letters", cyrillic60, kConnLogin, cyrillic49},
        {&TForm1::Edit5, L"password of 60 Cyrillic letters", cyrillic60, kConnPassword, cyrillic49},
        {&TForm1::Edit3, L"connection password of 60 Cyrillic letters", cyrillic60, kConnDevicePassword, cyrillic49},
        {&TForm1::Edit4, L"login of 97 ASCII and a Cyrillic letter", std::wstring(97, L'c') + L"я", kConnLogin,
         std::string(97, 'c')},
        {&TForm1::Edit4, L"login of 98 ASCII characters", std::wstring(98, L'd'), kConnLogin, std::string(98, 'd')},
        {&TForm1::Edit4, L"login of 99 ASCII characters", std::wstring(99, L'e'), kConnLogin, std::string(98, 'e')},
        {&TForm1::Edit5, L"password of 96 ASCII and a 3-byte character", std::wstring(96, L'f') + L"\u20AC",
         kConnPassword, std::string(96, 'f')},
    };
    // Each case empties its field afterwards so its long text does not stay in the next case's
    // press.
    for (const auto& c : cases) {
        fake_.Reset();
        (Form().*c.edit).SetText(c.text);
        PressSessionless();
        EXPECT_EQ(Conn(c.entry), c.expected) << ::testing::PrintToString(std::wstring(c.text_of));
        (Form().*c.edit).SetText(L"");
    }
}

TEST_F(ConnectionTest, SessionThatDoesNotOpenEndsTheOperation) {
    // With 2002 scripted for the session open, neither the operation nor the session close is
    // called, and the result still reaches FLastResult and the log.
    fake_.ScriptResult("talvimar_opensession", 2002);
    EXPECT_FALSE(PressWithSession());
    EXPECT_EQ(fake_.CallNames(), (std::vector<std::string>{"talvimar_set_logfile", "talvimar_opensession"}));
    EXPECT_EQ(Form().FLastResult, 2002);
    ASSERT_EQ(Form().Memo2.Lines.Count(), 1);
    const std::wstring line = Form().Memo2.Lines[0];
    EXPECT_NE(line.find(L" (2002) Нет ответа от ККТ"), std::wstring::npos) << ::testing::PrintToString(line);
}

TEST_F(ConnectionTest, OperationRunsWithTheSessionNumberThenTheSessionCloses) {
    // Output 1 of the session open is the session number; the fake writes "77" there, and the
    // operation receives it.
    fake_.ScriptOut("talvimar_opensession", 1, "77");
    fake_.ScriptResult("talvimar_repeatprint", -3);
    // The trailing zero byte ends the message that the log line shows after the code.
    fake_.ScriptOut("talvimar_repeatprint", 0, std::string("paper out") + '\0');
    EXPECT_TRUE(PressWithSession(talvimar_repeatprint));

    ASSERT_EQ(fake_.CallNames(), (std::vector<std::string>{"talvimar_set_logfile", "talvimar_opensession",
                                                           "talvimar_repeatprint", "talvimar_closesession"}));
    EXPECT_EQ(fake_.Arg(1, kConnectionArgs), "0");    // the handler's session variable starts at 0
    EXPECT_EQ(fake_.Arg(2, kConnectionArgs), "77");   // by value
    EXPECT_EQ(fake_.Arg(3, kConnectionArgs), "77");   // by address, as the library filled it
    EXPECT_EQ(Form().FLastResult, -3);
    ASSERT_EQ(Form().Memo2.Lines.Count(), 1);
    EXPECT_NE(Form().Memo2.Lines[0].find(L" (-3) paper out"), std::wstring::npos);
}

TEST_F(ConnectionTest, SessionClosesWhenTheOperationRaises) {
    fake_.ScriptOut("talvimar_opensession", 1, "5");
    Form().LoadConnectionParams();
    // RunInSession runs outside RunEventHandler, so the exception reaches the test; the session is
    // still closed with number 5, and nothing is logged.
    EXPECT_THROW(Form().RunInSession([](int32_t) { throw Exception(L"agent data"); }), Exception);
    EXPECT_EQ(fake_.CallNames(), (std::vector<std::string>{"talvimar_set_logfile", "talvimar_opensession",
                                                           "talvimar_closesession"}));
    EXPECT_EQ(fake_.Arg(2, kConnectionArgs), "5");
    EXPECT_EQ(Form().Memo2.Lines.Count(), 0);
}

TEST_F(ConnectionTest, EachPressCopiesTheFieldsAgain) {
    Form().Edit1.SetText(L"10.0.0.1");
    PressWithSession();
    Form().Edit1.SetText(L"10.0.0.2");
    fake_.Reset();
    PressWithSession();
    // From index 1 on, every call, the close included, carries the new address; index 0 is the
    // call whose argument 0 is the log file name.
    for (int i = 1; i < fake_.CallCount(); ++i)
        EXPECT_EQ(fake_.Arg(i, kConnAddress), "10.0.0.2") << fake_.CallName(i);
    EXPECT_EQ(fake_.CallName(0), "talvimar_set_logfile");
}

}  // namespace
