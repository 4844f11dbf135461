// Platform texts to and from UTF-8 through the UTF-16 routines, in every
// build.
#include "utf8_text.h"

#include "convert_utf.h"

#include <new>

namespace {

const Utf8Unit* bytesOf(std::string_view text) {
    return reinterpret_cast<const Utf8Unit*>(text.data());
}

// Worst case of UTF-8 bytes per UTF-16 unit: a unit below U+10000 takes at
// most 3, a surrogate pair takes two units and 4 bytes.
constexpr size_t kBytesPerUnit = 3;

}  // namespace

std::string ToUtf8(std::u16string_view source) {
    const size_t n = source.size();
    if (n > (static_cast<size_t>(-1) - 1) / kBytesPerUnit) {
        throw std::bad_alloc();
    }
    std::string result(kBytesPerUnit * n + 1, '\0');
    const Utf16Unit* from = source.data();
    Utf8Unit* const begin = reinterpret_cast<Utf8Unit*>(&result[0]);
    Utf8Unit* to = begin;
    ConvertUTF16toUTF8(&from, from + n, &to, begin + result.size(), kUtfStrict);
    *to = 0;
    return result;
}

size_t Utf16Length(std::string_view source) {
    // Decoded a piece at a time into a small buffer that only counts; each
    // piece has room for a pair, so every round moves on.
    constexpr size_t kPiece = 256;
    Utf16Unit piece[kPiece];
    const Utf8Unit* from = bytesOf(source);
    const Utf8Unit* const end = from + source.size();
    size_t units = 0;
    UtfResult result = kUtfOk;
    do {
        Utf16Unit* to = piece;
        result = ConvertUTF8toUTF16(&from, end, &to, piece + kPiece, kUtfStrict);
        units += static_cast<size_t>(to - piece);
    } while (result == kUtfTargetExhausted);
    return units;
}

size_t FromUtf8(std::string_view source, char16_t* target, size_t room) {
    const Utf8Unit* from = bytesOf(source);
    Utf16Unit* to = target;
    ConvertUTF8toUTF16(&from, from + source.size(), &to, target + room - 1, kUtfStrict);
    *to = 0;
    return static_cast<size_t>(to - target);
}
