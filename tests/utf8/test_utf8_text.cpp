// FromUtf8 and ToUtf8: the result is sized for the worst case and holds what
// was converted, then zeros only, so that its callers, who read it up to the
// first zero, see the text before the first fault. Expected units depend on
// the width of wchar_t (UTF-32 characters on Linux, UTF-16 units on Windows).
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr bool kWide32 = sizeof(wchar_t) == 4;

std::string bytes(const std::vector<uint8_t>& values) {
    return std::string(values.begin(), values.end());
}

std::wstring wide(const std::vector<uint32_t>& units) {
    std::wstring text;
    for (uint32_t unit : units) {
        text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
}

std::vector<uint32_t> units(const std::wstring& text) {
    std::vector<uint32_t> result;
    for (wchar_t unit : text) {
        result.push_back(static_cast<uint32_t>(unit));
    }
    return result;
}

struct FromCase {
    const char* name;
    std::vector<uint8_t> source;
    std::vector<uint32_t> converted;
};

// n + 1 characters: what was converted, then zeros.
void checkFromUtf8(const FromCase& c) {
    SCOPED_TRACE(c.name);
    const std::wstring result = FromUtf8(bytes(c.source));
    std::vector<uint32_t> expected = c.converted;
    expected.resize(c.source.size() + 1, 0);
    EXPECT_EQ(units(result), expected);
}

const std::vector<FromCase> kFromAnyWidth = {
    {"empty", {}, {}},
    {"Cyrillic", {0xD0, 0x96}, {0x416}},
    {"ASCII", {0x31, 0x2E, 0x33}, {0x31, 0x2E, 0x33}},
    {"C3 without continuation", {0x41, 0xC3, 0x28, 0x42}, {0x41}},
    {"incomplete at the end", {0x41, 0x42, 0xE2, 0x82}, {0x41, 0x42}},
    {"overlong", {0xC0, 0x80}, {}},
    {"encoded surrogate", {0xED, 0xA0, 0x80}, {}},
    {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, {}},
    {"five-byte form", {0xF8, 0x88, 0x80, 0x80, 0x80}, {}},
    {"lone continuation", {0x80}, {}},
    {"ED with an ASCII second byte", {0x41, 0xED, 0x2D, 0x80}, {0x41}},
    {"zero inside", {0x41, 0x00, 0x42}, {0x41, 0x00, 0x42}},
    {"zero before a fault", {0x41, 0x00, 0x80, 0x42}, {0x41, 0x00}},
};

TEST(FromUtf8, AnyWidth) {
    for (const FromCase& c : kFromAnyWidth) {
        checkFromUtf8(c);
    }
}

TEST(FromUtf8, CharacterAboveU_FFFF) {
    const FromCase c = {"four-byte", {0xF0, 0x9F, 0x98, 0x80},
                        kWide32 ? std::vector<uint32_t>{0x1F600} : std::vector<uint32_t>{0xD83D, 0xDE00}};
    checkFromUtf8(c);
    checkFromUtf8({"four-byte between letters", {0x41, 0xF0, 0x9F, 0x98, 0x80, 0x42},
                   kWide32 ? std::vector<uint32_t>{0x41, 0x1F600, 0x42}
                           : std::vector<uint32_t>{0x41, 0xD83D, 0xDE00, 0x42}});
}

// Room for n characters is the worst case: n one-byte characters.
TEST(FromUtf8, FillsItsRoom) {
    const std::string ascii(1000, 'z');
    const std::wstring result = FromUtf8(ascii);
    ASSERT_EQ(result.size(), 1001u);
    EXPECT_EQ(result.substr(0, 1000), std::wstring(1000, L'z'));
    EXPECT_EQ(result[1000], L'\0');
}

struct ToCase {
    const char* name;
    std::vector<uint32_t> source;
    std::vector<uint8_t> converted;
};

// 4n + 1 bytes on Linux, 3n + 1 on Windows: what was converted, then zeros.
void checkToUtf8(const ToCase& c) {
    SCOPED_TRACE(c.name);
    const std::string result = ToUtf8(wide(c.source));
    std::vector<uint8_t> expected = c.converted;
    expected.resize((kWide32 ? 4 : 3) * c.source.size() + 1, 0);
    EXPECT_EQ(result, bytes(expected));
}

const std::vector<ToCase> kToAnyWidth = {
    {"empty", {}, {}},
    {"Cyrillic", {0x416}, {0xD0, 0x96}},
    {"ASCII", {0x31, 0x2E, 0x33}, {0x31, 0x2E, 0x33}},
    {"largest unit", {0xFFFF}, {0xEF, 0xBF, 0xBF}},
    {"zero inside", {0x41, 0x00, 0x42}, {0x41, 0x00, 0x42}},
};

TEST(ToUtf8, AnyWidth) {
    for (const ToCase& c : kToAnyWidth) {
        checkToUtf8(c);
    }
}

TEST(ToUtf8, Utf32Characters) {
    if (!kWide32) {
        GTEST_SKIP() << "wchar_t holds UTF-16 units in this build";
    }
    const std::vector<ToCase> cases = {
        {"four-byte", {0x1F600}, {0xF0, 0x9F, 0x98, 0x80}},
        {"surrogate ends the text", {0x41, 0xD800, 0x42}, {0x41}},
        {"low surrogate ends the text", {0x41, 0xDFFF}, {0x41}},
        {"above U+10FFFF replaced", {0x110000}, {0xEF, 0xBF, 0xBD}},
        {"replacement goes on", {0x41, 0x110000, 0x42}, {0x41, 0xEF, 0xBF, 0xBD, 0x42}},
    };
    for (const ToCase& c : cases) {
        checkToUtf8(c);
    }
}

TEST(ToUtf8, Utf16Units) {
    if (kWide32) {
        GTEST_SKIP() << "wchar_t holds UTF-32 characters in this build";
    }
    const std::vector<ToCase> cases = {
        {"pair", {0xD83D, 0xDE00}, {0xF0, 0x9F, 0x98, 0x80}},
        {"high surrogate before ASCII", {0xD83D, 0x41}, {}},
        {"lone low surrogate", {0x41, 0xDE00}, {0x41}},
        {"high surrogate as the last unit", {0x41, 0xD83D}, {0x41}},
        {"pair between letters", {0x41, 0xD83D, 0xDE00, 0x42}, {0x41, 0xF0, 0x9F, 0x98, 0x80, 0x42}},
    };
    for (const ToCase& c : cases) {
        checkToUtf8(c);
    }
}

// The worst case fills the result but for the terminator: 4 bytes for each
// UTF-32 character, 3 for each UTF-16 unit.
TEST(ToUtf8, WorstCaseFits) {
    const size_t n = 1000;
    const std::wstring source(n, static_cast<wchar_t>(kWide32 ? 0x10FFFF : 0xFFFF));
    const std::string result = ToUtf8(source);
    const size_t bytesPer = kWide32 ? 4 : 3;
    ASSERT_EQ(result.size(), bytesPer * n + 1);
    const std::string one = kWide32 ? "\xF4\x8F\xBF\xBF" : "\xEF\xBF\xBF";
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(result.compare(i * bytesPer, bytesPer, one), 0) << "character " << i;
    }
    EXPECT_EQ(result.back(), '\0');
}

TEST(Utf8Text, RoundTripOfMixedText) {
    const std::wstring text = L"Кассовый чек № 17: итог 1500.00 ₽, ёжик \u00E9";
    const std::string utf8 = ToUtf8(text);
    const std::wstring back = FromUtf8(utf8.c_str());
    EXPECT_EQ(back.c_str(), text);
    EXPECT_STREQ(ToUtf8(back).c_str(), utf8.c_str());
}

}  // namespace
