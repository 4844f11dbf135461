// Shifts, sales and correction checks, and cash-in and cash-out checks.
#include "component.h"
#include "operations_pattern.h"
#include "platform_values.h"

#include <cstdint>

using driver::Outputs;
using driver::Row;
using driver::TextInputs;

namespace {

constexpr Row kOpenShift{12, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
constexpr Row kCloseShift{13, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
constexpr Row kProcessCheck{14, {{0, VTYPE_PWSTR}, {1, VTYPE_BOOL}, {2, VTYPE_PWSTR}}};
constexpr Row kProcessCorrectionCheck{15, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
// The amount, parameter 3, is not tested: any type code is accepted.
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

// The amount in hundredths by the type code of its parameter: a whole
// number times 100, a real number rounded half away from zero, 0 otherwise.
int64_t amountInHundredths(const tVariant& param) {
    switch (param.vt) {
    case VTYPE_I4:
        return static_cast<int64_t>(param.lVal) * 100;
    case VTYPE_R8:
        return double2int64(param.dblVal, 2);
    default:
        return 0;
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

// The library is called whatever the amount's type; it decides between cash
// in and cash out by the sign.
bool CAddInrovan::CashInOutcome(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kCashInOutcome, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs&) {
                           const int64_t amount = amountInHundredths(paParams[2]);
                           return m_native2.CashInOutcome(in[0], in[1], amount);
                       });
}
