// Feeds arbitrary bytes and arbitrary 16- and 32-bit units to the four
// conversion routines (both modes, random room) and to ToUtf8, Utf16Length
// and FromUtf8.
// Source and target are heap arrays of exactly their size, so a read or write
// beyond either end is caught by AddressSanitizer. Checked besides:
//   - both cursors stay within [start, end];
//   - the result code agrees with where the cursors stopped;
//   - with less room the output is a prefix of the output with ample room;
//   - what converts whole converts back to the same units.
#include "convert_utf.h"
#include "utf8_text.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

template <typename Source, typename Target>
struct Outcome {
    UtfResult result;
    size_t consumed;
    std::vector<Target> written;
};

// One call on exact-size copies of the source and of `room` target units.
template <typename Source, typename Target>
Outcome<Source, Target> convert(UtfResult (*routine)(const Source**, const Source*, Target**, Target*, UtfMode),
                                const std::vector<Source>& source, size_t room, UtfMode mode) {
    std::unique_ptr<Source[]> from(new Source[source.size()]);
    std::copy(source.begin(), source.end(), from.get());
    std::unique_ptr<Target[]> to(new Target[room]);
    const Source* sourceCursor = from.get();
    Target* targetCursor = to.get();
    const UtfResult result = routine(&sourceCursor, from.get() + source.size(), &targetCursor, to.get() + room, mode);
    check(sourceCursor >= from.get() && sourceCursor <= from.get() + source.size());
    check(targetCursor >= to.get() && targetCursor <= to.get() + room);
    check(result >= kUtfOk && result <= kUtfSourceIllegal);
    Outcome<Source, Target> outcome{result, static_cast<size_t>(sourceCursor - from.get()),
                                    std::vector<Target>(to.get(), targetCursor)};
    return outcome;
}

uint32_t value(char32_t unit) {
    return unit;
}
uint32_t value(char16_t unit) {
    return unit;
}

bool isHigh(uint32_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLow(uint32_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

size_t utf8Length(uint32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Decoders: bytes to UTF-32 or UTF-16.
template <typename Target>
void fuzzDecoder(UtfResult (*routine)(const Utf8Unit**, const Utf8Unit*, Target**, Target*, UtfMode),
                 UtfResult (*back)(const Target**, const Target*, Utf8Unit**, Utf8Unit*, UtfMode),
                 const std::vector<Utf8Unit>& source, size_t room, UtfMode mode) {
    const auto full = convert(routine, source, source.size(), mode);
    const auto part = convert(routine, source, room, mode);
    const size_t n = source.size();
    // The mode makes no difference to a decoder.
    const auto other = convert(routine, source, source.size(), mode == kUtfStrict ? kUtfLenient : kUtfStrict);
    check(other.result == full.result && other.consumed == full.consumed && other.written == full.written);

    // n units of room always suffice: never "target exhausted".
    check(full.result != kUtfTargetExhausted);
    check((full.result == kUtfOk) == (full.consumed == n));
    if (full.result == kUtfSourceExhausted) {
        // A lead byte whose announced sequence runs past the end.
        const uint8_t b = source[full.consumed];
        const size_t announced = b < 0xC0 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF8 ? 3 : b < 0xFC ? 4 : 5;
        check(announced >= n - full.consumed);
    }

    // Less room: a prefix of the same output, stopped before a whole character.
    check(part.consumed <= full.consumed && part.written.size() <= full.written.size());
    check(std::equal(part.written.begin(), part.written.end(), full.written.begin()));
    if (part.result == kUtfTargetExhausted) {
        const size_t left = room - part.written.size();
        check(part.consumed < full.consumed);
        check(left == 0 || (sizeof(Target) == 2 && left == 1 && isHigh(value(full.written[part.written.size()]))));
    } else {
        check(part.result == full.result && part.consumed == full.consumed);
    }

    // Well-formed input encodes back to the same bytes.
    if (full.result == kUtfOk) {
        const auto again = convert(back, full.written, 4 * full.written.size(), kUtfStrict);
        check(again.result == kUtfOk && again.written == source);
    }
}

// Encoders: UTF-32 or UTF-16 to bytes.
template <typename Source>
void fuzzEncoder(UtfResult (*routine)(const Source**, const Source*, Utf8Unit**, Utf8Unit*, UtfMode),
                 UtfResult (*back)(const Utf8Unit**, const Utf8Unit*, Source**, Source*, UtfMode),
                 const std::vector<Source>& source, size_t room, UtfMode mode) {
    const size_t n = source.size();
    const size_t perUnit = sizeof(Source) == 4 ? 4 : 3;
    const auto full = convert(routine, source, perUnit * n, mode);
    const auto part = convert(routine, source, room, mode);
    check(full.result != kUtfTargetExhausted);
    const bool lenient = mode != kUtfStrict;

    bool replaced = false;  // a value above U+10FFFF before the stop
    for (size_t i = 0; i < full.consumed; ++i) {
        replaced = replaced || value(source[i]) > 0x10FFFF;
    }
    check(sizeof(Source) == 4 || !replaced);
    if (full.consumed == n) {
        check(full.result == (replaced ? kUtfSourceIllegal : kUtfOk));
    } else {
        const uint32_t u = value(source[full.consumed]);
        if (full.result == kUtfSourceExhausted) {
            check(sizeof(Source) == 2 && isHigh(u) && full.consumed + 1 == n);
        } else {
            // Stopped on a surrogate, in strict mode only.
            check(full.result == kUtfSourceIllegal && !lenient && (isHigh(u) || isLow(u)));
            if (sizeof(Source) == 2 && isHigh(u)) {
                check(!isLow(value(source[full.consumed + 1])));
            }
        }
    }

    check(part.consumed <= full.consumed && part.written.size() <= full.written.size());
    check(std::equal(part.written.begin(), part.written.end(), full.written.begin()));
    if (part.result == kUtfTargetExhausted) {
        check(part.consumed < full.consumed);
        // The next character needed more than the room left.
        uint32_t c = value(source[part.consumed]);
        if (sizeof(Source) == 2 && isHigh(c) && part.consumed + 1 < n && isLow(value(source[part.consumed + 1]))) {
            c = 0x10000;
        } else if (c > 0x10FFFF) {
            c = 0xFFFD;
        }
        check(room - part.written.size() < utf8Length(c));
    } else {
        check(part.result == full.result && part.consumed == full.consumed);
    }

    // Strictly valid input decodes back to the same units.
    if (full.result == kUtfOk && !lenient) {
        const auto again = convert(back, full.written, full.written.size(), kUtfStrict);
        check(again.result == kUtfOk && again.written == source);
    }
}

template <typename Unit>
std::vector<Unit> units(FuzzedDataProvider& data, size_t count) {
    std::vector<Unit> result;
    for (size_t i = 0; i < count && data.remaining_bytes() > 0; ++i) {
        if (sizeof(Unit) == 4) {
            result.push_back(static_cast<Unit>(data.ConsumeIntegral<uint32_t>()));
        } else {
            // Mostly near the surrogates, the interesting part of UTF-16.
            const uint16_t raw = data.ConsumeIntegral<uint16_t>();
            result.push_back(static_cast<Unit>((raw & 1) ? raw : (0xD700 + (raw >> 7))));
        }
    }
    return result;
}

// Whether a character decodes from the bytes at `at`.
bool decodesAtStart(const std::string& bytes, size_t at) {
    const Utf8Unit* from = reinterpret_cast<const Utf8Unit*>(bytes.data()) + at;
    Utf32Unit one[1];
    Utf32Unit* to = one;
    ConvertUTF8toUTF32(&from, from + std::min<size_t>(bytes.size() - at, 4), &to, one + 1, kUtfStrict);
    return to == one + 1;
}

// Whether the character at `at` encodes (strictly) to anything.
bool encodesAtStart(const std::u16string& text, size_t at) {
    const Utf16Unit* from = text.data() + at;
    Utf8Unit bytes[4];
    Utf8Unit* to = bytes;
    ConvertUTF16toUTF8(&from, text.data() + text.size(), &to, bytes + 4, kUtfStrict);
    return to != bytes;
}

// FromUtf8 into an exact heap array of `room` units.
std::u16string fromUtf8(const std::string& bytes, size_t room) {
    std::unique_ptr<char16_t[]> target(new char16_t[room]);
    const size_t n = FromUtf8(bytes, target.get(), room);
    check(n < room && target[n] == 0);
    return std::u16string(target.get(), n);
}

void fuzzText(const std::string& raw, const std::u16string& rawText, size_t room) {
    // Zeros inside: converted like any character.
    check(ToUtf8(rawText).size() == 3 * rawText.size() + 1);
    const size_t rawUnits = Utf16Length(raw);
    check(rawUnits <= raw.size());
    check(fromUtf8(raw, rawUnits + 1).size() == rawUnits);

    // The callers' texts end at their first zero.
    const std::string bytes = raw.c_str();
    const std::u16string text = rawText.c_str();

    // FromUtf8: the units that Utf16Length counts, the text that the bytes
    // hold up to the first fault; less room gives a prefix of it, short of
    // the room by at most the second unit of a pair.
    const std::u16string decoded = fromUtf8(bytes, Utf16Length(bytes) + 1);
    const std::string again = ToUtf8(decoded).c_str();
    check(again.size() <= bytes.size() && bytes.compare(0, again.size(), again) == 0);
    check(again.size() == bytes.size() || !decodesAtStart(bytes, again.size()));
    const size_t less = std::min(room, decoded.size()) + 1;
    const std::u16string part = fromUtf8(bytes, less);
    check(decoded.compare(0, part.size(), part) == 0);
    check(part.size() == less - 1 || (part.size() + 2 == less && isHigh(decoded[part.size()])));

    // ToUtf8: 3n + 1 bytes, the text, then only zeros; the text decodes
    // whole to the units before the first one that cannot be converted.
    const std::string encoded = ToUtf8(text);
    check(encoded.size() == 3 * text.size() + 1);
    const size_t encodedEnd = encoded.find('\0');
    check(encoded.find_first_not_of('\0', encodedEnd) == std::string::npos);
    const std::string utf8 = encoded.substr(0, encodedEnd);
    const std::u16string back = fromUtf8(utf8, Utf16Length(utf8) + 1);
    check(back.size() <= text.size() && text.compare(0, back.size(), back) == 0);
    check(back.size() == text.size() || !encodesAtStart(text, back.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider provider(data, size);
    const uint8_t choice = provider.ConsumeIntegral<uint8_t>();
    const UtfMode mode = static_cast<UtfMode>(provider.ConsumeBool() ? 0 : provider.ConsumeIntegral<int32_t>());
    const size_t room = provider.ConsumeIntegralInRange<size_t>(0, 64);
    switch (choice % 5) {
    case 0: {
        const std::vector<uint8_t> bytes = provider.ConsumeRemainingBytes<uint8_t>();
        fuzzDecoder(ConvertUTF8toUTF32, ConvertUTF32toUTF8, bytes, room, mode);
        break;
    }
    case 1: {
        const std::vector<uint8_t> bytes = provider.ConsumeRemainingBytes<uint8_t>();
        fuzzDecoder(ConvertUTF8toUTF16, ConvertUTF16toUTF8, bytes, room, mode);
        break;
    }
    case 2:
        fuzzEncoder(ConvertUTF32toUTF8, ConvertUTF8toUTF32, units<Utf32Unit>(provider, 256), room, mode);
        break;
    case 3:
        fuzzEncoder(ConvertUTF16toUTF8, ConvertUTF8toUTF16, units<Utf16Unit>(provider, 256), room, mode);
        break;
    default: {
        const std::string bytes = provider.ConsumeRandomLengthString(512);
        const std::vector<Utf16Unit> text = units<Utf16Unit>(provider, 256);
        fuzzText(bytes, std::u16string(text.begin(), text.end()), room);
    }
    }
    return 0;
}
