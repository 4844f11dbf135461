// Binding to the register-manager library on Windows: the install folder
// from the registry's 32-bit view, then the library below it.
#include "component.h"
#include "native2_binding.h"

#include <windows.h>

#include <cstring>
#include <string>

namespace {
const char kRegistryKey[] = "SOFTWARE\\QM\\talvimar";
const char kInstallValue[] = "InstallLocation";
#if defined(_WIN64)
const REGSAM kRegistryAccess = KEY_READ | KEY_WOW64_32KEY;
const char kLibraryName[] = "Bin\\talvimar64.dll";
#else
const REGSAM kRegistryAccess = KEY_READ;
const char kLibraryName[] = "Bin\\talvimar.dll";
#endif
}  // namespace

// Reads a string value of an open key into text, which keeps defaultText
// unless the query succeeds. Answers the query's status.
LONG readRegistryString(HKEY key, const char* name, std::string& text, const std::string& defaultText) {
    text = defaultText;
    char szBuffer[512];
    DWORD dwBufferSize = sizeof(szBuffer);
    const LONG status =
        RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(szBuffer), &dwBufferSize);
    if (status == ERROR_SUCCESS) {
        // A value stored without its terminator ends at its last byte.
        const size_t bytes = dwBufferSize < sizeof(szBuffer) ? dwBufferSize : sizeof(szBuffer);
        text.assign(szBuffer, strnlen(szBuffer, bytes));
    }
    return status;
}

void CAddInrovan::init_library() {
    std::string lib_path;
    HKEY hKey = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRegistryKey, 0, kRegistryAccess, &hKey) == ERROR_SUCCESS) {
        readRegistryString(hKey, kInstallValue, lib_path, std::string());
        RegCloseKey(hKey);
    }
    if (!lib_path.empty() && lib_path.back() != '\\') {
        lib_path += '\\';
    }
    lib_path += kLibraryName;

    // A repeated load takes its new reference before the previous one is given
    // back, so the library stays in the process, with its state, in between,
    // and the next Done really unloads it.
    HMODULE const previous = static_cast<HMODULE>(m_library);
    HMODULE module = LoadLibraryA(lib_path.c_str());
    if (module != nullptr &&
        !bindNative2(m_native2,
                     [module](const char* name) { return reinterpret_cast<void*>(GetProcAddress(module, name)); })) {
        FreeLibrary(module);
        module = nullptr;
    }
    if (previous != nullptr) {
        FreeLibrary(previous);
    }
    m_library = module;
}

void ADDIN_API CAddInrovan::Done() {
    if (m_library != nullptr) {
        FreeLibrary(static_cast<HMODULE>(m_library));
        m_library = nullptr;
    }
}
