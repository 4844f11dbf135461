// Conversions between UTF-8, UTF-16 and UTF-32, following the encoding forms
// of the Unicode Standard. Each routine advances *sourceStart and *targetStart
// over what it converted and stores both back whatever the result.
#pragma once

#include <cstdint>

// The UTF-16 unit is the character type of the platform's texts, so they are
// converted in place without type punning.
typedef uint8_t Utf8Unit;
typedef char16_t Utf16Unit;
typedef char32_t Utf32Unit;

enum UtfResult : int32_t {
    kUtfOk = 0,               // the whole source was converted
    kUtfSourceExhausted = 1,  // the source ends inside a multi-unit sequence
    kUtfTargetExhausted = 2,  // the next character does not fit
    kUtfSourceIllegal = 3,    // ill-formed input (or a replaced value above U+10FFFF)
};

enum UtfMode : int32_t {
    kUtfStrict = 0,
    kUtfLenient = 1,  // any non-zero value is lenient
};

UtfResult ConvertUTF8toUTF32(const Utf8Unit** sourceStart, const Utf8Unit* sourceEnd, Utf32Unit** targetStart,
                             Utf32Unit* targetEnd, UtfMode mode);
UtfResult ConvertUTF8toUTF16(const Utf8Unit** sourceStart, const Utf8Unit* sourceEnd, Utf16Unit** targetStart,
                             Utf16Unit* targetEnd, UtfMode mode);
UtfResult ConvertUTF32toUTF8(const Utf32Unit** sourceStart, const Utf32Unit* sourceEnd, Utf8Unit** targetStart,
                             Utf8Unit* targetEnd, UtfMode mode);
UtfResult ConvertUTF16toUTF8(const Utf16Unit** sourceStart, const Utf16Unit* sourceEnd, Utf8Unit** targetStart,
                             Utf8Unit* targetEnd, UtfMode mode);
