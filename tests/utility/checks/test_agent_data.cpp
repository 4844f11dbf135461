// The agent type's edits, the agent controls' enabled state, and the agent
// record that an opened sales check finds at the start of MessageBuffer.
#include "app_errors.h"
#include "check_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace fake_utility;

// The last field, the supplier's INN, ends at 1093 + 13 = 1106, so the record's final two bytes
// always stay zero.
constexpr size_t kAgentBytes = 1108;

// An agent edit and the place of its field in the record.
struct AgentEdit {
    TEdit TForm1::*edit;
    // Each offset is the previous field's end: 5 + 49 = 54, 54 + 96 = 150, and so on up to 1093.
    // Bytes 0 to 3 hold a fixed value and byte 4 holds the type.
    size_t offset;
    size_t size;
};
const AgentEdit kOperation = {&TForm1::Edit19, 5, 49};
const AgentEdit kAgentPhones = {&TForm1::Edit25, 54, 96};
const AgentEdit kOperatorName = {&TForm1::Edit28, 150, 129};
const AgentEdit kOperatorInn = {&TForm1::Edit29, 279, 13};
const AgentEdit kOperatorAddress = {&TForm1::Edit30, 292, 513};
const AgentEdit kOperatorPhones = {&TForm1::Edit31, 805, 96};
const AgentEdit kAcceptancePhones = {&TForm1::Edit32, 901, 96};
const AgentEdit kSupplierPhones = {&TForm1::Edit33, 997, 96};
const AgentEdit kSupplierInn = {&TForm1::Edit35, 1093, 13};
// The acceptance phones (Edit32) are not in this list, so for types 1 and 2 bytes 901 to 996 stay
// zero.
const std::vector<AgentEdit> kBankingFields = {kOperation,       kAgentPhones,    kOperatorName,   kOperatorInn,
                                               kOperatorAddress, kOperatorPhones, kSupplierPhones, kSupplierInn};

class AgentDataTest : public CheckTest {
protected:
    // An open of a sales check with agent type type; the record as the
    // library found it at talvimar_opencheck ("" when it was not called).
    std::string OpenWithAgentType(int type) {
        ChooseAgentType(type);
        // Clears the calls recorded before the open; choosing the type makes no library call, as
        // the visibility test confirms.
        fake_.Reset();
        Press(Form().Button6);
        const int open = fake_.Find("talvimar_opencheck");
        // Find returns a negative index when talvimar_opencheck was never called, for example when
        // the agent check failed first.
        return open < 0 ? std::string() : MessageHead(open, kAgentBytes);
    }

    // The record of type with the given fields filled from their edits.
    std::string Expected(int type, const std::vector<AgentEdit>& fields) {
        std::string record(kAgentBytes, '\0');
        // Every expected record starts with the same four bytes, then the type in byte 4; all
        // fields not listed stay zero.
        Put(record, 0, Le32(0x3CC60D49));
        record[4] = static_cast<char>(type);
        for (const AgentEdit& field : fields)
            Put(record, field.offset, Utf8((Form().*field.edit).Text()));
        return record;
    }

    // The message that the build raises, or "" when it passes.
    std::wstring BuildMessage() {
        TECR_AGENTDATA record;
        try {
            // Calls the build directly, so no library call is made and only the checks' exception
            // is observed.
            Form().BuildAgentData(record);
        } catch (const Exception& e) {
            return e.Message();
        }
        return L"";
    }
};

TEST_F(AgentDataTest, AgentTypeShowsItsEditsAndClearsNone) {
    // Visible for agent types 0 to 7.
    const struct {
        TEdit TForm1::*edit;
        const char* visible;
    } edits[] = {
        {&TForm1::Edit19, "01100000"}, {&TForm1::Edit25, "01111000"}, {&TForm1::Edit28, "01100000"},
        {&TForm1::Edit29, "01100000"}, {&TForm1::Edit30, "01100000"}, {&TForm1::Edit31, "01100000"},
        {&TForm1::Edit32, "00011000"}, {&TForm1::Edit33, "01111111"}, {&TForm1::Edit35, "11111111"},
    };
    TLabel TForm1::*const labels[] = {&TForm1::Label31, &TForm1::Label36, &TForm1::Label37,
                                      &TForm1::Label38, &TForm1::Label39, &TForm1::Label40,
                                      &TForm1::Label41, &TForm1::Label42, &TForm1::Label45};
    FillValidAgentEdits();
    // Types repeat in a scattered order to show that visibility depends only on the current type
    // and not on the one chosen before.
    for (int type : {1, 3, 5, 0, 2, 4, 6, 7, 3, 1, 0}) {
        ChooseAgentType(type);
        for (const auto& e : edits)
            EXPECT_EQ((Form().*e.edit).Visible(), e.visible[type] == '1')
                << "type " << type << ", edit " << (&e - edits);
        for (TLabel TForm1::*label : labels)
            EXPECT_TRUE((Form().*label).Visible()) << "type " << type;
    }
    // Edit32 and Edit19 were hidden and shown again many times, yet still hold the texts
    // FillValidAgentEdits gave them.
    EXPECT_EQ(Form().Edit32.Text(), L"+78120003344");
    EXPECT_EQ(Form().Edit19.Text(), L"Оплата услуг");
    EXPECT_EQ(fake_.CallCount(), 0);
}

TEST_F(AgentDataTest, EnablingTouchesTheAgentControlsOnly) {
    ChooseAgentType(3);
    Form().SetAgentControlsEnabled(false);
    EXPECT_EQ(AgentControlsEnabled(), 0);
    // Disabling touches only the nine counted controls: Edit35 and the contact edit Edit11 stay
    // enabled.
    EXPECT_TRUE(Form().Edit35.Enabled());
    EXPECT_TRUE(Form().Edit11.Enabled());
    // Visibility stays that of the type.
    EXPECT_TRUE(Form().Edit25.Visible());
    EXPECT_FALSE(Form().Edit19.Visible());
    Form().SetAgentControlsEnabled(true);
    EXPECT_EQ(AgentControlsEnabled(), 1);
    EXPECT_TRUE(Form().Edit32.Visible());
    EXPECT_FALSE(Form().Edit28.Visible());
}

TEST_F(AgentDataTest, EachTypeFillsItsFieldsAndNoHiddenEdit) {
    const struct {
        int type;
        std::vector<AgentEdit> fields;
    } cases[] = {
        {1, kBankingFields},
        {2, kBankingFields},
        {3, {kAgentPhones, kAcceptancePhones, kSupplierPhones, kSupplierInn}},
        {4, {kAgentPhones, kAcceptancePhones, kSupplierPhones, kSupplierInn}},
        {5, {kSupplierPhones, kSupplierInn}},
        {6, {kSupplierPhones, kSupplierInn}},
        {7, {kSupplierPhones, kSupplierInn}},
    };
    FillValidAgentEdits();
    for (const auto& c : cases) {
        EXPECT_EQ(OpenWithAgentType(c.type), Expected(c.type, c.fields)) << "type " << c.type;
        // Opening a sales check disables the agent controls, so they are enabled again before the
        // next type is chosen.
        Form().SetAgentControlsEnabled(true);
    }
    // No message box was shown for any type.
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(AgentDataTest, HiddenEditsAreNeitherCheckedNorSent) {
    FillValidAgentEdits();
    ChooseAgentType(3);
    // The text is typed while type 3 shows Edit32; type 1 then hides it, and its field must still
    // come out zero.
    Form().Edit32.SetText(L"+78125550000");
    ChooseAgentType(1);
    ASSERT_FALSE(Form().Edit32.Visible());
    const std::string record = OpenWithAgentType(1);
    EXPECT_EQ(record, Expected(1, kBankingFields));
    // Bytes 901 to 996 are the acceptance phones' field.
    EXPECT_EQ(record.substr(901, 96), std::string(96, '\0'));
    Form().SetAgentControlsEnabled(true);

    // Type 5 shows neither the operation nor the operator's INN nor the
    // agent's phones: invalid texts there do not matter.
    Form().Edit19.SetText(L"");
    Form().Edit29.SetText(L"ИНН");
    Form().Edit25.SetText(L"x");
    // The record holds only the supplier's phones and INN; the edits left broken do not stop the
    // open.
    EXPECT_EQ(OpenWithAgentType(5), Expected(5, {kSupplierPhones, kSupplierInn}));
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(AgentDataTest, FieldsCutByCharactersThenAtWholeUtf8Characters) {
    const std::wstring list99 =
        L"+123456789012345678;+123456789012345679;+123456789012345670;+123456789012345671;"
        L"+123456789012345672";
    const struct {
        const char* what;
        AgentEdit field;
        std::wstring text;
        std::string stored;
    } cases[] = {
        {"24 Cyrillic letters fill bytes 5 to 52", kOperation, Repeat(L"ж", 24), Repeat(u8"ж", 24)},
        {"30 Cyrillic letters: the first 24", kOperation, Repeat(L"ж", 30), Repeat(u8"ж", 24)},
        {"30 ASCII characters: the first 24", kOperation, std::wstring(30, L'q'), std::string(24, 'q')},
        {"a three-byte character that would reach byte 53 is dropped", kOperation, Repeat(L"ж", 23) + L"№",
         Repeat(u8"ж", 23)},
        {"24 three-byte characters: the first 16", kOperation, Repeat(L"€", 24), Repeat(u8"€", 16)},
        {"a Cyrillic letter after a three-byte character is dropped", kOperation, Repeat(L"ж", 22) + L"€ж",
         Repeat(u8"ж", 22) + u8"€"},
        {"64 Cyrillic letters of the operator's name", kOperatorName, Repeat(L"я", 70), Repeat(u8"я", 64)},
        {"256 Cyrillic letters of the address", kOperatorAddress, Repeat(L"ю", 300), Repeat(u8"ю", 256)},
        {"a four-byte character at the address's end is dropped whole", kOperatorAddress,
         Repeat(L"ю", 255) + L"\U0001F600", Repeat(u8"ю", 255)},
        {"a 99-character supplier's list: its first 95", kSupplierPhones, list99, std::string(Utf8(list99), 0, 95)},
        {"a 99-character transfer operator's list: its first 95", kOperatorPhones, list99,
         std::string(Utf8(list99), 0, 95)},
        {"an INN of 12 digits", kSupplierInn, L"500100732259", "500100732259"},
        {"an INN of 13 digits: its first 12", kSupplierInn, L"5001007322591", "500100732259"},
        {"a transfer operator's INN of 13 digits: its first 12", kOperatorInn, L"7701234567890", "770123456789"},
    };
    for (const auto& c : cases) {
        // The neighbouring fields hold their whole texts; this one the
        // stored text, then zeros to its end.
        FillValidAgentEdits();
        std::string expected = Expected(1, kBankingFields);
        // Zero padding to the field's size replaces the longer text that Expected put there, so
        // any leftover bytes of it must be zero.
        Put(expected, c.field.offset, c.stored + std::string(c.field.size - c.stored.size(), '\0'));
        (Form().*c.field.edit).SetText(c.text);
        EXPECT_EQ(OpenWithAgentType(1), expected) << c.what;
        EXPECT_TRUE(boxes_.empty()) << c.what;
        // Cleared so that a box from one case is not reported again in the next.
        boxes_.clear();
        Form().SetAgentControlsEnabled(true);
    }
}

TEST_F(AgentDataTest, ChecksRunInTheirOrderAndRaiseTheFirstFailure) {
    struct Step {
        TEdit TForm1::*edit;
        std::wstring bad;
        std::wstring good;
        std::wstring message;
    };
    const std::vector<Step> banking = {
        {&TForm1::Edit33, L"", L"+79001112233", L"Значение \"ТЛФ. ПОСТ.\" не должно быть пустым"},
        {&TForm1::Edit35, L"", L"7707083893", L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр"},
        {&TForm1::Edit19, L"   ", L"операция", L"Значение \"ОП. АГЕНТА\" не должно быть пустым"},
        {&TForm1::Edit25, L"89001112233", L"+79001112233",
         L"Формат значения \"ТЛФ. ПЛ. АГЕНТА\" должно быть +7XXXXXXXXXX "},
        {&TForm1::Edit28, L"", L"оператор", L"Значение \"ОПЕРАТОР ПЕРЕВОДА\" не должно быть пустым"},
        {&TForm1::Edit29, L"77-01", L"7707083893", L"Значение \"ИНН ОП. ПЕРЕВОДА\" должно состоять только из цифр"},
        {&TForm1::Edit30, L"\t", L"адрес", L"Значение \"АДР. ОП. ПЕРЕВОДА\" не должно быть пустым"},
        {&TForm1::Edit31, L";", L"+79001112233", L"Значение \"ТЛФ. ОП. ПЕРЕВОДА\" не должно быть пустым"},
    };
    const std::vector<Step> payment = {
        {&TForm1::Edit33, L"+1234567890123456789", L"+7",
         L"Размер значения \"ТЛФ. ПОСТ.\" не должен превышать 19 символов"},
        {&TForm1::Edit35, L" 500100732259", L"500100732259",
         L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр"},
        {&TForm1::Edit25, L"+7;+7;+7;+7;+7;+7", L"+7;+7;+7;+7;+7",
         L"Количество телефонов в значении \"ТЛФ. ПЛ. АГЕНТА\" должно быть не больше 5"},
        {&TForm1::Edit32, L"", L"+78120003344", L"Значение \"ТЛФ. ОП. ПР. ПЛАТЕЖА\" не должно быть пустым"},
    };
    const std::vector<Step> others = {
        {&TForm1::Edit33, L"+7 900", L"+7900", L"Формат значения \"ТЛФ. ПОСТ.\" должно быть +7XXXXXXXXXX "},
        {&TForm1::Edit35, L"ИНН", L"7707083893", L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр"},
    };
    const struct {
        std::vector<int> types;
        const std::vector<Step>* steps;
    } cases[] = {{{1, 2}, &banking}, {{3, 4}, &payment}, {{5, 6, 7}, &others}};
    for (const auto& c : cases) {
        for (int type : c.types) {
            // Every agent edit broken, those of other types too; each fix
            // shows the next check's message.
            for (const std::vector<Step>* steps : {&banking, &payment, c.steps})
                for (const Step& step : *steps)
                    (Form().*step.edit).SetText(step.bad);
            ChooseAgentType(type);
            for (const Step& step : *c.steps) {
                // Each fix must reveal the next step's message, which proves that the checks run
                // in the list's order.
                EXPECT_EQ(BuildMessage(), step.message) << "type " << type;
                (Form().*step.edit).SetText(step.good);
            }
            // Once every step is fixed, the build passes.
            EXPECT_EQ(BuildMessage(), L"") << "type " << type;
        }
    }
    EXPECT_EQ(fake_.CallCount(), 0);
}

TEST_F(AgentDataTest, InnOfTwelveOrThirteenDigitsPassesAnEmptyOneFails) {
    FillValidAgentEdits();
    ChooseAgentType(6);
    // Twelve digits, thirteen digits and the single digit "0" all pass.
    for (const wchar_t* inn : {L"500100732259", L"5001007322591", L"0"}) {
        Form().Edit35.SetText(inn);
        EXPECT_EQ(BuildMessage(), L"") << ::testing::PrintToString(std::wstring(inn));
    }
    Form().Edit35.SetText(L"");
    EXPECT_EQ(BuildMessage(), L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр");
    // The value does not fit in 64 bits (the maximum is 18446744073709551615), and the build
    // rejects it with the same message.
    Form().Edit35.SetText(L"99999999999999999999");  // beyond 64 bits
    EXPECT_EQ(BuildMessage(), L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр");
}

TEST_F(AgentDataTest, FailedAgentFieldClosesTheSessionAndOpensNoCheck) {
    FillValidAgentEdits();
    Form().Edit35.SetText(L"77O7");  // a letter O
    ChooseAgentType(1);
    Form().FPrintWait = 5500;
    fake_.Reset();
    // The session opens before the agent record is built, so the failure must close session "41"
    // without calling talvimar_opencheck.
    fake_.ScriptOut("talvimar_opensession", 1, "41");
    Press(Form().Button6);
    EXPECT_EQ(fake_.CallNames(),
              (std::vector<std::string>{"talvimar_set_logfile", "talvimar_opensession", "talvimar_closesession"}));
    // Own(2, 1) is argument 1 of call 2, talvimar_closesession, which gets the session handle
    // scripted above.
    EXPECT_EQ(Own(2, 1), "41");
    // The box text is the build's message followed by a full stop.
    EXPECT_EQ(BoxTexts(), std::vector<std::wstring>{L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр."});
    EXPECT_EQ(Form().Memo2.Lines.Count(), 0);
    EXPECT_EQ(Form().FPrintWait, 5500);
    // The controls stay enabled because no check was opened.
    EXPECT_EQ(AgentControlsEnabled(), 1);
    // Nothing of the record reached the buffer.
    EXPECT_EQ(MessageHead(2, kAgentBytes), std::string(kAgentBytes, '\0'));
}

TEST_F(AgentDataTest, OpenWithoutAgentLeavesTheMessageBufferAsItWas) {
    FillValidAgentEdits();
    const std::string record = OpenWithAgentType(2);
    ASSERT_EQ(record, Expected(2, kBankingFields));
    Form().SetAgentControlsEnabled(true);
    // Type 0 neither builds nor checks: an invalid INN does not matter.
    Form().Edit35.SetText(L"нет");
    // Type 0 skips both the build and the checks, so opencheck finds the type-2 record left by the
    // previous open.
    const std::string head = OpenWithAgentType(0);
    EXPECT_EQ(head, record);
    EXPECT_TRUE(boxes_.empty());
    EXPECT_EQ(fake_.CallNames(),
              (std::vector<std::string>{"talvimar_set_logfile", "talvimar_opensession", "talvimar_set_value",
                                        "talvimar_set_value", "talvimar_opencheck", "talvimar_closesession"}));
}

}  // namespace
