// Import address table hook: walks the PE import directory of a loaded
// module to the entry of one imported function and swaps the pointer.
#include "import_hook.h"

#if defined(_WIN32)

#include <cstring>

namespace {

// Switches the one pointer-sized slot to read-write for the store, then puts back the protection
// it had before. Answers false, with the slot left as it was, only when the first protection
// change fails.
bool writeSlot(void** slot, void* value) {
    DWORD old = 0;
    if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old))
        return false;
    *slot = value;
    DWORD ignored = 0;
    VirtualProtect(slot, sizeof *slot, old, &ignored);
    return true;
}

// The import address table entry of `function` from `dll`, or null.
void** findSlot(HMODULE module, const char* dll, const char* function) {
    // A null module has no import table to search; this is also the path taken when
    // GetModuleHandleA found nothing.
    if (!module)
        return nullptr;
    // Walks from the DOS header through e_lfanew to the NT headers. Each signature check stops the
    // search on memory that is not a mapped image.
    auto* base = reinterpret_cast<unsigned char*>(module);
    auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(base);
    if (dos->e_magic != IMAGE_DOS_SIGNATURE)
        return nullptr;
    auto* nt = reinterpret_cast<IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    if (nt->Signature != IMAGE_NT_SIGNATURE)
        return nullptr;
    const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // A module without an import directory has nothing to hook.
    if (directory.VirtualAddress == 0)
        return nullptr;
    // Where the loader resolved the function, for tables without names.
    HMODULE exporter = GetModuleHandleA(dll);
    // The address the loader put in the table, used only for descriptors that have no name table
    // (OriginalFirstThunk zero). There the entry is recognised by matching that address instead of
    // the name.
    void* resolved = exporter ? reinterpret_cast<void*>(GetProcAddress(exporter, function)) : nullptr;

    for (auto* import = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
         import->Name != 0; ++import) {
        // DLL names are compared without regard to case. Every descriptor naming the DLL is
        // searched, not just the first.
        if (_stricmp(reinterpret_cast<const char*>(base + import->Name), dll) != 0)
            continue;
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
        auto* names = import->OriginalFirstThunk
                          ? reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->OriginalFirstThunk)
                          : nullptr;
        // The FirstThunk array ends with a zero entry, and the name table runs in parallel with it
        // at the same index.
        for (size_t i = 0; slots[i].u1.Function != 0; ++i) {
            bool match;
            if (names) {
                // Imports by ordinal carry no name to compare, so they are skipped.
                if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal))
                    continue;
                auto* byName = reinterpret_cast<IMAGE_IMPORT_BY_NAME*>(base + names[i].u1.AddressOfData);
                match = std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0;
            } else {
                match = resolved && reinterpret_cast<void*>(slots[i].u1.Function) == resolved;
            }
            if (match)
                return reinterpret_cast<void**>(&slots[i].u1.Function);
        }
    }
    return nullptr;
}

}  // namespace

// When the import is not found, or the slot cannot be written, slot_ stays null and installed()
// answers false. The old pointer is read before the write so that original() still reaches the
// real function.
ImportHook::ImportHook(HMODULE module, const char* dll, const char* function, void* replacement) {
    void** slot = findSlot(module, dll, function);
    if (!slot)
        return;
    void* original = *slot;
    if (writeSlot(slot, replacement)) {
        slot_ = slot;
        original_ = original;
    }
}

// Restores the saved pointer only when the constructor installed the hook.
ImportHook::~ImportHook() {
    if (slot_)
        writeSlot(slot_, original_);
}

#endif
