// The fake library's own behaviour, which every add-in test relies on:
// what it records, how scripts shape its answers, how long its texts live,
// which names each variant exports and how it counts its loads.
#include "fake_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

// The outs follow the device text, the one-byte argument and the package text: the two int32
// pointers are outputs 0 and 1 and the two text pointers outputs 2 and 3, the numbering scriptOut
// uses below.
typedef uint32_t (*ProcessCheck_t)(const char*, unsigned char, const char*, int32_t*, int32_t*, const char**,
                                   const char**);
typedef int32_t (*GetLastError_t)(const char**);
// The amount is a full 64-bit number; the recording test passes -5000000000, which needs more than
// 32 bits, and expects it back whole.
typedef uint32_t (*CashInOutcome_t)(const char*, const char*, int64_t);

// The complete variant must export each of these names, and the incomplete variant each one except
// native2_PrintXReport.
const char* const kDriverNames[] = {
    "native2_GetLastError", "native2_GetParameters", "native2_SetParameter", "native2_Open",
    "native2_Close", "native2_DeviceTest", "native2_GetAdditionalActions", "native2_DoAdditionalAction",
    "native2_GetDataKKT", "native2_OperationFN", "native2_OpenShift", "native2_CloseShift",
    "native2_ProcessCheck", "native2_ProcessCorrectionCheck", "native2_PrintTextDocument",
    "native2_CashInOutcome", "native2_GetCurrentStatus", "native2_ReportCurrentStatusOfSettlements",
    "native2_OpenCashDrawer", "native2_GetLineLength", "native2_PrintXReport",
};

// One load of a fake library file, released at the end of its scope.
class Module {
public:
    // The path is taken by value so that the Windows branch can rewrite it: "/build/x.dll" becomes
    // "Z:/build/x.dll". RTLD_NOW resolves every reference at load time, and RTLD_LOCAL keeps the
    // library's symbols out of the process-wide lookup, so each symbol is reached only through
    // this handle.
    explicit Module(std::string path) {
#if defined(_WIN32)
        if (!path.empty() && path[0] == '/')
            path = "Z:" + path;  // wine's drive for the Unix root
        handle_ = LoadLibraryA(path.c_str());
#else
        handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
#endif
    }
    // Only a handle that loaded is released. Each release drops one reference, and the load-count
    // test relies on the library being unmapped once its last handle goes.
    ~Module() {
        if (handle_) {
#if defined(_WIN32)
            FreeLibrary(static_cast<HMODULE>(handle_));
#else
            dlclose(handle_);
#endif
        }
    }
    // Copying is deleted so that no handle is released twice.
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Answers null for a name the library does not export; the variant test compares against null
    // this way.
    void* symbol(const char* name) const {
#if defined(_WIN32)
        return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
        return dlsym(handle_, name);
#endif
    }
    // Nothing checks the signature: the caller must name the typedef that matches the export, or
    // the call through the pointer goes wrong.
    template <class F>
    F get(const char* name) const {
        return reinterpret_cast<F>(symbol(name));
    }

private:
    void* handle_ = nullptr;
};

// fake_arg gives the entry's bytes and their length, not a zero-terminated text. The length
// therefore bounds the copy, and embedded zeros survive. A null answer becomes "<absent>", so a
// missing entry shows up as a mismatch instead of a crash.
std::string arg(const Module& m, int call, int index) {
    int length = -1;
    const char* bytes = m.get<fake_arg_t>("fake_arg")(call, index, &length);
    return bytes ? std::string(bytes, static_cast<size_t>(length)) : std::string("<absent>");
}

// For a call that does not exist, fake_arg_count answers -1, so the loop does not run and the list
// is empty.
std::vector<std::string> args(const Module& m, int call) {
    std::vector<std::string> all;
    int n = m.get<fake_arg_count_t>("fake_arg_count")(call);
    for (int i = 0; i < n; ++i)
        all.push_back(arg(m, call, i));
    return all;
}

class FakeLibrary : public ::testing::Test {
protected:
    // Resetting first makes each test's first recorded call index 0 and clears any script left by
    // an earlier test.
    void SetUp() override {
        ASSERT_TRUE(fake.loaded()) << FAKE_COMPLETE_PATH;
        fake.get<fake_reset_t>("fake_reset")();
        processCheck = fake.get<ProcessCheck_t>("native2_ProcessCheck");
        ASSERT_NE(processCheck, nullptr);
    }
    // A null text is sent with length -1, which scripts the out text to be set to null. Otherwise
    // the length excludes the terminator; the fake adds its own.
    void scriptOut(const char* function, int out, const char* bytes) {
        fake.get<fake_script_out_t>("fake_script_out")(function, out, bytes,
                                                       bytes ? static_cast<int>(std::strlen(bytes)) : -1);
    }

    Module fake{FAKE_COMPLETE_PATH};
    ProcessCheck_t processCheck = nullptr;
};

// A byte argument is recorded in decimal ("7"), and an out number is recorded as its preset ("5",
// "-3"). For an out text, the preset is recorded as "null" or "set", never as its contents.
TEST_F(FakeLibrary, RecordsEveryArgumentFormInOrder) {
    int32_t check = 5, shift = -3;
    const char* sign = nullptr;
    const char* url = "preset";
    processCheck("dev-1", 0x07, "\xd0\xbf\xd0\xb0\xd0\xba\xd0\xb5\xd1\x82", &check, &shift, &sign, &url);
    auto cashIn = fake.get<CashInOutcome_t>("native2_CashInOutcome");
    cashIn("dev-1", "", -5000000000LL);

    ASSERT_EQ(fake.get<fake_call_count_t>("fake_call_count")(), 2);
    EXPECT_STREQ(fake.get<fake_call_name_t>("fake_call_name")(0), "native2_ProcessCheck");
    EXPECT_EQ(args(fake, 0), (std::vector<std::string>{"dev-1", "7", "\xd0\xbf\xd0\xb0\xd0\xba\xd0\xb5\xd1\x82",
                                                       "5", "-3", "null", "set"}));
    EXPECT_STREQ(fake.get<fake_call_name_t>("fake_call_name")(1), "native2_CashInOutcome");
    EXPECT_EQ(args(fake, 1), (std::vector<std::string>{"dev-1", "", "-5000000000"}));
    // Nothing scripted: outputs untouched.
    EXPECT_EQ(check, 5);
    EXPECT_EQ(sign, nullptr);
    EXPECT_STREQ(url, "preset");
}

// A null pointer, whether input or out, is recorded as "NULL", unlike "null", which marks a null
// preset behind a valid pointer. Outputs 0 and 2 are scripted here, yet nothing is written through
// the nulls.
TEST_F(FakeLibrary, NullPointersAreRecordedAndNotWrittenThrough) {
    scriptOut("native2_ProcessCheck", 0, "9");
    scriptOut("native2_ProcessCheck", 2, "sign");
    processCheck(nullptr, 1, "p", nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(args(fake, 0), (std::vector<std::string>{"NULL", "1", "p", "NULL", "NULL", "NULL", "NULL"}));
}

// The only call is index 0, with entries 0 to 6. Call 1, call -1 and entry 7 are out of range and
// answer null (or -1 for a count), and the length is set to -1. A null length pointer is accepted.
TEST_F(FakeLibrary, OutOfRangeQueriesAnswerAbsent) {
    processCheck("d", 0, "p", nullptr, nullptr, nullptr, nullptr);
    int length = 0;
    EXPECT_EQ(fake.get<fake_call_name_t>("fake_call_name")(1), nullptr);
    EXPECT_EQ(fake.get<fake_call_name_t>("fake_call_name")(-1), nullptr);
    EXPECT_EQ(fake.get<fake_arg_count_t>("fake_arg_count")(1), -1);
    EXPECT_EQ(fake.get<fake_arg_t>("fake_arg")(0, 7, &length), nullptr);
    EXPECT_EQ(length, -1);
    EXPECT_EQ(fake.get<fake_arg_t>("fake_arg")(0, -1, nullptr), nullptr);
}

// Without a script, native2_ProcessCheck answers 1 and native2_GetLastError answers 0. Scripting
// 0x100 checks that the result is not cut down to its low byte, which would give 0.
TEST_F(FakeLibrary, ResultsDefaultPerFamilyAndKeepTheWholeWord) {
    auto lastError = fake.get<GetLastError_t>("native2_GetLastError");
    const char* text = nullptr;
    EXPECT_EQ(processCheck("d", 0, "p", nullptr, nullptr, nullptr, nullptr), 1u);
    EXPECT_EQ(lastError(&text), 0);

    fake.get<fake_script_result_t>("fake_script_result")("native2_ProcessCheck", 0x100);
    fake.get<fake_script_result_t>("fake_script_result")("native2_GetLastError", -7);
    EXPECT_EQ(processCheck("d", 0, "p", nullptr, nullptr, nullptr, nullptr), 0x100u);
    EXPECT_EQ(processCheck("d", 0, "p", nullptr, nullptr, nullptr, nullptr), 0x100u) << "script stays in force";
    EXPECT_EQ(lastError(&text), -7);
}

// Outputs 0 to 3 land in check, shift, sign and url in turn. Rescripting output 2 must not free
// the first text: the fake keeps every text it handed out until reset.
TEST_F(FakeLibrary, ScriptedOutputsAreWrittenAndTextsOutliveRescripting) {
    scriptOut("native2_ProcessCheck", 0, "42");
    scriptOut("native2_ProcessCheck", 1, "-1");
    scriptOut("native2_ProcessCheck", 2, "\xd0\xa4\xd0\x9f");
    scriptOut("native2_ProcessCheck", 3, nullptr);  // point at null
    int32_t check = 0, shift = 0;
    const char* sign = nullptr;
    const char* url = "preset";
    processCheck("d", 0, "p", &check, &shift, &sign, &url);
    EXPECT_EQ(check, 42);
    EXPECT_EQ(shift, -1);
    ASSERT_NE(sign, nullptr);
    EXPECT_STREQ(sign, "\xd0\xa4\xd0\x9f");
    EXPECT_EQ(url, nullptr);

    const char* first = sign;
    scriptOut("native2_ProcessCheck", 2, "other");
    processCheck("d", 0, "p", &check, &shift, &sign, &url);
    EXPECT_STREQ(sign, "other");
    EXPECT_STREQ(first, "\xd0\xa4\xd0\x9f") << "an earlier text must stay valid until reset";
}

TEST_F(FakeLibrary, ScriptedTextKeepsEmbeddedBytesAndGetsATerminator) {
    // Length 5 takes "ab", the zero and "cd", and leaves out "XYZ". The fake copies all five bytes
    // and appends a terminator, so six bytes are read.
    fake.get<fake_script_out_t>("fake_script_out")("native2_ProcessCheck", 2, "ab\0cdXYZ", 5);
    const char* sign = nullptr;
    processCheck("d", 0, "p", nullptr, nullptr, &sign, nullptr);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(std::string(sign, 6), std::string("ab\0cd\0", 6));
}

TEST_F(FakeLibrary, ResetForgetsCallsAndScripts) {
    scriptOut("native2_ProcessCheck", 0, "42");
    fake.get<fake_script_result_t>("fake_script_result")("native2_ProcessCheck", 0);
    processCheck("d", 0, "p", nullptr, nullptr, nullptr, nullptr);
    // After the reset, the call count is 0, the result is back to its default of 1, and output 0
    // is no longer written, so check stays 3.
    fake.get<fake_reset_t>("fake_reset")();
    EXPECT_EQ(fake.get<fake_call_count_t>("fake_call_count")(), 0);
    int32_t check = 3;
    EXPECT_EQ(processCheck("d", 0, "p", &check, nullptr, nullptr, nullptr), 1u);
    EXPECT_EQ(check, 3);
    EXPECT_EQ(fake.get<fake_call_count_t>("fake_call_count")(), 1);
}

TEST(FakeLibraryVariants, CompleteExportsAllDriverNamesIncompleteLacksOnlyPrintXReport) {
    // Both variants are loaded side by side, and each name is checked in each of them.
    Module complete(FAKE_COMPLETE_PATH);
    Module incomplete(FAKE_INCOMPLETE_PATH);
    ASSERT_TRUE(complete.loaded());
    ASSERT_TRUE(incomplete.loaded());
    for (const char* name : kDriverNames) {
        EXPECT_NE(complete.symbol(name), nullptr) << name;
        bool expected = std::strcmp(name, "native2_PrintXReport") != 0;
        EXPECT_EQ(incomplete.symbol(name) != nullptr, expected) << name;
    }
}

#if defined(_WIN32)
int environmentLoadCount() {
    char text[32];
    // GetEnvironmentVariableA answers 0 when the variable is unset and the needed size when the
    // value does not fit in 32 bytes; both cases read as 0.
    DWORD n = GetEnvironmentVariableA(FAKE_LOADS_VARIABLE, text, sizeof text);
    return n == 0 || n >= sizeof text ? 0 : std::atoi(text);
}
#else
int environmentLoadCount() {
    const char* text = std::getenv(FAKE_LOADS_VARIABLE);
    // An unset variable reads as 0, as does a value that atoi cannot parse.
    return text ? std::atoi(text) : 0;
}
#endif

// The count is taken from the environment first, because other tests in the process may already
// have loaded the library.
TEST(FakeLibraryLoads, CountsMappingsNotHandlesAndNotesWhereItLoaded) {
    int before = environmentLoadCount();
    {
        Module first(FAKE_COMPLETE_PATH);
        ASSERT_TRUE(first.loaded());
        EXPECT_EQ(first.get<fake_load_count_t>("fake_load_count")(), before + 1);
        // A second handle to a library already in the process does not map it again, so the count
        // stays at before + 1.
        Module second(FAKE_COMPLETE_PATH);  // already in the process
        EXPECT_EQ(second.get<fake_load_count_t>("fake_load_count")(), before + 1);
        EXPECT_EQ(environmentLoadCount(), before + 1);

        std::string info = first.get<fake_load_info_t>("fake_load_info")();
#if defined(_WIN32)
        EXPECT_NE(info.find("talvimar"), std::string::npos) << info;
#else
        // getcwd answers null when the directory does not fit in 4096 bytes; the assertion stops
        // the test in that case.
        char cwd[4096];
        ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
        EXPECT_EQ(info, cwd);
#endif
    }
    // Both handles released: the next load maps the library afresh.
    Module again(FAKE_COMPLETE_PATH);
    ASSERT_TRUE(again.loaded());
    // The library was unmapped between the two loads, yet the count reaches before + 2, so it
    // resumes from the value kept in the process environment.
    EXPECT_EQ(again.get<fake_load_count_t>("fake_load_count")(), before + 2);
    EXPECT_EQ(environmentLoadCount(), before + 2);
}

}  // namespace
