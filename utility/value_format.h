// How the utility shows the library's values: amounts in roubles, counts,
// dates and times, and texts from UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "records.h"

// Kopecks as roubles with exactly two decimals: no digit grouping, at least
// one digit before the separator, a minus sign for a negative signed amount.
std::wstring FormatRoubles(uint64_t kopecks, wchar_t decimal_separator);
std::wstring FormatRoubles(int64_t kopecks, wchar_t decimal_separator);

// The same with the decimal separator of the user's regional settings.
std::wstring FormatRoubles(uint64_t kopecks);
std::wstring FormatRoubles(int64_t kopecks);

// value in decimal digits, padded with leading zeros to width digits.
std::wstring ZeroPadded(unsigned value, size_t width);

// An unsigned count in decimal digits.
std::wstring FormatCount(uint64_t count);

// DD.MM.YYYY hh:mm:ss, padded with zeros to two digits (four for the year);
// larger values are shown whole and nothing is tested against its range.
std::wstring FormatDateTime(const TECR_DATETIME& value);
// Its date part alone, DD.MM.YYYY.
std::wstring FormatDate(const TECR_DATETIME& value);

// A zero-terminated UTF-8 text of the library: null, or text that is not
// well-formed UTF-8, shows as the empty text.
std::wstring TextFromUtf8(const char* text);

// An inline UTF-8 array of size bytes: its text up to the first zero byte,
// or the whole array when it holds none; null, or text that is not
// well-formed, shows as empty.
std::wstring TextFromUtf8Array(const char* array, size_t size);
