// How the utility shows the library's values.
#include "value_format.h"

#include <cstring>

#include "field_checks.h"
#include "text_convert.h"

// Pads only when the digits are fewer than width: ZeroPadded(7, 2) gives "07", while
// ZeroPadded(2024, 2) gives "2024" unchanged.
std::wstring ZeroPadded(unsigned value, size_t width) {
    std::wstring digits = std::to_wstring(value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), L'0');
    return digits;
}

// Whole roubles, then the kopeck remainder padded to two digits: with a comma, 12345 gives
// "123,45" and 5 gives "0,05".
std::wstring FormatRoubles(uint64_t kopecks, wchar_t decimal_separator) {
    return std::to_wstring(kopecks / 100) + decimal_separator +
           ZeroPadded(static_cast<unsigned>(kopecks % 100), 2);
}

std::wstring FormatRoubles(int64_t kopecks, wchar_t decimal_separator) {
    // The magnitude in unsigned arithmetic, so that the smallest value has one.
    const uint64_t magnitude =
        kopecks < 0 ? 0 - static_cast<uint64_t>(kopecks) : static_cast<uint64_t>(kopecks);
    // The magnitude is formatted first and the sign is prefixed afterwards, so amounts under a
    // rouble keep it: -5 gives "-0,05".
    const std::wstring amount = FormatRoubles(magnitude, decimal_separator);
    return kopecks < 0 ? L"-" + amount : amount;
}

std::wstring FormatRoubles(uint64_t kopecks) { return FormatRoubles(kopecks, UserDecimalSeparator()); }

std::wstring FormatRoubles(int64_t kopecks) { return FormatRoubles(kopecks, UserDecimalSeparator()); }

std::wstring FormatCount(uint64_t count) { return std::to_wstring(count); }

std::wstring FormatDate(const TECR_DATETIME& value) {
    return ZeroPadded(value.Day, 2) + L"." + ZeroPadded(value.Month, 2) + L"." + ZeroPadded(value.Year, 4);
}

std::wstring FormatDateTime(const TECR_DATETIME& value) {
    return FormatDate(value) + L" " + ZeroPadded(value.Hour, 2) + L":" + ZeroPadded(value.Minute, 2) + L":" +
           ZeroPadded(value.Second, 2);
}

std::wstring TextFromUtf8(const char* text) {
    // A null pointer yields the empty text without reaching FromUtf8.
    return text ? FromUtf8(text, std::strlen(text)) : std::wstring();
}

std::wstring TextFromUtf8Array(const char* array, size_t size) {
    if (!array)
        return std::wstring();
    // The search stops after size bytes, so the array need not hold a zero: with size 8 and a zero
    // at index 3, only three bytes are converted.
    const void* zero = std::memchr(array, 0, size);
    return FromUtf8(array, zero ? static_cast<size_t>(static_cast<const char*>(zero) - array) : size);
}
