// The library's 21 driver entry points, faked: each records its call and
// answers as scripted. The boolean ones return a whole 32-bit word (default
// 1) so that a test can hand back a value whose low byte is zero; only that
// byte counts for the caller. FAKE_WITHOUT_PRINT_X_REPORT builds the library
// without native2_PrintXReport.
#include "recorder.h"

#include <cstdint>

namespace {

// When no result is scripted the answer is 1. The whole word is kept, so a scripted 0x100 reaches
// the caller with a zero low byte.
uint32_t boolResult(const fake::Call& call) {
    return static_cast<uint32_t>(call.result(1));
}

}  // namespace

// Unlike the boolean functions, this one answers 0 unless scripted and returns a signed 32-bit
// value.
FAKE_EXPORT int32_t native2_GetLastError(const char** error_descr) {
    fake::Call call(__func__);
    call.outText(error_descr);
    return static_cast<int32_t>(call.result(0));
}

// The pointee of the out text is recorded as "null" or "set" before any scripted text replaces it.
FAKE_EXPORT uint32_t native2_GetParameters(const char** xml_table) {
    fake::Call call(__func__);
    call.outText(xml_table);
    return boolResult(call);
}

// Both texts are recorded in argument order, so a well-formed call shows "$0" and "$1".
FAKE_EXPORT uint32_t native2_SetParameter(const char* name, const char* value) {
    fake::Call call(__func__);
    call.text(name);
    call.text(value);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_Open(const char** uuid) {
    fake::Call call(__func__);
    call.outText(uuid);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_Close(const char* dev_id) {
    fake::Call call(__func__);
    call.text(dev_id);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_DeviceTest(const char** descr, const char** demo) {
    fake::Call call(__func__);
    call.outText(descr);
    call.outText(demo);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_GetAdditionalActions(const char** xml_table) {
    fake::Call call(__func__);
    call.outText(xml_table);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_DoAdditionalAction(const char* action_name) {
    fake::Call call(__func__);
    call.text(action_name);
    return boolResult(call);
}

// dev_id is argument 0 and the out text is output 0, since outputs are counted on their own.
FAKE_EXPORT uint32_t native2_GetDataKKT(const char* dev_id, const char** table_params_kkt) {
    fake::Call call(__func__);
    call.text(dev_id);
    call.outText(table_params_kkt);
    return boolResult(call);
}

// The integer is recorded in decimal; kOperationCode gives "-7".
FAKE_EXPORT uint32_t native2_OperationFN(const char* dev_id, int32_t operation_type, const char* parameters_fiscal) {
    fake::Call call(__func__);
    call.text(dev_id);
    call.number(operation_type);
    call.text(parameters_fiscal);
    return boolResult(call);
}

namespace {

// native2_OpenShift and native2_CloseShift take the same arguments.
uint32_t shiftOperation(const char* function, const char* dev_id, const char* input_parameters,
                        const char** output_parameters, int32_t* shift_num, int32_t* doc_num) {
    // The caller's own name is passed in, so each of the two functions keeps separate records,
    // results and output scripts.
    fake::Call call(function);
    call.text(dev_id);
    call.text(input_parameters);
    call.outText(output_parameters);
    // Outputs are numbered in call order: output_parameters is out 0, shift_num out 1 and doc_num
    // out 2.
    call.outInt32(shift_num);
    call.outInt32(doc_num);
    return boolResult(call);
}

}  // namespace

FAKE_EXPORT uint32_t native2_OpenShift(const char* dev_id, const char* input_parameters,
                                       const char** output_parameters, int32_t* shift_num, int32_t* doc_num) {
    // __func__ names this function, not the helper.
    return shiftOperation(__func__, dev_id, input_parameters, output_parameters, shift_num, doc_num);
}

FAKE_EXPORT uint32_t native2_CloseShift(const char* dev_id, const char* input_parameters,
                                        const char** output_parameters, int32_t* shift_num, int32_t* doc_num) {
    return shiftOperation(__func__, dev_id, input_parameters, output_parameters, shift_num, doc_num);
}

FAKE_EXPORT uint32_t native2_ProcessCheck(const char* dev_id, unsigned char electronically,
                                          const char* check_package, int32_t* check_num, int32_t* shift_num,
                                          const char** fiscal_sign, const char** url_inspect) {
    fake::Call call(__func__);
    call.text(dev_id);
    // The raw byte is recorded, from 0 to 255, so a value other than 0 or 1 shows as passed.
    call.number(electronically);
    call.text(check_package);
    // check_num and shift_num are outputs 0 and 1; fiscal_sign and url_inspect are outputs 2 and
    // 3.
    call.outInt32(check_num);
    call.outInt32(shift_num);
    call.outText(fiscal_sign);
    call.outText(url_inspect);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_ProcessCorrectionCheck(const char* dev_id, const char* check_package,
                                                    int32_t* check_num, int32_t* shift_num,
                                                    const char** fiscal_sign, const char** url_inspect) {
    fake::Call call(__func__);
    call.text(dev_id);
    call.text(check_package);
    // There is no boolean argument here, so check_num is argument 2 but output 0.
    call.outInt32(check_num);
    call.outInt32(shift_num);
    call.outText(fiscal_sign);
    call.outText(url_inspect);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_PrintTextDocument(const char* dev_id, const char* document_package) {
    fake::Call call(__func__);
    call.text(dev_id);
    call.text(document_package);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_CashInOutcome(const char* dev_id, const char* input_parameters, int64_t amount) {
    fake::Call call(__func__);
    call.text(dev_id);
    call.text(input_parameters);
    // The 64-bit amount is recorded in decimal with no scaling.
    call.number(amount);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_GetCurrentStatus(const char* dev_id, int32_t* check_num, int32_t* shift_num,
                                              int32_t* shift_state, const char** status_parameters) {
    fake::Call call(__func__);
    call.text(dev_id);
    // Three out numbers come first and then an out text: outputs 0 to 3.
    call.outInt32(check_num);
    call.outInt32(shift_num);
    call.outInt32(shift_state);
    call.outText(status_parameters);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_ReportCurrentStatusOfSettlements(const char* dev_id, const char* input_parameters,
                                                              const char** output_parameters) {
    fake::Call call(__func__);
    call.text(dev_id);
    call.text(input_parameters);
    call.outText(output_parameters);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_OpenCashDrawer(const char* dev_id) {
    fake::Call call(__func__);
    call.text(dev_id);
    return boolResult(call);
}

FAKE_EXPORT uint32_t native2_GetLineLength(const char* dev_id, int32_t* line_length) {
    fake::Call call(__func__);
    call.text(dev_id);
    // A scripted value for output 0 replaces the line length the caller preset.
    call.outInt32(line_length);
    return boolResult(call);
}

#if !defined(FAKE_WITHOUT_PRINT_X_REPORT)
// Left out when FAKE_WITHOUT_PRINT_X_REPORT is defined, so the library then lacks this export.
FAKE_EXPORT uint32_t native2_PrintXReport(const char* dev_id, const char* input_parameters) {
    fake::Call call(__func__);
    call.text(dev_id);
    call.text(input_parameters);
    return boolResult(call);
}
#endif
