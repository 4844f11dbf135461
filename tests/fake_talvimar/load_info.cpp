// What the fake library notes about its own load: the working directory at
// that moment (Linux) or its module path (Windows), and the number of loads
// in this process, kept in the process environment so that it survives
// unloading.
#include "fake_control.h"

#include <cstdio>
#include <cstdlib>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

char g_loadInfo[4096];
int g_loadCount = 0;

int readLoadCount() {
#if defined(_WIN32)
    char text[32];
    DWORD n = GetEnvironmentVariableA(FAKE_LOADS_VARIABLE, text, sizeof text);
    if (n == 0 || n >= sizeof text)
        return 0;
#else
    const char* text = std::getenv(FAKE_LOADS_VARIABLE);
    if (!text)
        return 0;
#endif
    return std::atoi(text);
}

void writeLoadCount(int count) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", count);
#if defined(_WIN32)
    SetEnvironmentVariableA(FAKE_LOADS_VARIABLE, text);
#else
    setenv(FAKE_LOADS_VARIABLE, text, 1);
#endif
}

void noteLoadPlace() {
#if defined(_WIN32)
    HMODULE self = nullptr;
    if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&noteLoadPlace), &self)) {
        DWORD n = GetModuleFileNameA(self, g_loadInfo, sizeof g_loadInfo);
        if (n == 0 || n >= sizeof g_loadInfo)
            g_loadInfo[0] = '\0';
    }
#else
    if (!getcwd(g_loadInfo, sizeof g_loadInfo))
        g_loadInfo[0] = '\0';
#endif
}

// Runs while the loader maps the library, before the loading call returns.
struct OnLoad {
    OnLoad() {
        noteLoadPlace();
        g_loadCount = readLoadCount() + 1;
        writeLoadCount(g_loadCount);
    }
} g_onLoad;

}  // namespace

FAKE_EXPORT const char* fake_load_info(void) {
    return g_loadInfo;
}

FAKE_EXPORT int fake_load_count(void) {
    return g_loadCount;
}
