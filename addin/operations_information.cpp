// The driver's information: its version, its description and the last error.
#include "component.h"
#include "download_addresses.h"
#include "method_table.h"
#include "operations_pattern.h"
#include "platform_values.h"

namespace {

const wchar_t kVersion[] = L"1.3";
const wchar_t kDriverName[] = L"Тарвин-К: Драйвер ККТ Р7-Н";
const wchar_t kDriverDescription[] = L"Тарвин-К: Драйвер ККТ Р7-Н. Для онлайн ККТ Р7-Н";
const wchar_t kEquipmentType[] = L"ККТ";
const int32_t kInterfaceRevision = 2005;
#if defined(_WIN32)
const wchar_t* const kDownloadAddress = kAddinSetupAddress;
#else
const wchar_t* const kDownloadAddress = kLibraryPackageAddress;
#endif

// The one error that the add-in makes itself: the library is not loaded.
const uint32_t kNoLibraryCode = 2012;
const wchar_t kNoLibraryText[] = L"Не установлен основной драйвер поставщика";

constexpr driver::Row kGetDescription{1, {}};
constexpr driver::Row kGetLastError{2, {}};

}  // namespace

// Needs no parameter array and no library.
bool CAddInrovan::GetVersion(tVariant* pvarRetValue, tVariant* /*paParams*/, const long lSizeArray) {
    if (pvarRetValue == nullptr || lSizeArray != methodParamCount(0)) {
        return false;
    }
    return writeTextResult(m_iMemory, kVersion, pvarRetValue);
}

// Loads the library when it is not loaded, so that one installed after Init
// is found, and writes all seven outputs whatever the library's state.
bool CAddInrovan::GetDescription(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    if (!driver::wellFormed(kGetDescription, pvarRetValue, paParams, lSizeArray)) {
        return false;
    }
    if (!libraryLoaded()) {
        init_library();
    }
    const bool written = writeTextResult(m_iMemory, kDriverName, &paParams[0]) &&
                         writeTextResult(m_iMemory, kDriverDescription, &paParams[1]) &&
                         writeTextResult(m_iMemory, kEquipmentType, &paParams[2]);
    if (!written) {
        return false;
    }
    writeIntResult(kInterfaceRevision, &paParams[3]);
    writeBoolResult(true, &paParams[4]);
    writeBoolResult(libraryLoaded(), &paParams[5]);
    if (!writeTextResult(m_iMemory, kDownloadAddress, &paParams[6])) {
        return false;
    }
    writeBoolResult(true, pvarRetValue);
    return true;
}

// The code and the text are written whatever the code, 0 included.
bool CAddInrovan::GetLastError(tVariant* pvarRetValue, tVariant* paParams, const long lSizeArray) {
    if (!driver::wellFormed(kGetLastError, pvarRetValue, paParams, lSizeArray)) {
        return false;
    }
    if (!libraryLoaded()) {
        writeUnsignedResult(kNoLibraryCode, pvarRetValue);
        return writeTextResult(m_iMemory, kNoLibraryText, &paParams[0]);
    }
    const char* error_descr = nullptr;
    const int32_t code = m_native2.GetLastError(&error_descr);
    writeUnsignedResult(static_cast<uint32_t>(code), pvarRetValue);
    return writeTextResult(m_iMemory, error_descr, &paParams[0]);
}
