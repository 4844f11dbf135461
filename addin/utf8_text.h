// Conversion between the add-in's wide strings and the library's UTF-8.
// Strict: the text ends before the first character that cannot be converted.
#pragma once

#include <string>

std::wstring FromUtf8(const std::string& source);
std::string ToUtf8(const std::wstring& source);
