// The texts of the library's result codes and the time-stamped line of the
// result log.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// The text of a result code. message_buffer is the connection's message
// buffer (read up to its first zero byte; null reads as empty) and
// protocol_version the register's protocol version for code 2008 (null when
// there is none); both are UTF-8, and invalid UTF-8 reads as empty.
std::wstring ResultText(int32_t code, const char* message_buffer, const char* protocol_version);

// "hh:nn:ss (code) text" with the given time separator, on the 24-hour clock.
std::wstring ResultLine(const SYSTEMTIME& time, const std::wstring& time_separator, int32_t code,
                        const std::wstring& text);

// The time separator of the user's regional settings.
std::wstring UserTimeSeparator();
