// Fiscal storage, text documents, status, reports, the line width and the
// cash drawer.
#include "component.h"
#include "operations_pattern.h"
#include "platform_values.h"

#include <cstdint>
#include <string>

using driver::Outputs;
using driver::Row;
using driver::TextInputs;

namespace {

// Parameter 1 must arrive as VTYPE_I4, which lets OperationFN read lVal directly. Parameters 0 and
// 2 are texts.
constexpr Row kOperationFN{11, {{0, VTYPE_PWSTR}, {1, VTYPE_I4}, {2, VTYPE_PWSTR}}};
constexpr Row kPrintTextDocument{16, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
constexpr Row kGetCurrentStatus{18, {{0, VTYPE_PWSTR}}};
constexpr Row kReportCurrentStatusOfSettlements{19, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};
constexpr Row kOpenCashDrawer{20, {{0, VTYPE_PWSTR}}};
// Only the text in parameter 0 is tested. Parameter 1 receives the width and is never read.
constexpr Row kGetLineLength{21, {{0, VTYPE_PWSTR}}};
constexpr Row kPrintXReport{22, {{0, VTYPE_PWSTR}, {1, VTYPE_PWSTR}}};

// The width when the library gives none.
const int32_t kDefaultLineLength = 32;

}  // namespace

// The operation code passes unchanged, without a range check.
bool CAddInrovan::OperationFN(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kOperationFN, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs&) {
                           // wellFormed has already checked that the type code is VTYPE_I4, so
                           // lVal holds the value passed.
                           const int32_t operation_type = paParams[1].lVal;
                           return m_native2.OperationFN(in[0], operation_type, in[2]);
                       });
}

bool CAddInrovan::PrintTextDocument(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kPrintTextDocument, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs&) { return m_native2.PrintTextDocument(in[0], in[1]); });
}

bool CAddInrovan::GetCurrentStatus(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kGetCurrentStatus, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs& out) {
                           int32_t check_num = 0;
                           int32_t shift_num = 0;
                           // Starts at 1, not 0: if the library leaves it alone, a true answer
                           // writes 1 into parameter 3.
                           int32_t shift_state = 1;
                           const char* _status_parameters = nullptr;
                           const unsigned char result = m_native2.GetCurrentStatus(
                               in[0], &check_num, &shift_num, &shift_state, &_status_parameters);
                           // Queued in parameter order 1 to 4. finish writes them in that order,
                           // and only when the library's low byte is nonzero.
                           out.number(1, check_num);
                           out.number(2, shift_num);
                           out.number(3, shift_state);
                           out.text(4, _status_parameters);
                           return result;
                       });
}

bool CAddInrovan::ReportCurrentStatusOfSettlements(tVariant* pvarRetValue, tVariant* paParams,
                                                   const long lSizeArray) {
    // Two text inputs go in, and the single output text goes to parameter 2 on a true answer.
    return driver::run(kReportCurrentStatusOfSettlements, libraryLoaded(), m_iMemory, pvarRetValue, paParams,
                       lSizeArray, [&](const TextInputs& in, Outputs& out) {
                           const char* output_parameters = nullptr;
                           const unsigned char result =
                               m_native2.ReportCurrentStatusOfSettlements(in[0], in[1], &output_parameters);
                           out.text(2, output_parameters);
                           return result;
                       });
}

bool CAddInrovan::OpenCashDrawer(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    // One text goes in and there are no outputs, so the method value is the only result.
    return driver::run(kOpenCashDrawer, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs&) { return m_native2.OpenCashDrawer(in[0]); });
}

// Writes the width every time it gets past its checks: 32 without the
// library, otherwise whatever the library left, whatever its answer.
bool CAddInrovan::GetLineLength(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    if (!driver::wellFormed(kGetLineLength, pvarRetValue, paParams, lSizeArray)) {
        return false;
    }
    // Converted by hand rather than through driver::run, because run writes outputs only on a true
    // answer, while this method always writes the width.
    const std::string dev_id = driver::utf8Param(paParams[0]);
    // Preset to 32 so the default survives both a missing library and a library call that leaves
    // the width untouched.
    int32_t _line_length = kDefaultLineLength;
    bool answer = false;
    if (libraryLoaded()) {
        // libraryTrue keeps only the low byte, so an answer of 0x100 counts as false.
        answer = driver::libraryTrue(m_native2.GetLineLength(dev_id.c_str(), &_line_length));
    }
    writeBoolResult(answer, pvarRetValue);
    // Written even when the answer is false, unlike run's outputs. For example, without the
    // library the method value is false and parameter 1 holds 32.
    writeIntResult(_line_length, &paParams[1]);
    // Past the checks the call always reports success. The library's verdict lives only in the
    // method value.
    return true;
}

bool CAddInrovan::PrintXReport(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    return driver::run(kPrintXReport, libraryLoaded(), m_iMemory, pvarRetValue, paParams, lSizeArray,
                       [&](const TextInputs& in, Outputs&) { return m_native2.PrintXReport(in[0], in[1]); });
}
