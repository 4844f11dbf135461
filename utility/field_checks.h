// The numeric field check in its three kinds (integer, money, digits) and the
// money conversion. A text that fails its check raises an Exception whose
// message names the field by its label.
#pragma once

#include <cstdint>
#include <string>

// Integer kind: optional leading blanks, an optional sign, then decimal
// digits within the signed 32-bit range, or up to eight hexadecimal digits
// after "$", "x", "X", "0x" or "0X", taken as the 32-bit pattern (negated
// after a minus sign). Nothing may follow.
bool ParseIntegerText(const std::wstring& text, int32_t* value);

// Money kind: optional blanks, an optional sign, digits, optionally the
// decimal separator and more digits, optionally an exponent (E or e, an
// optional sign, digits), optional blanks. The value is kept to four
// decimals, rounded to the nearest with ties to even, exactly on the
// decimal digits: *value receives it in ten-thousandths. An amount beyond
// the 64-bit range of ten-thousandths fails.
bool ParseMoneyText(const std::wstring& text, wchar_t decimal_separator, int64_t* value);

// Digits kind: not empty, decimal digits 0 to 9 only, and a value that fits
// in a signed 64-bit integer.
bool IsDigitsText(const std::wstring& text);

// The decimal separator of the user's regional settings.
wchar_t UserDecimalSeparator();

// The checks as the handlers run them. Each raises
// "Значение "<label>" должно быть числовое" (integer and money) or
// "Значение "<label>" должно состоять только из цифр" (digits).
int32_t CheckIntegerField(const std::wstring& text, const std::wstring& label);
// The amount in ten-thousandths, read with the user's decimal separator.
int64_t CheckMoneyField(const std::wstring& text, const std::wstring& label);
void CheckDigitsField(const std::wstring& text, const std::wstring& label);

// The money conversion: an amount in ten-thousandths as kopecks, rounded to
// the nearest with ties to even.
int64_t MoneyToKopecks(int64_t amount);

// An amount in ten-thousandths rounded to a whole number, ties to even.
int64_t MoneyToWhole(int64_t amount);

// A value for a signed 32-bit field of a record: raises
// "Значение "<label>" вне допустимого диапазона" when it does not fit.
int32_t Int32Field(int64_t value, const std::wstring& label);

// The money conversion for a field of 32 bits, with the range check of
// Int32Field.
int32_t MoneyToKopecks32(int64_t amount, const std::wstring& label);

// Whether a text consists only of characters with codes 0 to 32 (blanks and
// control characters); an empty text is blank.
bool IsBlank(const std::wstring& text);

// Raises "Значение "<label>" не должно быть пустым" for a blank text.
void CheckNotBlankField(const std::wstring& text, const std::wstring& label);
