// Replaces, for as long as the hook lives, one entry of a loaded module's
// import address table, so that the module's calls of one imported function
// reach a replacement (Windows test builds only).
#pragma once

#if defined(_WIN32)

#include <windows.h>

class ImportHook {
public:
    // Hooks `function` imported by `module` from the DLL named `dll` (case
    // ignored). installed() tells whether the import was found and replaced.
    ImportHook(HMODULE module, const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    bool installed() const { return slot_ != nullptr; }
    // What the entry held before: the function that the module used to call.
    void* original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

#endif
