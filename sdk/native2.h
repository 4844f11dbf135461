// The register-manager library's driver entry points, as the add-in binds them
// at run time. Plain C functions, C calling convention in every build.
// Texts are zero-terminated UTF-8; an out text is the address of a pointer to
// a text that the library owns. A one-byte boolean result is declared as
// unsigned char: only its low byte counts.
#pragma once

#include <cstdint>

extern "C" {
// Unlike every other entry, the result is a 32-bit number rather than a one-byte boolean, and the
// description comes back through the out text.
typedef int32_t (*native2_GetLastError_t)(const char** error_descr);
// GetParameters and GetAdditionalActions have the same shape: no device id, and one out text as
// the only parameter.
typedef unsigned char (*native2_GetParameters_t)(const char** xml_table);
typedef unsigned char (*native2_SetParameter_t)(const char* name, const char* value);
typedef unsigned char (*native2_Open_t)(const char** uuid);
// Open and SetParameter take no device id. Close, and every entry from GetDataKKT onward, take
// dev_id as their first argument.
typedef unsigned char (*native2_Close_t)(const char* dev_id);
// DeviceTest takes no device id and hands back two out texts.
typedef unsigned char (*native2_DeviceTest_t)(const char** descr, const char** demo);
typedef unsigned char (*native2_GetAdditionalActions_t)(const char** xml_table);
typedef unsigned char (*native2_DoAdditionalAction_t)(const char* action_name);
typedef unsigned char (*native2_GetDataKKT_t)(const char* dev_id, const char** table_params_kkt);
// operation_type is a 32-bit integer passed by value, and the fiscal parameters are an in text.
typedef unsigned char (*native2_OperationFN_t)(const char* dev_id, int32_t operation_type,
                                               const char* parameters_fiscal);
// The shift and document numbers come back through 32-bit pointers beside the out text. CloseShift
// below has exactly the same parameter list.
typedef unsigned char (*native2_OpenShift_t)(const char* dev_id, const char* input_parameters,
                                             const char** output_parameters, int32_t* shift_num, int32_t* doc_num);
typedef unsigned char (*native2_CloseShift_t)(const char* dev_id, const char* input_parameters,
                                              const char** output_parameters, int32_t* shift_num, int32_t* doc_num);
// electronically is a one-byte flag passed by value, declared unsigned char like the results.
// Apart from it, the parameters match ProcessCorrectionCheck one for one.
typedef unsigned char (*native2_ProcessCheck_t)(const char* dev_id, unsigned char electronically,
                                                const char* check_package, int32_t* check_num, int32_t* shift_num,
                                                const char** fiscal_sign, const char** url_inspect);
typedef unsigned char (*native2_ProcessCorrectionCheck_t)(const char* dev_id, const char* check_package,
                                                          int32_t* check_num, int32_t* shift_num,
                                                          const char** fiscal_sign, const char** url_inspect);
typedef unsigned char (*native2_PrintTextDocument_t)(const char* dev_id, const char* document_package);
// The amount crosses as a signed 64-bit integer, the type that double2int64 returns, and not as a
// double.
typedef unsigned char (*native2_CashInOutcome_t)(const char* dev_id, const char* input_parameters, int64_t amount);
// Three numbers and a text all come back through pointers beside the boolean result.
typedef unsigned char (*native2_GetCurrentStatus_t)(const char* dev_id, int32_t* check_num, int32_t* shift_num,
                                                    int32_t* shift_state, const char** status_parameters);
typedef unsigned char (*native2_ReportCurrentStatusOfSettlements_t)(const char* dev_id,
                                                                    const char* input_parameters,
                                                                    const char** output_parameters);
typedef unsigned char (*native2_OpenCashDrawer_t)(const char* dev_id);
// The line length comes back through the pointer as a 32-bit integer.
typedef unsigned char (*native2_GetLineLength_t)(const char* dev_id, int32_t* line_length);
typedef unsigned char (*native2_PrintXReport_t)(const char* dev_id, const char* input_parameters);
}

// The 21 entry points in binding order.
struct Native2Entries {
    // There is one field for each typedef above, in the same order. A new entry point needs both a
    // typedef and a field, and the field goes at its place in the binding order.
    native2_GetLastError_t GetLastError;
    native2_GetParameters_t GetParameters;
    native2_SetParameter_t SetParameter;
    native2_Open_t Open;
    native2_Close_t Close;
    native2_DeviceTest_t DeviceTest;
    native2_GetAdditionalActions_t GetAdditionalActions;
    native2_DoAdditionalAction_t DoAdditionalAction;
    native2_GetDataKKT_t GetDataKKT;
    native2_OperationFN_t OperationFN;
    native2_OpenShift_t OpenShift;
    native2_CloseShift_t CloseShift;
    native2_ProcessCheck_t ProcessCheck;
    native2_ProcessCorrectionCheck_t ProcessCorrectionCheck;
    native2_PrintTextDocument_t PrintTextDocument;
    native2_CashInOutcome_t CashInOutcome;
    native2_GetCurrentStatus_t GetCurrentStatus;
    native2_ReportCurrentStatusOfSettlements_t ReportCurrentStatusOfSettlements;
    native2_OpenCashDrawer_t OpenCashDrawer;
    native2_GetLineLength_t GetLineLength;
    native2_PrintXReport_t PrintXReport;
};
