// Conversion between the platform's 16-bit texts and the library's UTF-8,
// each in one pass over the text with no copy in between. Strict: the text
// ends before the first character that cannot be converted (a lone
// surrogate, an ill-formed or incomplete UTF-8 sequence).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 form of a platform text in a result of 3 bytes a unit and one
// more, the worst case: the text, then zeros. A surrogate pair becomes one
// four-byte sequence.
std::string ToUtf8(std::u16string_view source);

// The 16-bit units that FromUtf8 writes for a UTF-8 text given room enough:
// two for a character above U+FFFF.
size_t Utf16Length(std::string_view source);

// Writes the 16-bit form of a UTF-8 text into target, which holds `room`
// units (at least 1), and a zero unit after it. A character that does not fit
// whole ends the text. Returns the units written, the zero not counted.
size_t FromUtf8(std::string_view source, char16_t* target, size_t room);
