// How the utility shows the library's values: sums, counts, dates and times,
// and texts from UTF-8.
#include "field_checks.h"
#include "value_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// 2^63 kopecks, 9223372036854775808, shown as 92233720368547758,08.
constexpr uint64_t kTopBit = uint64_t{1} << 63;

// Two digits of kopecks always follow the given separator, and the roubles are never grouped. The
// largest 64-bit value keeps all twenty digits.
TEST(FormatRoubles, UnsignedKopecksWithTheGivenSeparator) {
    const struct {
        uint64_t kopecks;
        wchar_t separator;
        const wchar_t* shown;
    } cases[] = {
        {0, L',', L"0,00"},
        {5, L',', L"0,05"},
        {10, L',', L"0,10"},
        {99, L'.', L"0.99"},
        {100, L',', L"1,00"},
        {123456, L',', L"1234,56"},
        {123456, L'.', L"1234.56"},
        {100000000000, L',', L"1000000000,00"},  // no digit grouping
        {kTopBit, L',', L"92233720368547758,08"},
        {std::numeric_limits<uint64_t>::max(), L',', L"184467440737095516,15"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRoubles(c.kopecks, c.separator), c.shown) << c.kopecks;
}

// The minimum's magnitude, 9223372036854775808, does not fit int64, yet it must still print in
// full with its sign.
TEST(FormatRoubles, SignedKopecksCarryTheirSign) {
    const struct {
        int64_t kopecks;
        const wchar_t* shown;
    } cases[] = {
        {0, L"0,00"},
        {1, L"0,01"},
        {-1, L"-0,01"},
        {-99, L"-0,99"},
        {-100, L"-1,00"},
        {-123456, L"-1234,56"},
        {std::numeric_limits<int64_t>::max(), L"92233720368547758,07"},
        {std::numeric_limits<int64_t>::min(), L"-92233720368547758,08"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatRoubles(c.kopecks, L','), c.shown) << c.kopecks;
}

// With no separator given, FormatRoubles takes UserDecimalSeparator's.
TEST(FormatRoubles, UserSeparatorOfTheRegionalSettings) {
    // The tests run with the Russian regional settings.
    ASSERT_EQ(UserDecimalSeparator(), L',');
    EXPECT_EQ(FormatRoubles(uint64_t{123456}), L"1234,56");
    EXPECT_EQ(FormatRoubles(int64_t{-5}), L"-0,05");
}

// Counts print as plain decimal digits up to the full 64-bit range.
TEST(FormatCount, UnsignedDecimalDigits) {
    const struct {
        uint64_t count;
        const wchar_t* shown;
    } cases[] = {
        {0, L"0"},
        {255, L"255"},
        {2147483648u, L"2147483648"},
        {4294967295u, L"4294967295"},
        {kTopBit, L"9223372036854775808"},
        {std::numeric_limits<uint64_t>::max(), L"18446744073709551615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatCount(c.count), c.shown) << c.count;
}

// Day, month and the time parts pad to two digits and the year to four. Wider values print in
// full, and nothing is checked against a calendar.
TEST(FormatDateTime, PaddedAndNeverTestedAgainstItsRange) {
    const struct {
        TECR_DATETIME value;  // second, minute, hour, day, month, year
        const wchar_t* shown;
    } cases[] = {
        {{7, 5, 9, 1, 2, 2024}, L"01.02.2024 09:05:07"},
        {{0, 0, 0, 0, 0, 0}, L"00.00.0000 00:00:00"},
        {{59, 59, 23, 31, 12, 9999}, L"31.12.9999 23:59:59"},
        {{1, 2, 3, 4, 13, 999}, L"04.13.0999 03:02:01"},
        {{60, 60, 24, 32, 100, 12345}, L"32.100.12345 24:60:60"},
        {{65535, 65535, 65535, 65535, 65535, 65535}, L"65535.65535.65535 65535:65535:65535"},
        {{0, 0, 0, 1, 1, 1}, L"01.01.0001 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatDateTime(c.value), c.shown);
        // FormatDate must equal the part of the full text before the first space.
        EXPECT_EQ(FormatDate(c.value), std::wstring(c.shown).substr(0, std::wstring(c.shown).find(L' ')));
    }
}

// Any malformed sequence empties the whole text, so the "abc" before bad bytes is not kept either.
TEST(TextFromUtf8, NullAndMalformedTextShowNothing) {
    const struct {
        const char* text;
        const wchar_t* shown;
    } cases[] = {
        {nullptr, L""},
        {"", L""},
        {"ККТ-Ф 3.0", L"ККТ-Ф 3.0"},
        {"\xF0\x9F\x98\x80", L"\U0001F600"},
        {"abc\xC3\x28", L""},      // a lead byte without its continuation
        {"\xC0\xAF", L""},         // an overlong form
        {"\xED\xA0\x80", L""},     // a surrogate
        {"ab\xD0", L""},           // cut short
        {"\xFF", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFromUtf8(c.text), c.shown) << (c.text ? c.text : "(null)");
}

// Bytes are read up to the first zero or the array's size. Only the bytes before the zero must be
// valid UTF-8, and a letter cut by the end of the array empties the text.
TEST(TextFromUtf8Array, UpToTheFirstZeroByteOrTheWholeArray) {
    const struct {
        const char* name;
        char bytes[17];
        const wchar_t* shown;
    } cases[] = {
        {"no zero byte", {'9', '9', '9', '9', '0', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '7', '8'},
         L"99990789012345678"},
        {"first byte zero", {0, '1', '2'}, L""},
        {"zero in the middle", {'A', 'B', 0, 'C'}, L"AB"},
        {"malformed bytes after the zero", {'A', 'B', 0, '\xFF', '\xC3'}, L"AB"},
        {"malformed text", {'A', '\xFF', 0}, L""},
        {"two-byte letters filling the array",
         {'\xD0', '\x90', '\xD0', '\x91', '\xD0', '\x92', '\xD0', '\x93', '\xD0', '\x94', '\xD0', '\x95', '\xD0',
          '\x96', '\xD0', '\x97', '1'},
         L"АБВГДЕЖЗ1"},
        {"a letter cut by the end of the array",
         {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', '1', '2', '3', '4', '5', '6', '\xD0'},
         L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextFromUtf8Array(c.bytes, sizeof c.bytes), c.shown) << c.name;
    // A null array shows as empty whatever size is given.
    EXPECT_EQ(TextFromUtf8Array(nullptr, 17), L"");
}

}  // namespace
