// The blank test, SplitString and the phone-list check.
#include "app_errors.h"
#include "field_checks.h"
#include "phone_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::wstring>;

// IsBlank holds for the empty text and for text in which every character has a code from 0 to 32.
// A single character above that range makes it false, wherever it stands.
TEST(BlankTest, OnlyCodesUpToThirtyTwo) {
    const struct {
        std::wstring text;
        bool blank;
    } cases[] = {
        {L"", true},
        {L" ", true},
        {L"   ", true},
        {L"\t\r\n", true},
        {std::wstring(L"\x01 \x1F", 3), true},
        {std::wstring(1, L'\0'), true},
        {L" a ", false},
        {L"!", false},       // code 33
        {L"\x00A0", false},  // a no-break space is not among them
        {L" \x0416", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsBlank(c.text), c.blank) << ::testing::PrintToString(c.text);
}

// SplitString cuts at each whole occurrence of the separator. A trailing separator adds no item,
// leading or doubled ones give empty items, and items are not trimmed. Empty text gives no items,
// and an empty separator returns non-empty text as one item. For "a--b-c" split at "--", the
// single "-" stays inside "b-c".
TEST(SplitString, ItemsBetweenTheSeparators) {
    const struct {
        const wchar_t* text;
        const wchar_t* separator;
        Items items;
    } cases[] = {
        {L"", L";", {}},
        {L"a", L";", {L"a"}},
        {L"a;", L";", {L"a"}},
        {L";a", L";", {L"", L"a"}},
        {L";", L";", {L""}},
        {L";;", L";", {L"", L""}},
        {L"a;;b", L";", {L"a", L"", L"b"}},
        {L"+7;+8;+9", L";", {L"+7", L"+8", L"+9"}},
        {L"a; b ;", L";", {L"a", L" b "}},
        {L"a--b-c", L"--", {L"a", L"b-c"}},
        {L"a;b", L"", {L"a;b"}},
        {L"", L"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitString(c.text, c.separator), c.items) << ::testing::PrintToString(std::wstring(c.text)) << " at "
                                                             << ::testing::PrintToString(std::wstring(c.separator));
}

// The message of ValidatePhoneList, or "" when the list passes.
std::wstring PhoneListMessage(const std::wstring& text) {
    try {
        // The second argument is the field name, which every message quotes; here it matches the
        // constants below.
        ValidatePhoneList(text, L"ТЛФ. ПОСТ.");
    } catch (const Exception& e) {
        return e.Message();
    }
    return L"";
}

const std::wstring kEmpty = L"Значение \"ТЛФ. ПОСТ.\" не должно быть пустым";
const std::wstring kFormat = L"Формат значения \"ТЛФ. ПОСТ.\" должно быть +7XXXXXXXXXX ";
const std::wstring kSize = L"Размер значения \"ТЛФ. ПОСТ.\" не должен превышать 19 символов";
const std::wstring kCount = L"Количество телефонов в значении \"ТЛФ. ПОСТ.\" должно быть не больше 5";

// Joins count copies of number with ";" and no trailing separator. For example, Numbers(2) is
// "+79001234567;+79001234567" and Numbers(0) is empty.
std::wstring Numbers(int count, const std::wstring& number = L"+79001234567") {
    std::wstring list;
    for (int i = 0; i < count; ++i)
        list += (i ? L";" : L"") + number;
    return list;
}

// Items are checked one at a time in list order, and the first failing one decides. An empty or
// blank item gives kEmpty; then anything other than a plus and digits gives kFormat; then more
// than 19 characters gives kSize. A sixth item's own format or size failure wins over kCount. "+7"
// shows there is no lower length bound.
TEST(ValidatePhoneList, FirstFailingMessageInItsOrder) {
    const struct {
        std::wstring text;
        std::wstring message;
    } cases[] = {
        {L"+79001234567", L""},
        {L"+79001234567;", L""},  // one item
        {L"+7", L""},             // a plus and one digit
        {L"", kEmpty},            // no item at all
        {L";", kEmpty},
        {L";+79001234567", kEmpty},  // its first item is empty
        {L"+79001234567;;+79001234568", kEmpty},
        {L"   ", kEmpty},
        {L"+79001234567; ", kEmpty},
        {L"\t", kEmpty},
        {L"+", kFormat},
        {L"+7 9001234567", kFormat},
        {L"+ 79001234567", kFormat},
        {L"+-79001234567", kFormat},
        {L"79001234567", kFormat},
        {L" +79001234567", kFormat},
        {L"+79001234567 ", kFormat},
        {L"+7(900)1234567", kFormat},
        {L"++79001234567", kFormat},
        {L"+123456789012345678", L""},       // 19 characters
        {L"+1234567890123456789", kSize},    // 20 characters, within 64 bits
        {L"+9999999999999999999", kFormat},  // 20 characters, beyond 64 bits
        {L"+00000000000000000001", kSize},   // leading zeros count as characters
        {Numbers(5), L""},
        {Numbers(6), kCount},
        {Numbers(5) + L";79001234567", kFormat},  // the sixth lacks the plus
        {Numbers(5) + L";+1234567890123456789", kSize},
        {Numbers(3) + L";;" + Numbers(2), kEmpty},
        {Numbers(5, L"+123456789012345678"), L""},  // 99 characters with the separators
        {Numbers(5) + L";", L""},
        {L"+7;x;;", kFormat},  // the first failing item decides
    };
    // "+1234567890123456789" is below the signed 64-bit maximum 9223372036854775807 and so reaches
    // the size check. The 19 nines exceed that maximum and fail the format check instead, although
    // both are 20 characters long.
    for (const auto& c : cases)
        EXPECT_EQ(PhoneListMessage(c.text), c.message) << ::testing::PrintToString(c.text);
}

// The name passed as the second argument is put in quotes into the message. ADD_FAILURE records a
// failure if no exception is thrown.
TEST(ValidatePhoneList, NamesTheFieldItChecks) {
    try {
        ValidatePhoneList(L"", L"ТЛФ. ОП. ПР. ПЛАТЕЖА");
        ADD_FAILURE() << "an empty list passed";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), L"Значение \"ТЛФ. ОП. ПР. ПЛАТЕЖА\" не должно быть пустым");
    }
}

}  // namespace
