// Loads a shipped add-in library the way the platform does and drives it
// through its first steps: the class list, the object, the driver's version,
// the object's destruction. Built and run on an older distribution, it shows
// that the library loads on that distribution's C library, whose version it
// prints first.
//
//   load_addin LIBRARY
#include "platform_model.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>

#include <cstdio>
#include <exception>
#include <string>

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
    std::printf("  %s: %s\n", ok ? "ok" : "FAIL", what);
    if (!ok) ++failures;
}

void run(const char* path) {
    model::AddinLibrary library(path);
    expect(library.loaded(), "the library loads");
    if (!library.loaded()) {
        // The loader's reason, still pending from the model's dlopen.
        const char* reason = dlerror();
        std::printf("    %s\n", reason ? reason : "(no reason given)");
        return;
    }

    const char16_t* names = library.GetClassNames();
    expect(names != nullptr && std::u16string(names) == u"CAddInrovan", "GetClassNames is \"CAddInrovan\"");

    void* object = nullptr;
    expect(library.GetClassObject(u"CAddInrovan", &object) != 0 && object != nullptr, "GetClassObject makes the object");
    if (object == nullptr) return;

    model::MemoryManager memory;
    model::Connection connection;
    model::Component component(object);
    // Init tries to load the register-manager library, which is absent here:
    // the add-in's own calls into the dynamic loader run and fail quietly.
    expect(component.Init(connection.object()), "Init");
    expect(component.setMemManager(memory.object()), "setMemManager");
    expect(component.FindMethod(u"GetVersion") == 0, "GetVersion is method 0");

    model::Variants result(1);
    const bool called = component.CallAsFunc(0, result.at(0), nullptr, 0);
    expect(called, "CallAsFunc(GetVersion) answers true");
    expect(called && result.type(0) == model::kText && result.text(0) == u"1.3", "GetVersion returns the text \"1.3\"");

    component.Done();
    expect(library.DestroyObject(&object) == 0 && object == nullptr, "DestroyObject");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s LIBRARY\n", argv[0]);
        return 2;
    }
    std::printf("glibc %s\n", gnu_get_libc_version());
    std::printf("%s:\n", argv[1]);
    try {
        run(argv[1]);
    } catch (const std::exception& e) {
        std::printf("  FAIL: %s\n", e.what());
        ++failures;
    }
    return failures == 0 ? 0 : 1;
}
