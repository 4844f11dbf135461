// Platform text and value records: copying text between ShortWchar and
// wchar_t, reading and writing the value records (texts from wide constants
// and from UTF-8), and decimal amounts.
#pragma once

#include "component_base.h"

#include <cstdint>
#include <string_view>

uint32_t getLenShortWcharStr(const ShortWchar* source);

// Copy a zero-terminated text into *target (allocated with new[] when *target
// is null). len: units of the target including the terminator, 0 = measure.
// Returns the units copied, terminator not counted.
uint32_t convToShortWchar(ShortWchar** target, const wchar_t* source, uint32_t len = 0);
uint32_t convFromShortWchar(wchar_t** target, const ShortWchar* source, uint32_t len = 0);

// amount * 10^n rounded half away from zero, judged on one digit below.
// Defined only where double2int64InRange holds; 0 elsewhere.
int64_t double2int64(double amount, int32_t n);
// Whether the amount is a number and amount * 10^(n+1), the product that
// double2int64 rounds, lies within a signed 64-bit integer.
bool double2int64InRange(double amount, int32_t n);

// Reading a text parameter: the caller has checked that the type code is 22.
// The platform's own units up to the first zero unit, not copied; a null
// pointer is the empty text.
std::u16string_view readTextParam(const tVariant& value);

// A copy of a zero-terminated text in a buffer of (units + 1) * 2 bytes from
// the platform's memory manager, which owns it from then on; null without a
// memory manager or when Allocate refuses. *length (when given) receives the
// units, terminator not counted. A wide text gives one unit a character; a
// UTF-8 text (null: the empty text) is converted straight into the buffer,
// two units for a character above U+FFFF, and ends before the first sequence
// that cannot be converted.
ShortWchar* platformText(IMemManager* memory, const wchar_t* text, uint32_t* length = nullptr);
ShortWchar* platformText(IMemManager* memory, const char* utf8, uint32_t* length = nullptr);

// Writing a text result: false (value untouched) without a memory manager or
// when Allocate refuses. The text ends at its first zero.
bool writeTextResult(IMemManager* memory, const wchar_t* text, tVariant* value);
bool writeTextResult(IMemManager* memory, const char* utf8, tVariant* value);
void writeIntResult(int32_t number, tVariant* value);
void writeUnsignedResult(uint32_t number, tVariant* value);
void writeBoolResult(bool flag, tVariant* value);
void markEmpty(tVariant* value);
