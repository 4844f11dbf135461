// Method lookup, parameter counts and call dispatch over the method table.
#include "method_table.h"

#include "component.h"
#include "platform_values.h"

#include <cwchar>
#include <exception>
#include <memory>
#include <new>

namespace {

// The four tables describe one method per index: its English name, its Russian alias, its
// parameter count and the member that runs it. For example, index 5 is Open, Подключить, 1
// parameter and &CAddInrovan::Open. An entry added to one table must be added to all four at the
// same index.
const wchar_t* const kEnglishNames[kMethodCount] = {
    L"GetVersion",
    L"GetDescription",
    L"GetLastError",
    L"GetParameters",
    L"SetParameter",
    L"Open",
    L"Close",
    L"DeviceTest",
    L"GetAdditionalActions",
    L"DoAdditionalAction",
    L"GetDataKKT",
    L"OperationFN",
    L"OpenShift",
    L"CloseShift",
    L"ProcessCheck",
    L"ProcessCorrectionCheck",
    L"PrintTextDocument",
    L"CashInOutcome",
    L"GetCurrentStatus",
    L"ReportCurrentStatusOfSettlements",
    L"OpenCashDrawer",
    L"GetLineLength",
    L"PrintXReport",
};

// Alias 1 names: GetMethodName returns them, and FindMethod searches them after the English names.
const wchar_t* const kRussianNames[kMethodCount] = {
    L"ПолучитьНомерВерсии",  // 0
    L"ПолучитьОписание",  // 1
    L"ПолучитьОшибку",  // 2
    L"ПолучитьПараметры",  // 3
    L"УстановитьПараметр",  // 4
    L"Подключить",  // 5
    L"Отключить",  // 6
    L"ТестУстройства",  // 7
    L"ПолучитьДополнительныеДействия",  // 8
    L"ВыполнитьДополнительноеДействие",  // 9
    L"ПолучитьПараметрыККТ",  // 10
    L"ОперацияФН",  // 11
    L"ОткрытьСмену",  // 12
    L"ЗакрытьСмену",  // 13
    L"СформироватьЧек",  // 14
    L"СформироватьЧекКоррекции",  // 15
    L"НапечататьТекстовыйДокумент",  // 16
    L"НапечататьЧекВнесенияВыемки",  // 17
    L"ПолучитьТекущееСостояние",  // 18
    L"ОтчетОТекущемСостоянииРасчетов",  // 19
    L"ОткрытьДенежныйЯщик",  // 20
    L"ПолучитьШиринуСтроки",  // 21
    L"НапечататьОтчетБезГашения",  // 22
};

// GetNParams reports these counts. CallAsFunc passes lSizeArray through without comparing it with
// them, so each operation has to check its own parameters.
const long kParamCounts[kMethodCount] = {
    0,  // GetVersion
    7,  // GetDescription
    1,  // GetLastError
    1,  // GetParameters
    2,  // SetParameter
    1,  // Open
    1,  // Close
    2,  // DeviceTest
    1,  // GetAdditionalActions
    1,  // DoAdditionalAction
    2,  // GetDataKKT
    3,  // OperationFN
    5,  // OpenShift
    5,  // CloseShift
    7,  // ProcessCheck
    6,  // ProcessCorrectionCheck
    2,  // PrintTextDocument
    3,  // CashInOutcome
    5,  // GetCurrentStatus
    3,  // ReportCurrentStatusOfSettlements
    1,  // OpenCashDrawer
    2,  // GetLineLength
    2,  // PrintXReport
};

// Matches the signature shared by every driver operation, so one table can hold them all.
typedef bool (CAddInrovan::*Operation)(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray);

const Operation kOperations[kMethodCount] = {
    &CAddInrovan::GetVersion,
    &CAddInrovan::GetDescription,
    &CAddInrovan::GetLastError,
    &CAddInrovan::GetParameters,
    &CAddInrovan::SetParameter,
    &CAddInrovan::Open,
    &CAddInrovan::Close,
    &CAddInrovan::DeviceTest,
    &CAddInrovan::GetAdditionalActions,
    &CAddInrovan::DoAdditionalAction,
    &CAddInrovan::GetDataKKT,
    &CAddInrovan::OperationFN,
    &CAddInrovan::OpenShift,
    &CAddInrovan::CloseShift,
    &CAddInrovan::ProcessCheck,
    &CAddInrovan::ProcessCorrectionCheck,
    &CAddInrovan::PrintTextDocument,
    &CAddInrovan::CashInOutcome,
    &CAddInrovan::GetCurrentStatus,
    &CAddInrovan::ReportCurrentStatusOfSettlements,
    &CAddInrovan::OpenCashDrawer,
    &CAddInrovan::GetLineLength,
    &CAddInrovan::PrintXReport,
};

// The only bounds check done before a table is indexed. It rejects negative indices and any index
// of kMethodCount or more.
bool inTable(long method) {
    return method >= 0 && method < kMethodCount;
}

}  // namespace

// For example, 14 gives 7 and -1 gives 0.
long methodParamCount(long method) {
    return inTable(method) ? kParamCounts[method] : 0;
}

long CAddInrovan::findName(const wchar_t* const names[], const wchar_t* name, const uint32_t size) const {
    for (uint32_t i = 0; i < size; ++i) {
        // The comparison is case-sensitive, so "open" does not find Open.
        if (std::wcscmp(names[i], name) == 0) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

long ADDIN_API CAddInrovan::GetNMethods() {
    return kMethodCount;
}

long ADDIN_API CAddInrovan::FindMethod(const ShortWchar* wsMethodName) {
    if (wsMethodName == nullptr) {
        return -1;
    }
    try {
        // convFromShortWchar allocates the wide copy. The owner frees it on every return path, and
        // a failed allocation lands in the handler below, which answers -1.
        wchar_t* name = nullptr;
        convFromShortWchar(&name, wsMethodName);
        std::unique_ptr<wchar_t[]> owner(name);
        long method = findName(kEnglishNames, name, kMethodCount);
        if (method == -1) {
            method = findName(kRussianNames, name, kMethodCount);
        }
        return method;
    } catch (const std::bad_alloc&) {
        return -1;
    }
}

const ShortWchar* ADDIN_API CAddInrovan::GetMethodName(const long lMethodNum, const long lMethodAlias) {
    if (!inTable(lMethodNum)) {
        return nullptr;
    }
    const wchar_t* name = nullptr;
    // Alias 0 selects the English name and alias 1 the Russian one; any other alias gives null.
    if (lMethodAlias == 0) {
        name = kEnglishNames[lMethodNum];
    } else if (lMethodAlias == 1) {
        name = kRussianNames[lMethodNum];
    } else {
        return nullptr;
    }
    // The copy is made through the platform's memory manager and can be null if that fails.
    return platformText(m_iMemory, name);
}

long ADDIN_API CAddInrovan::GetNParams(const long lMethodNum) {
    return methodParamCount(lMethodNum);
}

bool ADDIN_API CAddInrovan::GetParamDefValue(const long /*lMethodNum*/, const long /*lParamNum*/,
                                             tVariant* pvarParamDefValue) {
    if (pvarParamDefValue != nullptr) {
        // No parameter has a default value: the variant is marked empty and false is returned, so
        // callers must pass every parameter.
        markEmpty(pvarParamDefValue);
    }
    return false;
}

bool ADDIN_API CAddInrovan::HasRetVal(const long lMethodNum) {
    // Every index in the table returns a value; out-of-range indices answer false.
    return inTable(lMethodNum);
}

bool ADDIN_API CAddInrovan::CallAsProc(const long /*lMethodNum*/, tVariant* /*paParams*/, const long /*lSizeArray*/) {
    return false;
}

bool ADDIN_API CAddInrovan::CallAsFunc(const long lMethodNum, tVariant* pvarRetValue, tVariant* paParams,
                                       const long lSizeArray) {
    if (!inTable(lMethodNum)) {
        return false;
    }
    try {
        // Calls through the member pointer; for example, lMethodNum 14 runs ProcessCheck.
        return (this->*kOperations[lMethodNum])(pvarRetValue, paParams, lSizeArray);
    } catch (const std::exception&) {
        return false;
    }
}
