// Binding to the register-manager library on Linux: a fixed path, loaded
// with its own folder as the process's current directory.
#include "component.h"
#include "native2_binding.h"

#include <dlfcn.h>
#include <unistd.h>

namespace {
const char kLibraryFolder[] = "/opt/qm/talvimar";
const char kLibraryPath[] = "/opt/qm/talvimar/libtalvimar.so";
}  // namespace

void CAddInrovan::init_library() {
    char savedDirectory[256];
    const bool saved = getcwd(savedDirectory, sizeof(savedDirectory)) != nullptr;
    if (saved && chdir(kLibraryFolder) != 0) {
        // Not fatal: the library is loaded by its absolute path all the same.
    }
    m_library = dlopen(kLibraryPath, RTLD_LAZY);
    if (saved && chdir(savedDirectory) != 0) {
        // Nothing more can be done about the directory here.
    }
    if (m_library == nullptr) {
        return;
    }
    void* library = m_library;
    if (!bindNative2(m_native2, [library](const char* name) { return dlsym(library, name); })) {
        dlclose(m_library);
        m_library = nullptr;
    }
}

void ADDIN_API CAddInrovan::Done() {
    if (m_library != nullptr) {
        dlclose(m_library);
        m_library = nullptr;
    }
}
