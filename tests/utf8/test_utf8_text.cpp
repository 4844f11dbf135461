// ToUtf8, Utf16Length and FromUtf8: platform texts of 16-bit units to UTF-8
// and back, the same in every build. ToUtf8's result is sized for the worst
// case and holds what was converted, then zeros only, so that its callers,
// who read it up to the first zero, see the text before the first fault.
// FromUtf8 writes what Utf16Length counts and a zero unit, and nothing past
// the room it is given.
#include "utf8_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string bytes(const std::vector<uint8_t>& values) {
    return std::string(values.begin(), values.end());
}

std::u16string units(const std::vector<uint16_t>& values) {
    return std::u16string(values.begin(), values.end());
}

struct ToCase {
    const char* name;
    std::vector<uint16_t> source;
    std::vector<uint8_t> converted;
};

// 3n + 1 bytes: what was converted, then zeros.
void checkToUtf8(const ToCase& c) {
    SCOPED_TRACE(c.name);
    const std::string result = ToUtf8(units(c.source));
    std::vector<uint8_t> expected = c.converted;
    expected.resize(3 * c.source.size() + 1, 0);
    EXPECT_EQ(result, bytes(expected));
}

const std::vector<ToCase> kToCases = {
    {"empty", {}, {}},
    {"Cyrillic", {0x416}, {0xD0, 0x96}},
    {"ASCII", {0x31, 0x2E, 0x33}, {0x31, 0x2E, 0x33}},
    {"largest unit", {0xFFFF}, {0xEF, 0xBF, 0xBF}},
    {"zero inside", {0x41, 0x00, 0x42}, {0x41, 0x00, 0x42}},
    {"pair", {0xD83D, 0xDE00}, {0xF0, 0x9F, 0x98, 0x80}},
    {"smallest pair", {0xD800, 0xDC00}, {0xF0, 0x90, 0x80, 0x80}},
    {"largest pair", {0xDBFF, 0xDFFF}, {0xF4, 0x8F, 0xBF, 0xBF}},
    {"pairs between letters", {0x41, 0xD83D, 0xDE00, 0x416, 0xD834, 0xDD1E, 0x42},
     {0x41, 0xF0, 0x9F, 0x98, 0x80, 0xD0, 0x96, 0xF0, 0x9D, 0x84, 0x9E, 0x42}},
    {"high surrogate before ASCII", {0xD83D, 0x41}, {}},
    {"lone high surrogate in the middle", {0x41, 0xD83D, 0x42}, {0x41}},
    {"lone low surrogate in the middle", {0x41, 0xDE00, 0x42}, {0x41}},
    {"pair in the wrong order", {0x41, 0xDE00, 0xD83D, 0x42}, {0x41}},
    {"pair split across the end", {0x41, 0xD83D}, {0x41}},
    {"whole pair, then one split across the end", {0xD83D, 0xDE00, 0xD83D}, {0xF0, 0x9F, 0x98, 0x80}},
};

TEST(ToUtf8, PlatformUnits) {
    for (const ToCase& c : kToCases) {
        checkToUtf8(c);
    }
}

// The worst case fills the result but for the terminator: 3 bytes a unit.
TEST(ToUtf8, WorstCaseFits) {
    const size_t n = 1000;
    const std::string result = ToUtf8(std::u16string(n, u'\xFFFF'));
    ASSERT_EQ(result.size(), 3 * n + 1);
    for (size_t i = 0; i < n; ++i) {
        ASSERT_EQ(result.compare(i * 3, 3, "\xEF\xBF\xBF"), 0) << "unit " << i;
    }
    EXPECT_EQ(result.back(), '\0');
}

struct FromCase {
    const char* name;
    std::vector<uint8_t> source;
    std::vector<uint16_t> converted;
};

constexpr char16_t kGuard = 0x5A5A;

// FromUtf8 into exactly the room that Utf16Length asks for, with guard units
// after it.
void checkFromUtf8(const FromCase& c) {
    SCOPED_TRACE(c.name);
    const std::string source = bytes(c.source);
    const size_t n = Utf16Length(source);
    EXPECT_EQ(n, c.converted.size());
    std::u16string target(n + 1 + 4, kGuard);
    EXPECT_EQ(FromUtf8(source, &target[0], n + 1), c.converted.size());
    std::u16string expected = units(c.converted);
    expected.resize(expected.size() + 1, u'\0');
    expected.resize(n + 1 + 4, kGuard);
    EXPECT_EQ(target, expected);
}

const std::vector<FromCase> kFromCases = {
    {"empty", {}, {}},
    {"Cyrillic", {0xD0, 0x96}, {0x416}},
    {"ASCII", {0x31, 0x2E, 0x33}, {0x31, 0x2E, 0x33}},
    {"four-byte", {0xF0, 0x9F, 0x98, 0x80}, {0xD83D, 0xDE00}},
    {"four-byte between letters", {0x41, 0xF0, 0x9F, 0x98, 0x80, 0x42}, {0x41, 0xD83D, 0xDE00, 0x42}},
    {"largest character", {0xF4, 0x8F, 0xBF, 0xBF}, {0xDBFF, 0xDFFF}},
    {"C3 without continuation", {0x41, 0xC3, 0x28, 0x42}, {0x41}},
    {"incomplete at the end", {0x41, 0x42, 0xE2, 0x82}, {0x41, 0x42}},
    {"four-byte cut at the end", {0x41, 0xF0, 0x9F, 0x98}, {0x41}},
    {"overlong", {0xC0, 0x80}, {}},
    {"encoded surrogate", {0xED, 0xA0, 0x80}, {}},
    {"encoded surrogate after a character", {0xD0, 0x96, 0xED, 0xB8, 0x80}, {0x416}},
    {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, {}},
    {"five-byte form", {0xF8, 0x88, 0x80, 0x80, 0x80}, {}},
    {"lone continuation", {0x80}, {}},
    {"ED with an ASCII second byte", {0x41, 0xED, 0x2D, 0x80}, {0x41}},
    {"zero inside", {0x41, 0x00, 0x42}, {0x41, 0x00, 0x42}},
    {"zero before a fault", {0x41, 0x00, 0x80, 0x42}, {0x41, 0x00}},
};

TEST(FromUtf8, UnitsUpToTheFirstFault) {
    for (const FromCase& c : kFromCases) {
        checkFromUtf8(c);
    }
}

// Utf16Length decodes a piece at a time: pairs that straddle a piece, and a
// fault far into the text, are counted as in one piece.
TEST(FromUtf8, LongTextsAcrossPieces) {
    const std::string emoji = "\xF0\x9F\x98\x80";
    std::string many;
    std::vector<uint16_t> manyUnits;
    for (int i = 0; i < 700; ++i) {
        many += (i % 3 == 0) ? "z" : emoji;
        if (i % 3 == 0) {
            manyUnits.push_back(0x7A);
        } else {
            manyUnits.push_back(0xD83D);
            manyUnits.push_back(0xDE00);
        }
    }
    const std::vector<uint8_t> manyBytes(many.begin(), many.end());
    checkFromUtf8({"pairs at every offset", manyBytes, manyUnits});

    std::vector<uint8_t> pairAtTheEdge(255, 'a');
    pairAtTheEdge.insert(pairAtTheEdge.end(), {0xF0, 0x9F, 0x98, 0x80, 0x62});
    std::vector<uint16_t> edgeUnits(255, 0x61);
    edgeUnits.insert(edgeUnits.end(), {0xD83D, 0xDE00, 0x62});
    checkFromUtf8({"a pair one unit before a piece ends", pairAtTheEdge, edgeUnits});

    std::vector<uint8_t> faultFarIn(5000, 'q');
    faultFarIn.insert(faultFarIn.end(), {0xC0, 0x80, 0x71});
    checkFromUtf8({"fault after 5000 characters", faultFarIn, std::vector<uint16_t>(5000, 0x71)});
}

struct Room {
    const char* name;
    std::vector<uint8_t> source;
    size_t room;
    std::vector<uint16_t> written;
};

// A character that does not fit whole, with the terminator, ends the text.
TEST(FromUtf8, StaysWithinItsRoom) {
    const std::vector<Room> cases = {
        {"room for the terminator only", {0x41, 0x42}, 1, {}},
        {"one character short", {0x41, 0x42}, 2, {0x41}},
        {"pair without room for its second unit", {0x41, 0xF0, 0x9F, 0x98, 0x80}, 3, {0x41}},
        {"pair with room exactly", {0x41, 0xF0, 0x9F, 0x98, 0x80}, 4, {0x41, 0xD83D, 0xDE00}},
    };
    for (const Room& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string target(c.room + 4, kGuard);
        EXPECT_EQ(FromUtf8(bytes(c.source), &target[0], c.room), c.written.size());
        std::u16string expected = units(c.written);
        expected.push_back(u'\0');
        expected.resize(c.room + 4, kGuard);
        EXPECT_EQ(target, expected);
    }
}

TEST(Utf8Text, RoundTripOfMixedText) {
    const std::u16string text = u"Кассовый чек № 17: итог 1500.00 ₽, ёжик \u00E9 \U0001F600\U0001D11E";
    const std::string utf8 = ToUtf8(text).c_str();
    EXPECT_EQ(utf8, u8"Кассовый чек № 17: итог 1500.00 ₽, ёжик \u00E9 \U0001F600\U0001D11E");
    std::u16string back(Utf16Length(utf8), u'\0');
    ASSERT_EQ(FromUtf8(utf8, &back[0], back.size() + 1), text.size());
    EXPECT_EQ(back, text);
}

}  // namespace
