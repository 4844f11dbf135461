// The correction check of page "Коррекция": what its open and add send, and
// where they differ from the sales check's steps (the close in
// test_check_close.cpp).
#include "check_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace fake_utility;
using Names = std::vector<std::string>;
using Lines = std::vector<std::wstring>;

// Builds the date record that opencheck is expected to receive: six little-endian 16-bit fields,
// the first three zero, then day, month and year. The test puts 14:30:15.250 on the picker and
// still expects those three zeros, so only the picker's date is sent.
std::string DateBytes(uint16_t day, uint16_t month, uint16_t year) {
    return Le16(0) + Le16(0) + Le16(0) + Le16(day) + Le16(month) + Le16(year);
}

class CorrectionCheckTest : public CheckTest {
protected:
    // Scripts the fake's result for the add, with the position count and a sum of 100 that the log
    // prints as "1,00". It then presses Button21, the correction page's add.
    void AddPosition(int32_t count) {
        ScriptPosition(count, 100);
        Press(Form().Button21);
    }
};

// ComboBox13 index 0 gives type "4" and index 1 gives "5", so opencheck receives the type index
// plus four. The kind and tax system indexes go through unchanged, and the basis and order arrive
// as UTF-8 text.
TEST_F(CorrectionCheckTest, OpenWithTypeKindBasisDateAndOrderNumber) {
    const std::wstring long_basis = Repeat(L"Основание ", 60);  // 600 characters, passed whole
    const struct {
        int type_index;
        int kind;
        int tax_system;
        std::wstring basis;
        std::wstring order;
        const char* type;
    } cases[] = {
        {0, 0, 0, L"", L"", "4"},
        {1, 1, 5, L"Предписание ФНС", L"№ 15/7", "5"},
        {0, 1, 3, long_basis, L"1", "4"},
    };
    for (const auto& c : cases) {
        // Reset clears the recorded calls and scripted results. Each case therefore scripts its
        // own session handle, and its calls are counted from index 0.
        fake_.Reset();
        Form().ComboBox13.SetItemIndex(c.type_index);
        Form().ComboBox8.SetItemIndex(c.kind);
        Form().ComboBox6.SetItemIndex(c.tax_system);
        Form().Edit26.SetText(c.basis);
        Form().Edit27.SetText(c.order);
        ASSERT_TRUE(Form().DateTimePicker1.SetDate(2024, 3, 5));
        ASSERT_TRUE(Form().DateTimePicker1.SetTime(14, 30, 15, 250));
        // The handle "21" that opensession writes to its first output becomes the first opencheck
        // argument.
        fake_.ScriptOut("talvimar_opensession", 1, "21");
        Press(Form().Button12);
        // Unlike the sales open, no set_value calls come before opencheck, so the customer values
        // are not sent.
        ASSERT_EQ(fake_.CallNames(), (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_opencheck",
                                            "talvimar_closesession"}));
        const std::vector<std::string> open = {"21",
                                               c.type,
                                               std::to_string(c.tax_system),
                                               std::to_string(c.kind),
                                               Utf8(c.basis),
                                               DateBytes(5, 3, 2024),
                                               Utf8(c.order),
                                               std::string(kAreaBytes, '\0')};
        // Arguments are compared one by one so that a failure names its position. Own(2, k) reads
        // argument k of call 2, which is opencheck.
        for (size_t k = 0; k < open.size(); ++k)
            EXPECT_EQ(Own(2, static_cast<int>(k) + 1), open[k]) << "opencheck argument " << k + 1;
    }
    // Neither the empty basis and order nor the 600-character basis raised a message box.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(CorrectionCheckTest, OpenSetsNoCustomerValuesAgentDataOrPrintWait) {
    // A sales check left its agent record in the buffer and disabled the
    // agent controls.
    FillValidAgentEdits();
    ChooseAgentType(1);
    Form().Edit39.SetText(L"Покупатель");
    Form().CheckBox1.SetChecked(true);
    Form().Edit11.SetText(L"a@b.c");
    Press(Form().Button6);
    // These are the first 1108 bytes of the agent message as the sales opencheck saw it. The
    // correction opencheck further down must see exactly the same bytes.
    const std::string agent = MessageHead(fake_.Find("talvimar_opencheck"), 1108);
    ASSERT_EQ(AgentControlsEnabled(), 0);
    // Invalid agent data and an empty contact do not matter here.
    Form().Edit35.SetText(L"");
    Form().Edit11.SetText(L"");
    // FPrintWait and the timeout field are set to different values so the checks below can tell
    // which one the correction open uses. The open uses the field, and it leaves FPrintWait as it
    // is instead of setting 3000 as the sales open does.
    Form().FPrintWait = 7500;
    Form().Edit18.SetText(L"2500");
    fake_.Reset();
    Press(Form().Button12);
    EXPECT_EQ(fake_.CallNames(),
              (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_opencheck", "talvimar_closesession"}));
    EXPECT_EQ(MessageHead(2, 1108), agent);
    EXPECT_EQ(Form().FPrintWait, 7500);
    EXPECT_EQ(AgentControlsEnabled(), 0);
    // Index 0 is talvimar_set_logfile, so only the calls from the session onward are checked for
    // the timeout.
    for (int i = 1; i < fake_.CallCount(); ++i)
        EXPECT_EQ(Conn(i, kConnTimeout), "2500") << fake_.CallName(i);
    // A successful open leaves enabled agent controls enabled too.
    Form().SetAgentControlsEnabled(true);
    Press(Form().Button12);
    EXPECT_EQ(AgentControlsEnabled(), 1);
    EXPECT_EQ(Form().FPrintWait, 7500);
    // A failed open changes nothing either.
    fake_.ScriptResult("talvimar_opencheck", 2007);
    Press(Form().Button12);
    EXPECT_EQ(AgentControlsEnabled(), 1);
    EXPECT_EQ(Form().FPrintWait, 7500);
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log().back(), L"(2007) Ошибка поиска ККТ по URI");
}

// In the expected bytes, price "1500,5" becomes 150050 kopecks and quantity "0,333" becomes 3330
// ten-thousandths. ComboBox7 index 0 becomes VAT byte 1, ComboBox11 index 6 becomes payment byte
// 7, and ComboBox12 index 2 becomes subject 3.
TEST_F(CorrectionCheckTest, AddSendsThePageFieldsWithoutDiscount) {
    Form().Edit37.SetText(L"Услуга связи");
    Form().Edit38.SetText(L"КТ-1");
    Form().Edit9.SetText(L"1500,5");
    Form().Edit36.SetText(L"0,333");
    Form().ComboBox7.SetItemIndex(0);
    Form().ComboBox11.SetItemIndex(6);
    Form().ComboBox12.SetItemIndex(2);
    // The discount of page "Чек" is not read, not even when it is invalid.
    Form().ComboBox4.SetItemIndex(1);
    Form().Edit10.SetText(L"скидка");
    // Nor are the fields of its position.
    Form().Edit7.SetText(L"x");
    fake_.ScriptOut("talvimar_opensession", 1, "4");
    AddPosition(1);
    ASSERT_EQ(fake_.CallNames(),
              (Names{"talvimar_set_logfile", "talvimar_opensession", "talvimar_addgoods", "talvimar_closesession"}));
    // Every byte not put below stays zero, including the discount at offset 16 and its type at
    // offset 21.
    std::string goods(kGoodsBytes, '\0');
    Put(goods, 4, Le32(3330));
    Put(goods, 12, Le32(150050));
    goods[20] = 1;
    goods[22] = 7;
    Put(goods, 23, u8"КТ-1");
    Put(goods, 121, u8"Услуга связи");
    EXPECT_EQ(Own(2, 1), "4");
    EXPECT_EQ(Own(2, 2), goods);
    // The first eight bytes of the message head are the little-endian marker 0x50565717 followed
    // by the subject as a 32-bit value.
    EXPECT_EQ(MessageHead(2, 8), Le32(0x50565717) + std::string("\x03\0\0\0", 4));
    EXPECT_TRUE(boxes_.empty());
    // The log holds two lines: the result line, then the purchase line whose sum of 100 prints as
    // "1,00".
    const Lines log = Form().Memo2.Lines.All();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], L"Добавлена покупка 1 на сумму 1,00");
}

// Each case makes one field fail. With both fields empty the price is reported, so price is
// checked before quantity. "21474836,48" is 2147483648 kopecks and "214748,3648" is 2147483648
// ten-thousandths, one past the int32_t maximum of 2147483647.
TEST_F(CorrectionCheckTest, FieldChecksOfTheAdd) {
    const struct {
        const wchar_t* price;
        const wchar_t* quantity;
        const wchar_t* shown;
    } cases[] = {
        {L"", L"", L"Значение \"Цена\" должно быть числовое."},
        {L"1", L"1 шт", L"Значение \"Количество\" должно быть числовое."},
        {L"21474836,48", L"1", L"Значение \"Цена\" вне допустимого диапазона."},
        {L"1", L"214748,3648", L"Значение \"Количество\" вне допустимого диапазона."},
    };
    for (const auto& c : cases) {
        boxes_.clear();
        Form().Edit9.SetText(c.price);
        Form().Edit36.SetText(c.quantity);
        AddPosition(1);
        EXPECT_EQ(BoxTexts(), Lines{c.shown});
    }
    // No case reached the library, not even set_logfile.
    EXPECT_EQ(fake_.CallCount(), 0);
    EXPECT_EQ(Form().FPrintWait, 3000);
}

// After an add of position n, the print wait is 3000 + 1500 × (n mod 10): 1 gives 4500, 9 gives
// 16500, 12 gives 6000, and 10 and 0 give 3000. Neither the timeout field nor the previous print
// wait enters into it.
TEST_F(CorrectionCheckTest, AddRunsWithTheTimeoutFieldAndSetsItsOwnPrintWait) {
    const struct {
        int32_t count;
        int32_t print_wait;
    } cases[] = {{1, 4500}, {3, 7500}, {9, 16500}, {10, 3000}, {12, 6000}, {0, 3000}};
    Form().Edit18.SetText(L"1000");  // not part of the correction's print wait
    Form().FPrintWait = 20000;
    for (const auto& c : cases) {
        // This is the print wait before this add, kept only for the failure message.
        const std::string timeout = std::to_string(Form().FPrintWait);
        fake_.Reset();
        AddPosition(c.count);
        // The add itself runs with the timeout field's 1000, even in the first case where
        // FPrintWait is 20000.
        for (int i = 1; i < fake_.CallCount(); ++i)
            EXPECT_EQ(Conn(i, kConnTimeout), "1000") << "position " << c.count << ", " << fake_.CallName(i);
        EXPECT_EQ(Form().FPrintWait, c.print_wait) << "position " << c.count << " after " << timeout;
    }
    // The close that follows, on either page, runs with the print wait.
    for (TButton TForm1::*close : {&TForm1::Button13, &TForm1::Button7}) {
        fake_.Reset();
        Press(Form().*close);
        ASSERT_GE(fake_.Find("talvimar_closecheck"), 0);
        for (int i = 1; i < fake_.CallCount(); ++i)
            EXPECT_EQ(Conn(i, kConnTimeout), "3000") << fake_.CallName(i);
    }
    // A failed add keeps the print wait.
    AddPosition(3);
    fake_.ScriptResult("talvimar_addgoods", 2005);
    AddPosition(7);
    EXPECT_EQ(Form().FPrintWait, 7500);
}

}  // namespace
