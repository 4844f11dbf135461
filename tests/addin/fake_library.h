// The fake register-manager library as the add-in's tests see it: placing a
// variant of it (or none) where the shipped add-in looks, and reaching the
// control functions of the copy that the add-in loaded.
//
// Only for test executables registered with kkt_add_library_test(), which
// sets up the place (see cmake/kkt_tests.cmake):
//   Linux: /opt/qm/talvimar, inside the test's private mount namespace, is
//          the folder $KKT_LIBRARY_DIR of the build tree.
//   Windows: each placement makes a fresh folder below $KKT_LIBRARY_DIR,
//          puts the fake there as Bin\talvimar64.dll (Bin\talvimar.dll in the
//          32-bit build) and names the folder as "InstallLocation" of
//          HKLM\SOFTWARE\QM\talvimar in the registry's 32-bit view.
//
// A typical test of a driver operation:
//
//   TEST_F(AddinWithFake, OpenHandsBackTheDeviceId) {
//       scriptOut("native2_Open", 0, "dev-7");
//       model::Variants params(1), value(1);
//       ASSERT_TRUE(component().CallAsFunc(5, value.data(), params.data(), 1));
//       ASSERT_EQ(calls().size(), 1u);
//       EXPECT_EQ(calls()[0].name, "native2_Open");
//       EXPECT_EQ(params.text(0), u"dev-7");
//   }
#pragma once

#include "platform_model.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace fakelib {

enum class Variant {
    None,        // no library file where the add-in looks
    Complete,    // all 21 driver functions
    Incomplete,  // the same without native2_PrintXReport
};

// Puts the variant where the add-in looks, replacing what was there. The fake
// must not be loaded in the process at that moment (a test that leaves it
// loaded fails here). Answers false, with a test failure, if it could not.
bool place(Variant variant);

// The path that the add-in is expected to load the library from.
std::string expectedLibraryPath();
// The folder that the fake is expected to see as current directory while it
// loads (Linux): "/opt/qm/talvimar".
const char* libraryFolder();

// True while the fake at the add-in's place is mapped into this process.
bool inProcess();
// Number of times a fake has been loaded into this process so far (it need
// not be loaded now).
int loadCount();
// Releases every remaining load of the fake, for a test that leaves the
// library loaded on purpose (an object destroyed without Done). Answers
// whether the fake is out of the process afterwards.
bool releaseLeftoverLoads();

// One recorded call of the fake.
struct Call {
    std::string name;
    std::vector<std::string> args;
};

// The control functions of the fake that is loaded in the process. Valid
// only until that copy is unloaded: take a new one after each reload.
class Control {
public:
    // The fake now in the process; present() is false if there is none.
    static Control loaded();

    bool present() const;
    void reset() const;
    std::vector<Call> calls() const;
    void scriptResult(const char* function, long long value) const;
    // Scripted out text, out number (decimal text) or out record bytes.
    void scriptOut(const char* function, int out, const std::string& bytes) const;
    // Scripted out text that points at null.
    void scriptNullOut(const char* function, int out) const;
    std::string loadInfo() const;
    int loadCount() const;

private:
    struct Functions;
    std::shared_ptr<const Functions> f_;
};

#if defined(_WIN32)
// The registry entry that names the install folder, 32-bit view.
void setInstallLocation(const std::string& folder);
void removeInstallLocation();
// A path of the Unix side as the Windows program sees it ("Z:\...").
std::string windowsPath(const std::string& path);
#endif

// The add-in loaded by the platform model with the complete fake in place
// (or another variant: with none, the library is not loaded), one object
// with Init (with a connection) and setMemManager done. TearDown runs Done
// and DestroyObject and checks that the fake left the process.
class AddinWithFake : public ::testing::Test {
protected:
    explicit AddinWithFake(Variant variant = Variant::Complete) : variant_(variant) {}
    void SetUp() override;
    void TearDown() override;

    model::Component& component() { return *component_; }
    model::MemoryManager& memory() { return memory_; }
    model::Connection& connection() { return connection_; }
    const Control& fake() const { return fake_; }

    // Result of every later call of `function` until the end of the test.
    void script(const char* function, long long result) { fake_.scriptResult(function, result); }
    void scriptOut(const char* function, int out, const std::string& bytes) { fake_.scriptOut(function, out, bytes); }
    void scriptNullOut(const char* function, int out) { fake_.scriptNullOut(function, out); }
    // Every call of the fake since SetUp.
    std::vector<Call> calls() const { return fake_.calls(); }

private:
    Variant variant_;
    model::MemoryManager memory_;
    model::Connection connection_;
    std::unique_ptr<model::AddinLibrary> addin_;
    void* object_ = nullptr;
    std::unique_ptr<model::Component> component_;
    Control fake_;
};

}  // namespace fakelib
