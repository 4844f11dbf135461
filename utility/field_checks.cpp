/*
 * Parses and checks the window's numeric and blank text fields, and turns each failed check into
 * an Exception that names the field by its label. Each Check* function runs a parser
 * (ParseIntegerText, ParseMoneyText, IsDigitsText or IsBlank) and, on failure, calls
 * RaiseFieldError, which never returns. Money is read as ten-thousandths without floating point:
 * the parser gathers the integer and fraction digits into one digit string, and ScaleDecimal
 * shifts and rounds that string exactly. RoundedQuotient turns ten-thousandths into kopecks or
 * whole units, and Int32Field narrows a 64-bit result for 32-bit record fields.
 */
#include "field_checks.h"

#include "app_errors.h"

#include <windows.h>

#include <limits>

namespace {

// Every accumulated value is kept at or below this bound, so a money magnitude can always be
// negated into int64_t.
constexpr uint64_t kInt64Max = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Accepts either letter case; -1 for any other character, which ParseIntegerText treats as a
// failed parse.
int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Only the space character is skipped; a tab or other control character stops the skip and then
// makes the parser fail.
size_t SkipBlanks(const std::wstring& text, size_t i) {
    while (i < text.size() && text[i] == L' ')
        ++i;
    return i;
}

// Appends the decimal digits at text[i...] to digits; returns how many.
size_t TakeDigits(const std::wstring& text, size_t& i, std::string& digits) {
    const size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        digits.push_back(static_cast<char>(text[i++]));
    return i - start;
}

// digits x 10^shift, rounded to an integer with ties to even; false when the
// magnitude exceeds the signed 64-bit range. digits has no leading zero.
bool ScaleDecimal(const std::string& digits, int64_t shift, uint64_t* magnitude) {
    const int64_t length = static_cast<int64_t>(digits.size());
    if (length == 0) {
        *magnitude = 0;
        return true;
    }
    // keep is where the decimal point falls after the shift. For "1,23456", digits is "123456" and
    // shift is -1, so keep is 5: the first five digits build 12345, and '6' is the first dropped
    // digit.
    const int64_t keep = length + shift;  // integer digits of the result
    // The int64 maximum has 19 digits, so more than 19 integer digits always overflow; 19 digits
    // are left to the per-digit check below.
    if (keep > 19)
        return false;
    uint64_t value = 0;
    for (int64_t k = 0; k < keep; ++k) {
        // Positions past the end of digits are zeros from a positive shift; for example "12" with
        // shift 2 builds 1200.
        const unsigned digit = k < length ? static_cast<unsigned>(digits[static_cast<size_t>(k)] - '0') : 0u;
        // This is the overflow-free form of value * 10 + digit > kInt64Max, tested before the
        // multiply.
        if (value > (kInt64Max - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    if (keep >= 0 && keep < length) {
        // Round on the dropped digits.
        const char first = digits[static_cast<size_t>(keep)];
        bool rest = false;
        for (int64_t k = keep + 1; k < length && !rest; ++k)
            rest = digits[static_cast<size_t>(k)] != '0';
        // A tie is a first dropped digit of '5' with only zeros after it; it rounds 12345 up to
        // 12346 but leaves 12344 as it is.
        const bool up = first > '5' || (first == '5' && (rest || (value & 1u) != 0));
        if (up) {
            if (value == kInt64Max)
                return false;
            ++value;
        }
    }
    // keep < 0: below a tenth of the last unit, which rounds to 0.
    *magnitude = value;
    return true;
}

// amount / divisor rounded to the nearest integer, ties to even.
int64_t RoundedQuotient(int64_t amount, int64_t divisor) {
    // Division truncates toward zero, so rounding is symmetric about zero. With divisor 100: 250
    // gives 2 (a tie, kept even), 251 gives 3, and -350 gives -4.
    int64_t quotient = amount / divisor;
    const int64_t twice_rest = amount % divisor * 2;  // same sign as amount
    const bool odd = (quotient % 2) != 0;
    if (twice_rest > divisor || (twice_rest == divisor && odd))
        ++quotient;
    else if (twice_rest < -divisor || (twice_rest == -divisor && odd))
        --quotient;
    return quotient;
}

// The message is "Значение "<label>" " followed by tail; [[noreturn]] lets each caller go straight
// on to its return after the call.
[[noreturn]] void RaiseFieldError(const std::wstring& label, const wchar_t* tail) {
    throw Exception(L"Значение \"" + label + L"\" " + tail);
}

}  // namespace

bool ParseIntegerText(const std::wstring& text, int32_t* value) {
    // Leading blanks are skipped, but trailing ones are not: any character after the last digit
    // fails the parse.
    size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    bool hex = false;
    if (i < text.size() && (text[i] == L'$' || text[i] == L'x' || text[i] == L'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == L'0' && (text[i + 1] == L'x' || text[i + 1] == L'X')) {
        hex = true;
        i += 2;
    }
    // At most eight hexadecimal digits, leading zeros included.
    if (i == text.size() || (hex && text.size() - i > 8))
        return false;
    uint64_t magnitude = 0;
    // The extra unit for a minus lets "-2147483648" parse. Hex allows any 32-bit pattern whatever
    // the sign.
    const uint64_t limit = hex ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < text.size(); ++i) {
        const int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - L'0' : -1);
        if (digit < 0)
            return false;
        // Checked after each digit, so magnitude stays below 2^36 and never wraps.
        magnitude = magnitude * (hex ? 16 : 10) + static_cast<unsigned>(digit);
        if (magnitude > limit)
            return false;
    }
    // Negation works on the unsigned pattern: "-2147483648" gives 0x80000000, which stays
    // INT32_MIN, and "-$1" gives 0xFFFFFFFF, which is -1.
    uint32_t pattern = static_cast<uint32_t>(magnitude);
    if (negative)
        pattern = 0u - pattern;
    *value = static_cast<int32_t>(pattern);
    return true;
}

bool ParseMoneyText(const std::wstring& text, wchar_t decimal_separator, int64_t* value) {
    size_t i = SkipBlanks(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    std::string digits;
    // At least one integer digit is required, so ",5" fails; a separator with no digits after it,
    // as in "1,", fails below.
    if (TakeDigits(text, i, digits) == 0)
        return false;
    int64_t fraction_digits = 0;
    if (i < text.size() && text[i] == decimal_separator) {
        ++i;
        // digits now holds the integer and fraction digits as one string; fraction_digits tells
        // how many of them lie after the separator.
        fraction_digits = static_cast<int64_t>(TakeDigits(text, i, digits));
        if (fraction_digits == 0)
            return false;
    }
    int64_t exponent = 0;
    if (i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
            exponent_negative = text[i++] == L'-';
        if (i == text.size() || !IsDigit(text[i]))
            return false;
        // Saturated far beyond any amount: the text itself is shorter.
        constexpr int64_t kExponentCap = 1000000000000LL;
        // Digits past the cap are still consumed, so the text must stay well formed, but the value
        // stops growing; this keeps exponent - fraction_digits + 4 far from overflow.
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (exponent < kExponentCap)
                exponent = exponent * 10 + (text[i] - L'0');
        }
        if (exponent_negative)
            exponent = -exponent;
    }
    // Trailing blanks are allowed here, unlike in ParseIntegerText.
    i = SkipBlanks(text, i);
    if (i != text.size())
        return false;

    // ScaleDecimal counts digits to find the integer part, so leading zeros must go; an all-zero
    // amount leaves significant empty, which yields 0.
    const size_t first = digits.find_first_not_of('0');
    const std::string significant = first == std::string::npos ? std::string() : digits.substr(first);
    uint64_t magnitude = 0;
    // The +4 scales to ten-thousandths: "12,5" gives digits "125", fraction 1 and shift 3, hence
    // 125000.
    if (!ScaleDecimal(significant, exponent - fraction_digits + 4, &magnitude))
        return false;
    *value = negative ? -static_cast<int64_t>(magnitude) : static_cast<int64_t>(magnitude);
    return true;
}

bool IsDigitsText(const std::wstring& text) {
    if (text.empty())
        return false;
    uint64_t value = 0;
    for (wchar_t c : text) {
        if (!IsDigit(c))
            return false;
        const unsigned digit = static_cast<unsigned>(c - L'0');
        // Leading zeros are accepted; only a value above the int64 maximum is rejected.
        if (value > (kInt64Max - digit) / 10)
            return false;
        value = value * 10 + digit;
    }
    return true;
}

wchar_t UserDecimalSeparator() {
    wchar_t separator[8] = {};
    // A zero return means the call failed. Only the first character of the separator is used, and
    // '.' is the fallback.
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 0 && separator[0] != L'\0')
        return separator[0];
    return L'.';
}

int32_t CheckIntegerField(const std::wstring& text, const std::wstring& label) {
    int32_t value = 0;
    if (!ParseIntegerText(text, &value))
        RaiseFieldError(label, L"должно быть числовое");
    return value;
}

int64_t CheckMoneyField(const std::wstring& text, const std::wstring& label) {
    int64_t value = 0;
    // The separator is read again on every check, so a change to the regional settings applies at
    // the next check.
    if (!ParseMoneyText(text, UserDecimalSeparator(), &value))
        RaiseFieldError(label, L"должно быть числовое");
    return value;
}

void CheckDigitsField(const std::wstring& text, const std::wstring& label) {
    if (!IsDigitsText(text))
        RaiseFieldError(label, L"должно состоять только из цифр");
}

// For example, 12345 ten-thousandths give quotient 123 with twice_rest 90, below 100, so the
// result is 123 kopecks.
int64_t MoneyToKopecks(int64_t amount) { return RoundedQuotient(amount, 100); }

int64_t MoneyToWhole(int64_t amount) { return RoundedQuotient(amount, 10000); }

int32_t Int32Field(int64_t value, const std::wstring& label) {
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        RaiseFieldError(label, L"вне допустимого диапазона");
    return static_cast<int32_t>(value);
}

int32_t MoneyToKopecks32(int64_t amount, const std::wstring& label) {
    return Int32Field(MoneyToKopecks(amount), label);
}

bool IsBlank(const std::wstring& text) {
    for (wchar_t c : text) {
        // Any code up to 32 counts as blank, so tabs and line breaks are blank here, though
        // SkipBlanks does not skip them.
        if (c > L' ')
            return false;
    }
    return true;
}

void CheckNotBlankField(const std::wstring& text, const std::wstring& label) {
    if (IsBlank(text))
        RaiseFieldError(label, L"не должно быть пустым");
}
