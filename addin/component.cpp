// The component object's lifetime, its platform services, the extension
// name, the empty property set and the locale.
#include "component.h"
#include "platform_values.h"

#include <clocale>
#include <cstdlib>
#include <memory>
#include <new>

namespace {
const wchar_t kExtensionName[] = L"QM_KKT_1CInt";
}  // namespace

// The library stays loaded: only Done releases it.
CAddInrovan::~CAddInrovan() = default;

#if defined(_WIN32)
void* ADDIN_DTOR_CALL CAddInrovan::deletingDestructor(unsigned int flags) {
    if (flags & 1u) {
        delete this;
    } else {
        this->~CAddInrovan();
    }
    return this;
}
#endif

bool ADDIN_API CAddInrovan::Init(void* disp) {
    m_iConnect = static_cast<IPlatformConnection*>(disp);
    try {
        init_library();
    } catch (const std::exception&) {
        // A load that cannot even be attempted counts as a failed load.
        m_library = nullptr;
    }
    return m_iConnect != nullptr;
}

bool ADDIN_API CAddInrovan::setMemManager(void* mem) {
    m_iMemory = static_cast<IMemManager*>(mem);
    return m_iMemory != nullptr;
}

long ADDIN_API CAddInrovan::GetInfo() {
    return 100;
}

bool ADDIN_API CAddInrovan::RegisterExtensionAs(ShortWchar** wsExtensionName) {
    if (wsExtensionName == nullptr) {
        return false;
    }
    ShortWchar* const name = platformText(m_iMemory, kExtensionName);
    if (name == nullptr) {
        return false;
    }
    *wsExtensionName = name;
    return true;
}

long ADDIN_API CAddInrovan::GetNProps() {
    return 0;
}

long ADDIN_API CAddInrovan::FindProp(const ShortWchar* /*wsPropName*/) {
    return -1;
}

const ShortWchar* ADDIN_API CAddInrovan::GetPropName(long /*lPropNum*/, long /*lPropAlias*/) {
    return nullptr;
}

bool ADDIN_API CAddInrovan::GetPropVal(const long /*lPropNum*/, tVariant* /*pvarPropVal*/) {
    return false;
}

bool ADDIN_API CAddInrovan::SetPropVal(const long /*lPropNum*/, tVariant* /*varPropVal*/) {
    return false;
}

bool ADDIN_API CAddInrovan::IsPropReadable(const long /*lPropNum*/) {
    return false;
}

bool ADDIN_API CAddInrovan::IsPropWritable(const long /*lPropNum*/) {
    return false;
}

void ADDIN_API CAddInrovan::SetLocale(const ShortWchar* loc) {
    if (loc == nullptr) {
        return;
    }
#if defined(_WIN32)
    // wchar_t is the platform's 16-bit unit here.
    _wsetlocale(LC_ALL, reinterpret_cast<const wchar_t*>(loc));
#else
    try {
        wchar_t* wide = nullptr;
        convFromShortWchar(&wide, loc);
        std::unique_ptr<wchar_t[]> wideOwner(wide);
        const size_t length = std::wcstombs(nullptr, wide, 0);
        if (length == static_cast<size_t>(-1)) {
            return;  // no multibyte form: the locale stays as it is
        }
        std::unique_ptr<char[]> name(new char[length + 1]());
        std::wcstombs(name.get(), wide, length + 1);
        std::setlocale(LC_ALL, name.get());
    } catch (const std::bad_alloc&) {
        // Without memory for the name the locale stays as it is.
    }
#endif
}

void CAddInrovan::addError(uint32_t wcode, const wchar_t* source, const wchar_t* descr, long code) {
    if (m_iConnect == nullptr) {
        return;
    }
    ShortWchar* sourceText = nullptr;
    convToShortWchar(&sourceText, source);
    std::unique_ptr<ShortWchar[]> sourceOwner(sourceText);
    ShortWchar* descrText = nullptr;
    convToShortWchar(&descrText, descr);
    std::unique_ptr<ShortWchar[]> descrOwner(descrText);
    m_iConnect->PostError(static_cast<unsigned short>(wcode & 0xFFFFu), sourceText, descrText, code);
}
