// The decoders against an oracle made from the table of well-formed UTF-8
// byte sequences of the Unicode Standard: the allowed range of each byte per
// row, rows in code point order. The oracle knows nothing of the routines'
// bit arithmetic: a sequence's code point is the row's first code point plus
// the sequence's rank among the row's sequences.
//
// Checked: every scalar value encodes to its sequence and decodes back (both
// widths), every byte string of 1 to 3 bytes and a sample of 4-byte strings
// decode exactly as far as they are well formed.
#include "convert_utf.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

struct ByteRange {
    uint8_t low;
    uint8_t high;
};

struct Row {
    uint32_t first;  // code point of the row's smallest sequence
    int length;
    ByteRange bytes[4];
};

const Row kRows[] = {
    {0x0000, 1, {{0x00, 0x7F}}},
    {0x0080, 2, {{0xC2, 0xDF}, {0x80, 0xBF}}},
    {0x0800, 3, {{0xE0, 0xE0}, {0xA0, 0xBF}, {0x80, 0xBF}}},
    {0x1000, 3, {{0xE1, 0xEC}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {0xD000, 3, {{0xED, 0xED}, {0x80, 0x9F}, {0x80, 0xBF}}},
    {0xE000, 3, {{0xEE, 0xEF}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {0x10000, 4, {{0xF0, 0xF0}, {0x90, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {0x40000, 4, {{0xF1, 0xF3}, {0x80, 0xBF}, {0x80, 0xBF}, {0x80, 0xBF}}},
    {0x100000, 4, {{0xF4, 0xF4}, {0x80, 0x8F}, {0x80, 0xBF}, {0x80, 0xBF}}},
};

// The rows' first-byte ranges do not overlap: at most one row can start
// with a given byte.
struct RowsByFirstByte {
    const Row* row[256] = {};
    RowsByFirstByte() {
        for (const Row& r : kRows) {
            for (unsigned b = r.bytes[0].low; b <= r.bytes[0].high; ++b) {
                row[b] = &r;
            }
        }
    }
};
const RowsByFirstByte kRowOf;

// How many of the n bytes at s (at most the row's length) lie in the ranges
// of the one row that can start with s[0]; null when there is no such row.
const Row* rowPrefix(const uint8_t* s, size_t n, size_t* inside) {
    const Row* row = kRowOf.row[s[0]];
    *inside = 0;
    if (row != nullptr) {
        const size_t limit = n < static_cast<size_t>(row->length) ? n : static_cast<size_t>(row->length);
        while (*inside < limit && s[*inside] >= row->bytes[*inside].low && s[*inside] <= row->bytes[*inside].high) {
            ++*inside;
        }
    }
    return row;
}

uint32_t rankedCodePoint(const Row& row, const uint8_t* s) {
    uint32_t rank = 0;
    for (int i = 0; i < row.length; ++i) {
        rank = rank * (row.bytes[i].high - row.bytes[i].low + 1u) + (s[i] - row.bytes[i].low);
    }
    return row.first + rank;
}

// The UTF-16 encoding form of a scalar value.
size_t utf16Of(uint32_t c, uint16_t* out) {
    if (c < 0x10000) {
        out[0] = static_cast<uint16_t>(c);
        return 1;
    }
    out[0] = static_cast<uint16_t>(0xD800 + ((c - 0x10000) >> 10));
    out[1] = static_cast<uint16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    return 2;
}

std::string hex(const uint8_t* s, size_t n) {
    std::ostringstream out;
    for (size_t i = 0; i < n; ++i) {
        out << (i ? " " : "") << std::hex << std::uppercase << std::setw(2) << std::setfill('0') << unsigned(s[i]);
    }
    return out.str();
}

std::string codePoint(uint32_t c) {
    std::ostringstream out;
    out << "U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0') << c;
    return out.str();
}

// What the oracle expects of a decoder given the n bytes at s (n <= 4).
struct Expected {
    uint32_t characters[4];
    size_t count = 0;
    size_t stop = 0;         // bytes that form well-formed sequences
    bool truncated = false;  // the rest is the start of a well-formed sequence
};

Expected expect(const uint8_t* s, size_t n) {
    Expected e;
    while (e.stop < n) {
        size_t inside = 0;
        const Row* row = rowPrefix(s + e.stop, n - e.stop, &inside);
        if (row == nullptr || inside < static_cast<size_t>(row->length)) {
            // The rest is the start of a well-formed sequence if all of it
            // lies in the row's ranges.
            e.truncated = row != nullptr && inside == n - e.stop;
            break;
        }
        e.characters[e.count++] = rankedCodePoint(*row, s + e.stop);
        e.stop += row->length;
    }
    return e;
}

// Decodes the n bytes at s with both decoders and compares with the oracle;
// returns a description of the first difference, empty when there is none.
// (Runs some 17 million times: the text is made only for a difference.)
std::string compareDecoders(const uint8_t* s, size_t n) {
    const Expected e = expect(s, n);
    const bool whole = e.stop == n;

    Utf32Unit out32[4];
    const Utf8Unit* from = s;
    Utf32Unit* to32 = out32;
    const UtfResult r32 = ConvertUTF8toUTF32(&from, s + n, &to32, out32 + n, kUtfStrict);
    bool same = static_cast<size_t>(from - s) == e.stop && static_cast<size_t>(to32 - out32) == e.count;
    for (size_t i = 0; same && i < e.count; ++i) {
        same = static_cast<uint32_t>(out32[i]) == e.characters[i];
    }
    const bool result32Fits =
        whole ? r32 == kUtfOk : e.truncated ? r32 == kUtfSourceExhausted : (r32 == kUtfSourceExhausted || r32 == kUtfSourceIllegal);
    if (!same || !result32Fits) {
        std::ostringstream fault;
        fault << "UTF-32 decoder on " << hex(s, n) << ": result " << r32 << ", consumed " << (from - s)
              << " (expected " << e.stop << "), wrote " << (to32 - out32) << " (expected " << e.count << ")";
        return fault.str();
    }

    uint16_t units[8];
    size_t unitCount = 0;
    for (size_t i = 0; i < e.count; ++i) {
        unitCount += utf16Of(e.characters[i], units + unitCount);
    }
    Utf16Unit out16[4];
    from = s;
    Utf16Unit* to16 = out16;
    const UtfResult r16 = ConvertUTF8toUTF16(&from, s + n, &to16, out16 + n, kUtfStrict);
    same = r16 == r32 && static_cast<size_t>(from - s) == e.stop && static_cast<size_t>(to16 - out16) == unitCount;
    for (size_t i = 0; same && i < unitCount; ++i) {
        same = static_cast<uint16_t>(out16[i]) == units[i];
    }
    if (!same) {
        std::ostringstream fault;
        fault << "UTF-16 decoder on " << hex(s, n) << ": result " << r16 << ", consumed " << (from - s)
              << ", wrote " << (to16 - out16) << " units (expected " << unitCount << ")";
        return fault.str();
    }
    return std::string();
}

constexpr int kMaxReported = 5;

TEST(WellFormedUtf8, OracleCoversEveryScalarValueOnce) {
    uint32_t next = 0;
    for (const Row& row : kRows) {
        if (next == 0xD800) {
            next = 0xE000;  // the surrogates have no UTF-8 form
        }
        ASSERT_EQ(row.first, next);
        uint32_t size = 1;
        for (int i = 0; i < row.length; ++i) {
            size *= row.bytes[i].high - row.bytes[i].low + 1u;
        }
        next = row.first + size;
    }
    EXPECT_EQ(next, 0x110000u);
}

// Every scalar value: its sequence from the table, encoded by both encoders
// into exactly its room and decoded back by both decoders.
TEST(WellFormedUtf8, EveryScalarValueBothWays) {
    int reported = 0;
    for (const Row& row : kRows) {
        uint8_t s[4] = {row.bytes[0].low, row.bytes[1].low, row.bytes[2].low, row.bytes[3].low};
        const size_t n = static_cast<size_t>(row.length);
        for (;;) {
            const uint32_t c = rankedCodePoint(row, s);
            std::string fault = compareDecoders(s, n);

            const Utf32Unit source32[1] = {static_cast<Utf32Unit>(c)};
            const Utf32Unit* from32 = source32;
            Utf8Unit encoded[4];
            Utf8Unit* to = encoded;
            UtfResult r = ConvertUTF32toUTF8(&from32, source32 + 1, &to, encoded + n, kUtfStrict);
            if (fault.empty() && (r != kUtfOk || from32 != source32 + 1 || to != encoded + n ||
                                  std::memcmp(encoded, s, n) != 0)) {
                fault = "UTF-32 encoder on " + codePoint(c) + " gave " +
                        hex(encoded, static_cast<size_t>(to - encoded)) + ", expected " + hex(s, n);
            }

            uint16_t units[2] = {0, 0};
            const size_t unitCount = utf16Of(c, units);
            Utf16Unit source16[2] = {static_cast<Utf16Unit>(units[0]), static_cast<Utf16Unit>(units[1])};
            const Utf16Unit* from16 = source16;
            to = encoded;
            r = ConvertUTF16toUTF8(&from16, source16 + unitCount, &to, encoded + n, kUtfStrict);
            if (fault.empty() && (r != kUtfOk || from16 != source16 + unitCount || to != encoded + n ||
                                  std::memcmp(encoded, s, n) != 0)) {
                fault = "UTF-16 encoder on " + codePoint(c) + " gave " +
                        hex(encoded, static_cast<size_t>(to - encoded)) + ", expected " + hex(s, n);
            }
            if (!fault.empty()) {
                ADD_FAILURE() << fault;
                if (++reported == kMaxReported) {
                    return;
                }
            }
            // Next sequence of the row, last byte fastest.
            int i = row.length - 1;
            while (i >= 0 && s[i] == row.bytes[i].high) {
                s[i] = row.bytes[i].low;
                --i;
            }
            if (i < 0) {
                break;
            }
            ++s[i];
        }
    }
}

// The values without a UTF-8 form: surrogates stop strict encoding, values
// above U+10FFFF become U+FFFD.
TEST(WellFormedUtf8, ValuesWithoutUtf8Form) {
    int reported = 0;
    auto report = [&](const std::string& what) {
        ADD_FAILURE() << what;
        return ++reported == kMaxReported;
    };
    for (uint32_t c = 0xD800; c <= 0xDFFF; ++c) {
        const Utf32Unit source[1] = {static_cast<Utf32Unit>(c)};
        const Utf32Unit* from = source;
        Utf8Unit out[4];
        Utf8Unit* to = out;
        const UtfResult r = ConvertUTF32toUTF8(&from, source + 1, &to, out + 4, kUtfStrict);
        if ((r != kUtfSourceIllegal || from != source || to != out) && report("surrogate " + codePoint(c))) {
            return;
        }
    }
    for (uint64_t c = 0x110000; c <= 0xFFFFFFFFu; c += 0x10001) {
        const Utf32Unit source[1] = {static_cast<Utf32Unit>(static_cast<uint32_t>(c))};
        const Utf32Unit* from = source;
        Utf8Unit out[3];
        Utf8Unit* to = out;
        const UtfResult r = ConvertUTF32toUTF8(&from, source + 1, &to, out + 3, kUtfStrict);
        const bool replaced = r == kUtfSourceIllegal && from == source + 1 && to == out + 3 && out[0] == 0xEF &&
                              out[1] == 0xBF && out[2] == 0xBD;
        if (!replaced && report("value " + codePoint(static_cast<uint32_t>(c)))) {
            return;
        }
    }
}

// Every byte string of 1, 2 and 3 bytes.
TEST(WellFormedUtf8, AllShortByteStrings) {
    int reported = 0;
    uint8_t s[3];
    for (size_t n = 1; n <= 3; ++n) {
        const uint32_t count = 1u << (8 * n);
        for (uint32_t v = 0; v < count; ++v) {
            for (size_t i = 0; i < n; ++i) {
                s[i] = static_cast<uint8_t>(v >> (8 * (n - 1 - i)));
            }
            const std::string fault = compareDecoders(s, n);
            if (!fault.empty()) {
                ADD_FAILURE() << fault;
                if (++reported == kMaxReported) {
                    return;
                }
            }
        }
    }
}

// 4-byte strings: every lead byte from F0 up and every second byte, with the
// last two bytes from the edges of the continuation range; then a
// pseudo-random sample of all 4-byte strings.
TEST(WellFormedUtf8, SampleOfFourByteStrings) {
    const uint8_t edges[] = {0x00, 0x41, 0x7F, 0x80, 0x81, 0x8F, 0x90, 0x9F, 0xA0, 0xBE, 0xBF, 0xC0, 0xC2, 0xF4, 0xFF};
    int reported = 0;
    auto checkOne = [&](const uint8_t* s) {
        const std::string fault = compareDecoders(s, 4);
        if (!fault.empty()) {
            ADD_FAILURE() << fault;
            return ++reported == kMaxReported;
        }
        return false;
    };
    uint8_t s[4];
    for (unsigned b0 = 0xF0; b0 <= 0xFF; ++b0) {
        for (unsigned b1 = 0; b1 <= 0xFF; ++b1) {
            for (uint8_t b2 : edges) {
                for (uint8_t b3 : edges) {
                    s[0] = static_cast<uint8_t>(b0);
                    s[1] = static_cast<uint8_t>(b1);
                    s[2] = b2;
                    s[3] = b3;
                    if (checkOne(s)) {
                        return;
                    }
                }
            }
        }
    }
    uint32_t state = 0x2545F491u;
    for (int i = 0; i < 1000000; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        for (int k = 0; k < 4; ++k) {
            s[k] = static_cast<uint8_t>(state >> (8 * k));
        }
        if (checkOne(s)) {
            return;
        }
    }
}

}  // namespace
