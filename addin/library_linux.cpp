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
    // A repeated load takes its new reference before the previous one is given
    // back, so the library stays in the process, with its state, in between,
    // and the next Done really unloads it.
    void* const previous = m_library;
    char savedDirectory[256];
    const bool saved = getcwd(savedDirectory, sizeof(savedDirectory)) != nullptr;
    if (saved && chdir(kLibraryFolder) != 0) {
        // Not fatal: the library is loaded by its absolute path all the same.
    }
    void* library = dlopen(kLibraryPath, RTLD_LAZY);
    if (saved && chdir(savedDirectory) != 0) {
        // Nothing more can be done about the directory here.
    }
    if (library != nullptr &&
        !bindNative2(m_native2, [library](const char* name) { return dlsym(library, name); })) {
        dlclose(library);
        library = nullptr;
    }
    if (previous != nullptr) {
        dlclose(previous);
    }
    m_library = library;
}

void ADDIN_API CAddInrovan::Done() {
    if (m_library != nullptr) {
        dlclose(m_library);
        m_library = nullptr;
    }
}
