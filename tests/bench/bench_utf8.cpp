// ToUtf8 and FromUtf8 (with the measuring pass before it, as a text result
// makes them) on mixed Cyrillic and ASCII text in the platform's 16-bit
// units, beside the C library's iconv converting the same text in the same
// run. Every figure is in megabytes (10^6 bytes) of UTF-8 per second; the
// argument is the size of the UTF-8 text, so equal figures at both sizes
// mean linear time.
#include "utf8_text.h"

#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Whole phrases of a receipt until the text would exceed `bytes`.
std::string mixedText(size_t bytes) {
    static const char* const kPhrases[] = {
        "Кассовый чек № 1024 ",
        "от 15.12.2024 12:30, ",
        "Молоко 3,2% 1 л x 2 = 179.80; ",
        "ИТОГ 1500.00 руб. ",
        "Cashier: Ivanova A.; ",
        "ИНН 7707083893, ",
        "Спасибо за покупку! ",
        "QR: t=20241215T1230&s=1500.00&fn=9999078900001234; ",
    };
    std::string text;
    for (size_t i = 0;; ++i) {
        const std::string phrase = kPhrases[i % (sizeof(kPhrases) / sizeof(kPhrases[0]))];
        if (text.size() + phrase.size() > bytes) {
            break;
        }
        text += phrase;
    }
    return text;
}

// The 16-bit form of a UTF-8 text, as a text result receives it.
std::u16string platformUnits(const std::string& utf8) {
    std::u16string units(Utf16Length(utf8), u'\0');
    FromUtf8(utf8, &units[0], units.size() + 1);
    return units;
}

struct Texts {
    std::string utf8;
    std::u16string units;
};

const Texts& texts(size_t bytes) {
    static std::vector<std::pair<size_t, Texts>> made;
    for (const auto& entry : made) {
        if (entry.first == bytes) {
            return entry.second;
        }
    }
    Texts t;
    t.utf8 = mixedText(bytes);
    t.units = platformUnits(t.utf8);
    if (std::string(ToUtf8(t.units).c_str()) != t.utf8) {
        std::fprintf(stderr, "the text does not survive the way to 16-bit units and back\n");
        std::abort();
    }
    made.emplace_back(bytes, t);
    return made.back().second;
}

void reportRate(benchmark::State& state, size_t utf8Bytes) {
    state.counters["MB/s"] = benchmark::Counter(static_cast<double>(utf8Bytes) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ToUtf8(benchmark::State& state) {
    const Texts& t = texts(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::string result = ToUtf8(t.units);
        benchmark::DoNotOptimize(result.data());
    }
    reportRate(state, t.utf8.size());
}

void BM_FromUtf8(benchmark::State& state) {
    const Texts& t = texts(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        std::u16string result = platformUnits(t.utf8);
        benchmark::DoNotOptimize(result.data());
    }
    reportRate(state, t.utf8.size());
}

// iconv into a buffer made once, sized for the worst case; each run checks
// once that it gave the same text as our conversion.
void runIconv(benchmark::State& state, const char* to, const char* from, const char* input, size_t inputBytes,
              size_t outputBytes, const void* expected, size_t expectedBytes, size_t utf8Bytes) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv_open failed");
        return;
    }
    std::vector<char> output(outputBytes);
    size_t produced = 0;
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(input);
        size_t inLeft = inputBytes;
        char* out = output.data();
        size_t outLeft = output.size();
        iconv(cd, &in, &inLeft, &out, &outLeft);
        produced = static_cast<size_t>(out - output.data());
        benchmark::DoNotOptimize(output.data());
    }
    iconv_close(cd);
    if (produced != expectedBytes || std::memcmp(output.data(), expected, expectedBytes) != 0) {
        state.SkipWithError("iconv gave another text");
        return;
    }
    reportRate(state, utf8Bytes);
}

void BM_IconvToUtf8(benchmark::State& state) {
    const Texts& t = texts(static_cast<size_t>(state.range(0)));
    runIconv(state, "UTF-8", "UTF-16LE", reinterpret_cast<const char*>(t.units.data()),
             t.units.size() * sizeof(char16_t), 3 * t.units.size() + 1, t.utf8.data(), t.utf8.size(), t.utf8.size());
}

void BM_IconvFromUtf8(benchmark::State& state) {
    const Texts& t = texts(static_cast<size_t>(state.range(0)));
    runIconv(state, "UTF-16LE", "UTF-8", t.utf8.data(), t.utf8.size(), (t.utf8.size() + 1) * sizeof(char16_t),
             t.units.data(), t.units.size() * sizeof(char16_t), t.utf8.size());
}

constexpr int64_t kSmall = 64 << 10;
constexpr int64_t kMiB = 1 << 20;

}  // namespace

BENCHMARK(BM_ToUtf8)->Arg(kSmall)->Arg(kMiB);
BENCHMARK(BM_IconvToUtf8)->Arg(kSmall)->Arg(kMiB);
BENCHMARK(BM_FromUtf8)->Arg(kSmall)->Arg(kMiB);
BENCHMARK(BM_IconvFromUtf8)->Arg(kSmall)->Arg(kMiB);

BENCHMARK_MAIN();
