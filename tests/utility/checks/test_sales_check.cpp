// The sales check of page "Чек", step by step: open, add and reset (the
// close in test_check_close.cpp).
#include "check_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace fake_utility;
using Names = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

// The log line for result code 0.
const std::wstring kSuccess = L"(0) Операция успешно завершена";

// A position as TECR_GOODS holds it.
struct Position {
    int32_t quantity;
    int32_t price;
    int32_t discount;
    uint8_t vat_rate;
    uint8_t discount_type;
    uint8_t payment_method;
    std::string product_code;
    std::string name;
};

// Lays out kGoodsBytes zero bytes, then puts quantity at 4, price at 12 and discount at 16 as
// little-endian 32-bit values. The VAT, discount type and payment bytes go at 20 to 22, the code
// from 23 and the name from 121. Negative values are cast to uint32_t, so -100 is written as 9C FF
// FF FF.
std::string GoodsBytes(const Position& p) {
    std::string bytes(kGoodsBytes, '\0');
    Put(bytes, 4, Le32(static_cast<uint32_t>(p.quantity)));
    Put(bytes, 12, Le32(static_cast<uint32_t>(p.price)));
    Put(bytes, 16, Le32(static_cast<uint32_t>(p.discount)));
    bytes[20] = static_cast<char>(p.vat_rate);
    bytes[21] = static_cast<char>(p.discount_type);
    bytes[22] = static_cast<char>(p.payment_method);
    Put(bytes, 23, p.product_code);
    Put(bytes, 121, p.name);
    return bytes;
}

// The eight bytes that head an add's message: the 32-bit marker, then the subject number padded
// with three zero bytes.
std::string SubjectBytes(uint8_t subject) {
    return Le32(0x50565717) + std::string{static_cast<char>(subject), 0, 0, 0};
}

class SalesCheckTest : public CheckTest {
protected:
    // The fields of the position that addgoods received last.
    std::string LastGoods() {
        // Returns argument 2 of the latest addgoods call, or an empty string when no add reached
        // the library.
        const std::vector<int> adds = FindAll("talvimar_addgoods");
        return adds.empty() ? std::string() : Own(adds.back(), 2);
    }
    // The time-out that every call since the last reset received, or "mixed".
    std::string Timeouts() {
        // Returns the one timeout shared by the calls since fake_.Reset, or "" when there are
        // none. set_logfile and set_value are left out of the comparison.
        std::string timeout;
        for (int i = 0; i < fake_.CallCount(); ++i) {
            if (fake_.CallName(i) == "talvimar_set_logfile" || fake_.CallName(i) == "talvimar_set_value")
                continue;
            if (!timeout.empty() && timeout != Conn(i, kConnTimeout))
                return "mixed";
            timeout = Conn(i, kConnTimeout);
        }
        return timeout;
    }
    void AddPosition(int32_t count, int64_t sum) {
        // The sum is in kopecks, and the purchase log line prints it with two decimals.
        ScriptPosition(count, sum);
        Press(Form().Button8);
    }
    // ComboBox4 picks the discount type: 0 counts in whole units and 1 in hundredths, as the
    // conversion cases show.
    void SetPosition(const wchar_t* price, const wchar_t* quantity, int discount_type, const wchar_t* discount) {
        Form().Edit7.SetText(price);
        Form().Edit8.SetText(quantity);
        Form().ComboBox4.SetItemIndex(discount_type);
        Form().Edit10.SetText(discount);
    }
};

// --- Open ------------------------------------------------------------------

TEST_F(SalesCheckTest, OpenSendsTheCustomerValuesThenOpensTheSale) {
    const struct {
        int check_type;
        int tax_system;
    } cases[] = {{0, 0}, {1, 5}, {3, 2}, {2, 4}};
    for (const auto& c : cases) {
        fake_.Reset();
        // Cleared so that Log() holds only this case's lines.
        Form().Memo2.Lines.Clear();
        Form().SetAgentControlsEnabled(true);
        // The sales open replaces this 9000 with 3000.
        Form().FPrintWait = 9000;
        Form().ComboBox1.SetItemIndex(c.check_type);
        Form().ComboBox2.SetItemIndex(c.tax_system);
        Form().Edit39.SetText(L"Иванов И.И.");
        Form().Edit40.SetText(L"771234567890");
        // The handle "17" reaches both opencheck and closesession.
        fake_.ScriptOut("talvimar_opensession", 1, "17");
        Press(Form().Button6);

        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_set_value",
                                            "talvimar_set_value", "talvimar_opencheck", "talvimar_closesession"}));
        // CustomerInfo comes first and CustomerVATIN second, at call indexes 2 and 3.
        EXPECT_EQ(fake_.Arg(2, 0), "CustomerInfo");
        EXPECT_EQ(fake_.Arg(2, 1), u8"Иванов И.И.");
        EXPECT_EQ(fake_.Arg(3, 0), "CustomerVATIN");
        EXPECT_EQ(fake_.Arg(3, 1), "771234567890");
        const std::vector<std::string> open = {
            "17", std::to_string(c.check_type), std::to_string(c.tax_system), "0", "", std::string(12, '\0'),
            "",   std::string(kAreaBytes, '\0')};
        for (size_t k = 0; k < open.size(); ++k)
            EXPECT_EQ(Own(4, static_cast<int>(k) + 1), open[k]) << "opencheck argument " << k + 1;
        EXPECT_EQ(Own(5, 1), "17");
        EXPECT_EQ(Log(), Lines{kSuccess});
        // A successful open disables the agent controls.
        EXPECT_EQ(AgentControlsEnabled(), 0);
        EXPECT_EQ(Form().FPrintWait, 3000);
    }
    EXPECT_TRUE(boxes_.empty());
}

// The customer name and INN are sent as UTF-8 without checks. Empty values are sent as well, and
// an INN with letters or thirteen digits passes.
TEST_F(SalesCheckTest, CustomerValuesAsUtf8Unvalidated) {
    const struct {
        std::wstring name;
        std::wstring inn;
        std::string sent_name;
        std::string sent_inn;
    } cases[] = {
        {L"", L"", "", ""},
        {L"ООО \"Ромашка\"", L"7712345678901", u8"ООО \"Ромашка\"", "7712345678901"},
        {L"Petrov", L"500100732259", "Petrov", "500100732259"},
        {L"Ёлка", L"ИНН 7707", u8"Ёлка", u8"ИНН 7707"},  // not the bytes of the code page
    };
    for (const auto& c : cases) {
        fake_.Reset();
        Form().Edit39.SetText(c.name);
        Form().Edit40.SetText(c.inn);
        Press(Form().Button6);
        const std::vector<int> values = FindAll("talvimar_set_value");
        // There are exactly two set_value calls, since CheckBox1 is not ticked.
        ASSERT_EQ(values.size(), 2u);
        EXPECT_EQ(fake_.Arg(values[0], 1), c.sent_name);
        EXPECT_EQ(fake_.Arg(values[1], 1), c.sent_inn);
        Form().SetAgentControlsEnabled(true);
    }
}

// A ticked CheckBox1 adds a third set_value, "Electronically" with "True", before opencheck. When
// the box is not ticked that value is not sent at all, not even as "False".
TEST_F(SalesCheckTest, ElectronicallyOnlyWhenTicked) {
    Form().Edit11.SetText(L"+79001112233");
    Form().CheckBox1.SetChecked(true);
    Press(Form().Button6);
    ASSERT_EQ(fake_.CallNames(),
              (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_set_value", "talvimar_set_value",
                     "talvimar_set_value", "talvimar_opencheck", "talvimar_closesession"}));
    EXPECT_EQ(fake_.Arg(4, 0), "Electronically");
    EXPECT_EQ(fake_.Arg(4, 1), "True");

    fake_.Reset();
    Form().CheckBox1.SetChecked(false);
    Press(Form().Button6);
    EXPECT_EQ(FindAll("talvimar_set_value").size(), 2u);
    for (int call : FindAll("talvimar_set_value"))
        EXPECT_NE(fake_.Arg(call, 0), "Electronically");
}

// While the box is ticked, blank contacts, including spaces and a tab, are refused, but a contact
// with surrounding spaces passes. An invalid port in Edit2 turns every accepted case into the port
// message. This shows the contact rule runs first, and that neither path reaches the library or
// the log.
TEST_F(SalesCheckTest, ContactRuleBeforeAnyLibraryCall) {
    const struct {
        bool ticked;
        std::wstring contact;
        bool refused;
    } cases[] = {
        {true, L"", true},
        {true, L"   ", true},
        {true, L"\t", true},
        {true, L"a@b.c", false},
        {true, L" +79001112233 ", false},
        {false, L"", false},
    };
    for (const auto& c : cases) {
        fake_.Reset();
        boxes_.clear();
        Form().Memo2.Lines.Clear();
        Form().CheckBox1.SetChecked(c.ticked);
        Form().Edit11.SetText(c.contact);
        Form().Edit2.SetText(L"port");  // the rule comes before the connection fields
        Press(Form().Button6);
        const std::wstring shown = c.refused ? L"При расчетах в интернет заполнить Email или телефон абонента."
                                             : L"Значение \"Порт TCP\" должно быть числовое.";
        EXPECT_EQ(BoxTexts(), Lines{shown}) << ::testing::PrintToString(c.contact);
        EXPECT_EQ(fake_.CallCount(), 0);
        EXPECT_EQ(Form().Memo2.Lines.Count(), 0);
    }
}

// A failed opencheck logs its code and text and keeps the agent controls enabled. It still sets
// the print wait to 3000, and its session closes last.
TEST_F(SalesCheckTest, FailedOpenLeavesTheAgentControlsEnabled) {
    Form().FPrintWait = 7000;
    fake_.ScriptResult("talvimar_opencheck", 2004);
    Press(Form().Button6);
    EXPECT_EQ(Log(), Lines{L"(2004) Ошибка сетевого обмена с ККТ"});
    EXPECT_EQ(AgentControlsEnabled(), 1);
    EXPECT_EQ(Form().FPrintWait, 3000);
    EXPECT_EQ(fake_.CallName(fake_.CallCount() - 1), "talvimar_closesession");
}

// When opensession fails, no other call follows, not even closesession. Even so, the print wait
// becomes 3000 and the agent controls stay enabled.
TEST_F(SalesCheckTest, SessionThatDoesNotOpenStillSetsThePrintWait) {
    Form().FPrintWait = 7000;
    fake_.ScriptResult("talvimar_opensession", 2002);
    Press(Form().Button6);
    EXPECT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_opensession"}));
    EXPECT_EQ(Log(), Lines{L"(2002) Нет ответа от ККТ"});
    EXPECT_EQ(Form().FPrintWait, 3000);
    EXPECT_EQ(AgentControlsEnabled(), 1);
}

// The open's calls use the timeout field's 4000, not FPrintWait.
TEST_F(SalesCheckTest, OpenRunsWithTheTimeoutField) {
    Form().FPrintWait = 5500;
    Form().Edit18.SetText(L"4000");
    Press(Form().Button6);
    EXPECT_EQ(Timeouts(), "4000");
}

// --- Add -----------------------------------------------------------------

TEST_F(SalesCheckTest, AddSendsThePositionWithItsSubjectRecord) {
    Form().Edit6.SetText(L"Молоко 3,2%");
    Form().Edit34.SetText(L"0104600000000000");
    Form().Edit7.SetText(L"89,9");
    Form().Edit8.SetText(L"2,5");
    Form().ComboBox3.SetItemIndex(1);
    Form().ComboBox5.SetItemIndex(0);
    Form().ComboBox10.SetItemIndex(3);
    fake_.ScriptOut("talvimar_opensession", 1, "8");
    AddPosition(1, 22475);

    ASSERT_EQ(fake_.CallNames(),
              (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_addgoods", "talvimar_closesession"}));
    EXPECT_EQ(Own(2, 1), "8");
    EXPECT_EQ(Own(2, 2), GoodsBytes({25000, 8990, 0, 2, 0, 1, "0104600000000000", u8"Молоко 3,2%"}));
    EXPECT_EQ(Own(2, 3), std::string(kGoodsResultBytes, '\0'));
    EXPECT_EQ(MessageHead(2, 8), SubjectBytes(4));
    EXPECT_EQ(Own(3, 1), "8");
    // The sum of 22475 scripted for the position prints as "224,75", after the result line.
    EXPECT_EQ(Log(), (Lines{kSuccess, L"Добавлена покупка 1 на сумму 224,75"}));
    EXPECT_EQ(Form().FPrintWait, 4500);
    EXPECT_TRUE(boxes_.empty());
}

// With no field touched, the window gives quantity 1 (10000), price 1,00 (100), VAT byte 6 and
// payment method 4. It also gives no code, the default name and subject 1.
TEST_F(SalesCheckTest, DefaultPositionOfTheWindow) {
    AddPosition(1, 100);
    EXPECT_EQ(LastGoods(), GoodsBytes({10000, 100, 0, 6, 0, 4, "", u8"Наименование предмета расчета"}));
    EXPECT_EQ(MessageHead(fake_.Find("talvimar_addgoods"), 8), SubjectBytes(1));
}

// The open with agent type 7 fills the 1108-byte message, and the add writes its subject record
// over bytes 0 to 7 only. Bytes 8 onward therefore still carry the open's agent data. ComboBox10
// index 18 gives subject 19.
TEST_F(SalesCheckTest, SubjectRecordReplacesOnlyTheFirstEightBytes) {
    FillValidAgentEdits();
    ChooseAgentType(7);
    Press(Form().Button6);
    const std::string agent = MessageHead(fake_.Find("talvimar_opencheck"), 1108);
    fake_.Reset();
    Form().ComboBox10.SetItemIndex(18);
    AddPosition(1, 100);
    EXPECT_EQ(MessageHead(fake_.Find("talvimar_addgoods"), 1108), SubjectBytes(19) + agent.substr(8));
}

// Price is rounded to kopecks, quantity to ten-thousandths, and the discount to whole units (type
// 0) or hundredths (type 1). Halves go to the even neighbour: 10,015 → 1002, 0,025 → 2, 2,5 → 2,
// 3,5 → 4, -1,5 → -2. Exponent notation is read too, so "0,5e2" is 5000 kopecks. The int32_t
// limits themselves are accepted.
TEST_F(SalesCheckTest, PriceQuantityAndDiscountConversions) {
    const struct {
        const wchar_t* price;
        const wchar_t* quantity;
        int discount_type;
        const wchar_t* discount;
        int32_t kopecks;
        int32_t ten_thousandths;
        int32_t stored_discount;
    } cases[] = {
        {L"10,005", L"1", 0, L"0", 1000, 10000, 0},
        {L"10,015", L"1,5", 0, L"2,5", 1002, 15000, 2},
        {L"0,025", L"1", 0, L"3,5", 2, 10000, 4},
        {L"1", L"0,0001", 1, L"2,5", 100, 1, 250},
        {L"1", L"1", 1, L"0,005", 100, 10000, 0},
        {L"-1", L"1", 0, L"-0,5", -100, 10000, 0},
        {L"-1", L"-2", 0, L"-1,5", -100, -20000, -2},
        {L"0,5e2", L"1e-4", 0, L"0,49", 5000, 1, 0},
        {L"21474836,47", L"214748,3647", 0, L"2147483647", 2147483647, 2147483647, 2147483647},
        {L"-21474836,48", L"-214748,3648", 1, L"-21474836,48", -2147483647 - 1, -2147483647 - 1, -2147483647 - 1},
        {L"1", L"0,00005", 0, L"0", 100, 0, 0},  // four decimals, ties to even
    };
    for (const auto& c : cases) {
        fake_.Reset();
        SetPosition(c.price, c.quantity, c.discount_type, c.discount);
        // The sum is 0 because only the goods bytes are compared.
        AddPosition(1, 0);
        EXPECT_EQ(LastGoods(),
                  GoodsBytes({c.ten_thousandths, c.kopecks, c.stored_discount, 6, static_cast<uint8_t>(c.discount_type),
                              4, "", u8"Наименование предмета расчета"}))
            << ::testing::PrintToString(std::wstring(c.price)) << " "
            << ::testing::PrintToString(std::wstring(c.quantity)) << " "
            << ::testing::PrintToString(std::wstring(c.discount));
    }
    EXPECT_TRUE(boxes_.empty());
}

// A value is refused when its stored form would leave the int32_t range. "21474836,48" is
// 2147483648 kopecks, "1000000" is 10^10 ten-thousandths, and "2147483647,5" rounds to 2147483648.
// When price and quantity are both too big, price is reported.
TEST_F(SalesCheckTest, AmountsBeyondTheirThirtyTwoBitFieldsAreRefused) {
    const struct {
        const wchar_t* price;
        const wchar_t* quantity;
        int discount_type;
        const wchar_t* discount;
        const wchar_t* shown;
    } cases[] = {
        {L"21474836,48", L"1", 0, L"0", L"Значение \"Цена\" вне допустимого диапазона."},
        {L"-21474836,49", L"1", 0, L"0", L"Значение \"Цена\" вне допустимого диапазона."},
        {L"1", L"214748,3648", 0, L"0", L"Значение \"Количество\" вне допустимого диапазона."},
        {L"1", L"-214748,3649", 0, L"0", L"Значение \"Количество\" вне допустимого диапазона."},
        {L"1", L"1000000", 0, L"0", L"Значение \"Количество\" вне допустимого диапазона."},
        {L"1", L"1", 0, L"2147483648", L"Значение \"Скидка/надбавка\" вне допустимого диапазона."},
        {L"1", L"1", 0, L"2147483647,5", L"Значение \"Скидка/надбавка\" вне допустимого диапазона."},
        {L"1", L"1", 0, L"-2147483649", L"Значение \"Скидка/надбавка\" вне допустимого диапазона."},
        {L"1", L"1", 1, L"21474836,48", L"Значение \"Скидка/надбавка\" вне допустимого диапазона."},
        {L"99999999999", L"99999999999", 0, L"0", L"Значение \"Цена\" вне допустимого диапазона."},
    };
    // A refused add leaves the print wait at 6000 and logs nothing.
    Form().FPrintWait = 6000;
    for (const auto& c : cases) {
        fake_.Reset();
        boxes_.clear();
        SetPosition(c.price, c.quantity, c.discount_type, c.discount);
        AddPosition(1, 0);
        EXPECT_EQ(BoxTexts(), Lines{c.shown}) << ::testing::PrintToString(std::wstring(c.shown));
        EXPECT_EQ(fake_.CallCount(), 0);
    }
    EXPECT_EQ(Form().FPrintWait, 6000);
    EXPECT_EQ(Form().Memo2.Lines.Count(), 0);
}

// Each press reports only the first bad field, and fixing it reveals the next, in the order price,
// quantity, discount, TCP port. No call is made until all four pass. Then addgoods is call 2,
// after set_logfile and opensession.
TEST_F(SalesCheckTest, FieldChecksOfTheAddInTheirOrder) {
    Form().Edit7.SetText(L"цена");
    Form().Edit8.SetText(L"1.5");  // not the user's separator
    Form().Edit10.SetText(L"");
    Form().Edit2.SetText(L"");
    const struct {
        TEdit TForm1::*edit;
        const wchar_t* good;
        const wchar_t* shown;
    } steps[] = {
        {&TForm1::Edit7, L"1", L"Значение \"Цена\" должно быть числовое."},
        {&TForm1::Edit8, L"1,5", L"Значение \"Количество\" должно быть числовое."},
        {&TForm1::Edit10, L"0", L"Значение \"Скидка/надбавка\" должно быть числовое."},
        {&TForm1::Edit2, L"49152", L"Значение \"Порт TCP\" должно быть числовое."},
    };
    for (const auto& step : steps) {
        boxes_.clear();
        Press(Form().Button8);
        EXPECT_EQ(BoxTexts(), Lines{step.shown});
        EXPECT_EQ(fake_.CallCount(), 0);
        (Form().*step.edit).SetText(step.good);
    }
    EXPECT_EQ(Form().FPrintWait, 3000);
    AddPosition(1, 0);
    EXPECT_EQ(fake_.Find("talvimar_addgoods"), 2);
}

// The name is cut to 84 characters, and 84 three-byte characters fill 252 bytes. The code is cut
// to at most 97 UTF-8 bytes without splitting a character. 48 two-byte letters are 96 bytes where
// 49 would be 98, and 32 three-byte characters are 96 where 33 would be 99. 96 ASCII characters
// plus a two-byte letter would be 98, so the letter is dropped.
TEST_F(SalesCheckTest, NameAndProductCodeCutToTheirFields) {
    const struct {
        const char* what;
        std::wstring name;
        std::wstring code;
        std::string stored_name;
        std::string stored_code;
    } cases[] = {
        {"90 Cyrillic letters: the first 84", Repeat(L"щ", 90), L"", Repeat(u8"щ", 84), ""},
        {"84 three-byte characters fill 252 bytes", Repeat(L"€", 84), L"", Repeat(u8"€", 84), ""},
        {"100 ASCII characters of code: the first 97", L"n", std::wstring(100, L'7'), "n", std::string(97, '7')},
        {"97 Cyrillic letters of code: 48 whole letters", L"n", Repeat(L"к", 97), "n", Repeat(u8"к", 48)},
        {"60 three-byte characters of code: 32", L"n", Repeat(L"€", 60), "n", Repeat(u8"€", 32)},
        {"96 ASCII and a Cyrillic letter: the letter is dropped", L"n", std::wstring(96, L'a') + L"д", "n",
         std::string(96, 'a')},
    };
    for (const auto& c : cases) {
        fake_.Reset();
        Form().Edit6.SetText(c.name);
        Form().Edit34.SetText(c.code);
        AddPosition(1, 0);
        EXPECT_EQ(LastGoods(), GoodsBytes({10000, 100, 0, 6, 0, 4, c.stored_code, c.stored_name})) << c.what;
    }
}

// Each add runs with the print wait left by the step before, then sets a new one: the timeout
// field plus 1500 per position. With a field of 1000, positions 1 to 3 give 2500, 4000 and 5500.
// The first add ran with 3000, the value FPrintWait held beforehand.
TEST_F(SalesCheckTest, PrintWaitCarriesFromEachAddToTheNextStep) {
    Form().Edit18.SetText(L"1000");
    const struct {
        int32_t count;
        const char* timeout;  // of the add's calls
        int32_t print_wait;   // afterwards
    } adds[] = {{1, "3000", 2500}, {2, "2500", 4000}, {3, "4000", 5500}};
    for (const auto& add : adds) {
        fake_.Reset();
        AddPosition(add.count, 100);
        EXPECT_EQ(Timeouts(), add.timeout) << "position " << add.count;
        EXPECT_EQ(Form().FPrintWait, add.print_wait) << "position " << add.count;
    }
    // A failed add runs with the print wait and keeps it.
    fake_.Reset();
    fake_.ScriptResult("talvimar_addgoods", 2005);
    Form().Memo2.Lines.Clear();
    AddPosition(4, 100);
    EXPECT_EQ(Timeouts(), "5500");
    EXPECT_EQ(Log(), Lines{L"(2005) Неверное значение параметра"});
    EXPECT_EQ(Form().FPrintWait, 5500);
    // The close runs with it too, and leaves it.
    fake_.Reset();
    Press(Form().Button7);
    EXPECT_EQ(fake_.CallNames(),
              (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_closecheck", "talvimar_closesession"}));
    EXPECT_EQ(Timeouts(), "5500");
    EXPECT_EQ(Form().FPrintWait, 5500);
}

// The kopeck sum is printed with two decimals and its sign. A 64-bit sum of 500000000000 prints as
// 5000000000,00, and the count is printed as given.
TEST_F(SalesCheckTest, PurchaseLineFollowsTheResultLine) {
    const struct {
        int32_t count;
        int64_t sum;
        const wchar_t* line;
    } cases[] = {
        {3, 12345, L"Добавлена покупка 3 на сумму 123,45"},
        {1, 5, L"Добавлена покупка 1 на сумму 0,05"},
        {12, 0, L"Добавлена покупка 12 на сумму 0,00"},
        {2, -150, L"Добавлена покупка 2 на сумму -1,50"},
        {100, 500000000000LL, L"Добавлена покупка 100 на сумму 5000000000,00"},
    };
    for (const auto& c : cases) {
        Form().Memo2.Lines.Clear();
        AddPosition(c.count, c.sum);
        EXPECT_EQ(Log(), (Lines{kSuccess, c.line}));
    }
}

// When the add's session does not open, no closesession follows and the print wait of 6500 is
// kept. The open, by contrast, sets 3000 even then.
TEST_F(SalesCheckTest, AddWhoseSessionDoesNotOpen) {
    Form().FPrintWait = 6500;
    fake_.ScriptResult("talvimar_opensession", 2003);
    AddPosition(1, 100);
    EXPECT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_opensession"}));
    EXPECT_EQ(Log(), Lines{L"(2003) Превышен интервал ожидания ответа от ККТ"});
    EXPECT_EQ(Form().FPrintWait, 6500);
}

// --- Reset ---------------------------------------------------------------

TEST_F(SalesCheckTest, ResetEnablesTheAgentControlsOnceItsSessionOpened) {
    for (TButton TForm1::*button : {&TForm1::Button9, &TForm1::Button22}) {
        // A reset that fails still enables them.
        Press(Form().Button6);
        // Drops the open's calls so that indexes count from the reset's set_logfile.
        fake_.Reset();
        Form().Memo2.Lines.Clear();
        Form().FPrintWait = 5500;
        fake_.ScriptOut("talvimar_opensession", 1, "33");
        fake_.ScriptResult("talvimar_resetcheck", 2000);
        Press(Form().*button);
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_resetcheck",
                                            "talvimar_closesession"}));
        EXPECT_EQ(Own(2, 1), "33");
        EXPECT_EQ(Timeouts(), "3000");
        EXPECT_EQ(Log(), Lines{L"(2000) Ошибка обработки ответа от ККТ"});
        EXPECT_EQ(AgentControlsEnabled(), 1);
        EXPECT_EQ(Form().FPrintWait, 5500);

        // A reset whose session does not open leaves them disabled.
        fake_.Reset();
        Press(Form().Button6);
        // The failure is scripted after the open, so only the reset's session fails.
        fake_.ScriptResult("talvimar_opensession", 2002);
        Press(Form().*button);
        EXPECT_EQ(FindAll("talvimar_resetcheck").size(), 0u);
        EXPECT_EQ(AgentControlsEnabled(), 0);
        // Reset clears the scripted session failure, and the controls are enabled again before the
        // next button.
        fake_.Reset();
        Form().SetAgentControlsEnabled(true);
    }
}

}  // namespace
