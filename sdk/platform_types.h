// Basic types of the 1C:Enterprise Native API as this add-in is compiled
// against them: the 16-bit text unit, the value record and calling conventions.
#pragma once

#include <cstddef>
#include <cstdint>

typedef char16_t ShortWchar;
typedef unsigned short TYPEVAR;

// Calling conventions of the platform's interface operations.
#if defined(_WIN32) && !defined(_WIN64)
#define ADDIN_API __stdcall
#define ADDIN_DTOR_CALL __attribute__((thiscall))
#else
#define ADDIN_API
#define ADDIN_DTOR_CALL
#endif

// Type codes of a value record that the add-in reads or writes.
enum VariantType : TYPEVAR {
    VTYPE_EMPTY = 0,
    VTYPE_I2 = 2,
    VTYPE_I4 = 3,
    VTYPE_R4 = 4,
    VTYPE_R8 = 5,
    VTYPE_BOOL = 11,
    VTYPE_I1 = 13,
    VTYPE_UI1 = 14,
    VTYPE_UI2 = 15,
    VTYPE_UI4 = 16,
    VTYPE_I8 = 17,
    VTYPE_UI8 = 18,
    VTYPE_INT = 19,
    VTYPE_UINT = 20,
    VTYPE_PWSTR = 22,
};

// Size of the value area that starts the record; the platform's own members
// (dates, decimals and others) fill it, the add-in uses only the ones below.
#if defined(_WIN32)
#define ADDIN_VARIANT_AREA 40
#elif defined(__x86_64__)
#define ADDIN_VARIANT_AREA 56
#else
#define ADDIN_VARIANT_AREA 44
#endif

struct _tVariant {
    union {
        int8_t i8Val;
        int16_t shortVal;
        int32_t lVal;
        int intVal;
        int64_t llVal;
        uint8_t ui8Val;
        uint16_t ushortVal;
        uint32_t ulVal;
        unsigned int uintVal;
        uint64_t ullVal;
        float fltVal;
        double dblVal;
        bool bVal;
        struct {
            ShortWchar* pwstrVal;
            uint32_t wstrLen;
        };
        unsigned char area[ADDIN_VARIANT_AREA];
    };
    uint32_t reserved;
    TYPEVAR vt;
};
typedef _tVariant tVariant;

// The record layout is fixed by the platform for each build.
#if defined(_WIN32)
static_assert(sizeof(_tVariant) == 48, "value record size");
static_assert(offsetof(_tVariant, vt) == 44, "type code offset");
#elif defined(__x86_64__)
static_assert(sizeof(_tVariant) == 64, "value record size");
static_assert(offsetof(_tVariant, vt) == 60, "type code offset");
#else
static_assert(sizeof(_tVariant) == 52, "value record size");
static_assert(offsetof(_tVariant, vt) == 48, "type code offset");
#endif
static_assert(offsetof(_tVariant, wstrLen) == sizeof(void*), "text length follows the text pointer");
static_assert(offsetof(_tVariant, lVal) == 0 && offsetof(_tVariant, dblVal) == 0 &&
                  offsetof(_tVariant, bVal) == 0 && offsetof(_tVariant, pwstrVal) == 0,
              "value members start the record");
static_assert(sizeof(ShortWchar) == 2, "platform text unit");
