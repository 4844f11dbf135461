// The numeric field check in its three kinds and the money conversion.
#include "app_errors.h"
#include "field_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// value is checked only for texts that pass.
struct IntegerCase {
    const wchar_t* text;
    bool passes;
    int32_t value;
};

// Leading blanks and one sign are allowed, trailing blanks are not. $, 0x, 0X, x or X start a
// hexadecimal number of at most eight digits, read as the 32-bit pattern, so $80000000 is the
// minimum. Decimal text must fit signed 32 bits.
const IntegerCase kIntegerCases[] = {
    {L"49152", true, 49152},
    {L"70000", true, 70000},
    {L"-1", true, -1},
    {L"+5", true, 5},
    {L" 8080", true, 8080},
    {L"   -7", true, -7},
    {L"007", true, 7},
    {L"2147483647", true, std::numeric_limits<int32_t>::max()},
    {L"-2147483648", true, std::numeric_limits<int32_t>::min()},
    {L"$FF", true, 255},
    {L"$ff", true, 255},
    {L"0x10", true, 16},
    {L"0X10", true, 16},
    {L"x10", true, 16},
    {L"X1f", true, 31},
    {L" $7FFFFFFF", true, std::numeric_limits<int32_t>::max()},
    {L"$FFFFFFFF", true, -1},  // the 32-bit pattern
    {L"$80000000", true, std::numeric_limits<int32_t>::min()},
    {L"-$10", true, -16},
    {L"2147483648", false, 0},
    {L"-2147483649", false, 0},
    {L"99999999999999999999", false, 0},
    {L"$100000000", false, 0},
    {L"$00000050", true, 80},
    {L"$000000050", false, 0},  // nine hexadecimal digits
    {L"0x000000001", false, 0},
    {L"8080 ", false, 0},
    {L"", false, 0},
    {L" ", false, 0},
    {L"-", false, 0},
    {L"+", false, 0},
    {L"$", false, 0},
    {L"0x", false, 0},
    {L"abc", false, 0},
    {L"80a", false, 0},
    {L"8 0", false, 0},
    {L"1.5", false, 0},
    {L"$FG", false, 0},
    {L"00x10", false, 0},
    {L"--1", false, 0},
    {L"\x0661", false, 0},  // a digit of another script
};

TEST(IntegerKind, TakesWhatTheStandardConversionTakes) {
    for (const IntegerCase& c : kIntegerCases) {
        // The value starts at 12345 so that a pass which leaves it unwritten shows up as a wrong
        // value.
        int32_t value = 12345;
        const bool passes = ParseIntegerText(c.text, &value);
        EXPECT_EQ(passes, c.passes) << "text [" << ::testing::PrintToString(std::wstring(c.text)) << "]";
        // Values are compared only when both sides pass, so a wrong verdict is reported once.
        if (c.passes && passes) {
            EXPECT_EQ(value, c.value) << ::testing::PrintToString(std::wstring(c.text));
        }
    }
}

struct MoneyCase {
    const wchar_t* text;
    wchar_t separator;
    bool passes;
    // The amount in units of 0.0001, so 1,5 is 15000.
    int64_t ten_thousandths;
};

// Only the given separator counts as the decimal point, and an exponent is allowed. Values too
// small round to 0, while values too large fail; the largest amount is 922337203685477,5807, the
// signed 64-bit maximum in ten-thousandths. For ties, 0,00015 is 1.5 units and goes to the even 2,
// and 0,00025 is 2.5 and also goes to 2.
const MoneyCase kMoneyCases[] = {
    {L"10", L',', true, 100000},
    {L"1,5", L',', true, 15000},
    {L"1.5", L'.', true, 15000},
    {L"1.5", L',', false, 0},  // not the user's separator
    {L"1,5", L'.', false, 0},
    {L" 1,5 ", L',', true, 15000},
    {L"-2,25", L',', true, -22500},
    {L"+3", L',', true, 30000},
    {L"0,0001", L',', true, 1},
    {L"1e2", L',', true, 1000000},
    {L"1E2", L',', true, 1000000},
    {L"1,5E-1", L',', true, 1500},
    {L"15e-1", L',', true, 15000},
    {L"25e+0", L',', true, 250000},
    {L"1e-400", L',', true, 0},
    {L"0e400", L',', true, 0},
    {L"0,00000000000000000000000000000001", L',', true, 0},
    // The fifth decimal rounds to the nearest, ties to even.
    {L"0,00005", L',', true, 0},
    {L"0,00015", L',', true, 2},
    {L"0,00025", L',', true, 2},
    {L"0,000251", L',', true, 3},
    {L"0,00004999", L',', true, 0},
    {L"-0,00015", L',', true, -2},
    {L"-0,00025", L',', true, -2},
    {L"922337203685477,5807", L',', true, std::numeric_limits<int64_t>::max()},
    {L"-922337203685477,5807", L',', true, -std::numeric_limits<int64_t>::max()},
    {L"922337203685477,5808", L',', false, 0},
    {L"922337203685478", L',', false, 0},
    {L"1e400", L',', false, 0},
    {L"", L',', false, 0},
    {L" ", L',', false, 0},
    {L"abc", L',', false, 0},
    {L"1,5x", L',', false, 0},
    {L"1,", L',', false, 0},
    {L",5", L',', false, 0},
    {L"1e", L',', false, 0},
    {L"1e+", L',', false, 0},
    {L"e5", L',', false, 0},
    {L"1 5", L',', false, 0},
    {L"1,5,5", L',', false, 0},
    {L"$10", L',', false, 0},
    {L"-", L',', false, 0},
};

TEST(MoneyKind, DecimalNumberKeptToFourDecimalsTiesToEven) {
    for (const MoneyCase& c : kMoneyCases) {
        int64_t value = 12345;
        // Each text is parsed with its own separator, not the user's.
        const bool passes = ParseMoneyText(c.text, c.separator, &value);
        EXPECT_EQ(passes, c.passes) << ::testing::PrintToString(std::wstring(c.text));
        if (c.passes && passes) {
            EXPECT_EQ(value, c.ten_thousandths) << ::testing::PrintToString(std::wstring(c.text));
        }
    }
}

struct KopeckCase {
    const wchar_t* text;  // with a point as decimal separator
    int64_t kopecks;
};

// MoneyToKopecks divides the ten-thousandths by 100 with ties to even: 0.015 is 150 (1.5 kopecks),
// giving 2; 0.025 is 250, giving 2; 0.035 is 350, giving 4. The largest amount,
// 9223372036854775807, gives 92233720368547758.
const KopeckCase kKopeckCases[] = {
    {L"0.005", 0},
    {L"0.015", 2},
    {L"0.025", 2},
    {L"0.035", 4},
    {L"1.5", 150},
    {L"10", 1000},
    {L"0.0149", 1},
    // The amount is first kept to four decimals (0.0150), then rounded.
    {L"0.01499", 2},
    {L"-0.015", -2},
    {L"-0.025", -2},
    {L"-1.005", -100},
    {L"1.5e3", 150000},
    {L"25e-3", 2},
    {L"922337203685477.5807", 92233720368547758},
    {L"-922337203685477.5807", -92233720368547758},
};

TEST(MoneyConversion, KopecksRoundedToNearestTiesToEven) {
    for (const KopeckCase& c : kKopeckCases) {
        int64_t amount = 0;
        ASSERT_TRUE(ParseMoneyText(c.text, L'.', &amount)) << ::testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(MoneyToKopecks(amount), c.kopecks) << ::testing::PrintToString(std::wstring(c.text));
    }
}

// Only an Exception is caught; any other exception type leaves the test.
std::wstring MessageOf(void (*check)()) {
    try {
        check();
    } catch (const Exception& e) {
        return e.Message();
    }
    return L"<no error>";
}

// The range check applies to the rounded kopecks, so amounts up to 49 ten-thousandths past the
// maximum still fit.
TEST(MoneyConversion, ThirtyTwoBitFieldRaisesOutsideItsRange) {
    const struct {
        int64_t amount;
        bool fits;
        int32_t kopecks;
    } cases[] = {
        {214748364700, true, std::numeric_limits<int32_t>::max()},
        {214748364749, true, std::numeric_limits<int32_t>::max()},   // 2147483647.49 kopecks
        {214748364750, false, 0},                                    // rounds to 2147483648 (even)
        {-214748364800, true, std::numeric_limits<int32_t>::min()},
        {-214748364850, true, std::numeric_limits<int32_t>::min()},  // tie to the even -2147483648
        {-214748364851, false, 0},
        {std::numeric_limits<int64_t>::max(), false, 0},
        {0, true, 0},
    };
    for (const auto& c : cases) {
        // A fitting amount must convert without raising; any other must raise the range message
        // naming the field, and if it returns instead, the EXPECT_TRUE fails.
        try {
            EXPECT_EQ(MoneyToKopecks32(c.amount, L"Цена"), c.kopecks) << c.amount;
            EXPECT_TRUE(c.fits) << c.amount << " should not fit";
        } catch (const Exception& e) {
            EXPECT_FALSE(c.fits) << c.amount << " should fit";
            EXPECT_EQ(e.Message(), L"Значение \"Цена\" вне допустимого диапазона");
        }
    }
}

// Only ASCII digits, at least one, with no sign or blanks. Leading zeros don't count toward the
// signed 64-bit limit, so 0009223372036854775807 passes and 9223372036854775808 fails.
TEST(DigitsKind, OnlyDecimalDigitsWithinSigned64Bits) {
    const struct {
        const wchar_t* text;
        bool passes;
    } cases[] = {
        {L"123456789012", true},
        {L"0", true},
        {L"9223372036854775807", true},
        {L"0009223372036854775807", true},
        {L"9223372036854775808", false},
        {L"-123456789012", false},
        {L"+12", false},
        {L" 123456789012", false},
        {L"123456789012 ", false},
        {L"", false},
        {L"12a", false},
        {L"$12", false},
        {L"1,2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsDigitsText(c.text), c.passes) << ::testing::PrintToString(std::wstring(c.text));
}

// The integer and money checks share the "must be numeric" message and the digits check has its
// own, each with the field's label in quotes. The integer check also returns the value, " $10"
// giving 16.
TEST(FieldCheckMessages, NameTheFieldByItsLabel) {
    EXPECT_EQ(MessageOf([] { CheckIntegerField(L"80 ", L"Порт TCP"); }),
              L"Значение \"Порт TCP\" должно быть числовое");
    EXPECT_EQ(MessageOf([] { CheckIntegerField(L"", L"Таймаут"); }), L"Значение \"Таймаут\" должно быть числовое");
    EXPECT_EQ(MessageOf([] { CheckMoneyField(L"десять", L"Наличные"); }),
              L"Значение \"Наличные\" должно быть числовое");
    EXPECT_EQ(MessageOf([] { CheckDigitsField(L"-1", L"ИНН ПОСТАВЩИКА"); }),
              L"Значение \"ИНН ПОСТАВЩИКА\" должно состоять только из цифр");
    EXPECT_EQ(MessageOf([] { CheckDigitsField(L"", L"ИНН ОП. ПЕРЕВОДА"); }),
              L"Значение \"ИНН ОП. ПЕРЕВОДА\" должно состоять только из цифр");
    EXPECT_EQ(CheckIntegerField(L" $10", L"Порт TCP"), 16);
    EXPECT_NO_THROW(CheckDigitsField(L"771234567890", L"ИНН ПОСТАВЩИКА"));
}

TEST(FieldCheckMessages, MoneyFieldTakesTheUserDecimalSeparator) {
    // The tests run in the Russian locale, whose separator is the comma.
    ASSERT_EQ(UserDecimalSeparator(), L',');
    EXPECT_EQ(CheckMoneyField(L"1,5", L"Цена"), 15000);
    // A point is refused where the user's separator is the comma.
    EXPECT_EQ(MessageOf([] { CheckMoneyField(L"1.5", L"Цена"); }), L"Значение \"Цена\" должно быть числовое");
}

}  // namespace
