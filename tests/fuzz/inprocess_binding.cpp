#include "inprocess_binding.h"

#include "component.h"

namespace {
const Native2Entries* g_entries = nullptr;
// Any non-null address serves as the handle of the "loaded" library.
char g_handle;
}  // namespace

namespace inprocess {
void install(const Native2Entries* entries) {
    g_entries = entries;
}
}  // namespace inprocess

void CAddInrovan::init_library() {
    if (g_entries == nullptr) {
        m_library = nullptr;
        return;
    }
    m_native2 = *g_entries;
    m_library = &g_handle;
}

void ADDIN_API CAddInrovan::Done() {
    m_library = nullptr;
}
