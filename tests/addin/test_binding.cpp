// The add-in's binding to the register-manager library, seen through the
// platform: where it looks, when it loads and unloads, all-or-nothing
// binding, and what the platform learns when the library is missing.
#include "fake_library.h"
#include "import_hook.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using fakelib::Variant;

// The text that expectNoDriver requires as the error description when no library is bound.
const std::u16string kNoDriver = u"Не установлен основной драйвер поставщика";
// Method numbers passed to CallAsFunc: the description call takes seven outputs and the last-error
// call takes one.
const long kGetDescription = 1;
const long kGetLastError = 2;

// Answers an empty string when the directory cannot be read. The tests treat empty as a failure,
// never as a real path.
std::string currentDirectory() {
#if defined(_WIN32)
    char buffer[MAX_PATH];
    DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
    // GetCurrentDirectoryA answers the length without the terminator on success, or the needed
    // size when the buffer is too small. So n >= MAX_PATH means the path did not fit.
    return n == 0 || n >= sizeof buffer ? std::string() : std::string(buffer, n);
#else
    std::vector<char> buffer(8192);
    // getcwd answers null for a path longer than the 8192-byte buffer, which gives an empty string
    // here.
    return getcwd(buffer.data(), buffer.size()) ? std::string(buffer.data()) : std::string();
#endif
}

bool changeDirectory(const std::string& path) {
#if defined(_WIN32)
    return SetCurrentDirectoryA(path.c_str()) != 0;
#else
    return chdir(path.c_str()) == 0;
#endif
}

// The add-in loaded as the platform loads it, and its objects.
class Binding : public ::testing::Test {
protected:
    // start is captured once per process, by the first SetUp, and every later test returns to it
    // before doing anything else.
    void SetUp() override {
        // Every test starts in the directory that the program started in, so that
        // a directory left changed by one test cannot hide in the next.
        static const std::string start = currentDirectory();
        ASSERT_FALSE(start.empty());
        ASSERT_TRUE(changeDirectory(start));
        // Each test loads the add-in anew through the platform model. The failure message carries
        // the path, so a missing build product is easy to spot.
        addin_ = std::make_unique<model::AddinLibrary>(model::addinPath());
        ASSERT_TRUE(addin_->loaded()) << model::addinPath();
    }
    // Done comes before DestroyObject so that each object gives back its own load of the library.
    // releaseLeftoverLoads then drops any load still held and answers whether the fake left the
    // process.
    void TearDown() override {
        // Pointers already destroyed by destroy() were set to null by DestroyObject and are
        // skipped here.
        for (void*& object : objects_) {
            if (object) {
                model::Component(object).Done();
                addin_->DestroyObject(&object);
            }
        }
        EXPECT_TRUE(fakelib::releaseLeftoverLoads());
    }

    // Uses EXPECT rather than ASSERT because the function must still return a Component. A null
    // object is kept in objects_ anyway, and TearDown skips it.
    model::Component create() {
        void* object = nullptr;
        addin_->GetClassObject(u"CAddInrovan", &object);
        EXPECT_NE(object, nullptr);
        objects_.push_back(object);
        return model::Component(object);
    }
    // Destroys the object made by the index-th create(), without Done.
    void destroy(size_t index) {
        // index counts create() calls, so destroy(0) is the first object made in the test.
        ASSERT_LT(index, objects_.size());
        EXPECT_EQ(addin_->DestroyObject(&objects_[index]), 0);
    }

    // Everything the last-error call hands back: whether the call answered true, the type and
    // number of its return value, and the type and text of its single out parameter.
    struct LastError {
        bool answer;
        uint16_t valueType;
        uint32_t code;
        uint16_t textType;
        std::u16string text;
    };
    static LastError lastError(model::Component& component) {
        model::Variants value(1), params(1);
        LastError e;
        e.answer = component.CallAsFunc(kGetLastError, value.data(), params.data(), 1);
        e.valueType = value.type(0);
        e.code = value.uintValue(0);
        e.textType = params.type(0);
        // The text is read only when the out parameter really has the text type. A wrong type then
        // shows up in textType instead of being read as text.
        e.text = params.type(0) == model::kText ? params.text(0) : std::u16string();
        return e;
    }
    // The complete answer the component gives while no library is bound: a UI4 code of 2012 and
    // kNoDriver as text.
    static void expectNoDriver(model::Component& component) {
        LastError e = lastError(component);
        EXPECT_TRUE(e.answer);
        EXPECT_EQ(e.valueType, model::kUI4);
        EXPECT_EQ(e.code, 2012u);
        EXPECT_EQ(e.textType, model::kText);
        EXPECT_EQ(e.text, kNoDriver);
    }

    model::Connection connection_;
    model::MemoryManager memory_;
    std::unique_ptr<model::AddinLibrary> addin_;
    std::vector<void*> objects_;
};

// One Init scenario. Worked case MissingPrintXReport: answer is true because a connection is
// given, loaded is false because one entry point is missing, and loadsMade is 1 because the file
// was mapped once before being released.
struct InitCase {
    const char* name;
    Variant variant;
    bool withConnection;
    bool answer;     // what Init answers: whether it had a connection
    bool loaded;     // the library stays loaded
    int loadsMade;   // times the fake was mapped during Init
};

// gtest calls this to print a parameter in failure messages; only the case name is printed.
void PrintTo(const InitCase& c, std::ostream* os) {
    *os << c.name;
}

class InitLoad : public Binding, public ::testing::WithParamInterface<InitCase> {};

TEST_P(InitLoad, AnswersByTheConnectionAndLoadsAllOrNothing) {
    const InitCase& c = GetParam();
    ASSERT_TRUE(fakelib::place(c.variant));
    const std::string before = currentDirectory();
    // loadCount is cumulative over the whole process, so every test compares against a value taken
    // before the step it checks.
    const int loadsBefore = fakelib::loadCount();

    model::Component component = create();
    EXPECT_EQ(component.Init(c.withConnection ? connection_.object() : nullptr), c.answer);
    EXPECT_TRUE(component.setMemManager(memory_.object()));

    EXPECT_EQ(fakelib::inProcess(), c.loaded);
    // Absent cases expect 0 here because with no file the fake is never mapped, even though the
    // add-in tries.
    EXPECT_EQ(fakelib::loadCount() - loadsBefore, c.loadsMade) << "the load must be attempted on every Init";
    EXPECT_EQ(currentDirectory(), before) << "the current directory must be restored";
    EXPECT_TRUE(connection_.posted().empty()) << "binding failures are silent";

    // With nothing bound there is no Control to drive, so only the error report is checked.
    if (!c.loaded) {
        expectNoDriver(component);
        return;
    }
    // Control must be taken after Init, because it is valid only for the copy that is mapped now.
    fakelib::Control fake = fakelib::Control::loaded();
    ASSERT_TRUE(fake.present());
#if !defined(_WIN32)
    // On Linux, loadInfo is compared with libraryFolder, the folder the fake must see as its
    // current directory while it loads.
    EXPECT_EQ(fake.loadInfo(), fakelib::libraryFolder()) << "the library loads with its folder as current directory";
#endif
    // The entry points are bound to the library that was loaded.
    fake.reset();
    // A scripted result and out text show that the add-in's entry point reaches this very copy.
    // reset comes first, so calls() below is expected to hold just the one call.
    fake.scriptResult("native2_GetLastError", 7);
    fake.scriptOut("native2_GetLastError", 0, "\xd0\xbe\xd1\x88\xd0\xb8\xd0\xb1\xd0\xba\xd0\xb0");
    LastError e = lastError(component);
    EXPECT_TRUE(e.answer);
    EXPECT_EQ(e.code, 7u);
    EXPECT_EQ(e.text, u"ошибка");
    std::vector<fakelib::Call> calls = fake.calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "native2_GetLastError");
    // The fake records the one argument it received as "null".
    EXPECT_EQ(calls[0].args, std::vector<std::string>{"null"});
}

// The lambda turns each case's name into the test-name suffix, for example "/Absent".
INSTANTIATE_TEST_SUITE_P(
    Cases, InitLoad,
    ::testing::Values(InitCase{"Absent", Variant::None, true, true, false, 0},
                      InitCase{"AbsentNoConnection", Variant::None, false, false, false, 0},
                      InitCase{"Present", Variant::Complete, true, true, true, 1},
                      InitCase{"PresentNoConnection", Variant::Complete, false, false, true, 1},
                      InitCase{"MissingPrintXReport", Variant::Incomplete, true, true, false, 1}),
    [](const ::testing::TestParamInfo<InitCase>& info) { return std::string(info.param.name); });

// Init answers true with a connection even when binding fails, and the partly bound library is
// unloaded right away.
TEST_F(Binding, LibraryMissingANameIsReleasedAndNeverCalled) {
    ASSERT_TRUE(fakelib::place(Variant::Incomplete));
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    ASSERT_TRUE(component.setMemManager(memory_.object()));
    EXPECT_FALSE(fakelib::inProcess());
    // Had any entry point of the released library been kept and called, the
    // process would have jumped into unmapped code; a retry loads and
    // releases it again.
    const int loadsBefore = fakelib::loadCount();
    // The description call fills seven outputs; index 5 is the library flag, which is 0 here
    // because nothing could be bound.
    model::Variants value(1), params(7);
    ASSERT_TRUE(component.CallAsFunc(kGetDescription, value.data(), params.data(), 7));
    EXPECT_EQ(params.type(5), model::kBool);
    EXPECT_EQ(params.valueBytes(5)[0], 0) << "library flag";
    // The description call tries the load again: the count grows by one, yet the incomplete copy
    // does not stay mapped.
    EXPECT_EQ(fakelib::loadCount() - loadsBefore, 1);
    EXPECT_FALSE(fakelib::inProcess());
    expectNoDriver(component);
}

// The second Init must find the mapped copy (count grows by one, not two) and keep the scripted
// 41. It must also give back the first load, so that a single Done unloads the library.
TEST_F(Binding, InitTwiceKeepsTheOneLoadedCopyWithItsState) {
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    const int loadsBefore = fakelib::loadCount();
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    ASSERT_TRUE(component.setMemManager(memory_.object()));
    fakelib::Control fake = fakelib::Control::loaded();
    ASSERT_TRUE(fake.present());
    fake.reset();
    // This scripted state is what the later lastError must still see after the second Init.
    fake.scriptResult("native2_GetLastError", 41);

    ASSERT_TRUE(component.Init(connection_.object()));
    EXPECT_TRUE(fakelib::inProcess());
    EXPECT_EQ(fakelib::loadCount() - loadsBefore, 1) << "the second load must find the copy in the process";
    LastError e = lastError(component);
    EXPECT_EQ(e.code, 41u) << "the library's state survives the second load";
    EXPECT_EQ(fake.calls().size(), 1u);

    // The second load replaced the first: one Done gives the library back.
    component.Done();
    EXPECT_FALSE(fakelib::inProcess()) << "Init twice must not leave a reference behind";
}

// After Done the component reports that no driver is bound, and a second Done with nothing loaded
// must not unload anything else.
TEST_F(Binding, DoneUnloadsAndTheLibraryCountsAsNotLoaded) {
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    ASSERT_TRUE(component.setMemManager(memory_.object()));
    ASSERT_TRUE(fakelib::inProcess());

    component.Done();
    EXPECT_FALSE(fakelib::inProcess());
    expectNoDriver(component);
    component.Done();  // nothing loaded: nothing happens
    EXPECT_FALSE(fakelib::inProcess());
}

// After Done, a description call loads the library again: the value is true and the library flag
// is 1. The current directory is restored and the entry points are bound to the new copy.
TEST_F(Binding, GetDescriptionAfterDoneLoadsAgain) {
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    ASSERT_TRUE(component.setMemManager(memory_.object()));
    component.Done();
    ASSERT_FALSE(fakelib::inProcess());
    const int loadsBefore = fakelib::loadCount();
    const std::string before = currentDirectory();

    model::Variants value(1), params(7);
    ASSERT_TRUE(component.CallAsFunc(kGetDescription, value.data(), params.data(), 7));
    EXPECT_EQ(value.type(0), model::kBool);
    EXPECT_EQ(value.valueBytes(0)[0], 1);
    // Expected types of the seven description outputs, in order; output 4 carries the number 2005.
    const uint16_t types[7] = {model::kText, model::kText, model::kText, model::kI4,
                               model::kBool, model::kBool, model::kText};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(params.type(i), types[i]) << "output " << i + 1;
    EXPECT_EQ(params.intValue(3), 2005);
    EXPECT_EQ(params.valueBytes(5)[0], 1) << "library flag";

    EXPECT_TRUE(fakelib::inProcess());
    EXPECT_EQ(fakelib::loadCount() - loadsBefore, 1);
    EXPECT_EQ(currentDirectory(), before);
    fakelib::Control fake = fakelib::Control::loaded();
    ASSERT_TRUE(fake.present());
#if !defined(_WIN32)
    EXPECT_EQ(fake.loadInfo(), fakelib::libraryFolder());
#endif
    fake.reset();
    lastError(component);
    EXPECT_EQ(fake.calls().size(), 1u) << "bound again after the reload";
}

// Each description call retries the load while nothing is bound. A library placed after Init is
// therefore found by the next description call without another Init.
TEST_F(Binding, GetDescriptionPicksUpALibraryInstalledAfterInit) {
    ASSERT_TRUE(fakelib::place(Variant::None));
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    ASSERT_TRUE(component.setMemManager(memory_.object()));
    ASSERT_FALSE(fakelib::inProcess());
    model::Variants value(1), params(7);
    ASSERT_TRUE(component.CallAsFunc(kGetDescription, value.data(), params.data(), 7));
    EXPECT_EQ(params.valueBytes(5)[0], 0) << "nothing installed yet";

    ASSERT_TRUE(fakelib::place(Variant::Complete));
    ASSERT_TRUE(component.CallAsFunc(kGetDescription, value.data(), params.data(), 7));
    EXPECT_EQ(params.valueBytes(5)[0], 1) << "installed after Init";
    EXPECT_TRUE(fakelib::inProcess());
}

// DestroyObject alone does not unload the library. releaseLeftoverLoads gives it back here, and
// TearDown skips the object because destroy() nulled its pointer.
TEST_F(Binding, DestroyObjectWithoutDoneLeavesTheLibraryLoaded) {
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    destroy(0);
    EXPECT_TRUE(fakelib::inProcess());
    EXPECT_TRUE(fakelib::releaseLeftoverLoads());
}

// Two objects share one mapping (one load counted), yet each Init holds its own reference. The
// library leaves the process only after both have called Done.
TEST_F(Binding, EachObjectHoldsItsOwnLoadOfTheOneCopy) {
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    const int loadsBefore = fakelib::loadCount();
    model::Component first = create();
    model::Component second = create();
    ASSERT_TRUE(first.Init(connection_.object()));
    ASSERT_TRUE(second.Init(connection_.object()));
    ASSERT_TRUE(second.setMemManager(memory_.object()));
    EXPECT_EQ(fakelib::loadCount() - loadsBefore, 1);

    first.Done();
    EXPECT_TRUE(fakelib::inProcess()) << "the second object still holds the library";
    fakelib::Control fake = fakelib::Control::loaded();
    ASSERT_TRUE(fake.present());
    fake.reset();
    // After reset the fake answers 0 as the last-error code, and the call must reach it through
    // the second object's binding.
    EXPECT_EQ(lastError(second).code, 0u);
    EXPECT_EQ(fake.calls().size(), 1u);
    second.Done();
    EXPECT_FALSE(fakelib::inProcess());
}

#if !defined(_WIN32)
// Loaded without RTLD_GLOBAL: the library's names resolve only through its
// own handle, never for other code of the process.
TEST_F(Binding, LibraryNamesStayLocalToItsHandle) {
    // Without this check the later dlsym checks would prove nothing: a name defined by the test
    // program would always be found.
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    ASSERT_EQ(dlsym(RTLD_DEFAULT, "native2_GetLastError"), nullptr) << "the test program defines the name itself";
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    ASSERT_TRUE(fakelib::inProcess());
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "native2_GetLastError"), nullptr);
    EXPECT_EQ(dlsym(RTLD_DEFAULT, "native2_PrintXReport"), nullptr);
}

// The add-in must not save or change the current directory when the path is too long to save. It
// still loads the library by its absolute path, and the fake sees the unchanged directory.
TEST_F(Binding, CurrentDirectoryTooLongToSaveIsLeftAlone) {
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    // A directory whose path does not fit in 256 bytes.
    const std::string start = currentDirectory();
    // The path grows in 25-character steps until it is longer than 300 bytes. mkdir errors are
    // ignored, so directories left by an earlier run are reused.
    std::string deep = std::string(std::getenv("KKT_LIBRARY_DIR")) + "/deep";
    mkdir(deep.c_str(), 0755);
    while (deep.size() <= 300) {
        deep += "/directory-of-a-long-path";
        mkdir(deep.c_str(), 0755);
    }
    ASSERT_EQ(chdir(deep.c_str()), 0);
    const std::string before = currentDirectory();

    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    const std::string after = currentDirectory();
    // The test returns to the start directory before the expectations, so a failing check cannot
    // leave the process deep in the tree.
    ASSERT_EQ(chdir(start.c_str()), 0);

    EXPECT_EQ(after, before);
    EXPECT_TRUE(fakelib::inProcess()) << "the load still runs by the absolute path";
    fakelib::Control fake = fakelib::Control::loaded();
    ASSERT_TRUE(fake.present());
    EXPECT_EQ(fake.loadInfo(), before) << "no directory change at all";
}
#endif

#if defined(_WIN32)
#if defined(_WIN64)
// The relative name the add-in falls back to without a usable registry folder. Its length also
// cuts the folder off expectedLibraryPath: 18 characters plus one separator.
const char kBareName[] = "Bin\\talvimar64.dll";
#else
const char kBareName[] = "Bin\\talvimar.dll";
#endif

// Globals, because the replacement is a plain WINAPI function with no context of its own.
// g_loaderNames records every name passed, with "<null>" standing for a null pointer.
std::vector<std::string> g_loaderNames;
decltype(&LoadLibraryA) g_realLoadLibraryA = nullptr;

// Forwards to the saved LoadLibraryA so that the load really happens and inProcess() reflects it.
HMODULE WINAPI recordingLoadLibraryA(LPCSTR name) {
    g_loaderNames.push_back(name ? name : "<null>");
    return g_realLoadLibraryA(name);
}

enum class Registry { Placed, PlacedWithBackslash, NoKey, EmptyValue, TooLong };

struct RegistryCase {
    const char* name;
    Registry registry;
    bool loads;
};

void PrintTo(const RegistryCase& c, std::ostream* os) {
    *os << c.name;
}

class RegistryLookup : public Binding, public ::testing::WithParamInterface<RegistryCase> {};

// Where the add-in asks the loader for the library, checked on the name that
// reaches LoadLibraryA through the add-in's own import.
TEST_P(RegistryLookup, LoaderReceivesTheInstallFolderPath) {
    const RegistryCase& c = GetParam();
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    const std::string placed = fakelib::expectedLibraryPath();
    // The install folder, which is the placed path minus "\" and kBareName.
    const std::string folder = placed.substr(0, placed.size() - std::string(kBareName).size() - 1);
    std::string expected = placed;
    switch (c.registry) {
    case Registry::Placed:
        break;
    case Registry::PlacedWithBackslash:
        fakelib::setInstallLocation(folder + "\\");
        break;
    case Registry::NoKey:
        fakelib::removeInstallLocation();
        // With no usable registry folder the loader must receive the bare relative name. Whether
        // the library then loads is not checked for these cases.
        expected = kBareName;
        break;
    case Registry::EmptyValue:
        fakelib::setInstallLocation("");
        expected = kBareName;
        break;
    case Registry::TooLong:
        // A value 600 characters longer than the folder; the case name calls it longer than the
        // buffer.
        fakelib::setInstallLocation(folder + std::string(600, 'x'));
        expected = kBareName;
        break;
    }
    // Stops here if a registry helper recorded a fatal failure.
    ASSERT_FALSE(HasFatalFailure());

    // The add-in's module is found by its file name: everything after the last slash or backslash
    // of its path.
    const std::string addinName = model::addinPath().substr(model::addinPath().find_last_of("/\\") + 1);
    HMODULE addinModule = GetModuleHandleA(addinName.c_str());
    ASSERT_NE(addinModule, nullptr) << addinName;
    g_loaderNames.clear();
    bool loaded = false;
    {
        // The hook lives only around Init and Done, so the import table is restored before any
        // assertion runs.
        ImportHook hook(addinModule, "KERNEL32.dll", "LoadLibraryA",
                        reinterpret_cast<void*>(&recordingLoadLibraryA));
        ASSERT_TRUE(hook.installed()) << "the add-in does not import LoadLibraryA from KERNEL32.dll";
        // Must be set before create(), since any LoadLibraryA call from the add-in forwards
        // through it.
        g_realLoadLibraryA = reinterpret_cast<decltype(&LoadLibraryA)>(hook.original());
        model::Component component = create();
        component.Init(connection_.object());
        loaded = fakelib::inProcess();
        component.Done();
    }
    // Init and Done together must call LoadLibraryA exactly once.
    ASSERT_EQ(g_loaderNames.size(), 1u);
    EXPECT_EQ(g_loaderNames[0], expected);
    if (c.loads) {
        EXPECT_TRUE(loaded) << "the placed library must load by that path";
    }
    EXPECT_FALSE(fakelib::inProcess()) << "Done releases it again";
    fakelib::removeInstallLocation();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RegistryLookup,
    ::testing::Values(RegistryCase{"FolderWithoutBackslash", Registry::Placed, true},
                      RegistryCase{"FolderWithBackslash", Registry::PlacedWithBackslash, true},
                      RegistryCase{"NoRegistryEntry", Registry::NoKey, false},
                      RegistryCase{"EmptyValue", Registry::EmptyValue, false},
                      RegistryCase{"ValueLongerThanTheBuffer", Registry::TooLong, false}),
    [](const ::testing::TestParamInfo<RegistryCase>& info) { return std::string(info.param.name); });

TEST_F(Binding, RegistryFolderIsWhereTheLibraryLoadsFrom) {
    ASSERT_TRUE(fakelib::place(Variant::Complete));
    model::Component component = create();
    ASSERT_TRUE(component.Init(connection_.object()));
    ASSERT_TRUE(fakelib::inProcess());
    fakelib::Control fake = fakelib::Control::loaded();
    ASSERT_TRUE(fake.present());
    // On Windows, loadInfo holds the path the library was loaded from. It is compared without
    // case, as Windows paths are.
    EXPECT_EQ(_stricmp(fake.loadInfo().c_str(), fakelib::expectedLibraryPath().c_str()), 0)
        << fake.loadInfo() << " vs " << fakelib::expectedLibraryPath();
}
#endif

}  // namespace
