// The device's settings, its connection, its additional actions and its data.
#include "component.h"
#include "operations_pattern.h"
#include "platform_values.h"

#include <cstdio>
#include <string>

using driver::Outputs;
using driver::Row;
using driver::TextInputs;

namespace {

// An empty input list tests only the count: the three places are zero-filled, which wellFormed
// skips as VTYPE_EMPTY, and TextInputs converts none of them.
constexpr Row kGetParameters{3, {}};
// Only the name is tested. The value, parameter 1, may be a text, a 32-bit integer or a boolean,
// and settingValueText sorts it out.
constexpr Row kSetParameter{4, {{0, VTYPE_PWSTR}}};
constexpr Row kOpen{5, {}};
constexpr Row kClose{6, {{0, VTYPE_PWSTR}}};
constexpr Row kDeviceTest{7, {}};
constexpr Row kGetAdditionalActions{8, {}};
constexpr Row kDoAdditionalAction{9, {{0, VTYPE_PWSTR}}};
constexpr Row kGetDataKKT{10, {{0, VTYPE_PWSTR}}};

// The value text of SetParameter for the value's type code; false for a type
// that has no value text.
bool settingValueText(const tVariant& value, std::string& param_value) {
    // Only three type codes give value text. An integer of another width or a real goes to the
    // default and yields false.
    switch (value.vt) {
    case VTYPE_PWSTR:
        param_value = driver::utf8Param(value);
        return true;
    case VTYPE_I4: {
        // Sixteen zeroed bytes with at most 15 written leave room for the longest 32-bit value,
        // -2147483648 (11 characters), and still keep a terminator.
        char to_string[16] = {};
        std::snprintf(to_string, 15, "%d", static_cast<int>(value.lVal));
        param_value = to_string;
        return true;
    }
    case VTYPE_BOOL:
        // Any nonzero byte counts, so a byte of 2 gives "true" as well as a byte of 1.
        param_value = driver::boolByte(value) != 0 ? "true" : "false";
        return true;
    default:
        return false;
    }
}

// A call whose only argument is one out text, written into parameter 1: the
// parameter table, the device id or the action list.
template <typename Entry>
bool oneTextOperation(const Row& row, Entry entry, bool loaded, IMemManager* memory, tVariant* result,
                      tVariant* params, long count) {
    // The rows passed here list no inputs, so the texts go unused. The one out text lands in
    // parameter 0, and a null text from the library becomes the empty text.
    return driver::run(row, loaded, memory, result, params, count, [&](const TextInputs&, Outputs& out) {
        const char* text = nullptr;
        const unsigned char answer = entry(&text);
        out.text(0, text);
        return answer;
    });
}

}  // namespace

bool CAddInrovan::GetParameters(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return oneTextOperation(kGetParameters, m_native2.GetParameters, libraryLoaded(), m_iMemory, pvarRetValue,
                            paParams, lSizeArray);
}

// A value of a type that has no value text is not a malformed call: the
// method value is false, and the library is not called.
bool CAddInrovan::SetParameter(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    if (!driver::wellFormed(kSetParameter, pvarRetValue, paParams, lSizeArray)) {
        return false;
    }
    // The name is converted before the value is looked at, and both std::string objects keep their
    // texts alive until the library call inside finish returns.
    const std::string param_name = driver::utf8Param(paParams[0]);
    std::string param_value;
    if (!settingValueText(paParams[1], param_value)) {
        // True is returned, with false as the method value and no output written.
        writeBoolResult(false, pvarRetValue);
        return true;
    }
    // Without the library, finish writes false and returns true. The lambda queues no output.
    return driver::finish(libraryLoaded(), m_iMemory, pvarRetValue, paParams, [&](Outputs&) {
        return m_native2.SetParameter(param_name.c_str(), param_value.c_str());
    });
}

bool CAddInrovan::Open(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return oneTextOperation(kOpen, m_native2.Open, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray);
}

bool CAddInrovan::Close(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    // Close queues no output: only the library's answer, reduced to its low byte by finish,
    // becomes the method value.
    return driver::run(kClose, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs&) { return m_native2.Close(in[0]); });
}

bool CAddInrovan::DeviceTest(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    // Both texts are queued whatever the answer, but finish writes them to parameters 0 and 1 only
    // on a true answer. A false answer leaves those parameters untouched.
    return driver::run(kDeviceTest, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs&, Outputs& out) {
                           const char* descr = nullptr;
                           const char* demo = nullptr;
                           const unsigned char result = m_native2.DeviceTest(&descr, &demo);
                           out.text(0, descr);
                           out.text(1, demo);
                           return result;
                       });
}

bool CAddInrovan::GetAdditionalActions(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return oneTextOperation(kGetAdditionalActions, m_native2.GetAdditionalActions, libraryLoaded(), m_iMemory,
                            pvarRetValue, paParams, lSizeArray);
}

bool CAddInrovan::DoAdditionalAction(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kDoAdditionalAction, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs&) { return m_native2.DoAdditionalAction(in[0]); });
}

bool CAddInrovan::GetDataKKT(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kGetDataKKT, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs& out) {
                           const char* table_params_kkt = nullptr;
                           // table_params_kkt stays null if the library does not set it, and
                           // out.text then queues the empty text.
                           const unsigned char result = m_native2.GetDataKKT(in[0], &table_params_kkt);
                           out.text(1, table_params_kkt);
                           return result;
                       });
}
