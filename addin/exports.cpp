// The add-in's exported C functions: the class list, object creation and
// destruction, and the platform's capability and entry callbacks.
#include "component.h"
#include "platform_values.h"

#include <cstdint>
#include <new>

#if defined(_WIN32)
#include <windows.h>
// The export list comes from exports.def.
#define ADDIN_EXPORT extern "C"
#else
#define ADDIN_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {
// The class-name list: filled by the first GetClassNames and kept while the
// add-in is loaded; released when the add-in is unloaded from the process.
struct ClassNames {
    ShortWchar* text = nullptr;
    ~ClassNames() { delete[] text; }
};
ClassNames g_classNames;
}  // namespace

ADDIN_EXPORT const ShortWchar* GetClassNames() {
    if (g_classNames.text == nullptr) {
        try {
            convToShortWchar(&g_classNames.text, L"CAddInrovan");
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    return g_classNames.text;
}

ADDIN_EXPORT long GetClassObject(const ShortWchar* /*wsName*/, IComponentBase** pInterface) {
    if (pInterface == nullptr || *pInterface != nullptr) {
        return 0;
    }
    CAddInrovan* object = new (std::nothrow) CAddInrovan();
    if (object == nullptr) {
        return 0;
    }
    *pInterface = object;
    // The caller takes the object from *pInterface; on Windows x64 this is
    // the address's low 32 bits.
    return static_cast<long>(reinterpret_cast<uintptr_t>(object));
}

ADDIN_EXPORT long DestroyObject(IComponentBase** pInterface) {
    if (pInterface == nullptr || *pInterface == nullptr) {
        return -1;
    }
#if defined(_WIN32)
    static_cast<IInitDoneBase*>(*pInterface)->deletingDestructor(1);
#else
    delete *pInterface;
#endif
    *pInterface = nullptr;
    return 0;
}

#if defined(_WIN32)
extern "C" BOOL WINAPI DllMain(HINSTANCE /*instance*/, DWORD /*reason*/, LPVOID /*reserved*/) {
    return TRUE;
}
#else
ADDIN_EXPORT int SetPlatformCapabilities(int /*capabilities*/) {
    return 1;
}
#endif
