// Conversions between UTF-8, UTF-16 and UTF-32, following the encoding forms
// of the Unicode Standard. Each routine advances *sourceStart and *targetStart
// over what it converted and stores both back whatever the result.
#pragma once

#include <cstdint>
#include <type_traits>

// In the build whose wchar_t has the width of a unit, the unit is wchar_t
// itself, so wide strings are converted in place without type punning.
typedef uint8_t Utf8Unit;
typedef std::conditional<sizeof(wchar_t) == 2, wchar_t, uint16_t>::type Utf16Unit;
typedef std::conditional<sizeof(wchar_t) == 4, wchar_t, uint32_t>::type Utf32Unit;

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
