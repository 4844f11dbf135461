#include "platform_values.h"

#include "utf8_text.h"

#include <cmath>
#include <cwchar>
#include <limits>
#include <type_traits>

namespace {

template <typename Unit>
uint32_t lengthOf(const Unit* source) {
    if (source == nullptr) {
        return 0;
    }
    // Four units a round while none is the terminator (a check package can
    // run to megabytes); each test stops at the first zero, so nothing after
    // the terminator is read.
    const Unit* end = source;
    while (end[0] != 0 && end[1] != 0 && end[2] != 0 && end[3] != 0) {
        end += 4;
    }
    while (*end != 0) {
        ++end;
    }
    return static_cast<uint32_t>(end - source);
}

// Copies at most capacity - 1 units of a zero-terminated source into a
// zero-filled target of capacity units; a null source is the empty text.
template <typename Target, typename Source>
uint32_t copyText(Target** target, const Source* source, uint32_t capacity) {
    if (capacity == 0) {
        capacity = lengthOf(source) + 1;
    }
    if (*target == nullptr) {
        *target = new Target[capacity];
    }
    Target* out = *target;
    for (uint32_t i = 0; i < capacity; ++i) {
        out[i] = 0;
    }
    if (capacity <= 1 || source == nullptr) {
        return 0;
    }
    uint32_t copied = 0;
    while (copied < capacity - 1 && source[copied] != 0) {
        // Linux: the 16-bit unit widens with zero bits, and a 32-bit character
        // keeps its low 16 bits. Windows: both sides are 16-bit.
        out[copied] = static_cast<Target>(static_cast<typename std::make_unsigned<Source>::type>(source[copied]));
        ++copied;
    }
    return copied;
}

}  // namespace

uint32_t getLenShortWcharStr(const ShortWchar* source) {
    return lengthOf(source);
}

uint32_t convToShortWchar(ShortWchar** target, const wchar_t* source, uint32_t len) {
    return copyText(target, source, len);
}

uint32_t convFromShortWchar(wchar_t** target, const ShortWchar* source, uint32_t len) {
    return copyText(target, source, len);
}

namespace {

// amount * 10^(n+1), the product whose last digit judges the rounding.
double scaledAmount(double amount, int32_t n) {
    double f = 10.0;
    for (int32_t i = 0; i < n; ++i) {
        f *= 10.0;
    }
    // Held in memory as a double: on 32-bit x86 the product would otherwise
    // keep the FPU's extended precision, and its digit below the last one kept
    // would not be the double's (2.675 would round to 267).
    volatile double product = amount * f;
    return product;
}

// False for a product that is not a number or lies beyond a signed 64-bit
// integer.
bool fitsInt64(double y) {
    return std::fabs(y) < 9223372036854775808.0;
}

}  // namespace

bool double2int64InRange(double amount, int32_t n) {
    return fitsInt64(scaledAmount(amount, n));
}

int64_t double2int64(double amount, int32_t n) {
    const double y = scaledAmount(amount, n);
    // No result is defined out of range: answer 0 rather than convert it.
    if (!fitsInt64(y)) {
        return 0;
    }
    int64_t v = static_cast<int64_t>(y);
    const int64_t d = (v < 0 ? -v : v) % 10;
    if (d >= 5) {
        v += y < 0 ? -10 : 10;
    }
    return v / 10;
}

std::u16string_view readTextParam(const tVariant& value) {
    // The text length member is not read: the text ends at its first zero.
    const ShortWchar* text = value.pwstrVal;
    return text == nullptr ? std::u16string_view() : std::u16string_view(text, getLenShortWcharStr(text));
}

namespace {

// Room for n units and a terminator from the platform's memory manager; null
// without one, when Allocate refuses, or when n does not fit the record's
// 32-bit text length or the byte count the platform's unsigned long.
ShortWchar* allocateText(IMemManager* memory, size_t n) {
    if (memory == nullptr || n >= std::numeric_limits<uint32_t>::max() ||
        n >= std::numeric_limits<unsigned long>::max() / 2) {
        return nullptr;
    }
    void* buffer = nullptr;
    const unsigned long bytes = (static_cast<unsigned long>(n) + 1) * 2;
    if (!memory->Allocate(&buffer, bytes) || buffer == nullptr) {
        return nullptr;
    }
    return static_cast<ShortWchar*>(buffer);
}

template <typename Text>
bool writeText(IMemManager* memory, Text text, tVariant* value) {
    uint32_t n = 0;
    ShortWchar* target = platformText(memory, text, &n);
    if (target == nullptr) {
        return false;
    }
    value->pwstrVal = target;
    value->wstrLen = n;
    value->vt = VTYPE_PWSTR;
    return true;
}

}  // namespace

ShortWchar* platformText(IMemManager* memory, const wchar_t* text, uint32_t* length) {
    if (text == nullptr) {
        text = L"";
    }
    const size_t n = std::wcslen(text);
    ShortWchar* target = allocateText(memory, n);
    if (target == nullptr) {
        return nullptr;
    }
    convToShortWchar(&target, text, static_cast<uint32_t>(n) + 1);
    if (length != nullptr) {
        *length = static_cast<uint32_t>(n);
    }
    return target;
}

ShortWchar* platformText(IMemManager* memory, const char* utf8, uint32_t* length) {
    const std::string_view source = utf8 != nullptr ? utf8 : "";
    const size_t n = Utf16Length(source);
    ShortWchar* target = allocateText(memory, n);
    if (target == nullptr) {
        return nullptr;
    }
    const size_t units = FromUtf8(source, target, n + 1);
    if (length != nullptr) {
        *length = static_cast<uint32_t>(units);
    }
    return target;
}

bool writeTextResult(IMemManager* memory, const wchar_t* text, tVariant* value) {
    return writeText(memory, text, value);
}

bool writeTextResult(IMemManager* memory, const char* utf8, tVariant* value) {
    return writeText(memory, utf8, value);
}

void writeIntResult(int32_t number, tVariant* value) {
    value->lVal = number;
    value->vt = VTYPE_I4;
}

void writeUnsignedResult(uint32_t number, tVariant* value) {
    value->ulVal = number;
    value->vt = VTYPE_UI4;
}

void writeBoolResult(bool flag, tVariant* value) {
    // The whole 32-bit word, so the bytes after the boolean byte are zero.
    value->lVal = flag ? 1 : 0;
    value->vt = VTYPE_BOOL;
}

void markEmpty(tVariant* value) {
    value->vt = VTYPE_EMPTY;
}
