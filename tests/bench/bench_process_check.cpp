// ProcessCheck through CallAsFunc with a 1 MiB Cyrillic check package and a
// library that answers at once, beside converting the same package of the
// platform's 16-bit units alone to UTF-8: what the operation costs beyond
// that conversion.
#include "component.h"
#include "inprocess_binding.h"
#include "utf8_text.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// 1 MiB of UTF-8: two-byte Cyrillic letters.
constexpr size_t kPackageCharacters = 512 * 1024;

std::u16string platformPackage() {
    std::u16string text;
    text.reserve(kPackageCharacters);
    const std::u16string letters = u"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдежзийклмнопрстуфхцчшщъыьэюя";
    for (size_t i = 0; i < kPackageCharacters; ++i) {
        text.push_back(letters[i % letters.size()]);
    }
    return text;
}

// Has ProcessCheck's seven-argument form and reports success without writing any output, so the
// measured time is the add-in's own work.
extern "C" unsigned char answerAtOnce(const char*, unsigned char, const char*, int32_t*, int32_t*, const char**,
                                      const char**) {
    return 1;
}

// Keeps every buffer the component asks for, so the benchmark can free them between iterations.
class Memory : public IMemManager {
public:
    bool ADDIN_API Allocate(void** memory, unsigned long bytes) override {
        *memory = std::malloc(bytes);
        // The pointer is kept even when malloc fails; freeing a null pointer later does nothing.
        buffers.push_back(*memory);
        return *memory != nullptr;
    }
    void release() {
        for (void* buffer : buffers) {
            std::free(buffer);
        }
        buffers.clear();
    }
    std::vector<void*> buffers;
};

void setText(tVariant& v, const std::u16string& text) {
    v.pwstrVal = const_cast<ShortWchar*>(text.c_str());
    v.wstrLen = static_cast<uint32_t>(text.size());
    v.vt = VTYPE_PWSTR;
}

void ProcessCheckThroughCallAsFunc(benchmark::State& state) {
    Native2Entries entries{};
    entries.ProcessCheck = answerAtOnce;
    // Only ProcessCheck is set in the entry table; the rest stay zeroed.
    inprocess::install(&entries);
    CAddInrovan component;
    Memory memory;
    // Init comes before setMemManager, the same order the component is set up in elsewhere.
    component.Init(nullptr);
    component.setMemManager(&memory);

    const std::u16string device = u"ККТ-1";
    const std::u16string package = platformPackage();
    for (auto _ : state) {
        // Fresh zeroed parameters each pass; only inputs 0 to 2 are filled, and outputs 3 to 6
        // stay empty.
        tVariant params[7] = {};
        setText(params[0], device);
        params[1].lVal = 1;
        params[1].vt = VTYPE_BOOL;
        setText(params[2], package);
        tVariant result = {};
        // Index 14 is ProcessCheck with its seven parameters; a false return or a method value
        // other than 1 stops the run.
        if (!component.CallAsFunc(14, &result, params, 7) || result.lVal != 1) {
            state.SkipWithError("ProcessCheck failed");
            break;
        }
        // Frees whatever the call allocated, so memory does not grow across iterations.
        memory.release();
    }
    component.Done();
    // Removes the entry table once the component is done.
    inprocess::install(nullptr);
    // 512 * 1024 two-byte letters make 1 MiB per iteration, the same count as in the 16-bit input.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPackageCharacters * 2);
}

void ToUtf8OfThePlatformPackage(benchmark::State& state) {
    const std::u16string package = platformPackage();
    for (auto _ : state) {
        std::string utf8 = ToUtf8(package);
        benchmark::DoNotOptimize(utf8.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPackageCharacters * 2);
}

}  // namespace

BENCHMARK(ProcessCheckThroughCallAsFunc)->Unit(benchmark::kMicrosecond);
BENCHMARK(ToUtf8OfThePlatformPackage)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
