// Shifts, sales and correction checks, and cash-in and cash-out checks.
#include "component.h"
#include "operations_pattern.h"
#include "platform_values.h"

#include <cstdint>
#include <limits>
#include <type_traits>

using driver::Outputs;
using driver::Row;
using driver::TextInputs;

namespace {

constexpr Row kOpenShift{12, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
constexpr Row kCloseShift{13, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
constexpr Row kProcessCheck{14, {{0, VTYPE_PWSTR}, {1, VTYPE_BOOL}, {2, VTYPE_PWSTR}}};
constexpr Row kProcessCorrectionCheck{15, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
// The amount, parameter 3, may carry any numeric type code: it is tested
// by amountInHundredths.
constexpr Row kCashInOutcome{17, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};

// Opening and closing a shift: the same call with another entry point.
template <typename Entry>
bool shiftOperation(const Row& row, Entry entry, bool loaded, IMemManager* memory, tVariant* result,
                    tVariant* params, long count) {
    return driver::run(row, loaded, memory, result, params, count, [&](const TextInputs& in, Outputs& out) {
        const char* output_parameters = nullptr;
        int32_t shift_num = 0;
        int32_t doc_num = 0;
        const unsigned char answer = entry(in[0], in[1], &output_parameters, &shift_num, &doc_num);
        out.text(2, output_parameters);
        out.number(3, shift_num);
        out.number(4, doc_num);
        return answer;
    });
}

// A whole amount of any width times 100, when the product fits a signed
// 64-bit integer.
template <typename Whole>
bool wholeHundredths(Whole value, int64_t* amount) {
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max() / 100;
    bool fits = false;
    if constexpr (std::is_signed<Whole>::value) {
        fits = static_cast<int64_t>(value) >= -kMost && static_cast<int64_t>(value) <= kMost;
    } else {
        fits = static_cast<uint64_t>(value) <= static_cast<uint64_t>(kMost);
    }
    if (fits) {
        *amount = static_cast<int64_t>(value) * 100;
    }
    return fits;
}

// A real amount rounded half away from zero, when it is a number within
// the range of the rounding: amount * 1000, whose last digit judges the
// half, must fit a signed 64-bit integer.
bool realHundredths(double value, int64_t* amount) {
    if (!double2int64InRange(value, 2)) {
        return false;
    }
    *amount = double2int64(value, 2);
    return true;
}

// The amount in hundredths by the type code of its parameter: every integer
// and real code that the value record carries. False for anything else (a
// text, a date, an empty value) and for a number beyond the range of its
// conversion: the call is malformed.
bool amountInHundredths(const tVariant& param, int64_t* amount) {
    switch (param.vt) {
    case VTYPE_I1:
        return wholeHundredths(param.i8Val, amount);
    case VTYPE_I2:
        return wholeHundredths(param.shortVal, amount);
    case VTYPE_I4:
        return wholeHundredths(param.lVal, amount);
    case VTYPE_INT:
        return wholeHundredths(param.intVal, amount);
    case VTYPE_I8:
        return wholeHundredths(param.llVal, amount);
    case VTYPE_UI1:
        return wholeHundredths(param.ui8Val, amount);
    case VTYPE_UI2:
        return wholeHundredths(param.ushortVal, amount);
    case VTYPE_UI4:
        return wholeHundredths(param.ulVal, amount);
    case VTYPE_UINT:
        return wholeHundredths(param.uintVal, amount);
    case VTYPE_UI8:
        return wholeHundredths(param.ullVal, amount);
    case VTYPE_R4:
        return realHundredths(param.fltVal, amount);
    case VTYPE_R8:
        return realHundredths(param.dblVal, amount);
    default:
        return false;
    }
}

}  // namespace

bool CAddInrovan::OpenShift(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return shiftOperation(kOpenShift, m_native2.OpenShift, libraryLoaded(), m_iMemory, pvarRetValue, paParams,
                          lSizeArray);
}

bool CAddInrovan::CloseShift(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return shiftOperation(kCloseShift, m_native2.CloseShift, libraryLoaded(), m_iMemory, pvarRetValue, paParams,
                          lSizeArray);
}

// The flag travels as the byte that the platform passed, unchanged.
bool CAddInrovan::ProcessCheck(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kProcessCheck, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs& out) {
                           const unsigned char electronically = driver::boolByte(paParams[1]);
                           int32_t check_num = 0;
                           int32_t shift_num = 0;
                           const char* _fiscal_sign = nullptr;
                           const char* _url_inspect = nullptr;
                           const unsigned char result =
                               m_native2.ProcessCheck(in[0], electronically, in[2], &check_num, &shift_num,
                                                      &_fiscal_sign, &_url_inspect);
                           out.number(3, check_num);
                           out.number(4, shift_num);
                           out.text(5, _fiscal_sign);
                           out.text(6, _url_inspect);
                           return result;
                       });
}

bool CAddInrovan::ProcessCorrectionCheck(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kProcessCorrectionCheck, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs& out) {
                           int32_t check_num = 0;
                           int32_t shift_num = 0;
                           const char* _fiscal_sign = nullptr;
                           const char* _url_inspect = nullptr;
                           const unsigned char result = m_native2.ProcessCorrectionCheck(
                               in[0], in[1], &check_num, &shift_num, &_fiscal_sign, &_url_inspect);
                           out.number(2, check_num);
                           out.number(3, shift_num);
                           out.text(4, _fiscal_sign);
                           out.text(5, _url_inspect);
                           return result;
                       });
}

// The amount is tested with the other inputs: one that is not a number is
// a malformed call. The library decides between cash in and cash out by the
// sign.
bool CAddInrovan::CashInOutcome(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    int64_t amount = 0;
    if (!driver::wellFormed(kCashInOutcome, pvarRetValue, paParams, lSizeArray) ||
        !amountInHundredths(paParams[2], &amount)) {
        return false;
    }
    const TextInputs in(kCashInOutcome, paParams);
    return driver::finish(libraryLoaded(), m_iMemory, pvarRetValue, paParams,
                          [&](Outputs&) { return m_native2.CashInOutcome(in[0], in[1], amount); });
}
