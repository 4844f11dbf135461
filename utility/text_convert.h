// Text conversions between the window's Unicode controls, the ANSI code page
// of the configuration file and the library's UTF-8.
#pragma once

#include <cstddef>
#include <string>

// The UTF-8 form of text. Unpaired surrogates become U+FFFD.
std::string ToUtf8(const std::wstring& text);

// Whether the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(const char* bytes, size_t length);

// The text of UTF-8 bytes; bytes that are not valid UTF-8 give the empty
// text.
std::wstring FromUtf8(const char* bytes, size_t length);
std::wstring FromUtf8(const std::string& bytes);

// Length of the longest run of whole leading characters of the UTF-8 text
// that fits in max_bytes.
size_t Utf8CutLength(const std::string& utf8, size_t max_bytes);

// Copies the UTF-8 form of text into dest: at most max_bytes of whole
// characters, then a zero byte (dest holds max_bytes + 1 bytes).
void CopyUtf8Cut(const std::wstring& text, char* dest, size_t max_bytes);

// The first count characters of text; a surrogate pair is one character and
// is never split.
std::wstring FirstCharacters(const std::wstring& text, size_t count);

// A text field of a record, size bytes at field: text cut to characters
// characters, then its UTF-8 form cut at whole characters to size - 1 bytes,
// then a zero byte.
void CopyUtf8Field(const std::wstring& text, size_t characters, char* field, size_t size);

// Conversions to and from the system's ANSI code page. Characters that the
// code page lacks become its default character.
std::string ToAnsi(const std::wstring& text);
std::wstring FromAnsi(const std::string& text);
