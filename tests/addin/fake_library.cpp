// Placing the fake register-manager library for the add-in and reaching the
// copy that the add-in loaded.
#include "fake_library.h"

#include "fake_control.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace fakelib {

namespace fs = std::filesystem;

namespace {

// Reads a variable from the test's environment. An unset variable and an empty one are both
// reported as a non-fatal failure and give the empty string. place treats that empty result as a
// reason to stop.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) {
        ADD_FAILURE() << name << " is not set: register the test with kkt_add_library_test()";
        return std::string();
    }
    return value;
}

// A path from the test's environment as this program opens it.
fs::path hostPath(const std::string& path) {
#if defined(_WIN32)
    // Under wine a Unix path is turned into its Z: drive form, so that the Windows file calls can
    // open it.
    return fs::path(windowsPath(path));
#else
    return fs::path(path);
#endif
}

fs::path variantFile(Variant variant) {
    // Only Incomplete selects the incomplete build. Any other variant, None included, reads the
    // complete one. place never asks for a file for None.
    return hostPath(environment(variant == Variant::Incomplete ? "KKT_FAKE_INCOMPLETE" : "KKT_FAKE_COMPLETE"));
}

// Copies under a temporary name and renames: a library file is never
// rewritten in place, which could disturb a mapped copy.
bool copyInto(const fs::path& from, const fs::path& to) {
    // One error code serves every step. A failure of create_directories is not checked on its own,
    // because copy_file then fails and reports it.
    std::error_code error;
    fs::path temporary = to;
    temporary += ".part";
    fs::create_directories(to.parent_path(), error);
    if (!fs::copy_file(from, temporary, fs::copy_options::overwrite_existing, error)) {
        ADD_FAILURE() << "cannot copy " << from << " to " << temporary << ": " << error.message();
        return false;
    }
    // The rename replaces a file already at the target, so a copied library appears under its
    // final name in a single step.
    fs::rename(temporary, to, error);
    if (error) {
        ADD_FAILURE() << "cannot rename " << temporary << " to " << to << ": " << error.message();
        return false;
    }
    return true;
}

#if defined(_WIN32)
#if defined(_WIN64)
// The module name depends on pointer width, so a 64-bit test process looks for the 64-bit file
// name.
const char kFakeModule[] = "talvimar64.dll";
#else
const char kFakeModule[] = "talvimar.dll";
#endif
const char kRegistryKey[] = "SOFTWARE\\QM\\talvimar";

// Set by every placement under Windows, including None, and returned by expectedLibraryPath.
std::string g_placedFile;  // where the last placement put the fake
// Counts up over the whole process, so no two placements in one run ask for the same folder name.
int g_placements = 0;

void* fakeModule() {
    // GetModuleHandleA only looks the module up and adds no reference, so nothing here needs
    // releasing.
    return GetModuleHandleA(kFakeModule);
}

void* symbolOf(void* module, const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}
#else
const char kLibraryFolder[] = "/opt/qm/talvimar";
const char kLibraryPath[] = "/opt/qm/talvimar/libtalvimar.so";

// A new reference to the fake if it is in the process; release it with
// dlclose.
void* referenceFake() {
    // With RTLD_NOLOAD, dlopen never loads the file. It returns a handle, and adds a reference,
    // only when the library is already in the process.
    return dlopen(kLibraryPath, RTLD_LAZY | RTLD_NOLOAD);
}
#endif

}  // namespace

#if defined(_WIN32)
std::string windowsPath(const std::string& path) {
    // An empty or relative path is returned unchanged. For example, "/tmp/lib" becomes
    // "Z:\tmp\lib".
    if (path.empty() || path[0] != '/')
        return path;
    std::string result = "Z:" + path;  // wine's drive for the Unix root
    for (char& c : result)
        if (c == '/')
            c = '\\';
    return result;
}

void setInstallLocation(const std::string& folder) {
    HKEY key = nullptr;
    // KEY_WOW64_32KEY selects the 32-bit registry view in both the 32-bit and the 64-bit build.
    LONG status = RegCreateKeyExA(HKEY_LOCAL_MACHINE, kRegistryKey, 0, nullptr, 0, KEY_WRITE | KEY_WOW64_32KEY,
                                  nullptr, &key, nullptr);
    ASSERT_EQ(status, ERROR_SUCCESS) << "cannot create HKLM\\" << kRegistryKey;
    status = RegSetValueExA(key, "InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                            static_cast<DWORD>(folder.size() + 1));
    RegCloseKey(key);
    ASSERT_EQ(status, ERROR_SUCCESS) << "cannot set InstallLocation";
}

void removeInstallLocation() {
    LONG status = RegDeleteKeyExA(HKEY_LOCAL_MACHINE, kRegistryKey, KEY_WOW64_32KEY, 0);
    // A key that is already gone counts as removed.
    ASSERT_TRUE(status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND) << "cannot delete the key: " << status;
}
#endif

bool place(Variant variant) {
    // A library still in the process would be the one the add-in uses, so a new placement is
    // refused outright.
    if (inProcess()) {
        ADD_FAILURE() << "the fake library is still loaded: a test left it in the process";
        return false;
    }
    std::string folder = environment("KKT_LIBRARY_DIR");
    if (folder.empty())
        return false;
#if defined(_WIN32)
    // A fresh install folder each time: a file that was loaded once is never
    // replaced or deleted. Process ids come round again (under wine from one
    // run to the next), so a name that an earlier run left is passed over:
    // its folder may hold a library.
    std::string install;
    std::error_code error;
    fs::create_directories(fs::path(windowsPath(folder)), error);
    // create_directory returns false without an error when the folder already exists. That name is
    // skipped and the counter moves on, so "place1234-1" is followed by "place1234-2". A real
    // error stops the placement.
    for (;;) {
        char name[32];
        std::snprintf(name, sizeof name, "place%lu-%d", static_cast<unsigned long>(GetCurrentProcessId()),
                      ++g_placements);
        install = windowsPath(folder) + "\\" + name;
        if (fs::create_directory(fs::path(install), error)) {
            break;
        }
        if (error) {
            ADD_FAILURE() << "cannot create " << install << ": " << error.message();
            return false;
        }
    }
    setInstallLocation(install);
    g_placedFile = install + "\\Bin\\" + kFakeModule;
    // With None, the install folder and the registry value exist but hold no library. Checking
    // HasFatalFailure catches an ASSERT that failed inside setInstallLocation, which returns only
    // from that function.
    if (variant == Variant::None)
        return !::testing::Test::HasFatalFailure();
    return copyInto(variantFile(variant), fs::path(g_placedFile)) && !::testing::Test::HasFatalFailure();
#else
    fs::path target = fs::path(folder) / "libtalvimar.so";
    if (variant == Variant::None) {
        std::error_code error;
        // fs::remove on a missing file returns false without setting an error, so an absent
        // library also passes.
        fs::remove(target, error);
        if (error) {
            ADD_FAILURE() << "cannot remove " << target << ": " << error.message();
            return false;
        }
        return true;
    }
    return copyInto(variantFile(variant), target);
#endif
}

std::string expectedLibraryPath() {
#if defined(_WIN32)
    return g_placedFile;
#else
    return kLibraryPath;
#endif
}

const char* libraryFolder() {
#if defined(_WIN32)
    // Windows places the fake by a registry value, not under a fixed folder, so the folder is
    // empty there.
    return "";
#else
    return kLibraryFolder;
#endif
}

bool inProcess() {
#if defined(_WIN32)
    return fakeModule() != nullptr;
#else
    // The probe adds a reference and drops it straight away, leaving the count as it was.
    void* handle = referenceFake();
    if (handle)
        dlclose(handle);
    return handle != nullptr;
#endif
}

int loadCount() {
#if defined(_WIN32)
    char text[32];
    DWORD n = GetEnvironmentVariableA(FAKE_LOADS_VARIABLE, text, sizeof text);
    // A result of zero means the variable is unset, and a result at or above the buffer size means
    // it did not fit. Both give 0.
    return n == 0 || n >= sizeof text ? 0 : std::atoi(text);
#else
    const char* text = std::getenv(FAKE_LOADS_VARIABLE);
    return text ? std::atoi(text) : 0;
#endif
}

bool releaseLeftoverLoads() {
    // Each round drops one reference; a bound keeps a broken loader from
    // looping for ever.
    for (int round = 0; round < 64 && inProcess(); ++round) {
#if defined(_WIN32)
        FreeLibrary(static_cast<HMODULE>(fakeModule()));
#else
        // The probe's handle is released first, and then one of the references left over from
        // earlier loads.
        void* handle = referenceFake();
        if (handle) {
            dlclose(handle);  // ours
            dlclose(handle);  // one left over
        }
#endif
    }
    return !inProcess();
}

// Addresses of the nine control functions exported by the fake library.
struct Control::Functions {
    fake_reset_t reset;
    fake_call_count_t callCount;
    fake_call_name_t callName;
    fake_arg_count_t argCount;
    fake_arg_t arg;
    fake_script_result_t scriptResult;
    fake_script_out_t scriptOut;
    fake_load_info_t loadInfo;
    fake_load_count_t loadCount;
};

Control Control::loaded() {
    Control control;
#if defined(_WIN32)
    void* module = fakeModule();
    if (!module)
        return control;
    auto symbol = [module](const char* name) { return symbolOf(module, name); };
#else
    void* handle = referenceFake();
    if (!handle)
        return control;
    auto symbol = [handle](const char* name) { return dlsym(handle, name); };
#endif
    // Shared, so copies of a Control use one table. Unless all nine functions resolve, the Control
    // stays empty and present() is false.
    auto f = std::make_shared<Functions>();
    f->reset = reinterpret_cast<fake_reset_t>(symbol("fake_reset"));
    f->callCount = reinterpret_cast<fake_call_count_t>(symbol("fake_call_count"));
    f->callName = reinterpret_cast<fake_call_name_t>(symbol("fake_call_name"));
    f->argCount = reinterpret_cast<fake_arg_count_t>(symbol("fake_arg_count"));
    f->arg = reinterpret_cast<fake_arg_t>(symbol("fake_arg"));
    f->scriptResult = reinterpret_cast<fake_script_result_t>(symbol("fake_script_result"));
    f->scriptOut = reinterpret_cast<fake_script_out_t>(symbol("fake_script_out"));
    f->loadInfo = reinterpret_cast<fake_load_info_t>(symbol("fake_load_info"));
    f->loadCount = reinterpret_cast<fake_load_count_t>(symbol("fake_load_count"));
#if !defined(_WIN32)
    // The add-in's own reference keeps the library, and these addresses, alive.
    dlclose(handle);
#endif
    if (f->reset && f->callCount && f->callName && f->argCount && f->arg && f->scriptResult && f->scriptOut &&
        f->loadInfo && f->loadCount)
        control.f_ = f;
    else
        ADD_FAILURE() << "the loaded library lacks the fake's control functions";
    return control;
}

bool Control::present() const {
    return f_ != nullptr;
}

void Control::reset() const {
    if (f_)
        f_->reset();
}

// The length comes from the fake, so bytes after a zero are kept. A null argument gives an empty
// string.
std::vector<Call> Control::calls() const {
    std::vector<Call> all;
    if (!f_)
        return all;
    int count = f_->callCount();
    for (int i = 0; i < count; ++i) {
        Call call;
        call.name = f_->callName(i);
        int args = f_->argCount(i);
        for (int k = 0; k < args; ++k) {
            int length = 0;
            const char* bytes = f_->arg(i, k, &length);
            call.args.emplace_back(bytes ? bytes : "", bytes ? static_cast<size_t>(length) : 0);
        }
        all.push_back(std::move(call));
    }
    return all;
}

void Control::scriptResult(const char* function, long long value) const {
    if (f_)
        f_->scriptResult(function, value);
}

void Control::scriptOut(const char* function, int out, const std::string& bytes) const {
    if (f_)
        f_->scriptOut(function, out, bytes.data(), static_cast<int>(bytes.size()));
}

void Control::scriptNullOut(const char* function, int out) const {
    // A null buffer with length -1 sets a null out text, as distinct from an empty one.
    if (f_)
        f_->scriptOut(function, out, nullptr, -1);
}

std::string Control::loadInfo() const {
    return f_ ? f_->loadInfo() : std::string();
}

int Control::loadCount() const {
    return f_ ? f_->loadCount() : 0;
}

void AddinWithFake::SetUp() {
    // The fake is placed before the add-in loads, and Init runs with the connection before the
    // memory manager is set.
    ASSERT_TRUE(place(variant_));
    addin_ = std::make_unique<model::AddinLibrary>(model::addinPath());
    ASSERT_TRUE(addin_->loaded()) << model::addinPath();
    addin_->GetClassObject(u"CAddInrovan", &object_);
    ASSERT_NE(object_, nullptr);
    component_ = std::make_unique<model::Component>(object_);
    ASSERT_TRUE(component_->Init(connection_.object()));
    ASSERT_TRUE(component_->setMemManager(memory_.object()));
    // Only the complete build may end up loaded. The incomplete build, and the absence of any
    // build, must leave nothing in the process.
    if (variant_ != Variant::Complete) {
        ASSERT_FALSE(inProcess()) << "no complete library was placed";
        return;
    }
    fake_ = Control::loaded();
    ASSERT_TRUE(fake_.present()) << "the add-in did not load the fake library";
    // reset runs only after Init and setMemManager have gone through.
    fake_.reset();
}

void AddinWithFake::TearDown() {
    // The shared function table is dropped first, then Done runs before the object is destroyed
    // and the add-in unloaded. releaseLeftoverLoads clears the process so that the next test's
    // place does not refuse.
    fake_ = Control();
    if (component_)
        component_->Done();
    if (object_)
        addin_->DestroyObject(&object_);
    component_.reset();
    addin_.reset();
    EXPECT_FALSE(inProcess()) << "the fake library stayed loaded after Done";
    releaseLeftoverLoads();
}

}  // namespace fakelib
