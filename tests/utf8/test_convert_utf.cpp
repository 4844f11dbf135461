// The four conversion routines on chosen inputs: result codes, where the
// cursors stop, what is written, and that nothing lands beyond the room given.
#include "conversion_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Room large enough that no case runs out of target: the longest expected output, "length
// boundaries", is 1+2+2+3+3+4+4 = 19 bytes.
constexpr size_t kAmple = 64;

// One table row: room counts target units, consumed counts source units, and written is exactly
// the units produced before the cursor stopped.
struct Case {
    const char* name;
    std::vector<uint32_t> source;
    size_t room;
    UtfResult result;
    size_t consumed;
    std::vector<uint32_t> written;
};

// Runs one row in one mode and checks result, source cursor, output and the sentinel units past
// the room, so each row proves all four outcomes at once.
template <typename Source, typename Target>
void check(UtfRoutine<Source, Target> routine, const Case& c, UtfMode mode) {
    // Any mode other than kUtfStrict is labelled lenient, so the casts of -7 and 2 below also show
    // up as "(lenient)" in a failure trace.
    SCOPED_TRACE(std::string(c.name) + (mode == kUtfStrict ? " (strict)" : " (lenient)"));
    const ConversionRun run = runConversion(routine, c.source, c.room, mode);
    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.consumed, c.consumed);
    EXPECT_EQ(run.written, c.written);
    EXPECT_TRUE(run.guardIntact);
}

// The decoders give the same answers in both modes.
const std::vector<Case> kDecodeBoth = {
    {"empty", {}, kAmple, kUtfOk, 0, {}},
    {"ASCII", {0x41, 0x00, 0x7F}, kAmple, kUtfOk, 3, {0x41, 0x00, 0x7F}},
    {"two-byte Cyrillic", {0xD0, 0x96}, kAmple, kUtfOk, 2, {0x416}},
    {"smallest two-byte", {0xC2, 0x80}, kAmple, kUtfOk, 2, {0x80}},
    {"largest two-byte", {0xDF, 0xBF}, kAmple, kUtfOk, 2, {0x7FF}},
    {"smallest three-byte", {0xE0, 0xA0, 0x80}, kAmple, kUtfOk, 3, {0x800}},
    {"last before surrogates", {0xED, 0x9F, 0xBF}, kAmple, kUtfOk, 3, {0xD7FF}},
    {"first after surrogates", {0xEE, 0x80, 0x80}, kAmple, kUtfOk, 3, {0xE000}},
    {"largest three-byte", {0xEF, 0xBF, 0xBF}, kAmple, kUtfOk, 3, {0xFFFF}},
    {"C3 without continuation", {0x41, 0xC3, 0x28, 0x42}, kAmple, kUtfSourceIllegal, 1, {0x41}},
    {"incomplete at the end", {0x41, 0x42, 0xE2, 0x82}, kAmple, kUtfSourceExhausted, 2, {0x41, 0x42}},
    {"lone lead byte at the end", {0xC2}, kAmple, kUtfSourceExhausted, 0, {}},
    {"overlong two-byte", {0xC0, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"overlong C1", {0xC1, 0xBF}, kAmple, kUtfSourceIllegal, 0, {}},
    {"overlong three-byte", {0xE0, 0x9F, 0xBF}, kAmple, kUtfSourceIllegal, 0, {}},
    {"overlong four-byte", {0xF0, 0x8F, 0xBF, 0xBF}, kAmple, kUtfSourceIllegal, 0, {}},
    {"encoded surrogate", {0xED, 0xA0, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"ED with an ASCII second byte", {0xED, 0x2D, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"F4 with an ASCII second byte", {0xF4, 0x7F, 0x80, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"lead F5", {0xF5, 0x80, 0x80, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"five-byte form", {0xF8, 0x88, 0x80, 0x80, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"six-byte form", {0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}, kAmple, kUtfSourceIllegal, 0, {}},
    {"five-byte lead, source ends", {0xF8, 0x41}, kAmple, kUtfSourceExhausted, 0, {}},
    {"five-byte lead, four bytes left", {0xF8, 0x88, 0x80, 0x80}, kAmple, kUtfSourceExhausted, 0, {}},
    {"six-byte lead, five bytes left", {0xFC, 0x84, 0x80, 0x80, 0x80}, kAmple, kUtfSourceExhausted, 0, {}},
    {"lone continuation", {0x80, 0x41}, kAmple, kUtfSourceIllegal, 0, {}},
    {"third byte not a continuation", {0xE2, 0x82, 0x41}, kAmple, kUtfSourceIllegal, 0, {}},
    {"fourth byte not a continuation", {0xF0, 0x9F, 0x98, 0xC0}, kAmple, kUtfSourceIllegal, 0, {}},
    {"no room at all", {0xD0, 0x96}, 0, kUtfTargetExhausted, 0, {}},
    {"no room for ASCII", {0x41, 0x42}, 1, kUtfTargetExhausted, 1, {0x41}},
    {"no room for the second", {0x41, 0xD0, 0x96}, 1, kUtfTargetExhausted, 1, {0x41}},
    {"room exactly", {0x41, 0xD0, 0x96}, 2, kUtfOk, 3, {0x41, 0x416}},
    {"stops at the first fault", {0xD0, 0x96, 0xC0, 0xD0, 0x96}, kAmple, kUtfSourceIllegal, 2, {0x416}},
};

// Takes the width-specific rows by value and appends them after a fresh copy of the shared rows,
// so each test gets its own combined list.
std::vector<Case> decodeCases(std::vector<Case> own) {
    std::vector<Case> cases = kDecodeBoth;
    cases.insert(cases.end(), own.begin(), own.end());
    return cases;
}

// A code point is one UTF-32 unit, so "four-byte in one unit" fits in room 1: F0 9F 98 80 decodes
// to 0x1F600.
TEST(ConvertUtf, Utf8ToUtf32) {
    const std::vector<Case> cases = decodeCases({
        {"four-byte", {0xF0, 0x9F, 0x98, 0x80}, kAmple, kUtfOk, 4, {0x1F600}},
        {"largest character", {0xF4, 0x8F, 0xBF, 0xBF}, kAmple, kUtfOk, 4, {0x10FFFF}},
        {"four-byte in one unit", {0xF0, 0x9F, 0x98, 0x80}, 1, kUtfOk, 4, {0x1F600}},
    });
    for (const Case& c : cases) {
        check(ConvertUTF8toUTF32, c, kUtfStrict);
        check(ConvertUTF8toUTF32, c, kUtfLenient);
        // An out-of-range mode value, -7, is held to the same expectations as the two named modes.
        check(ConvertUTF8toUTF32, c, static_cast<UtfMode>(-7));
    }
}

// A four-byte sequence needs two units here: 0x1F600 - 0x10000 = 0xF600, so the high unit is
// 0xD800 + (0xF600 >> 10) = 0xD83D and the low unit is 0xDC00 + (0xF600 & 0x3FF) = 0xDE00. With
// room for only one unit, nothing is written and the source cursor stays on the lead byte.
TEST(ConvertUtf, Utf8ToUtf16) {
    const std::vector<Case> cases = decodeCases({
        {"four-byte", {0xF0, 0x9F, 0x98, 0x80}, kAmple, kUtfOk, 4, {0xD83D, 0xDE00}},
        {"largest character", {0xF4, 0x8F, 0xBF, 0xBF}, kAmple, kUtfOk, 4, {0xDBFF, 0xDFFF}},
        {"four-byte, room for one unit", {0xF0, 0x9F, 0x98, 0x80}, 1, kUtfTargetExhausted, 0, {}},
        {"four-byte, room for two units", {0xF0, 0x9F, 0x98, 0x80}, 2, kUtfOk, 4, {0xD83D, 0xDE00}},
        {"four-byte after ASCII, one unit left", {0x41, 0xF0, 0x9F, 0x98, 0x80}, 2, kUtfTargetExhausted, 1, {0x41}},
        {"smallest four-byte", {0xF0, 0x90, 0x80, 0x80}, kAmple, kUtfOk, 4, {0xD800, 0xDC00}},
    });
    for (const Case& c : cases) {
        check(ConvertUTF8toUTF16, c, kUtfStrict);
        check(ConvertUTF8toUTF16, c, kUtfLenient);
    }
}

// Encoder cases: name, source, room, result, consumed, written; the mode is
// given per table.
TEST(ConvertUtf, Utf32ToUtf8) {
    // Values above U+10FFFF become EF BF BD and conversion goes on, with kUtfSourceIllegal
    // returned at the end and the replaced unit counted as consumed. The replacement needs three
    // bytes: with room 2 nothing is consumed. In "room runs out after a replacement", the
    // replacement uses 3 of 4 bytes, 0x416 then needs 2, and the result is kUtfTargetExhausted
    // with 1 consumed.
    const std::vector<Case> both = {
        {"empty", {}, kAmple, kUtfOk, 0, {}},
        {"length boundaries", {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}, kAmple, kUtfOk, 7,
         {0x7F, 0xC2, 0x80, 0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF, 0xF0, 0x90, 0x80, 0x80, 0xF4, 0x8F, 0xBF,
          0xBF}},
        {"Cyrillic", {0x416}, kAmple, kUtfOk, 1, {0xD0, 0x96}},
        {"Cyrillic with one byte of room", {0x416}, 1, kUtfTargetExhausted, 0, {}},
        {"ASCII with no room", {0x41}, 0, kUtfTargetExhausted, 0, {}},
        {"four-byte with three bytes of room", {0x41, 0x1F600}, 4, kUtfTargetExhausted, 1, {0x41}},
        {"room exactly", {0x41, 0x1F600}, 5, kUtfOk, 2, {0x41, 0xF0, 0x9F, 0x98, 0x80}},
        {"above U+10FFFF replaced", {0x110000}, kAmple, kUtfSourceIllegal, 1, {0xEF, 0xBF, 0xBD}},
        {"replacement goes on", {0x41, 0x110000, 0x42}, kAmple, kUtfSourceIllegal, 3, {0x41, 0xEF, 0xBF, 0xBD, 0x42}},
        {"all bits set replaced", {0xFFFFFFFF}, kAmple, kUtfSourceIllegal, 1, {0xEF, 0xBF, 0xBD}},
        {"replacement needs room", {0x110000}, 2, kUtfTargetExhausted, 0, {}},
        {"room runs out after a replacement", {0x110000, 0x416}, 4, kUtfTargetExhausted, 1, {0xEF, 0xBF, 0xBD}},
        {"first after surrogates", {0xE000}, kAmple, kUtfOk, 1, {0xEE, 0x80, 0x80}},
    };
    // Strict encoding stops on a surrogate without consuming it, keeping what was written before
    // it.
    const std::vector<Case> strict = {
        {"high surrogate", {0x41, 0xD800, 0x42}, kAmple, kUtfSourceIllegal, 1, {0x41}},
        {"low surrogate", {0xDFFF}, kAmple, kUtfSourceIllegal, 0, {}},
    };
    // Lenient encoding writes a surrogate as its three-byte form, 0xD800 giving ED A0 80, so two
    // bytes of room are too few and nothing is consumed.
    const std::vector<Case> lenient = {
        {"high surrogate", {0x41, 0xD800, 0x42}, kAmple, kUtfOk, 3, {0x41, 0xED, 0xA0, 0x80, 0x42}},
        {"low surrogate", {0xDFFF}, kAmple, kUtfOk, 1, {0xED, 0xBF, 0xBF}},
        {"surrogate with two bytes of room", {0xD800}, 2, kUtfTargetExhausted, 0, {}},
    };
    for (const Case& c : both) {
        check(ConvertUTF32toUTF8, c, kUtfStrict);
        check(ConvertUTF32toUTF8, c, kUtfLenient);
    }
    for (const Case& c : strict) {
        check(ConvertUTF32toUTF8, c, kUtfStrict);
    }
    for (const Case& c : lenient) {
        check(ConvertUTF32toUTF8, c, kUtfLenient);
        // The cast value 2 is expected to behave exactly as lenient.
        check(ConvertUTF32toUTF8, c, static_cast<UtfMode>(2));
    }
}

// A high surrogate as the last unit gives kUtfSourceExhausted and is left unconsumed, with the
// cursor on it. A pair needs four bytes, so with three bytes of room nothing is consumed.
TEST(ConvertUtf, Utf16ToUtf8) {
    const std::vector<Case> both = {
        {"empty", {}, kAmple, kUtfOk, 0, {}},
        {"Cyrillic", {0x416}, kAmple, kUtfOk, 1, {0xD0, 0x96}},
        {"Cyrillic with one byte of room", {0x416}, 1, kUtfTargetExhausted, 0, {}},
        {"pair", {0xD83D, 0xDE00}, kAmple, kUtfOk, 2, {0xF0, 0x9F, 0x98, 0x80}},
        {"largest pair", {0xDBFF, 0xDFFF}, kAmple, kUtfOk, 2, {0xF4, 0x8F, 0xBF, 0xBF}},
        {"pair with three bytes of room", {0xD83D, 0xDE00}, 3, kUtfTargetExhausted, 0, {}},
        {"pair after ASCII, short of room", {0x41, 0xD83D, 0xDE00}, 4, kUtfTargetExhausted, 1, {0x41}},
        {"high surrogate as the last unit", {0xD83D}, kAmple, kUtfSourceExhausted, 0, {}},
        {"high surrogate last after ASCII", {0x41, 0xD83D}, kAmple, kUtfSourceExhausted, 1, {0x41}},
        {"largest unit", {0xFFFF}, kAmple, kUtfOk, 1, {0xEF, 0xBF, 0xBF}},
    };
    // In strict mode, a high surrogate not followed by a low one, or a low surrogate with no high
    // one before it, is illegal at that unit, and the units before it stay converted.
    const std::vector<Case> strict = {
        {"high surrogate before ASCII", {0xD83D, 0x41}, kAmple, kUtfSourceIllegal, 0, {}},
        {"lone low surrogate", {0x41, 0xDE00}, kAmple, kUtfSourceIllegal, 1, {0x41}},
        {"two high surrogates", {0xD83D, 0xD83D, 0xDE00}, kAmple, kUtfSourceIllegal, 0, {}},
    };
    // In lenient mode, each unpaired surrogate is written alone in three bytes: 0xD83D gives ED A0
    // BD and 0xDE00 gives ED B8 80. In "two high surrogates" the first is written alone and the
    // second pairs with 0xDE00 into F0 9F 98 80.
    const std::vector<Case> lenient = {
        {"high surrogate before ASCII", {0xD83D, 0x41}, kAmple, kUtfOk, 2, {0xED, 0xA0, 0xBD, 0x41}},
        {"lone low surrogate", {0x41, 0xDE00}, kAmple, kUtfOk, 2, {0x41, 0xED, 0xB8, 0x80}},
        {"two high surrogates", {0xD83D, 0xD83D, 0xDE00}, kAmple, kUtfOk, 3,
         {0xED, 0xA0, 0xBD, 0xF0, 0x9F, 0x98, 0x80}},
    };
    for (const Case& c : both) {
        check(ConvertUTF16toUTF8, c, kUtfStrict);
        check(ConvertUTF16toUTF8, c, kUtfLenient);
    }
    for (const Case& c : strict) {
        check(ConvertUTF16toUTF8, c, kUtfStrict);
    }
    // The lenient rows run only with kUtfLenient; no out-of-range mode is tried for this routine.
    for (const Case& c : lenient) {
        check(ConvertUTF16toUTF8, c, kUtfLenient);
    }
}

}  // namespace
