/*
 * Describes each driver method once for the operation tests: the index the add-in uses, the
 * library entry point, a parameter shape string and the arguments the fake must record. fillInputs
 * turns a shape into a parameter array. It puts inputText(k) into text parameter k. expectedArgs
 * replaces each "$k" with inputUtf8(k), so a recorded text argument can be compared with the UTF-8
 * form of the text placed at the same position. snapshot copies every record's bytes, so a test
 * can compare before and after a call and see whether anything was written.
 */
#include "test_operations_support.h"

namespace ops {

namespace {

// Rows 3 to 22 in index order. An out number's expected argument is a fixed preset such as "0",
// "1" or "32", not the 7000 + k that fillInputs places there. A 'B' input is expected as "1" and
// an 'I' input as "-7", matching setBool(true) and kOperationCode.
const std::vector<Method> kLibraryMethods = {
    {3, "GetParameters", "native2_GetParameters", "t", {"null"}},
    {4, "SetParameter", "native2_SetParameter", "TV", {"$0", "$1"}},
    {5, "Open", "native2_Open", "t", {"null"}},
    {6, "Close", "native2_Close", "T", {"$0"}},
    {7, "DeviceTest", "native2_DeviceTest", "tt", {"null", "null"}},
    {8, "GetAdditionalActions", "native2_GetAdditionalActions", "t", {"null"}},
    {9, "DoAdditionalAction", "native2_DoAdditionalAction", "T", {"$0"}},
    {10, "GetDataKKT", "native2_GetDataKKT", "Tt", {"$0", "null"}},
    {11, "OperationFN", "native2_OperationFN", "TIT", {"$0", "-7", "$2"}},
    {12, "OpenShift", "native2_OpenShift", "TTtnn", {"$0", "$1", "null", "0", "0"}},
    {13, "CloseShift", "native2_CloseShift", "TTtnn", {"$0", "$1", "null", "0", "0"}},
    {14, "ProcessCheck", "native2_ProcessCheck", "TBTnntt", {"$0", "1", "$2", "0", "0", "null", "null"}},
    {15, "ProcessCorrectionCheck", "native2_ProcessCorrectionCheck", "TTnntt", {"$0", "$1", "0", "0", "null", "null"}},
    {16, "PrintTextDocument", "native2_PrintTextDocument", "TT", {"$0", "$1"}},
    {17, "CashInOutcome", "native2_CashInOutcome", "TTA", {"$0", "$1", "15000"}},
    {18, "GetCurrentStatus", "native2_GetCurrentStatus", "Tnnnt", {"$0", "0", "0", "1", "null"}},
    {19, "ReportCurrentStatusOfSettlements", "native2_ReportCurrentStatusOfSettlements", "TTt", {"$0", "$1", "null"}},
    {20, "OpenCashDrawer", "native2_OpenCashDrawer", "T", {"$0"}},
    {21, "GetLineLength", "native2_GetLineLength", "Tn", {"$0", "32"}},
    {22, "PrintXReport", "native2_PrintXReport", "TT", {"$0", "$1"}},
};

// Methods 0 to 2 come first so that the combined list runs from index 0 to 22; the first two have
// no entry point.
std::vector<Method> makeAllMethods() {
    std::vector<Method> all = {
        {0, "GetVersion", nullptr, "", {}},
        {1, "GetDescription", nullptr, "tttnnnt", {}},
        {2, "GetLastError", "native2_GetLastError", "t", {"null"}},
    };
    // The library rows are copied after them, keeping table order.
    all.insert(all.end(), kLibraryMethods.begin(), kLibraryMethods.end());
    return all;
}

const std::u16string kInputTexts[] = {u"ККТ-№1 устройство", u"Документ «два»", u"Пакет чека: ёж"};
const std::string kInputUtf8[] = {"ККТ-№1 устройство", "Документ «два»", "Пакет чека: ёж"};

}  // namespace

const std::vector<Method>& libraryMethods() {
    return kLibraryMethods;
}

const std::vector<Method>& allMethods() {
    // Built on the first call and shared by every later caller.
    static const std::vector<Method> all = makeAllMethods();
    return all;
}

// k must be below 3, the size of both text arrays; the same k picks matching UTF-16 and UTF-8
// texts.
std::u16string inputText(size_t k) {
    return kInputTexts[k];
}

std::string inputUtf8(size_t k) {
    return kInputUtf8[k];
}

model::Variants fillInputs(const Method& m, size_t extra) {
    const std::string shape = m.shape;
    // The `extra` records past the shape get no letter, so the switch below treats them as 'n'.
    model::Variants params(shape.size() + extra);
    for (size_t k = 0; k < params.count(); ++k) {
        switch (k < shape.size() ? shape[k] : 'n') {
        case 'T':
        case 'V':
            // A 'V' setting value is filled as text too. Using position k keeps parameter k paired
            // with "$k" in the expected arguments.
            params.setText(k, inputText(k));
            break;
        case 'B':
            params.setBool(k, true);
            break;
        case 'I':
            params.setInt(k, kOperationCode);
            break;
        case 'A':
            params.setInt(k, kAmount);
            break;
        default:
            // Outputs and extras get a value unique to their position; for example, ProcessCheck
            // parameter 3 holds 7003.
            params.setInt(k, static_cast<int32_t>(7000 + k));
            break;
        }
    }
    return params;
}

model::Variants sentinelResult() {
    model::Variants result(1);
    result.setInt(0, 4242);
    return result;
}

std::vector<std::string> expectedArgs(const Method& m) {
    std::vector<std::string> args = m.args;
    for (std::string& arg : args) {
        if (arg.size() == 2 && arg[0] == '$') {
            // Only single-digit placeholders are matched; for example, "$2" becomes inputUtf8(2).
            arg = inputUtf8(static_cast<size_t>(arg[1] - '0'));
        }
    }
    return args;
}

std::vector<std::vector<uint8_t>> snapshot(const model::Variants& v) {
    std::vector<std::vector<uint8_t>> all;
    for (size_t i = 0; i < v.count(); ++i) {
        all.push_back(v.bytes(i));
    }
    return all;
}

}  // namespace ops
