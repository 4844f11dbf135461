// The platform model: loading the add-in, its exports, the component's
// operation tables, value records and the platform's two service objects.
#include "platform_model.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace model {

namespace {

// Calling convention of every interface operation: the Windows API one on
// 32-bit Windows (object pointer first on the stack, the callee removes the
// arguments), the compiler's ordinary one elsewhere.
#if defined(_WIN32) && !defined(_WIN64)
#define MODEL_CALL __attribute__((stdcall))
#define MODEL_DESTRUCTOR_CALL __attribute__((thiscall))
#else
#define MODEL_CALL
#define MODEL_DESTRUCTOR_CALL
#endif

// Table entries taken by a virtual destructor: the complete-object and the
// deleting destructor with the Linux platform's compiler, the one deleting
// destructor with the Windows platform's compiler.
#if defined(_WIN32)
constexpr size_t kDestructorEntries = 1;
#else
constexpr size_t kDestructorEntries = 2;
#endif

// One slot of an operation table, whatever the operation's type.
typedef void (*Entry)();

// --- Calling the component -------------------------------------------------

// Calls entry `index` (counted after the destructor entries) of the table
// whose pointer stands at `self`, with `self` as the object pointer.
template <typename R, typename... A>
R callEntry(void* self, size_t index, A... args) {
    typedef R(MODEL_CALL * Fn)(void*, A...);
    const Entry* table = nullptr;
    std::memcpy(&table, self, sizeof table);
    Fn fn = reinterpret_cast<Fn>(table[kDestructorEntries + index]);
    return fn(self, args...);
}

// --- The platform's service objects ----------------------------------------

// What the add-in receives: a table pointer first, then the model's state.
struct ServiceObject {
    const Entry* table;
    void* owner;
};

template <typename Impl>
Impl* ownerOf(void* self) {
    return static_cast<Impl*>(static_cast<ServiceObject*>(self)->owner);
}

// Text of the platform up to its zero unit; null reads as empty.
std::u16string readText(const char16_t* text) {
    return text ? std::u16string(text) : std::u16string();
}

}  // namespace

// --- Value records ---------------------------------------------------------

VariantLayout variantLayout() {
#if defined(_WIN32)
#if defined(_WIN64)
    return {48, 8, 44};
#else
    return {48, 4, 44};
#endif
#else
#if defined(__x86_64__)
    return {64, 8, 60};
#else
    return {52, 4, 48};
#endif
#endif
}

struct Variants::Impl {
    size_t count = 0;
    VariantLayout layout{};
    // Exactly count records, so that a write past the last one is caught.
    std::unique_ptr<uint8_t[]> bytes;
    // Texts handed in, each exactly its units and a terminator.
    std::vector<std::unique_ptr<char16_t[]>> texts;

    uint8_t* record(size_t i) {
        if (i >= count) throw std::out_of_range("value record index");
        return bytes.get() + i * layout.size;
    }
    const uint8_t* record(size_t i) const { return const_cast<Impl*>(this)->record(i); }
    template <typename T>
    void put(size_t i, size_t offset, T value) {
        std::memcpy(record(i) + offset, &value, sizeof value);
    }
    template <typename T>
    T get(size_t i, size_t offset) const {
        T value;
        std::memcpy(&value, record(i) + offset, sizeof value);
        return value;
    }
};

Variants::Variants(size_t count) : impl_(std::make_shared<Impl>()) {
    impl_->count = count;
    impl_->layout = variantLayout();
    if (count > 0) {
        impl_->bytes.reset(new uint8_t[count * impl_->layout.size]);
        std::memset(impl_->bytes.get(), 0, count * impl_->layout.size);
    }
}

void* Variants::data() { return impl_->bytes.get(); }
void* Variants::at(size_t i) { return impl_->record(i); }
size_t Variants::count() const { return impl_->count; }

void Variants::setType(size_t i, uint16_t code) { impl_->put(i, impl_->layout.typeOffset, code); }
void Variants::setEmpty(size_t i) { setType(i, kEmpty); }

void Variants::setInt(size_t i, int32_t v) {
    impl_->put(i, 0, v);
    setType(i, kI4);
}

void Variants::setDouble(size_t i, double v) {
    impl_->put(i, 0, v);
    setType(i, kR8);
}

void Variants::setBoolByte(size_t i, uint8_t b) {
    impl_->put(i, 0, b);
    setType(i, kBool);
}

void Variants::setValue(size_t i, uint16_t code, const void* value, size_t size) {
    if (size > impl_->layout.typeOffset) throw std::out_of_range("value bytes");
    std::memcpy(impl_->record(i), value, size);
    setType(i, code);
}

void Variants::setText(size_t i, const std::u16string& text) {
    setText(i, text, static_cast<uint32_t>(text.size()));
}

void Variants::setText(size_t i, const std::u16string& text, uint32_t declaredLength) {
    std::unique_ptr<char16_t[]> copy(new char16_t[text.size() + 1]);
    std::memcpy(copy.get(), text.data(), text.size() * sizeof(char16_t));
    copy[text.size()] = 0;
    const char16_t* pointer = copy.get();
    impl_->texts.push_back(std::move(copy));
    impl_->put(i, 0, pointer);
    impl_->put(i, impl_->layout.lengthOffset, declaredLength);
    setType(i, kText);
}

void Variants::setNullText(size_t i) {
    impl_->put(i, 0, static_cast<const char16_t*>(nullptr));
    impl_->put(i, impl_->layout.lengthOffset, uint32_t(0));
    setType(i, kText);
}

void Variants::fill(size_t i, uint8_t byte) { std::memset(impl_->record(i), byte, impl_->layout.size); }

uint16_t Variants::type(size_t i) const { return impl_->get<uint16_t>(i, impl_->layout.typeOffset); }
int32_t Variants::intValue(size_t i) const { return impl_->get<int32_t>(i, 0); }
uint32_t Variants::uintValue(size_t i) const { return impl_->get<uint32_t>(i, 0); }
double Variants::doubleValue(size_t i) const { return impl_->get<double>(i, 0); }
const uint8_t* Variants::valueBytes(size_t i) const { return impl_->record(i); }
const char16_t* Variants::textPointer(size_t i) const { return impl_->get<const char16_t*>(i, 0); }
uint32_t Variants::textLength(size_t i) const { return impl_->get<uint32_t>(i, impl_->layout.lengthOffset); }
std::u16string Variants::text(size_t i) const { return readText(textPointer(i)); }

std::vector<uint8_t> Variants::bytes(size_t i) const {
    const uint8_t* r = impl_->record(i);
    return std::vector<uint8_t>(r, r + impl_->layout.size);
}

// --- Memory manager --------------------------------------------------------

struct MemoryState {
    ServiceObject object{};
    bool refusing = false;
    std::vector<unsigned long> requests;
    std::vector<std::unique_ptr<uint8_t[]>> buffers;
    size_t unexpected = 0;
};
struct MemoryManager::Impl : MemoryState {};

namespace {

// The destructor entries: the add-in never releases the platform's objects.
#if defined(_WIN32)
void* MODEL_DESTRUCTOR_CALL memoryDestructor(void* self, unsigned) {
    ownerOf<MemoryState>(self)->unexpected++;
    return self;
}
#else
void memoryDestructor(void* self) { ownerOf<MemoryState>(self)->unexpected++; }
#endif

bool MODEL_CALL memoryAllocate(void* self, void** buffer, unsigned long bytes) {
    // Nothing is thrown back into the add-in.
    try {
        MemoryState* impl = ownerOf<MemoryState>(self);
        impl->requests.push_back(bytes);
        if (impl->refusing) return false;
        // Exactly the bytes asked for, none of them zero: the add-in must
        // write every byte it relies on, and a write past the end is caught.
        std::unique_ptr<uint8_t[]> block(new uint8_t[bytes]);
        std::memset(block.get(), 0xCD, bytes);
        impl->buffers.push_back(std::move(block));
        *buffer = impl->buffers.back().get();
        return true;
    } catch (...) {
        return false;
    }
}

// Any other operation of the memory manager: the add-in calls none.
void MODEL_CALL memoryOther(void* self) { ownerOf<MemoryState>(self)->unexpected++; }

const Entry* memoryTable() {
    static const Entry table[] = {
#if !defined(_WIN32)
        reinterpret_cast<Entry>(&memoryDestructor),
#endif
        reinterpret_cast<Entry>(&memoryDestructor),
        reinterpret_cast<Entry>(&memoryAllocate),
        reinterpret_cast<Entry>(&memoryOther),
    };
    return table;
}

}  // namespace

MemoryManager::MemoryManager() : impl_(std::make_unique<Impl>()) {
    impl_->object.table = memoryTable();
    impl_->object.owner = impl_.get();
}
MemoryManager::~MemoryManager() = default;
void* MemoryManager::object() { return &impl_->object; }
void MemoryManager::refuse(bool yes) { impl_->refusing = yes; }
const std::vector<unsigned long>& MemoryManager::requests() const { return impl_->requests; }
size_t MemoryManager::liveBuffers() const { return impl_->buffers.size(); }
const void* MemoryManager::buffer(size_t i) const { return impl_->buffers.at(i).get(); }
size_t MemoryManager::unexpectedCalls() const { return impl_->unexpected; }

// --- Connection ------------------------------------------------------------

struct ConnectionState {
    ServiceObject object{};
    std::vector<Connection::Posted> posted;
    size_t unexpected = 0;
};
struct Connection::Impl : ConnectionState {};

namespace {

#if defined(_WIN32)
void* MODEL_DESTRUCTOR_CALL connectionDestructor(void* self, unsigned) {
    ownerOf<ConnectionState>(self)->unexpected++;
    return self;
}
#else
void connectionDestructor(void* self) { ownerOf<ConnectionState>(self)->unexpected++; }
#endif

bool MODEL_CALL connectionPostError(void* self, unsigned short code, const char16_t* source,
                                    const char16_t* description, PLong status) {
    try {
        ownerOf<ConnectionState>(self)->posted.push_back({code, readText(source), readText(description), status});
    } catch (...) {
    }
    return true;
}

// Any other operation of the connection: the add-in calls none.
void MODEL_CALL connectionOther(void* self) { ownerOf<ConnectionState>(self)->unexpected++; }

const Entry* connectionTable() {
    static const Entry table[] = {
#if !defined(_WIN32)
        reinterpret_cast<Entry>(&connectionDestructor),
#endif
        reinterpret_cast<Entry>(&connectionDestructor),
        reinterpret_cast<Entry>(&connectionPostError),
        reinterpret_cast<Entry>(&connectionOther),
        reinterpret_cast<Entry>(&connectionOther),
        reinterpret_cast<Entry>(&connectionOther),
        reinterpret_cast<Entry>(&connectionOther),
    };
    return table;
}

}  // namespace

Connection::Connection() : impl_(std::make_unique<Impl>()) {
    impl_->object.table = connectionTable();
    impl_->object.owner = impl_.get();
}
Connection::~Connection() = default;
void* Connection::object() { return &impl_->object; }
const std::vector<Connection::Posted>& Connection::posted() const { return impl_->posted; }
size_t Connection::unexpectedCalls() const { return impl_->unexpected; }

// --- The add-in's library --------------------------------------------------

struct AddinLibrary::Impl {
#if defined(_WIN32)
    HMODULE handle = nullptr;
#else
    void* handle = nullptr;
#endif
    Entry find(const char* name) const {
        if (!handle) return nullptr;
#if defined(_WIN32)
        return reinterpret_cast<Entry>(GetProcAddress(handle, name));
#else
        return reinterpret_cast<Entry>(dlsym(handle, name));
#endif
    }
    // The export, or an exception that fails the calling test.
    template <typename Fn>
    Fn require(const char* name) const {
        Entry e = find(name);
        if (!e) throw std::logic_error(std::string("the add-in does not export ") + name);
        return reinterpret_cast<Fn>(e);
    }
};

AddinLibrary::AddinLibrary(const std::string& path) : impl_(std::make_unique<Impl>()) {
#if defined(_WIN32)
    int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    if (n > 0) {
        std::wstring wide(static_cast<size_t>(n), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, &wide[0], n);
        impl_->handle = LoadLibraryW(wide.c_str());
    }
#else
    impl_->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
}

AddinLibrary::~AddinLibrary() {
    if (!impl_->handle) return;
#if defined(_WIN32)
    FreeLibrary(impl_->handle);
#else
    dlclose(impl_->handle);
#endif
}

bool AddinLibrary::loaded() const { return impl_->handle != nullptr; }
bool AddinLibrary::hasExport(const char* name) const { return impl_->find(name) != nullptr; }

// The exports use the C convention in every build.
const char16_t* AddinLibrary::GetClassNames() {
    return impl_->require<const char16_t* (*)()>("GetClassNames")();
}

PLong AddinLibrary::GetClassObject(const char16_t* name, void** object) {
    return impl_->require<PLong (*)(const char16_t*, void**)>("GetClassObject")(name, object);
}

PLong AddinLibrary::DestroyObject(void** object) {
    return impl_->require<PLong (*)(void**)>("DestroyObject")(object);
}

int AddinLibrary::SetPlatformCapabilities(int capability) {
    return impl_->require<int (*)(int)>("SetPlatformCapabilities")(capability);
}

// --- The component ---------------------------------------------------------

namespace {

// The three interfaces as the platform reaches them: IInitDoneBase at the
// start of the object, ILanguageExtenderBase one table pointer further,
// LocaleBase two.
void* part(void* object, size_t tables) { return static_cast<char*>(object) + tables * sizeof(void*); }

enum InitDone : size_t { kInit, kSetMemManager, kGetInfo, kDone };
enum LanguageExtender : size_t {
    kRegisterExtensionAs,
    kGetNProps,
    kFindProp,
    kGetPropName,
    kGetPropVal,
    kSetPropVal,
    kIsPropReadable,
    kIsPropWritable,
    kGetNMethods,
    kFindMethod,
    kGetMethodName,
    kGetNParams,
    kGetParamDefValue,
    kHasRetVal,
    kCallAsProc,
    kCallAsFunc,
};
enum Locale : size_t { kSetLocale };

}  // namespace

Component::Component(void* object) : object_(object) {}
void* Component::object() const { return object_; }

bool Component::Init(void* connection) { return callEntry<bool>(part(object_, 0), kInit, connection); }
bool Component::setMemManager(void* memory) { return callEntry<bool>(part(object_, 0), kSetMemManager, memory); }
PLong Component::GetInfo() { return callEntry<PLong>(part(object_, 0), kGetInfo); }
void Component::Done() { callEntry<void>(part(object_, 0), kDone); }

bool Component::RegisterExtensionAs(char16_t** name) {
    return callEntry<bool>(part(object_, 1), kRegisterExtensionAs, name);
}
PLong Component::GetNProps() { return callEntry<PLong>(part(object_, 1), kGetNProps); }
PLong Component::FindProp(const char16_t* name) { return callEntry<PLong>(part(object_, 1), kFindProp, name); }
const char16_t* Component::GetPropName(PLong prop, PLong alias) {
    return callEntry<const char16_t*>(part(object_, 1), kGetPropName, prop, alias);
}
bool Component::GetPropVal(PLong prop, void* value) {
    return callEntry<bool>(part(object_, 1), kGetPropVal, prop, value);
}
bool Component::SetPropVal(PLong prop, void* value) {
    return callEntry<bool>(part(object_, 1), kSetPropVal, prop, value);
}
bool Component::IsPropReadable(PLong prop) { return callEntry<bool>(part(object_, 1), kIsPropReadable, prop); }
bool Component::IsPropWritable(PLong prop) { return callEntry<bool>(part(object_, 1), kIsPropWritable, prop); }
PLong Component::GetNMethods() { return callEntry<PLong>(part(object_, 1), kGetNMethods); }
PLong Component::FindMethod(const char16_t* name) {
    return callEntry<PLong>(part(object_, 1), kFindMethod, name);
}
const char16_t* Component::GetMethodName(PLong method, PLong alias) {
    return callEntry<const char16_t*>(part(object_, 1), kGetMethodName, method, alias);
}
PLong Component::GetNParams(PLong method) { return callEntry<PLong>(part(object_, 1), kGetNParams, method); }
bool Component::GetParamDefValue(PLong method, PLong param, void* value) {
    return callEntry<bool>(part(object_, 1), kGetParamDefValue, method, param, value);
}
bool Component::HasRetVal(PLong method) { return callEntry<bool>(part(object_, 1), kHasRetVal, method); }
bool Component::CallAsProc(PLong method, void* params, PLong count) {
    return callEntry<bool>(part(object_, 1), kCallAsProc, method, params, count);
}
bool Component::CallAsFunc(PLong method, void* result, void* params, PLong count) {
    return callEntry<bool>(part(object_, 1), kCallAsFunc, method, result, params, count);
}

void Component::SetLocale(const char16_t* locale) { callEntry<void>(part(object_, 2), kSetLocale, locale); }

// --- Where the add-in is ---------------------------------------------------

std::string addinPath() {
    const char* fromEnvironment = std::getenv("KKT_ADDIN");
    std::string path = fromEnvironment && *fromEnvironment ? fromEnvironment : KKT_ADDIN_DEFAULT;
#if defined(_WIN32)
    // The build names files of the Unix side, which a Windows program sees
    // below the drive that maps the root.
    if (!path.empty() && path[0] == '/') {
        for (char& c : path) {
            if (c == '/') c = '\\';
        }
        path = "Z:" + path;
    }
#endif
    return path;
}

}  // namespace model
