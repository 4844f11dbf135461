// Wide strings to and from UTF-8 through the routines whose wide unit is this
// build's wchar_t: UTF-32 where it has 32 bits, UTF-16 where it has 16.
#include "utf8_text.h"

#include "convert_utf.h"

#include <cstddef>
#include <new>

static_assert(sizeof(wchar_t) == 2 || sizeof(wchar_t) == 4, "wchar_t must be a UTF-16 or a UTF-32 unit");

namespace {

// Exactly one of Utf16Unit and Utf32Unit is wchar_t, so overload resolution
// picks the pair of routines for this build.
[[maybe_unused]] UtfResult decode(const Utf8Unit** s, const Utf8Unit* se, Utf32Unit** t, Utf32Unit* te) {
    return ConvertUTF8toUTF32(s, se, t, te, kUtfStrict);
}
[[maybe_unused]] UtfResult decode(const Utf8Unit** s, const Utf8Unit* se, Utf16Unit** t, Utf16Unit* te) {
    return ConvertUTF8toUTF16(s, se, t, te, kUtfStrict);
}
[[maybe_unused]] UtfResult encode(const Utf32Unit** s, const Utf32Unit* se, Utf8Unit** t, Utf8Unit* te) {
    return ConvertUTF32toUTF8(s, se, t, te, kUtfStrict);
}
[[maybe_unused]] UtfResult encode(const Utf16Unit** s, const Utf16Unit* se, Utf8Unit** t, Utf8Unit* te) {
    return ConvertUTF16toUTF8(s, se, t, te, kUtfStrict);
}

// Worst case of UTF-8 bytes per wide unit: 4 per UTF-32 character; 3 per
// UTF-16 unit (a surrogate pair takes two units and four bytes).
constexpr size_t kBytesPerUnit = sizeof(wchar_t) == 4 ? 4 : 3;

}  // namespace

std::wstring FromUtf8(const std::string& source) {
    const size_t n = source.size();
    // One UTF-8 byte never yields more than one unit, so n units of room
    // always suffice, and the extra one keeps the terminator.
    std::wstring result(n + 1, L'\0');
    const Utf8Unit* from = reinterpret_cast<const Utf8Unit*>(source.data());
    wchar_t* to = &result[0];
    decode(&from, from + n, &to, to + n);
    *to = L'\0';
    return result;
}

std::string ToUtf8(const std::wstring& source) {
    const size_t n = source.size();
    if (n > (static_cast<size_t>(-1) - 1) / kBytesPerUnit) {
        throw std::bad_alloc();
    }
    std::string result(kBytesPerUnit * n + 1, '\0');
    const wchar_t* from = source.data();
    Utf8Unit* begin = reinterpret_cast<Utf8Unit*>(&result[0]);
    Utf8Unit* to = begin;
    encode(&from, from + n, &to, begin + result.size());
    *to = 0;
    return result;
}
