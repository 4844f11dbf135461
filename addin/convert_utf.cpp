// Conversions between UTF-8 and UTF-16 or UTF-32. The decoders accept exactly
// the well-formed UTF-8 sequences; the encoders write the shortest form.
#include "convert_utf.h"

#include <cstddef>

namespace {

// Number of continuation bytes that a lead byte announces. The 4 and 5 of the
// last two rows only decide whether a sequence cut off by the end of the
// source counts as incomplete; such sequences are never well formed.
constexpr int announcedTrailing(unsigned b) {
    return b < 0xC0 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF8 ? 3 : b < 0xFC ? 4 : 5;
}

struct TrailingTable {
    uint8_t count[256];
    constexpr TrailingTable() : count() {
        for (unsigned b = 0; b < 256; ++b) {
            count[b] = static_cast<uint8_t>(announcedTrailing(b));
        }
    }
};
constexpr TrailingTable kTrailing;

// Subtracted from the sum of a sequence's bytes (each step value * 64 + byte)
// to leave the character: the marker bits of each byte at their places.
constexpr uint32_t kDecodingOffset[4] = {0x00000000u, 0x00003080u, 0x000E2080u, 0x03C82080u};

// Marker bits of the lead byte of a sequence of 1, 2, 3 or 4 bytes, indexed
// by the length.
constexpr uint8_t kFirstByteMark[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

constexpr uint32_t kReplacement = 0xFFFD;
constexpr uint32_t kMaxScalar = 0x10FFFF;
constexpr uint32_t kHighFirst = 0xD800;
constexpr uint32_t kHighLast = 0xDBFF;
constexpr uint32_t kLowFirst = 0xDC00;
constexpr uint32_t kLowLast = 0xDFFF;

bool isLenient(UtfMode mode) {
    return mode != kUtfStrict;
}

bool isSurrogate(uint32_t c) {
    return c >= kHighFirst && c <= kLowLast;
}

// Whether the sequence of `length` bytes (1 to 6, from the lead-byte table)
// at `source` is well formed: no overlong form, no encoded surrogate, nothing
// above U+10FFFF.
bool isLegalUTF8(const Utf8Unit* source, int length) {
    if (length > 4) {
        return false;
    }
    const unsigned b0 = source[0];
    switch (length) {
    case 4:
        if (source[3] < 0x80 || source[3] > 0xBF) {
            return false;
        }
        [[fallthrough]];
    case 3:
        if (source[2] < 0x80 || source[2] > 0xBF) {
            return false;
        }
        [[fallthrough]];
    case 2: {
        // Every second byte is a continuation byte (0x80 to 0xBF); four lead
        // bytes narrow its range further.
        const unsigned b1 = source[1];
        if (b1 < 0x80 || b1 > 0xBF) {
            return false;
        }
        if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90) ||
            (b0 == 0xF4 && b1 > 0x8F)) {
            return false;
        }
    }
        [[fallthrough]];
    case 1:
        if ((b0 >= 0x80 && b0 <= 0xC1) || b0 > 0xF4) {
            return false;
        }
        break;
    default:
        return false;
    }
    return true;
}

// The UTF-8 decoder behind both wide targets.
template <typename Unit>
UtfResult decodeUtf8(const Utf8Unit** sourceStart, const Utf8Unit* sourceEnd, Unit** targetStart, Unit* targetEnd) {
    UtfResult result = kUtfOk;
    const Utf8Unit* source = *sourceStart;
    Unit* target = *targetStart;
    while (source < sourceEnd) {
        // ASCII and two-byte sequences, the bulk of the texts here, take the
        // short way while there is room; the general steps below give the
        // same result for them.
        while (target < targetEnd) {
            const unsigned b0 = *source;
            if (b0 < 0x80) {
                *target++ = static_cast<Unit>(b0);
                ++source;
            } else if (b0 >= 0xC2 && b0 <= 0xDF && sourceEnd - source > 1 && (source[1] & 0xC0) == 0x80) {
                *target++ = static_cast<Unit>((b0 << 6) + source[1] - kDecodingOffset[1]);
                source += 2;
            } else {
                break;
            }
            if (source == sourceEnd) {
                break;
            }
        }
        if (source == sourceEnd) {
            break;
        }
        const int trailing = kTrailing.count[*source];
        if (trailing >= sourceEnd - source) {
            result = kUtfSourceExhausted;
            break;
        }
        if (!isLegalUTF8(source, trailing + 1)) {
            result = kUtfSourceIllegal;
            break;
        }
        uint32_t c = 0;
        for (int i = 0; i <= trailing; ++i) {
            c = (c << 6) + source[i];
        }
        c -= kDecodingOffset[trailing];
        if (target == targetEnd) {
            result = kUtfTargetExhausted;
            break;
        }
        if (sizeof(Unit) == 4 || c <= 0xFFFF) {
            *target++ = static_cast<Unit>(c);
        } else {
            if (targetEnd - target < 2) {
                result = kUtfTargetExhausted;
                break;
            }
            c -= 0x10000;
            *target++ = static_cast<Unit>((c >> 10) + kHighFirst);
            *target++ = static_cast<Unit>((c & 0x3FF) + kLowFirst);
        }
        source += trailing + 1;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

// Writes the UTF-8 form of c (at most U+10FFFF) if it fits before targetEnd.
bool putUtf8(uint32_t c, Utf8Unit*& target, Utf8Unit* targetEnd) {
    const int length = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    if (targetEnd - target < length) {
        return false;
    }
    Utf8Unit* last = target + length;
    switch (length) {
    case 4:
        *--last = static_cast<Utf8Unit>(0x80 | (c & 0x3F));
        c >>= 6;
        [[fallthrough]];
    case 3:
        *--last = static_cast<Utf8Unit>(0x80 | (c & 0x3F));
        c >>= 6;
        [[fallthrough]];
    case 2:
        *--last = static_cast<Utf8Unit>(0x80 | (c & 0x3F));
        c >>= 6;
        [[fallthrough]];
    default:
        *--last = static_cast<Utf8Unit>(c | kFirstByteMark[length]);
    }
    target += length;
    return true;
}

// The UTF-8 encoder behind both wide sources. From UTF-32: a surrogate value
// stops strict conversion, a value above U+10FFFF becomes U+FFFD and makes
// the result "illegal" without stopping. From UTF-16: a high surrogate and a
// low one make one character; a high surrogate as the last unit is an
// incomplete source; any other surrogate stops strict conversion. Lenient
// conversion writes such a surrogate as a character of its own.
template <typename Unit>
UtfResult encodeUtf8(const Unit** sourceStart, const Unit* sourceEnd, Utf8Unit** targetStart, Utf8Unit* targetEnd,
                     UtfMode mode) {
    constexpr bool kFromUtf16 = sizeof(Unit) == 2;
    const auto valueOf = [](Unit unit) -> uint32_t {
        return kFromUtf16 ? static_cast<uint16_t>(unit) : static_cast<uint32_t>(unit);
    };
    UtfResult result = kUtfOk;
    const Unit* source = *sourceStart;
    Utf8Unit* target = *targetStart;
    while (source < sourceEnd) {
        // Characters below U+0800, the bulk of the texts here, take the short
        // way while they fit; the general steps below give the same bytes.
        do {
            const uint32_t c = valueOf(*source);
            if (c < 0x80) {
                if (target == targetEnd) {
                    break;
                }
                *target++ = static_cast<Utf8Unit>(c);
            } else if (c < 0x800) {
                if (targetEnd - target < 2) {
                    break;
                }
                target[0] = static_cast<Utf8Unit>(kFirstByteMark[2] | (c >> 6));
                target[1] = static_cast<Utf8Unit>(0x80 | (c & 0x3F));
                target += 2;
            } else {
                break;
            }
        } while (++source < sourceEnd);
        if (source == sourceEnd) {
            break;
        }

        uint32_t c = valueOf(*source);
        ptrdiff_t units = 1;
        bool replaced = false;
        if (isSurrogate(c)) {
            if (kFromUtf16 && c <= kHighLast) {
                if (sourceEnd - source < 2) {
                    result = kUtfSourceExhausted;
                    break;
                }
                const uint32_t next = valueOf(source[1]);
                if (next >= kLowFirst && next <= kLowLast) {
                    c = ((c - kHighFirst) << 10) + (next - kLowFirst) + 0x10000;
                    units = 2;
                } else if (!isLenient(mode)) {
                    result = kUtfSourceIllegal;
                    break;
                }
            } else if (!isLenient(mode)) {
                result = kUtfSourceIllegal;
                break;
            }
        } else if (c > kMaxScalar) {
            c = kReplacement;
            replaced = true;
        }
        if (!putUtf8(c, target, targetEnd)) {
            result = kUtfTargetExhausted;
            break;
        }
        if (replaced) {
            result = kUtfSourceIllegal;
        }
        source += units;
    }
    *sourceStart = source;
    *targetStart = target;
    return result;
}

}  // namespace

UtfResult ConvertUTF8toUTF32(const Utf8Unit** sourceStart, const Utf8Unit* sourceEnd, Utf32Unit** targetStart,
                             Utf32Unit* targetEnd, UtfMode) {
    return decodeUtf8(sourceStart, sourceEnd, targetStart, targetEnd);
}

UtfResult ConvertUTF8toUTF16(const Utf8Unit** sourceStart, const Utf8Unit* sourceEnd, Utf16Unit** targetStart,
                             Utf16Unit* targetEnd, UtfMode) {
    return decodeUtf8(sourceStart, sourceEnd, targetStart, targetEnd);
}

UtfResult ConvertUTF32toUTF8(const Utf32Unit** sourceStart, const Utf32Unit* sourceEnd, Utf8Unit** targetStart,
                             Utf8Unit* targetEnd, UtfMode mode) {
    return encodeUtf8(sourceStart, sourceEnd, targetStart, targetEnd, mode);
}

UtfResult ConvertUTF16toUTF8(const Utf16Unit** sourceStart, const Utf16Unit* sourceEnd, Utf8Unit** targetStart,
                             Utf8Unit* targetEnd, UtfMode mode) {
    return encodeUtf8(sourceStart, sourceEnd, targetStart, targetEnd, mode);
}
